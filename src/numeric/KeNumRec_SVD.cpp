// Singular value decomposition after LINPACK's DSVDC, with these changes:
// plain square roots of sums of squares for the norms, division by the norm,
// dot products in steps 4 and 5 that divide each term, negligibility tests
// relative to the caller's tolerance, the caller's step limit, identity
// rotations skipped, and V handed back transposed. Positions below are
// 1-based as in the published routine.
#include <algorithm>
#include <cmath>
#include <vector>

#include "numeric/KeNumRec.h"
#include "util/ErrHandler.h"

namespace KeNumRec {

void MakeGivensRotation(double &dA, double &dB, double &dCos, double &dSin) {
  const double a = dA, b = dB;
  if (std::fabs(a) + std::fabs(b) == 0.0) {
    dCos = 1.0;
    dSin = 0.0;
    dA = 0.0;
    return;
  }
  double r = std::sqrt(b * b + a * a);
  // The squares can underflow to 0 or overflow for extreme but
  // representable inputs; hypot gives the same r without that fault.
  if (r == 0.0 || !std::isfinite(r))
    r = std::hypot(a, b);
  const double roe = std::fabs(b) >= std::fabs(a) ? b : a;
  if (roe < 0.0)
    r = -r;
  dCos = a / r;
  dSin = b / r;
  dA = r;
}

namespace {

// Rotates columns a and b (1-based) of M over rows 1..rows:
// M(.,a) <- c M(.,a) + s M(.,b);  M(.,b) <- c M(.,b) - s M(.,a).
void RotCols(DblMatrix &M, int32_t rows, int32_t a, int32_t b, double c, double s) {
  if (c == 1.0 && s == 0.0)
    return;
  for (int32_t i = 0; i < rows; ++i) {
    const double t = c * M[i][a - 1] + s * M[i][b - 1];
    M[i][b - 1] = c * M[i][b - 1] - s * M[i][a - 1];
    M[i][a - 1] = t;
  }
}

void SwapCols(DblMatrix &M, int32_t rows, int32_t a, int32_t b) {
  for (int32_t i = 0; i < rows; ++i)
    std::swap(M[i][a - 1], M[i][b - 1]);
}

double SignOf(double mag, double sgn) { return sgn < 0.0 ? -std::fabs(mag) : std::fabs(mag); }

} // namespace

bool SVDecompose(DblMatrix &Mat, int32_t lNumRow, int32_t lNumCol, DblMatrix &U, DblMatrix &Vt,
                 double dTolerance, int32_t &lMaxIter) {
  const int32_t n = lNumRow, p = lNumCol;
  if (n < 1 || p < 1) {
    ErrHandler::AddErrInfo("SVDecompose", "lNumRow = " + std::to_string(n) + ", lNumCol = " + std::to_string(p) +
                                              ": the matrix needs at least one row and one column");
    return false;
  }
  const double tol = dTolerance;
  auto X = [&](int32_t i, int32_t j) -> double & { return Mat[i - 1][j - 1]; };
  auto Uu = [&](int32_t i, int32_t j) -> double & { return U[i - 1][j - 1]; };
  auto V = [&](int32_t i, int32_t j) -> double & { return Vt[i - 1][j - 1]; };

  const std::size_t len = static_cast<std::size_t>(std::max(n, p)) + 2;
  std::vector<double> s(len, 0.0), e(len, 0.0), work(len, 0.0);

  const int32_t nct = std::min(n - 1, p);
  const int32_t nrt = std::max(0, std::min(p - 2, n));
  const int32_t lu = std::max(nct, nrt);
  const int32_t ncu = std::min(n, p);

  // Householder reduction to upper bidiagonal form.
  for (int32_t l = 1; l <= lu; ++l) {
    if (l <= nct) {
      double ss = 0.0;
      for (int32_t i = l; i <= n; ++i)
        ss += X(i, l) * X(i, l);
      s[l] = std::sqrt(ss);
      if (s[l] != 0.0) {
        if (X(l, l) != 0.0)
          s[l] = SignOf(s[l], X(l, l));
        for (int32_t i = l; i <= n; ++i)
          X(i, l) = X(i, l) / s[l];
        X(l, l) = X(l, l) + 1.0;
      }
      s[l] = -s[l];
    }
    for (int32_t j = l + 1; j <= p; ++j) {
      if (l <= nct && s[l] != 0.0) {
        double dot = 0.0;
        for (int32_t i = l; i <= n; ++i)
          dot += X(i, l) * X(i, j);
        const double t = -dot / X(l, l);
        for (int32_t i = l; i <= n; ++i)
          X(i, j) = X(i, l) * t + X(i, j);
      }
      e[j] = X(l, j);
    }
    if (l <= nct)
      for (int32_t i = l; i <= n; ++i)
        Uu(i, l) = X(i, l);
    if (l <= nrt) {
      double ss = 0.0;
      for (int32_t k = l + 1; k <= p; ++k)
        ss += e[k] * e[k];
      e[l] = std::sqrt(ss);
      if (e[l] != 0.0) {
        if (e[l + 1] != 0.0)
          e[l] = SignOf(e[l], e[l + 1]);
        for (int32_t k = l + 1; k <= p; ++k)
          e[k] = e[k] / e[l];
        e[l + 1] = e[l + 1] + 1.0;
      }
      e[l] = -e[l];
      if (e[l] != 0.0 && l + 1 <= n) {
        for (int32_t i = l + 1; i <= n; ++i)
          work[i] = 0.0;
        for (int32_t j = l + 1; j <= p; ++j)
          for (int32_t i = l + 1; i <= n; ++i)
            work[i] = X(i, j) * e[j] + work[i];
        for (int32_t j = l + 1; j <= p; ++j)
          for (int32_t i = l + 1; i <= n; ++i)
            X(i, j) = X(i, j) - work[i] * e[j] / e[l + 1];
      }
      for (int32_t i = l + 1; i <= p; ++i)
        V(i, l) = e[i];
    }
  }

  // The final bidiagonal of order m.
  int32_t m = std::min(p, n + 1);
  if (nct < p)
    s[nct + 1] = X(nct + 1, nct + 1);
  if (n < m)
    s[m] = 0.0;
  if (nrt + 1 < m)
    e[nrt + 1] = X(nrt + 1, m);
  e[m] = 0.0;

  // Left transformations.
  for (int32_t j = nct + 1; j <= ncu; ++j) {
    for (int32_t i = 1; i <= n; ++i)
      Uu(i, j) = 0.0;
    Uu(j, j) = 1.0;
  }
  for (int32_t l = nct; l >= 1; --l) {
    if (s[l] != 0.0) {
      for (int32_t j = l + 1; j <= ncu; ++j) {
        double dot = 0.0;
        for (int32_t i = l; i <= n; ++i)
          dot += Uu(i, j) * Uu(i, l) / Uu(l, l);
        const double t = -dot;
        for (int32_t i = l; i <= n; ++i)
          Uu(i, j) = t * Uu(i, l) + Uu(i, j);
      }
      for (int32_t i = l; i <= n; ++i)
        Uu(i, l) = -Uu(i, l);
      Uu(l, l) = Uu(l, l) + 1.0;
      for (int32_t i = 1; i <= l - 1; ++i)
        Uu(i, l) = 0.0;
    } else {
      for (int32_t i = 1; i <= n; ++i)
        Uu(i, l) = 0.0;
      Uu(l, l) = 1.0;
    }
  }

  // Right transformations.
  for (int32_t l = p; l >= 1; --l) {
    if (l <= nrt && e[l] != 0.0) {
      for (int32_t j = l + 1; j <= p; ++j) {
        double dot = 0.0;
        for (int32_t i = l + 1; i <= p; ++i)
          dot += V(i, j) * V(i, l) / V(l + 1, l);
        const double t = -dot;
        for (int32_t i = l + 1; i <= p; ++i)
          V(i, j) = t * V(i, l) + V(i, j);
      }
    }
    for (int32_t i = 1; i <= p; ++i)
      V(i, l) = 0.0;
    V(l, l) = 1.0;
  }

  for (int32_t i = 0; i < n; ++i)
    for (int32_t j = 0; j < p; ++j)
      Mat[i][j] = 0.0;

  // Implicit-shift QR on the bidiagonal.
  const int32_t mm = m;
  int32_t left = lMaxIter;
  double c = 0.0, sn = 0.0;
  while (m != 0 && left != 0) {
    int32_t l = 0;
    for (int32_t ll = m - 1; ll >= 1; --ll) {
      if (e[ll] == 0.0) {
        l = ll;
        break;
      }
      const double test = std::fabs(s[ll]) + std::fabs(s[ll + 1]);
      if (tol * test >= std::fabs(e[ll])) {
        e[ll] = 0.0;
        l = ll;
        break;
      }
    }

    if (l == m - 1) {
      // s(m) has converged: make it non-negative and move it into order.
      l = m;
      if (s[l] < 0.0) {
        s[l] = -s[l];
        for (int32_t i = 1; i <= p; ++i)
          V(i, l) = -V(i, l);
      }
      while (l != mm && s[l] < s[l + 1]) {
        std::swap(s[l], s[l + 1]);
        if (l < p)
          SwapCols(Vt, p, l, l + 1);
        if (l < n)
          SwapCols(U, n, l, l + 1);
        ++l;
      }
      left = lMaxIter;
      --m;
      continue;
    }

    int32_t ls = l;
    for (int32_t k = m; k >= l + 1; --k) {
      if (s[k] == 0.0) {
        ls = k;
        break;
      }
      const double test = (k != m ? std::fabs(e[k]) : 0.0) + (k != l + 1 ? std::fabs(e[k - 1]) : 0.0);
      if (tol * test >= std::fabs(s[k])) {
        s[k] = 0.0;
        ls = k;
        break;
      }
    }

    if (ls == m) {
      // Deflate the negligible s(m).
      l = l + 1;
      double f = e[m - 1];
      e[m - 1] = 0.0;
      for (int32_t k = m - 1; k >= l; --k) {
        double t1 = s[k];
        MakeGivensRotation(t1, f, c, sn);
        s[k] = t1;
        if (k != l) {
          f = -sn * e[k - 1];
          e[k - 1] = c * e[k - 1];
        }
        RotCols(Vt, p, k, m, c, sn);
      }
    } else if (ls != l) {
      // Split at the negligible s(ls).
      l = ls + 1;
      double f = e[l - 1];
      e[l - 1] = 0.0;
      for (int32_t k = l; k <= m; ++k) {
        double t1 = s[k];
        MakeGivensRotation(t1, f, c, sn);
        s[k] = t1;
        f = -sn * e[k];
        e[k] = c * e[k];
        RotCols(U, n, k, l - 1, c, sn);
      }
    } else {
      // One QR step with the shift from the trailing 2 x 2 block.
      l = l + 1;
      const double scale = std::max({std::fabs(s[m]), std::fabs(s[m - 1]), std::fabs(e[m - 1]),
                                     std::fabs(s[l]), std::fabs(e[l])});
      const double sm = s[m] / scale, smm1 = s[m - 1] / scale, emm1 = e[m - 1] / scale;
      const double sl = s[l] / scale, el = e[l] / scale;
      const double b = ((smm1 - sm) * (smm1 + sm) + emm1 * emm1) / 2.0;
      const double cc = (sm * emm1) * (sm * emm1);
      double shift = 0.0;
      if (b != 0.0 || cc != 0.0) {
        shift = std::sqrt(b * b + cc);
        if (b < 0.0)
          shift = -shift;
        shift = cc / (b + shift);
      }
      double f = (sl - sm) * (sl + sm) - shift;
      double g = sl * el;
      for (int32_t k = l; k <= m - 1; ++k) {
        MakeGivensRotation(f, g, c, sn);
        if (k != l)
          e[k - 1] = f;
        f = c * s[k] + sn * e[k];
        e[k] = c * e[k] - sn * s[k];
        g = sn * s[k + 1];
        s[k + 1] = c * s[k + 1];
        RotCols(Vt, p, k, k + 1, c, sn);
        MakeGivensRotation(f, g, c, sn);
        s[k] = f;
        f = c * e[k] + sn * s[k + 1];
        s[k + 1] = -sn * e[k] + c * s[k + 1];
        g = sn * e[k + 1];
        e[k + 1] = c * e[k + 1];
        if (k < n)
          RotCols(U, n, k, k + 1, c, sn);
      }
      e[m - 1] = f;
      --left;
    }
  }

  // Hand back the bidiagonal, V transposed, and what is left of the limit.
  for (int32_t k = 0; k < ncu; ++k)
    Mat[k][k] = s[k + 1];
  for (int32_t k = 0; k + 1 < ncu; ++k)
    Mat[k][k + 1] = e[k + 1];
  if (n < p)
    Mat[n - 1][n] = e[n];
  for (int32_t i = 0; i < p; ++i)
    for (int32_t j = i + 1; j < p; ++j)
      std::swap(Vt[i][j], Vt[j][i]);
  lMaxIter = lMaxIter - left;

  // Overflow in the unscaled norms would surface here as an infinity or a
  // NaN; report it instead of handing it on.
  for (int32_t k = 1; k <= mm; ++k)
    if (!std::isfinite(s[k]) || !std::isfinite(e[k]))
      ErrHandler::Raise(ErrHandler::errOverflow, "SVDecompose");
  for (int32_t i = 0; i < n; ++i)
    for (int32_t j = 0; j < ncu; ++j)
      if (!std::isfinite(U[i][j]))
        ErrHandler::Raise(ErrHandler::errOverflow, "SVDecompose");
  for (int32_t i = 0; i < p; ++i)
    for (int32_t j = 0; j < p; ++j)
      if (!std::isfinite(Vt[i][j]))
        ErrHandler::Raise(ErrHandler::errOverflow, "SVDecompose");
  return m == 0;
}

} // namespace KeNumRec
