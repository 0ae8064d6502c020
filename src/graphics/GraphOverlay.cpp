#include "graphics/GraphOverlay.h"

#include "numeric/MathStat.h"
#include "numeric/StatDescriptive.h"

#include <algorithm>
#include <span>

namespace GraphOverlay {

SeriesStats Compute(const std::vector<double> &x, const std::vector<double> &y) {
  SeriesStats s;
  s.n = static_cast<int>(std::min(x.size(), y.size()));
  if (s.n == 0)
    return s;
  const std::span<const double> ys(y.data(), static_cast<size_t>(s.n));
  const std::span<const double> xs(x.data(), static_cast<size_t>(s.n));
  StatDescriptive::detail::MeanAndSDCore(ys, s.Mean, s.SD);
  const auto [lo, hi] = std::minmax_element(ys.begin(), ys.end());
  s.Min = *lo;
  s.Max = *hi;

  const auto [xlo, xhi] = std::minmax_element(xs.begin(), xs.end());
  if (!(*xhi > *xlo))
    return s; // no spread in x: no line
  s.bFit = true;
  if (!(s.SD > 0) || s.n < 3) {
    // Constant values fit a flat line; two points the line through them.
    if (s.n == 2 && s.SD > 0) {
      s.Slope = (ys[1] - ys[0]) / (xs[1] - xs[0]);
      s.Intercept = ys[0] - s.Slope * xs[0];
    } else {
      s.Slope = 0;
      s.Intercept = s.Mean;
    }
    return s;
  }
  double se1, se2, r, t, p;
  MathStat::LinearRegressionCore(xs, ys, s.Intercept, s.Slope, se1, se2, r, t, p);
  return s;
}

} // namespace GraphOverlay
