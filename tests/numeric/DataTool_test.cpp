#include "numeric/DataTool.h"
#include "numeric/Trigonometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>

#include "TestSupport.h"
#include "platform/GraphPort.h"
#include "platform/Progress.h"

using DataTool::Matrix;
using TestSupport::ErrNum;

namespace {

void ExpectStandardized(const std::vector<double> &v) {
  const double n = static_cast<double>(v.size());
  const double m = std::accumulate(v.begin(), v.end(), 0.0) / n;
  double q = 0.0;
  for (double x : v)
    q += (x - m) * (x - m);
  EXPECT_NEAR(m, 0.0, 1e-12);
  EXPECT_NEAR(std::sqrt(q / (n - 1)), 1.0, 1e-12);
}

std::vector<double> Column(const Matrix &m, size_t j) {
  std::vector<double> v;
  for (const auto &row : m)
    v.push_back(row[j]);
  return v;
}

} // namespace

TEST(DataTool, StandardizeByColumnAndByRowDiffer) {
  const Matrix orig{{1, 2, 4}, {3, 7, 5}, {8, 6, 9}};
  Matrix byCol = orig, byRow = orig;
  DataTool::StandardizeMatrix(byCol, 3, 3, true);
  DataTool::StandardizeMatrix(byRow, 3, 3, false);
  for (size_t j = 0; j < 3; ++j)
    ExpectStandardized(Column(byCol, j));
  for (const auto &row : byRow)
    ExpectStandardized(row);
  EXPECT_NE(byCol, byRow);
  // Column 0: mean 4, sd sqrt(13): (1 - 4) / sqrt(13).
  EXPECT_NEAR(byCol[0][0], -3.0 / std::sqrt(13.0), 1e-14);
}

TEST(DataTool, StandardizeDoesNotDependOnTheUnits) {
  // Near 1E-200 the squared deviations underflowed to a spread of 0 and
  // the standardisation stopped on a division by zero.
  const Matrix orig{{1, 2, 4}, {3, 7, 5}, {8, 6, 9}};
  Matrix ref = orig;
  DataTool::StandardizeMatrix(ref, 3, 3, true);
  for (double s : {1e-9, 1e-200, 1e-300, 1e150}) {
    Matrix m = orig;
    for (auto &row : m)
      for (double &x : row)
        x *= s;
    DataTool::StandardizeMatrix(m, 3, 3, true);
    for (size_t i = 0; i < 3; ++i)
      for (size_t j = 0; j < 3; ++j)
        EXPECT_NEAR(m[i][j], ref[i][j], 1e-14) << s;
  }
}

TEST(DataTool, StandardizeWithoutSpreadRaisesAndLeavesMatrix) {
  // A constant column of 0.1s: the one-pass sum-of-squares form leaves
  // rounding noise there; the fault must still be seen as a zero spread.
  Matrix m{{0.1, 1}, {0.1, 2}, {0.1, 3}};
  const Matrix before = m;
  EXPECT_EQ(ErrNum([&] { DataTool::StandardizeMatrix(m, 3, 2, true); }), ErrHandler::errDivisionByZero);
  EXPECT_EQ(m, before);
  Matrix one{{5, 6}};
  EXPECT_EQ(ErrNum([&] { DataTool::StandardizeMatrix(one, 1, 2, true); }), ErrHandler::errDivisionByZero);
  EXPECT_EQ(ErrNum([&] { DataTool::StandardizeMatrix(m, 4, 2, true); }), ErrHandler::errSubscript);
}

TEST(DataTool, StandardizeMissingKeepsCodesAndSparseVariables) {
  const double miss = -99;
  Matrix m{{1, miss, 10}, {miss, miss, 20}, {3, 7, 30}, {5, miss, 40}};
  NullProgress bar;
  DataTool::StandardizeMatrixMissing(m, 4, 3, true, miss, &bar);
  EXPECT_EQ(m[1][0], miss);
  // Column 0 over 1, 3, 5: mean 3, sd 2.
  EXPECT_DOUBLE_EQ(m[0][0], -1.0);
  EXPECT_DOUBLE_EQ(m[2][0], 0.0);
  EXPECT_DOUBLE_EQ(m[3][0], 1.0);
  // Column 1 has a single value: left as it was.
  EXPECT_EQ(Column(m, 1), (std::vector<double>{miss, miss, 7, miss}));
  ExpectStandardized(Column(m, 2));
  EXPECT_EQ(bar.lMax, 3);
  EXPECT_EQ(bar.lValue, 0);

  Matrix flat{{2, 1}, {miss, 2}, {2, 3}};
  EXPECT_EQ(ErrNum([&] { DataTool::StandardizeMatrixMissing(flat, 3, 2, true, miss, nullptr); }),
            ErrHandler::errDivisionByZero);
}

TEST(DataTool, RandomPermutations) {
  EXPECT_EQ(DataTool::RandomPerm(0), std::vector<int32_t>{0});
  auto p = DataTool::RandomPermRange(5, 9);
  ASSERT_EQ(p.size(), 5u);
  std::sort(p.begin(), p.end());
  EXPECT_EQ(p, (std::vector<int32_t>{5, 6, 7, 8, 9}));
  auto q = DataTool::RandomPerm(999);
  std::vector<int32_t> sorted = q;
  std::sort(sorted.begin(), sorted.end());
  std::vector<int32_t> id(1000);
  std::iota(id.begin(), id.end(), 0);
  EXPECT_EQ(sorted, id);
  EXPECT_NE(q, id); // 1/1000! chance of a false alarm
}

TEST(DataTool, RescaleMeanSD) {
  std::vector<double> v{2, 4, 4, 4, 5, 5, 7, 9, 100};
  EXPECT_TRUE(DataTool::RescaleMeanSD(v, 8, 10.0, 3.0));
  v.resize(8);
  double m = std::accumulate(v.begin(), v.end(), 0.0) / 8;
  double q = 0;
  for (double x : v)
    q += (x - m) * (x - m);
  EXPECT_NEAR(m, 10.0, 1e-12);
  EXPECT_NEAR(std::sqrt(q / 7), 3.0, 1e-12);

  std::vector<double> flat{3, 3, 3};
  EXPECT_EQ(ErrNum([&] { DataTool::RescaleMeanSD(flat, 3, 0, 1); }), ErrHandler::errDivisionByZero);
  EXPECT_EQ(flat, (std::vector<double>{3, 3, 3}));
}

TEST(DataTool, ThinDecimals) {
  struct Case {
    double range, twips;
    int32_t dec;
  } cases[] = {
      {100000, 28800, 0}, // more than one unit per twip
      {28800, 28800, 0},  // ratio 1: 10 x 1 >= 1 at i = 1
      {288, 28800, 1},    // ratio 0.01
      {2.88, 28800, 3},   // ratio 1e-4
      {0, 28800, 0},      // constant coordinate
      {1e-300, 28800, 0}, // below single precision
  };
  for (const auto &c : cases)
    EXPECT_EQ(DataTool::ThinDecimals(c.range, c.twips), c.dec) << c.range;
}

TEST(DataTool, ThinPlotPointsKeepsDistinctPointsUnchanged) {
  GraphPort::ScopedRecordingPort port; // default screen 28800 x 16200 twips
  // x range 100000 and z range 30000: 0 decimals each. Pairs that read alike
  // without a separator ("12" "3" and "1" "23") are distinct points.
  std::vector<double> X{12, 1, 100000, 0};
  Matrix Z{{3, 0}, {23, 0}, {30000, 5}, {0, 0}};
  const auto X0 = X;
  const auto Z0 = Z;
  int32_t n = 4;
  DataTool::ThinPlotPoints(X, Z, n, 2, nullptr, 128000);
  EXPECT_EQ(n, 4);
  EXPECT_EQ(X, X0);
  EXPECT_EQ(Z, Z0);
}

TEST(DataTool, ThinPlotPointsDropsCoincidingPointsInOrder) {
  GraphPort::ScopedRecordingPort port;
  // x range 100000 -> 0 decimals; both z columns constant (range 0: no
  // overflow, 0 decimals).
  std::vector<double> X{0.2, 5, 0.4, 100000, 5.3, 7};
  Matrix Z{{1, 2}, {1, 2}, {1, 2}, {1, 2}, {1, 2}, {1, 2}};
  int32_t n = 6;
  NullProgress bar;
  DataTool::ThinPlotPoints(X, Z, n, 2, &bar, 128000);
  ASSERT_EQ(n, 4);
  EXPECT_EQ(std::vector<double>(X.begin(), X.begin() + 4), (std::vector<double>{0.2, 5, 100000, 7}));
  EXPECT_EQ(bar.lValue, 0);
}

TEST(DataTool, ThinPlotPointsCoarsensThenCuts) {
  GraphPort::ScopedRecordingPort port;
  // 300 points on x 0..2.99 (range 2.99 -> 3 decimals: all distinct), z 0.
  // With at most 100 allowed, one decimal fewer merges nothing (still
  // distinct at 2 decimals), so the count is cut to 100 from the end.
  std::vector<double> X;
  Matrix Z;
  for (int i = 0; i < 300; ++i) {
    X.push_back(i / 100.0);
    Z.push_back({0.0});
  }
  int32_t n = 300;
  DataTool::ThinPlotPoints(X, Z, n, 1, nullptr, 100);
  EXPECT_EQ(n, 100);
  EXPECT_DOUBLE_EQ(X[99], 0.99);

  // 0.0005 steps over 0..0.0995: 5 decimals, then 4, which still keep
  // every point apart, so the cut applies again.
  std::vector<double> X2;
  Matrix Z2;
  for (int i = 0; i < 200; ++i) {
    X2.push_back(i / 2000.0);
    Z2.push_back({0.0});
  }
  int32_t n2 = 200;
  DataTool::ThinPlotPoints(X2, Z2, n2, 1, nullptr, 150);
  EXPECT_EQ(n2, 150);
}

TEST(DataTool, ThinPlotPointsSecondKeyingMergesPoints) {
  GraphPort::ScopedRecordingPort port;
  // Pairs (k/4, k/4 + 0.004), range 14.754: 3 decimals keep all 120 apart;
  // more than the 100 allowed, so they are keyed again at 2 decimals, where
  // each pair merges into its first point.
  std::vector<double> X;
  Matrix Z;
  for (int i = 0; i < 60; ++i) {
    X.push_back(i * 0.25);
    Z.push_back({0.0});
    X.push_back(i * 0.25 + 0.004);
    Z.push_back({0.0});
  }
  int32_t n = 120;
  DataTool::ThinPlotPoints(X, Z, n, 1, nullptr, 100);
  ASSERT_EQ(n, 60);
  for (int i = 0; i < 60; ++i)
    EXPECT_DOUBLE_EQ(X[i], i * 0.25);
}

TEST(Trigonometry, ArcCos) {
  const double pi = std::acos(-1.0);
  struct Case {
    double x, y;
  } cases[] = {{0, pi / 2}, {0.5, pi / 3}, {-0.5, 2 * pi / 3}, {1, 0}, {-1, pi}, {0.999999, std::acos(0.999999)}};
  for (const auto &c : cases)
    EXPECT_NEAR(Trigonometry::ArcCos(c.x), c.y, 1e-12) << c.x;
  EXPECT_EQ(ErrNum([] { Trigonometry::ArcCos(1.5); }), ErrHandler::errInvalidArgument);
  EXPECT_EQ(ErrNum([] { Trigonometry::ArcCos(std::nan("")); }), ErrHandler::errInvalidArgument);
}
