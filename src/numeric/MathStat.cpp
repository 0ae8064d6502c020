// Factorials, combinatorics, array helpers and the covariance builders of
// MathStat (and the covariance matrix of StatDescriptive, which rests on
// the cross-products here).
#include "numeric/MathStat.h"

#include <algorithm>
#include <cmath>

#include "numeric/StatDistr.h"
#include "platform/Ui.h"

namespace MathStat {

namespace {

// 2! .. 40!: exact to 20!, then 15 significant digits. 32! and 33! carry
// the values the program has always printed (one unit lower in the last
// digit than correct rounding); reports of the counting analyses depend on
// them.
constexpr double kFactorial[41] = {
    1.0, 1.0, 2.0, 6.0, 24.0, 120.0, 720.0, 5040.0, 40320.0, 362880.0, 3628800.0, 39916800.0, 479001600.0,
    6227020800.0, 87178291200.0, 1307674368000.0, 20922789888000.0, 355687428096000.0, 6402373705728000.0,
    121645100408832000.0, 2432902008176640000.0, 5.10909421717094E+19, 1.12400072777761E+21, 2.58520167388850E+22,
    6.20448401733239E+23, 1.55112100433310E+25, 4.03291461126606E+26, 1.08888694504184E+28, 3.04888344611714E+29,
    8.84176199373970E+30, 2.65252859812191E+32, 8.22283865417792E+33, 2.63130836933693E+35, 8.68331761881188E+36,
    2.95232799039604E+38, 1.03331479663861E+40, 3.71993326789901E+41, 1.37637530912263E+43, 5.23022617466601E+44,
    2.03978820811974E+46, 8.15915283247898E+47};

double CheckedExp(double x, const char *sRoutine) {
  const double r = std::exp(x);
  if (!std::isfinite(r))
    ErrHandler::Raise(ErrHandler::errOverflow, sRoutine);
  return r;
}

void CheckMatrix(const Matrix &m, int64_t rows, int64_t cols, const char *sRoutine) {
  if (rows < 0 || cols < 0 || static_cast<uint64_t>(rows) > m.size())
    ErrHandler::Raise(ErrHandler::errSubscript, sRoutine);
  for (int64_t r = 0; r < rows; ++r)
    if (static_cast<uint64_t>(cols) > m[static_cast<std::size_t>(r)].size())
      ErrHandler::Raise(ErrHandler::errSubscript, sRoutine);
}

void GrowMatrix(Matrix &m, int32_t rows, int32_t cols) {
  if (m.size() < static_cast<std::size_t>(rows))
    m.resize(static_cast<std::size_t>(rows));
  for (int32_t r = 0; r < rows; ++r)
    if (m[r].size() < static_cast<std::size_t>(cols))
      m[r].resize(static_cast<std::size_t>(cols));
}

inline double Obs(const Matrix &d, int32_t k, int32_t v, bool bVarInColumns) {
  return bVarInColumns ? d[k][v] : d[v][k];
}

} // namespace

double Factorial(int32_t n) {
  if (n < 2)
    return 1;
  if (n <= 40)
    return kFactorial[n];
  return CheckedExp(StatDistr::LnGamma(static_cast<double>(n) + 1), "Factorial");
}

double Multinomial4Coef(int32_t a, int32_t b, int32_t c, int32_t d, int32_t e) {
  using StatDistr::LnGamma;
  const double x = LnGamma(a + 1.0) - LnGamma(b + 1.0) - LnGamma(c + 1.0) - LnGamma(d + 1.0) - LnGamma(e + 1.0);
  return CheckedExp(x, "Multinomial4Coef");
}

void ExpectedCounts(const Matrix &T, int32_t r, int32_t c, Matrix &E, std::vector<double> &R, std::vector<double> &C,
                    double &total) {
  if (r == 1 || c == 1) {
    Ui::MsgBox("The input is an array, not an matrix", Ui::vbOKOnly + Ui::vbCritical);
    return;
  }
  CheckMatrix(T, r, c, "ExpectedCounts");
  GrowMatrix(E, r, c);
  if (R.size() < static_cast<std::size_t>(r))
    R.resize(static_cast<std::size_t>(r));
  if (C.size() < static_cast<std::size_t>(c))
    C.resize(static_cast<std::size_t>(c));
  std::fill(R.begin(), R.begin() + r, 0.0);
  std::fill(C.begin(), C.begin() + c, 0.0);
  double tot = 0;
  for (int32_t i = 0; i < r; ++i)
    for (int32_t j = 0; j < c; ++j) {
      R[i] += T[i][j];
      C[j] += T[i][j];
      tot += T[i][j];
    }
  total = tot;
  if (tot == 0 && r > 0 && c > 0)
    ErrHandler::Raise(ErrHandler::errDivisionByZero, "ExpectedCounts");
  for (int32_t i = 0; i < r; ++i)
    for (int32_t j = 0; j < c; ++j)
      E[i][j] = C[j] * R[i] / tot;
}

int64_t SumIntRange(int32_t a, int32_t b) {
  return (static_cast<int64_t>(a) + b) * (static_cast<int64_t>(b) - a + 1) / 2;
}

int32_t CountSubstr(const std::string &sText, const std::string &sFind) {
  if (sFind.empty())
    ErrHandler::Raise(ErrHandler::errInvalidArgument, "CountSubstr");
  int32_t count = 0;
  for (std::size_t p = sText.find(sFind); p != std::string::npos; p = sText.find(sFind, p + sFind.size()))
    ++count;
  return count;
}

void PackTriangle(const Matrix &M, int32_t n, std::vector<double> &V) {
  CheckMatrix(M, n, n, "PackTriangle");
  const std::size_t need = n > 1 ? static_cast<std::size_t>(n) * static_cast<std::size_t>(n - 1) / 2 : 0;
  if (V.size() < need)
    V.resize(need);
  std::size_t k = 0;
  for (int32_t i = 1; i < n; ++i)
    for (int32_t j = 0; j < i; ++j)
      V[k++] = M[i][j];
}

bool CrossProducts(const Matrix &vData, Matrix &vSSCP, int32_t lNumObs, int32_t lNumVar,
                   std::vector<double> *vMeans, bool bVarInColumns) {
  if (bVarInColumns)
    CheckMatrix(vData, lNumObs, lNumVar, "CrossProducts");
  else
    CheckMatrix(vData, lNumVar, lNumObs, "CrossProducts");
  CheckMatrix(vSSCP, lNumVar, lNumVar, "CrossProducts");
  std::vector<double> m(static_cast<std::size_t>(lNumVar), 0.0);
  StatDescriptive::GetMultMean(vData, m, lNumVar, lNumObs, bVarInColumns);
  // The deviations from the rounded means sum to c (0 but for that
  // rounding); the cross-products are those about the exact means, so that
  // variables with a large offset keep their co-variation.
  std::vector<double> c(static_cast<std::size_t>(lNumVar), 0.0);
  for (int32_t v = 0; v < lNumVar; ++v)
    for (int32_t k = 0; k < lNumObs; ++k)
      c[v] += Obs(vData, k, v, bVarInColumns) - m[v];
  for (int32_t i = 1; i < lNumVar; ++i)
    for (int32_t j = 0; j < i; ++j) {
      double s = 0;
      for (int32_t k = 0; k < lNumObs; ++k)
        s += (Obs(vData, k, j, bVarInColumns) - m[j]) * (Obs(vData, k, i, bVarInColumns) - m[i]);
      vSSCP[i][j] = lNumObs > 0 ? s - c[j] * c[i] / lNumObs : s;
    }
  if (vMeans) {
    if (vMeans->size() < static_cast<std::size_t>(lNumVar))
      vMeans->resize(static_cast<std::size_t>(lNumVar));
    for (int32_t v = 0; v < lNumVar; ++v)
      (*vMeans)[v] = m[v];
  }
  return true;
}

namespace {

// The sample covariance of a and b from their deviations (as
// StatDescriptive::Centre takes them); 0 for fewer than two pairs.
double Covariance(const std::vector<double> &a, const std::vector<double> &b) {
  if (a.size() < 2)
    return 0;
  const StatDescriptive::Centre ca = StatDescriptive::CentreOf(a, static_cast<int32_t>(a.size()));
  const StatDescriptive::Centre cb = StatDescriptive::CentreOf(b, static_cast<int32_t>(b.size()));
  double s = 0;
  for (std::size_t k = 0; k < a.size(); ++k)
    s += ca.Dev(a[k]) * cb.Dev(b[k]);
  return s / static_cast<double>(a.size() - 1);
}

} // namespace

double CovarPairwiseMissing(const Matrix &vData, int32_t lNumObs, int32_t /*lNumVar*/, int32_t lVar1, int32_t lVar2,
                            double dMissing) {
  if (lVar1 < 0 || lVar2 < 0)
    ErrHandler::Raise(ErrHandler::errSubscript, "CovarPairwiseMissing");
  CheckMatrix(vData, lNumObs, std::max(lVar1, lVar2) + 1, "CovarPairwiseMissing");
  std::vector<double> a, b;
  for (int32_t k = 0; k < lNumObs; ++k) {
    const double u = vData[k][lVar1], v = vData[k][lVar2];
    if (u == dMissing || v == dMissing)
      continue;
    a.push_back(u);
    b.push_back(v);
  }
  // Fewer than two common rows show no co-variation.
  return Covariance(a, b);
}

void CovarMatrixMissing(const Matrix &vData, Matrix &vCov, const int32_t &lNumObs, int32_t lNumVar, double dMissing) {
  CheckMatrix(vData, lNumObs, lNumVar, "CovarMatrixMissing");
  CheckMatrix(vCov, lNumVar, lNumVar, "CovarMatrixMissing");
  for (int32_t i = 1; i < lNumVar; ++i)
    for (int32_t j = 0; j < i; ++j)
      vCov[i][j] = CovarPairwiseMissing(vData, lNumObs, lNumVar, i, j, dMissing);
  for (int32_t j = 0; j < lNumVar; ++j) {
    std::vector<double> a;
    for (int32_t k = 0; k < lNumObs; ++k)
      if (vData[k][j] != dMissing)
        a.push_back(vData[k][j]);
    vCov[j][j] = Covariance(a, a);
  }
}

} // namespace MathStat

namespace StatDescriptive {

bool CovarMatrix(const Matrix &vData, Matrix &vCov, int32_t lNumRow, int32_t lNumCol, bool bVarInColumns) {
  const int32_t n = bVarInColumns ? lNumRow : lNumCol;
  const int32_t p = bVarInColumns ? lNumCol : lNumRow;
  MathStat::CheckMatrix(vCov, p, p, "CovarMatrix");
  Matrix q(static_cast<std::size_t>(p), std::vector<double>(static_cast<std::size_t>(p), 0.0));
  std::vector<double> m;
  const bool ok = MathStat::CrossProducts(vData, q, n, p, &m, bVarInColumns);
  // A single observation shows no co-variation: its covariances are 0.
  const double div = n - 1;
  for (int32_t i = 1; i < p; ++i)
    for (int32_t j = 0; j < i; ++j)
      vCov[i][j] = div > 0 ? q[i][j] / div : 0;
  for (int32_t j = 0; j < p; ++j) {
    // About the exact mean, as the cross-products are.
    double s = 0, c = 0;
    for (int32_t k = 0; k < n; ++k) {
      const double d = MathStat::Obs(vData, k, j, bVarInColumns) - m[j];
      c += d;
      s += d * d;
    }
    vCov[j][j] = div > 0 ? (s - c * c / n) / div : 0;
  }
  return ok;
}

} // namespace StatDescriptive
