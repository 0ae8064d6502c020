#include "likelihood/ContmlRun.h"
#include "platform/Random.h"
#include "treebuild/DistTreeServices.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace ContmlRun;

namespace {

// The 5-species set of the engine test, as the input reader leaves it.
ContCharInput::ContCharData Five(const std::vector<std::string> &trees = {}) {
  std::string text = "5 3\nA 0.10 0.50 1.2\nB 0.30 0.40 1.0\nC 1.20 0.90 0.1\nD 1.00 1.30 0.3\nE 0.70 0.20 0.8\n";
  if (!trees.empty()) {
    text += std::to_string(trees.size()) + "\n";
    for (const auto &t : trees) text += t + "\n";
  }
  ContCharInput::ContCharData d;
  ContCharInput::Normalise(text, d);
  d.iContChar = 1;
  d.iUserTree = trees.empty() ? 0 : 1;
  EXPECT_EQ(ContCharInput::FillSpeciesNames(d), "");
  ContCharInput::ReadInputData(d);
  return d;
}

} // namespace

TEST(ContmlReport, SearchReportAndTree) {
  auto d = Five();
  Options o;
  Result r = ContmlRun::Run(d, o, nullptr);
  ASSERT_TRUE(r.bOK) << r.sError;
  EXPECT_NE(r.sReport.find("Number of continuous characters: 3"), std::string::npos);
  EXPECT_NE(r.sReport.find("    on continuous character data.\nInput order randomized: No.\nOutgroup: A\n"
                           "Global optimization: No.\n"),
            std::string::npos);
  EXPECT_NE(r.sReport.find("The maximum likelihood tree is :\n(A:"), std::string::npos);
  EXPECT_EQ(r.sTree.substr(0, 3), "(A:");
}

TEST(ContmlReport, UserTreeTableAndComparison) {
  auto d = Five({"((A,B),(C,D),E);", "((A,C),(B,D),E);", "((A,E),(C,D),B);"});
  Options o;
  o.bUserTree = true;
  Result r = ContmlRun::Run(d, o, nullptr);
  ASSERT_TRUE(r.bOK) << r.sError;
  EXPECT_NE(r.sReport.find(std::string(48, '=') + "\nLocus      Tree 1      Tree 2      Tree 3\n"), std::string::npos);
  EXPECT_NE(r.sReport.find("   1      8.1744  <--Best.\n"), std::string::npos) << r.sReport; // contml: 8.17442
  EXPECT_NE(r.sReport.find("Tree       ML(i)  ML(i)-MaxML  SE_Diff(i)     q(i)   k  Prob(i)"), std::string::npos);
  EXPECT_TRUE(r.sTree.empty() || r.sTree[0] == '(');
}

// Every column of the per-character table and of the comparison of user
// trees, against PHYLIP 3.697's contml on the same data (continuous
// characters, user trees): its "Ln Likelihood" of each tree is the sum of
// the tree's column and its ML(i); its Kishino-Hasegawa "Diff logL" and
// "Its S.D." (trees 1+2 and 1+3 run as pairs, the same site-difference S.D.)
// are ML(i)-MaxML and SE_Diff(i); q(i) = -Diff/S.D.; k(i) counts the ML
// values from ML(i) to the best; Prob(i) is the upper tail of the range of
// k normal deviates (large-sample SNK; the program's table is
// interpolated, hence the tolerance), from scipy:
//   infile "5 3 / A 0.10 0.50 1.2 / ..." (the Five() data), intree the trees
//   below (all three, then 1+2 and 1+3); printf "C\nU\nY\n7\n" | phylip contml
//     Ln Likelihood = 8.17442, 4.53204, 7.63413; S.D. 1.1068 (tree 2), 0.2927 (tree 3)
// Prob(i) is the range distribution read at sqrt(2) q (q is a difference
// over the standard error of the difference); with two trees it is the
// two-sided normal probability of q:
//   /usr/bin/python3 -c "from scipy.stats import studentized_range as s; import numpy as np
//     r = np.sqrt(2); print(s.sf(r*3.64238/1.1068, 3, np.inf), s.sf(r*0.54029/0.2927, 2, np.inf))"
//     0.00287017 0.0649092
TEST(ContmlReport, UserTreeColumnsMatchContmlAndTheRangeDistribution) {
  auto d = Five({"((A,B),(C,D),E);", "((A,C),(B,D),E);", "((A,E),(C,D),B);"});
  Options o;
  o.bUserTree = true;
  Result r = ContmlRun::Run(d, o, nullptr);
  ASSERT_TRUE(r.bOK) << r.sError;
  const double lnL[3] = {8.17442, 4.53204, 7.63413};
  const auto lines = TestSupport::SplitLines(r.sReport);
  auto at = std::find(lines.begin(), lines.end(), "Locus      Tree 1      Tree 2      Tree 3");
  ASSERT_NE(at, lines.end()) << r.sReport;
  double sum[3] = {0, 0, 0};
  for (int l = 1; l <= 3; ++l) {
    const auto w = TestSupport::Words(*(at + l));
    ASSERT_EQ(w.size(), 4u) << *(at + l);
    EXPECT_EQ(w[0], std::to_string(l));
    for (int t = 0; t < 3; ++t) sum[t] += std::stod(w[t + 1]);
  }
  for (int t = 0; t < 3; ++t) EXPECT_NEAR(sum[t], lnL[t], 2e-4) << "tree " << t + 1;
  at = std::find(lines.begin(), lines.end(), "Tree       ML(i)  ML(i)-MaxML  SE_Diff(i)     q(i)   k  Prob(i)");
  ASSERT_NE(at, lines.end()) << r.sReport;
  EXPECT_EQ(*(at + 1), "   1      8.1744  <--Best.");
  const struct {
    double ml, diff, se, q;
    int k;
    double p;
  } want[] = {{4.53204, -3.64238, 1.1068, 3.64238 / 1.1068, 3, 0.00287017},
              {7.63413, -0.54029, 0.2927, 0.54029 / 0.2927, 2, 0.0649092}};
  for (int i = 0; i < 2; ++i) {
    const auto w = TestSupport::Words(*(at + 2 + i));
    ASSERT_EQ(w.size(), 7u) << *(at + 2 + i);
    EXPECT_EQ(w[0], std::to_string(i + 2));
    EXPECT_NEAR(std::stod(w[1]), want[i].ml, 1e-4) << i;
    EXPECT_NEAR(std::stod(w[2]), want[i].diff, 1e-4) << i;
    EXPECT_NEAR(std::stod(w[3]), want[i].se, 1e-4) << i;
    EXPECT_NEAR(std::stod(w[4]), want[i].q, 1e-3) << i; // q from contml's 4-decimal S.D.
    EXPECT_EQ(std::stoi(w[5]), want[i].k) << i;
    EXPECT_NEAR(std::stod(w[6]), want[i].p, 5e-4) << i;
  }
}

TEST(ContmlReport, SNKTextCases) {
  // three trees, best first; values chosen for the three probability texts
  std::vector<double> ML = {-10, -10.5, -30}, Diff = {0, -0.5, -20}, SE = {0, 1.0, 1.0};
  std::string s = WriteSNKTest(ML, Diff, SE, 3);
  EXPECT_NE(s.find("   1    -10.0000  <--Best.\n"), std::string::npos) << s;
  EXPECT_NE(s.find("    > 0.5\n"), std::string::npos) << s;
  EXPECT_NE(s.find("  < 0.001\n"), std::string::npos) << s;
  // a single character: no variance, shown as undefined instead of dividing by zero
  std::vector<double> M2, S2, D2;
  TabulateSiteLikelihoods({-1.0, -2.0}, 1, 2, 0, M2, S2, D2);
  s = WriteSNKTest(M2, D2, S2, 2);
  EXPECT_EQ(s.find("nan"), std::string::npos);
  EXPECT_EQ(s.find("inf"), std::string::npos);
}

// Sites where the second tree is worse by about 5, the differences spread
// by thousandths: their standard error comes from the deviations (sums of
// raw squares kept only 8 of its digits). The reference is the same
// two-pass sum in long double.
TEST(ContmlReport, StandardErrorOfSiteDifferencesWithACommonOffset) {
  const std::vector<double> a{-10.25, -11.5, -9.75, -10.125}, eps{0, 0.001, 0.0025, 0.0032};
  std::vector<double> data = a;
  for (std::size_t l = 0; l < 4; ++l)
    data.push_back(a[l] - 5 - eps[l]);
  long double m = 0, q = 0;
  for (std::size_t l = 0; l < 4; ++l)
    m += static_cast<long double>(data[l]) - data[l + 4];
  m /= 4;
  for (std::size_t l = 0; l < 4; ++l) {
    const long double e = static_cast<long double>(data[l]) - data[l + 4] - m;
    q += e * e;
  }
  const double want = static_cast<double>(std::sqrt(q * 4 / 3));
  std::vector<double> ML, SE, Diff;
  TabulateSiteLikelihoods(data, 4, 2, 0, ML, SE, Diff);
  EXPECT_NEAR(SE[1], want, 1e-12 * want);
}

TEST(ContmlReport, BootstrapGoesThroughConsensus) {
  Random::Seed(3);
  int calls = 0;
  DistTree::SetConsensus([&](const std::string &sTrees, std::int32_t lNum, std::int32_t, const std::vector<std::string> &,
                             std::int32_t) {
    ++calls;
    EXPECT_EQ(lNum, 4);
    EXPECT_EQ(std::count(sTrees.begin(), sTrees.end(), '\n'), 4);
    return std::string("((A:100,B:100):75,C:100,(D:100,E:100):50);");
  });
  auto d = Five();
  Options o;
  o.bResample = true;
  o.lNumDataSets = 4;
  Result r = ContmlRun::Run(d, o, nullptr);
  ASSERT_TRUE(r.bOK) << r.sError;
  EXPECT_EQ(calls, 1);
  EXPECT_NE(r.sReport.find("Resampling method: Bootstrap. 4 sets of data generated."), std::string::npos);
  EXPECT_NE(r.sReport.find("Majority-rule consensus tree from 4 data sets. Branch lengths not evaluated.\n"
                           "The consensus tree holds the groups found in more than half of the trees of the \n"),
            std::string::npos)
      << r.sReport;
  EXPECT_NE(r.sReport.find("(extended majority rule)"), std::string::npos); // groups of 50 or less too
  EXPECT_EQ(r.sReport.find('\r'), std::string::npos);
  EXPECT_NE(r.sTree.find(":[75]0.1"), std::string::npos) << r.sTree;
  // The report's consensus: supports as node labels, no branch lengths.
  EXPECT_NE(r.sReport.find("\n\n((A,B)75,C,(D,E)50);\n"), std::string::npos) << r.sReport;
  EXPECT_EQ(r.sReport.find("]0.1"), std::string::npos);
  EXPECT_EQ(r.iTreeType, 2);
  DistTree::SetConsensus(nullptr);
}

TEST(ContmlReport, AlleleFrequenciesWithoutAVariableLocusAreRefusedPlainly) {
  auto d = Five(); // read as continuous characters: no allele counts
  d.iContChar = 0;
  Result r = ContmlRun::Run(d, Options(), nullptr);
  EXPECT_FALSE(r.bOK);
  EXPECT_EQ(r.sError, "At least three species and one locus of two or more alleles are needed.");
}
