// The least-squares tree of a distance matrix with missing cells, and the
// missing distances read off it.
//
// Criterion: ordinary least squares (every pair weighted 1, negative
// branch lengths allowed) over the known pairs only. Filling a missing
// cell with its path length on a tree makes that cell's residual 0, so the
// path lengths on the tree that best fits the known distances are exactly
// the values of the missing cells for which the least-squares tree of the
// completed matrix fits best: the two minima are one and the same, and no
// search over the missing values is needed.
//
// Imputed distances are kept at 0 or above: where a path length on a tree
// comes out negative, that cell counts as an observation of 0 in the fit
// of that tree (its squared path length joins the sum), which is the best
// fit of the completed matrix with every distance at least 0.
//
// Up to kExhaustiveMaxOTU taxa every unrooted binary tree is fitted (10,395
// trees for 8 taxa), so the minimum found is the minimum. Beyond, a search
// scored by the same exact fit: stepwise addition from several orders of
// the taxa, each tree then improved by subtree pruning and regrafting until
// no move helps; the best tree found stands (on 150 random 8-taxon
// matrices and on the 6- and 7-taxon ones of the tests it found the
// minimum every time, but above 8 taxa the minimum is not guaranteed).
//
// Several trees can fit the known distances equally well when a missing
// cell is the only one that tells them apart (typically its two taxa sit
// on either side of one inner branch). Among them the one with the least
// negative branch length stands, and the cells they give different values
// are reported as not determined.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace LSQImpute {

constexpr int32_t kExhaustiveMaxOTU = 8;
// The search: starting trees (stepwise addition with the taxa in their own
// order, then in shuffled orders) and how far a subtree may move, up to
// kSPRMaxOTU taxa (anywhere) and above.
constexpr int32_t kSPRMaxOTU = 30;
constexpr int32_t kStarts = 10;
constexpr int32_t kStartsLarge = 3;
constexpr int32_t kSPRRadiusLarge = 2;

struct Result {
  // The sum of squares over the known pairs, each pair once, plus the
  // squared path lengths of missing cells held at 0.
  double dSumSq = 0;
  // One entry per missing cell, in the order of the list: its path length
  // on the best tree (0 where that is negative).
  std::vector<double> Imputed;
  // 1 when the known distances fix the cell's path length on that tree;
  // 0 when other values fit them equally well: too few known distances
  // link its two taxa to the rest (the value given is then the one of the
  // shortest branch lengths in the least-squares sense), or another tree
  // fits as well and gives another value.
  std::vector<char> bDetermined;
  // Every tree was fitted.
  bool bExhaustive = false;
  // The best tree, taxa named by their 0-based numbers, lengths as fitted.
  std::string sTree;
};

// n >= 3 taxa; packed: the n(n-1)/2 distances in the order (1,0), (2,0),
// (2,1), (3,0) ...; lMissInd: the packed indices of the missing cells
// (their contents are not read; an index listed twice counts once). Raises
// error 5 for n < 3 or a known distance that is not finite, 9 for an index
// outside the matrix. Every tree is tried for n up to lExhaustiveMax, the
// search is made above (tests pass 0 to try the search on small n).
Result FitMissing(int32_t n, const std::vector<double> &packed, const std::vector<int32_t> &lMissInd,
                  int32_t lExhaustiveMax = kExhaustiveMaxOTU);

} // namespace LSQImpute
