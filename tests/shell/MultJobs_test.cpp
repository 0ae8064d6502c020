// Jobs over data sets: the job table, the parallel runner with its
// failure log and Cancel, the conversion's care for existing files, and
// the File menu commands for multiple data sets from file to saved output.
#include "formats/ReadMultSet.h"
#include "TestSupport.h"
#include "alignment/AffineFunc.h"
#include "formats/MultSetBin.h"
#include "formats/ReadSeq.h"
#include "platform/Progress.h"
#include "platform/ScriptedUi.h"
#include "MultSetOpenAnswers.h"
#include "platform/TaskPool.h"
#include "seqdata/RecordingShell.h"
#include "seqdata/SeqData.h"
#include "seqdata/mAACod.h"
#include "util/mORVAK.h"
#include "shell/MultJobs.h"
#include "shell/MultSetCommands.h"
#include "treebuild/DistTreeQuick.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <thread>
#include <stdexcept>

using TestSupport::ReadAll;
using TestSupport::ScopedSettings;
using TestSupport::ScratchDir;
using TestSupport::KeepCwd;

namespace {


const std::string kData = std::string(ORVAK_TEST_DATA) + "/multset/";

SeqMultData MakeSets(int n) {
  SeqMultData t;
  t.NumSet = n;
  t.lNumSeq = 4;
  t.sSeqName = {"A", "B", "C", "D"};
  for (int k = 0; k < n; ++k) {
    t.vSeqSet.push_back({"ACGUACGUAC", "ACGAACGUAC", "ACGGACGUUC", "UCGGACGAUC"});
    t.lSeqLen.push_back(10);
  }
  t.bAligned = true;
  t.bIsDNA = true;
  return t;
}

// A job that reports its set's position and fails where told.
MultJobs::SetResult Echo(const MultJobs::DataSet &set, const MultJobs::JobOptions &) {
  MultJobs::SetResult r;
  if (set.iSet == 2) throw std::runtime_error("set three is broken");
  if (set.iSet == 4) {
    r.sError = "no tree";
    return r;
  }
  r.bOK = true;
  r.sText = "set " + std::to_string(set.iSet) + "\r\n";
  r.sTree = "(t" + std::to_string(set.iSet) + ");";
  return r;
}

class CancelAtOnce : public NullProgress {
public:
  bool Cancelled() override { return true; }
};

// Cancel pressed once the run is under way: the first question (before
// any set starts) hears nothing.
class CancelDuringTheRun : public NullProgress {
public:
  bool Cancelled() override { return ++asked_ > 1; }

private:
  int asked_ = 0;
};

// Cancel pressed while the first sets run: the runner hears it at its
// second question and stores the stop before its next report, after which
// no set starts. Stopped() tells a set job that this point has come.
class CancelWhileSetsRun : public NullProgress {
public:
  bool Cancelled() override {
    if (++asked_ > 1) heard_ = true;
    return heard_;
  }
  void SetValue(std::int64_t v) override {
    if (heard_) stopped_ = true;
    NullProgress::SetValue(v);
  }
  bool Stopped() const { return stopped_; }

private:
  int asked_ = 0;
  bool heard_ = false;
  std::atomic<bool> stopped_{false};
};

struct JobTable {
  JobTable() { MultJobs::ResetMultJobs(); }
  ~JobTable() { MultJobs::ResetMultJobs(); }
};


// The job dialog stand-in: always the given job.
MultSetCommands::MultDoWhatFn Choose(MultJobs::JobOptions chosen, int *pCalls = nullptr) {
  return [chosen, pCalls](bool, std::int32_t, std::int32_t, MultJobs::JobOptions &opt) {
    if (pCalls) ++*pCalls;
    opt = chosen;
    return true;
  };
}

} // namespace

TEST(MultJobsRunner, KeepsSetOrderAndLogsEveryFailureWithItsReason) {
  TaskPool::SetNumThreads(4);
  const SeqMultData t = MakeSets(7);
  NullProgress pr;
  const auto sum = MultJobs::RunOverSets(t, {}, &Echo, pr);
  TaskPool::SetNumThreads(0);
  ASSERT_EQ(sum.results.size(), 7u);
  for (int k : {0, 1, 3, 5, 6}) EXPECT_EQ(sum.results[static_cast<std::size_t>(k)].sText, "set " + std::to_string(k) + "\r\n");
  EXPECT_EQ(sum.nDone, 5);
  EXPECT_EQ(sum.nFailed, 2);
  EXPECT_FALSE(sum.results[2].bOK);
  EXPECT_EQ(sum.results[2].sError, "set three is broken");
  const std::string sOut = MultJobs::FormatRunOutput("Echo", t, sum, false, nullptr);
  EXPECT_NE(sOut.find("Done: 5 of 7 data sets. Failed: 2."), std::string::npos);
  EXPECT_NE(sOut.find("Data set 3: set three is broken"), std::string::npos);
  EXPECT_NE(sOut.find("Data set 5: no tree"), std::string::npos);
  // Trees only: the trees of the sets that worked, in set order.
  EXPECT_EQ(MultJobs::FormatRunOutput("Echo", t, sum, true, nullptr),
            "(t0);\r\n(t1);\r\n(t3);\r\n(t5);\r\n(t6);\r\n");
}

TEST(MultJobsRunner, ResultWithErrorOrNothingIsAFailureAndEmptySetsFail) {
  SeqMultData t = MakeSets(3);
  t.vSeqSet[1].clear(); // a file that could not be read
  NullProgress pr;
  const std::vector<std::string> files{"/x/a.phy", "/x/b.phy", "/x/c.phy"};
  const auto sum = MultJobs::RunOverSets(
      t, {},
      [](const MultJobs::DataSet &set, const MultJobs::JobOptions &) {
        MultJobs::SetResult r;
        r.bOK = true;                            // claims success ...
        if (set.iSet == 2) r.sError = "overflow"; // ... but says why it failed
        return r;
      },
      pr, &files);
  EXPECT_EQ(sum.nDone, 1);
  EXPECT_EQ(sum.nFailed, 2);
  const std::string sLog = MultJobs::FailureLog(sum, &files);
  EXPECT_NE(sLog.find("Data set 2 (b.phy): The data set is empty"), std::string::npos);
  EXPECT_NE(sLog.find("Data set 3 (c.phy): overflow"), std::string::npos);
}

TEST(MultJobsRunner, CancelLeavesSetsUnrunAndNeverCountsThemDone) {
  TaskPool::SetNumThreads(1);
  const SeqMultData t = MakeSets(50);
  CancelDuringTheRun pr;
  const auto sum = MultJobs::RunOverSets(
      t, {},
      [](const MultJobs::DataSet &, const MultJobs::JobOptions &) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        MultJobs::SetResult r;
        r.bOK = true;
        return r;
      },
      pr);
  TaskPool::SetNumThreads(0);
  EXPECT_TRUE(sum.bCancelled);
  EXPECT_GT(sum.nDone, 0);
  EXPECT_GT(sum.nNotRun, 0);
  EXPECT_EQ(sum.nDone + sum.nFailed + sum.nNotRun, 50);
  for (std::size_t k = 0; k < sum.results.size(); ++k)
    if (!sum.bRan[k]) EXPECT_FALSE(sum.results[k].bOK);
}

TEST(MultJobsDoSeqMult, UnknownJobIsRefusedAndAllFailedIsNoSuccess) {
  JobTable table;
  Ui::ScopedScriptedUi ui;
  SeqMultData t = MakeSets(3);
  std::string sOut, sErr;
  NullProgress pr;
  EXPECT_FALSE(MultJobs::DoSeqMult(t, MultJobs::kSaturation, 0, "", false, sOut, sErr, pr));
  ASSERT_EQ(ui->messages.size(), 1u);
  EXPECT_EQ(ui->messages[0].sPrompt,
            "\"Test substitution saturation\" over multiple data sets is not available in this version.");
  // A code beyond the list does nothing.
  EXPECT_TRUE(MultJobs::DoSeqMult(t, 9, 0, "", false, sOut, sErr, pr));

  MultJobs::SetMultJob(MultJobs::kSaturation, true, "Fails",
                       [](const MultJobs::DataSet &, const MultJobs::JobOptions &) {
                         MultJobs::SetResult r;
                         r.sError = "too few sites";
                         return r;
                       });
  EXPECT_FALSE(MultJobs::DoSeqMult(t, MultJobs::kSaturation, 0, "", false, sOut, sErr, pr));
  EXPECT_NE(sErr.find("No data set could be analysed."), std::string::npos);
  EXPECT_NE(sErr.find("Data set 3: too few sites"), std::string::npos);

  // Some failed: the run counts, the failures are shown and listed.
  MultJobs::SetMultJob(MultJobs::kSaturation, true, "Echo", &Echo);
  ui->messages.clear();
  SeqMultData t5 = MakeSets(5);
  ASSERT_TRUE(MultJobs::DoSeqMult(t5, MultJobs::kSaturation, 0, "", false, sOut, sErr, pr));
  ASSERT_EQ(ui->messages.size(), 1u);
  EXPECT_EQ(ui->messages[0].iFlags & 0x70, Ui::vbExclamation);
  EXPECT_NE(ui->messages[0].sPrompt.find("2 of 5 data sets have no result"), std::string::npos);
  EXPECT_NE(sOut.find("Data set 5: no tree"), std::string::npos);
}

TEST(MultJobsDoSeqMult, RecordJobGetsTheWholeRecordAndEmptyRecordIsRefused) {
  JobTable table;
  Ui::ScopedScriptedUi ui;
  int calls = 0;
  MultJobs::SetMultRecordJob(MultJobs::kLikelihood, true, "Whole",
                             [&](SeqMultData &tm, const MultJobs::JobOptions &o, std::string &sOut, std::string &,
                                 Progress &, const std::vector<std::string> *) {
                               ++calls;
                               sOut = std::to_string(tm.NumSet) + " sets, option " + std::to_string(o.lOption);
                               return true;
                             });
  SeqMultData t = MakeSets(4);
  std::string sOut, sErr;
  NullProgress pr;
  ASSERT_TRUE(MultJobs::DoSeqMult(t, MultJobs::kLikelihood, 1, "", false, sOut, sErr, pr));
  EXPECT_EQ(sOut, "4 sets, option 1");
  SeqMultData empty;
  empty.bAligned = true;
  EXPECT_FALSE(MultJobs::DoSeqMult(empty, MultJobs::kLikelihood, 1, "", false, sOut, sErr, pr));
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(ui->messages.back().sPrompt, "You have not read in a sequence file yet. Open a sequence file first.");
}

// What each job needs of the data sets, told before the job's own dialog:
// the kind of the sets, enough sequences per set (the bounds themselves
// pass), and at least one set with a residue of its kind (every set and
// sequence, for the alignment). Sets that cannot run beside one that can
// are for the job to name.
TEST(MultJobsRefusal, DataNoSetOfWhichCanRunAreRefusedInWords) {
  const std::string kNoBase = "No sequence of the data set holds a nucleotide (A, C, G, T or U); every site is a gap "
                              "or an unknown letter.";
  struct Case {
    const char *sWhat;
    std::function<void(SeqMultData &)> make;
    std::int32_t DoWhat;
    std::string sRefusal; // "" runs
  } cases[] = {
      {"nucleotides", [](SeqMultData &) {}, MultJobs::kLikelihood, ""},
      {"binary characters", [](SeqMultData &t) { t.Nuc0AA1Cod2 = 3; }, MultJobs::kDistTrees,
       "The data sets hold binary characters (0 and 1). \"Distance-based phylogenetics\" over multiple data sets "
       "works with nucleotide or amino acid sequences."},
      {"binary characters converted", [](SeqMultData &t) { t.Nuc0AA1Cod2 = 3; }, MultJobs::kConvert, ""},
      {"amino acids for parsimony", [](SeqMultData &t) { t.Nuc0AA1Cod2 = 1; }, MultJobs::kParsimonyOrAlign,
       "\"Maximum parsimony phylogenetics\" over multiple data sets works with nucleotide sequences only."},
      {"amino acids for the model", [](SeqMultData &t) { t.Nuc0AA1Cod2 = 1; }, MultJobs::kBestModel,
       "\"Find best-fit substitution model\" over multiple data sets works with nucleotide sequences only."},
      {"amino acids for distances", [](SeqMultData &t) { t.Nuc0AA1Cod2 = 1; }, MultJobs::kDistTrees, ""},
      {"codons for likelihood", [](SeqMultData &t) { t.Nuc0AA1Cod2 = 2; }, MultJobs::kLikelihood, ""},
      {"two sequences for trees", [](SeqMultData &t) { t.lNumSeq = 2; }, MultJobs::kDistTrees,
       "\"Distance-based phylogenetics\" needs at least 3 sequences in each data set; the data sets hold 2 "
       "sequences."},
      {"three sequences for trees", [](SeqMultData &t) { t.lNumSeq = 3; }, MultJobs::kExternal, ""},
      {"three sequences for saturation", [](SeqMultData &t) { t.lNumSeq = 3; }, MultJobs::kSaturation,
       "\"Test substitution saturation\" needs at least 4 sequences in each data set; the data sets hold 3 "
       "sequences."},
      {"one sequence to score", [](SeqMultData &t) { t.lNumSeq = 1; }, MultJobs::kEvaluate,
       "\"Evaluate MSA in each input file\" needs at least 2 sequences in each data set; the data sets hold 1 "
       "sequence."},
      {"two sequences to score", [](SeqMultData &t) { t.lNumSeq = 2; }, MultJobs::kEvaluate, ""},
      {"set 2 of gaps", [](SeqMultData &t) { t.vSeqSet[1].assign(4, "----------"); }, MultJobs::kParsimonyOrAlign,
       ""},
      {"every set of gaps and unknown letters",
       [](SeqMultData &t) {
         t.vSeqSet[0].assign(4, "??NN--NNNN");
         t.vSeqSet[1].assign(4, "----------");
         t.lSeqLen[2] = 0;
         for (auto &q : t.vSeqSet[2]) q.clear();
       },
       MultJobs::kRefine,
       "\"Refine MSA in each input file\" cannot run on any of the data sets:\r\nData set 1: " + kNoBase +
           "\r\nData set 2: " + kNoBase + "\r\nData set 3: The data set has no sites.\r\n"},
      {"amino acid sets of letters that are no amino acids",
       [](SeqMultData &t) {
         t.Nuc0AA1Cod2 = 1;
         for (auto &set : t.vSeqSet) set.assign(4, "XXXX--XX**");
       },
       MultJobs::kSaturation,
       "\"Test substitution saturation\" cannot run on any of the data sets:\r\nData set 1: No sequence of the data "
       "set holds an amino acid; every site is a gap or an unknown letter.\r\nData set 2: No sequence of the data "
       "set holds an amino acid; every site is a gap or an unknown letter.\r\nData set 3: No sequence of the data "
       "set holds an amino acid; every site is a gap or an unknown letter.\r\n"},
  };
  for (const Case &c : cases) {
    SeqMultData t = MakeSets(3);
    c.make(t);
    EXPECT_EQ(MultJobs::Refusal(t, c.DoWhat, MultJobs::JobCaptions(true)[static_cast<std::size_t>(c.DoWhat)]),
              c.sRefusal)
        << c.sWhat;
  }

  // Unaligned sets are aligned together: one set, or one sequence of a set,
  // without a base refuses the alignment, naming each (with its file).
  SeqMultData u = MakeSets(3);
  u.bAligned = false;
  u.lSeqLen.assign(3, 0);
  u.vSeqSet[0][1] = "--?N-";
  u.vSeqSet[2].assign(4, "NNN");
  const std::vector<std::string> files = {"/d/a.fas", "/d/b.fas", "/d/c.fas"};
  EXPECT_EQ(MultJobs::Refusal(u, MultJobs::kParsimonyOrAlign, "Align multiple sets of seqs.", &files),
            "\"Align multiple sets of seqs.\" aligns every data set and keeps them together; these data sets cannot "
            "be aligned:\r\nData set 1 (a.fas): Sequence B of the data set holds no nucleotide (A, C, G, T or U) (it "
            "is empty, or gaps and unknown letters).\r\nData set 3 (c.fas): " +
                kNoBase + "\r\n");
  // The distances of unaligned sets run on the sets that can.
  EXPECT_EQ(MultJobs::Refusal(u, MultJobs::kDistTrees, "Distance-based phylogenetics", &files), "");
}

// A refused job says why in a message before anything of it runs, and
// leaves no error text behind (the message was the word).
TEST(MultJobsRefusal, ARefusedJobNeverStarts) {
  JobTable table;
  Ui::ScopedScriptedUi ui;
  int calls = 0;
  MultJobs::SetMultRecordJob(MultJobs::kLikelihood, true, "Whole",
                             [&](SeqMultData &, const MultJobs::JobOptions &, std::string &, std::string &, Progress &,
                                 const std::vector<std::string> *) {
                               ++calls;
                               return true;
                             });
  SeqMultData t = MakeSets(3);
  for (auto &set : t.vSeqSet) set.assign(4, "----------");
  std::string sOut = "before", sErr;
  NullProgress pr;
  EXPECT_FALSE(MultJobs::DoSeqMult(t, MultJobs::kLikelihood, 0, "", false, sOut, sErr, pr));
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(sErr, "");
  EXPECT_EQ(sOut, "before");
  ASSERT_EQ(ui->messages.size(), 1u);
  EXPECT_EQ(ui->messages[0].iFlags & 0x70, Ui::vbInformation);
  EXPECT_EQ(ui->messages[0].sPrompt.rfind("\"Maximum likelihood phylogenetics\" cannot run on any of the data sets:", 0),
            0u);
  // One set with bases is enough for the job to run.
  t.vSeqSet[2] = MakeSets(1).vSeqSet[0];
  EXPECT_TRUE(MultJobs::DoSeqMult(t, MultJobs::kLikelihood, 0, "", false, sOut, sErr, pr));
  EXPECT_EQ(calls, 1);
}

TEST(MultJobsConvert, ExistingFilesAreReplacedOnlyOnYes) {
  ScopedSettings settings;
  ScratchDir d;
  KeepCwd cwd;
  Ui::ScopedScriptedUi ui;
  SeqMultData t = MakeSets(3);
  const std::string sPath = d / "out.fas";
  d.Write("out_2.fas", "keep me");
  std::string sOut, sErr;
  NullProgress pr;
  // Three files: the notice, the file name, then the question about out_2.
  ui->QueueAnswer(Ui::vbOK);
  ui->QueueFile(sPath);
  ui->QueueAnswer(Ui::vbNo);
  EXPECT_FALSE(MultJobs::DoSeqMult(t, MultJobs::kConvert, 0, "3", false, sOut, sErr, pr));
  EXPECT_EQ(ReadAll(d / "out_2.fas"), "keep me");
  EXPECT_FALSE(std::filesystem::exists(d / "out_1.fas"));
  EXPECT_NE(ui->messages[0].sPrompt.find("save 3 sets of sequences to 3 files"), std::string::npos);
  EXPECT_NE(ui->messages[1].sPrompt.find("out_2.fas"), std::string::npos);

  ui->QueueAnswer(Ui::vbOK);
  ui->QueueFile(sPath);
  ui->QueueAnswer(Ui::vbYes);
  ASSERT_TRUE(MultJobs::DoSeqMult(t, MultJobs::kConvert, 0, "3", false, sOut, sErr, pr));
  EXPECT_EQ(ReadAll(d / "out_2.fas").substr(0, 2), ">A");
  EXPECT_TRUE(std::filesystem::exists(d / "out_3.fas"));

  // A cancelled file dialog converts nothing.
  const auto nMsg = ui->messages.size();
  EXPECT_FALSE(MultJobs::DoSeqMult(t, MultJobs::kConvert, 2, "1", false, sOut, sErr, pr));
  EXPECT_EQ(ui->messages.size(), nMsg); // one output file: no notice
}

TEST(MultJobsConvert, TargetsAndExtensionWords) {
  EXPECT_EQ(MultJobs::ExportTargets(10, 1, 2, "/d/x.phy"), (std::vector<std::string>{"/d/x.phy"}));
  EXPECT_EQ(MultJobs::ExportTargets(3, 5, 0, "/d/x.fas"),
            (std::vector<std::string>{"/d/x_1.fas", "/d/x_2.fas", "/d/x_3.fas"}));
  EXPECT_EQ(MultJobs::ExportTargets(6, 3, 3, "/d/x"), (std::vector<std::string>{"/d/x_1.paup", "/d/x_2.paup", "/d/x_3.paup"}));
  const std::vector<std::string> words{"Fas", "Meg", "Phy", "Nexus", "PML"};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(MultJobs::ConvertExtWord(i), words[static_cast<std::size_t>(i)]);
}

TEST(MultSetOutput, DatedNamesGetACounterAndSavingNeverReplacesSilently) {
  ScopedSettings settings;
  ScratchDir d;
  KeepCwd cwd;
  EXPECT_EQ(MultSetCommands::DatedOutputName(d.str(), "run", "2026-12-14", ".txt"), d / "run_2026-12-14.txt");
  d.Write("run_2026-12-14.txt", "x");
  d.Write("run_2026-12-14_2.txt", "x");
  EXPECT_EQ(MultSetCommands::DatedOutputName(d.str(), "run", "2026-12-14", ".txt"), d / "run_2026-12-14_3.txt");

  Ui::ScopedScriptedUi ui;
  ScopedRecordingShell shell;
  const std::string sOld = d.Write("old.txt", "precious");
  ui->QueueAnswer(Ui::vbYes); // save?
  ui->QueueFile(sOld);
  ui->QueueAnswer(Ui::vbNo);  // replace? no: another name is asked
  ui->QueueFile(d / "new.txt");
  ASSERT_TRUE(MultSetCommands::SaveOutputOffer("a\r\nb\r\n", "suggested.txt"));
  EXPECT_EQ(ReadAll(sOld), "precious");
  EXPECT_EQ(ReadAll(d / "new.txt"), "a\nb\n");
  ASSERT_EQ(ui->fileRequests.size(), 2u);
  EXPECT_EQ(ui->fileRequests[0].sFileName, "suggested.txt");
  // A folder that does not exist: the file named with why; Cancel saves
  // nothing and the status bar does not say it was saved.
  ui->QueueAnswer(Ui::vbYes);
  ui->QueueFile(d / "missing/out.txt");
  EXPECT_FALSE(MultSetCommands::SaveOutputOffer("a\r\n", "suggested.txt"));
  EXPECT_EQ(ui->messages.back().sPrompt.rfind("The file " + (d / "missing/out.txt") + " could not be saved: ", 0), 0u)
      << ui->messages.back().sPrompt;
  EXPECT_NE(shell->panels[2], "Saved: " + (d / "missing/out.txt"));
}

TEST(MultSetOpen, HeadRulesAndFilterPresets) {
  struct Case {
    std::string head;
    std::int16_t fmt;
    bool ok;
  } cases[] = {{"\r\n  >a\nAC", 1, true}, {"\t>a", 1, false}, {"  5 100", 2, true}, {"abc", 2, false},
               {"#NEXUS", 3, true},       {"9 10", 4, true},  {"", 1, false}};
  for (const auto &c : cases) EXPECT_EQ(MultSetCommands::HeadFitsFormat(c.head, c.fmt), c.ok) << c.head;
  EXPECT_EQ(MultSetCommands::FilterIndexFromDefault(7, false), 3);
  EXPECT_EQ(MultSetCommands::FilterIndexFromDefault(9, true), 4);
  EXPECT_EQ(MultSetCommands::FilterIndexFromDefault(5, true), 0); // MEGA: not preset
}

TEST(MultSetOpen, FormatFromTheFileWhenTheChosenEntryDoesNotFit) {
  using MultSetCommands::MultSetFormatOf;
  struct Case {
    const char *path, *head;
    std::int16_t chosen, want;
  } cases[] = {
      {"boot.phy", "    5   300", 1, ReadSeq::kMultPHYLIP}, // FASTA entry, PHYLIP file typed in
      {"boot.phy", "    5   300", 5, ReadSeq::kMultPHYLIP}, // "All files"
      {"sets.pml", "  5 300", 2, ReadSeq::kMultPHYLIP},      // the chosen PHYLIP fits
      {"sets.pml", "  5 300", 1, ReadSeq::kMultPAML},        // the extension decides between the two
      {"x.txt", ">a\nAC", 2, ReadSeq::kMultFASTA},
      {"x.phy", "#NEXUS", 2, ReadSeq::kMultNEXUS},           // content over a wrong extension
      {"x.phy", "human ACGT", 2, 0},
  };
  for (const auto &c : cases) EXPECT_EQ(MultSetFormatOf(c.path, c.head, c.chosen), c.want) << c.path << " " << c.head;
}

// The whole path: a file of five bootstrap sets made by PHYLIP seqboot, the
// distance-tree job, the trees in the display panel and saved where chosen.
TEST(MultSetOpen, SeqbootFileToTreesOnDisplayAndSaved) {
  JobTable table;
  ScopedSettings settings;
  ScratchDir d;
  KeepCwd cwd;
  Ui::ScopedScriptedUi ui;
  ScopedRecordingShell shell;
  ReadSeq::ClearMultSet(tSeqMult);
  ShellTest::QueueOpenMultSet(*ui, kData + "mtprim300_seqboot5.phy", 2); // PHYLIP
  // seqboot writes strict PHYLIP (names in 10 characters, residues in
  // groups of ten): read as such, without asking the name width.
  ui->QueueAnswer(Ui::vbYes); // save the output?
  ui->QueueFile(d / "trees.txt");
  MultJobs::JobOptions job;
  job.DoWhat = MultJobs::kDistTrees;
  job.bTreeOnly = true;
  int calls = 0;
  MultSetCommands::FileOpenMultSet(Choose(job, &calls));

  std::string sAsked;
  for (const auto &m : ui->messages) sAsked += m.sPrompt + "\n";
  ASSERT_EQ(calls, 1) << sAsked;
  EXPECT_EQ(ui->inputPrompts.size(), 0u);
  EXPECT_EQ(tSeqMult.NumSet, 5);
  EXPECT_EQ(tSeqMult.lNumSeq, 9);
  EXPECT_EQ(shell->panels[3], "5 x 9");
  EXPECT_EQ(shell->panels[4], "Aligned");
  const std::string sTrees = ReadAll(d / "trees.txt");
  ASSERT_EQ(std::count(sTrees.begin(), sTrees.end(), '\n'), 5) << shell->sDisplay;
  EXPECT_EQ(sTrees.find('\r'), std::string::npos);
  EXPECT_NE(sTrees.find("lemur"), std::string::npos);
  // Each line is the tree of its own set, whatever thread made it.
  std::int16_t st = 0;
  double ttr = 0;
  std::string sErr, sTree3;
  ASSERT_TRUE(DistTree::GetQuickTree(true, st, tSeqMult.vSeqSet[3], tSeqMult.sSeqName, 9, tSeqMult.lSeqLen[3], sErr,
                                     sTree3, nullptr, ttr));
  std::vector<std::string> lines;
  std::string cur;
  for (char c : sTrees)
    if (c == '\n') {
      lines.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  EXPECT_EQ(lines[3], sTree3);
  ReadSeq::ClearMultSet(tSeqMult);
}

// The sequence-type question after the sets are read opens on the kind the
// reader found (amino acids here), not on non-protein nucleotides.
TEST(MultSetOpen, TheTypeQuestionProposesTheKindRead) {
  ScopedSettings settings;
  ScratchDir d;
  KeepCwd cwd;
  Ui::ScopedScriptedUi ui;
  ScopedRecordingShell shell;
  ReadSeq::ClearMultSet(tSeqMult);
  const std::string set = "3 7\nA         MKTLQEF\nB         MKTLQEY\nC         MRTLQEF\n";
  ShellTest::QueueOpenMultSet(*ui, d.Write("p.phy", set + set), 2); // PHYLIP
  shell->QueueSeqType(1, 1);
  MultSetCommands::FileOpenMultSet([](bool, std::int32_t, std::int32_t, MultJobs::JobOptions &) { return false; });
  EXPECT_EQ(tSeqMult.NumSet, 2);
  EXPECT_EQ(shell->iSeqTypeAsked, 1);
  EXPECT_EQ(shell->iLastProposedType, 1);
  ReadSeq::ClearMultSet(tSeqMult);
}

// A buffer of two sequences and a record of one set of seven, which a
// read that does not take place must leave as they are.
static void HoldBufferAndSets() {
  tSeq = SeqData{};
  tSeq.lNumSeq = 2;
  tSeq.sSeqName = {"a", "b"};
  tSeq.sSeq = {"ACGU", "ACGA"};
  tSeqMult = SeqMultData{};
  tSeqMult.NumSet = 1;
  tSeqMult.lNumSeq = 7;
}

TEST(MultSetOpen, RefusedOrFailedReadKeepsBufferAndSets) {
  ScopedSettings settings;
  ScratchDir d;
  KeepCwd cwd;
  Ui::ScopedScriptedUi ui;
  ScopedRecordingShell shell;
  HoldBufferAndSets();
  mORVAK::sCurFile = "/before.fas";
  int calls = 0;
  // Wrong first character for PHYLIP.
  ShellTest::QueueOpenMultSet(*ui, d.Write("x.phy", "human ACGT\n"), 2);
  MultSetCommands::FileOpenMultSet(Choose({}, &calls));
  EXPECT_NE(ui->messages.back().sPrompt.find("is not in FASTA, PHYLIP, PAUP/NEXUS or PAML format"),
            std::string::npos);
  EXPECT_EQ(ui->fileRequests.size(), 2u); // the dialog came back (and was cancelled)
  EXPECT_EQ(mORVAK::sCurFile, "/before.fas");
  // FASTA whose second set starts with another name: the reader refuses.
  ShellTest::QueueOpenMultSet(*ui, d.Write("x.fas", ">A\nAC\n>B\nAC\n>C\nAC\n>X\nAC\n>B\nAC\n>C\nAC\n"), 1, "3");
  MultSetCommands::FileOpenMultSet(Choose({}, &calls));
  // The reason, once, naming no routine.
  EXPECT_EQ(ui->messages.back().sPrompt, "Sequence names between different sets are not identical.");
  EXPECT_NE(ui->messages[ui->messages.size() - 2].sPrompt, ui->messages.back().sPrompt);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(tSeq.lNumSeq, 2);
  EXPECT_EQ(tSeqMult.lNumSeq, 7);
  SeqUtilDepend::ClearSeqBuffer(tSeq, tSeqSaved1, tSeqSaved2, tSeqSaved3);
  ReadSeq::ClearMultSet(tSeqMult);
}

// A type question closed without an answer (the reader's own, asked when
// the letters don't settle the kind, or the one after reading) reads
// nothing: the sets, the buffer and the current file stay as they were,
// nothing is said and no job is offered. The choice the dialog stored last
// answered other data.
TEST(MultSetOpen, ClosedTypeQuestionReadsNothing) {
  ScopedSettings settings;
  ScratchDir d;
  KeepCwd cwd;
  const std::string sCodons = d.Write("c.fas", ">A\nACGTTGCATGAC\n>B\nACGTTGCAAGAC\n>C\nACGATGCATGAC\n");
  const std::string sOdd = d.Write("o.fas", ">A\nACGTTGCATGA\n>B\nACGTTGCAAGA\n>C\nACGATGCATGA\n");
  const struct {
    const char *sWhat;
    std::string sPath;
    int nAnswered; // questions answered before the closed one
  } cases[] = {{"the reader's own question", sCodons, 0},
               {"the question after reading", sCodons, 1},
               {"the only question", sOdd, 0}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.sWhat);
    Ui::ScopedScriptedUi ui;
    ScopedRecordingShell shell;
    HoldBufferAndSets();
    mORVAK::sCurFile = "/before.fas";
    shell->iLastSeqType = mAACod::kAminoAcid;
    for (int k = 0; k < c.nAnswered; ++k) shell->QueueSeqType(mAACod::kNonProtein, 1);
    shell->QueueSeqTypeCancel();
    ShellTest::QueueOpenMultSet(*ui, c.sPath, 1, "3");
    int calls = 0;
    MultSetCommands::FileOpenMultSet(Choose({}, &calls));
    EXPECT_EQ(shell->iSeqTypeAsked, c.nAnswered + 1);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(tSeqMult.lNumSeq, 7);
    EXPECT_EQ(tSeqMult.NumSet, 1);
    EXPECT_EQ(tSeq.sSeqName, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(mORVAK::sCurFile, "/before.fas");
    EXPECT_EQ(ui->messages.size(), 1u); // the command's notice alone
  }
  // One set per file: the same.
  Ui::ScopedScriptedUi ui;
  ScopedRecordingShell shell;
  ShellTest::QueueOpenMultSet(*ui, ShellTest::ChosenFiles(d.str(), {"c.fas", "o.fas"}), 1);
  shell->QueueSeqTypeCancel();
  int calls = 0;
  MultSetCommands::FileOpenBatch(Choose({}, &calls));
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(tSeqMult.lNumSeq, 7);
  EXPECT_EQ(tSeq.sSeqName, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(ui->messages.size(), 1u);
  SeqUtilDepend::ClearSeqBuffer(tSeq, tSeqSaved1, tSeqSaved2, tSeqSaved3);
  ReadSeq::ClearMultSet(tSeqMult);
}

TEST(MultSetBatch, UnreadableAndMismatchedFilesAreReportedNotCounted) {
  JobTable table;
  ScopedSettings settings;
  ScratchDir d;
  KeepCwd cwd;
  Ui::ScopedScriptedUi ui;
  ScopedRecordingShell shell;
  const std::string four = ">A\nACGUACGUAC\n>B\nACGAACGUAC\n>C\nACGGACGUUC\n>D\nUCGGACGAUC\n";
  d.Write("a.fas", four);
  d.Write("b.fas", ">A\nACGUACGUAC\n>B\nACGAACGUAC\n>C\nACGGACGUUC\n"); // one short
  d.Write("c.fas", four);
  ShellTest::QueueOpenMultSet(*ui, ShellTest::ChosenFiles(d.str(), {"a.fas", "b.fas", "c.fas"}), 1);
  ui->QueueAnswer(Ui::vbOK); // the left-out files
  ui->QueueAnswer(Ui::vbOK); // the sets without result
  ui->QueueAnswer(Ui::vbNo); // no saving
  MultJobs::SetMultJob(MultJobs::kSaturation, true, "Count",
                       [](const MultJobs::DataSet &s, const MultJobs::JobOptions &) {
                         MultJobs::SetResult r;
                         r.bOK = true;
                         r.sText = std::to_string(s.lNumSeq) + " sequences of " + std::to_string(s.lSeqLen);
                         return r;
                       });
  MultJobs::JobOptions job;
  job.DoWhat = MultJobs::kSaturation;
  MultSetCommands::FileOpenBatch(Choose(job));
  EXPECT_EQ(shell->panels[1], "Multiple files");
  EXPECT_EQ(shell->panels[3], "3 x 4");
  EXPECT_NE(ui->messages[1].sPrompt.find("b.fas: 3 sequences"), std::string::npos);
  const std::string &s = shell->sDisplay;
  EXPECT_NE(s.find("Data set 1 (a.fas)\r\n4 sequences of 10"), std::string::npos) << s;
  EXPECT_NE(s.find("Done: 2 of 3 data sets. Failed: 1."), std::string::npos);
  EXPECT_NE(s.find("Data set 2 (b.fas): The data set is empty"), std::string::npos);
  ReadSeq::ClearMultSet(tSeqMult);
}

TEST(MultSetBatch, SingleFileIsRefusedAndNothingIsCleared) {
  Ui::ScopedScriptedUi ui;
  ScopedRecordingShell shell;
  tSeqMult = SeqMultData{};
  tSeqMult.NumSet = 1;
  tSeqMult.lNumSeq = 5;
  ui->QueueAnswer(Ui::vbYes);
  ui->QueueFile("/tmp/one.fas");
  MultSetCommands::FileOpenBatch(Choose({}));
  EXPECT_EQ(ui->messages.back().sTitle, "Info");
  EXPECT_EQ(tSeqMult.lNumSeq, 5);
  ReadSeq::ClearMultSet(tSeqMult);
}

TEST(MultSetBinary, SaveAndOpenGiveBackTheSetsAndAskBeforeReplacing) {
  JobTable table;
  ScopedSettings settings;
  ScratchDir d;
  KeepCwd cwd;
  Ui::ScopedScriptedUi ui;
  ScopedRecordingShell shell;
  tSeqMult = MakeSets(3);
  tSeqMult.Nuc0AA1Cod2 = 2;
  const std::string sPath = d.Write("sets.MultSet", "old");
  ui->QueueFile(sPath);
  ui->QueueAnswer(Ui::vbNo);
  MultSetCommands::FileSaveMultSetBin();
  EXPECT_EQ(ReadAll(sPath), "old");
  // A file that cannot be written (a folder in its place): named with why,
  // Retry or Cancel, and not announced as saved.
  std::filesystem::create_directory(d / "taken.MultSet");
  ui->QueueFile(d / "taken.MultSet");
  MultSetCommands::FileSaveMultSetBin();
  EXPECT_EQ(ui->messages.back().sPrompt.rfind("The file " + (d / "taken.MultSet") + " could not be saved: ", 0), 0u)
      << ui->messages.back().sPrompt;
  EXPECT_EQ(ui->messages.back().iFlags, Ui::vbRetryCancel + Ui::vbCritical + Ui::vbDefaultButton2);
  ui->QueueFile(sPath);
  ui->QueueAnswer(Ui::vbYes);
  ui->QueueAnswer(Ui::vbOK);
  MultSetCommands::FileSaveMultSetBin();
  EXPECT_NE(ui->messages.back().sPrompt.find("ORVAK saved 3 sets of data into file: "), std::string::npos);

  const SeqMultData saved = tSeqMult;
  ReadSeq::ClearMultSet(tSeqMult);
  ui->QueueFile(sPath);
  MultSetCommands::FileReadMultSetBin([](bool, std::int32_t, std::int32_t, MultJobs::JobOptions &) { return false; });
  EXPECT_EQ(tSeqMult.vSeqSet, saved.vSeqSet);
  EXPECT_EQ(tSeqMult.sSeqName, saved.sSeqName);
  EXPECT_EQ(tSeqMult.lSeqLen, saved.lSeqLen);
  EXPECT_EQ(tSeqMult.Nuc0AA1Cod2, 2);
  EXPECT_TRUE(tSeqMult.bAligned);
  EXPECT_EQ(tSeqMult.sFile, sPath);

  // Nothing to save.
  ReadSeq::ClearMultSet(tSeqMult);
  tSeqMult.NumSet = 0;
  tSeq.lNumSeq = 12;
  MultSetCommands::FileSaveMultSetBin();
  EXPECT_EQ(ui->messages.back().sPrompt,
            "There is no mult-set data in ORVAK. There is only a single set of data with 12 sequences.");
  tSeq.lNumSeq = 0;
}

TEST(MultSetBinary, DamagedFilesFailCleanly) {
  const std::string good = MultSetBin::ToBytes(MakeSets(2));
  EXPECT_EQ(MultSetBin::FromBytes(good).NumSet, 2);
  // Cut anywhere: an error, never a crash or a huge allocation.
  for (std::size_t n : {std::size_t{0}, std::size_t{3}, good.size() / 2, good.size() - 1})
    EXPECT_NE(TestSupport::ErrNum([&] { MultSetBin::FromBytes(good.substr(0, n)); }), 0) << n;
  std::string huge = good;
  huge[4] = huge[5] = huge[6] = static_cast<char>(0xFF); // the set count
  EXPECT_NE(TestSupport::ErrNum([&] { MultSetBin::FromBytes(huge); }), 0);
  // Counts that promise more sequences than a set holds.
  SeqMultData bad = MakeSets(2);
  bad.lNumSeq = 9;
  EXPECT_EQ(TestSupport::ErrNum([&] { MultSetBin::FromBytes(MultSetBin::ToBytes(bad)); }), 13);
}

TEST(MultJobsAlignments, EvaluationGivesOneRowPerSetInOrder) {
  Ui::ScopedScriptedUi ui;
  SeqMultData t = MakeSets(3);
  t.vSeqSet[1][1] = "ACGA--GUAC"; // gaps lower the score of set 2
  t.lNumSeq = 4;
  NullProgress pr;
  auto job = MultJobs::EvaluateJob([](std::int32_t, PairwiseAlnParam::AlnParam &p) {
    p.GapOpen = 10;
    p.GapExtend = 1;
    p.sCode = "ACGU";
    p.CodeLen = 4;
    p.SubMat = SubMatrix(4);
    for (int i = 0; i < 4; ++i) p.SubMat.v[static_cast<std::size_t>(i * 4 + i)] = 5;
    return true;
  });
  std::string sOut, sErr;
  ASSERT_TRUE(job(t, {}, sOut, sErr, pr, nullptr));
  const std::string head = "Sum-of-pairs alignment score for 3 sets of multiple sequence alignments.\r\n\r\n"
                           "Set   SeqLen          SPAS\r\n";
  ASSERT_EQ(sOut.rfind(head, 0), 0u);
  const std::string rows = sOut.substr(head.size());
  ASSERT_EQ(rows.size(), 3u * 28u) << rows;
  EXPECT_EQ(rows.substr(0, 12), "1         10");
  EXPECT_EQ(rows.substr(28, 12), "2         10");
  EXPECT_EQ(rows.substr(12, 14), rows.substr(56 + 12, 14)); // sets 1 and 3 are equal
  EXPECT_NE(rows.substr(12, 14), rows.substr(28 + 12, 14));
}

// Cancel after some sets had failed and before any had a result: the
// failed sets are told with why (the not-run ones are the cancel's), the
// sets stay as they were.
TEST(MultJobsDoSeqMult, ACancelAfterFailuresTellsThem) {
  TaskPool::SetNumThreads(1);
  {
    SeqMultData t = MakeSets(4);
    CancelWhileSetsRun pr;
    std::string sOut, sErr;
    EXPECT_FALSE(MultJobs::RunSetJob(
        "Fails", t, {},
        [&pr](const MultJobs::DataSet &, const MultJobs::JobOptions &) {
          while (!pr.Stopped()) std::this_thread::yield();
          MultJobs::SetResult r;
          r.sError = "no tree at all";
          return r;
        },
        sOut, sErr, pr, nullptr));
    EXPECT_EQ(sErr, "The job was cancelled before any data set had a result. 1 of 4 data sets had failed before the "
                    "cancel:\r\nData set 1: no tree at all\r\n");
    EXPECT_EQ(sOut, "");
  }
  TaskPool::SetNumThreads(0);
  {
    Ui::ScopedScriptedUi ui;
    SeqMultData t = MakeSets(3);
    t.vSeqSet[0].clear(); // a file that could not be read
    const SeqMultData before = t;
    CancelDuringTheRun pr;
    std::string sOut, sErr;
    EXPECT_FALSE(MultJobs::RefineJob()(t, {}, sOut, sErr, pr, nullptr));
    EXPECT_EQ(sErr, "The job was cancelled before any data set had a result. 1 of 3 data sets had failed before the "
                    "cancel:\r\nData set 1: the data set is empty or incomplete\r\n");
    EXPECT_EQ(t.vSeqSet, before.vSeqSet);
    EXPECT_TRUE(ui->messages.empty()); // told once, by the caller
  }
}

// A job the user cancels (its dialog closed, Cancel during the run, No to
// replacing files) gives no error text: the caller says nothing more.
TEST(MultJobsDoSeqMult, ACancelledJobLeavesNoErrorText) {
  JobTable table;
  ScopedSettings settings;
  ScratchDir d;
  KeepCwd cwd;
  const auto okParam = [](std::int32_t, PairwiseAlnParam::AlnParam &p) {
    p.sCode = "ACGU";
    p.CodeLen = 4;
    p.SubMat = SubMatrix(4);
    return true;
  };
  const auto setJob = [](SeqMultData &t, const MultJobs::JobOptions &o, std::string &sOut, std::string &sErr,
                         Progress &pr, const std::vector<std::string> *f) {
    return MultJobs::RunSetJob("Echo", t, o, &Echo, sOut, sErr, pr, f);
  };
  const struct {
    const char *what;
    MultJobs::RecordJobFn job; // none: the conversion
    bool bCancelRun;
    std::size_t nMessages;
  } cases[] = {
      {"set job, Cancel at once", setJob, true, 0},
      {"evaluation, dialog closed", MultJobs::EvaluateJob([](std::int32_t, PairwiseAlnParam::AlnParam &) { return false; }),
       false, 0},
      {"evaluation, Cancel at once", MultJobs::EvaluateJob(okParam), true, 0},
      {"refinement, Cancel at once", MultJobs::RefineJob(), true, 0},
      {"conversion, No to replacing", {}, false, 2},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    Ui::ScopedScriptedUi ui;
    SeqMultData t = MakeSets(3);
    const SeqMultData before = t;
    std::string sOut, sErr;
    CancelAtOnce cancel;
    NullProgress go;
    Progress &pr = c.bCancelRun ? static_cast<Progress &>(cancel) : go;
    bool ok = true;
    if (c.job) {
      ok = c.job(t, {}, sOut, sErr, pr, nullptr);
    } else {
      d.Write("out_2.fas", "keep me");
      ui->QueueAnswer(Ui::vbOK);
      ui->QueueFile(d / "out.fas");
      ui->QueueAnswer(Ui::vbNo);
      ok = MultJobs::DoSeqMult(t, MultJobs::kConvert, 0, "3", false, sOut, sErr, pr);
    }
    EXPECT_FALSE(ok);
    EXPECT_EQ(sErr, "");
    EXPECT_EQ(ui->messages.size(), c.nMessages);
    EXPECT_EQ(t.vSeqSet, before.vSeqSet);
  }
}

// The commands over data sets keep the display panel's report when a job
// fails or is cancelled: a failure is told in a message in the job's own
// words, a cancel says nothing, and no routine is named.
TEST(MultSetOpen, AFailedOrCancelledJobKeepsTheReport) {
  JobTable table;
  ScopedSettings settings;
  ScratchDir d;
  KeepCwd cwd;
  const std::string sIn = d.Write("two.fas", ">A\nACGTAC\n>B\nACGAAC\n>C\nACGGAC\n>A\nACGTAA\n>B\nACGAAA\n>C\nACGGAA\n");
  const std::string sBin = std::string(kData) + "two_sets.MultSet";
  for (const bool bBinary : {false, true})
    for (const char *sWhy : {"", "No tree could be built: the sets have no sites in common."}) {
      SCOPED_TRACE(std::string(bBinary ? "binary, " : "text, ") + (*sWhy ? "failed" : "cancelled"));
      MultJobs::SetMultRecordJob(MultJobs::kLikelihood, true, "Fails",
                                 [sWhy](SeqMultData &, const MultJobs::JobOptions &, std::string &, std::string &sErr,
                                        Progress &, const std::vector<std::string> *) {
                                   sErr = sWhy;
                                   return false;
                                 });
      Ui::ScopedScriptedUi ui;
      ScopedRecordingShell shell;
      shell->sDisplay = "the report";
      MultJobs::JobOptions o;
      o.DoWhat = MultJobs::kLikelihood;
      if (bBinary) {
        ui->QueueFile(sBin);
        MultSetCommands::FileReadMultSetBin(Choose(o));
      } else {
        ShellTest::QueueOpenMultSet(*ui, sIn, 1, "3");
        int calls = 0;
        MultSetCommands::FileOpenMultSet(Choose(o, &calls));
        EXPECT_EQ(calls, 1);
      }
      EXPECT_EQ(shell->sDisplay, "the report");
      std::vector<std::string> told;
      for (const auto &m : ui->messages)
        if (m.sPrompt.find("OK to proceed?") == std::string::npos) told.push_back(m.sPrompt);
      EXPECT_EQ(told, *sWhy ? std::vector<std::string>{sWhy} : std::vector<std::string>{});
    }
  ReadSeq::ClearMultSet(tSeqMult);
}

// The outside programs' report goes to the display panel (their windows
// say it will), with no offer to save it again; a job that ran but tells
// its result in a message only (the refinement) leaves the report.
TEST(MultSetOpen, TheOutsideProgramsReportIsShownAndAJobWithoutTextKeepsTheReport) {
  JobTable table;
  ScopedSettings settings;
  ScratchDir d;
  KeepCwd cwd;
  const std::string sIn = d.Write("two.fas", ">A\nACGTAC\n>B\nACGAAC\n>C\nACGGAC\n>A\nACGTAA\n>B\nACGAAA\n>C\nACGGAA\n");
  const std::string sBin = std::string(kData) + "two_sets.MultSet";
  for (const std::int32_t job : {MultJobs::kExternal, MultJobs::kRefine})
    for (const bool bBinary : {false, true}) {
      SCOPED_TRACE(std::string(bBinary ? "binary, job " : "text, job ") + std::to_string(job));
      MultJobs::SetMultRecordJob(job, true, "Runs",
                                 [job](SeqMultData &, const MultJobs::JobOptions &, std::string &sOut, std::string &,
                                       Progress &, const std::vector<std::string> *) {
                                   if (job == MultJobs::kExternal) sOut = "the outside program's report";
                                   return true;
                                 });
      Ui::ScopedScriptedUi ui;
      ScopedRecordingShell shell;
      shell->sDisplay = "the report";
      MultJobs::JobOptions o;
      o.DoWhat = job;
      if (bBinary) {
        ui->QueueFile(sBin);
        MultSetCommands::FileReadMultSetBin(Choose(o));
      } else {
        ShellTest::QueueOpenMultSet(*ui, sIn, 1, "3");
        int calls = 0;
        MultSetCommands::FileOpenMultSet([&calls, o](bool, std::int32_t, std::int32_t, MultJobs::JobOptions &opt) {
          opt = o;
          return calls++ == 0;
        });
      }
      EXPECT_EQ(shell->sDisplay, job == MultJobs::kExternal ? "the outside program's report" : "the report");
      for (const auto &m : ui->messages) EXPECT_EQ(m.sPrompt.find("save the output"), std::string::npos);
    }
  ReadSeq::ClearMultSet(tSeqMult);
}

TEST(MultJobsAlignments, RefinementKeepsEverySetsShapeAndNamesTheOnesLeftAlone) {
  Ui::ScopedScriptedUi ui;
  SeqMultData t = MakeSets(2);
  t.vSeqSet[0] = {"AC-GUACGUA", "ACG-UACGUA", "ACGUACGUA-", "-ACGUACGUA"};
  t.vSeqSet[1].clear(); // unreadable file
  NullProgress pr;
  std::string sOut, sErr;
  auto job = MultJobs::RefineJob();
  const bool ok = job(t, {}, sOut, sErr, pr, nullptr);
  for (const auto &q : t.vSeqSet[0]) {
    EXPECT_EQ(q.size(), 10u);
    std::string r = q;
    r.erase(std::remove(r.begin(), r.end(), '-'), r.end());
    EXPECT_EQ(r.size(), 9u);
  }
  // Not "All 2 sets ... refined": the empty set is named.
  ASSERT_TRUE(ok) << sErr;
  EXPECT_EQ(ui->messages.back().iFlags & 0x70, Ui::vbExclamation);
  EXPECT_NE(ui->messages.back().sPrompt.find("1 of 2 sets of aligned sequences have been refined."), std::string::npos);
  EXPECT_NE(ui->messages.back().sPrompt.find("Data set 2: the data set is empty or incomplete"), std::string::npos);
}

// Cancel after some sets had their result: the job shows nothing of them,
// says nothing, and the refinement leaves every set as it was.
TEST(MultJobsDoSeqMult, ACancelAfterResultsShowsNothingAndChangesNoSet) {
  TaskPool::SetNumThreads(1);
  Ui::ScopedScriptedUi ui;
  SeqMultData t = MakeSets(6);
  for (auto &set : t.vSeqSet) set = {"AC-GUACGUA", "ACG-UACGUA", "ACGUACGUA-", "-ACGUACGUA"};
  const SeqMultData before = t;
  const struct {
    const char *sWhat;
    MultJobs::RecordJobFn job;
  } cases[] = {
      {"set job",
       [](SeqMultData &m, const MultJobs::JobOptions &o, std::string &sOut, std::string &sErr, Progress &pr,
          const std::vector<std::string> *f) {
         return MultJobs::RunSetJob("Slow", m, o,
                                    [](const MultJobs::DataSet &set, const MultJobs::JobOptions &) {
                                      std::this_thread::sleep_for(std::chrono::milliseconds(20));
                                      MultJobs::SetResult r;
                                      r.bOK = true;
                                      r.sText = "set " + std::to_string(set.iSet);
                                      return r;
                                    },
                                    sOut, sErr, pr, f);
       }},
      {"refinement", MultJobs::RefineJob()},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.sWhat);
    CancelDuringTheRun pr;
    std::string sOut, sErr;
    EXPECT_FALSE(c.job(t, {}, sOut, sErr, pr, nullptr));
    EXPECT_EQ(sOut, "");
    EXPECT_EQ(sErr, "");
    EXPECT_TRUE(ui->messages.empty());
    EXPECT_EQ(t.vSeqSet, before.vSeqSet);
  }
  TaskPool::SetNumThreads(0);
}

// After a conversion the job dialog comes back; Cancel there ends the
// command with the sets kept. The converted file has the letters of the
// DNA file read (the sets hold U).
// The sequence-type question after reading settles the letters the sets
// hold: a protein rich in T that the reader takes for nucleotides and the
// user calls amino acids keeps its threonine (T) and selenocysteine (U) as
// read; nucleotides the reader took for a protein and the user calls
// nucleotides get U for T, as every nucleotide set holds them. The dialog
// opens on the reader's guess.
TEST(MultSetOpen, TheTypeAnsweredAfterReadingSettlesTheLetters) {
  ScopedSettings settings;
  ScratchDir d;
  KeepCwd cwd;
  Ui::ScopedScriptedUi ui;
  ScopedRecordingShell shell;
  using Strs = std::vector<std::string>;
  const struct {
    const char *sWhat, *sText;
    const char *sProteinAnswer; // to "The sequences are likely proteins ...", when asked
    std::int16_t iGuess, iAnswer;
    Strs firstSet;
    bool bIsDNA, bRNA;
  } cases[] = {
      {"protein read as nucleotides", ">A\nMKTUWAVTGSTHR\n>B\nMKTWAVTGSTHRK\n>C\nmktwavsgsthrk\n"
                                      ">A\nMKTWAVTGSTHRD\n>B\nMKTWAVTGSTHRN\n>C\nMKTWAVSGSTHRY\n",
       nullptr, 0, 1, {"MKTUWAVTGSTHR", "MKTWAVTGSTHRK", "MKTWAVSGSTHRK"}, false, false},
      {"nucleotides read as a protein", ">A\nACGTTGCATGA\n>B\nACGTTGCAIGA\n>C\nACGATGCATGA\n"
                                        ">A\nACGTTGCATGC\n>B\nACGTTGCATGC\n>C\nACGATGCAIGC\n",
       "1", 1, 0, {"ACGUUGCAUGA", "ACGUUGCAIGA", "ACGAUGCAUGA"}, true, false},
      {"RNA read as nucleotides", ">A\nACGUUGCAUGA\n>B\nACGUUGCAAGA\n>C\nACGAUGCAUGA\n"
                                  ">A\nACGUUGCAUGC\n>B\nACGUUGCAUGC\n>C\nACGAUGCAAGC\n",
       nullptr, 0, 0, {"ACGUUGCAUGA", "ACGUUGCAAGA", "ACGAUGCAUGA"}, true, true},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.sWhat);
    ReadSeq::ClearMultSet(tSeqMult);
    ShellTest::QueueOpenMultSet(*ui, d.Write("sets.fas", c.sText), 1, "3");
    if (c.sProteinAnswer) ui->QueueInput(c.sProteinAnswer);
    shell->QueueSeqType(c.iAnswer, 1);
    MultSetCommands::FileOpenMultSet([](bool, std::int32_t, std::int32_t, MultJobs::JobOptions &) { return false; });
    EXPECT_EQ(shell->iLastProposedType, c.iGuess);
    ASSERT_EQ(tSeqMult.NumSet, 2);
    EXPECT_EQ(tSeqMult.Nuc0AA1Cod2, c.iAnswer);
    EXPECT_EQ(tSeqMult.vSeqSet[0], c.firstSet);
    EXPECT_EQ(tSeqMult.bIsDNA, c.bIsDNA);
    EXPECT_EQ(tSeqMult.bRNA, c.bRNA);
  }
  // One set per file: the same question, before any letter changes.
  d.Write("p1.fas", ">A\nMKTUWAVTGSTHR\n>B\nMKTWAVTGSTHRK\n>C\nMKTWAVSGSTHRK\n");
  d.Write("p2.fas", ">A\nMKTWAVTGSTHRD\n>B\nMKTWAVTGSTHRN\n>C\nMKTWAVSGSTHRY\n");
  ShellTest::QueueOpenMultSet(*ui, ShellTest::ChosenFiles(d.str(), {"p1.fas", "p2.fas"}), 1);
  shell->QueueSeqType(1, 1);
  MultSetCommands::FileOpenBatch([](bool, std::int32_t, std::int32_t, MultJobs::JobOptions &) { return false; });
  EXPECT_EQ(shell->iLastProposedType, 0);
  EXPECT_EQ(tSeqMult.Nuc0AA1Cod2, 1);
  EXPECT_EQ(tSeqMult.vSeqSet[0], (Strs{"MKTUWAVTGSTHR", "MKTWAVTGSTHRK", "MKTWAVSGSTHRK"}));
  ReadSeq::ClearMultSet(tSeqMult);
}

TEST(MultSetOpen, ConversionOffersTheJobDialogAgain) {
  ScopedSettings settings;
  ScratchDir d;
  KeepCwd cwd;
  Ui::ScopedScriptedUi ui;
  ScopedRecordingShell shell;
  ReadSeq::ClearMultSet(tSeqMult);
  const std::string sIn =
      d.Write("two.fas", ">A\nACGTAC\n>B\nACGAAC\n>C\nACGGAC\n>A\nACGTAA\n>B\nACGAAA\n>C\nACGGAA\n");
  ShellTest::QueueOpenMultSet(*ui, sIn, 1, "3");
  ui->QueueFile(d / "out.fas");
  int calls = 0;
  MultSetCommands::FileOpenMultSet([&](bool bAligned, std::int32_t, std::int32_t NumSet, MultJobs::JobOptions &o) {
    EXPECT_TRUE(bAligned);
    EXPECT_EQ(NumSet, 2);
    if (++calls > 1) return false;
    o.DoWhat = MultJobs::kConvert;
    o.lOption = 0;
    o.sOption = "1";
    return true;
  });
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(tSeqMult.NumSet, 2);
  const std::string sOut = ReadAll(d / "out.fas");
  EXPECT_EQ(std::count(sOut.begin(), sOut.end(), '>'), 6);
  EXPECT_NE(sOut.find("\nACGTAC\n"), std::string::npos) << sOut;
  EXPECT_NE(sOut.find("\nACGTAA\n"), std::string::npos) << sOut;
  // Cancel in the open dialog changes nothing.
  ui->QueueAnswer(Ui::vbYes);
  MultSetCommands::FileOpenMultSet([&](bool, std::int32_t, std::int32_t, MultJobs::JobOptions &) {
    ADD_FAILURE();
    return false;
  });
  EXPECT_EQ(tSeqMult.NumSet, 2);
  ReadSeq::ClearMultSet(tSeqMult);
}
