// Counts and lengths typed into the random-sequence dialogs. A text is
// read as far as it spells a number ("12", "1e3", "12.7 nt") and rounded
// to the nearest whole number, halves to the even one.
#pragma once

#include <cstdint>
#include <string>

namespace TypedCount {

// "" with v set when the whole text is a whole number from 1 to
// 2147483647, taken exactly; else what to tell the user: "The <what>
// (<text>) is too large: it can be at most 2147483647." for a larger whole
// number, otherwise "Please type in an integer for the <what>." followed by
// the refusal naming the range and what was typed.
std::string Read(const std::string &sText, const std::string &sWhat, std::int32_t &v);

// Why n new sequences of lLen letters each do not fit the free memory
// (SeqUtil::RandomSeqMemoryProblem), or "" when they do.
std::string NoRoomFor(std::int32_t n, std::int32_t lLen);

} // namespace TypedCount
