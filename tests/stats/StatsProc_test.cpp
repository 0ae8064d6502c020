// The statistics window's procedures run through RunMethod on tables made
// from the R fixtures: Mann-Whitney, Spearman, multiple and stepwise
// regression, LOWESS with its graph, PCA, cluster analysis with its tree.
#include "stats/StatsProc.h"

#include "StatsFixture.h"
#include "numeric/mNumRec_Rank.h"
#include "platform/GraphPort.h"
#include "platform/Progress.h"
#include "platform/ScriptedUi.h"
#include "trees/TreePlotPort.h"
#include "trees/mPatristic.h"
#include "util/ErrHandler.h"
#include "util/StrUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <sstream>

namespace {

using StatsProc::StatsSettings;

// A tab table with a header line from named columns of a fixture.
std::string Table(const StatsFixture &fx, const std::vector<std::string> &cols) {
  std::string s;
  for (std::size_t j = 0; j < cols.size(); ++j)
    s += (j ? "\t" : "") + cols[j];
  s += "\r\n";
  const std::size_t n = fx.Values(cols[0]).size();
  for (std::size_t i = 0; i < n; ++i) {
    std::vector<double> row;
    for (const std::string &c : cols)
      row.push_back(fx.Values(c)[i]);
    s += JoinValues(row, "\t") + "\r\n";
  }
  return s;
}

// The numbers on the report line that starts with sPrefix.
std::vector<double> NumbersOnLine(const std::string &sReport, const std::string &sPrefix) {
  const std::size_t a = sReport.find("\n" + sPrefix);
  EXPECT_NE(a, std::string::npos) << sPrefix;
  if (a == std::string::npos)
    return {};
  std::istringstream in(sReport.substr(a + 1 + sPrefix.size(), sReport.find('\r', a + 1) - a - 1 - sPrefix.size()));
  std::vector<double> v;
  double d;
  while (in >> d)
    v.push_back(d);
  return v;
}

StatsSettings Method(int iMajor, int iMinor, const std::string &sDV = "1-3") {
  StatsSettings s;
  s.iMajor = iMajor;
  s.iMinor = iMinor;
  s.sDVInd = sDV;
  return s;
}

TEST(StatsProcedures, MannWhitneyMatchesRExactPAndTheTieCorrectedP) {
  const StatsFixture fx("two_groups.txt");
  Ui::ScopedScriptedUi ui;
  for (const auto &[sA, sB, sW, sP] :
       {std::tuple{"a", "b", "wilcox_W", "wilcox_p"}, std::tuple{"c1", "c2", "wilcox2_W", "wilcox2_p"},
        std::tuple{"t1", "t2", "wilcox_ties_W", "wilcox_ties_p"}}) {
    // values in the third column, labels in the first
    std::string sData = "group\tid\tvalue\n";
    for (double v : fx.Values(sA))
      sData += "Wild type\tx\t" + JoinValues({v}, "") + "\n";
    for (double v : fx.Values(sB))
      sData += "Mutant\tx\t" + JoinValues({v}, "") + "\n";
    StatsSettings s = Method(StatsProc::kTwoGroup, 2, "3");
    std::string sReport;
    ASSERT_TRUE(StatsProc::RunMethod(s, sData, sReport, nullptr));
    const double n1n2 = static_cast<double>(fx.Values(sA).size() * fx.Values(sB).size());
    const double W = fx.Value(sW);
    EXPECT_EQ(NumbersOnLine(sReport, "U = "), std::vector<double>{std::max(W, n1n2 - W)});
    EXPECT_NEAR(NumbersOnLine(sReport, "p = ").at(0), fx.Value(sP), 6e-6);
    EXPECT_NE(sReport.find("Wild type"), std::string::npos);
    EXPECT_NE(sReport.find("Mutant"), std::string::npos);
    EXPECT_NE(sReport.find(std::string(sA) == "t1" ? "p from the normal approximation with tie and continuity"
                                                  : "p from the exact distribution of U (no tied values)."),
              std::string::npos)
        << sReport;
  }
  EXPECT_TRUE(ui->messages.empty());
}

TEST(StatsProcedures, MannWhitneyLabelColumnAndGroupCount) {
  Ui::ScopedScriptedUi ui;
  // values in the first column: the labels come from the second
  StatsSettings s = Method(StatsProc::kTwoGroup, 2, "1");
  std::string sReport;
  ASSERT_TRUE(StatsProc::RunMethod(s, "v\tg\n1\tA\n2\tA\n3\tB\n4\tB\n", sReport, nullptr));
  EXPECT_NE(sReport.find("U = "), std::string::npos);
  // three labels: refused, not pooled
  ASSERT_FALSE(StatsProc::RunMethod(s, "v\tg\n1\tA\n2\tB\n3\tC\n4\tB\n", sReport, nullptr));
  EXPECT_EQ(sReport, "");
  ASSERT_EQ(ui->messages.size(), 1u);
  EXPECT_EQ(ui->messages[0].sPrompt, "The label column holds 3 groups (A, B, C): the Mann-Whitney test compares exactly two.");
}

TEST(StatsProcedures, SpearmanMatchesRWithTies) {
  const StatsFixture fx("spearman.txt");
  Ui::ScopedScriptedUi ui;
  StatsSettings s = Method(StatsProc::kCorrelation, 1);
  std::string sReport;
  ASSERT_TRUE(StatsProc::RunMethod(s, Table(fx, {"x", "y"}), sReport, nullptr));
  EXPECT_EQ(NumbersOnLine(sReport, "SpearmanR    ").at(0), std::round(fx.Value("rho") * 1e4) / 1e4);
  // the same two variables in rows
  s.bVarInCol = false;
  s.bColHeader = false;
  s.bRowHeader = true;
  const std::string sRows = "x\t" + JoinValues(fx.Values("x"), "\t") + "\ny\t" + JoinValues(fx.Values("y"), "\t") + "\n";
  std::string sReport2;
  ASSERT_TRUE(StatsProc::RunMethod(s, sRows, sReport2, nullptr));
  EXPECT_EQ(sReport2, sReport);
  // the P value to more digits than the report shows
  auto x = fx.Values("x"), y = fx.Values("y");
  std::int32_t df = 0;
  double rs = 0, p = 0;
  std::string sNone;
  mNumRec::SpearmanRankCorr(x, y, 12, df, rs, p, false, sNone);
  EXPECT_NEAR(rs, fx.Value("rho"), 1e-12);
  EXPECT_NEAR(p, fx.Value("p"), 1e-8);
  // three variables: a message, no report
  ASSERT_FALSE(StatsProc::RunMethod(s, sRows + "z\t" + JoinValues(x, "\t") + "\n", sReport, nullptr));
  EXPECT_EQ(ui->messages.back().sPrompt, "Spearman correlation needs exactly two variables; the data hold 3.");
}

TEST(StatsProcedures, SpearmanGivesRAtEveryScale) {
  // Ranks tied values 1E-6 apart: from hp x 1E-6 on rho drifted from R's
  // -0.8946646 and from about 1E-8 every value was one tie and the run
  // stopped on division by zero. R's cor.test on four data sets of R with
  // the second column multiplied by 1 to 1E+100 (rank_scales.txt).
  const StatsFixture fx("rank_scales.txt");
  Ui::ScopedScriptedUi ui;
  for (const char *sSet : {"mtcars", "stackloss", "swiss", "savings"}) {
    for (const std::string &sScale : fx.Words("scales")) {
      const double scale = std::strtod(sScale.c_str(), nullptr);
      const std::string what = std::string(sSet) + " x " + sScale;
      std::vector<double> y = fx.Values(std::string(sSet) + "_y"), x = fx.Values(std::string(sSet) + "_x");
      for (double &v : x)
        v *= scale;
      const double rho = fx.Value(std::string(sSet) + "_rho_" + sScale);
      const double p = fx.Value(std::string(sSet) + "_p_" + sScale);
      std::string sData = "y\tx\n";
      for (std::size_t i = 0; i < y.size(); ++i)
        sData += JoinValues({y[i], x[i]}, "\t") + "\n";
      std::string sReport;
      StatsSettings s = Method(StatsProc::kCorrelation, 1);
      ASSERT_TRUE(StatsProc::RunMethod(s, sData, sReport, nullptr)) << what;
      EXPECT_EQ(NumbersOnLine(sReport, "SpearmanR    ").at(0), std::round(rho * 1e4) / 1e4) << what;
      EXPECT_NEAR(NumbersOnLine(sReport, "Prob(RS)     ").at(0), p, 5e-5) << what;
      std::int32_t df = 0;
      double rs = 0, pp = 0;
      std::string sNone;
      mNumRec::SpearmanRankCorr(y, x, static_cast<std::int32_t>(y.size()), df, rs, pp, false, sNone);
      EXPECT_NEAR(rs, rho, 1e-13) << what;
      EXPECT_NEAR(pp, p, 1e-6 * p) << what;
    }
  }
  EXPECT_TRUE(ui->messages.empty());
}

TEST(StatsProcedures, SpearmanRefusesAVariableWithoutVariationWithTheReason) {
  // Values in small units that differ are ranked; values that are all equal
  // are refused as such, in the window and by the routine itself.
  Ui::ScopedScriptedUi ui;
  StatsSettings s = Method(StatsProc::kCorrelation, 1);
  std::string sReport;
  ASSERT_TRUE(StatsProc::RunMethod(s, "y\tx\n1\t3e-9\n2\t1e-9\n3\t2e-9\n4\t4e-9\n", sReport, nullptr));
  EXPECT_EQ(NumbersOnLine(sReport, "SpearmanR    ").at(0), 0.4);
  // The refusal names the variable, from the header or the table's own
  // names.
  const struct {
    const char *sData;
    bool bColHeader;
    const char *sMessage;
  } flat[] = {
      {"y\tx\n1\t2e-9\n2\t2e-9\n3\t2e-9\n4\t2e-9\n", true,
       "Variable x does not vary: its rank correlation is not defined."},
      {"Length\tGC\n7\t0.5\n7\t0.4\n7\t0.6\n", true,
       "Variable Length does not vary: its rank correlation is not defined."},
      {"1\t5\n2\t5\n3\t5\n", false, "Variable V2 does not vary: its rank correlation is not defined."},
  };
  for (const auto &c : flat) {
    s.bColHeader = c.bColHeader;
    sReport = "old";
    EXPECT_FALSE(StatsProc::RunMethod(s, c.sData, sReport, nullptr));
    EXPECT_EQ(sReport, "");
  }
  ASSERT_EQ(ui->messages.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i)
    EXPECT_EQ(ui->messages[i].sPrompt, flat[i].sMessage);
  for (bool bYTied : {false, true}) {
    std::vector<double> a = {1, 2, 3, 4}, b(4, 2e-9);
    std::int32_t df = 0;
    double rs = 0, p = 0;
    std::string sNone;
    try {
      mNumRec::SpearmanRankCorr(bYTied ? a : b, bYTied ? b : a, 4, df, rs, p, false, sNone);
      ADD_FAILURE() << "all-equal values ranked";
    } catch (const OrvakError &e) {
      EXPECT_EQ(e.Number, 11);
      EXPECT_EQ(e.Description,
                std::string("Every ") + (bYTied ? "y" : "x") +
                    " value is the same: values that do not vary have no rank correlation.");
    }
  }
}

TEST(StatsProcedures, MultipleRegressionMatchesLmWithTheDependentVariableInside) {
  const StatsFixture fx("regression.txt");
  StatsSettings s = Method(StatsProc::kRegression, 1, "3");
  std::string sReport;
  ASSERT_TRUE(StatsProc::RunMethod(s, Table(fx, {"x1", "x2", "y", "x3", "x4"}), sReport, nullptr));
  const auto coef = fx.Values("full_coef");
  EXPECT_NEAR(NumbersOnLine(sReport, "Intercept ").at(0), coef[0], 2e-6);
  const char *names[] = {"x1 ", "x2 ", "x3 ", "x4 "};
  for (int j = 0; j < 4; ++j)
    EXPECT_NEAR(NumbersOnLine(sReport, names[j]).at(0), coef[j + 1], 2e-6) << names[j];
  EXPECT_NEAR(NumbersOnLine(sReport, "R-squared: ").at(0), fx.Value("full_r2"), 2e-6);
  EXPECT_NE(sReport.find("Multiple regression of y on 4 variables\r\n"), std::string::npos);
}

TEST(StatsProcedures, StepwiseRegressionKeepsTheModelStepKeeps) {
  const StatsFixture fx("regression.txt");
  ASSERT_EQ(fx.Words("step_terms"), (std::vector<std::string>{"x1", "x3"}));
  // the dependent variable last but one
  StatsSettings s = Method(StatsProc::kRegression, 3, "4");
  std::string sReport;
  ASSERT_TRUE(StatsProc::RunMethod(s, Table(fx, {"x1", "x2", "x3", "y", "x4"}), sReport, nullptr));
  const auto coef = fx.Values("step_coef");
  EXPECT_NEAR(NumbersOnLine(sReport, "Intercept  ").at(0), coef[0], 1e-5);
  EXPECT_NEAR(NumbersOnLine(sReport, "x1         ").at(0), coef[1], 1e-5);
  EXPECT_NEAR(NumbersOnLine(sReport, "x3         ").at(0), coef[2], 1e-5);
  EXPECT_EQ(NumbersOnLine(sReport, "x2         "), std::vector<double>{0});
  EXPECT_EQ(NumbersOnLine(sReport, "x4         "), std::vector<double>{0});
}

TEST(StatsProcedures, LowessTableAndGraphMatchR) {
  const StatsFixture fx("lowess.txt");
  GraphPort::ScopedRecordingPort graphs;
  StatsSettings s = Method(StatsProc::kRegression, 5, "2"); // y in the second column
  std::string sReport;
  ASSERT_TRUE(StatsProc::RunMethod(s, Table(fx, {"x", "y"}), sReport, nullptr));
  EXPECT_EQ(sReport.rfind("LOWESS output:", 0), 0u);
  ASSERT_EQ(graphs->graphCalls.size(), 1u);
  const auto &g = graphs->graphCalls[0];
  EXPECT_EQ(g.XName, "x");
  EXPECT_EQ(g.InLegend, (std::vector<std::string>{"y", "PredY"}));
  const auto want = fx.Values("fit_f025_iter2");
  ASSERT_EQ(g.XCount, 40);
  for (std::size_t i = 0; i < want.size(); ++i)
    EXPECT_NEAR(g.ZMatrix[i][1], want[i], 1e-10);
  // Every column of the table: x, y, PredictedY and Residual against R's
  // lowess, Weight against the bisquare weights of R's residuals after one
  // robustness pass (the weights of the last of the three passes).
  const auto x = fx.Values("x"), y = fx.Values("y"), w = fx.Values("weights_f025_iter2");
  for (std::size_t i = 0; i < want.size(); ++i) {
    const std::vector<double> row = NumbersOnLine(sReport, StrUtil::PadStr(std::to_string(i + 1), 6, true));
    ASSERT_EQ(row.size(), 5u) << i;
    EXPECT_NEAR(row[0], x[i], 5.1e-5);
    EXPECT_NEAR(row[1], y[i], 5.1e-5);
    EXPECT_NEAR(row[2], want[i], 5.1e-5) << i;
    EXPECT_NEAR(row[3], y[i] - want[i], 5.1e-5) << i;
    EXPECT_NEAR(row[4], w[i], 5.1e-5) << i;
  }
  // one point: refused with what is wrong, not "Error in LOWESS called in
  // DoLowess", for either smoother
  Ui::ScopedScriptedUi ui;
  for (bool bLinear : {true, false}) {
    s.bLinear = bLinear;
    ASSERT_FALSE(StatsProc::RunMethod(s, "x\ty\n1\t2\n", sReport, nullptr));
    EXPECT_EQ(ui->messages.back().sPrompt,
              "LOWESS smoothing needs at least two observations; the data hold 1 (y against x).");
  }
  EXPECT_EQ(sReport, "");
  EXPECT_EQ(graphs->graphCalls.size(), 1u);
}

TEST(StatsProcedures, PCAMatchesPrcompOnScaledData) {
  const StatsFixture fx("multivariate.txt");
  StatsSettings s = Method(StatsProc::kMultiExplore, 0);
  s.NumPC = 3;
  std::string sReport;
  ASSERT_TRUE(StatsProc::RunMethod(s, Table(fx, {"v1", "v2", "v3", "v4", "v5"}), sReport, nullptr));
  // The correlation matrix's rows against R's cor.
  for (int i = 2; i <= 5; ++i) {
    const auto r = fx.Values("cor" + std::to_string(i));
    const std::vector<double> row = NumbersOnLine(sReport, StrUtil::PadStr("v" + std::to_string(i), 10, true));
    ASSERT_EQ(row.size(), r.size()) << i;
    for (std::size_t j = 0; j < r.size(); ++j)
      EXPECT_NEAR(row[j], r[j], 5.1e-5) << "v" << i << " v" << j + 1;
  }
  const auto ev = fx.Values("eigenvalues");
  for (int k = 0; k < 5; ++k)
    EXPECT_NEAR(NumbersOnLine(sReport, "PC" + StrUtil::FormatNumWidth(k + 1, 3, 0)).at(0), ev[k], 6e-5);
  for (int j = 0; j < 5; ++j) {
    const auto row = NumbersOnLine(sReport, StrUtil::PadStr("v" + std::to_string(j + 1), 20, true));
    ASSERT_EQ(row.size(), 3u);
    for (int k = 0; k < 3; ++k) {
      const auto pc = fx.Values("pc" + std::to_string(k + 1));
      // eigenvectors are defined up to their sign
      const double sign = fx.Values("pc" + std::to_string(k + 1))[0] *
                                  NumbersOnLine(sReport, StrUtil::PadStr("v1", 20, true))[k] < 0 ? -1 : 1;
      EXPECT_NEAR(sign * row[k], pc[j], 6e-5) << "v" << j + 1 << " PC" << k + 1;
    }
  }
}

// A covariance PCA of USArrests with UrbanPop in units of 1E-9 (R:
// tests/data/stats/small_figures.R): every cell of the covariance matrix
// shows its own value, UrbanPop's in exponent form, the others with 4
// decimals in columns as wide as the largest needs (they printed as 0.0000
// beside the variance of Assault).
TEST(StatsProcedures, CovariancePcaShowsEachCovarianceInItsOwnValue) {
  const StatsFixture fx("small_figures.txt");
  StatsSettings s = Method(StatsProc::kMultiExplore, 0);
  s.bCorr = false;
  s.NumPC = 2;
  std::string sData = "Murder\tAssault\tUrbanPop\tRape\r\n";
  for (int i = 1; i <= 50; ++i)
    sData += JoinValues(fx.Values("usa_" + std::to_string(i)), "\t") + "\r\n";
  Ui::ScopedScriptedUi ui;
  std::string sReport;
  ASSERT_TRUE(StatsProc::RunMethod(s, sData, sReport, nullptr));
  EXPECT_TRUE(ui->messages.empty());
  auto cell = [](const std::string &t) { return std::string(11 - t.size(), ' ') + t; };
  auto dec = [](double v) { return StrUtil::FormatNumWidth(v, 11, 4); };
  const auto c1 = fx.Values("usa_cov_1"), c2 = fx.Values("usa_cov_2"), c4 = fx.Values("usa_cov_4");
  EXPECT_NE(sReport.find("Covariance matrix:\r\n"
                         "Murder   " + dec(c1[0]) + "\r\n" +
                         "Assault  " + dec(c2[0]) + dec(c2[1]) + "\r\n" +
                         "UrbanPop " + cell("4.3862E-09") + cell("3.1228E-07") + cell("2.0952E-16") + "\r\n" +
                         "Rape     " + dec(c4[0]) + dec(c4[1]) + cell("5.5768E-08") + dec(c4[3]) + "\r\n"),
            std::string::npos)
      << sReport;
  const auto c3 = fx.Values("usa_cov_3");
  EXPECT_NEAR(c3[0], 4.3862e-09, 5e-14);
  EXPECT_NEAR(c3[1], 3.1228e-07, 5e-12);
  EXPECT_NEAR(c3[2], 2.0952e-16, 5e-21);
  EXPECT_NEAR(c4[2], 5.5768e-08, 5e-13);
}

TEST(StatsProcedures, ClusterTreeMatchesHclustAverage) {
  const StatsFixture fx("multivariate.txt");
  TreePlotPort::ScopedRecordingPort trees;
  StatsSettings s = Method(StatsProc::kMultiExplore, 2);
  std::string sReport;
  ASSERT_TRUE(StatsProc::RunMethod(s, Table(fx, {"v1", "v2", "v3", "v4", "v5"}), sReport, nullptr));
  ASSERT_EQ(trees->trees.size(), 1u);
  EXPECT_EQ(trees->trees[0].sTree, sReport);
  std::int32_t n = 0;
  std::vector<double> d;
  std::vector<std::string> names;
  std::string sErr;
  ASSERT_TRUE(mPatristic::GetPatristicDist(sReport, n, d, names, sErr, false, 0));
  ASSERT_EQ(n, 5);
  auto index = [&](const std::string &nm) { return static_cast<std::size_t>(std::find(names.begin(), names.end(), nm) - names.begin()); };
  for (int i = 2; i <= 5; ++i) {
    const auto coph = fx.Values("coph" + std::to_string(i));
    for (int j = 1; j < i; ++j) {
      std::size_t a = index("v" + std::to_string(i)), b = index("v" + std::to_string(j));
      if (a < b)
        std::swap(a, b);
      EXPECT_NEAR(d[a * 5 + b], coph[j - 1], 1e-7) << "v" << i << " v" << j;
    }
  }
}

// The regression table of regression.txt with x1..x4 (bX) or y multiplied
// by s, the dependent variable third.
std::string ScaledRegressionTable(const StatsFixture &fx, double s, bool bX) {
  std::string t = "x1\tx2\ty\tx3\tx4\n";
  for (std::size_t i = 0; i < fx.Values("y").size(); ++i) {
    std::vector<double> row;
    for (const char *c : {"x1", "x2", "y", "x3", "x4"})
      row.push_back(fx.Values(c)[i] * ((std::string(c) == "y") != bX ? s : 1.0));
    t += JoinValues(row, "\t") + "\n";
  }
  return t;
}

// Whether a and b agree to rel relative to b.
::testing::AssertionResult Rel(double a, double b, double rel) {
  if (std::fabs(a - b) <= rel * std::fabs(b))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << a << " vs " << b;
}

TEST(StatsProcedures, ColumnsInSmallUnitsGiveTheRegressionsOfR) {
  // x1..x4 near 1E-9 were refused as "linearly dependent" by multiple
  // regression; near 1E-200 stepwise regression stopped on "Division by
  // zero". R's lm and step on the scaled columns (scaled.txt; at 1e-200,
  // where R's step still fits, the numbers of the unscaled data, which do
  // not depend on the units).
  const StatsFixture fx("regression.txt"), sc("scaled.txt");
  Ui::ScopedScriptedUi ui;
  for (int k : {9, 100, 200}) {
    const double s = std::pow(10.0, -k);
    const std::string sfx = "_e" + std::to_string(k);
    auto want = [&](const std::string &sName, std::size_t j, bool bSlope) {
      if (k != 200)
        return sc.Values(sName + sfx)[j];
      return fx.Values(sName)[j] / (bSlope ? s : 1.0);
    };
    std::string sReport;
    StatsSettings mr = Method(StatsProc::kRegression, 1, "3");
    ASSERT_TRUE(StatsProc::RunMethod(mr, ScaledRegressionTable(fx, s, true), sReport, nullptr)) << k;
    EXPECT_TRUE(Rel(NumbersOnLine(sReport, "Intercept ").at(0), want(k == 200 ? "full_coef" : "lm_coef", 0, false), 2e-6));
    const char *names[] = {"x1 ", "x2 ", "x3 ", "x4 "};
    for (std::size_t j = 0; j < 4; ++j)
      EXPECT_TRUE(Rel(NumbersOnLine(sReport, names[j]).at(0), want(k == 200 ? "full_coef" : "lm_coef", j + 1, true), 2e-6))
          << k << " " << names[j];
    EXPECT_NEAR(NumbersOnLine(sReport, "R-squared: ").at(0), fx.Value("full_r2"), 2e-6);
    // The response in small units: coefficients such as 3.1E-09 keep their
    // digits in the report.
    ASSERT_TRUE(StatsProc::RunMethod(mr, ScaledRegressionTable(fx, s, false), sReport, nullptr)) << k;
    for (std::size_t j = 0; j < 4; ++j)
      EXPECT_TRUE(Rel(NumbersOnLine(sReport, names[j]).at(0),
                      k == 200 ? fx.Values("full_coef")[j + 1] * s : sc.Values("lmy_coef" + sfx)[j + 1], 2e-6))
          << k << " " << names[j];

    // The stepwise report prints its coefficients in 12 characters: 4 to 6
    // digits of numbers such as 3.09343E+09 (the engine's tests check more).
    StatsSettings sw = Method(StatsProc::kRegression, 3, "3");
    ASSERT_TRUE(StatsProc::RunMethod(sw, ScaledRegressionTable(fx, s, true), sReport, nullptr)) << k;
    EXPECT_NEAR(NumbersOnLine(sReport, "R-squared:").at(0), fx.Value("step_r2"), 1e-5);
    EXPECT_TRUE(Rel(NumbersOnLine(sReport, "x1         ").at(0), want("step_coef", 1, true), 1e-3)) << k;
    EXPECT_TRUE(Rel(NumbersOnLine(sReport, "x3         ").at(0), want("step_coef", 2, true), 1e-3)) << k;
    EXPECT_EQ(NumbersOnLine(sReport, "x2         "), std::vector<double>{0});
  }
  EXPECT_TRUE(ui->messages.empty());
}

// The words of the report line that starts with sPrefix (after it).
std::vector<std::string> WordsOnLine(const std::string &sReport, const std::string &sPrefix) {
  const std::size_t a = sReport.find("\n" + sPrefix);
  EXPECT_NE(a, std::string::npos) << sPrefix;
  if (a == std::string::npos)
    return {};
  std::istringstream in(sReport.substr(a + 1 + sPrefix.size(), sReport.find('\r', a + 1) - a - 1 - sPrefix.size()));
  std::vector<std::string> v;
  std::string w;
  while (in >> w)
    v.push_back(w);
  return v;
}

// A printed number over 10^iShift10, read from its text so that figures
// beyond the range of a double ("3.0211E-397") can be checked: the value
// of "3.0211E-397" over 10^-400 is 3021.1.
double Unshifted(const std::string &sWord, int iShift10) {
  const std::size_t e = sWord.find('E');
  if (e == std::string::npos)
    return std::strtod(sWord.c_str(), nullptr) * std::pow(10.0, -iShift10);
  return std::strtod(sWord.substr(0, e).c_str(), nullptr) * std::pow(10.0, std::stoi(sWord.substr(e + 1)) - iShift10);
}

// One unit of the last digit of a printed number over 10^iShift10
// ("3.09E-09": 1E-11).
double LastDigit(const std::string &sWord, int iShift10) {
  const std::size_t e = sWord.find('E'), p = sWord.find('.');
  const int dec = p == std::string::npos ? 0 : static_cast<int>((e == std::string::npos ? sWord.size() : e) - p - 1);
  return std::pow(10.0, (e == std::string::npos ? 0 : std::stoi(sWord.substr(e + 1))) - dec - iShift10);
}

// sWord, a printed figure over 10^iShift10, is want rounded to the digits
// printed, and those digits resolve dSize (the figure's own size, or its
// column's) to dRel at least: 0.00000 is no print of 3.09E-09.
void ExpectPrinted(const std::string &sWord, int iShift10, double want, const std::string &sWhat, double dSize = 0,
                   double dRel = 2e-3) {
  const double unit = LastDigit(sWord, iShift10);
  EXPECT_LE(std::fabs(Unshifted(sWord, iShift10) - want), 0.51 * unit) << sWhat << ": " << sWord << " vs " << want;
  EXPECT_LE(unit, dRel * (dSize > 0 ? dSize : std::fabs(want))) << sWhat << ": " << sWord;
}

TEST(StatsProcedures, StepwiseReportKeepsTheDigitsOfFiguresInAnyUnits) {
  // y times 1E-9, 1E-100 or 1E-200 printed every coefficient, standard
  // deviation, sum of squares, mean square, fitted value and residual as
  // 0.00000, and x1 times 1E+100 a coefficient of 0.00000, which the
  // report's own note reads as excluded. R's lm of the model kept (y on x1
  // and x3) on the scaled data (stepwise_scaled.txt); at 1E-200, where R's
  // sums of squares underflow, its figures of the unscaled data shifted by
  // 200 or 400 decimal places.
  const StatsFixture fx("regression.txt"), sc("stepwise_scaled.txt");
  Ui::ScopedScriptedUi ui;
  struct Case {
    const char *sCol;
    int k10;          // the column times 10^k10
    const char *sRef; // the R fits
    int shift;        // R's figures in the units of y over 10^shift
  };
  for (const Case &c : {Case{"y", -9, "y_e9", 0}, Case{"y", -100, "y_e100", 0}, Case{"y", -200, "y_e0", -200},
                        Case{"x1", 100, "x1_e100", 0}}) {
    const std::string what = std::string(c.sCol) + " x 1E" + std::to_string(c.k10);
    const std::string ref = c.sRef;
    std::string sData = "x1\tx2\ty\tx3\tx4\n";
    for (std::size_t i = 0; i < fx.Values("y").size(); ++i) {
      std::vector<double> row;
      for (const char *col : {"x1", "x2", "y", "x3", "x4"})
        row.push_back(fx.Values(col)[i] * (std::string(col) == c.sCol ? std::pow(10.0, c.k10) : 1.0));
      sData += JoinValues(row, "\t") + "\n";
    }
    StatsSettings sw = Method(StatsProc::kRegression, 3, "3");
    std::string sReport;
    ASSERT_TRUE(StatsProc::RunMethod(sw, sData, sReport, nullptr)) << what;
    auto near = [&](const std::string &sWord, int shift, double want, const std::string &sWhat, double dSize = 0,
                    double dRel = 2e-3) { ExpectPrinted(sWord, shift, want, what + " " + sWhat, dSize, dRel); };
    // Coefficient and Std Dev keep 5 digits; T and P as they were.
    const char *rows[] = {"Intercept  ", "x1         ", "x3         "};
    for (std::size_t j = 0; j < 3; ++j) {
      const auto w = WordsOnLine(sReport, rows[j]);
      ASSERT_EQ(w.size(), 4u) << what << " " << rows[j];
      near(w[0], c.shift, sc.Values(ref + "_coef")[j], std::string(rows[j]) + "coefficient");
      near(w[1], c.shift, sc.Values(ref + "_se")[j], std::string(rows[j]) + "std dev");
      EXPECT_NEAR(std::strtod(w[2].c_str(), nullptr), sc.Values(ref + "_t")[j], 6e-6) << what << rows[j];
      EXPECT_NEAR(std::strtod(w[3].c_str(), nullptr), sc.Values(ref + "_p")[j], 6e-6) << what << rows[j];
    }
    // Excluded variables alone show a coefficient of 0.
    for (const char *x : {"x2         ", "x4         "})
      EXPECT_EQ(WordsOnLine(sReport, x), std::vector<std::string>{"0.00000"}) << what << x;
    // Sums of squares and mean squares, in the squared units of y.
    const auto ss = sc.Values(ref + "_ss"), ms = sc.Values(ref + "_ms");
    const auto reg = WordsOnLine(sReport, "Regression  "), res = WordsOnLine(sReport, "Residual  "),
               tot = WordsOnLine(sReport, "Total     ");
    ASSERT_EQ(reg.size(), 5u) << what;
    ASSERT_EQ(res.size(), 3u) << what;
    ASSERT_EQ(tot.size(), 2u) << what;
    near(reg[1], 2 * c.shift, ss[0], "SS regression");
    near(reg[2], 2 * c.shift, ms[0], "MS regression");
    near(res[1], 2 * c.shift, ss[1], "SS residual");
    near(res[2], 2 * c.shift, ms[1], "MS residual");
    near(tot[1], 2 * c.shift, ss[2], "SS total");
    // Fitted values and residuals, case by case.
    const auto fit = sc.Values(ref + "_fitted"), resid = sc.Values(ref + "_resid");
    const double fitSize = std::fabs(
        *std::max_element(fit.begin(), fit.end(), [](double a, double b) { return std::fabs(a) < std::fabs(b); }));
    for (std::size_t i = 0; i < fit.size(); ++i) {
      const auto w = WordsOnLine(sReport, StrUtil::PadStr(std::to_string(i + 1), 7, false));
      ASSERT_EQ(w.size(), 2u) << what << " case " << i + 1;
      near(w[0], c.shift, fit[i], "fitted " + std::to_string(i + 1), fitSize);
      near(w[1], c.shift, resid[i], "residual " + std::to_string(i + 1), fitSize);
    }
    // The column that was scaled, in the table of values and its mean.
    const auto mean = WordsOnLine(sReport, " Mean");
    ASSERT_EQ(mean.size(), 5u) << what;
    const std::size_t col = std::string(c.sCol) == "y" ? 4 : 0;
    const auto v = fx.Values(c.sCol);
    // (9 characters: two digits of 6.9E-100 or 3.8E+100)
    near(mean[col], c.k10, std::accumulate(v.begin(), v.end(), 0.0) / static_cast<double>(v.size()), "mean", 0, 0.03);
  }
  EXPECT_TRUE(ui->messages.empty());
}

TEST(StatsProcedures, SiblingReportsKeepTheDigitsOfFiguresInAnyUnits) {
  // The t test and ANOVA, Mann-Whitney and LOWESS reports of data in small
  // units printed means, variances, standard errors, sums of squares, fits
  // and residuals as 0.0000 (the Mann-Whitney SD as 0 from 1E-6 on), and
  // from 1E-100 the t test stopped on an invalid argument. R's figures
  // (two_groups.txt, anova.txt, lowess.txt) times 10^k and 10^2k; T, F,
  // DF and P as R's.
  const StatsFixture tg("two_groups.txt"), av("anova.txt"), lw("lowess.txt");
  Ui::ScopedScriptedUi ui;
  for (int k : {-9, -100, -200, 100}) {
    const double s = std::pow(10.0, k);
    const std::string what = "x 1E" + std::to_string(k);
    auto blocks = [&](const StatsFixture &fx, const std::vector<std::string> &names) {
      std::string t;
      for (const std::string &g : names) {
        std::vector<double> v = fx.Values(g);
        for (double &x : v)
          x *= s;
        t += ">" + g + "\n" + JoinValues(v, " ") + "\n";
      }
      return t;
    };
    std::string sReport;
    // Two groups: the t test.
    StatsSettings st = Method(StatsProc::kANOVA, 0);
    ASSERT_TRUE(StatsProc::RunMethod(st, blocks(tg, {"a", "b"}), sReport, nullptr)) << what;
    const auto means = tg.Values("means"), vars = tg.Values("variances");
    for (std::size_t g = 0; g < 2; ++g) {
      ExpectPrinted(WordsOnLine(sReport, "Mean           ").at(g), k, means[g], what + " t-test mean");
      ExpectPrinted(WordsOnLine(sReport, "Variance       ").at(g), 2 * k, vars[g], what + " variance", vars[1]);
    }
    ExpectPrinted(WordsOnLine(sReport, "Pooled SE      ").at(0), k, tg.Value("pooled_se"), what + " pooled SE");
    EXPECT_NEAR(NumbersOnLine(sReport, "T[1]           ").at(0), tg.Value("pooled_t"), 6e-5) << what;
    EXPECT_NEAR(NumbersOnLine(sReport, "p[1]           ").at(0), tg.Value("pooled_p"), 6e-5) << what;
    EXPECT_NEAR(NumbersOnLine(sReport, "T[2]           ").at(0), tg.Value("welch_t"), 6e-5) << what;
    EXPECT_NEAR(NumbersOnLine(sReport, "DF[2]          ").at(0), tg.Value("welch_df"), 6e-5) << what;
    EXPECT_NEAR(NumbersOnLine(sReport, "p[2]           ").at(0), tg.Value("welch_p"), 6e-5) << what;

    // Four groups: the analysis of variance.
    ASSERT_TRUE(StatsProc::RunMethod(st, blocks(av, {"g1", "g2", "g3", "g4"}), sReport, nullptr)) << what;
    const auto ss = av.Values("ss"), ms = av.Values("ms");
    const auto model = WordsOnLine(sReport, "Model "), error = WordsOnLine(sReport, "Error "),
               total = WordsOnLine(sReport, "Total ");
    ASSERT_EQ(model.size(), 5u) << what;
    ASSERT_EQ(error.size(), 3u) << what;
    ExpectPrinted(model[1], 2 * k, ss[0], what + " SS model");
    ExpectPrinted(model[2], 2 * k, ms[0], what + " MS model");
    ExpectPrinted(error[1], 2 * k, ss[1], what + " SS error");
    ExpectPrinted(error[2], 2 * k, ms[1], what + " MS error");
    ExpectPrinted(total.at(1), 2 * k, ss[0] + ss[1], what + " SS total");
    EXPECT_NEAR(std::strtod(model[3].c_str(), nullptr), av.Value("F"), 6e-4) << what;
    for (int g = 1; g <= 4; ++g) {
      const auto mom = av.Values("mom" + std::to_string(g));
      const auto w = WordsOnLine(sReport, StrUtil::PadStr("g" + std::to_string(g), 20, true));
      ASSERT_EQ(w.size(), 5u) << what << " g" << g;
      ExpectPrinted(w[1], k, mom[0], what + " group mean", 0, 5e-3);
      ExpectPrinted(w[2], k, mom[1], what + " group SD", 0, 5e-3);
      EXPECT_NEAR(std::strtod(w[3].c_str(), nullptr), mom[2], 6e-4) << what;
    }

    // Mann-Whitney: the means and standard deviations of its groups.
    std::string sMW = "group\tvalue\n";
    for (const char *g : {"a", "b"})
      for (double v : tg.Values(g))
        sMW += std::string(g) + "\t" + JoinValues({v * s}, "") + "\n";
    StatsSettings mw = Method(StatsProc::kTwoGroup, 2, "2");
    ASSERT_TRUE(StatsProc::RunMethod(mw, sMW, sReport, nullptr)) << what;
    for (std::size_t g = 0; g < 2; ++g) {
      ExpectPrinted(WordsOnLine(sReport, "Mean  ").at(g), k, means[g], what + " Mann-Whitney mean");
      ExpectPrinted(WordsOnLine(sReport, "Std   ").at(g), k, std::sqrt(vars[g]), what + " Mann-Whitney SD");
    }
    EXPECT_EQ(NumbersOnLine(sReport, "U = "),
              std::vector<double>{std::max(tg.Value("wilcox_W"), 63 - tg.Value("wilcox_W"))});

    // LOWESS of y in small or large units: the fit and residuals.
    GraphPort::ScopedRecordingPort graphs;
    std::string sLw = "x\ty\n";
    const auto x = lw.Values("x"), y = lw.Values("y"), fit = lw.Values("fit_f025_iter2");
    for (std::size_t i = 0; i < x.size(); ++i)
      sLw += JoinValues({x[i], y[i] * s}, "\t") + "\n";
    StatsSettings lo = Method(StatsProc::kRegression, 5, "2");
    ASSERT_TRUE(StatsProc::RunMethod(lo, sLw, sReport, nullptr)) << what;
    const double ySize = *std::max_element(y.begin(), y.end());
    for (std::size_t i = 0; i < x.size(); ++i) {
      const auto w = WordsOnLine(sReport, StrUtil::PadStr(std::to_string(i + 1), 6, true));
      ASSERT_EQ(w.size(), 5u) << what << " " << i;
      ExpectPrinted(w[2], k, fit[i], what + " LOWESS fit " + std::to_string(i + 1), ySize);
      ExpectPrinted(w[3], k, y[i] - fit[i], what + " LOWESS residual " + std::to_string(i + 1), ySize);
    }
  }
  EXPECT_TRUE(ui->messages.empty());
}

TEST(StatsProcedures, ColumnsInSmallUnitsGiveThePCAAndTreeOfR) {
  // v2 and v4 multiplied by 1E-9, 1E-100 and 1E-200: from 1E-100 on the
  // correlation matrix was printed as zeros and the tree changed. R's cor,
  // prcomp(scale. = TRUE) and hclust on the scaled columns (scaled.txt); at
  // 1e-200, where R's cor gives NA, those of the unscaled data.
  const StatsFixture fx("multivariate.txt"), sc("scaled.txt");
  for (int k : {9, 100, 200}) {
    const double s = std::pow(10.0, -k);
    const std::string sfx = k == 200 ? "" : "_e" + std::to_string(k);
    std::string sData = "v1\tv2\tv3\tv4\tv5\n";
    for (std::size_t i = 0; i < fx.Values("v1").size(); ++i)
      sData += JoinValues({fx.Values("v1")[i], fx.Values("v2")[i] * s, fx.Values("v3")[i], fx.Values("v4")[i] * s,
                           fx.Values("v5")[i]},
                          "\t") +
               "\n";
    const StatsFixture &ref = k == 200 ? fx : sc;
    StatsSettings pca = Method(StatsProc::kMultiExplore, 0);
    std::string sReport;
    ASSERT_TRUE(StatsProc::RunMethod(pca, sData, sReport, nullptr)) << k;
    for (int i = 2; i <= 5; ++i) {
      const auto r = ref.Values("cor" + std::to_string(i) + sfx);
      const std::vector<double> row = NumbersOnLine(sReport, StrUtil::PadStr("v" + std::to_string(i), 10, true));
      ASSERT_EQ(row.size(), r.size()) << k << " v" << i;
      for (std::size_t j = 0; j < r.size(); ++j)
        EXPECT_NEAR(row[j], r[j], 5.1e-5) << k << " v" << i << " v" << j + 1;
    }
    const auto ev = ref.Values("eigenvalues" + sfx);
    for (int c = 0; c < 5; ++c)
      EXPECT_NEAR(NumbersOnLine(sReport, "PC" + StrUtil::FormatNumWidth(c + 1, 3, 0)).at(0), ev[c], 6e-5) << k;

    TreePlotPort::ScopedRecordingPort trees;
    StatsSettings cl = Method(StatsProc::kMultiExplore, 2);
    ASSERT_TRUE(StatsProc::RunMethod(cl, sData, sReport, nullptr)) << k;
    std::int32_t n = 0;
    std::vector<double> d;
    std::vector<std::string> names;
    std::string sErr;
    ASSERT_TRUE(mPatristic::GetPatristicDist(sReport, n, d, names, sErr, false, 0));
    auto index = [&](const std::string &nm) {
      return static_cast<std::size_t>(std::find(names.begin(), names.end(), nm) - names.begin());
    };
    for (int i = 2; i <= 5; ++i) {
      const auto coph = ref.Values("coph" + std::to_string(i) + sfx);
      for (int j = 1; j < i; ++j) {
        std::size_t a = index("v" + std::to_string(i)), b = index("v" + std::to_string(j));
        if (a < b)
          std::swap(a, b);
        EXPECT_NEAR(d[a * 5 + b], coph[j - 1], 1e-7) << k << " v" << i << " v" << j;
      }
    }
  }
}

TEST(StatsProcedures, ValuesTooLargeForSumsOfSquaresAreRefusedWithTheReason) {
  // +-1e308: every method that forms sums of squares says so and names the
  // variable, instead of stopping with a bare arithmetic error.
  const std::string sData = "y\tx1\tx2\n1e308\t-1e308\t3\n-1e308\t1e308\t4\n0\t5\t1\n5\t-3\t9\n7\t1e307\t2\n";
  struct Case {
    int iMajor, iMinor;
    const char *sDV, *sVariable;
  };
  for (const Case &c : {Case{StatsProc::kRegression, 1, "1", "y"}, Case{StatsProc::kRegression, 3, "1", "x1"},
                        Case{StatsProc::kRegression, 4, "1", "y"}, Case{StatsProc::kMultiExplore, 0, "1", "y"},
                        Case{StatsProc::kMultiExplore, 2, "1", "y"}}) {
    Ui::ScopedScriptedUi ui;
    TreePlotPort::ScopedRecordingPort trees;
    StatsSettings s = Method(c.iMajor, c.iMinor, c.sDV);
    std::string sReport = "old";
    EXPECT_FALSE(StatsProc::RunMethod(s, sData, sReport, nullptr)) << c.iMajor << " " << c.iMinor;
    EXPECT_EQ(sReport, "");
    ASSERT_EQ(ui->messages.size(), 1u);
    EXPECT_EQ(ui->messages[0].sPrompt,
              "The values of " + std::string(c.sVariable) +
                  " are too large for this method (the largest has magnitude 1E+308): their sums of squares pass the "
                  "largest number a double holds, about 1.8E+308. Divide them by a power of ten and run again.");
  }
  // PCA on covariances and the Mann-Whitney means alike.
  Ui::ScopedScriptedUi ui;
  StatsSettings pca = Method(StatsProc::kMultiExplore, 0);
  pca.bCorr = false;
  std::string sReport;
  EXPECT_FALSE(StatsProc::RunMethod(pca, sData, sReport, nullptr));
  StatsSettings mw = Method(StatsProc::kTwoGroup, 2, "2");
  EXPECT_FALSE(StatsProc::RunMethod(mw, "g\tv\nA\t1e200\nA\t2\nB\t3\nB\t4\n", sReport, nullptr));
  ASSERT_EQ(ui->messages.size(), 2u);
  EXPECT_EQ(ui->messages[1].sPrompt.rfind("The values of group A are too large for this method", 0), 0u);
  // Just below the limit the methods run.
  EXPECT_TRUE(StatsProc::RunMethod(mw, "g\tv\nA\t1e150\nA\t2\nB\t3\nB\t4\n", sReport, nullptr));
}

TEST(StatsProcedures, LowessOfExtremeValuesKeepsItsColumnsApart) {
  GraphPort::ScopedRecordingPort graphs;
  Ui::ScopedScriptedUi ui;
  StatsSettings s = Method(StatsProc::kRegression, 5, "1"); // y first, x second
  std::string sReport;
  ASSERT_TRUE(StatsProc::RunMethod(s, "y\tx\n1e308\t-1e308\n-1e308\t1e308\n0\t5\n5\t-3\n7\t1e307\n", sReport, nullptr));
  EXPECT_EQ(sReport.find("NaN"), std::string::npos);
  EXPECT_EQ(sReport.find("Inf"), std::string::npos);
  // Row 1: x = -1e308, y = 1e308, fitted and residual, weight; each column 14 wide.
  EXPECT_NE(sReport.find("\r\n1       -1.0000E+308   1.0000E+308"), std::string::npos) << sReport;
  std::size_t rows = 0;
  for (std::size_t a = 0, b; (b = sReport.find("\r\n", a)) != std::string::npos; a = b + 2)
    if (sReport[a] >= '1' && sReport[a] <= '5' && b - a == 76)
      ++rows;
  EXPECT_EQ(rows, 5u);
  // No axis spans -1e308 to 1e308: the table without its graph, and why.
  EXPECT_TRUE(graphs->graphCalls.empty());
  EXPECT_NE(sReport.find("The graph is not drawn: its values span more than the largest number a double holds"),
            std::string::npos);
  ASSERT_TRUE(StatsProc::RunMethod(s, "y\tx\n1e300\t-1e300\n-1e300\t1e300\n0\t5\n5\t-3\n", sReport, nullptr));
  EXPECT_EQ(graphs->graphCalls.size(), 1u);
  // Residuals beyond the double range: refused, with the reason. (The
  // smoother over all five points leaves residuals of 1.16 times the
  // values, 1.86E+308.)
  s.F = 1;
  EXPECT_FALSE(StatsProc::RunMethod(s, "y\tx\n1.6e308\t-1\n-1.6e308\t0\n1.6e308\t1\n-1.6e308\t2\n1.6e308\t3\n",
                                    sReport, nullptr));
  EXPECT_NE(ui->messages.back().sPrompt.find("pass the largest number a double holds"), std::string::npos);
}

TEST(StatsProcedures, MethodsWithoutAProcedureSaySo) {
  StatsSettings s = Method(StatsProc::kANOVA, 1);
  std::string sReport;
  EXPECT_TRUE(StatsProc::RunMethod(s, "1\t2\n", sReport, nullptr));
  EXPECT_EQ(sReport, "\"Two-way ANOVA\" has no procedure in this version of ORVAK: nothing was computed.\r\n");
  int n = 0;
  for (int m = 0; m < StatsProc::kNumCategories; ++m)
    for (std::size_t k = 0; k < StatsProc::MethodNames(m).size(); ++k)
      n += StatsProc::HasProcedure(m, static_cast<int>(k));
  EXPECT_EQ(n, 9);
}

TEST(StatsProcedures, NonNumericCellsAreNamed) {
  Ui::ScopedScriptedUi ui;
  StatsSettings s = Method(StatsProc::kRegression, 1, "1");
  std::string sReport;
  EXPECT_FALSE(StatsProc::RunMethod(s, "y\tx\n1\t2\n2\tNA\n3\t5\n4\t4\n", sReport, nullptr));
  EXPECT_EQ(ui->messages.back().sPrompt, "The value \"NA\" in data row 2, column 2 is not a number.");
}

} // namespace

namespace {

// A tab table of nObs rows of nVar variables v1, v2, ... from a fixed
// generator.
std::string WideTable(int nObs, int nVar) {
  std::string s;
  for (int j = 0; j < nVar; ++j)
    s += (j ? "\tv" : "v") + std::to_string(j + 1);
  s += "\r\n";
  std::uint32_t x = 2468;
  for (int i = 0; i < nObs; ++i) {
    for (int j = 0; j < nVar; ++j) {
      x = x * 1664525u + 1013904223u;
      s += (j ? "\t" : "") + std::to_string((x >> 12) % 1000);
    }
    s += "\r\n";
  }
  return s;
}

// Says Cancel from its nth question on.
class CancelAt : public Progress {
public:
  explicit CancelAt(int n) : n_(n) {}
  void SetMin(std::int64_t) override {}
  void SetMax(std::int64_t) override {}
  void SetValue(std::int64_t) override {}
  bool Cancelled() override { return ++asked_ >= n_; }
  int asked_ = 0;

private:
  int n_;
};

} // namespace

// The memory a PCA needs is weighed before any work: a table whose
// matrices and report do not fit in the memory free is refused in words
// that give the size it needs and the size free; a covariance matrix is
// always formed and printed whole, so it needs more than the correlations
// of the same table, which go through the observations' cross products.
TEST(StatsProcedures, PcaTooLargeForMemoryIsRefusedInWords) {
  const std::int64_t GB = std::int64_t{1} << 30;
  EXPECT_EQ(StatsProc::PCAMemoryProblem(100, 18000, 3, true, GB), "");
  EXPECT_EQ(StatsProc::PCAMemoryProblem(100, 18000, 3, false, 0), ""); // free memory not known
  const std::string why = StatsProc::PCAMemoryProblem(100, 18000, 3, false, 16 * GB);
  EXPECT_EQ(why.rfind("Principal component analysis of 100 observations of 18000 variables (covariance matrix) with "
                      "3 components needs about ",
                      0),
            0u)
      << why;
  EXPECT_NE(why.find(" GB of memory, and 17.2 GB are free. Use fewer variables"), std::string::npos) << why;
  // Components beyond the variables count as the variables.
  EXPECT_NE(StatsProc::PCAMemoryProblem(100, 100000, 99999999, true, 16 * GB).find("with 100000 components"),
            std::string::npos);

  // The command: the message, no report, false; nothing is computed.
  StatsSettings s = Method(StatsProc::kMultiExplore, 0);
  s.NumPC = 2;
  for (bool bCorr : {true, false}) {
    s.bCorr = bCorr;
    Ui::ScopedScriptedUi ui;
    std::string sReport = "kept";
    CancelAt never(1 << 30);
    EXPECT_FALSE(StatsProc::RunMethod(s, WideTable(6, 5), sReport, &never, 1000));
    EXPECT_EQ(sReport, "");
    EXPECT_EQ(never.asked_, 0);
    ASSERT_EQ(ui->messages.size(), 1u);
    EXPECT_EQ(ui->messages[0].sPrompt.rfind("Principal component analysis of 6 observations of 5 variables (" +
                                                std::string(bCorr ? "correlation" : "covariance") +
                                                " matrix) with 2 components needs about ",
                                            0),
              0u)
        << ui->messages[0].sPrompt;
    EXPECT_NE(ui->messages[0].sPrompt.find("MB of memory, and 0.0 MB are free."), std::string::npos);
  }
}

// A table of more than 2,000 variables keeps its correlation matrix out of
// the report in one line saying how many correlations it has, and has
// every other section; Cancel in the middle of the work leaves no report.
TEST(StatsProcedures, PcaOfAWideTableLeavesTheCorrelationsOutAndHearsCancel) {
  StatsSettings s = Method(StatsProc::kMultiExplore, 0);
  s.NumPC = 2;
  const std::string sData = WideTable(6, 2100);
  {
    Ui::ScopedScriptedUi ui;
    std::string sReport;
    ASSERT_TRUE(StatsProc::RunMethod(s, sData, sReport, nullptr));
    EXPECT_TRUE(ui->messages.empty());
    EXPECT_NE(sReport.find("Correlation matrix:\r\n(not shown: the 2100 columns have 2203950 correlations, too many "
                           "to show)\r\n"),
              std::string::npos)
        << sReport.substr(0, 300);
    EXPECT_NE(sReport.find("\r\nEigenvectors:\r\n"), std::string::npos);
    EXPECT_LT(sReport.size(), std::size_t{2'000'000});
  }
  // Cancel heard at the first question and in the middle of the work.
  for (int n : {1, 3}) {
    Ui::ScopedScriptedUi ui;
    std::string sReport;
    CancelAt cancel(n);
    EXPECT_FALSE(StatsProc::RunMethod(s, sData, sReport, &cancel)) << n;
    EXPECT_EQ(sReport, "") << n;
    EXPECT_GE(cancel.asked_, n);
    EXPECT_TRUE(ui->messages.empty());
  }
}

// Cluster analysis of the variables, the other command of the window that
// forms a matrix of all pairs of variables: refused in words naming the
// sizes when that does not fit, before anything is formed or drawn.
TEST(StatsProcedures, ClusterTooLargeForMemoryIsRefusedInWords) {
  const std::int64_t GB = std::int64_t{1} << 30;
  EXPECT_EQ(StatsProc::ClusterMemoryProblem(2000, GB), "");
  EXPECT_EQ(StatsProc::ClusterMemoryProblem(18000, 0), ""); // free memory not known
  EXPECT_EQ(StatsProc::ClusterMemoryProblem(18000, 4 * GB),
            "Cluster analysis of 18000 variables needs about 7.8 GB of memory, and 4.3 GB are free. Use fewer "
            "variables (or close other programs); nothing has been computed.");
  TreePlotPort::ScopedRecordingPort trees;
  Ui::ScopedScriptedUi ui;
  StatsSettings s = Method(StatsProc::kMultiExplore, 2);
  std::string sReport = "kept";
  EXPECT_FALSE(StatsProc::RunMethod(s, WideTable(6, 5), sReport, nullptr, 100));
  EXPECT_EQ(sReport, "");
  ASSERT_EQ(ui->messages.size(), 1u);
  EXPECT_EQ(ui->messages[0].sPrompt.rfind("Cluster analysis of 5 variables needs about ", 0), 0u)
      << ui->messages[0].sPrompt;
  EXPECT_TRUE(trees->trees.empty());
}

// Many robustness passes of LOWESS hear Cancel between passes: no report,
// no graph, nothing said.
TEST(StatsProcedures, LowessHearsCancelBetweenPasses) {
  const StatsFixture fx("lowess.txt");
  StatsSettings s = Method(StatsProc::kRegression, 5, "2");
  s.NumStep = 1000000;
  for (int n : {1, 3}) {
    GraphPort::ScopedRecordingPort graphs;
    Ui::ScopedScriptedUi ui;
    std::string sReport = "kept";
    CancelAt cancel(n);
    EXPECT_FALSE(StatsProc::RunMethod(s, Table(fx, {"x", "y"}), sReport, &cancel)) << n;
    EXPECT_EQ(sReport, "") << n;
    EXPECT_EQ(cancel.asked_, n);
    EXPECT_TRUE(graphs->graphCalls.empty()) << n;
    EXPECT_TRUE(ui->messages.empty());
  }
}

// Cancel of the clustering, in the correlations of the variables or once
// the tree is built, leaves no report and draws no tree.
TEST(StatsProcedures, ClusterHearsCancelAndDrawsNoTree) {
  StatsSettings s = Method(StatsProc::kMultiExplore, 2);
  const std::string sData = WideTable(6, 40);
  for (int n : {1, 2}) {
    TreePlotPort::ScopedRecordingPort trees;
    Ui::ScopedScriptedUi ui;
    std::string sReport = "kept";
    CancelAt cancel(n);
    EXPECT_FALSE(StatsProc::RunMethod(s, sData, sReport, &cancel)) << n;
    EXPECT_EQ(sReport, "") << n;
    EXPECT_EQ(cancel.asked_, n);
    EXPECT_TRUE(trees->trees.empty()) << n;
    EXPECT_TRUE(ui->messages.empty());
  }
}
