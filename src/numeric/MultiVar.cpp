#include "numeric/MultiVar.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>

#include "numeric/DataTool.h"
#include "numeric/KeNumRec.h"
#include "util/KeSortRank.h"
#include "numeric/LAPACK.h"
#include "numeric/MatB.h"
#include "numeric/MathStat.h"
#include "numeric/PrintUtil.h"
#include "numeric/StatDescriptive.h"
#include "numeric/SymEigen.h"
#include "platform/GraphPort.h"
#include "platform/Progress.h"
#include "platform/SpanProgress.h"
#include "platform/Ui.h"
#include "util/ErrHandler.h"
#include "util/StrUtil.h"


namespace MultiVar {

namespace {

constexpr const char *kCrLf = "\r\n";

void CheckShape(const Matrix &Mat, int32_t lNumRow, int32_t lNumCol, const char *sRoutine) {
  if (lNumRow < 0 || lNumCol < 0 || Mat.size() < static_cast<size_t>(lNumRow))
    ErrHandler::Raise(ErrHandler::errSubscript, sRoutine);
  for (int32_t i = 0; i < lNumRow; ++i)
    if (Mat[i].size() < static_cast<size_t>(lNumCol))
      ErrHandler::Raise(ErrHandler::errSubscript, sRoutine);
}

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

} // namespace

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

// ---- Principal components ---------------------------------------------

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

} // namespace

namespace {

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

constexpr double kEps = std::numeric_limits<double>::epsilon();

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

// The element of largest magnitude (the first of equals) made positive,
// as SymEigen signs its eigenvectors.
void LargestPositive(std::vector<double> &y) {
  size_t iBig = 0;
  for (size_t r = 1; r < y.size(); ++r)
    if (std::fabs(y[r]) > std::fabs(y[iBig]))
      iBig = r;
  if (!y.empty() && y[iBig] < 0)
    for (double &v : y)
      v = -v;
}

// The components of the correlation matrix R of Data (n x p) through the
// n x n cross products G = Z Z' of its columns' deviations at unit length
// (R = Z'Z): G has R's non-zero eigenvalues, and an eigenvector u of G
// gives R's as Z'u at unit length. EigenVal: all p eigenvalues, those
// within the rounding 0 as on the other road; EigenVec: p x lNumPC, signed
// as SymEigen signs them; a component of eigenvalue 0 a unit vector
// orthogonal to the earlier ones. pb (may be null) is moved by each step
// in its own range and stop() asked after each move.
SymEigen::Outcome CorrelationComponentsByRows(const Matrix &Data, int32_t n, int32_t p, int32_t lNumPC,
                                              std::vector<double> &EigenVal, Matrix &EigenVec, Progress *pb,
                                              const std::function<bool()> &stop, std::string &sErr) {
  // Each column's deviations as StatDescriptive::CorrelMatrix forms them
  // (taken twice from their mean, scaled by a power of two), then to
  // unit length.
  std::vector<std::vector<double>> z(static_cast<size_t>(p), std::vector<double>(static_cast<size_t>(n), 0.0));
  for (int32_t v = 0; v < p; ++v) {
    auto &d = z[v];
    double sum = 0.0;
    for (int32_t i = 0; i < n; ++i)
      sum += Data[i][v];
    const double mean = sum / n;
    double shift = 0.0;
    for (int32_t i = 0; i < n; ++i) {
      d[i] = Data[i][v] - mean;
      shift += d[i];
    }
    shift /= n;
    double big = 0.0;
    for (double &x : d) {
      x -= shift;
      big = std::max(big, std::fabs(x));
    }
    if (!(big > 0.0) || !std::isfinite(big)) {
      std::fill(d.begin(), d.end(), 0.0);
      continue;
    }
    int e = 0;
    std::frexp(big, &e);
    double q = 0.0;
    for (double &x : d) {
      x = std::ldexp(x, -e);
      q += x * x;
    }
    const double len = std::sqrt(q);
    for (double &x : d)
      x /= len;
  }

  Matrix G = MatB::NewMatrix(n, n);
  if (pb)
    pb->SetRange(0, p);
  int64_t lWork = 0;
  for (int32_t v = 0; v < p; ++v) {
    const auto &zv = z[v];
    for (int32_t a = 0; a < n; ++a) {
      const double za = zv[a];
      if (za == 0.0)
        continue;
      double *g = G[a].data();
      for (int32_t b = 0; b <= a; ++b)
        g[b] += za * zv[b];
    }
    lWork += static_cast<int64_t>(n) * (n + 1) / 2;
    if (pb && (lWork >= (int64_t{1} << 20) || v + 1 == p)) {
      lWork = 0;
      pb->SetValue(v + 1);
      if (stop())
        return SymEigen::Outcome::Cancelled;
    }
  }
  for (int32_t a = 0; a < n; ++a)
    for (int32_t b = 0; b < a; ++b)
      G[b][a] = G[a][b];

  std::vector<double> val;
  Matrix U;
  const int32_t nVec = std::min(lNumPC, n);
  const SymEigen::Outcome out = SymEigen::Decompose(G, n, nVec, val, U, pb, sErr);
  if (out != SymEigen::Outcome::Done)
    return out;
  if (pb && stop())
    return SymEigen::Outcome::Cancelled;
  G.clear();
  double dMaxAbs = 0.0;
  for (double x : val)
    dMaxAbs = std::max(dMaxAbs, std::fabs(x));
  const double tol = SymEigen::Roundoff(p, std::max<int64_t>(n, p), dMaxAbs);
  EigenVal.assign(static_cast<size_t>(p), 0.0);
  for (int32_t k = 0; k < std::min(n, p); ++k)
    EigenVal[k] = std::fabs(val[k]) <= tol ? 0.0 : val[k];

  std::vector<std::vector<double>> L;
  size_t jNext = 0;
  if (pb)
    pb->SetRange(0, lNumPC);
  lWork = 0;
  for (int32_t k = 0; k < lNumPC; ++k) {
    std::vector<double> y(static_cast<size_t>(p), 0.0);
    double len = 0.0;
    if (k < nVec && EigenVal[k] != 0.0) {
      for (int32_t v = 0; v < p; ++v) {
        double t = 0.0;
        for (int32_t a = 0; a < n; ++a)
          t += z[v][a] * U[a][k];
        y[v] = t;
        len += t * t;
      }
      len = std::sqrt(len);
    }
    if (len > 0.0) {
      for (double &x : y)
        x /= len;
    } else {
      y = Complement(L, L.size(), static_cast<size_t>(p), nullptr, jNext);
    }
    LargestPositive(y);
    L.push_back(std::move(y));
    lWork += static_cast<int64_t>(p) * std::max<int64_t>(n, static_cast<int64_t>(L.size()));
    if (pb && (lWork >= (int64_t{1} << 20) || k + 1 == lNumPC)) {
      lWork = 0;
      pb->SetValue(k + 1);
      if (stop())
        return SymEigen::Outcome::Cancelled;
    }
  }
  EigenVec = MatB::NewMatrix(p, lNumPC);
  for (int32_t v = 0; v < p; ++v)
    for (int32_t k = 0; k < lNumPC; ++k)
      EigenVec[v][k] = L[k][v];
  return SymEigen::Outcome::Done;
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

// ---- Correspondence analysis ------------------------------------------

namespace {

// Column k of an ordination, or zeros where the matrix has no such axis.
std::vector<double> Axis(const Matrix &Score, int32_t n, int32_t k) {
  std::vector<double> v(static_cast<size_t>(n), 0.0);
  for (int32_t i = 0; i < n; ++i)
    if (static_cast<size_t>(k) < Score[i].size())
      v[i] = Score[i][k];
  return v;
}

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

namespace {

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

int64_t CountBinaryColumns(const std::vector<std::string> &sSeq, int32_t lNumSeq, int32_t lSeqLen) {
  if (lNumSeq < 0 || lSeqLen < 0 || sSeq.size() < static_cast<size_t>(lNumSeq))
    ErrHandler::Raise(ErrHandler::errSubscript, "CountBinaryColumns");
  for (int32_t i = 0; i < lNumSeq; ++i)
    if (sSeq[i].size() < static_cast<size_t>(lSeqLen))
      ErrHandler::Raise(ErrHandler::errSubscript, "CountBinaryColumns");
  int64_t nCol = 0;
  for (int32_t s = 0; s < lSeqLen; ++s) {
    bool seen[256] = {};
    int nState = 0;
    for (int32_t i = 0; i < lNumSeq; ++i) {
      const unsigned char b = static_cast<unsigned char>(sSeq[i][s]);
      if (!seen[b]) {
        seen[b] = true;
        ++nState;
      }
    }
    if (nState > 1)
      nCol += nState;
  }
  return nCol;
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

bool CharToBinary(const std::vector<std::string> &sSeq, int32_t lNumSeq, int32_t lSeqLen, Matrix &BinMat,
                  int32_t &lNumBinCol, std::vector<std::string> &sBinColName, Progress *ProgressBar) {
  if (lNumSeq < 0 || lSeqLen < 0 || sSeq.size() < static_cast<size_t>(lNumSeq))
    ErrHandler::Raise(ErrHandler::errSubscript, "CharToBinary");
  for (int32_t i = 0; i < lNumSeq; ++i)
    if (sSeq[i].size() < static_cast<size_t>(lSeqLen))
      ErrHandler::Raise(ErrHandler::errSubscript, "CharToBinary");
  // Per site: its states in order of first appearance, and for each byte
  // code its position among them (-1: not met at this site).
  std::vector<std::string> states(static_cast<size_t>(lSeqLen));
  int64_t nCol = 0;
  for (int32_t s = 0; s < lSeqLen; ++s) {
    bool seen[256] = {};
    for (int32_t i = 0; i < lNumSeq; ++i) {
      const unsigned char b = static_cast<unsigned char>(sSeq[i][s]);
      if (!seen[b]) {
        seen[b] = true;
        states[s] += static_cast<char>(b);
      }
    }
    if (states[s].size() > 1)
      nCol += static_cast<int64_t>(states[s].size());
  }
  if (nCol > INT32_MAX)
    ErrHandler::Raise(ErrHandler::errOverflow, "CharToBinary");
  lNumBinCol = static_cast<int32_t>(nCol);
  sBinColName.assign(static_cast<size_t>(lNumBinCol), std::string());
  BinMat = MatB::NewMatrix(lNumSeq, lNumBinCol);
  int32_t base = 0;
  for (int32_t s = 0; s < lSeqLen; ++s) {
    const std::string &st = states[s];
    if (st.size() < 2)
      continue;
    int pos[256];
    std::fill(std::begin(pos), std::end(pos), -1);
    for (size_t k = 0; k < st.size(); ++k) {
      pos[static_cast<unsigned char>(st[k])] = static_cast<int>(k);
      sBinColName[base + k] = std::string(1, st[k]) + std::to_string(s + 1);
    }
    for (int32_t i = 0; i < lNumSeq; ++i)
      BinMat[i][base + pos[static_cast<unsigned char>(sSeq[i][s])]] = 1.0;
    base += static_cast<int32_t>(st.size());
  }
  return true;
}

} // namespace MultiVar
