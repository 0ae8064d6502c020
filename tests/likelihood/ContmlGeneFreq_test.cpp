// The gene-frequency likelihood against PHYLIP 3.697's contml in its default
// gene-frequency mode (fixtures and commands in tests/data/likelihood).
#include "LikelihoodTestSupport.h"
#include "likelihood/ContmlEngine.h"
#include "likelihood/ContmlRun.h"
#include "platform/Random.h"
#include "treebuild/DistTreeServices.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace ContmlEngine;

namespace {

// A fixture as the input reader leaves it (square roots of the frequencies).
ContCharInput::ContCharData ReadGeneFreq(const std::string &sFile, bool bAll, const std::string &sTrees = "") {
  std::string text = LikTest::ReadFile(LikTest::DataDir() + sFile) + sTrees;
  ContCharInput::ContCharData d;
  ContCharInput::Normalise(text, d);
  d.iContChar = 0;
  d.iAllAlleles = bAll ? 1 : 0;
  d.iUserTree = sTrees.empty() ? 0 : 1;
  EXPECT_EQ(ContCharInput::FillSpeciesNames(d), "");
  ContCharInput::ReadInputData(d);
  return d;
}

// The splits of an unrooted tree, each as the side without species 0.
std::set<std::set<int>> Splits(const Tree &t) {
  std::set<std::set<int>> out;
  for (int a = 0; a < static_cast<int>(t.adj.size()); ++a)
    for (int b : t.adj[a]) {
      // species reached from b without crossing to a
      std::set<int> side;
      std::vector<std::pair<int, int>> st{{b, a}};
      while (!st.empty()) {
        auto [v, from] = st.back();
        st.pop_back();
        if (v < t.n) side.insert(v);
        for (int w : t.adj[v])
          if (w != from) st.emplace_back(w, v);
      }
      if (side.size() >= 2 && static_cast<int>(side.size()) <= t.n - 2 && !side.count(0)) out.insert(side);
    }
  return out;
}

struct Case {
  const char *file, *tree;
  bool bAll;
  double lnL; // contml's "Ln Likelihood"
  std::size_t dims;
  double best; // the best value known: contml's search, or a better tree as contml values it
};

// 5 x (2, 3 alleles); 4 x (2, 4, 3) with all alleles listed; 5 x (3, 3) with
// an allele absent from every population; 7 x (2, 3, 4).
const Case kCases[] = {
    {"contml_gf5.txt", "contml_gf5_outtree.txt", false, 13.11332, 3, 13.11332},
    {"contml_gf4_all.txt", "contml_gf4_all_outtree.txt", true, 20.24493, 6, 20.24493},
    {"contml_gf5_absent.txt", "contml_gf5_absent_outtree.txt", false, 22.17607, 4, 22.17607},
    // contml's own search stops at 57.26055; the tree in
    // contml_gf7_better_intree.txt, given to contml as a user tree, is worth
    // 64.92648 there, and the search here finds it
    {"contml_gf7.txt", "contml_gf7_outtree.txt", false, 57.26055, 6, 64.92648},
};

} // namespace

TEST(ContmlGeneFreq, LikelihoodOfContmlsTreesMatches) {
  for (const Case &c : kCases) {
    SCOPED_TRACE(c.file);
    auto d = ReadGeneFreq(c.file, c.bAll);
    std::vector<int> loc;
    const Matrix y = GeneFreqCoordinates(d.dFreq, d.iNumAllele, &loc);
    ASSERT_EQ(y.size(), d.sSpeciesName.size());
    // alleles - 1 coordinates per locus
    EXPECT_EQ(y[0].size(), c.dims);
    EXPECT_EQ(loc.size(), c.dims);
    Tree t;
    std::string err;
    ASSERT_TRUE(ParseTree(LikTest::ReadFile(LikTest::DataDir() + c.tree), d.sSpeciesName, t, err)) << err;
    // contml's lengths (8 decimals) give its value
    EXPECT_NEAR(LogLik(t, y), c.lnL, 1e-4);
    // and fitting them again lands on the same optimum
    EXPECT_NEAR(FitLengths(t, y), c.lnL, 1e-4);
  }
}

TEST(ContmlGeneFreq, SearchFindsContmlsTree) {
  for (const Case &c : kCases) {
    SCOPED_TRACE(c.file);
    auto d = ReadGeneFreq(c.file, c.bAll);
    const Matrix y = GeneFreqCoordinates(d.dFreq, d.iNumAllele);
    Tree oracle, found;
    std::string err;
    ASSERT_TRUE(ParseTree(LikTest::ReadFile(LikTest::DataDir() + c.tree), d.sSpeciesName, oracle, err)) << err;
    const double L = Search(y, SearchOptions(), found);
    EXPECT_NEAR(L, c.best, 1e-4) << WriteTree(found, d.sSpeciesName);
    // zero-length branches make some splits arbitrary: compare only when
    // contml's tree has none
    bool bZero = false;
    for (const auto &v : oracle.len)
      for (double x : v) bZero = bZero || x < 1e-6;
    if (!bZero && c.best == c.lnL) {
      EXPECT_EQ(Splits(found), Splits(oracle));
    }
  }
}

TEST(ContmlGeneFreq, TransformationEdgeCases) {
  // the frequencies as stored: square roots, except values of at most 1e-6
  // (kept as read); a locus of one allele gives no coordinate
  const Matrix f = {{std::sqrt(0.5), std::sqrt(0.5), 1.0},
                    {std::sqrt(0.9), std::sqrt(0.1), 1.0},
                    {1.0, 0.0, 1.0},
                    {1e-7, std::sqrt(1 - 1e-7), 1.0}};
  std::vector<int> loc;
  const Matrix y = GeneFreqCoordinates(f, {2, 1}, &loc);
  ASSERT_EQ(y.size(), 4u);
  ASSERT_EQ(y[0].size(), 1u);
  EXPECT_EQ(loc, std::vector<int>{0});
  for (const auto &r : y) EXPECT_TRUE(std::isfinite(r[0]));
  // the coordinates of two alleles run in the order of the first frequency
  EXPECT_GT((y[2][0] - y[0][0]) * (y[1][0] - y[0][0]), 0.0);
  EXPECT_LT((y[3][0] - y[0][0]) * (y[1][0] - y[0][0]), 0.0);
}

TEST(ContmlGeneFreq, UserTreesGivePerLocusValues) {
  auto d = ReadGeneFreq("contml_gf5.txt", false, "2\n" + LikTest::ReadFile(LikTest::DataDir() + "contml_gf5_intree.txt"));
  ContmlRun::Options o;
  o.bUserTree = true;
  ContmlRun::Result r = ContmlRun::Run(d, o, nullptr);
  ASSERT_TRUE(r.bOK) << r.sError;
  // two loci, two trees; contml: 13.11332 and 10.70693
  EXPECT_NE(r.sReport.find(std::string(36, '=') + "\nLocus      Tree 1      Tree 2\n"), std::string::npos) << r.sReport;
  EXPECT_NE(r.sReport.find("   1     13.1133  <--Best.\n"), std::string::npos) << r.sReport;
  // contml's own fit of tree 2 stops at a local optimum (10.70693); the
  // lengths of contml_gf5_tree2_lengths_intree.txt are worth 11.20272 to
  // contml, and the fit here finds them
  EXPECT_NE(r.sReport.find("   2     11.2027      -1.9106"), std::string::npos) << r.sReport;
  EXPECT_NE(r.sReport.find("    on allele frequency data.\n"), std::string::npos);
  EXPECT_NE(r.sReport.find("Number of Loci: 2\nDistribution of Alleles:  2 3\n"), std::string::npos) << r.sReport;
}

TEST(ContmlGeneFreq, UserTreeLengthsOfContmlGiveItsValues) {
  auto d = ReadGeneFreq("contml_gf5.txt", false);
  const Matrix y = GeneFreqCoordinates(d.dFreq, d.iNumAllele);
  // contml with "U", "L" (lengths kept): tree 2 as contml fitted it, and
  // with the lengths of the better optimum
  const std::pair<const char *, double> kTrees[] = {
      {"(C:0.00928698,((B:0.03509090,E:0.01639380):0.00000000,D:0.10715682):0.00000000,A:0.11820142);", 10.70596},
      {"(C:0.051596,((B:0.0,E:0.059555):0.0,D:0.11945):0.0,A:0.028483);", 11.20272},
  };
  for (const auto &[sTree, lnL] : kTrees) {
    Tree t;
    std::string err;
    ASSERT_TRUE(ParseTree(sTree, d.sSpeciesName, t, err)) << err;
    EXPECT_NEAR(LogLik(t, y), lnL, 1e-4) << sTree;
  }
}

// A frequency of exactly 0: contml's value jumps (12.09909 at 0, 9.58955
// at 1e-12, 9.58999 at 1e-8, 9.59397 at 1e-6: see the fixtures' README);
// its documentation gives no rule for absent alleles, and this system
// takes the limit as the frequency goes to 0, so 0 and 1e-12 give the
// same value, contml's at 1e-12.
TEST(ContmlGeneFreq, AnAbsentAlleleTakesTheLimitOfSmallFrequencies) {
  for (const char *file : {"contml_gf5_zero.txt", "contml_gf5_tiny.txt"}) {
    SCOPED_TRACE(file);
    auto d = ReadGeneFreq(file, false);
    const Matrix y = GeneFreqCoordinates(d.dFreq, d.iNumAllele);
    Tree t;
    std::string err;
    ASSERT_TRUE(ParseTree(LikTest::ReadFile(LikTest::DataDir() + "contml_gf5_zero_intree.txt"), d.sSpeciesName, t,
                          err))
        << err;
    EXPECT_NEAR(FitLengthsBest(t, y), 9.58955, 2e-4);
  }
}

TEST(ContmlGeneFreq, SearchAndLocusResamplingRun) {
  auto d = ReadGeneFreq("contml_gf7.txt", false);
  ContmlRun::Result r = ContmlRun::Run(d, ContmlRun::Options(), nullptr);
  ASSERT_TRUE(r.bOK) << r.sError;
  EXPECT_NE(r.sReport.find("The maximum likelihood tree is :\n(Alpha:"), std::string::npos) << r.sReport;
  for (bool bBoot : {true, false}) {
    SCOPED_TRACE(bBoot ? "bootstrap" : "jackknife");
    Random::Seed(5);
    int calls = 0;
    DistTree::SetConsensus([&](const std::string &sTrees, std::int32_t lNum, std::int32_t,
                               const std::vector<std::string> &, std::int32_t) {
      ++calls;
      EXPECT_EQ(lNum, 3);
      // every resampled data set gave a tree of all seven populations
      EXPECT_EQ(std::count(sTrees.begin(), sTrees.end(), '\n'), 3);
      EXPECT_EQ(std::count(sTrees.begin(), sTrees.end(), ','), 3 * 6);
      return std::string("((Alpha:100,Beta:100):100,Gamma:100,(Delta:100,(Epsilon:100,(Zeta:100,Eta:100):100):100):100);");
    });
    ContmlRun::Options o;
    o.bResample = true;
    o.bBootstrap = bBoot;
    o.lNumDataSets = 3;
    r = ContmlRun::Run(d, o, nullptr);
    ASSERT_TRUE(r.bOK) << r.sError;
    EXPECT_EQ(calls, 1);
    DistTree::SetConsensus(nullptr);
  }
}

// The report of three user trees on allele frequencies, column by column:
// the data block holds the square roots of every allele's frequency, the
// left-out allele of each locus as 1 minus the others (numpy: np.sqrt of
// contml_gf7.txt's rows with those alleles put back); each locus's value
// under each tree is contml's Ln Likelihood of that locus alone on the tree
// with the lengths contml fitted to all loci, and the rows add up to
// contml's value of the tree (tests/data/likelihood/README.md,
// contml_gf7_three_intree.txt). SE_Diff(i) is the standard error of the
// summed per-locus differences, sqrt(m (S2 - S1^2 / m) / (m - 1)) over the
// m = 3 loci; q(i) = -Diff/SE; k(i) counts the values from ML(i) to the
// best; Prob(i) is the upper tail of the range of k normal deviates at
// sqrt(2) q(i). From contml's per-locus values:
//   /usr/bin/python3 -c "import numpy as np; from scipy.stats import studentized_range as s
//   v = np.array([[9.68382, 8.69596, 8.03481], [21.24281, 19.71616, 18.25348],
//                 [33.99985, 32.68117, 30.97221]]); tot = v.sum(0)
//   for t, k in ((1, 2), (2, 3)):
//       d = v[:, 0] - v[:, t]; se = np.sqrt(3 * (np.sum(d * d) - d.sum() ** 2 / 3) / 2)
//       print(tot[t] - tot[0], se, (tot[0] - tot[t]) / se, s.sf(np.sqrt(2) * (tot[0] - tot[t]) / se, k, np.inf))"
//     -3.83319 0.470632 8.14478 3.3e-16
//     -7.66598 1.359880 5.63725 5.2e-08
TEST(ContmlGeneFreq, UserTreeReportColumnsMatchContmlAndTheRangeDistribution) {
  auto d = ReadGeneFreq("contml_gf7.txt", false,
                        "3\n" + LikTest::ReadFile(LikTest::DataDir() + "contml_gf7_three_intree.txt"));
  ContmlRun::Options o;
  o.bUserTree = true;
  ContmlRun::Result r = ContmlRun::Run(d, o, nullptr);
  ASSERT_TRUE(r.bOK) << r.sError;
  const auto lines = TestSupport::SplitLines(r.sReport);
  auto at = std::find(lines.begin(), lines.end(),
                      "Alleles frequency data (all alleles) after square-root transformation:");
  ASSERT_NE(at, lines.end()) << r.sReport;
  const char *kRoots[] = {"0.7874 0.6164 0.5477 0.6708 0.5000 0.3162 0.4472 0.5477 0.6325",
                          "0.7416 0.6708 0.5000 0.7071 0.5000 0.3873 0.5000 0.5000 0.5916",
                          "0.4472 0.8944 0.7746 0.3162 0.5477 0.6325 0.3162 0.5477 0.4472",
                          "0.5000 0.8660 0.7416 0.3873 0.5477 0.5916 0.3873 0.5916 0.3873",
                          "0.9487 0.3162 0.3162 0.4472 0.8367 0.2236 0.7071 0.4472 0.5000",
                          "0.9220 0.3873 0.3873 0.5000 0.7746 0.3162 0.6708 0.3873 0.5477",
                          "0.6325 0.7746 0.6325 0.5477 0.5477 0.5000 0.5000 0.5000 0.5000"};
  for (int p = 0; p < 7; ++p) {
    ASSERT_LT(at + 1 + p, lines.end());
    EXPECT_EQ(TestSupport::Words(*(at + 1 + p)), TestSupport::Words(kRoots[p])) << "population " << p + 1;
  }
  at = std::find(lines.begin(), lines.end(), "Locus      Tree 1      Tree 2      Tree 3");
  ASSERT_NE(at, lines.end()) << r.sReport;
  const double kLocus[3][3] = {
      {9.68382, 8.69596, 8.03481}, {21.24281, 19.71616, 18.25348}, {33.99985, 32.68117, 30.97221}};
  const double lnL[3] = {64.92648, 61.09330, 57.26049};
  double sum[3] = {0, 0, 0};
  for (int l = 0; l < 3; ++l) {
    const auto w = TestSupport::Words(*(at + 1 + l));
    ASSERT_EQ(w.size(), 4u) << *(at + 1 + l);
    EXPECT_EQ(w[0], std::to_string(l + 1));
    for (int t = 0; t < 3; ++t) {
      EXPECT_NEAR(std::stod(w[t + 1]), kLocus[l][t], 2e-4) << "locus " << l + 1 << " tree " << t + 1;
      sum[t] += std::stod(w[t + 1]);
    }
  }
  for (int t = 0; t < 3; ++t) EXPECT_NEAR(sum[t], lnL[t], 3e-4) << "tree " << t + 1;
  at = std::find(lines.begin(), lines.end(), "Tree       ML(i)  ML(i)-MaxML  SE_Diff(i)     q(i)   k  Prob(i)");
  ASSERT_NE(at, lines.end()) << r.sReport;
  EXPECT_EQ(*(at + 1), "   1     64.9265  <--Best.");
  const struct {
    double ml, diff, se, q;
    int k;
  } want[] = {{61.09330, -3.83319, 0.470632, 8.14478, 2}, {57.26049, -7.66598, 1.359880, 5.63725, 3}};
  for (int i = 0; i < 2; ++i) {
    const auto w = TestSupport::Words(*(at + 2 + i));
    ASSERT_EQ(w.size(), 8u) << *(at + 2 + i);
    EXPECT_EQ(w[0], std::to_string(i + 2));
    EXPECT_NEAR(std::stod(w[1]), want[i].ml, 3e-4) << i;
    EXPECT_NEAR(std::stod(w[2]), want[i].diff, 3e-4) << i;
    EXPECT_NEAR(std::stod(w[3]), want[i].se, 3e-4) << i;
    EXPECT_NEAR(std::stod(w[4]), want[i].q, 3e-3) << i;
    EXPECT_EQ(std::stoi(w[5]), want[i].k) << i;
    EXPECT_EQ(w[6] + " " + w[7], "< 0.001") << i; // scipy: 3.3e-16 and 5.2e-08
  }
}
