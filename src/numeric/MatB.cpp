#include "numeric/MatB.h"

#include <cmath>
#include <utility>

namespace MatB {

void ReportTransposeMismatch(bool bTransposeA) {
  ErrHandler::AddErrInfo("MatMultTranspose", bTransposeA ? "Can't do A'B because RowDimA <> RowDimB"
                                                          : "Can't do AB' because ColDimA <> ColDimB");
}

namespace {
// Position of the pair (r, c), r > c, in the packed lower triangle.
inline std::int64_t PackedPos(std::int64_t r, std::int64_t c) { return r * (r - 1) / 2 + c; }
} // namespace

void PackedIndexToRowCol(std::int64_t lIndex, int32_t &lRow, int32_t &lCol) {
  // The row r satisfies r(r-1)/2 <= k < r(r+1)/2; the closed form lands on
  // it (ties to even), and the integer check below keeps it right where the
  // square roots lose their last digits for very large positions.
  const double k2 = 2.0 * static_cast<double>(lIndex);
  std::int64_t r = static_cast<std::int64_t>(std::nearbyint((std::sqrt(k2 + 2.0) + std::sqrt(k2)) / 2.0));
  while (r > 1 && r * (r - 1) / 2 > lIndex)
    --r;
  while (r * (r + 1) / 2 <= lIndex)
    ++r;
  lRow = static_cast<int32_t>(r);
  lCol = static_cast<int32_t>(lIndex - r * (r - 1) / 2);
}

void SwapOTUWithFirst(std::vector<double> &Dist, int32_t lNumOTU, int32_t lOTU) {
  const std::int64_t j = lOTU;
  for (std::int64_t c = 1; c < j; ++c)
    std::swap(Dist.at(PackedPos(c, 0)), Dist.at(PackedPos(j, c)));
  for (std::int64_t c = j + 1; c < lNumOTU; ++c)
    std::swap(Dist.at(PackedPos(c, 0)), Dist.at(PackedPos(c, j)));
}

void SwapOTUWithFirstMulti(DblMatrix &Dist, int32_t lNumOTU, int32_t lNumVal, int32_t lOTU) {
  const std::int64_t j = lOTU;
  auto swapPair = [&](std::int64_t a, std::int64_t b) {
    for (int32_t v = 0; v < lNumVal; ++v)
      std::swap(Dist.at(a).at(v), Dist.at(b).at(v));
  };
  for (std::int64_t c = 1; c < j; ++c)
    swapPair(PackedPos(c, 0), PackedPos(j, c));
  for (std::int64_t c = j + 1; c < lNumOTU; ++c)
    swapPair(PackedPos(c, 0), PackedPos(c, j));
}

DblMatrix ScaleRows(const DblMatrix &Mat_, const int32_t &lNumRow, const int32_t &lNumCol,
                    const std::vector<double> &Weight) {
  DblMatrix W = NewMatrix(lNumRow, lNumCol);
  for (int32_t i = 0; i < lNumRow; ++i)
    for (int32_t j = 0; j < lNumCol; ++j)
      W[i][j] = Weight[i] * Mat_[i][j];
  return W;
}

} // namespace MatB
