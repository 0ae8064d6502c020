// Fast pair tallies for all-pairs distance matrices.
//
// Each sequence is encoded once as four bit planes (one per base, A,G,C,U
// order) over 64-site words, interleaved word by word so that a pair's pass
// reads two contiguous streams. The sixteen base-pair cells of a pair are
// then popcount(plane_r(first) & plane_c(second)) summed over the words: 64
// sites per machine word, no branch on the letter, no allocation per pair.
// Sites holding one of the eleven shareable codes are kept in a short sorted
// list per sequence; a pair merges the two lists and shares those sites out
// afterwards, which gives the same tables as NucDiff::GetPairTable.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "distance/NucDiff.h"

namespace NucDiff {

class NucPairTally {
public:
  // Encodes the first L sites of seqs[0..n-1]. Bytes of 90 or more, or a
  // sequence shorter than L, raise error 9. GapCode is never a base.
  NucPairTally(const std::vector<std::string> &seqs, int32_t n, int32_t L, uint8_t GapCode = kGap);
  // Same for sequences given as views.
  NucPairTally(const std::vector<std::string_view> &seqs, int32_t L, uint8_t GapCode = kGap);

  // Shares of the codes (GetAmbigTable's result) used by every later pair.
  void SetShares(const AmbigTableT &AmbigTable, bool bExcludeQ);

  // Pair table of sequences i (rows) and j (columns) after sharing, and the
  // unrounded compared total.
  double PairTable(int32_t i, int32_t j, Table4 &T) const;

  // GetPairTable's contract: T, the lower triangle of S (written only when
  // something was compared) and m, the rounded compared total (0: none).
  void GetPairTable(int32_t i, int32_t j, Table4 &S, Table4 &T, int32_t &m) const;

  int32_t NumSeq() const { return n_; }
  int32_t NumSite() const { return L_; }

private:
  void Encode(int32_t s, std::string_view seq, uint8_t GapCode);

  int32_t n_ = 0, L_ = 0, nWords_ = 0;
  std::vector<uint64_t> planes_;              // [seq][word][base]
  std::vector<std::vector<uint32_t>> ambPos_; // sorted sites holding a code
  std::vector<uint8_t> cls_;                  // [seq][site]: 0..3 base, 4..14 code, 15 other
  // shares_[class - 4][base]: share of the class's code resolving to base.
  double shares_[11][4] = {};
  bool codeActive_[16] = {};
};

// Class of a byte: 0..3 a base (A,G,C,U), 4..14 the code at that index of
// kCodeList, 15 anything else. Bytes of 90 or more raise error 9.
uint8_t NucClass(uint8_t b, const char *sSource);

} // namespace NucDiff
