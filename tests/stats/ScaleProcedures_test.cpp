// The statistics window's procedures on data in very large units, sharing a
// large offset, or with small figures beside large ones, against R
// (tests/data/stats/scale_procedures.R and small_figures.R).
#include "stats/StatsProc.h"

#include "ReportText.h"
#include "StatsFixture.h"
#include "platform/GraphPort.h"
#include "platform/ScriptedUi.h"
#include "stats/StatProcNLIN.h"
#include "stats/mLOWESS.h"
#include "util/StrUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>

namespace {

using namespace ReportText;
using StatsProc::StatsSettings;

const StatsFixture &R() {
  static const StatsFixture fx("scale_procedures.txt");
  return fx;
}

std::string Exp4(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.4E", v);
  return buf;
}

// USArrests in units 10^e times larger, a header line first.
std::string Arrests(int e) {
  std::string s = "Murder\tAssault\tUrbanPop\tRape\n";
  for (int i = 1; i <= 50; ++i) {
    std::vector<double> row = R().Values("usa_" + std::to_string(i));
    for (double &v : row)
      v *= std::pow(10.0, e);
    s += JoinValues(row, "\t") + "\n";
  }
  return s;
}

// Values up to 3.4E+82 and 3.4E+150, within the limit of about 1E+150 on
// the values themselves: the squares of their covariances overflowed and
// the run ended in "Overflow". Eigenvalues to the 5 digits printed,
// loadings up to their sign.
TEST(ScaleProcedures, CovariancePcaOfHugeValuesMatchesPrcomp) {
  for (int e : {80, 148}) {
    StatsSettings s = Method(StatsProc::kMultiExplore, 0);
    s.bCorr = false;
    s.NumPC = 4;
    const std::string sReport = Report(s, Arrests(e));
    const std::string E = "_e" + std::to_string(e);
    const auto ev = R().Values("usa_ev" + E);
    for (int k = 0; k < 4; ++k)
      EXPECT_EQ(Words(LineOf(sReport, "PC  " + std::to_string(k + 1)))[2], Exp4(ev[k])) << e;
    const char *names[] = {"Murder", "Assault", "UrbanPop", "Rape"};
    for (int j = 0; j < 4; ++j) {
      const auto row = Words(LineOf(sReport, StrUtil::PadStr(names[j], 20, true)));
      const auto want = R().Values("usa_rot" + E + "_" + std::to_string(j + 1));
      ASSERT_EQ(row.size(), 5u);
      for (int k = 0; k < 4; ++k)
        EXPECT_NEAR(std::fabs(std::stod(row[k + 1])), std::fabs(want[k]), 6e-5) << e << " " << names[j] << k;
    }
  }
}

// Small eigenvalues beside large ones print in their own value: the fourth
// of USArrests with UrbanPop in units of 1E-9 printed 0.0000 (and the
// absolute stop of the eigen routine left it at the variance of UrbanPop,
// 2.0952E-16); the two smallest of a correlation matrix of two variables
// and two near copies, and their difference, 0.0000.
TEST(ScaleProcedures, SmallEigenvaluesKeepTheirDigits) {
  const StatsFixture sf("small_figures.txt");
  std::string sData = "Murder\tAssault\tUrbanPop\tRape\n";
  for (int i = 1; i <= 50; ++i)
    sData += JoinValues(sf.Values("usa_" + std::to_string(i)), "\t") + "\n";
  StatsSettings cov = Method(StatsProc::kMultiExplore, 0);
  cov.bCorr = false;
  const std::string sCov = Report(cov, sData);
  const auto ev = sf.Values("usa_ev");
  EXPECT_EQ(Words(LineOf(sCov, "PC  4"))[2], Exp4(ev[3])) << sCov;
  for (int k = 0; k < 3; ++k)
    EXPECT_EQ(Words(LineOf(sCov, "PC  " + std::to_string(k + 1)))[2], StrUtil::FormatDecimals(ev[k], 4));
  EXPECT_EQ(Words(LineOf(sCov, "PC  3"))[3], StrUtil::FormatDecimals(ev[2] - ev[3], 4));

  std::string sNear = "speed\tdist\tw1\tw2\n";
  const auto sp = R().Values("cars_speed"), di = R().Values("cars_dist"), w1 = R().Values("near_w1"),
             w2 = R().Values("near_w2");
  for (std::size_t i = 0; i < sp.size(); ++i)
    sNear += JoinValues({sp[i], di[i], w1[i], w2[i]}, "\t") + "\n";
  const std::string sCorr = Report(Method(StatsProc::kMultiExplore, 0), sNear);
  const auto nev = R().Values("near_ev");
  EXPECT_EQ(Words(LineOf(sCorr, "PC  3"))[2], Exp4(nev[2])) << sCorr;
  EXPECT_EQ(Words(LineOf(sCorr, "PC  4"))[2], Exp4(nev[3]));
  EXPECT_EQ(Words(LineOf(sCorr, "PC  3"))[3], Exp4(nev[2] - nev[3]));
  EXPECT_EQ(Words(LineOf(sCorr, "PC  2"))[3], StrUtil::FormatDecimals(nev[1] - nev[2], 4));
}

// Blocks ">name" and a line of values.
std::string Blocks(const std::vector<std::pair<std::string, std::vector<double>>> &groups, double o) {
  std::string s;
  for (const auto &[sName, v] : groups) {
    std::vector<double> w = v;
    for (double &x : w)
      x += o;
    s += ">" + sName + "\n" + JoinValues(w, " ") + "\n";
  }
  return s;
}

// Every line from the first rule to the last is as wide as the rules: the
// widened columns stay in line with their headings.
void ExpectAligned(const std::vector<std::string> &L, std::size_t first, std::size_t last) {
  for (std::size_t i = first; i <= last; ++i)
    EXPECT_EQ(L[i].size(), L[first].size()) << L[i];
}

// Means that share a large offset keep the digits that tell them apart
// (the t test printed 1.0000E+08 for both of sleep's groups + 1E+8, the
// Mann-Whitney report 1.00000E+08, the ANOVA 1.000E+10 for the three of
// PlantGrowth + 1E+10), each with the report's decimals, in columns widened
// to hold them.
TEST(ScaleProcedures, GroupMeansSharingALargeOffsetAreToldApart) {
  const auto want = R().Values("sleep_means_e8");
  const auto sleep = Blocks({{"1", R().Values("sleep1")}, {"2", R().Values("sleep2")}}, 1e8);
  const auto t = Lines(Report(Method(StatsProc::kANOVA, 0), sleep));
  EXPECT_EQ(Words(t[6]), (std::vector<std::string>{"Mean", StrUtil::FormatDecimals(want[0], 4),
                                                   StrUtil::FormatDecimals(want[1], 4)}));
  ExpectAligned(t, 2, 5);
  EXPECT_EQ(t[6].size(), t[2].size());

  std::string sTable = "group\textra\n";
  for (int g : {1, 2})
    for (double v : R().Values("sleep" + std::to_string(g)))
      sTable += std::to_string(g) + "\t" + JoinValues({v + 1e8}, "") + "\n";
  const auto mw = Lines(Report(Method(StatsProc::kTwoGroup, 2, "2"), sTable));
  EXPECT_EQ(Words(mw[4]), (std::vector<std::string>{"Mean", StrUtil::FormatDecimals(want[0], 5),
                                                    StrUtil::FormatDecimals(want[1], 5)}));
  EXPECT_EQ(mw[4].size(), mw[2].size());

  const auto plant = R().Values("plant_means_e10");
  const auto a = Lines(Report(Method(StatsProc::kANOVA, 0),
                           Blocks({{"ctrl", R().Values("plant_ctrl")},
                                   {"trt1", R().Values("plant_trt1")},
                                   {"trt2", R().Values("plant_trt2")}},
                                  1e10)));
  for (int g = 0; g < 3; ++g)
    EXPECT_EQ(Words(a[13 + g])[2], StrUtil::FormatDecimals(plant[g], 3));
  ExpectAligned(a, 10, 16);
  EXPECT_EQ(a[13].find(Words(a[13])[2]) + Words(a[13])[2].size(), a[11].find("Mean") + 4);
}

// Stepwise regression of stackloss + 1E+8: the data and the fitted values
// printed 1.00E+08 and 1.00000E+08; now R's lm of the variables step()
// keeps, to the report's decimals.
TEST(ScaleProcedures, StepwiseColumnsSharingALargeOffsetAreToldApart) {
  const auto y = R().Values("stack_y"), fit = R().Values("stack_fit_e8");
  std::string sData = "y\tx1\tx2\tx3\n";
  for (std::size_t i = 0; i < y.size(); ++i)
    sData += JoinValues({y[i] + 1e8, R().Values("stack_x1")[i], R().Values("stack_x2")[i], R().Values("stack_x3")[i]},
                        "\t") +
             "\n";
  const std::string sReport = Report(Method(StatsProc::kRegression, 3, "1"), sData);
  EXPECT_EQ(R().Values("stack_step_vars"), (std::vector<double>{1, 2}));
  EXPECT_EQ(Words(LineOf(sReport, "x3 "))[1], "0.00000"); // left out, as by step()
  const auto L = Lines(sReport);
  for (std::size_t i = 0; i < y.size(); ++i) {
    EXPECT_EQ(Words(L[5 + i]).back(), StrUtil::FormatDecimals(y[i] + 1e8, 4));
    const auto row = Words(LineOf(sReport, StrUtil::PadStr(std::to_string(i + 1), 7, false) + " "));
    EXPECT_EQ(row[1], StrUtil::FormatDecimals(fit[i], 5)) << i;
  }
  ExpectAligned(L, 4, 4 + y.size() + 2);
}

// LOWESS of cars with x and y both shifted: the fit, residuals and weights
// of the unshifted data (R's lowess; of the shifted data R's own sums give
// the first residual -4.2949 and weight 0.9811 where they are -3.6932 and
// 0.9901, and at 1E+10 a residual of 45102.6), and the table tells the
// shifted x, y and fitted values apart.
TEST(ScaleProcedures, LowessOfShiftedDataIsTheFitOfTheUnshifted) {
  const auto x0 = R().Values("cars_speed"), y0 = R().Values("cars_dist"), fit0 = R().Values("cars_fit"),
             w0 = R().Values("cars_weight");
  const auto n = static_cast<std::int32_t>(x0.size());
  for (double o : {0.0, 1e8, 1e10}) {
    std::vector<double> x = x0, y = y0, fit, rw, res;
    for (std::int32_t i = 0; i < n; ++i)
      x[i] += o, y[i] += o;
    std::string sTable;
    ASSERT_TRUE(mLOWESS::Lowess(x, y, n, fit, rw, res, true, true, 0.25, 2, 4, sTable));
    for (std::int32_t i = 0; i < n; ++i) {
      EXPECT_NEAR(res[i], y0[i] - fit0[i], 1e-9) << o << " " << i;
      EXPECT_NEAR(rw[i], w0[i], 1e-9) << o << " " << i;
      EXPECT_NEAR(fit[i] - o, fit0[i], 1e-9 + 2e-16 * o) << o << " " << i;
    }
    const auto L = Lines(sTable);
    for (std::int32_t i = 0; i < n; ++i)
      EXPECT_EQ(Words(L[5 + i]), (std::vector<std::string>{std::to_string(i + 1), StrUtil::FormatDecimals(x[i], 4),
                                                           StrUtil::FormatDecimals(y[i], 4),
                                                           StrUtil::FormatDecimals(fit0[i] + o, 4),
                                                           StrUtil::FormatDecimals(y0[i] - fit0[i], 4),
                                                           StrUtil::FormatDecimals(w0[i], 4)}))
          << o;
    ExpectAligned(L, 2, 5 + n);
    // The local quadratic smoother alike, against its own unshifted fit.
    std::vector<double> q, qr, q0, qr0;
    ASSERT_TRUE(mLOWESS::LoessQuadratic(x0, y0, n, q0, qr0, true, false, 0.3, 4, sTable));
    ASSERT_TRUE(mLOWESS::LoessQuadratic(x, y, n, q, qr, true, false, 0.3, 4, sTable));
    for (std::int32_t i = 0; i < n; ++i)
      EXPECT_NEAR(qr[i], qr0[i], 1e-8) << o << " " << i;
  }
}

// The logistic of R's nls example on DNase run 1, x = log(conc) shifted by
// 0, 1E+6 and 1E+8 (doubles near 1E+10 hold log(conc) only to 2E-6, other
// data), from R's start values shifted alike, and from A = B = 0: R's fit.
// At 1E+8 the search stopped at A 1.5, B 1 (a vertex of the first simplex)
// with an RSS of 0.4331, reported as a fit, and from A = B = 0 on the flat
// curve of RSS 5.4120. Sigmoidal 5, which spans the same curves, reaches
// the same RSS and plateau A/B (it stopped at 0.0064).
TEST(ScaleProcedures, SigmoidOfDNaseMatchesNlsAtAnyOffset) {
  const auto x0 = R().Values("dnase_logconc"), y = R().Values("dnase_density"), par = R().Values("dnase_par");
  const auto n = static_cast<std::int32_t>(x0.size());
  struct Case {
    double o, a, b;
  };
  for (const Case &c : {Case{0, 3, 1}, Case{1e6, 3, 1}, Case{1e8, 3, 1}, Case{1e8, 0, 0}}) {
    std::vector<double> x = x0;
    for (double &v : x)
      v += c.o;
    std::vector<double> P = {c.a, c.b, c.o};
    double rss = 0;
    std::int32_t it = 0;
    StatProcNLIN::Determination det;
    StatProcNLIN::NLINFreq(x, y, false, n, 3, P, 5, rss, {}, it, nullptr, &det);
    EXPECT_TRUE(det.IsFit()) << c.o;
    EXPECT_LT(it, StatProcNLIN::kMaxIter);
    EXPECT_NEAR(P[0], par[0], 2e-4 * par[0]) << c.o << " " << c.a;
    EXPECT_NEAR(P[1], par[1], 2e-4 * par[1]) << c.o << " " << c.a;
    EXPECT_NEAR(P[2] - c.o, par[2], 2e-4 * par[2]) << c.o << " " << c.a;
    EXPECT_NEAR(rss, R().Value("dnase_rss"), 1e-10) << c.o << " " << c.a;
    std::vector<double> Q = {2, 1, 1, c.o + 1.1};
    StatProcNLIN::NLINFreq(x, y, false, n, 4, Q, 6, rss, {}, it, nullptr, &det);
    EXPECT_TRUE(det.IsFit()) << c.o;
    EXPECT_NEAR(rss, R().Value("dnase_rss"), 1e-8) << c.o;
    EXPECT_NEAR(Q[0] / Q[1], par[0], 2e-3 * par[0]) << c.o;
  }
}

// Start values that put the rise of the curve far from every x: the curve
// is flat where the data lie, the data determine none of the parameters
// it does not move with (R's nls: "singular gradient matrix at initial
// parameter estimates"). The report says the fit did not converge and
// shows where the search ended as no fit; the initial values stay the
// user's. They were reported as a fitted equation with lnL and AICu.
TEST(ScaleProcedures, AFitTheDataDoNotDetermineSaysSo) {
  EXPECT_EQ(R().Value("dnase_far_start_fails"), 1.0);
  const auto x0 = R().Values("dnase_logconc"), y = R().Values("dnase_density");
  struct Case {
    double o;
    std::vector<double> start;
    const char *sFlat;
  };
  // Far above the data the curve is 0 whatever A; far below it is A.
  for (const Case &c : {Case{0, {2, 1, 1e8}, "A, B and C"}, Case{1e8, {3, 1, 0}, "B and C"}}) {
    std::string sData = "density\tlogconc\n";
    for (std::size_t i = 0; i < y.size(); ++i)
      sData += JoinValues({y[i], x0[i] + c.o}, "\t") + "\n";
    StatsSettings s = Method(StatsProc::kRegression, 4);
    s.iModel = 5;
    s.dInitParam = c.start;
    Ui::ScopedScriptedUi ui;
    std::string sReport;
    ASSERT_TRUE(StatsProc::RunMethod(s, sData, sReport, nullptr));
    EXPECT_EQ(sReport.rfind(std::string("The fit did not converge: where the search ended, the curve does not change "
                                        "with ") + c.sFlat + " over the values of logconc, so the data do not "
                                        "determine them.", 0),
              0u)
        << sReport;
    EXPECT_NE(sReport.find("\r\n\r\nWhere the search ended (no fit):\r\ndensity = "), std::string::npos);
    EXPECT_EQ(sReport.find("lnL"), std::string::npos);
    EXPECT_EQ(s.dInitParam, c.start);
  }
}

} // namespace
