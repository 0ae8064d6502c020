#include "util/NumberField.h"

#include "util/StrUtil.h"

#include <cctype>
#include <cmath>

namespace NumberField {

namespace {

// What was typed, as the sentence after the range.
std::string Given(std::string_view sText) {
  std::string s = WhatWasTyped(sText);
  s[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
  return s;
}

std::string Refusal(std::string_view sWhat, const std::string &sKind, const std::string &sMin,
                    const std::string &sMax, std::string_view sText) {
  return std::string(sWhat) + " must be " + sKind + " from " + sMin + " to " + sMax + "; " + Given(sText);
}

} // namespace

std::string WhatWasTyped(std::string_view sText) {
  const auto b = sText.find_first_not_of(" \t\r\n");
  if (b == std::string_view::npos) return "nothing was typed.";
  const auto e = sText.find_last_not_of(" \t\r\n");
  return Quoted(sText.substr(b, e - b + 1)) + " is not.";
}

std::string Quoted(std::string_view sText) {
  constexpr std::size_t kShown = 40;
  if (sText.size() <= kShown) return "\"" + std::string(sText) + "\"";
  // Cut at a character boundary of UTF-8 text.
  std::size_t n = kShown;
  while (n > 0 && (static_cast<unsigned char>(sText[n]) & 0xC0) == 0x80) --n;
  return "\"" + std::string(sText.substr(0, n)) + "...\"";
}

std::string ReadWhole(std::string_view sText, std::string_view sWhat, std::int64_t lMin, std::int64_t lMax,
                      std::int64_t &lValue) {
  double d = 0;
  // Every 64-bit bound the boxes use is far inside the 2^53 doubles hold
  // exactly, so the comparison with the bounds is exact.
  if (StrUtil::ReadNumber(sText, d) && d == std::floor(d) && d >= static_cast<double>(lMin) &&
      d <= static_cast<double>(lMax)) {
    lValue = static_cast<std::int64_t>(d);
    return {};
  }
  return Refusal(sWhat, "a whole number", std::to_string(lMin), std::to_string(lMax), sText);
}

std::string ReadWhole(std::string_view sText, std::string_view sWhat, std::int32_t lMin, std::int32_t lMax,
                      std::int32_t &lValue) {
  std::int64_t v = 0;
  std::string sWhy = ReadWhole(sText, sWhat, static_cast<std::int64_t>(lMin), static_cast<std::int64_t>(lMax), v);
  if (sWhy.empty()) lValue = static_cast<std::int32_t>(v);
  return sWhy;
}

std::string ReadReal(std::string_view sText, std::string_view sWhat, double dMin, double dMax, double &dValue) {
  double d = 0;
  if (StrUtil::ReadNumber(sText, d) && d >= dMin && d <= dMax) {
    dValue = d == 0 ? 0.0 : d; // no "-0" from "-0"
    return {};
  }
  return Refusal(sWhat, "a number", StrUtil::FormatGeneral(dMin), StrUtil::FormatGeneral(dMax), sText);
}

} // namespace NumberField
