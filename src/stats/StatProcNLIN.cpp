#include "stats/StatProcNLIN.h"

#include "numeric/Minimise.h"
#include "numeric/PrintUtil.h"
#include "util/ErrHandler.h"
#include "util/StrUtil.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <limits>

namespace StatProcNLIN {

namespace {

// A model fitted to y / 2^ey against x / 2^ex has the same curve with each
// parameter j multiplied by 2^(xPow[j] ex - yPow[j] ey); a model whose x
// cannot be rescaled that way (the Hill function, Sigmoidal 1) is fitted
// on x as it is.
struct Model {
  const char *sName;
  int k;
  bool bScaleX;
  int yPow[4];
  int xPow[4];
};
const Model kModels[kNumModels] = {
    {"Holling's disk equation", 3, true, {1, 1, 0, 0}, {1, 0, 1, 0}}, // P1 x - P2 / (1 + P3 x)
    {"Hill function", 3, false, {1, 0, 0, 0}, {0, 0, 0, 0}},
    {"Sigmoidal 1", 1, false, {1, 0, 0, 0}, {0, 0, 0, 0}},
    {"Sigmoidal 2", 2, true, {1, 0, 0, 0}, {0, 1, 0, 0}},              // P1 / (1 + e^(-P2 x))
    {"Sigmoidal 3", 3, true, {1, 0, 0, 0}, {0, 0, 1, 0}},              // P1 / (P2 + e^(-P3 x))
    {"Sigmoidal 4", 3, true, {1, 0, 0, 0}, {0, 1, -1, 0}},             // P1 / (1 + e^(-P2 (x - P3)))
    {"Sigmoidal 5", 4, true, {1, 0, 0, 0}, {0, 0, 1, -1}}};            // P1 / (P2 + e^(-P3 (x - P4)))

// The power of two of the largest magnitude of v (0 for none).
int Exp2OfLargest(const std::vector<double> &v, std::int32_t n) {
  double big = 0.0;
  for (std::int32_t i = 0; i < n; ++i)
    big = std::max(big, std::fabs(v[i]));
  int e = 0;
  if (big > 0.0 && std::isfinite(big))
    std::frexp(big, &e);
  return e;
}

constexpr double kTol = 1e-10, kAlpha = 1.1, kBeta = 0.5, kGamma = 2.0;

} // namespace

const char *ModelName(int iModel) { return iModel >= 0 && iModel < kNumModels ? kModels[iModel].sName : ""; }
int ModelParamCount(int iModel) { return iModel >= 0 && iModel < kNumModels ? kModels[iModel].k : 0; }

double ModelValue(int iModel, const std::vector<double> &P, double x) {
  switch (iModel) {
  case 0: return P[0] * x - P[1] / (1 + P[2] * x);
  case 1: return P[0] * std::pow(x, P[1]) / (std::pow(P[1], P[2]) + std::pow(x, P[1]));
  case 2: return P[0] / (1 + std::exp(x));
  case 3: return P[0] / (1 + std::exp(-P[1] * x));
  case 4: return P[0] / (P[1] + std::exp(-P[2] * x));
  case 5: return P[0] / (1 + std::exp(-P[1] * (x - P[2])));
  case 6: return P[0] / (P[1] + std::exp(-P[2] * (x - P[3])));
  default: return 0.0;
  }
}

double ModelRSS(const std::vector<double> &x, const std::vector<double> &y, std::int32_t n, bool bFreq, int iModel,
                const std::vector<double> &P, const std::vector<std::int32_t> &w) {
  if (iModel < 0 || iModel >= kNumModels)
    return 0.0;
  double rss = 0.0;
  for (std::int32_t i = 0; i < n; ++i) {
    const double r = y[i] - ModelValue(iModel, P, x[i]);
    rss += bFreq ? w[i] * r * r : r * r;
  }
  return std::isfinite(rss) ? rss : std::numeric_limits<double>::infinity();
}

bool NLINFreq(const std::vector<double> &x, const std::vector<double> &y, bool bFreq, std::int32_t n, std::int32_t k,
              std::vector<double> &dParam, int iModel, double &dRSS, const std::vector<std::int32_t> &w,
              std::int32_t &lIter, int *pRSSExp2) {
  if (n < 0 || k < 1 || static_cast<std::size_t>(n) > x.size() || static_cast<std::size_t>(n) > y.size() ||
      static_cast<std::size_t>(k) > dParam.size() || (bFreq && static_cast<std::size_t>(n) > w.size()))
    ErrHandler::Raise(ErrHandler::errSubscript, "NLINFreq");
  const auto K = static_cast<std::size_t>(k);
  // The fit runs on x and y divided by powers of two that bring their
  // largest magnitudes to between 0.5 and 1, with the parameters scaled to
  // match: the search, its tolerance on the RSS and a zero start's first
  // step of 0.5 then do not depend on the units of the data (values near
  // 1E-9 would meet the tolerance at once, and the squares of values near
  // 1E-200 underflow to an RSS of 0 for any model).
  const bool bModel = iModel >= 0 && iModel < kNumModels;
  const int ey = Exp2OfLargest(y, n);
  const int ex = bModel && kModels[iModel].bScaleX ? Exp2OfLargest(x, n) : 0;
  auto paramExp = [&](std::size_t j) {
    return bModel && j < 4 ? kModels[iModel].xPow[j] * ex - kModels[iModel].yPow[j] * ey : 0;
  };
  std::vector<double> xs(static_cast<std::size_t>(n)), ys(static_cast<std::size_t>(n));
  for (std::int32_t i = 0; i < n; ++i) {
    xs[i] = std::ldexp(x[i], -ex);
    ys[i] = std::ldexp(y[i], -ey);
  }
  std::vector<double> start(K);
  for (std::size_t j = 0; j < K; ++j)
    start[j] = std::ldexp(dParam[j], paramExp(j));
  std::vector<std::vector<double>> simplex(K + 1, start);
  for (std::size_t i = 1; i <= K; ++i)
    simplex[i][i - 1] = start[i - 1] != 0.0 ? start[i - 1] * 0.5 : 0.5;
  auto rss = [&](const std::vector<double> &P) { return ModelRSS(xs, ys, n, bFreq, iModel, P, w); };
  std::vector<double> values(K + 1);
  for (std::size_t i = 0; i <= K; ++i)
    values[i] = rss(simplex[i]);
  std::vector<double> best;
  // The spread of the vertex values is measured against the values
  // themselves (an absolute 1e-10 is loose for an RSS of data near 1E-9
  // and tight for one near 1E+9), with a floor far below any RSS of the
  // scaled data for an exact fit.
  dRSS = Minimise::Amoeba(simplex, values, rss, kTol * kTol, kMaxIter, kAlpha, kBeta, kGamma, best, lIter, kTol);
  for (std::size_t j = 0; j < K; ++j)
    dParam[j] = std::ldexp(best[j], -paramExp(j));
  if (pRSSExp2)
    *pRSSExp2 = 2 * ey;
  else
    dRSS = std::ldexp(dRSS, 2 * ey);
  return true;
}

std::string NLINReport(int iModel, const std::vector<double> &P, double dRSS, std::int32_t n, std::int32_t lIter,
                       const std::string &sDV, const std::string &sIV, int iRSSExp2) {
  if (iModel != 5 && iModel != 6)
    return "Error in NLINFreq.";
  // Four decimals, or the exponent form where they would show a parameter
  // of data in small or large units as 0.0000 or as hundreds of digits.
  auto F4 = [](double v) { return PrintUtil::DecimalsOrExponent(v, 4); };
  // exp(-c*(x - d)) with each sign written once: a negative c gives
  // exp(0.1545*(...)) rather than exp(--0.1545*(...)), a negative d
  // (x + 0.0177) rather than (x - -0.0177).
  auto expTerm = [&](double c, double d) {
    const std::string sC = F4(std::fabs(c)), sD = F4(std::fabs(d));
    const bool bZero = sC == F4(0.0);
    return "exp(" + std::string(c > 0 && !bZero ? "-" : "") + sC + "*(" + sIV + (d < 0 && sD != F4(0.0) ? " + " : " - ") +
           sD + "))";
  };
  std::string s;
  if (iModel == 5)
    s = sDV + " = " + F4(P[0]) + "/(1 + " + expTerm(P[1], P[2]) + ")";
  else
    s = sDV + " = " + F4(P[0]) + "/(" + F4(P[1]) + " + " + expTerm(P[2], P[3]) + ")";
  const int k = iModel == 5 ? 3 : 4;
  if (!std::isfinite(dRSS)) {
    const std::string sNo = "not defined (the model overflows at these values)";
    s += "\r\n\r\n\r\nRSS = " + sNo + "\r\nlnL = " + sNo + "\r\nAICu = " + sNo;
  } else if (dRSS > 0) {
    // The RSS is dRSS 2^iRSSExp2, which for data near 1E-200 lies below the
    // smallest double: its logarithms are then taken in two parts.
    const double rss = std::ldexp(dRSS, iRSSExp2);
    const bool bNormal = rss >= DBL_MIN && std::isfinite(rss);
    auto lnOver = [&](double d) {
      return bNormal ? std::log(rss / d) : std::log(dRSS) + iRSSExp2 * std::log(2.0) - std::log(d);
    };
    std::string sRSS;
    if (bNormal) {
      sRSS = F4(rss);
    } else {
      const double l10 = lnOver(1.0) / std::log(10.0);
      double e10 = std::floor(l10), m = std::pow(10.0, l10 - e10);
      if (StrUtil::FormatDecimals(m, 4) == "10.0000") {
        m /= 10;
        e10 += 1;
      }
      char buf[32];
      std::snprintf(buf, sizeof buf, "E%+03d", static_cast<int>(e10));
      sRSS = StrUtil::FormatDecimals(m, 4) + buf;
    }
    s += "\r\n\r\n\r\nRSS = " + sRSS;
    s += "\r\nlnL = " + StrUtil::FormatDecimals(-n * lnOver(n) / 2, 4);
    if (n - k - 2 > 0)
      s += "\r\nAICu = " + StrUtil::FormatDecimals(lnOver(n - k) + static_cast<double>(n + k) / (n - k - 2), 4);
    else
      s += "\r\nAICu = not defined (n <= k + 2)";
  } else {
    s += "\r\n\r\n\r\nRSS = " + StrUtil::FormatDecimals(dRSS, 4) +
         "\r\nlnL = not defined (RSS = 0)\r\nAICu = not defined (RSS = 0)";
  }
  if (lIter >= kMaxIter)
    s += "\r\n\r\nThe search stopped after " + std::to_string(kMaxIter) +
         " steps before converging; Run again to continue from these values.";
  return s;
}

} // namespace StatProcNLIN
