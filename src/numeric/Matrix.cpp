#include "numeric/Matrix.h"

#include <algorithm>
#include <cmath>
#include <complex>

#include "numeric/KeNumRec.h"
#include "numeric/LAPACK.h"
#include "util/ErrHandler.h"

extern "C" void dgeev_(const char *jobvl, const char *jobvr, const int *n, double *a, const int *lda, double *wr,
                       double *wi, double *vl, const int *ldvl, double *vr, const int *ldvr, double *work,
                       const int *lwork, int *info, std::size_t lenJobvl, std::size_t lenJobvr);

namespace Matrix {

namespace {

using cplx = std::complex<double>;
using CMatrix = std::vector<std::vector<cplx>>;

// Right eigen decomposition of M itself (column-major buffer filled column
// after column). Returns the library's INFO.
int EigenOfMatrix(const DblMatrix &M, int32_t n, std::vector<double> &wr, std::vector<double> &wi,
                  DblMatrix &V) {
  const std::size_t nn = static_cast<std::size_t>(n);
  std::vector<double> a(nn * nn), vr(nn * nn), vl(1), work(10 * nn + 1);
  for (std::size_t i = 0; i < nn; ++i)
    for (std::size_t j = 0; j < nn; ++j)
      a[i + j * nn] = M[i][j];
  wr.assign(nn, 0.0);
  wi.assign(nn, 0.0);
  const char jobvl = 'N', jobvr = 'V';
  const int N = n, one = 1, lwork = 10 * n;
  int info = 0;
  dgeev_(&jobvl, &jobvr, &N, a.data(), &N, wr.data(), wi.data(), vl.data(), &one, vr.data(), &N, work.data(),
         &lwork, &info, 1, 1);
  if (info == 0) {
    V = MatB::NewMatrix(n, n);
    for (std::size_t i = 0; i < nn; ++i)
      for (std::size_t j = 0; j < nn; ++j)
        V[i][j] = vr[i + j * nn];
  }
  return info;
}

// Inverse by Gauss-Jordan with partial pivoting; the same singularity rule
// as drinv (a pivot that vanishes against 1).
bool InvertComplex(CMatrix &A, int32_t n) {
  CMatrix B(static_cast<std::size_t>(n), std::vector<cplx>(static_cast<std::size_t>(n), cplx(0.0, 0.0)));
  for (int32_t i = 0; i < n; ++i)
    B[i][i] = 1.0;
  for (int32_t k = 0; k < n; ++k) {
    int32_t p = k;
    for (int32_t i = k + 1; i < n; ++i)
      if (std::abs(A[i][k]) > std::abs(A[p][k]))
        p = i;
    const double big = std::abs(A[p][k]);
    if (1.0 + big == 1.0)
      return false;
    std::swap(A[k], A[p]);
    std::swap(B[k], B[p]);
    const cplx piv = A[k][k];
    for (int32_t j = 0; j < n; ++j) {
      A[k][j] /= piv;
      B[k][j] /= piv;
    }
    for (int32_t i = 0; i < n; ++i) {
      if (i == k)
        continue;
      const cplx f = A[i][k];
      if (f == cplx(0.0, 0.0))
        continue;
      for (int32_t j = 0; j < n; ++j) {
        A[i][j] -= f * A[k][j];
        B[i][j] -= f * B[k][j];
      }
    }
  }
  A = std::move(B);
  return true;
}

void CheckFinite(const DblMatrix &R, int32_t n, const char *sRoutine) {
  for (int32_t i = 0; i < n; ++i)
    for (int32_t j = 0; j < n; ++j)
      if (!std::isfinite(R[i][j]))
        ErrHandler::Raise(ErrHandler::errOverflow, sRoutine);
}

double Norm1(const DblMatrix &A, int32_t n) {
  double best = 0.0;
  for (int32_t j = 0; j < n; ++j) {
    double col = 0.0;
    for (int32_t i = 0; i < n; ++i)
      col += std::fabs(A[i][j]);
    best = std::max(best, col);
  }
  return best;
}

// Eigenvectors this close to dependent (a defective or nearly defective
// matrix) make V f(L) V^-1 lose most of its digits without any singular
// pivot; such a decomposition is not used.
constexpr double kMaxCond = 1e10;


const char *const kIllCond = "\r\nError in MatExpLog: the eigenvectors are nearly dependent (defective matrix); "
                             "can't take matrix logarithm.";

// Eigenvectors too close to dependent for the decomposition: exp falls back
// on its series (scaling and squaring); log has no such way out.
bool IllConditioned(bool bExp, const DblMatrix &M0, int32_t n, DblMatrix &R, std::string &sMsg) {
  if (!bExp) {
    sMsg += kIllCond;
    return false;
  }
  const DblMatrix E = ExpSeries(M0, n);
  for (int32_t i = 0; i < n; ++i)
    for (int32_t j = 0; j < n; ++j)
      R[i][j] = E[i][j];
  return true;
}

const char *const kNegEigen = " negative eigenvalue(s). Can't take matrix logarithm.";
const char *const kDrinvFail = "\r\nError in MatExpLog when calling drinv for matrix inverse";

// The eigenvectors in complex form: LAPACK stores the vector of a complex
// pair as columns j (real part) and j+1 (imaginary part).
CMatrix ComplexVectors(const DblMatrix &Vr, const std::vector<double> &wi, int32_t n) {
  CMatrix V(static_cast<std::size_t>(n), std::vector<cplx>(static_cast<std::size_t>(n)));
  for (int32_t j = 0; j < n; ++j) {
    if (wi[j] != 0.0 && j + 1 < n && wi[j] > 0.0) {
      for (int32_t i = 0; i < n; ++i) {
        V[i][j] = cplx(Vr[i][j], Vr[i][j + 1]);
        V[i][j + 1] = cplx(Vr[i][j], -Vr[i][j + 1]);
      }
      ++j;
    } else {
      for (int32_t i = 0; i < n; ++i)
        V[i][j] = cplx(Vr[i][j], 0.0);
    }
  }
  return V;
}

double CNorm1(const CMatrix &A, int32_t n) {
  double best = 0.0;
  for (int32_t j = 0; j < n; ++j) {
    double col = 0.0;
    for (int32_t i = 0; i < n; ++i)
      col += std::abs(A[i][j]);
    best = std::max(best, col);
  }
  return best;
}

// The path for complex conjugate eigenvalue pairs: V f(L) V^-1 in complex
// arithmetic; the imaginary parts of the result cancel.
bool ExpLogComplex(DblMatrix &M, const DblMatrix &M0, int32_t n, bool bExp, const std::vector<double> &wr,
                   const std::vector<double> &wi, const DblMatrix &Vr, std::string &sMsg, DblMatrix &R) {
  std::vector<cplx> f(static_cast<std::size_t>(n));
  CMatrix V = ComplexVectors(Vr, wi, n);
  int32_t nBad = 0;
  for (int32_t j = 0; j < n; ++j)
    if (!bExp && wi[j] == 0.0 && wr[j] <= 0.0)
      ++nBad;
  if (nBad > 0) {
    sMsg += std::to_string(nBad) + kNegEigen;
    return false;
  }
  for (int32_t i = 0; i < n; ++i)
    for (int32_t j = 0; j < n; ++j)
      M[i][j] = 0.0;
  for (int32_t j = 0; j < n; ++j) {
    const cplx lam(wr[j], wi[j]);
    f[j] = bExp ? std::exp(lam) : std::log(lam);
    M[j][j] = f[j].real();
  }
  CMatrix W = V;
  for (int32_t i = 0; i < n; ++i)
    for (int32_t j = 0; j < n; ++j)
      W[i][j] = V[i][j] * f[j];
  auto cnorm1 = [n](const CMatrix &A) { return CNorm1(A, n); };
  const double nrmV = cnorm1(V);
  if (!InvertComplex(V, n)) {
    sMsg += kDrinvFail;
    return false;
  }
  if (nrmV * cnorm1(V) > kMaxCond) {
    return IllConditioned(bExp, M0, n, R, sMsg);
  }
  DblMatrix out = MatB::NewMatrix(n, n);
  for (int32_t i = 0; i < n; ++i)
    for (int32_t j = 0; j < n; ++j) {
      cplx s(0.0, 0.0);
      for (int32_t k = 0; k < n; ++k)
        s += W[i][k] * V[k][j];
      out[i][j] = s.real();
    }
  CheckFinite(out, n, "MatExpLog");
  for (int32_t i = 0; i < n; ++i)
    for (int32_t j = 0; j < n; ++j)
      R[i][j] = out[i][j];
  return true;
}

} // namespace

DblMatrix ExpSeries(const DblMatrix &A, int32_t n) {
  const double nrm = Norm1(A, n);
  int sq = 0;
  if (nrm > 0.25)
    sq = static_cast<int>(std::ceil(std::log2(nrm / 0.25)));
  const double scale = std::ldexp(1.0, -sq);
  DblMatrix X = MatB::NewMatrix(n, n), term = MatB::NewMatrix(n, n), next = MatB::NewMatrix(n, n);
  for (int32_t i = 0; i < n; ++i) {
    X[i][i] = 1.0;
    term[i][i] = 1.0;
  }
  for (int k = 1; k <= 30; ++k) {
    for (int32_t i = 0; i < n; ++i)
      for (int32_t j = 0; j < n; ++j) {
        double acc = 0.0;
        for (int32_t l = 0; l < n; ++l)
          acc += term[i][l] * A[l][j];
        next[i][j] = acc * scale / k;
      }
    std::swap(term, next);
    for (int32_t i = 0; i < n; ++i)
      for (int32_t j = 0; j < n; ++j)
        X[i][j] += term[i][j];
    if (Norm1(term, n) <= 1e-18 * Norm1(X, n))
      break;
  }
  for (int s2 = 0; s2 < sq; ++s2) {
    DblMatrix Y = MatB::NewMatrix(n, n);
    MatB::MatMult(X, X, Y, n, n, n);
    X = std::move(Y);
    for (int32_t i = 0; i < n; ++i)
      for (int32_t j = 0; j < n; ++j)
        if (!std::isfinite(X[i][j]))
          ErrHandler::Raise(ErrHandler::errOverflow, "MatExpLog");
  }
  return X;
}

bool MatExpLog(DblMatrix &M, int32_t n, bool bExp, bool bSymmetric, std::string &sMsg, DblMatrix &R,
               double dTolerance) {
  DblMatrix V = MatB::NewMatrix(n, n);
  DblMatrix M0; // the matrix itself, kept on the general path for the fallback
  if (bSymmetric) {
    KeNumRec::JacobiEigen(M, n, V, dTolerance);
  } else {
    for (int32_t i = 0; i < n; ++i)
      for (int32_t j = 0; j < n; ++j)
        if (!std::isfinite(M[i][j]))
          ErrHandler::Raise(ErrHandler::errInvalidArgument, "MatExpLog");
    M0 = M;
    std::vector<double> wr, wi;
    int info = LAPACK::OrderStatus(n);
    if (info == 0)
      info = EigenOfMatrix(M, n, wr, wi, V);
    if (info != 0) {
      sMsg = "Error in MatExpLog when calling dgeev: " + LAPACK::InfoMessage(info);
      return false;
    }
    bool bComplex = false;
    for (int32_t j = 0; j < n; ++j)
      if (wi[j] != 0.0)
        bComplex = true;
    if (bComplex)
      return ExpLogComplex(M, M0, n, bExp, wr, wi, V, sMsg, R);
    for (int32_t j = 0; j < n; ++j)
      M[j][j] = wr[j];
  }

  if (!bExp) {
    int32_t nBad = 0;
    for (int32_t j = 0; j < n; ++j)
      if (!(M[j][j] > 0.0))
        ++nBad;
    if (nBad > 0) {
      sMsg += std::to_string(nBad) + kNegEigen;
      return false;
    }
  }
  for (int32_t i = 0; i < n; ++i)
    for (int32_t j = 0; j < n; ++j)
      if (i != j)
        M[i][j] = 0.0;
  for (int32_t j = 0; j < n; ++j)
    M[j][j] = bExp ? std::exp(M[j][j]) : std::log(M[j][j]);

  DblMatrix W = MatB::NewMatrix(n, n);
  for (int32_t i = 0; i < n; ++i)
    for (int32_t j = 0; j < n; ++j)
      W[i][j] = V[i][j] * M[j][j];
  const double nrmV = Norm1(V, n);
  if (!KeNumRec::drinv(V, n)) {
    sMsg += kDrinvFail;
    return false;
  }
  if (!bSymmetric && nrmV * Norm1(V, n) > kMaxCond) {
    return IllConditioned(bExp, M0, n, R, sMsg);
  }
  DblMatrix out = MatB::NewMatrix(n, n);
  MatB::MatMult(W, V, out, n, n, n);
  CheckFinite(out, n, "MatExpLog");
  for (int32_t i = 0; i < n; ++i)
    for (int32_t j = 0; j < n; ++j)
      R[i][j] = out[i][j];
  return true;
}

void MatTimesDiag(const DblMatrix &M, const std::vector<double> &v, int32_t n, DblMatrix &R) {
  for (int32_t i = 0; i < n; ++i)
    for (int32_t j = 0; j < n; ++j)
      R[i][j] = M[i][j] * v[j];
}

DblMatrix MatSquare(const DblMatrix &A, int32_t n, DblMatrix &R) {
  for (int32_t i = 0; i < n; ++i)
    for (int32_t j = 0; j < n; ++j) {
      double s = 0.0;
      for (int32_t k = 0; k < n; ++k)
        s += A[i][k] * A[k][j];
      R[i][j] = s;
    }
  return R;
}

DblMatrix MatPowerSmall(const DblMatrix &M, int32_t n, int32_t d) {
  DblMatrix P = M;
  DblMatrix Q = MatB::NewMatrix(n, n);
  for (int32_t step = 1; step < d; ++step) {
    for (int32_t c = 0; c < n; ++c)
      for (int32_t j = 0; j < n; ++j) {
        double s = 0.0;
        for (int32_t i = 0; i < n; ++i)
          s += P[c][i] * M[i][j];
        Q[c][j] = s;
      }
    std::swap(P, Q);
  }
  return P;
}

DblMatrix MatPowerInt(const DblMatrix &M, int32_t n, int32_t k) {
  DblMatrix I = MatB::NewMatrix(n, n);
  for (int32_t i = 0; i < n; ++i)
    I[i][i] = 1.0;
  if (k < 0) {
    ErrHandler::AddErrInfo("MatPowerInt", "k = " + std::to_string(k) + ": the power must not be negative");
    return I;
  }
  if (k == 0)
    return I;

  // Binary digits of k with the place values 512 ... 1; the leading digit
  // takes k div 512 whole.
  const int32_t P[10] = {512, 256, 128, 64, 32, 16, 8, 4, 2, 1};
  int32_t D[10];
  int32_t rest = k;
  for (int i = 0; i < 9; ++i) {
    D[i] = rest / P[i];
    rest %= P[i];
  }
  D[9] = rest;
  int i0 = 0;
  while (D[i0] == 0)
    ++i0;

  std::vector<DblMatrix> S(10);
  S[9] = M;
  for (int j = 8; j >= i0; --j) {
    DblMatrix scratch = MatB::NewMatrix(n, n);
    S[j] = MatSquare(S[j + 1], n, scratch);
  }
  for (int j = i0; j <= 9; ++j)
    if (D[j] > 1)
      S[j] = MatPowerSmall(S[j], n, D[j]);
  DblMatrix result = S[i0];
  for (int j = i0 + 1; j <= 9; ++j)
    if (D[j] > 0) {
      DblMatrix prod = MatB::NewMatrix(n, n);
      MatB::MatMult(result, S[j], prod, n, n, n);
      result = std::move(prod);
    }
  CheckFinite(result, n, "MatPowerInt");
  return result;
}

bool ExpFamily::Set(const DblMatrix &Q, int32_t n, std::string &sMsg) {
  n_ = n;
  bSeries_ = false;
  for (int32_t i = 0; i < n; ++i)
    for (int32_t j = 0; j < n; ++j)
      if (!std::isfinite(Q[i][j]))
        ErrHandler::Raise(ErrHandler::errInvalidArgument, "ExpFamily");
  Q_ = Q;
  std::vector<double> wr, wi;
  DblMatrix Vr;
  int info = LAPACK::OrderStatus(n);
  if (info == 0)
    info = EigenOfMatrix(Q, n, wr, wi, Vr);
  if (info != 0) {
    sMsg = "Error in MatExpLog when calling dgeev: " + LAPACK::InfoMessage(info);
    return false;
  }
  V_ = ComplexVectors(Vr, wi, n);
  Vinv_ = V_;
  lambda_.assign(static_cast<std::size_t>(n), cplx(0.0, 0.0));
  for (int32_t j = 0; j < n; ++j)
    lambda_[static_cast<std::size_t>(j)] = cplx(wr[static_cast<std::size_t>(j)], wi[static_cast<std::size_t>(j)]);
  if (!InvertComplex(Vinv_, n) || CNorm1(V_, n) * CNorm1(Vinv_, n) > kMaxCond)
    bSeries_ = true;
  return true;
}

void ExpFamily::At(double t, DblMatrix &R) const {
  if (bSeries_) {
    DblMatrix A = Q_;
    for (auto &row : A)
      for (double &x : row)
        x *= t;
    R = ExpSeries(A, n_);
    return;
  }
  f_.resize(static_cast<std::size_t>(n_));
  for (std::size_t j = 0; j < f_.size(); ++j)
    f_[j] = std::exp(lambda_[j] * t);
  for (int32_t i = 0; i < n_; ++i)
    for (int32_t j = 0; j < n_; ++j) {
      cplx s(0.0, 0.0);
      for (int32_t k = 0; k < n_; ++k)
        s += V_[i][k] * f_[static_cast<std::size_t>(k)] * Vinv_[k][j];
      R[i][j] = s.real();
    }
  CheckFinite(R, n_, "ExpFamily");
}

} // namespace Matrix
