// From file to records by the content guess alone: one small file of every
// input format, guessed with cSeqFmt::GetFileTypeStr and read through the
// general reader with the guessed code, as File | Open does when the user
// leaves the format to the program.
#include "formats/SeqUtilDepend.h"

#include "FmtTestDir.h"
#include "formats/cSeqFmt.h"
#include "formats/mMain.h"
#include "platform/Progress.h"
#include "platform/ScriptedUi.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

struct SniffRead {
  const char *what;
  const char *file;    // a fixture under tests/data/formats, or the name to write text under
  std::string text;    // empty: the fixture is read as it is
  std::int16_t code;   // the format the guess must give
  std::int32_t n, len; // records and length the reader must give
  std::string name0, seq0;
};

std::string Fixture(const std::string &rel) { return FmtTest::ReadAll(std::string(ORVAK_TEST_DATA) + "/formats/" + rel); }

std::string Repeat(const std::string &s, int k) {
  std::string r;
  for (int i = 0; i < k; ++i) r += s;
  return r;
}

const std::string kA53 = "ACGTACGTACGTACGTACGTACGTACGTACGTACGTACGTACGTACGTACGTA";

const std::vector<SniffRead> &Cases() {
  static const std::vector<SniffRead> cases = {
      {"FASTA written by this program", "mixed4.fas", "", SeqFmt::inFASTA, 4, 10, "seq1", "ACGTNNACGT"},
      {"EMBL-like written by this program", "embl/orvak2.embl", "", SeqFmt::inEMBL, 2, 53, "alpha", kA53},
      {"SwissProt entry", "a.dat",
       "ID   CRAB_ANAPL     Reviewed;   10 AA.\nDE   x\nSQ   SEQUENCE   10 AA;\n     MDITIH NPLI\n//\n",
       SeqFmt::inEMBL, 1, 10, "CRAB_ANAPL", "MDITIHNPLI"},
      {"Clustal", "a.aln",
       "CLUSTAL W (1.83) multiple sequence alignment\n\n\nalpha   ACGT-A 6\nbeta    ACGA-A 5\n        *** *\n\n"
       "alpha   GG\nbeta    GC\n",
       SeqFmt::inClustal, 2, 8, "alpha", "ACGT-AGG"},
      {"MEGA", "a.meg", "#mega\n!Title t;\n\n#alpha\nACGTAC\n\n#beta\nACGTAA\n", SeqFmt::inMEGA, 2, 6, "alpha",
       "ACGTAC"},
      {"PHYLIP, strict names glued to the residues", "a.phy",
       "2 14\nalpha00000ACGTACGTAC\nbeta000000ACGTACGTAA\n\nGGCA\nGGCC\n", SeqFmt::inPHYLIP, 2, 14, "alpha00000",
       "ACGTACGTACGGCA"},
      {"PHYLIP interleaved written by this program", "aligned4.phy", "", SeqFmt::inPHYLIP, 4, 70, "Homo",
       "ACGTACGTAAGGCCTTACGT-ACGTACGTAAGGCCTTACGTACGTACGTAAGGCCTTACGTACGTACGTA"},
      {"PHYLIP sequential, names on lines of their own", "a.phy", "2 8\nalpha\nACGTACGT\nbeta\nACGTACGA\n",
       SeqFmt::inPHYLIP, 2, 8, "alpha", "ACGTACGT"},
      {"NEXUS written by this program", "nexus/orvak2.nex", "", SeqFmt::inNEXUS, 2, 53, "alpha", kA53},
      {"PAML, name and residues on one line", "a.pml", "2 8\nalpha  ACGTACGT\nbeta   ACGTACGA\n", SeqFmt::inPAML,
       2, 8, "alpha", "ACGTACGT"},
      {"PAML, interleaved layout letter", "a.pml", "2 6 I\nalpha\nbeta\n\nACG\nACC\n4\nTTT\nTTA\n", SeqFmt::inPAML,
       2, 6, "alpha", "ACGTTT"},
      {"IntelliGenetics", "a.ig", "; comment\nalpha\nACGTAC1\n", SeqFmt::inIG, 1, 6, "alpha", "ACGTAC"},
      {"PAML rst report", "rst",
       "Ancestral reconstruction\nBranch lengths\n    3..1     3..2\n\nList of extant and reconstructed "
       "sequences\n\na1   ATG GCC\nnode #3  ATG GCT\n\nOverall accuracy\n",
       SeqFmt::inRST, 2, 6, "a1", "ATGGCC"},
      {"PAML baseml report under PAML's own name rst (no extension)", "real/rst", "", SeqFmt::inRST, 8, 24, "human",
       "ACGUACGUAAGCUUACGAUCGGCA"},
      {"GCG single sequence", "a.gcg",
       "myseq  a description\n\n myseq  Length: 60  Check: 1234  ..\n\n       1  acgtacgtac acgtacgtac acgtacgtac acgtacgtac "
       "acgtacgtac\n      51  acgtacgtac\n",
       SeqFmt::inGCG, 1, 60, "myseq", Repeat("ACGTACGTAC", 6)},
      {"GCG MSF written by this program", "msf/orvak2.msf", "", SeqFmt::inMSF, 2, 53, "alpha", kA53},
      {"DNA Strider", "a.str",
       "; ### from DNA Strider\n; DNA sequence  myseq  12 b.p. complete sequence\n;\nACGTACGT\nACGT\n//\n",
       SeqFmt::inStrider, 1, 12, "myseq", "ACGTACGTACGT"},
      {"Fitch", "a.fit",
       "alpha\n    ACG ACG ACG ACG ACG ACG ACG ACG ACG ACG ACG\nbeta\n    CCC CCC CCC CCC CCC CCC CCC CCC CCC CCC "
       "CCC\n",
       SeqFmt::inFitch, 2, 33, "alpha", "ACGACGACGACGACGACGACGACGACGACGACG"},
      {"PIR/CODATA", "a.pir",
       "\\\\\\\nENTRY           CCHU       #type complete\nTITLE    cytochrome c\nSEQUENCE\n                5        10"
       "        15        20        25        30\n      1 G D V E K G K K I F\n     11 I M K\n///\n\\\\\\\n",
       SeqFmt::inPIR, 1, 13, "CCHU", "GDVEKGKKIFIMK"},
      {"NBRF", "a.nbrf", ">DL;AB1\nseqone - a description\nacgt acgt\nac\n*\n>DL;AB2\nseqtwo - other\nGGCC\n*\n",
       SeqFmt::inNBRF, 2, 10, "seqone", "ACGTACGTAC"},
      {"rRNA server", "a.rrna", "acc: X1\nsrc: x\nseq: Escherichia coli\nACGUACGU\n//\n", SeqFmt::inRRNA, 1, 8,
       "coli", "ACGUACGU"},
  };
  return cases;
}

TEST(SniffingEndToEnd, EveryReaderIsReachedByTheGuess) {
  FmtTest::ScratchDir dir;
  const cSeqFmt &fmt = mMain::objSeqFmt();
  std::vector<bool> reached(SeqFmt::inUnknown + 1, false);
  for (const SniffRead &c : Cases()) {
    Ui::ScopedScriptedUi ui;
    const std::string text = c.text.empty() ? Fixture(c.file) : c.text;
    ASSERT_FALSE(text.empty()) << c.what;
    const std::string path = c.text.empty() ? std::string(ORVAK_TEST_DATA) + "/formats/" + c.file : dir.Write(c.file, text);
    std::int16_t code = -1;
    fmt.GetFileTypeStr(text.substr(0, 200000), code);
    EXPECT_EQ(code, c.code) << c.what << ": guessed " << code;
    std::vector<std::string> seqs, names;
    std::int32_t n = 0, len = 0;
    NullProgress progress;
    ASSERT_TRUE(SeqUtilDepend::ReadSeqFile(path, code, seqs, names, n, len, progress))
        << c.what << " (code " << code << "): " << SeqUtilDepend::LastReadFailure();
    EXPECT_EQ(n, c.n) << c.what;
    EXPECT_EQ(len, c.len) << c.what;
    ASSERT_FALSE(names.empty()) << c.what;
    EXPECT_EQ(names[0], c.name0) << c.what;
    EXPECT_EQ(seqs[0], c.seq0) << c.what;
    EXPECT_TRUE(ui->messages.empty()) << c.what << ": " << ui->messages[0].sPrompt;
    reached[static_cast<std::size_t>(code)] = true;
  }
  // Every code the general reader reads is reached by some file.
  for (std::int16_t k : {SeqFmt::inFASTA, SeqFmt::inEMBL, SeqFmt::inClustal, SeqFmt::inMEGA, SeqFmt::inPHYLIP,
                         SeqFmt::inNEXUS, SeqFmt::inPAML, SeqFmt::inIG, SeqFmt::inRST, SeqFmt::inGCG, SeqFmt::inMSF,
                         SeqFmt::inStrider, SeqFmt::inFitch, SeqFmt::inPIR, SeqFmt::inNBRF, SeqFmt::inRRNA})
    EXPECT_TRUE(reached[static_cast<std::size_t>(k)]) << "code " << k << " not reached by the guess";
}

// Windows editors save text with a UTF-8 byte-order mark in front: every
// file of the table above, so saved, is guessed and read as without it.
TEST(SniffingEndToEnd, AByteOrderMarkIsPassedOver) {
  FmtTest::ScratchDir dir;
  const cSeqFmt &fmt = mMain::objSeqFmt();
  for (const SniffRead &c : Cases()) {
    Ui::ScopedScriptedUi ui;
    const std::string text = "\xEF\xBB\xBF" + (c.text.empty() ? Fixture(c.file) : c.text);
    const std::string path = dir.Write(std::filesystem::path(c.file).filename().string(), text);
    std::int16_t code = -1;
    fmt.GetFileTypeStr(text.substr(0, 200000), code);
    EXPECT_EQ(code, c.code) << c.what << ": guessed " << code;
    std::vector<std::string> seqs, names;
    std::int32_t n = 0, len = 0;
    NullProgress progress;
    ASSERT_TRUE(SeqUtilDepend::ReadSeqFile(path, c.code, seqs, names, n, len, progress))
        << c.what << ": " << SeqUtilDepend::LastReadFailure();
    EXPECT_EQ(n, c.n) << c.what;
    EXPECT_EQ(len, c.len) << c.what;
    EXPECT_EQ(names[0], c.name0) << c.what;
    EXPECT_EQ(seqs[0], c.seq0) << c.what;
  }
  const std::string bom = "\xEF\xBB\xBF";
  std::int16_t code = -1;
  fmt.GetFileTypeStr(bom + "LOCUS       AB000263   368 bp    mRNA    linear   PRI 05-FEB-1999\n", code);
  EXPECT_EQ(code, SeqFmt::inGenBank);
  fmt.GetFileTypeStr(bom + ">gnl|UG|Hs#S1 desc\nACGT\n", code);
  EXPECT_EQ(code, SeqFmt::inUniGene);
}

// The formats with roads of their own (GenBank, UniGene, NeXML, trace
// files) are told apart by the guess.
TEST(SniffingEndToEnd, FormatsWithTheirOwnRoadsAreRecognised) {
  const cSeqFmt &fmt = mMain::objSeqFmt();
  struct {
    const char *what;
    std::string text;
    std::int16_t code;
  } const cases[] = {
      {"GenBank", "LOCUS       AB000263   368 bp    mRNA    linear   PRI 05-FEB-1999\nDEFINITION  x\n",
       SeqFmt::inGenBank},
      {"UniGene", ">gnl|UG|Hs#S1 desc\nACGT\n", SeqFmt::inUniGene},
      {"NeXML", "<?xml version=\"1.0\"?>\n<nex:nexml version=\"0.9\">\n", SeqFmt::inNeXML},
      {"ABI trace", Fixture("trace/mini.ab1"), SeqFmt::inTrace},
      {"SCF trace", Fixture("trace/mini.scf"), SeqFmt::inTrace},
  };
  for (const auto &c : cases) {
    std::int16_t code = -1;
    fmt.GetFileTypeStr(c.text, code);
    EXPECT_EQ(code, c.code) << c.what;
  }
}

} // namespace
