// F84 distances of a set of items that share one class of codon sites
// (pairs of sequences, or windows of one pair), each described only by the
// proportions of its sites that differ by a transition (P) and by a
// transversion (Q): one F84 parameter K and the base frequencies are
// shared by all items, each item has its own scaled time, and all are
// estimated together by maximum composite likelihood (the proportions
// serving as weights). The fit is the profile Newton fit of the composite
// distances (CompositeFit), so a single item reproduces its pairwise F84
// distance.
#pragma once

#include <cstdint>
#include <vector>

namespace mMLComposite_F84 {

// dDist receives the F84 distance of every item (item order) and dF84R the
// transition/transversion ratio that belongs to the estimated K,
// ((K/piY + 1) piC piU + (K/piR + 1) piA piG) / (piR piY). Q gains 1e-11
// so that an item without transversions keeps a defined likelihood.
// iConverged is set false when the fit stopped at its cap or an item's
// search did not converge (never set true). lMaxIter1 caps each item's
// search, lMaxIter2 the cycles. K starts from the items' transition /
// transversion ratios, counting only items with transversions. Frequencies in the order A, G, C, U
// (summing to 1). Error 11 when the items are empty or the frequencies
// leave F84 undefined (no purine, no pyrimidine, or neither pair of
// transition partners).
void GetF84CompositeDist(const std::vector<double> &dP, const std::vector<double> &dQ, int32_t lNumItem, double dPiA,
                         double dPiG, double dPiC, double dPiU, std::vector<double> &dDist, double &dF84R,
                         bool &iConverged, int32_t lMaxIter1, int32_t lMaxIter2);

// Whether the frequencies allow the estimation.
bool FrequenciesUsable(double dPiA, double dPiG, double dPiC, double dPiU);

} // namespace mMLComposite_F84
