#include "numeric/MathOnly.h"

#include <limits>

namespace MathOnly {

int32_t CeilingInt(double x) {
  const double f = std::floor(x);
  // The floor must fit, and so must the ceiling when it is one more.
  if (!(f >= -2147483648.0 && f <= 2147483647.0))
    ErrHandler::Raise(ErrHandler::errOverflow, "CeilingInt");
  const auto lFloor = static_cast<int32_t>(f);
  if (f == x)
    return lFloor;
  if (lFloor == std::numeric_limits<int32_t>::max())
    ErrHandler::Raise(ErrHandler::errOverflow, "CeilingInt");
  return lFloor + 1;
}

std::vector<int32_t> MixedRadixDigits(int32_t lValue, const std::vector<int32_t> &lPlace, int32_t n) {
  if (n < 1 || lPlace.size() < static_cast<size_t>(n))
    ErrHandler::Raise(ErrHandler::errSubscript, "MixedRadixDigits");
  std::vector<int32_t> digits(static_cast<size_t>(n));
  int32_t v = lValue;
  for (int32_t i = 0; i + 1 < n; ++i) {
    const int32_t p = lPlace[static_cast<size_t>(i)];
    if (p == 0)
      ErrHandler::Raise(ErrHandler::errDivisionByZero, "MixedRadixDigits");
    if (p == -1 && v == std::numeric_limits<int32_t>::min())
      ErrHandler::Raise(ErrHandler::errOverflow, "MixedRadixDigits");
    digits[static_cast<size_t>(i)] = v / p; // C++ truncates toward zero
    v = v % p;                              // and keeps the sign of v
  }
  const int32_t last = lPlace[static_cast<size_t>(n - 1)];
  digits[static_cast<size_t>(n - 1)] =
      CeilingInt(Div(static_cast<double>(v), static_cast<double>(last), "MixedRadixDigits"));
  return digits;
}

double Div(double num, double den, const char *sSource) {
  if (den == 0.0)
    ErrHandler::Raise(num == 0.0 ? ErrHandler::errOverflow : ErrHandler::errDivisionByZero, sSource);
  return Finite(num / den, sSource);
}

double Ln(double x, const char *sSource) {
  if (!(x > 0.0))
    ErrHandler::Raise(ErrHandler::errInvalidArgument, sSource);
  return Finite(std::log(x), sSource);
}

double Exp(double x, const char *sSource) { return Finite(std::exp(x), sSource); }

double Sqrt(double x, const char *sSource) {
  if (!(x >= 0.0))
    ErrHandler::Raise(ErrHandler::errInvalidArgument, sSource);
  return std::sqrt(x);
}

double Finite(double x, const char *sSource) {
  if (!std::isfinite(x))
    ErrHandler::Raise(ErrHandler::errOverflow, sSource);
  return x;
}

} // namespace MathOnly
