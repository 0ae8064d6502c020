// The report of the principal component analysis: the correlation or
// covariance matrix, the eigenvalues with their proportions, and the
// eigenvectors.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "numeric/MultiVarInternal.h"
#include "numeric/PrintUtil.h"
#include "platform/Progress.h"
#include "util/ErrHandler.h"
#include "util/StrUtil.h"

namespace MultiVar::detail {

namespace {

// The lower triangle of the correlation matrix R, in the layout of the
// distance matrices (FormatMatrix::FormatDistMatrix): the count and the
// first name on lines of their own, then each further name, padded to 10
// characters or the longest name, with its correlations with the names
// above it, 4 decimals in columns as wide as the largest entry needs. A
// correlation the decimals would show as 0 (variables nearly uncorrelated)
// is in exponent form, its column widened to hold it.
// With a progress sink the columns and then the lines are reported over
// 0 .. 2n, and stop() is asked as they go: false when it said stop.
bool CorrelationText(const Matrix &R, int32_t n, const std::vector<std::string> &sName, Progress *pb,
                     const std::function<bool()> &stop, std::string &s) {
  std::size_t nameW = 10;
  double dMax = R[1][0], dMin = R[1][0];
  for (int32_t i = 0; i < n; ++i) {
    nameW = std::max(nameW, sName[i].size());
    for (int32_t j = 0; j < i; ++j)
      dMax = std::max(dMax, R[i][j]), dMin = std::min(dMin, R[i][j]);
  }
  // The characters up to and with the point of the general form ("0." of
  // 0.8069, "-0." of -0.5, "1" of 1), 4 decimals and two blanks.
  auto intPart = [](double x) {
    const std::string t = StrUtil::FormatGeneral(x);
    const std::size_t p = t.find('.');
    return static_cast<int>(p == std::string::npos ? t.size() : p + 1);
  };
  const int w = (dMin < 0 ? std::max(intPart(dMax), intPart(dMin)) : intPart(dMax)) + 4 + 2;
  // A matrix of 1,000 variables holds half a million figures: the bar
  // moves (and Cancel is asked) every few ten thousand of them.
  if (pb)
    pb->SetRange(0, 2 * static_cast<int64_t>(n));
  int64_t lCells = 0;
  auto tick = [&](int64_t v, int64_t cells, bool bEnd) {
    lCells += cells;
    if (!pb || (lCells < (int64_t{1} << 15) && !bEnd))
      return false;
    lCells = 0;
    pb->SetValue(v);
    return stop();
  };
  std::vector<PrintUtil::Column> col;
  for (int32_t j = 0; j + 1 < n; ++j) {
    std::vector<double> v;
    for (int32_t i = j + 1; i < n; ++i)
      v.push_back(R[i][j]);
    col.push_back(PrintUtil::FullFigureColumn(v, w, 4));
    if (tick(j + 1, n - j - 1, j + 2 == n))
      return false;
  }
  s = kCrLf + std::to_string(n) + kCrLf + sName[0] + kCrLf;
  for (int32_t i = 1; i < n; ++i) {
    s += StrUtil::PadStr(sName[i], static_cast<int>(nameW), true);
    for (int32_t j = 0; j < i; ++j)
      s += col[j].Cell(static_cast<std::size_t>(i - j - 1));
    s += kCrLf;
    if (tick(n + i, i, i + 1 == n))
      return false;
  }
  return true;
}

} // namespace

// PropVal: the eigenvalues in any common scale, for their proportions
// (those of a covariance matrix of tiny values underflow in the data's
// units).
// A covariance matrix and its eigenvalues are in the squared units of the
// data: they are printed from their values in the common scale (W and
// PropVal) times 2^iExp2, in exponent form where 4 decimals would show 0,
// also for data near 1E-200 whose covariances lie below the smallest double.
// The correlation matrix reports to pb and asks stop() (CorrelationText):
// false, with sOut as it was, when it said stop.
// Without bPrintCorr (correlations only) one line says how many
// correlations the matrix holds instead of the matrix, which may then be
// empty.
bool PCAReport(int32_t lNumRow, int32_t lNumCol, const std::vector<std::string> &sVarName, bool bCorrelation,
               bool bPrintCorr, const Matrix &saved, const Matrix &W, int iExp2, const std::vector<double> &EigenVal,
               const std::vector<double> &PropVal, const Matrix &EigenVec, int32_t lNumPC, Progress *pb,
               const std::function<bool()> &stop, std::string &sOut) {
  std::string s;
  s += "Number of rows: " + std::to_string(lNumRow) + kCrLf;
  s += "Number of columns: " + std::to_string(lNumCol) + kCrLf;
  s += kCrLf;
  if (bCorrelation && !bPrintCorr) {
    const int64_t nPairs = static_cast<int64_t>(lNumCol) * (lNumCol - 1) / 2;
    s += std::string("Correlation matrix:") + kCrLf;
    s += "(not shown: the " + std::to_string(lNumCol) + " columns have " + std::to_string(nPairs) +
         " correlations, too many to show)" + kCrLf;
  } else if (bCorrelation) {
    s += std::string("Correlation matrix:") + kCrLf;
    std::string sCor;
    if (!CorrelationText(saved, lNumCol, sVarName, pb, stop, sCor))
      return false;
    s += sCor;
  } else {
    s += std::string("Covariance matrix:") + kCrLf;
    // Columns as wide as 4 decimals of the largest entry need (the layout
    // of FormatMatrix::FormatNamedTriMatrix), or 12 where 4 decimals would
    // hide the largest variance. Each cell shows its own value, in exponent
    // form where 4 decimals would show it as 0: a variable in small units
    // beside ones in large units keeps its covariances, with 4 decimals in
    // columns widened for them where need be.
    double vRef = 0.0, dMax = saved[0][0];
    std::size_t eMax = 0;
    for (int32_t i = 0; i < lNumCol; ++i) {
      vRef = std::max(vRef, W[i][i]);
      for (int32_t j = 0; j <= i; ++j) {
        dMax = std::max(dMax, saved[i][j]);
        const std::string t = PrintUtil::ScaledCell(W[i][j], iExp2, 40, 4);
        if (t.find('E') != std::string::npos)
          eMax = std::max(eMax, t.size() - t.find_first_not_of(' '));
      }
    }
    const bool bDecimals = PrintUtil::ScaledCell(vRef, iExp2, 40, 4).find('E') == std::string::npos;
    const int cellW =
        std::max(bDecimals ? 4 + static_cast<int>(StrUtil::FormatDecimals(std::floor(dMax), 0).size()) + 3 : 12,
                 static_cast<int>(eMax) + 1);
    std::size_t nameW = 0;
    for (int32_t i = 0; i < lNumCol; ++i)
      nameW = std::max(nameW, sVarName[i].size());
    for (int32_t i = 0; i < lNumCol; ++i) {
      s += StrUtil::PadStr(sVarName[i], static_cast<int>(nameW + 1), true);
      for (int32_t j = 0; j <= i; ++j)
        s += PrintUtil::ScaledCell(W[i][j], iExp2, cellW, 4);
      s += kCrLf;
    }
  }
  s += kCrLf;
  // Component numbers are whole numbers in a column as wide as the largest
  // needs (3 up to 999 variables), never in E notation.
  const int iPCWidth = std::max<int>(3, static_cast<int>(std::to_string(lNumCol).size()));
  s += std::string(static_cast<std::size_t>(iPCWidth - 3), ' ') + "       Eigenvalue  Difference  Proportion  Cumulative" +
       kCrLf;
  double total = 0.0;
  for (int32_t k = 0; k < lNumCol; ++k)
    total += PropVal[k];
  if (!(total != 0.0) || !std::isfinite(total))
    ErrHandler::Raise(ErrHandler::errDivisionByZero, "DoPCA");
  double cum = 0.0;
  for (int32_t k = 1; k <= lNumCol; ++k) {
    const double prop = PropVal[k - 1] / total;
    cum += prop;
    // Each eigenvalue and difference in its own value: exponent form where
    // 4 decimals would show a small one as 0.
    // The proportions too: a component of a variable in small units
    // explains a share that 4 decimals show as 0.
    s += "PC" + StrUtil::FormatIntWidth(k, iPCWidth) + PrintUtil::ScaledCell(PropVal[k - 1], iExp2, 12, 4);
    if (k < lNumCol)
      s += PrintUtil::ScaledCell(PropVal[k - 1] - PropVal[k], iExp2, 12, 4) + PrintUtil::ScaledCell(prop, 12, 4);
    else
      s += PrintUtil::ScaledCell(prop, 24, 4);
    s += PrintUtil::ScaledCell(cum, 12, 4) + kCrLf;
  }
  s += kCrLf;
  s += kCrLf;
  s += std::string("Eigenvectors:") + kCrLf;
  // The loadings of each component with 4 decimals in 8 characters; a
  // loading the decimals would show as 0 (a variable nearly uncorrelated
  // with the component) in exponent form, its column widened to hold it.
  std::vector<PrintUtil::Column> col;
  for (int32_t j = 0; j < lNumPC; ++j) {
    std::vector<double> v(static_cast<std::size_t>(lNumCol));
    for (int32_t i = 0; i < lNumCol; ++i)
      v[i] = EigenVec[i][j];
    col.push_back(PrintUtil::FullFigureColumn(v, 8, 4));
  }
  s += std::string(20, ' ');
  for (int32_t j = 0; j < lNumPC; ++j)
    s += StrUtil::PadStr("PC" + std::to_string(j + 1), col[j].width, false);
  s += kCrLf;
  for (int32_t i = 0; i < lNumCol; ++i) {
    s += StrUtil::PadStr(sVarName[i], 20, true);
    for (int32_t j = 0; j < lNumPC; ++j)
      s += col[j].Cell(static_cast<std::size_t>(i));
    s += kCrLf;
  }
  sOut = std::move(s);
  return true;
}

} // namespace MultiVar::detail
