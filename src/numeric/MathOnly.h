// Small stateless mathematical helpers: logarithms to base 10 and 2,
// rounding up to a whole number, mixed-radix digits, and the guarded
// arithmetic the numeric routines share so that no infinity or NaN ever
// leaves them (a fault is raised to the caller's handler instead).
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "util/ErrHandler.h"

namespace MathOnly {

// Base-10 and base-2 logarithms taken as ln(x) / ln(base), so that results
// carry exactly the rounding of the two natural logarithms (Log10(1000) is
// 2.9999999999999996, not 3); report widths computed from them depend on
// it. x <= 0 (and NaN) raises error 5 instead of returning -inf or NaN.
inline double Log10(double x) {
  if (!(x > 0.0))
    ErrHandler::Raise(ErrHandler::errInvalidArgument, "Log10");
  return std::log(x) / std::log(10.0);
}

inline double Log2(double x) {
  if (!(x > 0.0))
    ErrHandler::Raise(ErrHandler::errInvalidArgument, "Log2");
  return std::log(x) / std::log(2.0);
}

// The nearest whole number to x (halves to even), for counts read from
// files: a value beyond the 64-bit range saturates to that range's end and
// NaN gives 0, so that a range check after the call refuses it instead of
// a conversion that is undefined.
inline int64_t RoundSaturated(double x) {
  if (std::isnan(x)) return 0;
  if (x >= 9.2e18) return INT64_MAX;
  if (x <= -9.2e18) return INT64_MIN;
  return static_cast<int64_t>(std::nearbyint(x));
}

// The smallest whole number not below x. A floor or ceiling outside the
// 32-bit signed range (or NaN) raises error 6.
int32_t CeilingInt(double x);

// lValue split into n digits over the place values lPlace(0..n-1): every
// digit but the last is the truncated quotient by its place value, the
// remainder (sign of the value) going on; the last digit is the remainder
// over the last place value rounded up. The first digit is not capped
// (2000 over 512..1 gives 3). A zero place value raises error 11, n < 1 or
// fewer than n place values error 9.
std::vector<int32_t> MixedRadixDigits(int32_t lValue, const std::vector<int32_t> &lPlace, int32_t n);

// ---- Guarded arithmetic ---------------------------------------------------
// Each returns the plain result or raises, with sSource as the error's
// source: the classic numbers are 11 (x / 0), 6 (0 / 0 and overflow) and 5
// (logarithm or square root of an invalid argument).

// num / den; den = 0 raises 11, or 6 when num is 0 too; an infinite result
// raises 6.
double Div(double num, double den, const char *sSource);
// ln(x); x <= 0 (or NaN) raises 5.
double Ln(double x, const char *sSource);
// exp(x); a result beyond the double range raises 6 (underflow gives 0).
double Exp(double x, const char *sSource);
// sqrt(x); x < 0 (or NaN) raises 5.
double Sqrt(double x, const char *sSource);
// x itself; NaN raises 6 (an invalid operation) and infinities raise 6.
double Finite(double x, const char *sSource);

} // namespace MathOnly
