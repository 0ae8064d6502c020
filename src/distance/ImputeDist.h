// Imputation of missing distances: the missing entries of a packed
// distance matrix are chosen so that the least-squares (Fitch-Margoliash)
// tree fitted to the completed matrix has the smallest sum of squares.
//
// The tree fit is handed in as a function (the tree area supplies the
// real one, with power 0 and negative branch lengths allowed; tests may
// pass any function of the matrix). Every evaluation of the objective is
// one complete tree search on the trial matrix, so the operation is slow
// for many OTUs or many missing entries.
//
// Packed order throughout: (1,0), (2,0), (2,1), (3,0) ..., pair (i, j),
// i > j, at index i(i-1)/2 + j.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace ImputeDist {

// The least-squares sum of the best tree found for a complete packed
// matrix of n OTUs.
using SumSqFn = std::function<double(int32_t n, const std::vector<double> &packed)>;

// Start values, one missing entry at a time in list order: the shortest
// path r - j - c over two known positive distances W(j, r) and W(j, c),
// capped at 1.5 dMax (1.5 dMax when no OTU j offers such a path). W is the
// square working matrix; each start value is written into W(r, c) only,
// so a later entry sees an earlier one only through that cell.
void InitMissingDist(std::vector<std::vector<double>> &dMat, int32_t n, int32_t b, double dMax,
                     const std::vector<int32_t> &lRow, const std::vector<int32_t> &lCol);

// Fills the lNumMiss entries of dDistVec listed in lMissInd (packed
// indices) with the values that minimise the objective: one entry by a
// line search over [x0/2, 2 x0] around its start value x0, several by a
// downhill simplex. Every imputed value is at least 0: the objective is
// read at the trial point with negative coordinates raised to 0, plus a
// penalty on the negative parts, so the search is pushed back into the
// admissible region, and the result is raised to 0 where it still lies
// below. The simplex stops at 500 iterations or once its vertex values
// agree to about ten digits of the start's sum of squares. The contents of
// the listed entries on entry are not used (they count as unknown); every
// other entry is left unchanged.
//
// With fewer than three OTUs no tree can be fitted: the listed entries get
// 9 (undefined) and sMsg says so. A listed index outside the vector, or a
// missing count that does not match the list, raises error 9.
bool ImputeMissingDist(int32_t lNumOTU, const std::vector<int32_t> &lMissInd, int32_t lNumMiss,
                       std::vector<double> &dDistVec, const SumSqFn &fit, std::string &sMsg);

} // namespace ImputeDist
