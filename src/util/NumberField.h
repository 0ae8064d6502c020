// What the user types into a number box of a dialog, or answers to a
// question that asks a number, read one way everywhere: the whole text
// (blanks around it allowed) must be one number in the C format within the
// range the box takes. "1e9" is 1000000000; "3.5" is no whole number; a
// number out of range is refused, never wrapped, cut to its first digits or
// taken as 0. A refusal is a sentence that names the box, the range and
// what was typed, for a message box; the dialog then stays open.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace NumberField {

// A whole number from lMin to lMax. Returns "" and sets lValue, or the
// refusal: "<sWhat> must be a whole number from <lMin> to <lMax>; "<text>"
// is not." ("Nothing was typed." for an empty box), lValue untouched.
std::string ReadWhole(std::string_view sText, std::string_view sWhat, std::int64_t lMin, std::int64_t lMax,
                      std::int64_t &lValue);

// The same for a 32-bit box (lMin and lMax within 32 bits).
std::string ReadWhole(std::string_view sText, std::string_view sWhat, std::int32_t lMin, std::int32_t lMax,
                      std::int32_t &lValue);

// A number from dMin to dMax (both finite, ends included): "<sWhat> must
// be a number from <dMin> to <dMax>; ..." as above.
std::string ReadReal(std::string_view sText, std::string_view sWhat, double dMin, double dMax, double &dValue);

// How a typed text is quoted in a refusal: whole when short, else its
// first 40 characters and "..." (a paste of thousands of digits stays a
// readable message).
std::string Quoted(std::string_view sText);

// The end of a refusal after "; ": "\"<text>\" is not." (the text without
// blanks at its ends, quoted as Quoted does), or "nothing was typed."
std::string WhatWasTyped(std::string_view sText);

} // namespace NumberField
