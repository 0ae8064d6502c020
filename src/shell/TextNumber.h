// Whole numbers typed into dialog boxes. A box's text is read as a decimal
// number (blanks around it allowed, optional sign, decimals and exponent,
// always with "." as the decimal point) and rounded to the nearest whole
// number, an exact half to the even neighbour: "12.7" gives 13, "12.5"
// gives 12, "2.5" gives 2.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace TextNumber {

// True when the whole text, blanks trimmed, is one decimal number.
bool IsNumber(std::string_view sText);

// The text's number; error 13 (type mismatch) when it is not one.
double ToNumber(std::string_view sText, const std::string &sSource);

// The number rounded half to even, checked against the range of the
// target: error 13 for a text that is no number, error 6 (overflow) for a
// value outside the range.
std::int32_t ToWhole32(std::string_view sText, const std::string &sSource);
std::int16_t ToWhole16(std::string_view sText, const std::string &sSource);

// A whole number stored in an 8-bit unsigned field: error 6 outside 0..255.
std::uint8_t ToByte(std::int64_t n, const std::string &sSource);

} // namespace TextNumber
