#include "graphics/GraphThin.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace GraphThin {

namespace {

std::vector<int32_t> All(size_t n) {
  std::vector<int32_t> v(n);
  for (size_t i = 0; i < n; ++i)
    v[i] = static_cast<int32_t>(i);
  return v;
}

// The pixel cell of v on n cells over [lo, hi]; -1 outside. Reckoned on
// halves, so that a span past the largest double still has its cells.
long long Cell(double v, double lo, double hi, int n) {
  if (!(v >= lo && v <= hi))
    return -1;
  const double at = (v / 2 - lo / 2) / (hi / 2 - lo / 2) * n;
  return std::clamp(static_cast<long long>(at), 0LL, static_cast<long long>(n) - 1);
}

} // namespace

std::vector<int32_t> ForLine(const std::vector<double> &x, const std::vector<double> &y, double x0, double x1,
                             int nCols) {
  const size_t n = std::min(x.size(), y.size());
  if (nCols < 1 || !(x1 > x0) || n <= 4 * static_cast<size_t>(nCols))
    return All(n);
  std::vector<int32_t> keep;
  keep.reserve(static_cast<size_t>(nCols) * 4 + 16);
  size_t first = 0, lo = 0, hi = 0, last = 0;
  long long run = -2;
  auto flush = [&] {
    if (run == -2)
      return;
    size_t pick[4] = {first, lo, hi, last};
    std::sort(pick, pick + 4);
    for (size_t k = 0; k < 4; ++k)
      if (keep.empty() || keep.back() != static_cast<int32_t>(pick[k]))
        keep.push_back(static_cast<int32_t>(pick[k]));
  };
  for (size_t i = 0; i < n; ++i) {
    // Points outside the span each get a run of their own, so the line
    // still leaves and enters the plot where it should.
    long long c = Cell(x[i], x0, x1, nCols);
    if (c < 0)
      c = -3 - static_cast<long long>(i);
    if (c != run) {
      flush();
      run = c;
      first = lo = hi = last = i;
    } else {
      last = i;
      if (y[i] < y[lo])
        lo = i;
      if (y[i] > y[hi])
        hi = i;
    }
  }
  flush();
  return keep;
}

std::vector<int32_t> ForScatter(const std::vector<double> &x, const std::vector<double> &y, double x0, double x1,
                                double y0, double y1, int nCols, int nRows) {
  const size_t n = std::min(x.size(), y.size());
  if (nCols < 1 || nRows < 1 || !(x1 > x0) || !(y1 > y0) || n <= static_cast<size_t>(nCols))
    return All(n);
  std::vector<int32_t> keep;
  std::unordered_set<long long> seen;
  seen.reserve(std::min(n, static_cast<size_t>(nCols) * static_cast<size_t>(nRows)));
  for (size_t i = 0; i < n; ++i) {
    const long long cx = Cell(x[i], x0, x1, nCols), cy = Cell(y[i], y0, y1, nRows);
    if (cx < 0 || cy < 0 || seen.insert(cx * nRows + cy).second)
      keep.push_back(static_cast<int32_t>(i));
  }
  return keep;
}

} // namespace GraphThin
