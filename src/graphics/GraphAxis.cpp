#include "graphics/GraphAxis.h"

#include "util/ErrHandler.h"

#include <algorithm>
#include <cmath>

namespace GraphAxis {

namespace {

bool IsWhole(double v) { return v == RoundHalfEven(v, 0); }

// The limits of an axis whose values are all whole numbers.
void WholeRule(AxisRange &r, int NumTick, bool bAllowNeg) {
  const double range = r.DataMax - r.DataMin;
  const double d = std::floor(range / 4);
  r.Min = d >= 1 ? r.DataMin - d : r.DataMin - 1;
  if (!bAllowNeg && r.Min < 0)
    r.Min = 0;
  const double span = r.DataMax - r.Min;
  // A span of a tick or two would give a step of 0 and an axis without
  // length; one unit is the smallest step a whole-number axis can show.
  const double step = std::max(1.0, std::floor(span / NumTick + 0.5));
  const bool bRemainder = std::fmod(span, static_cast<double>(NumTick)) != 0;
  // The axis ends on a whole step, so its ticks must count those steps for
  // every label to fall on a whole number.
  r.Ticks = bRemainder ? NumTick + 1 : NumTick;
  r.Max = r.Min + step * r.Ticks;
  r.sFormat = "0";
  r.iDec = 0;
}

// The fractional rule's common tail: the minimum rounded to iDec decimals
// and clipped at 0, the maximum at the largest value.
void FractionalLimits(AxisRange &r, int iDec, bool bAllowNeg) {
  const double range = r.DataMax - r.DataMin;
  r.Min = RoundHalfEven(r.DataMin - range / 40 - 0.5 * std::pow(10.0, -iDec), iDec);
  if (!bAllowNeg && r.Min < 0)
    r.Min = 0;
  r.Max = r.DataMax;
  // Equal values leave no span; a small one keeps the axis drawable.
  if (!(r.Max > r.Min))
    r.Max = r.Min + std::max(std::fabs(r.Min) * 0.1, std::pow(10.0, -std::max(iDec, 1)));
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
  const auto [lo, hi] = std::minmax_element(x.begin(), x.begin() + N);
  r.DataMin = *lo;
  r.DataMax = *hi;
  r.bInt = std::all_of(x.begin(), x.begin() + N, IsWhole);
  if (r.bInt) {
    WholeRule(r, NumTick, bAllowNeg);
  } else {
    r.sFormat = GetNumFormat((r.DataMax - r.DataMin) / NumTick, r.iDec);
    FractionalLimits(r, r.iDec, bAllowNeg);
    r.Ticks = NumTick;
  }
  return r;
}

AxisRange SetZAxisRange(const std::vector<std::vector<double>> &z, int32_t N, int32_t M, int NumTick,
                        bool bAllowNeg, int iDec) {
  if (N < 1 || M < 1 || static_cast<size_t>(N) > z.size())
    ErrHandler::Raise(ErrHandler::errSubscript, "SetZAxisRange");
  NumTick = CheckTicks(NumTick);
  AxisRange r;
  r.DataMin = r.DataMax = z[0].empty() ? 0 : z[0][0];
  r.bInt = true;
  for (int32_t i = 0; i < N; ++i) {
    const auto &row = z[static_cast<size_t>(i)];
    if (static_cast<size_t>(M) > row.size())
      ErrHandler::Raise(ErrHandler::errSubscript, "SetZAxisRange");
    for (int32_t j = 0; j < M; ++j) {
      const double v = row[static_cast<size_t>(j)];
      r.DataMin = std::min(r.DataMin, v);
      r.DataMax = std::max(r.DataMax, v);
      r.bInt = r.bInt && IsWhole(v);
    }
  }
  if (r.bInt) {
    WholeRule(r, NumTick, bAllowNeg);
  } else {
    FractionalLimits(r, iDec, bAllowNeg);
    r.sFormat = GetNumFormat(r.Min, r.iDec);
  }
  return r;
}

std::string DecimalsFormat(int n) { return "0." + std::string(static_cast<size_t>(std::max(n, 0)), '0'); }

std::string PrintfFormat(const std::string &sFormat) {
  const size_t dot = sFormat.find('.');
  const size_t nDec = dot == std::string::npos ? 0 : sFormat.size() - dot - 1;
  return "%." + std::to_string(nDec) + "f";
}

} // namespace GraphAxis
