// Chi-square P values far in the tail, which 1 less the lower tail gave
// as 0 and four fixed decimals printed as 0.0000: contingency tests and
// the goodness-of-fit report against R (tests/data/numeric/chisq_tails.R),
// the count-distribution fits against SciPy (fits_far_tail.py there).
#include <gtest/gtest.h>

#include <fstream>
#include <numeric>
#include <string>
#include <vector>

#include "FigureText.h"
#include "NumericFixture.h"
#include "TestSupport.h"
#include "numeric/MathStat_Tests.h"
#include "numeric/StatDistr.h"
#include "numeric/StatDistr_Fits.h"

namespace {

using FigureText::WordsOf;

const NumericFixture &R() {
  static const NumericFixture fx("chisq_tails.txt");
  return fx;
}

std::vector<std::vector<double>> Table(const std::string &sName, int n) {
  std::vector<std::vector<double>> t(static_cast<std::size_t>(n));
  for (int i = 0; i < n * n; ++i)
    t[i / n].push_back(R()(sName)[i]);
  return t;
}


} // namespace

TEST(ChiSquareTails, ContingencyTestsKeepTheirP) {
  // A 3 x 3 table (P 6.6E-297) and a 2 x 2 one with Yates' correction.
  struct Case {
    std::string name;
    int n;
    bool bYates;
  } cases[] = {{"t3", 3, false}, {"t2", 2, true}};
  for (const Case &c : cases) {
    double coef, x2, g, px2, pg, tot;
    std::vector<std::vector<double>> e;
    std::vector<double> rs, cs;
    const auto t = Table(c.name, c.n);
    if (c.bYates)
      StatDistr::ContingencyTestYates(t, c.n, c.n, coef, x2, g, px2, pg, e, rs, cs, tot);
    else
      StatDistr::ContingencyTest(t, c.n, c.n, coef, x2, g, px2, pg, e, rs, cs, tot);
    EXPECT_NEAR(x2 / R()(c.name + "_x2")[0], 1.0, 1e-12) << c.name;
    EXPECT_NEAR(px2 / R()(c.name + "_x2")[1], 1.0, 1e-10) << c.name;
    EXPECT_NEAR(g / R()(c.name + "_g")[0], 1.0, 1e-12) << c.name;
    EXPECT_NEAR(pg / R()(c.name + "_g")[1], 1.0, 1e-10) << c.name;
  }
}

// Counts 150, 20, 10, 20 against 50 each, and a thousand times these: G
// of 2.2E+05 ran into its name.
TEST(ChiSquareTails, GoodnessOfFitReportShowsThePValues) {
  for (const std::string c : {"gof", "gof1000"}) {
    std::vector<int32_t> obs;
    for (double v : R()(c + "_obs"))
      obs.push_back(static_cast<int32_t>(v));
    std::string s;
    std::vector<double> x2, g;
    MathStat::GoodnessOfFitYates(obs, R()(c + "_exp"), 4, 3, s, x2, g);
    const auto wx = WordsOf(s, "Chi-square "), wg = WordsOf(s, "Likelihood_ratio_chi-square ");
    ASSERT_GE(wx.size(), 4u) << s;
    ASSERT_GE(wg.size(), 4u) << s;
    FigureText::ExpectShows(wx[1], R()(c + "_x2")[0], 2, c + " X2");
    FigureText::ExpectP(wx, 3, R()(c + "_x2")[1], 4, c + " P of X2");
    FigureText::ExpectShows(wg[1], R()(c + "_g")[0], 2, c + " G");
    FigureText::ExpectP(wg, 3, R()(c + "_g")[1], 4, c + " P of G");
  }
}

// Goodness of fit whose figures lie far below the decimals of their
// columns (the formula in R, tests/data/numeric/fit_p_and_small_gof.R):
// counts that nearly fit (a class's X^2 of 6E-05, totals of 9E-05),
// corrected counts that nearly equal the expected (X^2 of 5E-09, G of
// 8E-04), a class expected 0.04 times and two empty classes expected
// 0.03 times in all. Every figure shows its own value, X^2 and G with two
// significant digits at least (a X^2 of 6E-05 printed 0.000, an expected
// count of 0.04 printed 0.0).
TEST(ChiSquareTails, GoodnessOfFitShowsEverySmallFigure) {
  const NumericFixture F("fit_p_and_small_gof.txt");
  auto expect = [](const std::string &w, double want, int nDec, bool bStat, const std::string &what) {
    FigureText::ExpectShows(w, want, nDec, what);
    if (bStat && want != 0)
      EXPECT_GE(TestSupport::SignificantDigits(w), 2) << what << ": " << w;
  };
  for (const std::string c : {"near", "halves", "rare", "tiny"}) {
    SCOPED_TRACE(c);
    std::vector<int32_t> obs;
    for (double v : F(c + "_obs"))
      obs.push_back(static_cast<int32_t>(v));
    const std::vector<double> &exp = F(c + "_exp"), &x2Ref = F(c + "_x2class"), &gRef = F(c + "_gclass");
    const auto k = static_cast<int32_t>(obs.size());
    std::string s;
    std::vector<double> x2, g;
    MathStat::GoodnessOfFitYates(obs, exp, k, k - 1, s, x2, g);
    const std::vector<std::string> lines = TestSupport::SplitLines(s);
    std::size_t at = 0;
    while (at < lines.size() && lines[at].find("Obs_N") == std::string::npos)
      ++at;
    ASSERT_LT(at + k + 2, lines.size()) << s;
    for (int32_t i = 0; i <= k; ++i) { // the classes, then the totals below the rule
      const bool bSum = i == k;
      const std::vector<std::string> w = TestSupport::Words(lines[at + 1 + i + (bSum ? 1 : 0)]);
      ASSERT_EQ(w.size(), 4u) << s;
      const std::string row = bSum ? "sum" : "class " + std::to_string(i);
      expect(w[1], bSum ? std::accumulate(exp.begin(), exp.end(), 0.0) : exp[i], 1, false, row + " Exp_N");
      expect(w[2], bSum ? F(c + "_x2")[0] : x2Ref[i], 3, true, row + " X^2");
      expect(w[3], bSum ? F(c + "_g")[0] : gRef[i], 3, true, row + " G");
    }
    for (const auto &[name, key] : {std::pair{"Chi-square ", "_x2"}, std::pair{"Likelihood_ratio_chi-square ", "_g"}}) {
      const auto w = FigureText::WordsOf(s, name);
      ASSERT_GE(w.size(), 4u) << s;
      expect(w[1], F(c + key)[0], 2, true, name);
      FigureText::ExpectP(w, 3, F(c + key)[1], 4, std::string(name) + "P");
    }
  }
}

TEST(ChiSquareTails, DistributionFitsShowThePValues) {
  std::ifstream in(std::string(ORVAK_TEST_DATA) + "/numeric/fits_far_tail.txt");
  std::vector<int32_t> pos;
  std::string sLine;
  ASSERT_TRUE(std::getline(in, sLine));
  for (const std::string &w : TestSupport::Words(sLine))
    if (w != "pos")
      pos.push_back(std::stoi(w));
  while (std::getline(in, sLine)) {
    const auto w = TestSupport::Words(sLine);
    ASSERT_EQ(w.size(), 4u) << sLine;
    auto p = pos;
    std::string s;
    if (w[0] == "poisson")
      StatDistr::FitPoisson(p, static_cast<int32_t>(p.size()), 1000, 10, s);
    else
      StatDistr::FitBinomial(p, static_cast<int32_t>(p.size()), 1000, 10, s);
    const std::size_t at = s.find("P = ");
    ASSERT_NE(at, std::string::npos) << s;
    const auto shown = TestSupport::Words(s.substr(at));
    FigureText::ExpectShows(shown[2], std::stod(w[3]), 4, w[0] + " P");
    EXPECT_NE(s.find("with " + w[2] + " degree(s) of freedom."), std::string::npos) << s;
  }
}
