#include "graphics/mStatGraph.h"

#include "util/KeSortRank.h"
#include "util/ErrHandler.h"

#include <cmath>

namespace mStatGraph {

namespace {
// The mean of two values, also of two near the largest double, whose sum
// a double does not hold (halving first gives the same value otherwise).
double MeanOf2(double a, double b) {
  const double s = a + b;
  return std::isfinite(s) || !std::isfinite(a) || !std::isfinite(b) ? s / 2 : a / 2 + b / 2;
}

// The median of x[lo .. lo + n - 1] (sorted, n >= 1).
double MedianOf(const std::vector<double> &x, size_t lo, size_t n) {
  const size_t h = n / 2;
  return n % 2 ? x[lo + h] : MeanOf2(x[lo + h - 1], x[lo + h]);
}
} // namespace

BoxStats GroupStats(std::vector<double> x) {
  const size_t n = x.size();
  if (n == 0)
    ErrHandler::Raise(ErrHandler::errSubscript, "GetBoxPlotStats", "A group holds no values.");
  KeSortRank::QSortAsc(x, 0, static_cast<int32_t>(n) - 1);
  BoxStats s;
  s.MinVal = x[0];
  s.MaxVal = x[n - 1];
  s.Median = MedianOf(x, 0, n);
  const size_t h = n / 2;
  if (h == 0) {
    // One value: both halves are empty; the box shrinks to the value.
    s.LowerQuartile = s.UpperQuartile = x[0];
  } else {
    s.LowerQuartile = MedianOf(x, 0, h);
    s.UpperQuartile = MedianOf(x, n - h, h);
  }
  const size_t a = static_cast<size_t>(0.02 * static_cast<double>(n));
  const size_t b = static_cast<size_t>(0.09 * static_cast<double>(n));
  s.Low2 = x[a];
  s.High98 = x[n - a - 1];
  s.Low9 = x[b];
  s.High91 = x[n - b - 1];
  return s;
}

void GetBoxPlotStats(const std::vector<double> &DataArray, int32_t NumX, const std::vector<int32_t> &NumCase,
                     std::vector<double> &Median, std::vector<double> &LowerQuartile,
                     std::vector<double> &UpperQuartile, std::vector<double> &Low2, std::vector<double> &High98,
                     std::vector<double> &Low9, std::vector<double> &High91, std::vector<double> &MinVal,
                     std::vector<double> &MaxVal) {
  const size_t nx = NumX < 0 ? 0 : static_cast<size_t>(NumX);
  const auto fail = [](const char *msg) { ErrHandler::Raise(ErrHandler::errSubscript, "GetBoxPlotStats", msg); };
  if (NumX < 0 || NumCase.size() < nx)
    fail("There are fewer group sizes than groups.");
  for (const auto *v : {&Median, &LowerQuartile, &UpperQuartile, &Low2, &High98, &Low9, &High91, &MinVal, &MaxVal})
    if (v->size() < nx)
      fail("An output array has no entry for every group.");
  size_t total = 0;
  for (size_t g = 0; g < nx; ++g) {
    if (NumCase[g] < 1)
      fail("A group holds no values.");
    total += static_cast<size_t>(NumCase[g]);
  }
  if (total > DataArray.size())
    fail("The group sizes run past the data.");

  size_t c = 0;
  for (size_t g = 0; g < nx; ++g) {
    const size_t n = static_cast<size_t>(NumCase[g]);
    const BoxStats s = GroupStats(std::vector<double>(DataArray.begin() + c, DataArray.begin() + c + n));
    c += n;
    Median[g] = s.Median;
    LowerQuartile[g] = s.LowerQuartile;
    UpperQuartile[g] = s.UpperQuartile;
    Low2[g] = s.Low2;
    High98[g] = s.High98;
    Low9[g] = s.Low9;
    High91[g] = s.High91;
    MinVal[g] = s.MinVal;
    MaxVal[g] = s.MaxVal;
  }
}

} // namespace mStatGraph
