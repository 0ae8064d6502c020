// Pieces the multivariate methods share (MultiVar*.cpp only): the shape
// check of their tables, the completion of an orthonormal basis, the
// road of principal components through the rows' cross products, and the
// report texts of principal components and correspondence analysis.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "numeric/MultiVar.h"
#include "numeric/SymEigen.h"

namespace MultiVar::detail {

inline constexpr const char *kCrLf = "\r\n";
inline constexpr double kEps = std::numeric_limits<double>::epsilon();

// Raises error 9 under sRoutine when Mat has fewer than lNumRow rows or a
// row shorter than lNumCol (or a count is negative).
void CheckShape(const Matrix &Mat, int32_t lNumRow, int32_t lNumCol, const char *sRoutine);

// A unit vector of dimension dim orthogonal to the first n vectors of
// basis (MultiVar.cpp tells how it is made and how jNext moves).
std::vector<double> Complement(const std::vector<std::vector<double>> &basis, size_t n, size_t dim,
                               const std::vector<double> *pStart, size_t &jNext);

// The components of the correlation matrix of Data through the rows'
// cross products (MultiVar_PCARows.cpp).
SymEigen::Outcome CorrelationComponentsByRows(const Matrix &Data, int32_t n, int32_t p, int32_t lNumPC,
                                              std::vector<double> &EigenVal, Matrix &EigenVec, Progress *pb,
                                              const std::function<bool()> &stop, std::string &sErr);

// The report of DoPCA (MultiVar_PCAReport.cpp).
bool PCAReport(int32_t lNumRow, int32_t lNumCol, const std::vector<std::string> &sVarName, bool bCorrelation,
               bool bPrintCorr, const Matrix &saved, const Matrix &W, int iExp2, const std::vector<double> &EigenVal,
               const std::vector<double> &PropVal, const Matrix &EigenVec, int32_t lNumPC, Progress *pb,
               const std::function<bool()> &stop, std::string &sOut);

// The report of DoCA on the first c non-trivial axes (MultiVar_CAReport.cpp).
std::string CAReport(int32_t lNumRow, int32_t lNumCol, const std::vector<std::string> &sRowName,
                     const std::vector<std::string> &sColName, int32_t c, bool bShowM, const Matrix &S,
                     const std::vector<double> &EigenVal, const Matrix &RowEigenVec, const Matrix &ColEigenVec,
                     const Matrix &RowScore, const Matrix &ColScore, const std::vector<double> &RowColCorr);

} // namespace MultiVar::detail
