#include "distance/mMLK80Dis.h"

#include <cmath>
#include <limits>

#include "numeric/Minimise.h"

namespace mMLK80Dis {

namespace {

// Expected transition and transversion proportions under K80.
void Expected(double d, double kappa, double &pts, double &ptv) {
  const double w = kappa + 2;
  const double e1 = std::exp(-4 * d / w);
  pts = 0.25 + 0.25 * e1 - 0.5 * std::exp(-2 * (kappa + 1) * d / w);
  ptv = 0.5 - 0.5 * e1;
}

double Term(double w, double p) { return w == 0 ? 0.0 : w * std::log(p); }

} // namespace

double NegLnLK80(double kappa, double d, double sTs, double sTv, double sAll) {
  double pts, ptv;
  Expected(d, kappa, pts, ptv);
  return -(Term(sTs, pts) + Term(sTv, ptv) + Term(sAll - sTs - sTv, 1 - pts - ptv));
}

double BrentKappa(double ax, double bx, double cx, double d, double sTs, double sTv, double sAll, double &xmin,
                  int32_t itmax, double tol) {
  return Minimise::Brent(
      ax, bx, cx, [&](double k) { return NegLnLK80(k, d, sTs, sTv, sAll); }, tol, itmax, 1e-10, xmin);
}

double BrentDist(double ax, double bx, double cx, double kappa, double sTs, double sTv, double sAll, double &xmin,
                 int32_t itmax, double tol) {
  return Minimise::Brent(
      ax, bx, cx, [&](double d) { return NegLnLK80(kappa, d, sTs, sTv, sAll); }, tol, itmax, 1e-10, xmin);
}

double CalcMLK80Dist(double sTs, double sTv, double sAll, double &kappa, double &dTol, bool bExpected, double &dPExp,
                     double &dQExp, bool *pbCapped) {
  if (pbCapped)
    *pbCapped = false;
  if (sTs == 0 && sTv == 0) {
    if (bExpected)
      dPExp = dQExp = 0;
    return 0;
  }
  const double P = sTs / sAll, Q = sTv / sAll;
  const double a = 1 - 2 * P - Q, b = 1 - 2 * Q;
  if (a > 0) {
    // In x = exp(-4 d / (kappa + 2)) and y = exp(-2 (kappa + 1) d / (kappa +
    // 2)) the expected proportions are linear (P = 1/4 + x/4 - y/2, Q =
    // (1 - x) / 2) and kappa >= 0 is y <= sqrt(x): the log-likelihood is
    // concave on a convex set. Its free maximum is x = b, y = a; when that
    // lies outside (a^2 >= b), the maximum is on the edge y = sqrt(x), where
    // the log-likelihood (2 sTs + sTv) ln(1 - y) + (sTv + 2 sSame) ln(1 + y)
    // + const is largest at y = a.
    if (a * a >= b) {
      kappa = 0;
      if (bExpected)
        dPExp = (1 - a) * (1 - a) / 4, dQExp = (1 - a * a) / 2;
      return -std::log(a);
    }
    kappa = Q > 0 ? 2 * std::log(a) / std::log(b) - 1 : std::numeric_limits<double>::infinity();
    if (bExpected)
      dPExp = P, dQExp = Q;
    return -0.5 * std::log(a) - 0.25 * std::log(b);
  }
  kappa = 4;
  double d = 0;
  double lnL0 = -BrentDist(1e-10, 2, 5, kappa, sTs, sTv, sAll, d, 200, 1e-6);
  for (int32_t cycle = 0;; ++cycle) {
    // Each cycle that goes on has raised the likelihood by more than dTol;
    // at saturation d grows without a maximum, so the cycles are capped.
    if (cycle == kMaxCycles) {
      if (pbCapped)
        *pbCapped = true;
      break;
    }
    double k = kappa;
    const double lnL1 = -BrentKappa(kappa / 2, kappa, 2 * kappa, d, sTs, sTv, sAll, k, 200, 1e-6);
    kappa = k;
    if (lnL1 - lnL0 < dTol)
      break;
    lnL0 = -BrentDist(d / 3, d, 2 * d, kappa, sTs, sTv, sAll, d, 200, 1e-6);
    if (lnL0 - lnL1 <= dTol)
      break;
  }
  if (bExpected)
    Expected(d, kappa, dPExp, dQExp);
  return d;
}

} // namespace mMLK80Dis
