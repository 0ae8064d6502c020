#include "numeric/LAPACK.h"

#include <algorithm>
#include <cmath>

// The Fortran entry points of the system's LAPACK (liblapack).
extern "C" {
void dgeev_(const char *jobvl, const char *jobvr, const int *n, double *a, const int *lda, double *wr, double *wi,
            double *vl, const int *ldvl, double *vr, const int *ldvr, double *work, const int *lwork, int *info,
            std::size_t lenJobvl, std::size_t lenJobvr);
void sgeev_(const char *jobvl, const char *jobvr, const int *n, float *a, const int *lda, float *wr, float *wi,
            float *vl, const int *ldvl, float *vr, const int *ldvr, float *work, const int *lwork, int *info,
            std::size_t lenJobvl, std::size_t lenJobvr);
void dsyev_(const char *jobz, const char *uplo, const int *n, double *a, const int *lda, double *w, double *work,
            const int *lwork, int *info, std::size_t lenJobz, std::size_t lenUplo);
}

namespace LAPACK {

// Debian's reference LAPACK reports an illegal argument through XERBLA,
// which prints and STOPS the whole program. The only argument our callers
// can make illegal is the order n, so it is checked here and turned into
// the status the library would have given (n < 0: argument 3; n = 0: the
// work size 10n = 0 is below the minimum of 1, argument 13).
int OrderStatus(int32_t n) { return n < 0 ? -3 : (n == 0 ? -13 : 0); }

std::string InfoMessage(int iInfo) {
  if (iInfo < 0)
    return "The " + std::to_string(-iInfo) + "th argument had an illegal value";
  return "The QR algorithm failed to compute all eigenvalues and no eigenvectors have been computed.";
}

bool dgeevGetEigenValEigenVec(const MatB::DblMatrix &A, int32_t n, std::vector<double> &EigenVal,
                              MatB::DblMatrix &EigenVec, std::string &sErr, bool bLeft, bool bRight) {
  if (const int st = OrderStatus(n); st != 0) {
    sErr = InfoMessage(st);
    return false;
  }
  const std::size_t nn = static_cast<std::size_t>(n);
  // Row after row into the column-major buffer: the library sees A'.
  std::vector<double> a(nn * nn);
  for (std::size_t i = 0; i < nn; ++i)
    for (std::size_t j = 0; j < nn; ++j) {
      a[i * nn + j] = A[i][j];
      // LAPACK's behaviour on a NaN or an infinity is undefined (it may
      // loop or return garbage): refuse such a matrix.
      if (!std::isfinite(a[i * nn + j])) {
        sErr = "The matrix holds a value that is not a finite number";
        return false;
      }
    }
  const char jobvl = bLeft ? 'V' : 'N';
  const char jobvr = bRight ? 'V' : 'N';
  const int N = n, ld = n, lwork = 10 * n;
  std::vector<double> wr(nn), wi(nn), vl(nn * nn + 1), vr(nn * nn + 1), work(10 * nn + 1);
  int info = 0;
  dgeev_(&jobvl, &jobvr, &N, a.data(), &ld, wr.data(), wi.data(), vl.data(), &ld, vr.data(), &ld, work.data(), &lwork,
         &info, 1, 1);
  if (info != 0) {
    sErr = InfoMessage(info);
    return false;
  }
  EigenVal.assign(nn, 0.0);
  EigenVec = MatB::NewMatrix(n, n);
  for (std::size_t i = 0; i < nn; ++i) {
    EigenVal[i] = wr[i];
    for (std::size_t j = 0; j < nn; ++j)
      EigenVec[j][i] = vr[i * nn + j];
  }
  return true;
}

} // namespace LAPACK

namespace LAPACK {

bool dsyevSymmetric(int32_t n, std::vector<double> &A, std::vector<double> &EigenVal, std::string &sErr) {
  if (const int st = OrderStatus(n); st != 0) {
    sErr = InfoMessage(st);
    return false;
  }
  const auto un = static_cast<std::size_t>(n);
  if (A.size() < un * un) {
    sErr = "The matrix is smaller than its order.";
    return false;
  }
  for (std::size_t k = 0; k < un * un; ++k)
    if (!std::isfinite(A[k])) {
      sErr = "The matrix holds a value that is not a finite number.";
      return false;
    }
  // Row-major and column-major agree for a symmetric matrix; the
  // eigenvectors come back as columns (column-major), i.e. as rows here.
  std::vector<double> a(A.begin(), A.begin() + static_cast<long>(un * un)), w(un);
  const char jobz = 'V', uplo = 'U';
  int N = n, lda = n, info = 0, lwork = -1;
  double q = 0;
  dsyev_(&jobz, &uplo, &N, a.data(), &lda, w.data(), &q, &lwork, &info, 1, 1);
  lwork = std::max(1, static_cast<int>(q));
  std::vector<double> work(static_cast<std::size_t>(lwork));
  dsyev_(&jobz, &uplo, &N, a.data(), &lda, w.data(), work.data(), &lwork, &info, 1, 1);
  if (info != 0) {
    sErr = InfoMessage(info);
    return false;
  }
  for (std::size_t i = 0; i < un; ++i)
    for (std::size_t k = 0; k < un; ++k)
      A[i * un + k] = a[k * un + i];
  EigenVal = std::move(w);
  return true;
}

} // namespace LAPACK

namespace LAPACK2 {

bool sgeevGetEigenValEigenVec(bool bLeft, int32_t n, MatB::DblMatrix &A, int32_t lda, MatB::DblMatrix &EigenVec,
                              int32_t ldv, std::string &sErr) {
  if (const int st = LAPACK::OrderStatus(n); st != 0) {
    sErr = LAPACK::InfoMessage(st);
    return false;
  }
  const std::size_t nn = static_cast<std::size_t>(n);
  std::vector<float> a(nn * nn);
  for (std::size_t i = 0; i < nn; ++i)
    for (std::size_t j = 0; j < nn; ++j) {
      a[i * nn + j] = static_cast<float>(A[i][j]);
      if (!std::isfinite(a[i * nn + j])) {
        sErr = "The matrix holds a value that is not a finite single-precision number";
        return false;
      }
    }
  const char jobvl = bLeft ? 'V' : 'N';
  const char jobvr = bLeft ? 'N' : 'V';
  const int N = n, ld = n, lwork = 5 * n;
  std::vector<float> wr(nn), wi(nn), vl(nn * nn + 1), vr(nn * nn + 1), work(5 * nn + 1);
  int info = 0;
  sgeev_(&jobvl, &jobvr, &N, a.data(), &ld, wr.data(), wi.data(), vl.data(), &ld, vr.data(), &ld, work.data(), &lwork,
         &info, 1, 1);
  if (info != 0) {
    sErr = LAPACK::InfoMessage(info);
    return false;
  }
  const std::vector<float> &v = bLeft ? vl : vr;
  for (std::size_t i = 0; i < nn; ++i) {
    A[i][i] = wr[i];
    for (std::size_t j = 0; j < nn; ++j)
      EigenVec[j][i] = v[i * nn + j];
  }
  return true;
}

} // namespace LAPACK2
