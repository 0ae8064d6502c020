// Profile Newton fit of the composite distances; see CompositeFit.h.
#include "distance/CompositeFit.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "distance/CompositePairs.h"
#include "platform/TaskPool.h"

namespace CompositeFit {
namespace {

// Frequency constants of the run.
struct Consts {
  double R, Y, g, h, RY, A, B, C;
  explicit Consts(const Problem &p)
      : R(p.dPiA + p.dPiG), Y(p.dPiC + p.dPiU), g(p.dPiA * p.dPiG), h(p.dPiC * p.dPiU), RY(R * Y), A(2 * (g + h)),
        B(2 * (h * R / Y + g * Y / R)), C(2 * (h / Y + g / R)) {}
};

// At given shared parameters every expected proportion of a pair is linear
// in a few exponentials of b: P_k = alpha_k + sum_j beta_kj E_j with
// E_j = exp(-b c_j), and each rate c_j is linear in the shared parameters,
// c_j = c0_j + sum_l t_jl theta_l. F84: E = exp(-b), exp(-b (K + 1)); TN93:
// exp(-2b), exp(-2b (piR k1 + piY)), exp(-2b (piY k2 + piR)). Categories in
// PairObs order, the identical sites last (1 less the others).
struct Form {
  int nE = 0, nCat = 0, nShared = 0;
  double alpha[4] = {}, beta[4][3] = {}, c[3] = {}, t[3][2] = {};
};

Form MakeForm(uint8_t model, const Consts &k, const std::array<double, 2> &th) {
  Form f;
  if (model == 0) {
    f.nE = 2, f.nCat = 3, f.nShared = 1;
    f.c[0] = 1, f.c[1] = 1 + th[0];
    f.t[1][0] = 1;
    f.alpha[0] = k.A, f.beta[0][0] = k.B, f.beta[0][1] = -k.C; // transitions
    f.alpha[1] = 2 * k.RY, f.beta[1][0] = -2 * k.RY;           // transversions
  } else {
    f.nE = 3, f.nCat = 4, f.nShared = 2;
    f.c[0] = 2, f.c[1] = 2 * (k.Y + k.R * th[0]), f.c[2] = 2 * (k.R + k.Y * th[1]);
    f.t[1][0] = 2 * k.R, f.t[2][1] = 2 * k.Y;
    const double a1 = 2 * k.g / k.R, a2 = 2 * k.h / k.Y;
    f.alpha[0] = a1 * k.R, f.beta[0][0] = a1 * k.Y, f.beta[0][1] = -a1; // A-G
    f.alpha[1] = a2 * k.Y, f.beta[1][0] = a2 * k.R, f.beta[1][2] = -a2; // C-U
    f.alpha[2] = 2 * k.RY, f.beta[2][0] = -2 * k.RY;                    // transversions
  }
  const int last = f.nCat - 1;
  f.alpha[last] = 1;
  for (int q = 0; q < last; ++q) {
    f.alpha[last] -= f.alpha[q];
    for (int j = 0; j < f.nE; ++j)
      f.beta[last][j] -= f.beta[q][j];
  }
  return f;
}

// Compile-time sizes of a model's form: exponentials, categories (the
// identical sites last) and shared parameters.
// Uses(k, j): whether exponential j enters category k (MakeForm's zeros).
template <int NE, int NC, int NS, unsigned Mask> struct Dims {
  static constexpr int nE = NE, nCat = NC, nS = NS, n = NS + 1;
  static constexpr bool Uses(int k, int j) { return (Mask >> (3 * k + j)) & 1u; }
};
// F84: transitions e, f; transversions e; identical e, f.
using F84Dims = Dims<2, 3, 1, 0b011'001'011>;
// TN93: A-G e, eR; C-U e, eY; transversions e; identical all three.
using TN93Dims = Dims<3, 4, 2, 0b111'001'101'011>;

// The pair's criterion from its expected proportions: minus its
// log-likelihood, or the squared residuals of its differing categories.
template <class D> double Value(Criterion crit, const PairObs &o, const double *P) {
  double v = 0;
  if (crit == Criterion::Likelihood) {
    for (int k = 0; k < D::nCat; ++k)
      if (o.w[k] != 0)
        v -= o.w[k] * std::log(P[k]);
  } else {
    for (int k = 0; k + 1 < D::nCat; ++k)
      v += (o.w[k] - P[k]) * (o.w[k] - P[k]);
  }
  return v;
}

// The pair's slope and curvature in b alone (the cheap evaluation of the
// search in b): false when the criterion is not defined at b.
template <class D> bool SlopeB(Criterion crit, const Form &f, const PairObs &o, double b, double &d1, double &d2) {
  double E[D::nE];
  for (int j = 0; j < D::nE; ++j)
    E[j] = std::exp(-b * f.c[j]);
  d1 = 0, d2 = 0;
  for (int k = 0; k < D::nCat; ++k) {
    double P = f.alpha[k], P1 = 0, P2 = 0;
    for (int j = 0; j < D::nE; ++j) {
      if (!D::Uses(k, j))
        continue;
      const double be = f.beta[k][j] * E[j];
      P += be;
      P1 -= be * f.c[j];
      P2 += be * f.c[j] * f.c[j];
    }
    const double w = o.w[k];
    if (crit == Criterion::Likelihood) {
      if (w == 0)
        continue;
      if (!(P > 0))
        return false;
      const double q = P1 / P;
      d1 -= w * q;
      d2 -= w * (P2 / P - q * q);
    } else if (k + 1 < D::nCat) {
      const double r = w - P;
      d1 -= 2 * r * P1;
      d2 += 2 * (P1 * P1 - r * P2);
    }
  }
  return true;
}

// The full evaluation: the expected proportions P (for the value) and the
// criterion's gradient g and Hessian hh in x = (b, theta...). False when
// the criterion is not defined at b.
template <class D>
bool PairEval(Criterion crit, const Form &f, const PairObs &o, double b, double *P, double *g, double (*hh)[3]) {
  constexpr int n = D::n;
  double E[D::nE], gE[D::nE][n], hE[D::nE][n][n];
  for (int j = 0; j < D::nE; ++j) {
    E[j] = std::exp(-b * f.c[j]);
    // u = b c_j: du/db = c_j, du/dtheta_l = b t_jl, d2u/(db dtheta_l) = t_jl
    double du[n];
    du[0] = f.c[j];
    for (int l = 1; l < n; ++l)
      du[l] = b * f.t[j][l - 1];
    for (int a = 0; a < n; ++a) {
      gE[j][a] = -E[j] * du[a];
      for (int c = a; c < n; ++c)
        hE[j][a][c] = E[j] * du[a] * du[c];
    }
    for (int l = 1; l < n; ++l)
      hE[j][0][l] -= E[j] * f.t[j][l - 1];
  }
  for (int a = 0; a < n; ++a) {
    g[a] = 0;
    for (int c = 0; c < n; ++c)
      hh[a][c] = 0;
  }
  for (int k = 0; k < D::nCat; ++k) {
    double Pk = f.alpha[k], gP[n] = {}, hP[n][n] = {};
    for (int j = 0; j < D::nE; ++j) {
      if (!D::Uses(k, j))
        continue;
      const double be = f.beta[k][j];
      Pk += be * E[j];
      for (int a = 0; a < n; ++a) {
        gP[a] += be * gE[j][a];
        for (int c = a; c < n; ++c)
          hP[a][c] += be * hE[j][a][c];
      }
    }
    P[k] = Pk;
    const double w = o.w[k];
    if (crit == Criterion::Likelihood) {
      if (w == 0)
        continue;
      if (!(Pk > 0))
        return false;
      const double iP = 1 / Pk;
      for (int a = 0; a < n; ++a) {
        g[a] -= w * gP[a] * iP;
        for (int c = a; c < n; ++c)
          hh[a][c] -= w * (hP[a][c] - gP[a] * gP[c] * iP) * iP;
      }
    } else if (k + 1 < D::nCat) {
      const double r = w - Pk;
      for (int a = 0; a < n; ++a) {
        g[a] -= 2 * r * gP[a];
        for (int c = a; c < n; ++c)
          hh[a][c] += 2 * (gP[a] * gP[c] - r * hP[a][c]);
      }
    }
  }
  for (int a = 0; a < n; ++a) // the upper triangle was summed
    for (int c = 0; c < a; ++c)
      hh[a][c] = hh[c][a];
  return true;
}

constexpr double kBMax = 100; // a pair still rising here is saturated
// A Newton step below 1e-7 of b leaves an error of the order of its square
// (1e-14 of b): the search ends after taking it.
constexpr double kBRel = 1e-7;
constexpr double kThetaRel = 1e-10;
constexpr int64_t kChunk = 1024; // pairs per task
constexpr size_t kSampleFrom = 64 * 1024, kSampleStep = 16;

// Sums of one pass: the criterion, the profile slope and the profile
// curvature in the shared parameters, and the pairs not fitted.
struct Sums {
  double F = 0;
  double G[2] = {0, 0};
  double S[2][2] = {{0, 0}, {0, 0}};
  int32_t nBad = 0;
  void Add(const Sums &o) {
    F += o.F;
    nBad += o.nBad;
    for (int k = 0; k < 2; ++k) {
      G[k] += o.G[k];
      for (int l = 0; l < 2; ++l)
        S[k][l] += o.S[k][l];
    }
  }
};

// How a pair's fitted b moves with the shared parameters: db/dtheta =
// -h_b,theta / h_bb at its last fit. It carries each b into Newton's
// quadratic range at the next parameters, where one evaluation ends its
// search.
struct PairMove {
  double r[2] = {0, 0};
};

// Adds a pair's share of the profile sums from its full evaluation at b,
// corrected to first order for a b that is not exactly at its optimum (the
// profile value, slope and curvature of a Newton step in b), and records
// its PairMove. An undefined evaluation adds +infinity to the value.
template <class D>
void Record(Criterion crit, const PairObs &o, bool ok, const double *P, const double *g, const double (*hh)[3], Sums &s,
            PairMove &m) {
  if (!ok) {
    s.F = std::numeric_limits<double>::infinity();
    return;
  }
  const double h00 = hh[0][0];
  const double corr = h00 > 0 ? g[0] / h00 : 0.0;
  s.F += Value<D>(crit, o, P) - 0.5 * g[0] * corr;
  for (int k = 0; k < D::nS; ++k) {
    s.G[k] += g[1 + k] - hh[0][1 + k] * corr;
    m.r[k] = h00 > 0 ? -hh[0][1 + k] / h00 : 0.0;
    for (int l = 0; l < D::nS; ++l)
      s.S[k][l] += hh[1 + k][1 + l] - (h00 > 0 ? hh[0][1 + k] * hh[0][1 + l] / h00 : 0.0);
  }
}

// Newton's method in b for one pair at fixed shared parameters, kept inside
// the bracket that the slope's signs have narrowed, then its share of the
// sums. A search starts on the slope alone (cheap) and switches to the
// full evaluation in Newton's quadratic range (bNear: from the start);
// there a step below kBRel of b ends it. True when it converged.
template <class D>
bool FitPair(Criterion crit, const Form &f, const PairObs &o, int32_t itmax, bool bNear, double &b, Sums &s,
             PairMove &m) {
  if (!(b > 0) || !(b < kBMax))
    b = 0.01, bNear = false;
  double lo = 0, hi = kBMax, P[4], g[3], hh[3][3];
  bool bConv = false;
  for (int32_t it = 0; it < itmax && !bConv; ++it) {
    double d1 = 0, d2 = 0;
    const bool ok = bNear ? PairEval<D>(crit, f, o, b, P, g, hh) : SlopeB<D>(crit, f, o, b, d1, d2);
    if (bNear && ok)
      d1 = g[0], d2 = hh[0][0];
    if (!ok)
      d1 = 1, d2 = -1; // undefined: step back toward 0
    if (d1 > 0)
      hi = b;
    else if (d1 < 0)
      lo = b;
    const double bNewton = b - d1 / d2;
    const bool bUse = d2 > 0 && bNewton > lo && bNewton < hi;
    const double bn = bUse ? bNewton : (d1 > 0 ? 0.5 * (lo + b) : std::min(2 * b, 0.5 * (b + hi)));
    const double step = std::fabs(bn - b);
    if (bNear && ok && (d1 == 0 || (bUse && step <= kBRel * b))) {
      // The sums come from this evaluation, corrected for the step.
      Record<D>(crit, o, true, P, g, hh, s, m);
      b = bn;
      return b < 0.5 * kBMax;
    }
    b = bn;
    bNear = bUse && step <= 1e-4 * b;
    bConv = hi - lo <= 1e-14 * hi;
  }
  // Converged by the bracket, or at the cap: the sums at the last b.
  const bool ok = PairEval<D>(crit, f, o, b, P, g, hh);
  Record<D>(crit, o, ok, P, g, hh, s, m);
  return bConv && b < 0.5 * kBMax;
}

// Fits every pair's b at theta and sums the profile's value, slope and
// curvature there. With dth (the change of theta since the fit that left b
// and mv), each b starts from its predicted move, and a small change lets
// the search start in the quadratic range.
template <class D>
Sums Pass(const Problem &p, const Consts &c, const std::array<double, 2> &th, const std::array<double, 2> *dth,
          int32_t itmax, std::vector<double> &b, std::vector<PairMove> &mv, std::vector<char> &bad) {
  const Form f = MakeForm(p.byteModel, c, th);
  bool bNear = dth != nullptr;
  for (int l = 0; l < D::nS && bNear; ++l)
    bNear = std::fabs((*dth)[l]) <= 1e-3 * th[l];
  const int64_t n = static_cast<int64_t>(p.obs.size());
  const int64_t nChunk = (n + kChunk - 1) / kChunk;
  std::vector<Sums> part(static_cast<size_t>(nChunk));
  TaskPool::ParallelFor(nChunk, [&](int64_t t) {
    Sums s;
    const int64_t end = std::min(n, (t + 1) * kChunk);
    for (int64_t i = t * kChunk; i < end; ++i) {
      const auto k = static_cast<size_t>(i);
      double &bi = b[k];
      if (dth) {
        double bp = bi;
        for (int l = 0; l < D::nS; ++l)
          bp += mv[k].r[l] * (*dth)[l];
        if (bp > 0.5 * bi && bp < 2 * bi)
          bi = bp;
      }
      bad[k] = !FitPair<D>(p.crit, f, p.obs[k], itmax, bNear, bi, s, mv[k]);
      s.nBad += bad[k];
    }
    part[static_cast<size_t>(t)] = s;
  });
  Sums s;
  for (const auto &q : part)
    s.Add(q);
  return s;
}

// The Newton step of the shared parameters on the profile. A parameter at 0
// whose slope points below 0 stays there; a curvature that is not positive
// gives a slope step of bounded size.
std::array<double, 2> Step(const Sums &s, const std::array<double, 2> &th, int ns) {
  std::array<double, 2> d{0, 0};
  bool freeK[2] = {false, false};
  for (int k = 0; k < ns; ++k)
    freeK[k] = s.G[k] != 0 && !(th[k] <= 0 && s.G[k] > 0);
  const double det = s.S[0][0] * s.S[1][1] - s.S[0][1] * s.S[1][0];
  if (ns == 2 && freeK[0] && freeK[1] && s.S[0][0] > 0 && det > 0) {
    d[0] = -(s.S[1][1] * s.G[0] - s.S[0][1] * s.G[1]) / det;
    d[1] = -(s.S[0][0] * s.G[1] - s.S[1][0] * s.G[0]) / det;
  } else {
    for (int k = 0; k < ns; ++k) {
      if (!freeK[k])
        continue;
      const double lim = std::max(th[k], 1.0);
      d[k] = s.S[k][k] > 0 ? -s.G[k] / s.S[k][k] : -std::copysign(0.5 * lim, s.G[k]);
      if (ns == 2 && freeK[0] && freeK[1])
        d[k] = std::clamp(d[k], -lim, lim); // coordinate steps of a saddle: bounded
    }
  }
  for (int k = 0; k < ns; ++k) {
    if (!std::isfinite(d[k]))
      d[k] = 0;
    d[k] = std::clamp(d[k], -th[k], std::min(9 * th[k] + 10, kThetaMax - th[k]));
  }
  return d;
}

bool Small(const std::array<double, 2> &d, const std::array<double, 2> &th, int ns) {
  for (int k = 0; k < ns; ++k)
    if (std::fabs(d[k]) > kThetaRel * std::max(th[k], 1e-6))
      return false;
  return true;
}

template <class D>
Outcome FitN(const Problem &p, std::vector<double> &b, std::array<double, 2> &th, int32_t itmax, int32_t lMaxCycles) {
  const Consts c(p);
  Outcome out;
  for (int k = 0; k < 2; ++k)
    if (!(th[k] >= 0) || !std::isfinite(th[k]))
      th[k] = !(th[k] >= 0) ? 0 : kThetaMax;
  if (p.obs.empty()) {
    out.lCycles = 1; // nothing to fit: one cycle that changes nothing
    return out;
  }
  if (p.obs.size() >= kSampleFrom) {
    // Many pairs: the shared parameters are first settled on every
    // kSampleStep-th pair, so that the passes over all pairs start near
    // their optimum and need two or three Newton steps instead of five or
    // six. Where the fit ends does not depend on this start.
    Problem sample;
    sample.byteModel = p.byteModel, sample.crit = p.crit;
    sample.dPiA = p.dPiA, sample.dPiG = p.dPiG, sample.dPiC = p.dPiC, sample.dPiU = p.dPiU;
    std::vector<double> bs;
    for (size_t i = 0; i < p.obs.size(); i += kSampleStep) {
      sample.obs.push_back(p.obs[i]);
      bs.push_back(b[i]);
    }
    const std::array<double, 2> th0 = th;
    if (FitN<D>(sample, bs, th, itmax, lMaxCycles).dValue == std::numeric_limits<double>::infinity())
      th = th0;
  }
  std::vector<PairMove> mv(p.obs.size()), mvTry;
  std::vector<char> bad(p.obs.size(), 0), badTry;
  Sums s0 = Pass<D>(p, c, th, nullptr, itmax, b, mv, bad);
  std::vector<double> bTry;
  for (;;) {
    if (out.lCycles >= lMaxCycles) {
      out.bCapped = true;
      break;
    }
    ++out.lCycles;
    std::array<double, 2> d = Step(s0, th, D::nS);
    if (Small(d, th, D::nS))
      break;
    bool bAccepted = false;
    std::array<double, 2> th1 = th;
    Sums s1;
    for (int half = 0; half < 60 && !bAccepted; ++half) {
      for (int k = 0; k < D::nS; ++k)
        th1[k] = std::max(0.0, th[k] + d[k]);
      bTry = b;
      mvTry = mv;
      badTry.assign(p.obs.size(), 0);
      const std::array<double, 2> dth = {th1[0] - th[0], th1[1] - th[1]};
      s1 = Pass<D>(p, c, th1, &dth, itmax, bTry, mvTry, badTry);
      // Rounding aside, a step must not raise the profile.
      bAccepted = s1.F <= s0.F + 1e-14 * std::fabs(s0.F);
      if (!bAccepted) {
        d[0] *= 0.5, d[1] *= 0.5;
        if (Small(d, th, D::nS))
          break;
      }
    }
    if (!bAccepted)
      break; // no step lowers the profile: the optimum to rounding
    th = th1;
    b.swap(bTry);
    mv.swap(mvTry);
    bad.swap(badTry);
    s0 = s1;
    if (Small(d, th, D::nS))
      break;
  }
  out.dValue = s0.F;
  out.lPairsNotFitted = s0.nBad;
  for (size_t k = 0; k < bad.size(); ++k)
    if (bad[k])
      out.vNotFitted.push_back(static_cast<int32_t>(k));
  for (int k = 0; k < D::nS; ++k)
    out.bAtBound = out.bAtBound || th[k] >= kThetaMax * (1 - 1e-12);
  return out;
}

} // namespace

Outcome Fit(const Problem &p, std::vector<double> &b, std::array<double, 2> &theta, int32_t lMaxIterPair,
            int32_t lMaxCycles) {
  b.resize(p.obs.size());
  // Newton in b needs a handful of steps; bisection from a poor start a few
  // dozen more.
  const int32_t itmax = std::max(lMaxIterPair, 60);
  return p.byteModel == 0 ? FitN<F84Dims>(p, b, theta, itmax, lMaxCycles)
                          : FitN<TN93Dims>(p, b, theta, itmax, lMaxCycles);
}

double Multiplier(const Problem &p, const std::array<double, 2> &theta) {
  const Consts c(p);
  if (p.byteModel == 0)
    return 2 * c.RY + c.A + theta[0] * c.C;
  return 4 * (c.g * theta[0] + c.h * theta[1] + c.RY);
}

std::string Notes(const std::vector<std::string> &vNotFitted, bool bAtBound) {
  std::string s;
  if (!vNotFitted.empty()) {
    s += std::to_string(vNotFitted.size()) + " pair(s) too divergent for the model: their distances did not converge (";
    for (std::size_t k = 0; k < vNotFitted.size(); ++k)
      s += (k ? ", " : "") + vNotFitted[k];
    s += ").\r\n";
  }
  if (bAtBound)
    s += "The shared rate parameter reached its upper bound (1000000): the pairs show too few transversions to "
         "estimate it.\r\n";
  return s;
}

std::vector<std::string> PairLabels(const std::vector<int32_t> &vPairs,
                                    const std::vector<std::pair<int32_t, int32_t>> &ij) {
  std::vector<std::string> v;
  v.reserve(vPairs.size());
  for (int32_t k : vPairs) {
    const auto &p = ij[static_cast<std::size_t>(k)];
    v.push_back(CompositePairs::PairLabel(p.first, p.second));
  }
  return v;
}

} // namespace CompositeFit
