// PHYLIP sequence files (input format 6). Reader contract as in
// ReadClustal.h, except that the count and length are the two numbers of
// the first line.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ReadSeq {

// Interleaved or one-line-per-sequence files (line 2 as long as line 1)
// are read with names in a fixed column width: 10 when some line of the
// first block has no blank in its first 40 characters (strict PHYLIP),
// otherwise the position of the last blank of line 3 (which reads the
// relaxed layout WritePHYLIP writes for names longer than 10). When that
// does not give sequence 0 the declared length the user is asked for the
// width (1: names end at the first blank). Other files are read as
// sequential: a name (up to the first blank, or strict PHYLIP's 10
// characters glued to the residues when only that gives every sequence
// its length), then residue lines until the declared length is reached;
// no more room is taken than the text holds. Residues keep every
// character but blanks and are upper-cased.
// When sequence 0 is longer than declared, every sequence is cut to the
// declared length and a message says so. A file that gives any sequence
// fewer sites than declared, or more than sequence 0 after the cut, fails
// (error 1) and leaves the arrays as they were; so do a first line
// without two positive numbers, a count larger than the file can hold,
// a file that ends early and a cancelled width question. bUnused is not
// used.
void ReadPHYLIPStr(std::string &sText, std::vector<std::string> &sSeq, std::vector<std::string> &sSeqName,
                   std::int32_t &lNumSeq, std::int32_t &lSeqLen, bool bUnused = false);

// The one-line-per-sequence layout with names of iWidth characters.
// sLines: trimmed non-empty lines, sLines[0] the header. Later blocks may
// repeat the names (then the first iWidth characters of every later line
// are dropped). True when sequence 0 has lSeqLen residues; the arrays are
// filled either way (names with blanks turned into '_' on success).
bool ReadPHYLIPFixedNames(const std::vector<std::string_view> &sLines, std::int32_t lNumSeq, std::int32_t lSeqLen,
                          std::int16_t iWidth, std::vector<std::string> &sSeqName, std::vector<std::string> &sSeq);
// The same with names that end at the first blank of a line. A line
// without a blank raises error 1.
bool ReadPHYLIPBlankNames(const std::vector<std::string_view> &sLines, std::int32_t lNumSeq, std::int32_t lSeqLen,
                          std::vector<std::string> &sSeqName, std::vector<std::string> &sSeq);

} // namespace ReadSeq
