// What the multivariate methods share: the shape check of their tables,
// the completion of an orthonormal basis, and the eigen helpers. Each
// method has files of its own: principal components (MultiVar_PCA.cpp,
// its report MultiVar_PCAReport.cpp, its road through the rows' cross
// products MultiVar_PCARows.cpp), the correspondence analysis
// (MultiVar_CA.cpp, its report MultiVar_CAReport.cpp) and the indicator
// coding of aligned sequences (MultiVar_Binary.cpp).
#include "numeric/MultiVar.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "numeric/KeNumRec.h"
#include "numeric/LAPACK.h"
#include "numeric/MatB.h"
#include "numeric/MultiVarInternal.h"
#include "util/ErrHandler.h"
#include "util/KeSortRank.h"

namespace MultiVar {

namespace {

// x less its parts along the unit vectors basis[0 .. n-1], taken twice so
// that what is left is orthogonal to them to the rounding; its length.
double Orthogonalise(std::vector<double> &x, const std::vector<std::vector<double>> &basis, size_t n) {
  for (int pass = 0; pass < 2; ++pass)
    for (size_t k = 0; k < n; ++k) {
      double d = 0.0;
      for (size_t i = 0; i < x.size(); ++i)
        d += basis[k][i] * x[i];
      for (size_t i = 0; i < x.size(); ++i)
        x[i] -= d * basis[k][i];
    }
  double s = 0.0;
  for (double v : x)
    s += v * v;
  return std::sqrt(s);
}

} // namespace

namespace detail {

void CheckShape(const Matrix &Mat, int32_t lNumRow, int32_t lNumCol, const char *sRoutine) {
  if (lNumRow < 0 || lNumCol < 0 || Mat.size() < static_cast<size_t>(lNumRow))
    ErrHandler::Raise(ErrHandler::errSubscript, sRoutine);
  for (int32_t i = 0; i < lNumRow; ++i)
    if (Mat[i].size() < static_cast<size_t>(lNumCol))
      ErrHandler::Raise(ErrHandler::errSubscript, sRoutine);
}

// A unit vector of dimension dim orthogonal to the n (< dim) orthonormal
// vectors of basis: made from *pStart when that is far enough from them,
// else from the first unit vector e_j, j >= jNext, that is (one of them
// keeps at least the average share (dim - n) / dim of its length). jNext
// moves past the e_j taken: the earlier ones lie in the basis once it
// holds this vector, so a caller that adds the vectors made to the basis
// tries each e_j once over all its calls.
std::vector<double> Complement(const std::vector<std::vector<double>> &basis, size_t n, size_t dim,
                               const std::vector<double> *pStart, size_t &jNext) {
  const double dNeed = std::sqrt(0.5 * static_cast<double>(dim - n) / static_cast<double>(dim));
  std::vector<double> x;
  if (pStart) {
    x = *pStart;
    const double len = Orthogonalise(x, basis, n);
    if (len >= dNeed) {
      for (double &v : x)
        v /= len;
      return x;
    }
  }
  for (size_t j = jNext; j < dim; ++j) {
    x.assign(dim, 0.0);
    x[j] = 1.0;
    const double len = Orthogonalise(x, basis, n);
    if (len >= dNeed || (j + 1 == dim && len > 0.0)) {
      for (double &v : x)
        v /= len;
      jNext = j + 1;
      return x;
    }
  }
  ErrHandler::Raise(ErrHandler::errOwnCheck, "Complement", "no vector is left orthogonal to the axes");
}

} // namespace detail

using detail::CheckShape;

// ---- Eigen helpers -----------------------------------------------------

void SortEigenDesc(std::vector<double> &EigenVal, Matrix &EigenVec, int32_t lN) {
  if (lN < 1)
    return;
  CheckShape(EigenVec, lN, lN, "SortEigenDesc");
  if (EigenVal.size() < static_cast<size_t>(lN))
    ErrHandler::Raise(ErrHandler::errSubscript, "SortEigenDesc");
  std::vector<int32_t> idx(static_cast<size_t>(lN));
  for (int32_t i = 0; i < lN; ++i)
    idx[i] = i;
  KeSortRank::QSortDescWith1(EigenVal, idx, 0, lN - 1);
  const Matrix copy = EigenVec;
  for (int32_t j = 0; j < lN; ++j)
    for (int32_t k = 0; k < lN; ++k)
      EigenVec[j][k] = copy[j][idx[k]];
}

void EigenDecompose(Matrix &Mat, int32_t lN, std::vector<double> &EigenVal, Matrix &EigenVec,
                    Progress *ProgressBar) {
  CheckShape(Mat, lN, lN, "EigenDecompose");
  if (!ProgressBar) {
    std::string sErr;
    const bool bOk = LAPACK::dgeevGetEigenValEigenVec(Mat, lN, EigenVal, EigenVec, sErr, false, true);
    if (!bOk) {
      // The name is the one users and logs have always seen for this
      // failure.
      ErrHandler::AddErrInfo("LAPCAKsgeev", sErr);
      return;
    }
  } else {
    EigenVec = MatB::NewMatrix(lN, lN);
    KeNumRec::JacobiEigenProgress(Mat, lN, EigenVec, 1e-6, ProgressBar);
    EigenVal.resize(static_cast<size_t>(std::max<int32_t>(lN, static_cast<int32_t>(EigenVal.size()))));
    for (int32_t i = 0; i < lN; ++i)
      EigenVal[i] = Mat[i][i];
  }
  SortEigenDesc(EigenVal, EigenVec, lN);
}

} // namespace MultiVar
