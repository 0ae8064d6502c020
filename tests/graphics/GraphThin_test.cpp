// Thinning large series to what the screen shows.
#include "graphics/GraphThin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

TEST(GraphThin, LineKeepsEachColumnsFirstLowestHighestAndLast) {
  std::vector<double> x, y;
  for (int i = 0; i < 100000; ++i) {
    x.push_back(i);
    y.push_back(std::sin(i * 0.001) + (i == 54321 ? 50 : 0)); // one spike
  }
  const auto keep = GraphThin::ForLine(x, y, 0, 99999, 500);
  EXPECT_LE(keep.size(), 2000u);
  EXPECT_TRUE(std::is_sorted(keep.begin(), keep.end()));
  EXPECT_EQ(keep.front(), 0);
  EXPECT_EQ(keep.back(), 99999);
  EXPECT_NE(std::find(keep.begin(), keep.end(), 54321), keep.end()) << "the spike must stay";
  // Small series are left whole.
  EXPECT_EQ(GraphThin::ForLine({1, 2, 3}, {1, 2, 3}, 1, 3, 500).size(), 3u);
}

TEST(GraphThin, ScatterKeepsOnePointPerPixelAndEverythingOutside) {
  std::vector<double> x, y;
  for (int i = 0; i < 10000; ++i) {
    x.push_back((i % 100) / 100.0);
    y.push_back((i % 7) / 7.0);
  }
  x.push_back(5);
  y.push_back(5); // outside the span
  const auto keep = GraphThin::ForScatter(x, y, 0, 1, 0, 1, 10, 10);
  EXPECT_LE(keep.size(), 101u);
  EXPECT_EQ(keep.back(), 10000);
}

// A span past the largest double still has its pixel columns and cells:
// the points are told apart by where they lie (they all fell into one
// column, and a line of 10,000 points was drawn as four).
TEST(GraphThin, SpansPastTheLargestDoubleKeepTheirColumns) {
  std::vector<double> x, y;
  for (int i = 0; i < 10000; ++i) {
    x.push_back((i - 5000) * 3.4e304);
    y.push_back(i % 2 ? 1.5e308 : -1.5e308);
  }
  const auto line = GraphThin::ForLine(x, y, -1.75e308, 1.75e308, 500);
  EXPECT_GT(line.size(), 1000u);
  EXPECT_LE(line.size(), 2000u);
  const auto scatter = GraphThin::ForScatter(x, y, -1.75e308, 1.75e308, -1.75e308, 1.75e308, 100, 100);
  EXPECT_GE(scatter.size(), 100u);
  EXPECT_LE(scatter.size(), 200u);
}
