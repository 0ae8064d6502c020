// The fit shared by the composite distances (maximum composite likelihood
// and least squares, F84 and TN93): every pair keeps its own branch
// parameter b, the model's rate parameters (K for F84; k1 and k2 for TN93)
// are shared by all pairs, and the sum over the pairs of each pair's
// criterion (minus its log-likelihood, or its squared residuals) is
// minimised.
//
// Alternating a line search over every b with a search over the shared
// parameters at fixed b crawls: b and the shared parameters are tied along
// a narrow ridge (for close pairs the expected transitions grow with their
// product), so each alternation gains little and a stop rule on that gain
// ends far from the optimum. Here every cycle fits each pair's b exactly
// (Newton's method in b, bracketed) and then takes a Newton step for the
// shared parameters on the profile, the criterion with every b at its
// optimum: its slope is the sum of the pairs' slopes and its curvature the
// sum of each pair's Schur complement (the shared block less what b
// absorbs). Steps that do not lower the profile are halved. The cycles stop
// when the shared parameters change by less than 1e-10 of their size, so a
// single pair (whose fit is exact) reproduces its pairwise F84 or TN93
// distance to rounding.
//
// The pairs are processed in fixed chunks through the task pool; each
// chunk's sums are added in chunk order, so the result does not depend on
// the number of threads.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace CompositeFit {

enum class Criterion : uint8_t { Likelihood, LeastSquares };

// One pair's observed proportions. F84: w = (transitions, transversions,
// identical, -); TN93: (A-G, C-U, transversions, identical).
struct PairObs {
  std::array<double, 4> w{};
};

struct Problem {
  uint8_t byteModel = 0; // 0 F84, 1 TN93
  Criterion crit = Criterion::Likelihood;
  double dPiA = 0, dPiG = 0, dPiC = 0, dPiU = 0;
  std::vector<PairObs> obs; // the pairs that take part
};

struct Outcome {
  int32_t lCycles = 0;
  bool bCapped = false;        // the cycle cap was reached before convergence
  double dValue = 0;           // the criterion summed over the pairs at the end
  int32_t lPairsNotFitted = 0; // pairs whose b search did not converge
  std::vector<int32_t> vNotFitted; // those pairs, as positions in Problem::obs
  bool bAtBound = false;       // a shared parameter ended at kThetaMax (no transversions)
};

// Upper bound of the shared parameters: pairs without transversions drive
// them to infinity, while their distances stay finite.
constexpr double kThetaMax = 1e6;

// Fits b (one per pair of p.obs, in: start values > 0, out: the fit) and
// theta (in: start values, out: the fit; K in theta[0] for F84, k1 and k2
// for TN93; kept at 0 or above) in at most lMaxCycles cycles.
// lMaxIterPair caps each pair's search in b.
Outcome Fit(const Problem &p, std::vector<double> &b, std::array<double, 2> &theta, int32_t lMaxIterPair,
            int32_t lMaxCycles);

// Expected substitutions per unit of b: F84 2 piR piY + A + K C; TN93
// 4 (piA piG k1 + piC piU k2 + piR piY).
double Multiplier(const Problem &p, const std::array<double, 2> &theta);

// Report lines (CR LF ended) on pairs whose b did not converge, named by
// their labels ("1..3"), and on a shared parameter at its bound; empty
// when neither happened.
std::string Notes(const std::vector<std::string> &vNotFitted, bool bAtBound);

// The labels ("1..3") of a fit's pairs not fitted, vPairs giving each
// pair's state index and ij the sequences of every state pair.
std::vector<std::string> PairLabels(const std::vector<int32_t> &vPairs,
                                    const std::vector<std::pair<int32_t, int32_t>> &ij);

// The estimable pairs of a model state (mMLComposite::State or
// mLSComposite3::State: frequencies, per-pair proportions, dPairB,
// Estimable(i)) packed for Fit, with their indices in idx and their
// current b in b.
template <class St>
Problem PackPairs(const St &st, uint8_t byteModel, Criterion crit, std::vector<int32_t> &idx, std::vector<double> &b) {
  Problem p;
  p.obs.reserve(static_cast<std::size_t>(st.lNumPair));
  idx.reserve(static_cast<std::size_t>(st.lNumPair));
  b.reserve(static_cast<std::size_t>(st.lNumPair));
  p.byteModel = byteModel;
  p.crit = crit;
  p.dPiA = st.dPiA, p.dPiG = st.dPiG, p.dPiC = st.dPiC, p.dPiU = st.dPiU;
  idx.clear();
  b.clear();
  for (int32_t i = 0; i < st.lNumPair; ++i) {
    if (!st.Estimable(i))
      continue;
    PairObs o;
    if (byteModel == 0)
      o.w = {st.dPropTs[i], st.dPropTv[i], st.dPropSame[i], 0};
    else
      o.w = {st.dPropTsAG[i], st.dPropTsCU[i], st.dPropTv[i], st.dPropSame[i]};
    p.obs.push_back(o);
    idx.push_back(i);
    b.push_back(st.dPairB[i]);
  }
  return p;
}

// A fit of a model state: the outcome, the shared parameters and every
// pair's distance (0 for the pairs that are not estimable).
struct StateFit {
  Outcome oc;                      // oc.vNotFitted: indices of the state's pairs
  std::array<double, 2> theta{};
  std::vector<double> dDist;
};

// Start values, fit and distances of a model state. Start values: each
// estimable pair's b = its transversion proportion / (4 piR piY), a pair
// without transversions seeded with dFloorTv instead (its proportions stay
// as observed); the shared parameters from the pairs' transition /
// transversion ratios (F84: K = piR piY S / (piA piG + piC piU) / cnt, S
// the sum of the ratios, taken as 1 when it is 0 and bZeroSumIsOne; TN93:
// k1 = piR piY S1 / (piA piG) / cnt, k2 = piR piY S2 / (piC piU) / cnt),
// 100 when no pair has a transversion. dPairB receives the fitted b, and
// dKF84 (F84) or dRateR and dRateY (TN93) the fitted shared parameters.
template <class St>
StateFit FitState(St &st, uint8_t byteModel, Criterion crit, double dFloorTv, bool bZeroSumIsOne, int32_t lMaxIterPair,
                  int32_t lMaxCycles) {
  double S1 = 0, S2 = 0;
  int32_t cnt = 0;
  for (int32_t i = 0; i < st.lNumPair; ++i) {
    if (!st.Estimable(i))
      continue;
    const double tv = st.dPropTv[i];
    if (tv != 0) {
      S1 += (byteModel == 0 ? st.dPropTs[i] : st.dPropTsAG[i]) / tv;
      S2 += st.dPropTsCU[i] / tv;
      ++cnt;
    }
    st.dPairB[i] = (tv != 0 ? tv : dFloorTv) / (4 * st.dPiRY);
  }
  StateFit f;
  if (byteModel == 0) {
    if (S1 == 0 && bZeroSumIsOne)
      S1 = 1;
    f.theta = {cnt > 0 ? st.dPiRY * S1 / (st.dPiCU + st.dPiAG) / cnt : 100, 0};
  } else {
    f.theta = {100, 100};
    if (cnt > 0)
      f.theta = {st.dPiRY * S1 / st.dPiAG / cnt, st.dPiRY * S2 / st.dPiCU / cnt};
  }
  std::vector<int32_t> idx;
  std::vector<double> b;
  const Problem p = PackPairs(st, byteModel, crit, idx, b);
  f.oc = Fit(p, b, f.theta, lMaxIterPair, lMaxCycles);
  const double M = Multiplier(p, f.theta);
  f.dDist.assign(static_cast<std::size_t>(st.lNumPair), 0.0);
  for (std::size_t k = 0; k < idx.size(); ++k) {
    st.dPairB[idx[k]] = b[k];
    f.dDist[idx[k]] = M * b[k];
  }
  for (auto &k : f.oc.vNotFitted)
    k = idx[static_cast<std::size_t>(k)];
  if (byteModel == 0) {
    st.dKF84 = f.theta[0];
  } else {
    st.dRateR = st.dPiR * f.theta[0] + st.dPiY;
    st.dRateY = st.dPiY * f.theta[1] + st.dPiR;
  }
  return f;
}

} // namespace CompositeFit
