#include "numeric/PrintUtil.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>

#include "util/ErrHandler.h"
#include "util/StrUtil.h"

namespace PrintUtil::detail {

bool MomentsCore(std::span<const double> x, double &dMean, double &dSD, double &dSkew, double &dKurt) {
  const int64_t n = static_cast<int64_t>(x.size());
  if (n == 0)
    ErrHandler::Raise(ErrHandler::errDivisionByZero, "Moments");
  if (n == 1) {
    dMean = x[0];
    dSD = dSkew = dKurt = 0;
    return true;
  }
  // The deviations as StatDescriptive::Centre takes them: values that share
  // a large offset keep their spread and shape.
  const StatDescriptive::Centre c = StatDescriptive::detail::CentreCore(x);
  dMean = c.Mean();
  double s2 = 0, s3 = 0, s4 = 0, a3 = 0, big = 0;
  for (double v : x) {
    const double d = c.Dev(v), d2 = d * d;
    s2 += d2;
    s3 += d2 * d;
    s4 += d2 * d2;
    a3 += d2 * std::fabs(d);
    big = std::max(big, std::fabs(v));
  }
  const double var = s2 / static_cast<double>(n - 1);
  dSD = std::sqrt(var);
  // The skewness estimator needs three values, the kurtosis estimator
  // four; both need a spread. Where undefined they are 0 (callers print NA).
  dSkew = dKurt = 0;
  if (n > 2 && var != 0) {
    // The count factors as doubles: exact far beyond any sample size.
    const double nn = static_cast<double>(n), eps = DBL_EPSILON;
    // A skewness within the rounding error of the values it comes from is
    // 0: the doubles of an evenly spaced sample of typed decimals ({3.7,
    // 4.1, 4.5}) are not quite symmetric, and their skewness of 4E-15 is no
    // figure of the data. Each deviation is off by up to dDev (the storing
    // of the values and of their mean), the sum of cubes by its rounding.
    const double dDev = 2 * eps * big;
    const double kSkew = nn / ((nn - 1) * (nn - 2));
    const double sd3 = dSD * dSD * dSD;
    dSkew = kSkew * s3 / sd3;
    const double dS3 = 3 * dDev * s2 + (nn + 2) * eps * a3;
    if (std::fabs(dSkew) <= 2 * kSkew * dS3 / sd3)
      dSkew = 0;
    if (n > 3)
      dKurt = nn * (nn + 1) / ((nn - 1) * (nn - 2) * (nn - 3)) * s4 / (var * var) -
              3 * (nn - 1) * (nn - 1) / ((nn - 2) * (nn - 3));
  }
  return true;
}

} // namespace PrintUtil::detail

namespace PrintUtil {

namespace {

std::string Pad(const std::string &s, int lWidth) {
  return std::string(static_cast<std::size_t>(std::max(1, lWidth - static_cast<int>(s.size()))), ' ') + s;
}

// s, the text of dValue, right-aligned in lWidth characters with at least
// one blank before it: exponent form with fewer decimals while it is wider.
std::string FitCell(std::string s, double dValue, int lWidth, int lNumDec) {
  for (int d = lNumDec; static_cast<int>(s.size()) >= lWidth && d >= 0 && std::isfinite(dValue); --d) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*E", d, dValue);
    s = buf;
  }
  return Pad(s, lWidth);
}

} // namespace

std::string NumCell(double dValue, int lWidth, int lNumDec) {
  return FitCell(StrUtil::FormatDecimals(dValue, lNumDec), dValue, lWidth, lNumDec);
}

std::string DecimalsOrExponent(double dValue, int lNumDec) {
  const std::string s = StrUtil::FormatDecimals(dValue, lNumDec);
  const bool bShown = s.find_first_of("123456789") != std::string::npos;
  if (dValue == 0.0 || !std::isfinite(dValue) || (bShown && std::fabs(dValue) < 1e15))
    return s;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*E", std::max(lNumDec, 0), dValue);
  return buf;
}

namespace {

// dMant 2^iExp2 in exponent form with lNumDec decimals, fewer while the
// cell leaves no blank before it; from its logarithm where it lies beyond
// the range of a double.
std::string ExponentCell(double dMant, int iExp2, int lWidth, int lNumDec) {
  const double v = std::ldexp(dMant, iExp2);
  if (dMant == 0.0 || !std::isfinite(dMant) || (std::isfinite(v) && std::fabs(v) >= DBL_MIN)) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*E", std::max(lNumDec, 0), v);
    return FitCell(buf, v, lWidth, lNumDec);
  }
  const double l10 = std::log10(std::fabs(dMant)) + iExp2 * std::log10(2.0);
  std::string s;
  for (int d = std::max(lNumDec, 0); d >= 0; --d) {
    double e10 = std::floor(l10);
    const double m = std::pow(10.0, l10 - e10);
    std::string sM = StrUtil::FormatDecimals(m, d);
    if (sM.rfind("10", 0) == 0) { // 9.99996 rounds up to 10.0000
      e10 += 1;
      sM = StrUtil::FormatDecimals(m / 10, d);
    }
    char buf[32];
    std::snprintf(buf, sizeof buf, "E%+03d", static_cast<int>(e10));
    s = (dMant < 0 ? "-" : "") + sM + buf;
    if (static_cast<int>(s.size()) < lWidth)
      break;
  }
  return Pad(s, lWidth);
}

// Whether lNumDec decimals show dRef 2^iExp2: not 0 when rounded, and
// below 1E+15, where DecimalsOrExponent keeps them.
bool DecimalsShow(double dRefMant, int iExp2, int lNumDec) {
  const double r = std::ldexp(dRefMant, iExp2);
  if (!std::isfinite(r) || std::fabs(r) >= 1e15)
    return false;
  return StrUtil::FormatDecimals(r, lNumDec).find_first_of("123456789") != std::string::npos;
}

// Whether dMant 2^iExp2 is written with lNumDec decimals in a column whose
// size is dRefMant 2^iExp2: where they show the size, and either show the
// figure or it lies within the rounding of the column's figures (2^-40 of
// its size, a few thousand units in the last place of its largest), where
// 0 is what it is.
bool FixedOf(double dMant, double dRefMant, int iExp2, int lNumDec) {
  if (!DecimalsShow(dRefMant, iExp2, lNumDec))
    return false;
  return std::fabs(dMant) <= std::ldexp(std::fabs(dRefMant), -40) || DecimalsShow(dMant, iExp2, lNumDec);
}

} // namespace

std::string ScaledCellOf(double dMant, double dRefMant, int iExp2, int lWidth, int lNumDec) {
  const double v = std::ldexp(dMant, iExp2);
  if (dMant == 0.0 || !std::isfinite(dMant) || (std::isfinite(v) && FixedOf(dMant, dRefMant, iExp2, lNumDec)))
    return NumCell(v, lWidth, lNumDec);
  return ExponentCell(dMant, iExp2, lWidth, lNumDec);
}

std::string ScaledCell(double dMant, int iExp2, int lWidth, int lNumDec) {
  return ScaledCellOf(dMant, dMant, iExp2, lWidth, lNumDec);
}

std::string ScaledCellOf(double dValue, double dRef, int lWidth, int lNumDec) {
  return ScaledCellOf(dValue, dRef, 0, lWidth, lNumDec);
}

std::string ScaledCell(double dValue, int lWidth, int lNumDec) {
  return ScaledCellOf(dValue, dValue, 0, lWidth, lNumDec);
}

namespace {

std::string Exponent(double v, int lNumDec) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*E", lNumDec, v);
  return buf;
}

// Whether lNumDec decimals show fewer than lMinSig significant digits of
// dValue, a figure that is not 0 (the digits from its first non-zero one).
bool FewDigits(double dValue, int lNumDec, int lMinSig) {
  if (dValue == 0.0 || !std::isfinite(dValue))
    return false;
  const std::string s = StrUtil::FormatDecimals(dValue, lNumDec);
  const std::size_t first = s.find_first_of("123456789");
  if (first == std::string::npos)
    return true;
  const auto n = std::count_if(s.begin() + static_cast<std::ptrdiff_t>(first), s.end(),
                               [](char c) { return c >= '0' && c <= '9'; });
  return n < lMinSig;
}

} // namespace

std::string DigitsCell(double dValue, int lWidth, int lNumDec, int lMinSig) {
  if (!FewDigits(dValue, lNumDec, lMinSig))
    return ScaledCell(dValue, lWidth, lNumDec);
  return ExponentCell(dValue, 0, lWidth, lNumDec);
}

namespace {

// The smallest normal double as reports write the bound of a P value.
constexpr const char *kPBound = "2.2E-308";

} // namespace

bool PBelowRange(double dP) { return dP >= 0 && dP < DBL_MIN; }

std::string PCell(double dP, int lWidth, int lNumDec) {
  if (!PBelowRange(dP))
    return ScaledCell(dP, lWidth, lNumDec);
  const std::string sForm[] = {std::string("< ") + kPBound, std::string("<") + kPBound, "<2E-308"};
  for (const std::string &s : sForm)
    if (static_cast<int>(s.size()) < lWidth)
      return Pad(s, lWidth);
  return Pad(sForm[2], lWidth);
}

std::string Field(double dValue, int lWidth, int lNumDec) {
  const std::string s = DecimalsOrExponent(dValue, lNumDec);
  return std::string(static_cast<std::size_t>(std::max(0, lWidth - static_cast<int>(s.size()))), ' ') + s;
}

std::string DigitsField(double dValue, int lWidth, int lNumDec, int lMinSig) {
  if (!FewDigits(dValue, lNumDec, lMinSig))
    return Field(dValue, lWidth, lNumDec);
  const std::string s = Exponent(dValue, std::max(lNumDec, 0));
  return std::string(static_cast<std::size_t>(std::max(0, lWidth - static_cast<int>(s.size()))), ' ') + s;
}

std::string PField(double dP, int lWidth, int lNumDec) {
  if (!PBelowRange(dP))
    return Field(dP, lWidth, lNumDec);
  const std::string s = std::string("< ") + kPBound;
  return std::string(static_cast<std::size_t>(std::max(0, lWidth - static_cast<int>(s.size()))), ' ') + s;
}

std::string PClause(const std::string &sName, double dP, int lNumDec, int lWidth) {
  if (PBelowRange(dP))
    return sName + " < " + (lWidth > 0 ? Pad(kPBound, lWidth) : std::string(kPBound));
  return sName + " = " + (lWidth > 0 ? ScaledCell(dP, lWidth, lNumDec) : DecimalsOrExponent(dP, lNumDec));
}

std::string Column::Cell(std::size_t i) const { return Pad(text[i], width); }

namespace {

std::string Unpadded(const std::string &s) { return s.substr(std::min(s.find_first_not_of(' '), s.size())); }

} // namespace

Column FigureColumn(std::span<const double> v, int lWidth, int lNumDec, const double *pRef) {
  const std::size_t n = v.size();
  const int d = std::max(lNumDec, 0);
  Column c;
  c.width = lWidth;
  // Whether the decimals show a figure (as ScaledCellOf decides), and the
  // text that tells it from its neighbours: its decimals where they show
  // it, else its first 15 significant digits.
  std::vector<char> bFixed(n);
  std::vector<std::string> sKey(n);
  for (std::size_t i = 0; i < n; ++i) {
    c.text.push_back(Unpadded(pRef ? ScaledCellOf(v[i], *pRef, lWidth, d) : ScaledCell(v[i], lWidth, d)));
    const double ref = pRef ? *pRef : v[i];
    bFixed[i] = v[i] == 0.0 || !std::isfinite(v[i]) || (std::fabs(v[i]) < 1e15 && FixedOf(v[i], ref, 0, d));
    sKey[i] = bFixed[i] ? StrUtil::FormatDecimals(v[i], d) : Exponent(v[i], 14);
  }
  // Rounding keeps the order of the values, so neighbours in that order
  // are the pairs to look at.
  std::vector<std::size_t> order;
  for (std::size_t i = 0; i < n; ++i)
    if (!std::isnan(v[i]))
      order.push_back(i);
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return v[a] < v[b]; });
  auto apart = [&](const std::vector<std::string> &text, bool bExponentOnly) {
    for (std::size_t k = 1; k < order.size(); ++k) {
      const std::size_t a = order[k - 1], b = order[k];
      if (bExponentOnly && (bFixed[a] || bFixed[b]))
        continue;
      if (sKey[a] != sKey[b] && text[a] == text[b])
        return false;
    }
    return true;
  };
  if (apart(c.text, false)) {
    for (const std::string &s : c.text)
      c.width = std::max(c.width, static_cast<int>(s.size()) + (s.size() >= static_cast<std::size_t>(lWidth)));
    return c;
  }
  // The decimals that 15 significant digits hold for every figure the
  // decimals show (2 for 1000000000000.23): more would only be zeros.
  int dFixed = d;
  for (std::size_t i = 0; i < n; ++i)
    if (bFixed[i] && v[i] != 0.0 && std::isfinite(v[i]))
      dFixed = std::min(dFixed, std::max(0, 14 - static_cast<int>(std::floor(std::log10(std::fabs(v[i]))))));
  for (int e = d; e <= 14; ++e) {
    for (std::size_t i = 0; i < n; ++i)
      c.text[i] = bFixed[i] ? StrUtil::FormatDecimals(v[i], dFixed) : Exponent(v[i], e);
    if (apart(c.text, true))
      break;
  }
  for (const std::string &s : c.text)
    c.width = std::max(c.width, static_cast<int>(s.size()) + 1);
  return c;
}

Column FullFigureColumn(std::span<const double> v, int lWidth, int lNumDec, const double *pRef) {
  Column c = FigureColumn(v, lWidth, lNumDec, pRef);
  if (std::none_of(c.text.begin(), c.text.end(), [](const std::string &s) { return s.find('E') != s.npos; }))
    return c;
  // "-1.2345E-100" and a blank: the widest exponent form of lNumDec decimals.
  return FigureColumn(v, std::max(lWidth, std::max(lNumDec, 0) + 9), lNumDec, pRef);
}

} // namespace PrintUtil
