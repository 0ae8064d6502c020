// The two core steps of training a self-organising map on the rows of a
// matrix: the node whose weights lie closest to one row (the best-matching
// node) and, optionally, pulling it and its grid neighbours towards the
// row. CSOMAbsDiff measures closeness by the sum of absolute differences,
// CSOMEuclid by the sum of squared differences; each works on a grid of
// nodes (row, column, variable) or on a chain (node, variable).
//
// Search: nodes in row-major order, the first of equal distances wins;
// the distance is taken before any update. Update: every node within
// NeighborSize grid steps in row and column (a square, clamped to the grid)
// moves to a * x + (1 - a) * w with a = Alpha / (g + 1), g its Euclidean
// grid distance to the best node (|i - MinI| on a chain).
#pragma once

#include <cstdint>
#include <vector>

namespace SOM {

using Matrix = std::vector<std::vector<double>>;
using Grid = std::vector<std::vector<std::vector<double>>>;

enum class Distance { AbsDiff, SqDiff };

void BestNode(Distance dist, const Matrix &InMat, std::int32_t RowInd, std::int32_t NumCol, const Grid &NodeGrid,
              std::int32_t NumRowGrid, std::int32_t NumColGrid, std::int32_t &MinI, std::int32_t &MinJ, double &dMin);
void BestNode1D(Distance dist, const Matrix &InMat, std::int32_t RowInd, std::int32_t NumCol, const Matrix &NodeGrid,
                std::int32_t NumNode, std::int32_t &MinI, double &dMin);
void Update(const Matrix &InMat, std::int32_t RowInd, std::int32_t NumCol, double Alpha, std::int32_t NeighborSize,
            Grid &NodeGrid, std::int32_t NumRowGrid, std::int32_t NumColGrid, std::int32_t MinI, std::int32_t MinJ);
void Update1D(const Matrix &InMat, std::int32_t RowInd, std::int32_t NumCol, double Alpha, std::int32_t NeighborSize,
              Matrix &NodeGrid, std::int32_t NumNode, std::int32_t MinI);

} // namespace SOM

class CSOMAbsDiff {
public:
  void GetMinAbsDisWithUpdate(const SOM::Matrix &InMat, std::int32_t RowInd, std::int32_t NumCol, double Alpha,
                              std::int32_t NeighborSize, SOM::Grid &NodeGrid, std::int32_t NumRowGrid,
                              std::int32_t NumColGrid, std::int32_t &MinI, std::int32_t &MinJ, double &MinSumAbsDis);
  void GetMinSumSqDiff(const SOM::Matrix &InMat, std::int32_t RowInd, std::int32_t NumCol, const SOM::Grid &NodeGrid,
                       std::int32_t NumRowGrid, std::int32_t NumColGrid, std::int32_t &MinI, std::int32_t &MinJ,
                       double &MinSumAbsDis);
  void GetMinSumSqDiffWithUpdate1D(const SOM::Matrix &InMat, std::int32_t RowInd, std::int32_t NumCol, double Alpha,
                                   std::int32_t NeighborSize, SOM::Matrix &NodeGrid, std::int32_t NumNode,
                                   std::int32_t &MinI, double &MinSumAbsDis);
  void GetMinSumSqDiff1D(const SOM::Matrix &InMat, std::int32_t RowInd, std::int32_t NumCol,
                         const SOM::Matrix &NodeGrid, std::int32_t NumNode, std::int32_t &MinI, double &MinSumAbsDis);
};

class CSOMEuclid {
public:
  void GetMinSumSqDiffWithUpdate(const SOM::Matrix &InMat, std::int32_t RowInd, std::int32_t NumCol, double Alpha,
                                 std::int32_t NeighborSize, SOM::Grid &NodeGrid, std::int32_t NumRowGrid,
                                 std::int32_t NumColGrid, std::int32_t &MinI, std::int32_t &MinJ,
                                 double &MinSumSqDiff);
  void GetMinSumSqDiff(const SOM::Matrix &InMat, std::int32_t RowInd, std::int32_t NumCol, const SOM::Grid &NodeGrid,
                       std::int32_t NumRowGrid, std::int32_t NumColGrid, std::int32_t &MinI, std::int32_t &MinJ,
                       double &MinSumSqDiff);
  void GetMinSumSqDiffWithUpdate1D(const SOM::Matrix &InMat, std::int32_t RowInd, std::int32_t NumCol, double Alpha,
                                   std::int32_t NeighborSize, SOM::Matrix &NodeGrid, std::int32_t NumNode,
                                   std::int32_t &MinI, double &MinSumSqDiff);
  void GetMinSumSqDiff1D(const SOM::Matrix &InMat, std::int32_t RowInd, std::int32_t NumCol,
                         const SOM::Matrix &NodeGrid, std::int32_t NumNode, std::int32_t &MinI, double &MinSumSqDiff);
};
