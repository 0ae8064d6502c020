// Principal component analysis of a data table (DoPCA) and the size of
// its work.
#include "numeric/MultiVar.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>

#include "numeric/DataTool.h"
#include "numeric/KeNumRec.h"
#include "numeric/MatB.h"
#include "numeric/MathStat.h"
#include "numeric/MultiVarInternal.h"
#include "numeric/StatDescriptive.h"
#include "numeric/SymEigen.h"
#include "platform/Progress.h"
#include "platform/Ui.h"
#include "util/ErrHandler.h"

namespace MultiVar {

using namespace detail;

namespace {

// Mean of column j over the cells that are not missing (all cells when
// pMissing is null) and how many there were.
double ColumnMean(const Matrix &Data, int32_t lNumRow, int32_t j, const double *pMissing, int64_t &k) {
  double s = 0.0;
  k = 0;
  for (int32_t i = 0; i < lNumRow; ++i) {
    const double x = Data[i][j];
    if (pMissing && x == *pMissing)
      continue;
    s += x;
    ++k;
  }
  return k > 0 ? s / static_cast<double>(k) : 0.0;
}

bool ColumnVaries(const Matrix &Data, int32_t lNumRow, int32_t j, const double *pMissing) {
  // Compared with the first value, not the mean: the rounded mean of equal
  // values can differ from them in the last bit.
  bool bAny = false;
  double first = 0.0;
  for (int32_t i = 0; i < lNumRow; ++i) {
    const double x = Data[i][j];
    if (pMissing && x == *pMissing)
      continue;
    if (!bAny) {
      first = x;
      bAny = true;
    } else if (x != first) {
      return true;
    }
  }
  return false;
}

// The sink handed to the steps of a caller that does not stop on Cancel:
// the bar moves, Cancel is never asked.
class ShowOnly : public Progress {
public:
  explicit ShowOnly(Progress &bar) : bar_(bar) {}
  void SetMin(std::int64_t v) override { bar_.SetMin(v); }
  void SetMax(std::int64_t v) override { bar_.SetMax(v); }
  void SetValue(std::int64_t v) override { bar_.SetValue(v); }

private:
  Progress &bar_;
};

// Correlations within the rounding of their sums of lNumRow products (below
// lNumRow eps) are 0: two variables without co-variation give 0, not
// 1.5E-17.
void ZeroRoundedCorrelations(Matrix &W, int32_t n, int32_t lNumRow) {
  const double tol = 4.0 * std::max(lNumRow, 1) * kEps;
  for (int32_t i = 0; i < n; ++i)
    for (int32_t j = 0; j < i; ++j)
      if (std::fabs(W[i][j]) <= tol)
        W[i][j] = W[j][i] = 0.0;
}

// Whether the small eigenvalues of the covariance matrix W need a solver of
// relative accuracy: a variable whose variance lies so far below the
// largest that the absolute rounding of a fast solver (n eps times the
// largest) would cost it more than its sixth digit (a variable in units of
// 1E-9 beside ones near 1).
bool Graded(const Matrix &W, int32_t n) {
  double big = 0.0, small = std::numeric_limits<double>::infinity();
  for (int32_t i = 0; i < n; ++i)
    if (W[i][i] > 0.0) {
      big = std::max(big, W[i][i]);
      small = std::min(small, W[i][i]);
    }
  return big > 0.0 && small < 1e6 * n * kEps * big;
}

// Standardises (bStd) or centres the score columns whose component has
// variance; the others (eigenvalue 0: the data have no spread along them)
// are 0, not their rounding noise blown up to unit variance.
void FinishScores(Matrix &Score, int32_t lNumRow, int32_t lNumPC, const std::vector<double> &EigenVal, bool bStd,
                  bool bMissing, double dMissing, Progress *ProgressBar) {
  std::vector<int32_t> live;
  for (int32_t k = 0; k < lNumPC; ++k) {
    if (EigenVal[k] != 0.0) {
      live.push_back(k);
      continue;
    }
    for (int32_t i = 0; i < lNumRow; ++i)
      Score[i][k] = 0.0;
  }
  const auto nLive = static_cast<int32_t>(live.size());
  if (nLive == 0)
    return;
  Matrix S = MatB::NewMatrix(lNumRow, nLive);
  for (int32_t i = 0; i < lNumRow; ++i)
    for (int32_t c = 0; c < nLive; ++c)
      S[i][c] = Score[i][live[c]];
  const double *pMissing = bMissing ? &dMissing : nullptr;
  if (bStd) {
    if (bMissing)
      DataTool::StandardizeMatrixMissing(S, lNumRow, nLive, true, dMissing, ProgressBar);
    else
      DataTool::StandardizeMatrix(S, lNumRow, nLive, true);
  } else {
    for (int32_t c = 0; c < nLive; ++c) {
      int64_t n = 0;
      const double m = ColumnMean(S, lNumRow, c, pMissing, n);
      for (int32_t i = 0; i < lNumRow; ++i)
        if (!(bMissing && S[i][c] == dMissing))
          S[i][c] -= m;
    }
  }
  for (int32_t i = 0; i < lNumRow; ++i)
    for (int32_t c = 0; c < nLive; ++c)
      Score[i][live[c]] = S[i][c];
}

} // namespace

bool DoPCA(Matrix &Data, int32_t lNumRow, int32_t lNumCol, const std::vector<std::string> &sVarName,
           bool bCorrelation, Matrix &Score, int32_t lNumPC, std::vector<double> &EigenVal, Matrix &EigenVec,
           Progress *ProgressBar, bool bStdScore, bool bReport, bool bMissing, double dMissing, std::string &sReport,
           double dTolerance, bool bStopOnCancel, PCARoad road, int32_t lMaxPrintedVar) {
  // More components than variables would only add zero columns, whose
  // standardisation divides by zero.
  if (lNumPC > lNumCol)
    lNumPC = std::max<int32_t>(lNumCol, 0);
  Score = MatB::NewMatrix(lNumRow, std::max<int32_t>(lNumPC, 0));
  if (lNumCol < 2) {
    Ui::MsgBox("There are < 2 variables: inappropriate for PCA.", Ui::vbInformation);
    return true;
  }
  if (lNumPC < 1) {
    ErrHandler::AddErrInfo("DoPCA", "The number of components (" + std::to_string(lNumPC) + ") must be at least 1.");
    return true;
  }
  CheckShape(Data, lNumRow, lNumCol, "DoPCA");
  if (bReport && sVarName.size() < static_cast<size_t>(lNumCol))
    ErrHandler::Raise(ErrHandler::errSubscript, "DoPCA");
  const double *pMissing = bMissing ? &dMissing : nullptr;
  // Correlations and standardised columns need spread in every variable;
  // the fault is reported before the caller's data change.
  if (lNumRow < 2)
    ErrHandler::Raise(ErrHandler::errDivisionByZero, "DoPCA");
  if (bCorrelation)
    for (int32_t j = 0; j < lNumCol; ++j)
      if (!ColumnVaries(Data, lNumRow, j, pMissing))
        ErrHandler::Raise(ErrHandler::errDivisionByZero, "DoPCA");

  // The long steps report on the caller's bar; Cancel is asked only when
  // the caller stops on it.
  std::optional<ShowOnly> showOnly;
  if (ProgressBar && !bStopOnCancel)
    showOnly.emplace(*ProgressBar);
  Progress *pWork = bStopOnCancel ? ProgressBar : (showOnly ? &*showOnly : nullptr);
  auto stopped = [&] { return bStopOnCancel && ProgressBar && ProgressBar->Cancelled(); };

  const bool bRows = bCorrelation && !bMissing &&
                     (road == PCARoad::Rows || (road == PCARoad::Auto && UsesRowsRoad(lNumRow, lNumCol)));
  const bool bPrintCorr = bCorrelation && (lMaxPrintedVar <= 0 || lNumCol <= lMaxPrintedVar);
  // The matrix of the variables is formed where it is decomposed or
  // printed.
  const bool bMatrix = !bRows || (bReport && bPrintCorr);
  Matrix W = bMatrix ? MatB::NewMatrix(lNumCol, lNumCol) : Matrix();
  // Covariances are formed on the data centred and scaled by one power of
  // two 2^-e that brings the largest variance to 1..4: the eigen routines'
  // thresholds are then those of the data's own scale, and neither tiny
  // values (1E-200: their covariances underflow to 0) nor huge ones (1E+80:
  // the squares of their covariances overflow) fail. The eigenvalues and
  // the printed matrix are scaled back by 2^2e; the eigenvectors and
  // proportions need no scaling.
  int e = 0;
  if (!bMatrix) {
  } else if (bCorrelation) {
    if (bMissing)
      StatDescriptive::CorrelMatrixMissing(Data, W, lNumRow, lNumCol, dMissing);
    else if (!StatDescriptive::CorrelMatrix(Data, W, lNumRow, lNumCol, true, pWork))
      return false;
    for (int32_t i = 0; i < lNumCol; ++i)
      W[i][i] = 1.0;
  } else {
    if (bMissing) {
      MathStat::CovarMatrixMissing(Data, W, lNumRow, lNumCol, dMissing);
    } else {
      Matrix D = MatB::NewMatrix(lNumRow, lNumCol);
      double big = 0.0;
      for (int32_t j = 0; j < lNumCol; ++j) {
        int64_t k = 0;
        const double mean = ColumnMean(Data, lNumRow, j, nullptr, k);
        for (int32_t i = 0; i < lNumRow; ++i) {
          D[i][j] = Data[i][j] - mean;
          big = std::max(big, std::fabs(D[i][j]));
        }
      }
      if (big > 0.0 && std::isfinite(big)) {
        // First to deviations below 1, where no square underflows, then to
        // the largest variance in 1..4.
        int e1 = 0;
        std::frexp(big, &e1);
        double maxVar = 0.0;
        for (int32_t j = 0; j < lNumCol; ++j) {
          double q = 0.0;
          for (int32_t i = 0; i < lNumRow; ++i) {
            const double d = std::ldexp(D[i][j], -e1);
            q += d * d;
          }
          maxVar = std::max(maxVar, q / (lNumRow - 1));
        }
        int f = 0;
        std::frexp(std::sqrt(maxVar), &f);
        e = e1 + f - 1;
      }
      for (auto &row : D)
        for (double &x : row)
          x = std::ldexp(x, -e);
      StatDescriptive::CovarMatrix(D, W, lNumRow, lNumCol, true);
    }
  }
  if (bMatrix)
    for (int32_t i = 0; i < lNumCol; ++i)
      for (int32_t j = i + 1; j < lNumCol; ++j)
        W[i][j] = W[j][i];
  if (bMatrix && bCorrelation)
    ZeroRoundedCorrelations(W, lNumCol, lNumRow);
  // Correlations are printed as they were decomposed (the solver leaves
  // W as it was); covariances are kept over 2^2e for the solvers that
  // work in place and in the data's units for the report.
  Matrix covScaled, savedCov;
  if (!bCorrelation) {
    covScaled = W;
    savedCov = W;
    for (auto &row : savedCov)
      for (double &x : row)
        x = std::ldexp(x, 2 * e);
  }
  const Matrix &saved = bCorrelation ? W : savedCov;
  const Matrix &covPrinted = bCorrelation ? W : covScaled;
  if (stopped())
    return false;

  // An eigenvalue within the rounding of the computation is 0: a matrix of
  // rank 17 has 17 eigenvalues, not 17 and a hundred of 1E-15 (some of
  // them negative, with negative proportions).
  const int64_t lTerms = std::max<int64_t>(lNumRow, lNumCol);
  if (bRows) {
    std::string sErr;
    switch (CorrelationComponentsByRows(Data, lNumRow, lNumCol, lNumPC, EigenVal, EigenVec, pWork, stopped, sErr)) {
    case SymEigen::Outcome::Done:
      break;
    case SymEigen::Outcome::Cancelled:
      return false;
    case SymEigen::Outcome::Failed:
      ErrHandler::AddErrInfo("DoPCA", sErr);
      return true;
    }
  } else if (!bCorrelation && Graded(W, lNumCol)) {
    // A variable in small units beside ones in large units: Jacobi
    // rotations on the graded matrix itself keep its small eigenvalues to
    // their own relative accuracy, which the rounding of the largest
    // eigenvalue would swamp. The rounding of eigenvalue k is then that of
    // the variances along its eigenvector.
    EigenVec = MatB::NewMatrix(lNumCol, lNumCol);
    KeNumRec::JacobiEigenProgress(W, lNumCol, EigenVec, dTolerance, pWork);
    // Sweeps that stop relative to each variable's own variance, not at the
    // absolute tolerance.
    KeNumRec::JacobiRelativeSweeps(W, lNumCol, EigenVec);
    EigenVal.assign(static_cast<size_t>(lNumCol), 0.0);
    for (int32_t j = 0; j < lNumCol; ++j)
      EigenVal[j] = W[j][j];
    SortEigenDesc(EigenVal, EigenVec, lNumCol);
    for (int32_t k = 0; k < lNumCol; ++k) {
      double s = 0.0;
      for (int32_t i = 0; i < lNumCol; ++i)
        s += std::fabs(EigenVec[i][k]) * std::sqrt(std::fabs(covScaled[i][i]));
      if (std::fabs(EigenVal[k]) <= static_cast<double>(lTerms) * kEps * s * s)
        EigenVal[k] = 0.0;
    }
    for (auto &row : EigenVec)
      row.resize(static_cast<size_t>(lNumPC));
    if (stopped())
      return false;
  } else {
    std::string sErr;
    switch (SymEigen::Decompose(W, lNumCol, lNumPC, EigenVal, EigenVec, pWork, sErr)) {
    case SymEigen::Outcome::Done:
      break;
    case SymEigen::Outcome::Cancelled:
      return false;
    case SymEigen::Outcome::Failed:
      ErrHandler::AddErrInfo("DoPCA", sErr);
      return true;
    }
    const double tol =
        SymEigen::Roundoff(lNumCol, lTerms, std::max(std::fabs(EigenVal.front()), std::fabs(EigenVal.back())));
    for (double &v : EigenVal)
      if (std::fabs(v) <= tol)
        v = 0.0;
  }
  const std::vector<double> PropVal = EigenVal;
  for (double &v : EigenVal)
    v = std::ldexp(v, 2 * e);

  if (bCorrelation) {
    if (bMissing)
      DataTool::StandardizeMatrixMissing(Data, lNumRow, lNumCol, true, dMissing, ProgressBar);
    else
      DataTool::StandardizeMatrix(Data, lNumRow, lNumCol, true);
  }

  // A missing cell takes its variable's mean (0 after standardising), so it
  // adds nothing to the projection instead of the code's own value.
  std::vector<double> colMean(static_cast<size_t>(lNumCol), 0.0);
  if (bMissing)
    for (int32_t j = 0; j < lNumCol; ++j) {
      int64_t k = 0;
      colMean[j] = ColumnMean(Data, lNumRow, j, pMissing, k);
    }
  if (pWork)
    pWork->SetRange(0, lNumRow);
  int64_t lWork = 0;
  for (int32_t i = 0; i < lNumRow; ++i) {
    for (int32_t k = 0; k < lNumPC; ++k) {
      double s = 0.0;
      for (int32_t j = 0; j < lNumCol; ++j) {
        const double x = (bMissing && Data[i][j] == dMissing) ? colMean[j] : Data[i][j];
        s += x * EigenVec[j][k];
      }
      Score[i][k] = s;
    }
    lWork += static_cast<int64_t>(lNumCol) * lNumPC;
    if (pWork && (lWork >= (int64_t{1} << 20) || i + 1 == lNumRow)) {
      lWork = 0;
      pWork->SetValue(i + 1);
      if (stopped())
        return false;
    }
  }
  FinishScores(Score, lNumRow, lNumPC, EigenVal, bStdScore, bMissing, dMissing, ProgressBar);

  if (bReport && !PCAReport(lNumRow, lNumCol, sVarName, bCorrelation, bPrintCorr, saved, covPrinted, 2 * e, EigenVal,
                            PropVal, EigenVec, lNumPC, pWork, stopped, sReport))
    return false;
  return true;
}

bool UsesRowsRoad(int64_t lNumRow, int64_t lNumCol) { return lNumRow < lNumCol && lNumCol > 1000; }

double PCAMemoryNeed(int64_t lNumRow, int64_t lNumCol, int64_t lNumPC, int32_t lMaxPrintedVar, bool bCorrelation) {
  const double n = static_cast<double>(lNumRow), p = static_cast<double>(lNumCol);
  const double k = static_cast<double>(std::clamp<int64_t>(lNumPC, 1, std::max<int64_t>(lNumCol, 1)));
  const double d = sizeof(double);
  // The deviations of the columns and a matrix of the smaller side with
  // the solver's copy and vectors; or the variables' matrix and the
  // solver's copy of it.
  double work = bCorrelation && UsesRowsRoad(lNumRow, lNumCol) ? d * (n * p + 3 * n * n) : d * (2 * p * p + n * p);
  // Scores (twice while they are finished) and loadings.
  work += d * (2 * n * k + p * k);
  // The report: the eigenvalue table, the loadings and the correlations;
  // each figure first on its own (a short string) and then in the text.
  const bool bCorr = lMaxPrintedVar <= 0 || lNumCol <= lMaxPrintedVar;
  const double figures = p * k + (!bCorrelation ? p * (p + 1) / 2 : bCorr ? p * (p - 1) / 2 : 0.0);
  const double text = 64 * p + 10 * figures + 24 * p;
  // The text, the panel's copy of it, its UTF-16 form and the document.
  return work + 40 * figures + 5 * text;
}

} // namespace MultiVar
