#include "comparative/PairExp.h"

#include "numeric/Matrix.h"

#include <algorithm>
#include <cmath>
#include <complex>

extern "C" void dgeev_(const char *jobvl, const char *jobvr, const int *n, double *a, const int *lda, double *wr,
                       double *wi, double *vl, const int *ldvl, double *vr, const int *ldvr, double *work,
                       const int *lwork, int *info);

namespace {

using cplx = std::complex<double>;
using CMat = std::array<std::array<cplx, 4>, 4>;

// Eigenvectors this close to dependent lose their digits in V exp(L t) V^-1.
constexpr double kMaxCond = 1e10;
// Largest error, relative to Q's largest element, of the spectral terms'
// sum (I) and eigenvalue-weighted sum (Q).
constexpr double kMaxTermErr = 1e-10;

double Norm1(const CMat &A) {
  double m = 0;
  for (int j = 0; j < 4; ++j) {
    double s = 0;
    for (int i = 0; i < 4; ++i)
      s += std::abs(A[i][j]);
    m = std::max(m, s);
  }
  return m;
}

// Gauss-Jordan with partial pivoting; false when A is singular.
bool Invert(CMat A, CMat &B) {
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      B[i][j] = i == j ? 1.0 : 0.0;
  for (int c = 0; c < 4; ++c) {
    int p = c;
    for (int r = c + 1; r < 4; ++r)
      if (std::abs(A[r][c]) > std::abs(A[p][c]))
        p = r;
    if (std::abs(A[p][c]) == 0)
      return false;
    std::swap(A[p], A[c]);
    std::swap(B[p], B[c]);
    const cplx d = 1.0 / A[c][c];
    for (int j = 0; j < 4; ++j) {
      A[c][j] *= d;
      B[c][j] *= d;
    }
    for (int r = 0; r < 4; ++r) {
      if (r == c || A[r][c] == 0.0)
        continue;
      const cplx f = A[r][c];
      for (int j = 0; j < 4; ++j) {
        A[r][j] -= f * A[c][j];
        B[r][j] -= f * B[c][j];
      }
    }
  }
  return true;
}

// The two-state matrix of rates up (0 -> 1) and down (1 -> 0) over t.
void TwoState(double up, double down, double t, double m[4]) {
  const double s = up + down;
  if (s == 0) {
    m[0] = m[3] = 1;
    m[1] = m[2] = 0;
    return;
  }
  const double e = std::exp(-s * t);
  m[0] = (down + up * e) / s;
  m[1] = 1 - m[0];
  m[3] = (up + down * e) / s;
  m[2] = 1 - m[3];
}

} // namespace

bool PairExp::UseSeries(const std::array<double, 16> &Q) {
  kind_ = Kind::Series;
  q_ = Q;
  return true;
}

void PairExp::SetIndependent(const std::array<double, 4> &r) {
  kind_ = Kind::Product;
  r_ = r;
}

bool PairExp::SetGeneral(const std::array<double, 16> &Q, std::string &sMsg) {
  for (double q : Q)
    if (!std::isfinite(q)) {
      sMsg = "The rate matrix holds a value that is not a finite number.";
      return false;
    }
  kind_ = Kind::Spectral;
  // Column-major for the library: element (i, j) of Q at i + 4 j.
  double a[16], wr[4], wi[4], vr[16], vl[1], work[64];
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      a[i + 4 * j] = Q[static_cast<std::size_t>(i * 4 + j)];
  const int n = 4, one = 1, lwork = 64;
  int info = 0;
  dgeev_("N", "V", &n, a, &n, wr, wi, vl, &one, vr, &n, work, &lwork, &info);
  CMat V{}, W{};
  bool bOk = info == 0;
  if (bOk) {
    for (int k = 0; k < 4; ++k) {
      if (wi[k] > 0 && k < 3) {
        for (int i = 0; i < 4; ++i) {
          V[i][k] = cplx(vr[i + 4 * k], vr[i + 4 * (k + 1)]);
          V[i][k + 1] = std::conj(V[i][k]);
        }
        ++k;
      } else {
        for (int i = 0; i < 4; ++i)
          V[i][k] = vr[i + 4 * k];
      }
    }
    bOk = Invert(V, W) && Norm1(V) * Norm1(W) <= kMaxCond;
  }
  if (!bOk)
    return UseSeries(Q); // nearly defective, or no decomposition at all
  // The terms must give back I at t = 0 and Q as the derivative there.
  // Rows of very different scale (a state left at a rate of 1e-30, say)
  // can leave eigenvectors that are not those of Q although V is well
  // conditioned by norm; such a Q goes to the library too.
  double dQMax = 0, dIErr = 0, dQErr = 0;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      cplx sI = 0, sQ = 0;
      for (int k = 0; k < 4; ++k) {
        const cplx x = V[i][k] * W[k][j];
        sI += x;
        sQ += cplx(wr[k], wi[k]) * x;
      }
      const double q = Q[static_cast<std::size_t>(i * 4 + j)];
      dQMax = std::max(dQMax, std::fabs(q));
      dIErr = std::max(dIErr, std::abs(sI - (i == j ? 1.0 : 0.0)));
      dQErr = std::max(dQErr, std::abs(sQ - q));
    }
  if (!(dIErr <= kMaxTermErr && dQErr <= kMaxTermErr * dQMax))
    return UseSeries(Q);
  nReal_ = nPair_ = 0;
  for (int k = 0; k < 4; ++k) {
    std::array<double, 16> c{}, ci{};
    const bool bPair = wi[k] > 0 && k < 3;
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) {
        const cplx x = V[i][k] * W[k][j];
        c[static_cast<std::size_t>(i * 4 + j)] = bPair ? 2 * x.real() : x.real();
        ci[static_cast<std::size_t>(i * 4 + j)] = 2 * x.imag();
      }
    if (bPair) {
      aPair_[static_cast<std::size_t>(nPair_)] = wr[k];
      bPair_[static_cast<std::size_t>(nPair_)] = wi[k];
      cRe_[static_cast<std::size_t>(nPair_)] = c;
      cIm_[static_cast<std::size_t>(nPair_)] = ci;
      ++nPair_;
      ++k; // its conjugate is folded in
    } else {
      lReal_[static_cast<std::size_t>(nReal_)] = wr[k];
      cReal_[static_cast<std::size_t>(nReal_)] = c;
      ++nReal_;
    }
  }
  return true;
}

void PairExp::At(double t, double *P) const {
  if (t == 0) {
    // No time, no change (exactly, whatever the rounding of the forms).
    for (int e = 0; e < 16; ++e)
      P[e] = e % 5 == 0 ? 1 : 0;
    return;
  }
  if (kind_ == Kind::Product) {
    // State 2x + y: x the first character (Beta up, Gamma down), y the
    // second (Alpha up, Delta down).
    double x[4], y[4];
    TwoState(r_[1], r_[3], t, x);
    TwoState(r_[0], r_[2], t, y);
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j)
        P[i * 4 + j] = x[(i >> 1) * 2 + (j >> 1)] * y[(i & 1) * 2 + (j & 1)];
    return;
  }
  if (kind_ == Kind::Series) {
    MatB::DblMatrix A = MatB::NewMatrix(4, 4);
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j)
        A[i][j] = q_[static_cast<std::size_t>(i * 4 + j)] * t;
    const MatB::DblMatrix E = Matrix::ExpSeries(A, 4);
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j)
        P[i * 4 + j] = E[i][j];
  } else {
    for (int e = 0; e < 16; ++e)
      P[e] = 0;
    for (int k = 0; k < nReal_; ++k) {
      const double f = std::exp(lReal_[static_cast<std::size_t>(k)] * t);
      const auto &c = cReal_[static_cast<std::size_t>(k)];
      for (int e = 0; e < 16; ++e)
        P[e] += f * c[static_cast<std::size_t>(e)];
    }
    for (int k = 0; k < nPair_; ++k) {
      const double m = std::exp(aPair_[static_cast<std::size_t>(k)] * t);
      const double b = bPair_[static_cast<std::size_t>(k)] * t;
      const double fc = m * std::cos(b), fs = m * std::sin(b);
      const auto &cr = cRe_[static_cast<std::size_t>(k)];
      const auto &ci = cIm_[static_cast<std::size_t>(k)];
      for (int e = 0; e < 16; ++e)
        P[e] += fc * cr[static_cast<std::size_t>(e)] - fs * ci[static_cast<std::size_t>(e)];
    }
  }
  for (int e = 0; e < 16; ++e)
    P[e] = P[e] < 0 ? 0 : P[e];
}
