#include "numeric/KeInterpol.h"

#include <algorithm>
#include <cmath>

#include "numeric/MathOnly.h"

namespace KeInterpol {

namespace detail {

void CheckCount(size_t xSize, size_t ySize, int32_t n, const char *sSource) {
  if (n > 0 && (xSize < static_cast<size_t>(n) || ySize < static_cast<size_t>(n)))
    ErrHandler::Raise(ErrHandler::errSubscript, sSource);
}

double Weight(const double *pX, int32_t s, int32_t e, int32_t i, double x, double dStart, const char *sSource) {
  double w = dStart;
  for (int32_t m = s; m <= e; ++m) {
    if (m == i)
      continue;
    w *= x - pX[m];
    const double d = pX[i] - pX[m];
    if (d == 0.0)
      ErrHandler::Raise(ErrHandler::errDivisionByZero, sSource);
    w /= d;
  }
  return w;
}

namespace {

// n <= 2 is shared by both one-way routines.
bool SmallTable(const std::vector<double> &x, const std::vector<double> &y, int32_t n, double x0,
                const char *sSource, double &dResult) {
  if (n <= 0) {
    dResult = 0.0;
    return true;
  }
  if (n == 1) {
    dResult = y[0];
    return true;
  }
  if (n == 2) {
    dResult = MathOnly::Div((x0 - x[1]) * y[0] - (x0 - x[0]) * y[1], x[0] - x[1], sSource);
    return true;
  }
  return false;
}

double WindowSum(const std::vector<double> &x, const std::vector<double> &y, int32_t s, int32_t e, double x0,
                 const char *sSource) {
  double sum = 0.0;
  for (int32_t i = s; i <= e; ++i)
    sum += y[static_cast<size_t>(i)] * Weight(x.data(), s, e, i, x0, 1.0, sSource);
  return MathOnly::Finite(sum, sSource);
}

} // namespace

double LagrangeImpl(const std::vector<double> &x, const std::vector<double> &y, int32_t n, double x0) {
  static const char *kSrc = "LagrangeInterp";
  double res;
  if (SmallTable(x, y, n, x0, kSrc, res))
    return res;
  int32_t c = 0;
  while (c < n && x[static_cast<size_t>(c)] < x0)
    ++c;
  const int32_t s = std::max(c - 4, 0);
  const int32_t e = std::min(c + 3, n - 1);
  return WindowSum(x, y, s, e, x0, kSrc);
}

double QuadImpl(const std::vector<double> &x, const std::vector<double> &y, int32_t n, double x0) {
  static const char *kSrc = "QuadInterp";
  double res;
  if (SmallTable(x, y, n, x0, kSrc, res))
    return res;
  int32_t s;
  if (x0 <= x[1]) {
    s = 0;
  } else if (x0 >= x[static_cast<size_t>(n - 2)]) {
    s = n - 3;
  } else {
    // Positions 1..n, position p holding X(p - 1).
    int32_t lo = 1, hi = n;
    while (hi - lo != 1) {
      const int32_t mid = (lo + hi) / 2;
      if (x0 < x[static_cast<size_t>(mid - 1)])
        hi = mid;
      else
        lo = mid;
    }
    const int32_t a = lo - 1, b = hi - 1;
    s = std::fabs(x0 - x[static_cast<size_t>(a)]) < std::fabs(x0 - x[static_cast<size_t>(b)]) ? a - 1 : a;
  }
  return WindowSum(x, y, s, s + 2, x0, kSrc);
}

} // namespace detail

namespace {

// The window of one axis as 0-based first and last indices.
void AxisWindow(const std::vector<double> &X, int32_t n, double x, int32_t &first, int32_t &last) {
  int32_t s, e;
  if (x <= X[0]) {
    s = 1;
    e = 4;
  } else if (x >= X[static_cast<size_t>(n - 1)]) {
    s = n - 3;
    e = n;
  } else {
    int32_t lo = 1, hi = n;
    while (hi - lo > 1) {
      const int32_t mid = (hi + lo) / 2;
      if (x < X[static_cast<size_t>(mid - 1)])
        hi = mid;
      else
        lo = mid;
    }
    s = lo - 3;
    e = lo + 4;
  }
  first = std::max(s, 1) - 1;
  last = std::min(e, n) - 1;
}

} // namespace

double Interp2D(const std::vector<double> &RowX, const std::vector<double> &ColX,
                const std::vector<std::vector<double>> &T, int32_t nRow, int32_t nCol, double xRow, double xCol) {
  static const char *kSrc = "Interp2D";
  if (nRow < 1 || nCol < 1 || RowX.size() < static_cast<size_t>(nRow) || ColX.size() < static_cast<size_t>(nCol) ||
      T.size() < static_cast<size_t>(nRow))
    ErrHandler::Raise(ErrHandler::errSubscript, kSrc);
  int32_t r0, r1, c0, c1;
  AxisWindow(RowX, nRow, xRow, r0, r1);
  AxisWindow(ColX, nCol, xCol, c0, c1);
  double sum = 0.0;
  for (int32_t i = r0; i <= r1; ++i) {
    const std::vector<double> &row = T[static_cast<size_t>(i)];
    if (row.size() < static_cast<size_t>(nCol))
      ErrHandler::Raise(ErrHandler::errSubscript, kSrc);
    double ri = 0.0;
    for (int32_t j = c0; j <= c1; ++j)
      ri += detail::Weight(ColX.data(), c0, c1, j, xCol, row[static_cast<size_t>(j)], kSrc);
    sum += detail::Weight(RowX.data(), r0, r1, i, xRow, ri, kSrc);
  }
  return MathOnly::Finite(sum, kSrc);
}

} // namespace KeInterpol
