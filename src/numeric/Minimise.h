// One-dimensional and few-dimensional minimisers of the estimation
// modules (composite likelihood, least squares, ML K80, nonlinear
// regression): Brent's method with first derivatives, Brent's method with
// golden-section and parabolic steps, and two downhill (Nelder-Mead)
// simplexes, one with the coefficients of the caller. They keep no state between
// calls; the objective is any callable, so a module binds its own working
// data and passes only the trial point.
#pragma once

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace Minimise {

namespace detail {
inline double Sgn(double v) { return v > 0 ? 1.0 : (v < 0 ? -1.0 : 0.0); }
// Whether the interval [a, b] around x has narrowed enough.
inline bool Converged(double a, double b, double x, double tol, double zeps, double &tol1, double &tol2) {
  const double xm = 0.5 * (a + b);
  tol1 = tol * std::fabs(x) + zeps;
  tol2 = 2.0 * tol1;
  return std::fabs(x - xm) <= tol2 - 0.5 * (b - a);
}
} // namespace detail

// Brent's line search with derivatives. f(x, false) is the value at x,
// f(x, true) its slope. ax and cx bound the interval (either order), bx is
// the start point. On convergence: xmin = the minimum point, bConverged =
// true, result = f(xmin). At the cap: bConverged = false and the result is
// 0 with xmin unchanged, unless bKeepBest, when xmin = the best point and
// the result its value.
// bStepMemory: a secant step is taken only when it is shorter than half
// the step before the last one (secant or not), as in the published
// method; without it the limit is half the last bisection step, so a run
// of equal short secant steps (a start where the slope is steep on one
// side) can creep along for the whole budget.
template <class F>
double DBrent(double ax, double bx, double cx, F &&f, double tol, int32_t itmax, double zeps, double &xmin,
              bool &bConverged, bool bKeepBest = false, bool bStepMemory = false) {
  double a = ax < cx ? ax : cx, b = ax > cx ? ax : cx;
  double x = bx, w = bx, v = bx;
  double fx = f(x, false), dx = f(x, true);
  double fw = fx, fv = fx, dw = dx, dv = dx;
  double e = 0, d = 0, tol1 = 0, tol2 = 0;
  for (int32_t iter = 1; iter <= itmax; ++iter) {
    const double xm = 0.5 * (a + b);
    if (detail::Converged(a, b, x, tol, zeps, tol1, tol2)) {
      xmin = x;
      bConverged = true;
      return fx;
    }
    bConverged = false;
    bool bSecant = false;
    if (std::fabs(e) > tol1) {
      const double olde = e;
      if (bStepMemory)
        e = d;
      double d1 = 2.0 * (b - a), d2 = d1;
      if (dw != dx)
        d1 = (w - x) * dx / (dx - dw);
      if (dv != dx)
        d2 = (v - x) * dx / (dx - dv);
      const double u1 = x + d1, u2 = x + d2;
      const bool ok1 = (a - u1) * (u1 - b) > 0 && dx * d1 <= 0;
      const bool ok2 = (a - u2) * (u2 - b) > 0 && dx * d2 <= 0;
      if (ok1 || ok2) {
        double dd;
        if (ok1 && ok2)
          dd = std::fabs(d1) < std::fabs(d2) ? d1 : d2;
        else
          dd = ok1 ? d1 : d2;
        // olde: the step before the last (with step memory) or the last
        // bisection step (without).
        if (std::fabs(dd) <= std::fabs(0.5 * olde)) {
          d = dd;
          const double u = x + d;
          if (u - a < tol2 || b - u < tol2)
            d = tol1 * detail::Sgn(xm - x);
          bSecant = true;
        }
      }
    }
    if (!bSecant) {
      e = dx >= 0 ? a - x : b - x;
      d = 0.5 * e;
    }
    double u, fu;
    if (std::fabs(d) >= tol1) {
      u = x + d;
      fu = f(u, false);
    } else {
      u = x + tol1 * detail::Sgn(d);
      fu = f(u, false);
      if (fu > fx) {
        xmin = x;
        bConverged = true;
        return fx;
      }
    }
    const double du = f(u, true);
    if (fu <= fx) {
      if (u >= x)
        a = x;
      else
        b = x;
      v = w, fv = fw, dv = dw;
      w = x, fw = fx, dw = dx;
      x = u, fx = fu, dx = du;
    } else {
      if (u < x)
        a = u;
      else
        b = u;
      if (fu <= fw || w == x) {
        v = w, fv = fw, dv = dw;
        w = u, fw = fu, dw = du;
      } else if (fu <= fv || v == x || v == w) {
        v = u, fv = fu, dv = du;
      }
    }
  }
  bConverged = false;
  if (bKeepBest) {
    xmin = x;
    return fx;
  }
  return 0.0;
}

// A step watcher that never stops the search.
struct NoStop {
  bool operator()(int32_t, double, double) const { return false; }
};

// A step watcher that ends the search at the second step whose value
// equals the best value before it exactly: the objective has gone flat
// (a likelihood that no longer moves with the parameter), and the search
// would otherwise spend its whole budget there. Brent has then taken the
// tying point as its answer.
struct StopAtSecondTie {
  int32_t iTies = 0;
  bool operator()(int32_t, double fu, double fxBefore) { return fu == fxBefore && std::isfinite(fu) && ++iTies >= 2; }
};

// Brent's line search without derivatives over [ax, cx] (ax < cx; the
// interval is used as passed) from bx, with the six-digit golden-section
// factor 0.381966. Converged or at the cap, xmin = the best point and the
// result its value; *pbConverged (when given) is set true on convergence
// and left alone otherwise. stop(iter, fu, fxBefore) is asked after each
// evaluated step (fu the new value, fxBefore the best value before it);
// true ends the search there. A failed evaluation may give +infinity: the
// step is then a golden-section one.
template <class F, class Stop = NoStop>
double Brent(double ax, double bx, double cx, F &&f, double tol, int32_t itmax, double zeps, double &xmin,
             bool *pbConverged = nullptr, Stop &&stop = Stop{}) {
  constexpr double kGold = 0.381966;
  double a = ax, b = cx;
  double x = bx, w = bx, v = bx;
  double fx = f(x), fw = fx, fv = fx;
  double e = 0, d = 0, tol1 = 0, tol2 = 0;
  for (int32_t iter = 1; iter <= itmax; ++iter) {
    const double xm = 0.5 * (a + b);
    if (detail::Converged(a, b, x, tol, zeps, tol1, tol2)) {
      if (pbConverged)
        *pbConverged = true;
      break;
    }
    bool bGolden = true;
    if (std::fabs(e) > tol1) {
      double r = (x - w) * (fx - fv), q = (x - v) * (fx - fw);
      double p = (x - v) * q - (x - w) * r;
      q = 2.0 * (q - r);
      if (q > 0)
        p = -p;
      q = std::fabs(q);
      const double etemp = e;
      e = d;
      if (std::fabs(p) < std::fabs(0.5 * q * etemp) && p > q * (a - x) && p < q * (b - x)) {
        d = p / q;
        const double u = x + d;
        if (u - a < tol2 || b - u < tol2)
          d = tol1 * detail::Sgn(xm - x);
        bGolden = false;
      }
    }
    if (bGolden) {
      e = x >= xm ? a - x : b - x;
      d = kGold * e;
    }
    const double u = std::fabs(d) >= tol1 ? x + d : x + tol1 * detail::Sgn(d);
    const double fu = f(u);
    const double fxBefore = fx;
    if (fu <= fx) {
      if (u >= x)
        a = x;
      else
        b = x;
      v = w, fv = fw;
      w = x, fw = fx;
      x = u, fx = fu;
    } else {
      if (u < x)
        a = u;
      else
        b = u;
      if (fu <= fw || w == x) {
        v = w, fv = fw;
        w = u, fw = fu;
      } else if (fu <= fv || v == x || v == w) {
        v = u, fv = fu;
      }
    }
    if (stop(iter, fu, fxBefore))
      break;
  }
  xmin = x;
  return fx;
}

// Downhill simplex over n >= 2 parameters. P is n x (n + 1): P[k][j] is
// coordinate k of vertex j; the caller fills the start vertices and gets
// the final simplex back (a later call may start from it). y receives the
// vertex values. A reflected or expanded point whose coordinate 0 or 1 is
// negative is pulled back in that coordinate only. Stops when the variance
// of the vertex values (about their mean, divisor n) is at most ftol or after itmax
// iterations. xOut (n + 1 entries) receives the centroid of the final
// simplex and, in entry n, the objective there. Returns the iterations
// made.
template <class F>
int32_t Simplex(int32_t n, std::vector<double> &xOut, std::vector<std::vector<double>> &P, std::vector<double> &y,
                F &&f, double alpha, double beta, double ftol, int32_t itmax) {
  const auto N = static_cast<size_t>(n);
  auto vertex = [&](size_t j) {
    std::vector<double> v(N);
    for (size_t k = 0; k < N; ++k)
      v[k] = P[k][j];
    return v;
  };
  auto setVertex = [&](size_t j, const std::vector<double> &v) {
    for (size_t k = 0; k < N; ++k)
      P[k][j] = v[k];
  };
  y.assign(N + 1, 0.0);
  for (size_t j = 0; j <= N; ++j)
    y[j] = f(vertex(j));
  int32_t iter = 0;
  double conv = ftol + 1;
  std::vector<double> c(N), xr(N), xe(N), xc(N);
  while (iter < itmax && conv > ftol) {
    ++iter;
    size_t ihi = 0, ilo = 0;
    for (size_t j = 1; j <= N; ++j) {
      if (y[j] > y[ihi])
        ihi = j;
      if (y[j] < y[ilo])
        ilo = j;
    }
    size_t inhi = ihi == 0 ? 1 : 0;
    for (size_t j = 0; j <= N; ++j)
      if (j != ihi && y[j] > y[inhi])
        inhi = j;
    for (size_t k = 0; k < N; ++k) {
      double s = 0;
      for (size_t j = 0; j <= N; ++j)
        if (j != ihi)
          s += P[k][j];
      c[k] = s / n;
    }
    for (size_t k = 0; k < N; ++k)
      xr[k] = 2 * c[k] - P[k][ihi];
    for (size_t k = 0; k < 2 && k < N; ++k)
      if (xr[k] < 0)
        xr[k] = c[k];
    const double yr = f(xr);
    if (yr < y[ilo]) {
      for (size_t k = 0; k < N; ++k)
        xe[k] = (1 + alpha) * xr[k] - alpha * c[k];
      for (size_t k = 0; k < 2 && k < N; ++k)
        if (xe[k] < 0)
          xe[k] = xr[k];
      const double ye = f(xe);
      if (ye < y[ilo]) {
        setVertex(ihi, xe);
        y[ihi] = ye;
      } else {
        setVertex(ihi, xr);
        y[ihi] = yr;
      }
    } else if (yr <= y[inhi]) {
      setVertex(ihi, xr);
      y[ihi] = yr;
    } else {
      if (yr <= y[ihi]) {
        setVertex(ihi, xr);
        y[ihi] = yr;
      }
      for (size_t k = 0; k < N; ++k)
        xc[k] = (1 - beta) * c[k] + beta * P[k][ihi];
      const double yc = f(xc);
      if (yc > y[ihi]) {
        const std::vector<double> lo = vertex(ilo);
        for (size_t j = 0; j <= N; ++j) {
          for (size_t k = 0; k < N; ++k)
            P[k][j] = 0.5 * (P[k][j] + lo[k]);
          y[j] = f(vertex(j));
        }
      } else {
        setVertex(ihi, xc);
        y[ihi] = yc;
      }
    }
    // The variance about the mean, not as the mean square less the squared
    // mean: that difference cancels to rounding noise (often to 0 or below)
    // while the values still differ in the seventh digit, and the search
    // would stop there.
    double s = 0;
    for (size_t j = 0; j <= N; ++j)
      s += y[j];
    const double mean = s / (n + 1);
    double ss = 0;
    for (size_t j = 0; j <= N; ++j)
      ss += (y[j] - mean) * (y[j] - mean);
    conv = ss / n;
  }
  xOut.assign(N + 1, 0.0);
  std::vector<double> cen(N);
  for (size_t k = 0; k < N; ++k) {
    double s = 0;
    for (size_t j = 0; j <= N; ++j)
      s += P[k][j];
    cen[k] = s / (n + 1);
    xOut[k] = cen[k];
  }
  xOut[N] = f(cen);
  return iter;
}

// Downhill simplex (Nelder-Mead) over k parameters with the coefficients of
// the caller: P holds the k + 1 vertices (P[v][j], parameter j of vertex v)
// and y their values, both filled by the caller and updated in place. Each
// step ranks the vertices (lowest, highest, next highest), stops when
// 2 |y(highest) - y(lowest)| < tol + relTol (|y(highest)| + |y(lowest)|)
// (an absolute spread, and with relTol one relative to the values) or
// after itmax steps, and otherwise moves the highest vertex: reflection through the
// centroid c of the others to (1 + alpha) c - alpha P[hi]; when that is no
// worse than the lowest, expansion to gamma r + (1 - gamma) c (kept when
// below the lowest); otherwise, when it is not below the next highest, a
// contraction beta P[hi] + (1 - beta) c, and when that fails a shrink of
// every vertex halfway towards the lowest. best receives the vertex of the
// smallest value (the first of equal ones) and the result is that value;
// iters the number of steps made.
template <class F>
double Amoeba(std::vector<std::vector<double>> &P, std::vector<double> &y, F &&f, double tol, int32_t itmax,
              double alpha, double beta, double gamma, std::vector<double> &best, int32_t &iters,
              double relTol = 0.0) {
  const std::size_t m = P.size(), k = m > 0 ? m - 1 : 0;
  std::vector<double> c(k), r(k), e(k), s(k);
  iters = 0;
  while (m >= 2) {
    std::size_t lo = 0, hi = y[0] > y[1] ? 0 : 1, nhi = y[0] > y[1] ? 1 : 0;
    for (std::size_t i = 0; i < m; ++i) {
      if (y[i] < y[lo])
        lo = i;
      if (y[i] > y[hi]) {
        nhi = hi;
        hi = i;
      } else if (y[i] > y[nhi] && i != hi) {
        nhi = i;
      }
    }
    if (2.0 * std::fabs(y[hi] - y[lo]) < tol + relTol * (std::fabs(y[hi]) + std::fabs(y[lo])) || iters >= itmax)
      break;
    ++iters;
    for (std::size_t j = 0; j < k; ++j) {
      double sum = 0;
      for (std::size_t i = 0; i < m; ++i)
        if (i != hi)
          sum += P[i][j];
      c[j] = sum / static_cast<double>(k);
    }
    for (std::size_t j = 0; j < k; ++j)
      r[j] = (1 + alpha) * c[j] - alpha * P[hi][j];
    const double yr = f(r);
    if (yr <= y[lo]) {
      for (std::size_t j = 0; j < k; ++j)
        e[j] = gamma * r[j] + (1 - gamma) * c[j];
      const double ye = f(e);
      if (ye < y[lo])
        P[hi] = e, y[hi] = ye;
      else
        P[hi] = r, y[hi] = yr;
    } else if (yr < y[nhi]) {
      P[hi] = r, y[hi] = yr;
    } else {
      if (yr < y[hi])
        P[hi] = r, y[hi] = yr;
      for (std::size_t j = 0; j < k; ++j)
        s[j] = beta * P[hi][j] + (1 - beta) * c[j];
      const double ys = f(s);
      if (ys < y[hi]) {
        P[hi] = s, y[hi] = ys;
      } else {
        for (std::size_t i = 0; i < m; ++i) {
          if (i == lo)
            continue;
          for (std::size_t j = 0; j < k; ++j)
            P[i][j] = (P[i][j] + P[lo][j]) * 0.5;
          y[i] = f(P[i]);
        }
      }
    }
  }
  std::size_t ib = 0;
  for (std::size_t i = 1; i < m; ++i)
    if (y[i] < y[ib])
      ib = i;
  best = m > 0 ? P[ib] : std::vector<double>{};
  return m > 0 ? y[ib] : 0.0;
}

// Golden-ratio and parabolic bracketing of a minimum from ax, bx (the
// classic one-dimensional bracketing step, GOLD 1.618034, parabolic limit
// 100): f(ax) and f(bx), swapped so that the descent runs from ax to bx,
// then cx beyond bx; up to iMaxPasses further passes, each ending with
// (ax, bx, cx) shifted on, until fb < fc (the three points then enclose a
// minimum). One pass need not enclose one.
template <class F>
void BracketMin(double &ax, double &bx, double &cx, double &fa, double &fb, double &fc, F &&f, int iMaxPasses) {
  constexpr double GOLD = 1.618034, GLIMIT = 100, TINY = 1e-20;
  fa = f(ax);
  fb = f(bx);
  if (fb > fa) {
    std::swap(ax, bx);
    std::swap(fa, fb);
  }
  cx = bx + GOLD * (bx - ax);
  fc = f(cx);
  for (int pass = 0; pass < iMaxPasses; ++pass) {
    if (fb < fc)
      return;
    const double r = (bx - ax) * (fb - fc);
    const double q = (bx - cx) * (fb - fa);
    double den = q - r;
    if (std::fabs(den) < TINY)
      den = TINY;
    double u = bx - ((bx - cx) * q - (bx - ax) * r) / (2.0 * den);
    const double ulim = bx + GLIMIT * (cx - bx);
    double fu;
    if ((bx - u) * (u - cx) > 0) {
      fu = f(u);
      if (fu < fc) {
        ax = bx;
        fa = fb;
        bx = u;
        fb = fu;
        return;
      }
      if (fu > fb) {
        cx = u;
        fc = fu;
        return;
      }
      u = cx + GOLD * (cx - bx);
      fu = f(u);
    } else if ((cx - u) * (u - ulim) > 0) {
      fu = f(u);
      if (fu < fc) {
        bx = cx;
        cx = u;
        u = cx + GOLD * (cx - bx);
        fb = fc;
        fc = fu;
        fu = f(u);
      }
    } else if ((u - ulim) * (ulim - cx) >= 0) {
      u = ulim;
      fu = f(u);
    } else {
      u = cx + GOLD * (cx - bx);
      fu = f(u);
    }
    ax = bx;
    bx = cx;
    cx = u;
    fa = fb;
    fb = fc;
    fc = fu;
  }
}

} // namespace Minimise
