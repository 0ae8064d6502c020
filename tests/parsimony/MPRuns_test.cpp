// The runs of the parsimony dialog on the fixtures: the plain search and
// its report, and the runs over many data sets with their consensus (a
// data set that fails is left out of the count the support is a share of).
#include "parsimony/MPOpt.h"

#include "ParsTestData.h"
#include "platform/Random.h"
#include "platform/ScriptedUi.h"
#include "shell/ORVAKDLL.h"
#include "treebuild/DistTreeServices.h"
#include "trees/TreePlotPort.h"
#include "util/ErrHandler.h"

#include <gtest/gtest.h>

namespace {

SeqData Load(const char *file) {
  const ParsTestData::Data d = ParsTestData::Read(ParsTestData::kTreesDir + file);
  SeqData s;
  s.sSeq = d.seq;
  s.sSeqName = d.name;
  s.lNumSeq = d.n;
  s.lSeqLen = d.len;
  s.bAligned = true;
  return s;
}

// The consensus as the program installs it: consense in a private folder.
struct RealConsensus {
  RealConsensus() {
    DistTree::SetConsensus([](const std::string &sTrees, std::int32_t lNumTree, std::int32_t lOutgroup,
                              const std::vector<std::string> &names, std::int32_t n) {
      const std::int32_t lRootPos = ORVAKDLL::GetOTUOrderInTree(lOutgroup, sTrees, names, n);
      return ORVAKDLL::RunConsense(sTrees, lRootPos, false, lNumTree, {}, 0);
    });
  }
  ~RealConsensus() { DistTree::SetConsensus({}); }
};

// A consensus that records what it was given.
struct FakeConsensus {
  std::string sTrees;
  std::int32_t lNumTree = -1, lOutgroup = -1;
  FakeConsensus() {
    DistTree::SetConsensus([this](const std::string &s, std::int32_t t, std::int32_t og,
                                  const std::vector<std::string> &, std::int32_t) {
      sTrees = s;
      lNumTree = t;
      lOutgroup = og;
      return std::string("((xzxz0:100.0,xzxz1:100.0):50.0,xzxz2,xzxz3);");
    });
  }
  ~FakeConsensus() { DistTree::SetConsensus({}); }
};

} // namespace

TEST(MPRuns, OneTreeReportWithIndices) {
  Ui::ScopedScriptedUi ui;
  TreePlotPort::ScopedRecordingPort plots;
  const SeqData s = MPOpt::SortedCopy(Load("phylip_example.phy"));
  MPOpt::Result res;
  std::string sTree;
  bool bHidden = false;
  MPOpt::Hooks hooks;
  hooks.hide = [&] { bHidden = true; };
  MPOpt::RunMPSearch(s, {}, false, sTree, res, hooks);
  ASSERT_TRUE(res.bDone);
  EXPECT_FALSE(res.bHasMultTree);
  EXPECT_TRUE(bHidden);
  EXPECT_EQ(res.sOut.find("Phylogenetic analysis with the maximum-parsimony method\r\n\r\nThis is not a 'branch and "
                          "bound' search and may not find all most\r\nparsimonious trees.\r\n\r\nOne most parsimonious "
                          "tree, with 19 steps, was found:\r\n\r\n("),
            0U)
      << res.sOut;
  // phangorn on the dnapars tree: 10 informative sites, CI 0.875, RI 0.8.
  EXPECT_NE(res.sOut.find(";\n\r\n\r\n# of informative sites = 10\r\nConsistency Index (CI) = 0.8750\r\n"
                          "Retention Index (RI)   = 0.8000\r\nRescaled CI (RC)       = 0.7000\r\n"),
            std::string::npos)
      << res.sOut;
  for (const char *name : {"Alpha", "Beta", "Gamma", "Delta", "Epsilon"})
    EXPECT_NE(res.sOut.find(name), std::string::npos);
  ASSERT_EQ(plots->trees.size(), 1U);
  EXPECT_EQ(plots->trees[0].sTree.find("xzxz"), std::string::npos);
  EXPECT_TRUE(ui->messages.empty());
}

TEST(MPRuns, NoInformativeSiteSaysSoInsteadOfZeros) {
  Ui::ScopedScriptedUi ui;
  TreePlotPort::ScopedRecordingPort plots;
  SeqData s;
  s.sSeq = {"AAC", "ACA", "CAA"}; // one tree, a singleton at every site
  s.sSeqName = {"a", "b", "c"};
  s.lNumSeq = 3;
  s.lSeqLen = 3;
  MPOpt::Result res;
  std::string sTree;
  MPOpt::RunMPSearch(s, {}, false, sTree, res, {});
  ASSERT_TRUE(res.bDone);
  EXPECT_NE(res.sOut.find("One most parsimonious tree, with 3 steps, was found:"), std::string::npos) << res.sOut;
  EXPECT_NE(res.sOut.find("# of informative sites = 0\r\nNo site is parsimony-informative: CI, RI and RC are not "
                          "defined.\r\n"),
            std::string::npos)
      << res.sOut;
  EXPECT_EQ(res.sOut.find("0.0000"), std::string::npos);
  ASSERT_EQ(ui->messages.size(), 1U);
}

TEST(MPRuns, SeveralTreesAreListedAndTheSaveMayBeDeclined) {
  Ui::ScopedScriptedUi ui;
  TreePlotPort::ScopedRecordingPort plots;
  RealConsensus cons;
  Random::Seed(3);
  const SeqData s = MPOpt::SortedCopy(Load("woodmouse.phy"));
  ui->QueueAnswer(Ui::vbOK); // the count of trees
  ui->QueueAnswer(Ui::vbYes); // a consensus when there are more than ten
  MPOpt::Result res;
  std::string sTree;
  MPOpt::RunMPSearch(s, {}, false, sTree, res, {});
  ASSERT_TRUE(res.bHasMultTree);
  ASSERT_GE(ui->messages.size(), 1U);
  const std::string &first = ui->messages[0].sPrompt;
  const std::int32_t T = std::stoi(first);
  EXPECT_GT(T, 1);
  EXPECT_EQ(first, std::to_string(T) +
                       " most parsimonious trees found. These trees will be saved and the first tree will be displayed.");
  ASSERT_EQ(ui->fileRequests.size(), 1U);
  EXPECT_NE(res.sOut.find(std::to_string(T) + " most parsimonious trees found:\r\n\r\n("), std::string::npos);
  EXPECT_NE(res.sOut.find("These trees have not been saved.\r\n"), std::string::npos);
  EXPECT_EQ(res.sOut.find("steps"), std::string::npos); // the count of steps goes with a saved file only
  EXPECT_EQ(static_cast<std::int32_t>(ui->messages.size()), T > 10 ? 2 : 1);
  ASSERT_EQ(plots->trees.size(), T > 10 ? 2U : 1U);
  if (T > 10) {
    EXPECT_EQ(plots->trees[1].TreeTypeNH0Dated1MRC2, TreePlotPort::kConsensus);
    EXPECT_EQ(plots->trees[1].sTree.find("xzxz"), std::string::npos);
  }
  // The trees alone, one a line, as WinClade asks for them.
  MPOpt::Result r2;
  MPOpt::RunMPSearch(s, {}, true, sTree, r2, {});
  EXPECT_EQ(std::count(sTree.begin(), sTree.end(), '\n'), std::count(sTree.begin(), sTree.end(), ';'));
}

TEST(MPRuns, BootstrapConsensusSupportIsAShareOfTheDataSets) {
  Ui::ScopedScriptedUi ui;
  TreePlotPort::ScopedRecordingPort plots;
  RealConsensus cons;
  Random::Seed(5);
  const SeqData s = MPOpt::SortedCopy(Load("phylip_example.phy"));
  MPOpt::Options o;
  o.Resample0Boot1Jack2 = 1;
  o.NumDataSet = 20;
  MPOpt::Result res;
  MPOpt::RunMPResample(s, o, res, {});
  ASSERT_TRUE(res.bDone);
  EXPECT_NE(res.sOut.find("Resampling method: Bootstrap. 20 sets of data generated.\r\nNote that one data set"),
            std::string::npos);
  // An extended majority-rule consensus, not a strict one: said so.
  std::string unwrapped = res.sOut;
  for (std::size_t p; (p = unwrapped.find(" \r\n")) != std::string::npos;)
    unwrapped.replace(p, 3, " ");
  EXPECT_NE(unwrapped.find("Majority-rule consensus tree from 20 data sets.\r\nThe consensus tree holds the groups "
                           "found in more than half of the data sets and then, one at a time and most frequent first, "
                           "the other groups that fit with those already in it (extended majority rule)"),
            std::string::npos)
      << res.sOut;
  EXPECT_EQ(res.sOut.find("strict"), std::string::npos) << res.sOut;
  ASSERT_EQ(plots->trees.size(), 1U);
  EXPECT_EQ(plots->trees[0].sTree.find("xzxz"), std::string::npos);
  // No group can hold more than every data set, however many trees a data
  // set gave.
  const std::string t = res.sOut.substr(res.sOut.find("\r\n\r\n(", res.sOut.find("Majority-rule consensus")) + 4);
  std::int32_t nGroups = 0;
  for (std::size_t i = t.find("):"); i != std::string::npos; i = t.find("):", i + 1), ++nGroups)
    EXPECT_LE(std::stod(t.substr(i + 2)), 100.0) << t;
  EXPECT_GT(nGroups, 0) << t;

  o.Resample0Boot1Jack2 = 2;
  MPOpt::RunMPResample(s, o, res, {});
  EXPECT_NE(res.sOut.find("Resampling method: Delete-half jackknife. 20 sets of data generated.\r\n\r\n\r\n"),
            std::string::npos)
      << res.sOut;
}

TEST(MPRuns, DataSetsThatFailAreLeftOutOfTheCount) {
  Ui::ScopedScriptedUi ui;
  TreePlotPort::ScopedRecordingPort plots;
  FakeConsensus cons;
  const SeqData s = Load("phylip_example.phy");
  SeqMultData m;
  m.lNumSeq = s.lNumSeq;
  m.sSeqName = s.sSeqName;
  m.NumSet = 3;
  m.vSeqSet = {s.sSeq, std::vector<std::string>(5, ""), s.sSeq};
  m.lSeqLen = {s.lSeqLen, 0, s.lSeqLen};
  MPOpt::Options o;
  o.OutGroupOpt = 1;
  o.OutGroupNum = 3;
  MPOpt::Result res;
  MPOpt::RunMPMult(m, o, res, {});
  EXPECT_EQ(o.NumDataSet, 3);
  EXPECT_EQ(cons.lNumTree, 2);
  EXPECT_EQ(cons.lOutgroup, 2);
  // The set left out is named with its reason.
  EXPECT_NE(res.sOut.find("1 of the 3 data sets gave no tree and are left out of the consensus tree.\r\n"
                          "Data set 2 gave no tree: The data set has no sites.\r\n"),
            std::string::npos)
      << res.sOut;
  EXPECT_NE(res.sOut.find("Majority-rule consensus tree from 2 data sets."), std::string::npos);
  EXPECT_NE(res.sOut.find("Outgroup: Gamma\r\n"), std::string::npos);
  EXPECT_NE(res.sOut.find("((Alpha:100.0,Beta:100.0):50.0,Gamma,Delta);"), std::string::npos) << res.sOut;
  // The raw trees under the sequence names, rooted on the outgroup.
  const std::size_t raw = res.sOut.find("Raw tree output from MP:\r\n");
  ASSERT_NE(raw, std::string::npos);
  EXPECT_EQ(res.sOut.substr(raw + 26, 7), "(Gamma,");
  EXPECT_EQ(res.sOut.find("xzxz"), std::string::npos);

  // No data set gives a tree: no consensus, and every set named with its
  // reason in words for the dialog to tell (sets of gaps and unknown
  // letters have no base to search).
  m.vSeqSet = {std::vector<std::string>(5, ""), std::vector<std::string>(5, std::string(s.lSeqLen, '-'))};
  m.vSeqSet[1][2] = std::string(s.lSeqLen, 'N');
  m.lSeqLen = {0, s.lSeqLen};
  m.NumSet = 2;
  MPOpt::Result none;
  const std::int32_t lBefore = cons.lNumTree;
  MPOpt::RunMPMult(m, o, none, {});
  EXPECT_FALSE(none.bDone);
  EXPECT_EQ(cons.lNumTree, lBefore);
  EXPECT_EQ(none.sError, "No data set gave a tree.\r\nData set 1 gave no tree: The data set has no sites.\r\n"
                         "Data set 2 gave no tree: No sequence of the data set holds a nucleotide (A, C, G, T or U); "
                         "every site is a gap or an unknown letter.\r\n");
}
