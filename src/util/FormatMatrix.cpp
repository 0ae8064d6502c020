#include "util/FormatMatrix.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <cstdio>

#include "util/ErrHandler.h"
#include "util/StrUtil.h"

namespace FormatMatrix {

namespace {

// The largest entry of the lower triangle (with or without the diagonal),
// scanned row by row from the first entry; callers have checked the shape.
double TriangleMax(const FormatMatrix::Matrix &m, int32_t n, bool bDiagonal) {
  double dMax = bDiagonal ? m[0][0] : m[1][0];
  for (int32_t i = bDiagonal ? 0 : 1; i < n; ++i)
    for (int32_t j = 0; j <= (bDiagonal ? i : i - 1); ++j)
      dMax = std::max(dMax, m[i][j]);
  return dMax;
}

double TriangleMin(const FormatMatrix::Matrix &m, int32_t n) {
  double dMin = m[1][0];
  for (int32_t i = 1; i < n; ++i)
    for (int32_t j = 0; j < i; ++j)
      dMin = std::min(dMin, m[i][j]);
  return dMin;
}

constexpr const char *kCrLf = "\r\n";

void Require(bool ok, const char *sProc) {
  if (!ok)
    ErrHandler::Raise(ErrHandler::errSubscript, sProc);
}

void RequireLabels(const std::vector<std::string> &v, int32_t n, const char *sProc) {
  Require(n >= 0 && v.size() >= static_cast<std::size_t>(n), sProc);
}

void RequireMatrix(const Matrix &m, int32_t rows, int32_t cols, const char *sProc) {
  Require(rows >= 0 && cols >= 0 && m.size() >= static_cast<std::size_t>(rows), sProc);
  for (int32_t i = 0; i < rows; ++i)
    Require(m[i].size() >= static_cast<std::size_t>(cols), sProc);
}

int LongestLabel(const std::vector<std::string> &v, int32_t n) {
  std::size_t m = 0;
  for (int32_t i = 0; i < n; ++i)
    m = std::max(m, v[i].size());
  return static_cast<int>(m);
}

// Characters of the decimal text of x rounded to a whole number (a minus
// sign counts).
int WholeLen(double x) { return static_cast<int>(StrUtil::FormatDecimals(x, 0).size()); }

// The greater text length of the rounded largest and smallest count.
int ExtremesWholeLen(const Matrix &m, int32_t rows, int32_t cols) {
  if (rows < 1 || cols < 1)
    return 1;
  double hi = m[0][0], lo = m[0][0];
  for (int32_t i = 0; i < rows; ++i)
    for (int32_t j = 0; j < cols; ++j) {
      hi = std::max(hi, m[i][j]);
      lo = std::min(lo, m[i][j]);
    }
  return std::max(WholeLen(hi), WholeLen(lo));
}

void AppendValue(std::string &s, double x, int w, int nDec) { s += StrUtil::FormatNumWidth(x, w, nDec); }

// The length of the general-format text of x up to and with its point.
int IntPartLen(double x) {
  const std::string T = StrUtil::FormatGeneral(x);
  const auto point = T.find('.');
  return point == std::string::npos ? static_cast<int>(T.size()) : static_cast<int>(point) + 1;
}

// The decimals of a distance matrix: iNumDec, or, where iNumDec decimals
// would show a non-zero entry as 0 (distances of a slow clock, 1e-6, at 5
// decimals), those that show the smallest such entry with as many
// significant digits as iNumDec decimals show a distance between 0.1 and 1
// (one at least). Fixed notation still, which every reader of the matrix
// files (PHYLIP's programs among them) takes.
class MatrixDecimals {
public:
  explicit MatrixDecimals(int iNumDec) : nDec_(iNumDec) {}
  void Add(double v) {
    const double a = std::fabs(v);
    // Only entries below one unit of the last decimal can show as 0.
    if (std::isfinite(v) && v != 0 && a < std::pow(10.0, -nDec_) && a < smallest_ &&
        StrUtil::FormatDecimals(v, nDec_).find_first_of("123456789") == std::string::npos)
      smallest_ = a;
  }
  int Decimals() const {
    if (!std::isfinite(smallest_))
      return nDec_;
    const int need = std::max(nDec_, 1) - 1 - static_cast<int>(std::floor(std::log10(smallest_)));
    return std::min(std::max(need, nDec_), 40);
  }

private:
  int nDec_;
  double smallest_ = std::numeric_limits<double>::infinity();
};

// Entries of 1E+15 or more print in exponent form with the same decimals:
// a double holds no more than 15 significant digits, and 1E+308 written out
// would be a run of 309 of them.
bool InExponentForm(double x) { return std::isfinite(x) && std::fabs(x) >= 1e15; }

std::string ExponentText(double x, int nDec) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*E", std::max(nDec, 0), x);
  return buf;
}

// Shared body of both distance-matrix forms; dist(i, j) gives entry (i, j)
// below the diagonal, dMax and dMin the largest and smallest of them. The
// columns are as wide as the largest entry needs, or the smallest when a
// minus sign makes it longer (pairwise scores can be negative): a value
// cut to the column would be a wrong number run into its neighbour.
template <class Dist>
std::string DistText(int32_t n, const std::vector<std::string> &sName, int iNumDec, bool bWide, double dMax,
                     double dMin, Dist &&dist) {
  const int W = std::max(LongestLabel(sName, n), 10);
  const int intPart = dMin < 0 ? std::max(IntPartLen(dMax), IntPartLen(dMin)) : IntPartLen(dMax);
  const int gap = bWide ? 3 : 2;
  int C = intPart + iNumDec + gap;
  for (const double x : {dMax, dMin})
    if (InExponentForm(x))
      C = std::max(C, static_cast<int>(ExponentText(x, iNumDec).size()) + gap);

  std::string s;
  s.reserve(static_cast<std::size_t>(static_cast<int64_t>(n) * (n - 1) / 2 * C +
                                     static_cast<int64_t>(n) * (W + 2) + 32));
  s += kCrLf;
  s += std::to_string(n);
  s += kCrLf;
  // Every name fills its field, the first too: PHYLIP's programs read a
  // name as the first 10 characters of its line and refuse a line that
  // ends sooner.
  s += StrUtil::PadStr(sName[0], W, true);
  s += kCrLf;
  for (int32_t i = 1; i < n; ++i) {
    s += StrUtil::PadStr(sName[i], W, true);
    for (int32_t j = 0; j < i; ++j) {
      const double x = dist(i, j);
      if (InExponentForm(x))
        s += StrUtil::PadStr(ExponentText(x, iNumDec), C, false);
      else
        AppendValue(s, x, C, iNumDec);
    }
    s += kCrLf;
  }
  return s;
}

} // namespace

std::string FormatDistMatrix(const Matrix &vDist, int32_t lNum, const std::vector<std::string> &sName,
                             int iNumDec, bool bWide) {
  Require(lNum >= 2, "FormatDistMatrix");
  RequireLabels(sName, lNum, "FormatDistMatrix");
  Require(vDist.size() >= static_cast<std::size_t>(lNum), "FormatDistMatrix");
  for (int32_t i = 1; i < lNum; ++i)
    Require(vDist[i].size() >= static_cast<std::size_t>(i), "FormatDistMatrix");
  // Distance matrices are symmetric: the lower triangle holds everything.
  const double dMax = TriangleMax(vDist, lNum, false);
  MatrixDecimals dec(iNumDec);
  for (int32_t i = 1; i < lNum; ++i)
    for (int32_t j = 0; j < i; ++j)
      dec.Add(vDist[i][j]);
  return DistText(lNum, sName, dec.Decimals(), bWide, dMax, TriangleMin(vDist, lNum),
                  [&](int32_t i, int32_t j) { return vDist[i][j]; });
}

std::string FormatDistMatrix(const std::vector<double> &vPacked, int32_t lNum,
                             const std::vector<std::string> &sName, int iNumDec, bool bWide) {
  Require(lNum >= 2, "FormatDistMatrix");
  RequireLabels(sName, lNum, "FormatDistMatrix");
  const int64_t nPairs = static_cast<int64_t>(lNum) * (lNum - 1) / 2;
  Require(nPairs <= INT32_MAX && vPacked.size() >= static_cast<std::size_t>(nPairs), "FormatDistMatrix");
  const double dMax = *std::max_element(vPacked.begin(), vPacked.begin() + nPairs);
  const double dMin = *std::min_element(vPacked.begin(), vPacked.begin() + nPairs);
  MatrixDecimals dec(iNumDec);
  for (int64_t k = 0; k < nPairs; ++k)
    dec.Add(vPacked[static_cast<std::size_t>(k)]);
  std::size_t k = 0; // packed entries come row by row, in the order written
  return DistText(lNum, sName, dec.Decimals(), bWide, dMax, dMin, [&](int32_t, int32_t) { return vPacked[k++]; });
}

int TableDecimals(const std::vector<double> &v, int iNumDec) {
  MatrixDecimals dec(iNumDec);
  for (double x : v)
    dec.Add(x);
  return dec.Decimals();
}

int TableWidth(const std::vector<double> &v, int iNumDec, int iMinWidth) {
  int w = iMinWidth;
  for (double x : v)
    w = std::max(w, static_cast<int>(StrUtil::FormatDecimals(x, iNumDec).size()) + 1);
  return w;
}

std::string FormatNamedTriMatrix(const Matrix &dMat, int32_t lNum, const std::vector<std::string> &sName,
                                 int iNumDec) {
  Require(lNum >= 1, "FormatNamedTriMatrix");
  RequireLabels(sName, lNum, "FormatNamedTriMatrix");
  Require(dMat.size() >= static_cast<std::size_t>(lNum), "FormatNamedTriMatrix");
  for (int32_t i = 0; i < lNum; ++i)
    Require(dMat[i].size() > static_cast<std::size_t>(i), "FormatNamedTriMatrix");
  const int nameW = LongestLabel(sName, lNum) + 1;
  const double dMax = TriangleMax(dMat, lNum, true);
  const int E = iNumDec + WholeLen(std::floor(dMax)) + 3;
  std::string s;
  for (int32_t i = 0; i < lNum; ++i) {
    s += StrUtil::PadStr(sName[i], nameW, true);
    for (int32_t j = 0; j <= i; ++j)
      AppendValue(s, dMat[i][j], E, iNumDec);
    s += kCrLf;
  }
  return s;
}

std::string FormatCountTable(const std::vector<std::string> &sLabel, int32_t lNum, const Matrix &vCount,
                             const std::optional<CountMargins> &margins, int iNumDec) {
  RequireLabels(sLabel, lNum, "FormatCountTable");
  RequireMatrix(vCount, lNum, lNum, "FormatCountTable");
  if (margins) {
    const auto n = static_cast<std::size_t>(lNum);
    Require(margins->vRowSub.size() >= n && margins->vRowProp.size() >= n && margins->vColSub.size() >= n &&
                margins->vColProp.size() >= n,
            "FormatCountTable");
  }
  const int B = LongestLabel(sLabel, lNum);
  const int V = ExtremesWholeLen(vCount, lNum, lNum) + iNumDec;
  std::vector<int> colW(static_cast<std::size_t>(std::max(lNum, 0)));
  for (int32_t j = 0; j < lNum; ++j)
    colW[j] = (B < V + 1) ? V + 1 : static_cast<int>(sLabel[j].size());

  std::string s(static_cast<std::size_t>(V + 4), ' ');
  for (int32_t j = 0; j < lNum; ++j)
    s += StrUtil::PadStr(sLabel[j], colW[j] + 1, true);
  if (margins) {
    s += StrUtil::PadStr("SubTotal", 9, true);
    s += StrUtil::PadStr("Prop", 8, true);
  }
  s += kCrLf;

  // Labels are padded to the longest one so that rows stay aligned when
  // their lengths differ.
  const std::string gap(static_cast<std::size_t>(B + 1), ' ');
  for (int32_t k = 0; k < lNum; ++k) {
    s += StrUtil::PadStr(sLabel[k], B, true);
    s += gap;
    for (int32_t j = 0; j < lNum; ++j)
      AppendValue(s, vCount[k][j], colW[j] + 1, iNumDec);
    if (margins) {
      AppendValue(s, margins->vRowSub[k], 10, 0);
      AppendValue(s, margins->vRowProp[k], 8, 3);
    }
    s += kCrLf;
  }
  if (margins) {
    s += kCrLf;
    s += StrUtil::PadStr("S", B, true);
    s += gap;
    for (int32_t j = 0; j < lNum; ++j)
      AppendValue(s, margins->vColSub[j], colW[j] + 1, 0);
    AppendValue(s, margins->vTotal, 10, 0);
    s += kCrLf;
    s += StrUtil::PadStr("P", B, true);
    s += gap;
    for (int32_t j = 0; j < lNum; ++j)
      AppendValue(s, margins->vColProp[j], colW[j] + 1, 2);
    s += kCrLf;
  }
  return s;
}

std::string FormatCountTableExp(const std::vector<std::string> &sLabel, int32_t lNum, const Matrix &vCount,
                                const Matrix &vExp, int iNumDec) {
  RequireLabels(sLabel, lNum, "FormatCountTableExp");
  RequireMatrix(vCount, lNum, lNum, "FormatCountTableExp");
  RequireMatrix(vExp, lNum, lNum, "FormatCountTableExp");
  const int B = LongestLabel(sLabel, lNum);
  double M = 0.0;
  for (int32_t i = 0; i < lNum; ++i)
    for (int32_t j = 0; j < lNum; ++j)
      M = std::max(M, vCount[i][j]);
  const int lenM = static_cast<int>(StrUtil::FormatGeneral(M).size());
  const int H = iNumDec == 0 ? lenM : iNumDec + lenM + 1;
  const int L = std::max(H, B) + 1;

  std::string s(static_cast<std::size_t>(B + 1), ' ');
  for (int32_t j = 0; j < lNum; ++j)
    s += StrUtil::PadStr(sLabel[j], L, false);
  s += kCrLf;
  const std::string expLabel = StrUtil::PadStr("Exp", B + 1, true);
  for (int32_t k = 0; k < lNum; ++k) {
    s += StrUtil::PadStr(sLabel[k], B + 1, true);
    for (int32_t j = 0; j < lNum; ++j)
      AppendValue(s, vCount[k][j], L, iNumDec);
    s += kCrLf;
    s += expLabel;
    for (int32_t j = 0; j < lNum; ++j)
      AppendValue(s, vExp[k][j], L, iNumDec);
    s += kCrLf;
  }
  return s;
}

std::string FormatRectCountTable(const std::vector<std::string> &sRowLabel,
                                 const std::vector<std::string> &sColLabel, int32_t lNumRow, int32_t lNumCol,
                                 const Matrix &vCount, int iNumDec) {
  RequireLabels(sRowLabel, lNumRow, "FormatRectCountTable");
  RequireLabels(sColLabel, lNumCol, "FormatRectCountTable");
  RequireMatrix(vCount, lNumRow, lNumCol, "FormatRectCountTable");
  const int R = LongestLabel(sRowLabel, lNumRow) + 1;
  const int V = ExtremesWholeLen(vCount, lNumRow, lNumCol);
  const int K = 3 + std::max(LongestLabel(sColLabel, lNumCol), V + iNumDec);

  std::string s;
  s.reserve(static_cast<std::size_t>((static_cast<int64_t>(lNumRow) + 1) *
                                     (R + static_cast<int64_t>(lNumCol) * K + 2)));
  s.append(static_cast<std::size_t>(R), ' ');
  for (int32_t j = 0; j < lNumCol; ++j)
    s += StrUtil::PadStr(sColLabel[j], K, false);
  s += kCrLf;
  for (int32_t k = 0; k < lNumRow; ++k) {
    s += StrUtil::PadStr(sRowLabel[k], R, true);
    for (int32_t j = 0; j < lNumCol; ++j)
      AppendValue(s, vCount[k][j], K, iNumDec);
    s += kCrLf;
  }
  return s;
}

} // namespace FormatMatrix
