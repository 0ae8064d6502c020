#include "graphics/GraphTicks.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace GraphTicks {

namespace {

// The step between the ticks of r (its ends halved first: no overflow near
// the largest double).
double StepOf(const GraphAxis::AxisRange &r) {
  if (r.TickStep > 0)
    return r.TickStep;
  return (r.Max / 2 - r.Min / 2) / std::max(r.Ticks, 1) * 2;
}

std::vector<Tick> Ticks(const GraphAxis::AxisRange &r, const std::string &sFormat) {
  const double step = StepOf(r);
  std::vector<Tick> out;
  for (double v : GraphAxis::TickValues(r)) {
    // A tick a rounding error off 0 stands at 0.
    if (std::fabs(v) < std::fabs(step) * 1e-9)
      v = 0;
    out.push_back({v, Label(v, sFormat)});
  }
  return out;
}

// The label of the power of ten 10^e.
std::string DecadeLabel(int e) {
  if (e >= 0 && e <= 4)
    return "1" + std::string(static_cast<size_t>(e), '0');
  if (e < 0 && e >= -4)
    return "0." + std::string(static_cast<size_t>(-e - 1), '0') + "1";
  return fmt::format("1E{}{:02d}", e < 0 ? '-' : '+', std::abs(e));
}

} // namespace

std::string Label(double v, const std::string &sFormat) {
  const std::string f = GraphAxis::PrintfFormat(sFormat); // "%.3f" or "%.2E"
  const int nDec = std::atoi(f.c_str() + 2);
  std::string s = f.back() == 'E' ? fmt::format("{:.{}E}", v, nDec) : fmt::format("{:.{}f}", v, nDec);
  // The digits of the number (the mantissa's in the exponent form): all
  // zeros make a zero, which has no sign.
  const std::string digits = s.substr(0, s.find('E'));
  if (!s.empty() && s[0] == '-' && digits.find_first_of("123456789") == std::string::npos)
    s.erase(0, 1);
  return s;
}

std::vector<Tick> Linear(double lo, double hi, int n, const std::string &sUserFormat) {
  n = std::max(n, 1);
  GraphAxis::AxisRange r = GraphAxis::TypedRange(lo, hi, n);
  if (!sUserFormat.empty()) {
    // Larger steps, each with fewer ticks, until the user's decimals name
    // every tick; a few dozen at most (three round steps a power of ten).
    const double halfSpan = hi / 2 - lo / 2;
    GraphAxis::AxisRange tried = r;
    for (int k = 0; k < 100; ++k) {
      std::vector<Tick> t = Ticks(tried, sUserFormat);
      if (LabelsTrue(t))
        return t;
      const double fewer = std::floor(halfSpan / (StepOf(tried) * 1.01 / 2));
      if (!(fewer >= 1) || !std::isfinite(fewer))
        break;
      tried = GraphAxis::TypedRange(lo, hi, static_cast<int>(std::min(fewer, 1000.0)));
    }
  }
  return Ticks(r, r.sFormat);
}

std::vector<Tick> Logarithmic(double lo, double hi, int n) {
  n = std::max(n, 1);
  // Ends past what a double holds are its largest and its smallest above 0.
  hi = std::min(hi, std::numeric_limits<double>::max());
  lo = std::max(lo, std::numeric_limits<double>::denorm_min());
  // The powers of ten 10^e0 .. 10^e1 within the ends.
  int e0 = static_cast<int>(std::floor(std::log10(lo)));
  int e1 = static_cast<int>(std::ceil(std::log10(hi)));
  if (std::pow(10.0, e0) < lo)
    ++e0;
  if (std::pow(10.0, e1) > hi)
    --e1;
  if (e1 - e0 + 1 < 2)
    return Linear(lo, hi, n);
  // Every k-th power, k the first of 1, 2, 5, 10, 20, 50 ... that leaves
  // at most n + 1 of them.
  const auto count = [&](int k) {
    return static_cast<int>(std::floor(static_cast<double>(e1) / k) - std::ceil(static_cast<double>(e0) / k)) + 1;
  };
  int k = 1;
  for (int p = 1; count(k) > n + 1 && p < 10000; p *= 10)
    for (const int m : {1, 2, 5}) {
      k = m * p;
      if (count(k) <= n + 1)
        break;
    }
  std::vector<Tick> out;
  for (int e = static_cast<int>(std::ceil(static_cast<double>(e0) / k)) * k; e <= e1; e += k)
    out.push_back({std::pow(10.0, e), DecadeLabel(e)});
  return out;
}

bool LabelsTrue(const std::vector<Tick> &ticks) {
  double gap = 0;
  for (size_t i = 1; i < ticks.size(); ++i) {
    const double d = std::fabs(ticks[i].value - ticks[i - 1].value);
    gap = i == 1 ? d : std::min(gap, d);
  }
  for (size_t i = 0; i < ticks.size(); ++i) {
    const std::string &s = ticks[i].label;
    double v = 0;
    const auto res = std::from_chars(s.data(), s.data() + s.size(), v);
    if (res.ec != std::errc() || res.ptr != s.data() + s.size())
      return false;
    const double tol = ticks.size() > 1 ? gap * 1e-3 : std::max(1.0, std::fabs(ticks[i].value)) * 1e-9;
    if (!(std::fabs(v - ticks[i].value) <= tol))
      return false;
  }
  return true;
}

double CommonTotal(const std::vector<double> &totals) {
  double total = 0;
  for (const double t : totals) {
    if (t < 0 || !std::isfinite(t))
      return 0;
    if (t == 0)
      continue;
    if (total == 0)
      total = t;
    else if (std::fabs(t - total) > total * 1e-9)
      return 0;
  }
  return total;
}

} // namespace GraphTicks
