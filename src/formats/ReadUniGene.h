// One region of every processed mRNA of a UniGene file: the coding
// sequence, the 5' or the 3' untranslated region, located by the
// "/cds=p(start,end)" note of each FASTA header.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class Progress;

namespace ReadSeq {

// iRegion 1: bases start..end (1-based, both included); 2: the bases
// before start (nothing when start is 1); 3: the bases after end (nothing
// when end is the last base); any other value: nothing. The name is the
// first word of the header without its first seven characters
// ("gnl|UG|"). Entries without "/cds=p", or whose coordinates do not lie
// inside the mRNA, give nothing. Kept regions are upper-cased with every
// T turned into U. The progress bar runs from 0 to the number of entries.
// lNumSeq is the number of kept regions (0 when none; the arrays are then
// emptied), lSeqLen the length of the first. A file that can't be read or
// holds no ">" raises error 1 and leaves the arrays as they were.
void ReadUniGeneRegion(const std::string &sPath, std::int32_t iRegion, std::vector<std::string> &sSeq,
                       std::vector<std::string> &sSeqName, std::int32_t &lNumSeq, std::int32_t &lSeqLen,
                       Progress &progress);
// The same on the file's text.
void ReadUniGeneRegionStr(std::string &sText, std::int32_t iRegion, std::vector<std::string> &sSeq,
                          std::vector<std::string> &sSeqName, std::int32_t &lNumSeq, std::int32_t &lSeqLen,
                          Progress &progress);

} // namespace ReadSeq
