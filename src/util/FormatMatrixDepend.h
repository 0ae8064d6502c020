// Report text of a lower-triangular matrix labelled by single letters (for
// instance the rates between nucleotides or amino acids).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace FormatMatrixDepend {

// vTri is the lower triangle with diagonal, packed row by row: entry (i, j)
// at i(i+1)/2 + j. Row i: letter sLetters[i], then entries (i, 0..i) with
// iNumDec decimals in columns of width iNumDec + 3 when the largest entry is
// at most 1, else round(log10(largest) + 3 + iNumDec) (halves to even).
// sLetters shorter than n or vTri shorter than n(n+1)/2 raises error 9.
std::string FormatCharTriMatrix(std::string_view sLetters, int32_t lNum, const std::vector<double> &vTri,
                                int iNumDec);

} // namespace FormatMatrixDepend
