// Array and combinatorial routines, tallies and ranks, regression and runs,
// one-way ANOVA and t tests of MathStat. Reference numbers come from R 4.2
// (the commands are given beside each table).
#include "NumericFixture.h"
#include "TestSupport.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "numeric/MathStat.h"
#include "numeric/PrintUtil.h"
#include "platform/Random.h"
#include "platform/ScriptedUi.h"

using Matrix = std::vector<std::vector<double>>;

// ---- Factorials, sums, arrays ------------------------------------------------

TEST(MathStatArrays, Factorial) {
  EXPECT_EQ(MathStat::Factorial(-3), 1);
  EXPECT_EQ(MathStat::Factorial(0), 1);
  EXPECT_EQ(MathStat::Factorial(1), 1);
  EXPECT_EQ(MathStat::Factorial(20), 2432902008176640000.0);
  EXPECT_EQ(MathStat::Factorial(21), 5.10909421717094E+19);
  // The two stored values that differ from correct rounding in the last digit.
  EXPECT_EQ(MathStat::Factorial(32), 2.63130836933693E+35);
  EXPECT_EQ(MathStat::Factorial(33), 8.68331761881188E+36);
  EXPECT_EQ(MathStat::Factorial(40), 8.15915283247898E+47);
  // R: factorial(41) = 3.3452526613163803e+49
  EXPECT_NEAR(MathStat::Factorial(41) / 3.3452526613163803e+49, 1, 1e-9);
  EXPECT_EQ(TestSupport::ErrNum([] { MathStat::Factorial(171); }), 6);
  // 10! / (2! 3! 4! 1!)
  EXPECT_NEAR(MathStat::Multinomial4Coef(10, 2, 3, 4, 1), 12600, 12600 * 1e-9);
}

TEST(MathStatArrays, ExpectedCounts) {
  const Matrix t = {{10, 20}, {30, 40}};
  Matrix e;
  std::vector<double> r, c;
  double total = 0;
  MathStat::ExpectedCounts(t, 2, 2, e, r, c, total);
  EXPECT_EQ(r, (std::vector<double>{30, 70}));
  EXPECT_EQ(c, (std::vector<double>{40, 60}));
  EXPECT_EQ(total, 100);
  EXPECT_EQ(e, (Matrix{{12, 18}, {28, 42}}));

  Ui::ScopedScriptedUi ui;
  total = -1;
  MathStat::ExpectedCounts(Matrix{{1, 2, 3}}, 1, 3, e, r, c, total);
  ASSERT_EQ(ui->messages.size(), 1u);
  EXPECT_EQ(ui->messages[0].sPrompt, "The input is an array, not an matrix");
  EXPECT_EQ(ui->messages[0].iFlags, Ui::vbOKOnly + Ui::vbCritical);
  EXPECT_EQ(total, -1);
  EXPECT_EQ(TestSupport::ErrNum([&] { MathStat::ExpectedCounts(Matrix{{0, 0}, {0, 0}}, 2, 2, e, r, c, total); }), 11);
}

TEST(MathStatArrays, SumsAndProportions) {
  std::vector<double> p;
  double sum = -1;
  MathStat::ToProportions(std::vector<int>{0, 0}, 2, p, sum);
  EXPECT_EQ(p, (std::vector<double>{0, 0}));
  EXPECT_EQ(sum, 0);
  MathStat::ToProportions(std::vector<int>{1, 3}, 2, p, sum);
  EXPECT_EQ(p, (std::vector<double>{0.25, 0.75}));
  EXPECT_EQ(sum, 4);

  // Integer items keep an integer sum, wide enough not to overflow.
  const std::vector<int32_t> big(3, 2000000000);
  const auto s = MathStat::SumArray(big, 3);
  static_assert(std::is_same_v<std::remove_cvref_t<decltype(*s)>, int64_t>);
  EXPECT_EQ(*s, 6000000000LL);
  EXPECT_FALSE(MathStat::SumArray(big, 0).has_value());
  EXPECT_DOUBLE_EQ(*MathStat::SumArray(std::vector<double>{0.5, 0.25}, 2), 0.75);
  EXPECT_DOUBLE_EQ(*MathStat::WeightedSum(std::vector<double>{1.5, 2}, 2, {2, 3}), 9);
  EXPECT_FALSE(MathStat::WeightedSum(std::vector<double>{}, 0, {}).has_value());

  EXPECT_EQ(MathStat::SumIntRange(3, 5), 12);
  EXPECT_EQ(MathStat::SumIntRange(1, 100000), 5000050000LL); // beyond 32 bits
}

TEST(MathStatArrays, CountSubstr) {
  struct Case {
    const char *text, *find;
    int32_t count;
  } cases[] = {{"aaaa", "aa", 2}, {"aaa", "aa", 1}, {"Aa", "a", 1}, {"", "x", 0}, {"ATGATGxATG", "ATG", 3}};
  for (const auto &c : cases)
    EXPECT_EQ(MathStat::CountSubstr(c.text, c.find), c.count) << c.text << " / " << c.find;
  EXPECT_EQ(TestSupport::ErrNum([] { MathStat::CountSubstr("abc", ""); }), 5);
}

TEST(MathStatArrays, GrowingJoiningPacking) {
  std::vector<int> a(10);
  MathStat::EnsureCapacity(a, 8, 1, 20);
  EXPECT_EQ(a.size(), 10u);
  MathStat::EnsureCapacity(a, 8, 2, 20);
  EXPECT_EQ(a.size(), 29u);

  std::vector<double> v = {1, 2, 99};
  int32_t n = 2;
  MathStat::AppendArray(v, n, std::vector<int>{7, 8}, 0);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(v.size(), 3u);
  MathStat::AppendArray2(v, n, std::vector<int>{7, 8}, 2);
  EXPECT_EQ(n, 4);
  EXPECT_EQ(v, (std::vector<double>{1, 2, 7, 8}));

  std::vector<double> c;
  MathStat::ConcatArrays(std::vector<double>{1, 2, 3}, 2, std::vector<int>{5}, 1, c);
  EXPECT_EQ(c, (std::vector<double>{1, 2, 5}));

  std::vector<double> packed;
  MathStat::PackTriangle(Matrix{{0, 9, 9}, {1, 0, 9}, {2, 3, 0}}, 3, packed);
  EXPECT_EQ(packed, (std::vector<double>{1, 2, 3}));
}

TEST(MathStatArrays, Sorts) {
  Random::Seed(12345);
  for (int trial = 0; trial < 20; ++trial) {
    std::vector<double> a(1 + trial * 13);
    for (auto &x : a)
      x = std::floor(Random::Rnd() * (trial % 4 == 0 ? 3 : 1000)); // some with many ties
    auto expect = a;
    std::sort(expect.begin(), expect.end());
    auto b = a;
    MathStat::QuickSortRnd(a, 0, static_cast<int32_t>(a.size()) - 1);
    EXPECT_EQ(a, expect);
    MathStat::SelectionSort(b, 0, static_cast<int32_t>(b.size()) - 1);
    EXPECT_EQ(b, expect);
  }
  // Only the range given is sorted.
  std::vector<int> part = {9, 5, 3, 1, 0};
  MathStat::QuickSortRnd(part, 1, 3);
  EXPECT_EQ(part, (std::vector<int>{9, 1, 3, 5, 0}));
  MathStat::QuickSortRnd(part, 2, 2);
  MathStat::QuickSortRnd(part, 3, 2);
  EXPECT_EQ(part, (std::vector<int>{9, 1, 3, 5, 0}));
  // Long runs of equal items (a tally of four codes) sort in linear passes
  // and with a shallow stack.
  std::vector<int> codes(400000);
  for (std::size_t i = 0; i < codes.size(); ++i)
    codes[i] = static_cast<int>((i * 7) % 4);
  MathStat::QuickSortRnd(codes, 0, static_cast<int32_t>(codes.size()) - 1);
  EXPECT_TRUE(std::is_sorted(codes.begin(), codes.end()));
  EXPECT_EQ(TestSupport::ErrNum([&] { MathStat::QuickSortRnd(part, 0, 5); }), 9);
}

// ---- Tallies, distinct values, ranks, histograms -------------------------------

TEST(MathStatTally, Windows) {
  std::vector<int32_t> tally(8, 0);
  int32_t largest = 0;
  MathStat::CountPerWindow(std::vector<int>{1, 2, 5, 9, 10, 11}, 6, 3, tally, largest);
  EXPECT_EQ(tally, (std::vector<int32_t>{0, 1, 1, 1}));
  EXPECT_EQ(largest, 4);

  // Far more than 32767 events: one event every second position, width 4.
  std::vector<int64_t> pos(50000);
  for (std::size_t i = 0; i < pos.size(); ++i)
    pos[i] = static_cast<int64_t>(2 * i);
  tally.assign(1, 0);
  MathStat::CountPerWindow(pos, 50000, 4, tally, largest);
  EXPECT_EQ(largest, 3);
  EXPECT_EQ(tally[2], 25000);

  std::vector<int32_t> f(6, 0);
  MathStat::TallySortedValues(std::vector<int>{0, 2, 2, 5}, 4, f);
  EXPECT_EQ(f, (std::vector<int32_t>{1, 0, 2, 0, 0, 1}));

  std::vector<int32_t> g(5, 0);
  MathStat::CountPerFixedWindow({1, 0, 2, 1, 1}, 5, 2, g, largest);
  EXPECT_EQ(g, (std::vector<int32_t>{0, 1, 0, 1, 0}));
  EXPECT_EQ(largest, 4);
}

// R: v <- c(3.2,1.1,3.2,5.0,2.2,1.1,3.2,7.5,5.0,0.4); table(v); table(v)/10
TEST(MathStatTally, DistinctValues) {
  std::vector<double> x = {3.2, 1.1, 3.2, 5.0, 2.2, 1.1, 3.2, 7.5, 5.0, 0.4};
  std::vector<double> vals, props;
  std::vector<int32_t> counts;
  int32_t nd = 0;
  MathStat::UniqueWithCounts(x, 10, vals, counts, props, nd);
  EXPECT_EQ(nd, 6);
  EXPECT_EQ(vals, (std::vector<double>{0.4, 1.1, 2.2, 3.2, 5.0, 7.5}));
  EXPECT_EQ(counts, (std::vector<int32_t>{1, 2, 1, 3, 2, 1}));
  EXPECT_EQ(props, (std::vector<double>{0.1, 0.2, 0.1, 0.3, 0.2, 0.1}));
  EXPECT_TRUE(std::is_sorted(x.begin(), x.end()));

  x = {3, 1, 3, 2};
  MathStat::UniqueWithCounts(x, 4, vals, counts, props, nd);
  EXPECT_EQ(props, (std::vector<double>{0.25, 0.25, 0.5}));

  std::vector<double> xv = {2, 1, 2}, w = {1, 2, 3}, sumw;
  MathStat::UniqueWithWeights(xv, w, 3, vals, sumw, props, nd);
  EXPECT_EQ(nd, 2);
  EXPECT_EQ(vals, (std::vector<double>{1, 2}));
  EXPECT_EQ(sumw, (std::vector<double>{2, 4}));
  EXPECT_DOUBLE_EQ(props[0], 1.0 / 3);
  EXPECT_DOUBLE_EQ(props[1], 2.0 / 3);
  EXPECT_EQ(w[0], 2); // the weights travel with their values
  // Fractional weights: the shares still add up to 1.
  xv = {1, 2, 3};
  w = {0.3, 0.3, 0.4};
  MathStat::UniqueWithWeights(xv, w, 3, vals, sumw, props, nd);
  EXPECT_NEAR(props[0] + props[1] + props[2], 1, 1e-15);
}

TEST(MathStatTally, RanksWithTies) {
  // R: rank(c(0.4,1.1,1.1,2.2,3.2,3.2,3.2,5,5,7.5), ties.method="average")
  std::vector<double> a = {0.4, 1.1, 1.1, 2.2, 3.2, 3.2, 3.2, 5.0, 5.0, 7.5};
  double tieSum = -1;
  MathStat::RankSortedWithTies(a, 10, tieSum, 1e-6);
  EXPECT_EQ(a, (std::vector<double>{1, 2.5, 2.5, 4, 6, 6, 6, 8.5, 8.5, 10}));
  EXPECT_EQ(tieSum, 6 + 24 + 6);

  struct Case {
    std::vector<double> in, ranks;
    double tol, tieSum;
  } cases[] = {
      {{1, 2, 2, 3, 5, 5, 5}, {1, 2.5, 2.5, 4, 6, 6, 6}, 1e-6, 30},
      {{1, 1, 2}, {1.5, 1.5, 3}, 1e-6, 6},
      {{1, 2, 2}, {1, 2.5, 2.5}, 1e-6, 6},
      {{1.0, 1.1, 1.2}, {2, 2, 2}, 0.15, 24}, // a chain of near values is one run
      {{7}, {1}, 1e-6, 0},
      // Tolerance 0: equal values tie, and only they, at any magnitude.
      {{1, 2, 2, 3, 5, 5, 5}, {1, 2.5, 2.5, 4, 6, 6, 6}, 0, 30},
      {{1e-9, 2e-9, 2e-9, 3e-9}, {1, 2.5, 2.5, 4}, 0, 6},
      {{1e-300, 1.5e-300, 2e-300}, {1, 2, 3}, 0, 0},
      {{1.0, std::nextafter(1.0, 2.0), 3e100, 3e100}, {1, 2, 3.5, 3.5}, 0, 6},
  };
  for (auto &c : cases) {
    MathStat::RankSortedWithTies(c.in, static_cast<int32_t>(c.in.size()), tieSum, c.tol);
    EXPECT_EQ(c.in, c.ranks);
    EXPECT_EQ(tieSum, c.tieSum);
  }
}

// R: h <- c(0.3,1.7,2.2,2.9,3.1,4.8,5.0,5.5,7.9,9.6,9.9,10.3)
//    hist(h, breaks=seq(min(h), max(h), length.out=6), right=FALSE, include.lowest=TRUE, plot=FALSE)
TEST(MathStatTally, Histogram) {
  const std::vector<double> h = {9.9, 0.3, 1.7, 5.5, 2.2, 2.9, 3.1, 4.8, 5.0, 7.9, 9.6, 10.3};
  const auto copy = h;
  int32_t k = 5;
  std::vector<int32_t> counts;
  std::vector<double> mids;
  MathStat::Histogram(h, 12, k, counts, mids);
  EXPECT_EQ(h, copy);
  EXPECT_EQ(k, 5);
  EXPECT_EQ(counts, (std::vector<int32_t>{3, 2, 3, 1, 3}));
  const double rMids[] = {1.3, 3.3, 5.3, 7.3, 9.3};
  ASSERT_EQ(mids.size(), 5u);
  for (int i = 0; i < 5; ++i)
    EXPECT_NEAR(mids[i], rMids[i], 1e-12);

  // Empty classes between values count 0; the largest value is in the last class.
  k = 4;
  MathStat::Histogram(std::vector<int>{0, 0, 8}, 3, k, counts, mids);
  EXPECT_EQ(counts, (std::vector<int32_t>{2, 0, 0, 1}));
  EXPECT_EQ(mids, (std::vector<double>{1, 3, 5, 7}));
  // No spread: one class.
  k = 4;
  MathStat::Histogram(std::vector<double>{2, 2}, 2, k, counts, mids);
  EXPECT_EQ(k, 1);
  EXPECT_EQ(counts, (std::vector<int32_t>{2}));
  EXPECT_EQ(mids, (std::vector<double>{2}));
}

// ---- Regression, smoothing, runs ---------------------------------------------

// R: x <- c(1,2,3.5,4,5.5,7,8); y <- c(2.1,3.9,6.8,8.5,10.4,14.9,15.2)
//    summary(lm(y ~ x))$coefficients; cor(x, y)
TEST(MathStatRegress, LinearRegressionAgreesWithR) {
  const std::vector<double> x = {1, 2, 3.5, 4, 5.5, 7, 8}, y = {2.1, 3.9, 6.8, 8.5, 10.4, 14.9, 15.2};
  double a, b, seb, sea, r, t, p;
  MathStat::LinearRegression(x, y, 7, a, b, seb, sea, r, t, p);
  EXPECT_NEAR(a, 0.11985428051001937, 1e-12);
  EXPECT_NEAR(b, 1.96648451730418938, 1e-12);
  EXPECT_NEAR(seb, 0.10275497429606735, 1e-12);
  EXPECT_NEAR(sea, 0.51597206555980113, 1e-12);
  EXPECT_NEAR(r, 0.99324313074218851, 1e-12);
  EXPECT_NEAR(t, 19.13760896516959065, 1e-9);
  EXPECT_NEAR(p, 7.1819731290061684e-06 / 2, 1e-9); // one tail

  // An exact line: t infinite with the slope's sign, as R gives it
  // (summary(lm(c(2,4,6,8) ~ x)) with x <- 1:4: t Inf, P 0; for
  // c(8,6,4,2): -Inf).
  for (const int sign : {1, -1}) {
    const std::vector<int> y = sign > 0 ? std::vector<int>{2, 4, 6, 8} : std::vector<int>{8, 6, 4, 2};
    MathStat::LinearRegression(std::vector<int>{1, 2, 3, 4}, y, 4, a, b, seb, sea, r, t, p);
    EXPECT_DOUBLE_EQ(b, 2 * sign);
    EXPECT_NEAR(a, sign > 0 ? 0 : 10, 1e-14);
    EXPECT_DOUBLE_EQ(r, sign);
    EXPECT_EQ(seb, 0);
    EXPECT_EQ(t, sign * std::numeric_limits<double>::infinity());
    EXPECT_EQ(p, 0);
    EXPECT_EQ(sea, 0);
  }
  // All x equal, or two points only: no line to test.
  EXPECT_EQ(TestSupport::ErrNum([&] {
              MathStat::LinearRegression(std::vector<int>{3, 3, 3}, std::vector<int>{1, 2, 3}, 3, a, b, seb, sea, r, t, p);
            }),
            11);
  EXPECT_EQ(TestSupport::ErrNum([&] {
              MathStat::LinearRegression(std::vector<int>{1, 2}, std::vector<int>{1, 2}, 2, a, b, seb, sea, r, t, p);
            }),
            11);
}

// The one-tailed P of the slope of a line through x = 1 .. 60 (R's lm and
// pt's logarithm, tests/data/numeric/fit_p_and_small_gof.R): y = x / 3,
// whose residuals are rounding only (R: the largest 4E-16 of the spread,
// a t of 6E+16 from that rounding), is an exact fit with P 0; y = x / 3 +
// 1E-6 (-1)^x has a t of 4.4E+07 and a P of 10^-393, below the double
// range but not 0, which reports print as such.
TEST(MathStatRegress, LinearRegressionPIsZeroOnlyForAnExactLine) {
  const NumericFixture R("fit_p_and_small_gof.txt");
  for (const std::string k : {"exact", "tail"}) {
    std::vector<double> x, y;
    for (int i = 1; i <= 60; ++i) {
      x.push_back(i);
      y.push_back(i / 3.0 + (k == "tail" ? (i % 2 ? -1e-6 : 1e-6) : 0));
    }
    double a, b, seb, sea, r, t, p;
    MathStat::LinearRegression(x, y, 60, a, b, seb, sea, r, t, p);
    EXPECT_NEAR(b, R(k + "_slope")[0], 1e-15) << k;
    if (k == "exact") {
      ASSERT_LT(R(k + "_maxresid_over_sd")[0], 1e-15);
      EXPECT_EQ(p, 0);
    } else {
      ASSERT_LT(R(k + "_log10p")[0], std::log10(DBL_MIN));
      EXPECT_NEAR(t / R(k + "_t")[0], 1, 1e-8);
      EXPECT_GT(p, 0);
      EXPECT_EQ(PrintUtil::PField(p, 8, 4), "< 2.2E-308");
    }
  }
}

// An exact clock: root-to-tip distances near 1 that grow by 1E-3 a year
// over dates near 2000, each the sum of a few rounded lengths, as a tree
// rooted inside a branch gives them. Their residuals are the rounding of
// the distances (1E-16), not of their spread (1E-3 of it), and the fit is
// exact: no SE, an infinite t and P 0 (a t of 1E+14 and a P of 1E-42 were
// printed). A residual far above that rounding keeps its t.
TEST(MathStatRegress, ExactLineFarFromZeroIsExact) {
  for (const double noise : {0.0, 1e-9}) {
    std::vector<double> x, y;
    for (int i = 0; i < 12; ++i) {
      x.push_back(1990 + 2.5 * i);
      y.push_back((0.3 + 0.1 / 3) + (0.6 + 1e-3 * (x.back() - 1990)) + (i % 2 ? noise : -noise));
    }
    double a, b, seb, sea, r, t, p;
    MathStat::LinearRegression(x, y, 12, a, b, seb, sea, r, t, p);
    EXPECT_NEAR(b, 1e-3, 1e-9) << noise;
    if (noise == 0) {
      EXPECT_EQ(seb, 0);
      EXPECT_EQ(sea, 0);
      EXPECT_EQ(t, std::numeric_limits<double>::infinity());
      EXPECT_EQ(p, 0);
    } else {
      EXPECT_GT(seb, 0);
      EXPECT_TRUE(std::isfinite(t));
      EXPECT_GT(p, 0);
    }
  }
}

// R: d <- cbind(c(1,2,3,4,5), c(2.2,3.8,6.5,8.1,9.7), c(-1,0.5,2,-2,1))
//    for k > i: summary(lm(d[,i] ~ 0 + d[,k])) (slope, P); coef(lm(d[,k] ~ 0 + d[,i]));
//    abs(sum(d[,i]*d[,k])) / sqrt(sum(d[,i]^2) * sum(d[,k]^2))
// The same data in units 1E+7 times larger (d * 1e-7) have the same
// slopes, correlations and P (R gives them for lm on d * 1e-7).
TEST(MathStatRegress, OriginRegressionAgreesWithR) {
  Matrix s, p, r;
  for (double unit : {1.0, 1e-7}) {
    Matrix d = {{1, 2.2, -1}, {2, 3.8, 0.5}, {3, 6.5, 2}, {4, 8.1, -2}, {5, 9.7, 1}};
    for (auto &row : d)
      for (double &x : row)
        x *= unit;
    s = p = r = Matrix(3, std::vector<double>(3, 42));
    MathStat::OriginRegressionMat(d, 5, 3, s, p, r);
    struct Ref {
      int k, i;
      double slope, p, back, r;
    } refs[] = {{1, 0, 0.49812412421461827, 1.4128333587841309e-06, 2.0036363636363639, 0.99902933334358412},
                {2, 0, 0.29268292682926828, 0.81148237328636585, 0.054545454545454577, 0.12635079454279838},
                {2, 1, 0.6048780487804879, 0.80580500882817996, 0.02802513221534151, 0.1301990295326004}};
    for (const auto &e : refs) {
      EXPECT_NEAR(s[e.k][e.i], e.slope, 1e-13) << unit;
      EXPECT_NEAR(s[e.i][e.k], e.back, 1e-13) << unit;
      EXPECT_NEAR(p[e.k][e.i], e.p, 1e-9) << unit;
      EXPECT_NEAR(r[e.k][e.i], e.r, 1e-13) << unit;
      EXPECT_EQ(p[e.i][e.k], 42);
      EXPECT_EQ(r[e.i][e.k], 42);
    }
    EXPECT_EQ(r[0][0], 42);
  }

  const Matrix z = {{0, 1}, {0, 2}, {0, 3}};
  MathStat::OriginRegressionMat(z, 3, 2, s, p, r);
  EXPECT_EQ(s[1][0], 0);
  EXPECT_EQ(s[0][1], 0);
  EXPECT_EQ(p[1][0], 1);
  EXPECT_EQ(r[1][0], 0);
}

// A near-exact fit: 1 - r^2 is 2E-15, so a t taken from r keeps no digit.
// R: x <- c(1,2,3,4,5); y <- 2*x + c(3,-1,4,-1,-5)*1e-7
//    summary(lm(y ~ 0 + x)) (slope, P); coef(lm(x ~ 0 + y))
TEST(MathStatRegress, OriginRegressionOfANearExactFitKeepsTheDigitsOfP) {
  const double e[] = {3, -1, 4, -1, -5};
  Matrix d;
  for (int i = 0; i < 5; ++i)
    d.push_back({i + 1.0, 2 * (i + 1.0) + e[i] * 1e-7});
  Matrix s(2, std::vector<double>(2)), p = s, r = s;
  MathStat::OriginRegressionMat(d, 5, 2, s, p, r);
  EXPECT_NEAR(s[0][1], 1.999999970909091, 1e-14);
  EXPECT_NEAR(s[1][0], 0.50000000727272642, 1e-15);
  EXPECT_NEAR(p[1][0] / 1.7367708311136649e-30, 1, 1e-8);
  // An exact line whose values round (y = x / 3): its residuals are
  // rounding, and its P 0.
  for (int i = 0; i < 5; ++i)
    d[i][1] = (i + 1.0) / 3;
  MathStat::OriginRegressionMat(d, 5, 2, s, p, r);
  EXPECT_EQ(p[1][0], 0);
}

// R: xm <- c(3,1,4,1,5,9,2,6)
//    stats::filter(c(3,xm,6), rep(1/3,3), sides=2)[2:9]
//    stats::filter(c(3,3,3,xm,6,6), rep(1/4,4), sides=2)[3:10]   (window i-2 .. i+1)
// Windows far longer than the series and values that are no finite
// number, against sums over the window position by position (the ends
// repeat the first and last values, or add nothing): an infinity or NaN
// reaches only the windows that hold it.
TEST(MathStatRegress, SmoothingOverLongWindowsAndNonFiniteValues) {
  const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
  const auto direct = [](const std::vector<double> &x, int32_t w, bool bFill) {
    const int64_t n = static_cast<int64_t>(x.size()), h = w / 2;
    std::vector<double> out;
    for (int64_t i = 0; i < n; ++i) {
      double s = 0;
      for (int64_t p = i - h; p <= i + w - h - 1; ++p)
        if (p >= 0 && p < n)
          s += x[static_cast<size_t>(p)];
        else if (bFill)
          s += x[static_cast<size_t>(p < 0 ? 0 : n - 1)];
      out.push_back(s / w);
    }
    return out;
  };
  const std::vector<std::vector<double>> series = {{3, 1, 4, 1, 5, 9, 2, 6},
                                                   {0.1, -2.5, 7.25},
                                                   {1, inf, 2, 3, 4, 5},
                                                   {-inf, 1, 2, 3, inf, 6, 7},
                                                   {1, 2, nan, 4, 5, 6, 7, 8},
                                                   {5}};
  for (const auto &x : series)
    for (const int32_t w : {1, 2, 3, 4, 7, 8, 9, 20, 1001})
      for (const bool bFill : {true, false}) {
        std::vector<double> got;
        MathStat::MovingAverageCore(x, got, w, bFill);
        const std::vector<double> want = direct(x, w, bFill);
        ASSERT_EQ(got.size(), want.size());
        for (size_t i = 0; i < want.size(); ++i) {
          SCOPED_TRACE(testing::Message() << "w " << w << " fill " << bFill << " point " << i);
          if (std::isnan(want[i]) || std::isinf(want[i]))
            EXPECT_TRUE(std::isnan(want[i]) ? std::isnan(got[i]) : got[i] == want[i]) << got[i];
          else
            EXPECT_NEAR(got[i], want[i], 1e-12 * (1 + std::fabs(want[i])));
        }
      }
}

TEST(MathStatRegress, Smoothing) {
  const std::vector<int> xm = {3, 1, 4, 1, 5, 9, 2, 6};
  std::vector<double> sm;
  MathStat::MovingAverage(xm, sm, 8, 3, true);
  const double r3[] = {7.0 / 3, 8.0 / 3, 2, 10.0 / 3, 5, 16.0 / 3, 17.0 / 3, 14.0 / 3};
  ASSERT_EQ(sm.size(), 8u);
  for (int i = 0; i < 8; ++i)
    EXPECT_NEAR(sm[i], r3[i], 1e-14);
  MathStat::MovingAverage(xm, sm, 8, 4, true);
  EXPECT_EQ(sm, (std::vector<double>{2.5, 2.75, 2.25, 2.75, 4.75, 4.25, 5.5, 5.75}));
  MathStat::MovingAverage(std::vector<int>{1, 2, 3, 4, 5}, sm, 5, 3, true);
  EXPECT_NEAR(sm[0], 4.0 / 3, 1e-15);
  EXPECT_NEAR(sm[4], 14.0 / 3, 1e-15);
  // Without filled ends, outside positions add nothing.
  MathStat::MovingAverage(std::vector<int>{3, 3, 3}, sm, 3, 3, false);
  EXPECT_EQ(sm, (std::vector<double>{2, 3, 2}));

  std::vector<double> dx = {1, 2, 3, 4, 5};
  std::vector<int32_t> ly = {2, 3, 4, 2, 9};
  MathStat::WindowMeans(dx, ly, 5, 2);
  EXPECT_EQ(dx, (std::vector<double>{1.5, 2.5, 3.5, 4.5}));
  EXPECT_EQ(ly, (std::vector<int32_t>{2, 4, 3, 6})); // 2.5 -> 2, 3.5 -> 4, 5.5 -> 6
  MathStat::WindowMeans(dx, ly, 4, 5);
  EXPECT_TRUE(dx.empty());
  EXPECT_TRUE(ly.empty());
}

// R: r <- c(1,1,0,1,0,0,0,1,1,1,0,1,0,0,1,1); n1 <- sum(r); n0 <- sum(1-r); R <- 1+sum(diff(r)!=0)
//    N <- n1+n0; p <- 2*n1*n0; E <- p/N+1; S <- sqrt(p*(p-N)/(N^2*(N-1))); z <- (R-E)/S; pnorm(-abs(z))
TEST(MathStatRegress, RunsTest) {
  const std::vector<uint8_t> r = {1, 1, 0, 1, 0, 0, 0, 1, 1, 1, 0, 1, 0, 0, 1, 1};
  int32_t n1, n0, runs;
  double e, s, z, p;
  MathStat::RunsTest(r, n1, n0, runs, e, s, z, p);
  EXPECT_EQ(n1, 9);
  EXPECT_EQ(n0, 7);
  EXPECT_EQ(runs, 9);
  EXPECT_DOUBLE_EQ(e, 8.875);
  EXPECT_NEAR(s, 1.899835519196333, 1e-14);
  EXPECT_NEAR(z, 0.065795169495976899, 1e-14);
  EXPECT_NEAR(p, 0.47377045104423848, 1e-6);

  MathStat::RunsTest({1, 1, 0, 0, 1}, n1, n0, runs, e, s, z, p);
  EXPECT_EQ(n1, 3);
  EXPECT_EQ(n0, 2);
  EXPECT_EQ(runs, 3);
  EXPECT_EQ(TestSupport::ErrNum([&] { MathStat::RunsTest({1, 1, 1}, n1, n0, runs, e, s, z, p); }), 11);
}

// Far in either tail: 200 genes alternating between the strands, and 150
// on one strand followed by 250 on the other (R, tseries 0.10-53):
//   for (x in list(rep(c(1,0),200), c(rep(1,150), rep(0,250))))
//     r <- tseries::runs.test(factor(x)); r$statistic; r$p.value / 2
TEST(MathStatRegress, RunsTestFarInTheTailAgreesWithR) {
  const struct {
    int32_t n1, n0, runs;
    double z, p;
  } cases[] = {{200, 200, 400, 19.924984316179525, 1.2356189526677621e-88},
               {150, 250, 2, -19.921646518297631, 1.3208014604454501e-88}};
  for (const auto &c : cases) {
    double e, s, z, p;
    MathStat::RunsStatistic(c.n1, c.n0, c.runs, e, s, z, p);
    EXPECT_NEAR(z, c.z, 1e-12);
    EXPECT_NEAR(p / c.p, 1, 1e-11) << c.runs;
  }
}

// ---- ANOVA and t tests ----------------------------------------------------------

// R: g1 <- c(4.2,5.1,3.9,6.0); g2 <- c(6.5,7.1,5.8); g3 <- c(3.0,2.2,4.1,3.3,2.9)
//    summary(aov(v ~ g)); oneway.test(v ~ g, var.equal=TRUE)$p.value; sapply(list(g1,g2,g3), sd)
TEST(MathStatAnova, AgreesWithR) {
  const Matrix g = {{4.2, 5.1, 3.9, 6.0, 99}, {6.5, 7.1, 5.8}, {3.0, 2.2, 4.1, 3.3, 2.9}};
  const std::vector<int32_t> sizes = {4, 3, 5};
  double sst, ssb, ssw, msb, msw, f, p;
  int32_t dfb, dfw;
  MathStat::OneWayANOVA(g, 3, sizes, sst, ssb, ssw, msb, msw, dfb, dfw, f, p);
  EXPECT_NEAR(ssb, 21.7625, 1e-12);
  EXPECT_NEAR(ssw, 5.4466666666667, 1e-12);
  EXPECT_NEAR(sst, 21.7625 + 5.4466666666667, 1e-12);
  EXPECT_NEAR(msb, 10.88125, 1e-12);
  EXPECT_NEAR(msw, 0.6051851851852, 1e-12);
  EXPECT_EQ(dfb, 2);
  EXPECT_EQ(dfw, 9);
  EXPECT_NEAR(f, 17.98003, 1e-5);
  // P to full precision (R: summary(aov(v ~ g))[[1]]$"Pr(>F)").
  EXPECT_NEAR(p / 0.00071840608912991698, 1.0, 1e-12);
  // Ten groups of one value and one of two a thousandth apart: F 2.7E+07
  // on 10 and 1 degrees of freedom, whose P the general F routine gave as
  // 0. R: v <- c(0, 1e-3, 1:10); g <- factor(c(1, 1, 2:11));
  // summary(aov(v ~ g)).
  Matrix many = {{0, 1e-3}};
  for (int i = 1; i <= 10; ++i)
    many.push_back({static_cast<double>(i)});
  std::vector<int32_t> manySizes(11, 1);
  manySizes[0] = 2;
  MathStat::OneWayANOVA(many, 11, manySizes, sst, ssb, ssw, msb, msw, dfb, dfw, f, p);
  // (The sums of the two groups differ in their last digits.)
  EXPECT_NEAR(f / 26581500.0831812, 1.0, 1e-10);
  EXPECT_NEAR(p / 0.00015094225649772491, 1.0, 1e-10);

  int16_t dfb16;
  std::vector<double> mean, sd;
  MathStat::OneWayANOVAMeanSD(g, 3, sizes, sst, ssb, ssw, msb, msw, dfb16, dfw, f, p, mean, sd);
  EXPECT_EQ(dfb16, 2);
  EXPECT_NEAR(mean[1], 6.4666666666666667, 1e-14);
  const double rSD[] = {0.94868329805051377, 0.65064070986477107, 0.68920243760451094};
  for (int i = 0; i < 3; ++i)
    EXPECT_NEAR(sd[i], rSD[i], 1e-13);
}

// Group means equal but for the rounding of the values: F 0 and P 1 for
// every report of the analysis (R: 0 and 1 for these groups).
TEST(MathStatAnova, MeansEqualButForRoundingGiveFOfZero) {
  const Matrix g = {{1.1, 1.3}, {1.2, 1.2}, {0.7, 1.7}};
  double sst, ssb, ssw, msb, msw, f = -1, p = -1;
  int32_t dfb, dfw;
  MathStat::OneWayANOVA(g, 3, {2, 2, 2}, sst, ssb, ssw, msb, msw, dfb, dfw, f, p);
  EXPECT_EQ(ssb, 0);
  EXPECT_EQ(msb, 0);
  EXPECT_EQ(f, 0);
  EXPECT_EQ(p, 1);
  EXPECT_NEAR(ssw, 0.52, 1e-12);
}

TEST(MathStatAnova, SmallCasesAndErrors) {
  double sst = -1, ssb = -1, ssw = -1, msb = -1, msw = -1, f = -1, p = -1;
  int32_t dfb = -1, dfw = -1;
  MathStat::OneWayANOVA(Matrix{{1, 2, 3}, {4, 5, 6}}, 2, {3, 3}, sst, ssb, ssw, msb, msw, dfb, dfw, f, p);
  EXPECT_NEAR(sst, 17.5, 1e-13);
  EXPECT_NEAR(ssb, 13.5, 1e-13);
  EXPECT_NEAR(ssw, 4, 1e-13);
  EXPECT_NEAR(msw, 1, 1e-13);
  EXPECT_EQ(dfb, 1);
  EXPECT_EQ(dfw, 4);
  EXPECT_NEAR(f, 13.5, 1e-12);

  // The second of three groups empty: error 1 naming the group, nothing written.
  const Matrix three = {{1, 2}, {}, {3, 4}};
  sst = -1;
  try {
    MathStat::OneWayANOVA(three, 3, {2, 0, 2}, sst, ssb, ssw, msb, msw, dfb, dfw, f, p);
    FAIL();
  } catch (const OrvakError &e) {
    EXPECT_EQ(e.Number, 1);
    EXPECT_EQ(e.Source, "OneWayANOVA");
    EXPECT_EQ(e.Description, "Group 2 is empty.");
  }
  EXPECT_EQ(sst, -1);
  {
    OrvakError outer(6, "Caller", "x");
    ErrHandler::Handling h(outer);
    MathStat::OneWayANOVA(three, 3, {2, 0, 2}, sst, ssb, ssw, msb, msw, dfb, dfw, f, p);
    EXPECT_EQ(sst, -1);
  }
  // One value per group, or a single group: zero divisors.
  EXPECT_EQ(TestSupport::ErrNum([&] {
              MathStat::OneWayANOVA(Matrix{{1}, {2}}, 2, {1, 1}, sst, ssb, ssw, msb, msw, dfb, dfw, f, p);
            }),
            11);
  EXPECT_EQ(TestSupport::ErrNum([&] {
              MathStat::OneWayANOVA(Matrix{{1, 2}}, 1, {2}, sst, ssb, ssw, msb, msw, dfb, dfw, f, p);
            }),
            11);
  // A one-value group has SD 0 in the per-group table.
  int16_t dfb16;
  std::vector<double> mean, sd;
  MathStat::OneWayANOVAMeanSD(Matrix{{1, 2, 4}, {7}}, 2, {3, 1}, sst, ssb, ssw, msb, msw, dfb16, dfw, f, p, mean, sd);
  EXPECT_EQ(sd[1], 0);
  EXPECT_EQ(mean[1], 7);
}

// R: w <- t.test(g1, g3); w$statistic; w$parameter; w$stderr
//    o <- t.test(g1, mu=4.5); o$statistic; o$p.value
//    mean(g1) -/+ sd(g1)/2 * round(qt(.975, 3), 4)
TEST(MathStatAnova, TTests) {
  const double m1 = 4.8, v1 = 0.9, m3 = 3.1, v3 = 0.475; // mean/var of g1 and g3
  double t, df, se;
  MathStat::WelchTTest(m1, v1, 4, m3, v3, 5, t, df, se);
  EXPECT_NEAR(t, 3.0052038200428273, 1e-12);
  EXPECT_NEAR(df, 5.3524991832734372, 1e-12);
  EXPECT_NEAR(se, 0.5656854249492379, 1e-14);
  MathStat::WelchTTest(m3, v1, 4, m3, v3, 5, t, df, se);
  EXPECT_EQ(t, 0);
  EXPECT_EQ(TestSupport::ErrNum([&] { MathStat::WelchTTest(1, 1, 1, 2, 1, 5, t, df, se); }), 11);

  double tse, tt, pp, lo, hi;
  int32_t tdf;
  EXPECT_TRUE(MathStat::TTestExpMean(m1, v1, 4, 4.5, tse, tt, tdf, pp, lo, hi, true));
  EXPECT_NEAR(tse, std::sqrt(0.9) / 2, 1e-15);
  EXPECT_NEAR(tt, 0.63245553203367555, 1e-12);
  EXPECT_EQ(tdf, 3);
  EXPECT_NEAR(pp, 0.57200338070064116, 1e-6);
  EXPECT_NEAR(lo, 3.2904551361420227, 1e-12);
  EXPECT_NEAR(hi, 6.309544863857977, 1e-12);
  double lo1, hi1;
  MathStat::TTestExpMean(m1, v1, 4, 4.5, tse, tt, tdf, pp, lo1, hi1, false);
  EXPECT_NEAR(pp, 0.57200338070064116 / 2, 1e-6);
  EXPECT_EQ(lo1, lo);
  EXPECT_EQ(hi1, hi);
  EXPECT_EQ(TestSupport::ErrNum([&] { MathStat::TTestExpMean(1, 0, 4, 1, tse, tt, tdf, pp, lo, hi, true); }), 11);
  EXPECT_EQ(TestSupport::ErrNum([&] { MathStat::TTestExpMean(1, 1, 1, 0, tse, tt, tdf, pp, lo, hi, true); }), 9);
}
