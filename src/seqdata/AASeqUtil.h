// Amino-acid indices shared by the translation, distance, amino-acid and
// distribution analyses.
//
// The amino-acid index of a letter is its position (0..20) in kAAOrder, the
// stop '*' last; every other character has the index 21.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace AASeqUtil {

inline constexpr std::string_view kAAOrder = "ARNDCQEGHILKMFPSTWYV*";
// The three-letter names in the order of kAAOrder ("end" for the stop).
inline constexpr std::array<std::string_view, 21> kAA3Names = {
    "Ala", "Arg", "Asn", "Asp", "Cys", "Gln", "Glu", "Gly", "His", "Ile", "Leu",
    "Lys", "Met", "Phe", "Pro", "Ser", "Thr", "Trp", "Tyr", "Val", "end"};
// The index of every character that is not one of kAAOrder.
inline constexpr std::uint8_t kNoAA = 21;

// The amino-acid index table: 91 entries for the character codes 0..90
// ("Z"), each letter of kAAOrder at its position, every other entry 21.
// Callers index it with codes up to 90 only.
using AAIndexTable = std::array<std::uint8_t, 91>;
AAIndexTable GetAAIndexTable();

} // namespace AASeqUtil
