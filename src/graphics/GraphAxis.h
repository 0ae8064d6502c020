// Axis limits, tick spans and label formats of the graph window, worked out
// from the data of the graph on show.
//
// Every axis leaves room past its outer points and puts both ends on a
// round tick step (1, 2, 2.5 or 5 times a power of ten, the smallest that
// covers the span in NumTick steps). Whole-number data start a quarter of
// the data range below the smallest value (at least 1 below) and end at
// least a unit and a fortieth of the range above the largest, on a whole
// step (0, 200, 400 ... rather than 0, 161, 322 ...); fractional data have
// a fortieth of the range beyond either end. So 0.21 .. 0.9 in 4 steps
// wants 0.19275 .. 0.91725, which the step 0.25 covers from 0 to 1.
// An axis never crosses zero when its data do not (and one that may not go
// negative starts at 0 at the lowest). Labels take the decimals of the
// step, or the exponent form for huge or tiny numbers, with as many
// digits as tell the ticks apart. Infinite and undefined values are left
// out of the limits; ranges near the largest double are worked out without
// overflow, with more intervals where the ends of a larger step would lie
// beyond what a double holds.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace GraphAxis {

struct AxisRange {
  double Min = 0, Max = 1;         // the axis limits
  double DataMin = 0, DataMax = 0; // the smallest and largest value
  bool bInt = false;               // every value is a whole number
  std::string sFormat = "0";       // label format: "0", "0.0" ... "0.0000"
  int iDec = 0;                    // decimals of sFormat
  int Ticks = 0;                   // tick intervals between Min and Max
  // Ticks that do not run from Min to Max in Ticks equal steps (the ends of
  // a typed range off the round step): every multiple of TickStep from
  // TickAnchor that lies between Min and Max. 0: the Ticks steps.
  double TickStep = 0, TickAnchor = 0;
};

// Decimals and label format by magnitude: v > 10 gives 0 and "0"; v > 1,
// 1 and "0.0"; v > 0.1, 2 and "0.00"; v > 0.01, 3 and "0.000"; anything
// else (0 and negative values too) 4 and "0.0000".
std::string GetNumFormat(double v, int &iDec);

// v rounded to iDec decimals, a half going to the even digit.
double RoundHalfEven(double v, int iDec);

// The horizontal axis over x[0 .. N-1] with at most NumTick intervals.
// N < 1 or beyond x raises error 9.
AxisRange SetXAxisRange(const std::vector<double> &x, int32_t N, int NumTick, bool bAllowNeg);

// The vertical axis over z[0 .. N-1][0 .. M-1] ([point][series]) with at
// most NumTick intervals, by the same rules (iDec is no longer used: the
// decimals follow the tick step). N or M < 1, or counts beyond the matrix,
// raise error 9.
AxisRange SetZAxisRange(const std::vector<std::vector<double>> &z, int32_t N, int32_t M, int NumTick,
                        bool bAllowNeg, int iDec);

// The ticks and labels of an axis whose ends the user typed (Min < Max,
// both finite): the ends stay as typed; the ticks fall on the smallest
// round step of at most NumTick intervals and are labelled as the ticks of
// an automatic range are, with as many digits as tell them apart, in the
// exponent form for huge or tiny numbers (0 .. 1E+300 reads 0.00E+00,
// 2.00E+299 ...; 100 .. 100.000001 reads 100.0000000, 100.0000002 ...).
// When both ends lie on the step the ticks run from end to end (TickStep
// 0), as on an automatic axis; otherwise TickStep and TickAnchor place
// them.
AxisRange TypedRange(double Min, double Max, int NumTick);

// The tick values of an axis, from its low end up.
std::vector<double> TickValues(const AxisRange &r);

// Label format "0." followed by n zeros ("0." for 0), as the decimals
// commands of the Graph menu set it; printf form of a format ("%.3f", and
// "%.2E" for the exponent form "0.00E+00").
std::string DecimalsFormat(int n);
std::string PrintfFormat(const std::string &sFormat);

} // namespace GraphAxis
