// Maximum composite likelihood distances (F84, TN93): each pair of
// sequences keeps its own branch parameter b, and the model's rate
// parameters (K for F84; k1 and k2 for TN93) are shared by all pairs and
// chosen to maximise the sum of the pairs' log-likelihoods. Observations
// are proportions of each pair's compared sites, so every pair weighs the
// same. Bases in the order A, G, C, U; model codes 0 F84, 1 TN93, 2 GTR.
//
// The working state of one run is a State object (not module globals), so
// that runs never share data; its objectives take the trial point only.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Progress.h"

namespace mMLComposite {

struct State {
  int32_t lNumPair = 0;
  double dPiA = 0, dPiG = 0, dPiC = 0, dPiU = 0;
  double dPiR = 0, dPiY = 0, dPiAG = 0, dPiCU = 0, dPiRY = 0;
  std::vector<double> dPropTs, dPropTsAG, dPropTsCU, dPropTv, dPropSame, dPairB;
  std::vector<int16_t> iNoOverlap; // -1: no compared site
  bool bExcludeNoOverlap = false;
  double dKF84 = 0, dRateR = 0, dRateY = 0;
  double dF84A = 0, dF84B = 0, dF84C = 0, dF84D = 0;

  // Sizes the per-pair arrays (zeros) for n pairs.
  void Resize(int32_t n);
  // Frequencies (A, G, C, U) and their products; the F84 constants.
  void SetFrequencies(double piA, double piG, double piC, double piU);
  // Proportions of pair k from its folded pair table S (bases A, G, C, U;
  // S[x][y], x > y, both directions of a difference) over m compared sites.
  void SetProportions(int64_t k, const std::array<std::array<double, 4>, 4> &S, double m);
  // Not marked as without compared sites and not identical.
  bool Estimable(int32_t i) const { return iNoOverlap[i] == 0 && dPropSame[i] < 1; }

  // Objectives (minus log-likelihoods) and their slopes.
  double NegLnLTN93K(const std::vector<double> &x);
  double NegLnLTN93Pair(double b, int32_t lPair, bool bSlope) const;
  double NegLnLF84Pair(double b, double dK, int32_t lPair, bool bSlope) const;
  double NegLnLF84K(double dK, bool bSlope) const;

  // The minimisers bound to them (single searches over one objective; the
  // scheme itself fits through CompositeFit). A line search that reaches
  // its cap keeps its best point (xmin written, bConverged false).
  double DBrentPair(double ax, double bx, double cx, double &xmin, bool &bConverged, int32_t lPair, double tol,
                    int32_t itmax, double zeps) const;
  double DBrentPairPar(double ax, double bx, double cx, double &xmin, bool &bConverged, double dK, int32_t lPair,
                       double tol, int32_t itmax, double zeps) const;
  double DBrentAll(double ax, double bx, double cx, double &xmin, bool &bConverged, double tol, int32_t itmax,
                   double zeps) const;
  int32_t SimplexMin(int32_t n, std::vector<double> &xOut, std::vector<std::vector<double>> &P,
                     std::vector<double> &y, double alpha, double beta, double ftol, int32_t itmax);
};

// What the estimation scheme gives back.
struct SchemeResult {
  int32_t lCycles = 0;
  bool bCapped = false;       // stopped at the cycle cap while still improving
  double dTotal = 0;          // total of the last cycle's per-pair pass (lnL = -dTotal)
  double dK = 0;              // F84
  std::vector<double> vK;     // TN93: k1, k2, objective value
  std::vector<double> dDist;  // per pair
  bool bConverged = true;     // every pair's b converged and the cycles ended before the cap
  int32_t lPairsNotFitted = 0; // pairs whose b search did not converge (saturated)
  std::vector<int32_t> vNotFitted; // those pairs' indices
  bool bAtBound = false;       // a shared parameter ended at its upper bound
};

// Start values, then the fit of CompositeFit (at most lMaxIter cycles, each
// pair's b search capped by lMaxIterPair) for model 0 or 1. bQuery selects
// the start-value floors of the query twin. dPairB receives the fitted b.
void RunScheme(State &st, uint8_t byteModel, int32_t lMaxIterPair, int32_t lMaxIter, bool bQuery, SchemeResult &res);

// F84 transition/transversion ratio at K: [piAG (1 + K/piR) + piCU (1 + K/piY)] / (piR piY).
double TTRF84(const State &st, double dK);

// All pairs of n aligned sequences (L sites each). dDist receives the
// packed vector (bPacked) or the n x n matrix; sOut the report, unless
// vParam is given, which then receives TTR (F84) or (k1, k2, value)
// (TN93). Pairs without compared sites are counted into lNumNoOverlap,
// listed in the report and imputed after a Yes/No question (Yes quits:
// false, outputs untouched). False, with the reason in sOut and dDist
// untouched, when the pooled frequencies leave the model undefined (a
// purine or pyrimidine class, or under TN93 a base of one, absent from
// all compared sites) and for GTR, which has no composite likelihood
// estimate here (vParam then receives the GTR start rates and a 0).
// pvNotFitted (when given) receives the packed indices of the pairs whose
// distance did not converge, which the report names.
bool GetMLCompositeDist(const std::vector<std::string> &SeqByteArray, int32_t lNumSeq, int32_t lSeqLen,
                        uint8_t byteModel, std::vector<double> &dDist, bool bPacked, std::string &sOut,
                        Progress *objProgress, int32_t lMaxIterPair, int32_t lMaxIter, std::vector<double> *vParam,
                        int32_t &lNumNoOverlap, bool bExcludeQMark, std::vector<int32_t> *pvNotFitted = nullptr);

// Distances of sequences 0..n-2 to the last one into dDist[0..n-2] (the
// caller's array, at least n-1 entries; error 9 otherwise). A sequence
// without a compared site with the query gets 9 and is named in *psNote.
// bConverged receives the flag of the last line search. False (nothing
// written, reason in *psNote) for GTR and for undefined frequencies.
bool GetMLCompositeDistToQuery(const std::vector<std::string> &SeqByteArray, int32_t lNumSeq, int32_t lSeqLen,
                               uint8_t byteModel, std::vector<double> &dDist, bool &bConverged,
                               int32_t lMaxIterPair, int32_t lMaxIter, std::vector<double> *vParam,
                               bool bExcludeQMark, std::string *psNote = nullptr);

} // namespace mMLComposite
