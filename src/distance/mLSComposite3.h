// Least-squares composite distances (F84, TN93, GTR): each pair keeps its
// own branch parameter (under GTR a time in units of the C<->U rate), and
// the model's rate parameters are shared by all pairs and chosen to minimise the sum over
// the pairs of the squared differences between observed and expected
// proportions (F84: transitions and transversions; TN93: A-G, C-U and
// transversions; GTR: the 16 conditional base-change proportions). The
// distances are expected substitutions per site: the branch parameter
// times the model's mean rate. Bases A, G, C, U; model codes 0 F84, 1
// TN93, 2 GTR.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "numeric/MatB.h"
#include "platform/Progress.h"

namespace mLSComposite3 {

using Mat4 = std::array<std::array<double, 4>, 4>;

// The GTR eigen system of one composition and rate set: eigenvalues of the
// transposed rate matrix, U (eigenvectors as columns, Q' U = U diag(l))
// and U^-1.
struct EigenSystem {
  std::array<double, 4> dEigVal{};
  Mat4 dEigVec{}, dEigVecInv{};
};

struct State {
  int32_t lNumPair = 0;
  double dPiA = 0, dPiG = 0, dPiC = 0, dPiU = 0;
  double dPiR = 0, dPiY = 0, dPiAG = 0, dPiCU = 0, dPiRY = 0;
  std::vector<double> dPropTs, dPropTsAG, dPropTsCU, dPropTv, dPropSame, dPairB;
  double dKF84 = 0, dRateR = 0, dRateY = 0, dF84A = 0, dF84B = 0, dF84C = 0;
  // GTR working data.
  std::vector<std::array<double, 4>> dPairPi;
  std::vector<Mat4> dPairObs;
  Mat4 dPoolF{};
  std::vector<double> dGTRRate = std::vector<double>(6, 0.0);
  std::vector<char> bPairFailed; // GTR: no defined observation or eigen system
  int32_t lEigenFailures = 0;    // decompositions refused during the run

  void Resize(int32_t n, bool bGTR);
  void SetFrequencies(double piA, double piG, double piC, double piU);
  bool Estimable(int32_t i) const { return dPropSame[i] < 1; }

  double SSF84Pair(double b, double dK, int32_t lPair, bool bSlope) const;
  double SSF84K(double dK, bool bSlope) const;
  double SSTN93Pair(double b, int32_t lPair, bool bSlope) const;
  double SSTN93K(const std::vector<double> &x);
  // Sum over the 16 cells of pair lPair at distance d with its eigen system.
  double SSGTRPair(double d, int32_t lPair, const EigenSystem &es) const;
};

// Builds the GTR rate matrix of composition pi and rates r (A-G, A-C, A-U,
// G-C, G-U; C-U = 1) and decomposes its transpose in double precision:
// through the symmetric matrix Pi^1/2 R Pi^1/2 when every frequency is
// above 0, else by EigenWithInverse. False when the decomposition fails or
// U is singular (es then unusable).
bool GetGTREigenSystem(const std::array<double, 4> &pi, const std::vector<double> &r, EigenSystem &es);
// Eigenvalues and orthonormal eigenvectors (columns of V) of the symmetric
// 4 x 4 matrix B by cyclic Jacobi rotations; B is overwritten. False when
// the off-diagonal part has not vanished after 50 sweeps.
bool SymmetricEigen4(double B[4][4], double val[4], double V[4][4]);
// The general path: LAPACK's dgeev on Q' and the inverse of its U.
bool EigenWithInverse(const Mat4 &Q, EigenSystem &es);
// M(d) = U diag(exp(l d)) U^-1 = exp(Q' d).
Mat4 TransitionMatrix(const EigenSystem &es, double d);
// The expected substitutions per unit of time of the GTR rate matrix of
// composition pi and rates r (as GetGTREigenSystem takes them; C-U = 1):
// sum_i pi_i sum_{j != i} r(i, j) pi_j. The rates are relative to C<->U,
// so the fitted times are not substitutions per site until multiplied by
// it.
double GTRMeanRate(const std::array<double, 4> &pi, const std::vector<double> &r);

// The normalised rate matrix R of a pooled symmetric divergence matrix F:
// R(a, b) = -L(a, b) / sum_i pi_i L(i, i), L the matrix logarithm of the
// table whose row a is row a of F over its sum. False (R untouched) when
// the logarithm cannot be taken.
bool CalcGTRRateMatrix(const MatB::DblMatrix &F, MatB::DblMatrix &R);
// dRate[0..4] = R(0,1)/dA, R(0,2)/dB, R(0,3)/dC, R(2,1)/dA, R(3,1)/dA.
void GetGTRStartRates(const MatB::DblMatrix &R, double dA, double dB, double dC, std::vector<double> &dRate);
// The start rates of a pooled matrix: from its rate matrix when its
// determinant is not negative and its logarithm exists, else 2, 0.1, 0.1,
// 0.1, 0.1. Writes dRate[0..4].
void GTRStartRatesFromPool(const MatB::DblMatrix &F, double piG, double piC, double piU, std::vector<double> &dRate);

// Bounds of the GTR rates and distances in the least-squares fit: a rate
// the data would take below 0 ends at the lower bound (printed as 0); the
// upper bounds stop a rate (too few C<->U changes, C<->U being the unit)
// or a distance (a pair beyond the model's saturation) that would grow
// without end.
constexpr double kGTRRateMin = 1e-12, kGTRRateMax = 1e6, kGTRDistMax = 100;

struct GTRFitOutcome {
  int32_t lIter = 0;         // steps tried (each one solve of the damped system)
  bool bCapped = false;      // lMaxIter steps without meeting the convergence test
  double dSS = 0;            // the sum at the end
  bool bAtBound = false;     // a rate ended at kGTRRateMax
  int32_t lPairsAtBound = 0; // saturated pairs, given kGTRDistMax
  std::vector<int32_t> vAtBound; // their indices in the state
};
// The least-squares fit of the rates st.dGTRRate[0..4] and the distances
// st.dPairB of the usable pairs together, by Levenberg-Marquardt steps, from
// their current values, in at most lMaxIter steps. Identical pairs get 0;
// failed pairs are left alone; a pair at the model's saturation (its
// distance at kGTRDistMax, or so far out that its expected table no longer
// moves) gets kGTRDistMax. A decomposition that fails at a trial point
// counts in st.lEigenFailures and rejects the step.
GTRFitOutcome FitGTRJoint(State &st, int32_t lMaxIter);

struct SchemeResult {
  int32_t lCycles = 0;
  bool bCapped = false;
  double dSS = 0;
  double dK = 0;              // F84
  std::vector<double> vK;     // TN93: k1, k2, value; GTR: five rates and 0
  std::vector<double> dDist;
  int32_t lPairsNotFitted = 0; // F84, TN93: pairs whose b search did not converge; GTR: at kGTRDistMax
  std::vector<int32_t> vNotFitted; // those pairs' indices
  bool bAtBound = false;       // a shared parameter (GTR: a rate) ended at its upper bound
};
// Start values and the fit: F84 and TN93 through CompositeFit (at most
// lMaxIterAll cycles), GTR by FitGTRJoint (at most lMaxIterAll steps) from
// the F84 distances and the rates of the pooled table's logarithm, each
// distance first fitted alone at those rates. bQuery is kept for the
// callers; the start values of both drivers agree. res.dDist holds
// expected substitutions per site: under GTR each pair's fitted time times
// GTRMeanRate of its own composition; a pair held at kGTRDistMax, or
// coming out beyond it, gets kGTRDistMax and is listed in vNotFitted.
void RunScheme(State &st, uint8_t ModelID, int32_t lMaxIterPair, int32_t lMaxIterAll, bool bQuery,
               SchemeResult &res);

// All pairs. dDist: packed vector (bVector) or n x n matrix, in expected
// substitutions per site; sOut the report unless vParam is given (then K,
// (k1, k2, value) or the six GTR rates). pvNotFitted (when given) receives
// the packed indices ((1,0) = 0, (2,0) = 1 ...) of the pairs the report
// names as not fitted: F84, TN93 those whose distance did not converge,
// GTR those held at kGTRDistMax. Pairs without compared sites take no part in the estimation and
// follow the missing-pair rule (Yes/No question; Yes quits with false).
// GTR pairs without a defined observation (a base in neither sequence) or
// whose eigen system fails keep their F84 distance and are named in the
// report. False with the reason in sOut when the pooled frequencies leave
// the model undefined.
bool GetLSCompositeDist(const std::vector<std::string> &sSeq, int32_t lNumSeq, int32_t lSeqLen, uint8_t ModelID,
                        std::vector<double> &dDist, bool bVector, std::string &sOut, Progress *objProgress,
                        int32_t lMaxIterPair, int32_t lMaxIterAll, double dTol1, double dTol2,
                        std::vector<double> *vParam, bool bExcludeAmbiN,
                        std::vector<int32_t> *pvNotFitted = nullptr);

// The report line (no line end) that names the pairs a GTR fit held at
// kGTRDistMax by their labels ("1..3").
std::string HeldPairsNote(const std::vector<std::string> &vLabels);

// Distances of sequences 0..n-2 to the last one (F84 or TN93) into the
// caller's dDist (at least n-1 entries). Sequences without a compared site
// with the query get 9 and are named in *psNote. False (nothing written,
// reason in *psNote) for another model or undefined frequencies.
bool GetLSCompositeDistToQuery(const std::vector<std::string> &sSeq, int32_t lNumSeq, int32_t lSeqLen,
                               uint8_t ModelID, std::vector<double> &dDist, int32_t lMaxIterPair,
                               int32_t lMaxIterAll, double dTol1, double dTol2, bool bExcludeAmbiN,
                               std::string *psNote = nullptr);

} // namespace mLSComposite3
