// Filters that cut a set of sequences down in place, dropping whole
// sequences or leading sites while keeping count, length and reading frame
// consistent. The sequence-manipulation dialog runs the first three on the
// buffer ("Check and remove non-overlapping seqs.", "Keep the longest among
// isoforms", deletion of 5' end segments); the aligner runs the fourth
// before it starts.
//
// Arrays are indexed from 0 and shrink to the new count; columns and sites
// count from 0.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class Progress;

namespace SeqUtilDepend {

// Of two aligned sequences (n of length L) that do not overlap, removes the
// one covering less of the alignment; sequences that start within the first
// 50 columns and end within the last 50 are never removed. sReport is empty
// when nothing was removed, else "The following sequences were removed:"
// and one line "<1-based position before removal>. <name>" per removed
// sequence. Columns a shorter sequence lacks count as gaps.
void RemoveNonOverlapSeqs(std::vector<std::string> &sSeq, std::vector<std::string> &sName, std::int32_t &lNum,
                          std::int32_t L, std::string &sReport);

// Of every run of consecutive sequences with the same name (exact) keeps the
// longest, the first of equally long ones. Names that recur apart form
// separate runs. Progress runs 0 .. n.
void KeepLongestIsoform(std::vector<std::string> &sSeq, std::vector<std::string> &sName, std::int32_t &lNum,
                        Progress &progress);

// Deletes the first N sites of the first n sequences (a sequence of N sites
// or fewer becomes empty). For aligned coding data (type neither "AA" nor
// "NonProtein") the frame moves with the deleted sites; a frame of 0 stays.
// L decreases by N, but not below 0. N < 0 raises error 5.
void DeleteLeadingSites(std::int32_t N, std::vector<std::string> &sSeq, bool bAligned, const std::string &sSeqType,
                        std::int16_t &iReadingFrame, std::int32_t n, std::int32_t &L);

// Drops the sequences that contain none of A, G (nucleotides) or none of
// A, G, S, D (amino acids), compared in upper case. lIndex (the caller's own
// indices) moves along with the kept ones; bDropped[i] becomes true for each
// dropped sequence i (positions before the filter; the caller sizes it).
void DropNonResidueSeqs(std::vector<std::string> &sSeq, std::vector<std::int32_t> &lIndex, bool bIsNuc,
                        std::int32_t &lNum, std::vector<bool> &bDropped);

} // namespace SeqUtilDepend
