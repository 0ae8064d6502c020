// The report of the correspondence analysis: the scaled matrix, the
// eigenvalues, the eigenvectors and ordinations of rows and columns, and
// their correlations.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "numeric/MultiVarInternal.h"
#include "numeric/PrintUtil.h"
#include "util/StrUtil.h"

namespace MultiVar::detail {

namespace {

// The figures of a report column, each in its own value: 4 or 5 decimals
// where they show it, else exponent form with the column widened to hold
// it (an eigenvalue of 6.2E-11, a coordinate of 2.4E-08 beside ones near
// 1). With pRef, a figure within the rounding of *pRef (the size of the
// column: 1 for eigenvalues, unit eigenvectors and correlations) is 0, as
// the residue of an axis element that is 0 by the table's symmetry.
PrintUtil::Column CAColumn(std::vector<double> v, int lNumDec, const double *pRef) {
  return PrintUtil::FullFigureColumn(v, 10, lNumDec, pRef);
}

// Columns k0 .. k0 + c - 1 of M (n rows), each a column of figures; with
// bOwnSize each against its largest magnitude, else against 1.
std::vector<PrintUtil::Column> CAColumns(const Matrix &M, int32_t n, int32_t k0, int32_t c, bool bOwnSize) {
  std::vector<PrintUtil::Column> out;
  for (int32_t k = k0; k < k0 + c; ++k) {
    std::vector<double> v(static_cast<size_t>(n));
    double big = 0.0;
    for (int32_t i = 0; i < n; ++i) {
      v[i] = M[i][k];
      big = std::max(big, std::fabs(v[i]));
    }
    const double one = 1.0;
    out.push_back(CAColumn(std::move(v), 4, bOwnSize ? &big : &one));
  }
  return out;
}

// Row i of the columns, after sLead.
std::string CARow(const std::string &sLead, const std::vector<PrintUtil::Column> &col, int32_t i) {
  std::string s = sLead;
  for (const PrintUtil::Column &c : col)
    s += c.Cell(static_cast<size_t>(i));
  return s + kCrLf;
}

} // namespace

std::string CAReport(int32_t lNumRow, int32_t lNumCol, const std::vector<std::string> &sRowName,
                     const std::vector<std::string> &sColName, int32_t c, bool bShowM, const Matrix &S,
                     const std::vector<double> &EigenVal, const Matrix &RowEigenVec, const Matrix &ColEigenVec,
                     const Matrix &RowScore, const Matrix &ColScore, const std::vector<double> &RowColCorr) {
  std::string s;
  s.reserve(static_cast<size_t>(lNumRow + lNumCol + c + 8) * static_cast<size_t>(10 * c + 40));
  s += std::string("Correspondence analysis (Reciprocal averaging)") + kCrLf;
  if (bShowM) {
    // The scaled cells are figures of the data: each in its own value.
    std::vector<PrintUtil::Column> col;
    for (int32_t j = 0; j < lNumCol; ++j) {
      std::vector<double> v(static_cast<size_t>(lNumRow));
      for (int32_t i = 0; i < lNumRow; ++i)
        v[i] = S[i][j];
      col.push_back(CAColumn(std::move(v), 4, nullptr));
    }
    s += std::string(kCrLf) + "M matrix:" + kCrLf;
    for (int32_t i = 0; i < lNumRow; ++i)
      s += CARow("", col, i);
  }
  // The trivial eigenvalue 1 is the size of the others.
  const double one = 1.0;
  const PrintUtil::Column eig = CAColumn(std::vector<double>(EigenVal.begin(), EigenVal.begin() + c + 1), 5, &one);
  s += std::string(kCrLf) + "Eigenvalues:" + kCrLf;
  for (int32_t i = 0; i <= c; ++i)
    s += StrUtil::PadStr(std::to_string(i + 1), 4, false) + eig.Cell(static_cast<size_t>(i)) + kCrLf;
  s += std::string(kCrLf) + "The first " + std::to_string(c) + " eigenvectors for the P matrix (P = M*M'):" + kCrLf;
  const std::vector<PrintUtil::Column> rowVec = CAColumns(RowEigenVec, lNumRow, 1, c, false);
  for (int32_t i = 0; i < lNumRow; ++i)
    s += CARow("", rowVec, i);
  const int32_t L = StrUtil::MaxStrLen(sRowName, lNumRow);
  s += std::string(kCrLf) + "Row ordination:" + kCrLf;
  const std::vector<PrintUtil::Column> rowScore = CAColumns(RowScore, lNumRow, 1, c, true);
  for (int32_t i = 0; i < lNumRow; ++i)
    s += CARow(StrUtil::PadStr(sRowName[i], L + 1, true), rowScore, i);
  s += std::string(kCrLf) + "The first " + std::to_string(c) + " eigenvectors for the Q matrix (Q = M'*M):" + kCrLf;
  const std::vector<PrintUtil::Column> colVec = CAColumns(ColEigenVec, lNumCol, 0, c, false);
  for (int32_t j = 0; j < lNumCol; ++j)
    s += CARow("", colVec, j);
  const int32_t Lc = StrUtil::MaxStrLen(sColName, lNumCol);
  s += std::string(kCrLf) + "Column ordination:" + kCrLf;
  const std::vector<PrintUtil::Column> colScore = CAColumns(ColScore, lNumCol, 1, c, true);
  for (int32_t j = 0; j < lNumCol; ++j)
    s += CARow(StrUtil::PadStr(sColName[j], Lc + 1, true), colScore, j);
  s += std::string(kCrLf) + "Row-Column correlations:" + kCrLf;
  const PrintUtil::Column corr = CAColumn(std::vector<double>(RowColCorr.begin(), RowColCorr.begin() + c), 4, &one);
  for (int32_t k = 1; k <= c; ++k)
    s += StrUtil::PadStr(std::to_string(k), 3, true) + corr.Cell(static_cast<size_t>(k - 1)) + kCrLf;
  return s;
}

} // namespace MultiVar::detail
