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

Centre CentreCore(std::span<const double> x) {
  Centre c;
  if (x.empty())
    return c;
  const double n = static_cast<double>(x.size());
  double s = 0;
  for (double v : x)
    s += v;
  c.dMean0 = s / n;
  if (!std::isfinite(c.dMean0))
    return c;
  double d = 0;
  for (double v : x)
    d += v - c.dMean0;
  c.dShift = d / n;
  return c;
}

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
  // The deviations taken again from their own weighted mean, as Centre
  // does: items that share a large offset keep their spread.
  double sd = 0;
  for (std::size_t i = 0; i < x.size(); ++i)
    sd += w[i] * (x[i] - dMean);
  const double shift = dSumW != 0 ? sd / dSumW : 0;
  double s = 0;
  for (std::size_t i = 0; i < x.size(); ++i) {
    const double d = (x[i] - dMean) - shift;
    s += w[i] * d * d;
  }
  dMean += shift;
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

namespace {

// The sum of the squared deviations of x (as Centre takes them).
double SumSqDev(std::span<const double> x, const Centre &c) {
  double q = 0;
  for (double v : x) {
    const double d = c.Dev(v);
    q += d * d;
  }
  return q;
}

// The correlation of x and y from their deviations; the caller has checked
// that there are at least two pairs.
double CorrelOfDeviations(std::span<const double> x, std::span<const double> y) {
  const Centre cx = CentreCore(x), cy = CentreCore(y);
  double cxy = 0, cxx = 0, cyy = 0;
  for (std::size_t i = 0; i < x.size(); ++i) {
    const double dx = cx.Dev(x[i]), dy = cy.Dev(y[i]);
    cxy += dx * dy;
    cxx += dx * dx;
    cyy += dy * dy;
  }
  return CorrFromDeviations(cxy, cxx, cyy);
}

} // namespace

double SampleVarianceCore(std::span<const double> x) {
  const int64_t n = static_cast<int64_t>(x.size());
  if (n <= 1)
    return 0;
  return SumSqDev(x, CentreCore(x)) / static_cast<double>(n - 1);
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
  const Centre c = CentreCore(x);
  const double v = SumSqDev(x, c) / static_cast<double>(n - 1);
  // Values equal but for rounding (correlations of 1 computed by different
  // roads) leave a variance far below 1e-12: no spread. Values below 1 (a
  // slow clock's tree lengths of 1e-8) are held to 1e-12 of their square,
  // so that their own spread stays.
  double dMaxSq = 0;
  for (const double v1 : x)
    dMaxSq = std::max(dMaxSq, v1 * v1);
  dSD = v >= 1e-12 * std::min(1.0, dMaxSq) ? std::sqrt(v) : 0;
  dMean = c.Mean();
}

double CorrelCore(std::span<const double> x, std::span<const double> y) {
  if (x.size() <= 1) {
    ErrorBox("Correl", kCorrelTooFew);
    return 0;
  }
  return CorrelOfDeviations(x, y);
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
  std::vector<double> bx(static_cast<std::size_t>(m)), by(static_cast<std::size_t>(m));
  for (int32_t b = 0; b < lNumBoot; ++b) {
    for (int32_t t = 0; t < m; ++t) {
      // A single-precision uniform number, as the resampling has always
      // drawn; rounding to float can reach 1.0, which would index past the
      // end, so the index is held below n.
      const float u = static_cast<float>(Random::Rnd());
      int32_t k = static_cast<int32_t>(static_cast<double>(u) * n);
      if (k >= n)
        k = n - 1;
      bx[t] = x[k];
      by[t] = y[k];
    }
    r[b] = CorrelOfDeviations(bx, by);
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

bool CorrelMatrix(const Matrix &vData, Matrix &vR, int32_t lNumObs, int32_t lNumVar, bool bVarInColumns,
                  Progress *pb) {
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
    double shift = 0;
    for (int32_t j = 0; j < lNumObs; ++j) {
      d[j] = Obs(vData, j, v, bVarInColumns) - mean;
      shift += d[j];
    }
    // Taken again from their own mean, as Centre does.
    shift /= lNumObs;
    double big = 0;
    for (double &x : d) {
      x -= shift;
      big = std::max(big, std::fabs(x));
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
  if (pb)
    pb->SetRange(0, lNumVar);
  int64_t lWork = 0; // products since Cancel was last asked
  for (int32_t k = 1; k < lNumVar; ++k) {
    for (int32_t i = 0; i < k; ++i) {
      double suv = 0;
      for (int32_t j = 0; j < lNumObs; ++j)
        suv += z[k][j] * z[i][j];
      // Rounding may carry a correlation of two proportional variables a
      // unit past 1.
      vR[k][i] = len[k] > 0 && len[i] > 0 ? std::clamp(suv / len[k] / len[i], -1.0, 1.0) : 0;
    }
    lWork += static_cast<int64_t>(k) * std::max(lNumObs, 1);
    if (pb && (lWork >= (int64_t{1} << 20) || k + 1 == lNumVar)) {
      lWork = 0;
      pb->SetValue(k + 1);
      if (pb->Cancelled())
        return false;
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
  std::vector<double> a, b;
  for (int32_t k = 0; k < lNumObs; ++k) {
    const double u = vData[k][lVar1], v = vData[k][lVar2];
    if (u == dMissing || v == dMissing)
      continue;
    a.push_back(u);
    b.push_back(v);
  }
  // Fewer than two common rows, or one variable constant over them, show
  // no correlation.
  return a.size() < 2 ? 0 : detail::CorrelOfDeviations(a, b);
}

void CorrelMatrixMissing(const Matrix &vData, Matrix &vR, int32_t lNumObs, int32_t lNumVar, double dMissing) {
  CheckMatrix(vData, lNumObs, lNumVar, "CorrelMatrixMissing");
  CheckMatrix(vR, lNumVar, lNumVar, "CorrelMatrixMissing");
  for (int32_t i = 1; i < lNumVar; ++i)
    for (int32_t j = 0; j < i; ++j)
      vR[i][j] = CorrelPairwiseMissing(vData, lNumObs, lNumVar, i, j, dMissing);
}

} // namespace StatDescriptive
