// Likelihood of aligned two-state characters on one tree with branch
// lengths: each site is a character, each sequence a tip. A continuous-time
// two-state Markov model (rate Alpha from state 0 to 1, Beta from 1 to 0) is
// fitted by maximum likelihood, either to all sites jointly (two rates, or
// one rate with Beta = Alpha) or to every site on its own. The root's state
// probabilities are the observed state frequencies (of all sites in the
// joint fits, of the site in the per-site fit), not the model's equilibrium.
//
// A gap or missing value ('-', '?', 'N') is a tip that may hold either
// state in the joint fits, and counts for neither in the root's
// frequencies. The tree's tips must name the sequences exactly (case
// included), each once; callers check that first (TreeNames). A state
// other than the two symbols (or a gap or missing value in the per-site
// fit), data without any state, a tip that names no sequence, a tree of
// total length 0 and a site likelihood of 0 raise an OrvakError. Conditional likelihoods are
// rescaled where they grow small, so large trees do not underflow. Rates
// are per unit of the tree's branch lengths, and the fits reach the same
// optima whatever that unit (PruneTree::ToFittingUnits).
#pragma once

#include "trees/MyNode.h"

#include <cstdint>
#include <string>
#include <vector>

class Progress;

namespace Likelihood {

// P(i, j), the probability of state j at the lower end of a branch of
// length t given state i at its upper end. Alpha + Beta = 0 gives the
// identity (no change is possible).
void TransProb2Param(double dAlpha, double dBeta, double t, double P[2][2]);

// ln L of one site (states 0/1, one per sequence in the order of
// sSeqName) at rates dAlpha and dBeta as given, the root's states weighted
// (dPi0, 1 - dPi0).
double SiteLnL(const MyNode &oRoot, const std::vector<std::string> &sSeqName, const std::vector<std::uint8_t> &states,
               double dAlpha, double dBeta, double dPi0);

// The gap and missing codes of binary characters: '-', '?' and 'N' (an
// unresolved base left by recoding nucleotides to purines and
// pyrimidines).
bool IsMissing(char c);

// The states of the sequences: the first character of sSymbols becomes 0
// and its last 1 (exact match; one symbol: nothing becomes 1), a gap or
// missing value PruneTree::kAnyState; every other character keeps its
// byte value, which the fits refuse. Result: [seq][site].
std::vector<std::vector<std::uint8_t>> RecodeStates(const std::vector<std::string> &sSeq, int32_t lNumSeq,
                                                    int32_t lSeqLen, const std::string &sSymbols);

// Joint two-parameter fit. lPatFreq is sized lSeqLen; its first lNumPattern
// entries count the sites of each distinct pattern (in order of first
// occurrence), dblPatLnL holds each pattern's log-likelihood at the fitted
// rates. Always true (faults raise).
bool GetLnL2Param(const std::vector<std::string> &sSeq, const std::vector<std::string> &sSeqName, int32_t lNumSeq,
                  int32_t lSeqLen, const std::string &sSymbols, MyNode &oRoot, double &dblAlpha, double &dblBeta,
                  int32_t &lNumPattern, std::vector<int32_t> &lPatFreq, std::vector<double> &dblPatLnL,
                  double &dblLnL, Progress &oProgressBar);

// Joint one-parameter fit (Beta = Alpha), otherwise as GetLnL2Param.
bool GetLnL1Param(const std::vector<std::string> &sSeq, const std::vector<std::string> &sSeqName, int32_t lNumSeq,
                  int32_t lSeqLen, const std::string &sSymbols, MyNode &oRoot, double &dblAlpha,
                  int32_t &lNumPattern, std::vector<int32_t> &lPatFreq, std::vector<double> &dblPatLnL,
                  double &dblLnL, Progress &oProgressBar);

// The two-parameter model fitted to every site (column of bytStateMat,
// states 0/1) on its own; identical sites share one fit. The simplex's end
// is finished by restarts over the logarithms of the rates (RatePolish),
// so a site whose maximum lies at a rate of 0 reaches it. vFreqSite[j] is
// the pair (share of state 0, share of state 1) at site j.
bool GetLnL2ParamBySite(const std::vector<std::vector<std::uint8_t>> &bytStateMat,
                        const std::vector<std::string> &sSeqName, int32_t lNumOTU, int32_t lNumSite, MyNode &oRoot,
                        std::vector<double> &dblAlphaSite, std::vector<double> &dblBetaSite,
                        std::vector<double> &dblLnLSite, std::vector<std::vector<double>> &vFreqSite,
                        Progress &oProgressBar);

} // namespace Likelihood
