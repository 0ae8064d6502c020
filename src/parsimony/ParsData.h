// Aligned nucleotide sequences packed for Fitch parsimony: every character
// becomes the set of bases it allows (four bits: A, C, G, T/U), identical
// site columns are counted once with their weight, and the columns are laid
// out in 64-bit words, one bit per column and four words (one per base) per
// block, so that one machine word serves 64 columns of a node at once.
//
// Columns whose length is the same on every tree are left out of the words
// and keep their steps aside:
//  - a base that every sequence allows: no step;
//  - every sequence unambiguous (one base, or no data at all) and at most
//    one base found in two or more sequences: one step per extra base.
// A sequence without data at a column ("N", "-", "?" and any other letter)
// allows every base and adds no step on any tree, so it does not count.
//
// Words hold columns of one weight only, so a count of set bits times the
// word's weight is the weighted count; the last word of a weight is padded
// with unused bits that the valid mask clears.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ParsData {

inline constexpr std::uint8_t kA = 1, kC = 2, kG = 4, kT = 8, kAny = 15;

// The set of bases a character allows (upper or lower case, T and U alike,
// the IUPAC codes as the sets they stand for); every other character: kAny.
std::uint8_t StateSet(unsigned char c);

struct Packed {
  std::int32_t n = 0;     // sequences
  std::int32_t lNumSite = 0;
  std::int32_t nWord = 0; // 64-column words; a node's sets take 4 * nWord words
  std::int32_t nCol = 0;  // packed columns (64 * nWord with padding)
  // Tip t's sets: tip[(t * nWord + w) * 4 + b], b = 0 A, 1 C, 2 G, 3 T.
  std::vector<std::uint64_t> tip;
  std::vector<std::uint64_t> valid;   // per word: the bits that are columns
  std::vector<std::int32_t> weight;   // per word: the weight of its columns
  // Per packed column (word * 64 + bit): the sets of the n sequences.
  std::vector<std::vector<std::uint8_t>> colSets;
  std::vector<std::int32_t> colWeight; // per packed column; 0 for padding
  // Per site: its packed column, or -1 when it is left out with
  // siteFixed[site] steps on every tree.
  std::vector<std::int32_t> siteCol;
  std::vector<std::int32_t> siteFixed;
  std::int64_t lFixedSteps = 0; // the sum of siteFixed
};

// Packs the first L characters of the first n sequences (each at least L
// long; the caller checks). bKeepAll keeps every variable column in the
// words (columns with one base everywhere are still left out).
Packed Pack(const std::vector<std::string> &sSeq, std::int32_t n, std::int32_t L, bool bKeepAll = false);

// The same from one block of n * L characters (sequence i from i * L).
Packed PackBlock(const std::string &sBlock, std::int32_t n, std::int32_t L, bool bKeepAll = false);

} // namespace ParsData
