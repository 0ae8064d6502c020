// Brent's one-dimensional minimisation as the tip-date rooting runs it
// along a branch: starting triplet a < b < c (either end first), relative
// tolerance tol, absolute term 1e-10 times the tree's length scale
// (LengthScale), at most 100 iterations.
#pragma once

#include "numeric/Minimise.h"

#include <algorithm>

namespace mCenterOfGravityRooting::detail {

template <class F> double BrentMin(double ax, double bx, double cx, F f, double tol, double dScale, double &xmin) {
  return Minimise::Brent(std::min(ax, cx), bx, std::max(ax, cx), f, tol, 100, 1e-10 * dScale, xmin);
}

} // namespace mCenterOfGravityRooting::detail
