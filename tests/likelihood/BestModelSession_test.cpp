// The flows of the best-model dialog without its window: the distance
// dialog, the tree editor, the alpha estimate and the run are stand-ins,
// messages go to the scripted Ui.
#include "RecordingProgress.h"
#include "likelihood/BestModelSession.h"
#include "likelihood/DnamlPlusSession.h"

#include <cstring>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "LikelihoodTestData.h"
#include "platform/Progress.h"
#include "platform/ScriptedUi.h"
#include "platform/TempDir.h"
#include "util/CancelProgress.h"
#include "util/ErrHandler.h"

using Ui::ScopedScriptedUi;

namespace {

struct Calls {
  int alpha = 0;
  std::string alphaTree;                // the tree and first sequence alpha was estimated on
  std::string alphaSeq;
  int runs = 0;
  std::string lastTree;
  bool lastKeep = false;
  double lastAlpha = -1;
  std::int32_t lastLen = 0;
};

BestModel::Services Fakes(Calls &calls, std::string distTree, std::int16_t distStatus = 0,
                          std::string editorTree = "", bool editorRooted = false) {
  BestModel::Services s;
  s.runDistAligned = [=](std::int16_t &status, const std::vector<std::string> &, const std::vector<std::string> &,
                         std::int32_t, std::int32_t, std::string &sOut, std::string &, std::string &sTree) {
    status = distStatus;
    sTree = distTree;
    sOut = "distance report";
  };
  s.runDistAlignMult = [=](std::int16_t &status, std::string &, std::string &, std::string &sTrees) {
    status = distStatus;
    sTrees = distTree;
  };
  s.drawUserTree = [=](std::string &sIn, std::string &sOut, bool &bRooted) {
    sOut = editorTree.empty() ? sIn : editorTree;
    bRooted = editorRooted;
    return true;
  };
  s.estimateAlpha = [&calls](const std::vector<std::string> &seq, const std::vector<std::string> &,
                             const std::string &sTree, double) {
    ++calls.alpha;
    calls.alphaTree = sTree;
    calls.alphaSeq = seq.empty() ? std::string() : seq[0];
    return 0.3456;
  };
  s.testNucModels = [&calls](const std::vector<std::string> &, const std::vector<std::string> &,
                             const std::vector<std::string> &, std::int32_t, std::int32_t L, double, double dAlpha,
                             std::string &sTree, std::string &sOut, std::string &sErr, bool bKeep,
                             Progress *) {
    ++calls.runs;
    calls.lastTree = sTree;
    calls.lastKeep = bKeep;
    calls.lastAlpha = dAlpha;
    calls.lastLen = L;
    if (sTree.find("FAIL") != std::string::npos) {
      sErr = "baseml failed (exit code 255).";
      return false;
    }
    sOut = "report for " + sTree + "\r\n";
    return true;
  };
  return s;
}

const std::vector<std::string> kNames = {"Alpha seq", "Beta(2)", "Gamma", "Delta"};
const std::vector<std::string> kSeqs = {"ACGTACGTNACGTTTGACAGT-ACG", "ACGTACGAAACGTTTGACAGTAACG",
                                        "ACGAACGTAACGTTTGACCGTAACG", "ACGAACGTAACRTTTGACCGTTACG"};

std::string WriteTreeFile(const std::string &text) {
  const std::string dir = TempDir::NewRunFolder("besttree");
  const std::string path = dir + "/user.tre";
  std::ofstream(path) << text;
  return path;
}

} // namespace

TEST(BestModelSession, LoadKeepsResolvedSitesAndEstimatesKappa) {
  Calls calls;
  BestModel::Session s(Fakes(calls, ""));
  s.LoadSingle(kSeqs, kNames, 4, 25, nullptr);
  // Sites 9 (N), 12 (R) and 22 (-) go.
  EXPECT_EQ(s.lSeqLen, 22);
  EXPECT_EQ(s.sSeq[0], "ACGUACGUACUUUGACAGUACG");
  EXPECT_EQ(s.sCodedName, (std::vector<std::string>{"S1", "S2", "S3", "S4"}));
  EXPECT_GT(s.dKappa, 0);
}

TEST(BestModelSession, DistanceTreeAndGoChecks) {
  ScopedScriptedUi ui;
  Calls calls;
  BestModel::Session s(Fakes(calls, "((Alpha_seq:0.1,Beta_2_:0.2):0.05,Gamma:0.3,Delta:0.1);"));
  s.LoadSingle(kSeqs, kNames, 4, 25, nullptr);
  EXPECT_FALSE(s.Go(true, false, "0.5", nullptr));
  EXPECT_EQ(ui->messages.back().sPrompt,
            "You should select 'New tree' or 'Tree from tree file' to obtain an unrooted tree first.");
  EXPECT_FALSE(s.VarRateChecked());
  EXPECT_EQ(ui->messages.back().sPrompt, "You need to first create or retrieve a tree in the dialog");
  s.NewTree();
  EXPECT_EQ(s.sNHTree, "((S1:0.1,S2:0.2):0.05,S3:0.3,S4:0.1);");
  // Alpha is estimated once per opening.
  EXPECT_TRUE(s.VarRateChecked());
  EXPECT_TRUE(s.VarRateChecked());
  EXPECT_EQ(calls.alpha, 1);
  EXPECT_EQ(s.AlphaText(), "0.3456");
  EXPECT_FALSE(s.Go(true, true, "-1", nullptr));
  EXPECT_EQ(ui->messages.back().sPrompt, "Input value for alpha is smaller than 0 which is invalid.");
  EXPECT_FALSE(s.Go(true, true, "abc", nullptr));
  EXPECT_EQ(calls.runs, 0);
  // Keeping the tree's branch lengths reaches the run.
  ASSERT_TRUE(s.Go(false, true, "0.5", nullptr));
  EXPECT_TRUE(s.bDone);
  EXPECT_TRUE(calls.lastKeep);
  EXPECT_DOUBLE_EQ(calls.lastAlpha, 0.5);
  EXPECT_EQ(calls.lastLen, 22);
  EXPECT_EQ(s.sOut, "report for ((S1:0.1,S2:0.2):0.05,S3:0.3,S4:0.1);\r\n");
  ASSERT_TRUE(s.Go(true, false, "0.5", nullptr));
  EXPECT_FALSE(calls.lastKeep);
  EXPECT_DOUBLE_EQ(calls.lastAlpha, 0);
}

// As a user meets it: a neighbour-joining tree with negative lengths from
// the distance dialog, "Re-evaluate branch length" cleared, the real
// baseml fits. The report names the branches set to 0.
TEST(BestModelSession, NewTreeWithNegativeLengthsKeptIsFittedWithZeros) {
  ScopedScriptedUi ui;
  const SeqData d = LikelihoodTestData::Brown();
  BestModel::Services svc;
  svc.runDistAligned = [](std::int16_t &status, const std::vector<std::string> &, const std::vector<std::string> &,
                          std::int32_t, std::int32_t, std::string &, std::string &, std::string &sTree) {
    status = 0;
    sTree = "(Chimpanzee:0.051,Human:-0.012,((Orangutan:0.096,Gibbon:0.121):-0.004,Gorilla:0.058):0.0077);";
  };
  BestModel::Session s(svc);
  s.LoadSingle(d.sSeq, d.sSeqName, 5, 895, nullptr);
  s.NewTree();
  ASSERT_TRUE(s.Go(false, false, "", nullptr));
  ASSERT_TRUE(s.bDone) << s.sErr;
  EXPECT_NE(s.sOut.find("(Chimpanzee:0.051,Human:0,((Orangutan:0.096,Gibbon:0.121):0,Gorilla:0.058):0.0077);"),
            std::string::npos)
      << s.sOut;
  EXPECT_NE(s.sOut.find("2 branch lengths of the tree were negative and were set to 0"), std::string::npos) << s.sOut;
}

TEST(BestModelSession, DistanceDialogCancelledOrFailed) {
  ScopedScriptedUi ui;
  Calls calls;
  BestModel::Session a(Fakes(calls, "", 1));
  a.LoadSingle(kSeqs, kNames, 4, 25, nullptr);
  a.NewTree();
  EXPECT_EQ(ui->messages.back().sPrompt, "Tree construction is cancelled");
  EXPECT_TRUE(a.sNHTree.empty());
  BestModel::Session b(Fakes(calls, "", 2));
  b.LoadSingle(kSeqs, kNames, 4, 25, nullptr);
  b.NewTree();
  EXPECT_EQ(ui->messages.back().sPrompt, "Error:\r\ndistance report");
  // A tree without lengths and "Re-evaluate" cleared is refused.
  BestModel::Session c(Fakes(calls, "((Alpha_seq,Beta_2_),Gamma,Delta);"));
  c.LoadSingle(kSeqs, kNames, 4, 25, nullptr);
  c.NewTree();
  EXPECT_FALSE(c.Go(false, false, "", nullptr));
  EXPECT_EQ(ui->messages.back().sPrompt, "The tree(s) in ORVAK has no branch lengths");
}

TEST(BestModelSession, TreeFileIsCheckedBeforeItIsTaken) {
  struct Case {
    const char *file;
    const char *editor;
    bool rooted;
    const char *message; // "" when the tree is taken
  } cases[] = {
      {"((Alpha_seq,Beta_2_),Gamma,Delta);", "", false, ""},
      {"((Alpha_seq,Beta_2_),(Gamma,Delta));", "", true,
       "The tree is rooted. For evaluating substitution models you should use an unrooted tree."},
      {"((Alpha_seq,Beta_2_),(Gamma,Delta));", "", false,
       "The tree is rooted. For evaluating substitution models you should use an unrooted tree."},
      {"((Alpha_seq,Beta_2_),Gamma,Epsilon);", "", false,
       "The tree does not name the sequences of the data. Not a sequence name: Epsilon. Missing: Delta."},
      {"(Alpha_seq,Beta_2_,Gamma);", "", false, "The tree has 3 OTUs, but there are 4 sequences. Missing: Delta."},
  };
  for (const auto &c : cases) {
    ScopedScriptedUi ui;
    Calls calls;
    BestModel::Session s(Fakes(calls, "", 0, c.editor, c.rooted));
    s.LoadSingle(kSeqs, kNames, 4, 25, nullptr);
    s.bEvalBranchChecked = false;
    ui->QueueFile(WriteTreeFile(c.file));
    const bool taken = s.UserTree();
    EXPECT_EQ(taken, std::string(c.message).empty()) << c.file;
    if (taken) {
      EXPECT_EQ(s.sNHTree, "((S1,S2),S3,S4);");
      EXPECT_FALSE(s.bTreeOptionsEnabled);
      EXPECT_TRUE(s.bEvalBranchChecked) << "a tree without lengths checks \"Re-evaluate branch length\"";
    } else {
      ASSERT_FALSE(ui->messages.empty());
      // The message names what is wrong first; a name mismatch then names the file.
      const std::string &shown = ui->messages.back().sPrompt;
      EXPECT_EQ(shown.substr(0, std::strlen(c.message)), c.message);
      EXPECT_TRUE(s.sNHTree.empty());
      EXPECT_TRUE(s.bTreeOptionsEnabled);
    }
  }
}

TEST(BestModelSession, BatchReportsEverySetInOrder) {
  ScopedScriptedUi ui;
  Calls calls;
  SeqMultData mult;
  mult.lNumSeq = 4;
  mult.sSeqName = kNames;
  mult.NumSet = 3;
  mult.vSeqSet = {kSeqs, kSeqs, kSeqs};
  mult.lSeqLen = {25, 25, 25};
  BestModel::Session s(Fakes(calls, "((Alpha_seq,Beta_2_),Gamma,Delta);\n(FAIL,(Alpha_seq,Beta_2_),Gamma,Delta);\n"
                                    "((Alpha_seq,Gamma),Beta_2_,Delta);\n"));
  s.LoadMult(mult);
  EXPECT_DOUBLE_EQ(s.dKappa, 3);
  s.NewTree();
  NullProgress progress;
  ASSERT_TRUE(s.Go(true, false, "", &progress));
  EXPECT_EQ(calls.runs, 3);
  EXPECT_EQ(s.sOut, "Output for data set #1\r\n\r\nreport for ((S1,S2),S3,S4);\r\n"
                    "Output for data set #2\r\n\r\nNot analysed: baseml failed (exit code 255).\r\n\r\n"
                    "Output for data set #3\r\n\r\nreport for ((S1,S3),S2,S4);\r\n");
  EXPECT_EQ(calls.lastLen, 22) << "n counts the sites baseml keeps";
  EXPECT_EQ(progress.lMax, 3);
  EXPECT_EQ(progress.lValue, 0);
}

// A data set that gave no distance tree keeps its empty line, so that the
// sets after it meet their own trees; a set of gaps is named with its
// reason and not run. No set to run: the reasons, and the dialog stays.
TEST(BestModelSession, BatchKeepsEachSetWithItsOwnTree) {
  ScopedScriptedUi ui;
  Calls calls;
  SeqMultData mult;
  mult.lNumSeq = 4;
  mult.sSeqName = kNames;
  mult.NumSet = 3;
  const std::vector<std::string> gaps(4, std::string(25, '-'));
  mult.vSeqSet = {kSeqs, gaps, kSeqs};
  mult.lSeqLen = {25, 25, 25};
  BestModel::Session s(Fakes(calls, "((Alpha_seq,Beta_2_),Gamma,Delta);\r\n\r\n((Alpha_seq,Gamma),Beta_2_,Delta);\r\n"));
  s.LoadMult(mult);
  s.NewTree();
  NullProgress progress;
  ASSERT_TRUE(s.Go(true, false, "", &progress));
  EXPECT_EQ(calls.runs, 2);
  EXPECT_EQ(s.sOut, "Output for data set #1\r\n\r\nreport for ((S1,S2),S3,S4);\r\n"
                    "Output for data set #2\r\n\r\nNot analysed: No sequence of the data set holds a nucleotide (A, C, "
                    "G, T or U); every site is a gap or an unknown letter.\r\n\r\n"
                    "Output for data set #3\r\n\r\nreport for ((S1,S3),S2,S4);\r\n");
  // Alpha is estimated on the first set that has a tree, on that tree.
  mult.vSeqSet = {gaps, kSeqs, kSeqs};
  BestModel::Session s2(Fakes(calls, "\r\n((Alpha_seq,Beta_2_),Gamma,Delta);\r\n((Alpha_seq,Gamma),Beta_2_,Delta);\r\n"));
  s2.LoadMult(mult);
  s2.NewTree();
  calls.runs = 0;
  ASSERT_TRUE(s2.VarRateChecked());
  EXPECT_EQ(calls.alphaTree, "((S1,S2),S3,S4);");
  EXPECT_EQ(calls.alphaSeq, kSeqs[0]);
  ASSERT_TRUE(s2.Go(true, false, "", &progress));
  EXPECT_EQ(calls.runs, 2);
  EXPECT_EQ(calls.lastTree, "((S1,S3),S2,S4);");

  // Every set of gaps: nothing runs, the reasons are told and Go! keeps the
  // dialog.
  mult.vSeqSet = {gaps, gaps, gaps};
  BestModel::Session s3(Fakes(calls, "((Alpha_seq,Beta_2_),Gamma,Delta);\r\n\r\n\r\n"));
  s3.LoadMult(mult);
  s3.NewTree();
  calls.runs = 0;
  ui->messages.clear();
  EXPECT_FALSE(s3.Go(true, false, "", &progress));
  EXPECT_EQ(calls.runs, 0);
  EXPECT_FALSE(s3.bDone);
  ASSERT_EQ(ui->messages.size(), 1u);
  EXPECT_EQ(ui->messages[0].sPrompt.rfind("No data set could be analysed.\r\n\r\nOutput for data set #1\r\n\r\nNot analysed: "
                                          "No sequence",
                                          0),
            0u)
      << ui->messages[0].sPrompt;
}

TEST(BestModelCommand, ChecksTheBufferInOrder) {
  struct Case {
    std::int32_t n;
    const char *type;
    bool aligned;
    int answer; // to the last question
    bool ok;
    const char *message;
  } cases[] = {
      // answer -1: none queued; the indel question takes a button index
      // (0 "Go on", 1 "Stop and check the sequences").
      {0, "NonProtein", true, -1, false, "There is no sequence to test the molecular clock hypothesis."},
      {4, "AA", true, -1, false, "This test is used only for nucleotide sequences, but the sequences in the buffer "
                                 "are amino acid sequences."},
      {4, "NonProtein", false, -1, false, "Please align the sequences first by clicking\r\n\r\n"},
      {2, "NonProtein", true, -1, false, "You must have at least three sequences to make a tree."},
      {4, "NonProtein", true, 1, false, "This function does not use information in indels:"},
      {4, "NonProtein", true, 0, true, "This function does not use information in indels:"},
  };
  for (const auto &c : cases) {
    ScopedScriptedUi ui;
    if (c.answer >= 0) ui->QueueAnswer(c.answer);
    SeqData seq;
    seq.lNumSeq = c.n;
    seq.sSeqType = c.type;
    seq.bAligned = c.aligned;
    EXPECT_EQ(BestModel::CheckBuffer(seq), c.ok) << c.message;
    ASSERT_EQ(ui->messages.size(), 1u);
    EXPECT_EQ(ui->messages[0].sPrompt.rfind(c.message, 0), 0u) << ui->messages[0].sPrompt;
  }
  ScopedScriptedUi ui;
  EXPECT_FALSE(BestModel::CommandResult(false, "", "").has_value());
  EXPECT_TRUE(ui->messages.empty()) << "closing the window says nothing";
  EXPECT_FALSE(BestModel::CommandResult(false, "", "baseml failed").has_value());
  EXPECT_EQ(ui->messages.back().sPrompt, "baseml failed");
  EXPECT_EQ(BestModel::CommandResult(true, "R", "")->rfind("R\r\n\r\nThe models were fitted by baseml", 0), 0u);
}

// Cancel during the opening estimate of the best-model and the DNAML+
// dialogs (the bar past its middle, Cancel heard at the next value as the
// windows hear it) ends the opening: it is not taken for an estimate that
// failed, after which the dialog would open all the same.
TEST(BestModelSession, OpeningCancelledHalfWayEndsTheOpening) {
  ScopedScriptedUi ui;
  const SeqData d = LikelihoodTestData::Brown();
  const std::function<void(Progress &)> openings[] = {
      [&](Progress &p) { BestModel::Session(BestModel::Services{}).LoadSingle(d.sSeq, d.sSeqName, 5, 895, &p); },
      [&](Progress &p) { DnamlPlus::Session(DnamlPlus::Services{}).Load(d, &p); },
  };
  for (const auto &open : openings) {
    TestSupport::HalfWayProgress half;
    CancelOnValue stop(half);
    long lErr = 0;
    try {
      open(stop);
    } catch (const OrvakError &e) {
      lErr = e.Number;
    }
    EXPECT_TRUE(half.bStop) << "the bar never passed half way";
    EXPECT_EQ(lErr, ErrHandler::errCancel) << &open - openings;
  }
  EXPECT_TRUE(ui->messages.empty());
}

// Cancel while "Variable rates over sites" estimates alpha (the best-model
// and DNAML+ dialogs): the baseml run is stopped and the estimate ends
// with errCancel, not with a message that alpha could not be estimated.
TEST(BestModelSession, AlphaEstimateCancelledEndsWithoutAMessage) {
  ScopedScriptedUi ui;
  const SeqData d = LikelihoodTestData::Brown();
  TestSupport::StoppedProgress stop;
  const std::function<void()> estimates[] = {
      [&] {
        BestModel::Session s(BestModel::Services{});
        s.LoadSingle(d.sSeq, d.sSeqName, 5, 895, nullptr);
        s.sNHTree = "((S1,S2),S3,(S4,S5));";
        s.pAlphaProgress = &stop;
        s.VarRateChecked();
      },
      [&] {
        DnamlPlus::Session s(DnamlPlus::Services{});
        s.Load(d, nullptr);
        s.pAlphaProgress = &stop;
        s.VarRateChecked();
      },
  };
  for (const auto &estimate : estimates) {
    long lErr = 0;
    try {
      estimate();
    } catch (const OrvakError &e) {
      lErr = e.Number;
    }
    EXPECT_EQ(lErr, ErrHandler::errCancel) << &estimate - estimates;
  }
  EXPECT_TRUE(ui->messages.empty()) << ui->messages.front().sPrompt;
}
