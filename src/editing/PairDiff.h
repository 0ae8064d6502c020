// The differences between two aligned sequences that Trim nearly identical
// seqs counts, by the kind of the data: nucleotides through the
// nucleotide-difference counter of the distance subsystem (NucDiff), amino
// acids by their own counter with the same rules.
//
// Both count, over the first L sites, the sites not resolved as two equal
// residues: a gap, a stop or any other character that is no residue counts
// as a difference (also against itself), and an ambiguity code is shared
// out over its members in proportion to the frequencies pooled over the
// whole data set. Amino-acid codes: B (D or N), Z (E or Q), J (I or L), and
// X and '?' (any of the twenty). Amino-acid frequencies are pooled from the
// twenty residues, a code counting evenly for its members; a letter beyond
// the twenty and the codes (U, O) equals only itself.
#pragma once

#include "distance/NucDiff.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct SeqData;

namespace PairDiff {

class Counter {
public:
  // Pools the frequencies of the first L sites of seqs[0..n-1]: amino acids
  // with bAA, else nucleotides (A, G, C, U).
  Counter(const std::vector<std::string> &seqs, std::int32_t n, std::int32_t L, bool bAA);

  // Differences of a and b over their first lSites sites (rounded half to
  // even); lSites becomes 0, and the result 0, when no site holds a residue
  // or a code in both.
  std::int32_t Count(std::string_view a, std::string_view b, std::int32_t &lSites) const;

  bool AminoAcids() const { return bAA_; }

private:
  bool bAA_;
  std::string codes_;
  NucDiff::AmbigTableT nucTable_{};
  // The share of two bytes that are the same amino acid, by byte (< 128);
  // known_ marks the bytes that take part (letters and '?').
  std::vector<double> same_;
  std::array<bool, 128> known_{};
};

inline constexpr std::string_view kAminoAcids = "ARNDCQEGHILKMFPSTWYV";

// The sites of s (its first L) that hold a resolved residue: one of the
// twenty amino acids with bAA, else A, C, G, T or U.
std::int32_t ResolvedSites(std::string_view s, std::int32_t L, bool bAA);
// Whether a and b hold a resolved residue at the same site (of the first L).
bool ShareResolvedSite(std::string_view a, std::string_view b, std::int32_t L, bool bAA);

// Why the differences of seq's sequences cannot be counted over their first
// lSeqLen sites, in words for the user; "" when they can. Some site must
// hold a resolved residue (ResolvedSites) in two sequences: gaps,
// ambiguity codes, 'N', 'X' and '?' alone are refused. Nucleotides also
// refuse a character the nucleotide counter does not know.
std::string NothingToCompare(const SeqData &seq);

} // namespace PairDiff
