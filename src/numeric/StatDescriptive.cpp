#include "numeric/StatDescriptive.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/Random.h"
#include "platform/Ui.h"

namespace StatDescriptive {

namespace {

constexpr const char *kCorrelTooFew =
    "The two input arrays each have fewer than 2 elements. Impossible to calculate correlation coefficient.";

// The "Error!" box with Abort, Retry and Ignore whose first line names the
// routine; returns the answer.
int ErrorBox(const std::string &sRoutine, const std::string &sText) {
  return Ui::MsgBox(sRoutine + ":\r\n" + sText, Ui::vbAbortRetryIgnore + Ui::vbCritical, "Error!");
}

void CheckMatrix(const Matrix &m, int64_t rows, int64_t cols, const char *sRoutine) {
  if (rows < 0 || cols < 0 || static_cast<uint64_t>(rows) > m.size())
    ErrHandler::Raise(ErrHandler::errSubscript, sRoutine);
  for (int64_t r = 0; r < rows; ++r)
    if (static_cast<uint64_t>(cols) > m[static_cast<std::size_t>(r)].size())
      ErrHandler::Raise(ErrHandler::errSubscript, sRoutine);
}

// Item (observation k, variable v) of a table in either orientation.
inline double Obs(const Matrix &d, int32_t k, int32_t v, bool bVarInColumns) {
  return bVarInColumns ? d[k][v] : d[v][k];
}

// Correlation from the co-deviation and the two deviation sums of squares;
// 0 when the co-deviation is exactly 0 or a series has no spread.
double CorrFromDeviations(double cxy, double cxx, double cyy) {
  if (cxy == 0)
    return 0;
  const double prod = cxx * cyy;
  if (!(prod > 0))
    return 0;
  return cxy / std::sqrt(prod);
}

} // namespace

namespace detail {

double AMeanCore(std::span<const double> x, std::span<const double> w, double &dSumW) {
  if (x.empty()) {
    const int answer = ErrorBox("AMean", "The input array is empty. The result is unpredictable if you choose to ignore.");
    if (answer != Ui::vbIgnore)
      ErrHandler::AddErrInfo("AMean", "The input array is empty.");
    // Whatever the answer, an empty input has the neutral mean 0.
    dSumW = 0;
    return 0;
  }
  double sw = 0, swx = 0;
  for (std::size_t i = 0; i < x.size(); ++i) {
    sw += w[i];
    swx += w[i] * x[i];
  }
  dSumW = sw;
  if (sw == 0)
    ErrHandler::Raise(ErrHandler::errDivisionByZero, "AMean");
  return swx / sw;
}

double WeightedVarianceCore(std::span<const double> x, std::span<const double> w, double &dMean, double &dSumW) {
  if (x.size() <= 1) {
    dMean = x.empty() ? 0 : x[0];
    dSumW = x.empty() ? 0 : w[0];
    return 0;
  }
  dMean = AMeanCore(x, w, dSumW);
  double s = 0;
  for (std::size_t i = 0; i < x.size(); ++i)
    s += w[i] * (x[i] - dMean) * (x[i] - dMean);
  if (dSumW - 1 == 0)
    ErrHandler::Raise(ErrHandler::errDivisionByZero, "WeightedVariance");
  return s / (dSumW - 1);
}

double SimpleMeanCore(std::span<const double> x) {
  if (x.empty())
    return 0;
  double s = 0;
  for (double v : x)
    s += v;
  return s / static_cast<double>(x.size());
}

double SampleVarianceCore(std::span<const double> x) {
  const int64_t n = static_cast<int64_t>(x.size());
  if (n <= 1)
    return 0;
  double s1 = 0, s2 = 0;
  for (double v : x) {
    s1 += v;
    s2 += v * v;
  }
  const double nn = static_cast<double>(n);
  const double v = (nn * s2 - s1 * s1) / static_cast<double>(n * (n - 1));
  return v < 0 ? 0 : v;
}

void MeanAndSDCore(std::span<const double> x, double &dMean, double &dSD) {
  const int64_t n = static_cast<int64_t>(x.size());
  if (n == 0)
    ErrHandler::Raise(ErrHandler::errDivisionByZero, "MeanAndSD");
  if (n == 1) {
    dMean = x[0];
    dSD = 0;
    return;
  }
  double s1 = 0, s2 = 0;
  for (double v : x) {
    s1 += v;
    s2 += v * v;
  }
  const double nn = static_cast<double>(n);
  const double v = (nn * s2 - s1 * s1) / ((nn - 1) * nn);
  // Equal items leave a rounding residue of either sign; only a real spread
  // has a square root.
  dSD = (std::fabs(v) >= 1e-12 && v > 0) ? std::sqrt(v) : 0;
  dMean = s1 / nn;
}

double CorrelCore(std::span<const double> x, std::span<const double> y) {
  const std::size_t n = x.size();
  if (n <= 1) {
    ErrorBox("Correl", kCorrelTooFew);
    return 0;
  }
  double sx = 0, sy = 0, sxx = 0, syy = 0, sxy = 0;
  for (std::size_t i = 0; i < n; ++i) {
    sx += x[i];
    sy += y[i];
    sxx += x[i] * x[i];
    syy += y[i] * y[i];
    sxy += x[i] * y[i];
  }
  const double nn = static_cast<double>(n);
  const double cxy = sxy - sx * sy / nn;
  if (cxy == 0)
    return 0;
  return CorrFromDeviations(cxy, sxx - sx * sx / nn, syy - sy * sy / nn);
}

int32_t BootstrapSampleSize(int32_t n) { return n <= 1999 ? n : 2000; }

void CorrelBootstrapCore(std::span<const double> x, std::span<const double> y, int32_t lNumBoot, double &dR,
                         double &dMeanR, double &dSDR, Progress *pProgress) {
  const int32_t n = static_cast<int32_t>(x.size());
  if (n <= 1) {
    ErrorBox("CorrelBootstrap", kCorrelTooFew);
    return;
  }
  if (lNumBoot < 1)
    ErrHandler::Raise(ErrHandler::errDivisionByZero, "CorrelBootstrap");
  dR = CorrelCore(x, y);
  const int32_t m = BootstrapSampleSize(n);
  Random::SeedFromClock();
  if (pProgress) {
    pProgress->SetMin(0);
    pProgress->SetMax(lNumBoot);
  }
  std::vector<double> r(static_cast<std::size_t>(lNumBoot));
  const double mm = static_cast<double>(m);
  for (int32_t b = 0; b < lNumBoot; ++b) {
    double sx = 0, sy = 0, sxx = 0, syy = 0, sxy = 0;
    for (int32_t t = 0; t < m; ++t) {
      // A single-precision uniform number, as the resampling has always
      // drawn; rounding to float can reach 1.0, which would index past the
      // end, so the index is held below n.
      const float u = static_cast<float>(Random::Rnd());
      int32_t k = static_cast<int32_t>(static_cast<double>(u) * n);
      if (k >= n)
        k = n - 1;
      sx += x[k];
      sy += y[k];
      sxx += x[k] * x[k];
      syy += y[k] * y[k];
      sxy += x[k] * y[k];
    }
    const double cxy = sxy - sx * sy / mm;
    r[b] = CorrFromDeviations(cxy, sxx - sx * sx / mm, syy - sy * sy / mm);
    if (pProgress)
      pProgress->SetValue(b);
  }
  MeanAndSDCore(r, dMeanR, dSDR);
  if (pProgress)
    pProgress->SetValue(0);
}

} // namespace detail

void GetMultMean(const Matrix &vMat, std::vector<double> &vMeans, int32_t lNumMean, int32_t lNumItem, bool bColumns) {
  if (lNumItem == 0) {
    ErrHandler::AddErrInfo("GetMultMean", "The input array is empty.");
    return;
  }
  if (lNumMean < 0 || lNumItem < 0)
    ErrHandler::Raise(ErrHandler::errSubscript, "GetMultMean");
  if (bColumns)
    CheckMatrix(vMat, lNumItem, lNumMean, "GetMultMean");
  else
    CheckMatrix(vMat, lNumMean, lNumItem, "GetMultMean");
  if (vMeans.size() < static_cast<std::size_t>(lNumMean))
    vMeans.resize(static_cast<std::size_t>(lNumMean));
  for (int32_t i = 0; i < lNumMean; ++i) {
    double s = 0;
    for (int32_t j = 0; j < lNumItem; ++j)
      s += bColumns ? vMat[j][i] : vMat[i][j];
    vMeans[i] = s / lNumItem;
  }
}

bool CorrelMatrix(const Matrix &vData, Matrix &vR, int32_t lNumObs, int32_t lNumVar, bool bVarInColumns) {
  if (bVarInColumns)
    CheckMatrix(vData, lNumObs, lNumVar, "CorrelMatrix");
  else
    CheckMatrix(vData, lNumVar, lNumObs, "CorrelMatrix");
  CheckMatrix(vR, lNumVar, lNumVar, "CorrelMatrix");
  // Each variable's deviations from its mean, scaled by a power of two to
  // below 1 in magnitude: a correlation does not depend on the units, and
  // the sums of squares of values near 1E-100 no longer underflow to 0 (a
  // correlation of 0), nor do those of values near 1E+150 overflow. Equal
  // values deviate by exactly 0 (their rounded mean may not equal them).
  std::vector<std::vector<double>> z(static_cast<std::size_t>(std::max(lNumVar, 0)));
  std::vector<double> len(z.size(), 0.0);
  for (int32_t v = 0; v < lNumVar; ++v) {
    auto &d = z[static_cast<std::size_t>(v)];
    d.assign(static_cast<std::size_t>(std::max(lNumObs, 0)), 0.0);
    bool bConstant = true;
    double s = 0;
    for (int32_t j = 0; j < lNumObs; ++j) {
      const double x = Obs(vData, j, v, bVarInColumns);
      bConstant = bConstant && x == Obs(vData, 0, v, bVarInColumns);
      s += x;
    }
    if (bConstant)
      continue;
    const double mean = s / lNumObs;
    double big = 0;
    for (int32_t j = 0; j < lNumObs; ++j) {
      d[j] = Obs(vData, j, v, bVarInColumns) - mean;
      big = std::max(big, std::fabs(d[j]));
    }
    if (!(big > 0) || !std::isfinite(big))
      continue;
    int e = 0;
    std::frexp(big, &e);
    double q = 0;
    for (double &x : d) {
      x = std::ldexp(x, -e);
      q += x * x;
    }
    len[v] = std::sqrt(q);
  }
  for (int32_t k = 1; k < lNumVar; ++k) {
    for (int32_t i = 0; i < k; ++i) {
      double suv = 0;
      for (int32_t j = 0; j < lNumObs; ++j)
        suv += z[k][j] * z[i][j];
      // Rounding may carry a correlation of two proportional variables a
      // unit past 1.
      vR[k][i] = len[k] > 0 && len[i] > 0 ? std::clamp(suv / len[k] / len[i], -1.0, 1.0) : 0;
    }
  }
  return true;
}

double CorrelPairwiseMissing(const Matrix &vData, int32_t lNumObs, int32_t /*lNumVar*/, int32_t lVar1, int32_t lVar2,
                             double dMissing) {
  const int32_t hi = lVar1 > lVar2 ? lVar1 : lVar2;
  if (lVar1 < 0 || lVar2 < 0)
    ErrHandler::Raise(ErrHandler::errSubscript, "CorrelPairwiseMissing");
  CheckMatrix(vData, lNumObs, hi + 1, "CorrelPairwiseMissing");
  double c = 0, sa = 0, sb = 0, saa = 0, sbb = 0, sab = 0;
  for (int32_t k = 0; k < lNumObs; ++k) {
    const double a = vData[k][lVar1], b = vData[k][lVar2];
    if (a == dMissing || b == dMissing)
      continue;
    c += 1;
    sa += a;
    sb += b;
    saa += a * a;
    sbb += b * b;
    sab += a * b;
  }
  const double da = c * saa - sa * sa, db = c * sbb - sb * sb;
  if (!(da > 0) || !(db > 0))
    return 0;
  return (c * sab - sa * sb) / (std::sqrt(da) * std::sqrt(db));
}

void CorrelMatrixMissing(const Matrix &vData, Matrix &vR, int32_t lNumObs, int32_t lNumVar, double dMissing) {
  CheckMatrix(vData, lNumObs, lNumVar, "CorrelMatrixMissing");
  CheckMatrix(vR, lNumVar, lNumVar, "CorrelMatrixMissing");
  for (int32_t i = 1; i < lNumVar; ++i)
    for (int32_t j = 0; j < i; ++j)
      vR[i][j] = CorrelPairwiseMissing(vData, lNumObs, lNumVar, i, j, dMissing);
}

} // namespace StatDescriptive
