#include "numeric/GraphicsMat.h"

#include <cmath>
#include <utility>

#include "util/ErrHandler.h"

namespace Graphics {

double MatDeterminant(const MatB::DblMatrix &Mat, int32_t lN, bool &bSingular) {
  const int32_t n = lN;
  MatB::DblMatrix A = MatB::NewMatrix(n, n);
  for (int32_t i = 0; i < n; ++i)
    for (int32_t j = 0; j < n; ++j)
      A[i][j] = Mat[i][j];

  // Per step the pivot's row and column; per index how often it was used.
  std::vector<int32_t> stepRow(static_cast<std::size_t>(n)), stepCol(static_cast<std::size_t>(n));
  std::vector<int32_t> used(static_cast<std::size_t>(n), 0);
  double d = 1.0;

  for (int32_t st = 0; st < n; ++st) {
    double big = 0.0;
    int32_t p = 0, q = 0;
    for (int32_t j = 0; j < n; ++j) {
      if (used[j] == 1)
        continue;
      for (int32_t k = 0; k < n; ++k) {
        if (used[k] == 1)
          continue;
        if (std::fabs(A[j][k]) > big) {
          big = std::fabs(A[j][k]);
          p = j;
          q = k;
        }
      }
    }
    if (!(big > 1e-34)) {
      bSingular = true;
      return 0.0;
    }
    used[q] += 1;
    stepRow[st] = p;
    stepCol[st] = q;
    if (p != q)
      for (int32_t k = 0; k < n; ++k)
        std::swap(A[p][k], A[q][k]);

    const double v = A[q][q];
    d *= v;
    if (!std::isfinite(d))
      ErrHandler::Raise(ErrHandler::errOverflow, "MatDeterminant");
    A[q][q] = 1.0;
    for (int32_t k = 0; k < n; ++k)
      A[q][k] /= v;
    for (int32_t j = 0; j < n; ++j) {
      if (j == q)
        continue;
      const double t = A[j][q];
      A[j][q] = 0.0;
      for (int32_t k = 0; k < n; ++k)
        A[j][k] -= t * A[q][k];
    }
    if (d == 0.0)
      return 0.0;
  }

  // Each step whose pivot came off the diagonal was one row exchange.
  int32_t nSwaps = 0;
  for (int32_t st = n - 1; st >= 0; --st)
    if (stepRow[st] != stepCol[st])
      ++nSwaps;
  return (nSwaps % 2 == 1) ? -d : d;
}

} // namespace Graphics
