// Cutting what the graph draws at a box around the plot.
#include "graphics/GraphClip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

using GraphClip::Point;
using GraphClip::Range;

namespace {

bool Near(Point a, Point b, double tol = 1e-9) { return std::abs(a.x - b.x) <= tol && std::abs(a.y - b.y) <= tol; }

// The distance from p to the segment ab.
double Distance(Point p, Point a, Point b) {
  const double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
  const double t = len2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0, 1.0) : 0.0;
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

} // namespace

TEST(GraphClip, RangesWidenByTheirOwnSpan) {
  const Range r = GraphClip::Widened(0.1, 0.1000001);
  EXPECT_NEAR(r.lo, 0.0999999, 1e-15);
  EXPECT_NEAR(r.hi, 0.1000002, 1e-15);
  EXPECT_EQ(GraphClip::Into(5, {0, 1}), 1);
  EXPECT_EQ(GraphClip::Into(-5, {0, 1}), 0);
  EXPECT_EQ(GraphClip::Into(0.5, {0, 1}), 0.5);
  EXPECT_TRUE(std::isnan(GraphClip::Into(NAN, {0, 1})));
}

// A table of paths on the box [0, 10] x [0, 10].
TEST(GraphClip, PathsAreCutWhereTheyCrossTheEdges) {
  const Range box{0, 10};
  const struct {
    const char *what;
    std::vector<Point> in, want;
  } cases[] = {
      {"inside, unchanged", {{1, 1}, {2, 5}, {9, 9}}, {{1, 1}, {2, 5}, {9, 9}}},
      {"leaving through the top", {{2, 5}, {4, 15}}, {{2, 5}, {3, 10}, {4, 10}}},
      {"far above and back", {{0, 5}, {1, 1e12}, {2, 5}}, {{0, 5}, {5e-12, 10}, {1, 10}, {2 - 5e-12, 10}, {2, 5}}},
      {"across the box, corner to corner",
       {{-10, -10}, {20, 20}},
       {{0, 0}, {10, 10}}},
      {"wholly above: along the top edge", {{-5, 20}, {3, 30}, {15, 40}}, {{0, 10}, {3, 10}, {10, 10}}},
      {"below, then into the box from the left", {{-5, -5}, {5, 5}}, {{0, 0}, {5, 5}}},
      {"one point", {{50, -50}}, {{10, 0}}},
      {"none", {}, {}},
  };
  for (const auto &c : cases) {
    const std::vector<Point> got = GraphClip::IntoBox(c.in, box, box);
    ASSERT_EQ(got.size(), c.want.size()) << c.what;
    for (size_t i = 0; i < got.size(); ++i)
      EXPECT_TRUE(Near(got[i], c.want[i], 1e-6))
          << c.what << ": point " << i << " is (" << got[i].x << ", " << got[i].y << ")";
  }
}

// Random paths over a box ten times larger than the plot [0, 1] x [0, 1],
// cut at the plot widened by its span ([-1, 2] x [-1, 2]): every point of
// the path that lies in the plot lies on the cut path, and every point of
// the cut path lies in the widened box, on the path itself or on the box's
// edge (outside the plot).
TEST(GraphClip, TheCutPathMatchesThePathWithinThePlot) {
  std::mt19937_64 rng(7);
  std::uniform_real_distribution<double> u(-10, 10);
  const Range wide = GraphClip::Widened(0, 1);
  for (int trial = 0; trial < 200; ++trial) {
    std::vector<Point> path(6);
    for (Point &p : path)
      p = {u(rng), u(rng)};
    const std::vector<Point> cut = GraphClip::IntoBox(path, wide, wide);
    for (size_t i = 1; i < path.size(); ++i)
      for (int s = 0; s <= 400; ++s) {
        const double t = s / 400.0;
        const Point p{path[i - 1].x + t * (path[i].x - path[i - 1].x), path[i - 1].y + t * (path[i].y - path[i - 1].y)};
        if (p.x < 0 || p.x > 1 || p.y < 0 || p.y > 1)
          continue;
        double best = 1e300;
        for (size_t k = 1; k < cut.size(); ++k)
          best = std::min(best, Distance(p, cut[k - 1], cut[k]));
        ASSERT_LT(best, 1e-9) << "trial " << trial;
      }
    for (size_t k = 1; k < cut.size(); ++k) {
      // The middle of each cut segment: on the box's edge, or on the path.
      const Point m{(cut[k - 1].x + cut[k].x) / 2, (cut[k - 1].y + cut[k].y) / 2};
      ASSERT_TRUE(m.x >= wide.lo && m.x <= wide.hi && m.y >= wide.lo && m.y <= wide.hi);
      const bool bOnEdge = m.x == wide.lo || m.x == wide.hi || m.y == wide.lo || m.y == wide.hi;
      double best = 1e300;
      for (size_t i = 1; i < path.size(); ++i)
        best = std::min(best, Distance(m, path[i - 1], path[i]));
      ASSERT_TRUE(bOnEdge || best < 1e-9) << "trial " << trial << ": (" << m.x << ", " << m.y << ")";
    }
  }
}
