// RELL bootstrap proportions and the KH and SH tests: a hand computation,
// and the KH table fastDNAml prints for its example user trees.
#include "likelihood/RellTest.h"

#include "likelihood/F84Likelihood.h"

#include "DnamlTestData.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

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
