// Simple and through-the-origin regression, smoothing of series and the
// Wald-Wolfowitz runs test.
#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <limits>

#include "numeric/MathStat.h"
#include "numeric/StatDistr.h"

namespace MathStat {

namespace {

void CheckMatrix(const Matrix &m, int64_t rows, int64_t cols, const char *sRoutine) {
  if (rows < 0 || cols < 0 || static_cast<uint64_t>(rows) > m.size())
    ErrHandler::Raise(ErrHandler::errSubscript, sRoutine);
  for (int64_t r = 0; r < rows; ++r)
    if (static_cast<uint64_t>(cols) > m[static_cast<std::size_t>(r)].size())
      ErrHandler::Raise(ErrHandler::errSubscript, sRoutine);
}

// Rounds to the nearest whole number, a half to the even neighbour.
double RoundHalfEven(double x) {
  const double f = std::floor(x);
  const double d = x - f;
  if (d > 0.5)
    return f + 1;
  if (d < 0.5)
    return f;
  return std::fmod(f, 2.0) == 0 ? f : f + 1;
}

} // namespace

double CoefficientP(double dT, int32_t lDF, int32_t iTails, bool bExact) {
  // An exact fit has an infinite t: its P is 0 indeed. Any other P that
  // underflows stays above 0, at a value still below the double range, so
  // that a report can tell the two apart.
  if (bExact)
    return 0;
  return std::max(iTails * StatDistr::TProb(std::fabs(dT), lDF), std::numeric_limits<double>::denorm_min());
}

void LinearRegressionCore(std::span<const double> x, std::span<const double> y, double &dIntercept, double &dSlope,
                          double &dSESlope, double &dSEIntercept, double &dR, double &dT, double &dP) {
  const std::size_t n = x.size();
  const double nn = static_cast<double>(n);
  // A line needs three points for its error, and spread in both series for
  // its slope and correlation.
  if (n < 3)
    ErrHandler::Raise(ErrHandler::errDivisionByZero, "LinearRegression");
  // Sums of squares and products of the deviations: x near 1E+8 (genome
  // positions) or dates keep their spread.
  const StatDescriptive::Centre cx = StatDescriptive::detail::CentreCore(x);
  const StatDescriptive::Centre cy = StatDescriptive::detail::CentreCore(y);
  double cxx = 0, cyy = 0, cxy = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const double dx = cx.Dev(x[i]), dy = cy.Dev(y[i]);
    cxx += dx * dx;
    cyy += dy * dy;
    cxy += dx * dy;
  }
  const double mx = cx.Mean(), my = cy.Mean();
  if (!(cxx > 0) || !(cyy > 0))
    ErrHandler::Raise(ErrHandler::errDivisionByZero, "LinearRegression");
  const double slope = cxy / cxx;
  const double r = cxy / std::sqrt(cyy * cxx);
  // The residual sum of squares from the residuals themselves. Residuals no
  // larger than the rounding of the deviations, or of the values and the
  // line's values themselves, are those of a perfect fit (y = 10 x
  // computed through rounded means; distances near 1 that grow by 1E-3 a
  // year over dates near 2000, each a sum of rounded lengths): their t
  // would be rounding noise, some 1E+14.
  double sse = 0, size = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const double e = cy.Dev(y[i]) - slope * cx.Dev(x[i]);
    sse += e * e;
    size = std::max({size, std::fabs(y[i]), std::fabs(slope * x[i])});
  }
  const double roundSize = 64 * DBL_EPSILON * size;
  if (sse <= nn * (8 * DBL_EPSILON) * (8 * DBL_EPSILON) * cyy || sse <= nn * roundSize * roundSize)
    sse = 0;
  const double s2 = sse / (nn - 2);
  const double vb = s2 / cxx;
  const double va = (mx * mx / cxx + 1 / nn) * s2;
  dSlope = slope;
  dIntercept = my - slope * mx;
  dR = r;
  if (vb > 0) {
    dSESlope = std::sqrt(vb);
    dT = slope / dSESlope;
  } else {
    // An exact line: the t of its slope is infinite, with the slope's sign.
    dSESlope = 0;
    dT = std::copysign(std::numeric_limits<double>::infinity(), slope);
  }
  dP = CoefficientP(dT, static_cast<int32_t>(n - 2), 1, !(vb > 0));
  dSEIntercept = va > 0 ? std::sqrt(va) : 0;
}

void OriginRegressionMat(const Matrix &vData, int32_t lNumObs, int32_t lNumVar, Matrix &dSlopeMat, Matrix &dPMat,
                         Matrix &dRMat) {
  CheckMatrix(vData, lNumObs, lNumVar, "OriginRegressionMat");
  CheckMatrix(dSlopeMat, lNumVar, lNumVar, "OriginRegressionMat");
  CheckMatrix(dPMat, lNumVar, lNumVar, "OriginRegressionMat");
  CheckMatrix(dRMat, lNumVar, lNumVar, "OriginRegressionMat");
  for (int32_t k = 1; k < lNumVar; ++k) {
    for (int32_t i = 0; i < k; ++i) {
      double sxy = 0, skk = 0, sii = 0;
      for (int32_t j = 0; j < lNumObs; ++j) {
        const double a = vData[j][i], b = vData[j][k];
        sxy += a * b;
        skk += b * b;
        sii += a * a;
      }
      if (skk == 0 || sii == 0) {
        dSlopeMat[k][i] = 0;
        dSlopeMat[i][k] = 0;
        dPMat[k][i] = 1;
        dRMat[k][i] = 0;
        continue;
      }
      if (lNumObs < 2)
        ErrHandler::Raise(ErrHandler::errDivisionByZero, "OriginRegressionMat");
      // Signed as the slopes are: a negative association shows a negative r.
      dRMat[k][i] = std::clamp(sxy / std::sqrt(skk) / std::sqrt(sii), -1.0, 1.0);
      const double slope = sxy / skk;
      dSlopeMat[k][i] = slope;
      // The t of the slope from the residual sum of squares itself: 1 - r^2
      // of a near-exact fit keeps only the digits beyond those r shares with
      // 1. t^2 = (n - 1) sum b^2 x^2 / sum e^2 is the same in any units and
      // either way round. Residuals no larger than the rounding of the
      // values are those of an exact fit.
      double sse = 0;
      for (int32_t j = 0; j < lNumObs; ++j) {
        const double e = vData[j][i] - slope * vData[j][k];
        sse += e * e;
      }
      if (sse <= lNumObs * (8 * DBL_EPSILON) * (8 * DBL_EPSILON) * sii)
        sse = 0;
      const double t = sse > 0 ? std::fabs(slope) * std::sqrt((lNumObs - 1) * skk / sse) : 0;
      dPMat[k][i] = CoefficientP(t, lNumObs - 1, 2, !(sse > 0));
      dSlopeMat[i][k] = sxy / sii;
    }
  }
}

void MovingAverageCore(std::span<const double> x, std::vector<double> &vSmooth, int32_t w, bool bFillEnds) {
  if (w < 1)
    ErrHandler::Raise(ErrHandler::errInvalidArgument, "MovingAverage");
  const int64_t n = static_cast<int64_t>(x.size());
  std::vector<double> out(static_cast<std::size_t>(n));
  // Each window's sum from running sums (wider than a double, so that a
  // window's sum keeps its digits however long the series), with the
  // positions past either end counted, so that the time does not grow
  // with the window (a window of 1E8 over a few sites took 49 s). Values
  // that are no finite number are counted apart (+Inf, -Inf, NaN), so
  // that they reach only the windows that hold them.
  enum { kPos, kNeg, kNaN };
  const auto kind = [](double v) { return v > 0 ? kPos : v < 0 ? kNeg : kNaN; };
  const bool bOdd = !std::all_of(x.begin(), x.end(), [](double v) { return std::isfinite(v); });
  std::vector<long double> run(static_cast<std::size_t>(n) + 1, 0.0L);
  std::vector<std::array<int64_t, 3>> odd(bOdd ? static_cast<std::size_t>(n) + 1 : 0, {0, 0, 0});
  for (int64_t i = 0; i < n; ++i) {
    const std::size_t u = static_cast<std::size_t>(i);
    const double v = x[u];
    run[u + 1] = run[u] + (std::isfinite(v) ? v : 0.0);
    if (bOdd) {
      odd[u + 1] = odd[u];
      if (!std::isfinite(v))
        ++odd[u + 1][static_cast<std::size_t>(kind(v))];
    }
  }
  const int64_t h = w / 2;
  for (int64_t i = 0; i < n; ++i) {
    const int64_t first = i - h, last = i + w - h - 1; // the window's positions
    const int64_t lo = std::max<int64_t>(first, 0), hi = std::min<int64_t>(last, n - 1);
    long double s = 0.0L;
    std::array<int64_t, 3> c{0, 0, 0};
    if (lo <= hi) {
      s = run[static_cast<std::size_t>(hi) + 1] - run[static_cast<std::size_t>(lo)];
      for (std::size_t k = 0; bOdd && k < 3; ++k)
        c[k] = odd[static_cast<std::size_t>(hi) + 1][k] - odd[static_cast<std::size_t>(lo)][k];
    }
    if (bFillEnds) {
      const int64_t before = std::min<int64_t>(std::max<int64_t>(-first, 0), w);
      const int64_t after = std::min<int64_t>(std::max<int64_t>(last - (n - 1), 0), w);
      for (const auto &[count, v] : {std::pair{before, x[0]}, std::pair{after, x[static_cast<std::size_t>(n - 1)]}}) {
        if (count == 0)
          continue;
        if (std::isfinite(v))
          s += static_cast<long double>(count) * v;
        else
          c[static_cast<std::size_t>(kind(v))] += count;
      }
    }
    double m = static_cast<double>(s / w);
    if (c[kNaN] > 0 || (c[kPos] > 0 && c[kNeg] > 0))
      m = std::numeric_limits<double>::quiet_NaN();
    else if (c[kPos] > 0)
      m = std::numeric_limits<double>::infinity();
    else if (c[kNeg] > 0)
      m = -std::numeric_limits<double>::infinity();
    out[static_cast<std::size_t>(i)] = m;
  }
  vSmooth = std::move(out); // after reading x: the caller may pass one array as both
}

void WindowMeans(std::vector<double> &dX, std::vector<int32_t> &lY, int32_t lNum, int32_t lWindow) {
  if (lWindow < 1)
    ErrHandler::Raise(ErrHandler::errInvalidArgument, "WindowMeans");
  if (lNum < 0 || static_cast<std::size_t>(lNum) > dX.size() || static_cast<std::size_t>(lNum) > lY.size())
    ErrHandler::Raise(ErrHandler::errSubscript, "WindowMeans");
  const int64_t m = static_cast<int64_t>(lNum) - lWindow + 1; // number of windows
  if (m <= 0) {
    dX.clear();
    lY.clear();
    return;
  }
  for (int64_t i = 0; i < m; ++i) {
    double sx = 0, sy = 0;
    for (int64_t j = i; j < i + lWindow; ++j) {
      sx += dX[static_cast<std::size_t>(j)];
      sy += lY[static_cast<std::size_t>(j)];
    }
    dX[static_cast<std::size_t>(i)] = sx / lWindow;
    // The mean of 32-bit values always fits 32 bits.
    lY[static_cast<std::size_t>(i)] = static_cast<int32_t>(RoundHalfEven(sy / lWindow));
  }
  dX.resize(static_cast<std::size_t>(m));
  lY.resize(static_cast<std::size_t>(m));
}

void RunsStatistic(int32_t lNum1, int32_t lNum0, int32_t lNumRuns, double &dExpRuns, double &dSDRuns, double &dZ,
                   double &dP) {
  const double a = lNum1, b = lNum0;
  const double n = a + b;
  const double p = 2 * a * b;
  if (n - 1 == 0 || p == 0 || n == 0)
    ErrHandler::Raise(ErrHandler::errDivisionByZero, "RunsStatistic");
  const double var = p * (p - n) / (n * n * (n - 1));
  if (!(var > 0))
    ErrHandler::Raise(ErrHandler::errDivisionByZero, "RunsStatistic");
  dExpRuns = p / n + 1;
  dSDRuns = std::sqrt(var);
  dZ = (lNumRuns - dExpRuns) / dSDRuns;
  // Long gene series reach z beyond 12, where the area is still 1E-33.
  dP = StatDistr::NormalTailFull(dZ, true);
}

void RunsTest(const std::vector<uint8_t> &vSeries, int32_t &lNum1, int32_t &lNum0, int32_t &lNumRuns, double &dExpRuns,
              double &dSDRuns, double &dZ, double &dP) {
  const int64_t n = static_cast<int64_t>(vSeries.size());
  int64_t ones = 0, runs = 1;
  for (int64_t i = 0; i < n; ++i) {
    ones += vSeries[static_cast<std::size_t>(i)];
    if (i > 0 && vSeries[static_cast<std::size_t>(i)] != vSeries[static_cast<std::size_t>(i - 1)])
      ++runs;
  }
  if (n > std::numeric_limits<int32_t>::max() || ones > std::numeric_limits<int32_t>::max())
    ErrHandler::Raise(ErrHandler::errOverflow, "RunsTest");
  lNum1 = static_cast<int32_t>(ones);
  lNum0 = static_cast<int32_t>(n - ones);
  lNumRuns = static_cast<int32_t>(runs);
  RunsStatistic(lNum1, lNum0, lNumRuns, dExpRuns, dSDRuns, dZ, dP);
}

} // namespace MathStat
