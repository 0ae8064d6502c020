// The statistics drawn over a series.
#include "graphics/GraphOverlay.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(GraphOverlay, MeanExtremesSampleSDAndLeastSquaresLine) {
  // y = 1 + 2x with residuals -1, +1, +1, -1: the fit is exact on average.
  const std::vector<double> x{0, 1, 2, 3}, y{0, 4, 6, 6};
  const auto s = GraphOverlay::Compute(x, y);
  EXPECT_EQ(s.n, 4);
  EXPECT_DOUBLE_EQ(s.Mean, 4);
  EXPECT_DOUBLE_EQ(s.Min, 0);
  EXPECT_DOUBLE_EQ(s.Max, 6);
  EXPECT_NEAR(s.SD, std::sqrt(8.0), 1e-12); // (16 + 0 + 4 + 4) / 3
  ASSERT_TRUE(s.bFit);
  EXPECT_NEAR(s.Slope, 2, 1e-12);
  EXPECT_NEAR(s.Intercept, 1, 1e-12);
}

TEST(GraphOverlay, DegenerateSeries) {
  const auto flat = GraphOverlay::Compute({1, 2, 3}, {5, 5, 5});
  EXPECT_TRUE(flat.bFit);
  EXPECT_DOUBLE_EQ(flat.Slope, 0);
  EXPECT_DOUBLE_EQ(flat.Intercept, 5);
  EXPECT_DOUBLE_EQ(flat.SD, 0);
  const auto two = GraphOverlay::Compute({1, 3}, {2, 6});
  EXPECT_DOUBLE_EQ(two.Slope, 2);
  EXPECT_DOUBLE_EQ(two.Intercept, 0);
  const auto oneX = GraphOverlay::Compute({2, 2}, {1, 3});
  EXPECT_FALSE(oneX.bFit);
  EXPECT_DOUBLE_EQ(oneX.Mean, 2);
  EXPECT_EQ(GraphOverlay::Compute({}, {}).n, 0);
}
