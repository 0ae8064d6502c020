// Small matrix utilities. Matrices are indexed [row][col] from 0; any type
// whose m[i][j] yields a number works for the read-only helpers
// (std::vector<std::vector<double>>, a matrix of counts...). Matrices that
// these routines create are DblMatrix. Products accumulate in the order of
// the summation index, with the row index outermost, then the column.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "util/ErrHandler.h"

namespace MatB {

// The matrix shape used across the numeric area: [row][col] of doubles.
using DblMatrix = std::vector<std::vector<double>>;

// A zero-filled matrix of lNumRow x lNumCol.
inline DblMatrix NewMatrix(std::int64_t lNumRow, std::int64_t lNumCol) {
  return DblMatrix(static_cast<std::size_t>(lNumRow < 0 ? 0 : lNumRow),
                   std::vector<double>(static_cast<std::size_t>(lNumCol < 0 ? 0 : lNumCol), 0.0));
}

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

// Smallest / largest element over rows 0..vNumRow-1 and columns
// 0..vNumCol-1; the scan starts from Mat[0][0] and only a strictly smaller
// (larger) element replaces it.
template <class Mat, class Count1, class Count2>
double MatMin(const Mat &Mat_, Count1 vNumRow, Count2 vNumCol) {
  const auto nr = static_cast<std::int64_t>(vNumRow), nc = static_cast<std::int64_t>(vNumCol);
  double d = static_cast<double>(Mat_[0][0]);
  for (std::int64_t i = 0; i < nr; ++i)
    for (std::int64_t j = 0; j < nc; ++j)
      if (static_cast<double>(Mat_[i][j]) < d)
        d = static_cast<double>(Mat_[i][j]);
  return d;
}

template <class Mat, class Count1, class Count2>
double MatMax(const Mat &Mat_, Count1 vNumRow, Count2 vNumCol) {
  const auto nr = static_cast<std::int64_t>(vNumRow), nc = static_cast<std::int64_t>(vNumCol);
  double d = static_cast<double>(Mat_[0][0]);
  for (std::int64_t i = 0; i < nr; ++i)
    for (std::int64_t j = 0; j < nc; ++j)
      if (static_cast<double>(Mat_[i][j]) > d)
        d = static_cast<double>(Mat_[i][j]);
  return d;
}

// C(i, j) = sum over k < lNumInner of A(i, k) * B(k, j) for i < lNumRow and
// j < lNumCol. C is sized by the caller; its other elements are untouched.
template <class MatA, class MatBT, class MatC>
void MatMult(const MatA &A, const MatBT &B, MatC &C, int32_t lNumRow, int32_t lNumInner, int32_t lNumCol) {
  for (int32_t i = 0; i < lNumRow; ++i)
    for (int32_t j = 0; j < lNumCol; ++j) {
      double s = 0.0;
      for (int32_t k = 0; k < lNumInner; ++k)
        s += static_cast<double>(A[i][k]) * static_cast<double>(B[k][j]);
      C[i][j] = s;
    }
}

// Reports a shape mismatch of MatMultTranspose through the error chain.
void ReportTransposeMismatch(bool bTransposeA);

// bTransposeA: C = A'B (A and B need the same number of rows); otherwise
// C = AB' (same number of columns). C is replaced by a new matrix; on a
// shape mismatch the error is reported and C is left as it was.
template <class MatA, class MatBT>
void MatMultTranspose(const MatA &A, const MatBT &B, DblMatrix &C, bool bTransposeA) {
  const std::size_t rA = A.size(), rB = B.size();
  const std::size_t cA = rA ? A[0].size() : 0, cB = rB ? B[0].size() : 0;
  if (bTransposeA ? rA != rB : cA != cB) {
    ReportTransposeMismatch(bTransposeA);
    return;
  }
  DblMatrix R = bTransposeA ? NewMatrix(cA, cB) : NewMatrix(rA, rB);
  if (bTransposeA) {
    for (std::size_t i = 0; i < cA; ++i)
      for (std::size_t j = 0; j < cB; ++j) {
        double s = 0.0;
        for (std::size_t k = 0; k < rA; ++k)
          s += static_cast<double>(A[k][i]) * static_cast<double>(B[k][j]);
        R[i][j] = s;
      }
  } else {
    for (std::size_t i = 0; i < rA; ++i)
      for (std::size_t j = 0; j < rB; ++j) {
        double s = 0.0;
        for (std::size_t k = 0; k < cA; ++k)
          s += static_cast<double>(A[i][k]) * static_cast<double>(B[j][k]);
        R[i][j] = s;
      }
  }
  C = std::move(R);
}

// Position k (0-based) of a packed strict lower triangle -> its pair
// (lRow, lCol), lRow > lCol. Holds for every position of an int32 row.
void PackedIndexToRowCol(std::int64_t lIndex, int32_t &lRow, int32_t &lCol);

// Exchanges the roles of OTU 0 and OTU lOTU (1..n-1) in a packed distance
// matrix of lNumOTU OTUs: d(c, 0) and d(c, lOTU) trade places for every
// other OTU c; d(lOTU, 0) stays.
void SwapOTUWithFirst(std::vector<double> &Dist, int32_t lNumOTU, int32_t lOTU);

// The same for a packed matrix with lNumVal values per pair: Dist[pos][v].
void SwapOTUWithFirstMulti(DblMatrix &Dist, int32_t lNumOTU, int32_t lNumVal, int32_t lOTU);

// A new lNumCol x lNumRow matrix T with T(j, i) = Mat(i, j).
template <class Mat>
DblMatrix VarMatToDouble(const Mat &Mat_, int32_t lNumRow, int32_t lNumCol) {
  DblMatrix T = NewMatrix(lNumCol, lNumRow);
  for (int32_t i = 0; i < lNumRow; ++i)
    for (int32_t j = 0; j < lNumCol; ++j)
      T[j][i] = static_cast<double>(Mat_[i][j]);
  return T;
}

// A new lNumRow x lNumCol matrix with every element times dFactor.
template <class Mat>
DblMatrix ScaleMatrix(const Mat &Mat_, int32_t lNumRow, int32_t lNumCol, double dFactor) {
  DblMatrix S = NewMatrix(lNumRow, lNumCol);
  for (int32_t i = 0; i < lNumRow; ++i)
    for (int32_t j = 0; j < lNumCol; ++j)
      S[i][j] = static_cast<double>(Mat_[i][j]) * dFactor;
  return S;
}

// A new matrix with row i scaled by Weight[i].
DblMatrix ScaleRows(const DblMatrix &Mat_, const int32_t &lNumRow, const int32_t &lNumCol,
                    const std::vector<double> &Weight);

// bRows: Gram = Mat * Mat' (lNumRow x lNumRow); otherwise Mat' * Mat
// (lNumCol x lNumCol). Both triangles are computed.
template <class Mat>
void GramMatrix(const Mat &Mat_, int32_t lNumRow, int32_t lNumCol, bool bRows, DblMatrix &Gram) {
  const int32_t nOut = bRows ? lNumRow : lNumCol;
  const int32_t nSum = bRows ? lNumCol : lNumRow;
  DblMatrix G = NewMatrix(nOut, nOut);
  for (int32_t i = 0; i < nOut; ++i)
    for (int32_t j = 0; j < nOut; ++j) {
      double s = 0.0;
      for (int32_t k = 0; k < nSum; ++k)
        s += bRows ? static_cast<double>(Mat_[i][k]) * static_cast<double>(Mat_[j][k])
                   : static_cast<double>(Mat_[k][i]) * static_cast<double>(Mat_[k][j]);
      G[i][j] = s;
    }
  Gram = std::move(G);
}

} // namespace MatB
