// RELL bootstrap proportions and the KH and SH tests: a hand computation,
// and the KH table fastDNAml prints for its example user trees.
#include "likelihood/RellTest.h"

#include "likelihood/F84Likelihood.h"

#include "DnamlTestData.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

TEST(RellTest, TwoTreesByHand) {
  // Tree A and B over three patterns seen 2, 1 and 1 times.
  const std::vector<double> lnl{-1, -2, -3, -1.5, -1.5, -3.5};
  std::mt19937_64 rng(7);
  const auto r = RellTest::Compute(10000, lnl, {2, 1, 1}, 3, 4, 2, rng);
  ASSERT_EQ(r.rows.size(), 2u);
  EXPECT_EQ(r.rows[0].iTree, 1);
  EXPECT_DOUBLE_EQ(r.rows[0].dLnL, -7);
  EXPECT_DOUBLE_EQ(r.rows[1].dLnL, -8);
  EXPECT_DOUBLE_EQ(r.rows[1].dDiff, -1);
  EXPECT_NEAR(r.rows[1].dSD, 1.0, 1e-12);             // 4/3 (1 - 1/4)
  EXPECT_FALSE(r.rows[1].bKHWorse);
  EXPECT_NEAR(r.rows[1].dPKH, 0.3173105, 1e-6);       // 2 (1 - Phi(1))
  EXPECT_NEAR(r.rows[1].dRELLBP, 0.15625, 0.015);     // P(c2 > 2) + P(c2 = 2) / 2
  EXPECT_NEAR(r.rows[0].dRELLBP, 0.84375, 0.015);
  EXPECT_DOUBLE_EQ(r.rows[0].dPSH, 1.0);
  EXPECT_NEAR(r.rows[1].dPSH, 0.31640625, 0.015);     // P(c2 = 0) = 0.75^4
}

// A tree worse than the best by about 5 at every site, the differences
// spread by thousandths: the SD of the KH test comes from the deviations of
// the differences (sums of raw squares kept only 8 of their digits). The
// reference is the same two-pass sum in long double.
TEST(RellTest, KHStandardDeviationOfDifferencesWithACommonOffset) {
  const std::vector<double> a{-10.25, -11.5, -9.75, -10.125}, eps{0, 0.001, 0.0025, 0.0032};
  std::vector<double> lnl = a;
  for (std::size_t p = 0; p < 4; ++p)
    lnl.push_back(a[p] - 5 - eps[p]);
  long double m = 0, q = 0;
  for (std::size_t p = 0; p < 4; ++p)
    m += static_cast<long double>(lnl[p + 4]) - lnl[p];
  m /= 4;
  for (std::size_t p = 0; p < 4; ++p) {
    const long double e = static_cast<long double>(lnl[p + 4]) - lnl[p] - m;
    q += e * e;
  }
  const double want = static_cast<double>(std::sqrt(q * 4 / 3));
  std::mt19937_64 rng(7);
  const auto r = RellTest::Compute(10, lnl, {1, 1, 1, 1}, 4, 4, 2, rng);
  EXPECT_NEAR(r.rows[1].dSD, want, 1e-12 * want);
  EXPECT_NEAR(want, 2.8908e-3, 1e-7);
}

// The printed table of the same two trees: every column of each row, the
// resampled ones (p-SH, RELL-BP) against their exact values. The count c2
// of pattern 2 among four drawn sites is Binomial(4, 1/4); tree B wins when
// c2 > 2 and ties at c2 = 2; its SH shortfall is reached only when c2 = 0:
//   /usr/bin/python3 -c "from scipy.stats import binom; b = binom(4, 0.25)
//   print(b.sf(2) + b.pmf(2) / 2, b.pmf(0))"      -> 0.15625 0.31640625
TEST(RellTest, PrintedColumnsOfTwoTrees) {
  const std::vector<double> lnl{-1, -2, -3, -1.5, -1.5, -3.5};
  std::mt19937_64 rng(7);
  const auto lines = TestSupport::SplitLines(RellTest::ReportText(RellTest::Compute(10000, lnl, {2, 1, 1}, 3, 4, 2, rng)));
  auto at = std::find(lines.begin(), lines.end(),
                      "Tree           lnL    Diff lnL    S.D.  Worse(KH)     p-KH     p-SH  RELL-BP");
  ASSERT_NE(at, lines.end());
  const auto best = TestSupport::Words(*(at + 2)), other = TestSupport::Words(*(at + 3));
  ASSERT_EQ(best.size(), 5u) << *(at + 2);
  ASSERT_EQ(other.size(), 8u) << *(at + 3);
  EXPECT_EQ((std::vector<std::string>(best.begin(), best.begin() + 4)),
            (std::vector<std::string>{"1", "-7.00000", "best", "1.0000"}));
  EXPECT_NEAR(std::stod(best[4]), 1 - 0.15625, 0.015);
  // Diff, S.D. (4/3 (1 - 1/4) under the root) and p-KH = 2 (1 - Phi(1)).
  EXPECT_EQ((std::vector<std::string>(other.begin(), other.begin() + 6)),
            (std::vector<std::string>{"2", "-8.00000", "-1.00000", "1.0000", "No", "0.3173"}));
  EXPECT_NEAR(std::stod(other[6]), 0.31640625, 0.015);
  EXPECT_NEAR(std::stod(other[7]), 0.15625, 0.015);
}

TEST(RellTest, KHMatchesFastDNAmlTable) {
  const auto a = DnamlTestData::Test5();
  const auto pat = F84Lik::CompressPatterns(a.seqs);
  F84Lik::Model m;
  m.freq = F84Lik::EmpiricalFreqs(pat);
  std::vector<double> all;
  for (const auto &s : DnamlTestData::Test5Trees()) {
    F84Lik::Tree t = F84Lik::ParseNewick(s, a.names);
    F84Lik::OptimiseBranchLengths(t, m, pat);
    std::vector<double> pl;
    F84Lik::LogLikelihood(t, m, pat, &pl);
    all.insert(all.end(), pl.begin(), pl.end());
  }
  std::mt19937_64 rng(1);
  const auto r = RellTest::Compute(1000, all, pat.weight, pat.NumPatterns(), pat.nSites, 4, rng);
  // fastDNAml ranks input trees 1, 3, 2, 4.
  const int order[] = {1, 3, 2, 4};
  const double diff[] = {0, -6.45680, -8.77033, -33.81420}, sd[] = {0, 6.6552, 5.3864, 11.7723};
  const bool worse[] = {false, false, false, true};
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(r.rows[k].iTree, order[k]);
    EXPECT_NEAR(r.rows[k].dDiff, diff[k], 2e-4) << k;
    EXPECT_NEAR(r.rows[k].dSD, sd[k], 2e-3) << k;
    EXPECT_EQ(r.rows[k].bKHWorse, worse[k]) << k;
  }
  const std::string s = RellTest::ReportText(r);
  EXPECT_NE(s.find("\r\n1       -365.80850        best"), std::string::npos) << s;
}

TEST(RellTest, RefusesWhatItCannotTest) {
  std::mt19937_64 rng(1);
  EXPECT_EQ(TestSupport::ErrNum([&] { RellTest::Compute(10, {-1, -2}, {2}, 1, 2, 1, rng); }), 5);
  EXPECT_EQ(TestSupport::ErrNum([&] { RellTest::Compute(10, {-1, NAN}, {2}, 1, 2, 2, rng); }), 5);
  EXPECT_EQ(TestSupport::ErrNum([&] { RellTest::Compute(10, {-1, -2}, {2}, 1, 3, 2, rng); }), 5);
}

// The "worse" mark of the KH test sits at 1.96 S.D. of the difference: a
// tree 1.70 or 1.95 S.D. below the best one (between the one-sided and the
// two-sided 5% points) is not marked, one 1.97 or 2.50 S.D. below is, and
// the mark agrees with the two-sided p printed beside it (below 0.05 exactly
// when marked). Twenty sites, one pattern each; the best tree has -2 at
// every site, tree t differs from it by -1 at its first k sites and +c at
// the next one. Diff, S.D. (sqrt(N) times the sample S.D. of the site
// differences) and p from numpy/scipy:
//   /usr/bin/python3 -c "import numpy as np; from scipy.stats import norm
//   for k, c in [(5, 1.0118), (5, 0.7135), (5, 0.69), (6, 0.4562)]:
//       d = np.zeros(20); d[:k] = -1.0; d[k] = c
//       sd = np.sqrt(20) * d.std(ddof=1); z = -d.sum() / sd
//       print('%.4f %.10f %.10f %.10f' % (d.sum(), sd, z, 2 * norm.sf(z)))"
TEST(RellTest, KHWorseMarkAtTwoSidedFivePercent) {
  const struct {
    int k;
    double c, diff, sd, z, p;
    bool worse;
    const char *printed; // Tree, lnL, Diff lnL, S.D., Worse(KH), p-KH
  } rows[] = {
      {5, 1.0118, -3.9882, 2.3459825184, 1.7000126679, 0.0891285427, false,
       "2        -43.98820    -3.98820  2.3460         No   0.0891"},
      {5, 0.7135, -4.2865, 2.1981758316, 1.9500259890, 0.0511730215, false,
       "3        -44.28650    -4.28650  2.1982         No   0.0512"},
      {5, 0.69, -4.3100, 2.1878359892, 1.9699831346, 0.0488403035, true,
       "4        -44.31000    -4.31000  2.1878        Yes   0.0488"},
      {6, 0.4562, -5.5438, 2.2174980017, 2.5000248009, 0.0124184612, true,
       "5        -45.54380    -5.54380  2.2175        Yes   0.0124"},
  };
  constexpr int N = 20;
  std::vector<double> lnl(N, -2.0);
  for (const auto &row : rows)
    for (int s = 0; s < N; ++s) lnl.push_back(-2.0 + (s < row.k ? -1.0 : s == row.k ? row.c : 0.0));
  std::mt19937_64 rng(3);
  const auto r = RellTest::Compute(200, lnl, std::vector<int32_t>(N, 1), N, N, 5, rng);
  ASSERT_EQ(r.rows.size(), 5u);
  const std::string text = RellTest::ReportText(r);
  for (int t = 0; t < 4; ++t) {
    const RellTest::TreeRow &got = r.rows[t + 1];
    ASSERT_EQ(got.iTree, t + 2);
    EXPECT_NEAR(got.dDiff, rows[t].diff, 1e-9) << t;
    EXPECT_NEAR(got.dSD, rows[t].sd, 1e-9) << t;
    EXPECT_NEAR(-got.dDiff / got.dSD, rows[t].z, 1e-9) << t;
    EXPECT_NEAR(got.dPKH, rows[t].p, 1e-9) << t;
    EXPECT_EQ(got.bKHWorse, rows[t].worse) << t;
    EXPECT_EQ(got.bKHWorse, got.dPKH < 0.05) << t;
    EXPECT_NE(text.find(std::string("\r\n") + rows[t].printed), std::string::npos) << t << "\n" << text;
  }
}
