// What the optimised skew engines share: the skew pair of one window and
// the two-pass search for the window size whose run-summed deviations from
// the global skew span the widest range.
#pragma once

#include "genome/SkewCount.h"
#include "platform/Progress.h"

#include <cstdint>
#include <functional>

namespace SkewOptimise {

// (x - y) / (x + y); NaN when the window holds neither letter, as such a
// window has no skew (reported "NA").
double Skew(std::int64_t x, std::int64_t y);
// GC and AT skews of the counts, each NaN when its letters are absent.
void SkewPair(const SkewCount::Counts &c, double &gc, double &at);

// The counts of the two letters of the driving skew (first minus second is
// the numerator) over the window of size w starting at unit st.
using DrivingCounts = std::function<void(std::int64_t st, std::int64_t w, std::int64_t &x, std::int64_t &y)>;

struct Choice {
  std::int64_t W = 0;    // chosen window size
  std::int64_t nWin = 0; // its number of windows
};

// len units (sites or CDSs), windows moved by S units. 21 candidates from
// round(len / 200) to round(len / 3), narrowed once and chosen by the
// widest range (ties to the larger size); a candidate has the windows of
// Genome::WindowCount. Progress runs 0 .. 20.
Choice Search(std::int64_t len, std::int64_t S, bool bCircular, double dGlobal, const DrivingCounts &counts,
              Progress *pb);


// Round half to even.
std::int64_t RoundEven(double d);

} // namespace SkewOptimise
