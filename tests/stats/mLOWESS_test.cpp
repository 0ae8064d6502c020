// The two smoothers: robust LOWESS against R's lowess with the same span,
// iterations and delta (tests/data/stats/lowess.txt), the local quadratic
// smoother on exact quadratics, and the edge cases of both.
#include "stats/mLOWESS.h"

#include "StatsFixture.h"
#include "TestSupport.h"
#include "util/StrUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

namespace {

void ExpectNear(const std::vector<double> &a, const std::vector<double> &b, double tol, const std::string &what) {
  ASSERT_EQ(a.size(), b.size()) << what;
  for (std::size_t i = 0; i < a.size(); ++i)
    EXPECT_NEAR(a[i], b[i], tol) << what << " point " << i;
}

TEST(Lowess, MatchesRWithTheSameSpanIterationsAndDelta) {
  const StatsFixture fx("lowess.txt");
  const auto x = fx.Values("x"), y = fx.Values("y");
  const auto n = static_cast<std::int32_t>(x.size());
  struct Run {
    double F;
    int iter;
    const char *sFit;
  };
  for (const Run &r : {Run{0.25, 2, "fit_f025_iter2"}, Run{0.25, 0, "fit_f025_iter0"}, Run{0.5, 3, "fit_f05_iter3"}}) {
    std::vector<double> fit, rw, res;
    std::string sTable;
    ASSERT_TRUE(mLOWESS::Lowess(x, y, n, fit, rw, res, false, false, r.F, r.iter, 4, sTable));
    ExpectNear(fit, fx.Values(r.sFit), 1e-10, r.sFit);
    // The residuals are formed where the smoother works (less the middle
    // y), so they equal y - fit but for its rounding.
    for (std::int32_t i = 0; i < n; ++i)
      EXPECT_NEAR(res[i], y[i] - fit[i], 1e-13 * std::max(1.0, std::fabs(y[i])));
  }
}

TEST(Lowess, UnsortedInputComesBackInItsOwnOrder) {
  const StatsFixture fx("lowess.txt");
  const auto xs = fx.Values("x"), ys = fx.Values("y"), want = fx.Values("fit_f025_iter2");
  const auto n = static_cast<std::int32_t>(xs.size());
  // a fixed shuffle: every 7th point in turn
  std::vector<std::size_t> perm;
  for (std::size_t s = 0; s < 7; ++s)
    for (std::size_t i = s; i < xs.size(); i += 7)
      perm.push_back(i);
  std::vector<double> x, y;
  for (std::size_t i : perm)
    x.push_back(xs[i]), y.push_back(ys[i]);
  const auto x0 = x, y0 = y;
  std::vector<double> fit, rw, res;
  std::string sTable;
  ASSERT_TRUE(mLOWESS::Lowess(x, y, n, fit, rw, res, true, true, 0.25, 2, 4, sTable));
  EXPECT_EQ(x, x0);
  EXPECT_EQ(y, y0);
  for (std::size_t k = 0; k < perm.size(); ++k)
    EXPECT_NEAR(fit[k], want[perm[k]], 1e-10);
  // the table follows the caller's order and has the weight column
  EXPECT_EQ(sTable.rfind("LOWESS output:\r\n\r\n" + std::string(76, '=') + "\r\n", 0), 0u);
  EXPECT_NE(sTable.find("Case               x             y    PredictedY      Residual        Weight\r\n"),
            std::string::npos);
  const std::string sRow1 = "1     " + StrUtil::FormatNumWidth(x[0], 14, 4) + StrUtil::FormatNumWidth(y[0], 14, 4);
  EXPECT_NE(sTable.find("\r\n" + sRow1), std::string::npos);
  // the outlier (R's point 30) is weighted down to 0
  const auto it = std::find(perm.begin(), perm.end(), std::size_t{29});
  EXPECT_EQ(rw[static_cast<std::size_t>(it - perm.begin())], 0.0);
}

TEST(Lowess, HugeValuesAreSmoothedAsTheirScaledCopies) {
  // The R fixture times 1e300: sums of squares of such values overflow, so
  // the smoothers must work on scaled values; the fit is R's times 1e300.
  const StatsFixture fx("lowess.txt");
  std::vector<double> x = fx.Values("x"), y = fx.Values("y");
  const auto n = static_cast<std::int32_t>(x.size());
  for (double &v : x)
    v *= 1e300;
  for (double &v : y)
    v *= -1e300;
  std::vector<double> fit, rw, res;
  std::string sTable;
  ASSERT_TRUE(mLOWESS::Lowess(x, y, n, fit, rw, res, true, true, 0.25, 2, 4, sTable));
  const auto want = fx.Values("fit_f025_iter2");
  for (std::int32_t i = 0; i < n; ++i) {
    EXPECT_NEAR(fit[i] / -1e300, want[i], 1e-10) << i;
    EXPECT_NEAR(res[i], y[i] - fit[i], 1e-13 * std::fabs(y[i]));
  }
  // The columns stay apart: every row is as wide as the rules.
  std::size_t a = sTable.find("\r\n1 "), rows = 0;
  for (std::size_t b; (b = sTable.find("\r\n", a + 2)) != std::string::npos && sTable[a + 2] != '='; a = b, ++rows)
    EXPECT_EQ(b - a - 2, 76u) << sTable.substr(a + 2, b - a - 2);
  EXPECT_EQ(rows, 40u);
  EXPECT_NE(sTable.find("E+300"), std::string::npos);
  // The local quadratic smoother alike, against its own unscaled fit.
  std::vector<double> qfit, qres, qfit0, qres0;
  ASSERT_TRUE(mLOWESS::LoessQuadratic(fx.Values("x"), fx.Values("y"), n, qfit0, qres0, true, false, 0.3, 4, sTable));
  ASSERT_TRUE(mLOWESS::LoessQuadratic(x, y, n, qfit, qres, true, false, 0.3, 4, sTable));
  for (std::int32_t i = 0; i < n; ++i)
    EXPECT_NEAR(qfit[i] / -1e300, qfit0[i], 1e-9 * (1 + std::fabs(qfit0[i]))) << i;
}

TEST(Lowess, ResidualsBeyondTheDoubleRangeAreRefused) {
  // y of +-1.6e308 whose local lines leave residuals of 1.16 times them,
  // past the largest double: refused with the reason, not a NaN in the
  // table.
  std::vector<double> fit, rw, res;
  std::string sTable = "untouched";
  OrvakError e;
  try {
    mLOWESS::Lowess({-1, 0, 1, 2, 3}, {1.6e308, -1.6e308, 1.6e308, -1.6e308, 1.6e308}, 5, fit, rw, res, true, true, 1.0,
                    2, 4, sTable);
  } catch (const OrvakError &err) {
    e = err;
  }
  EXPECT_EQ(e.Number, 6);
  EXPECT_NE(e.Description.find("pass the largest number a double holds"), std::string::npos) << e.Description;
  EXPECT_EQ(sTable, "untouched");
}

TEST(Lowess, SmallAndDegenerateInputs) {
  std::vector<double> fit, rw, res;
  std::string sTable = "untouched";
  EXPECT_FALSE(mLOWESS::Lowess({3}, {7}, 1, fit, rw, res, true, true, 0.25, 2, 4, sTable));
  EXPECT_EQ(fit, std::vector<double>{7});
  EXPECT_EQ(sTable, "untouched");
  // two points: one window holds both, the line through them
  ASSERT_TRUE(mLOWESS::Lowess({1, 2}, {1, 3}, 2, fit, rw, res, true, false, 0.01, 0, 4, sTable));
  ExpectNear(fit, {1, 3}, 1e-12, "two points");
  // every x equal: the mean of y in the first pass
  ASSERT_TRUE(mLOWESS::Lowess({5, 5, 5, 5}, {1, 2, 3, 10}, 4, fit, rw, res, true, false, 0.5, 0, 4, sTable));
  ExpectNear(fit, {4, 4, 4, 4}, 1e-12, "equal x");
  // repeated x values share their fit
  ASSERT_TRUE(mLOWESS::Lowess({1, 2, 2, 3, 4, 5}, {1, 5, 2, 3, 5, 4}, 6, fit, rw, res, true, false, 0.5, 1, 4, sTable));
  EXPECT_DOUBLE_EQ(fit[1], fit[2]);
}

TEST(Lowess, NonRobustTableHasNoWeightColumn) {
  std::vector<double> fit, rw = {-1, -1, -1}, res;
  std::string sTable;
  ASSERT_TRUE(mLOWESS::Lowess({1, 2, 3}, {2, 4, 7}, 3, fit, rw, res, true, true, 0.9, 0, 2, sTable));
  EXPECT_EQ(rw, (std::vector<double>{-1, -1, -1}));
  std::size_t a = 0, lines = 0;
  for (std::size_t b; (b = sTable.find("\r\n", a)) != std::string::npos; a = b + 2, ++lines)
    if (lines >= 2)
      EXPECT_EQ(b + 2 - a, 64u) << "line " << lines;
  EXPECT_EQ(lines, 9u);
}

TEST(LoessQuadratic, ReproducesAQuadraticWithResidualsYMinusFit) {
  std::vector<double> x = {4, 1, 3, 7, 2, 6, 5, 8}, y;
  for (double v : x)
    y.push_back(1 + 2 * v - 0.5 * v * v);
  std::vector<double> fit, res;
  std::string sTable;
  ASSERT_TRUE(mLOWESS::LoessQuadratic(x, y, 8, fit, res, true, true, 0.5, 4, sTable));
  ExpectNear(fit, y, 1e-9, "quadratic");
  ExpectNear(res, std::vector<double>(8, 0.0), 1e-9, "residuals");
  // noise on one point: the residual there is y - fitted, as in Lowess
  y[3] += 1.0;
  ASSERT_TRUE(mLOWESS::LoessQuadratic(x, y, 8, fit, res, true, false, 1.0, 4, sTable));
  EXPECT_GT(res[3], 0.1);
  EXPECT_NEAR(res[3], y[3] - fit[3], 1e-13);
}

TEST(LoessQuadratic, WindowsThatCannotBeFittedRaise) {
  std::vector<double> fit, res;
  std::string sTable = "untouched";
  EXPECT_EQ(TestSupport::ErrNum([&] { mLOWESS::LoessQuadratic({1, 1, 2, 2}, {1, 2, 3, 4}, 4, fit, res, true, true, 0.5, 4, sTable); }),
            11);
  EXPECT_EQ(TestSupport::ErrNum([&] { mLOWESS::LoessQuadratic({3, 3, 3}, {1, 2, 3}, 3, fit, res, true, true, 1, 4, sTable); }),
            11);
  EXPECT_EQ(sTable, "untouched");
}

} // namespace
