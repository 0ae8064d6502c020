#include "numeric/SymEigen.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

#include "platform/Progress.h"

// The Fortran entry points of the system's LAPACK and BLAS (the trailing
// arguments are the lengths of the character arguments).
extern "C" {
void dlatrd_(const char *uplo, const int *n, const int *nb, double *a, const int *lda, double *e, double *tau,
             double *w, const int *ldw, std::size_t lenUplo);
void dsyr2k_(const char *uplo, const char *trans, const int *n, const int *k, const double *alpha, const double *a,
             const int *lda, const double *b, const int *ldb, const double *beta, double *c, const int *ldc,
             std::size_t lenUplo, std::size_t lenTrans);
void dsytd2_(const char *uplo, const int *n, double *a, const int *lda, double *d, double *e, double *tau, int *info,
             std::size_t lenUplo);
void dsterf_(const int *n, double *d, double *e, int *info);
void dstemr_(const char *jobz, const char *range, const int *n, double *d, double *e, const double *vl,
             const double *vu, const int *il, const int *iu, int *m, double *w, double *z, const int *ldz,
             const int *nzc, int *isuppz, int *tryrac, double *work, const int *lwork, int *iwork, const int *liwork,
             int *info, std::size_t lenJobz, std::size_t lenRange);
void dormtr_(const char *side, const char *uplo, const char *trans, const int *m, const int *n, const double *a,
             const int *lda, const double *tau, double *c, const int *ldc, double *work, const int *lwork, int *info,
             std::size_t lenSide, std::size_t lenUplo, std::size_t lenTrans);
}

namespace SymEigen {

namespace {

// Columns per panel of the reduction, and the order below which the rest
// is reduced column by column (the library's own defaults are 32 and 128).
constexpr int kPanel = 32;
constexpr int kUnblocked = 64;
// Eigenvectors turned back per call: a block takes a few hundredths of a
// second at n = 1,200.
constexpr int kVecBlock = 64;
constexpr std::int64_t kRange = 1000;

// The progress of the whole decomposition: the reduction weighs 4/3 n^3,
// the back transformation 2 n^2 k.
class Reporter {
public:
  Reporter(Progress *pb, int n, int k) : pb_(pb) {
    const double dn = n;
    tri_ = 4.0 / 3.0 * dn * dn * dn;
    total_ = tri_ + 2.0 * dn * dn * k;
    n_ = dn;
    if (pb_)
      pb_->SetRange(0, kRange);
  }
  // i columns of n reduced: the reduction's work left is that of the
  // trailing (n - i) x (n - i) matrix.
  bool Reduced(int i) { return At(tri_ * (1.0 - std::pow((n_ - i) / n_, 3.0))); }
  bool Transformed(int done, int k) { return At(tri_ + (total_ - tri_) * done / std::max(k, 1)); }

private:
  bool At(double work) {
    if (!pb_)
      return false;
    pb_->SetValue(static_cast<std::int64_t>(kRange * std::min(1.0, work / total_)));
    return pb_->Cancelled();
  }
  Progress *pb_;
  double tri_ = 0, total_ = 1, n_ = 1;
};

std::string LibraryFailure(const char *sRoutine, int info) {
  return std::string("The eigen decomposition failed (LAPACK ") + sRoutine + ", INFO = " + std::to_string(info) +
         ").";
}

} // namespace

double Roundoff(std::int32_t n, std::int64_t lNumTerm, double dMaxAbs) {
  const double m = static_cast<double>(std::max<std::int64_t>(std::max<std::int64_t>(n, lNumTerm), 1));
  return m * std::numeric_limits<double>::epsilon() * std::fabs(dMaxAbs);
}

Outcome Decompose(const Matrix &A, std::int32_t n, std::int32_t lNumVec, std::vector<double> &Val, Matrix &Vec,
                  Progress *pb, std::string &sErr) {
  if (n < 1) {
    sErr = "The matrix has no rows.";
    return Outcome::Failed;
  }
  const auto un = static_cast<std::size_t>(n);
  if (A.size() < un) {
    sErr = "The matrix is smaller than its order.";
    return Outcome::Failed;
  }
  const int k = std::clamp<int>(lNumVec, 0, n);
  if (pb && pb->Cancelled())
    return Outcome::Cancelled;

  // The lower triangle in the library's column-major layout. The routines
  // scale internally where squares could under- or overflow (matrices of
  // 1E-305 and 1E+300 decompose as well as one near 1).
  std::vector<double> a(un * un, 0.0);
  for (std::size_t j = 0; j < un; ++j) {
    if (A[j].size() < j + 1) {
      sErr = "The matrix is smaller than its order.";
      return Outcome::Failed;
    }
    for (std::size_t i = j; i < un; ++i) {
      if (A[i].size() < j + 1) {
        sErr = "The matrix is smaller than its order.";
        return Outcome::Failed;
      }
      const double x = A[i][j];
      if (!std::isfinite(x)) {
        sErr = "The matrix holds a value that is not a finite number.";
        return Outcome::Failed;
      }
      a[i + j * un] = x;
    }
  }

  Reporter rep(pb, n, k);
  const int N = n;
  std::vector<double> d(un), e(un, 0.0), tau(un, 0.0);
  // The reduction Q' A Q = T of the library's dsytrd (lower triangle): each
  // panel of kPanel columns is reduced by dlatrd, which also gives the
  // matrix W of the rank-2k update A <- A - V W' - W V' of the trailing
  // matrix (dsyr2k); the last kUnblocked columns or fewer by dsytd2.
  int i = 0;
  if (n > kUnblocked) {
    std::vector<double> w(un * kPanel);
    const int nb = kPanel;
    const double minusOne = -1.0, one = 1.0;
    for (; i < n - kUnblocked; i += nb) {
      const int m = n - i;
      dlatrd_("L", &m, &nb, &a[i + i * un], &N, &e[i], &tau[i], w.data(), &N, 1);
      const int m2 = m - nb;
      dsyr2k_("L", "N", &m2, &nb, &minusOne, &a[(i + nb) + i * un], &N, &w[nb], &N, &one,
              &a[(i + nb) + (i + nb) * un], &N, 1, 1);
      // dlatrd left 1 in each subdiagonal element (the reflectors' unit
      // heads); the subdiagonal of T goes back there, as dsytrd keeps it.
      for (int j = i; j < i + nb; ++j) {
        a[(j + 1) + j * un] = e[j];
        d[j] = a[j + j * un];
      }
      if (rep.Reduced(i + nb))
        return Outcome::Cancelled;
    }
  }
  {
    const int m = n - i;
    int info = 0;
    dsytd2_("L", &m, &a[i + i * un], &N, &d[i], &e[i], &tau[i], &info, 1);
    if (info != 0) {
      sErr = LibraryFailure("dsytd2", info);
      return Outcome::Failed;
    }
    if (rep.Reduced(n))
      return Outcome::Cancelled;
  }

  // All eigenvalues of T (ascending).
  std::vector<double> all(d), off(e);
  {
    int info = 0;
    dsterf_(&N, all.data(), off.data(), &info);
    if (info != 0) {
      sErr = LibraryFailure("dsterf", info);
      return Outcome::Failed;
    }
  }

  // The eigenvectors of T for the k largest eigenvalues, then Q times them.
  std::vector<double> z;
  if (k > 0) {
    std::vector<double> dd(d), ee(e);
    const int il = n - k + 1, iu = n, ldz = n, nzc = k;
    const double vl = 0, vu = 0;
    int m = 0, tryrac = 1, info = 0, lwork = -1, liwork = -1, iq = 0;
    double q = 0;
    std::vector<double> wv(un);
    std::vector<int> isuppz(2 * static_cast<std::size_t>(k));
    z.assign(un * static_cast<std::size_t>(k), 0.0);
    dstemr_("V", "I", &N, dd.data(), ee.data(), &vl, &vu, &il, &iu, &m, wv.data(), z.data(), &ldz, &nzc,
            isuppz.data(), &tryrac, &q, &lwork, &iq, &liwork, &info, 1, 1);
    if (info == 0) {
      lwork = std::max(1, static_cast<int>(q));
      liwork = std::max(1, iq);
      std::vector<double> work(static_cast<std::size_t>(lwork));
      std::vector<int> iwork(static_cast<std::size_t>(liwork));
      dstemr_("V", "I", &N, dd.data(), ee.data(), &vl, &vu, &il, &iu, &m, wv.data(), z.data(), &ldz, &nzc,
              isuppz.data(), &tryrac, work.data(), &lwork, iwork.data(), &liwork, &info, 1, 1);
    }
    if (info != 0 || m != k) {
      sErr = LibraryFailure("dstemr", info);
      return Outcome::Failed;
    }
    if (n > 1) {
      for (int c0 = 0; c0 < k; c0 += kVecBlock) {
        const int nc = std::min(kVecBlock, k - c0);
        int info2 = 0, lw = -1;
        double wq = 0;
        dormtr_("L", "L", "N", &N, &nc, a.data(), &N, tau.data(), &z[static_cast<std::size_t>(c0) * un], &N, &wq, &lw,
                &info2, 1, 1, 1);
        lw = std::max(1, static_cast<int>(wq));
        std::vector<double> work(static_cast<std::size_t>(lw));
        if (info2 == 0)
          dormtr_("L", "L", "N", &N, &nc, a.data(), &N, tau.data(), &z[static_cast<std::size_t>(c0) * un], &N,
                  work.data(), &lw, &info2, 1, 1, 1);
        if (info2 != 0) {
          sErr = LibraryFailure("dormtr", info2);
          return Outcome::Failed;
        }
        if (rep.Transformed(c0 + nc, k))
          return Outcome::Cancelled;
      }
    }
  }

  // Descending.
  Val.assign(un, 0.0);
  for (std::size_t r = 0; r < un; ++r)
    Val[r] = all[un - 1 - r];
  Vec.assign(un, std::vector<double>(static_cast<std::size_t>(k), 0.0));
  for (int c = 0; c < k; ++c) {
    // dstemr's vectors come in ascending order of their eigenvalues. The
    // library's signs follow the last bits of the matrix (data in other
    // units flip them): the element of largest magnitude is made positive.
    const double *col = &z[static_cast<std::size_t>(k - 1 - c) * un];
    std::size_t iBig = 0;
    for (std::size_t r = 1; r < un; ++r)
      if (std::fabs(col[r]) > std::fabs(col[iBig]))
        iBig = r;
    const double sign = col[iBig] < 0 ? -1.0 : 1.0;
    for (std::size_t r = 0; r < un; ++r)
      Vec[r][static_cast<std::size_t>(c)] = sign * col[r];
  }
  return Outcome::Done;
}

} // namespace SymEigen
