// Figures of the statistics window's reports that fixed decimals would show
// as 0 although they are not (PCA loadings, correlations and proportions,
// t and F near 0, P values far in the tail, small shapes, R-squared, lnL
// and AICu near 0, LOWESS weights), against R
// (tests/data/stats/hidden_figures.R); and figures within the rounding of
// the data, which are 0.
#include "stats/StatsProc.h"

#include "ReportText.h"
#include "StatsFixture.h"
#include "stats/StatProcNLIN.h"
#include "stats/mLOWESS.h"
#include "util/StrUtil.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace ReportText;

const StatsFixture &R() {
  static const StatsFixture fx("hidden_figures.txt");
  return fx;
}

// The loadings of a PCA report, row by row, each column turned to the sign
// R gives its largest entry (no solver fixes the signs).
void ExpectLoadings(const std::string &sReport, const std::vector<std::string> &names, const std::string &sRot) {
  const std::size_t k = names.size();
  std::vector<std::vector<std::string>> rows;
  for (const std::string &n : names)
    rows.push_back(Words(LineOf(sReport, StrUtil::PadStr(n, 20, true))));
  for (std::size_t c = 0; c < k; ++c) {
    std::size_t big = 0;
    for (std::size_t j = 0; j < k; ++j)
      if (std::fabs(R().Values(sRot + std::to_string(j + 1))[c]) >
          std::fabs(R().Values(sRot + std::to_string(big + 1))[c]))
        big = j;
    const double sign = std::stod(rows[big].at(c + 1)) * R().Values(sRot + std::to_string(big + 1))[c] < 0 ? -1 : 1;
    for (std::size_t j = 0; j < k; ++j) {
      std::string t = rows[j].at(c + 1);
      if (sign < 0)
        t = t[0] == '-' ? t.substr(1) : "-" + t;
      ExpectShows(t, R().Values(sRot + std::to_string(j + 1))[c], 4, names[j] + " PC" + std::to_string(c + 1));
    }
  }
}

// Covariance PCA of cars with a wave nearly uncorrelated with speed and
// dist (loadings near 5E-10 printed 0.0000) and a variable near 1E-6
// (proportion 6.5E-16 printed 0.0000); correlation PCA of the first three
// (correlations near 2E-9 and loadings near 3E-9 printed 0.0000).
TEST(HiddenFigures, PcaLoadingsCorrelationsAndProportionsKeepTheirDigits) {
  const std::vector<std::string> names = {"speed", "dist", "wave", "tiny"};
  const std::string sData =
      Table(names, {R().Values("pca_speed"), R().Values("pca_dist"), R().Values("pca_wave"), R().Values("pca_tiny")});
  auto s = Method(StatsProc::kMultiExplore, 0);
  s.bCorr = false;
  s.NumPC = 4;
  const std::string sCov = Report(s, sData);
  // The covariances of the variable near 1E-6 with the others, near 1E-7,
  // and its variance 5.1E-13 keep 4 decimals in exponent form.
  for (int i = 0; i < 4; ++i) {
    const auto w = Words(LineOf(sCov, StrUtil::PadStr(names[i], 6, true)));
    const auto c = R().Values("cov_" + std::to_string(i + 1));
    ASSERT_EQ(w.size(), c.size() + 1) << sCov;
    for (std::size_t j = 0; j < c.size(); ++j) {
      ExpectShows(w[j + 1], c[j], 4, "cov " + names[i] + " " + names[j]);
      if (w[j + 1].find('E') != std::string::npos)
        EXPECT_EQ(w[j + 1].find('E') - w[j + 1].find('.'), 5u) << w[j + 1];
    }
  }
  const auto ev = R().Values("cov_ev"), prop = R().Values("cov_prop");
  double cum = 0;
  for (int k = 0; k < 4; ++k) {
    const auto w = Words(LineOf(sCov, "PC  " + std::to_string(k + 1)));
    ASSERT_EQ(w.size(), k < 3 ? 6u : 5u) << sCov;
    const std::string K = " PC" + std::to_string(k + 1);
    ExpectShows(w[2], ev[k], 4, "eigenvalue" + K);
    if (k < 3)
      ExpectShows(w[3], ev[k] - ev[k + 1], 4, "difference" + K);
    ExpectShows(w[w.size() - 2], prop[k], 4, "proportion" + K);
    ExpectShows(w.back(), cum += prop[k], 4, "cumulative" + K);
  }
  ExpectLoadings(sCov, names, "cov_rot_");
  // The loadings line up under their headings, each column as wide as it
  // needs.
  const auto L = Lines(sCov);
  const auto head = std::find(L.begin(), L.end(), "Eigenvectors:");
  ASSERT_NE(head, L.end());
  for (int j = 2; j <= 5; ++j)
    EXPECT_EQ(head[j].size(), head[1].size()) << head[j];

  const std::vector<std::string> three(names.begin(), names.begin() + 3);
  s.bCorr = true;
  s.NumPC = 3;
  const std::string sCor =
      Report(s, Table(three, {R().Values("pca_speed"), R().Values("pca_dist"), R().Values("pca_wave")}));
  const auto cev = R().Values("cor_ev");
  for (int k = 0; k < 3; ++k)
    ExpectShows(Words(LineOf(sCor, "PC  " + std::to_string(k + 1)))[2], cev[k], 4, "eigenvalue");
  ExpectLoadings(sCor, three, "cor_rot_");
  const auto dist = Words(LineOf(sCor, "dist      ")), wave = Words(LineOf(sCor, "wave      "));
  ASSERT_EQ(dist.size(), 2u);
  ASSERT_EQ(wave.size(), 3u);
  ExpectShows(dist[1], R().Value("cor_21"), 4, "r(dist, speed)");
  ExpectShows(wave[1], R().Values("cor_3")[0], 4, "r(wave, speed)");
  ExpectShows(wave[2], R().Values("cor_3")[1], 4, "r(wave, dist)");
}

// The t test of groups far apart (P 2.9E-09, Welch P 9.7E-06 printed
// 0.0000; the variance ratio of 1E+10 has P 6.0E-20, which the general F
// routine gave as 0) and of groups with nearly equal means
// (t -2.7E-06 printed 0.0000); the Mann-Whitney P of groups far apart,
// exact (6.3E-13, taken as 1 less the rest of the distribution it lost
// every digit) and with ties (5.1E-13), printed 0.00000.
TEST(HiddenFigures, TwoGroupStatisticsAndTailPValues) {
  for (const std::string c : {"far", "near"}) {
    const std::string sReport = Report(Method(StatsProc::kANOVA, 0), Blocks({R().Values(c + "1"), R().Values(c + "2")}));
    const auto t = R().Values(c + "_t");
    ExpectShows(Words(LineOf(sReport, "T[1]"))[1], t[0], 4, c + " T[1]");
    ExpectShows(Words(LineOf(sReport, "p[1]"))[1], t[1], 4, c + " p[1]");
    ExpectShows(Words(LineOf(sReport, "T[2]"))[1], t[2], 4, c + " T[2]");
    ExpectShows(Words(LineOf(sReport, "DF[2]"))[1], t[3], 4, c + " DF[2]");
    ExpectShows(Words(LineOf(sReport, "p[2]"))[1], t[4], 4, c + " p[2]");
    if (c == "far")
      ExpectShows(Words(LineOf(sReport, "p = "))[2], R().Value("far_varp"), 4, "variance ratio p");
  }
  struct Case {
    std::vector<double> a, b;
    const char *sP;
  };
  std::vector<double> a(20), b(25);
  for (int i = 0; i < 20; ++i)
    a[i] = i + 1;
  for (int i = 0; i < 25; ++i)
    b[i] = i + 21;
  std::vector<double> c(30), d(40);
  for (int i = 0; i < 30; ++i)
    c[i] = i + 1;
  for (int i = 0; i < 40; ++i)
    d[i] = i + 31;
  c.push_back(30);
  d.push_back(70);
  for (const Case &k : {Case{a, b, "mw_exact_p"}, Case{c, d, "mw_ties_p"}}) {
    std::string sData = "group\tvalue\n";
    for (double v : k.a)
      sData += "x\t" + JoinValues({v}, "") + "\n";
    for (double v : k.b)
      sData += "y\t" + JoinValues({v}, "") + "\n";
    const std::string sReport = Report(Method(StatsProc::kTwoGroup, 2, "2"), sData);
    ExpectShows(Words(LineOf(sReport, "p = "))[2], R().Value(k.sP), 5, k.sP);
  }
}

// One-way ANOVA of groups far apart (P 6.8E-29: the general F routine,
// exact to 1E-7, gave 0) and of groups with nearly equal means (F 3.3E-11
// printed 0.000); a skewness of -2.9E-06 and a kurtosis of 1.2E-06
// printed 0.000.
TEST(HiddenFigures, AnovaFPAndShapesNearZero) {
  for (const std::string c : {"far", "near"}) {
    const std::string sReport = Report(
        Method(StatsProc::kANOVA, 0),
        Blocks({R().Values("aov_" + c + "1"), R().Values("aov_" + c + "2"), R().Values("aov_" + c + "3")}));
    const auto w = Words(LineOf(sReport, "Model "));
    ASSERT_EQ(w.size(), 6u) << sReport;
    ExpectShows(w[4], R().Values("aov_" + c + "_Fp")[0], 3, c + " F");
    ExpectShows(w[5], R().Values("aov_" + c + "_Fp")[1], 4, c + " p");
  }
  const std::string sReport =
      Report(Method(StatsProc::kANOVA, 0), Blocks({R().Values("shape_skew"), R().Values("shape_kurt"), {1, 2, 4, 8}}));
  for (const std::string g : {"skew", "kurt"}) {
    const auto w = Words(LineOf(sReport, std::string("g") + (g == "skew" ? "1 " : "2 ")));
    ASSERT_EQ(w.size(), 6u) << sReport;
    ExpectShows(w[4], R().Values("shape_" + g + "_sk")[0], 3, g + " skewness");
    ExpectShows(w[5], R().Values("shape_" + g + "_sk")[1], 3, g + " kurtosis");
  }
}

// Figures that are 0 but for the rounding of the data print as 0: the
// skewness of evenly spaced typed decimals, whose doubles are not quite
// symmetric (3.6E-15 for 3.7, 4.1, 4.5; -1.3E-10 for 10.00001, 10.00003,
// 10.00005), the t of groups with equal means (1.1 and 1.3 against 1.2
// twice), and the F of three such groups.
TEST(HiddenFigures, FiguresWithinTheRoundingOfTheDataAreZero) {
  const std::vector<std::vector<double>> symmetric = {
      {3.7, 4.1, 4.5}, {10.00001, 10.00003, 10.00005}, {0.1, 0.2, 0.3, 0.4}, {0.3, 0.1, 0.2, 0.5, 0.4}, {1e8 + 0.1, 1e8 + 0.2, 1e8 + 0.3}};
  for (const auto &g : symmetric) {
    const std::string sReport = Report(Method(StatsProc::kANOVA, 0), Blocks({g, {1, 2, 4}, {0, 5, 7}}));
    EXPECT_EQ(Words(LineOf(sReport, "g1 "))[4], "0.000") << g[0];
  }
  const std::string sT = Report(Method(StatsProc::kANOVA, 0), Blocks({{1.1, 1.3}, {1.2, 1.2}}));
  EXPECT_EQ(Words(LineOf(sT, "T[1]"))[1], "0.0000") << sT;
  EXPECT_EQ(Words(LineOf(sT, "p[1]"))[1], "1.0000");
  EXPECT_EQ(Words(LineOf(sT, "T[2]"))[1], "0.0000");
  const std::string sF = Report(Method(StatsProc::kANOVA, 0), Blocks({{1.1, 1.3}, {1.2, 1.2}, {0.7, 1.7}}));
  const auto w = Words(LineOf(sF, "Model "));
  EXPECT_EQ(w[4], "0.000") << sF;
  EXPECT_EQ(w[5], "1.0000");
}

// Spearman: a close association (P 8.9E-26) and a permutation of 1..100
// whose rank correlation is 1.2E-05, both printed 0.0000.
TEST(HiddenFigures, SpearmanCoefficientAndPNearZero) {
  std::vector<double> x(100);
  for (int i = 0; i < 100; ++i)
    x[i] = i + 1;
  struct Case {
    std::vector<double> x, y;
    const char *sWant;
  };
  for (const Case &c : {Case{R().Values("sp_x"), R().Values("sp_y"), "sp_close"},
                        Case{x, R().Values("sp_perm"), "sp_perm_rs"}}) {
    const std::string sReport = Report(Method(StatsProc::kCorrelation, 1), Table({"y", "x"}, {c.y, c.x}));
    ExpectShows(Words(LineOf(sReport, "SpearmanR"))[1], R().Values(c.sWant)[0], 4, c.sWant);
    ExpectShows(Words(LineOf(sReport, "Prob(RS)"))[1], R().Values(c.sWant)[1], 4, c.sWant);
  }
}

// Stepwise regression: the intercept's t of 4.2E-07 and x1's P of 2.9E-14
// printed 0.00000, a P of F far in the tail 0.0000; multiple regression:
// an R-squared of 6.5E-13 printed 0.000000 (and, as 1 - RSS/SST, kept 3
// digits).
TEST(HiddenFigures, RegressionStatisticsNearZero) {
  const std::string sStep = Report(Method(StatsProc::kRegression, 3),
                                   Table({"y", "x1", "x2"}, {R().Values("sw_y"), R().Values("sw_x1"), R().Values("sw_x2")}));
  const auto tp = R().Values("sw_coef"); // t of intercept and x1, then their P
  const auto b0 = Words(LineOf(sStep, "Intercept  ")), b1 = Words(LineOf(sStep, "x1     "));
  ASSERT_EQ(b0.size(), 5u) << sStep;
  ASSERT_EQ(b1.size(), 5u);
  EXPECT_EQ(Words(LineOf(sStep, "x2     ")).size(), 2u); // left out
  ExpectShows(b0[3], tp[0], 5, "intercept t");
  ExpectShows(b1[3], tp[1], 5, "x1 t");
  ExpectShows(b0[4], tp[2], 5, "intercept P");
  ExpectShows(b1[4], tp[3], 5, "x1 P");
  ExpectShows(Words(LineOf(sStep, "R-squared:"))[1], R().Value("sw_R2"), 5, "R-squared");
  // Nearly without noise the P of F (2.8E-54) lies beyond the general F
  // routine, which gave 0.
  const std::string sExact =
      Report(Method(StatsProc::kRegression, 3), Table({"y", "x1"}, {R().Values("sw2_y"), R().Values("sw_x1")}));
  const auto w = Words(LineOf(sExact, "Regression  "));
  ASSERT_EQ(w.size(), 6u) << sExact;
  ExpectShows(w[4], R().Values("sw2_Fp")[0], 4, "F");
  ExpectShows(w[5], R().Values("sw2_Fp")[1], 4, "P of F");

  const std::string sMult = Report(Method(StatsProc::kRegression, 1), Table({"y", "x"}, {R().Values("mr_y"), R().Values("mr_x")}));
  ExpectShows(Words(LineOf(sMult, "R-squared:"))[1], R().Value("mr_R2"), 6, "R-squared");
}

// The nonlinear fit's lnL of 3.2E-06 and AICu of -4.1E-06 printed 0.0000.
TEST(HiddenFigures, NonlinearLikelihoodNearZero) {
  const auto rss = R().Values("nl_rss"), lnL = R().Values("nl_lnL"), aic = R().Values("nl_AICu");
  for (std::size_t i = 0; i < rss.size(); ++i) {
    const std::string sReport = StatProcNLIN::NLINReport(5, {4.0, 1.2, 0.8}, rss[i], 16, 100, "y", "x");
    ExpectShows(Words(LineOf(sReport, "lnL = "))[2], lnL[i], 4, "lnL");
    ExpectShows(Words(LineOf(sReport, "AICu = "))[2], aic[i], 4, "AICu");
  }
}

// LOWESS of cars with one distance just inside the cut-off of the
// robustness weights: its weight of 9.0E-06 printed 0.0000.
TEST(HiddenFigures, LowessWeightJustInsideTheCutOff) {
  std::vector<double> x = R().Values("pca_speed"), y = R().Values("lw_dist"), fit, rw, res;
  const auto n = static_cast<std::int32_t>(x.size());
  std::string sTable;
  ASSERT_TRUE(mLOWESS::Lowess(x, y, n, fit, rw, res, true, true, 0.25, 1, 4, sTable));
  const auto L = Lines(sTable);
  const auto w = R().Values("lw_weight"), f = R().Values("lw_fit");
  for (std::int32_t i = 0; i < n; ++i) {
    const auto row = Words(L[5 + i]);
    ASSERT_EQ(row.size(), 6u) << L[5 + i];
    ExpectShows(row[3], f[i], 4, "fit " + std::to_string(i + 1));
    ExpectShows(row[5], w[i], 4, "weight " + std::to_string(i + 1));
  }
}

} // namespace
