// Counts and lengths typed into the random-sequence dialogs. A text is
// read as far as it spells a number ("12", "1e3", "12.7 nt") and rounded
// to the nearest whole number, halves to the even one.
#pragma once

#include <cstdint>
#include <string>

namespace TypedCount {

// "" with v set when the text gives a whole number from 1 to 2147483647;
// else what to tell the user: "Please type in an integer for the <what>."
// when it gives no number of at least 1, "The <what> (<text>) is too
// large: it can be at most 2147483647." when it gives more.
std::string Read(const std::string &sText, const std::string &sWhat, std::int32_t &v);

// Why n new sequences of lLen letters each do not fit the free memory
// (SeqUtil::RandomSeqMemoryProblem), or "" when they do.
std::string NoRoomFor(std::int32_t n, std::int32_t lLen);

} // namespace TypedCount
