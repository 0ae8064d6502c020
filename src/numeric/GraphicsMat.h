// The determinant and the margin sums of a count table, as the LogDet-type
// distances use them on divergence tables. (The module keeps the name the
// callers know, Graphics, but holds plain numeric routines.)
#pragma once

#include <cstdint>
#include <vector>

#include "numeric/MatB.h"

namespace Graphics {

// Determinant of the lN x lN matrix by Gauss-Jordan elimination with full
// pivoting on a private copy (Mat is not changed). When the largest
// remaining pivot is not above 1e-34 it sets bSingular to true and returns
// 0. bSingular is never cleared: set it to false before the call. A
// running product that underflows to exactly 0 returns 0 and leaves
// bSingular alone; one that overflows raises error 6.
double MatDeterminant(const MatB::DblMatrix &Mat, int32_t lN, bool &bSingular);

// Adds each row of the lNumRow x lNumCol table into RowSum[i] and each
// column into ColSum[j] (the arrays are not cleared first; pass zeros for
// plain margins) and sets dTotal to the sum of the resulting RowSum values.
template <class Mat>
void MatMarginSums(const Mat &Mat_, int32_t lNumRow, int32_t lNumCol, std::vector<double> &RowSum,
                   std::vector<double> &ColSum, double &dTotal) {
  dTotal = 0.0;
  for (int32_t i = 0; i < lNumRow; ++i) {
    for (int32_t j = 0; j < lNumCol; ++j) {
      const double v = static_cast<double>(Mat_[i][j]);
      RowSum[i] += v;
      ColSum[j] += v;
    }
    dTotal += RowSum[i];
  }
}

} // namespace Graphics
