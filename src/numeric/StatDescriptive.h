// Descriptive statistics over numeric arrays. Arrays are indexed from 0 and
// come with a separate count n; items 0 .. n-1 are used. Only the extremes
// live here so far; the rest of the module joins them later.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "util/ErrHandler.h"

namespace StatDescriptive {

namespace detail {
template <class Arr>
void CheckCount(const Arr &x, int32_t n, const char *sRoutine) {
  // Both extremes start from x[0], so an array without items has nothing to
  // start from; a count beyond the array would read past its end.
  if (n < 1 || static_cast<std::size_t>(n) > x.size())
    ErrHandler::Raise(ErrHandler::errSubscript, sRoutine);
}
} // namespace detail

// The largest of x[0..n-1], returned in the item's own type. Only a strictly
// greater item replaces the running maximum, so on ties *lIndex (when given)
// receives the first position. n < 1 or n beyond the array raises error 9.
template <class Arr>
auto MaxOfArray(const Arr &x, int32_t n, int32_t *lIndex = nullptr)
    -> std::remove_cvref_t<decltype(x[0])> {
  detail::CheckCount(x, n, "MaxOfArray");
  std::remove_cvref_t<decltype(x[0])> m = x[0];
  int32_t pos = 0;
  for (int32_t i = 0; i < n; ++i) {
    if (x[i] > m) {
      m = x[i];
      pos = i;
    }
  }
  if (lIndex)
    *lIndex = pos;
  return m;
}

// The smallest of x[0..n-1] as a double (the running minimum is held as a
// double from the start); ties keep the first position.
template <class Arr>
double MinOfArray(const Arr &x, int32_t n, int32_t *lIndex = nullptr) {
  detail::CheckCount(x, n, "MinOfArray");
  double m = static_cast<double>(x[0]);
  int32_t pos = 0;
  for (int32_t i = 0; i < n; ++i) {
    if (static_cast<double>(x[i]) < m) {
      m = static_cast<double>(x[i]);
      pos = i;
    }
  }
  if (lIndex)
    *lIndex = pos;
  return m;
}

} // namespace StatDescriptive
