#include "graphics/GraphAxis.h"

#include "util/ErrHandler.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace GraphAxis {

namespace {

bool IsWhole(double v) { return v == RoundHalfEven(v, 0); }

// The smallest round step (1, 2, 2.5 or 5 times a power of ten) that is at
// least dRaw > 0; the ticks of fractional data read 0.05, 0.10, 0.15 ...
// rather than 0.037, 0.074 ... A whole step is never below 1 and takes 2.5
// only from 25 up, so that every tick stays a whole number.
double RoundStep(double dRaw, bool bWhole = false) {
  if (bWhole && !(dRaw > 1))
    return 1;
  if (!(dRaw > 0) || !std::isfinite(dRaw))
    return dRaw;
  double p = std::pow(10.0, std::floor(std::log10(dRaw)));
  if (!(p > 0) || !std::isfinite(p))
    return dRaw;
  for (int k = 0; k < 3; ++k, p *= 10)
    for (double m : {1.0, 2.0, 2.5, 5.0}) {
      const double step = m * p;
      if (bWhole && m == 2.5 && step < 10)
        continue;
      if (step >= dRaw * (1 - 1e-12) && std::isfinite(step))
        return step;
    }
  return std::numeric_limits<double>::infinity(); // none a double holds
}

// The next round step below step (0 when there is none for whole data).
double StepBelow(double step, bool bWhole) {
  double p = std::pow(10.0, std::floor(std::log10(step)));
  for (int k = 0; k < 3; ++k, p /= 10)
    for (double m : {5.0, 2.5, 2.0, 1.0}) {
      const double s = m * p;
      if (bWhole && (s < 1 || (m == 2.5 && s < 10)))
        continue;
      if (s < step * (1 - 1e-12))
        return s;
    }
  return 0;
}

// Decimals that show every multiple of a round step exactly: 0.05 needs 2,
// 0.025 needs 3, 20 needs none.
int StepDecimals(double step) {
  int d = 0;
  while (d < 15 && std::fabs(step - RoundHalfEven(step, d)) > step * 1e-9)
    ++d;
  return d;
}

// Every tick label in the printf form fmt.
bool LabelsDiffer(const AxisRange &r, const char *fmt, int nDec) {
  std::string prev;
  bool bFirst = true;
  for (const double v : TickValues(r)) {
    char buf[64];
    std::snprintf(buf, sizeof buf, fmt, nDec, v + 0.0);
    if (!bFirst && prev == buf)
      return false;
    prev = buf;
    bFirst = false;
  }
  return true;
}

// The label format: fixed with the decimals of the step, or, when that
// would be longer (huge or tiny numbers), the exponent form with as many
// decimals as tell the ticks apart (1.00000001 stays fixed; 1.5E-09 and
// 1.0E+300 take the exponent). Either way no two ticks read alike.
void SetLabelFormat(AxisRange &r, double step) {
  const double big = std::max(std::fabs(r.Min), std::fabs(r.Max));
  const int d = StepDecimals(step);
  const int intDigits = big < 1 ? 1 : static_cast<int>(std::floor(std::log10(big))) + 1;
  const int fixedLen = intDigits + (d > 0 ? d + 1 : 0);
  // Mantissa decimals: the digits from the largest label's down to the
  // step's (one more for a step of 2.5), at least 2.
  int e = 2;
  if (big > 0 && step > 0) {
    const double p = std::floor(std::log10(step));
    const bool bHalfStep = std::fabs(step / std::pow(10.0, p) - 2.5) < 1e-9;
    e = std::max(2, static_cast<int>(std::floor(std::log10(big)) - p) + (bHalfStep ? 1 : 0));
  }
  const int expLen = 1 + 1 + e + 4;
  if (big < 1e10 && fixedLen <= expLen + 2) {
    r.iDec = d;
    r.sFormat = d == 0 ? "0" : "0." + std::string(static_cast<size_t>(d), '0');
    return;
  }
  while (e < 16 && !LabelsDiffer(r, "%.*E", e))
    ++e;
  r.iDec = e;
  r.sFormat = "0." + std::string(static_cast<size_t>(e), '0') + "E+00";
}

// A tick count worked out in doubles, as an int in 1 .. 1000 (an undefined
// count, from limits beyond the doubles, gives 1).
int TickCount(double t) {
  if (!(t >= 1))
    return 1;
  return t > 1000 ? 1000 : static_cast<int>(t);
}

// A span no double holds (values near the largest double on both sides)
// is computed in halves.
double HalfSpan(double lo, double hi) { return hi / 2 - lo / 2; }

constexpr double kBig = std::numeric_limits<double>::max();

double Finite(double v) { return std::isfinite(v) ? v : (v < 0 ? -kBig : kBig); }

// Both ends on multiples of step, at or beyond lo and hi; an end whose
// multiple lies beyond the doubles takes the farthest one that does not,
// which still counts when it lies beyond the data. False when an end
// leaves no room past the data.
bool EndsOnStep(AxisRange &r, double lo, double hi, double step) {
  r.Min = std::floor(lo / step) * step + 0.0; // + 0.0: no "-0" label
  r.Max = std::ceil(hi / step) * step + 0.0;
  if (!std::isfinite(r.Min))
    r.Min = std::ceil(-kBig / step) * step + 0.0;
  if (!std::isfinite(r.Max))
    r.Max = std::floor(kBig / step) * step + 0.0;
  if (!(r.Min <= lo || r.Min < r.DataMin) || !(r.Max >= hi || r.Max > r.DataMax) || !(r.Max > r.Min))
    return false;
  r.Ticks = TickCount(std::round(r.Max / step - r.Min / step));
  return true;
}

// The limits from the wanted ends lo < hi: the smallest round step of at
// most NumTick intervals whose multiples reach from lo to hi. Near the
// largest double, where the ends of the larger steps lie beyond what a
// double holds, the largest step that keeps them finite, with more
// intervals. The limits of the data themselves when no round step leaves
// room past them (values at the largest double).
void PlaceOnSteps(AxisRange &r, double lo, double hi, int NumTick, bool bWhole) {
  lo = Finite(lo);
  hi = Finite(hi);
  double step = RoundStep(HalfSpan(lo, hi) / NumTick * 2, bWhole);
  if (!std::isfinite(step) || !(step > 0))
    step = 1e308; // the largest round step a double holds
  AxisRange fit = r;
  if (EndsOnStep(fit, lo, hi, step)) {
    // Larger steps until the intervals are few enough, unless their ends
    // run beyond the doubles: then the last step that fitted.
    for (int k = 0; k < 40 && fit.Ticks > NumTick; ++k) {
      const double up = RoundStep(step * 1.01, bWhole);
      AxisRange next = r;
      if (!std::isfinite(up) || !EndsOnStep(next, lo, hi, up))
        break;
      step = up;
      fit = next;
    }
    SetLabelFormat(fit, step);
    r = fit;
    return;
  }
  // The ends of this step lie beyond the doubles: smaller steps, until one
  // keeps them finite with room past the data.
  while (step > 0 && hi / step - lo / step <= 1000) {
    step = StepBelow(step, bWhole);
    if (step > 0 && EndsOnStep(fit, lo, hi, step)) {
      SetLabelFormat(fit, step);
      r = fit;
      return;
    }
  }
  r.Min = r.DataMin;
  r.Max = r.DataMax > r.DataMin ? r.DataMax : r.DataMin + 1;
  r.Ticks = NumTick;
  SetLabelFormat(r, HalfSpan(r.Min, r.Max) / NumTick * 2);
}

// Keeps an axis on the side of zero where its data lie: never below 0
// when no value is negative (or negative values may not be shown), never
// above 0 when no value is positive.
void KeepZeroSide(const AxisRange &r, double &lo, double &hi, bool bAllowNeg) {
  if (lo < 0 && (r.DataMin >= 0 || !bAllowNeg))
    lo = 0;
  if (hi > 0 && r.DataMax <= 0 && bAllowNeg)
    hi = 0;
}

// The limits of an axis whose values are all whole numbers: the start a
// quarter of the data range below the smallest value (at least 1 below),
// the end at least one unit and a fortieth of the range above the
// largest, both on a round step, so that every tick reads as a round
// whole number (0, 200, 400 ... rather than 0, 161, 322 ...).
void WholeRule(AxisRange &r, int NumTick, bool bAllowNeg) {
  const double half = HalfSpan(r.DataMin, r.DataMax);
  const double d = std::floor(half / 2);
  double lo = d >= 1 ? r.DataMin - d : r.DataMin - 1;
  double hi = r.DataMax + std::max(half / 20, 1.0);
  KeepZeroSide(r, lo, hi, bAllowNeg);
  if (!(hi > lo))
    hi = lo + 1;
  PlaceOnSteps(r, lo, hi, NumTick, true);
}

// The limits of fractional data: a fortieth of the range beyond the
// smallest and the largest value (so that no point sits on the frame),
// both ends on a round step of at most NumTick intervals, the label
// decimals those of the step.
void FractionalRule(AxisRange &r, int NumTick, bool bAllowNeg) {
  double half = HalfSpan(r.DataMin, r.DataMax);
  // Equal values leave no span; a small one keeps the axis drawable.
  if (!(half > 0))
    half = std::max(std::fabs(r.DataMin) * 0.05, 0.05);
  double lo = r.DataMin - half / 20, hi = r.DataMax + half / 20;
  KeepZeroSide(r, lo, hi, bAllowNeg);
  if (!(hi > lo))
    hi = lo + half / 20;
  PlaceOnSteps(r, lo, hi, NumTick, false);
}

// The smallest and largest finite value; an infinite or undefined value
// has no place on an axis (0 and 0 when there is none).
void FiniteLimits(AxisRange &r, double v, bool &bAny) {
  if (!std::isfinite(v))
    return;
  r.DataMin = bAny ? std::min(r.DataMin, v) : v;
  r.DataMax = bAny ? std::max(r.DataMax, v) : v;
  bAny = true;
}

int CheckTicks(int NumTick) { return NumTick < 1 ? 1 : NumTick; }

} // namespace

std::string GetNumFormat(double v, int &iDec) {
  if (v > 10) {
    iDec = 0;
    return "0";
  }
  if (v > 1) {
    iDec = 1;
    return "0.0";
  }
  if (v > 0.1) {
    iDec = 2;
    return "0.00";
  }
  if (v > 0.01) {
    iDec = 3;
    return "0.000";
  }
  iDec = 4;
  return "0.0000";
}

double RoundHalfEven(double v, int iDec) {
  const double scale = std::pow(10.0, iDec);
  return std::nearbyint(v * scale) / scale;
}

AxisRange SetXAxisRange(const std::vector<double> &x, int32_t N, int NumTick, bool bAllowNeg) {
  if (N < 1 || static_cast<size_t>(N) > x.size())
    ErrHandler::Raise(ErrHandler::errSubscript, "SetXAxisRange");
  NumTick = CheckTicks(NumTick);
  AxisRange r;
  bool bAny = false;
  for (int32_t i = 0; i < N; ++i)
    FiniteLimits(r, x[static_cast<size_t>(i)], bAny);
  r.bInt = std::all_of(x.begin(), x.begin() + N, [](double v) { return !std::isfinite(v) || IsWhole(v); });
  if (r.bInt)
    WholeRule(r, NumTick, bAllowNeg);
  else
    FractionalRule(r, NumTick, bAllowNeg);
  return r;
}

AxisRange SetZAxisRange(const std::vector<std::vector<double>> &z, int32_t N, int32_t M, int NumTick,
                        bool bAllowNeg, int /*iDec*/) {
  if (N < 1 || M < 1 || static_cast<size_t>(N) > z.size())
    ErrHandler::Raise(ErrHandler::errSubscript, "SetZAxisRange");
  NumTick = CheckTicks(NumTick);
  AxisRange r;
  r.bInt = true;
  bool bAny = false;
  for (int32_t i = 0; i < N; ++i) {
    const auto &row = z[static_cast<size_t>(i)];
    if (static_cast<size_t>(M) > row.size())
      ErrHandler::Raise(ErrHandler::errSubscript, "SetZAxisRange");
    for (int32_t j = 0; j < M; ++j) {
      const double v = row[static_cast<size_t>(j)];
      FiniteLimits(r, v, bAny);
      r.bInt = r.bInt && (!std::isfinite(v) || IsWhole(v));
    }
  }
  if (r.bInt)
    WholeRule(r, NumTick, bAllowNeg);
  else
    FractionalRule(r, NumTick, bAllowNeg);
  return r;
}

std::vector<double> TickValues(const AxisRange &r) {
  std::vector<double> v;
  if (r.TickStep > 0) {
    // Multiples of the step from the anchor up to the high end (a hair
    // beyond it still counts: the anchor and step are rounded values),
    // worked out in halves: near the largest double a multiple of the step
    // passes it before the tick itself does (the tick at 1E+308 of the
    // step 1E+308 from -1E+308 went missing).
    const double tol = r.TickStep * 1e-9;
    for (int k = 0; k <= 1000; ++k) {
      const double t = (r.TickAnchor / 2 + r.TickStep / 2 * k) * 2;
      if (!(t <= r.Max + tol))
        break;
      v.push_back(t);
    }
    return v;
  }
  const int n = std::max(r.Ticks, 1);
  for (int k = 0; k <= n; ++k)
    v.push_back((r.Min / 2 + (r.Max / 2 - r.Min / 2) / n * k) * 2); // in halves: no overflow
  return v;
}

AxisRange TypedRange(double Min, double Max, int NumTick) {
  NumTick = CheckTicks(NumTick);
  AxisRange r;
  r.Min = r.DataMin = Min;
  r.Max = r.DataMax = Max;
  r.bInt = IsWhole(Min) && IsWhole(Max);
  double step = RoundStep(HalfSpan(Min, Max) / NumTick * 2);
  if (!std::isfinite(step) || !(step > 0))
    step = 1e308; // the largest round step a double holds
  // The first and last multiples of the step within the ends; an end a
  // rounding error off a multiple (100 / 2E-07) is on it.
  const double first = std::ceil(Min / step - 1e-9) * step + 0.0; // + 0.0: no "-0" label
  const double last = std::floor(Max / step + 1e-9) * step + 0.0;
  if (!(first <= last) || !std::isfinite(first) || !std::isfinite(last)) {
    // No multiple of the step between the ends: the ticks run from end to
    // end.
    r.Ticks = NumTick;
    SetLabelFormat(r, HalfSpan(Min, Max) / NumTick * 2);
    return r;
  }
  r.Ticks = TickCount(std::round(last / step - first / step));
  // An end is on the step when it is the multiple but for rounding (not
  // when it lies a little off it: -0.5 is no tick of the step 2E+299).
  const auto onStep = [step](double end, double multiple) {
    return std::fabs(end - multiple) <=
           std::min(step * 1e-9, 1e-12 * std::max(std::fabs(end), std::fabs(multiple)));
  };
  if (!(onStep(Min, first) && onStep(Max, last))) {
    r.TickStep = step;
    r.TickAnchor = first;
  }
  SetLabelFormat(r, step);
  return r;
}

std::string DecimalsFormat(int n) { return "0." + std::string(static_cast<size_t>(std::max(n, 0)), '0'); }

std::string PrintfFormat(const std::string &sFormat) {
  const size_t e = sFormat.find('E');
  if (e != std::string::npos) {
    const size_t dot = sFormat.find('.');
    const size_t nDec = dot == std::string::npos || dot > e ? 0 : e - dot - 1;
    return "%." + std::to_string(nDec) + "E";
  }
  const size_t dot = sFormat.find('.');
  const size_t nDec = dot == std::string::npos ? 0 : sFormat.size() - dot - 1;
  return "%." + std::to_string(nDec) + "f";
}

} // namespace GraphAxis
