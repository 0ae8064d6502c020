// The character matrix of a NEXUS (PAUP) file (input format 7). Reader
// contract as in ReadClustal.h.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ReadSeq {

// The count and length are NTAX and NCHAR from the text before the MATRIX
// keyword (written MATRIX, Matrix or matrix), wherever they stand there;
// INTERLEAVE (bare, or =YES) means interleaved, INTERLEAVE=NO or no such
// word means sequential; comments and quoted words before MATRIX are no
// part of a command. Bracket comments in the matrix are blanked out. A
// row's name is a NEXUS word (NexusWord.h): a quoted name is read whole,
// blanks, brackets and punctuation included, a doubled quote as one quote
// ('O''Brien 1' is O'Brien 1); a bare name ends at the first blank and is
// taken as it stands. The matrix ends at a
// line beginning with ';' or at a line ending with ';'. An {AG}/{GA} set
// becomes R, {CT}/{TC}/{CU}/{UC} (either case) Y, any other set '?'.
// Other commands (DATATYPE, MATCHCHAR, ...) are not interpreted: the
// matrix symbols stay as written, upper-cased.
// Fails (error 1, the arrays untouched) when the text does not begin with
// "#NEXUS", when the keyword, NTAX or NCHAR is missing, when a comment or a
// quoted name is not closed, when the matrix ends before NTAX sequences are complete,
// when it holds more taxa than NTAX (the message names both counts), and
// when a sequence does not have NCHAR symbols.
void ReadPAUPStr(std::string &sText, std::vector<std::string> &sSeq, std::vector<std::string> &sSeqName,
                 std::int32_t &lNumSeq, std::int32_t &lSeqLen);

} // namespace ReadSeq
