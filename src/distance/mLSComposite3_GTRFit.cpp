// The least-squares GTR fit of the five shared rates and every pair's
// distance together, by Levenberg-Marquardt steps on the 16 residuals of
// each pair with analytic derivatives.
//
// Alternating the distances (each pair alone) with a search over the rates
// at fixed distances crawls: the rates and the distances are tied (a
// faster rate is traded against shorter distances, most of all for close
// pairs, whose expected changes grow with the product), so each alternation
// moves along a narrow valley by a little, and on close sequences a hundred
// cycles stopped short of the minimum with the rates off in the third
// decimal and the distances in the fourth. A Gauss-Newton step moves all of
// them at once along the valley.
//
// The parameters are the logarithms of the rates and distances: every one
// stays above 0, a rate that the data would take below 0 falls to its lower
// bound (kGTRRateMin), and one step scale serves rates and distances of
// every size. The normal matrix
// J'J has an arrow shape (the five rates against everything, each distance
// against the rates and itself), so each step eliminates the distances
// (one division per pair) and solves a 5 x 5 system.
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "distance/mLSComposite3.h"

namespace mLSComposite3 {

namespace {

// The relative rates of the symmetric base pairs (A, G, C, U order) that
// rate k of dGTRRate sets; C<->U is fixed at 1.
constexpr int kRatePair[5][2] = {{0, 1}, {0, 2}, {0, 3}, {1, 2}, {1, 3}};

// The fit has converged when the sum is below kExactSS (an exact fit, as
// with two sequences: five rates and one distance meet the six free cells
// of one pair's table), or when the Gauss-Newton step (the gradient scaled
// by the inverse of J'J) would change no parameter by more than kStepTol of
// itself (the steps converge linearly, so the error left is about the last
// step). Where the sum is flat along some direction (rates much faster than
// C<->U, traded against the distances), its rounding stops the steps from
// being judged before that: a step of at most kGainStep that would lower
// the sum by less than kGainTol of it ends the fit as well. A larger step
// with no gain goes on, along a valley that falls towards a bound (a rate
// with too few C<->U changes to hold it), to the bound. A damped step below
// kFloorStep means that no step lowers the sum any more. One step raises
// the rates, and each distance, by a factor of 10 at most.
constexpr double kExactSS = 1e-30, kStepTol = 1e-8, kGainStep = 1e-4, kGainTol = 1e-15, kFloorStep = 1e-13;
constexpr double kFlatColumn = 1e-20;
const double kMaxLogStep = std::log(10.0);

// One pair at given rates and distance: B = Pi^1/2 R Pi^1/2 = V diag(l) V'
// (h = Pi^1/2), the expected matrix M(d) = H V diag(exp(l d)) V' H^-1 and
// its residuals M - O.
struct PairEval {
  double val[4], V[4][4], h[4], ex[4];
  double res[4][4];
  double ss = 0;
};

bool EvalPair(const State &st, int32_t i, const double r[5], double d, PairEval &pe) {
  const auto &pi = st.dPairPi[i];
  double rr[4][4] = {};
  for (int k = 0; k < 5; ++k)
    rr[kRatePair[k][0]][kRatePair[k][1]] = rr[kRatePair[k][1]][kRatePair[k][0]] = r[k];
  rr[2][3] = rr[3][2] = 1.0;
  double B[4][4];
  for (int a = 0; a < 4; ++a) {
    pe.h[a] = std::sqrt(pi[a]);
    double s = 0;
    for (int b = 0; b < 4; ++b)
      if (b != a)
        s += rr[a][b] * pi[b];
    B[a][a] = -s;
  }
  for (int a = 0; a < 4; ++a)
    for (int b = 0; b < 4; ++b)
      if (b != a)
        B[a][b] = rr[a][b] * pe.h[a] * pe.h[b];
  if (!SymmetricEigen4(B, pe.val, pe.V))
    return false;
  for (int k = 0; k < 4; ++k)
    pe.ex[k] = std::exp(pe.val[k] * d);
  pe.ss = 0;
  for (int a = 0; a < 4; ++a)
    for (int b = 0; b < 4; ++b) {
      double s = 0;
      for (int k = 0; k < 4; ++k)
        s += pe.V[a][k] * pe.ex[k] * pe.V[b][k];
      pe.res[a][b] = pe.h[a] * s / pe.h[b] - st.dPairObs[i][a][b];
      pe.ss += pe.res[a][b] * pe.res[a][b];
    }
  return std::isfinite(pe.ss);
}

// The derivatives of one pair's residuals with respect to the logarithms
// of the five rates (columns 0-4) and of its distance (column 5).
// exp(B d) has the derivative V (F o (V' dB V)) V' in the direction dB
// (Daleckii-Krein), F(k, l) the divided difference of exp(x d) at l_k,
// l_l; d at equal eigenvalues.
void PairJacobian(const State &st, int32_t i, const double r[5], double d, const PairEval &pe, double J[16][6]) {
  const auto &pi = st.dPairPi[i];
  double F[4][4];
  for (int k = 0; k < 4; ++k)
    for (int l = 0; l < 4; ++l) {
      const double hi = std::max(pe.val[k], pe.val[l]), lo = std::min(pe.val[k], pe.val[l]);
      const double gap = hi - lo;
      // exp(hi d) (1 - exp(-gap d)) / gap, no cancellation for close
      // eigenvalues and no overflow for distant ones.
      F[k][l] = gap > 0 ? std::exp(hi * d) * -std::expm1(-gap * d) / gap : d * std::exp(hi * d);
    }
  for (int c = 0; c < 5; ++c) {
    const int p = kRatePair[c][0], q = kRatePair[c][1];
    // dB/dr: h_p h_q at (p, q) and (q, p), -pi_q at (p, p), -pi_p at (q, q).
    const double hpq = pe.h[p] * pe.h[q];
    double G[4][4];
    for (int k = 0; k < 4; ++k)
      for (int l = 0; l < 4; ++l) {
        const double w = hpq * (pe.V[p][k] * pe.V[q][l] + pe.V[q][k] * pe.V[p][l]) -
                         pi[q] * pe.V[p][k] * pe.V[p][l] - pi[p] * pe.V[q][k] * pe.V[q][l];
        G[k][l] = F[k][l] * w;
      }
    for (int a = 0; a < 4; ++a) {
      double t[4];
      for (int l = 0; l < 4; ++l) {
        t[l] = 0;
        for (int k = 0; k < 4; ++k)
          t[l] += pe.V[a][k] * G[k][l];
      }
      for (int b = 0; b < 4; ++b) {
        double s = 0;
        for (int l = 0; l < 4; ++l)
          s += t[l] * pe.V[b][l];
        J[a * 4 + b][c] = r[c] * pe.h[a] * s / pe.h[b];
      }
    }
  }
  for (int a = 0; a < 4; ++a)
    for (int b = 0; b < 4; ++b) {
      double s = 0;
      for (int k = 0; k < 4; ++k)
        s += pe.V[a][k] * pe.val[k] * pe.ex[k] * pe.V[b][k];
      J[a * 4 + b][5] = d * pe.h[a] * s / pe.h[b];
    }
}

// Gaussian elimination with partial pivoting on the n x n system A x = b
// (A and b overwritten, x in b). False on a pivot that is not above 0.
bool Solve(double A[5][5], double b[5], int n) {
  for (int c = 0; c < n; ++c) {
    int p = c;
    for (int r = c + 1; r < n; ++r)
      if (std::fabs(A[r][c]) > std::fabs(A[p][c]))
        p = r;
    if (!(std::fabs(A[p][c]) > 0))
      return false;
    if (p != c) {
      for (int k = 0; k < n; ++k)
        std::swap(A[c][k], A[p][k]);
      std::swap(b[c], b[p]);
    }
    for (int r = c + 1; r < n; ++r) {
      const double f = A[r][c] / A[c][c];
      for (int k = c; k < n; ++k)
        A[r][k] -= f * A[c][k];
      b[r] -= f * b[c];
    }
  }
  for (int c = n - 1; c >= 0; --c) {
    double s = b[c];
    for (int k = c + 1; k < n; ++k)
      s -= A[c][k] * b[k];
    b[c] = s / A[c][c];
    if (!std::isfinite(b[c]))
      return false;
  }
  return true;
}

} // namespace

GTRFitOutcome FitGTRJoint(State &st, int32_t lMaxIter) {
  GTRFitOutcome out;
  // Pairs with nothing to fit stay out: failed pairs, and identical pairs,
  // whose observed matrix is the identity, met exactly at distance 0
  // whatever the rates.
  std::vector<int32_t> pairs;
  for (int32_t i = 0; i < st.lNumPair; ++i) {
    if (st.bPairFailed[i])
      continue;
    if (!st.Estimable(i) || !(st.dPairB[i] > 0)) {
      st.dPairB[i] = 0;
      continue;
    }
    pairs.push_back(i);
  }
  const auto P = pairs.size();
  double x[5];
  for (int k = 0; k < 5; ++k)
    x[k] = std::log(std::clamp(st.dGTRRate[k], kGTRRateMin, kGTRRateMax));
  std::vector<double> y(P), yNew(P);
  for (size_t m = 0; m < P; ++m)
    y[m] = std::log(std::min(st.dPairB[pairs[m]], kGTRDistMax));

  std::vector<PairEval> ev(P), evNew(P);
  auto evaluate = [&](const double *xx, const std::vector<double> &yy, std::vector<PairEval> &e, double &S) {
    double r[5];
    for (int k = 0; k < 5; ++k)
      r[k] = std::exp(xx[k]);
    S = 0;
    for (size_t m = 0; m < P; ++m) {
      if (!EvalPair(st, pairs[m], r, std::exp(yy[m]), e[m])) {
        ++st.lEigenFailures;
        S = std::numeric_limits<double>::infinity();
        return false;
      }
      S += e[m].ss;
    }
    return true;
  };
  double S = 0;
  if (!evaluate(x, y, ev, S)) {
    // The start rates cannot be decomposed for some pair: nothing is fitted.
    out.dSS = S;
    return out;
  }

  const double xMin = std::log(kGTRRateMin), xMax = std::log(kGTRRateMax), yMax = std::log(kGTRDistMax);
  // A floor for the distances' steps only: a step that far down is
  // rejected (a pair that differs somewhere is not met at distance 0).
  const double yMin = std::log(1e-12);
  // Normal equations at the current point: A_kk (rates), c (rates against
  // each distance), h (each distance), gradient halves g_k and g_d.
  double Akk[5][5], gk[5];
  std::vector<std::array<double, 5>> c(P);
  std::vector<double> hd(P), gd(P), dd(P);
  std::vector<char> bFixedD(P, 0);
  double mu = 1e-3, nu = 2;
  auto normal = [&]() {
    double r[5];
    for (int k = 0; k < 5; ++k)
      r[k] = std::exp(x[k]);
    for (int k = 0; k < 5; ++k) {
      gk[k] = 0;
      for (int l = 0; l < 5; ++l)
        Akk[k][l] = 0;
    }
    double J[16][6];
    for (size_t m = 0; m < P; ++m) {
      PairJacobian(st, pairs[m], r, std::exp(y[m]), ev[m], J);
      c[m].fill(0);
      hd[m] = gd[m] = 0;
      for (int e = 0; e < 16; ++e) {
        const double res = ev[m].res[e / 4][e % 4];
        for (int k = 0; k < 5; ++k) {
          gk[k] += J[e][k] * res;
          c[m][k] += J[e][k] * J[e][5];
          for (int l = 0; l <= k; ++l)
            Akk[k][l] += J[e][k] * J[e][l];
        }
        gd[m] += J[e][5] * res;
        hd[m] += J[e][5] * J[e][5];
      }
    }
    for (int k = 0; k < 5; ++k)
      for (int l = k + 1; l < 5; ++l)
        Akk[k][l] = Akk[l][k];
  };
  normal();
  // A pair far out (distance above 1) whose expected table no longer moves
  // with its distance (J'J of its distance below kFlatColumn: doubling the
  // distance changes no cell by 1e-10) sits where the model is at
  // equilibrium: its distance is held there and reported at the bound.
  // Further out its slope is rounding, which would drive steps of any size.
  auto Saturated = [&](size_t m) { return y[m] > 0 && !(hd[m] > kFlatColumn); };
  // The step of damping mu (Marquardt's: mu times the diagonal of J'J,
  // floored for a rate at its lower bound, whose column vanishes): the
  // distances are eliminated pair by pair, the rates solved from the 5 x 5
  // Schur complement. A rate with bFixed set takes the step tFixed[k] (0
  // for one held at a bound, the way to its bound for one sent there); a
  // distance with bFixedD set does not move. The distances' steps are
  // their best for the rates' step, each rise clamped to a factor of 10
  // and to the bound. False when the system is singular.
  bool bFixed[5];
  double tFixed[5];
  auto stepOf = [&](double dMu, double *dk, std::vector<double> &ddOut) {
    double dMaxDiag = 0;
    for (int k = 0; k < 5; ++k)
      dMaxDiag = std::max(dMaxDiag, Akk[k][k]);
    const double floorD = 1e-20 * (1 + dMaxDiag);
    double Sred[5][5];
    for (int k = 0; k < 5; ++k) {
      dk[k] = -gk[k];
      for (int l = 0; l < 5; ++l)
        Sred[k][l] = Akk[k][l];
      Sred[k][k] += dMu * std::max(Akk[k][k], floorD);
    }
    auto den = [&](size_t m) { return hd[m] * (1 + dMu); };
    for (size_t m = 0; m < P; ++m) {
      if (bFixedD[m])
        continue;
      const double dn = den(m);
      for (int k = 0; k < 5; ++k) {
        dk[k] += c[m][k] * gd[m] / dn;
        for (int l = 0; l < 5; ++l)
          Sred[k][l] -= c[m][k] * c[m][l] / dn;
      }
    }
    for (int k = 0; k < 5; ++k)
      if (bFixed[k]) {
        for (int l = 0; l < 5; ++l) {
          if (!bFixed[l])
            dk[l] -= Sred[l][k] * tFixed[k];
          Sred[k][l] = Sred[l][k] = 0;
        }
        Sred[k][k] = 1;
        dk[k] = tFixed[k];
      }
    if (!Solve(Sred, dk, 5))
      return false;
    // A step that would raise a rate by more than a factor of 10 is
    // shortened as a whole, keeping its direction. Falls are not limited:
    // a rate the data would take below 0 falls by larger factors at every
    // step, down to its bound.
    double big = 0;
    for (int k = 0; k < 5; ++k)
      big = std::max(big, dk[k]);
    if (big > kMaxLogStep)
      for (int k = 0; k < 5; ++k)
        dk[k] *= kMaxLogStep / big;
    for (size_t m = 0; m < P; ++m) {
      ddOut[m] = 0;
      if (bFixedD[m])
        continue;
      double sum = gd[m];
      for (int k = 0; k < 5; ++k)
        sum += c[m][k] * dk[k];
      ddOut[m] = std::clamp(y[m] + std::min(-sum / den(m), kMaxLogStep), yMin, yMax) - y[m];
    }
    return true;
  };
  // The step of damping mu within the rates' bounds: a rate that the step
  // would take past its bound is sent to the bound and the others solved
  // again.
  auto boundedStep = [&](double dMu, double *dk, std::vector<double> &ddOut) {
    for (int pass = 0; pass <= 5; ++pass) {
      if (!stepOf(dMu, dk, ddOut))
        return false;
      bool bAgain = false;
      for (int k = 0; k < 5; ++k)
        if (!bFixed[k] && (x[k] + dk[k] > xMax || x[k] + dk[k] < xMin)) {
          bFixed[k] = true;
          tFixed[k] = (x[k] + dk[k] > xMax ? xMax : xMin) - x[k];
          bAgain = true;
        }
      if (!bAgain)
        return true;
    }
    return true;
  };
  auto maxAbs = [&](const double *dk, const std::vector<double> &ddIn) {
    double v = 0;
    for (int k = 0; k < 5; ++k)
      v = std::max(v, std::fabs(dk[k]));
    for (size_t m = 0; m < P; ++m)
      v = std::max(v, std::fabs(ddIn[m]));
    return v;
  };
  // The gain the linear model predicts for a step: -(2 g'delta + delta'
  // J'J delta).
  auto predOf = [&](const double *dk, const std::vector<double> &ddIn) {
    double q = 0, gdot = 0;
    for (int k = 0; k < 5; ++k) {
      gdot += gk[k] * dk[k];
      for (int l = 0; l < 5; ++l)
        q += dk[k] * Akk[k][l] * dk[l];
    }
    for (size_t m = 0; m < P; ++m) {
      double cd = 0;
      for (int k = 0; k < 5; ++k)
        cd += c[m][k] * dk[k];
      gdot += gd[m] * ddIn[m];
      q += 2 * ddIn[m] * cd + hd[m] * ddIn[m] * ddIn[m];
    }
    return -(2 * gdot + q);
  };
  bool bConverged = false;
  int32_t lIter = 0;
  double dk[5];
  while (!bConverged) {
    // A parameter at a bound that the gradient pushes further out is held
    // there; the convergence test leaves it out.
    auto holdAtBounds = [&]() {
      for (int k = 0; k < 5; ++k) {
        bFixed[k] = (x[k] >= xMax && gk[k] < 0) || (x[k] <= xMin && gk[k] > 0);
        tFixed[k] = 0;
      }
    };
    holdAtBounds();
    for (size_t m = 0; m < P; ++m)
      bFixedD[m] = (y[m] >= yMax && gd[m] <= 0) || Saturated(m) || !(hd[m] > 0);
    // Converged: an exact fit, or a Gauss-Newton step (no damping) that
    // would change no parameter by more than kStepTol of itself, or by no
    // more than kGainStep while lowering the sum by less than kGainTol of
    // it.
    const bool bGN = boundedStep(0, dk, dd);
    const double gnMax = bGN ? maxAbs(dk, dd) : 0;
    if (S <= kExactSS ||
        (bGN && (gnMax <= kStepTol || (gnMax <= kGainStep && predOf(dk, dd) <= kGainTol * S)))) {
      bConverged = true;
      break;
    }
    if (lIter >= lMaxIter)
      break;
    ++lIter;
    holdAtBounds();
    if (!boundedStep(mu, dk, dd)) {
      mu *= nu;
      nu *= 2;
      continue;
    }
    if (maxAbs(dk, dd) <= kFloorStep) {
      // Damped to nothing: no step the model proposes lowers the sum, which
      // is at its minimum to rounding.
      bConverged = true;
      break;
    }
    const double pred = predOf(dk, dd);
    double xNew[5], SNew = 0;
    for (int k = 0; k < 5; ++k)
      xNew[k] = x[k] + dk[k];
    for (size_t m = 0; m < P; ++m)
      yNew[m] = y[m] + dd[m];
    if (evaluate(xNew, yNew, evNew, SNew) && SNew < S) {
      const double rho = pred > 0 ? (S - SNew) / pred : 1;
      std::copy(xNew, xNew + 5, x);
      y.swap(yNew);
      ev.swap(evNew);
      S = SNew;
      mu *= std::max(1.0 / 3, 1 - std::pow(2 * rho - 1, 3));
      nu = 2;
      normal();
    } else {
      mu *= nu;
      nu *= 2;
    }
  }
  for (int k = 0; k < 5; ++k)
    st.dGTRRate[k] = std::exp(x[k]);
  for (size_t m = 0; m < P; ++m)
    st.dPairB[pairs[m]] = std::exp(y[m]);
  out.lIter = lIter;
  out.bCapped = !bConverged;
  out.dSS = S;
  for (int k = 0; k < 5; ++k)
    out.bAtBound = out.bAtBound || x[k] >= xMax;
  for (size_t m = 0; m < P; ++m)
    if (y[m] >= yMax || Saturated(m)) {
      st.dPairB[pairs[m]] = kGTRDistMax;
      ++out.lPairsAtBound;
      out.vAtBound.push_back(pairs[m]);
    }
  return out;
}

} // namespace mLSComposite3
