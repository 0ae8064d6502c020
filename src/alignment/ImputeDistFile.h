// Imputation of missing distances with the least-squares tree of the tree
// area, and the report on distance-matrix files with missing values. These
// live here, above both the distance area (the imputation) and the tree
// area (the least-squares fits and FastME), which do not link each other
// in that direction.
#pragma once

#include "distance/ImputeDist.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ImputeDist {

// The criterion of the imputation on a complete matrix: the sum of squares
// (over both orders of every pair, as PHYLIP fitch prints it) of the
// Fitch-Margoliash tree that the least-squares library finds for the packed
// matrix, with power 0 and negative branch lengths allowed.
double FitchSumSq(int32_t n, const std::vector<double> &packed);

// The fit behind the imputation: LSQImpute::FitMissing (the least-squares
// tree of the known distances, every tree tried up to 8 OTUs), its path
// lengths for the missing entries.
MissingFit LeastSquaresFit(int32_t n, const std::vector<double> &packed, const std::vector<int32_t> &lMissInd);

// ImputeDist::ImputeMissingDist with LeastSquaresFit, in the shape of
// mGenDist::ImputeFn (the tolerance and cap are not used).
bool ImputeMissingDistFM(int32_t n, const std::vector<int32_t> &Missing, int32_t lCount, std::vector<double> &Dist,
                         std::string &sMsg, double dTol, int32_t lLimit);

// The report on a distance-matrix file whose missing distances are marked
// by a lone ".": for every matrix the matrix with its missing distances
// imputed (5 decimals) and a FastME tree of it, then the number of missing
// distances per matrix. A text the reader cannot take shows
// "GetMatFromFileStr failed:" with the reader's reason in a message box and
// returns false with sOut untouched. Errors of the imputation pass to the
// caller.
bool ImputeDistMatFile(const std::string &sFileText, std::string &sOut);

} // namespace ImputeDist
