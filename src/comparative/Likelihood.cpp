#include "comparative/Likelihood.h"
#include "comparative/DataFault.h"

#include "comparative/PruneTree.h"
#include "comparative/RatePolish.h"
#include "numeric/Minimise.h"
#include "platform/Progress.h"
#include "util/ErrHandler.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace Likelihood {

namespace {

using Mat2 = std::array<double, 4>;

// The working state of one fit: the flattened tree, the distinct site
// patterns with their counts, the root frequencies, and the progress sink,
// asked for Cancel at every evaluation.
struct Fit {
  PruneTree::Flat tree;
  std::vector<std::vector<std::uint8_t>> vPattern; // one state per OTU
  std::vector<int32_t> lPatCount;
  double dFreq[2] = {0.5, 0.5};
  double dTreeLen = 0;
  double dCap = 1e300; // RatePolish::RateCap of the tree
  double dUnit = 1;    // PruneTree::ToFittingUnits: rates found times this are per unit of the tree as read
  std::vector<Mat2> P;
  std::vector<std::array<double, 2>> work;
  Progress *pProgress = nullptr;
};

void CheckCancel(const Fit &f) {
  if (f.pProgress && f.pProgress->Cancelled())
    ErrHandler::Raise(ErrHandler::errCancel, "Likelihood", "Cancelled by the user.");
}

std::unordered_map<std::string, int32_t> SeqIndex(const std::vector<std::string> &sSeqName, int32_t n) {
  std::unordered_map<std::string, int32_t> dic;
  for (int32_t i = 0; i < n; ++i)
    if (!dic.emplace(sSeqName[static_cast<std::size_t>(i)], i).second)
      RaiseDataFault(457, "Likelihood", "The sequence name " + sSeqName[static_cast<std::size_t>(i)] +
                                               " occurs more than once.");
  return dic;
}

// States 0 and 1, and in the joint fits kAnyState (a gap or missing
// value); anything else is refused naming the sequence and the site.
void CheckStates(const std::vector<std::vector<std::uint8_t>> &m, int32_t nOTU, int32_t nSite,
                 const std::vector<std::string> &sSeqName, bool bAnyState) {
  for (int32_t i = 0; i < nOTU; ++i)
    for (int32_t j = 0; j < nSite; ++j) {
      const std::uint8_t s = m[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
      if (s <= 1 || (bAnyState && s == PruneTree::kAnyState))
        continue;
      const std::string sWhere = "Sequence " + sSeqName[static_cast<std::size_t>(i)];
      const std::string sSite = " at site " + std::to_string(j + 1);
      if (s == PruneTree::kAnyState)
        RaiseDataFault(ErrHandler::errSubscript, "Likelihood",
                       sWhere + " has a gap or missing value" + sSite + "; each character needs a state here.");
      RaiseDataFault(ErrHandler::errSubscript, "Likelihood",
                     sWhere + " holds a third symbol \"" + std::string(1, static_cast<char>(s)) + "\"" + sSite +
                         "; only two states are allowed.");
    }
}

// Builds the flattened tree, the patterns and their counts, and the tree
// length; a tree of length 0 cannot be fitted.
void Prepare(Fit &f, const std::vector<std::vector<std::uint8_t>> &m, const std::vector<std::string> &sSeqName,
             int32_t nOTU, int32_t nSite, const MyNode &oRoot, bool bAnyState) {
  CheckStates(m, nOTU, nSite, sSeqName, bAnyState);
  f.tree = PruneTree::Build(oRoot, SeqIndex(sSeqName, nOTU));
  f.dUnit = PruneTree::ToFittingUnits(f.tree);
  f.dTreeLen = PruneTree::TreeLength(f.tree);
  f.dCap = RatePolish::RateCap(f.tree);
  if (!(f.dTreeLen > 0))
    RaiseDataFault(ErrHandler::errDivisionByZero, "Likelihood",
                      "The tree's branch lengths add up to 0; the rates cannot be fitted.");
  std::unordered_map<std::string, int32_t> dicPattern;
  std::string key(static_cast<std::size_t>(nOTU), '\0');
  f.lPatCount.assign(static_cast<std::size_t>(std::max(nSite, 0)), 0);
  for (int32_t j = 0; j < nSite; ++j) {
    for (int32_t i = 0; i < nOTU; ++i)
      key[static_cast<std::size_t>(i)] =
          static_cast<char>(m[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)]);
    auto [it, bNew] = dicPattern.emplace(key, static_cast<int32_t>(f.vPattern.size()));
    if (bNew)
      f.vPattern.emplace_back(key.begin(), key.end());
    ++f.lPatCount[static_cast<std::size_t>(it->second)];
  }
}

// Rates as a fit evaluates them: below 0 they count as 1e-7, and above the
// saturation bound both are scaled back together, keeping their ratio.
std::array<double, 2> Held(const Fit &f, double a, double b) {
  std::vector<double> r{a < 0 ? 1e-7 : a, b < 0 ? 1e-7 : b};
  RatePolish::CapTogether(r, f.dCap);
  return {r[0], r[1]};
}

void SetRates(Fit &f, double a, double b) {
  f.P.resize(f.tree.Size());
  for (std::size_t v = 0; v < f.tree.Size(); ++v) {
    double M[2][2];
    TransProb2Param(a, b, f.tree.dLen[v], M);
    f.P[v] = {M[0][0], M[0][1], M[1][0], M[1][1]};
  }
}

double Checked(double d) {
  if (!std::isfinite(d))
    RaiseDataFault(5, "Likelihood", "A site pattern has likelihood 0 on this tree (sister tips that differ on "
                                       "branches of length 0?).");
  return d;
}

// Minus the summed log-likelihood of all patterns at rates a, b (used as
// given); dPatLnL receives the per-pattern values.
double NegLnLJoint(Fit &f, double a, double b, std::vector<double> &dPatLnL) {
  CheckCancel(f);
  SetRates(f, a, b);
  double s = 0;
  dPatLnL.resize(f.vPattern.size());
  for (std::size_t k = 0; k < f.vPattern.size(); ++k) {
    dPatLnL[k] = Checked(PruneTree::LogLik<2>(f.tree, f.vPattern[k].data(), f.P, f.dFreq, f.work));
    s += f.lPatCount[k] * dPatLnL[k];
  }
  return -s;
}

// Minus ln L of pattern k alone at rates a, b (used as given), the root
// weighted by pi; each branch's matrix made as the pass reaches it.
double NegLnLPattern(Fit &f, std::size_t k, double a, double b, const double *pi) {
  CheckCancel(f);
  Mat2 M{};
  return -Checked(PruneTree::LogLikOf<2>(
      f.tree, f.vPattern[k].data(),
      [&](std::size_t v) {
        double m[2][2];
        TransProb2Param(a, b, f.tree.dLen[v], m);
        M = {m[0][0], m[0][1], m[1][0], m[1][1]};
        return M.data();
      },
      pi, f.work));
}

// The observed state frequencies; gaps and missing values are no state.
void RootFreq(Fit &f, const std::vector<std::vector<std::uint8_t>> &m, int32_t nOTU, int32_t nSite) {
  double c[2] = {0, 0};
  for (int32_t i = 0; i < nOTU; ++i)
    for (int32_t j = 0; j < nSite; ++j)
      if (const std::uint8_t s = m[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)]; s <= 1)
        c[s] += 1;
  if (!(c[0] + c[1] > 0))
    RaiseDataFault(ErrHandler::errDivisionByZero, "Likelihood",
                   "The data hold no state: every character is a gap or missing value.");
  f.dFreq[0] = c[0] / (c[0] + c[1]);
  f.dFreq[1] = 1 - f.dFreq[0];
}

void CopyPatterns(const Fit &f, int32_t lSeqLen, int32_t &lNumPattern, std::vector<int32_t> &lPatFreq) {
  lNumPattern = static_cast<int32_t>(f.vPattern.size());
  lPatFreq.assign(static_cast<std::size_t>(std::max(lSeqLen, 0)), 0);
  std::copy(f.lPatCount.begin(), f.lPatCount.begin() + lNumPattern, lPatFreq.begin());
}

// The one-rate fit (Beta = Alpha): one bracketing pass after another from
// (a, b) = (1/T / 100, 1/T), then Brent. Returns the rate, held to the
// bound.
double FitOneRate(Fit &f, std::vector<double> &dPatLnL, Progress &oProgressBar) {
  auto objective = [&](double x) {
    const auto r = Held(f, x, x);
    return NegLnLJoint(f, r[0], r[1], dPatLnL);
  };
  double b = 1 / f.dTreeLen, a = b / 100, c = 0, fa = 0, fb = 0, fc = 0;
  // Passes go on until the three points enclose the minimum: with many
  // changes on short branches the best rate lies far beyond the first
  // step, and a search confined to that step would stop at its end.
  Minimise::BracketMin(a, b, c, fa, fb, fc, objective, 50);
  constexpr int32_t itmax = 200;
  oProgressBar.SetRange(0, itmax);
  auto watch = [&](int32_t it, double, double) {
    oProgressBar.SetValue(it);
    return false;
  };
  double xmin = 0;
  const double fmin =
      Minimise::Brent(std::min(a, c), b, std::max(a, c), objective, 1e-9, itmax, 1e-10, xmin, nullptr, watch);
  oProgressBar.SetValue(0);
  // The bracket encloses one hill; the rate's curve may have more.
  std::vector<double> r{Held(f, xmin, xmin)[0]};
  double v = fmin;
  RatePolish::GridClimb(r, v, f.dCap, f.dTreeLen, [&](const std::vector<double> &x) { return objective(x[0]); });
  return Held(f, r[0], r[0])[0];
}

} // namespace

void TransProb2Param(double dAlpha, double dBeta, double t, double P[2][2]) {
  const double ab = dAlpha + dBeta;
  if (ab == 0) {
    P[0][0] = P[1][1] = 1;
    P[0][1] = P[1][0] = 0;
    return;
  }
  const double e = std::exp(-ab * t);
  P[0][0] = (dAlpha * e + dBeta) / ab;
  P[0][1] = 1 - P[0][0];
  P[1][1] = (dBeta * e + dAlpha) / ab;
  P[1][0] = 1 - P[1][1];
}

double SiteLnL(const MyNode &oRoot, const std::vector<std::string> &sSeqName, const std::vector<std::uint8_t> &states,
               double dAlpha, double dBeta, double dPi0) {
  std::vector<std::vector<std::uint8_t>> m(states.size(), std::vector<std::uint8_t>(1));
  for (std::size_t i = 0; i < states.size(); ++i)
    m[i][0] = states[i];
  Fit f;
  Prepare(f, m, sSeqName, static_cast<int32_t>(states.size()), 1, oRoot, true);
  const double pi[2] = {dPi0, 1 - dPi0};
  return -NegLnLPattern(f, 0, dAlpha / f.dUnit, dBeta / f.dUnit, pi);
}

bool IsMissing(char c) { return c == '-' || c == '?' || c == 'N'; }

std::vector<std::vector<std::uint8_t>> RecodeStates(const std::vector<std::string> &sSeq, int32_t lNumSeq,
                                                    int32_t lSeqLen, const std::string &sSymbols) {
  std::vector<std::vector<std::uint8_t>> m(static_cast<std::size_t>(lNumSeq),
                                           std::vector<std::uint8_t>(static_cast<std::size_t>(lSeqLen), 0));
  const char c0 = sSymbols.empty() ? '\0' : sSymbols.front();
  const char c1 = sSymbols.size() < 2 ? '\0' : sSymbols.back();
  for (int32_t i = 0; i < lNumSeq; ++i) {
    const std::string &s = sSeq[static_cast<std::size_t>(i)];
    for (int32_t j = 0; j < lSeqLen; ++j) {
      const char c = j < static_cast<int32_t>(s.size()) ? s[static_cast<std::size_t>(j)] : ' ';
      std::uint8_t v = static_cast<std::uint8_t>(c);
      if (!sSymbols.empty() && c == c0)
        v = 0;
      else if (sSymbols.size() >= 2 && c == c1)
        v = 1;
      else if (IsMissing(c))
        v = PruneTree::kAnyState;
      m[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = v;
    }
  }
  return m;
}

bool GetLnL2Param(const std::vector<std::string> &sSeq, const std::vector<std::string> &sSeqName, int32_t lNumSeq,
                  int32_t lSeqLen, const std::string &sSymbols, MyNode &oRoot, double &dblAlpha, double &dblBeta,
                  int32_t &lNumPattern, std::vector<int32_t> &lPatFreq, std::vector<double> &dblPatLnL,
                  double &dblLnL, Progress &oProgressBar) {
  const auto m = RecodeStates(sSeq, lNumSeq, lSeqLen, sSymbols);
  Fit f;
  f.pProgress = &oProgressBar;
  Prepare(f, m, sSeqName, lNumSeq, lSeqLen, oRoot, true);
  RootFreq(f, m, lNumSeq, lSeqLen);
  auto negLnL = [&](const std::vector<double> &x) {
    const auto r = Held(f, x[0], x[1]);
    return NegLnLJoint(f, r[0], r[1], dblPatLnL);
  };
  const double s = 1 / f.dTreeLen;
  // Vertices (s, s), (1.5 s, s), (s, 1.5 s): P[k][j] is rate k of vertex j.
  std::vector<std::vector<double>> S{{s, 1.5 * s, s}, {s, s, 1.5 * s}};
  std::vector<double> y, q;
  constexpr int32_t itmax = 500;
  int64_t lEval = 0;
  oProgressBar.SetRange(0, itmax);
  auto objective = [&](const std::vector<double> &x) {
    oProgressBar.SetValue(std::min<int64_t>(++lEval / 2, itmax));
    return negLnL(x);
  };
  Minimise::Simplex(2, q, S, y, objective, 1.2, 0.6, 1e-10, itmax);
  oProgressBar.SetValue(0);
  const auto h = Held(f, q[0], q[1]);
  std::vector<double> rates{h[0], h[1]};
  double dNeg = q[2];
  // The one-rate model is this one with Beta = Alpha: its maximum is a
  // point of this model, so the fit goes on from the better of the two and
  // never ends below it. The simplex creeps towards rates of 0 and the
  // saturation bound; restarts over the logarithms of the rates reach them.
  const double a1 = FitOneRate(f, dblPatLnL, oProgressBar);
  const double dNeg1 = negLnL({a1, a1});
  if (dNeg1 < dNeg) {
    rates = {a1, a1};
    dNeg = dNeg1;
  }
  // The surface may have another, higher hill than the one climbed.
  RatePolish::GridClimb(rates, dNeg, f.dCap, f.dTreeLen, negLnL);
  // Polish ends with an evaluation at the rates it returns, so the
  // per-pattern values are theirs.
  RatePolish::Polish(rates, dNeg, f.dCap, negLnL);
  dblAlpha = rates[0] * f.dUnit;
  dblBeta = rates[1] * f.dUnit;
  dblLnL = -dNeg;
  CopyPatterns(f, lSeqLen, lNumPattern, lPatFreq);
  return true;
}

bool GetLnL1Param(const std::vector<std::string> &sSeq, const std::vector<std::string> &sSeqName, int32_t lNumSeq,
                  int32_t lSeqLen, const std::string &sSymbols, MyNode &oRoot, double &dblAlpha,
                  int32_t &lNumPattern, std::vector<int32_t> &lPatFreq, std::vector<double> &dblPatLnL,
                  double &dblLnL, Progress &oProgressBar) {
  const auto m = RecodeStates(sSeq, lNumSeq, lSeqLen, sSymbols);
  Fit f;
  f.pProgress = &oProgressBar;
  Prepare(f, m, sSeqName, lNumSeq, lSeqLen, oRoot, true);
  RootFreq(f, m, lNumSeq, lSeqLen);
  const double a = FitOneRate(f, dblPatLnL, oProgressBar);
  // The per-pattern values of the rate reported, not of the last trial point.
  dblLnL = -NegLnLJoint(f, a, a, dblPatLnL);
  dblAlpha = a * f.dUnit;
  CopyPatterns(f, lSeqLen, lNumPattern, lPatFreq);
  return true;
}

bool GetLnL2ParamBySite(const std::vector<std::vector<std::uint8_t>> &bytStateMat,
                        const std::vector<std::string> &sSeqName, int32_t lNumOTU, int32_t lNumSite, MyNode &oRoot,
                        std::vector<double> &dblAlphaSite, std::vector<double> &dblBetaSite,
                        std::vector<double> &dblLnLSite, std::vector<std::vector<double>> &vFreqSite,
                        Progress &oProgressBar) {
  Fit f;
  f.pProgress = &oProgressBar;
  Prepare(f, bytStateMat, sSeqName, lNumOTU, lNumSite, oRoot, false);
  const auto N = static_cast<std::size_t>(std::max(lNumSite, 0));
  dblAlphaSite.assign(N, 0);
  dblBetaSite.assign(N, 0);
  dblLnLSite.assign(N, 0);
  vFreqSite.assign(N, {});
  oProgressBar.SetRange(0, lNumSite);
  // Each distinct pattern is fitted once; sites map to their pattern.
  std::unordered_map<std::string, std::size_t> dicPattern;
  for (std::size_t k = 0; k < f.vPattern.size(); ++k)
    dicPattern.emplace(std::string(f.vPattern[k].begin(), f.vPattern[k].end()), k);
  struct Result {
    double a, b, lnL, pi0, pi1;
  };
  std::vector<Result> fitted(f.vPattern.size(), Result{0, 0, 0, 0, 0});
  std::vector<bool> done(f.vPattern.size(), false);
  std::string key(static_cast<std::size_t>(lNumOTU), '\0');
  const double T = f.dTreeLen;
  for (int32_t j = 0; j < lNumSite; ++j) {
    for (int32_t i = 0; i < lNumOTU; ++i)
      key[static_cast<std::size_t>(i)] =
          static_cast<char>(bytStateMat[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)]);
    const std::size_t k = dicPattern.at(key);
    if (!done[k]) {
      double c1 = 0;
      for (std::uint8_t s : f.vPattern[k])
        c1 += s;
      const double pi0 = (lNumOTU - c1) / lNumOTU, pi1 = 1 - pi0;
      const double pi[2] = {pi0, pi1};
      const double u0 = pi0 / T, u1 = pi1 / T;
      std::vector<std::vector<double>> S{{u0, 1.5 * u0, u0}, {u1, u1, u1 + 0.5 * u0}};
      std::vector<double> y, q;
      auto objective = [&](const std::vector<double> &x) {
        const auto r = Held(f, x[0] > 0 ? x[0] : 1e-7, x[1] > 0 ? x[1] : 1e-7);
        return NegLnLPattern(f, k, r[0], r[1], pi);
      };
      Minimise::Simplex(2, q, S, y, objective, 1.2, 0.6, 1e-10, 500);
      const auto h = Held(f, q[0] > 0 ? q[0] : 1e-7, q[1] > 0 ? q[1] : 1e-7);
      std::vector<double> rates{h[0], h[1]};
      double dNeg = q[2];
      // A site often has its maximum at a rate of 0, which the simplex
      // only creeps towards, or at saturation with the rates in the ratio
      // of the state frequencies; and its surface may have two hills, one
      // with a rate of 0 (the simplex ended on it for gape width above its
      // median on phytools' sunfish tree, lnL -14.0306 against -13.9147).
      // Polish ends with the value of the rates it returns.
      RatePolish::GridClimb(rates, dNeg, f.dCap, T, objective);
      RatePolish::Polish(rates, dNeg, f.dCap, objective);
      fitted[k] = {rates[0], rates[1], -dNeg, pi0, pi1};
      done[k] = true;
    }
    const Result &r = fitted[k];
    dblAlphaSite[static_cast<std::size_t>(j)] = r.a * f.dUnit;
    dblBetaSite[static_cast<std::size_t>(j)] = r.b * f.dUnit;
    dblLnLSite[static_cast<std::size_t>(j)] = r.lnL;
    vFreqSite[static_cast<std::size_t>(j)] = {r.pi0, r.pi1};
    oProgressBar.SetValue(j);
  }
  oProgressBar.SetValue(0);
  return true;
}

} // namespace Likelihood
