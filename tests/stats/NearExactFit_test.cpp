// Stepwise regression of fits that are nearly exact (R-squared within
// 4E-11 and 5E-15 of 1): every figure of the report against R's lm, its
// summary and anova (tests/data/stats/near_exact_fit.R). The residual sum
// of squares as 1 - R-squared kept few digits, and the standard errors,
// t and F built on it printed t 29668.91677 for 29668.55072.
#include "stats/StatsProc.h"

#include "ReportText.h"
#include "StatsFixture.h"
#include "util/StrUtil.h"

#include <gtest/gtest.h>

namespace {

using namespace ReportText;

const StatsFixture &R() {
  static const StatsFixture fx("near_exact_fit.txt");
  return fx;
}

TEST(NearExactFit, StepwiseReportPrintsTheFiguresOfLm) {
  for (const std::string c : {"line", "plane"}) {
    const std::size_t nX = c == "line" ? 1 : 2;
    std::vector<std::string> names{"y"};
    std::vector<std::vector<double>> cols{R().Values(c + "_y")};
    for (std::size_t j = 1; j <= nX; ++j) {
      names.push_back("x" + std::to_string(j));
      cols.push_back(R().Values(c + "_x" + std::to_string(j)));
    }
    const std::string s = Report(Method(StatsProc::kRegression, 3), Table(names, cols));
    const auto mean = Words(LineOf(s, " Mean"));
    ASSERT_EQ(mean.size(), nX + 2) << s;
    for (std::size_t j = 0; j <= nX; ++j)
      ExpectShows(mean[j + 1], R().Values(c + "_mean")[j], 4, c + " mean " + std::to_string(j));

    const auto coef = R().Values(c + "_coef"), se = R().Values(c + "_se"), t = R().Values(c + "_t"),
               p = R().Values(c + "_p");
    for (std::size_t j = 0; j <= nX; ++j) {
      const std::string sName = j ? names[j] + "  " : "Intercept  ";
      const auto w = Words(LineOf(s, sName));
      ASSERT_GE(w.size(), 5u) << s;
      ExpectShows(w[1], coef[j], 5, c + " coefficient " + sName);
      ExpectShows(w[2], se[j], 5, c + " SE " + sName);
      ExpectShows(w[3], t[j], 5, c + " t " + sName);
      ExpectP(w, 4, p[j], 5, c + " P " + sName);
    }

    const auto ss = R().Values(c + "_ss"), ms = R().Values(c + "_ms"), Fp = R().Values(c + "_Fp");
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
    ExpectShows(Words(LineOf(s, "multiple R:"))[2], R().Values(c + "_R")[0], 5, c + " multiple R");
    ExpectShows(Words(LineOf(s, "R-squared:"))[1], R().Values(c + "_R")[1], 5, c + " R-squared");

    const auto fit = R().Values(c + "_fitted"), e = R().Values(c + "_resid");
    for (std::size_t i = 0; i < fit.size(); ++i) {
      const auto w = Words(LineOf(s, StrUtil::PadStr(std::to_string(i + 1), 7, false) + " "));
      ASSERT_EQ(w.size(), 3u) << i;
      ExpectShows(w[1], fit[i], 5, c + " fitted " + std::to_string(i + 1));
      ExpectShows(w[2], e[i], 5, c + " residual " + std::to_string(i + 1));
    }
  }
}

} // namespace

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
