// Reading tabulated functions between (and beyond) their points by Lagrange
// polynomials over a small window of points around the requested one:
// one-way over up to eight points, one-way over three, and two-way over up
// to eight by eight entries of a rectangular table. Coordinates must ascend
// (strictly within any window that can be chosen); two equal coordinates in
// a window raise error 11. Counts larger than the arrays raise error 9.
#pragma once

#include <cstdint>
#include <iterator>
#include <vector>

#include "util/ErrHandler.h"

namespace KeInterpol {

namespace detail {
// The Lagrange weight of point i over the window [s, e] at x, as a running
// product that starts from dStart: for every other point m (ascending),
// multiply by (x - X(m)), then divide by (X(i) - X(m)).
double Weight(const double *pX, int32_t s, int32_t e, int32_t i, double x, double dStart, const char *sSource);
double LagrangeImpl(const std::vector<double> &x, const std::vector<double> &y, int32_t n, double x0);
double QuadImpl(const std::vector<double> &x, const std::vector<double> &y, int32_t n, double x0);
void CheckCount(size_t xSize, size_t ySize, int32_t n, const char *sSource);

template <class Arr> std::vector<double> AsDoubles(const Arr &a, int32_t n) {
  std::vector<double> v;
  if (n > 0) {
    v.reserve(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i)
      v.push_back(static_cast<double>(a[static_cast<size_t>(i)]));
  }
  return v;
}
} // namespace detail

// Lagrange interpolation at x0 over up to eight points: the four tabulated
// points below x0 and the four at or above it (fewer at the table's ends;
// points 0..3 when x0 <= X(0), n-4..n-1 when x0 > X(n-1)). n <= 0 gives 0,
// n = 1 gives Y(0), n = 2 the straight line through both points. Items of
// any numeric type; arithmetic in doubles.
template <class ArrX, class ArrY> double LagrangeInterp(const ArrX &X, const ArrY &Y, int32_t n, double x0) {
  detail::CheckCount(std::size(X), std::size(Y), n, "LagrangeInterp");
  return detail::LagrangeImpl(detail::AsDoubles(X, n), detail::AsDoubles(Y, n), n, x0);
}

// The parabola through the three tabulated points nearest x0 (the first
// three when x0 <= X(1), the last three when x0 >= X(n-2); a point exactly
// midway between its neighbours takes the upper window). Small n as in
// LagrangeInterp.
template <class ArrX, class ArrY> double QuadInterp(const ArrX &X, const ArrY &Y, int32_t n, double x0) {
  detail::CheckCount(std::size(X), std::size(Y), n, "QuadInterp");
  return detail::QuadImpl(detail::AsDoubles(X, n), detail::AsDoubles(Y, n), n, x0);
}

// Two-way interpolation in T[row][col] (T(i, j) is the value at (RowX(i),
// ColX(j))) at (xRow, xCol): Lagrange along the columns within each row of
// the row window, then along the rows. Each axis window holds the four
// points at or below the requested value and the four above it, or the
// first or last four at the table's ends (fewer on shorter axes).
double Interp2D(const std::vector<double> &RowX, const std::vector<double> &ColX,
                const std::vector<std::vector<double>> &T, int32_t nRow, int32_t nCol, double xRow, double xCol);

} // namespace KeInterpol
