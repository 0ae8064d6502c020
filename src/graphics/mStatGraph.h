// Box-plot statistics: for each group of numbers its extremes, median,
// quartiles and two pairs of whisker ends (the 2nd/98th and 9th/91st
// percentile positions), as the box-and-whisker graph draws them.
#pragma once

#include <cstdint>
#include <vector>

namespace mStatGraph {

// Groups lie one after another in DataArray: the first NumCase[0] values
// form group 0, the next NumCase[1] group 1, and so on. Entry g of each
// output array (sized by the caller to at least NumX) receives, with x the
// group's n values sorted ascending (x[0] .. x[n-1]):
//   Median         the median;
//   LowerQuartile  the median of the lower half x[0 .. n/2 - 1];
//   UpperQuartile  the median of the upper half (the last n/2 values);
//                  for odd n the middle value belongs to neither half;
//   Low2, High98   x[a], x[n - a - 1] with a = floor(0.02 n);
//   Low9, High91   x[b], x[n - b - 1] with b = floor(0.09 n);
//   MinVal, MaxVal x[0], x[n - 1].
// A group of one value has every statistic equal to it. An empty group, a
// negative count, counts that run past DataArray or an output array without
// an entry for a group raise error 9 before anything is written.
void GetBoxPlotStats(const std::vector<double> &DataArray, int32_t NumX, const std::vector<int32_t> &NumCase,
                     std::vector<double> &Median, std::vector<double> &LowerQuartile,
                     std::vector<double> &UpperQuartile, std::vector<double> &Low2, std::vector<double> &High98,
                     std::vector<double> &Low9, std::vector<double> &High91, std::vector<double> &MinVal,
                     std::vector<double> &MaxVal);

// The nine statistics of one group, for callers that draw the boxes.
struct BoxStats {
  double Median = 0, LowerQuartile = 0, UpperQuartile = 0;
  double Low2 = 0, High98 = 0, Low9 = 0, High91 = 0;
  double MinVal = 0, MaxVal = 0;
};
// The statistics of the values (sorted on a copy). Empty input raises
// error 9.
BoxStats GroupStats(std::vector<double> x);

} // namespace mStatGraph
