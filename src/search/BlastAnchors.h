// BLAST anchors for the pairwise alignment of unaligned sequences:
// makeblastdb on the sequences, an all-against-all ungapped blastn or
// blastp search, and the hits of each pair reduced to a chain of anchors in
// the anchor store (alignment/mBlastAnchoredPairwiseAlign.h), which the
// distance runs on unaligned sequences then use.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace BlastAnchors {

// Fills the anchor store for the n sequences (ungapped residue letters).
// True when the store holds every pair (some may have no anchor); unless
// bQuiet, the pairs without an anchor are appended to sOut as
// "name(j)..name(i)" lines. False after a failure of makeblastdb or the
// search, or when no pair shares a hit (a message box says which unless
// bQuiet); the store is then left alone and the callers align every pair
// whole. Everything runs in a private run folder that is removed after.
bool GetBlastAnchors(std::uint8_t bIsAA, const std::vector<std::string> &sSeq,
                     const std::vector<std::string> &sSeqName, std::int32_t lNumSeq, std::string &sOut,
                     double EValue, bool bQuiet);

// The search's thread count for t processors: t - 1 when t > 2, else t
// (at least 1).
std::int32_t SearchThreads(std::int32_t t);

// A database of the n sequences (under placeholders S0, S1 ... in their
// order) searched against itself in a private run folder, removed when the
// object goes. Hits (comma-separated, BLAST+'s default columns) are in
// sHits after Run returns true; otherwise sFailure says why (a missing
// program is named) and iFlags is the message box's icon.
struct SelfSearch {
  std::string sFolder, sHits, sFailure;
  int iFlags = 0;
  ~SelfSearch();
  bool Run(std::uint8_t bIsAA, const std::vector<std::string> &sSeq, std::int32_t n, double EValue,
           std::int32_t lMaxHSP);
};

} // namespace BlastAnchors
