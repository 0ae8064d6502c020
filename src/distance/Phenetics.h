// Property lookups of the amino-acid distances: from a distance or
// property name to its property index, and the position-by-sequence matrix
// of property values that the single-property distance matrix works on.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Phenetics {

// The index (0..16) whose property key equals sName exactly
// (case-sensitive); the distance-list label "PolarReq" gives 7. Any other
// text, the empty one included, gives 0.
std::uint8_t GetAAPropIndex(std::string_view sName);

// Fills matrix[j][i] (position j, sequence i) with the property value of
// the residue at position j of sequence i, for the first lCount sequences
// and every position of each. Bytes that are not one of the twenty residue
// letters (gaps, '?', X, B, Z, '*', lower case) leave their cell as it was.
// The matrix is sized by the caller; lLength is not consulted. A position
// beyond the matrix raises error 9.
void GetAAPropMatrix(const std::vector<std::string> &sSeq, std::int32_t lLength, std::int32_t lCount,
                     std::uint8_t index, std::vector<std::vector<double>> &matrix);

} // namespace Phenetics
