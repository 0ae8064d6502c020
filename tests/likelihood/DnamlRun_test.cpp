// The DNAML jobs of the options dialog: tables, captions, user-tree files,
// the four jobs on small data.
#include "likelihood/DnamlEngine.h"
#include "likelihood/DnamlRun.h"
#include "likelihood/F84Likelihood.h"

#include "platform/Random.h"
#include "NewickTestSupport.h"
#include "treebuild/DistTreeServices.h"

#include "DnamlTestData.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

using namespace DnamlRun;

namespace {

std::vector<std::string> Lines(const std::string &s) {
  std::vector<std::string> out;
  size_t a = 0;
  for (size_t b; (b = s.find("\r\n", a)) != std::string::npos; a = b + 2)
    out.push_back(s.substr(a, b - a));
  return out;
}

// The report with the caption's wrapping undone.
std::string Flat(std::string s) {
  for (size_t p; (p = s.find(" \r\n")) != std::string::npos;)
    s.replace(p, 3, " ");
  return s;
}

DnamlJob Test5Job() {
  DnamlJob j;
  const auto a = DnamlTestData::Test5();
  j.sSeq = a.seqs;
  j.sName = a.names;
  j.o.bEstimateTTR = false;
  j.o.sUserTTR = "2";
  j.o.dFreq = {0.18570, 0.24823, 0.31783, 0.24823};
  j.sVersion = "1.0";
  return j;
}

} // namespace

TEST(DnamlTables, WidthsAndSums) {
  const std::string t = GetTreeTable("(a:0.5,b:0.25,c:1);\r\n(a:1,b:1,c:1);", {-12.5, -2345.123456});
  const auto l = Lines(t);
  ASSERT_EQ(l.size(), 3u);
  EXPECT_EQ(l[0], "Tree              lnL  TreeLen");
  EXPECT_EQ(l[1], "1           -12.50000  1.75000");
  EXPECT_EQ(l[2].size(), 30u);
  const auto m = Lines(GetTreeTableMult("(a:1,b:1,c:1);", {965}, {2.5}, {-1770.22249}));
  EXPECT_EQ(m[1], "1         965  2.50000    -1770.22249  3.00000");
  EXPECT_EQ(m[1].size(), 46u);
  // The total in full (it was cut to nine characters, -2345.123), padded
  // to nine; no patterns give 0.
  const auto s = GetSitePatternLnLText({-2000.1234, -345.0}, {1, 1}, 2);
  EXPECT_NE(s.find("Total log-likelihood for the tree: -2345.1234\r\n"), std::string::npos) << s;
  EXPECT_NE(GetSitePatternLnLText({-12345.67891}, {1}, 1).find("Total log-likelihood for the tree: -12345.6789\r\n"),
            std::string::npos);
  EXPECT_NE(GetSitePatternLnLText({-1.5}, {3}, 1).find("Total log-likelihood for the tree:   -4.5000\r\n"), std::string::npos);
  EXPECT_NE(s.find("          1        1     -2000.12340\r\n"), std::string::npos) << s;
  EXPECT_NE(GetSitePatternLnLText({}, {}, 0).find("Total log-likelihood for the tree:    0.0000"), std::string::npos);
}

// The site-pattern table of one user tree: count x log-likelihood over the
// patterns adds up to the total line, and the total is PHYLIP dnaml's "Ln
// Likelihood" for the same data and tree: PHYLIP's dna.data with dnaml's
// own tree and lengths kept (keystrokes U, L, Y; ratio 2, empirical
// frequencies) gives Ln Likelihood = -1405.60835
// (tests/data/likelihood/README.md).
TEST(DnamlJobs, SitePatternTotalIsDnamlsLnLikelihood) {
  std::istringstream in(DnamlTestData::ReadFixture("phylip_dna.data"));
  int n = 0, L = 0;
  in >> n >> L;
  std::string line;
  std::getline(in, line);
  std::vector<std::string> names(n), seqs(n);
  for (int i = 0; std::getline(in, line);) {
    if (line.find_first_not_of(' ') == std::string::npos)
      continue;
    const int k = i % n;
    std::string sites = line;
    if (i < n) {
      names[k] = line.substr(0, 10);
      names[k].erase(names[k].find_last_not_of(' ') + 1);
      sites = line.substr(10);
    }
    for (char c : sites)
      if (c != ' ')
        seqs[k] += c;
    ++i;
  }
  ASSERT_EQ(static_cast<int>(seqs[0].size()), L);
  DnamlJob j;
  j.sSeq = seqs;
  j.sName = names;
  j.sVersion = "1.0";
  j.o.bEstimateTTR = false;
  j.o.sUserTTR = "2";
  j.o.dFreq = F84Lik::EmpiricalFreqs(F84Lik::CompressPatterns(seqs));
  j.o.bUseBranchLen = true;
  j.iRunMode = 1;
  const auto f = ReadUserTrees("dnaml.tre", DnamlTestData::ReadFixture("phylip_dna_dnaml.tre"), names, n, false, 0);
  ASSERT_TRUE(f.bOK) << f.sMessage;
  j.sTreeText = f.sTreeText;
  j.lNumUserTree = f.lNumUserTree;
  const JobResult r = RunJob(j);
  const auto lines = Lines(r.sReport);
  auto at = std::find(lines.begin(), lines.end(), "Site pattern   Number  log-likelihood");
  ASSERT_NE(at, lines.end()) << r.sReport;
  double sum = 0;
  int sites = 0, patterns = 0;
  for (++at; at != lines.end() && at->rfind("====", 0) != 0; ++at) {
    std::istringstream row(*at);
    int p = 0, count = 0;
    double lnl = 0;
    ASSERT_TRUE(row >> p >> count >> lnl) << *at;
    EXPECT_EQ(p, ++patterns);
    sites += count;
    sum += count * lnl;
  }
  EXPECT_EQ(patterns, 138); // fastDNAml: 138 patterns
  EXPECT_EQ(sites, L);
  ASSERT_NE(at, lines.end());
  ++at;
  ASSERT_NE(at, lines.end());
  const std::string kTotal = "Total log-likelihood for the tree: ";
  ASSERT_EQ(at->rfind(kTotal, 0), 0u) << *at;
  const std::string sTotal = at->substr(kTotal.size());
  ASSERT_EQ(sTotal.size(), 10u) << sTotal; // -1405.6084: four decimals, nothing cut
  const double total = std::stod(sTotal);
  EXPECT_NEAR(total, -1405.60835, 2e-4);
  // Rows carry 5 decimals: their sum may differ by 5e-6 per site.
  EXPECT_NEAR(sum, total, L * 5e-6 + 5e-5);
}

namespace {

// The DNAML command's job on sequences with '?' and 'N' cells
// (make_dnaml_missing.py) as the buffer holds them (U for T), every
// unresolved cell made c, ratio 3, the frequencies the options offer.
DnamlJob MissingJob(char c) {
  DnamlJob j;
  const auto a = DnamlTestData::Missing();
  j.sName = a.names;
  j.sSeq = a.seqs;
  for (auto &q : j.sSeq) {
    std::replace(q.begin(), q.end(), 'T', 'U');
    std::replace(q.begin(), q.end(), c == '?' ? 'N' : '?', c);
  }
  j.sVersion = "1.0";
  j.o.bEstimateTTR = false;
  j.o.sUserTTR = "3";
  j.o.dFreq = PooledBaseFreq(j.sSeq, 8, 900);
  return j;
}

} // namespace

// The search prints dnaml_missing.tre, for which PHYLIP dnaml (lengths
// kept) and our own F84 computation in Python give -3203.25625
// (tests/data/likelihood/README.md), with '?' cells and with 'N' cells.
// Anc holds the bases of the node it hangs from, so its branch is best at
// 0: held at fastDNAml's floor (printed 0.000000) the report said
// -3203.25720.
TEST(DnamlJobs, SearchWithMissingCellsGivesTheLikelihoodOfTheTreePrinted) {
  for (const char c : {'?', 'N'}) {
    DnamlJob j = MissingJob(c);
    const JobResult r = RunJob(j);
    EXPECT_NE(r.sReport.find("Total log-likelihood for the tree: -3203.2562\r\n"), std::string::npos) << c << r.sReport;
    const auto lines = Lines(r.sReport);
    auto at = std::find(lines.begin(), lines.end(), "Tree              lnL  TreeLen");
    ASSERT_NE(at, lines.end()) << r.sReport;
    ASSERT_LT(at + 1, lines.end());
    EXPECT_EQ(TestSupport::Words(*(at + 1)).at(1), "-3203.25625") << c;
  }
}

// Two user trees and the Kishino-Hasegawa and Shimodaira-Hasegawa tests
// from their site-pattern likelihoods: each tree's value in input order is
// PHYLIP dnaml's for the tree as printed (lengths kept, ratio 3): the
// search's tree, and Anc moved beside Whale: -3203.25625 and -3448.57636,
// the S.D. of their difference 34.1159 in its Kishino-Hasegawa-Templeton
// table (README).
TEST(DnamlJobs, UserTreesWithMissingCellsGiveTheLikelihoodsOfTheTreesPrinted) {
  Random::Seed(3);
  DnamlJob j = MissingJob('?');
  j.iRunMode = 1;
  const auto f = ReadUserTrees("t",
                               "(((((Pig,Cow),Whale),(Bat,Shrew)),Vole),Anc,Mole);"
                               "((((Pig,Cow),(Whale,Anc)),(Bat,Shrew)),Vole,Mole);",
                               j.sName, 8, false, 0);
  ASSERT_TRUE(f.bOK) << f.sMessage;
  j.sTreeText = f.sTreeText;
  j.lNumUserTree = f.lNumUserTree;
  const JobResult r = RunJob(j);
  EXPECT_NE(r.sReport.find("Kishino"), std::string::npos);
  EXPECT_NE(r.sReport.find("\r\nTree1         -3203.2562\r\n"), std::string::npos) << r.sReport;
  EXPECT_NE(r.sReport.find("\r\nTree2         -3448.5764\r\n"), std::string::npos) << r.sReport;
  EXPECT_NE(r.sReport.find("\r\n2      -3448.57636  -245.32011 34.1159        Yes"), std::string::npos) << r.sReport;
}

TEST(DnamlUserTreeFile, CleaningAndChecks) {
  const std::vector<std::string> nm{"a", "b", "c", "d"};
  auto r = ReadUserTrees("f.tre", "2\r\n((a,b)\r,[x] (c, d));\n(a,(b,c),d);\n", nm, 4, false, 0);
  ASSERT_TRUE(r.bOK) << r.sMessage;
  EXPECT_EQ(r.lNumUserTree, 2);
  EXPECT_EQ(r.sTreeText, "((xzxz0,xzxz1),(xzxz2,xzxz3));\r\n(xzxz0,(xzxz1,xzxz2),xzxz3);\r\n");
  EXPECT_FALSE(r.bHasLengths);
  EXPECT_TRUE(ReadUserTrees("f", "(a:1,b:1,(c:1,d:1):1);", nm, 4, false, 0).bHasLengths);
  r = ReadUserTrees("f.tre", "no tree here", nm, 4, false, 0);
  EXPECT_EQ(r.sMessage, "The file f.tre does not contain a valid tree. Please try another file.");
  r = ReadUserTrees("f.tre", "(a:1,b:1,(c:1,d:1.5x):1);", nm, 4, false, 0);
  EXPECT_EQ(r.sMessage, "The file f.tre does not contain a valid tree: The branch length \"1.5x\" of the tip d "
                        "(character 17 of the tree) is not a number: a branch length must be a finite number.");
  // A later tree of the file is named, its place counted from its start.
  r = ReadUserTrees("f.tre", "(a:1,b:1,(c:1,d:1):1);\n(a:1, b:1,(c:1,d:x):1);", nm, 4, false, 0);
  EXPECT_NE(r.sMessage.find("\"x\" of the tip d (character 18 of tree 2) is not a number"), std::string::npos)
      << r.sMessage;
  r = ReadUserTrees("f.tre", "(a,b,c);", nm, 4, false, 0);
  EXPECT_EQ(r.sMessage, "Input tree has 3 OTUs, but there are 4 sequences. The two numbers do not match.");
  // The second tree is checked too, and an unknown name is refused.
  r = ReadUserTrees("f.tre", "(a,b,(c,d));(a,b,(c,e));", nm, 4, false, 0);
  EXPECT_FALSE(r.bOK);
  EXPECT_NE(r.sMessage.find("Tree 2"), std::string::npos) << r.sMessage;
  EXPECT_NE(r.sMessage.find("\"e\""), std::string::npos) << r.sMessage;
  r = ReadUserTrees("f.tre", "(a,b,(c,d));(a,c,(b,d));", nm, 4, true, 5);
  ASSERT_TRUE(r.bOK);
  EXPECT_EQ(r.lNumUserTree, 1);
  EXPECT_EQ(r.sNotice, "The tree file f.tre contains 2 trees. Only the first tree will be evaluated against the 5 "
                       "sets of sequence data.");
}

TEST(DnamlJobs, AwkwardNamesComeBackFromTheSearchAndTheUserTreeFile) {
  DnamlJob j = Test5Job();
  const auto &awk = TestSupport::AwkwardNames();
  j.sName = {awk[0], awk[2], awk[4], awk[7], awk[6]}; // chrM:..., gi|5,6, O'Brien's (...), xzxz0, 'quoted'
  const JobResult r = RunJob(j);
  EXPECT_EQ(NewickTest::Sorted(NewickTest::Tips(r.sPlotTree)), NewickTest::Sorted(j.sName)) << r.sPlotTree;
  // The tree read back as a user tree: every name found.
  const auto f = ReadUserTrees("t.tre", r.sPlotTree + "\n", j.sName, 5, false, 0);
  ASSERT_TRUE(f.bOK) << f.sMessage;
  EXPECT_EQ(f.sTreeText.find('\''), std::string::npos) << f.sTreeText;
}

TEST(DnamlJobs, SearchCaptionAndReport) {
  DnamlJob j = Test5Job();
  j.o.bGlobal = true;
  j.o.lCrossGlobal = 3;
  j.o.lCrossLocal = 2;
  j.o.lOutgroup = 1;
  const JobResult r = RunJob(j);
  std::string flat = r.sReport;
  for (size_t p; (p = flat.find(" \r\n")) != std::string::npos;)
    flat.replace(p, 3, " ");
  EXPECT_NE(flat.find(" set to 3 for global optimization and 2 for local optimization, and with 1 best trees kept."),
            std::string::npos)
      << r.sReport;
  EXPECT_NE(flat.find("The user-specified transition/transversion is 2. Sequence2 is chosen as the outgroup"),
            std::string::npos);
  EXPECT_NE(r.sReport.find("Likelihood at each site pattern"), std::string::npos);
  EXPECT_NE(r.sReport.find("Total log-likelihood for the tree: -365.8085"), std::string::npos) << r.sReport;
  EXPECT_EQ(r.iPlotType, 0);
  EXPECT_NE(r.sPlotTree.find("Sequence1"), std::string::npos);
}

// The captions are sentences: no ".." after an estimated ratio, a blank
// before the version, the trees kept in the sentence of the rearrangements.
TEST(DnamlJobs, RestartAndResampleCaptionsArePunctuated) {
  auto Flat = [](std::string t) {
    for (size_t p; (p = t.find(" \r\n")) != std::string::npos;)
      t.replace(p, 3, " ");
    return t;
  };
  DnamlJob j = Test5Job();
  j.iRunMode = 2;
  j.sTreeText = "(xzxz0,xzxz1,xzxz2);";
  j.sInitTree = "(Sequence1,Sequence2,Sequence3);";
  const std::string restart = Flat(RunJob(j).sReport);
  EXPECT_NE(restart.find(" F84 model. Generated with ORVAK 1.0 with the 'Quick add' option on, and the number of "
                         "branches allowed to cross during tree searching set to 1 for local optimization, and with 1 "
                         "best trees kept. The user-specified transition/transversion is 2. Sequence1 is chosen as the "
                         "outgroup to root the tree."),
            std::string::npos)
      << restart;
  // The restart ticks "Randomize input order": without resamples its words
  // are those of the search.
  j.o.bJumble = true;
  j.o.lJumbleSeed = 4 * 17 + 1;
  const std::string jumbled = Flat(RunJob(j).sReport);
  EXPECT_NE(jumbled.find("best trees kept. The input order is randomized when adding OTUs to the tree. The "
                         "user-specified"),
            std::string::npos)
      << jumbled;
  EXPECT_EQ(jumbled.find("resample"), std::string::npos) << jumbled;

  DistTree::SetConsensus([&](const std::string &, int32_t, int32_t, const std::vector<std::string> &, int32_t) {
    return std::string("((xzxz0:100.0,xzxz1:100.0):60.0,xzxz2:100.0,(xzxz3:100.0,xzxz4:100.0):80.0);");
  });
  Random::Seed(5);
  DnamlJob b = Test5Job();
  b.bResample = true;
  b.lNumResample = 2;
  b.o.bEstimateTTR = true;
  const std::string boot = Flat(RunJob(b).sReport);
  EXPECT_NE(boot.find(", and is applied to all resampled data sets. Sequence1 is chosen as the outgroup"),
            std::string::npos)
      << boot;
  EXPECT_EQ(boot.find(".."), std::string::npos);
  DistTree::SetConsensus(nullptr);
}

TEST(DnamlJobs, ThreeSequencesAreOneUserTree) {
  DnamlJob j = Test5Job();
  j.sSeq.resize(3);
  j.sName.resize(3);
  j.o.lNumTreeKeep = 4;
  const JobResult r = RunJob(j);
  EXPECT_EQ(j.o.lNumTreeKeep, 1);
  EXPECT_NE(r.sReport.find("Likelihood at each site pattern"), std::string::npos);
  EXPECT_EQ(r.sReport.find("Kishino"), std::string::npos);
}

TEST(DnamlJobs, ThreeUserTreesGetRellAndInputOrder) {
  Random::Seed(3);
  DnamlJob j = Test5Job();
  j.iRunMode = 1;
  auto f = ReadUserTrees("t", DnamlTestData::Test5Trees()[0] + DnamlTestData::Test5Trees()[1] +
                                  DnamlTestData::Test5Trees()[2], j.sName, 5, false, 0);
  ASSERT_TRUE(f.bOK);
  j.sTreeText = f.sTreeText;
  j.lNumUserTree = f.lNumUserTree;
  j.o.dFreq = {0.25, 0.25, 0.25, 0.25};
  const JobResult r = RunJob(j);
  EXPECT_NE(r.sReport.find("RELL-BP"), std::string::npos);
  EXPECT_NE(r.sReport.find("Kishino"), std::string::npos);
  EXPECT_NE(r.sReport.find("Shimodaira"), std::string::npos);
  EXPECT_NE(r.sReport.find("\r\nTree1   "), std::string::npos);
  EXPECT_NE(r.sReport.find("\r\nTree3   "), std::string::npos);
  EXPECT_NE(r.sReport.find("Caption for your manuscript: Evaluation of 3 trees from 5"), std::string::npos);
  EXPECT_TRUE(r.sPlotTree.empty());
}

// The four user trees of fastDNAml's example, with its empirical
// frequencies and ratio 2: the lines "original tree input order" give each
// tree's lnL in input order, and so does the closing "Tree lnL TreeLen"
// table, with the tree length the sum of the tree's branch lengths. Both
// against test5U_fastdnaml.out (`fastDNAml < test5U.phy`): its
// "Ln Likelihood" of each tree and the sum of the Length column under it
// (0.44142, 0.50125, 0.48252 and 0.56136).
TEST(DnamlJobs, UserTreeLikelihoodsAndLengthsMatchFastDNAml) {
  Random::Seed(3);
  DnamlJob j = Test5Job();
  j.iRunMode = 1;
  std::string text;
  for (const auto &t : DnamlTestData::Test5Trees()) text += t;
  auto f = ReadUserTrees("t", text, j.sName, 5, false, 0);
  ASSERT_TRUE(f.bOK);
  j.sTreeText = f.sTreeText;
  j.lNumUserTree = f.lNumUserTree;
  const JobResult r = RunJob(j);
  const double lnL[4] = {-365.80850, -374.57884, -372.26531, -399.62271};
  const double len[4] = {0.44142, 0.50125, 0.48252, 0.56136};
  const auto lines = TestSupport::SplitLines(r.sReport);
  for (int t = 0; t < 4; ++t) {
    auto at = std::find_if(lines.begin(), lines.end(),
                           [&](const std::string &l) { return l.rfind("Tree" + std::to_string(t + 1) + " ", 0) == 0; });
    ASSERT_NE(at, lines.end()) << r.sReport;
    const auto w = TestSupport::Words(*at);
    ASSERT_EQ(w.size(), 2u) << *at;
    EXPECT_NEAR(std::stod(w[1]), lnL[t], 2e-4) << *at;
  }
  auto at = std::find(lines.begin(), lines.end(), "Tree              lnL  TreeLen");
  ASSERT_NE(at, lines.end()) << r.sReport;
  for (int i = 0; i < 4; ++i) {
    ASSERT_LT(at + 1 + i, lines.end());
    const auto w = TestSupport::Words(*(at + 1 + i));
    ASSERT_EQ(w.size(), 3u) << *(at + 1 + i);
    EXPECT_EQ(w[0], std::to_string(i + 1));
    EXPECT_NEAR(std::stod(w[1]), lnL[i], 2e-4) << i;
    EXPECT_NEAR(std::stod(w[2]), len[i], 1e-3) << i;
  }
}

TEST(DnamlJobs, ResamplingNeedsTwoSamplesAndMakesConsensus) {
  DnamlJob j = Test5Job();
  j.bResample = true;
  for (int32_t N : {1, 0, -3}) {
    j.lNumResample = N;
    try {
      RunJob(j);
      ADD_FAILURE();
    } catch (const OrvakError &e) {
      EXPECT_EQ(e.Description, "You have chosen bootstrapping. The number of resamples should be at least 2.");
    }
  }
  // A stand-in consensus that records what it was given.
  std::string seen;
  int32_t seenN = 0;
  DistTree::SetConsensus([&](const std::string &t, int32_t N, int32_t, const std::vector<std::string> &, int32_t) {
    seen = t;
    seenN = N;
    return std::string("((xzxz0:100.0,xzxz1:100.0):60.0,xzxz2:100.0,(xzxz3:100.0,xzxz4:100.0):80.0);");
  });
  Random::Seed(5);
  j.lNumResample = 3;
  j.bOutTrees = true;
  const JobResult r = RunJob(j);
  EXPECT_EQ(seenN, 3);
  EXPECT_EQ(std::count(seen.begin(), seen.end(), ';'), 3);
  // The report writes the consensus as the distance bootstrap does:
  // supports as node labels, no invented branch lengths; the tree window
  // gets the supports in brackets.
  const auto &nm = j.sName;
  EXPECT_NE(r.sReport.find("Consensus tree:\r\n((" + nm[0] + "," + nm[1] + ")60," + nm[2] + ",(" + nm[3] + "," + nm[4] +
                           ")80);\r\n"),
            std::string::npos)
      << r.sReport;
  EXPECT_EQ(r.sReport.find("]0.1"), std::string::npos);
  EXPECT_NE(r.sReport.find("Trees from resampled data sets:"), std::string::npos);
  EXPECT_NE(r.sPlotTree.find("Sequence5"), std::string::npos);
  EXPECT_NE(r.sPlotTree.find("):[60.0]0.1"), std::string::npos) << r.sPlotTree;
  EXPECT_EQ(r.iPlotType, 2);
  DistTree::SetConsensus(nullptr);
}

TEST(DnamlJobs, SeveralDataSets) {
  DnamlJob j = Test5Job();
  j.bMult = true;
  j.sSeq.clear();
  std::vector<std::string> a, b;
  for (const auto &s : Test5Job().sSeq) {
    a.push_back(s.substr(0, 60));
    b.push_back(s.substr(60));
  }
  j.vSeqSet = {a, b};
  j.lSeqLen = {60, 54};
  j.sMultFile = "sets.phy";
  DistTree::SetConsensus([](const std::string &, int32_t, int32_t, const std::vector<std::string> &, int32_t) {
    return std::string("((xzxz0:100.0,xzxz1:100.0):50.0,xzxz2:100.0,(xzxz3:100.0,xzxz4:100.0):100.0);");
  });
  JobResult r = RunJob(j);
  auto l = Lines(r.sReport);
  EXPECT_NE(Flat(r.sReport).find("Phylogenetic analysis of 2 sets of aligned sequences from input file sets.phy"),
            std::string::npos);
  EXPECT_NE(r.sReport.find("Tree   SeqLen   F84TTR            lnL  TreeLen\r\n1          60  2.00000"),
            std::string::npos)
      << r.sReport;
  EXPECT_NE(r.sReport.find("\r\n2          54  2.00000"), std::string::npos);
  // lnL and TreeLen of each set against PHYLIP 3.697's dnaml (empirical
  // frequencies of the set, as here; sites 1-60 and 61-114 of test5U.phy as
  // infile; printf "T\n2.0\nY\n" | phylip dnaml): set 2 Ln Likelihood =
  // -166.63318, outtree lengths summing to 0.40642; set 1 0.47654, and its
  // search stops at -195.52315 with a branch of 0.00006 that is 0.000001
  // here, so the lnL of set 1 is dnaml's value of the tree printed here
  // (intree that tree; printf "U\nL\nT\n2.0\nY\n" | phylip dnaml):
  // -195.52093.
  {
    auto at = std::find(l.begin(), l.end(), "Tree   SeqLen   F84TTR            lnL  TreeLen");
    ASSERT_NE(at, l.end());
    const double lnL[2] = {-195.52093, -166.63318}, len[2] = {0.47654, 0.40642};
    for (int k = 0; k < 2; ++k) {
      ASSERT_LT(at + 1 + k, l.end());
      const auto w = TestSupport::Words(*(at + 1 + k));
      ASSERT_EQ(w.size(), 5u) << *(at + 1 + k);
      EXPECT_NEAR(std::stod(w[3]), lnL[k], 2e-4) << *(at + 1 + k);
      EXPECT_NEAR(std::stod(w[4]), len[k], 2e-4) << *(at + 1 + k);
    }
  }
  EXPECT_NE(r.sReport.find("Consensus tree: \r\n((" + j.sName[0] + "," + j.sName[1] + ")50,"), std::string::npos)
      << r.sReport;
  EXPECT_EQ(r.sReport.find("]0.1"), std::string::npos);
  EXPECT_EQ(r.iPlotType, 2);
  // One user tree on both sets, ratio estimated per set.
  j.iRunMode = 1;
  j.o.bEstimateTTR = true;
  j.sTreeArr = {"(xzxz0,(xzxz1,xzxz2),(xzxz3,xzxz4));"};
  j.sTreeText = j.sTreeArr[0] + "\r\n";
  j.lNumUserTree = 1;
  r = RunJob(j);
  EXPECT_NE(Flat(r.sReport).find("Results of evaluating a user tree by each of the 2 sets of data, each with 5 sequences"),
            std::string::npos);
  EXPECT_NE(Flat(r.sReport).find("The estimated transition/transversion is "), std::string::npos) << r.sReport;
  EXPECT_EQ(std::count(r.sReport.begin(), r.sReport.end(), ';'), 2);
  // The estimated ratio, lnL and tree length of each set against dnaml on
  // the same user tree (intree "(Sequence1,(Sequence2,Sequence3),
  // (Sequence4,Sequence5));", printf "U\nT\n<ratio>\nY\n" | phylip dnaml):
  // its Ln Likelihood peaks inside 1.1484..1.2084 for set 1 (-194.74007,
  // -194.73819 at 1.1784, -194.73997) and 1.5465..1.6065 for set 2
  // (-166.50793, -166.50709 at 1.5765, -166.50790); outtree lengths sum to
  // 0.46551 and 0.40393. dnaml's branch search stops 0.0024 lower on set 1
  // (a branch held at its 0.00006 floor), hence the wider bound there.
  {
    const auto m = Lines(r.sReport);
    auto at = std::find(m.begin(), m.end(), "Tree   SeqLen   F84TTR            lnL  TreeLen");
    ASSERT_NE(at, m.end()) << r.sReport;
    const struct {
      double lo, hi, lnL, tol, len;
    } want[2] = {{1.1484, 1.2084, -194.73819, 3e-3, 0.46551}, {1.5465, 1.6065, -166.50709, 2e-4, 0.40393}};
    for (int k = 0; k < 2; ++k) {
      ASSERT_LT(at + 1 + k, m.end());
      const auto w = TestSupport::Words(*(at + 1 + k));
      ASSERT_EQ(w.size(), 5u) << *(at + 1 + k);
      EXPECT_EQ(w[1], k == 0 ? "60" : "54");
      EXPECT_GT(std::stod(w[2]), want[k].lo) << *(at + 1 + k);
      EXPECT_LT(std::stod(w[2]), want[k].hi) << *(at + 1 + k);
      EXPECT_NEAR(std::stod(w[3]), want[k].lnL, want[k].tol) << *(at + 1 + k);
      EXPECT_NEAR(std::stod(w[4]), want[k].len, 2e-4) << *(at + 1 + k);
    }
  }
  DistTree::SetConsensus(nullptr);
}

// A data set of gaps gives no tree: it is named with its reason under the
// table, whose rows keep the numbers of the sets that gave trees, and the
// consensus is of those trees. No set with a tree: the reason of each, and
// no report.
TEST(DnamlJobs, SeveralDataSetsLeaveOutTheSetsWithoutBases) {
  DnamlJob j = Test5Job();
  j.bMult = true;
  j.sSeq.clear();
  std::vector<std::string> a, gaps;
  for (const auto &s : Test5Job().sSeq) {
    a.push_back(s.substr(0, 60));
    gaps.push_back(std::string(60, '-'));
  }
  j.vSeqSet = {gaps, a};
  j.lSeqLen = {60, 60};
  j.sMultFile = "sets.phy";
  int32_t lConsensusOf = 0;
  DistTree::SetConsensus([&](const std::string &, int32_t nTree, int32_t, const std::vector<std::string> &, int32_t) {
    lConsensusOf = nTree;
    return std::string("((xzxz0:100.0,xzxz1:100.0):100.0,xzxz2:100.0,(xzxz3:100.0,xzxz4:100.0):100.0);");
  });
  const std::string sWhy = "Data set 1 gave no tree: No sequence of the data set holds a nucleotide (A, C, G, T or "
                           "U); every site is a gap or an unknown letter.\r\n";
  JobResult r = RunJob(j);
  EXPECT_TRUE(r.sNoResult.empty());
  EXPECT_EQ(lConsensusOf, 1);
  const std::size_t at = r.sReport.find("Tree   SeqLen   F84TTR            lnL  TreeLen\r\n2          60  ");
  ASSERT_NE(at, std::string::npos) << r.sReport;
  EXPECT_EQ(r.sReport.find("\r\n1          60"), std::string::npos);
  EXPECT_NE(r.sReport.find("\r\n\r\n\r\n1 of 2 data sets gave no tree and are left out:\r\n" + sWhy, at), std::string::npos)
      << r.sReport;

  // One user tree: the set of gaps is not evaluated.
  j.iRunMode = 1;
  j.sTreeArr = {"(xzxz0,(xzxz1,xzxz2),(xzxz3,xzxz4));"};
  j.sTreeText = j.sTreeArr[0] + "\r\n";
  j.lNumUserTree = 1;
  r = RunJob(j);
  EXPECT_NE(r.sReport.find("\r\n2          60  "), std::string::npos) << r.sReport;
  EXPECT_NE(r.sReport.find("1 of 2 data sets were not evaluated:\r\nData set 1 was not evaluated: No sequence"),
            std::string::npos)
      << r.sReport;

  // No set gives a tree: each one's reason, nothing else.
  for (int16_t mode : {0, 1}) {
    j.iRunMode = mode;
    j.vSeqSet = {gaps, std::vector<std::string>(5, "")};
    j.lSeqLen = {60, 0};
    lConsensusOf = 0;
    r = RunJob(j);
    EXPECT_EQ(r.sReport, "");
    EXPECT_EQ(lConsensusOf, 0);
    EXPECT_EQ(r.sNoResult, mode == 0 ? "No data set gave a tree.\r\n" + sWhy +
                                           "Data set 2 gave no tree: The data set has no sites.\r\n"
                                     : "No data set could evaluate the tree.\r\nData set 1 was not evaluated: No "
                                       "sequence of the data set holds a nucleotide (A, C, G, T or U); every site is "
                                       "a gap or an unknown letter.\r\nData set 2 was not evaluated: The data set has "
                                       "no sites.\r\n");
  }
  DistTree::SetConsensus(nullptr);
}

TEST(DnamlJobs, ResampledConsensusForOtherFrontEnds) {
  const DnamlJob j = Test5Job();
  auto r = ResampledConsensus(j.sSeq, {"xzxz0", "xzxz1", "xzxz2", "xzxz3", "xzxz4"}, j.o, false, 1);
  EXPECT_FALSE(r.bOK);
  EXPECT_FALSE(r.sError.empty());
  DistTree::SetConsensus([](const std::string &, int32_t, int32_t, const std::vector<std::string> &, int32_t) {
    return std::string("((xzxz0:50.0,xzxz1:50.0):50.0,xzxz2:100.0,(xzxz3:100.0,xzxz4:100.0):100.0);");
  });
  r = ResampledConsensus(j.sSeq, {"xzxz0", "xzxz1", "xzxz2", "xzxz3", "xzxz4"}, j.o, false, 2);
  ASSERT_TRUE(r.bOK) << r.sError;
  EXPECT_NE(r.sConsensus.find("xzxz4"), std::string::npos);
  EXPECT_EQ(std::count(r.sTrees.begin(), r.sTrees.end(), ';'), 2);
  DistTree::SetConsensus(nullptr);
}

TEST(DnamlJobs, SeveralKeptTreesAreCompared) {
  Random::Seed(11);
  DnamlJob j = Test5Job();
  j.o.lNumTreeKeep = 3;
  const JobResult r = RunJob(j);
  EXPECT_NE(r.sReport.find("RELL-BP"), std::string::npos);
  EXPECT_NE(r.sReport.find("Kishino"), std::string::npos);
  EXPECT_NE(r.sReport.find("\r\n3      "), std::string::npos); // third row of the tree table
  EXPECT_TRUE(r.sPlotTree.empty());
  EXPECT_EQ(r.sReport.find("Likelihood at each site pattern"), std::string::npos);
}

TEST(DnamlAlikeSequences, GroupsIgnoreGapsAndAmbiguitiesAndTakeTheFullestFirst) {
  // 0 and 2 differ only where one has a gap or an N; 3 differs from 0.
  const std::vector<std::string> s = {"AC-TN", "ACGTA", "ACGTT", "GCGTA", "-----"};
  const auto rep = DnamlEngine::AlikeGroups(s);
  // 1 (fullest, first) stands for 0 and for the empty 4; 2 differs from 1
  // at the last site; 3 differs from 1 at the first.
  EXPECT_EQ(rep, (std::vector<int32_t>{1, 1, 2, 3, 1}));
  DnamlEngine::DnamlOptions o;
  EXPECT_EQ(DnamlEngine::SearchTimeLimit(8, 20, o), std::chrono::milliseconds(10 * 60 * 1000 + 8 * 8 * 20));
  EXPECT_EQ(DnamlEngine::SearchTimeLimit(5000, 100000, o), std::chrono::hours(24));
}

TEST(DnamlAlikeSequences, SearchedAsOneAndPutBackOrRefused) {
  // Four sequences alike with the first (fastDNAml never ends on them):
  // the search takes one of them and the tree holds every name. A limit
  // of seconds makes a search that hangs fail here rather than wait.
  DnamlJob j = Test5Job();
  j.rs.timeout = std::chrono::seconds(60);
  const std::string s1 = j.sSeq[0];
  for (int k = 0; k < 3; ++k) {
    std::string copy = s1;
    copy[static_cast<std::size_t>(10 * k)] = '-';
    j.sSeq.push_back(copy);
    j.sName.push_back("Copy " + std::to_string(k + 1));
  }
  j.o.lOutgroup = 6; // an alike sequence: its group's search stands for it
  const JobResult r = RunJob(j);
  EXPECT_EQ(NewickTest::Sorted(NewickTest::Tips(r.sPlotTree)), NewickTest::Sorted(j.sName)) << r.sPlotTree;
  EXPECT_NE(Flat(r.sReport).find("were searched as one and put back beside it with a branch of length 0: Copy 1 "
                                 "as Sequence1; Copy 2 as Sequence1; Copy 3 as Sequence1."),
            std::string::npos)
      << r.sReport;

  // Eight sequences of 60 sites, all the same (or no more than two that
  // differ): refused before fastDNAml is started.
  DnamlJob same = Test5Job();
  same.sSeq.assign(8, s1.substr(0, 60));
  same.sName.clear();
  for (int k = 0; k < 8; ++k)
    same.sName.push_back("S" + std::to_string(k));
  same.rs.sProgram = "/nonexistent/fastDNAml";
  try {
    RunJob(same);
    ADD_FAILURE() << "no error";
  } catch (const OrvakError &e) {
    EXPECT_NE(e.Description.find("do not differ at any site"), std::string::npos) << e.Description;
  }
  same.sSeq[3][5] = same.sSeq[3][5] == 'A' ? 'C' : 'A';
  try {
    RunJob(same);
    ADD_FAILURE() << "no error";
  } catch (const OrvakError &e) {
    EXPECT_NE(e.Description.find("Only two of the sequences differ"), std::string::npos) << e.Description;
  }
}

// Sequences without a base (all gaps, all N, half of each) are searched as
// one with the fullest sequence and put back beside it: the report says
// with branches of length 0, and the tree gives them, and the one they
// stand beside, exactly that, while the other branches are fitted.
TEST(DnamlAlikeSequences, SequencesWithoutBasesGoBackWithTheLengthTheReportGives) {
  DnamlJob j = Test5Job();
  j.rs.timeout = std::chrono::seconds(60);
  const std::size_t L = j.sSeq[0].size();
  j.sSeq.push_back(std::string(L, '-'));
  j.sSeq.push_back(std::string(L, 'N'));
  j.sSeq.push_back(std::string(L / 2, 'N') + std::string(L - L / 2, '-'));
  for (const char *n : {"Gaps", "Unknown", "Half"})
    j.sName.push_back(n);
  const JobResult r = RunJob(j);
  // Sequence5, the fullest of the five, stands for them.
  EXPECT_NE(Flat(r.sReport).find("put back beside it with a branch of length 0: Gaps as Sequence5; Unknown as "
                                 "Sequence5; Half as Sequence5."),
            std::string::npos)
      << r.sReport;
  std::unique_ptr<MyNode> root;
  std::string err;
  ASSERT_TRUE(NHTreeRead::ReadNHTree(r.sPlotTree, root, false, err)) << err;
  int nZero = 0, nFitted = 0;
  TreeWalk::Preorder(*root, [&](MyNode &x) {
    if (!x.Children.empty())
      return;
    if (x.Caption == "Gaps" || x.Caption == "Unknown" || x.Caption == "Half" || x.Caption == "Sequence5") {
      EXPECT_EQ(x.BranchLen, 0.0) << x.Caption << " in " << r.sPlotTree;
      ++nZero;
    } else {
      ++nFitted;
    }
  });
  EXPECT_EQ(nZero, 4);
  EXPECT_EQ(nFitted, 4);
}

TEST(DnamlUserTreeFile, NegativeBranchIsRefusedTheSameWithOrWithoutItsLengths) {
  DnamlJob j = Test5Job();
  j.iRunMode = 1;
  const std::string tree = "((Sequence1:0.1,Sequence2:-0.5):0.2,Sequence3:0.1,(Sequence4:0.1,Sequence5:0.1):0.1);";
  auto f = ReadUserTrees("t", tree, j.sName, 5, false, 0);
  ASSERT_TRUE(f.bOK) << f.sMessage;
  j.sTreeText = f.sTreeText;
  j.lNumUserTree = f.lNumUserTree;
  std::string first;
  for (bool bUse : {true, false}) {
    j.o.bUseBranchLen = bUse;
    try {
      RunJob(j);
      ADD_FAILURE() << "no error";
    } catch (const OrvakError &e) {
      EXPECT_EQ(e.Description, "User tree 1: A branch of the tree has a negative length (-0.5).");
      first = e.Description;
    }
  }
}

// Sequences without a base whose N were coded '?' when the file was opened
// (the program's own offer): the frequencies offered as "All sites" leave
// the '?' out as they leave N out (a quarter of each base had made A
// 0.31059 of 0.32357), so the run gives the log-likelihood of the run with
// N, which is that without those sequences.
TEST(DnamlJobs, UnresolvedBasesAreMissingInTheFrequenciesAndTheLikelihood) {
  const DnamlJob base = Test5Job();
  const auto L = static_cast<int32_t>(base.sSeq[0].size());
  auto run = [&](char c, int nMissing) {
    DnamlJob j = base;
    for (int k = 0; k < nMissing; ++k) {
      j.sSeq.push_back(std::string(static_cast<std::size_t>(L), c));
      j.sName.push_back("Unknown" + std::to_string(k + 1));
    }
    const auto n = static_cast<int32_t>(j.sSeq.size());
    j.o.dFreq = PooledBaseFreq(j.sSeq, n, L);
    const JobResult r = RunJob(j);
    const std::string key = "Total log-likelihood for the tree: ";
    const std::size_t at = r.sReport.find(key);
    EXPECT_NE(at, std::string::npos) << r.sReport;
    return std::pair{j.o.dFreq, at == std::string::npos ? 0.0 : std::stod(r.sReport.substr(at + key.size()))};
  };
  const auto none = run('N', 0), withN = run('N', 2), withQ = run('?', 2);
  for (int b = 0; b < 4; ++b) {
    EXPECT_DOUBLE_EQ(withQ.first[b], none.first[b]) << b;
    EXPECT_DOUBLE_EQ(withN.first[b], none.first[b]) << b;
  }
  EXPECT_NEAR(withQ.second, withN.second, 1e-6);
  EXPECT_NEAR(withQ.second, none.second, 1e-6);
}
