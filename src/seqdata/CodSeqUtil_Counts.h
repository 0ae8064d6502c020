// Codon and base tallies on which the codon analyses are built: codon counts
// over a set, running codon and base-by-position tables, the 64 x 64 codon
// pair table of two aligned sequences, transitions and transversions by
// codon position, and the per-sequence report of bases by codon position
// (the codon-site window's "Get a sequence by codon site frequency table").
//
// All but TabulateNucByCodonPos read codons from the first byte of the
// sequence (callers bring sequences to whole codons in frame first): codons
// start at bytes 0, 3, 6, ... and a trailing incomplete codon is ignored. A
// codon is resolved when its three letters are each upper-case A, C, G or U;
// its index is 16*b1 + 4*b2 + b3 (A 0, C 1, G 2, U 3).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace CodSeqUtil {

using ByteView = std::span<const std::uint8_t>;

// A byte view of a text (the sequences of the buffer are texts).
inline ByteView AsBytes(std::string_view s) {
  return {reinterpret_cast<const std::uint8_t *>(s.data()), s.size()};
}

// Base code of a letter: A 0, C 1, G 2, U 3; -1 for every other byte.
inline int BaseCode(std::uint8_t b) {
  switch (b) {
  case 'A': return 0;
  case 'C': return 1;
  case 'G': return 2;
  case 'U': return 3;
  default: return -1;
  }
}

// Index of the codon at byte c (c + 2 inside the sequence), -1 when one of
// its letters is not A, C, G, U.
inline int CodonIndexAt(ByteView seq, std::size_t c) {
  const int b1 = BaseCode(seq[c]), b2 = BaseCode(seq[c + 1]), b3 = BaseCode(seq[c + 2]);
  if (b1 < 0 || b2 < 0 || b3 < 0) return -1;
  return 16 * b1 + 4 * b2 + b3;
}

// Codon counts summed over the first n sequences; unresolved codons are
// skipped. n beyond the list raises error 9.
void CountCodons(const std::vector<std::vector<std::uint8_t>> &seqs, std::int32_t n,
                 std::array<std::int32_t, 64> &lCount);

// Adds the resolved codons of one sequence to a 64-entry table of any
// numeric type (std::array, std::vector or a C array); flag 0 clears the
// table first.
template <class Table> void AddCodonCounts(ByteView seq, Table &table, std::int16_t iFlag) {
  if (iFlag == 0)
    for (std::size_t i = 0; i < 64; ++i) table[i] = 0;
  for (std::size_t c = 0; c + 2 < seq.size(); c += 3) {
    const int idx = CodonIndexAt(seq, c);
    if (idx >= 0) table[static_cast<std::size_t>(idx)] += 1;
  }
}

// The 64 x 64 table (resized and cleared) of codon pairs at the same codon
// of two aligned codon sequences: entry [i][j] counts the codons where the
// first has codon i and the second codon j. Codons beyond the shorter
// sequence, and codons with a letter other than A, C, G, U in either
// sequence, are not counted.
void CountCodonPairs(ByteView seq1, ByteView seq2, std::vector<std::vector<double>> &dPair);

// Proportions of the L sites that show a transition (A/G, C/U) or a
// transversion between the two sequences, at codon positions 1, 2, 3
// (entries 0 .. 2; codons 0 .. L div 3 - 1) and in all (entry 3). Pairs with
// any other letter count as nothing. L < 1 raises error 5, a sequence
// shorter than 3 * (L div 3) error 9.
void CountTsTvByCodonPos(ByteView seq1, ByteView seq2, std::int32_t L, std::array<double, 4> &dTs,
                         std::array<double, 4> &dTv);

// Adds the A, C, G, U of one sequence to table[position 0..2][base 0..3]
// (any numeric 3 x 4 table); flag 0 clears it first.
template <class Table> void AddNucCountsByCodonPos(ByteView seq, Table &table, std::int16_t iFlag) {
  if (iFlag == 0)
    for (std::size_t k = 0; k < 3; ++k)
      for (std::size_t b = 0; b < 4; ++b) table[k][b] = 0;
  for (std::size_t c = 0; c + 2 < seq.size(); c += 3)
    for (std::size_t k = 0; k < 3; ++k) {
      const int b = BaseCode(seq[c + k]);
      if (b >= 0) table[k][static_cast<std::size_t>(b)] += 1;
    }
}

// The report of base counts by codon position for the first n sequences.
// bOneFrame (aligned data): every sequence is read over the length of the
// first in the common frame inferred from the current code's stop codons,
// and sequences with stops in every frame are listed in a warning block.
// Otherwise each sequence is read whole in its own fewest-stops frame.
// Sites before the first and after the last complete codon count at the
// codon positions they would have; letters other than A, C, G, U are not
// shown. Lines end with CR LF. An undecided common frame counts as frame 1.
void TabulateNucByCodonPos(const std::vector<std::string> &sSeq, const std::vector<std::string> &sName,
                           std::int32_t n, bool bOneFrame, std::string &sOut);

// The 13 counts of one sequence of length Ls read in frame f (1..3) as
// TabulateNucByCodonPos counts them: entries 0-3 A, C, G, U at position 1,
// 4-7 at position 2, 8-11 at position 3, 12 every other letter.
std::array<std::int32_t, 13> CountNucByCodonPos(ByteView seq, std::int32_t Ls, std::int16_t f);

} // namespace CodSeqUtil
