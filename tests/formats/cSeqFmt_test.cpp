#include "formats/cSeqFmt.h"
#include "formats/mMain.h"

#include "TestSupport.h"
#include "platform/ScriptedUi.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using TestSupport::ErrNum;

TEST(cSeqFmtTable, NamesPatternsAndCounts) {
  const cSeqFmt &f = mMain::objSeqFmt();
  EXPECT_EQ(&f, &mMain::objSeqFmt());
  ASSERT_EQ(f.NumInSeqFmt(), 23);
  ASSERT_EQ(f.NumOutSeqFmt(), 9);
  EXPECT_EQ(f.InSeqFmt(0), "Pearson/FASTA");
  EXPECT_EQ(f.InFileExt(0), "*.FAS;*.FASTA;*.FST;*.FFN;*.ffa;*.fsa;*.faa;*.frn;*.fa;*.fasP");
  EXPECT_EQ(f.InSeqFmt(7), "PAUP/NEXUS");
  EXPECT_EQ(f.InFileExt(7), "*.NEX;*.PAUP;*.NEXUS;*.NX;*.NEX"); // the duplicate stays
  EXPECT_EQ(f.InSeqFmt(20), "rRNA from the rRNA WWW server");
  EXPECT_EQ(f.InFileExt(21), "*.UNK;*.SCF;*.ABI;*.AB1;*.ALF;*.PLN;*.EXP;*.CTF;*.ZTR");
  EXPECT_EQ(f.InSeqFmt(22), "Unknown");
  EXPECT_EQ(f.InFileExt(22), "*");
  EXPECT_EQ(f.OutSeqFmt(0), "Pearson/FASTA");
  EXPECT_EQ(f.OutSeqFmt(8), "Jorvath's PHYLTEST");
  EXPECT_EQ(f.OutFileExt(8), "*.QJ");
  EXPECT_EQ(f.OutFileExt(7), "*.EMB");
}

TEST(cSeqFmtTable, IndexOutsideTheListsIsSubscriptError) {
  const cSeqFmt &f = mMain::objSeqFmt();
  EXPECT_EQ(ErrNum([&] { f.InSeqFmt(23); }), 9);
  EXPECT_EQ(ErrNum([&] { f.InFileExt(-1); }), 9);
  EXPECT_EQ(ErrNum([&] { f.OutSeqFmt(9); }), 9);
  EXPECT_EQ(ErrNum([&] { f.OutFileExt(-1); }), 9);
}

TEST(cSeqFmtTable, FiltersListEveryFormatInCodeOrder) {
  const cSeqFmt &f = mMain::objSeqFmt();
  const std::string &in = f.InFileFilter();
  const std::string &out = f.OutFileFilter();
  EXPECT_EQ(std::count(in.begin(), in.end(), '|'), 2 * 23 - 1);
  EXPECT_EQ(std::count(out.begin(), out.end(), '|'), 2 * 9 - 1);
  EXPECT_EQ(in.rfind("Pearson/FASTA (*.FAS;*.FASTA;", 0), 0u);
  EXPECT_NE(in.find("*.fasP)|*.FAS;*.FASTA;"), std::string::npos);
  EXPECT_TRUE(in.ends_with("|Unknown (*)|*"));
  EXPECT_EQ(out.rfind("Pearson/FASTA (*.FAS)|*.FAS|MEGA files (*.MEG)|*.MEG|", 0), 0u);
  EXPECT_TRUE(out.ends_with("|Jorvath's PHYLTEST (*.QJ)|*.QJ"));
}

struct SniffCase {
  const char *what;
  std::string text;
  std::int16_t expected;
};

std::string Fitch(int iSecondLineLen) {
  std::string line;
  while (static_cast<int>(line.size()) < iSecondLineLen) line += line.size() % 4 == 3 ? ' ' : 'A';
  return "frog\n" + line + "\n" + line + "\n" + line + "\n";
}

// Every input code, with the two the guess never gives (16 Zuker,
// 17 Olsen) shown as what their files are taken for.
const SniffCase kSniff[] = {
    {"FASTA", ">seq1 first one\nACGT\n>seq2\nAC\n", 0},
    {"lower-case gnl|ug is FASTA", ">gnl|ug|Hs#S1 x\nACGT\n", 0},
    {"FASTA after blank lines", "\n  \n>a\nACGT\n", 0},
    {"xml beyond 400 characters unseen", ">a\n" + std::string(400, 'A') + "<?xml", 0},
    {"GenBank", "LOCUS       AB000263   368 bp    mRNA\nDEFINITION  x\n", 1},
    {"UniGene even when FASTA-like", ">gnl|UG|Hs#S1 desc\nACGT\n", 2},
    {"EMBL", "ID   X56734; SV 1; linear\nXX\n", 3},
    {"Clustal", "CLUSTAL W (1.83) multiple sequence alignment\n\nA  AC\n", 4},
    {"Clustal in lower case", "clustal omega\n\nA  AC\n", 4},
    {"MEGA any case", "#MeGa\n!Title x;\n", 5},
    {"PHYLIP: count line then bare name", "   2 8\nalpha\nACGTACGT\nbeta\nACGTACGA\n", 6},
    {"count line with one line break", "5 10\n", 6},
    {"NEXUS", "#nexus\nbegin data;\n", 7},
    {"NeXML", "<nex:nexml>\n<?xml version=\"1.0\"?>\n", 8},
    {"PAML: count line then name and letters", "2 8\nalpha  ACGTACGT\nbeta   ACGTACGA\n", 9},
    {"IntelliGenetics", "; comment\nname\nACGT1\n", 10},
    {"RST Recon", "Reconstructed ancestral sequences\n\n", 11},
    {"RST Ances", "Ancestral reconstruction by AAML.\n", 11},
    {"RST PAMP", "PAMP x\n", 11},
    {"GCG single", "My title\nx.gcg  Length: 8  Check: 1 ..\n   1 ACGT\n   5 ACGT\n", 12},
    {"GCG MSF by title", " x.msf  MSF: 10  Type: N  Check: 1 ..\n\n Name: a\n", 13},
    {"pileup anywhere, any case", ">a\nACGT PiLeUp\n", 13},
    {"DNA Strider", "; ### from DNA Strider 1.2\n; x\nACGT\n", 14},
    {"Fitch", Fitch(41), 15},
    {"Zuker file", "   10  my RNA\nGGGAAACCC\n", 6},
    {"Olsen file", " 2 aligned\nEcoli  ACGU ACGU\n", 9},
    {"PIR/CODATA", "\\\\\\\nENTRY  CCHU\nSEQUENCE\n", 18},
    {"NBRF", ">P1;CRAB_ANAPL\nALPHA CRYSTALLIN\nMDITIHNPLI*\n", 19},
    {"rRNA server", "acc: X12345\nsrc: E. coli\n", 20},
    // Trace files by their signatures, before any text rule: a 3730 run
    // keeps XML run settings inside its bytes.
    {"ABI trace", std::string("ABIF\0e\0\0tdir", 12), 21},
    {"ABI trace with XML inside", std::string("ABIF\0e\0\0tdir", 12) + "<?xml version=\"1.0\"?>", 21},
    {"ABI trace behind a 128-byte prefix", std::string(128, '\0') + "ABIF", 21},
    {"SCF trace", std::string(".scf\0\0\x03\xe8", 8), 21},
    {"ZTR trace", std::string("\xaeZTR\r\n\x1a\n\x01\x02", 10), 21},
    {"GCG 9 MSF", "!!NA_MULTIPLE_ALIGNMENT 1.0\n\n  a.msf MSF: 72 Type: N 14/12/26 CompCheck: 3196 ..\n", 13},
    {"GCG 9 protein MSF", "!!AA_MULTIPLE_ALIGNMENT 1.0\n\n  a.msf MSF: 59 Type: P 14/12/26 CompCheck: 1 ..\n", 13},
    {"GCG 9 single", "!!NA_SEQUENCE 1.0\n\nfragment\n\nhuman  Length: 72  Type: N  Check: 7417 ..\n", 12},
    {"GCG by its header line, one residue line", "title\n\nx  Length: 4  Check: 1 ..\n\n 1 ACGT\n", 12},
    {"CODATA", "ENTRY           FASTAM1 \nTITLE           x\nSEQUENCE\n", 18},
    {"strict sequential PHYLIP, names glued to grouped residues",
     "3 72\nhuman_mitoAAGCTTCACC GGCGCAGTCA TTCTCATAAT\n          CATTACTATT CTGCCTAGCA AA\n", 6},
    {"PAML name lines with numbered residue lines", "  9  888\n\nhuman\nAAGCTTCACC GGCGCAGTCA      60\n", 9},
    {"long number in the count line", "2 99999999999999999999\nalpha  ACGT ACGT\nbeta   ACGT ACGT\n", 9},
    {"Unknown", "hello world\nfoo\n", 22},
    {"Fitch line one short", Fitch(39), 22},
    {"blank before >", " >a\nACGT\n", 22},
    {"empty line before #MEGA", "\n#MEGA\n", 22},
    // Non-blank lines move to the front; the positions behind them keep
    // what was there, so the last line shows up twice.
    {"compacted lines", "\ntitle\n3 a\n4 b", 12},
    {"empty text", "", 22},
    {"one line beginning with a number", "5 10", 6},
    {"two lines", "title\nACGT", 22},
};

TEST(cSeqFmtSniff, GuessTable) {
  const cSeqFmt &f = mMain::objSeqFmt();
  std::vector<bool> seen(23, false);
  for (const SniffCase &c : kSniff) {
    std::int16_t code = -1;
    ASSERT_NO_THROW(f.GetFileTypeStr(c.text, code)) << c.what;
    EXPECT_EQ(code, c.expected) << c.what;
    ASSERT_TRUE(code >= 0 && code < 23) << c.what;
    seen[static_cast<std::size_t>(code)] = true;
  }
  for (int code = 0; code < 23; ++code) {
    const bool bNeverGuessed = code == 16 || code == 17;
    EXPECT_EQ(seen[code], !bNeverGuessed) << "code " << code;
  }
}

TEST(cSeqFmtSniff, CrLfAndCrTextsGuessAlike) {
  const cSeqFmt &f = mMain::objSeqFmt();
  for (const std::string &t : {std::string("   2 8\r\nalpha\r\nACGT\r\n"), std::string("   2 8\ralpha\rACGT\r")}) {
    std::int16_t code = -1;
    f.GetFileTypeStr(t, code);
    EXPECT_EQ(code, 6);
  }
}

TEST(cSeqFmtValidate, AsksOnlyOnARealMismatch) {
  const cSeqFmt &f = mMain::objSeqFmt();
  Ui::ScopedScriptedUi ui;
  const std::string fasta = ">a\nACGT\n";
  const std::string genbank = "LOCUS  x\n";

  std::int16_t code = 22;
  f.ValidateSeqFmtStr(fasta, code);
  EXPECT_EQ(code, 0);
  code = 6;
  f.ValidateSeqFmtStr(genbank, code);
  EXPECT_EQ(code, 6);
  code = 0;
  f.ValidateSeqFmtStr(fasta, code);
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(ui->messages.empty());
}

TEST(cSeqFmtValidate, MismatchQuestionYesKeepsNoTakesGuess) {
  const cSeqFmt &f = mMain::objSeqFmt();
  Ui::ScopedScriptedUi ui;
  ui->QueueAnswer(Ui::vbYes);
  ui->QueueAnswer(Ui::vbNo);
  std::int16_t code = 6;
  f.ValidateSeqFmtStr(">a\nACGT\n", code);
  EXPECT_EQ(code, 6);
  f.ValidateSeqFmtStr(">a\nACGT\n", code);
  EXPECT_EQ(code, 0);
  ASSERT_EQ(ui->messages.size(), 2u);
  EXPECT_EQ(ui->messages[0].sPrompt, "You have asked to read in the following format:\r\n\r\nPHYLIP\r\n\r\n"
                                     "The file might be in a different format:\r\n\r\nPearson/FASTA\r\n\r\n"
                                     "Are you sure you are right about the file format?");
  EXPECT_EQ(ui->messages[0].iFlags, Ui::vbYesNo + Ui::vbInformation);
  EXPECT_EQ(ui->messages[0].sTitle, "ORVAK");
}

TEST(cSeqFmtValidate, ChosenCodeOutsideTheListFailsWhenAsking) {
  const cSeqFmt &f = mMain::objSeqFmt();
  Ui::ScopedScriptedUi ui;
  std::int16_t code = 30;
  EXPECT_EQ(ErrNum([&] { f.ValidateSeqFmtStr(">a\nACGT\n", code); }), 9);
  code = 30; // no question when the guess is GenBank: nothing fails
  EXPECT_EQ(ErrNum([&] { f.ValidateSeqFmtStr("LOCUS x\n", code); }), 0);
}

} // namespace

namespace {

// Content plainly of another format than the one chosen, which the chosen
// reader can't take, and the words that name it.
TEST(cSeqFmtOtherFormat, PlainCasesOnlyAndTheirNames) {
  const cSeqFmt &f = mMain::objSeqFmt();
  using namespace SeqFmt;
  const std::string genbank = TestSupport::ReadAll(std::string(ORVAK_TEST_DATA) + "/genbank/emboss_gbbct1.gb");
  ASSERT_NE(genbank.find("1246..>4358"), std::string::npos);
  const std::string embl = TestSupport::ReadAll(std::string(ORVAK_TEST_DATA) + "/formats/real/emboss.embl");
  // A GCG file made from a GenBank entry keeps the LOCUS lines above its
  // header line.
  const std::string gcgFromGenBank = "LOCUS       AB1   8 bp    DNA\nDEFINITION  x\n  AB1  Length: 8  Check: 1234  ..\n\n"
                                     "       1  ACGTACGT\n";
  const std::string phylip = "2 4\na         ACGT\nb         ACGA\n";
  const std::string fasta = ">a\nACGT\n";
  const struct {
    const char *what;
    const std::string &text;
    std::int16_t chosen;
    bool plain;
    std::int16_t guess;
  } cases[] = {
      {"GenBank as FASTA", genbank, inFASTA, true, inGenBank},
      {"GenBank as PHYLIP", genbank, inPHYLIP, true, inGenBank},
      {"GenBank as GCG", genbank, inGCG, true, inGenBank},
      {"GenBank as GenBank", genbank, inGenBank, false, inGenBank},
      {"GenBank as Unknown", genbank, inUnknown, false, inGenBank},
      {"GenBank as trace", genbank, inTrace, true, inGenBank},
      {"FASTA as trace: the trace reader tells", fasta, inTrace, false, inFASTA},
      {"GCG made from GenBank as GCG", gcgFromGenBank, inGCG, false, inGenBank},
      {"GCG made from GenBank as FASTA", gcgFromGenBank, inFASTA, true, inGenBank},
      {"EMBL as FASTA", embl, inFASTA, true, inEMBL},
      {"EMBL as PHYLIP: asked, not refused", embl, inPHYLIP, false, inEMBL},
      {"PHYLIP as FASTA", phylip, inFASTA, true, inPHYLIP},
      {"FASTA as PHYLIP: asked, not refused", fasta, inPHYLIP, false, inFASTA},
      {"prose as FASTA", "Dear colleague,\nhere are the data.\n", inFASTA, false, inUnknown},
      {"NEXUS behind a byte-order mark as FASTA", "\xEF\xBB\xBF#NEXUS\nbegin data;\n", inFASTA, true, inNEXUS},
      {"a record start further down: asked", "#NEXUS\n>a\nACGT\n", inFASTA, false, inNEXUS},
  };
  for (const auto &c : cases) {
    std::int16_t guess = -1;
    EXPECT_EQ(f.IsPlainlyOtherFormat(c.text, c.chosen, guess), c.plain) << c.what;
    EXPECT_EQ(guess, c.guess) << c.what;
  }
  EXPECT_EQ(f.OtherFormatText(inGenBank),
            "The file is a GenBank file (it begins with LOCUS): open it with the file type \"GenBank\".");
  EXPECT_EQ(f.OtherFormatText(inEMBL),
            "The file is an EMBL/SwissProt file (it begins with ID): open it with the file type \"EMBL/SwissProt\".");
  EXPECT_EQ(f.OtherFormatText(inPHYLIP), "The file is a PHYLIP file (it begins with the numbers of sequences and "
                                         "sites): open it with the file type \"PHYLIP\".");
  // Every format the guess can name has its words; the layout guess and
  // the formats never guessed have none.
  for (std::int16_t code = 0; code < f.NumInSeqFmt(); ++code) {
    const bool bNamed = code != inFitch && code != inZuker && code != inOlsen && code != inTrace && code != inUnknown;
    const std::string s = f.OtherFormatText(code);
    EXPECT_EQ(!s.empty(), bNamed) << code;
    if (bNamed) EXPECT_TRUE(s.ends_with("\"" + f.InSeqFmt(code) + "\".")) << s;
  }
}

} // namespace
