// Linear systems and the matrix inverse (Gaussian elimination and
// Gauss-Jordan exchange steps, both with full pivoting).
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "numeric/KeNumRec.h"
#include "util/ErrHandler.h"

namespace KeNumRec {

namespace {

// An infinity or a NaN in a result means the arithmetic overflowed (or the
// input already held one); the caller's handler gets error 6 rather than a
// number that would poison everything computed from it.
void CheckFinite(const std::vector<double> &v, int32_t n, const char *sRoutine) {
  for (int32_t i = 0; i < n; ++i)
    if (!std::isfinite(v[i]))
      ErrHandler::Raise(ErrHandler::errOverflow, sRoutine);
}

bool CountOk(int32_t lN, const char *sRoutine) {
  if (lN >= 1)
    return true;
  ErrHandler::AddErrInfo(sRoutine, "lN = " + std::to_string(lN) + ": the matrix needs at least one row");
  return false;
}

} // namespace

bool GaussSolve(DblMatrix &Mat, std::vector<double> &Rhs, int32_t lN) {
  if (!CountOk(lN, "GaussSolve"))
    return false;
  const int32_t n = lN;
  auto &A = Mat;
  auto &b = Rhs;
  std::vector<int32_t> pivCol(static_cast<std::size_t>(n), 0);

  for (int32_t i = 0; i < n - 1; ++i) {
    double big = 0.0;
    int32_t p = i, q = i;
    for (int32_t j = i; j < n; ++j)
      for (int32_t k = i; k < n; ++k)
        if (std::fabs(A[j][k]) > big) {
          big = std::fabs(A[j][k]);
          p = j;
          q = k;
        }
    if (big == 0.0)
      return false;

    pivCol[i] = q;
    if (q != i)
      for (int32_t r = 0; r < n; ++r)
        std::swap(A[r][i], A[r][q]);
    if (p != i) {
      for (int32_t k = i; k < n; ++k)
        std::swap(A[i][k], A[p][k]);
      std::swap(b[i], b[p]);
    }

    const double v = A[i][i];
    for (int32_t k = i + 1; k < n; ++k)
      A[i][k] /= v;
    b[i] /= v;

    for (int32_t j = i + 1; j < n; ++j) {
      const double f = A[j][i];
      for (int32_t k = i + 1; k < n; ++k)
        A[j][k] -= A[i][k] * f;
      b[j] -= f * b[i];
    }
  }

  if (A[n - 1][n - 1] == 0.0)
    return false;
  b[n - 1] /= A[n - 1][n - 1];

  for (int32_t i = n - 2; i >= 0; --i) {
    double s = 0.0;
    for (int32_t j = i + 1; j < n; ++j)
      s += A[i][j] * b[j];
    b[i] -= s;
  }

  // Column exchanges renamed the unknowns; put them back in the caller's
  // order, undoing the last exchange first.
  pivCol[n - 1] = n - 1;
  for (int32_t i = n - 1; i >= 0; --i)
    if (pivCol[i] != i)
      std::swap(b[i], b[pivCol[i]]);

  CheckFinite(b, n, "GaussSolve");
  return true;
}

bool drinv(DblMatrix &Mat, int32_t lN) {
  if (!CountOk(lN, "drinv"))
    return false;
  const int32_t n = lN;
  auto &A = Mat;
  std::vector<int32_t> pivRow(static_cast<std::size_t>(n)), pivCol(static_cast<std::size_t>(n));

  for (int32_t k = 0; k < n; ++k) {
    double big = 0.0;
    pivRow[k] = k;
    pivCol[k] = k;
    for (int32_t i = k; i < n; ++i)
      for (int32_t j = k; j < n; ++j)
        if (std::fabs(A[i][j]) > big) {
          big = std::fabs(A[i][j]);
          pivRow[k] = i;
          pivCol[k] = j;
        }
    // The singularity rule is absolute, not relative to the matrix: a pivot
    // that vanishes when added to 1 counts as zero.
    const double onePlus = 1.0 + big;
    if (onePlus == 1.0)
      return false;

    if (pivRow[k] != k)
      for (int32_t j = 0; j < n; ++j)
        std::swap(A[k][j], A[pivRow[k]][j]);
    if (pivCol[k] != k)
      for (int32_t i = 0; i < n; ++i)
        std::swap(A[i][k], A[i][pivCol[k]]);

    A[k][k] = 1.0 / A[k][k];
    const double piv = A[k][k];
    for (int32_t j = 0; j < n; ++j)
      if (j != k)
        A[k][j] = piv * A[k][j];
    for (int32_t i = 0; i < n; ++i) {
      if (i == k)
        continue;
      const double aik = A[i][k];
      for (int32_t j = 0; j < n; ++j)
        if (j != k)
          A[i][j] -= aik * A[k][j];
    }
    for (int32_t i = 0; i < n; ++i)
      if (i != k)
        A[i][k] = piv * (-A[i][k]);
  }

  // A row exchange of the elimination is a column exchange of the inverse
  // and vice versa.
  for (int32_t k = n - 1; k >= 0; --k) {
    if (pivCol[k] != k)
      for (int32_t j = 0; j < n; ++j)
        std::swap(A[k][j], A[pivCol[k]][j]);
    if (pivRow[k] != k)
      for (int32_t i = 0; i < n; ++i)
        std::swap(A[i][k], A[i][pivRow[k]]);
  }

  for (int32_t i = 0; i < n; ++i)
    CheckFinite(A[i], n, "drinv");
  return true;
}

} // namespace KeNumRec
