// GTR distances of aligned nucleotide sequences from each pair's own 4 x 4
// table: d = -sum_i pi_i log(M)_ii, M the table made symmetric with each
// column divided by its total (every column sums to 1) and pi the pair's
// base frequencies. Bases in the order A, G, C, U (the distance does not
// depend on the order).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Progress.h"

namespace mGTRDist {

// N (lDim x lDim, lDim = 4) is made symmetric in place. False, with
// dDist = dFail and the reason in *psWhy (when given), when a base occurs
// in neither sequence (nothing compared included) or the matrix logarithm
// cannot be taken.
bool CalcGTRDistFromCounts(std::vector<std::vector<double>> &N, int32_t lDim, double &dDist, double dFail,
                           std::string *psWhy = nullptr);

// All pairs (packed vector with bVector, else n x n matrix) and the query
// twin (dDist[0..n-2], the caller's array). A pair without a GTR distance
// takes its F84 distance, corrected by the mean excess of the GTR over
// the F84 distances of the other pairs when there are any; the other
// pairs keep their own GTR distance. *psNote (when given) names such
// pairs and why; it is empty when every pair has its GTR distance.
bool GetGTRDist(const std::vector<std::string> &seqs, int32_t lNumSeq, int32_t lSeqLen, std::vector<double> &dDist,
                bool bVector, Progress *pProgress, bool bExcludeQ, std::string *psNote = nullptr);
bool GetGTRDistToQuery(const std::vector<std::string> &seqs, int32_t lNumSeq, int32_t lSeqLen,
                       std::vector<double> &dDist, bool bExcludeQ, std::string *psNote = nullptr);

} // namespace mGTRDist
