// The statistics the graph window can draw over each series: mean, minimum
// and maximum, mean plus and minus one standard deviation, and the
// least-squares line of the values on x. The overlay code is a bit set: 1
// mean, 2 minimum and maximum, 4 standard deviation, 8 best fit, 0 none.
#pragma once

#include <vector>

namespace GraphOverlay {

inline constexpr int kMean = 1;
inline constexpr int kMinMax = 2;
inline constexpr int kSD = 4;
inline constexpr int kBestFit = 8;

struct SeriesStats {
  int n = 0;
  double Mean = 0, Min = 0, Max = 0;
  double SD = 0; // sample standard deviation (n - 1); 0 for one value
  bool bFit = false; // a line could be fitted (two or more distinct x)
  double Intercept = 0, Slope = 0;
};

// The statistics of the values y over x (as many x as y). Empty input
// gives n = 0 and nothing else.
SeriesStats Compute(const std::vector<double> &x, const std::vector<double> &y);

} // namespace GraphOverlay
