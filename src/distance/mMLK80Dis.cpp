#include "distance/mMLK80Dis.h"

#include <cmath>
#include <limits>

namespace mMLK80Dis {

namespace {

// Expected transition and transversion proportions under K80 with d
// substitutions per site and ratio kappa (alpha / beta).
void Expected(double d, double kappa, double &pts, double &ptv) {
  const double e1 = std::exp(-4 * d / (kappa + 2));
  const double e2 = std::exp(-2 * (kappa + 1) * d / (kappa + 2));
  pts = 0.25 + 0.25 * e1 - 0.5 * e2;
  ptv = 0.5 - 0.5 * e1;
}

double LnL(double P, double Q, double d, double kappa) {
  double pts, ptv;
  Expected(d, kappa, pts, ptv);
  const double psame = 1 - pts - ptv;
  auto term = [](double w, double p) {
    if (w <= 0)
      return 0.0;
    if (p <= 0)
      return -std::numeric_limits<double>::infinity();
    return w * std::log(p);
  };
  return term(P, pts) + term(Q, ptv) + term(1 - P - Q, psame);
}

// Golden-section search for the maximum of f on [a, b].
template <class F> double GoldenMax(F f, double a, double b) {
  const double g = (std::sqrt(5.0) - 1) / 2;
  double x1 = b - g * (b - a), x2 = a + g * (b - a);
  double f1 = f(x1), f2 = f(x2);
  for (int it = 0; it < 200 && (b - a) > 1e-10 * (1 + std::fabs(a) + std::fabs(b)); ++it) {
    if (f1 < f2) {
      a = x1;
      x1 = x2;
      f1 = f2;
      x2 = a + g * (b - a);
      f2 = f(x2);
    } else {
      b = x2;
      x2 = x1;
      f2 = f1;
      x1 = b - g * (b - a);
      f1 = f(x1);
    }
  }
  return (a + b) / 2;
}

} // namespace

double CalcMLK80Dist(double P, double Q, int32_t, double &kappa, double &dTol, bool bExpected, double &dExpP,
                     double &dExpQ) {
  kappa = 4;
  if (P == 0 && Q == 0)
    return 0;
  double d = 0.1;
  double lnL = LnL(P, Q, d, kappa);
  for (int round = 0; round < 500; ++round) {
    d = GoldenMax([&](double x) { return LnL(P, Q, x, kappa); }, 0.0, 9.0);
    // The kappa search works on its logarithm: the likelihood is flat in
    // kappa over orders of magnitude.
    const double lk = GoldenMax([&](double x) { return LnL(P, Q, d, std::exp(x)); }, std::log(0.01),
                                std::log(1000.0));
    kappa = std::exp(lk);
    const double lnNew = LnL(P, Q, d, kappa);
    const bool bDone = !(lnNew - lnL >= dTol);
    lnL = lnNew;
    if (bDone)
      break;
  }
  if (bExpected)
    Expected(d, kappa, dExpP, dExpQ);
  return d;
}

} // namespace mMLK80Dis
