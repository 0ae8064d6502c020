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
// on x as it is. A model with a location parameter (iLoc, the x of its
// midpoint) is the same curve of x - c with that parameter less c.
struct Model {
  const char *sName;
  int k;
  bool bScaleX;
  int yPow[4];
  int xPow[4];
  int iLoc;
};
const Model kModels[kNumModels] = {
    {"Holling's disk equation", 3, true, {1, 1, 0, 0}, {1, 0, 1, 0}, -1}, // P1 x - P2 / (1 + P3 x)
    {"Hill function", 3, false, {1, 0, 0, 0}, {0, 0, 0, 0}, -1},
    {"Sigmoidal 1", 1, false, {1, 0, 0, 0}, {0, 0, 0, 0}, -1},
    {"Sigmoidal 2", 2, true, {1, 0, 0, 0}, {0, 1, 0, 0}, -1},              // P1 / (1 + e^(-P2 x))
    {"Sigmoidal 3", 3, true, {1, 0, 0, 0}, {0, 0, 1, 0}, -1},              // P1 / (P2 + e^(-P3 x))
    {"Sigmoidal 4", 3, true, {1, 0, 0, 0}, {0, 1, -1, 0}, 2},              // P1 / (1 + e^(-P2 (x - P3)))
    {"Sigmoidal 5", 4, true, {1, 0, 0, 0}, {0, 0, 1, -1}, 3}};             // P1 / (P2 + e^(-P3 (x - P4)))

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

namespace {

// The simplex of the search: the start and k points each with one
// parameter halved (one of 0 moved to 0.5).
std::vector<std::vector<double>> Simplex(const std::vector<double> &start) {
  std::vector<std::vector<double>> simplex(start.size() + 1, start);
  for (std::size_t i = 1; i <= start.size(); ++i)
    simplex[i][i - 1] = start[i - 1] != 0.0 ? start[i - 1] * 0.5 : 0.5;
  return simplex;
}

// What the data determine at P (Determination). Column j holds the change
// of the fitted values (weighted by the square roots of the frequencies)
// for a change of parameter j by its own size (at least 1, the data being
// scaled to about 1), by central differences. A column below 1E-8 of the
// size of y is flat. The others, each of length 1, are tied when one lies
// within 1E-7 of the span of the rest (the tolerance of R's qr, which nls
// uses to call a gradient singular); their rank counts the directions the
// data determine.
Determination Determine(const std::vector<double> &x, const std::vector<double> &y, std::int32_t n, bool bFreq,
                        int iModel, const std::vector<double> &P, const std::vector<std::int32_t> &w) {
  double size = 0;
  for (std::int32_t i = 0; i < n; ++i)
    size += (bFreq ? w[i] : 1) * y[i] * y[i];
  size = std::sqrt(size);
  Determination det;
  std::vector<std::vector<double>> cols;
  std::vector<int> colParam;
  for (std::size_t j = 0; j < P.size(); ++j) {
    const double scale = std::max(std::fabs(P[j]), 1.0), h = 1e-6 * scale;
    std::vector<double> up = P, down = P, col(static_cast<std::size_t>(n));
    up[j] += h;
    down[j] -= h;
    double d = 0;
    for (std::int32_t i = 0; i < n; ++i) {
      const double dy = (ModelValue(iModel, up, x[i]) - ModelValue(iModel, down, x[i])) / (2 * h) * scale;
      col[i] = (bFreq ? std::sqrt(static_cast<double>(std::max(w[i], 0))) : 1.0) * dy;
      d += col[i] * col[i];
    }
    const double move = std::sqrt(d);
    if (!std::isfinite(move))
      continue; // an overflow in the derivatives: the RSS itself says so
    if (!(move > 1e-8 * size)) {
      det.flat.push_back(static_cast<int>(j));
      continue;
    }
    for (double &v : col)
      v /= move;
    cols.push_back(std::move(col));
    colParam.push_back(static_cast<int>(j));
  }
  constexpr double kRankTol = 1e-7;
  // The length left of column c once the columns of `others` (and the
  // directions they span) are taken out: Gram-Schmidt, twice over for the
  // digits lost in the first pass.
  auto leftOver = [&](std::size_t c, const std::vector<std::size_t> &others, std::size_t *pRank) {
    std::vector<std::vector<double>> basis;
    auto reduce = [&](std::vector<double> v) {
      for (int pass = 0; pass < 2; ++pass)
        for (const auto &q : basis) {
          double dot = 0;
          for (std::int32_t i = 0; i < n; ++i)
            dot += q[i] * v[i];
          for (std::int32_t i = 0; i < n; ++i)
            v[i] -= dot * q[i];
        }
      return v;
    };
    auto norm = [&](const std::vector<double> &v) {
      double s = 0;
      for (std::int32_t i = 0; i < n; ++i)
        s += v[i] * v[i];
      return std::sqrt(s);
    };
    for (std::size_t o : others) {
      std::vector<double> v = reduce(cols[o]);
      const double len = norm(v);
      if (len > kRankTol) {
        for (double &e : v)
          e /= len;
        basis.push_back(std::move(v));
      }
    }
    if (pRank)
      *pRank = basis.size();
    return c < cols.size() ? norm(reduce(cols[c])) : 0.0;
  };
  std::vector<std::size_t> all(cols.size());
  for (std::size_t c = 0; c < cols.size(); ++c)
    all[c] = c;
  std::size_t rank = 0;
  leftOver(cols.size(), all, &rank);
  for (std::size_t c = 0; c < cols.size(); ++c) {
    std::vector<std::size_t> others;
    for (std::size_t o = 0; o < cols.size(); ++o)
      if (o != c)
        others.push_back(o);
    if (!(leftOver(c, others, nullptr) > kRankTol))
      det.tied.push_back(colParam[c]);
  }
  const int own = iModel == 6 ? 1 : 0;
  det.lost = std::max(0, static_cast<int>(cols.size() - rank) - own);
  return det;
}

} // namespace

bool NLINFreq(const std::vector<double> &x, const std::vector<double> &y, bool bFreq, std::int32_t n, std::int32_t k,
              std::vector<double> &dParam, int iModel, double &dRSS, const std::vector<std::int32_t> &w,
              std::int32_t &lIter, int *pRSSExp2, Determination *pDet) {
  if (n < 0 || k < 1 || static_cast<std::size_t>(n) > x.size() || static_cast<std::size_t>(n) > y.size() ||
      static_cast<std::size_t>(k) > dParam.size() || (bFreq && static_cast<std::size_t>(n) > w.size()))
    ErrHandler::Raise(ErrHandler::errSubscript, "NLINFreq");
  const auto K = static_cast<std::size_t>(k);
  // The fit runs on x and y divided by powers of two that bring their
  // largest magnitudes to between 0.5 and 1, with the parameters scaled to
  // match: the search, its tolerance on the RSS and a zero start's first
  // step of 0.5 then do not depend on the units of the data (values near
  // 1E-9 would meet the tolerance at once, and the squares of values near
  // 1E-200 underflow to an RSS of 0 for any model). A model with a
  // midpoint sees x less the middle of its range first: at x near 1E+8 a
  // step of half the midpoint, or its rounding, would throw the curve far
  // from every x.
  const bool bModel = iModel >= 0 && iModel < kNumModels;
  const int iLoc = bModel ? kModels[iModel].iLoc : -1;
  double c = 0;
  if (iLoc >= 0 && iLoc < k && n > 0) {
    const auto [lo, hi] = std::minmax_element(x.begin(), x.begin() + n);
    c = *lo + (*hi - *lo) / 2;
    if (!std::isfinite(c))
      c = 0;
  }
  std::vector<double> xc(x.begin(), x.begin() + n);
  for (double &v : xc)
    v -= c;
  const int ey = Exp2OfLargest(y, n);
  const int ex = bModel && kModels[iModel].bScaleX ? Exp2OfLargest(xc, n) : 0;
  auto paramExp = [&](std::size_t j) {
    return bModel && j < 4 ? kModels[iModel].xPow[j] * ex - kModels[iModel].yPow[j] * ey : 0;
  };
  const double shift[4] = {iLoc == 0 ? c : 0, iLoc == 1 ? c : 0, iLoc == 2 ? c : 0, iLoc == 3 ? c : 0};
  std::vector<double> xs(static_cast<std::size_t>(n)), ys(static_cast<std::size_t>(n));
  for (std::int32_t i = 0; i < n; ++i) {
    xs[i] = std::ldexp(xc[i], -ex);
    ys[i] = std::ldexp(y[i], -ey);
  }
  std::vector<double> best(K);
  for (std::size_t j = 0; j < K; ++j)
    best[j] = std::ldexp(dParam[j] - (j < 4 ? shift[j] : 0), paramExp(j));
  auto rss = [&](const std::vector<double> &P) { return ModelRSS(xs, ys, n, bFreq, iModel, P, w); };
  // The spread of the vertex values is measured against the values
  // themselves (an absolute 1e-10 is loose for an RSS of data near 1E-9
  // and tight for one near 1E+9), with a floor far below any RSS of the
  // scaled data for an exact fit. A simplex can shrink onto a point that
  // is no minimum: the search starts again from its best point while that
  // still lowers the RSS.
  dRSS = std::numeric_limits<double>::infinity();
  for (int run = 0; run < 20; ++run) {
    std::vector<std::vector<double>> simplex = Simplex(best);
    std::vector<double> values(K + 1);
    for (std::size_t i = 0; i <= K; ++i)
      values[i] = rss(simplex[i]);
    std::vector<double> found;
    const double v =
        Minimise::Amoeba(simplex, values, rss, kTol * kTol, kMaxIter, kAlpha, kBeta, kGamma, found, lIter, kTol);
    if (run > 0 && !(v < dRSS))
      break;
    const bool bLowered = run == 0 || v < dRSS - 1e-9 * dRSS;
    best = found;
    dRSS = v;
    if (lIter >= kMaxIter || !bLowered)
      break;
  }
  if (pDet)
    *pDet = Determine(xs, ys, n, bFreq, iModel, best, w);
  for (std::size_t j = 0; j < K; ++j)
    dParam[j] = std::ldexp(best[j], -paramExp(j)) + (j < 4 ? shift[j] : 0);
  if (pRSSExp2)
    *pRSSExp2 = 2 * ey;
  else
    dRSS = std::ldexp(dRSS, 2 * ey);
  return true;
}

std::string NLINReport(int iModel, const std::vector<double> &P, double dRSS, std::int32_t n, std::int32_t lIter,
                       const std::string &sDV, const std::string &sIV, int iRSSExp2, const Determination &det) {
  if (iModel != 5 && iModel != 6)
    return "This model cannot be fitted in this version of ORVAK.";
  // Four decimals, or the exponent form where they would show a parameter
  // of data in small or large units as 0.0000 or as hundreds of digits;
  // from 1E+11 on, the decimals that 15 significant digits hold (a
  // midpoint of x near 1E+12 as 1000000000627.19, not 1000000000627.1900
  // with zeros for digits the double does not have).
  auto F4 = [](double v) {
    const double a = std::fabs(v);
    if (std::isfinite(a) && a >= 1e11 && a < 1e15)
      return StrUtil::FormatDecimals(v, std::max(0, 14 - static_cast<int>(std::floor(std::log10(a)))));
    return PrintUtil::DecimalsOrExponent(v, 4);
  };
  // exp(-c*(x - d)) with each sign written once: a negative c gives
  // exp(0.1545*(...)) rather than exp(--0.1545*(...)), a negative d
  // (x + 0.0177) rather than (x - -0.0177).
  auto expTerm = [&](double c, double d) {
    const std::string sC = F4(std::fabs(c)), sD = F4(std::fabs(d));
    const bool bZero = sC == F4(0.0);
    return "exp(" + std::string(c > 0 && !bZero ? "-" : "") + sC + "*(" + sIV + (d < 0 && sD != F4(0.0) ? " + " : " - ") +
           sD + "))";
  };
  auto sigmoid4 = [&](double a, double b, double c) { return sDV + " = " + F4(a) + "/(1 + " + expTerm(b, c) + ")"; };
  std::string sEquation;
  if (iModel == 5)
    sEquation = sigmoid4(P[0], P[1], P[2]);
  else
    sEquation = sDV + " = " + F4(P[0]) + "/(" + F4(P[1]) + " + " + expTerm(P[2], P[3]) + ")";
  const int k = iModel == 5 ? 3 : 4;
  // The RSS is dRSS 2^iRSSExp2, which for data near 1E-200 lies below the
  // smallest double: its logarithms are then taken in two parts.
  const double rss = std::ldexp(dRSS, iRSSExp2);
  const bool bNormal = rss >= DBL_MIN && std::isfinite(rss);
  auto lnOver = [&](double d) {
    return bNormal ? std::log(rss / d) : std::log(dRSS) + iRSSExp2 * std::log(2.0) - std::log(d);
  };
  std::string sRSS;
  if (!std::isfinite(dRSS)) {
    sRSS = "not defined (the model overflows at these values)";
  } else if (dRSS > 0 && !bNormal) {
    const double l10 = lnOver(1.0) / std::log(10.0);
    double e10 = std::floor(l10), m = std::pow(10.0, l10 - e10);
    if (StrUtil::FormatDecimals(m, 4) == "10.0000") {
      m /= 10;
      e10 += 1;
    }
    char buf[32];
    std::snprintf(buf, sizeof buf, "E%+03d", static_cast<int>(e10));
    sRSS = StrUtil::FormatDecimals(m, 4) + buf;
  } else {
    sRSS = dRSS > 0 ? F4(rss) : StrUtil::FormatDecimals(dRSS, 4);
  }
  static const char *const kLetter[] = {"A", "B", "C", "D"};
  auto names = [](const std::vector<int> &v) {
    std::string sNames;
    for (std::size_t i = 0; i < v.size(); ++i)
      sNames += std::string(i == 0 ? "" : (i + 1 == v.size() ? " and " : ", ")) + kLetter[v[i] & 3];
    return sNames;
  };
  if (!det.IsFit()) {
    // A curve flat where the data lie, or one whose parameters can offset
    // each other there (a rise so steep that only one x feels it): the
    // point is no fit, and its likelihood no model's.
    std::vector<int> which = det.flat.empty() ? det.tied : det.flat;
    if (which.empty()) // a tie at the edge of the tolerance: every parameter
      for (int j = 0; j < k; ++j)
        which.push_back(j);
    const std::string sWhy = det.flat.empty() ? "changes of " + names(which) +
                                                    " that offset each other leave the curve the same over the "
                                                    "values of " + sIV
                                              : "the curve does not change with " + names(which) +
                                                    " over the values of " + sIV;
    return "The fit did not converge: where the search ended, " + sWhy + ", so the data do not determine " +
           (which.size() == 1 ? "it" : "them") + ".\r\nGive initial values that put the rise of the curve among " +
           "the values of " + sIV + ", spread over several of them, and run again.\r\n\r\nWhere the search ended " +
           "(no fit):\r\n" + sEquation + "\r\nRSS = " + sRSS;
  }
  std::string s = sEquation + "\r\n\r\n\r\nRSS = " + sRSS;
  if (!std::isfinite(dRSS)) {
    s += "\r\nlnL = " + sRSS + "\r\nAICu = " + sRSS;
  } else if (dRSS > 0) {
    // Near 0 too in their own value (an RSS near n, near (n - k) e^-(n+k)/(n-k-2)).
    s += "\r\nlnL = " + F4(-n * lnOver(n) / 2);
    if (n - k - 2 > 0)
      s += "\r\nAICu = " + F4(lnOver(n - k) + static_cast<double>(n + k) / (n - k - 2));
    else
      s += "\r\nAICu = not defined (n <= k + 2)";
  } else {
    s += "\r\nlnL = not defined (RSS = 0)\r\nAICu = not defined (RSS = 0)";
  }
  if (iModel == 6 && !det.tied.empty()) {
    // The model's own tie: (A/B)/(1 + exp(-C (x - D + ln(B)/C))) for B > 0.
    s += "\r\n\r\nThe data determine the curve but not " + names(det.tied) +
         " apart: multiplying A and B by any number f > 0 and adding ln(f)/C to D gives the same curve, so other "
         "initial values end at other values of " + names(det.tied) + " with the same RSS.";
    if (P[1] > 0 && P[2] != 0 && std::isfinite(P[0] / P[1]) && std::isfinite(std::log(P[1]) / P[2]))
      s += " The curve with its three determined parameters (as Sigmoidal 4):\r\n" +
           sigmoid4(P[0] / P[1], P[2], P[3] - std::log(P[1]) / P[2]);
  }
  if (lIter >= kMaxIter)
    s += "\r\n\r\nThe search stopped after " + std::to_string(kMaxIter) +
         " steps before converging; Run again to continue from these values.";
  return s;
}

} // namespace StatProcNLIN
