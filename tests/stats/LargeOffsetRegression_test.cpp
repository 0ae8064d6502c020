// Multiple and stepwise regression of predictors that spread over a few
// dozen units at 1E+15 and 2E+15 (every value an integer below 2^53, read
// exactly), against exact least squares of the same values in rational
// arithmetic, and of an ordinary table against numpy's lstsq
// (tests/data/stats/large_offset_regression.py). The rounded mean of such
// values is some units off: deviations taken from it left x out of the
// stepwise equation of y = 2x + 1 (R-squared 0) and gave multiple
// regression the intercept 3457.8 for 1.
#include "numeric/KeNumRec_Stepwise.h"
#include "stats/StatsProc.h"

#include "ReportText.h"
#include "StatsFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

using namespace ReportText;

const StatsFixture &Exact() {
  static const StatsFixture fx("large_offset_regression.txt");
  return fx;
}

// The columns with every digit (Table writes 15, which would round them).
std::string FullTable(const std::vector<std::string> &names, const std::vector<std::vector<double>> &cols) {
  std::string s;
  for (std::size_t j = 0; j < names.size(); ++j)
    s += (j ? "\t" : "") + names[j];
  s += "\n";
  for (std::size_t i = 0; i < cols[0].size(); ++i) {
    for (std::size_t j = 0; j < cols.size(); ++j) {
      char buf[40];
      std::snprintf(buf, sizeof buf, "%.17g", cols[j][i]);
      s += (j ? "\t" : "") + std::string(buf);
    }
    s += "\n";
  }
  return s;
}

struct Case {
  std::string sName;
  std::vector<std::string> names; // y, x1, ...
  std::string table;
};

Case Load(const std::string &c) {
  Case k{c, {"y"}, {}};
  std::vector<std::vector<double>> cols{Exact().Values(c + "_y")};
  const int nX = c == "plane" || c == "ordinary" ? 2 : 1;
  for (int j = 1; j <= nX; ++j) {
    k.names.push_back("x" + std::to_string(j));
    cols.push_back(Exact().Values(c + "_x" + std::to_string(j)));
  }
  k.table = FullTable(k.names, cols);
  return k;
}

// |got - want| within abs + rel |want|.
::testing::AssertionResult Near(const std::string &sGot, double want, double abs, double rel) {
  const double got = std::stod(sGot);
  if (std::fabs(got - want) <= abs + rel * std::fabs(want))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << sGot << " against " << want;
}

const char *const kCases[] = {"line2e15", "line1e15", "lineminus1e15", "noisy2e15", "plane", "ordinary"};

} // namespace

TEST(LargeOffsetRegression, MultipleRegressionAgreesWithExactLeastSquares) {
  for (const char *c : kCases) {
    SCOPED_TRACE(c);
    const Case k = Load(c);
    const std::string s = Report(Method(StatsProc::kRegression, 1), k.table);
    const auto coef = Exact().Values(k.sName + "_coef");
    // Six decimals, and the double's own rounding of an intercept near 1E+14.
    EXPECT_TRUE(Near(Words(LineOf(s, "Intercept"))[1], coef[0], 1e-6, 1e-13)) << s;
    for (std::size_t j = 1; j < k.names.size(); ++j)
      EXPECT_TRUE(Near(Words(LineOf(s, k.names[j] + " "))[1], coef[j], 1e-6, 1e-13)) << s;
    EXPECT_TRUE(Near(Words(LineOf(s, "R-squared:"))[1], Exact().Value(k.sName + "_R2"), 1e-6, 0)) << s;
  }
}

TEST(LargeOffsetRegression, StepwiseRegressionTakesTheVariablesInAndAgrees) {
  for (const char *c : kCases) {
    SCOPED_TRACE(c);
    const Case k = Load(c);
    const std::string s = Report(Method(StatsProc::kRegression, 3), k.table);
    const auto coef = Exact().Values(k.sName + "_coef");
    // Five decimals, or six significant digits in exponent form.
    EXPECT_TRUE(Near(Words(LineOf(s, "Intercept  "))[1], coef[0], 1e-5, 5e-6)) << s;
    for (std::size_t j = 1; j < k.names.size(); ++j)
      EXPECT_TRUE(Near(Words(LineOf(s, k.names[j] + "  "))[1], coef[j], 1e-5, 5e-6)) << s;
    EXPECT_TRUE(Near(Words(LineOf(s, "R-squared:"))[1], Exact().Value(k.sName + "_R2"), 1e-5, 0)) << s;
    if (k.sName != "ordinary") {
      // The residual sum of squares: 0 for the exact lines and plane, that
      // of residuals of a few units on values near 4E+15 for the noisy one.
      const auto res = Words(LineOf(s, "Residual  "));
      ASSERT_GE(res.size(), 3u) << s;
      EXPECT_TRUE(Near(res[2], Exact().Value(k.sName + "_sse"), 1e-4, 1e-9)) << s;
    }
  }
}

// As many observations as coefficients fit exactly, whatever the data: the
// t of the last variable to enter had 0 degrees of freedom and its P
// raised the error box ("Invalid procedure call"). Stepwise regression
// refuses them in words as multiple regression does; one observation more
// is a fit.
TEST(LargeOffsetRegression, StepwiseRefusesAsManyObservationsAsCoefficients) {
  const struct {
    std::vector<std::string> names;
    std::vector<std::vector<double>> cols;
    const char *why;
  } refused[] = {
      {{"y", "x1", "x2"}, {{1.0, 2.5, 7.0}, {1.0, 2.0, 4.0}, {3.0, 1.0, 2.0}},
       "Stepwise regression of 2 variables needs more than 3 observations."},
      {{"y", "x1", "x2", "x3"}, {{1, 2, 4}, {5, 1, 3}, {2, 7, 3}, {4, 4, 9}},
       "Stepwise regression of 3 variables needs more than 4 observations."},
      {{"y", "x1", "x2", "x3"}, {{1, 2, 4, 3}, {5, 1, 3, 2}, {2, 7, 3, 1}, {4, 4, 9, 6}},
       "Stepwise regression of 3 variables needs more than 4 observations."},
  };
  for (const auto &c : refused) {
    Ui::ScopedScriptedUi ui;
    std::string sReport = "KEEP";
    StatsProc::StatsSettings s = Method(StatsProc::kRegression, 3);
    EXPECT_FALSE(StatsProc::RunMethod(s, Table(c.names, c.cols), sReport, nullptr));
    ASSERT_EQ(ui->messages.size(), 1u) << c.why;
    EXPECT_EQ(ui->messages[0].sPrompt, c.why);
  }
  const std::string s = Report(Method(StatsProc::kRegression, 3),
                               Table({"y", "x1", "x2"}, {{1.0, 2.5, 7.0, 4.0}, {1.0, 2.0, 4.0, 3.5}, {3.0, 1.0, 2.0, 5.0}}));
  EXPECT_NE(s.find("Stepwise regression"), std::string::npos) << s;
}

// The engine itself lets a variable enter only while it leaves a residual
// degree of freedom: three observations and three variables, of which two
// fit them exactly, keep all but one out, and four observations all but
// two; every t, F and P has a degree of freedom (the third variable had
// entered, and the t of 0 degrees of freedom raised error 5).
TEST(LargeOffsetRegression, StepwiseEngineKeepsOneResidualDegreeOfFreedom) {
  const std::vector<std::vector<std::vector<double>>> sets = {
      {{1, 4, 5, 1}, {2, 4, 1, 2}, {4, 9, 3, 7}}, {{1, 4, 5, 1}, {2, 4, 1, 2}, {4, 9, 3, 7}, {3, 6, 2, 4}}};
  for (const auto &data : sets) {
    std::vector<double> coef, fitted, resid;
    std::string s;
    const auto n = static_cast<std::int32_t>(data.size());
    KeNumRec::StepwiseRegression(3, n, data, {"x1", "x2", "x3"}, 0.2, 0.25, coef, fitted, resid, true, s);
    const auto res = Words(LineOf(s, "Residual  "));
    ASSERT_GE(res.size(), 2u) << s;
    EXPECT_EQ(res[1], "1") << s;
    EXPECT_EQ(std::count(coef.begin(), coef.begin() + 3, 0.0), 5 - n) << s;
  }
}

// y = 4E+15 + x / 2: y spreads over a unit, less than the rounding of
// values near 4E+15 taken for an exact fit, but without a variable in the
// equation its deviations are no residuals of a fit: x enters and fits it.
TEST(LargeOffsetRegression, StepwiseTakesInAVariableThatExplainsASpreadBelowTheRounding) {
  const std::vector<double> x = {0, 1, 2, 0, 1, 2};
  std::vector<double> y;
  for (double v : x)
    y.push_back(4e15 + v / 2);
  const std::string s = Report(Method(StatsProc::kRegression, 3), FullTable({"y", "x"}, {y, x}));
  EXPECT_EQ(Words(LineOf(s, "x  "))[1], "0.50000") << s;
  EXPECT_EQ(Words(LineOf(s, "R-squared:"))[1], "1.00000") << s;
}

namespace {

// A printed figure against the exact value: within half a unit of its
// last digit, decimals or exponent form alike (and the rounding of a
// double near 1E+15 beside).
::testing::AssertionResult Figure(const std::string &sGot, double want) {
  const std::size_t e = sGot.find('E'), dot = sGot.find('.');
  const int iDec = dot == std::string::npos ? 0 : static_cast<int>((e == std::string::npos ? sGot.size() : e) - dot - 1);
  const int iExp = e == std::string::npos ? 0 : std::stoi(sGot.substr(e + 1));
  return Near(sGot, want, 0.5 * std::pow(10.0, iExp - iDec) * (1 + 1e-9), 1e-13);
}

// The columns of case c (y first, then x1, x2 ...) as a table with every
// digit.
Case LoadCase(const std::string &c) {
  Case k{c, {"y"}, {}};
  std::vector<std::vector<double>> cols{Exact().Values(c + "_y")};
  const int nX = static_cast<int>(Exact().Value(c + "_nx"));
  for (int j = 1; j <= nX; ++j) {
    k.names.push_back("x" + std::to_string(j));
    cols.push_back(Exact().Values(c + "_x" + std::to_string(j)));
  }
  k.table = FullTable(k.names, cols);
  return k;
}

} // namespace

// Predictors that spread over one unit at +-1E+14 and +-1E+15, with
// responses of a few units: the intercept lies near 1E+14 or 1E+15, and
// its double some 0.01 off the exact one. R-squared from residuals taken
// with that intercept took in the offset (0.004918 where the exact value
// is 0.004754). Every case of large_offset_regression.py's list against
// its exact least squares.
TEST(LargeOffsetRegression, MultipleRegressionOverOneUnitAgreesWithExactLeastSquares) {
  for (const std::string &c : Exact().Words("cases")) {
    SCOPED_TRACE(c);
    const Case k = LoadCase(c);
    const std::string s = Report(Method(StatsProc::kRegression, 1), k.table);
    const auto coef = Exact().Values(c + "_coef");
    EXPECT_TRUE(Figure(Words(LineOf(s, "Intercept"))[1], coef[0])) << s;
    for (std::size_t j = 1; j < k.names.size(); ++j)
      EXPECT_TRUE(Figure(Words(LineOf(s, k.names[j] + " "))[1], coef[j])) << s;
    EXPECT_TRUE(Figure(Words(LineOf(s, "R-squared:"))[1], Exact().Value(c + "_R2"))) << s;
  }
}

// Every figure of the stepwise regression of the same cases against the
// exact least squares of the equation it settles on: coefficients with
// their standard errors, t and P, the analysis of variance, multiple R,
// R-squared, and each case's fitted value and residual.
TEST(LargeOffsetRegression, StepwiseRegressionOverOneUnitAgreesWithExactLeastSquares) {
  for (const std::string &c : Exact().Words("cases")) {
    SCOPED_TRACE(c);
    const Case k = LoadCase(c);
    const std::string s = Report(Method(StatsProc::kRegression, 3), k.table);
    const auto coef = Exact().Values(c + "_stepcoef"), se = Exact().Values(c + "_se"), t = Exact().Values(c + "_t"),
               p = Exact().Values(c + "_p");
    std::vector<std::string> rows{"Intercept  "};
    std::vector<int> in;
    for (double v : Exact().Values(c + "_in"))
      if (v > 0)
        in.push_back(static_cast<int>(v));
    for (int j : in)
      rows.push_back("x" + std::to_string(j) + "  ");
    for (std::size_t r = 0; r < rows.size(); ++r) {
      SCOPED_TRACE(rows[r]);
      const auto w = Words(LineOf(s, rows[r]));
      ASSERT_EQ(w.size(), 5u) << s;
      EXPECT_TRUE(Figure(w[1], coef[r])) << s;
      EXPECT_TRUE(Figure(w[2], se[r])) << s;
      EXPECT_TRUE(Figure(w[3], t[r])) << s;
      EXPECT_TRUE(Figure(w[4], p[r])) << s;
    }
    // Df, SS, MS of the regression, of the residual, df and SS of the total.
    const auto a = Exact().Values(c + "_anova");
    const auto reg = Words(LineOf(s, "Regression    ")), res = Words(LineOf(s, "Residual  ")),
               tot = Words(LineOf(s, "Total     "));
    ASSERT_GE(reg.size(), 3u) << s;
    ASSERT_EQ(res.size(), 4u) << s;
    ASSERT_EQ(tot.size(), 3u) << s;
    EXPECT_EQ(std::stod(reg[1]), a[0]);
    EXPECT_TRUE(Figure(reg[2], a[1])) << s;
    EXPECT_EQ(std::stod(res[1]), a[3]);
    EXPECT_TRUE(Figure(res[2], a[4])) << s;
    EXPECT_TRUE(Figure(res[3], a[5])) << s;
    EXPECT_EQ(std::stod(tot[1]), a[6]);
    EXPECT_TRUE(Figure(tot[2], a[7])) << s;
    if (!in.empty()) {
      ASSERT_EQ(reg.size(), 6u) << s;
      EXPECT_TRUE(Figure(reg[3], a[2])) << s;
      EXPECT_TRUE(Figure(reg[4], Exact().Value(c + "_F"))) << s;
      EXPECT_TRUE(Figure(reg[5], Exact().Value(c + "_Fp"))) << s;
    }
    EXPECT_TRUE(Figure(Words(LineOf(s, "multiple R:"))[2], Exact().Value(c + "_R"))) << s;
    EXPECT_TRUE(Figure(Words(LineOf(s, "R-squared:"))[1], Exact().Value(c + "_stepR2"))) << s;
    const auto fitted = Exact().Values(c + "_fitted"), resid = Exact().Values(c + "_resid");
    const auto lines = Lines(s);
    auto at = std::find_if(lines.begin(), lines.end(), [](const std::string &l) { return l.rfind("   Case", 0) == 0; });
    ASSERT_NE(at, lines.end()) << s;
    at += 2;
    for (std::size_t i = 0; i < fitted.size(); ++i, ++at) {
      ASSERT_NE(at, lines.end()) << s;
      const auto w = Words(*at);
      ASSERT_EQ(w.size(), 3u) << *at;
      EXPECT_EQ(w[0], std::to_string(i + 1));
      EXPECT_TRUE(Figure(w[1], fitted[i])) << *at;
      EXPECT_TRUE(Figure(w[2], resid[i])) << *at;
    }
  }
}
