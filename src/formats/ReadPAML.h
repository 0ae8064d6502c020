// PAML sequence files (input format 9). Reader contract as in
// ReadClustal.h, except that the count and length are the first two
// numbers of the first line.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ReadSeq {

// First line: count, length and an optional layout letter. Without a
// letter: "name residues" lines (residues may run on over further lines)
// or names on lines of their own followed by residue lines; with S
// (sequential) a name line, then residue lines; with I (interleaved) the
// count name lines, then blocks taken in turn. Lines that begin with a
// number (site rulers) are passed over in every layout but the
// name-and-residues one. Blanks are dropped from names and residues,
// digits from residues (site numbers at the ends of residue lines, as in
// PAML's own examples); residues are upper-cased.
// A sequence 0 longer than declared gives the message "Error in reading
// sequence 0: length incorrect!" and is kept. Everything else that does
// not give every sequence exactly the declared length fails with error 1
// and leaves the arrays as they were: an S-layout sequence running over
// its length, a file that ends early, a layout letter other than S or I
// ("PAML format with Option G is not supported"), a count the file can't
// hold.
void ReadPAMLStr(std::string &sText, std::vector<std::string> &sSeq, std::vector<std::string> &sSeqName,
                 std::int32_t &lNumSeq, std::int32_t &lSeqLen);

} // namespace ReadSeq
