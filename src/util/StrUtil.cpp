#include "util/StrUtil.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "util/ErrHandler.h"

namespace StrUtil {

namespace {

// A finite double as its 15 significant decimal digits d0.d1...d14 x 10^exp
// (the precision at which every double prints back unchanged in a report).
struct Dec15 {
  char dig[15];
  int exp = 0;
  bool neg = false;
};

Dec15 ToDec15(double d) {
  // to_chars is locale-independent: the GUI sets the user's locale, which
  // could otherwise turn the point of printf output into a comma.
  char buf[40];
  auto res = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::scientific, 14);
  Dec15 r;
  const char *p = buf;
  if (*p == '-') {
    r.neg = true;
    ++p;
  }
  int n = 0;
  for (; p < res.ptr && *p != 'e'; ++p)
    if (*p >= '0' && *p <= '9' && n < 15)
      r.dig[n++] = *p;
  while (n < 15)
    r.dig[n++] = '0';
  if (p < res.ptr && *p == 'e') {
    ++p;
    const bool negExp = (*p == '-');
    if (*p == '-' || *p == '+')
      ++p;
    int e = 0;
    std::from_chars(p, res.ptr, e);
    r.exp = negExp ? -e : e;
  }
  return r;
}

const char *NonFiniteText(double d) {
  if (std::isnan(d))
    return "NaN";
  return d > 0 ? "Inf" : "-Inf";
}

std::string_view TrimBlanks(std::string_view s) {
  const auto first = s.find_first_not_of(' ');
  if (first == std::string_view::npos)
    return {};
  const auto last = s.find_last_not_of(' ');
  return s.substr(first, last - first + 1);
}

// Halves to the even neighbour, independent of the floating-point rounding
// mode that some library might have changed.
double RoundHalfEven(double d) {
  const double f = std::floor(d);
  const double diff = d - f;
  if (diff > 0.5)
    return f + 1.0;
  if (diff == 0.5 && std::fmod(f, 2.0) != 0.0)
    return f + 1.0;
  return f;
}

} // namespace

// ---- Report cells -------------------------------------------------------

std::string PadStr(std::string_view sText, int iWidth, bool bLeft) {
  if (iWidth < 0)
    ErrHandler::Raise(ErrHandler::errInvalidArgument, "PadStr");
  std::string s(static_cast<std::size_t>(iWidth), ' ');
  const std::size_t n = std::min(sText.size(), s.size());
  const std::size_t at = bLeft ? 0 : s.size() - n;
  std::memcpy(s.data() + at, sText.data(), n);
  return s;
}

std::string FormatGeneral(double d) {
  if (!std::isfinite(d))
    return NonFiniteText(d);
  if (d == 0.0)
    return "0";
  const Dec15 r = ToDec15(d);
  int nd = 15;
  while (nd > 1 && r.dig[nd - 1] == '0')
    --nd;
  std::string s = r.neg ? "-" : "";
  if (r.exp >= 15 || r.exp < -4) {
    s += r.dig[0];
    if (nd > 1) {
      s += '.';
      s.append(r.dig + 1, nd - 1);
    }
    s += 'E';
    s += r.exp < 0 ? '-' : '+';
    const int a = std::abs(r.exp);
    if (a < 10)
      s += '0';
    s += std::to_string(a);
  } else if (r.exp >= 0) {
    const int nInt = r.exp + 1;
    if (nd <= nInt) {
      s.append(r.dig, nd);
      s.append(nInt - nd, '0');
    } else {
      s.append(r.dig, nInt);
      s += '.';
      s.append(r.dig + nInt, nd - nInt);
    }
  } else {
    s += "0.";
    s.append(-r.exp - 1, '0');
    s.append(r.dig, nd);
  }
  return s;
}

std::string FormatDecimals(double vNumber, int32_t lNumDec) {
  if (lNumDec < 0)
    ErrHandler::Raise(ErrHandler::errInvalidArgument, "FormatDecimals");
  if (!std::isfinite(vNumber))
    return NonFiniteText(vNumber);

  if (lNumDec == 0) {
    const double r = RoundHalfEven(vNumber);
    if (r < -9223372036854775808.0 || r >= 9223372036854775808.0)
      ErrHandler::Raise(ErrHandler::errOverflow, "FormatDecimals");
    return std::to_string(static_cast<int64_t>(r));
  }

  // Round the decimal digits as written (15 significant digits), so that
  // 2.675 - stored a hair below - still reads 2.68 in a report, as it does
  // in every other view of the number.
  const Dec15 r = ToDec15(vNumber);
  const int64_t keep = static_cast<int64_t>(r.exp) + lNumDec + 1; // digits at or above 10^-lNumDec
  std::string m;                                                   // the value in units of 10^-lNumDec
  if (keep > 0) {
    m.assign(r.dig, static_cast<std::size_t>(std::min<int64_t>(keep, 15)));
    if (keep > 15)
      m.append(static_cast<std::size_t>(keep - 15), '0');
  }
  if (keep >= 0 && keep < 15 && r.dig[keep] >= '5') {
    int64_t i = static_cast<int64_t>(m.size()) - 1;
    while (i >= 0 && m[i] == '9')
      m[i--] = '0';
    if (i >= 0)
      ++m[i];
    else
      m.insert(m.begin(), '1');
  }
  const auto nz = m.find_first_not_of('0');
  const bool isZero = (nz == std::string::npos);
  m.erase(0, isZero ? m.size() : nz);
  if (m.size() < static_cast<std::size_t>(lNumDec) + 1)
    m.insert(0, static_cast<std::size_t>(lNumDec) + 1 - m.size(), '0');
  const std::size_t nInt = m.size() - static_cast<std::size_t>(lNumDec);
  std::string s;
  s.reserve(m.size() + 2);
  if (r.neg && !isZero)
    s += '-';
  s.append(m, 0, nInt);
  s += '.';
  s.append(m, nInt, std::string::npos);
  return s;
}

std::string FormatNumWidth(double vNumber, int32_t lWidth, int32_t lNumDec) {
  if (lWidth < 0)
    ErrHandler::Raise(ErrHandler::errInvalidArgument, "FormatNumWidth");
  return PadStr(FormatDecimals(vNumber, lNumDec), lWidth, false);
}

std::string FormatIntWidth(int64_t lValue, int iWidth) {
  if (iWidth < 0)
    ErrHandler::Raise(ErrHandler::errInvalidArgument, "FormatIntWidth");
  return PadStr(std::to_string(lValue), iWidth, false);
}

std::string WrapText(std::string_view sText, int32_t lWidth) {
  const std::string_view t = TrimBlanks(sText);
  if (t.empty())
    return {};
  std::vector<std::string_view> words;
  for (std::size_t start = 0;;) {
    const auto p = t.find(' ', start);
    if (p == std::string_view::npos) {
      words.push_back(t.substr(start));
      break;
    }
    words.push_back(t.substr(start, p - start));
    start = p + 1;
  }
  std::string s;
  s.reserve(t.size() + t.size() / 4 + 8);
  int64_t run = 0;
  const std::size_t last = words.size() - 1;
  for (std::size_t i = 0; i < last; ++i) {
    s.append(words[i]);
    s += ' ';
    run += static_cast<int64_t>(words[i].size()) + 1;
    if (static_cast<int64_t>(words[i + 1].size()) + run > lWidth) {
      s += "\r\n";
      run = 0;
    }
  }
  s.append(words[last]);
  if (static_cast<int64_t>(words[last].size()) + run > lWidth)
    s += "\r\n";
  s += "  ";
  return s;
}

int32_t MaxStrLen(const std::vector<std::string> &sArr, int32_t lNum) {
  if (sArr.empty() || (lNum > 0 && static_cast<std::size_t>(lNum) > sArr.size()))
    ErrHandler::Raise(ErrHandler::errSubscript, "MaxStrLen");
  std::size_t m = sArr[0].size();
  for (int32_t i = 1; i < lNum; ++i)
    m = std::max(m, sArr[i].size());
  return static_cast<int32_t>(m);
}

int GetMatMaxWidth(const std::vector<std::vector<double>> &dMat, int32_t lNum) {
  if (lNum < 2 || dMat.size() < static_cast<std::size_t>(lNum))
    ErrHandler::Raise(ErrHandler::errSubscript, "GetMatMaxWidth");
  double m = dMat[1].at(0);
  for (int32_t i = 1; i < lNum; ++i) {
    if (dMat[i].size() < static_cast<std::size_t>(i))
      ErrHandler::Raise(ErrHandler::errSubscript, "GetMatMaxWidth");
    for (int32_t j = 0; j < i; ++j)
      m = std::max(m, dMat[i][j]);
  }
  return static_cast<int>(FormatDecimals(m, 0).size());
}

bool ReadNumber(std::string_view sText, double &vValue) {
  const auto b = sText.find_first_not_of(" \t\r\n"), e = sText.find_last_not_of(" \t\r\n");
  if (b == std::string_view::npos) return false;
  const char *first = sText.data() + b, *last = sText.data() + e + 1;
  if (*first == '+') ++first;
  double d = 0;
  const auto r = std::from_chars(first, last, d);
  if (r.ec != std::errc() || r.ptr != last || !std::isfinite(d)) return false;
  vValue = d;
  return true;
}

} // namespace StrUtil
