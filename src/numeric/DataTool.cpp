#include "numeric/DataTool.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <unordered_map>

#include "util/KeSortRank.h"
#include "platform/GraphPort.h"
#include "platform/Progress.h"
#include "platform/Random.h"
#include "util/ErrHandler.h"
#include "util/StrUtil.h"

namespace DataTool {

namespace {

void CheckShape(const Matrix &Mat, int32_t lNumRow, int32_t lNumCol, const char *sRoutine) {
  if (lNumRow < 0 || lNumCol < 0 || Mat.size() < static_cast<size_t>(lNumRow))
    ErrHandler::Raise(ErrHandler::errSubscript, sRoutine);
  for (int32_t i = 0; i < lNumRow; ++i)
    if (Mat[i].size() < static_cast<size_t>(lNumCol))
      ErrHandler::Raise(ErrHandler::errSubscript, sRoutine);
}

// Cell k of variable v, whichever way the variables lie.
double &Cell(Matrix &Mat, bool bByColumn, int32_t v, int32_t k) { return bByColumn ? Mat[k][v] : Mat[v][k]; }

// Mean and sample standard deviation of one variable over its non-missing
// cells. Constant data get a spread of exactly 0 and the deviations are
// summed in a second pass: the one-pass n q - s^2 form leaves rounding
// noise there and would turn constant data into huge values.
struct Spread {
  int64_t k = 0;
  double dMean = 0.0;
  double dSD = 0.0;
};

Spread VariableSpread(Matrix &Mat, bool bByColumn, int32_t v, int32_t n, const double *pMissing) {
  Spread r;
  double s = 0.0, first = 0.0;
  bool bConstant = true;
  for (int32_t i = 0; i < n; ++i) {
    const double x = Cell(Mat, bByColumn, v, i);
    if (pMissing && x == *pMissing)
      continue;
    if (r.k == 0)
      first = x;
    else if (x != first)
      bConstant = false;
    s += x;
    ++r.k;
  }
  if (r.k == 0)
    return r;
  // Equal values have no spread, even where their rounded mean differs
  // from them in the last bit.
  if (bConstant) {
    r.dMean = first;
    return r;
  }
  r.dMean = s / static_cast<double>(r.k);
  // The deviations are squared after scaling by a power of two (below 1 in
  // magnitude): values near 1E-200 keep their spread instead of squares
  // that underflow to a spread of 0.
  double big = 0.0;
  for (int32_t i = 0; i < n; ++i) {
    const double x = Cell(Mat, bByColumn, v, i);
    if (!(pMissing && x == *pMissing))
      big = std::max(big, std::fabs(x - r.dMean));
  }
  int e = 0;
  if (big > 0.0 && std::isfinite(big))
    std::frexp(big, &e);
  double q = 0.0;
  for (int32_t i = 0; i < n; ++i) {
    const double x = Cell(Mat, bByColumn, v, i);
    if (pMissing && x == *pMissing)
      continue;
    const double d = std::ldexp(x - r.dMean, -e);
    q += d * d;
  }
  if (r.k > 1)
    r.dSD = std::ldexp(std::sqrt(q / static_cast<double>(r.k - 1)), e);
  return r;
}

void Standardize(Matrix &Mat, int32_t lNumRow, int32_t lNumCol, bool bByColumn, const double *pMissing,
                 Progress *ProgressBar, const char *sRoutine) {
  CheckShape(Mat, lNumRow, lNumCol, sRoutine);
  const int32_t nVar = bByColumn ? lNumCol : lNumRow;
  const int32_t nVal = bByColumn ? lNumRow : lNumCol;
  // Every variable is measured first, so a variable without spread stops
  // the work before any cell has changed.
  std::vector<Spread> spread(static_cast<size_t>(nVar));
  for (int32_t v = 0; v < nVar; ++v) {
    spread[v] = VariableSpread(Mat, bByColumn, v, nVal, pMissing);
    const bool bSkip = pMissing && spread[v].k <= 1;
    if (!bSkip && !(spread[v].dSD > 0.0 && std::isfinite(spread[v].dSD)))
      ErrHandler::Raise(ErrHandler::errDivisionByZero, sRoutine);
  }
  if (ProgressBar)
    ProgressBar->SetRange(0, nVar);
  for (int32_t v = 0; v < nVar; ++v) {
    if (ProgressBar)
      ProgressBar->SetValue(v);
    if (pMissing && spread[v].k <= 1)
      continue;
    for (int32_t i = 0; i < nVal; ++i) {
      double &x = Cell(Mat, bByColumn, v, i);
      if (pMissing && x == *pMissing)
        continue;
      x = (x - spread[v].dMean) / spread[v].dSD;
    }
  }
  if (ProgressBar)
    ProgressBar->SetValue(0);
}

} // namespace

void StandardizeMatrix(Matrix &Mat, int32_t lNumRow, int32_t lNumCol, bool bByColumn) {
  Standardize(Mat, lNumRow, lNumCol, bByColumn, nullptr, nullptr, "StandardizeMatrix");
}

void StandardizeMatrixMissing(Matrix &Mat, int32_t lNumRow, int32_t lNumCol, bool bByColumn, double dMissing,
                              Progress *ProgressBar) {
  Standardize(Mat, lNumRow, lNumCol, bByColumn, &dMissing, ProgressBar, "StandardizeMatrixMissing");
}

std::vector<int32_t> RandomPermRange(int32_t lLow, int32_t lHigh) {
  if (lHigh < lLow)
    return {};
  const int64_t n = static_cast<int64_t>(lHigh) - lLow + 1;
  std::vector<int32_t> perm(static_cast<size_t>(n));
  for (int64_t i = 0; i < n; ++i)
    perm[i] = static_cast<int32_t>(lLow + i);
  Random::SeedFromClock();
  std::vector<double> keys(static_cast<size_t>(n));
  for (auto &k : keys)
    k = Random::Rnd();
  KeSortRank::QSortAscWith1(keys, perm, 0, static_cast<int32_t>(n - 1));
  return perm;
}

std::vector<int32_t> RandomPerm(int32_t lMax) { return RandomPermRange(0, lMax); }

bool RescaleMeanSD(std::vector<double> &Vec, int32_t lN, double dMean, double dSD) {
  if (lN < 0 || Vec.size() < static_cast<size_t>(lN))
    ErrHandler::Raise(ErrHandler::errSubscript, "RescaleMeanSD");
  if (lN == 0)
    return true;
  Matrix one{Vec};
  const Spread s = VariableSpread(one, false, 0, lN, nullptr);
  if (!(s.dSD > 0.0))
    ErrHandler::Raise(ErrHandler::errDivisionByZero, "RescaleMeanSD");
  for (int32_t i = 0; i < lN; ++i) {
    const double y = (Vec[i] - s.dMean) * dSD / s.dSD + dMean;
    if (!std::isfinite(y))
      ErrHandler::Raise(ErrHandler::errOverflow, "RescaleMeanSD");
    Vec[i] = y;
  }
  return true;
}

int32_t ThinDecimals(double dRange, double dScreenTwips) {
  const float ratio = static_cast<float>(dRange) / static_cast<float>(dScreenTwips);
  if (ratio > 1.0f)
    return 0;
  // A range of 0 (or one too small for single precision) never reaches 1;
  // the coordinate then tells no points apart and 0 decimals do.
  if (!(ratio > 0.0f))
    return 0;
  for (int32_t i = 1; i <= 60; ++i) {
    const float p = static_cast<float>(std::pow(10.0, i)) * ratio;
    if (p >= 1.0f)
      return i - 1;
  }
  return 0;
}

namespace {

// The text by which one coordinate of a point is compared: the value with
// lDec decimals, or for lDec < 0 rounded to a multiple of 10^-lDec. Values
// beyond the range of whole-number formatting keep their full text.
std::string KeyPart(double v, int32_t lDec) {
  if (lDec >= 0 && std::fabs(v) < 1e15)
    return StrUtil::FormatDecimals(v, lDec);
  const double scaled = lDec >= 0 ? v : v / std::pow(10.0, -lDec);
  if (std::fabs(scaled) < 9e18)
    return StrUtil::FormatDecimals(scaled, 0) + (lDec < 0 ? "e" + std::to_string(-lDec) : "");
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.17g", v);
  return buf;
}

// Keys points 0..n-1 and returns the index of the first point of each key,
// in input order.
std::vector<int32_t> FirstOfEachKey(const std::vector<double> &X, const Matrix &Z, int32_t n, int32_t lNumZ,
                                    int32_t lDecX, const std::vector<int32_t> &lDecZ, Progress *ProgressBar) {
  std::unordered_map<std::string, int32_t> seen;
  seen.reserve(static_cast<size_t>(n));
  std::vector<int32_t> kept;
  if (ProgressBar)
    ProgressBar->SetRange(0, n);
  std::string key;
  for (int32_t i = 0; i < n; ++i) {
    if (ProgressBar)
      ProgressBar->SetValue(i);
    // A separator between the coordinates: without it x "12", z "3" and
    // x "1", z "23" would read as the same point.
    key = KeyPart(X[i], lDecX);
    for (int32_t j = 0; j < lNumZ; ++j) {
      key += '|';
      key += KeyPart(Z[i][j], lDecZ[j]);
    }
    if (seen.emplace(key, i).second)
      kept.push_back(i);
  }
  return kept;
}

void MoveToFront(std::vector<double> &X, Matrix &Z, int32_t lNumZ, const std::vector<int32_t> &kept) {
  // kept is ascending, so every source lies at or after its target.
  for (size_t k = 0; k < kept.size(); ++k) {
    const int32_t from = kept[k];
    if (static_cast<size_t>(from) == k)
      continue;
    X[k] = X[from];
    for (int32_t j = 0; j < lNumZ; ++j)
      Z[k][j] = Z[from][j];
  }
}

} // namespace

void ThinPlotPoints(std::vector<double> &X, Matrix &Z, int32_t &lNumPoint, int32_t lNumZ, Progress *ProgressBar,
                    int32_t lMaxPoint) {
  const int32_t n = lNumPoint;
  if (n < 0 || lNumZ < 0 || X.size() < static_cast<size_t>(n) || Z.size() < static_cast<size_t>(n))
    ErrHandler::Raise(ErrHandler::errSubscript, "ThinPlotPoints");
  for (int32_t i = 0; i < n; ++i)
    if (Z[i].size() < static_cast<size_t>(lNumZ))
      ErrHandler::Raise(ErrHandler::errSubscript, "ThinPlotPoints");
  if (lMaxPoint < 0)
    lMaxPoint = 0;
  if (n == 0) {
    if (ProgressBar)
      ProgressBar->SetValue(0);
    return;
  }

  if (ProgressBar)
    ProgressBar->SetRange(0, n);
  double xMin = X[0], xMax = X[0];
  std::vector<double> zMin(Z[0].begin(), Z[0].begin() + lNumZ), zMax = zMin;
  for (int32_t i = 0; i < n; ++i) {
    if (ProgressBar)
      ProgressBar->SetValue(i);
    xMin = std::min(xMin, X[i]);
    xMax = std::max(xMax, X[i]);
    for (int32_t j = 0; j < lNumZ; ++j) {
      zMin[j] = std::min(zMin[j], Z[i][j]);
      zMax[j] = std::max(zMax[j], Z[i][j]);
    }
  }
  const GraphPort::Port &screen = GraphPort::Current();
  int32_t lDecX = ThinDecimals(xMax - xMin, screen.ScreenWidthTwips());
  std::vector<int32_t> lDecZ(static_cast<size_t>(lNumZ));
  for (int32_t j = 0; j < lNumZ; ++j)
    lDecZ[j] = ThinDecimals(zMax[j] - zMin[j], screen.ScreenHeightTwips());

  std::vector<int32_t> kept = FirstOfEachKey(X, Z, n, lNumZ, lDecX, lDecZ, ProgressBar);
  if (static_cast<int64_t>(kept.size()) > lMaxPoint) {
    // Coarser keys over the points kept so far; they are moved to the front
    // first so that no point leaves without being compared.
    MoveToFront(X, Z, lNumZ, kept);
    const int32_t count = static_cast<int32_t>(kept.size());
    --lDecX;
    for (auto &d : lDecZ)
      --d;
    kept = FirstOfEachKey(X, Z, count, lNumZ, lDecX, lDecZ, ProgressBar);
  }
  MoveToFront(X, Z, lNumZ, kept);
  lNumPoint = static_cast<int32_t>(kept.size());
  if (lNumPoint > lMaxPoint)
    lNumPoint = lMaxPoint;
  if (ProgressBar)
    ProgressBar->SetValue(0);
}

} // namespace DataTool
