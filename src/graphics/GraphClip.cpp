#include "graphics/GraphClip.h"

#include <algorithm>
#include <cmath>

namespace GraphClip {

Range Widened(double lo, double hi) {
  const double span = hi - lo;
  return {lo - span, hi + span};
}

double Into(double v, const Range &r) {
  if (std::isnan(v))
    return v;
  return std::min(std::max(v, r.lo), r.hi);
}

std::vector<Point> IntoBox(const std::vector<Point> &path, const Range &x, const Range &y) {
  std::vector<Point> out;
  out.reserve(path.size());
  const auto put = [&](Point p) {
    p.x = Into(p.x, x);
    p.y = Into(p.y, y);
    if (out.empty() || out.back().x != p.x || out.back().y != p.y)
      out.push_back(p);
  };
  for (size_t i = 0; i < path.size(); ++i) {
    if (i > 0) {
      // Where the segment from the last point crosses an edge line, in
      // order along it.
      const Point a = path[i - 1], b = path[i];
      struct Crossing {
        double t;
        bool bX; // an edge line of x (else of y), on which the point is put exactly
        double at;
      } c[4];
      int n = 0;
      const auto cross = [&](double from, double to, double at, bool bX) {
        if ((from < at && to > at) || (from > at && to < at))
          c[n++] = {(at - from) / (to - from), bX, at};
      };
      cross(a.x, b.x, x.lo, true);
      cross(a.x, b.x, x.hi, true);
      cross(a.y, b.y, y.lo, false);
      cross(a.y, b.y, y.hi, false);
      std::sort(c, c + n, [](const Crossing &l, const Crossing &r) { return l.t < r.t; });
      for (int k = 0; k < n; ++k) {
        Point p{a.x + c[k].t * (b.x - a.x), a.y + c[k].t * (b.y - a.y)};
        (c[k].bX ? p.x : p.y) = c[k].at;
        put(p);
      }
    }
    put(path[i]);
  }
  return out;
}

namespace {

constexpr double kTurn = 6.283185307179586; // 2 pi

// Where a point of a polar chart lies on the screen, the plot's radius 1.
Point OnScreen(const Point &p, const Range &angle, const Range &radius) {
  const double a = (p.x - angle.lo) / (angle.hi - angle.lo) * kTurn;
  const double u = (std::max(p.y, radius.lo) - radius.lo) / (radius.hi - radius.lo);
  return {u * std::sin(a), u * std::cos(a)};
}

} // namespace

bool InDisc(const Point &p, const Range &angle, const Range &radius) {
  const Point q = OnScreen(p, angle, radius);
  return std::hypot(q.x, q.y) <= 2;
}

std::vector<Point> IntoDisc(const std::vector<Point> &path, const Range &angle, const Range &radius) {
  bool bFar = false;
  std::vector<Point> screen;
  screen.reserve(path.size());
  for (const Point &p : path) {
    if (!(p.x >= angle.lo && p.x <= angle.hi))
      return path;
    screen.push_back(OnScreen(p, angle, radius));
    bFar = bFar || !(std::fabs(screen.back().x) <= 2 && std::fabs(screen.back().y) <= 2);
  }
  if (!bFar)
    return path;
  const Range square{-2, 2};
  std::vector<Point> out;
  for (const Point &q : IntoBox(screen, square, square)) {
    double a = std::atan2(q.x, q.y);
    if (a < 0)
      a += kTurn;
    out.push_back({angle.lo + a / kTurn * (angle.hi - angle.lo), radius.lo + std::hypot(q.x, q.y) * (radius.hi - radius.lo)});
  }
  return out;
}

} // namespace GraphClip
