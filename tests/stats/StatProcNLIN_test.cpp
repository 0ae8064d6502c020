// Nonlinear regression: the simplex against R's nls optima for the two
// sigmoid models the window reports (tests/data/stats/nls.txt), the report,
// and the simplex itself on its own test function.
#include "stats/StatProcNLIN.h"

#include "StatsFixture.h"
#include "numeric/Minimise.h"
#include "platform/ScriptedUi.h"
#include "stats/StatsProc.h"
#include "stats/clsAmoebaF.h"
#include "util/StrUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <regex>

namespace {

TEST(NonlinearRegression, SigmoidOptimaMatchNls) {
  const StatsFixture fx("nls.txt");
  const auto x = fx.Values("x"), y = fx.Values("y");
  const auto n = static_cast<std::int32_t>(x.size());
  // Sigmoidal 4 from nls's start values
  std::vector<double> P = {8, 1, 6};
  double rss = 0;
  std::int32_t it = 0;
  ASSERT_TRUE(StatProcNLIN::NLINFreq(x, y, false, n, 3, P, 5, rss, {}, it));
  EXPECT_LT(it, StatProcNLIN::kMaxIter);
  const auto want = fx.Values("sig4_par");
  for (int j = 0; j < 3; ++j)
    EXPECT_NEAR(P[j], want[j], 2e-4 * std::fabs(want[j])) << "parameter " << j;
  EXPECT_NEAR(rss, fx.Value("sig4_rss"), 1e-9);
  // The report's lnL leaves out R's constant n/2 (ln(2 pi) + 1); AICu from
  // R's residual sum of squares.
  const std::string sRep = StatProcNLIN::NLINReport(5, P, rss, n, it, "y", "x");
  const double lnL = std::stod(sRep.substr(sRep.find("lnL = ") + 6));
  EXPECT_NEAR(lnL, fx.Value("sig4_loglik") + n / 2.0 * (std::log(2 * M_PI) + 1), 1e-4);
  EXPECT_NEAR(std::stod(sRep.substr(sRep.find("AICu = ") + 7)), fx.Value("sig4_aicu"), 1e-4);
  EXPECT_NEAR(std::stod(sRep.substr(sRep.find("RSS = ") + 6)), fx.Value("sig4_rss"), 1e-4);
  const auto fit = fx.Values("sig4_fit");
  for (std::int32_t i = 0; i < n; ++i)
    EXPECT_NEAR(StatProcNLIN::ModelValue(5, P, x[i]), fit[i], 2e-5);
  // Sigmoidal 5 spans the same curves: its optimum has the same RSS
  std::vector<double> Q = {16, 2, 1, 6};
  ASSERT_TRUE(StatProcNLIN::NLINFreq(x, y, false, n, 4, Q, 6, rss, {}, it));
  EXPECT_NEAR(rss, fx.Value("sig5_rss"), 1e-6);
  EXPECT_NEAR(Q[0] / Q[1], want[0], 2e-3 * want[0]); // the plateau A / B
}

TEST(NonlinearRegression, DataInSmallUnitsGiveTheFitOfNls) {
  // x and y multiplied by 1E-9, 1E-100 and 1E-200, the start values with
  // them: the fit is R's nls on the scaled data (scaled.txt; at 1e-200, where
  // nls does not converge, the unscaled fit of nls.txt scaled back). Near
  // 1E-200 every RSS underflowed to 0 and an all-zero model was printed as
  // a fit.
  const StatsFixture fx("nls.txt"), sc("scaled.txt");
  const auto n = static_cast<std::int32_t>(fx.Values("x").size());
  for (int k : {9, 100, 200}) {
    const double s = std::pow(10.0, -k);
    std::vector<double> x = fx.Values("x"), y = fx.Values("y");
    for (auto *v : {&x, &y})
      for (double &d : *v)
        d *= s;
    std::vector<double> P = {8 * s, 1 / s, 6 * s};
    double rss = 0;
    std::int32_t it = 0;
    int e2 = 0;
    ASSERT_TRUE(StatProcNLIN::NLINFreq(x, y, false, n, 3, P, 5, rss, {}, it, &e2));
    EXPECT_LT(it, StatProcNLIN::kMaxIter) << k;
    std::vector<double> want = fx.Values("sig4_par");
    double wantRSS = fx.Value("sig4_rss");
    if (k == 200) {
      want = {want[0] * s, want[1] / s, want[2] * s};
    } else {
      want = sc.Values("sig4_par_e" + std::to_string(k));
      wantRSS = sc.Value("sig4_rss_e" + std::to_string(k)) / (s * s);
    }
    for (int j = 0; j < 3; ++j)
      EXPECT_NEAR(P[j], want[j], 2e-4 * std::fabs(want[j])) << k << " parameter " << j;
    // the RSS in the data's units is rss 2^e2, which for 1e-200 is below
    // the smallest double; compared in units of s^2 through its logarithm
    EXPECT_NEAR(std::exp(std::log(rss) + e2 * std::log(2.0) + 2 * k * std::log(10.0)), wantRSS, 1e-9) << k;
    if (k == 200) {
      // RSS 8.2324E-402 (below the smallest double), and lnL from it
      const std::string sRep = StatProcNLIN::NLINReport(5, P, rss, n, it, "y", "x", e2);
      EXPECT_NE(sRep.find("y = 1.0012E-199/(1 + exp(-6.3721E+199*(x - 7.4425E-200)))"), std::string::npos) << sRep;
      EXPECT_NE(sRep.find("\r\nRSS = 8.2324E-402\r\n"), std::string::npos) << sRep;
      const double lnL = -n * (std::log(wantRSS) - 400 * std::log(10.0) - std::log(n)) / 2;
      EXPECT_NEAR(std::stod(sRep.substr(sRep.find("lnL = ") + 6)), lnL, 1e-4);
    }
  }
  // Through the window with its start values of 0: a fit, not an all-zero
  // model with an RSS of 0.
  StatsProc::StatsSettings st;
  st.iMajor = StatsProc::kRegression;
  st.iMinor = 4;
  st.iModel = 5;
  st.dInitParam = {0, 0, 0};
  std::string sData = "y\tx\n";
  for (std::size_t i = 0; i < fx.Values("x").size(); ++i)
    sData += JoinValues({fx.Values("y")[i] * 1e-200, fx.Values("x")[i] * 1e-200}, "\t") + "\n";
  std::string sReport;
  ASSERT_TRUE(StatsProc::RunMethod(st, sData, sReport, nullptr));
  for (int r = 0; r < 6; ++r)
    ASSERT_TRUE(StatsProc::RunMethod(st, sData, sReport, nullptr));
  EXPECT_NEAR(st.dInitParam[0], fx.Values("sig4_par")[0] * 1e-200, 1e-202) << sReport;
  EXPECT_EQ(sReport.find("RSS = 0.0000"), std::string::npos) << sReport;
  EXPECT_EQ(sReport.find("not defined"), std::string::npos) << sReport;
}

// Tree 1 of R's Orange data (orange_nls.R), through the window's procedure.
// From A 154, B 0.5, C 700 the rise is so steep that only age 664 feels
// it: B and C then offset each other there (R's nls: "singular gradient")
// and the search ended at RSS 4957.0000, reported as a fit. Sigmoidal 5
// ended at three different A, B and D from three starts, each with the
// least squares of Sigmoidal 4, without a word that the data do not
// determine them apart (nls fails at every start). Ages shifted by 1E+12
// printed the fitted midpoint 1000000000627.1937 as 1000000000627.1900.
namespace {

struct OrangeRun {
  std::string sReport;
  std::vector<double> dParam;
};

OrangeRun RunOrange(int iModel, const std::vector<double> &start, double dShift = 0) {
  const StatsFixture fx("orange_nls.txt");
  StatsProc::StatsSettings s;
  s.iMajor = StatsProc::kRegression;
  s.iMinor = 4;
  s.iModel = iModel;
  s.dInitParam = start;
  std::string sData = "circ\tage\n";
  const auto age = fx.Values("age"), circ = fx.Values("circ");
  for (std::size_t i = 0; i < age.size(); ++i)
    sData += JoinValues({circ[i], age[i] + dShift}, "\t") + "\n";
  Ui::ScopedScriptedUi ui;
  OrangeRun r;
  EXPECT_TRUE(StatsProc::RunMethod(s, sData, r.sReport, nullptr));
  EXPECT_TRUE(ui->messages.empty());
  r.dParam = s.dInitParam;
  return r;
}

// The numbers of the rest of the line after sStart (A, B, C of
// "A/(1 + exp(-B*(x - C)))").
std::vector<std::string> Sigmoid4Figures(const std::string &sReport, const std::string &sStart) {
  std::size_t a = sReport.find(sStart);
  if (a == std::string::npos)
    return {};
  a += sStart.size();
  const std::string sLine = sReport.substr(a, sReport.find("\r\n", a) - a);
  std::smatch m;
  if (!std::regex_match(sLine, m, std::regex(R"(([0-9.E+-]+)/\(1 \+ exp\(-([0-9.E+-]+)\*\(\w+ - ([0-9.E+-]+)\)\)\))")))
    return {};
  return {m[1], m[2], m[3]};
}

} // namespace

TEST(NonlinearRegression, OrangeTreeSaysWhatTheDataDoNotDetermine) {
  const StatsFixture fx("orange_nls.txt");
  const auto best = fx.Values("sig4_par_tight");
  const double bestRSS = fx.Value("sig4_rss_tight");
  // Sigmoidal 4 from nls's failing start: no fit, the initial values kept.
  ASSERT_EQ(fx.Value("sig4_steep_fits"), 0.0);
  const OrangeRun steep = RunOrange(5, fx.Values("sig4_steep_start"));
  EXPECT_EQ(steep.sReport.rfind("The fit did not converge: where the search ended, changes of B and C that offset "
                                "each other leave the curve the same over the values of age, so the data do not "
                                "determine them.\r\n",
                                0),
            0u)
      << steep.sReport;
  EXPECT_NE(steep.sReport.find("\r\n\r\nWhere the search ended (no fit):\r\ncirc = "), std::string::npos);
  EXPECT_EQ(steep.sReport.find("lnL"), std::string::npos);
  EXPECT_EQ(steep.dParam, fx.Values("sig4_steep_start"));
  // From nls's other starts, nls's fit, said as a fit.
  for (const char *sStart : {"sig4_gentle", "sig4_low"}) {
    ASSERT_EQ(fx.Value(std::string(sStart) + "_fits"), 1.0);
    const OrangeRun r = RunOrange(5, fx.Values(std::string(sStart) + "_start"));
    EXPECT_EQ(r.sReport.rfind("circ = ", 0), 0u) << r.sReport;
    EXPECT_NE(r.sReport.find("\r\nRSS = " + StrUtil::FormatDecimals(bestRSS, 4) + "\r\nlnL = "), std::string::npos)
        << r.sReport;
    EXPECT_EQ(r.sReport.find("determine"), std::string::npos) << r.sReport;
    for (int j = 0; j < 3; ++j)
      EXPECT_NEAR(r.dParam[j], best[j], 2e-5 * std::fabs(best[j])) << sStart << " " << j;
  }
  // Sigmoidal 5: the least squares of Sigmoidal 4 from each start, at
  // other A, B and D, each time with the word that the data do not
  // determine them apart and the same curve in its determined form.
  std::vector<double> A;
  for (const char *sStart : {"sig5_a", "sig5_b", "sig5_c"}) {
    ASSERT_EQ(fx.Value(std::string(sStart) + "_fits"), 0.0);
    const OrangeRun r = RunOrange(6, fx.Values(std::string(sStart) + "_start"));
    EXPECT_NE(r.sReport.find("\r\nRSS = " + StrUtil::FormatDecimals(bestRSS, 4) + "\r\nlnL = "), std::string::npos)
        << r.sReport;
    EXPECT_NE(r.sReport.find("\r\n\r\nThe data determine the curve but not A, B and D apart: multiplying A and B by "
                             "any number f > 0 and adding ln(f)/C to D gives the same curve"),
              std::string::npos)
        << r.sReport;
    const auto fig = Sigmoid4Figures(r.sReport, "(as Sigmoidal 4):\r\ncirc = ");
    ASSERT_EQ(fig.size(), 3u) << r.sReport;
    EXPECT_NEAR(std::stod(fig[0]), best[0], 2e-3) << sStart;
    EXPECT_NEAR(std::stod(fig[2]), best[2], 2e-3) << sStart;
    EXPECT_NEAR(r.dParam[0] / r.dParam[1], best[0], 2e-3) << sStart;
    A.push_back(r.dParam[0]);
  }
  EXPECT_GT(std::fabs(A[0] - A[1]), 1.0); // the starts end apart, as said
  // The ages shifted by 1E+12: the fit of the unshifted ages, the midpoint
  // with the two decimals that 15 significant digits hold.
  const double o = fx.Value("shift");
  const OrangeRun sh = RunOrange(5, {154, 0.01, o + 700}, o);
  const auto fig = Sigmoid4Figures(sh.sReport, "circ = ");
  ASSERT_EQ(fig.size(), 3u) << sh.sReport;
  EXPECT_EQ(fig[2].size() - fig[2].find('.'), 3u) << fig[2];
  EXPECT_NEAR(std::stod(fig[2]) - o, best[2], 0.006) << fig[2];
  EXPECT_NEAR(std::stod(fig[0]), best[0], 2e-3);
}

TEST(NonlinearRegression, FrequenciesWeightTheResiduals) {
  const std::vector<double> x = {1, 2, 3}, y = {1, 2, 10};
  const std::vector<double> P = {2, 0, 0};
  // model 0 with P2 = P3 = 0 is 2x: residuals -1, -2, 4
  EXPECT_DOUBLE_EQ(StatProcNLIN::ModelRSS(x, y, 3, false, 0, P, {}), 21.0);
  EXPECT_DOUBLE_EQ(StatProcNLIN::ModelRSS(x, y, 3, true, 0, P, {2, 0, 1}), 18.0);
  // an overflowing model value is the worst point, not a NaN
  EXPECT_TRUE(std::isinf(StatProcNLIN::ModelRSS(x, y, 3, false, 0, {1, 1, -1}, {})));
}

TEST(NonlinearRegression, ZeroStartValuesStillMove) {
  const StatsFixture fx("nls.txt");
  StatsProc::StatsSettings s;
  s.iMajor = StatsProc::kRegression;
  s.iMinor = 4;
  s.iModel = 5;
  s.dInitParam = {0, 0, 0};
  std::string sData = "y\tx\n";
  for (std::size_t i = 0; i < fx.Values("x").size(); ++i)
    sData += JoinValues({fx.Values("y")[i], fx.Values("x")[i]}, "\t") + "\n";
  std::string sReport;
  ASSERT_TRUE(StatsProc::RunMethod(s, sData, sReport, nullptr));
  EXPECT_EQ(sReport.rfind("y = ", 0), 0u);
  for (double p : s.dInitParam)
    EXPECT_NE(p, 0.0);
  // a second run starts from the first run's values and improves on them
  const std::string sFirst = sReport;
  for (int r = 0; r < 6; ++r)
    ASSERT_TRUE(StatsProc::RunMethod(s, sData, sReport, nullptr));
  const StatsFixture nls("nls.txt");
  EXPECT_NEAR(s.dInitParam[0], nls.Values("sig4_par")[0], 1e-2);
  // the other models of the list are refused by name in a message, with
  // no report
  Ui::ScopedScriptedUi ui;
  s.iModel = 3;
  EXPECT_FALSE(StatsProc::RunMethod(s, sData, sReport, nullptr));
  EXPECT_EQ(sReport, "");
  ASSERT_EQ(ui->messages.size(), 1u);
  EXPECT_EQ(ui->messages[0].sPrompt, "The model \"Sigmoidal 2\" cannot be fitted in this version of ORVAK: choose "
                                     "\"Sigmoidal 4\" or \"Sigmoidal 5\".");
}

TEST(NonlinearRegression, ReportLayout) {
  const std::string s = StatProcNLIN::NLINReport(5, {10, 0.5, 7.25}, 2.0, 10, 37, "Growth", "Day");
  EXPECT_EQ(s, "Growth = 10.0000/(1 + exp(-0.5000*(Day - 7.2500)))\r\n\r\n\r\nRSS = 2.0000\r\nlnL = " +
                   StrUtil::FormatDecimals(-10 * std::log(0.2) / 2, 4) + "\r\nAICu = " +
                   StrUtil::FormatDecimals(std::log(2.0 / 7) + 13.0 / 5, 4));
  const std::string t = StatProcNLIN::NLINReport(6, {1, 2, 3, 4}, 0.0, 6, 500, "y", "x");
  EXPECT_EQ(t, "y = 1.0000/(2.0000 + exp(-3.0000*(x - 4.0000)))\r\n\r\n\r\nRSS = 0.0000\r\nlnL = not defined (RSS = "
               "0)\r\nAICu = not defined (RSS = 0)\r\n\r\nThe search stopped after 500 steps before converging; Run "
               "again to continue from these values.");
  EXPECT_NE(StatProcNLIN::NLINReport(6, {1, 2, 3, 4}, 1.0, 6, 3, "y", "x").find("AICu = not defined (n <= k + 2)"),
            std::string::npos);
}

TEST(NonlinearRegression, SignsAreWrittenOnce) {
  auto equation = [](int iModel, const std::vector<double> &P, const std::string &sIV) {
    const std::string s = StatProcNLIN::NLINReport(iModel, P, 2.0, 10, 3, "y", sIV);
    return s.substr(0, s.find("\r\n"));
  };
  // exp(-c (x - d)) with c and d negative: exp(0.1545*(X1 + 0.0177)).
  EXPECT_EQ(equation(6, {1, -2, -0.1545, -0.0177}, "X1"), "y = 1.0000/(-2.0000 + exp(0.1545*(X1 + 0.0177)))");
  EXPECT_EQ(equation(5, {-3, -0.5, 2}, "x"), "y = -3.0000/(1 + exp(0.5000*(x - 2.0000)))");
  EXPECT_EQ(equation(5, {3, 0.5, -2}, "x"), "y = 3.0000/(1 + exp(-0.5000*(x + 2.0000)))");
  // A zero carries no sign; a value that four decimals would show as
  // 0.0000 keeps its digits and its sign in exponent form, as does one too
  // large for them.
  EXPECT_EQ(equation(5, {3, 0.0, -0.0}, "x"), "y = 3.0000/(1 + exp(0.0000*(x - 0.0000)))");
  EXPECT_EQ(equation(5, {3, 0.00001, -0.00001}, "x"), "y = 3.0000/(1 + exp(-1.0000E-05*(x + 1.0000E-05)))");
  EXPECT_EQ(equation(5, {-2.5e-12, -0.00004, 3e20}, "x"), "y = -2.5000E-12/(1 + exp(4.0000E-05*(x - 3.0000E+20)))");
}

TEST(NonlinearRegression, AtLeastAsManyParametersAsObservationsIsRefused) {
  // One observation and four parameters fit exactly: no "perfect fit" report.
  Ui::ScopedScriptedUi ui;
  StatsProc::StatsSettings s;
  s.iMajor = StatsProc::kRegression;
  s.iMinor = 4;
  s.iModel = 6;
  s.sDVInd = "1";
  std::string sReport = "old";
  EXPECT_FALSE(StatsProc::RunMethod(s, "y\tx\n2\t3\n", sReport, nullptr));
  EXPECT_EQ(sReport, "");
  ASSERT_EQ(ui->messages.size(), 1u);
  EXPECT_EQ(ui->messages[0].sPrompt,
            "Sigmoidal 5 has 4 parameters: fitting it needs more observations than that, and the data hold 1.");
  // Four observations for four parameters: still refused; five run.
  EXPECT_FALSE(StatsProc::RunMethod(s, "y\tx\n1\t1\n2\t2\n4\t3\n5\t4\n", sReport, nullptr));
  EXPECT_TRUE(StatsProc::RunMethod(s, "y\tx\n1\t1\n2\t2\n4\t3\n5\t4\n5.5\t5\n", sReport, nullptr));
  // Rows of frequency 0 are no observations.
  s.iModel = 5;
  s.bFreq = true;
  EXPECT_FALSE(StatsProc::RunMethod(s, "y\tx\tf\n1\t1\t2\n2\t2\t1\n4\t3\t3\n5\t4\t0\n", sReport, nullptr));
  EXPECT_EQ(ui->messages.back().sPrompt,
            "Sigmoidal 4 has 3 parameters: fitting it needs more observations than that, and the data hold 3.");
}

TEST(Simplex, FindsTheMinimumOfItsTestFunction) {
  clsAmoebaF f;
  auto value = [&](const std::vector<double> &p) {
    double r = 0;
    f.AMOEB(p, 3, r);
    return r;
  };
  std::vector<std::vector<double>> P = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  std::vector<double> y;
  for (const auto &v : P)
    y.push_back(value(v));
  std::vector<double> best;
  std::int32_t it = 0;
  const double v = Minimise::Amoeba(P, y, value, 1e-12, 5000, 1.0, 0.5, 2.0, best, it);
  EXPECT_NEAR(v, -0.4, 1e-10);
  EXPECT_NEAR(best[0], 0.5, 1e-3);
  EXPECT_NEAR(best[1], 0.6, 1e-3);
  EXPECT_NEAR(best[2], 0.7, 1e-3);
  // J0 at a few points (Abramowitz and Stegun, table 9.1)
  EXPECT_NEAR(clsAmoebaF::BESSJ0(1.0), 0.7651976866, 1e-9);
  EXPECT_NEAR(clsAmoebaF::BESSJ0(10.0), -0.2459357645, 1e-9);
}

TEST(Simplex, EqualValuesStopAtOnceWithTheFirstVertex) {
  std::vector<std::vector<double>> P = {{1, 1}, {2, 2}, {3, 3}};
  std::vector<double> y = {5, 5, 5}, best;
  std::int32_t it = -1;
  EXPECT_EQ(Minimise::Amoeba(P, y, [](const std::vector<double> &) { return 5.0; }, 1e-10, 500, 1.1, 0.5, 2, best, it),
            5.0);
  EXPECT_EQ(it, 0);
  EXPECT_EQ(best, (std::vector<double>{1, 1}));
}

} // namespace
