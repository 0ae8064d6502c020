// Cholesky solving and regression, and the Numerical Recipes incomplete
// beta. References: R (tests/data/numeric/N1_make_fixtures.R): lm() for the
// regression, pbeta() for the incomplete beta.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "numeric/mNumRec.h"
#include "util/ErrHandler.h"

namespace {

using Mat = std::vector<std::vector<double>>;

template <class F> OrvakError Caught(F fn) {
  try {
    fn();
  } catch (const OrvakError &e) {
    return e;
  }
  return OrvakError();
}

std::vector<double> NumbersAfterLabel(const std::string &sFile, const std::string &sLabel) {
  std::ifstream in(std::string(ORVAK_TEST_DATA) + "/numeric/" + sFile);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream ss(line);
    std::string first;
    ss >> first;
    if (first == sLabel) {
      std::vector<double> v;
      double d;
      while (ss >> d)
        v.push_back(d);
      return v;
    }
  }
  ADD_FAILURE() << sLabel;
  return {};
}

} // namespace

TEST(mNumRec, CholeskySolveTwoByTwo) {
  Mat a = {{4, 2}, {2, 3}};
  Mat b = {{2}, {1}};
  EXPECT_EQ(mNumRec::CholeskySolve(a, 2, 1, b), 2);
  EXPECT_EQ(a[0][0], 2.0);
  EXPECT_EQ(a[0][1], 1.0);
  EXPECT_DOUBLE_EQ(a[1][1], std::sqrt(2.0));
  EXPECT_EQ(a[1][0], 2.0); // below the diagonal: neither read nor changed
  EXPECT_DOUBLE_EQ(b[0][0], 0.5);
  EXPECT_NEAR(b[1][0], 0.0, 1e-15);

  Mat one = {{4}};
  Mat rhs = {{6, -2}};
  EXPECT_EQ(mNumRec::CholeskySolve(one, 1, 2, rhs), 2);
  EXPECT_EQ(rhs, (Mat{{1.5, -0.5}}));
}

TEST(mNumRec, CholeskySolveSeveralColumnsAndFailedPivots) {
  // A = L L' for a known L; the lower half holds junk that must not matter.
  const Mat full = {{6, 15, 55}, {15, 55, 225}, {55, 225, 979}};
  Mat a = full;
  a[1][0] = a[2][0] = a[2][1] = -999;
  const std::vector<std::vector<double>> x = {{1, -2}, {0.5, 3}, {-1, 0.25}};
  Mat b(3, std::vector<double>(2, 0));
  for (int i = 0; i < 3; ++i)
    for (int c = 0; c < 2; ++c)
      for (int k = 0; k < 3; ++k)
        b[i][c] += full[i][k] * x[k][c];
  ASSERT_EQ(mNumRec::CholeskySolve(a, 3, 2, b), 2);
  for (int i = 0; i < 3; ++i)
    for (int c = 0; c < 2; ++c)
      EXPECT_NEAR(b[i][c], x[i][c], 1e-10);

  for (double d : {0.0, -1.0, 1e-17}) { // negative, or negligible against 1
    Mat z = {{d, 1}, {1, 2}};
    Mat rz = {{1}, {1}};
    EXPECT_EQ(mNumRec::CholeskySolve(z, 2, 1, rz), -2) << d;
    EXPECT_EQ(z, (Mat{{d, 1}, {1, 2}}));
    EXPECT_EQ(rz, (Mat{{1}, {1}}));
  }
  Mat sing = {{1, 1}, {1, 1}}; // fails at the second pivot; B untouched
  Mat rs = {{3}, {4}};
  EXPECT_EQ(mNumRec::CholeskySolve(sing, 2, 1, rs), -2);
  EXPECT_EQ(rs, (Mat{{3}, {4}}));
}

TEST(mNumRec, CholeskyRegressionMatchesR) {
  const auto x1 = NumbersAfterLabel("N1_regression.txt", "x1");
  const auto x2 = NumbersAfterLabel("N1_regression.txt", "x2");
  const auto y = NumbersAfterLabel("N1_regression.txt", "y");
  const auto coef = NumbersAfterLabel("N1_regression.txt", "coef");
  const auto r2 = NumbersAfterLabel("N1_regression.txt", "r2");
  ASSERT_EQ(y.size(), 8u);
  Mat pred;
  for (size_t k = 0; k < y.size(); ++k)
    pred.push_back({x1[k], x2[k]});
  std::vector<double> c, fit, res;
  double dR2 = 0;
  mNumRec::CholeskyRegression(pred, y, 2, 8, {"x1", "x2"}, "y", c, fit, res, dR2);
  ASSERT_EQ(c.size(), 3u);
  for (int i = 0; i < 3; ++i)
    EXPECT_NEAR(c[i], coef[i], 1e-10) << i;
  EXPECT_NEAR(dR2, r2[0], 1e-12);
  for (size_t k = 0; k < y.size(); ++k)
    EXPECT_NEAR(fit[k] + res[k], y[k], 1e-12);
}

TEST(mNumRec, CholeskyRegressionDoesNotDependOnTheUnits) {
  // lm's coefficients (N1_regression.txt) for the predictors, or the
  // response, in other units: near 1E-9 the normal matrix's pivots fell
  // below the absolute test d + 1 == 1 and the predictors were called
  // linearly dependent; near 1E-200 their products vanish. R's lm gives the
  // same coefficients, scaled, at each of these units.
  const auto x1 = NumbersAfterLabel("N1_regression.txt", "x1");
  const auto x2 = NumbersAfterLabel("N1_regression.txt", "x2");
  const auto y = NumbersAfterLabel("N1_regression.txt", "y");
  const auto coef = NumbersAfterLabel("N1_regression.txt", "coef");
  const auto r2 = NumbersAfterLabel("N1_regression.txt", "r2");
  for (double s : {1e-9, 1e-100, 1e-200, 1e100}) {
    for (bool bPred : {true, false}) {
      Mat pred;
      std::vector<double> ys;
      for (size_t k = 0; k < y.size(); ++k) {
        pred.push_back({x1[k] * (bPred ? s : 1), x2[k] * (bPred ? s : 1)});
        ys.push_back(y[k] * (bPred ? 1 : s));
      }
      std::vector<double> c, fit, res;
      double dR2 = 0;
      mNumRec::CholeskyRegression(pred, ys, 2, 8, {"x1", "x2"}, "y", c, fit, res, dR2);
      const double f = bPred ? 1 / s : s;
      EXPECT_NEAR(c[0], coef[0] * f, 1e-10 * std::fabs(coef[0] * f)) << s << " " << bPred;
      EXPECT_NEAR(c[1], coef[1] * f, 1e-10 * std::fabs(coef[1] * f)) << s << " " << bPred;
      EXPECT_NEAR(c[2], coef[2] * (bPred ? 1 : s), 1e-10 * std::fabs(coef[2] * (bPred ? 1 : s))) << s;
      EXPECT_NEAR(dR2, r2[0], 1e-12) << s << " " << bPred;
    }
  }
  // A constant predictor is named; values near 1E-200 are not constant.
  Mat flat = {{1e-200, 2}, {1e-200, 3}, {1e-200, 5}, {1e-200, 4}};
  const std::vector<double> yf = {1, 3, 2, 5};
  std::vector<double> c, fit, res;
  double r = 0;
  const OrvakError e = Caught([&] { mNumRec::CholeskyRegression(flat, yf, 2, 4, {"tiny", "x"}, "y", c, fit, res, r); });
  EXPECT_EQ(e.Number, 1);
  EXPECT_EQ(e.Description, "The predictor tiny is constant: the regression has no unique solution.");
}

TEST(mNumRec, CholeskyRegressionExactPlaneAndSingularCases) {
  Mat pred = {{1, 0}, {2, 1}, {0, 3}, {4, 4}, {3, -1}};
  std::vector<double> y;
  for (const auto &p : pred)
    y.push_back(2 * p[0] - 0.5 * p[1] + 3);
  std::vector<double> c, fit, res;
  double r2 = 0;
  mNumRec::CholeskyRegression(pred, y, 2, 5, {}, "", c, fit, res, r2);
  EXPECT_NEAR(c[0], 2, 1e-12);
  EXPECT_NEAR(c[1], -0.5, 1e-12);
  EXPECT_NEAR(c[2], 3, 1e-12);
  for (double r : res)
    EXPECT_NEAR(r, 0, 1e-12);
  EXPECT_NEAR(r2, 1, 1e-12);

  // Two equal predictors: no unique solution, said so instead of numbers.
  Mat twin = {{1, 1}, {2, 2}, {3, 3}, {5, 5}};
  const std::vector<double> yt = {1, 3, 2, 5};
  const OrvakError e = Caught([&] { mNumRec::CholeskyRegression(twin, yt, 2, 4, {}, "", c, fit, res, r2); });
  EXPECT_EQ(e.Number, 1);
  EXPECT_EQ(e.Source, "CholeskyRegression");
  {
    OrvakError current(5, "Caller", "x");
    ErrHandler::Handling h(current);
    c = {9, 9, 9};
    mNumRec::CholeskyRegression(twin, yt, 2, 4, {}, "", c, fit, res, r2);
    EXPECT_EQ(c, (std::vector<double>{0, 0, 0}));
    EXPECT_EQ(r2, 0.0);
  }
  // All responses equal: SST = 0 is an arithmetic fault, not a NaN.
  const std::vector<double> flat = {2, 2, 2, 2, 2};
  EXPECT_NE(Caught([&] { mNumRec::CholeskyRegression(pred, flat, 2, 5, {}, "", c, fit, res, r2); }).Number, 0);
}

TEST(mNumRec, BetaIMatchesRAndChecksX) {
  std::ifstream in(std::string(ORVAK_TEST_DATA) + "/numeric/N1_distr.txt");
  std::string line;
  int n = 0;
  while (std::getline(in, line)) {
    std::istringstream ss(line);
    std::string f;
    double a, b, x, want;
    if (!(ss >> f) || f != "IncBetaRatio")
      continue;
    ss >> a >> b >> x >> want;
    EXPECT_NEAR(mNumRec::BetaI(a, b, x), want, 1e-6 * std::max(want, 1e-2)) << a << "," << b << "," << x;
    ++n;
  }
  EXPECT_EQ(n, 6);
  EXPECT_EQ(mNumRec::BetaI(2, 3, 0), 0.0);
  EXPECT_EQ(mNumRec::BetaI(2, 3, 1), 1.0);
  const OrvakError e = Caught([] { mNumRec::BetaI(2, 3, 1.5); });
  EXPECT_EQ(e.Number, 1);
  EXPECT_EQ(e.Source, "BetaI");
  EXPECT_EQ(e.Description, "bad argument X in BETAI");
  // Parameters far too large for 100 iterations of the fraction.
  const OrvakError big = Caught([] { mNumRec::BETACF(1e6, 1e6, 0.5); });
  EXPECT_EQ(big.Source, "BETACF");
  EXPECT_EQ(big.Description, "A or B too big, or ITMAX too small");
  OrvakError current(5, "Caller", "x");
  ErrHandler::Handling h(current);
  EXPECT_EQ(mNumRec::BetaI(2, 3, -0.1), 0.0);
  EXPECT_EQ(mNumRec::BETACF(1e6, 1e6, 0.5), 0.0);
}
