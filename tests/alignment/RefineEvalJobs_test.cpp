// The refine and evaluation commands around their dialogs: the buffer job
// with its saved copy, the file job with its output files and its account
// of the files that failed, the evaluation reports with their closing note,
// and the refinement that follows a ClustalW run.
#include "alignment/AlignCommands.h"
#include "alignment/EvalMSA.h"
#include "alignment/RefineMSA.h"

#include "AlignTestSupport.h"
#include "formats/SeqUtilDepend.h"
#include "TestSupport.h"
#include "platform/Progress.h"
#include "platform/ScriptedUi.h"
#include "seqdata/RecordingShell.h"
#include "seqdata/SeqData.h"
#include "util/CancelProgress.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

namespace {

// The worked alignment: the third row's gap moves right in two passes.
const std::vector<std::string> kRows = {"ACGU-ACG", "ACGUAACG", "AC-GUACG", "ACGUAACG"};
const std::vector<std::string> kRefined = {"ACGU-ACG", "ACGUAACG", "ACGU-ACG", "ACGUAACG"};
const std::vector<std::string> kNames = {"s1", "s2", "s3", "s4"};

std::string Fasta(const std::vector<std::string> &names, const std::vector<std::string> &rows) {
  std::string s;
  for (std::size_t i = 0; i < rows.size(); ++i) s += ">" + names[i] + "\n" + rows[i] + "\n";
  return s;
}

class RefineEvalJobs : public ::testing::Test {
protected:
  void SetUp() override {
    saved_ = {tSeq, tSeqSaved1, tSeqSaved2, tSeqSaved3};
    savedNum_ = iNumSaved;
    SeqUtilDepend::ClearSeqBuffer(tSeq, tSeqSaved1, tSeqSaved2, tSeqSaved3);
  }
  void TearDown() override {
    tSeq = saved_[0];
    tSeqSaved1 = saved_[1];
    tSeqSaved2 = saved_[2];
    tSeqSaved3 = saved_[3];
    iNumSaved = savedNum_;
  }
  static void Load(const std::vector<std::string> &rows, const std::string &sType) {
    tSeq.sSeq = rows;
    tSeq.sSeqName.clear();
    for (std::size_t i = 0; i < rows.size(); ++i) tSeq.sSeqName.push_back("s" + std::to_string(i + 1));
    tSeq.lNumSeq = static_cast<std::int32_t>(rows.size());
    tSeq.lSeqLen = static_cast<std::int32_t>(rows[0].size());
    tSeq.bAligned = true;
    tSeq.sSeqType = sType;
    tSeq.bIsDNA = sType != "AA";
  }

  TestSupport::ScopedSettings settings_;
  ScopedRecordingShell shell_;
  Ui::ScopedScriptedUi ui_;
  TestSupport::ScratchDir dir_;

private:
  std::vector<SeqData> saved_;
  std::int16_t savedNum_ = 0;
};

TEST_F(RefineEvalJobs, OutputPathsAndChosenPaths) {
  EXPECT_EQ(RefineMSA::OutputPath("/in/x.fasta", "/out", 0), "/out/x.fas");
  EXPECT_EQ(RefineMSA::OutputPath("/in/x", "/out/", 2), "/out/x.phy");
  EXPECT_EQ(RefineMSA::OutputPath("/in/a.b.nex", "/o", 5), "/o/a.b.pml");
  EXPECT_EQ(RefineMSA::OutputPath("/in/x.fas", "/in", 0), "/in/x.fas");
  EXPECT_EQ(RefineMSA::ChosenPaths({"/d/one.fas"}, "/d/"), (std::vector<std::string>{"/d/one.fas"}));
  EXPECT_EQ(RefineMSA::ChosenPaths({"a.fas", "b.fas"}, "/d"), (std::vector<std::string>{"/d/a.fas", "/d/b.fas"}));
}

TEST_F(RefineEvalJobs, FileJobWritesRefinedFilesAndListsTheOthers) {
  const std::string good = dir_.Write("good.fasta", Fasta(kNames, kRows));
  const std::string empty = dir_.Write("empty.fas", "");
  const std::string noG = dir_.Write("nog", Fasta({"a", "b"}, {"AC-UA", "ACCUA"}));
  std::filesystem::create_directory(dir_ / "out");
  std::string sProblem;
  std::int32_t lRefined = -1;
  NullProgress progress;
  ASSERT_TRUE(RefineMSA::RefineMSAFiles(0, 0, {good, empty, noG}, false, dir_ / "out", false, sProblem, progress,
                                        lRefined));
  EXPECT_EQ(lRefined, 1);
  EXPECT_EQ(sProblem, "The following files were not read in correctly:\r\n" + empty +
                          "\r\nThe following files encountered problems in refining MSA\r\n" + noG +
                          ": The alignment was not refined: no sequence holds G, and the weights of its columns are "
                          "measured against the frequency of every letter in the whole alignment.\r\n\r\n\r\n");
  // Each file's reason is listed, not told in a message of its own.
  EXPECT_TRUE(ui_->messages.empty());
  const auto out = AlignTest::ReadFasta(dir_ / "out/good.fas");
  EXPECT_EQ(out.seqs, kRefined);
  EXPECT_EQ(out.names, kNames);
  EXPECT_FALSE(std::filesystem::exists(dir_ / "out/nog.fas"));
  EXPECT_EQ(progress.lValue, 0);
}

TEST_F(RefineEvalJobs, AFileThatCannotBeWrittenIsToldAndCancelStopsTheRun) {
  const std::string good = dir_.Write("good.fasta", Fasta(kNames, kRows));
  const std::string more = dir_.Write("more.fasta", Fasta(kNames, kRows));
  std::filesystem::create_directories(dir_ / "out/good.fas"); // a folder where the output belongs
  Ui::ScopedScriptedUi ui;
  ui->QueueAnswer(Ui::vbCancel);
  std::string sProblem;
  std::int32_t lRefined = -1;
  NullProgress progress;
  ASSERT_TRUE(RefineMSA::RefineMSAFiles(0, 0, {good, more}, false, dir_ / "out", false, sProblem, progress, lRefined));
  ASSERT_EQ(ui->messages.size(), 1u);
  EXPECT_EQ(ui->messages[0].sPrompt.rfind("The file " + (dir_ / "out/good.fas") + " could not be saved: ", 0), 0u)
      << ui->messages[0].sPrompt;
  EXPECT_EQ(lRefined, 0);
  EXPECT_EQ(sProblem, "The following files were refined but could not be written to " + (dir_ / "out") + ":\r\n" +
                          good + "\r\nThe run was stopped there: the files after it were not refined.\r\n");
  EXPECT_FALSE(std::filesystem::exists(dir_ / "out/more.fas"));
}

// Cancel pressed half way through a file job whose output folder is its
// input folder: the run ends there (errCancel, as the dialog's bar raises
// it) and every file is as it was, none refined and none left half
// written beside it.
TEST_F(RefineEvalJobs, AFileJobStoppedHalfWayChangesNoFile) {
  class CancelAtHalf : public Progress {
  public:
    void SetMin(std::int64_t v) override { lMin_ = v; }
    void SetMax(std::int64_t v) override { lMax_ = v; }
    void SetValue(std::int64_t v) override {
      if (lMax_ - lMin_ >= 4 && 2 * (v - lMin_) >= lMax_ - lMin_) bPressed = true;
    }
    bool Cancelled() override { return bPressed; }
    bool bPressed = false;

  private:
    std::int64_t lMin_ = 0, lMax_ = 100;
  };
  std::vector<std::string> paths;
  for (int f = 0; f < 8; ++f) paths.push_back(dir_.Write("f" + std::to_string(f) + ".fas", Fasta(kNames, kRows)));
  CancelAtHalf bar;
  CancelOnValue progress(bar);
  std::string sProblem;
  std::int32_t lRefined = -1;
  try {
    RefineMSA::RefineMSAFiles(0, 0, paths, false, dir_.str(), false, sProblem, progress, lRefined);
    ADD_FAILURE() << "the run went on to its end";
  } catch (const OrvakError &e) {
    EXPECT_EQ(e.Number, ErrHandler::errCancel);
  }
  EXPECT_TRUE(bar.bPressed);
  std::size_t nFiles = 0;
  for (const auto &e : std::filesystem::directory_iterator(dir_.str())) {
    ++nFiles;
    EXPECT_EQ(TestSupport::ReadAll(e.path().string()), Fasta(kNames, kRows)) << e.path();
  }
  EXPECT_EQ(nFiles, paths.size());
  EXPECT_TRUE(ui_->messages.empty());
}

TEST_F(RefineEvalJobs, OutputFormatsTakeTheirNameWidthsAndTitles) {
  const std::vector<std::string> longNames = {"a_rather_long_name", "s2", "s3", "s4"};
  const std::string shortIn = dir_.Write("short.fas", Fasta(kNames, kRows));
  const std::string longIn = dir_.Write("long.fas", Fasta(longNames, kRows));
  NullProgress progress;
  std::string sProblem;
  std::int32_t lRefined = 0;
  auto Line = [&](const std::string &path, int k) {
    std::istringstream in(TestSupport::ReadAll(path));
    std::string line;
    for (int i = 0; i <= k; ++i) std::getline(in, line);
    return line;
  };
  // PHYLIP: width 10 for short names whatever the box; the longest name's
  // width unless names are limited to 10.
  RefineMSA::RefineMSAFiles(0, 2, {shortIn, longIn}, false, dir_.str(), false, sProblem, progress, lRefined);
  EXPECT_EQ(lRefined, 2);
  EXPECT_EQ(Line(dir_ / "short.phy", 1).substr(0, 12), "s1          ");
  EXPECT_EQ(Line(dir_ / "long.phy", 1).substr(0, 20), "a_rather_long_name  ");
  std::string sNames = "stale";
  RefineMSA::RefineMSAFiles(0, 2, {longIn}, false, dir_.str(), true, sProblem, progress, lRefined, &sNames);
  EXPECT_EQ(Line(dir_ / "long.phy", 1).substr(0, 12), "a_rather_l  ");
  // The cut name is listed under its file; the names kept are not.
  EXPECT_EQ(sNames.rfind("long.phy: The names of 1 sequence could not be kept", 0), 0u) << sNames;
  EXPECT_NE(sNames.find("a_rather_long_name  is written as  a_rather_l"), std::string::npos) << sNames;
  EXPECT_EQ(sNames.find("s2"), std::string::npos) << sNames;
  RefineMSA::RefineMSAFiles(0, 2, {shortIn}, false, dir_.str(), true, sProblem, progress, lRefined, &sNames);
  EXPECT_EQ(sNames, "");
  // MEGA asks for a title once per file.
  ui_->inputPrompts.clear();
  RefineMSA::RefineMSAFiles(0, 1, {shortIn, longIn}, false, dir_.str(), false, sProblem, progress, lRefined);
  EXPECT_EQ(ui_->inputPrompts.size(), 2u);
  EXPECT_TRUE(std::filesystem::exists(dir_ / "long.meg"));
  // NEXUS and PAML files are written as well, and read back refined.
  RefineMSA::RefineMSAFiles(0, 3, {shortIn}, false, dir_.str(), false, sProblem, progress, lRefined);
  RefineMSA::RefineMSAFiles(0, 5, {shortIn}, false, dir_.str(), false, sProblem, progress, lRefined);
  for (auto [file, code] : {std::pair<const char *, std::int16_t>{"short.nex", 7}, {"short.pml", 9}}) {
    std::vector<std::string> seqs, names;
    std::int32_t n = 0, L = 0;
    ASSERT_TRUE(SeqUtilDepend::ReadSeqFile(dir_ / file, code, seqs, names, n, L, progress)) << file;
    // NEXUS carries DNA with T.
    for (auto &s : seqs) std::replace(s.begin(), s.end(), 'T', 'U');
    EXPECT_EQ(seqs, kRefined) << file;
  }
  EXPECT_EQ(sProblem, "");
}

// Biopython's files of four primates (tests/data/formats/rna), spelt as
// RNA and as DNA: each is refined as the buffer job refines the same
// letters and written back in every output format in the letters it was
// read with, NEXUS with its datatype.
TEST_F(RefineEvalJobs, FileJobWritesTheLettersTheFileWasReadWith) {
  const std::string sRna = std::string(ORVAK_TEST_DATA) + "/formats/rna/";
  NullProgress progress;
  std::vector<std::string> rows, names;
  std::int32_t n = 0, L = 0;
  ASSERT_TRUE(SeqUtilDepend::ReadSeqFile(sRna + "rna4.fas", 0, rows, names, n, L, progress));
  Load(rows, "NonProtein");
  ASSERT_TRUE(RefineMSA::RefineBuffer());
  const std::vector<std::string> refined = tSeq.sSeq;
  const struct {
    std::int16_t iOut, iBack; // output code, and the input code that reads it back
  } outputs[] = {{0, 0}, {1, 5}, {2, 6}, {3, 7}, {5, 9}};
  const struct {
    const char *sFile;
    std::int16_t iIn;
  } inputs[] = {{"rna4.fas", 0}, {"dna4.fas", 0}, {"dna4.nex", 7}};
  for (const auto &in : inputs) {
    const bool bRNA = in.sFile[0] == 'r';
    std::vector<std::string> want = refined;
    if (!bRNA)
      for (auto &s : want) std::replace(s.begin(), s.end(), 'U', 'T');
    for (const auto &out : outputs) {
      SCOPED_TRACE(std::string(in.sFile) + " as " + std::to_string(out.iOut));
      std::filesystem::remove_all(dir_ / "out");
      std::filesystem::create_directory(dir_ / "out");
      std::string sProblem;
      std::int32_t lRefined = 0;
      RefineMSA::RefineMSAFiles(in.iIn, out.iOut, {sRna + in.sFile}, false, dir_ / "out", false, sProblem, progress,
                                lRefined);
      ASSERT_EQ(lRefined, 1) << sProblem;
      const std::string sOut = RefineMSA::OutputPath(sRna + in.sFile, dir_ / "out", out.iOut);
      std::vector<std::string> seqs, back;
      ASSERT_TRUE(SeqUtilDepend::ReadSeqFile(sOut, out.iBack, seqs, back, n, L, progress));
      EXPECT_EQ(seqs, want);
      if (out.iOut == 3)
        EXPECT_NE(TestSupport::ReadAll(sOut).find(bRNA ? "datatype=RNA" : "datatype=DNA"), std::string::npos);
    }
  }
}

TEST_F(RefineEvalJobs, BufferJobKeepsASavedCopy) {
  Load(kRows, "NonProtein");
  ASSERT_TRUE(RefineMSA::RefineBuffer());
  EXPECT_EQ(tSeq.sSeq, kRefined);
  EXPECT_EQ(tSeq.sSeqName, kNames);
  SeqUtilDepend::PopSeqBuffer();
  EXPECT_EQ(tSeq.sSeq, kRows);
  // A buffer lacking a standard letter stays as it was, without a copy.
  Load({"AC-UA", "ACCUA"}, "NonProtein");
  const std::int16_t saved = iNumSaved;
  EXPECT_FALSE(RefineMSA::RefineBuffer());
  EXPECT_EQ(tSeq.sSeq, (std::vector<std::string>{"AC-UA", "ACCUA"}));
  EXPECT_EQ(iNumSaved, saved);
}

TEST_F(RefineEvalJobs, RefineCommandTellsHowManyFilesWereRefined) {
  struct Case {
    const char *what;
    std::int32_t lFiles, lRefined;
    std::string sProblem, sMsg;
    int iIcon;
  } cases[] = {
      {"all", 3, 3, "", "3 files have been refined and saved to /out", Ui::vbInformation},
      {"one", 1, 1, "", "1 file has been refined and saved to /out", Ui::vbInformation},
      {"some", 3, 2, "The following files were not read in correctly:\r\n/in/x.fas\r\n",
       "2 of 3 files have been refined and saved to /out\r\n\r\nThe files that were not refined are listed in the "
       "display panel.",
       Ui::vbExclamation},
      {"none", 2, 0, "The following files were not read in correctly:\r\n/in/x.fas\r\n/in/y.fas\r\n",
       "None of the 2 files has been refined.\r\n\r\nThe files that were not refined are listed in the display "
       "panel.",
       Ui::vbExclamation},
  };
  for (const auto &c : cases) {
    ui_->messages.clear();
    shell_->sDisplay = "before";
    ui_->QueueAnswer(Ui::vbYes);
    bool bAvailableSeen = true;
    RefineMSA::DoRefineMSA([&](bool bAvailable, RefineMSA::Outcome &o) {
      bAvailableSeen = bAvailable;
      o.bDone = o.bFileJob = true;
      o.sOutDir = "/out";
      o.lNumFiles = c.lFiles;
      o.lNumRefined = c.lRefined;
      o.sProblem = c.sProblem;
      return true;
    });
    EXPECT_FALSE(bAvailableSeen) << c.what;
    ASSERT_EQ(ui_->messages.size(), 2u) << c.what;
    EXPECT_EQ(ui_->messages[0].sPrompt, RefineMSA::kSingleGeneQuestion);
    EXPECT_EQ(ui_->messages[1].sPrompt, c.sMsg) << c.what;
    EXPECT_EQ(ui_->messages[1].iFlags, c.iIcon) << c.what;
    EXPECT_EQ(shell_->sDisplay, c.sProblem.empty() ? "before" : c.sProblem) << c.what;
  }
}

TEST_F(RefineEvalJobs, RefineCommandShowsTheRefinedBufferOrStopsAtNo) {
  Load(kRows, "NonProtein");
  int calls = 0;
  auto dlg = [&](bool bAvailable, RefineMSA::Outcome &o) {
    ++calls;
    EXPECT_TRUE(bAvailable);
    o.bDone = RefineMSA::RefineBuffer();
    return o.bDone;
  };
  ui_->QueueAnswer(Ui::vbNo);
  RefineMSA::DoRefineMSA(dlg);
  EXPECT_EQ(calls, 0);
  ui_->QueueAnswer(Ui::vbYes);
  RefineMSA::DoRefineMSA(dlg);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(tSeq.sSeq, kRefined);
  EXPECT_EQ(ui_->messages.back().sPrompt, "MSA in ORVAK refined.");
  EXPECT_NE(shell_->sDisplay.find("s3"), std::string::npos);
}

TEST_F(RefineEvalJobs, ClustalRunIsRefinedBeforeTheBufferTakesIt) {
  Load({"ACGUACGUACGUA", "ACGUAACG", "ACGUACG", "ACGUAACG"}, "NonProtein");
  tSeq.bAligned = false;
  AlignCommands::MultAlignDialogs d;
  d.DoClustal = [](std::vector<std::string> &seqs, std::vector<std::string> &, std::int32_t, std::int32_t &L,
                   bool &bAligned, bool, Progress &) {
    seqs = kRows;
    L = 8;
    bAligned = true;
    return true;
  };
  NullProgress progress;
  AlignCommands::DoMultAlign(d, progress);
  EXPECT_EQ(tSeq.sSeq, kRefined);
  EXPECT_EQ(tSeq.lSeqLen, 8);
}

TEST_F(RefineEvalJobs, EvaluationReportsEndWithTheNoteOnUnknownResidues) {
  std::string sCode;
  PairwiseAlnParam::AlnParam p;
  p.SubMat = AlignTest::ShippedMatrix("Transition bias", sCode);
  p.sCode = sCode;
  p.CodeLen = static_cast<std::int32_t>(sCode.size());
  p.GapOpen = 90;
  p.GapExtend = 30;
  // "?" as a gap in the copy; the buffer keeps it.
  Load({"ACGU?A", "ACGUCA"}, "NonProtein");
  p.bUnknownAsGap = true;
  const std::string withGap = EvalMSA::EvalBuffer(tSeq, p, false, false);
  EXPECT_EQ(tSeq.sSeq[0], "ACGU?A");
  Load({"ACGU-A", "ACGUCA"}, "NonProtein");
  std::string sDirect;
  AffineFunc::EvalMSA1Set(tSeq.sSeq, tSeq.sSeqName, 2, 6, true, 90, 30, sCode, p.CodeLen, p.SubMat, "", false,
                          sDirect, false);
  EXPECT_EQ(withGap, sDirect + "\r\n\r\nNote: unknown nucleotide (?) is treated as gap character\r\n");

  // The file job's note follows the data kind chosen.
  const std::string f = dir_.Write("a.fas", Fasta({"x", "y"}, {"MKV-A", "MKVLA"}));
  NullProgress progress;
  const std::string files = EvalMSA::EvalFiles(0, {f}, p, true, progress);
  EXPECT_TRUE(files.ends_with("\r\n\r\nNote: unknown amino acid (?) is treated as gap character\r\n"));
  EXPECT_NE(files.find("N_Seq  SeqLen Aln_ScoreSP"), std::string::npos);
}

TEST_F(RefineEvalJobs, EvaluateCommandShowsAFinishedReportOnly) {
  Load(kRows, "NonProtein");
  shell_->sDisplay = "before";
  EvalMSA::DoEvalMSA([](bool bAvailable, std::string &) { return false; });
  EXPECT_EQ(shell_->sDisplay, "before");
  bool bSeen = false;
  EvalMSA::DoEvalMSA([&](bool bAvailable, std::string &s) {
    bSeen = bAvailable;
    s = "report";
    return true;
  });
  EXPECT_TRUE(bSeen);
  EXPECT_EQ(shell_->sDisplay, "report");
}

} // namespace
