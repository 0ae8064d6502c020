#include "numeric/mProcrustes.h"

#include "numeric/DataTool.h"
#include "numeric/KeNumRec.h"

namespace mProcrustes {

void SumSqDiff(const DblMatrix &X, const DblMatrix &Y, int32_t n, int32_t m, double &dSum) {
  for (int32_t i = 0; i < n; ++i)
    for (int32_t j = 0; j < m; ++j) {
      const double d = X[i][j] - Y[i][j];
      dSum += d * d;
    }
}

bool Procrustes(const DblMatrix &X, const DblMatrix &Y, int32_t n, int32_t m, DblMatrix &FitX, DblMatrix &FitY,
                double &dSumSq, int32_t &lMaxIter) {
  DblMatrix fx = MatB::NewMatrix(n, m), fy = MatB::NewMatrix(n, m);
  for (int32_t i = 0; i < n; ++i)
    for (int32_t j = 0; j < m; ++j) {
      fx[i][j] = X[i][j];
      fy[i][j] = Y[i][j];
    }
  DataTool::StandardizeMatrix(fx, n, m, true);
  DataTool::StandardizeMatrix(fy, n, m, true);

  DblMatrix C;
  MatB::MatMultTranspose(fx, fy, C, true);

  // C = U S V'. The SVD hands back V transposed (Vt), so the rotation
  // R = V U' is R(i, j) = sum_k Vt(k, i) U(j, k).
  DblMatrix U = MatB::NewMatrix(m, m), Vt = MatB::NewMatrix(m, m);
  KeNumRec::SVDecompose(C, m, m, U, Vt, 1e-10, lMaxIter);
  DblMatrix R = MatB::NewMatrix(m, m);
  for (int32_t i = 0; i < m; ++i)
    for (int32_t j = 0; j < m; ++j) {
      double s = 0.0;
      for (int32_t k = 0; k < m; ++k)
        s += Vt[k][i] * U[j][k];
      R[i][j] = s;
    }

  DblMatrix rotated = MatB::NewMatrix(n, m);
  MatB::MatMult(fy, R, rotated, n, m, m);
  SumSqDiff(fx, rotated, n, m, dSumSq);
  FitX = std::move(fx);
  FitY = std::move(rotated);
  return true;
}

} // namespace mProcrustes
