// Stepwise regression of fits that are nearly exact (R-squared within
// 4E-11 and 5E-15 of 1): every figure of the report against R's lm, its
// summary and anova (tests/data/stats/near_exact_fit.R). The residual sum
// of squares as 1 - R-squared kept few digits, and the standard errors,
// t and F built on it printed t 29668.91677 for 29668.55072. Noise some
// 1E-13 of y is checked against exact least squares instead
// (tests/data/stats/noise_on_offset.py): lm's own residuals of values near
// 1E+10 keep only some three digits.
#include "stats/StatsProc.h"

#include "ReportText.h"
#include "StatsFixture.h"
#include "util/StrUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {

using namespace ReportText;

const StatsFixture &R() {
  static const StatsFixture fx("near_exact_fit.txt");
  return fx;
}

// Every figure of the stepwise report of case c of fixture fx: the data's
// means, coefficients with their standard errors, t and P, the analysis of
// variance, multiple R and R-squared, fitted values and residuals.
void ExpectLmFigures(const StatsFixture &fx, const std::string &c) {
  const std::size_t nX = c == "plane" ? 2 : 1;
  std::vector<std::string> names{"y"};
  std::vector<std::vector<double>> cols{fx.Values(c + "_y")};
  for (std::size_t j = 1; j <= nX; ++j) {
    names.push_back("x" + std::to_string(j));
    cols.push_back(fx.Values(c + "_x" + std::to_string(j)));
  }
  const std::string s = Report(Method(StatsProc::kRegression, 3), Table(names, cols));
  const auto mean = Words(LineOf(s, " Mean"));
  ASSERT_EQ(mean.size(), nX + 2) << s;
  for (std::size_t j = 0; j <= nX; ++j)
    ExpectShows(mean[j + 1], fx.Values(c + "_mean")[j], 4, c + " mean " + std::to_string(j));

  const auto coef = fx.Values(c + "_coef"), se = fx.Values(c + "_se"), t = fx.Values(c + "_t"),
             p = fx.Values(c + "_p");
  for (std::size_t j = 0; j <= nX; ++j) {
    const std::string sName = j ? names[j] + "  " : "Intercept  ";
    const auto w = Words(LineOf(s, sName));
    ASSERT_GE(w.size(), 5u) << s;
    ExpectShows(w[1], coef[j], 5, c + " coefficient " + sName);
    ExpectShows(w[2], se[j], 5, c + " SE " + sName);
    ExpectShows(w[3], t[j], 5, c + " t " + sName);
    ExpectP(w, 4, p[j], 5, c + " P " + sName);
  }

  const auto ss = fx.Values(c + "_ss"), ms = fx.Values(c + "_ms"), Fp = fx.Values(c + "_Fp");
  const auto reg = Words(LineOf(s, "Regression  ")), res = Words(LineOf(s, "Residual  ")),
             tot = Words(LineOf(s, "Total  "));
  ASSERT_GE(reg.size(), 6u) << s;
  ASSERT_EQ(res.size(), 4u) << s;
  ASSERT_EQ(tot.size(), 3u) << s;
  EXPECT_EQ(reg[1], std::to_string(nX));
  ExpectShows(reg[2], ss[0], 4, c + " regression SS");
  ExpectShows(reg[3], ms[0], 4, c + " regression MS");
  ExpectShows(reg[4], Fp[0], 4, c + " F");
  ExpectP(reg, 5, Fp[1], 4, c + " P of F");
  EXPECT_EQ(res[1], std::to_string(cols[0].size() - nX - 1));
  ExpectShows(res[2], ss[1], 4, c + " residual SS");
  ExpectShows(res[3], ms[1], 4, c + " residual MS");
  ExpectShows(tot[2], ss[2], 4, c + " total SS");
  ExpectShows(Words(LineOf(s, "multiple R:"))[2], fx.Values(c + "_R")[0], 5, c + " multiple R");
  ExpectShows(Words(LineOf(s, "R-squared:"))[1], fx.Values(c + "_R")[1], 5, c + " R-squared");

  const auto fit = fx.Values(c + "_fitted"), e = fx.Values(c + "_resid");
  double yBig = 0;
  for (double v : cols[0])
    yBig = std::max(yBig, std::fabs(v));
  for (std::size_t i = 0; i < fit.size(); ++i) {
    const auto w = Words(LineOf(s, StrUtil::PadStr(std::to_string(i + 1), 7, false) + " "));
    ASSERT_EQ(w.size(), 3u) << i;
    ExpectShows(w[1], fit[i], 5, c + " fitted " + std::to_string(i + 1));
    // A residual within the rounding of y (64 units in the last place of
    // its largest value) prints as 0 in the column's decimals.
    if (std::fabs(e[i]) <= 64 * DBL_EPSILON * yBig)
      EXPECT_NEAR(std::stod(w[2]), e[i], 1e-5) << c << " residual " << i + 1 << ": " << w[2];
    else
      ExpectShows(w[2], e[i], 5, c + " residual " + std::to_string(i + 1));
  }
}

} // namespace

TEST(NearExactFit, StepwiseReportPrintsTheFiguresOfLm) {
  for (const char *c : {"line", "plane"})
    ExpectLmFigures(R(), c);
}

// y near 1E+10 and Unix time stamps near 1.7E+9 whose noise (4E-3, 2E-4)
// is some 1E-13 of y, below the rounding once taken as that of an exact
// fit: the residual sum was printed 0, with no standard error, t or P.
// Every figure against exact least squares of the data as written
// (tests/data/stats/noise_on_offset.py).
TEST(NearExactFit, NoiseFarBelowTheOffsetOfYIsNoExactFit) {
  const StatsFixture exact("noise_on_offset.txt");
  for (const char *c : {"offset", "stamps"})
    ExpectLmFigures(exact, c);
}

// y = 0.7 + 3x typed in decimals: the doubles leave residuals of a few
// units in the last place, which are no figures of the data. The fit is
// exact: residual sum 0, no standard errors, t or F.
TEST(NearExactFit, ExactFitLeavesNoResidualSum) {
  std::vector<double> x, y;
  for (int i = 1; i <= 10; ++i) {
    x.push_back(i / 10.0);
    y.push_back(0.7 + 3 * x.back());
  }
  const std::string s = Report(Method(StatsProc::kRegression, 3), Table({"y", "x"}, {y, x}));
  EXPECT_EQ(Words(LineOf(s, "Intercept  ")), (std::vector<std::string>{"Intercept", "0.70000"})) << s;
  EXPECT_EQ(Words(LineOf(s, "x  ")), (std::vector<std::string>{"x", "3.00000"}));
  EXPECT_EQ(Words(LineOf(s, "Regression  ")), (std::vector<std::string>{"Regression", "1", "7.4250", "7.4250"}));
  EXPECT_EQ(Words(LineOf(s, "Residual  ")), (std::vector<std::string>{"Residual", "8", "0.0000", "0.0000"}));
  EXPECT_EQ(Words(LineOf(s, "R-squared:"))[1], "1.00000");
}

// Exact lines typed in decimals whose doubles round a value far from 0:
// y = 1E+10 + x/3 holds its thirds to 1E-6, x = 1E+15 + k/10 its tenths
// to 1/16 (residuals near 0.1 of y = 5 + 2 (x - 1E+15)). Residuals within
// what that rounding makes of an exact line, case by case, are an exact
// fit: residual sum 0, no standard errors, t or F.
TEST(NearExactFit, RoundingOfValuesFarFromZeroIsAnExactFit) {
  const struct {
    const char *why;
    std::string table;
  } cases[] = {
      {"y = 1E+10 + x/3",
       "y\tx\n10000000000.333333\t1\n10000000000.666667\t2\n10000000001\t3\n10000000001.333333\t4\n"
       "10000000001.666667\t5\n10000000002\t6\n10000000002.333333\t7\n10000000002.666667\t8\n"},
      {"x = 1E+15 + k/10",
       "y\tx\n5\t1000000000000000\n5.2\t1000000000000000.1\n5.4\t1000000000000000.2\n5.6\t1000000000000000.3\n"
       "5.8\t1000000000000000.4\n6\t1000000000000000.5\n6.2\t1000000000000000.6\n6.4\t1000000000000000.7\n"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.why);
    const std::string s = Report(Method(StatsProc::kRegression, 3), c.table);
    const auto res = Words(LineOf(s, "Residual  "));
    EXPECT_EQ(res, (std::vector<std::string>{"Residual", "6", "0.0000", "0.0000"})) << s;
    EXPECT_EQ(Words(LineOf(s, "R-squared:"))[1], "1.00000");
    EXPECT_EQ(Words(LineOf(s, "x  ")).size(), 2u) << s; // no standard error, t or P
  }
}

// y = 3x + 7 at x near 1E+12, exact in doubles: both regressions print the
// intercept 7 (the stepwise one printed 6.99951, its coefficient's last
// bit times the mean of x), the slope 3 and no residual sum.
TEST(NearExactFit, ExactLineFarFromZeroKeepsItsIntercept) {
  std::vector<double> x, y;
  for (int i = 0; i < 15; ++i) {
    x.push_back(1e12 + 977.0 * i * i);
    y.push_back(3 * x.back() + 7);
  }
  const std::string table = Table({"y", "x"}, {y, x});
  const std::string sw = Report(Method(StatsProc::kRegression, 3), table);
  EXPECT_EQ(Words(LineOf(sw, "Intercept  ")), (std::vector<std::string>{"Intercept", "7.00000"})) << sw;
  EXPECT_EQ(Words(LineOf(sw, "x  ")), (std::vector<std::string>{"x", "3.00000"}));
  EXPECT_EQ(Words(LineOf(sw, "Residual  ")), (std::vector<std::string>{"Residual", "13", "0.0000", "0.0000"}));
  const std::string mr = Report(Method(StatsProc::kRegression, 1), table);
  EXPECT_EQ(Words(LineOf(mr, "Intercept")), (std::vector<std::string>{"Intercept", "7.000000"})) << mr;
  EXPECT_EQ(Words(LineOf(mr, "x ")), (std::vector<std::string>{"x", "3.000000"}));
}

// Multiple regression needs more observations than coefficients: y, x1
// and x2 on three rows fit exactly whatever the data (R-squared 1), so
// they are refused in words; four rows are a fit.
TEST(NearExactFit, MultipleRegressionRefusesAsManyObservationsAsCoefficients) {
  Ui::ScopedScriptedUi ui;
  StatsProc::StatsSettings s = Method(StatsProc::kRegression, 1);
  std::string sReport = "KEEP";
  EXPECT_FALSE(StatsProc::RunMethod(s, Table({"y", "x1", "x2"}, {{1, 5, 2}, {2, 1, 7}, {4, 3, 3}}), sReport, nullptr));
  EXPECT_EQ(sReport, "");
  ASSERT_EQ(ui->messages.size(), 1u);
  EXPECT_EQ(ui->messages[0].sPrompt, "Multiple regression of 2 variables needs more than 3 observations.");
  EXPECT_TRUE(
      StatsProc::RunMethod(s, Table({"y", "x1", "x2"}, {{1, 5, 2, 6}, {2, 1, 7, 3}, {4, 3, 3, 8}}), sReport, nullptr));
  EXPECT_NE(sReport.find("Number of observations: 4"), std::string::npos) << sReport;
}
