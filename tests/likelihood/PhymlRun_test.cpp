#include "LikelihoodTestSupport.h"
#include "LongTempFolder.h"
#include "likelihood/OutsideML.h"
#include "likelihood/PhylipRun.h"
#include "likelihood/PhymlRun.h"
#include "platform/ScriptedUi.h"
#include "seqdata/SeqData.h"

#include "NewickTestSupport.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

using namespace PhymlRun;
using LikTest::StandIns;

namespace {

std::string Joined(const std::vector<std::string> &a) {
  std::string s;
  for (const auto &t : a) s += (s.empty() ? "" : " ") + t;
  return s;
}

Data Small(int n, bool bLongNames) {
  Data d;
  const char *seqs[] = {"ACGTACGTAAACGTTT", "ACGTACGAAAACGTTA", "ACTTACGTACACGATT", "ACGAACGTAAACCTTT",
                        "TCGTACGTAAACGTTT"};
  d.vSeqSet.resize(1);
  d.lSeqLen = {16};
  d.lNumSeq = n;
  for (int i = 0; i < n; ++i) {
    d.vSeqSet[0].push_back(seqs[i % 5]);
    d.sSeqName.push_back((bLongNames ? "Sequence_number_" : "S") + std::to_string(i));
  }
  return d;
}

// A run that evaluates one user tree (every data set against it).
RunRequest UserTreeRequest(const std::string &exe, bool bOneSet, const std::string &sTree, const std::string &sOut) {
  FormInput in;
  in.bUserTree = true;
  in.iOptimization = 3;
  RunRequest req;
  req.sExePath = exe;
  std::string f;
  EXPECT_TRUE(BuildArgs(in, bOneSet, 5, req.args, f));
  req.sUserTree = {sTree};
  req.sOutBase = sOut;
  return req;
}

} // namespace

TEST(PhymlArgs, CommandLineFromChoices) {
  Ui::ScopedScriptedUi ui;
  std::vector<std::string> a;
  std::string f;
  FormInput in; // HKY85, estimated ratio, constant rate, BEST, tlr
  ASSERT_TRUE(BuildArgs(in, true, 9, a, f));
  EXPECT_EQ(Joined(a), "-d nt -m HKY85 -t e -f e -c 1 -s BEST -o tlr --r_seed 9 --no_memory_check --quiet");
  in.bAA = true;
  in.iModel = 1;
  in.bGamma = true;
  in.sNumCat = "2";
  in.bPrintSiteL = true;
  in.bBootstrap = true;
  in.sNumResample = "2";
  ASSERT_TRUE(BuildArgs(in, true, 9, a, f));
  EXPECT_EQ(Joined(a),
            "-d aa -m WAG -f e -a e -c 2 -s BEST -o tlr --print_site_lnl --r_seed 9 --no_memory_check --quiet -b 2");
  in.sNumResample = "1";
  EXPECT_FALSE(BuildArgs(in, true, 9, a, f));
  EXPECT_EQ(f, "txtNumResample");
  in.bBootstrap = false;
  in.sNumCat = "1";
  in.bEstAlpha = false;
  EXPECT_FALSE(BuildArgs(in, true, 9, a, f));
  EXPECT_EQ(f, "txtNumCat");
  // ratio 0.5 and alpha 0.1 pass without a question; 0.49 asks
  FormInput t;
  t.bEstRatio = false;
  t.sT = "0.5";
  t.bGamma = true;
  t.bEstAlpha = false;
  t.sAlpha = "0.1";
  t.bUserTree = true;
  t.iOptimization = 3;
  ASSERT_TRUE(BuildArgs(t, true, 1, a, f));
  EXPECT_EQ(Joined(a), "-d nt -m HKY85 -t 0.5 -f e -a 0.1 -c 4 -o l --r_seed 1 --no_memory_check --quiet");
  ui->QueueAnswer(Ui::vbNo);
  t.sT = "0.49";
  EXPECT_FALSE(BuildArgs(t, true, 1, a, f));
  EXPECT_EQ(f, "txtT");
  size_t nBefore = ui->messages.size();
  EXPECT_EQ(ui->messages.back().sPrompt,
            "Are you sure that you want to set 'Transition/transversion ratio' to 0.49 (which is unusually small)?");
  EXPECT_EQ(nBefore, ui->messages.size());
}

TEST(PhymlNames, CodedNamesComeBackHighestFirst) {
  std::vector<std::string> names;
  for (int i = 0; i < 13; ++i) names.push_back("N" + std::to_string(i));
  EXPECT_EQ(DecodeNames("(XZ_12:0.1,XZ_1:0.2,XZ_0:0.3);", names), "(N12:0.1,N1:0.2,N0:0.3);");
  EXPECT_TRUE(NeedsCodedNames({"Exactly10c", "abcdefghijk"}));
  EXPECT_FALSE(NeedsCodedNames({"Exactly10c"}));
  EXPECT_TRUE(NeedsCodedNames({"Homo sap"})); // PhyML would end the name at the blank
  EXPECT_TRUE(NeedsCodedNames({"Homo(1)"}));
  EXPECT_TRUE(NeedsCodedNames({"O'Brien"}));
  // Names given twice: PhyML would find one sequence by both.
  EXPECT_TRUE(NeedsCodedNames({"sp_A", "B", "sp_A"}));
  EXPECT_FALSE(NeedsCodedNames({"sp_A", "sp_a"}));
  EXPECT_EQ(TimeStamp().size(), 20u);
}

TEST(PhymlNames, DecodedInOnePassAndQuotedWhereTreeTextNeedsIt) {
  // A real name that looks like a code is not replaced again.
  EXPECT_EQ(DecodeNames("(XZ_0:1,XZ_1:2,XZ_2:3);", {"a long name 1", "XZ_0", "c"}),
            "('a long name 1':1,XZ_0:2,c:3);");
  EXPECT_EQ(DecodeNames("(XZ_1:1,XZ_0:2);", {"chrM:1-16569", "gi|5,6"}), "('gi|5,6':1,'chrM:1-16569':2);");
}

TEST(PhymlRecode, FourGroups) {
  std::vector<std::string> v = {"SCTNDQEKRHYPAGVILMFW", "BZX*-?Jx"};
  RecodeAAToFourGroups(v, 20);
  EXPECT_EQ(v[0], "AAAAAGGGGGGCCCCUUUUU");
  EXPECT_EQ(v[1], "--------");
}

TEST(PhymlStandIns, FailuresAreReported) {
  StandIns s;
  Data d = Small(4, false);
  RunRequest req;
  req.sOutBase = s.Dir() + "/out";
  req.args = {"--quiet"};
  {
    req.sExePath = s.Dir() + "/missing";
    auto r = PhymlRun::Run(req, d);
    EXPECT_FALSE(r.bOK);
    EXPECT_EQ(r.sError, "File or command not found");
  }
  {
    req.sExePath = s.Script("fails", "echo '. Please use the -m option before -t'; exit 1");
    auto r = PhymlRun::Run(req, d);
    EXPECT_FALSE(r.bOK);
    EXPECT_NE(r.sError.find("exit code 1"), std::string::npos);
  }
  {
    req.sExePath = s.Script("hangs", "sleep 30");
    req.timeoutMs = 300;
    auto r = PhymlRun::Run(req, d);
    EXPECT_FALSE(r.bOK);
    req.timeoutMs = 0;
  }
  {
    // exit 0 but an empty tree file
    req.sExePath = s.Script("garbage", "echo x > \"$2\"_phyml_stats.txt; : > \"$2\"_phyml_tree.txt");
    auto r = PhymlRun::Run(req, d);
    EXPECT_FALSE(r.bOK);
    EXPECT_NE(r.sError.find("not successful"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(req.sOutBase + "_tree.txt"));
  }
  {
    // exit 0 with statistics and tree cut short: a failure naming PhyML,
    // nothing kept
    req.sExePath = s.StandIn("truncated");
    auto r = PhymlRun::Run(req, d);
    EXPECT_FALSE(r.bOK);
    EXPECT_EQ(r.sError.rfind("PhyML ended without complete results: the log-likelihood line", 0), 0u) << r.sError;
    EXPECT_FALSE(std::filesystem::exists(req.sOutBase + "_tree.txt"));
    EXPECT_TRUE(r.sTreeText.empty());
  }
}

// A data set of gaps is not handed to PhyML (it would make a tree of
// nothing): its line says why and the others run. Fewer than three
// sequences: refused before PhyML starts (it would stop abnormally).
TEST(PhymlStandIns, SetsWithoutBasesAndTooFewSequencesAreNotRun) {
  StandIns s;
  RunRequest req;
  req.sOutBase = s.Dir() + "/out";
  req.args = {"--quiet"};
  const std::string sCount = s.Dir() + "/runs";
  req.sExePath = s.Script("counts", "echo x >> '" + sCount + "'; exit 1");
  Data d = Small(4, false);
  d.vSeqSet.push_back(std::vector<std::string>(4, std::string(16, '-')));
  d.vSeqSet.push_back(d.vSeqSet[0]);
  d.lSeqLen = {16, 16, 16};
  auto r = PhymlRun::Run(req, d);
  EXPECT_FALSE(r.bOK);
  EXPECT_NE(r.sError.find(". Data set: 2\nNot analyzed: No sequence of the data set holds a nucleotide (A, C, G, T or "
                          "U); every site is a gap or an unknown letter.\n"),
            std::string::npos)
      << r.sError;
  EXPECT_EQ(TestSupport::ReadAll(sCount), "x\nx\n") << "sets 1 and 3 only";
  for (int n : {1, 2}) {
    std::filesystem::remove(sCount);
    auto r2 = PhymlRun::Run(req, Small(n, false));
    EXPECT_FALSE(r2.bOK);
    EXPECT_EQ(r2.sError, "PhyML needs at least three sequences to build a tree; there " +
                             std::string(n == 1 ? "is 1." : "are 2."));
    EXPECT_FALSE(std::filesystem::exists(sCount));
  }
}

// Kept files go where files can be made: the data file's folder only when
// it takes a file and is not the installed program's own (its samples);
// a folder that takes no file is told before PhyML runs.
TEST(PhymlOutput, OutputFolderIsCheckedAndProposed) {
  StandIns s;
  const std::string dir = s.Dir();
  std::filesystem::create_directories(dir + "/prog/examples");
  std::filesystem::create_directories(dir + "/data");
  EXPECT_EQ(OutFolderProblem(dir + "/data"), "");
  EXPECT_TRUE(std::filesystem::is_empty(dir + "/data")); // the trial file is gone
  EXPECT_EQ(OutFolderProblem(dir + "/none"), "the output folder " + dir + "/none does not exist.");
  EXPECT_EQ(OutFolderProblem(""), "no output folder is given.");
  // A folder no file can be made in, whoever runs the tests (root too).
  EXPECT_EQ(OutFolderProblem("/proc").rfind("no file can be made in the output folder /proc (", 0), 0u)
      << OutFolderProblem("/proc");
  const std::string home = dir + "/home";
  EXPECT_EQ(DefaultOutFolder(dir + "/data/x.fas", dir + "/prog", home), dir + "/data");
  EXPECT_EQ(DefaultOutFolder(dir + "/prog/examples/Sample.fas", dir + "/prog", home), home);
  EXPECT_EQ(DefaultOutFolder(dir + "/prog/examples/../examples/Sample.fas", dir + "/prog/", home), home);
  EXPECT_EQ(DefaultOutFolder(dir + "/progress/x.fas", dir + "/prog", home), home); // no such folder
  EXPECT_EQ(DefaultOutFolder("/proc/x.fas", "", home), home);
  EXPECT_EQ(DefaultOutFolder("", dir + "/prog", home), home);
  EXPECT_EQ(OutBase("/o", "/a/b/data.fas", "_S"), "/o/data.fas_S_phyml");
  EXPECT_EQ(OutBase("/o/", "", "_S"), "/o/orvak_S_phyml");
  // The run refuses an output folder that takes no file, before PhyML.
  int ran = 0;
  RunRequest req;
  req.sExePath = s.Script("counts", "echo ran >> \"" + dir + "/ran.txt\"");
  req.sOutBase = "/proc/data.fas_S_phyml";
  const RunResult r = PhymlRun::Run(req, Small(4, false));
  EXPECT_FALSE(r.bOK);
  EXPECT_EQ(r.sError.rfind("The output files cannot be saved: no file can be made in the output folder /proc", 0), 0u)
      << r.sError;
  ran += std::filesystem::exists(dir + "/ran.txt");
  EXPECT_EQ(ran, 0);
}

TEST(PhymlOutput, ResultsAreTakenOnlyWhenWhole) {
  const std::string stats = LikTest::ReadFile(LikTest::DataDir() + "phyml_stats.txt");
  const std::string tree = "((A:0.1,B:0.2):0.05,C:0.3,D:0.4);\n";
  EXPECT_EQ(PhymlRun::IncompleteOutput(stats, tree, 0, ""), "");
  EXPECT_EQ(PhymlRun::IncompleteOutput(stats, tree, 2, tree + tree), "");
  struct Case {
    std::string stats, tree, boot, why;
    int iBoot;
  } cases[] = {
      {stats.substr(0, stats.find("-1374.99084") + 2), tree, "", "log-likelihood line of its statistics is cut", 0},
      {stats.substr(0, stats.find("Suggested citations")), tree, "", "statistics file is cut short", 0},
      {"nothing\n", tree, "", "hold no log-likelihood", 0},
      {stats, tree.substr(0, 20), "", "tree file does not hold one whole tree", 0},
      {stats, tree + tree, "", "tree file does not hold one whole tree", 0},
      {stats, tree, tree + tree.substr(0, 10), "bootstrap tree file does not hold the 2 whole trees", 2},
  };
  for (const auto &c : cases)
    EXPECT_NE(PhymlRun::IncompleteOutput(c.stats, c.tree, c.iBoot, c.boot).find(c.why), std::string::npos) << c.why;
  EXPECT_EQ(PhymlRun::BootstrapCount({"-i", "x", "-b", "100", "-o", "tlr"}), 100);
}

// PhyML at times writes a tree file that is not the tree it scored (a tip
// with another tip's length): the lengths of the tree must add up to the
// "Tree size" of its statistics, within the rounding of the figures.
TEST(PhymlOutput, TreeMustBeTheTreeTheStatisticsDescribe) {
  const std::string dir = LikTest::DataDir() + "phyml_unscored/";
  const std::string stats = LikTest::ReadFile(dir + "stats.txt");
  std::vector<std::string> names;
  for (int i = 0; i < 24; ++i) names.push_back("XZ_" + std::to_string(i));
  EXPECT_EQ(TreeStatsProblem(stats, LikTest::ReadFile(dir + "tree_seed2.txt"), names, names), "");
  EXPECT_EQ(TreeStatsProblem(stats, LikTest::ReadFile(dir + "tree_seed1.txt"), names, names),
            "PhyML's tree file does not match its own statistics: the branch lengths of its tree add up to 0.29609, "
            "but its statistics give a tree size of 0.29546 for the tree of log-likelihood -4711.68275. The tree in "
            "the file is not the tree PhyML scored; run PhyML again for a tree that matches.");
  // The rounding allowed: half a unit of the size's 5 decimals and of each
  // length's 8.
  const std::string small = ". Log-likelihood: \t\t-10.5\n. Tree size: \t\t0.30000\n";
  const std::vector<std::string> abc = {"A", "B", "C"}, shown = {"Alpha", "Beta", "Gamma"};
  struct Case {
    std::string stats, tree, why;
  } cases[] = {
      {small, "(A:0.10000000,B:0.10000000,C:0.10000500);", ""},
      {small, "(A:0.10000000,B:0.10000000,C:0.09999500);", ""},
      {small, "(A:0.10000000,B:0.10000000,C:0.10000600);", "add up to 0.30001, but its statistics give a tree size"},
      {". Log-likelihood: -10.5\n", "(A:0.1,B:0.1,C:0.9);", ""}, // no size to check
      {small, "(A:0.1,B:0.1,A:0.1);", "does not hold each sequence once: The tree names the sequence Alpha more"},
      {small, "((A:0.1,B:0.1,C:0.1);", "PhyML's tree file cannot be read as a tree: "},
  };
  for (const auto &c : cases) {
    const std::string why = TreeStatsProblem(c.stats, c.tree, abc, shown);
    if (c.why.empty()) EXPECT_EQ(why, "") << c.tree;
    else EXPECT_NE(why.find(c.why), std::string::npos) << c.tree << ": " << why;
  }
}

// Cancel during the second of three data sets: the third is not run, no
// file is written and the result says it was cancelled (once the sets run
// before it were written as if the run had ended).
TEST(PhymlStandIns, CancelInASeriesOfSetsStopsItAndWritesNothing) {
  Ui::ScopedScriptedUi ui;
  StandIns s;
  const std::string dir = LikTest::DataDir() + "phyml_unscored/";
  const std::string sCount = s.Dir() + "/runs";
  Data d;
  d.vSeqSet = {std::vector<std::string>(24, "ACGTACGTAAACGTTT")};
  d.lSeqLen = {16};
  d.lNumSeq = 24;
  for (int i = 0; i < 24; ++i) d.sSeqName.push_back("Sequence_H" + std::to_string(i + 1));
  for (int k = 0; k < 2; ++k) {
    d.vSeqSet.push_back(d.vSeqSet[0]);
    d.lSeqLen.push_back(16);
  }
  RunRequest req;
  req.args = {"--quiet"};
  // Every run counts itself; the second waits to be cancelled.
  req.sExePath = s.Script("series", "echo x >> '" + sCount + "'; n=$(wc -l < '" + sCount +
                                        "'); [ $n = 2 ] && sleep 60; cp '" + dir +
                                        "stats.txt' \"$2\"_phyml_stats.txt; cp '" + dir +
                                        "tree_seed2.txt' \"$2\"_phyml_tree.txt; exit 0");
  req.sOutBase = s.Dir() + "/series_phyml";
  req.cancelRequested = [&] { return TestSupport::ReadAll(sCount).size() >= 4; }; // "x\nx\n"
  const RunResult r = PhymlRun::Run(req, d);
  EXPECT_FALSE(r.bOK);
  EXPECT_TRUE(r.bCancelled);
  EXPECT_EQ(TestSupport::ReadAll(sCount), "x\nx\n");
  EXPECT_FALSE(std::filesystem::exists(req.sOutBase + "_stats.txt"));
  EXPECT_FALSE(std::filesystem::exists(req.sOutBase + "_tree.txt"));
  EXPECT_TRUE(ui->messages.empty());
}

// A run whose tree file is not the tree PhyML scored: the report begins
// with the words, the kept tree file holds them as a comment before the
// tree (which still reads as a tree), and the tree is marked as not to be
// shown. With several data sets each such set is named.
TEST(PhymlStandIns, TreeNotScoredIsToldInReportAndKeptFile) {
  Ui::ScopedScriptedUi ui;
  StandIns s;
  const std::string dir = LikTest::DataDir() + "phyml_unscored/";
  Data d;
  d.vSeqSet = {std::vector<std::string>(24, "ACGTACGTAAACGTTT")};
  d.lSeqLen = {16};
  d.lNumSeq = 24;
  for (int i = 0; i < 24; ++i) d.sSeqName.push_back("Sequence_H" + std::to_string(i + 1)); // coded for PhyML
  // The stand-in gives the trees in turn, one a run.
  auto phyml = [&](const std::string &name, const std::vector<std::string> &trees) {
    std::string body = "n=$(cat '" + s.Dir() + "/" + name + ".n' 2>/dev/null || echo 0); n=$((n+1)); echo $n > '" +
                       s.Dir() + "/" + name + ".n'; cp '" + dir + "stats.txt' \"$2\"_phyml_stats.txt; ";
    for (std::size_t k = 0; k < trees.size(); ++k)
      body += "[ $n = " + std::to_string(k + 1) + " ] && cp '" + dir + trees[k] + "' \"$2\"_phyml_tree.txt; ";
    return s.Script(name, body + "exit 0");
  };
  RunRequest req;
  req.args = {"--quiet"};
  const std::string sWhy = "PhyML's tree file does not match its own statistics: the branch lengths of its tree add up "
                           "to 0.29609, but its statistics give a tree size of 0.29546";
  {
    req.sExePath = phyml("unscored", {"tree_seed1.txt"});
    req.sOutBase = s.Dir() + "/one_phyml";
    const RunResult r = PhymlRun::Run(req, d);
    ASSERT_TRUE(r.bOK) << r.sError;
    EXPECT_TRUE(r.bTreeNotScored);
    EXPECT_EQ(r.sTreeProblem.rfind(sWhy, 0), 0u) << r.sTreeProblem;
    EXPECT_EQ(r.sOutText.rfind("Warning: " + sWhy, 0), 0u);
    EXPECT_NE(r.sOutText.find(". Log-likelihood: \t\t\t-4711.68275"), std::string::npos);
    const std::string kept = LikTest::ReadFile(r.sTreeFile);
    EXPECT_EQ(kept.rfind("[" + sWhy, 0), 0u) << kept.substr(0, 200);
    EXPECT_EQ(NewickTest::Sorted(NewickTest::Tips(kept)), NewickTest::Sorted(d.sSeqName));
    EXPECT_NE(r.sOutText.find(kept), std::string::npos);
  }
  {
    req.sExePath = phyml("scored", {"tree_seed2.txt"});
    req.sOutBase = s.Dir() + "/two_phyml";
    const RunResult r = PhymlRun::Run(req, d);
    ASSERT_TRUE(r.bOK) << r.sError;
    EXPECT_FALSE(r.bTreeNotScored);
    EXPECT_EQ(r.sTreeProblem, "");
    EXPECT_EQ(r.sOutText.find("Warning"), std::string::npos);
    EXPECT_EQ(LikTest::ReadFile(r.sTreeFile).front(), '(');
  }
  Data two = d;
  two.vSeqSet.push_back(d.vSeqSet[0]);
  two.lSeqLen.push_back(16);
  for (bool bFirstBad : {true, false}) {
    req.sExePath = phyml(bFirstBad ? "first_bad" : "second_bad",
                         bFirstBad ? std::vector<std::string>{"tree_seed1.txt", "tree_seed2.txt"}
                                   : std::vector<std::string>{"tree_seed2.txt", "tree_seed1.txt"});
    req.sOutBase = s.Dir() + (bFirstBad ? "/sets1_phyml" : "/sets2_phyml");
    const RunResult r = PhymlRun::Run(req, two);
    ASSERT_TRUE(r.bOK) << r.sError;
    // The first data set's tree is the one shown.
    EXPECT_EQ(r.bTreeNotScored, bFirstBad);
    EXPECT_EQ(r.sTreeProblem.rfind(std::string("Data set ") + (bFirstBad ? "1" : "2") + ": " + sWhy, 0), 0u)
        << r.sTreeProblem;
    const std::string kept = LikTest::ReadFile(r.sTreeFile);
    EXPECT_EQ(std::count(kept.begin(), kept.end(), '['), 1);
    EXPECT_EQ(kept.front() == '[', bFirstBad);
  }
}

TEST(PhymlReal, OneSetCodedNamesAndBootstrap) {
  const std::string exe = FindPhyml();
  if (exe.empty()) GTEST_SKIP() << "phyml not installed";
  Ui::ScopedScriptedUi ui;
  StandIns s;
  Data d = Small(13, true);
  FormInput in;
  in.bBootstrap = true;
  in.sNumResample = "2";
  in.iSearch = 0;
  RunRequest req;
  req.sExePath = exe;
  std::string sField;
  ASSERT_TRUE(BuildArgs(in, true, 5, req.args, sField));
  req.bBootstrap = true;
  req.sOutBase = s.Dir() + "/data.phy" + TimeStamp() + "_phyml";
  auto r = PhymlRun::Run(req, d);
  ASSERT_TRUE(r.bOK) << r.sError;
  EXPECT_NE(r.sTreeText.find("Sequence_number_12:"), std::string::npos);
  EXPECT_EQ(r.sTreeText.find("XZ_"), std::string::npos);
  EXPECT_NE(r.sOutText.find(". Log-likelihood:"), std::string::npos);
  EXPECT_EQ(LikTest::ReadFile(r.sTreeFile), r.sTreeText);
  // PhyML's tree agrees with its statistics.
  EXPECT_EQ(r.sTreeProblem, "");
  EXPECT_FALSE(r.bTreeNotScored);
  const std::string boot = LikTest::ReadFile(r.sBootTreeFile);
  // (PhyML drops repeated sequences from its bootstrap trees)
  EXPECT_NE(boot.find("Sequence_number_"), std::string::npos) << boot;
  EXPECT_EQ(boot.find("XZ_"), std::string::npos);
}

TEST(PhymlReal, SeveralSetsAndUserTree) {
  const std::string exe = FindPhyml();
  if (exe.empty()) GTEST_SKIP() << "phyml not installed";
  Ui::ScopedScriptedUi ui;
  StandIns s;
  Data d = Small(4, false);
  d.vSeqSet.push_back(d.vSeqSet[0]);
  d.vSeqSet[1][0][0] = 'G';
  d.lSeqLen.push_back(16);
  auto r = PhymlRun::Run(UserTreeRequest(exe, false, "((S0,S1),S2,S3);", s.Dir() + "/sets_phyml"), d);
  ASSERT_TRUE(r.bOK) << r.sError;
  EXPECT_NE(r.sOutText.find(". Data Set: \t1"), std::string::npos);
  EXPECT_NE(r.sOutText.find(". Data Set: \t2"), std::string::npos);
  EXPECT_NE(r.sOutText.find("Suggested citations"), std::string::npos);
  // one tree per data set, each the user tree's topology
  EXPECT_EQ(std::count(r.sTreeText.begin(), r.sTreeText.end(), ';'), 2);
}

TEST(PhymlReal, AwkwardNamesComeBackFromTreesAndUserTrees) {
  const std::string exe = FindPhyml();
  if (exe.empty()) GTEST_SKIP() << "phyml not installed";
  Ui::ScopedScriptedUi ui;
  StandIns s;
  Data d = Small(5, false);
  d.sSeqName = {"a long name 1", "XZ_0", "chrM:1-16569", "gi|5,6", "O'Brien"};
  // The user tree as a user has it: quoted names, one bare with "_".
  auto r = PhymlRun::Run(UserTreeRequest(exe, true, "((a_long_name_1,XZ_0),'chrM:1-16569',('gi|5,6','O''Brien'));",
                                         s.Dir() + "/awkward_phyml"),
                         d);
  ASSERT_TRUE(r.bOK) << r.sError;
  EXPECT_EQ(NewickTest::Sorted(NewickTest::Tips(r.sTreeText)), NewickTest::Sorted(d.sSeqName)) << r.sTreeText;
}

// A user-tree file with comments ([&R], comments after lengths) reaches
// PhyML as a plain tree.
TEST(PhymlReal, UserTreeFileWithComments) {
  const std::string exe = FindPhyml();
  if (exe.empty()) GTEST_SKIP() << "phyml not installed";
  Ui::ScopedScriptedUi ui;
  StandIns s;
  Data d = Small(4, true);
  std::vector<std::string> trees;
  std::string sMsg;
  ASSERT_TRUE(PhylipRun::UserTreesOfFile(
      "t.tre", "[&R] ((Sequence_number_0:0.1[&rate=1.0],Sequence_number_1:0.2)[&rate=0.5]:0.05,Sequence_number_2,"
               "Sequence_number_3);",
      d.sSeqName, d.sSeqName, nullptr, trees, sMsg))
      << sMsg;
  auto r = PhymlRun::Run(UserTreeRequest(exe, true, trees[0], s.Dir() + "/comments_phyml"), d);
  ASSERT_TRUE(r.bOK) << r.sError;
  EXPECT_EQ(r.sTreeProblem, "");
  EXPECT_EQ(NewickTest::Sorted(NewickTest::Tips(r.sTreeText)), NewickTest::Sorted(d.sSeqName)) << r.sTreeText;
}

// PhyML overruns its file-name buffers on a long path (it aborts near 190
// characters): the run must not depend on how deep the temporary folder
// lies.
TEST(PhymlReal, RunsUnderALongTemporaryFolder) {
  const std::string exe = FindPhyml();
  if (exe.empty()) GTEST_SKIP() << "phyml not installed";
  if (!LongTempFolder::InChild())
    return LongTempFolder::RunInChild();
  Ui::ScopedScriptedUi ui;
  StandIns s;
  auto r = PhymlRun::Run(UserTreeRequest(exe, true, "((S0,S1),S2,S3);", s.Dir() + "/deep_phyml"), Small(4, false));
  ASSERT_TRUE(r.bOK) << r.sError;
  EXPECT_EQ(NewickTest::Sorted(NewickTest::Tips(r.sTreeText)), (std::vector<std::string>{"S0", "S1", "S2", "S3"}));
}

TEST(PhymlReal, StatsFixtureHasTheMarkers) {
  const std::string s = LikTest::ReadFile(LikTest::DataDir() + "phyml_stats.txt");
  EXPECT_NE(s.find(". Sequence filename"), std::string::npos);
  EXPECT_NE(s.find("oooooooooooooo", s.find(". Sequence filename")), std::string::npos);
}

TEST(OutsideDispatcher, DataTypeAndModuleFit) {
  SeqData seq;
  SeqMultData mult;
  EXPECT_FALSE(OutsideML::IsAAData(seq, mult));
  mult.Nuc0AA1Cod2 = 1;
  mult.NumSet = 2;
  EXPECT_TRUE(OutsideML::IsAAData(seq, mult)); // data sets count when the buffer is empty
  seq.lNumSeq = 3;
  seq.sSeqType = "AA";
  EXPECT_TRUE(OutsideML::IsAAData(seq, mult));
  EXPECT_EQ(OutsideML::PhylipMismatch(0, true),
            "ORVAK has amino acid sequences. You should choose ProML instead of DNAML");
  EXPECT_EQ(OutsideML::PhylipMismatch(2, false),
            "ORVAK has nucleotide sequences. You should choose DNAML/DNAMLK instead of ProML");
  EXPECT_EQ(OutsideML::PhylipMismatch(2, true), "");
  EXPECT_FALSE(OutsideML::PhylipRowAvailable(3));
  EXPECT_NE(OutsideML::ModuleDesc(1, 3, true).find("not offered"), std::string::npos);
  EXPECT_NE(OutsideML::ModuleDesc(1, 0, true).find("so you should choose ProML"), std::string::npos);
  EXPECT_TRUE(OutsideML::PAMLRowAvailable(0));
  EXPECT_TRUE(OutsideML::PAMLRowAvailable(1));
  EXPECT_TRUE(OutsideML::PAMLRowAvailable(3));
}
