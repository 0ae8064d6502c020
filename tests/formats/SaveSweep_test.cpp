// Every format of the Save dialog with every kind of data the buffer
// holds: what the program saves, the program opens again (File | Open,
// the matching file type, the same sequence type) and gets the same
// sequences, with the names as the format keeps them. A format that cannot
// hold a kind of data refuses in words and writes nothing.
#include "formats/OpenSeq.h"
#include "formats/Phyltest.h"
#include "formats/SaveSeq.h"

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
