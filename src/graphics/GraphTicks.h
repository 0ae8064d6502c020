// The ticks an axis of the graph window shows and the label of each: the
// ticks stand on round steps (GraphAxis) between the ends of the axis, and
// every label names the value where its tick stands, differs from its
// neighbours and never reads "-0". The window asks for fewer ticks until
// their labels fit the axis; these functions give the ticks of a count.
#pragma once

#include "graphics/GraphAxis.h"

#include <string>
#include <vector>

namespace GraphTicks {

struct Tick {
  double value = 0;  // where the tick stands
  std::string label; // what it reads
};

// v written in a label format ("0", "0.000" or "0.00E+00"), in the C
// locale; a label that reads as zero carries no sign (-1E-17 in "0.0" is
// "0.0", not "-0.0").
std::string Label(double v, const std::string &sFormat);

// The ticks of an axis from lo to hi (lo < hi, both finite) with at most n
// intervals, on the smallest round step that allows (GraphAxis::TypedRange),
// labelled with as many digits as the step needs. sUserFormat, when not
// empty, holds the decimals the user chose ("0.00"): the ticks then stand
// only on steps those decimals name exactly, as many as allow; where no
// such step has a tick between the ends, the decimals of the step win.
std::vector<Tick> Linear(double lo, double hi, int n, const std::string &sUserFormat = "");

// The ticks of a logarithmic axis from lo to hi (0 < lo < hi): the powers
// of ten within it (every k-th one, k = 1, 2, 5, 10, 20 ..., at multiples
// of k, when more than n + 1 lie within), labelled "0.01", "1", "1000" and
// from 1E+05 and 1E-05 on in the exponent form; where fewer than two powers
// of ten lie within, the round steps of Linear, so that such an axis is
// labelled too.
std::vector<Tick> Logarithmic(double lo, double hi, int n);

// Whether every label reads back as its tick's value (to within a
// thousandth of the closest gap between two ticks), and so differs from its
// neighbours.
bool LabelsTrue(const std::vector<Tick> &ticks);

// The total that stacked values fill at every point where they fill
// anything (shares of a whole, such as percentages that add up to 100), or
// 0 when the totals differ or none is above 0.
double CommonTotal(const std::vector<double> &totals);

} // namespace GraphTicks
