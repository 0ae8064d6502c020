#include "shell/TextNumber.h"

#include "util/ErrHandler.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace TextNumber {

namespace {

std::string_view Trimmed(std::string_view s) {
  const auto b = s.find_first_not_of(" \t");
  if (b == std::string_view::npos)
    return {};
  const auto e = s.find_last_not_of(" \t");
  return s.substr(b, e - b + 1);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Hand-made scanner so that the locale never changes what counts as a
// number and strtod's hexadecimal, "inf" and "nan" forms are refused.
bool Scan(std::string_view s) {
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-'))
    ++i;
  std::size_t digits = 0;
  while (i < s.size() && IsDigit(s[i]))
    ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && IsDigit(s[i]))
      ++i, ++digits;
  }
  if (digits == 0)
    return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
      ++i;
    std::size_t exp = 0;
    while (i < s.size() && IsDigit(s[i]))
      ++i, ++exp;
    if (exp == 0)
      return false;
  }
  return i == s.size();
}

double Whole(std::string_view sText, const std::string &sSource, double dLo, double dHi) {
  const double d = std::nearbyint(ToNumber(sText, sSource)); // default mode: half to even
  if (!(d >= dLo && d <= dHi))
    ErrHandler::Raise(ErrHandler::errOverflow, sSource);
  return d;
}

} // namespace

bool IsNumber(std::string_view sText) { return Scan(Trimmed(sText)); }

double ToNumber(std::string_view sText, const std::string &sSource) {
  const std::string_view t = Trimmed(sText);
  if (!Scan(t))
    ErrHandler::Raise(ErrHandler::errTypeMismatch, sSource);
  const std::string s(t);
  // strtod follows the C locale's "." as long as nobody changed LC_NUMERIC;
  // the program keeps the C locale for numbers throughout.
  const double d = std::strtod(s.c_str(), nullptr);
  if (!std::isfinite(d))
    ErrHandler::Raise(ErrHandler::errOverflow, sSource);
  return d;
}

std::int32_t ToWhole32(std::string_view sText, const std::string &sSource) {
  return static_cast<std::int32_t>(Whole(sText, sSource, std::numeric_limits<std::int32_t>::min(),
                                         std::numeric_limits<std::int32_t>::max()));
}

std::int16_t ToWhole16(std::string_view sText, const std::string &sSource) {
  return static_cast<std::int16_t>(Whole(sText, sSource, -32768.0, 32767.0));
}

std::uint8_t ToByte(std::int64_t n, const std::string &sSource) {
  if (n < 0 || n > 255)
    ErrHandler::Raise(ErrHandler::errOverflow, sSource);
  return static_cast<std::uint8_t>(n);
}

} // namespace TextNumber
