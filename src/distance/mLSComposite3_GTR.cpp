// GTR machinery of the least-squares composite model: rate matrices, their
// eigen systems, transition matrices and start rates.
#include "distance/mLSComposite3.h"

#include <cmath>
#include <limits>

#include "distance/mGenDist.h"
#include "numeric/KeNumRec.h"
#include "numeric/LAPACK.h"
#include "numeric/Matrix.h"

namespace mLSComposite3 {

bool EigenWithInverse(const Mat4 &Q, EigenSystem &es) {
  MatB::DblMatrix A(4, std::vector<double>(4)), V;
  for (int a = 0; a < 4; ++a)
    for (int b = 0; b < 4; ++b)
      A[a][b] = Q[a][b];
  std::vector<double> val;
  std::string sErr;
  // The wrapper decomposes the transpose of its argument: Q' U = U diag(l).
  if (!LAPACK::dgeevGetEigenValEigenVec(A, 4, val, V, sErr, false, true))
    return false;
  MatB::DblMatrix inv = V;
  if (!KeNumRec::drinv(inv, 4))
    return false;
  for (int a = 0; a < 4; ++a) {
    es.dEigVal[a] = val[a];
    for (int b = 0; b < 4; ++b) {
      es.dEigVec[a][b] = V[a][b];
      es.dEigVecInv[a][b] = inv[a][b];
    }
  }
  return true;
}

// Eigenvalues and orthonormal eigenvectors (columns of V) of the symmetric
// 4 x 4 matrix B by cyclic Jacobi rotations. B is overwritten. False when
// the off-diagonal part has not vanished after 50 sweeps (a handful do).
// Plain arrays and a cyclic sweep to exact zeros, not KeNumRec::JacobiEigen
// (threshold passes over heap matrices to an absolute tolerance): this
// runs for every pair at every evaluation of the rates.
bool SymmetricEigen4(double B[4][4], double val[4], double V[4][4]) {
  double scale = 0;
  for (int a = 0; a < 4; ++a) {
    scale += std::fabs(B[a][a]);
    for (int b = 0; b < 4; ++b)
      V[a][b] = a == b ? 1.0 : 0.0;
  }
  // An off-diagonal element below 1e-22 of the diagonal's size moves the
  // eigenvalues by its square over their gap and the vectors by it over
  // the gap, far below rounding: it is dropped. Rotating it away instead
  // would drive the remainders into subnormal numbers, which are slow.
  const double tiny = 1e-22 * scale;
  for (int sweep = 0; sweep < 50; ++sweep) {
    double off = 0;
    for (int p = 0; p < 3; ++p)
      for (int q = p + 1; q < 4; ++q)
        off += std::fabs(B[p][q]);
    if (off == 0) {
      for (int k = 0; k < 4; ++k)
        val[k] = B[k][k];
      return true;
    }
    for (int p = 0; p < 3; ++p)
      for (int q = p + 1; q < 4; ++q) {
        const double apq = B[p][q];
        if (std::fabs(apq) <= tiny) {
          B[p][q] = B[q][p] = 0;
          continue;
        }
        // The rotation (c, s) with tan = t, the smaller root of
        // t^2 + 2 t theta - 1 = 0, zeroes B(p, q).
        const double theta = (B[q][q] - B[p][p]) / (2 * apq);
        double t = 1 / (std::fabs(theta) + std::sqrt(theta * theta + 1));
        if (std::fabs(theta) > 1e150)
          t = 1 / (2 * std::fabs(theta));
        if (theta < 0)
          t = -t;
        const double c = 1 / std::sqrt(t * t + 1), s = t * c;
        for (int k = 0; k < 4; ++k) {
          const double bkp = B[k][p], bkq = B[k][q];
          B[k][p] = c * bkp - s * bkq;
          B[k][q] = s * bkp + c * bkq;
        }
        for (int k = 0; k < 4; ++k) {
          const double bpk = B[p][k], bqk = B[q][k];
          B[p][k] = c * bpk - s * bqk;
          B[q][k] = s * bpk + c * bqk;
        }
        B[p][q] = B[q][p] = 0;
        for (int k = 0; k < 4; ++k) {
          const double vkp = V[k][p], vkq = V[k][q];
          V[k][p] = c * vkp - s * vkq;
          V[k][q] = s * vkp + c * vkq;
        }
      }
  }
  return false;
}

bool GetGTREigenSystem(const std::array<double, 4> &pi, const std::vector<double> &r, EigenSystem &es) {
  // Relative rates of the symmetric pairs in A, G, C, U order.
  Mat4 rr{};
  rr[0][1] = rr[1][0] = r[0];
  rr[0][2] = rr[2][0] = r[1];
  rr[0][3] = rr[3][0] = r[2];
  rr[1][2] = rr[2][1] = r[3];
  rr[1][3] = rr[3][1] = r[4];
  rr[2][3] = rr[3][2] = 1.0;
  Mat4 Q{};
  bool bFinite = true;
  for (int i = 0; i < 4; ++i) {
    double s = 0;
    for (int j = 0; j < 4; ++j)
      if (j != i) {
        Q[i][j] = rr[i][j] * pi[j];
        s += Q[i][j];
      }
    Q[i][i] = -s;
    bFinite = bFinite && std::isfinite(s);
  }
  // Q = R Pi with R symmetric, so Q' = Pi R is similar to the symmetric
  // B = Pi^1/2 R Pi^1/2 (B(i, j) = r(i, j) sqrt(pi_i pi_j), B(i, i) =
  // Q(i, i)): B = V diag(l) V' gives U = Pi^1/2 V and U^-1 = V' Pi^-1/2
  // without a general eigen solver or an inversion. A composition with a
  // base at 0 (or not a number) has no Pi^-1/2 and takes the general path.
  bool bPos = bFinite;
  std::array<double, 4> h{};
  for (int i = 0; i < 4; ++i) {
    bPos = bPos && pi[i] > 0 && std::isfinite(pi[i]);
    h[i] = bPos ? std::sqrt(pi[i]) : 0;
  }
  if (bPos) {
    double B[4][4], V[4][4], val[4];
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j)
        B[i][j] = i == j ? Q[i][i] : rr[i][j] * h[i] * h[j];
    if (SymmetricEigen4(B, val, V)) {
      for (int a = 0; a < 4; ++a) {
        es.dEigVal[a] = val[a];
        for (int k = 0; k < 4; ++k) {
          es.dEigVec[a][k] = h[a] * V[a][k];
          es.dEigVecInv[k][a] = V[a][k] / h[a];
        }
      }
      return true;
    }
  }
  return EigenWithInverse(Q, es);
}

Mat4 TransitionMatrix(const EigenSystem &es, double d) {
  Mat4 M{};
  std::array<double, 4> ex;
  for (int k = 0; k < 4; ++k)
    ex[k] = std::exp(es.dEigVal[k] * d);
  for (int a = 0; a < 4; ++a)
    for (int b = 0; b < 4; ++b) {
      double s = 0;
      for (int k = 0; k < 4; ++k)
        s += es.dEigVec[a][k] * ex[k] * es.dEigVecInv[k][b];
      M[a][b] = s;
    }
  return M;
}

double GTRMeanRate(const std::array<double, 4> &pi, const std::vector<double> &r) {
  // Rates in A, G, C, U order: A-G, A-C, A-U, G-C, G-U, C-U.
  const double pairs = pi[0] * pi[1] * r[0] + pi[0] * pi[2] * r[1] + pi[0] * pi[3] * r[2] + pi[1] * pi[2] * r[3] +
                       pi[1] * pi[3] * r[4] + pi[2] * pi[3];
  return 2 * pairs;
}

double State::SSGTRPair(double d, int32_t i, const EigenSystem &es) const {
  const Mat4 M = TransitionMatrix(es, d);
  double s = 0;
  for (int a = 0; a < 4; ++a)
    for (int b = 0; b < 4; ++b) {
      const double r = dPairObs[i][a][b] - M[a][b];
      s += r * r;
    }
  return s;
}

bool CalcGTRRateMatrix(const MatB::DblMatrix &F, MatB::DblMatrix &R) {
  std::array<double, 4> s{}, pi{};
  double tot = 0;
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j)
      s[i] += F[i][j];
    tot += s[i];
  }
  if (!(tot > 0))
    return false;
  for (int i = 0; i < 4; ++i) {
    if (!(s[i] > 0))
      return false;
    pi[i] = s[i] / tot;
  }
  // The logarithm of the table whose row a is F(b, a) / s(a): rows sum to 1,
  // L(a, b) for a != b is the rate from a to b. The matrix functions work on
  // their argument itself, so the transposed table is built here.
  MatB::DblMatrix N(4, std::vector<double>(4)), L(4, std::vector<double>(4, 0.0));
  for (int a = 0; a < 4; ++a)
    for (int b = 0; b < 4; ++b)
      N[a][b] = F[b][a] / s[a];
  std::string sMsg;
  if (!Matrix::MatExpLog(N, 4, false, false, sMsg, L, 1e-8))
    return false;
  double tr = 0;
  for (int i = 0; i < 4; ++i)
    tr += pi[i] * L[i][i];
  if (tr == 0 || !std::isfinite(tr))
    return false;
  R.assign(4, std::vector<double>(4));
  for (int a = 0; a < 4; ++a)
    for (int b = 0; b < 4; ++b)
      R[a][b] = -L[a][b] / tr;
  return true;
}

void GetGTRStartRates(const MatB::DblMatrix &R, double dA, double dB, double dC, std::vector<double> &dRate) {
  if (dRate.size() < 5)
    dRate.resize(5, 0.0);
  dRate[0] = R[0][1] / dA;
  dRate[1] = R[0][2] / dB;
  dRate[2] = R[0][3] / dC;
  dRate[3] = R[2][1] / dA;
  dRate[4] = R[3][1] / dA;
}

void GTRStartRatesFromPool(const MatB::DblMatrix &F, double piG, double piC, double piU, std::vector<double> &dRate) {
  int sign = 0;
  mGenDist::LogAbsDet(F, 4, sign);
  MatB::DblMatrix R;
  if (sign >= 0 && piG > 0 && piC > 0 && piU > 0 && CalcGTRRateMatrix(F, R)) {
    GetGTRStartRates(R, piG, piC, piU, dRate);
    bool bOk = true;
    for (int k = 0; k < 5; ++k)
      bOk = bOk && std::isfinite(dRate[k]) && dRate[k] > 0;
    if (bOk)
      return;
  }
  // No usable logarithm (or a negative determinant): the default rates.
  const double def[5] = {2, 0.1, 0.1, 0.1, 0.1};
  if (dRate.size() < 5)
    dRate.resize(5, 0.0);
  for (int k = 0; k < 5; ++k)
    dRate[k] = def[k];
}

} // namespace mLSComposite3
