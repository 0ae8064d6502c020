#include "TestSupport.h"
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "numeric/KeInterpol.h"
#include "util/ErrHandler.h"

TEST(KeInterpol, SmallTablesAndExactPoints) {
  const std::vector<double> x = {1, 2, 3, 4}, y = {10, 20, 40, 80};
  EXPECT_EQ(KeInterpol::LagrangeInterp(x, y, 4, 3.0), 40.0);
  EXPECT_EQ(KeInterpol::QuadInterp(x, y, 4, 3.0), 40.0);
  EXPECT_EQ(KeInterpol::LagrangeInterp(x, y, 0, 3.0), 0.0);
  EXPECT_EQ(KeInterpol::LagrangeInterp(x, y, 1, 99.0), 10.0);
  const std::vector<double> x2 = {0, 1}, y2 = {1, 3};
  EXPECT_EQ(KeInterpol::LagrangeInterp(x2, y2, 2, 2.0), 5.0); // the line, extended
  EXPECT_EQ(KeInterpol::QuadInterp(x2, y2, 2, -1.0), -1.0);
  // Items of any numeric kind.
  const std::vector<int> xi = {1, 2, 3, 4};
  const std::vector<short> yi = {10, 20, 40, 80};
  EXPECT_EQ(KeInterpol::LagrangeInterp(xi, yi, 4, 2.0), 20.0);
}

TEST(KeInterpol, LagrangeReproducesCubicsInsideAndBeyond) {
  // A cubic is reproduced by any window of four or more points, so
  // extrapolation at either end and interior windows all give it back.
  auto f = [](double t) { return 0.5 * t * t * t - 2 * t * t + t - 7; };
  std::vector<double> x, y;
  for (int i = 0; i < 12; ++i) {
    x.push_back(i * 1.5);
    y.push_back(f(i * 1.5));
  }
  for (double t : {-2.0, 0.0, 0.7, 5.2, 9.9, 16.5, 20.0})
    EXPECT_NEAR(KeInterpol::LagrangeInterp(x, y, 12, t), f(t), 1e-9 * std::max(1.0, std::fabs(f(t)))) << t;
  // The window never reads beyond n - 1: a poison item past n changes nothing.
  std::vector<double> xp = x, yp = y;
  xp.push_back(std::nan(""));
  yp.push_back(std::nan(""));
  EXPECT_NEAR(KeInterpol::LagrangeInterp(xp, yp, 12, 30.0), f(30.0), 1e-6);
}

TEST(KeInterpol, QuadInterpWindows) {
  // Values that are no polynomial, so each window gives its own answer.
  const std::vector<double> x = {0, 1, 2, 3, 4, 5}, y = {0, 1, 8, 2, 5, 3};
  auto parabola = [&](int a, double t) {
    double s = 0;
    for (int i = a; i < a + 3; ++i) {
      double w = 1;
      for (int m = a; m < a + 3; ++m)
        if (m != i)
          w = w * (t - x[m]) / (x[i] - x[m]);
      s += y[i] * w;
    }
    return s;
  };
  EXPECT_DOUBLE_EQ(KeInterpol::QuadInterp(x, y, 6, 0.5), parabola(0, 0.5));
  EXPECT_DOUBLE_EQ(KeInterpol::QuadInterp(x, y, 6, 4.5), parabola(3, 4.5));
  EXPECT_DOUBLE_EQ(KeInterpol::QuadInterp(x, y, 6, 2.2), parabola(1, 2.2)); // nearer 2: points 1, 2, 3
  EXPECT_DOUBLE_EQ(KeInterpol::QuadInterp(x, y, 6, 2.5), parabola(2, 2.5)); // midway: the upper window
  EXPECT_DOUBLE_EQ(KeInterpol::QuadInterp(x, y, 6, 2.8), parabola(2, 2.8));
}

TEST(KeInterpol, Interp2DAtPointsAndOnPolynomials) {
  const std::vector<double> rx = {0.001, 0.01, 0.05, 0.1, 0.2, 0.3, 0.4, 0.5, 0.7, 0.9};
  const std::vector<double> cx = {2, 3, 4, 5, 6, 8, 10, 12, 15, 20, 30, 40};
  auto f = [](double r, double c) { return 3 * r * r * r - r * c + 0.01 * c * c * c + 2; };
  std::vector<std::vector<double>> t(rx.size(), std::vector<double>(cx.size()));
  for (size_t i = 0; i < rx.size(); ++i)
    for (size_t j = 0; j < cx.size(); ++j)
      t[i][j] = f(rx[i], cx[j]);
  for (size_t i = 0; i < rx.size(); ++i)
    for (size_t j = 0; j < cx.size(); ++j)
      EXPECT_NEAR(KeInterpol::Interp2D(rx, cx, t, 10, 12, rx[i], cx[j]), t[i][j], 1e-12 * std::fabs(t[i][j]));
  for (auto [r, c] : {std::pair{0.07, 7.0}, std::pair{0.45, 25.0}, std::pair{0.0, 1.0}, std::pair{1.0, 45.0}})
    EXPECT_NEAR(KeInterpol::Interp2D(rx, cx, t, 10, 12, r, c), f(r, c), 1e-8 * std::fabs(f(r, c))) << r << "," << c;

  // An axis of three coordinates takes all three at any point: a parabola
  // along it is reproduced.
  const std::vector<double> r3 = {1, 2, 4};
  std::vector<std::vector<double>> t3;
  for (double r : r3)
    t3.push_back(std::vector<double>(cx.size(), r * r - 3 * r));
  for (double r : {0.0, 1.5, 3.0, 6.0})
    EXPECT_NEAR(KeInterpol::Interp2D(r3, cx, t3, 3, 12, r, 9.0), r * r - 3 * r, 1e-10) << r;
}

TEST(KeInterpol, FaultsRaise) {
  const std::vector<double> x = {1, 2, 2, 4}, y = {1, 2, 3, 4};
  EXPECT_EQ(TestSupport::ErrNum([&] { KeInterpol::LagrangeInterp(x, y, 4, 3.0); }), 11); // equal coordinates
  EXPECT_EQ(TestSupport::ErrNum([&] { KeInterpol::LagrangeInterp(x, y, 5, 3.0); }), 9);  // n beyond the arrays
  const std::vector<std::vector<double>> t = {{1, 2}, {3, 4}};
  EXPECT_EQ(TestSupport::ErrNum([&] { KeInterpol::Interp2D({1, 2}, {1, 2}, t, 3, 2, 1.5, 1.5); }), 9);
  EXPECT_DOUBLE_EQ(KeInterpol::Interp2D({1, 2}, {1, 2}, t, 2, 2, 1.5, 1.5), 2.5);
}
