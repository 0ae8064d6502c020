// Keeps what the graph control hands to Qt Charts within reach of the plot.
// Ends typed close together (Y from 0.1 to 0.1000001) put bars, lines and
// areas that reach far past them at pixel positions beyond what the chart
// can paint, and they vanish or are filled wrongly. Everything is therefore
// cut at a box around the plot: the axes' ranges widened by their own span
// on either side. Within the plot the picture stays exactly as it was; what
// lies past the box is laid along its edges, outside the plot, where the
// chart paints nothing.
#pragma once

#include <vector>

namespace GraphClip {

struct Range {
  double lo = 0, hi = 1;
};

struct Point {
  double x = 0, y = 0;
};

// The axis range [lo, hi] widened by hi - lo on either side.
Range Widened(double lo, double hi);

// v moved into r (NaN stays NaN).
double Into(double v, const Range &r);

// A path (a line drawn point to point) cut at the box x by y: a point is
// added wherever a segment crosses one of the box's four edge lines, then
// every point is moved into the box, and points repeated one after another
// are dropped. Each piece of the path then lies either within the box,
// unchanged, or on its edges.
std::vector<Point> IntoBox(const std::vector<Point> &path, const Range &x, const Range &y);

// On a polar chart a point (angle value x, radius value y) lies at the
// angle 360 (x - angle.lo) / (angle.hi - angle.lo) degrees, and at the
// radius (y - radius.lo) / (radius.hi - radius.lo) of the plot's own (a
// radius below radius.lo at the centre), and lines run straight between
// points on the screen. InDisc: whether the point lies within twice the
// plot's radius. IntoDisc: the path cut as IntoBox cuts it, on the screen,
// at the square around twice the plot's radius, given back as angle and
// radius values; a path with an angle outside angle's range is given back
// as it was.
bool InDisc(const Point &p, const Range &angle, const Range &radius);
std::vector<Point> IntoDisc(const std::vector<Point> &path, const Range &angle, const Range &radius);

} // namespace GraphClip
