// The composite likelihood model: objectives, start values, alternation
// cycles and final distances.
#include "distance/mMLComposite.h"

#include <cmath>

#include "distance/CompositeFit.h"
#include "numeric/Minimise.h"

namespace mMLComposite {

void State::Resize(int32_t n) {
  lNumPair = n;
  const auto N = static_cast<size_t>(n);
  for (auto *v : {&dPropTs, &dPropTsAG, &dPropTsCU, &dPropTv, &dPropSame, &dPairB})
    v->assign(N, 0.0);
  iNoOverlap.assign(N, 0);
}

void State::SetFrequencies(double piA, double piG, double piC, double piU) {
  dPiA = piA, dPiG = piG, dPiC = piC, dPiU = piU;
  dPiR = piA + piG;
  dPiY = piC + piU;
  dPiAG = piA * piG;
  dPiCU = piC * piU;
  dPiRY = dPiR * dPiY;
  dF84A = 2 * (dPiAG + dPiCU);
  dF84B = 2 * (dPiCU * dPiR / dPiY + dPiAG * dPiY / dPiR);
  dF84C = 2 * (dPiCU / dPiY + dPiAG / dPiR);
  dF84D = 1 - dF84A - 2 * dPiRY;
}

void State::SetProportions(int64_t k, const std::array<std::array<double, 4>, 4> &S, double m) {
  dPropTsAG[k] = S[1][0] / m;
  dPropTsCU[k] = S[3][2] / m;
  dPropTs[k] = dPropTsAG[k] + dPropTsCU[k];
  dPropTv[k] = (S[2][0] + S[3][0] + S[2][1] + S[3][1]) / m;
  dPropSame[k] = 1 - dPropTs[k] - dPropTv[k];
}

namespace {

// TN93 probabilities of one pair at b.
struct TN93P {
  double e, eR, eY, fR, fY, P1, P2, Q, P0;
};

TN93P TN93Probs(const State &st, double b, bool bGuard) {
  TN93P t;
  t.e = std::exp(-2 * b);
  t.eR = std::exp(-2 * b * st.dRateR);
  t.eY = std::exp(-2 * b * st.dRateY);
  t.fR = st.dPiR + st.dPiY * t.e - t.eR;
  t.fY = st.dPiY + st.dPiR * t.e - t.eY;
  if (bGuard) {
    if (t.fR < 0)
      t.fR = std::fabs(t.fR) / 2;
    if (t.fY < 0)
      t.fY = std::fabs(t.fY) / 2;
  }
  t.P1 = 2 * st.dPiAG / st.dPiR * t.fR;
  t.P2 = 2 * st.dPiCU / st.dPiY * t.fY;
  t.Q = 2 * st.dPiRY * (1 - t.e);
  t.P0 = 1 - t.P1 - t.P2 - t.Q;
  return t;
}

double TN93LnL(const State &st, int32_t i, const TN93P &t) {
  return st.dPropTsAG[i] * std::log(t.P1) + st.dPropTsCU[i] * std::log(t.P2) + st.dPropTv[i] * std::log(t.Q) +
         st.dPropSame[i] * std::log(t.P0);
}

} // namespace

double State::NegLnLTN93K(const std::vector<double> &x) {
  dRateR = dPiR * x[0] + dPiY;
  dRateY = dPiY * x[1] + dPiR;
  double sum = 0;
  for (int32_t i = 0; i < lNumPair; ++i) {
    if ((bExcludeNoOverlap && iNoOverlap[i] != 0) || dPropSame[i] >= 1)
      continue;
    sum += TN93LnL(*this, i, TN93Probs(*this, dPairB[i], !bExcludeNoOverlap));
  }
  return -sum;
}

double State::NegLnLTN93Pair(double b, int32_t i, bool bSlope) const {
  if (b < 0.0001)
    b = 0.0001;
  const TN93P t = TN93Probs(*this, b, false);
  if (!bSlope)
    return -TN93LnL(*this, i, t);
  const double MR = dRateR * t.eR - dPiY * t.e, MY = dRateY * t.eY - dPiR * t.e;
  return -(2 * (dPropTsAG[i] * MR / t.fR + dPropTsCU[i] * MY / t.fY + dPropTv[i] * t.e / (1 - t.e)) -
           4 * dPropSame[i] * (dPiAG / dPiR * MR + dPiCU / dPiY * MY + dPiRY * t.e) / t.P0);
}

double State::NegLnLF84Pair(double b, double dK, int32_t i, bool bSlope) const {
  const double e = std::exp(-b), f = std::exp(-b * (dK + 1));
  const double Q = 2 * dPiRY * (1 - e), P = dF84A + dF84B * e - dF84C * f;
  const double P0 = dF84D - dF84B * e + 2 * dPiRY * e + dF84C * f;
  if (!bSlope)
    return -(dPropTs[i] * std::log(P) + dPropTv[i] * std::log(Q) + dPropSame[i] * std::log(P0));
  const double u = dF84B * e - (dK + 1) * dF84C * f;
  return -((u - 2 * dPiRY * e) * dPropSame[i] / P0 + dPropTv[i] * e / (1 - e) - u * dPropTs[i] / P);
}

double State::NegLnLF84K(double dK, bool bSlope) const {
  double sum = 0;
  for (int32_t i = 0; i < lNumPair; ++i) {
    if ((bExcludeNoOverlap && iNoOverlap[i] != 0) || dPropSame[i] >= 1)
      continue;
    const double b = dPairB[i];
    const double e = std::exp(-b), f = std::exp(-b * (dK + 1));
    const double P = dF84A + dF84B * e - dF84C * f;
    const double P0 = dF84D - dF84B * e + 2 * dPiRY * e + dF84C * f;
    if (!bSlope)
      sum += dPropTs[i] * std::log(P) + dPropTv[i] * std::log(2 * dPiRY * (1 - e)) + dPropSame[i] * std::log(P0);
    else
      sum += dPropTs[i] * dF84C * b * f / P - dPropSame[i] * dF84C * b * f / P0;
  }
  return -sum;
}

double State::DBrentPair(double ax, double bx, double cx, double &xmin, bool &bConverged, int32_t lPair, double tol,
                         int32_t itmax, double zeps) const {
  return Minimise::DBrent(
      ax, bx, cx, [&](double b, bool s) { return NegLnLTN93Pair(b, lPair, s); }, tol, itmax, zeps, xmin, bConverged,
      true);
}

double State::DBrentPairPar(double ax, double bx, double cx, double &xmin, bool &bConverged, double dK,
                            int32_t lPair, double tol, int32_t itmax, double zeps) const {
  return Minimise::DBrent(
      ax, bx, cx, [&](double b, bool s) { return NegLnLF84Pair(b, dK, lPair, s); }, tol, itmax, zeps, xmin,
      bConverged, true);
}

double State::DBrentAll(double ax, double bx, double cx, double &xmin, bool &bConverged, double tol, int32_t itmax,
                        double zeps) const {
  return Minimise::DBrent(
      ax, bx, cx, [&](double k, bool s) { return NegLnLF84K(k, s); }, tol, itmax, zeps, xmin, bConverged, true);
}

int32_t State::SimplexMin(int32_t n, std::vector<double> &xOut, std::vector<std::vector<double>> &P,
                          std::vector<double> &y, double alpha, double beta, double ftol, int32_t itmax) {
  return Minimise::Simplex(
      n, xOut, P, y, [&](const std::vector<double> &x) { return NegLnLTN93K(x); }, alpha, beta, ftol, itmax);
}

double TTRF84(const State &st, double dK) {
  return (st.dPiAG * (1 + dK / st.dPiR) + st.dPiCU * (1 + dK / st.dPiY)) / st.dPiRY;
}

void RunScheme(State &st, uint8_t byteModel, int32_t lMaxIterPair, int32_t lMaxIter, bool bQuery,
               SchemeResult &res) {
  res = SchemeResult{};
  if (lMaxIter < 1)
    lMaxIter = 1;
  const uint8_t model = byteModel == 0 ? 0 : 1;
  const CompositeFit::StateFit f =
      CompositeFit::FitState(st, model, CompositeFit::Criterion::Likelihood,
                             model == 0 && !bQuery ? 0.0001 : 0.000001, model == 0 && !bQuery, lMaxIterPair, lMaxIter);
  res.lCycles = f.oc.lCycles;
  res.bCapped = f.oc.bCapped;
  res.dTotal = f.oc.dValue;
  res.lPairsNotFitted = f.oc.lPairsNotFitted;
  res.vNotFitted = f.oc.vNotFitted;
  res.bAtBound = f.oc.bAtBound;
  res.bConverged = !f.oc.bCapped && f.oc.lPairsNotFitted == 0;
  res.dDist = f.dDist;
  res.dK = f.theta[0];
  if (model != 0)
    res.vK = {f.theta[0], f.theta[1], res.dTotal}; // TN93: k1, k2 and the criterion there
}

} // namespace mMLComposite
