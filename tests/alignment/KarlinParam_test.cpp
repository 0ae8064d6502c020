// Karlin-Altschul lambda, K and H: the closed forms of Karlin & Altschul,
// worked score distributions, NCBI BLAST+'s values for standard matrices
// under their published background frequencies, refusals, and the
// "Karlin parameters" window's reading of matrix and frequencies.
#include "alignment/KarlinParam.h"

#include "AlignTestSupport.h"
#include "TestSupport.h"
#include "platform/ScriptedUi.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

namespace {

using KarlinParam::Karlin;

struct Result {
  double lambda = 0, K = 0, H = 0;
  std::string sErr;
};

Result RunKarlin(std::int32_t low, std::int32_t high, const std::vector<double> &pr,
                 std::int32_t MAXIT = KarlinParam::kMaxIt, double SUMLIMIT = KarlinParam::kSumLimit) {
  Result r;
  Karlin(low, high, pr, r.lambda, r.K, r.H, r.sErr, MAXIT, SUMLIMIT);
  return r;
}

// The score distribution of a symmetric matrix (lower triangle) under one
// set of residue frequencies on both sides.
Result RunMatrix(const std::vector<std::int32_t> &tri, const std::vector<double> &f,
                 std::int32_t MAXIT = KarlinParam::kMaxIt, double SUMLIMIT = KarlinParam::kSumLimit) {
  const auto n = static_cast<std::int32_t>(f.size());
  const auto [lo, hi] = std::minmax_element(tri.begin(), tri.end());
  std::vector<double> pr(*hi - *lo + 1, 0.0);
  std::int32_t v = 0;
  for (std::int32_t r = 0; r < n; ++r)
    for (std::int32_t c = 0; c <= r; ++c, ++v) pr[tri[v] - *lo] += (c < r ? 2 : 1) * f[r] * f[c];
  return RunKarlin(*lo, *hi, pr, MAXIT, SUMLIMIT);
}

std::vector<std::string> SplitComma(const std::string &s) {
  std::vector<std::string> v;
  std::stringstream ss(s);
  std::string item;
  while (std::getline(ss, item, ',')) v.push_back(item);
  return v;
}

TEST(KarlinAltschul, PlusMinusOneSchemesFollowTheClosedForms) {
  // With scores +1 (probability p) and -1: lambda = ln((1-p)/p),
  // H = lambda (1 - 2p), K = (1 - 2p)^2 / (1 - p).
  for (double p : {0.05, 0.25, 0.4}) {
    const Result r = RunKarlin(-1, 1, {1 - p, 0, p});
    const double lam = std::log((1 - p) / p);
    EXPECT_NEAR(r.lambda, lam, 1e-6) << p;
    EXPECT_NEAR(r.H, lam * (1 - 2 * p), 1e-6) << p;
    EXPECT_NEAR(r.K, (1 - 2 * p) * (1 - 2 * p) / (1 - p), 1e-6) << p;
    EXPECT_EQ(r.sErr, "");
  }
}

TEST(KarlinAltschul, WorkedDistributionsGiveTheirLambdaKAndH) {
  struct Case {
    const char *what;
    std::int32_t low, high;
    std::vector<double> pr;
    double lambda, K, H;
  } cases[] = {
      // The general series over 20 terms and its tail.
      {"-2 0 3", -2, 3, {0.7, 0, 0.1, 0, 0, 0.2}, 0.329952, 0.153948, 0.293936},
      // Highest score 1.
      {"-3 -1 1", -3, 1, {0.5, 0, 0.25, 0, 0.25}, 1.305381, 0.601098, 1.076456},
      // Lowest score -1.
      {"-1 .. 3", -1, 3, {0.7, 0.1, 0.05, 0.1, 0.05}, 0.327638, 0.071652, 0.114974},
      // Scores on a lattice of span 2: lambda = ln 2 / 2.
      {"-2 0 2", -2, 2, {0.5, 0, 0.25, 0, 0.25}, 0.346574, 0.126423, 0.173287},
  };
  for (const auto &c : cases) {
    const Result r = RunKarlin(c.low, c.high, c.pr);
    EXPECT_NEAR(r.lambda, c.lambda, 5e-7) << c.what;
    EXPECT_NEAR(r.K, c.K, 5e-7) << c.what;
    EXPECT_NEAR(r.H, c.H, 5e-7) << c.what;
    EXPECT_EQ(r.sErr, "") << c.what;
  }
}

TEST(KarlinAltschul, MatchesBlastForStandardMatricesAndBackgrounds) {
  // karlin_blast.tsv: NCBI BLAST+ 2.12.0, made by make_karlin_blast.py.
  std::vector<double> robinson;
  int nAA = 0, nNuc = 0;
  for (const auto &row : AlignTest::ReadTsv(AlignTest::DataPath("karlin_blast.tsv"))) {
    if (row[0] == "freq") {
      for (const auto &s : SplitComma(row[2])) robinson.push_back(std::stod(s));
      continue;
    }
    const double lambda = std::stod(row[2]), K = std::stod(row[3]), H = std::stod(row[4]);
    std::vector<std::int32_t> tri;
    std::vector<double> f = robinson;
    if (row[0] == "aa") {
      ASSERT_EQ(robinson.size(), 20u);
      for (const auto &s : SplitComma(row[5])) tri.push_back(std::stoi(s));
      ASSERT_EQ(tri.size(), 210u);
      ++nAA;
    } else {
      const auto rp = SplitComma(row[1]);
      const int match = std::stoi(rp[0]), mismatch = std::stoi(rp[1]);
      for (int i = 0; i < 4; ++i)
        for (int j = 0; j <= i; ++j) tri.push_back(i == j ? match : mismatch);
      f = {0.25, 0.25, 0.25, 0.25};
      ++nNuc;
    }
    // Lambda and H agree to the bracket's width. K is the sum of a series
    // that each program cuts and extrapolates in its own way: BLAST's
    // values lie within 0.3 % of the series summed to 1e-9, and the
    // window's 20 terms with their geometric tail stay within 1 %.
    const Result r = RunMatrix(tri, f, 400, 1e-9);
    EXPECT_NEAR(r.lambda, lambda, 2e-6 * lambda) << row[1];
    EXPECT_NEAR(r.H, H, 2e-5 * H) << row[1];
    EXPECT_NEAR(r.K, K, 3e-3 * K) << row[1];
    EXPECT_EQ(r.sErr, "") << row[1];
    const Result w = RunMatrix(tri, f);
    EXPECT_EQ(w.lambda, r.lambda) << row[1];
    EXPECT_EQ(w.H, r.H) << row[1];
    EXPECT_NEAR(w.K, K, 1e-2 * K) << row[1];
    EXPECT_EQ(w.sErr, "") << row[1];
  }
  EXPECT_EQ(nAA, 6);
  EXPECT_EQ(nNuc, 5);
}

TEST(KarlinAltschul, ProblemsOfTheDistributionAreReportedNotComputed) {
  // Probabilities 0.1 % too high: a warning, results as for the sum 1.
  Result r = RunKarlin(-3, 1, {0.5005, 0, 0.25025, 0, 0.25025});
  EXPECT_EQ(r.sErr, "Warning: Score probabilities sum up to 1.00100. It should be 1. They will be divided by the sum "
                    "so that they will be summed up to 1, but make sure that the input is correct.\r\n");
  EXPECT_NEAR(r.lambda, 1.305381, 5e-7);
  EXPECT_NEAR(r.K, 0.601098, 5e-7);

  // A zero expected score: an error and nothing set.
  r = RunKarlin(-2, 2, {0.25, 0, 0.5, 0, 0.25});
  EXPECT_EQ(r.sErr, "Error: Invalid (non-negative) expected score: 0.0000\r\n");
  EXPECT_EQ(r.lambda, 0.0);
  EXPECT_EQ(r.K, 0.0);

  // An expected score just below 0: the K series shrinks too slowly;
  // lambda and H are delivered, K is not.
  r = RunKarlin(-2, 2, {0.340001, 0, 0.32, 0, 0.339999});
  EXPECT_EQ(r.sErr, "Value calculated for K was too high due to insufficient iterations.  Alternatively, the "
                    "expected average score is insufficiently negative.\r\n");
  EXPECT_GT(r.lambda, 0.0);
  EXPECT_GT(r.H, 0.0);
  EXPECT_EQ(r.K, 0.0);
}

TEST(KarlinAltschul, SchemesWithoutAPositiveScoreOrWithHugeScoresEndWithAnAnswer) {
  // Negative scores only, or a positive score of probability 0: lambda
  // does not exist, and the search for it must not run on.
  const Result r = RunKarlin(-3, 0, {0.5, 0.5, 0, 0});
  EXPECT_EQ(r.sErr, "Error: No score above 0 has a positive probability, so lambda does not exist.\r\n");
  EXPECT_EQ(r.lambda, 0.0);
  std::vector<double> zeroPositive(7, 0.0);
  zeroPositive[0] = 0.9;
  zeroPositive[3] = 0.1;
  EXPECT_NE(RunKarlin(-3, 3, zeroPositive).sErr.find("lambda does not exist"), std::string::npos);

  // A score of 30000, where e^(x s) leaves the doubles while the bracket
  // is sought: lambda is the root, and no result is infinite or NaN.
  std::vector<double> pr(30000 + 3 + 1, 0.0);
  pr[0] = 0.99999;
  pr.back() = 0.00001;
  const Result big = RunKarlin(-3, 30000, pr);
  EXPECT_NEAR(0.99999 * std::exp(-3 * big.lambda) + 0.00001 * std::exp(30000 * big.lambda), 1.0, 1e-5);
  EXPECT_TRUE(std::isfinite(big.H) && big.H > 0);
  EXPECT_TRUE(std::isfinite(big.K));
}

TEST(KarlinAltschul, MisusedArgumentsRaiseError5) {
  double l = 0, k = 0, h = 0;
  std::string s;
  EXPECT_EQ(TestSupport::ErrNum([&] { Karlin(-1, 1, {0.5, 0.5}, l, k, h, s, 20, 0.001); }), 5);
  EXPECT_EQ(TestSupport::ErrNum([&] { Karlin(1, -1, {}, l, k, h, s, 20, 0.001); }), 5);
  EXPECT_EQ(TestSupport::ErrNum([&] { Karlin(-1, 1, {0.5, 0, 0.5}, l, k, h, s, 0, 0.001); }), 5);
}

} // namespace
