#include "stats/mLOWESS.h"

#include "numeric/PrintUtil.h"
#include "platform/Progress.h"
#include "util/ErrHandler.h"
#include "util/StrUtil.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace mLOWESS {

namespace {

// The points in ascending x (stable among equal x) and where each came from.
struct Sorted {
  std::vector<double> x, y;
  std::vector<std::size_t> from;
};

Sorted SortPoints(const std::vector<double> &x, const std::vector<double> &y, std::size_t n, bool bSort) {
  Sorted s;
  s.from.resize(n);
  std::iota(s.from.begin(), s.from.end(), 0);
  if (bSort)
    std::stable_sort(s.from.begin(), s.from.end(), [&](std::size_t a, std::size_t b) { return x[a] < x[b]; });
  s.x.resize(n);
  s.y.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    s.x[i] = x[s.from[i]];
    s.y[i] = y[s.from[i]];
  }
  return s;
}

// The smoothers work on each variable less a value of its own and divided
// by the power of two that brings the largest remainder into [1/2, 1).
// Every step of the smoothers moves with a shift of x or y and scales with
// them, so the results are those of the data as they stand; but sums of
// weighted values that share a large offset (positions near 1E+8) lose the
// digits that tell them apart, and sums of squares and fourth powers of
// large values overflow. The reference is the middle value in x order: a
// remainder of values near it is exact. Data spanning more than a double
// holds keep 0 as their reference.
struct Frame {
  double ref = 0;
  int e = 0;
};

Frame Centre(std::vector<double> &v, double ref) {
  Frame f;
  double m = 0;
  for (double d : v)
    m = std::max(m, std::fabs(d - ref));
  if (std::isfinite(m)) {
    f.ref = ref;
    for (double &d : v)
      d -= ref;
  } else {
    m = 0;
    for (double d : v)
      m = std::max(m, std::fabs(d));
  }
  if (m > 0 && std::isfinite(m))
    std::frexp(m, &f.e);
  for (double &d : v)
    d = std::ldexp(d, -f.e);
  return f;
}

// Values computed in the frame of y back in y's units (with its reference
// when bLevel: fitted values, not residuals); a value beyond the double
// range means the data cannot be smoothed in doubles at all.
void Restore(std::vector<double> &v, const Frame &f, bool bLevel, const char *sSource) {
  for (double &d : v) {
    d = std::ldexp(d, f.e) + (bLevel ? f.ref : 0.0);
    if (!std::isfinite(d))
      ErrHandler::Raise(ErrHandler::errOverflow, sSource,
                        "The fitted values or residuals of these data pass the largest number a double holds (about "
                        "1.8E+308): the y values span too wide a range. Divide them by a power of ten.");
  }
}

// Puts values computed in sorted order back into the caller's order.
void Unsort(const Sorted &s, const std::vector<double> &v, std::vector<double> &out) {
  out.resize(v.size());
  for (std::size_t i = 0; i < v.size(); ++i)
    out[s.from[i]] = v[i];
}

void CheckSizes(const std::vector<double> &x, const std::vector<double> &y, std::int32_t n, const char *sSource) {
  if (n < 0 || static_cast<std::size_t>(n) > x.size() || static_cast<std::size_t>(n) > y.size())
    ErrHandler::Raise(ErrHandler::errSubscript, sSource);
}

std::string Table(const std::vector<double> &x, const std::vector<double> &y, const std::vector<double> &fit,
                  const std::vector<double> &res, const std::vector<double> *w, std::int32_t n, std::int32_t dec) {
  const auto N = static_cast<std::size_t>(n);
  double yRef = 0;
  for (std::size_t i = 0; i < N; ++i)
    yRef = std::max(yRef, std::fabs(y[i]));
  // x, y and the fit in the units of the data: exponent form where the
  // decimals would show 0, the fit and residuals against the size of y (a
  // residual that is 0 but for rounding prints as 0); values that share a
  // large offset keep the digits that tell them apart, in a wider column.
  // The weights lie in 0..1.
  auto part = [N](const std::vector<double> &v) { return std::span<const double>(v.data(), N); };
  const PrintUtil::Column cx = PrintUtil::FigureColumn(part(x), 14, dec), cy = PrintUtil::FigureColumn(part(y), 14, dec),
                          cf = PrintUtil::FigureColumn(part(fit), 14, dec, &yRef),
                          cr = PrintUtil::FigureColumn(part(res), 14, dec, &yRef);
  const std::size_t width = static_cast<std::size_t>(6 + cx.width + cy.width + cf.width + cr.width + (w ? 14 : 0));
  std::string s = "LOWESS output:\r\n\r\n";
  s += std::string(width, '=') + "\r\n";
  s += "Case  " + StrUtil::PadStr("x", cx.width, false) + StrUtil::PadStr("y", cy.width, false) +
       StrUtil::PadStr("PredictedY", cf.width, false) + StrUtil::PadStr("Residual", cr.width, false);
  s += w ? "        Weight\r\n" : "\r\n";
  s += std::string(width, '-') + "\r\n";
  for (std::size_t i = 0; i < N; ++i) {
    s += StrUtil::PadStr(std::to_string(i + 1), 6, true);
    s += cx.Cell(i) + cy.Cell(i) + cf.Cell(i) + cr.Cell(i);
    if (w) // a weight just inside the cut-off is near 0, not 0
      s += PrintUtil::ScaledCell((*w)[i], 14, dec);
    s += "\r\n";
  }
  s += std::string(width, '=') + "\r\n";
  return s;
}

// floor(F n), the small allowance keeping F n = 7.000000000000001 or
// 6.999999999999999 at 7 as the user meant it.
std::int32_t Span(double F, std::int32_t n) { return static_cast<std::int32_t>(std::floor(F * n + 1e-7)); }

// Bisquare weights from the residuals: cmad is six times their median
// absolute value.
void RobustnessWeights(const std::vector<double> &res, std::vector<double> &rw) {
  const std::size_t n = res.size();
  std::vector<double> a(n);
  for (std::size_t i = 0; i < n; ++i)
    a[i] = std::fabs(res[i]);
  std::sort(a.begin(), a.end());
  const std::size_t m1 = n / 2;
  const double cmad = n % 2 == 0 ? 3.0 * (a[m1] + a[n - m1 - 1]) : 6.0 * a[m1];
  const double c9 = 0.999 * cmad, c1 = 0.001 * cmad;
  for (std::size_t i = 0; i < n; ++i) {
    const double r = std::fabs(res[i]);
    if (r <= c1)
      rw[i] = 1.0;
    else if (r <= c9) {
      const double u = r / cmad;
      rw[i] = (1 - u * u) * (1 - u * u);
    } else
      rw[i] = 0.0;
  }
}

} // namespace

void LowessLocalFit(const std::vector<double> &x, const std::vector<double> &y, std::int32_t n, double xs,
                    double &dYs, std::int32_t nleft, std::int32_t nright, std::vector<double> &w, bool bUseRobWeight,
                    const std::vector<double> &dRobWeight, bool &bOk, double dRange) {
  const double h = std::max(xs - x[nleft], x[nright] - xs);
  const double h9 = 0.999 * h, h1 = 0.001 * h;
  double a = 0.0;
  std::int32_t j = nleft;
  for (; j < n; ++j) {
    w[j] = 0.0;
    const double r = std::fabs(x[j] - xs);
    if (r <= h9) {
      if (r <= h1)
        w[j] = 1.0;
      else {
        const double q = r / h;
        w[j] = std::pow(1.0 - q * q * q, 3);
      }
      if (bUseRobWeight)
        w[j] *= dRobWeight[j];
      a += w[j];
    } else if (x[j] > xs) {
      break;
    }
  }
  const std::int32_t nrt = j - 1;
  if (a <= 0.0) {
    bOk = false;
    return;
  }
  bOk = true;
  for (j = nleft; j <= nrt; ++j)
    w[j] /= a;
  if (h > 0.0) {
    a = 0.0;
    for (j = nleft; j <= nrt; ++j)
      a += w[j] * x[j];
    double b = xs - a, c = 0.0;
    for (j = nleft; j <= nrt; ++j)
      c += w[j] * (x[j] - a) * (x[j] - a);
    if (std::sqrt(c) > 0.001 * dRange) {
      b /= c;
      for (j = nleft; j <= nrt; ++j)
        w[j] *= b * (x[j] - a) + 1.0;
    }
  }
  double ys = 0.0;
  for (j = nleft; j <= nrt; ++j)
    ys += w[j] * y[j];
  dYs = ys;
}

bool Lowess(const std::vector<double> &x, const std::vector<double> &y, std::int32_t n, std::vector<double> &dFitted,
            std::vector<double> &dRobWeight, std::vector<double> &dResid, bool bSort, bool bTable, double F,
            std::int32_t NumStep, std::int32_t lNumDec, std::string &sTable, std::optional<double> delta,
            Progress *pProgress) {
  CheckSizes(x, y, n, "Lowess");
  if (n < 2) {
    if (n == 1) {
      dFitted.resize(1);
      dFitted[0] = y[0];
    }
    return false;
  }
  const auto N = static_cast<std::size_t>(n);
  Sorted s = SortPoints(x, y, N, bSort);
  const Frame fx = Centre(s.x, s.x[N / 2]), fy = Centre(s.y, s.y[N / 2]);
  const double dRange = s.x[N - 1] - s.x[0];
  const double dDelta = delta ? std::ldexp(*delta, -fx.e) : dRange / 50.0;
  const std::int32_t ns = std::clamp(Span(F, n), 2, n);

  std::vector<double> fit(N), res(N), rw(N, 1.0), w(N);
  if (pProgress)
    pProgress->SetRange(0, static_cast<std::int64_t>(NumStep) + 1);
  for (std::int32_t iter = 1; iter <= NumStep + 1; ++iter) {
    // Many robustness passes over many points take long: Cancel is heard
    // between passes.
    if (pProgress) {
      pProgress->SetValue(iter - 1);
      if (pProgress->Cancelled())
        ErrHandler::Raise(ErrHandler::errCancel, "Lowess", "Cancelled by the user.");
    }
    std::int32_t nleft = 0, nright = ns - 1, last = -1, i = 0;
    do {
      if (nright < n - 1 && s.x[i] - s.x[nleft] > s.x[nright + 1] - s.x[i]) {
        ++nleft;
        ++nright;
        continue;
      }
      bool bOk = false;
      LowessLocalFit(s.x, s.y, n, s.x[i], fit[i], nleft, nright, w, iter > 1, rw, bOk, dRange);
      if (!bOk)
        fit[i] = s.y[i];
      if (last < i - 1) {
        const double denom = s.x[i] - s.x[last];
        for (std::int32_t j = last + 1; j < i; ++j) {
          const double alpha = (s.x[j] - s.x[last]) / denom;
          fit[j] = alpha * fit[i] + (1.0 - alpha) * fit[last];
        }
      }
      last = i;
      const double cut = s.x[last] + dDelta;
      for (i = last + 1; i < n; ++i) {
        if (s.x[i] > cut)
          break;
        if (s.x[i] == s.x[last]) {
          fit[i] = fit[last];
          last = i;
        }
      }
      i = std::max(last + 1, i - 1);
    } while (last < n - 1);
    for (std::size_t k = 0; k < N; ++k)
      res[k] = s.y[k] - fit[k];
    if (iter > NumStep)
      break;
    RobustnessWeights(res, rw);
  }
  Restore(fit, fy, true, "Lowess");
  Restore(res, fy, false, "Lowess");
  Unsort(s, fit, dFitted);
  Unsort(s, res, dResid);
  if (NumStep > 0)
    Unsort(s, rw, dRobWeight);
  if (bTable)
    sTable = Table(x, y, dFitted, dResid, NumStep > 0 ? &dRobWeight : nullptr, n, lNumDec);
  return true;
}

bool LoessQuadratic(const std::vector<double> &x, const std::vector<double> &y, std::int32_t n,
                    std::vector<double> &dFitted, std::vector<double> &dResid, bool bSort, bool bTable, double F,
                    std::int32_t lNumDec, std::string &sTable) {
  CheckSizes(x, y, n, "LoessQuadratic");
  const auto N = static_cast<std::size_t>(n);
  Sorted s = SortPoints(x, y, N, bSort);
  Frame fy;
  if (N > 0) {
    Centre(s.x, s.x[N / 2]);
    fy = Centre(s.y, s.y[N / 2]);
  }
  // The farthest point of a window gets weight 0, so three points of
  // positive weight need a window of four.
  const std::int32_t k = std::max(Span(F, n), 4);
  std::vector<double> fit(N), res(N), d(N);
  const std::string sNoFit =
      "The local quadratic fit needs more distinct x values in each window: raise F or use the local linear fit.";
  for (std::size_t j = 0; j < N; ++j) {
    const double x0 = s.x[j];
    for (std::size_t i = 0; i < N; ++i)
      d[i] = std::fabs(s.x[i] - x0);
    std::int32_t L = 0, R = n - 1;
    while (R - L + 1 > k) {
      if (d[L] > d[R])
        ++L;
      else if (d[L] < d[R])
        --R;
      else if (R - L - 1 >= k) {
        ++L;
        --R;
      } else {
        break; // dropping both ends would leave fewer than k points
      }
    }
    double dmax = -1.0;
    for (std::int32_t i = L; i <= R; ++i)
      dmax = std::max(dmax, d[i]);
    if (!(dmax > 0.0))
      ErrHandler::Raise(ErrHandler::errDivisionByZero, "LoessQuadratic", sNoFit);
    // Moments about x0, so that the fitted value at x0 is the constant term.
    double S0 = 0, S1 = 0, S2 = 0, S3 = 0, S4 = 0, T0 = 0, T1 = 0, T2 = 0;
    for (std::int32_t i = L; i <= R; ++i) {
      const double q = d[i] / dmax, w = std::pow(1.0 - q * q * q, 3);
      const double u = s.x[i] - x0, yi = s.y[i];
      S0 += w, S1 += w * u, S2 += w * u * u, S3 += w * u * u * u, S4 += w * u * u * u * u;
      T0 += w * yi, T1 += w * u * yi, T2 += w * u * u * yi;
    }
    const double det = S0 * S2 * S4 + 2 * S1 * S2 * S3 - S2 * S2 * S2 - S1 * S1 * S4 - S0 * S3 * S3;
    if (!(std::fabs(det) > 1e-12 * S0 * S2 * S4))
      ErrHandler::Raise(ErrHandler::errDivisionByZero, "LoessQuadratic", sNoFit);
    const double c = (S2 * S3 * T1 + S2 * S4 * T0 + S1 * S3 * T2 - S2 * S2 * T2 - S1 * S4 * T1 - S3 * S3 * T0) / det;
    fit[j] = c;
    res[j] = s.y[j] - c;
  }
  Restore(fit, fy, true, "LoessQuadratic");
  Restore(res, fy, false, "LoessQuadratic");
  Unsort(s, fit, dFitted);
  Unsort(s, res, dResid);
  if (bTable)
    sTable = Table(x, y, dFitted, dResid, nullptr, n, lNumDec);
  return true;
}

} // namespace mLOWESS
