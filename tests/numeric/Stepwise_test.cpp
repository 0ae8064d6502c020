#include "numeric/KeNumRec_Stepwise.h"

#include <gtest/gtest.h>

#include <cmath>

#include "TestSupport.h"

using TestSupport::ErrNum;

// Reference values: lm() in tests/data/numeric/multivar_oracles.R (R 4.2.2), output
// in multivar_oracles.out. x1, x2, x3 from set.seed(7) runif, y = 2 + 3 x1 + noise
// and y2 = 1 + 2 x1 - 1.5 x3 + noise, all rounded to 2 decimals.
namespace {

const double kX1[] = {9.89, 3.98, 1.16, 0.70, 2.44, 7.92, 3.40, 9.72, 1.66, 4.59, 1.72, 2.31, 7.73, 0.96, 4.53};
const double kX2[] = {0.85, 5.61, 0.09, 9.86, 3.17, 6.39, 2.95, 9.97, 9.06, 9.89, 0.66, 6.27, 4.90, 9.71, 3.62};
const double kX3[] = {6.80, 2.64, 1.86, 1.85, 3.79, 8.47, 4.98, 7.91, 8.38, 4.57, 7.99, 3.82, 7.60, 4.37, 9.04};
const double kY[] = {30.73, 15.74, 9.14, 5.27, 9.97, 25.18, 10.42, 29.96, 7.00, 16.78, 7.98, 8.84, 24.81, 5.39, 16.21};
const double kY2[] = {9.64, 5.28, -0.72, 2.02, 0.69, 2.90, 1.06, 9.68, -7.39, 2.87, -5.28, 0.47, 4.13, -6.96, -1.81};

std::vector<std::vector<double>> Table(const double *y) {
  std::vector<std::vector<double>> d;
  for (int i = 0; i < 15; ++i)
    d.push_back({kX1[i], kX2[i], kX3[i], y[i]});
  return d;
}

std::vector<std::string> Lines(const std::string &s) {
  std::vector<std::string> out;
  size_t p = 0;
  while (p < s.size()) {
    const size_t q = s.find("\r\n", p);
    out.push_back(s.substr(p, q - p));
    if (q == std::string::npos)
      break;
    p = q + 2;
  }
  return out;
}

const std::vector<std::string> kNames{"x1", "x2", "x3"};

} // namespace

TEST(Stepwise, OneStrongVariableMatchesLm) {
  std::vector<double> coef, fitted, resid;
  std::string report;
  KeNumRec::StepwiseRegression(3, 15, Table(kY), kNames, 0.05, 0.05, coef, fitted, resid, true, report);
  // summary(lm(y ~ x1))$coefficients
  EXPECT_NEAR(coef[0], 2.76176293500968, 1e-10);
  EXPECT_EQ(coef[1], 0.0);
  EXPECT_EQ(coef[2], 0.0);
  EXPECT_NEAR(coef[3], 3.34865642303618, 1e-10);
  for (int i = 0; i < 15; ++i)
    EXPECT_NEAR(fitted[i] + resid[i], kY[i], 1e-12);

  const auto L = Lines(report);
  EXPECT_EQ(L[0], "Stepwise regression");
  EXPECT_EQ(L[2], "1. Original X and Y values:");
  EXPECT_EQ(L[3], " Case       X1       X2       X3        Y");
  EXPECT_EQ(L[4], std::string(41, '-'));
  EXPECT_EQ(L[5], "    1   9.8900   0.8500   6.8000  30.7300");
  // The intercept's own standard error 0.49677, t 6.74082, P 1.4e-5.
  EXPECT_EQ(L[28], "Intercept       3.34866     0.49677     6.74082     0.00001");
  // P 3.60973E-13 of t and F (it printed 0.00000 and 0.0000).
  EXPECT_EQ(L[29], "x1              2.76176     0.09578    28.83471 3.60973E-13");
  EXPECT_EQ(L[30], "x2              0.00000" + std::string(36, ' '));
  // anova(lm(y ~ x1)): SS 1078.1275 and 16.8571, F 831.4405.
  EXPECT_EQ(L[37], "Regression         1   1078.1275   1078.1275  831.4405 3.6E-13");
  EXPECT_EQ(L[38], "Residual          13     16.8571      1.2967");
  EXPECT_EQ(L[39], "Total             14   1094.9846");
  EXPECT_EQ(L[42], "multiple R:    0.99227");
  EXPECT_EQ(L[43], "R-squared:    0.98461");
  EXPECT_EQ(L[48], "-------------------------------");
  EXPECT_EQ(L[49].substr(0, 7), "      1");
  EXPECT_EQ(L.back(), "");
}

TEST(Stepwise, TwoVariablesEnterMatchesLm) {
  std::vector<double> coef(4), fitted(15), resid(15);
  std::string report;
  KeNumRec::StepwiseRegression(3, 15, Table(kY2), kNames, 0.05, 0.05, coef, fitted, resid, true, report);
  // summary(lm(y2 ~ x1 + x3)); x2 stays out (its F to enter is 0.03).
  EXPECT_NEAR(coef[0], 1.845471715171452, 1e-10);
  EXPECT_EQ(coef[1], 0.0);
  EXPECT_NEAR(coef[2], -1.321739162308462, 1e-10);
  EXPECT_NEAR(coef[3], 0.797938674458045, 1e-10);
  EXPECT_NEAR(fitted[13], -3.206408618265340, 1e-10);
  EXPECT_NEAR(resid[13], -3.753591381734660, 1e-10);
  const auto L = Lines(report);
  EXPECT_EQ(L[28], "Intercept       0.79794     1.01474     0.78635     0.44691");
  EXPECT_EQ(L[29], "x1              1.84547     0.15754    11.71456 6.32079E-08");
  EXPECT_EQ(L[31], "x3             -1.32174     0.19688    -6.71341     0.00002");
  // F 68.7127 on (2, 12), P 2.6825E-07 (pf); SS 229.0050 + 111.7552 and
  // 29.7552.
  EXPECT_EQ(L[37], "Regression         2    340.7602    170.3801   68.7127 2.7E-07");
  EXPECT_EQ(L[38], "Residual          12     29.7552      2.4796");
  EXPECT_EQ(L[43], "R-squared:    0.91969");
  // The means below the data and the table of expected values and
  // residuals (R: colMeans; fitted(lm(y2 ~ x1 + x3)) and resid, cases 1,
  // 9 and 14).
  EXPECT_EQ(L[21], " Mean   4.1807   5.5333   5.6047   1.1053");
  const std::string sCases = report.substr(report.find("   Case    Expected    Residual"));
  for (const char *sRow : {"\r\n      1    10.06183    -0.42183\r\n", "\r\n      9    -7.21475    -0.17525\r\n",
                           "\r\n     14    -3.20641    -3.75359\r\n"})
    EXPECT_NE(sCases.find(sRow), std::string::npos) << sRow;
}

TEST(Stepwise, ColumnsInOtherUnitsGiveTheSameFit) {
  // The fit of TwoVariablesEnterMatchesLm with x1..x3, or y, multiplied by
  // s: near 1E-200 the cross products vanished and the constant-column
  // check raised "Division by zero". lm's coefficients scale with the units.
  for (double s : {1e-9, 1e-100, 1e-200, 1e100}) {
    for (bool bX : {true, false}) {
      auto d = Table(kY2);
      for (auto &row : d)
        for (size_t j = 0; j < 4; ++j)
          row[j] *= (j < 3) == bX ? s : 1.0;
      std::vector<double> coef, fitted, resid;
      std::string report;
      KeNumRec::StepwiseRegression(3, 15, d, kNames, 0.05, 0.05, coef, fitted, resid, true, report);
      const double f = bX ? 1 / s : s;
      EXPECT_NEAR(coef[0], 1.845471715171452 * f, 1e-10 * 1.85 * f) << s << " " << bX;
      EXPECT_EQ(coef[1], 0.0);
      EXPECT_NEAR(coef[2], -1.321739162308462 * f, 1e-10 * 1.33 * f) << s << " " << bX;
      EXPECT_NEAR(coef[3], 0.797938674458045 * (bX ? 1 : s), 1e-10 * (bX ? 1 : s)) << s << " " << bX;
      const auto L = Lines(report);
      EXPECT_EQ(L[43], "R-squared:    0.91969") << s << " " << bX;
      // the t values and P of the coefficients do not depend on the units
      EXPECT_EQ(L[28].substr(35), "     0.78635     0.44691") << s << " " << bX;
      EXPECT_EQ(L[31].substr(35), "    -6.71341     0.00002") << s << " " << bX;
    }
  }
}

TEST(Stepwise, NothingEntersReportsTheMean) {
  // cor(x, y) = -1/sqrt(17.5 x 6): far from entering.
  std::vector<std::vector<double>> d{{1, 1}, {2, -1}, {3, -1}, {4, 1}, {5, 1}, {6, -1}};
  std::vector<double> coef, fitted, resid;
  std::string report;
  KeNumRec::StepwiseRegression(1, 6, d, {"x"}, 0.05, 0.05, coef, fitted, resid, true, report);
  EXPECT_EQ(coef[0], 0.0);
  EXPECT_EQ(coef[1], 0.0);
  for (double f : fitted)
    EXPECT_EQ(f, 0.0);
  const auto L = Lines(report);
  // mean 0, SE = sd / sqrt(n) = sqrt(6/5) / sqrt(6).
  EXPECT_EQ(L[19], "Intercept       0.00000     0.44721     0.00000     1.00000");
  EXPECT_EQ(L[20], "x               0.00000" + std::string(36, ' '));
  EXPECT_EQ(L[26], "Regression         0      0.0000");
  EXPECT_EQ(L[27], "Residual           5      6.0000      1.2000");
  EXPECT_EQ(L[28], "Total              5      6.0000");
  EXPECT_EQ(L[31], "multiple R:    0.00000");
}

TEST(Stepwise, FaultsAreReported) {
  std::vector<double> coef, fitted, resid;
  std::string report;
  std::vector<std::vector<double>> flat{{1, 2}, {1, 3}, {1, 5}, {1, 4}};
  EXPECT_EQ(ErrNum([&] {
              KeNumRec::StepwiseRegression(1, 4, flat, {"x"}, 0.05, 0.05, coef, fitted, resid, false, report);
            }),
            ErrHandler::errDivisionByZero);
  std::vector<std::vector<double>> two{{1, 2}, {2, 3}};
  EXPECT_EQ(ErrNum([&] {
              KeNumRec::StepwiseRegression(1, 2, two, {"x"}, 0.05, 0.05, coef, fitted, resid, false, report);
            }),
            ErrHandler::errOwnCheck);
}

TEST(Stepwise, LongReportIsNotCut) {
  // 25,000 cases write about 1.45 million characters.
  std::vector<std::vector<double>> d;
  for (int i = 0; i < 25000; ++i)
    d.push_back({static_cast<double>(i % 97), 2.0 * (i % 97) + (i % 5)});
  std::vector<double> coef, fitted, resid;
  std::string report;
  KeNumRec::StepwiseRegression(1, 25000, d, {"x"}, 0.05, 0.05, coef, fitted, resid, true, report);
  EXPECT_GT(report.size(), 1000000u);
  EXPECT_NE(report.find("  25000"), std::string::npos);
  EXPECT_EQ(report.substr(report.size() - 35), "-------------------------------\r\n\r\n");
}
