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

#include <algorithm>
#include <string>
#include <vector>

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

namespace {

// A Newick tree without its values, each node's children in sorted order,
// so that trees of one topology and root read alike.
std::string Canonical(const std::string &s, std::size_t &p) {
  if (s[p] != '(') {
    const std::size_t e = s.find_first_of(",):;", p);
    std::string name = s.substr(p, e - p);
    p = s.find_first_of(",);", e);
    return name;
  }
  std::vector<std::string> kids;
  do {
    ++p;
    kids.push_back(Canonical(s, p));
  } while (s[p] == ',');
  p = s.find_first_of(",);", p + 1);
  std::sort(kids.begin(), kids.end());
  std::string out = "(";
  for (const std::string &k : kids) out += (out.size() > 1 ? "," : "") + k;
  return out + ")";
}

std::string Canonical(const std::string &s) {
  std::size_t p = 0;
  return Canonical(s, p);
}

} // namespace

// Outgroup sequence 2 (Beta) in every road that roots on it: the bootstrap
// and the jackknife runs, the run over data sets and the plain search. The
// fixture holds two groups, Alpha with Gamma and Delta with Epsilon, each
// shown by twenty sites and contradicted by none (and one site each for
// Alpha and Epsilon alone), so that every data set, resampled or not,
// gives the one tree ((Alpha,Gamma),Beta,(Delta,Epsilon)). Rooted on Beta,
// worked by hand, the consensus is (Beta,((Alpha,Gamma),(Delta,Epsilon)))
// with both groups and the ingroup in every data set; rooted on Alpha or on
// Gamma (an outgroup number one off) it would put Beta inside the ingroup.
TEST(MPRuns, OutgroupTwoRootsTheReportAndTheConsensus) {
  Ui::ScopedScriptedUi ui;
  TreePlotPort::ScopedRecordingPort plots;
  RealConsensus cons;
  Random::Seed(11);
  const ParsTestData::Data d = ParsTestData::Read(ParsTestData::kDir + "outgroup2.phy");
  SeqData s;
  s.sSeq = d.seq;
  s.sSeqName = d.name;
  s.lNumSeq = d.n;
  s.lSeqLen = d.len;
  s.bAligned = true;
  MPOpt::Options o;
  o.OutGroupOpt = 1;
  o.OutGroupNum = 2;
  o.NumDataSet = 10;
  ASSERT_EQ(Canonical("(Beta:1,((Gamma:2,Alpha):3,(Epsilon,Delta)):4);"), "(((Alpha,Gamma),(Delta,Epsilon)),Beta)");
  for (const int kind : {1, 2, 0}) {
    SCOPED_TRACE(kind == 1 ? "bootstrap" : kind == 2 ? "jackknife" : "data sets");
    MPOpt::Result res;
    if (kind == 0) {
      SeqMultData m;
      m.lNumSeq = s.lNumSeq;
      m.sSeqName = s.sSeqName;
      m.NumSet = 3;
      m.vSeqSet = {s.sSeq, s.sSeq, s.sSeq};
      m.lSeqLen = {s.lSeqLen, s.lSeqLen, s.lSeqLen};
      MPOpt::RunMPMult(m, o, res, {});
    } else {
      o.Resample0Boot1Jack2 = kind;
      MPOpt::RunMPResample(s, o, res, {});
    }
    ASSERT_TRUE(res.bDone) << res.sError;
    EXPECT_NE(res.sOut.find("\r\nOutgroup: Beta\r\n"), std::string::npos) << res.sOut;
    const std::size_t at = res.sOut.find("Majority-rule consensus tree from ");
    ASSERT_NE(at, std::string::npos) << res.sOut;
    const std::size_t tree = res.sOut.find("\r\n\r\n(", at);
    ASSERT_NE(tree, std::string::npos) << res.sOut.substr(at);
    const std::string sCons = res.sOut.substr(tree + 4, res.sOut.find(';', tree) - tree - 3);
    EXPECT_EQ(Canonical(sCons), "(((Alpha,Gamma),(Delta,Epsilon)),Beta)") << sCons;
    // Every group, and every tip, in all data sets.
    std::int32_t nValues = 0;
    for (std::size_t c = sCons.find(':'); c != std::string::npos; c = sCons.find(':', c + 1), ++nValues)
      EXPECT_EQ(std::stod(sCons.substr(c + 1)), 100.0) << sCons;
    EXPECT_EQ(nValues, 8) << sCons;
  }
  // The plain search roots its tree on Beta too.
  MPOpt::Result res;
  std::string sTree;
  MPOpt::RunMPSearch(s, o, false, sTree, res, {});
  ASSERT_TRUE(res.bDone);
  EXPECT_NE(res.sOut.find("was found:\r\n\r\n(Beta,"), std::string::npos) << res.sOut;
}
