#include "motifs/SOM.h"

#include <algorithm>
#include <cmath>

namespace SOM {

namespace {

double Dist(Distance d, const std::vector<double> &x, const std::vector<double> &w, std::int32_t n) {
  double s = 0;
  for (std::int32_t k = 0; k < n; ++k) {
    const double e = x[k] - w[k];
    s += d == Distance::AbsDiff ? std::fabs(e) : e * e;
  }
  return s;
}

void Pull(const std::vector<double> &x, std::vector<double> &w, std::int32_t n, double a) {
  for (std::int32_t k = 0; k < n; ++k)
    w[k] = a * x[k] + (1 - a) * w[k];
}

} // namespace

void BestNode(Distance dist, const Matrix &InMat, std::int32_t RowInd, std::int32_t NumCol, const Grid &NodeGrid,
              std::int32_t NumRowGrid, std::int32_t NumColGrid, std::int32_t &MinI, std::int32_t &MinJ, double &dMin) {
  dMin = 1.7E+308;
  MinI = MinJ = 0;
  for (std::int32_t i = 0; i < NumRowGrid; ++i)
    for (std::int32_t j = 0; j < NumColGrid; ++j) {
      const double d = Dist(dist, InMat[RowInd], NodeGrid[i][j], NumCol);
      if (d < dMin) {
        dMin = d;
        MinI = i;
        MinJ = j;
      }
    }
}

void BestNode1D(Distance dist, const Matrix &InMat, std::int32_t RowInd, std::int32_t NumCol, const Matrix &NodeGrid,
                std::int32_t NumNode, std::int32_t &MinI, double &dMin) {
  dMin = 1.7E+308;
  MinI = 0;
  for (std::int32_t i = 0; i < NumNode; ++i) {
    const double d = Dist(dist, InMat[RowInd], NodeGrid[i], NumCol);
    if (d < dMin) {
      dMin = d;
      MinI = i;
    }
  }
}

void Update(const Matrix &InMat, std::int32_t RowInd, std::int32_t NumCol, double Alpha, std::int32_t NeighborSize,
            Grid &NodeGrid, std::int32_t NumRowGrid, std::int32_t NumColGrid, std::int32_t MinI, std::int32_t MinJ) {
  for (std::int32_t i = std::max(0, MinI - NeighborSize); i <= std::min(NumRowGrid - 1, MinI + NeighborSize); ++i)
    for (std::int32_t j = std::max(0, MinJ - NeighborSize); j <= std::min(NumColGrid - 1, MinJ + NeighborSize);
         ++j) {
      const double g = std::sqrt(static_cast<double>((i - MinI) * (i - MinI) + (j - MinJ) * (j - MinJ)));
      Pull(InMat[RowInd], NodeGrid[i][j], NumCol, Alpha / (g + 1));
    }
}

void Update1D(const Matrix &InMat, std::int32_t RowInd, std::int32_t NumCol, double Alpha, std::int32_t NeighborSize,
              Matrix &NodeGrid, std::int32_t NumNode, std::int32_t MinI) {
  for (std::int32_t i = std::max(0, MinI - NeighborSize); i <= std::min(NumNode - 1, MinI + NeighborSize); ++i)
    Pull(InMat[RowInd], NodeGrid[i], NumCol, Alpha / (std::abs(i - MinI) + 1));
}

} // namespace SOM

using SOM::Distance;

void CSOMAbsDiff::GetMinAbsDisWithUpdate(const SOM::Matrix &InMat, std::int32_t RowInd, std::int32_t NumCol,
                                         double Alpha, std::int32_t NeighborSize, SOM::Grid &NodeGrid,
                                         std::int32_t NumRowGrid, std::int32_t NumColGrid, std::int32_t &MinI,
                                         std::int32_t &MinJ, double &MinSumAbsDis) {
  SOM::BestNode(Distance::AbsDiff, InMat, RowInd, NumCol, NodeGrid, NumRowGrid, NumColGrid, MinI, MinJ, MinSumAbsDis);
  SOM::Update(InMat, RowInd, NumCol, Alpha, NeighborSize, NodeGrid, NumRowGrid, NumColGrid, MinI, MinJ);
}

void CSOMAbsDiff::GetMinSumSqDiff(const SOM::Matrix &InMat, std::int32_t RowInd, std::int32_t NumCol,
                                  const SOM::Grid &NodeGrid, std::int32_t NumRowGrid, std::int32_t NumColGrid,
                                  std::int32_t &MinI, std::int32_t &MinJ, double &MinSumAbsDis) {
  SOM::BestNode(Distance::AbsDiff, InMat, RowInd, NumCol, NodeGrid, NumRowGrid, NumColGrid, MinI, MinJ, MinSumAbsDis);
}

void CSOMAbsDiff::GetMinSumSqDiffWithUpdate1D(const SOM::Matrix &InMat, std::int32_t RowInd, std::int32_t NumCol,
                                              double Alpha, std::int32_t NeighborSize, SOM::Matrix &NodeGrid,
                                              std::int32_t NumNode, std::int32_t &MinI, double &MinSumAbsDis) {
  SOM::BestNode1D(Distance::AbsDiff, InMat, RowInd, NumCol, NodeGrid, NumNode, MinI, MinSumAbsDis);
  SOM::Update1D(InMat, RowInd, NumCol, Alpha, NeighborSize, NodeGrid, NumNode, MinI);
}

void CSOMAbsDiff::GetMinSumSqDiff1D(const SOM::Matrix &InMat, std::int32_t RowInd, std::int32_t NumCol,
                                    const SOM::Matrix &NodeGrid, std::int32_t NumNode, std::int32_t &MinI,
                                    double &MinSumAbsDis) {
  SOM::BestNode1D(Distance::AbsDiff, InMat, RowInd, NumCol, NodeGrid, NumNode, MinI, MinSumAbsDis);
}

void CSOMEuclid::GetMinSumSqDiffWithUpdate(const SOM::Matrix &InMat, std::int32_t RowInd, std::int32_t NumCol,
                                           double Alpha, std::int32_t NeighborSize, SOM::Grid &NodeGrid,
                                           std::int32_t NumRowGrid, std::int32_t NumColGrid, std::int32_t &MinI,
                                           std::int32_t &MinJ, double &MinSumSqDiff) {
  SOM::BestNode(Distance::SqDiff, InMat, RowInd, NumCol, NodeGrid, NumRowGrid, NumColGrid, MinI, MinJ, MinSumSqDiff);
  SOM::Update(InMat, RowInd, NumCol, Alpha, NeighborSize, NodeGrid, NumRowGrid, NumColGrid, MinI, MinJ);
}

void CSOMEuclid::GetMinSumSqDiff(const SOM::Matrix &InMat, std::int32_t RowInd, std::int32_t NumCol,
                                 const SOM::Grid &NodeGrid, std::int32_t NumRowGrid, std::int32_t NumColGrid,
                                 std::int32_t &MinI, std::int32_t &MinJ, double &MinSumSqDiff) {
  SOM::BestNode(Distance::SqDiff, InMat, RowInd, NumCol, NodeGrid, NumRowGrid, NumColGrid, MinI, MinJ, MinSumSqDiff);
}

void CSOMEuclid::GetMinSumSqDiffWithUpdate1D(const SOM::Matrix &InMat, std::int32_t RowInd, std::int32_t NumCol,
                                             double Alpha, std::int32_t NeighborSize, SOM::Matrix &NodeGrid,
                                             std::int32_t NumNode, std::int32_t &MinI, double &MinSumSqDiff) {
  SOM::BestNode1D(Distance::SqDiff, InMat, RowInd, NumCol, NodeGrid, NumNode, MinI, MinSumSqDiff);
  SOM::Update1D(InMat, RowInd, NumCol, Alpha, NeighborSize, NodeGrid, NumNode, MinI);
}

void CSOMEuclid::GetMinSumSqDiff1D(const SOM::Matrix &InMat, std::int32_t RowInd, std::int32_t NumCol,
                                   const SOM::Matrix &NodeGrid, std::int32_t NumNode, std::int32_t &MinI,
                                   double &MinSumSqDiff) {
  SOM::BestNode1D(Distance::SqDiff, InMat, RowInd, NumCol, NodeGrid, NumNode, MinI, MinSumSqDiff);
}
