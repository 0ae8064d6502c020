// The least-squares composite model: F84 and TN93 objectives and the
// estimation scheme of all three models.
#include "distance/mLSComposite3.h"

#include <algorithm>
#include <cmath>

#include "distance/CompositeFit.h"
#include "distance/mGenDist.h"
#include "numeric/Minimise.h"

namespace mLSComposite3 {

void State::Resize(int32_t n, bool bGTR) {
  lNumPair = n;
  const auto N = static_cast<size_t>(n);
  for (auto *v : {&dPropTs, &dPropTsAG, &dPropTsCU, &dPropTv, &dPropSame, &dPairB})
    v->assign(N, 0.0);
  bPairFailed.assign(N, 0);
  dPairPi.assign(bGTR ? N : 0, {});
  dPairObs.assign(bGTR ? N : 0, {});
  dPoolF = {};
}

void State::SetFrequencies(double piA, double piG, double piC, double piU) {
  dPiA = piA, dPiG = piG, dPiC = piC, dPiU = piU;
  dPiR = piA + piG;
  dPiY = piC + piU;
  dPiAG = piA * piG;
  dPiCU = piC * piU;
  dPiRY = dPiR * dPiY;
  dF84A = 2 * (dPiCU + dPiAG);
  dF84B = 2 * (dPiCU * dPiR / dPiY + dPiAG * dPiY / dPiR);
  dF84C = 2 * (dPiCU / dPiY + dPiAG / dPiR);
}

double State::SSF84Pair(double b, double dK, int32_t i, bool bSlope) const {
  const double e = std::exp(-b), f = std::exp(-b * (dK + 1));
  const double rP = dPropTs[i] - (dF84A + dF84B * e - dF84C * f);
  const double rQ = dPropTv[i] - 2 * dPiRY * (1 - e);
  if (!bSlope)
    return rP * rP + rQ * rQ;
  return 2 * rP * (dF84B * e - (dK + 1) * dF84C * f) - 4 * dPiRY * rQ * e;
}

double State::SSF84K(double dK, bool bSlope) const {
  double sum = 0;
  for (int32_t i = 0; i < lNumPair; ++i) {
    const double b = dPairB[i];
    const double e = std::exp(-b), f = std::exp(-b * (dK + 1));
    const double rP = dPropTs[i] - (dF84A + dF84B * e - dF84C * f);
    if (bSlope) {
      sum -= 2 * rP * dF84C * b * f;
    } else {
      const double rQ = dPropTv[i] - 2 * dPiRY * (1 - e);
      sum += rP * rP + rQ * rQ;
    }
  }
  return sum;
}

namespace {

struct TN93E {
  double e, eR, eY, r1, r2, rQ;
};

TN93E TN93Res(const State &st, double b, int32_t i) {
  TN93E t;
  t.e = std::exp(-2 * b);
  t.eR = std::exp(-2 * b * st.dRateR);
  t.eY = std::exp(-2 * b * st.dRateY);
  t.r1 = st.dPropTsAG[i] - 2 * st.dPiAG / st.dPiR * (st.dPiR + st.dPiY * t.e - t.eR);
  t.r2 = st.dPropTsCU[i] - 2 * st.dPiCU / st.dPiY * (st.dPiY + st.dPiR * t.e - t.eY);
  t.rQ = st.dPropTv[i] - 2 * st.dPiRY * (1 - t.e);
  return t;
}

} // namespace

double State::SSTN93Pair(double b, int32_t i, bool bSlope) const {
  const TN93E t = TN93Res(*this, b, i);
  if (!bSlope)
    return t.r1 * t.r1 + t.r2 * t.r2 + t.rQ * t.rQ;
  return -8 * t.r1 * (dPiAG / dPiR) * (dRateR * t.eR - dPiY * t.e) -
         8 * t.r2 * (dPiCU / dPiY) * (dRateY * t.eY - dPiR * t.e) - 8 * dPiRY * t.rQ * t.e;
}

double State::SSTN93K(const std::vector<double> &x) {
  dRateR = dPiR * x[0] + dPiY;
  dRateY = dPiR + dPiY * x[1];
  double sum = 0;
  for (int32_t i = 0; i < lNumPair; ++i) {
    if (!Estimable(i))
      continue;
    const TN93E t = TN93Res(*this, dPairB[i], i);
    sum += t.r1 * t.r1 + t.r2 * t.r2 + t.rQ * t.rQ;
  }
  return sum;
}

namespace {

constexpr double kTol = 1e-11, kZeps = 1e-8;

// One GTR pass over the usable pairs: each pair's distance by Brent's
// search in (d/2, d, hi * d) with the eigen system of its composition.
double GTRPairPass(State &st, double hi, std::vector<double> &dOut) {
  double t = 0;
  for (int32_t i = 0; i < st.lNumPair; ++i) {
    if (st.bPairFailed[i])
      continue;
    EigenSystem es;
    if (!GetGTREigenSystem(st.dPairPi[i], st.dGTRRate, es)) {
      // Nothing is computed on a failed decomposition: the pair keeps its
      // distance and is counted for the report.
      ++st.lEigenFailures;
      dOut[i] = st.dPairB[i];
      continue;
    }
    const double d = st.dPairB[i];
    double x = d;
    bool bConv = false;
    t += Minimise::Brent(
        d / 2, d, hi * d, [&](double dd) { return st.SSGTRPair(dd, i, es); }, kTol, 100, kZeps, x, &bConv);
    dOut[i] = x;
  }
  return t;
}

void RunGTR(State &st, int32_t lMaxIterAll, SchemeResult &res) {
  for (int32_t i = 0; i < st.lNumPair; ++i) {
    if (st.bPairFailed[i] || !st.Estimable(i))
      continue;
    if (st.dPropTv[i] == 0)
      st.dPropTv[i] = 0.000001;
    st.dPairB[i] = mGenDist::CalcF84DistFromProp(st.dPropTs[i], st.dPropTv[i], st.dPiR, st.dPiY, st.dPiAG,
                                                 st.dPiCU, st.dPiRY, st.dPiR * st.dPiR, st.dPiY * st.dPiY,
                                                 st.dPiRY * st.dPiRY);
  }
  MatB::DblMatrix F(4, std::vector<double>(4));
  for (int a = 0; a < 4; ++a)
    for (int b = 0; b < 4; ++b)
      F[a][b] = st.dPoolF[a][b];
  GTRStartRatesFromPool(F, st.dPiG, st.dPiC, st.dPiU, st.dGTRRate);
  st.dGTRRate[5] = 0;
  // The distances at their best for the start rates, then the rates and
  // the distances together.
  GTRPairPass(st, 5, st.dPairB);
  const GTRFitOutcome f = FitGTRJoint(st, lMaxIterAll);
  res.lCycles = f.lIter;
  res.bCapped = f.bCapped;
  res.dSS = f.dSS;
  res.bAtBound = f.bAtBound;
  res.lPairsNotFitted = f.lPairsAtBound;
  res.vNotFitted = f.vAtBound;
  // The fitted times are in units of the C<->U rate: each becomes expected
  // substitutions per site at the mean rate of its pair's composition. A
  // pair held at the bound is reported at the bound, and so is a pair that
  // comes out beyond it (its time at rates that have run to their bound,
  // where every change but C<->U is saturated).
  res.dDist = st.dPairB;
  std::vector<char> bHeld(static_cast<size_t>(st.lNumPair), 0);
  for (int32_t k : f.vAtBound)
    bHeld[static_cast<size_t>(k)] = 1;
  for (int32_t i = 0; i < st.lNumPair; ++i) {
    if (st.bPairFailed[i] || bHeld[static_cast<size_t>(i)])
      continue;
    res.dDist[i] = st.dPairB[i] * GTRMeanRate(st.dPairPi[i], st.dGTRRate);
    if (res.dDist[i] > kGTRDistMax) {
      res.dDist[i] = kGTRDistMax;
      res.vNotFitted.push_back(i);
    }
  }
  std::sort(res.vNotFitted.begin(), res.vNotFitted.end());
  res.lPairsNotFitted = static_cast<int32_t>(res.vNotFitted.size());
  res.vK = st.dGTRRate;
}

} // namespace

void RunScheme(State &st, uint8_t ModelID, int32_t lMaxIterPair, int32_t lMaxIterAll, bool bQuery,
               SchemeResult &res) {
  res = SchemeResult{};
  if (lMaxIterAll < 1)
    lMaxIterAll = 1;
  if (ModelID > 1) {
    RunGTR(st, lMaxIterAll, res);
    return;
  }
  const CompositeFit::StateFit f = CompositeFit::FitState(st, ModelID, CompositeFit::Criterion::LeastSquares,
                                                          0.000001, false, lMaxIterPair, lMaxIterAll);
  res.lCycles = f.oc.lCycles;
  res.bCapped = f.oc.bCapped;
  res.dSS = f.oc.dValue;
  res.lPairsNotFitted = f.oc.lPairsNotFitted;
  res.vNotFitted = f.oc.vNotFitted;
  res.bAtBound = f.oc.bAtBound;
  res.dDist = f.dDist;
  res.dK = f.theta[0];
  if (ModelID != 0)
    res.vK = {f.theta[0], f.theta[1], res.dSS}; // TN93: k1, k2 and the criterion there
}

} // namespace mLSComposite3
