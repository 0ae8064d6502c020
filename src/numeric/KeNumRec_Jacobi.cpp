// Symmetric eigen decomposition by threshold Jacobi rotations. After every
// rotation the next pair is the first one (rows upwards, each row from
// column 0) above the threshold, as a scan started again from the first
// pair would find it;
// when a whole scan finds nothing above the threshold, the threshold drops
// by a factor n until it is below the caller's tolerance.
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "numeric/KeNumRec.h"
#include "platform/Progress.h"
#include "util/ErrHandler.h"

namespace KeNumRec {

namespace {

// Rotates the pair (i, j), i > j, to zero: Mat <- R' Mat R and
// EigenVec <- EigenVec R.
void Rotate(DblMatrix &A, DblMatrix &E, int32_t n, int32_t i, int32_t j) {
  const double aii = A[i][i], ajj = A[j][j], aij = A[i][j];
  const double lambda = -aij;
  const double mu = (ajj - aii) / 2.0;
  // hypot instead of sqrt(l^2 + m^2): the same value, but tiny elements do
  // not underflow to 0/0.
  double omega = lambda / std::hypot(lambda, mu);
  if (mu < 0.0)
    omega = -omega;
  const double s = omega / std::sqrt(2.0 * (1.0 + std::sqrt(1.0 - omega * omega)));
  const double c = std::sqrt(1.0 - s * s);
  const double c2 = c * c, s2 = s * s;

  A[i][i] = c2 * aii + s2 * ajj + omega * aij;
  A[j][j] = c2 * ajj + s2 * aii - omega * aij;
  A[i][j] = 0.0;
  A[j][i] = 0.0;

  for (int32_t k = 0; k < n; ++k) {
    if (k == i || k == j)
      continue;
    const double t = A[i][k];
    A[i][k] = c * t + s * A[j][k];
    A[j][k] = c * A[j][k] - s * t;
  }
  for (int32_t k = 0; k < n; ++k) {
    if (k == i || k == j)
      continue;
    const double t = A[k][i];
    A[k][i] = c * t + s * A[k][j];
    A[k][j] = c * A[k][j] - s * t;
  }
  for (int32_t k = 0; k < n; ++k) {
    const double t = E[k][i];
    E[k][i] = c * t + s * E[k][j];
    E[k][j] = c * E[k][j] - s * t;
  }
}

void Jacobi(DblMatrix &A, int32_t n, DblMatrix &E, double dTolerance, Progress *bar, const char *sRoutine) {
  if (!(dTolerance > 0.0)) {
    // A tolerance that is not positive would never stop the threshold loop.
    std::ostringstream os;
    os << "dTolerance = " << dTolerance << ": the tolerance must be positive";
    ErrHandler::AddErrInfo(sRoutine, os.str());
    return;
  }

  if (n < 1)
    return;
  for (int32_t r = 0; r < n; ++r)
    for (int32_t c = 0; c < n; ++c)
      E[r][c] = (r == c) ? 1.0 : 0.0;

  double sumSq = 0.0;
  bool bNaN = false;
  for (int32_t i = 1; i < n; ++i)
    for (int32_t j = 0; j < i; ++j) {
      sumSq += A[i][j] * A[i][j];
      if (std::isnan(A[i][j]))
        bNaN = true;
    }
  for (int32_t i = 0; i < n; ++i)
    if (std::isnan(A[i][i]))
      bNaN = true;
  // A NaN never compares above a threshold and an infinite norm never drops
  // below one: either way the loop would not end.
  if (bNaN)
    ErrHandler::Raise(ErrHandler::errInvalidArgument, sRoutine);
  double theta = std::sqrt(2.0 * sumSq);
  if (!std::isfinite(theta))
    ErrHandler::Raise(ErrHandler::errOverflow, sRoutine);

  if (bar)
    bar->SetMax(10000);
  std::int64_t lScan = 0;

  // firstOver[r]: the first column c < r with |Mat(r, c)| > theta, or r
  // when the row has none. The "first pair above the threshold" of a full
  // scan is then the first row with firstOver[r] < r, and a rotation of
  // (i, j) only touches rows i and j and columns i and j, so the rows can be
  // kept up to date in O(n) per rotation instead of rescanning O(n^2)
  // pairs. The rotations chosen are exactly those of the full rescan.
  std::vector<int32_t> firstOver(static_cast<std::size_t>(n));
  auto scanRow = [&](int32_t r) {
    int32_t c = 0;
    while (c < r && !(std::fabs(A[r][c]) > theta))
      ++c;
    firstOver[r] = c;
  };
  auto touch = [&](int32_t r, int32_t c) { // element (r, c), c < r, changed
    if (firstOver[r] == c) {
      if (!(std::fabs(A[r][c]) > theta))
        scanRow(r);
    } else if (c < firstOver[r] && std::fabs(A[r][c]) > theta) {
      firstOver[r] = c;
    }
  };

  for (;;) {
    theta /= n;
    for (int32_t r = 1; r < n; ++r)
      scanRow(r);
    for (;;) {
      if (bar) {
        ++lScan;
        bar->SetValue(lScan % 10000);
      }
      int32_t i = 1;
      while (i < n && firstOver[i] == i)
        ++i;
      if (i >= n)
        break;
      const int32_t j = firstOver[i];
      Rotate(A, E, n, i, j);
      scanRow(i);
      scanRow(j);
      for (int32_t r = j + 1; r < n; ++r) {
        if (r == i)
          continue;
        touch(r, j);
        if (r > i)
          touch(r, i);
      }
    }
    if (theta < dTolerance)
      return;
  }
}

} // namespace

void JacobiRelativeSweeps(DblMatrix &A, int32_t n, DblMatrix &E) {
  constexpr double kRel = 1e-15;
  for (int sweep = 0; sweep < 60; ++sweep) {
    bool bRotated = false;
    for (int32_t p = 0; p + 1 < n; ++p)
      for (int32_t q = p + 1; q < n; ++q) {
        const double apq = A[p][q], app = A[p][p], aqq = A[q][q];
        if (!(std::fabs(apq) > kRel * std::sqrt(std::fabs(app)) * std::sqrt(std::fabs(aqq))))
          continue;
        bRotated = true;
        // The smaller of the two angles that zero (p, q) (Golub and Van
        // Loan, the symmetric 2 x 2 Schur decomposition).
        const double theta = (aqq - app) / (2.0 * apq);
        const double t = (theta >= 0 ? 1.0 : -1.0) / (std::fabs(theta) + std::hypot(1.0, theta));
        const double c = 1.0 / std::sqrt(1.0 + t * t), s = t * c;
        A[p][p] = app - t * apq;
        A[q][q] = aqq + t * apq;
        A[p][q] = A[q][p] = 0.0;
        for (int32_t k = 0; k < n; ++k) {
          if (k != p && k != q) {
            const double akp = A[k][p], akq = A[k][q];
            A[k][p] = A[p][k] = c * akp - s * akq;
            A[k][q] = A[q][k] = s * akp + c * akq;
          }
          const double ekp = E[k][p], ekq = E[k][q];
          E[k][p] = c * ekp - s * ekq;
          E[k][q] = s * ekp + c * ekq;
        }
      }
    if (!bRotated)
      return;
  }
}

void JacobiEigen(DblMatrix &Mat, int32_t lN, DblMatrix &EigenVec, double dTolerance) {
  Jacobi(Mat, lN, EigenVec, dTolerance, nullptr, "JacobiEigen");
}

void JacobiEigenProgress(DblMatrix &Mat, int32_t lN, DblMatrix &EigenVec, double dTolerance,
                         Progress *ProgressBar) {
  Jacobi(Mat, lN, EigenVec, dTolerance, ProgressBar, "JacobiEigenProgress");
}

} // namespace KeNumRec
