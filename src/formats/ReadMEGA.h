// MEGA sequence files (input format 5). Reader contract as in
// ReadClustal.h.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ReadSeq {

// Everything before the first '#' from the fifth character on (the "#mega"
// line, title and format commands) is dropped; comments from '!' to the
// next ';' are removed with the character after the ';'. Two layouts: a
// "#name" line followed by residue lines (when the first data line holds
// no blank), or blocks of "#name residues" lines. Blanks and tabs in the
// residues are dropped, '.' stays. Fails without a name, on a first-block
// line without a blank, and when an interleaved file's sequences end up
// of different lengths. sText is changed in place.
void ReadMEGAStr(std::string &sText, std::vector<std::string> &sSeq, std::vector<std::string> &sSeqName,
                 std::int32_t &lNumSeq, std::int32_t &lSeqLen);

} // namespace ReadSeq
