#include "comparative/mDiscrete.h"
#include "comparative/DataFault.h"

#include "comparative/Likelihood.h"
#include "comparative/PairExp.h"
#include "comparative/PruneTree.h"
#include "comparative/RatePolish.h"
#include "platform/SpanProgress.h"
#include "numeric/Matrix.h"
#include "numeric/Minimise.h"
#include "platform/Progress.h"
#include "platform/Random.h"
#include "util/ErrHandler.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <numbers>
#include <random>
#include <unordered_map>

namespace mDiscrete {

namespace {

// The Q cells (from * 4 + to) of the eight rates.
constexpr int kCell8[8] = {0 * 4 + 1, 0 * 4 + 2, 1 * 4 + 0, 2 * 4 + 0, 2 * 4 + 3, 1 * 4 + 3, 3 * 4 + 2, 3 * 4 + 1};

// The working state of one fit: the tree, the current pattern and its root
// frequencies, the best point seen (which stands in for rates the simplex
// drives below 0), and the progress sink, asked for Cancel at every
// evaluation (one evaluation of a large tree takes a while).
struct Work {
  PruneTree::Flat tree;
  std::vector<std::uint8_t> pattern;
  std::array<double, 4> pi{};
  std::vector<std::array<double, 4>> cond;
  double dRecord = 0;
  std::vector<double> vRecord;
  double dRateCap = 1e300; // RatePolish::RateCap of the tree
  PairExp expQ;
  std::array<double, 16> P{};
  // The progress bar: kStepsPerFit steps for each pattern fit (lBase the
  // first), moved by the evaluations made in it.
  Progress *pProgress = nullptr;
  int64_t lBase = 0, lShown = -1, lEvalInFit = 0, lEvalsPerStep = 30;
};

constexpr int64_t kStepsPerFit = 100;
// About the evaluations of a fit of each pass, spread over its steps; the
// bar stops short of the next fit's step when a fit takes more.
constexpr int64_t kEvalsPerStep[3] = {30, 60, 300};

// A new pattern fit of pass iPass: its first step on the bar.
void StartFit(Work &w, int iPass, int64_t lFit) {
  w.lBase = lFit * kStepsPerFit;
  w.lEvalInFit = 0;
  w.lEvalsPerStep = kEvalsPerStep[iPass];
}

// Minus ln L of a pattern that the rates make impossible (likelihood 0).
constexpr double kImpossible = 1e300;

// Minus ln L of the current pattern under the rates, held to the bound
// together (so the value belongs to the rates a fit reports after the same
// bound). Each branch's matrix is made as the pruning pass reaches it.
double NegLnL(Work &w, const std::vector<double> &rates) {
  if (w.pProgress) {
    if (w.pProgress->Cancelled())
      ErrHandler::Raise(ErrHandler::errCancel, "mDiscrete", "Cancelled by the user.");
    const int64_t v = w.lBase + std::min(kStepsPerFit - 1, w.lEvalInFit++ / w.lEvalsPerStep);
    if (v != w.lShown)
      w.pProgress->SetValue(w.lShown = v);
  }
  std::vector<double> r = rates;
  RatePolish::CapTogether(r, w.dRateCap);
  if (r.size() == 4) {
    w.expQ.SetIndependent({r[0], r[1], r[2], r[3]});
  } else {
    std::string sMsg;
    // A failed decomposition is the program's fault, not the data's.
    if (!w.expQ.SetGeneral(FillQ(r), sMsg))
      ErrHandler::Raise(ErrHandler::errOwnCheck, "mDiscrete", sMsg);
  }
  const double d = PruneTree::LogLikOf<4>(
      w.tree, w.pattern.data(),
      [&w](std::size_t v) {
        w.expQ.At(w.tree.dLen[v], w.P.data());
        return w.P.data();
      },
      w.pi.data(), w.cond);
  // Rates of 0 can make the pattern impossible: a search steps away from
  // such a point; a fit that finds nothing better fails (Possible).
  return std::isfinite(d) ? -d : kImpossible;
}

// The value of a fit, which must have found a point of likelihood above 0.
double Possible(double dNegLnL) {
  if (!(dNegLnL < kImpossible))
    RaiseDataFault(5, "mDiscrete", "A pair of characters has likelihood 0 on this tree.");
  return dNegLnL;
}

struct Outcome {
  std::vector<double> rates;
  double dNegLnL = 0;
};

// Simplex from start (vertex k + 1 has rate k raised by dStep), then one
// Brent search per rate in order, each kept when it does not lose.
Outcome FitPattern(Work &w, const std::vector<double> &start, double dStep, double dTolBrent) {
  const std::size_t n = start.size();
  w.dRecord = std::numeric_limits<double>::infinity();
  w.vRecord = start;
  auto f = [&w, n](std::vector<double> &x) {
    for (std::size_t k = 0; k < n; ++k)
      if (x[k] < 0)
        x[k] = w.vRecord[k] / (10 * (1 + Random::Rnd()));
    const double v = NegLnL(w, x);
    if (v < w.dRecord) {
      w.dRecord = v;
      w.vRecord = x;
    }
    return v;
  };
  std::vector<std::vector<double>> S(n + 1, start);
  for (std::size_t k = 0; k < n; ++k)
    S[k + 1][k] += dStep;
  std::vector<double> y(n + 1);
  for (std::size_t v = 0; v <= n; ++v)
    y[v] = f(S[v]);
  Outcome o;
  int32_t iters = 0;
  o.dNegLnL = Minimise::Amoeba(S, y, f, 1e-10, 500, 1.1, 0.5, 2.0, o.rates, iters);
  for (std::size_t m = 0; m < n; ++m) {
    const double x = o.rates[m];
    std::vector<double> trial = o.rates;
    auto g = [&](double u) {
      trial[m] = u;
      return NegLnL(w, trial);
    };
    double xmin = x;
    const double fm = Minimise::Brent(x / 100, x, 2 * x, g, dTolBrent, 100, 1e-10, xmin);
    if (fm <= o.dNegLnL) {
      o.rates[m] = xmin;
      o.dNegLnL = fm;
    }
  }
  RatePolish::Polish(o.rates, o.dNegLnL, w.dRateCap, [&w](const std::vector<double> &r) { return NegLnL(w, r); });
  return o;
}

// The spread starts of the two models, the climbs made before a search
// may end (the four-rate search climbs from all of its ten starts), the
// rounds of steps out of the best hill, and the eight-rate search's random
// hops (at most kHops, ending after kHopsIdle in a row that gain nothing).
constexpr int kSpread4 = 8, kSpread8 = 40;
constexpr std::size_t kMinStarts4 = 2 + kSpread4, kMinStarts8 = 24;
constexpr int kHopRounds4 = 1, kHopRounds8 = 6;
constexpr int kHops = 150, kHopsIdle = 25;

// The four rates (Alpha, Beta, Delta, Gamma) of the two characters of a
// pair fitted each on its own by the two-state model: Alpha and Delta are
// the second character's rates up and down, Beta and Gamma the first's.
std::vector<double> ProductStart(const MyNode &oRoot, const std::vector<std::string> &sOTUName, int32_t lNumOTU,
                                 const std::vector<std::uint8_t> &pattern, Progress &progress) {
  std::vector<std::vector<std::uint8_t>> m(static_cast<std::size_t>(lNumOTU), std::vector<std::uint8_t>(2));
  for (std::size_t o = 0; o < m.size(); ++o) {
    m[o][0] = static_cast<std::uint8_t>(pattern[o] >> 1);
    m[o][1] = static_cast<std::uint8_t>(pattern[o] & 1);
  }
  std::vector<double> a, b, lnL;
  std::vector<std::vector<double>> freq;
  SpanProgress quiet(progress, 0, -1); // Cancel only; the pair's bar stays
  Likelihood::GetLnL2ParamBySite(m, sOTUName, lNumOTU, 2, const_cast<MyNode &>(oRoot), a, b, lnL, freq, quiet);
  return {a[1], a[0], b[1], b[0]};
}

std::vector<double> Expand4To8(const std::array<double, 4> &r) { return {r[0], r[1], r[2], r[3], r[0], r[1], r[2], r[3]}; }

// The search for the top of a pattern's surface. Both surfaces have many
// hills, often with their tops where rates are 0 or at the saturation
// bound, and with tops that differ by a few thousandths of a unit; a
// single climb reaches one of them by the path it happens to take, so
// that another seed of the simplex's stand-ins for negative rates, or
// another build's rounding, gave another hill. The search climbs from the
// ends of the earlier fits and from many points spread evenly over the
// rates (the same points in every run), steps out of the best hill by
// setting one rate at a time to 0 or to the bound, and settles the best
// top fully. The eight-rate surface's highest top often lies in a small
// basin with several rates at 0 and others far above 100 / T, near the
// bound (for a tree with one short branch, hundreds of times higher), which
// evenly spread starts reach only one time in forty or fewer: its search
// spreads its starts up to the bound, with rates of 0 among them, and hops
// at random from the best top (BasinHop) before it settles.

// Point q (from 1) of the Halton sequence of the given prime: the digits
// of q in that base mirrored behind the point, in [0, 1).
double Halton(int q, int prime) {
  double f = 1, x = 0;
  for (int i = q; i > 0; i /= prime) {
    f /= prime;
    x += f * (i % prime);
  }
  return x;
}

// iCount starts of n rates, a point of the Halton sequence of the first n
// primes each, spread on a logarithmic scale over 0.1 / T to 100 / T (T
// the tree length) or, given a bound dCap, 15% of them at a rate of 0 (a
// millionth of a change per tree length) and the others over 0.1 / T to
// the bound.
std::vector<std::vector<double>> SpreadStarts(std::size_t n, int iCount, double dTreeLen, double dCap = 0) {
  constexpr int kPrime[8] = {2, 3, 5, 7, 11, 13, 17, 19};
  const double dDecades = dCap > 0 ? std::log10(dCap * dTreeLen) + 1 : 3;
  std::vector<std::vector<double>> starts;
  for (int q = 1; q <= iCount; ++q) {
    std::vector<double> r(n);
    for (std::size_t k = 0; k < n; ++k) {
      const double u = Halton(q, kPrime[k]);
      if (dCap <= 0)
        r[k] = std::pow(10.0, 3 * u - 1) / dTreeLen;
      else
        r[k] = u < 0.15 ? 1e-6 / dTreeLen : std::min(dCap, std::pow(10.0, dDecades * (u - 0.15) / 0.85 - 1) / dTreeLen);
    }
    starts.push_back(std::move(r));
  }
  return starts;
}

// The best top climbed to from the starts, taken in order. The first
// nSimplex starts (ends of other fits, which may lie on the plateau of
// saturated rates, where a quasi-Newton step finds no slope) are climbed by
// a round of simplex restarts over the logarithms of the rates and then the
// quasi-Newton settle; the others, inside the range where the likelihood
// changes, by the settle alone, which costs less. Once at least iMinStarts
// climbs have been made, the search ends when three of them have reached
// the best top (within 1e-5): a hill that several spread starts lead to is
// the highest one as far as more starts would tell.
Outcome Explore(Work &w, std::vector<std::vector<double>> starts, std::size_t nSimplex, std::size_t iMinStarts) {
  auto f = [&w](const std::vector<double> &x) { return NegLnL(w, x); };
  Outcome o;
  o.dNegLnL = kImpossible;
  int iHits = 0;
  for (std::size_t q = 0; q < starts.size(); ++q) {
    std::vector<double> &r = starts[q];
    double v = NegLnL(w, r);
    if (q < nSimplex)
      RatePolish::Polish(r, v, w.dRateCap, f, 1);
    RatePolish::Settle(r, v, w.dRateCap, f);
    if (v < o.dNegLnL - 1e-5)
      iHits = 1;
    else if (v <= o.dNegLnL + 1e-5)
      ++iHits;
    if (v < o.dNegLnL || o.rates.empty()) {
      o.rates = r;
      o.dNegLnL = v;
    }
    if (q + 1 >= iMinStarts && iHits >= 3)
      break;
  }
  return o;
}

// Random hops out of the hill of o (basin hopping): each rate of the best
// top so far, independently, set to 0 (a millionth of a change per tree
// length; chance 0.15), to the bound (0.1), or multiplied by e^(1.5 z) (z
// standard normal; a rate at 0 or at the bound is drawn afresh over 0.1 / T
// to 100 / T instead), and climbed from there; the better top is kept.
// Ends after iHops hops, or after iIdle in a row that gain nothing. The
// hops are the same in every run (a generator of its own, fixed seed).
void BasinHop(Work &w, Outcome &o, double dTreeLen, int iHops, int iIdle) {
  std::mt19937_64 gen(20261217);
  auto uniform = [&gen] { return static_cast<double>(gen() >> 11) * 0x1.0p-53; };
  auto f = [&w](const std::vector<double> &x) { return NegLnL(w, x); };
  const double dZero = 1e-6 / dTreeLen;
  for (int i = 0, idle = 0; i < iHops && idle < iIdle; ++i, ++idle) {
    std::vector<double> r = o.rates;
    for (double &x : r) {
      const double u = uniform();
      if (u < 0.15) {
        x = dZero;
      } else if (u < 0.25) {
        x = w.dRateCap;
      } else if (x < 1e-3 / dTreeLen || x > 0.99 * w.dRateCap) {
        x = std::pow(10.0, 3 * uniform() - 1) / dTreeLen;
      } else {
        // Box-Muller: portable, where std::normal_distribution is not.
        const double z = std::sqrt(-2 * std::log(1 - uniform())) * std::cos(2 * std::numbers::pi * uniform());
        x *= std::exp(1.5 * z);
      }
    }
    double v = NegLnL(w, r);
    RatePolish::Settle(r, v, w.dRateCap, f);
    if (v < o.dNegLnL - 1e-7) {
      o.rates = r;
      o.dNegLnL = v;
      idle = -1;
    }
  }
}

// Steps out of the hill of o: every rate in turn set to 0 (a millionth of
// a change per tree length) and to dHigh, and climbed from there; repeated
// from the better top while that gains, at most iRounds times. Then settle
// and simplex restarts in turn until neither gains.
void HopAndFinish(Work &w, Outcome &o, double dTreeLen, int iRounds, double dHigh) {
  for (int round = 0; round < iRounds; ++round) {
    bool bGained = false;
    const std::vector<double> base = o.rates;
    for (std::size_t k = 0; k < base.size(); ++k)
      for (double target : {1e-6 / dTreeLen, dHigh}) {
        std::vector<double> r = base;
        r[k] = target;
        double v = NegLnL(w, r);
        RatePolish::Settle(r, v, w.dRateCap, [&w](const std::vector<double> &x) { return NegLnL(w, x); });
        if (v < o.dNegLnL - 1e-7) {
          o.rates = r;
          o.dNegLnL = v;
          bGained = true;
        }
      }
    if (!bGained)
      break;
  }
  auto f = [&w](const std::vector<double> &x) { return NegLnL(w, x); };
  for (int i = 0; i < 20; ++i) {
    const double v0 = o.dNegLnL;
    RatePolish::Settle(o.rates, o.dNegLnL, w.dRateCap, f);
    RatePolish::Polish(o.rates, o.dNegLnL, w.dRateCap, f, 3);
    if (!(o.dNegLnL < v0 - 1e-9))
      break;
  }
}

} // namespace

std::array<double, 16> FillQ(const std::vector<double> &rates) {
  std::array<double, 16> Q{};
  for (int k = 0; k < 8; ++k)
    Q[static_cast<std::size_t>(kCell8[k])] = rates[static_cast<std::size_t>(rates.size() == 8 ? k : k % 4)];
  for (int i = 0; i < 4; ++i) {
    double s = 0;
    for (int j = 0; j < 4; ++j)
      if (j != i)
        s += Q[static_cast<std::size_t>(i * 4 + j)];
    Q[static_cast<std::size_t>(i * 5)] = -s;
  }
  return Q;
}

double PatternLnL(const MyNode &oRoot, const std::vector<std::string> &sOTUName,
                  const std::vector<std::uint8_t> &pattern, const std::vector<double> &rates,
                  const std::array<double, 4> &pi) {
  std::unordered_map<std::string, int32_t> dic;
  for (std::size_t i = 0; i < sOTUName.size(); ++i)
    dic.emplace(sOTUName[i], static_cast<int32_t>(i));
  Work w;
  w.tree = PruneTree::Build(oRoot, dic);
  w.dRateCap = RatePolish::RateCap(w.tree);
  w.pattern = pattern;
  w.pi = pi;
  return -Possible(NegLnL(w, rates));
}

bool FitPairModels(const std::vector<std::vector<std::uint8_t>> &bytPairPat, const std::vector<std::string> &sOTUName,
                   int32_t lNumOTU, int32_t lNumPair, const MyNode &oRoot,
                   std::vector<std::array<double, 4>> &dPara4, std::vector<std::array<double, 8>> &dPara8,
                   std::vector<std::array<double, 4>> &dFreq, std::vector<double> &dLnL4,
                   std::vector<double> &dLnL8, Progress &oProgressBar) {
  std::unordered_map<std::string, int32_t> dic;
  for (int32_t i = 0; i < lNumOTU; ++i)
    if (!dic.emplace(sOTUName[static_cast<std::size_t>(i)], i).second)
      RaiseDataFault(457, "mDiscrete",
                        "The OTU name " + sOTUName[static_cast<std::size_t>(i)] + " occurs more than once.");
  Work w;
  w.tree = PruneTree::Build(oRoot, dic);
  w.dRateCap = RatePolish::RateCap(w.tree);
  w.pProgress = &oProgressBar;
  const auto nPair = static_cast<std::size_t>(std::max(lNumPair, 0));
  dPara4.assign(nPair, {});
  dPara8.assign(nPair, {});
  dFreq.assign(nPair, {});
  dLnL4.assign(nPair, 0);
  dLnL8.assign(nPair, 0);
  std::vector<std::vector<std::uint8_t>> vPat(nPair, std::vector<std::uint8_t>(static_cast<std::size_t>(lNumOTU)));
  for (std::size_t j = 0; j < nPair; ++j) {
    std::array<double, 4> c{};
    for (int32_t i = 0; i < lNumOTU; ++i) {
      const std::uint8_t s = bytPairPat[static_cast<std::size_t>(i)][j];
      if (s > 3)
        RaiseDataFault(ErrHandler::errSubscript, "mDiscrete",
                          "A joint state outside 0 to 3 (a third symbol in the data).");
      vPat[j][static_cast<std::size_t>(i)] = s;
      c[s] += 1;
    }
    for (double &x : c)
      x /= lNumOTU;
    dFreq[j] = c;
  }
  // Three passes over the pairs, each pair's fit a share of the bar that
  // its evaluations move through; a pair served by the cache moves it at once.
  oProgressBar.SetRange(0, 3 * static_cast<int64_t>(nPair) * kStepsPerFit);
  auto key = [&](std::size_t j) { return std::string(vPat[j].begin(), vPat[j].end()); };
  auto begin = [&](int iPass, std::size_t j) {
    StartFit(w, iPass, iPass * static_cast<int64_t>(nPair) + static_cast<int64_t>(j));
    oProgressBar.SetValue(w.lShown = w.lBase);
    if (oProgressBar.Cancelled())
      ErrHandler::Raise(ErrHandler::errCancel, "mDiscrete", "Cancelled by the user.");
  };

  // Eight rates.
  std::vector<double> last8(8, 0.1);
  std::map<std::string, Outcome> cache;
  for (std::size_t j = 0; j < nPair; ++j) {
    begin(0, j);
    auto it = cache.find(key(j));
    if (it == cache.end()) {
      w.pattern = vPat[j];
      w.pi = dFreq[j];
      Outcome o = FitPattern(w, std::vector<double>(8, 0.1), 1.5, 1e-9);
      Possible(o.dNegLnL);
      last8 = o.rates;
      it = cache.emplace(key(j), o).first;
    }
    for (int k = 0; k < 8; ++k)
      dPara8[j][static_cast<std::size_t>(k)] = it->second.rates[static_cast<std::size_t>(k)];
    dLnL8[j] = -it->second.dNegLnL;
  }

  const double dTreeLen = PruneTree::TreeLength(w.tree);

  // Four rates, starting from the means of the last eight-rate fit. That
  // start belongs to another pair and may lie on the plateau of saturated
  // rates, where no search moves, and the surface has more than one hill.
  // The independent model is two two-state processes, so the two
  // characters' own two-state fits make a second start close to its top.
  // The search then climbs from both ends and from the spread starts
  // (above): fitPagel's four-rate top of pair (2,4) of binary8.fas, for
  // one, is a lower hill (-9.3282 against -9.2386).
  std::vector<double> start4(4);
  for (std::size_t k = 0; k < 4; ++k)
    start4[k] = (last8[k] + last8[k + 4]) / 2;
  cache.clear();
  for (std::size_t j = 0; j < nPair; ++j) {
    begin(1, j);
    auto it = cache.find(key(j));
    if (it == cache.end()) {
      w.pattern = vPat[j];
      w.pi = dFreq[j];
      const Outcome o = FitPattern(w, start4, 0.01, 1e-8);
      const Outcome o2 = FitPattern(w, ProductStart(oRoot, sOTUName, lNumOTU, vPat[j], oProgressBar), 0.01, 1e-8);
      std::vector<std::vector<double>> starts{o2.dNegLnL < o.dNegLnL ? o2.rates : o.rates,
                                              o2.dNegLnL < o.dNegLnL ? o.rates : o2.rates};
      for (auto &r : SpreadStarts(4, kSpread4, dTreeLen))
        starts.push_back(std::move(r));
      Outcome best = Explore(w, std::move(starts), 2, kMinStarts4);
      HopAndFinish(w, best, dTreeLen, kHopRounds4, 0.5 * w.dRateCap);
      it = cache.emplace(key(j), best).first;
      Possible(it->second.dNegLnL);
    }
    for (int k = 0; k < 4; ++k)
      dPara4[j][static_cast<std::size_t>(k)] = it->second.rates[static_cast<std::size_t>(k)];
    dLnL4[j] = -it->second.dNegLnL;
  }

  // The eight-rate model holds the four-rate one, so its maximum is at
  // least the four-rate maximum. The search starts from the first pass's
  // end, the four-rate estimates, every rate k / T (k = 1, 10, 100) and
  // the spread starts up to the bound (above), then hops at random from
  // the best top and steps out of it one rate at a time. On the 109 pair
  // patterns of three test data sets (binary8.fas, signal40.fas and the PPI
  // sample) the climbs from the starts alone reached the best of more than
  // a thousand climbs on every pattern; on 300 random and simulated pairs
  // of the 28-tip sunfish tree, whose shortest branch puts the bound near
  // 40,000 / T, they fell short on 11 (by up to 0.18 units), where the
  // hops reach the top.
  cache.clear();
  for (std::size_t j = 0; j < nPair; ++j) {
    begin(2, j);
    auto it = cache.find(key(j));
    if (it == cache.end()) {
      w.pattern = vPat[j];
      w.pi = dFreq[j];
      std::vector<std::vector<double>> starts{std::vector<double>(dPara8[j].begin(), dPara8[j].end()),
                                              Expand4To8(dPara4[j])};
      for (double k : {1.0, 10.0, 100.0})
        starts.emplace_back(8, k / dTreeLen);
      // Starts within 100 / T (where most tops lie) and up to the bound, in turn.
      auto narrow = SpreadStarts(8, kSpread8, dTreeLen), wide = SpreadStarts(8, kSpread8, dTreeLen, w.dRateCap);
      for (std::size_t q = 0; q < narrow.size(); ++q) {
        starts.push_back(std::move(narrow[q]));
        starts.push_back(std::move(wide[q]));
      }
      Outcome o = Explore(w, std::move(starts), 5, kMinStarts8);
      BasinHop(w, o, dTreeLen, kHops, kHopsIdle);
      HopAndFinish(w, o, dTreeLen, kHopRounds8, w.dRateCap);
      if (-o.dNegLnL < dLnL4[j]) {
        o.rates = Expand4To8(dPara4[j]);
        o.dNegLnL = -dLnL4[j];
      }
      it = cache.emplace(key(j), o).first;
    }
    if (-it->second.dNegLnL > dLnL8[j]) {
      for (int k = 0; k < 8; ++k)
        dPara8[j][static_cast<std::size_t>(k)] = it->second.rates[static_cast<std::size_t>(k)];
      dLnL8[j] = -it->second.dNegLnL;
    }
  }
  oProgressBar.SetValue(0);
  return true;
}

} // namespace mDiscrete
