// F84 site-pattern estimator.
#include "sitevar/mGamma.h"

#include "numeric/Minimise.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace mGamma {

Estimator::Estimator(double piA, double piG, double piC, double piU) {
  piR = piA + piG;
  piY = piC + piU;
  AG = piA * piG;
  CU = piC * piU;
  A2 = 2 * (AG + CU);
  H = 2 * (CU * piR / piY + AG * piY / piR);
  O = 2 * (CU / piY + AG / piR);
  B = 2 * piR * piY;
  C0 = 1 - A2 - B;
}

void Estimator::AddPattern(std::int32_t Ns, std::int32_t Nv, std::int32_t n, std::int32_t N) {
  Pattern p;
  p.P = static_cast<double>(Ns) / n;
  p.Q = static_cast<double>(Nv) / n;
  p.S = 1 - p.P - p.Q;
  p.N = N;
  pat.push_back(p);
}

double Estimator::SiteNegLnL(double t, double K, std::size_t i, bool bDeriv) const {
  const Pattern &p = pat[i];
  const double e1 = std::exp(-t), e2 = std::exp(-(K + 1) * t);
  const double pSame = C0 - H * e1 + B * e1 + O * e2;
  const double pTs = A2 + H * e1 - O * e2;
  if (!bDeriv) return -(p.S * std::log(pSame) + p.P * std::log(pTs) + p.Q * std::log(B * (1 - e1)));
  const double u = H * e1 - (K + 1) * O * e2;
  return -((u - B * e1) * p.S / pSame + e1 * p.Q / (1 - e1) - u * p.P / pTs);
}

double Estimator::KappaNegLnL(double K, bool bDeriv) const {
  double sum = 0;
  for (const Pattern &p : pat) {
    const double e1 = std::exp(-p.t), e2 = std::exp(-(K + 1) * p.t);
    const double pSame = C0 - H * e1 + B * e1 + O * e2;
    const double pTs = A2 + H * e1 - O * e2;
    if (bDeriv)
      sum += p.N * O * p.t * e2 * (p.P / pTs - p.S / pSame);
    else
      sum += p.N * (p.Q * std::log(B * (1 - e1)) + p.P * std::log(pTs) + p.S * std::log(pSame));
  }
  return -sum;
}

namespace {

constexpr double kTol = 1e-11, kZeps = 1e-8;
constexpr double kPassGain = 1e-6;
constexpr std::int32_t kMaxPasses = 1000;

} // namespace

bool EstimateSubstPerSite(const std::vector<std::int32_t> &Ns, const std::vector<std::int32_t> &Nv, std::int32_t n,
                          double piA, double piG, double piC, double piU, std::int32_t itmaxSite,
                          std::int32_t itmaxKappa, PatternTable &out, std::string &sErr) {
  out = PatternTable{};
  sErr.clear();
  if (Ns.size() != Nv.size() || Ns.empty() || n < 1) {
    sErr = "No site counts to estimate from.";
    return false;
  }
  // Patterns in the order of Ns, then Nv: the invariant one comes first.
  std::map<std::pair<std::int32_t, std::int32_t>, std::int32_t> count;
  for (std::size_t i = 0; i < Ns.size(); ++i) {
    if (Ns[i] < 0 || Nv[i] < 0 || Ns[i] + Nv[i] > n) {
      sErr = "Site " + std::to_string(i + 1) + " has more changes than there are comparisons.";
      return false;
    }
    ++count[{Ns[i], Nv[i]}];
  }
  for (const auto &[key, N] : count) {
    out.Ns.push_back(key.first);
    out.Nv.push_back(key.second);
    out.N.push_back(N);
  }
  out.k.assign(out.N.size(), 0.0);
  const std::size_t first = out.Ns[0] == 0 && out.Nv[0] == 0 ? 1 : 0;

  // Only variable patterns enter the likelihood.
  Estimator est(piA, piG, piC, piU);
  std::vector<std::size_t> rowOf;
  double sum1 = 0, sum2 = 0;
  for (std::size_t r = first; r < out.N.size(); ++r) {
    est.AddPattern(out.Ns[r], out.Nv[r], n, out.N[r]);
    Estimator::Pattern &p = est.pat.back();
    if (p.S >= 1) {
      est.pat.pop_back();
      continue;
    }
    rowOf.push_back(r);
    if (p.Q == 0) {
      p.Q = 0.000001; // S stays as it was
    } else {
      sum1 += p.N * p.P / p.Q;
      sum2 += p.N;
    }
    p.t = p.Q / (4 * est.piR * est.piY);
  }
  if (est.pat.empty()) {
    sErr = "No site shows a change on some branches and none on others, so there is nothing to fit.";
    return false;
  }
  if (sum2 == 0) {
    sErr = "No variable site shows a transversion, so the transition/transversion parameter cannot be estimated.";
    return false;
  }
  if (sum1 == 0) sum1 = 1;
  double K = est.piR * est.piY * sum1 / ((est.AG + est.CU) * sum2);

  // Alternate the per-pattern times and K. Both steps lower the same
  // count-weighted total, so the pass ends when the K step gains no more
  // than kPassGain on the total the time step left.
  for (out.lPasses = 1; out.lPasses <= kMaxPasses; ++out.lPasses) {
    double F = 0;
    for (std::size_t i = 0; i < est.pat.size(); ++i) {
      Estimator::Pattern &p = est.pat[i];
      double tmin = p.t;
      bool bConv = false;
      // A search that reaches its cap still hands back the best point it
      // met, which is never worse than where it started.
      F += p.N * Minimise::DBrent(
                     p.t / 2, p.t, 2, [&](double t, bool d) { return est.SiteNegLnL(t, K, i, d); }, kTol, itmaxSite,
                     kZeps, tmin, bConv, true, true);
      p.t = tmin;
    }
    double Kmin = K;
    bool bConv = false;
    const double G = Minimise::DBrent(
        K / 2, K, 1000, [&](double k, bool d) { return est.KappaNegLnL(k, d); }, kTol, itmaxKappa, kZeps, Kmin, bConv,
        true, true);
    K = Kmin;
    if (F - G <= kPassGain) {
      out.bConverged = true;
      break;
    }
  }
  if (out.lPasses > kMaxPasses) out.lPasses = kMaxPasses;

  // The alternation creeps where the site times and K move together: each
  // pass gains little, so it stops short of the joint optimum (on a single
  // pattern that F84 fits exactly, 0.2% off in K and in the ratio printed).
  // The joint optimum is the minimum over K of the profile, every time at
  // its own optimum for that K; its slope in K is then the slope of
  // KappaNegLnL at those times. The search starts where the alternation
  // ended and follows the minimum beyond the ends of its interval.
  {
    double lastK = -1, lastValue = 0;
    bool bTimesOK = true;
    // A time stays within 2, as in the alternation: a pattern beyond F84's
    // saturation would otherwise have its time run off without end.
    auto fitTimes = [&](double Kx) {
      double total = 0;
      for (std::size_t i = 0; i < est.pat.size(); ++i) {
        Estimator::Pattern &p = est.pat[i];
        double tmin = p.t;
        bool bConv = false;
        total += p.N * Minimise::DBrent(
                           1e-9, p.t, 2.0,
                           [&](double t, bool d) { return est.SiteNegLnL(t, Kx, i, d); }, kTol, itmaxSite, kZeps,
                           tmin, bConv, true, true);
        bTimesOK = bTimesOK && bConv;
        p.t = tmin;
      }
      return total;
    };
    auto profile = [&](double Kx, bool bDeriv) {
      if (Kx != lastK) {
        lastValue = fitTimes(Kx);
        lastK = Kx;
      }
      return bDeriv ? est.KappaNegLnL(Kx, true) : lastValue;
    };
    constexpr double kMinK = 1e-6, kMaxK = 1000;
    bool bConv = false;
    for (int round = 0; round < 20; ++round) {
      const double lo = std::max(kMinK, K / 4), hi = std::min(kMaxK, K * 4);
      double Kmin = K;
      bTimesOK = true;
      Minimise::DBrent(lo, K, hi, profile, kTol, std::max<std::int32_t>(itmaxKappa, 100), kZeps, Kmin, bConv, true,
                       true);
      K = Kmin;
      // A minimum at an end of the interval lies beyond it, unless the end
      // is the bound of K itself.
      const bool bAtLo = K <= lo * (1 + 1e-6) && lo > kMinK, bAtHi = K >= hi * (1 - 1e-6) && hi < kMaxK;
      if (!bAtLo && !bAtHi) break;
    }
    out.bConverged = bConv && bTimesOK;
  }

  const double Y = (K + 1) * est.O + est.B - est.H;
  for (std::size_t i = 0; i < est.pat.size(); ++i) {
    const Estimator::Pattern &p = est.pat[i];
    double tmin = p.t;
    bool bConv = false;
    Minimise::DBrent(
        p.t / 2, p.t, 5 * p.t, [&](double t, bool d) { return est.SiteNegLnL(t, K, i, d); }, kTol, itmaxSite, kZeps,
        tmin, bConv, true, true);
    out.k[rowOf[i]] = tmin * Y;
  }
  out.dK = K;
  out.dTTR = ((K / est.piY + 1) * est.CU + (K / est.piR + 1) * est.AG) / (est.piR * est.piY);
  return true;
}

} // namespace mGamma
