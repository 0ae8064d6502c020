// Clustal alignments (input format 4).
//
// Like every reader of ReadSeq: sText is the whole file (its line breaks
// may be unified in place), the arrays are replaced by exactly lNumSeq
// elements, sequences are upper-cased, lSeqLen is the length of sequence
// 0. A text the reader can't make sense of raises error 1 with a
// description of the fault and leaves the arrays, count and length as
// they were.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ReadSeq {

// The first line (the CLUSTAL or MUSCLE header) is passed over. Names come
// from the first block; later blocks are matched by line position. A line
// of only '*', ':', '.' and blanks is a conservation line and closes its
// block, whatever it begins with. Residue lines
// lose blanks, digits (the running counts) and marks; '*' becomes '?'.
// Fails on a first-block line without a blank, on a text without sequence
// lines, and when the sequences end up of different lengths (a block with
// a missing line, a truncated file).
void ReadClustalStr(std::string &sText, std::vector<std::string> &sSeq, std::vector<std::string> &sSeqName,
                    std::int32_t &lNumSeq, std::int32_t &lSeqLen);

} // namespace ReadSeq
