// Chi-square P values far in the tail, which 1 less the lower tail gave
// as 0 and four fixed decimals printed as 0.0000: contingency tests and
// the goodness-of-fit report against R (tests/data/numeric/chisq_tails.R),
// the count-distribution fits against SciPy (fits_far_tail.py there).
#include <gtest/gtest.h>

#include <fstream>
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
