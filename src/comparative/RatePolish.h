// Finishing touches of the rate fits on trees. A search in rate space
// creeps towards rates of 0, where small data sets often have their
// maximum, and stops short of it (by up to several tenths of a
// log-likelihood unit in the pair models); simplex restarts over the
// logarithms of the rates, from the best point, reach such bounds
// geometrically. Rates are held below a saturation bound: above it every
// branch has forgotten its start and the likelihood no longer moves, so a
// search there would drift to any size. The bound scales all rates of a
// point together, so their ratios, which the likelihood of saturated
// branches still depends on, hold.
#pragma once

#include "comparative/PruneTree.h"
#include "numeric/Minimise.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace RatePolish {

// 100 / the shortest branch of positive length (exp(-rate t) below e^-100
// on every branch); no bound when no branch has a length.
inline double RateCap(const PruneTree::Flat &t) {
  double tmin = 0;
  for (std::size_t v = 0; v + 1 < t.Size(); ++v)
    if (t.dLen[v] > 0 && (tmin == 0 || t.dLen[v] < tmin))
      tmin = t.dLen[v];
  return tmin > 0 ? 100 / tmin : 1e300;
}

// Scales every rate by the same factor so that none exceeds dCap; rates
// within the bound are left alone.
inline void CapTogether(std::vector<double> &rates, double dCap) {
  double m = 0;
  for (double x : rates)
    m = x > m ? x : m;
  if (m > dCap) {
    const double f = dCap / m;
    for (double &x : rates)
      x *= f;
  }
}

// Up to iRounds simplex restarts over ln(rates) from rates (each vertex one
// e-fold up in one rate); a restart is kept only when it lowers dNegLnL.
// negLnL(rates) is minus the log-likelihood. On return the rates are held
// to dCap together (CapTogether) and dNegLnL is negLnL of them.
template <class F>
void Polish(std::vector<double> &rates, double &dNegLnL, double dCap, F &&negLnL, int iRounds = 3) {
  const std::size_t n = rates.size();
  // ln(rates) beyond the bound are held a little above it (all scale back).
  const double thMax = std::min(std::log(dCap) + 50, 700.0);
  std::vector<double> r(n);
  auto h = [&](std::vector<double> &th) {
    for (std::size_t k = 0; k < n; ++k)
      r[k] = std::exp(std::min(th[k], thMax));
    CapTogether(r, dCap);
    return negLnL(r);
  };
  for (int round = 0; round < iRounds; ++round) {
    std::vector<double> th0(n);
    for (std::size_t k = 0; k < n; ++k)
      th0[k] = std::log(std::max(rates[k], 1e-12));
    std::vector<std::vector<double>> S(n + 1, th0);
    for (std::size_t k = 0; k < n; ++k)
      S[k + 1][k] += 1.0;
    std::vector<double> y(n + 1), best;
    for (std::size_t v = 0; v <= n; ++v)
      y[v] = h(S[v]);
    int32_t iters = 0;
    const double v = Minimise::Amoeba(S, y, h, 1e-10, 500, 1.1, 0.5, 2.0, best, iters);
    if (!(v < dNegLnL - 1e-9))
      break;
    dNegLnL = v;
    for (std::size_t k = 0; k < n; ++k)
      rates[k] = std::exp(std::min(best[k], thMax));
  }
  // The value reported belongs to the rates reported.
  CapTogether(rates, dCap);
  dNegLnL = negLnL(rates);
}

// Quasi-Newton (BFGS) descent over the square roots of the rates. A rate
// of 0, where many maxima lie, is an ordinary point there (the likelihood
// is even in the root), so the descent settles on it, where a search over
// the logarithms only creeps towards it; and it converges where simplex
// restarts stop at the first restart that gains nothing, which is not
// always the top. Gradients by central differences; each step backtracks
// from the full quasi-Newton step until it gains enough (Armijo). Stops
// when a step gains less than dGain, after iMaxIter steps, or when no step
// along the direction gains. The rates are held to dCap together on return
// and dNegLnL is negLnL of them; it never rises.
template <class F>
void Settle(std::vector<double> &rates, double &dNegLnL, double dCap, F &&negLnL, double dGain = 1e-10,
            int iMaxIter = 200) {
  const std::size_t n = rates.size();
  // Far beyond the bound every point scales back to it; held finite.
  const double big = dCap < 1e290 ? dCap * 1e6 : 1e300;
  std::vector<double> r(n);
  auto g = [&](const std::vector<double> &x) {
    for (std::size_t k = 0; k < n; ++k) {
      const double q = x[k] * x[k];
      r[k] = std::isfinite(q) && q < big ? q : big;
    }
    CapTogether(r, dCap);
    return negLnL(r);
  };
  auto gradient = [&](std::vector<double> &at, std::vector<double> &out) {
    for (std::size_t k = 0; k < n; ++k) {
      const double h = 1e-5 * std::max(std::fabs(at[k]), 1.0), keep = at[k];
      at[k] = keep + h;
      const double fp = g(at);
      at[k] = keep - h;
      const double fm = g(at);
      at[k] = keep;
      out[k] = (fp - fm) / (2 * h);
      if (!std::isfinite(out[k]))
        out[k] = 0;
    }
  };
  std::vector<double> x(n), grad(n), xn(n), gn(n), p(n), s(n), y(n), Hy(n);
  for (std::size_t k = 0; k < n; ++k)
    x[k] = std::sqrt(std::max(rates[k], 0.0));
  double fx = g(x);
  gradient(x, grad);
  // H approximates the inverse Hessian; it starts (and restarts, when its
  // direction does not descend) as the identity.
  std::vector<std::vector<double>> H(n, std::vector<double>(n));
  auto identity = [&] {
    for (std::size_t i = 0; i < n; ++i)
      for (std::size_t j = 0; j < n; ++j)
        H[i][j] = i == j ? 1.0 : 0.0;
  };
  identity();
  bool bFresh = true;
  for (int it = 0; it < iMaxIter; ++it) {
    double slope = 0;
    for (std::size_t i = 0; i < n; ++i) {
      p[i] = 0;
      for (std::size_t j = 0; j < n; ++j)
        p[i] -= H[i][j] * grad[j];
      slope += p[i] * grad[i];
    }
    bool bMoved = false;
    double fn = fx;
    if (slope < 0) {
      double t = 1;
      for (int b = 0; b < 60 && !bMoved; ++b, t *= 0.5) {
        for (std::size_t k = 0; k < n; ++k)
          xn[k] = x[k] + t * p[k];
        fn = g(xn);
        bMoved = fn < fx && fn <= fx + 1e-4 * t * slope;
      }
    }
    if (!bMoved) {
      if (bFresh)
        break;
      identity();
      bFresh = true;
      continue;
    }
    gradient(xn, gn);
    double sy = 0;
    for (std::size_t k = 0; k < n; ++k) {
      s[k] = xn[k] - x[k];
      y[k] = gn[k] - grad[k];
      sy += s[k] * y[k];
    }
    const double gain = fx - fn;
    x.swap(xn);
    grad.swap(gn);
    fx = fn;
    bFresh = false;
    if (sy > 0) {
      double yHy = 0;
      for (std::size_t i = 0; i < n; ++i) {
        Hy[i] = 0;
        for (std::size_t j = 0; j < n; ++j)
          Hy[i] += H[i][j] * y[j];
        yHy += y[i] * Hy[i];
      }
      const double c = (1 + yHy / sy) / sy;
      for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < n; ++j)
          H[i][j] += c * s[i] * s[j] - (Hy[i] * s[j] + s[i] * Hy[j]) / sy;
    }
    if (gain < dGain)
      break;
  }
  if (fx < dNegLnL) {
    g(x);
    rates = r;
  }
  CapTogether(rates, dCap);
  dNegLnL = negLnL(rates);
}

// The rates a search looks over before it climbs: a millionth of a change
// per tree length T (a rate of 0 but for the patterns it would make
// impossible) and 10^(e/2) / T for e = -4 .. 6 (from 0.01 to 1000 changes
// per tree length, half a decade apart), those below the bound.
inline std::vector<double> RateGrid(double dTreeLen, double dCap) {
  std::vector<double> g{1e-6 / dTreeLen};
  for (int e = -4; e <= 6; ++e) {
    const double r = std::pow(10.0, e / 2.0) / dTreeLen;
    if (r < dCap)
      g.push_back(r);
  }
  return g;
}

// A look over the whole surface of one or two rates, for fits whose
// surface has more than one hill (a character whose top lies at rates
// near 6 has a lower hill at a rate of 0, where a climb from one start may
// end). negLnL is evaluated at every point of the grid (RateGrid, every
// pair of its rates for two); the best iClimbs local tops of the grid and
// of each of its two coarser lattices are climbed by Settle and a round of
// simplex restarts (Polish), and the highest top
// replaces rates and dNegLnL when it is higher than they are. The rates
// are held to dCap together on return and dNegLnL is negLnL of them; it
// never rises.
template <class F>
void GridClimb(std::vector<double> &rates, double &dNegLnL, double dCap, double dTreeLen, F &&negLnL,
               int iClimbs = 4) {
  const std::size_t n = rates.size();
  if (n < 1 || n > 2 || !(dTreeLen > 0))
    return;
  const std::vector<double> g = RateGrid(dTreeLen, dCap);
  const std::size_t m = g.size(), cells = n == 1 ? m : m * m;
  std::vector<double> v(cells);
  auto point = [&](std::size_t c) {
    return n == 1 ? std::vector<double>{g[c]} : std::vector<double>{g[c / m], g[c % m]};
  };
  for (std::size_t c = 0; c < cells; ++c) {
    v[c] = negLnL(point(c));
    if (!std::isfinite(v[c]))
      v[c] = 1e300; // an impossible point: never a top
  }
  // The local tops (no neighbour, diagonals included, lower in minus ln
  // L) of the grid and of its two lattices of every other point (a decade
  // apart): a low hill on a ridge that rises to the plateau of saturated
  // rates lies on a slope of the fine grid and is a top only on a coarse
  // one (a character of the sunfish tree whose top lies at rates near 80
  // and 21 was reported on the plateau, 0.0017 lower), while other tops
  // show on the fine grid alone.
  std::vector<std::size_t> tops;
  auto addTops = [&](long step, long off) {
    std::vector<std::size_t> found;
    for (std::size_t c = 0; c < cells; ++c) {
      if (!(v[c] < 1e300))
        continue;
      const long i = static_cast<long>(n == 1 ? c : c / m), j = static_cast<long>(n == 1 ? 0 : c % m);
      if ((i - off) % step != 0 || (n == 2 && (j - off) % step != 0))
        continue;
      bool bTop = true;
      for (long di = -step; di <= step && bTop; di += step)
        for (long dj = n == 1 ? 0 : -step; dj <= (n == 1 ? 0 : step) && bTop; dj += step) {
          const long a = i + di, b = j + dj;
          if ((di == 0 && dj == 0) || a < 0 || b < 0 || a >= static_cast<long>(m) || b >= static_cast<long>(m))
            continue;
          const auto ua = static_cast<std::size_t>(a), ub = static_cast<std::size_t>(b);
          bTop = v[c] <= v[n == 1 ? ua : ua * m + ub];
        }
      if (bTop)
        found.push_back(c);
    }
    std::sort(found.begin(), found.end(), [&](std::size_t a, std::size_t b) { return v[a] < v[b]; });
    if (found.size() > static_cast<std::size_t>(iClimbs))
      found.resize(static_cast<std::size_t>(iClimbs));
    for (std::size_t c : found)
      if (std::find(tops.begin(), tops.end(), c) == tops.end())
        tops.push_back(c);
  };
  addTops(1, 0);
  addTops(2, 0);
  addTops(2, 1);
  for (std::size_t c : tops) {
    std::vector<double> r = point(c);
    double f = v[c];
    Settle(r, f, dCap, negLnL);
    Polish(r, f, dCap, negLnL, 1); // on to a bound, where the settle finds no slope left
    if (f < dNegLnL) {
      rates = r;
      dNegLnL = f;
    }
  }
  CapTogether(rates, dCap);
  dNegLnL = negLnL(rates);
}

} // namespace RatePolish
