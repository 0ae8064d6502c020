// Reading distance matrices from text: one matrix or several one after
// another (one per resampled data set), each as square rows, lower rows
// (what FormatMatrix::FormatDistMatrix writes) or upper rows.
//
// Layout of the results: MatArray[pos][k] is the distance of pair (i, j),
// i > j, of matrix k at the packed position pos = i(i-1)/2 + j; names come
// from the first matrix. Tokens are separated by blanks, tabs and line
// breaks only; numbers are read in the C locale (a point for decimals).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace mGenDist {

// Reads complete matrices. sText is normalised in place (line breaks and
// tabs become blanks, runs of blanks one blank, trimmed). Returns false
// with sError set when the text holds the missing-value mark " . " or its
// token count fits no layout. A first token that is no number, an OTU
// count below 2 and a distance that is no number raise error 13 or 5.
bool GetMatFromFileStr(std::string &sText, std::vector<std::vector<double>> &MatArray, std::int32_t &NumMat,
                       std::int32_t &n, std::vector<std::string> &sNames, std::string &sError);

// The same grammar with "." accepted as a missing distance: its cell stays
// 0 and its packed position goes to MissingPos[slot][k], slot counting
// NumMissing[k] up. A matrix holds at most round(P/2) + 1 missing
// distances (P = n(n-1)/2, halves to even); more raise error 9.
bool GetMatFromFileStrWithMissingD(std::string &sText, std::vector<std::vector<double>> &MatArray,
                                   std::int32_t &NumMat, std::int32_t &n, std::vector<std::string> &sNames,
                                   std::vector<std::vector<std::int32_t>> &MissingPos,
                                   std::vector<std::int32_t> &NumMissing, std::string &sError);

// True when the whole token reads as a decimal number (C locale).
bool IsNumberToken(const std::string &sTok);

} // namespace mGenDist
