// Site patterns of substitution counts on a tree and the expected number
// of substitutions of each under F84. Every site brings Ns transitions and
// Nv transversions counted over n pairwise comparisons (the branches of a
// tree); sites with equal (Ns, Nv) form one pattern. Each pattern's F84
// time t is fitted by maximum likelihood from P = Ns/n and Q = Nv/n, and
// the F84 parameter K jointly over all patterns, each weighted by its
// number of sites; k = t * Y is the pattern's expected number of
// substitutions per comparison.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace mGamma {

// The per-pattern table and what the fit found.
struct PatternTable {
  // Parallel, one entry per pattern; the invariant pattern (Ns = Nv = 0),
  // when present, is entry 0 with k = 0.
  std::vector<std::int32_t> Ns, Nv, N;
  std::vector<double> k;
  double dTTR = 0;        // the transition/transversion ratio implied by K
  double dK = 0;          // the F84 parameter K
  std::int32_t lPasses = 0; // alternations of t and K run
  bool bConverged = false;  // the joint fit converged
};

// The estimator's working state for one set of patterns (built by
// EstimateSubstPerSite; public so that its likelihoods can be tested).
class Estimator {
public:
  Estimator(double piA, double piG, double piC, double piU);
  // A pattern enters the fit with its counts over n comparisons.
  void AddPattern(std::int32_t Ns, std::int32_t Nv, std::int32_t n, std::int32_t N);

  // Minus the log-likelihood of pattern p at time t (bDeriv: its slope
  // in t).
  double SiteNegLnL(double t, double K, std::size_t p, bool bDeriv) const;
  // Minus the count-weighted log-likelihood of all patterns at their
  // current t (bDeriv: its slope in K).
  double KappaNegLnL(double K, bool bDeriv) const;

  struct Pattern {
    double P = 0, Q = 0, S = 0, t = 0;
    std::int32_t N = 0;
  };
  std::vector<Pattern> pat;
  double piR = 0, piY = 0, AG = 0, CU = 0;
  double A2 = 0, H = 0, O = 0, B = 0, C0 = 0;
};

// Ns and Nv per site over n comparisons (each pair at most n), base
// frequencies with U for T; itmaxSite and itmaxKappa cap the two line
// searches (a search that reaches its cap keeps the best point it met).
// The alternation of the per-pattern t and the joint K stops when the K
// step lowers the weighted total that the t step left by no more than
// 1e-6 (or after 1000 passes); from there K is brought to the minimum of
// the profile likelihood (each t at its own optimum for K), the joint
// optimum (bConverged false when a search did not converge). False, with
// the reason, when no variable site shows a transversion (K has no
// starting value) or the input does not fit (counts above n, unequal
// lengths).
bool EstimateSubstPerSite(const std::vector<std::int32_t> &Ns, const std::vector<std::int32_t> &Nv, std::int32_t n,
                          double piA, double piG, double piC, double piU, std::int32_t itmaxSite,
                          std::int32_t itmaxKappa, PatternTable &out, std::string &sErr);

} // namespace mGamma
