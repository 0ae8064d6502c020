// Imputation of missing distances: the missing entries of a packed
// distance matrix get the values for which the least-squares tree
// (ordinary least squares, negative branch lengths allowed) fitted to the
// completed matrix has the smallest sum of squares.
//
// That minimum is reached by fitting the tree to the known distances alone
// and reading each missing distance off it as the path length between its
// two OTUs: the filled cells then add nothing to the sum, and no other
// values can do better. The fit is handed in as a function (the tree area
// supplies the real one; tests may pass any function).
//
// Packed order throughout: (1,0), (2,0), (2,1), (3,0) ..., pair (i, j),
// i > j, at index i(i-1)/2 + j.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace ImputeDist {

// What the fit of the known distances gives for the missing entries, one
// element per entry of the list, in its order.
struct MissingFit {
  std::vector<double> Imputed;
  // 0 where other values fit the known distances just as well (too few
  // known distances tie the pair to the rest of the tree, or another tree
  // fits as well and places it differently).
  std::vector<char> bDetermined;
};

// n OTUs, the packed matrix (the listed entries' contents are not
// distances) and the packed indices of the missing entries.
using MissingFitFn =
    std::function<MissingFit(int32_t n, const std::vector<double> &packed, const std::vector<int32_t> &lMissInd)>;

// Fills the lNumMiss entries of dDistVec listed in lMissInd (packed
// indices) from the fit; every imputed value is at least 0. Every other
// entry is left unchanged. Entries that the known distances leave open are
// named in sMsg (pairs as "j..i", 1-based) with a line saying that their
// value is one of several that fit equally well.
//
// With fewer than three OTUs no tree can be fitted: the listed entries get
// 9 (undefined) and sMsg says so. A listed index outside the vector, or a
// missing count that does not match the list, raises error 9.
bool ImputeMissingDist(int32_t lNumOTU, const std::vector<int32_t> &lMissInd, int32_t lNumMiss,
                       std::vector<double> &dDistVec, const MissingFitFn &fit, std::string &sMsg);

} // namespace ImputeDist
