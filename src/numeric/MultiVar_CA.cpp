// Correspondence analysis (reciprocal averaging) of a non-negative table:
// the axes (RA), the analysis with its report and plots (DoCA), the
// row-column correlations and the size of the work.
#include "numeric/MultiVar.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "numeric/MatB.h"
#include "numeric/MultiVarInternal.h"
#include "numeric/SymEigen.h"
#include "platform/GraphPort.h"
#include "platform/Progress.h"
#include "platform/SpanProgress.h"
#include "platform/Ui.h"
#include "util/ErrHandler.h"
#include "util/StrUtil.h"

namespace MultiVar {

using namespace detail;

namespace {

// Column k of an ordination, or zeros where the matrix has no such axis.
std::vector<double> Axis(const Matrix &Score, int32_t n, int32_t k) {
  std::vector<double> v(static_cast<size_t>(n), 0.0);
  for (int32_t i = 0; i < n; ++i)
    if (static_cast<size_t>(k) < Score[i].size())
      v[i] = Score[i][k];
  return v;
}

// Gram = M M' (lN rows of M, lK long each; both triangles), with progress
// over the rows and Cancel asked about every million products: false when
// stopped.
bool RowGram(const Matrix &M, int32_t lN, int32_t lK, Matrix &Gram, Progress *pb) {
  Gram = MatB::NewMatrix(lN, lN);
  if (pb)
    pb->SetRange(0, lN);
  int64_t lWork = 0;
  for (int32_t i = 0; i < lN; ++i) {
    for (int32_t j = 0; j <= i; ++j) {
      double s = 0.0;
      for (int32_t k = 0; k < lK; ++k)
        s += M[i][k] * M[j][k];
      Gram[i][j] = Gram[j][i] = s;
    }
    lWork += static_cast<int64_t>(i + 1) * std::max(lK, 1);
    if (pb && (lWork >= (int64_t{1} << 20) || i + 1 == lN)) {
      lWork = 0;
      pb->SetValue(i + 1);
      if (pb->Cancelled())
        return false;
    }
  }
  return true;
}

} // namespace

void RowColCorrelations(const Matrix &Mat, int32_t lNumRow, int32_t lNumCol, const Matrix &RowScore,
                        const Matrix &ColScore, std::vector<double> &RowColCorr, double dTotal) {
  const int32_t n = std::min(lNumRow, lNumCol) - 1;
  RowColCorr.assign(static_cast<size_t>(std::max<int32_t>(n, 0)), 0.0);
  if (n < 1)
    return;
  if (!(dTotal != 0.0))
    ErrHandler::Raise(ErrHandler::errDivisionByZero, "RowColCorrelations");
  CheckShape(Mat, lNumRow, lNumCol, "RowColCorrelations");
  CheckShape(RowScore, lNumRow, n + 1, "RowColCorrelations");
  CheckShape(ColScore, lNumCol, n + 1, "RowColCorrelations");
  for (int32_t k = 1; k <= n; ++k) {
    double s = 0.0;
    for (int32_t i = 0; i < lNumRow; ++i)
      for (int32_t j = 0; j < lNumCol; ++j)
        s += RowScore[i][k] * Mat[i][j] * ColScore[j][k];
    RowColCorr[k - 1] = s / dTotal;
  }
}

bool RA(const Matrix &Mat, int32_t lNumRow, int32_t lNumCol, Matrix &ScaledMat, std::vector<double> &EigenVal,
        Matrix &RowEigenVec, Matrix &ColEigenVec, Matrix &RowScore, Matrix &ColScore,
        std::vector<double> &RowColCorr, Progress *ProgressBar) {
  CheckShape(Mat, lNumRow, lNumCol, "RA");
  std::vector<double> r(static_cast<size_t>(lNumRow), 0.0), c(static_cast<size_t>(lNumCol), 0.0);
  double T = 0.0;
  for (int32_t i = 0; i < lNumRow; ++i)
    for (int32_t j = 0; j < lNumCol; ++j) {
      r[i] += Mat[i][j];
      c[j] += Mat[i][j];
      T += Mat[i][j];
    }
  // An empty row or column has no profile to place.
  for (double x : r)
    if (!(x > 0.0) || !std::isfinite(x))
      ErrHandler::Raise(ErrHandler::errDivisionByZero, "RA");
  for (double x : c)
    if (!(x > 0.0) || !std::isfinite(x))
      ErrHandler::Raise(ErrHandler::errDivisionByZero, "RA");
  // The trivial axis: the unit vectors sqrt(r / T) and sqrt(c / T), paired
  // with singular value 1.
  std::vector<double> a(r.size()), b(c.size());
  for (size_t i = 0; i < r.size(); ++i)
    a[i] = std::sqrt(r[i] / T);
  for (size_t j = 0; j < c.size(); ++j)
    b[j] = std::sqrt(c[j] / T);
  for (auto &x : r)
    x = 1.0 / std::sqrt(x);
  for (auto &x : c)
    x = 1.0 / std::sqrt(x);
  ScaledMat = MatB::NewMatrix(lNumRow, lNumCol);
  for (int32_t i = 0; i < lNumRow; ++i)
    for (int32_t j = 0; j < lNumCol; ++j)
      ScaledMat[i][j] = Mat[i][j] * r[i] * c[j];

  // The row and column axes of each k are one singular pair (u_k, v_k) of
  // the residuals S - a b', S v_k = s_k u_k: the scores of the rows and of
  // the columns then correlate by +s_k on every axis, also where axes share
  // an eigenvalue (two eigenvectors chosen on each side apart would pair
  // at any angle and with either sign). The cross products and the eigen
  // decomposition are those of the smaller side, which gives the u_k (or
  // v_k); the other side follows by the transition formula v_k = S'u_k /
  // s_k. Axes whose s_k is 0 but for rounding have no pair to follow:
  // each side takes a unit vector orthogonal to its earlier axes.
  const int32_t m = std::min(lNumRow, lNumCol);
  const bool bByRow = lNumRow <= lNumCol;
  const int32_t lOther = bByRow ? lNumCol : lNumRow;
  const double dm = m, dOther = lOther;
  // The steps' shares of the bar, by their work: the cross products
  // (m^2 other / 2), the decomposition (4/3 m^3 + 2 m^3), the other
  // side's axes (m^2 other) and the correlations (m rows cols).
  const double w[4] = {0.5 * dm * dm * dOther, 10.0 / 3.0 * dm * dm * dm, dm * dm * dOther, dm * dm * dOther};
  const double wSum = w[0] + w[1] + w[2] + w[3];
  const std::int64_t base[5] = {0, static_cast<std::int64_t>(1000.0 * w[0] / wSum),
                                static_cast<std::int64_t>(1000.0 * (w[0] + w[1]) / wSum),
                                static_cast<std::int64_t>(1000.0 * (w[0] + w[1] + w[2]) / wSum), 1000};
  std::optional<SpanProgress> step;
  auto Step = [&](int s) -> Progress * {
    if (!ProgressBar)
      return nullptr;
    step.emplace(*ProgressBar, base[s], base[s + 1] - base[s]);
    return &*step;
  };
  if (ProgressBar)
    ProgressBar->SetRange(0, 1000);
  auto done = [&](bool bRan) {
    if (ProgressBar)
      ProgressBar->SetValue(0);
    return bRan;
  };

  // The residuals, the smaller side in rows.
  Matrix A = MatB::NewMatrix(m, lOther);
  for (int32_t i = 0; i < lNumRow; ++i)
    for (int32_t j = 0; j < lNumCol; ++j) {
      const double e = ScaledMat[i][j] - a[i] * b[j];
      (bByRow ? A[i][j] : A[j][i]) = e;
    }
  Matrix G, U;
  std::vector<double> val;
  if (!RowGram(A, m, lOther, G, Step(0)))
    return done(false);
  std::string sErr;
  switch (SymEigen::Decompose(G, m, m, val, U, Step(1), sErr)) {
  case SymEigen::Outcome::Done:
    break;
  case SymEigen::Outcome::Cancelled:
    return done(false);
  case SymEigen::Outcome::Failed:
    ErrHandler::Raise(ErrHandler::errOwnCheck, "RA", sErr);
  }
  G.clear();

  // X: the axes of the smaller side, Y those of the other; sv the singular
  // values. The residuals carry no trivial axis, so their eigenvalue 0 of
  // direction a (or b) comes last and the first m - 1 eigenvectors are
  // the axes 1 .. m - 1.
  std::vector<std::vector<double>> X{bByRow ? a : b}, Y{bByRow ? b : a};
  std::vector<double> sv{1.0};
  const double tol = 16.0 * std::max(dm, dOther) * kEps;
  Progress *pb = Step(2);
  if (pb)
    pb->SetRange(0, m);
  int64_t lWork = 0;
  bool bNull = false;
  size_t jNextX = 0, jNextY = 0;
  for (int32_t k = 1; k < m; ++k) {
    std::vector<double> x(static_cast<size_t>(m));
    for (int32_t i = 0; i < m; ++i)
      x[i] = U[i][k - 1];
    std::vector<double> y(static_cast<size_t>(lOther), 0.0);
    double s = 0.0;
    if (!bNull) {
      for (int32_t i = 0; i < m; ++i)
        for (int32_t j = 0; j < lOther; ++j)
          y[j] += A[i][j] * x[i];
      for (double v : y)
        s += v * v;
      s = std::sqrt(s);
      bNull = !(s > tol);
    }
    if (!bNull) {
      for (double &v : y)
        v /= s;
      X.push_back(std::move(x));
      Y.push_back(std::move(y));
      sv.push_back(s);
    } else {
      X.push_back(Complement(X, X.size(), static_cast<size_t>(m), &x, jNextX));
      Y.push_back(Complement(Y, Y.size(), static_cast<size_t>(lOther), nullptr, jNextY));
      sv.push_back(0.0);
    }
    lWork += static_cast<int64_t>(m) * lOther;
    if (pb && (lWork >= (int64_t{1} << 20) || k + 1 == m)) {
      lWork = 0;
      pb->SetValue(k + 1);
      if (pb->Cancelled())
        return done(false);
    }
  }
  A.clear();
  U.clear();

  EigenVal.assign(static_cast<size_t>(lNumCol), 0.0);
  for (int32_t k = 0; k < m; ++k)
    EigenVal[k] = sv[k] * sv[k];
  const std::vector<std::vector<double>> &RowAxes = bByRow ? X : Y, &ColAxes = bByRow ? Y : X;
  const double sqrtT = std::sqrt(T);
  RowEigenVec = MatB::NewMatrix(lNumRow, m);
  RowScore = MatB::NewMatrix(lNumRow, m);
  for (int32_t i = 0; i < lNumRow; ++i)
    for (int32_t k = 0; k < m; ++k) {
      RowEigenVec[i][k] = RowAxes[k][i];
      RowScore[i][k] = RowAxes[k][i] * sqrtT * r[i];
    }
  ColEigenVec = MatB::NewMatrix(lNumCol, m);
  ColScore = MatB::NewMatrix(lNumCol, m);
  for (int32_t j = 0; j < lNumCol; ++j)
    for (int32_t k = 0; k < m; ++k) {
      ColEigenVec[j][k] = ColAxes[k][j];
      ColScore[j][k] = ColAxes[k][j] * sqrtT * c[j];
    }
  // The correlations as RowColCorrelations gives them, axis by axis with
  // progress and Cancel.
  RowColCorr.assign(static_cast<size_t>(m - 1), 0.0);
  pb = Step(3);
  if (pb)
    pb->SetRange(0, m);
  lWork = 0;
  for (int32_t k = 1; k < m; ++k) {
    double sum = 0.0;
    for (int32_t i = 0; i < lNumRow; ++i) {
      double t = 0.0;
      for (int32_t j = 0; j < lNumCol; ++j)
        t += Mat[i][j] * ColScore[j][k];
      sum += RowScore[i][k] * t;
    }
    RowColCorr[k - 1] = sum / T;
    lWork += static_cast<int64_t>(lNumRow) * lNumCol;
    if (pb && (lWork >= (int64_t{1} << 20) || k + 1 == m)) {
      lWork = 0;
      pb->SetValue(k + 1);
      if (pb->Cancelled())
        return done(false);
    }
  }
  return done(true);
}

bool DoCA(Matrix &Mat, int32_t lNumRow, int32_t lNumCol, const std::vector<std::string> &sRowName,
          const std::vector<std::string> &sColName, int32_t lNumAxis, bool bPlot, std::string &sReport,
          Progress *ProgressBar, bool bShowM) {
  CheckShape(Mat, lNumRow, lNumCol, "DoCA");
  // Axes beyond the last non-trivial one do not exist.
  if (lNumAxis < 1 || lNumAxis > std::min(lNumRow, lNumCol) - 1 ||
      sRowName.size() < static_cast<size_t>(lNumRow) || sColName.size() < static_cast<size_t>(lNumCol))
    ErrHandler::Raise(ErrHandler::errSubscript, "DoCA");

  const double dMin = MatB::MatMin(Mat, lNumRow, lNumCol);
  if (dMin < 0.0) {
    const double dShift = std::fabs(dMin);
    const std::string sMsg = "Minimum value is " + StrUtil::FormatGeneral(dMin) +
                             " in the input matrix. Correspondence analysis required all values to be "
                             "non-negative. Do you wish to add " +
                             StrUtil::FormatGeneral(dShift) + " to every value in the data matrix?";
    if (Ui::MsgBox(sMsg, Ui::vbYesNo) != Ui::vbYes)
      return false;
    for (int32_t i = 0; i < lNumRow; ++i)
      for (int32_t j = 0; j < lNumCol; ++j)
        Mat[i][j] += dShift;
  }

  Matrix S, RowEigenVec, ColEigenVec, RowScore, ColScore;
  std::vector<double> EigenVal, RowColCorr;
  // RA raises its errors (an empty row or column, which no count table of
  // sequences holds); it returns false when Cancel stopped it.
  if (!RA(Mat, lNumRow, lNumCol, S, EigenVal, RowEigenVec, ColEigenVec, RowScore, ColScore, RowColCorr,
          ProgressBar))
    return false;
  sReport = CAReport(lNumRow, lNumCol, sRowName, sColName, lNumAxis, bShowM, S, EigenVal, RowEigenVec, ColEigenVec,
                     RowScore, ColScore, RowColCorr);
  if (bPlot) {
    GraphPort::Graph2To3(Axis(RowScore, lNumRow, 1), Axis(RowScore, lNumRow, 2), lNumRow, "CA1", "CA2", 9, true,
                         true, sRowName, 0, 0);
    GraphPort::Graph2To3(Axis(ColScore, lNumCol, 1), Axis(ColScore, lNumCol, 2), lNumCol, "CA1", "CA2", 9, true,
                         true, sColName, 0, 0);
  }
  return true;
}

double CAMemoryNeed(int64_t lNumRow, int64_t lNumCol, int64_t lNumAxis) {
  const double n = static_cast<double>(lNumRow), p = static_cast<double>(lNumCol);
  const double m = static_cast<double>(std::min(lNumRow, lNumCol)), big = std::max(n, p);
  const double c = static_cast<double>(std::max<int64_t>(lNumAxis, 1));
  const double d = sizeof(double);
  // The scaled matrix, the residuals, the cross products with the
  // solver's copy and vectors, the other side's axes, the eigenvectors and
  // scores of both sides.
  const double work = d * (2 * n * p + 3 * m * m + m * big + 2 * (n + p) * m);
  // The report: two eigenvector listings and two ordinations.
  const double figures = 2 * (n + p) * c;
  const double text = 10 * figures + 24 * (n + p);
  return work + 40 * figures + 5 * text;
}

} // namespace MultiVar
