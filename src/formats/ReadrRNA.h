// Aligned rRNA with secondary structure marks (input format 20, the
// layout of the rRNA WWW server). Reader contract as in ReadClustal.h,
// except that lSeqLen is the length of the longest sequence.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ReadSeq {

// Entries run from "seq:" to the next "//". The rest of the "seq:" line
// names the sequence (three words: joined, the second capitalised; else
// the last word). Residues lose line breaks and the structure marks
// ( ) [ ] { } ^; a small 'o' becomes '?'; blanks, '-', '.' and digits
// stay. Fails without "seq:" ("Reading failed. Please check to see if the
// file contains rRNA sequences aligned with secondary structure
// information."), on a "seq:" line without a word and on an entry without
// "//".
void ReadrRNASecStructStr(std::string &sText, std::vector<std::string> &sSeq, std::vector<std::string> &sSeqName,
                          std::int32_t &lNumSeq, std::int32_t &lSeqLen);

} // namespace ReadSeq
