// Special functions, probabilities, contingency tests, the exact
// Mann-Whitney distribution and the approximate critical t. Reference
// values come from R (tests/data/numeric/N1_make_fixtures.R).
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "numeric/StatDistr.h"
#include "platform/ScriptedUi.h"
#include "util/ErrHandler.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

// Lines of a fixture file, split at blanks, comment lines left out.
Rows ReadFixture(const std::string &sName) {
  std::ifstream in(std::string(ORVAK_TEST_DATA) + "/numeric/" + sName);
  EXPECT_TRUE(in.good()) << sName;
  Rows rows;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream ss(line);
    std::vector<std::string> cells;
    std::string cell;
    while (ss >> cell)
      cells.push_back(cell);
    if (!cells.empty() && cells[0][0] != '#')
      rows.push_back(cells);
  }
  return rows;
}

double D(const std::string &s) { return std::stod(s); }

// Runs fn and returns the error it raised (number 0 when none).
template <class F> OrvakError Caught(F fn) {
  try {
    fn();
  } catch (const OrvakError &e) {
    return e;
  }
  return OrvakError();
}

} // namespace

TEST(StatDistr, MatchesRForEveryFunction) {
  int n = 0;
  for (const auto &r : ReadFixture("N1_distr.txt")) {
    const std::string &f = r[0];
    const double ref = D(r.back());
    // The series stop once a term falls below 1e-7 of the sum (AS 63 and
    // the gamma series alike), which bounds the absolute error near 1e-7.
    const double tol = std::max(2e-7, 2e-6 * std::fabs(ref));
    double got = 0;
    if (f == "LnGamma")
      got = StatDistr::LnGamma(D(r[1]));
    else if (f == "ChiSqd")
      got = StatDistr::ChiSqd(std::stoi(r[1]), D(r[2]));
    else if (f == "FProb")
      got = StatDistr::FProb(std::stoi(r[1]), std::stoi(r[2]), D(r[3]));
    else if (f == "TProb")
      got = StatDistr::TProb(D(r[1]), std::stoi(r[2]));
    else if (f == "NormalTailProb")
      got = StatDistr::NormalTailProb(D(r[1]), true);
    else if (f == "BinomCDF")
      got = StatDistr::BinomCDF(std::stoi(r[1]), std::stoi(r[2]), D(r[3]));
    else if (f == "IncGammaRatio")
      got = StatDistr::IncGammaRatio(D(r[1]), D(r[2])).value();
    else if (f == "IncBetaRatio")
      got = StatDistr::IncBetaRatio(D(r[1]), D(r[2]), D(r[3]));
    else
      ADD_FAILURE() << f;
    const double t = f == "LnGamma" ? 1e-9 * std::max(1.0, std::fabs(ref)) : (f == "NormalTailProb" ? 1e-7 * ref : tol);
    EXPECT_NEAR(got, ref, t) << f << " " << r[1] << " " << (r.size() > 3 ? r[2] : "");
    ++n;
  }
  EXPECT_GT(n, 60);
}

TEST(StatDistr, ChiSqdEdgesAndChecks) {
  EXPECT_EQ(StatDistr::ChiSqd(1, 0), 0.0);
  // Far in the upper tail the lower tail is 1; a large statistic is not in
  // the upper tail of every chi-square (R: pchisq(1402, 10000) = 0).
  for (int df : {1, 5, 100})
    EXPECT_EQ(StatDistr::ChiSqd(df, 1402), 1.0) << df;
  EXPECT_EQ(StatDistr::ChiSqd(10000, 1402), 0.0);
  EXPECT_NEAR(StatDistr::ChiSqd(2000, 2100), 0.94, 0.01);
  EXPECT_DOUBLE_EQ(StatDistr::ChiSqd(2, 3), 1 - std::exp(-1.5));
  EXPECT_NEAR(StatDistr::ChiSqd(1, 3.841459), 0.95, 1e-6);

  for (auto [df, x] : {std::pair{0, 5.0}, std::pair{3, -1.0}}) {
    const OrvakError e = Caught([df = df, x = x] { StatDistr::ChiSqd(df, x); });
    EXPECT_EQ(e.Number, 1);
    EXPECT_EQ(e.Source, "ChiSqd");
    EXPECT_EQ(e.Description.rfind("Input values invalid.\r\nDF = " + std::to_string(df) + "; Chi-Square = ", 0), 0u);
  }
  // While an error is being handled the chain grows and the routine gives 0.
  OrvakError current(5, "Caller", "x");
  ErrHandler::Handling h(current);
  EXPECT_EQ(StatDistr::ChiSqd(0, 5), 0.0);
  EXPECT_NE(current.Source.find("ChiSqd"), std::string::npos);
}

TEST(StatDistr, ChiSqdFarInTheLowerTailIsZeroNotOne) {
  // The leading factor underflows: the true lower tail is below 1e-300, so
  // callers must see P = 1 - ChiSqd = 1, not 0.
  EXPECT_EQ(StatDistr::ChiSqd(2000, 1.0), 0.0);
  EXPECT_EQ(StatDistr::ChiSqd(5000, 100.0), 0.0);
  // Just above the underflow the series still answers, tiny but positive.
  const double p = StatDistr::ChiSqd(200, 20.0);
  EXPECT_GT(p, 0.0);
  EXPECT_LT(p, 1e-40);
}

TEST(StatDistr, TAndFTailsAndTheirLimits) {
  EXPECT_NEAR(StatDistr::TProb(2.228, 10), 0.025, 2e-5);
  EXPECT_NEAR(StatDistr::FProb(3, 20, 3.098), 0.05, 2e-5);
  EXPECT_EQ(StatDistr::TProb(0, 7), 0.5);
  EXPECT_EQ(StatDistr::FProb(4, 9, 0), 1.0);
  for (double t : {0.3, 1.7, 5.0})
    EXPECT_EQ(StatDistr::TProb(t, 12), StatDistr::TProb(-t, 12));
  // A tiny statistic against a million degrees of freedom: 1/2 less the
  // density's share (about dnorm(0) t), not a logarithm error.
  EXPECT_NEAR(StatDistr::TProb(2e-7, 1000000), 0.5 - 2e-7 * 0.3989422804014327, 1e-13);
  EXPECT_EQ(StatDistr::FProb(1, 2000000000, 1.1e-7), 1.0);
  // Far out in the tail: the Cauchy tail atan(1/t)/pi, not 0; and no
  // overflow of t^2 however large t is.
  EXPECT_NEAR(StatDistr::TProb(1e5, 1), std::atan(1e-5) / M_PI, 1e-20);
  EXPECT_EQ(StatDistr::TProb(1e300, 3), 0.0);
  EXPECT_NEAR(StatDistr::TProb(2.4e154, 1) * M_PI * 2.4e154, 1.0, 1e-13);
  EXPECT_EQ(StatDistr::TProb(1.5, 0), 0.0);
  EXPECT_EQ(StatDistr::TProb(0, 0), 0.5);
}

TEST(StatDistr, TailsHaveFullPrecisionFarOut) {
  // R's pt, pchisq, pbeta, pgamma, pbinom and pnorm to 17 digits
  // (tests/data/numeric/precise_tails.R): every value to 2e-13 relative,
  // down to the smallest normal double.
  auto near = [](double got, double ref, const std::string &what) {
    if (ref < 1e-290)
      EXPECT_LT(got, 1e-290) << what;
    else
      EXPECT_NEAR(got / ref, 1.0, 2e-13) << what << ": " << got << " vs " << ref;
  };
  int n = 0;
  for (const auto &r : ReadFixture("precise_tails.txt")) {
    const std::string &f = r[0];
    const std::string what = f + " " + r[1] + " " + r[2];
    auto whole = [](const std::string &s) { return static_cast<int32_t>(D(s)); }; // "1e+05"
    if (f == "TProb")
      near(StatDistr::TProb(D(r[1]), whole(r[2])), D(r[3]), what);
    else if (f == "ChiSqUpper")
      near(StatDistr::ChiSqUpper(whole(r[1]), D(r[2])), D(r[3]), what);
    else if (f == "ChiSqd")
      near(StatDistr::ChiSqd(whole(r[1]), D(r[2])), D(r[3]), what);
    else if (f == "IncBetaFull") {
      const double x = D(r[3]);
      near(StatDistr::IncBetaFull(D(r[1]), D(r[2]), x, 1 - x, true), D(r[4]), what + " lower");
      near(StatDistr::IncBetaFull(D(r[1]), D(r[2]), x, 1 - x, false), D(r[5]), what + " upper");
    } else if (f == "IncGammaFull") {
      near(StatDistr::IncGammaFull(D(r[1]), D(r[2]), true), D(r[3]), what + " lower");
      near(StatDistr::IncGammaFull(D(r[1]), D(r[2]), false), D(r[4]), what + " upper");
    } else if (f == "BinomCDF")
      near(StatDistr::BinomCDF(whole(r[1]), whole(r[2]), D(r[3])), D(r[4]), what);
    else if (f == "BinomUpper")
      near(StatDistr::BinomUpper(whole(r[1]), whole(r[2]), D(r[3])), D(r[4]), what);
    else if (f == "NormalTailFull") {
      near(StatDistr::NormalTailFull(D(r[1]), true), D(r[2]), what + " one tail");
      near(StatDistr::NormalTailFull(D(r[1]), false), 2 * D(r[2]), what + " both tails");
    }
    else
      ADD_FAILURE() << f;
    ++n;
  }
  EXPECT_GT(n, 85);
  EXPECT_EQ(Caught([] { StatDistr::NormalTailFull(std::nan(""), true); }).Number, 5);
  // The complement of the beta ratio near 1 keeps its digits when 1 - x is
  // given exactly: I_x(1, 1) = x, so the upper tail is 1 - x = 1e-17.
  EXPECT_NEAR(StatDistr::IncBetaFull(1, 1, 1.0, 1e-17, false), 1e-17, 1e-30);
  for (const auto &t : {std::tuple{0.0, 1.0, 0.5}, std::tuple{1.0, -1.0, 0.5}, std::tuple{1.0, 1.0, std::nan("")}})
    EXPECT_EQ(Caught([&] {
                StatDistr::IncBetaFull(std::get<0>(t), std::get<1>(t), std::get<2>(t), 1 - std::get<2>(t), true);
              }).Number,
              5);
  EXPECT_EQ(Caught([] { StatDistr::IncGammaFull(0, 1, true); }).Number, 5);
  EXPECT_EQ(Caught([] { StatDistr::ChiSqUpper(0, 1); }).Number, 5);
  EXPECT_EQ(StatDistr::ChiSqUpper(3, 0), 1.0);
}

TEST(StatDistr, IncompleteRatiosRejectBadInput) {
  for (double x : {0.0, 1.0})
    EXPECT_EQ(Caught([&] { StatDistr::IncBetaRatio(2, 3, x); }).Number, 5) << x;

  const OrvakError e = Caught([] { StatDistr::IncGammaRatio(0, 1); });
  EXPECT_EQ(e.Number, 1);
  EXPECT_EQ(e.Source, "IncGammaRatio");
  EXPECT_EQ(e.Description, "P or Y values invalid.\r\n P = 0; Y = 1Function: IncGammaRatio");
  OrvakError current(5, "Caller", "x");
  ErrHandler::Handling h(current);
  EXPECT_FALSE(StatDistr::IncGammaRatio(1, -2).has_value());
  EXPECT_FALSE(StatDistr::IncGammaRatio(0.5, 2000).has_value()); // leading factor underflows
}

TEST(StatDistr, LnGammaRangeAndNormalTail) {
  EXPECT_NEAR(StatDistr::LnGamma(1), 0.0, 1e-10);
  EXPECT_NEAR(StatDistr::LnGamma(2), 0.0, 1e-10);
  EXPECT_NEAR(StatDistr::LnGamma(1e8), 1742068066.1038, 1e-3);
  for (double a : {0.0, -1.0, 100000001.0}) {
    const OrvakError e = Caught([&] { StatDistr::LnGamma(a); });
    EXPECT_EQ(e.Number, 1) << a;
    EXPECT_EQ(e.Source, "LnGamma");
    EXPECT_EQ(e.Description.rfind("Alpha <= 0 or > 1E8.\r\n Alpha = ", 0), 0u);
  }
  EXPECT_EQ(StatDistr::NormalTailProb(0, true), 0.5);
  EXPECT_EQ(StatDistr::NormalTailProb(0, false), 1.0);
  EXPECT_NEAR(StatDistr::NormalTailProb(1.96, false), 0.049996, 1e-6);
  EXPECT_NEAR(StatDistr::NormalTailProb(-3, true), 0.0013499, 1e-7);
  EXPECT_NEAR(StatDistr::NormalTailProb(12, true) / 1.776482e-33, 1.0, 1e-5);
  EXPECT_EQ(StatDistr::NormalTailProb(12.0000001, true), 0.0);
}

TEST(StatDistr, BinomCDFEdges) {
  EXPECT_DOUBLE_EQ(StatDistr::BinomCDF(7, 0, 0.3), std::pow(0.7, 7));
  // X never exceeds n: exactly 1 from k = n on (a sum of the terms gave
  // 0.99999999999999922 for 10 trials and 0.99999999997 for a million).
  for (auto [n, k, p] :
       {std::tuple{9, 9, 0.4}, std::tuple{9, 20, 0.4}, std::tuple{10, 10, 0.3}, std::tuple{1000000, 1000000, 1e-6},
        std::tuple{1000000, 1000000, 0.3}, std::tuple{0, 0, 0.5}, std::tuple{2147483647, 2147483647, 0.5}})
    EXPECT_EQ(StatDistr::BinomCDF(n, k, p), 1.0) << n << " " << k << " " << p;
  EXPECT_EQ(StatDistr::BinomCDF(0, -1, 0.5), 0.0);
  // A negative number of trials is no binomial (-3 trials gave 1.43).
  for (auto [n, k] : {std::pair{-3, 2}, std::pair{-1, -1}, std::pair{-2147483647 - 1, 0}}) {
    const OrvakError e = Caught([n = n, k = k] { StatDistr::BinomCDF(n, k, 0.3); });
    EXPECT_EQ(e.Number, 5) << n;
    EXPECT_EQ(e.Description, "The number of trials n = " + std::to_string(n) +
                                 " is negative: a binomial count needs 0 or more trials.");
  }
  EXPECT_EQ(StatDistr::BinomCDF(6, 3, 0.0), 1.0);
  // Exact at the ends, where every trial fails or every trial succeeds.
  for (int k : {0, 1, 5, 6})
    EXPECT_EQ(StatDistr::BinomCDF(5, k, 0.0), 1.0) << k;
  for (int k : {0, 2, 4})
    EXPECT_EQ(StatDistr::BinomCDF(5, k, 1.0), 0.0) << k;
  EXPECT_EQ(StatDistr::BinomCDF(5, 5, 1.0), 1.0);
  EXPECT_EQ(StatDistr::BinomCDF(5, 9, 1.0), 1.0);
  EXPECT_EQ(StatDistr::BinomCDF(0, 0, 1.0), 1.0); // no trial: X = 0
  EXPECT_EQ(StatDistr::BinomCDF(5, -1, 1.0), 0.0);
  // A p outside 0..1 is no probability (1.5 gave -2.375).
  for (double p : {1.5, -0.1, 1.0000001, std::nan("")}) {
    const OrvakError e = Caught([&] { StatDistr::BinomCDF(5, 2, p); });
    EXPECT_EQ(e.Number, 5) << p;
    EXPECT_NE(e.Description.find("is not a probability"), std::string::npos) << e.Description;
  }
  // So many trials that (1 - p)^n underflows: still the right answer.
  EXPECT_NEAR(StatDistr::BinomCDF(3000, 1500, 0.5), 0.50728, 1e-5);
  // (1 - p)^n subnormal (0.4^813 = 4e-324): the few bits left must not
  // feed the recurrence, which summed to 2.76 (R: pbinom(813, 813, 0.6) = 1).
  EXPECT_GT(std::pow(0.4, 813), 0.0);
  EXPECT_EQ(StatDistr::BinomCDF(813, 813, 0.6), 1.0);
  EXPECT_EQ(StatDistr::BinomCDF(813, 900, 0.6), 1.0);
  EXPECT_EQ(StatDistr::BinomCDF(813, -1, 0.6), 0.0);
  // Never above 1 where the sum of every term rounds up.
  for (int n : {10, 100, 700})
    EXPECT_LE(StatDistr::BinomCDF(n, n, 0.3), 1.0) << n;
}

TEST(StatDistr, BinomCDFMatchesRFromOneToTenMillionTrials) {
  // R's pbinom (tests/data/numeric/binom_cdf.R) at k = -1, 0, 1, 2, the
  // quantiles 1e-12 to 1 - 1e-12, n - 2, n - 1, n and beyond, n from 1 to
  // 1e7 and p from 1e-7 to 1 - 1e-7. The edges exactly; the rest to 2e-12
  // of its value (R's own error at 1e7 trials is about 4e-13). The term
  // sum was off by 5e-10 at 1e7 trials with p = 1e-7 (from 1 - p rounded
  // to a double) and read 1 for 1 - 1.8e-11 (a million trials, k = 6).
  int n = 0;
  for (const auto &r : ReadFixture("binom_cdf.txt")) {
    const auto trials = static_cast<int32_t>(D(r[1])), k = static_cast<int32_t>(D(r[2]));
    const double p = D(r[3]), ref = D(r[4]);
    const double got = StatDistr::BinomCDF(trials, k, p);
    const std::string what = r[1] + " " + r[2] + " " + r[3];
    if (k >= trials)
      EXPECT_EQ(got, 1.0) << what;
    else if (k < 0)
      EXPECT_EQ(got, 0.0) << what;
    else if (ref < 1e-290)
      EXPECT_LT(got, 1e-290) << what;
    else
      EXPECT_NEAR(got / ref, 1.0, 2e-12) << what << ": " << got << " vs " << ref;
    EXPECT_LE(got, 1.0) << what;
    ++n;
  }
  EXPECT_GT(n, 1200);
}

TEST(StatDistr, ContingencyTestsMatchR) {
  int n = 0;
  for (const auto &r : ReadFixture("N1_contingency.txt")) {
    const int rows = std::stoi(r[0]), cols = std::stoi(r[1]);
    std::vector<std::vector<double>> obs(rows, std::vector<double>(cols));
    size_t p = 2;
    double total = 0;
    for (auto &row : obs)
      for (double &v : row) {
        v = D(r[p++]);
        total += v;
      }
    const double x2 = D(r[p]), g = D(r[p + 1]), px2 = D(r[p + 2]), pg = D(r[p + 3]);
    const double yx2 = D(r[p + 4]), yg = D(r[p + 5]), pyx2 = D(r[p + 6]), pyg = D(r[p + 7]);
    double coef, chi, gg, pchi, pgg, tot;
    std::vector<std::vector<double>> e;
    std::vector<double> rs, cs;
    StatDistr::ContingencyTest(obs, rows, cols, coef, chi, gg, pchi, pgg, e, rs, cs, tot);
    EXPECT_NEAR(chi, x2, 1e-9);
    EXPECT_NEAR(gg, g, 1e-9);
    // The upper tails themselves, to their own digits (as 1 - ChiSqd they
    // were right to 1e-7 absolute only: 4.3E-07 kept one digit).
    EXPECT_NEAR(pchi / px2, 1.0, 1e-10);
    EXPECT_NEAR(pgg / pg, 1.0, 1e-10);
    EXPECT_EQ(tot, total);
    ASSERT_EQ(e.size(), static_cast<size_t>(rows));
    EXPECT_DOUBLE_EQ(e[0][0], rs[0] * cs[0] / total);
    // The coefficient by the table's shape.
    double want;
    if (rows == 2 && cols == 2)
      want = std::sqrt(x2 / total);
    else if (rows == cols)
      want = std::sqrt(x2 / (x2 + total)) / std::sqrt((rows - 1.0) / rows);
    else
      want = std::sqrt(x2 / total / (std::min(rows, cols) - 1.0));
    EXPECT_NEAR(coef, want, 1e-12);

    StatDistr::ContingencyTestYates(obs, rows, cols, coef, chi, gg, pchi, pgg, e, rs, cs, tot);
    EXPECT_NEAR(chi, yx2, 1e-9);
    EXPECT_NEAR(gg, yg, 1e-9);
    EXPECT_NEAR(pchi / pyx2, 1.0, 1e-10);
    EXPECT_NEAR(pgg / pyg, 1.0, 1e-10);
    ++n;
  }
  EXPECT_EQ(n, 4);
}

TEST(StatDistr, ContingencyTestsLeaveOutRowsAndColumnsWithoutCounts) {
  // The P values, the printed degrees of freedom and the coefficient are
  // those of the table without its empty rows and columns (R's chisq.test
  // on the reduced table): {{20,5,5},{5,20,5},{0,0,0}} has P 0.000123 on 2
  // df, not 0.001234 on 4.
  int n = 0;
  for (const auto &r : ReadFixture("N1_contingency_empty.txt")) {
    const int rows = std::stoi(r[0]), cols = std::stoi(r[1]);
    std::vector<std::vector<double>> obs(rows, std::vector<double>(cols));
    size_t p = 2;
    for (auto &row : obs)
      for (double &v : row)
        v = D(r[p++]);
    const int df = std::stoi(r[p]);
    int32_t ru = 0, cu = 0;
    StatDistr::NonEmptyShape(obs, rows, cols, ru, cu);
    EXPECT_EQ(StatDistr::ContingencyDF(ru, cu), df) << n;
    double coef, chi, g, pchi, pg, tot;
    std::vector<std::vector<double>> e;
    std::vector<double> rs, cs;
    StatDistr::ContingencyTest(obs, rows, cols, coef, chi, g, pchi, pg, e, rs, cs, tot);
    EXPECT_NEAR(chi, D(r[p + 1]), 1e-9) << n;
    EXPECT_NEAR(g, D(r[p + 2]), 1e-9) << n;
    EXPECT_NEAR(pchi, D(r[p + 3]), 1e-7) << n;
    EXPECT_NEAR(pg, D(r[p + 4]), 1e-7) << n;
    EXPECT_NEAR(coef, D(r[p + 9]), 1e-12) << n;
    ASSERT_EQ(e.size(), static_cast<size_t>(rows)); // the expected counts cover the whole table
    StatDistr::ContingencyTestYates(obs, rows, cols, coef, chi, g, pchi, pg, e, rs, cs, tot);
    EXPECT_NEAR(chi, D(r[p + 5]), 1e-9) << n;
    EXPECT_NEAR(g, D(r[p + 6]), 1e-9) << n;
    EXPECT_NEAR(pchi, D(r[p + 7]), 1e-7) << n;
    EXPECT_NEAR(pg, D(r[p + 8]), 1e-7) << n;
    ++n;
  }
  EXPECT_EQ(n, 4);

  // A table whose counts lie in one row (or one column) has no test: said,
  // not a P value on degrees of freedom it does not have.
  int32_t ru = 0, cu = 0;
  const std::vector<std::vector<double>> oneRow = {{0, 0, 0}, {4, 0, 7}, {0, 0, 0}};
  StatDistr::NonEmptyShape(oneRow, 3, 3, ru, cu);
  EXPECT_EQ(ru, 1);
  EXPECT_EQ(cu, 2);
  EXPECT_EQ(StatDistr::ContingencyDF(ru, cu), 0);
  double coef, chi, g, pchi, pg, tot;
  std::vector<std::vector<double>> e;
  std::vector<double> rs, cs;
  const OrvakError err = Caught([&] { StatDistr::ContingencyTest(oneRow, 3, 3, coef, chi, g, pchi, pg, e, rs, cs, tot); });
  EXPECT_EQ(err.Number, 1);
  EXPECT_NE(err.Description.find("1 row(s) and 2 column(s) with counts"), std::string::npos) << err.Description;
}

TEST(StatDistr, ContingencyTwoByTwoAndDegenerateTables) {
  const std::vector<std::vector<double>> obs = {{10, 20}, {30, 40}};
  double coef, chi, g, pchi, pg, tot;
  std::vector<std::vector<double>> e;
  std::vector<double> rs, cs;
  StatDistr::ContingencyTest(obs, 2, 2, coef, chi, g, pchi, pg, e, rs, cs, tot);
  EXPECT_EQ(e, (std::vector<std::vector<double>>{{12, 18}, {28, 42}}));
  EXPECT_NEAR(chi, 0.7937, 1e-4);
  EXPECT_NEAR(coef, 0.0891, 1e-4);
  StatDistr::ContingencyTestYates(obs, 2, 2, coef, chi, g, pchi, pg, e, rs, cs, tot);
  EXPECT_NEAR(chi, 0.4464, 1e-4);

  // One row: the margins routine refuses it with its message, and the
  // coefficient then fails on 0 / 0.
  Ui::ScopedScriptedUi ui;
  const std::vector<std::vector<double>> one = {{3, 4, 5}};
  EXPECT_EQ(Caught([&] { StatDistr::ContingencyTest(one, 1, 3, coef, chi, g, pchi, pg, e, rs, cs, tot); }).Number, 6);
  ASSERT_EQ(ui->messages.size(), 1u);
  EXPECT_EQ(ui->messages[0].sPrompt, "The input is an array, not an matrix");
  // A negative count makes the logarithm of G fail.
  const std::vector<std::vector<double>> neg = {{-2, 5}, {6, 7}};
  EXPECT_EQ(Caught([&] { StatDistr::ContingencyTest(neg, 2, 2, coef, chi, g, pchi, pg, e, rs, cs, tot); }).Number, 5);
}

TEST(StatDistr, MannWhitneyDistributionMatchesR) {
  int n = 0;
  for (const auto &r : ReadFixture("N1_mannwhitney.txt")) {
    const int m = std::stoi(r[1]), k = std::stoi(r[2]);
    const bool cum = r[0] == "cum";
    for (auto [a, b] : {std::pair{m, k}, std::pair{k, m}}) { // either sample may be called m
      std::vector<double> f;
      StatDistr::MannWhitneyUDistr(a, b, f, cum);
      ASSERT_EQ(f.size(), static_cast<size_t>(m * k + 2));
      EXPECT_EQ(f[0], 0.0);
      for (int u = 0; u <= m * k; ++u)
        EXPECT_NEAR(f[u + 1], D(r[3 + u]), cum ? 1e-14 : 0.0) << m << "," << k << " u=" << u;
    }
    ++n;
  }
  EXPECT_EQ(n, 14);
  EXPECT_EQ(Caught([] {
              std::vector<double> f;
              StatDistr::MannWhitneyUDistr(0, 3, f, false);
            }).Number,
            9);
}

TEST(StatDistr, ApproximateCriticalT) {
  struct Case {
    double (*fn)(int32_t);
    int32_t df;
    double want;
  };
  const Case cases[] = {
      {StatDistr::TCritApprox05, 1, 3.3824},    {StatDistr::TCritApprox05, 10, 2.2238},
      {StatDistr::TCritApprox05, 30, 2.0388},   {StatDistr::TCritApprox05, 31, 2.0394},
      {StatDistr::TCritApprox05, 100, 1.9840},  {StatDistr::TCritApprox05, 101, 1.9824},
      {StatDistr::TCritApprox05, 1000, 1.9620}, {StatDistr::TCritApprox05, 1001, 1.96},
      {StatDistr::TCritApprox01, 30, 2.7401},   {StatDistr::TCritApprox01, 31, 2.7437},
      {StatDistr::TCritApprox01, 1000, 2.5801}, {StatDistr::TCritApprox01, 1001, 2.58},
      {StatDistr::TCritApprox001, 30, 3.6145},  {StatDistr::TCritApprox001, 31, 3.6327},
      {StatDistr::TCritApprox001, 1000, 3.2990}, {StatDistr::TCritApprox001, 1001, 3.29},
  };
  for (const Case &c : cases)
    EXPECT_NEAR(c.fn(c.df), c.want, 5e-5) << c.df << " want " << c.want;
}
