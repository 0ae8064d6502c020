// Which points of a large series the graph control needs to draw so that
// the picture is the same as with all of them: a line keeps, for each run
// of points that fall into one pixel column, its first, lowest, highest and
// last point; a scatter keeps one point per pixel cell. The data themselves
// are not changed (clicks, copies and saves still see every point).
#pragma once

#include <cstdint>
#include <vector>

namespace GraphThin {

// Indices (ascending) of the points of the line (x[i], y[i]) to draw on
// nCols pixel columns spanning [x0, x1]. Every index when the line has no
// more than 4 points per column, or the span is empty.
std::vector<int32_t> ForLine(const std::vector<double> &x, const std::vector<double> &y, double x0, double x1,
                             int nCols);

// Indices (ascending) of the scatter points to draw on a grid of nCols by
// nRows pixels spanning [x0, x1] by [y0, y1]: the first point of each cell;
// points outside the span are all kept (they are clipped when drawn).
std::vector<int32_t> ForScatter(const std::vector<double> &x, const std::vector<double> &y, double x0, double x1,
                                double y0, double y1, int nCols, int nRows);

} // namespace GraphThin
