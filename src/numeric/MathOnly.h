// Small stateless mathematical helpers. Only the logarithms exist so far;
// the rest of the module joins them later.
#pragma once

#include <cmath>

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

} // namespace MathOnly
