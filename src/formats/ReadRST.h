// Sequences of a PAML ancestral-reconstruction report (rst, input format
// 11): the extant and reconstructed sequences of its list, and the tree's
// branches as pair labels ("4..5") in sSeqPair / lNumSeqPair, where the
// fitting of substitution distributions over sites finds them.
//
// Reader contract as in ReadClustal.h; the pair labels too are replaced
// only when the read succeeds.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace SeqUtilDepend {

// Finds the tree line (first line beginning with '('), the branch line
// (next line holding ".."), the list header (first line from there whose
// first four letters are LIST in any case) and the counts line after it
// ("7 60"); reads that many record lines from the second line after the
// counts line. A name holding '#' keeps its blank ("node #5"); residues
// lose blanks and have T turned into U. lSeqLen is the stated length.
// Fails when a landmark is missing, a record line has no blank or the
// report ends before the stated count.
void ReadRSTSeq(std::string &sText, std::vector<std::string> &sSeq, std::vector<std::string> &sSeqName,
                std::int32_t &lNumSeq, std::int32_t &lSeqLen);

// Whether the report has the layout ReadRSTSeq reads: a tree line, a
// branch line and a list header after it, and the first non-blank line
// after that header giving the number of sequences and their length ("8
// 24") and nothing else. PAML's baseml and codeml write their report so
// (to a file named rst, without extension).
bool HasCountedRSTList(std::string_view sText);

// The same landmarks from the first line holding "Branch length" on,
// without a counts line: every record line after the list header is read
// up to the first blank line (or a line without a blank) after the
// records, the last line of the text too. Names lose their blanks
// ("node#5"); letters are kept as written. lSeqLen is the length of
// sequence 0.
void ReadRSTSeqToEnd(std::string &sText, std::vector<std::string> &sSeq, std::vector<std::string> &sSeqName,
                     std::int32_t &lNumSeq, std::int32_t &lSeqLen);

} // namespace SeqUtilDepend
