// Small matrix utilities. Matrices are indexed [row][col] from 0; any type
// whose m[i][j] yields a number works (std::vector<std::vector<double>>, a
// later matrix class). Only what the report writers need lives here so
// far; the rest of the module joins them later.
#pragma once

#include <cstdint>

#include "util/ErrHandler.h"

namespace MatB {

// The largest element of the lower triangle of the square matrix m of order
// n. With bDiagonal the diagonal takes part and the scan starts from
// m[0][0]; without it only row > column is scanned, starting from m[1][0]
// (so n must be at least 2). Rows are scanned upwards, each from column 0;
// only a strictly larger element replaces the maximum. A matrix too small
// for its start element raises error 9.
template <class Mat>
double MaxTriangle(const Mat &m, int32_t n, bool bDiagonal) {
  if (n < (bDiagonal ? 1 : 2))
    ErrHandler::Raise(ErrHandler::errSubscript, "MaxTriangle");
  double dMax = bDiagonal ? static_cast<double>(m[0][0]) : static_cast<double>(m[1][0]);
  for (int32_t i = bDiagonal ? 0 : 1; i < n; ++i) {
    const int32_t lastCol = bDiagonal ? i : i - 1;
    for (int32_t j = 0; j <= lastCol; ++j) {
      const double v = static_cast<double>(m[i][j]);
      if (v > dMax)
        dMax = v;
    }
  }
  return dMax;
}

} // namespace MatB
