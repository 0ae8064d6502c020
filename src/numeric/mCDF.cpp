#include "numeric/mCDF.h"

#include <cmath>
#include <functional>

#include "numeric/MathOnly.h"
#include "numeric/StatDistr.h"
#include "util/ErrHandler.h"

namespace mCDF {

namespace {

// P falls as x grows. Each step moves x 61.8% of the way towards the end of
// the bracket on the side of the solution; the bracket always holds it.
double InvSearch(double p, const std::function<double(double)> &P) {
  if (P(100.0) > p)
    return 100.0;
  if (P(0.01) < p)
    return 0.01;
  double lo = 0.01, hi = 100.0, x = 61.8;
  double f = P(x);
  // The bracket shrinks geometrically, so a few dozen steps always do; the
  // cap only guards against a probability function that could never get
  // within the tolerance (it would otherwise hang the program).
  for (int step = 0; std::fabs(f - p) >= 0.0001 && step < 10000; ++step) {
    const double old = x;
    if (f > p) {
      x = x + (hi - x) * 0.618;
      lo = old;
    } else {
      x = x - (x - lo) * 0.618;
      hi = old;
    }
    f = P(x);
  }
  return x;
}

} // namespace

double InvTProb(double p, int32_t df) {
  return InvSearch(p, [df](double x) { return StatDistr::TProb(x, df); });
}

double InvFProb(double p, int32_t df1, int32_t df2) {
  return InvSearch(p, [df1, df2](double x) { return StatDistr::FProb(df1, df2, x); });
}

} // namespace mCDF

double clsFunc::Func(double x, int32_t lFuncIndex) const {
  if (lFuncIndex != 0)
    return 0.0;
  static const char *kSrc = "clsFunc.Func";
  if (!(x > 0.0))
    ErrHandler::Raise(ErrHandler::errInvalidArgument, kSrc);
  const double z = x + 5.0;
  const double z2 = z * z;
  const double series =
      (1.0 / 12.0 - 1.0 / (360.0 * z2) + 1.0 / (1260.0 * z2 * z2) - 1.0 / (1680.0 * z2 * z2 * z2) +
       5.0 / (5940.0 * z2 * z2 * z2 * z2)) /
      z;
  return (z - 0.5) * MathOnly::Ln(z, kSrc) - z + 0.5 * std::log(6.2831853072) + series -
         MathOnly::Ln(x * (x + 1.0) * (x + 2.0) * (x + 3.0) * (x + 4.0), kSrc);
}
