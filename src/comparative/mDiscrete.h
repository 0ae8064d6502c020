// Tests of correlated evolution of two binary characters on a tree: for
// every pair of characters, the joint state s = 2x + y (x the state of the
// lower-numbered character, y of the higher) evolves under a continuous-time
// Markov model fitted by maximum likelihood, once with eight rates (the
// rate at which either character changes depends on the other's state) and
// once with four (it does not). The root's state probabilities are the
// observed joint-state frequencies of the pair.
//
// Rates, in order, and their cells of Q (from state, to state):
//   1 Alpha1 (0,1)  2 Beta1 (0,2)  3 Delta1 (1,0)  4 Gamma1 (2,0)
//   5 Alpha2 (2,3)  6 Beta2 (1,3)  7 Delta2 (3,2)  8 Gamma2 (3,1)
// The four-rate model has Alpha = Alpha1 = Alpha2, Beta, Delta, Gamma alike.
// P(t) = exp(Q t) comes from one eigen decomposition of the general matrix
// per rate vector (LAPACK dgeev, complex pairs carried through; nearly
// defective matrices by scaling and squaring). Rates are held below
// 100 / (the shortest branch), where every branch is saturated and the
// likelihood no longer changes.
#pragma once

#include "trees/MyNode.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class Progress;

namespace mDiscrete {

// Q (4 x 4, row-major) from a rate vector of 8 or 4 rates.
std::array<double, 16> FillQ(const std::vector<double> &rates);

// ln L of one pair pattern (joint state per OTU, OTUs by index) under the
// rate vector (8 or 4 rates) with root frequencies pi.
double PatternLnL(const MyNode &oRoot, const std::vector<std::string> &sOTUName,
                  const std::vector<std::uint8_t> &pattern, const std::vector<double> &rates,
                  const std::array<double, 4> &pi);

// Fits both models to every pair (columns of bytPairPat, [OTU][pair],
// joint states 0..3). Pairs with the same pattern share one fit per model.
// Each model is fitted from its fixed start (the eight-rate one) or from
// the means of the last eight-rate fit and the characters' own two-state
// fits (the four-rate one), then searched from those ends and from starts
// spread evenly over the rates (the same in every run; the eight-rate ones
// up to the saturation bound, with rates of 0 among them) for the highest
// top, the eight-rate search then by random hops from its best top (the
// same hops in every run), which is settled by quasi-Newton steps; the eight-rate search also
// starts from the four-rate estimates (which it nests), so lnL8 is never
// below lnL4. Always true; faults (a state outside 0..3, a tip that names
// no OTU, a repeated OTU name, a pattern of likelihood 0, a failed matrix
// exponential) raise.
bool FitPairModels(const std::vector<std::vector<std::uint8_t>> &bytPairPat, const std::vector<std::string> &sOTUName,
                   int32_t lNumOTU, int32_t lNumPair, const MyNode &oRoot,
                   std::vector<std::array<double, 4>> &dPara4, std::vector<std::array<double, 8>> &dPara8,
                   std::vector<std::array<double, 4>> &dFreq, std::vector<double> &dLnL4,
                   std::vector<double> &dLnL8, Progress &oProgressBar);

} // namespace mDiscrete
