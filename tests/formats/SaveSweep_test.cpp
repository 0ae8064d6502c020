// Every format of the Save dialog with every kind of data the buffer
// holds: what the program saves, the program opens again (File | Open,
// the matching file type, the same sequence type) and gets the same
// sequences, with the names as the format keeps them. A format that cannot
// hold a kind of data refuses in words and writes nothing.
#include "formats/OpenSeq.h"
#include "formats/Phyltest.h"
#include "formats/SaveSeq.h"
#include "formats/WriteSeq2.h"

#include "FmtTestDir.h"
#include "formats/BatchConv.h"
#include "formats/SeqUtilDepend.h"
#include "platform/Progress.h"
#include "util/ErrHandler.h"
#include "formats/cSeqFmt.h"
#include "formats/mMain.h"
#include "platform/ScriptedUi.h"
#include "seqdata/RecordingShell.h"
#include "seqdata/mAACod.h"
#include "util/mORVAK.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace {

using Strs = std::vector<std::string>;

std::string Cycle(const std::string &motif, std::size_t n, std::size_t shift) {
  std::string s;
  for (std::size_t k = 0; k < n; ++k) s += motif[(k + shift) % motif.size()];
  return s;
}

// Sets of four sequences of 132 sites (more than a row of every
// interleaved layout), with gaps and missing data.
Strs Rows(const std::string &motif, const std::string &odd) {
  Strs r;
  for (std::size_t i = 0; i < 4; ++i) {
    std::string s = Cycle(motif, 132, i * 3);
    s[5 + i] = odd[i % odd.size()];
    s[70 + 2 * i] = '-';
    r.push_back(s);
  }
  return r;
}

struct Kind {
  const char *what;
  std::int16_t iType; // the answer to the sequence-type question
  Strs seqs;          // as the FASTA file that made the buffer holds them
};

const std::vector<Kind> &Kinds() {
  static const std::vector<Kind> kinds = {
      {"nucleotides", mAACod::kNonProtein, Rows("ACGTTGCATGGCCAAT", "-?")},
      {"protein-coding nucleotides", mAACod::kCoding, Rows("ATGGCTAAACCGTTGGAA", "-")},
      {"amino acids", mAACod::kAminoAcid, Rows("MKTAYIAKQRQISFVKSHFSRQLEERLGLIEVQ", "X-")},
      {"binary characters 0 and 1", mAACod::kBinary, Rows("0110100111010", "?-")},
      {"binary characters R and Y", mAACod::kBinary, Rows("RYYRYRRYYYRYR", "?-")},
  };
  return kinds;
}

// A name longer than 10 characters, and one that ends in 1 before a row
// of binary characters that ends in 0 (no GCG ruler).
const Strs kNames = {"Homo_sapiens_1", "Pan", "Gorilla", "Pongo"};

// What a format of the Save dialog does with each kind ("nNabR" in the
// order of Kinds()): S saves and reads back the same sequences, R refuses
// in words and writes nothing. inCode: the file type to open it with.
// The names as the format keeps them.
struct Format {
  std::int16_t outCode, inCode;
  const char *sKinds;
  std::function<std::string(const std::string &)> name;
};

std::string Same(const std::string &s) { return s; }

const std::vector<Format> &Formats() {
  static const std::vector<Format> v = {
      {SeqFmt::outFASTA, SeqFmt::inFASTA, "SSSSS", Same},
      {SeqFmt::outMEGA, SeqFmt::inMEGA, "SSSSS", Same},
      // Names cut to the 10 characters of strict PHYLIP (asked, answered
      // Yes).
      {SeqFmt::outPHYLIP, SeqFmt::inPHYLIP, "SSSSS", [](const std::string &s) { return s.substr(0, 10); }},
      {SeqFmt::outNEXUS, SeqFmt::inNEXUS, "SSSSS", Same},
      {SeqFmt::outNeXML, SeqFmt::inNeXML, "RRRRR", Same},
      // PAML reads digits in a sequence as site numbers.
      {SeqFmt::outPAML, SeqFmt::inPAML, "SSSRS", Same},
      {SeqFmt::outMSF, SeqFmt::inMSF, "SSSSS", Same},
      // The digits of an EMBL or SwissProt sequence line are site numbers.
      {SeqFmt::outEMBL, SeqFmt::inEMBL, "SSSRS", Same},
      // A MEGA file whose names carry the group: "#Pan{G}".
      {SeqFmt::outPHYLTEST, SeqFmt::inMEGA, "SSSSS", [](const std::string &s) { return s + "{G}"; }},
  };
  return v;
}

// The whole group as one PHYLTEST group "G".
std::optional<std::string> OneGroup(const SeqData &buf) {
  Phyltest::Session s;
  s.Open(buf, "sweep");
  s.AddAll();
  s.sGroupId = "G";
  s.Go(buf);
  return s.Result();
}

class SaveSweep : public ::testing::Test {
protected:
  void SetUp() override {
    SeqUtilDepend::ClearSeqBuffer(tSeq, tSeqSaved1, tSeqSaved2, tSeqSaved3);
    mORVAK::sCurFile.clear();
  }
  void TearDown() override { SeqUtilDepend::ClearSeqBuffer(tSeq, tSeqSaved1, tSeqSaved2, tSeqSaved3); }

  // File | Open of sPath as input code inCode, typed iType: true when read.
  bool Open(const std::string &sPath, std::int16_t inCode, std::int16_t iType) {
    SeqUtilDepend::ClearSeqBuffer(tSeq, tSeqSaved1, tSeqSaved2, tSeqSaved3);
    Ui::FileDialogResult r;
    r.bCancelled = false;
    r.sFileName = sPath;
    r.iFilterIndex = inCode + 1;
    ui->QueueFile(r);
    shell->QueueSeqType(iType, 1);
    return OpenSeq::FileOpen();
  }

  FmtTest::ScratchDir dir;
  FmtTest::ScopedSettings settings;
  Ui::ScopedScriptedUi ui;
  ScopedRecordingShell shell;
};

TEST_F(SaveSweep, EveryFormatGivesEveryKindBackOrRefusesIt) {
  ASSERT_EQ(static_cast<std::size_t>(mMain::objSeqFmt().NumOutSeqFmt()), Formats().size());
  for (std::size_t k = 0; k < Kinds().size(); ++k) {
    const Kind &kind = Kinds()[k];
    std::string sFasta;
    for (std::size_t i = 0; i < kind.seqs.size(); ++i) sFasta += ">" + kNames[i] + "\n" + kind.seqs[i] + "\n";
    ui->messages.clear();
    ASSERT_TRUE(Open(dir.Write("source.fas", sFasta), SeqFmt::inFASTA, kind.iType)) << kind.what;
    Strs asked; // the questions of the open (unresolved bases)
    for (const auto &m : ui->messages) asked.push_back(m.sPrompt);
    const SeqData buf = tSeq;
    ASSERT_EQ(buf.lNumSeq, 4) << kind.what;
    ASSERT_TRUE(buf.bAligned) << kind.what;

    for (const Format &f : Formats()) {
      const std::string what = std::string(kind.what) + " as " + mMain::objSeqFmt().OutSeqFmt(f.outCode);
      const char expect = f.sKinds[k];
      const std::string sPath = dir / ("saved" + std::to_string(f.outCode) + "_" + std::to_string(k));
      ui->messages.clear();
      Ui::FileDialogResult r;
      r.bCancelled = false;
      r.sFileName = sPath;
      r.iFilterIndex = f.outCode + 1;
      ui->QueueFile(r);
      if (f.outCode == SeqFmt::outMEGA) ui->QueueInput(std::string("sweep")); // its title
      if (f.outCode == SeqFmt::outPHYLIP) ui->QueueAnswer(Ui::vbYes);        // names cut to 10 characters
      SaveSeq::ConvertOptions opt;
      opt.getPhyltestText = OneGroup;
      tSeq = buf;
      const SaveSeq::ConvertResult res = SaveSeq::FileConvert(tSeq, opt);
      ASSERT_EQ(tSeq.sSeq, buf.sSeq) << what; // the buffer is only read
      if (expect == 'R') {
        EXPECT_NE(res.status, SaveSeq::ConvertStatus::Saved) << what;
        EXPECT_FALSE(std::filesystem::exists(res.sPath)) << what;
        ASSERT_EQ(ui->messages.size(), 1u) << what;
        EXPECT_EQ(ui->messages[0].sPrompt.find("Converted sequences saved"), std::string::npos) << what;
        continue;
      }
      ASSERT_EQ(res.status, SaveSeq::ConvertStatus::Saved) << what;
      const std::string sSaved = FmtTest::ReadAll(res.sPath);
      ui->messages.clear();
      ASSERT_TRUE(Open(res.sPath, f.inCode, kind.iType)) << what << "\n" << sSaved;
      Strs names;
      for (const std::string &n : buf.sSeqName) names.push_back(f.name(n));
      EXPECT_EQ(tSeq.sSeq, buf.sSeq) << what << "\n" << sSaved;
      EXPECT_EQ(tSeq.sSeqName, names) << what;
      EXPECT_EQ(tSeq.sSeqType, buf.sSeqType) << what;
      EXPECT_EQ(tSeq.lSeqLen, buf.lSeqLen) << what;
      // Nothing but the questions the first open put too.
      Strs askedAgain;
      for (const auto &m : ui->messages) askedAgain.push_back(m.sPrompt);
      EXPECT_EQ(askedAgain, asked) << what;
    }
  }
}

// Names of every kind a buffer may hold (a blank, single, doubled and
// double quotes, letters beyond ASCII), opened from a NEXUS file and saved
// in every format of the Save dialog: a format that holds a name as it is
// gives it back; one that cannot (a layout that ends a name at its first
// blank, strict PHYLIP's 10 characters) writes the name in a form that
// reads back as written and says, in the "saved" message, which names it
// changed and into what. (FASTA wrote "Homo sapiens 1" and read back
// "Homo"; strict PHYLIP cut names without a word; NEXUS read its own
// 'O''Brien_1' back as OBrien_1.)
TEST_F(SaveSweep, EveryFormatGivesEveryNameBackOrSaysWhatItChanged) {
  const Strs names = {"Homo sapiens 1", "O'Brien_1", "Mc''Coy", "q\"uote's", "Zoë_ß_中文_x", "Pan"};
  const Strs oneWord = {"Homo_sapiens_1", "O'Brien_1", "Mc''Coy", "q\"uote's", "Zoë_ß_中文_x", "Pan"};
  // Cut after ten bytes, never inside a letter ("中" is three bytes).
  const Strs strict = {"Homo_sapie", "O'Brien_1", "Mc''Coy", "q\"uote's", "Zoë_ß_", "Pan"};
  Strs seqs;
  for (std::size_t i = 0; i < names.size(); ++i) seqs.push_back(Cycle("ACGTTGCATGGCCAAT", 70, i * 3));
  std::string sNexus;
  ReadSeq::WriteNEXUS(sNexus, seqs, names, 6, 70, 20, false, true);
  ASSERT_TRUE(Open(dir.Write("names.nex", sNexus), SeqFmt::inNEXUS, mAACod::kNonProtein));
  ASSERT_EQ(tSeq.sSeqName, names);
  const SeqData buf = tSeq;
  Strs grouped;
  for (const std::string &n : oneWord) grouped.push_back(n + "{G}");
  const struct {
    const char *what;
    std::int16_t outCode, inCode;
    int iLimit10; // the answer to PHYLIP's question
    Strs back;
  } cases[] = {
      {"FASTA", SeqFmt::outFASTA, SeqFmt::inFASTA, 0, oneWord},
      {"MEGA", SeqFmt::outMEGA, SeqFmt::inMEGA, 0, oneWord},
      {"strict PHYLIP", SeqFmt::outPHYLIP, SeqFmt::inPHYLIP, Ui::vbYes, strict},
      {"relaxed PHYLIP", SeqFmt::outPHYLIP, SeqFmt::inPHYLIP, Ui::vbNo, oneWord},
      {"NEXUS", SeqFmt::outNEXUS, SeqFmt::inNEXUS, 0, names},
      {"PAML", SeqFmt::outPAML, SeqFmt::inPAML, 0, oneWord},
      {"GCG MSF", SeqFmt::outMSF, SeqFmt::inMSF, 0, oneWord},
      {"EMBL", SeqFmt::outEMBL, SeqFmt::inEMBL, 0, oneWord},
      {"PHYLTEST", SeqFmt::outPHYLTEST, SeqFmt::inMEGA, 0, grouped},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    const std::string sPath = dir / (std::string("names_") + std::to_string(c.outCode) + (c.iLimit10 == Ui::vbNo ? "r" : ""));
    ui->messages.clear();
    Ui::FileDialogResult r;
    r.bCancelled = false;
    r.sFileName = sPath;
    r.iFilterIndex = c.outCode + 1;
    ui->QueueFile(r);
    if (c.outCode == SeqFmt::outMEGA) ui->QueueInput(std::string("sweep"));
    if (c.iLimit10) ui->QueueAnswer(c.iLimit10);
    SaveSeq::ConvertOptions opt;
    opt.getPhyltestText = OneGroup;
    tSeq = buf;
    const SaveSeq::ConvertResult res = SaveSeq::FileConvert(tSeq, opt);
    ASSERT_EQ(res.status, SaveSeq::ConvertStatus::Saved);
    ASSERT_FALSE(ui->messages.empty());
    const std::string sSaid = ui->messages.back().sPrompt;
    ASSERT_EQ(sSaid.rfind("Converted sequences saved in file: " + res.sPath, 0), 0u) << sSaid;
    // Every name changed is told with what it became; none else.
    std::size_t nChanged = 0;
    for (std::size_t i = 0; i < names.size(); ++i) {
      std::string written = c.back[i];
      if (c.outCode == SeqFmt::outPHYLTEST) written.resize(written.size() - 3);
      const std::string told = "\r\n" + names[i] + "  is written as  " + written;
      if (written == names[i]) {
        EXPECT_EQ(sSaid.find("\r\n" + names[i] + "  is written"), std::string::npos) << sSaid;
        continue;
      }
      ++nChanged;
      EXPECT_NE(sSaid.find(told), std::string::npos) << sSaid;
    }
    if (nChanged == 0) EXPECT_EQ(sSaid, "Converted sequences saved in file: " + res.sPath);
    else
      EXPECT_NE(sSaid.find("The names of " + std::to_string(nChanged) + " sequence"), std::string::npos) << sSaid;
    const std::string sSaved = FmtTest::ReadAll(res.sPath);
    ASSERT_TRUE(Open(res.sPath, c.inCode, mAACod::kNonProtein)) << sSaved;
    EXPECT_EQ(tSeq.sSeqName, c.back) << sSaved;
    EXPECT_EQ(tSeq.sSeq, buf.sSeq) << sSaved;
  }
}

// Names that differ only by a blank and an underscore, in case, or after
// character 10, saved in every format of the Save dialog: a name changed to
// suit the format never becomes another sequence's name, names the format
// holds as they are keep them, and the message lists every change. ('sp A'
// was written as sp_A beside sp_A; reopened, two rows had one name.)
TEST_F(SaveSweep, ChangedNamesStayApartInEveryFormat) {
  const Strs names = {"sp A", "sp_A", "sp_A_1", "Homo", "HOMO", "Population_1", "Population 1", "Populati_1"};
  // A number may make a name longer than the longest given (relaxed PHYLIP
  // widens its name field for it).
  const Strs oneWord = {"sp_A_2", "sp_A", "sp_A_1", "Homo", "HOMO", "Population_1", "Population_1_1", "Populati_1"};
  const Strs strict = {"sp_A_2", "sp_A", "sp_A_1", "Homo", "HOMO", "Population", "Populati_2", "Populati_1"};
  // NEXUS readers take Homo and HOMO for one taxon.
  const Strs nexus = {"sp A", "sp_A", "sp_A_1", "Homo", "HOMO_1", "Population_1", "Population 1", "Populati_1"};
  Strs seqs;
  for (std::size_t i = 0; i < names.size(); ++i) seqs.push_back(Cycle("ACGTTGCATGGCCAAT", 70, i * 3));
  std::string sNexus;
  ReadSeq::WriteNEXUS(sNexus, seqs, names, static_cast<std::int32_t>(names.size()), 70, 20, false, true);
  ASSERT_TRUE(Open(dir.Write("alike.nex", sNexus), SeqFmt::inNEXUS, mAACod::kNonProtein));
  ASSERT_EQ(tSeq.sSeqName, names);
  const SeqData buf = tSeq;
  Strs grouped;
  for (const std::string &n : oneWord) grouped.push_back(n + "{G}");
  const struct {
    const char *what;
    std::int16_t outCode, inCode;
    int iLimit10; // the answer to PHYLIP's question
    Strs back;
  } cases[] = {
      {"FASTA", SeqFmt::outFASTA, SeqFmt::inFASTA, 0, oneWord},
      {"MEGA", SeqFmt::outMEGA, SeqFmt::inMEGA, 0, oneWord},
      {"strict PHYLIP", SeqFmt::outPHYLIP, SeqFmt::inPHYLIP, Ui::vbYes, strict},
      {"relaxed PHYLIP", SeqFmt::outPHYLIP, SeqFmt::inPHYLIP, Ui::vbNo, oneWord},
      {"NEXUS", SeqFmt::outNEXUS, SeqFmt::inNEXUS, 0, nexus},
      {"PAML", SeqFmt::outPAML, SeqFmt::inPAML, 0, oneWord},
      {"GCG MSF", SeqFmt::outMSF, SeqFmt::inMSF, 0, oneWord},
      {"EMBL", SeqFmt::outEMBL, SeqFmt::inEMBL, 0, oneWord},
      {"PHYLTEST", SeqFmt::outPHYLTEST, SeqFmt::inMEGA, 0, grouped},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    const std::string sPath =
        dir / (std::string("alike_") + std::to_string(c.outCode) + (c.iLimit10 == Ui::vbNo ? "r" : ""));
    ui->messages.clear();
    Ui::FileDialogResult r;
    r.bCancelled = false;
    r.sFileName = sPath;
    r.iFilterIndex = c.outCode + 1;
    ui->QueueFile(r);
    if (c.outCode == SeqFmt::outMEGA) ui->QueueInput(std::string("sweep"));
    if (c.iLimit10) ui->QueueAnswer(c.iLimit10);
    SaveSeq::ConvertOptions opt;
    opt.getPhyltestText = OneGroup;
    tSeq = buf;
    const SaveSeq::ConvertResult res = SaveSeq::FileConvert(tSeq, opt);
    ASSERT_EQ(res.status, SaveSeq::ConvertStatus::Saved);
    ASSERT_FALSE(ui->messages.empty());
    const std::string sSaid = ui->messages.back().sPrompt;
    std::size_t nChanged = 0;
    for (std::size_t i = 0; i < names.size(); ++i) {
      std::string written = c.back[i];
      if (c.outCode == SeqFmt::outPHYLTEST) written.resize(written.size() - 3);
      if (written == names[i]) continue;
      ++nChanged;
      EXPECT_NE(sSaid.find("\r\n" + names[i] + "  is written as  " + written), std::string::npos) << sSaid;
    }
    EXPECT_NE(sSaid.find("The names of " + std::to_string(nChanged) + " sequence"), std::string::npos) << sSaid;
    EXPECT_NE(sSaid.find("told apart by a number"), std::string::npos) << sSaid;
    const std::string sSaved = FmtTest::ReadAll(res.sPath);
    ASSERT_TRUE(Open(res.sPath, c.inCode, mAACod::kNonProtein)) << sSaved;
    EXPECT_EQ(tSeq.sSeqName, c.back) << sSaved;
    EXPECT_EQ(tSeq.sSeq, buf.sSeq) << sSaved;
  }
}

} // namespace

namespace {

// The other roads that write by output code refuse what the format cannot
// hold before writing anything: the conversion of files (the file is
// listed with why, the others go on), the export of data sets and the
// output of the jobs over many files.
TEST(FormatRefusal, EveryRoadRefusesDigitsInPamlAndEmblBeforeWriting) {
  const Strs bin = {"0110?01", "01-0101", "1110100"}, names = {"a", "b", "c"};
  EXPECT_NE(SeqUtilDepend::FormatRefusal(SeqFmt::outPAML, bin, 3).find("PAML files cannot hold"), std::string::npos);
  EXPECT_NE(SeqUtilDepend::FormatRefusal(SeqFmt::outEMBL, bin, 3).find("EMBL/SwissProt files cannot hold"),
            std::string::npos);
  // Letters, and digits beyond the sequences given, are no reason.
  EXPECT_EQ(SeqUtilDepend::FormatRefusal(SeqFmt::outPAML, {"RYYR?", "ACGT-"}, 2), "");
  EXPECT_EQ(SeqUtilDepend::FormatRefusal(SeqFmt::outPAML, {"ACGT", "0101"}, 1), "");
  for (std::int16_t code : {SeqFmt::outFASTA, SeqFmt::outMEGA, SeqFmt::outPHYLIP, SeqFmt::outNEXUS, SeqFmt::outMSF})
    EXPECT_EQ(SeqUtilDepend::FormatRefusal(code, bin, 3), "") << code;

  FmtTest::ScratchDir dir;
  Ui::ScopedScriptedUi ui;
  // Files: the 0/1 file is listed with the reason, the DNA file converted.
  const std::string sBin = dir.Write("bin.fas", ">a\n0110?01\n>b\n01-0101\n>c\n1110100\n");
  const std::string sDna = dir.Write("dna.fas", ">a\nACGTACG\n>b\nACGTTCG\n>c\nACGAACG\n");
  std::string sOut = dir.str(), sFail, sSuffix = "_x", sType = "NonProtein";
  std::int32_t w = 10;
  NullProgress progress;
  EXPECT_FALSE(mBatch::BatchConvertFiles({sBin, sDna}, 2, SeqFmt::inFASTA, SeqFmt::outPAML, sOut, sFail, sSuffix,
                                         true, sType, w, progress));
  EXPECT_NE(sFail.find("bin.fas: PAML files cannot hold"), std::string::npos) << sFail;
  EXPECT_FALSE(std::filesystem::exists(dir / "bin_x.pml"));
  EXPECT_TRUE(std::filesystem::exists(dir / "dna_x.pml"));

  // Data sets: nothing is exported, in one file or in one file per set.
  SeqMultData t;
  t.NumSet = 2;
  t.lNumSeq = 3;
  t.sSeqName = names;
  t.vSeqSet = {{"ACGUACG", "ACGUUCG", "ACGAACG"}, bin};
  t.lSeqLen = {7, 7};
  t.bAligned = true;
  t.Nuc0AA1Cod2 = 3;
  for (std::int32_t M : {1, 2}) {
    std::string sReport;
    mBatch::ExportMultSet(t, 4, M, dir / "sets.pml", sReport, nullptr);
    EXPECT_EQ(sReport.rfind("Nothing was exported. PAML files cannot hold", 0), 0u) << sReport;
    EXPECT_FALSE(std::filesystem::exists(dir / "sets.pml")) << M;
    EXPECT_FALSE(std::filesystem::exists(dir / "sets_1.pml")) << M;
  }

  // The jobs over many files: the reason raised before the file is made.
  try {
    SeqUtilDepend::WriteJobFile(dir / "job.pml", SeqFmt::outPAML, bin, names, 3, 7, false, false);
    ADD_FAILURE() << "written";
  } catch (const OrvakError &e) {
    EXPECT_NE(e.Description.find("PAML files cannot hold"), std::string::npos) << e.Description;
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "job.pml"));
  EXPECT_TRUE(ui->messages.empty());
}

} // namespace

namespace {

// The conversion of files and the export of data sets write names as the
// format holds them too, and say which they changed: the conversion once
// for the run, the export in its report.
TEST(FormatNames, ConversionAndExportSayWhatTheyChanged) {
  FmtTest::ScratchDir dir;
  Ui::ScopedScriptedUi ui;
  const Strs names = {"Homo sapiens", "Pan", "Gorilla gorilla"};
  const Strs seqs = {"ACGTACGA", "ACGTTCGA", "ACGAACGA"};
  std::string sNexus;
  ReadSeq::WriteNEXUS(sNexus, seqs, names, 3, 8, 20, false, true);
  const std::string sIn = dir.Write("apes.nex", sNexus);
  std::string sOut = dir.str(), sFail, sSuffix = "_x", sType = "NonProtein";
  std::int32_t w = 10;
  NullProgress progress;
  ASSERT_TRUE(mBatch::BatchConvertFiles({sIn}, 1, SeqFmt::inNEXUS, SeqFmt::outFASTA, sOut, sFail, sSuffix, true,
                                        sType, w, progress))
      << sFail;
  ASSERT_EQ(ui->messages.size(), 1u);
  const std::string sSaid = ui->messages[0].sPrompt;
  EXPECT_NE(sSaid.find("apes_x.fas: The names of 2 sequences could not be kept as they are: FASTA files end a name "
                       "at its first blank"),
            std::string::npos)
      << sSaid;
  EXPECT_NE(sSaid.find("\r\nGorilla gorilla  is written as  Gorilla_gorilla"), std::string::npos) << sSaid;
  Strs s, n;
  std::int32_t k = 0, len = 0;
  ASSERT_TRUE(SeqUtilDepend::ReadSeqFile(dir / "apes_x.fas", SeqFmt::inFASTA, s, n, k, len, progress));
  EXPECT_EQ(n, (Strs{"Homo_sapiens", "Pan", "Gorilla_gorilla"}));

  // Data sets of names longer than strict PHYLIP's 10 characters, alike
  // in their first ten: kept apart, and the report tells it.
  SeqMultData t;
  t.NumSet = 2;
  t.lNumSeq = 3;
  t.sSeqName = {"Lineage_00_a", "Lineage_00_b", "Pan"};
  t.vSeqSet = {seqs, seqs};
  t.lSeqLen = {8, 8};
  t.bAligned = t.bIsDNA = true;
  std::string sReport;
  mBatch::ExportMultSet(t, 2, 1, dir / "sets.phy", sReport, nullptr);
  EXPECT_NE(sReport.find("\r\nLineage_00_b  is written as  Lineage__1"), std::string::npos) << sReport;
  const std::string sSets = FmtTest::ReadAll(dir / "sets.phy");
  EXPECT_NE(sSets.find("\nLineage__1  "), std::string::npos) << sSets;
  EXPECT_NE(sSets.find("\nLineage_00  "), std::string::npos) << sSets;
}

} // namespace
