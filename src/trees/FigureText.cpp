#include "trees/FigureText.h"

#include "util/StrUtil.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fmt/format.h>

namespace FigureText {

int ShownDigits(double v, int nDec) {
  const std::string s = StrUtil::FormatDecimals(v, nDec);
  const std::size_t first = s.find_first_of("123456789");
  if (first == std::string::npos)
    return 0;
  return static_cast<int>(std::count_if(s.begin() + static_cast<std::ptrdiff_t>(first), s.end(),
                                        [](char c) { return c >= '0' && c <= '9'; }));
}

std::string Exponent(double v, int nSig) { return fmt::format("{:.{}E}", v, std::max(nSig, 1) - 1); }

std::string Fixed(double v, int nDec, int minSig) {
  if (std::isfinite(v) && v != 0 && ShownDigits(v, nDec) < minSig)
    return Exponent(v, 6);
  return StrUtil::FormatDecimals(v, nDec);
}

std::vector<std::string> Figures(const std::vector<double> &v, int nDec, int minSig) {
  const bool bExp = std::any_of(v.begin(), v.end(), [&](double x) {
    return std::isfinite(x) && x != 0 && ShownDigits(x, nDec) < minSig;
  });
  std::vector<std::string> out;
  for (double x : v)
    out.push_back(bExp && std::isfinite(x) ? Exponent(x, 6) : StrUtil::FormatDecimals(x, nDec));
  return out;
}

std::vector<std::string> FiguresApart(const std::vector<double> &v, int nDec, int minSig) {
  std::vector<std::string> out = Figures(v, nDec, minSig);
  const bool bExp = std::any_of(out.begin(), out.end(), [](const std::string &t) { return t.find('E') != t.npos; });
  auto apart = [&] {
    for (std::size_t i = 0; i < v.size(); ++i)
      for (std::size_t j = i + 1; j < v.size(); ++j)
        if (out[i] == out[j] && v[i] != v[j] && Exponent(v[i], 15) != Exponent(v[j], 15))
          return false;
    return true;
  };
  // At 15 significant digits (exponent form) or 15 more decimals every
  // value that differs in those shows it.
  for (int more = 1; more <= 15 && !apart(); ++more)
    for (std::size_t i = 0; i < v.size(); ++i)
      if (std::isfinite(v[i]))
        out[i] = bExp ? Exponent(v[i], std::min(6 + more, 15)) : StrUtil::FormatDecimals(v[i], nDec + more);
  return out;
}

std::string Cell(const std::string &sText, int iWidth) {
  if (static_cast<int>(sText.size()) >= iWidth)
    return " " + sText;
  return std::string(static_cast<std::size_t>(iWidth) - sText.size(), ' ') + sText;
}

std::string Column(double v, int iWidth, int nDec, int minSig) { return Cell(Fixed(v, nDec, minSig), iWidth); }

int DecimalsFor(const std::vector<double> &v, int nDec, int minSig) {
  int d = nDec;
  for (double x : v) {
    if (!std::isfinite(x) || x == 0)
      continue;
    const int need = minSig - 1 - static_cast<int>(std::floor(std::log10(std::fabs(x))));
    d = std::max(d, std::min(need, 40));
  }
  return d;
}

int ScaleDecimals(const std::vector<double> &v, int nDec, int nMin, int nSig) {
  double largest = 0;
  for (double x : v)
    if (std::isfinite(x))
      largest = std::max(largest, std::fabs(x));
  return ShownDigits(largest, nDec) < nMin ? DecimalsFor({largest}, nDec, nSig) : nDec;
}

int WrittenDecimals(double v) {
  if (!std::isfinite(v))
    return -1;
  if (v == 0)
    return 0;
  // The shortest round trip in exponent form: "9.418803897e-07".
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
  const std::string s(buf, r.ptr);
  const std::size_t e = s.find('e');
  const int nSig = static_cast<int>(std::count_if(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(e),
                                                  [](char c) { return c >= '0' && c <= '9'; }));
  const int exp10 = std::stoi(s.substr(e + 1));
  return std::max(0, nSig - 1 - exp10);
}

} // namespace FigureText
