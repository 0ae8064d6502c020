// GCG files: single-sequence entries (input format 12) and the multiple
// sequence format MSF (input format 13). Reader contract as in
// ReadClustal.h.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ReadSeq {

// GCG sequence entries: a title, a header line "name  Length: n ...
// Check: n ..", numbered residue lines. The residues follow the first line
// holding ".."; the first word of every residue line (its position number)
// and all blanks are dropped. The name is the first word of the header
// line (of the first non-blank line that is not a GCG 9 "!!NA_SEQUENCE"
// line when the header begins with "Length:"). A file of several entries
// (each with its own header line, as EMBOSS writes a set) gives one
// sequence per entry. Fails without a ".." line or without residues.
void ReadGCGStr(std::string &sText, std::vector<std::string> &sSeq, std::vector<std::string> &sSeqName,
                std::int32_t &lNumSeq, std::int32_t &lSeqLen);

// MSF: the header up to the "//" line is passed over; blocks of
// "name residues" lines follow, separated by blank lines, position rulers
// or bare numbers. Names come from the first block, later lines are
// matched by their position in the block. '.' and '~' stay. Fails without
// "//", on a first-block line without a blank, without sequence lines and
// when the sequences end up of different lengths.
void ReadMSFStr(std::string &sText, std::vector<std::string> &sSeq, std::vector<std::string> &sSeqName,
                std::int32_t &lNumSeq, std::int32_t &lSeqLen);

} // namespace ReadSeq
