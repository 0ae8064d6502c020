// Base composition counts: pooled over a set of sequences, per sequence
// (with dinucleotides and G+C / G+U percentages) and per alignment column.
// Ambiguity codes are split evenly over their member bases (two-base codes
// 1/2, three-base codes 1/3, '?' 1/4), except in GetSiteNucFreq, which
// splits them by reference frequencies. T, N, gaps and other letters count
// for nothing. bAGCU chooses the output order: true A,G,C,U, false A,C,G,U.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "numeric/MatB.h"
#include "platform/Progress.h"

namespace NucFreq {

inline constexpr char kSymbols[] = "ACGURYKMSWBDHV?";

// Pooled frequencies (summing to 1) of the first L sites of seqs[0..n-1].
// A byte of 90 or more, or a too short sequence, raises error 9; a set
// without any base raises error 11. With bUnresolvedMissing a '?' counts
// for nothing, as N does: the frequencies of a substitution model, where an
// unresolved base is missing data (the file's N recoded to '?' when it was
// opened), not a quarter of each base.
void GetPooledNucFreq(const std::vector<std::string> &seqs, int32_t n, int32_t L, std::array<double, 4> &Freq,
                      bool bAGCU, bool bUnresolvedMissing = false);
// The same with one length per sequence (unaligned data).
void GetPooledNucFreq(const std::vector<std::string> &seqs, int32_t n, const std::vector<int32_t> &Lengths,
                      std::array<double, 4> &Freq, bool bAGCU, bool bUnresolvedMissing = false);

// Base counts (not proportions) of the whole sequence: ACGR gives A 1.5,
// C 1, G 1.5, U 0.
void CountSeqNuc(std::string_view Seq, std::array<double, 4> &Counts, bool bAGCU);

// Outputs of CountNucDinuc, per sequence s (index 0..n-1). The routine
// sizes what is too small; BaseTotals and PooledDinuc are added to.
struct NucDinucCounts {
  std::vector<double> BaseTotals;     // [s]
  MatB::DblMatrix BaseCounts;         // [s][0..3] A,C,G,U
  std::vector<double> GCPercent;      // [s]
  std::vector<double> GTPercent;      // [s]
  std::vector<double> PooledDinuc;    // [16] AA, AC, AG, AU, CA ... UU
  MatB::DblMatrix DinucBySeq;         // [s][16]
  MatB::DblMatrix SymbolCounts;       // [s][15] raw counts of kSymbols
};

// The nucleotide and dinucleotide frequency report's counts. An empty
// sequence leaves its outputs untouched; a non-empty one without any base
// or code raises error 11. sSymbols must start with "ACGU" (the member
// lists of the codes are fixed).
void CountNucDinuc(const std::vector<std::string> &seqs, int32_t n, bool bSymbolOut, bool bDinucOut,
                   NucDinucCounts &Out, Progress *pProgress, const std::string &sSymbols = kSymbols);

// Matrix of base counts by site: Site[i][b], i < lNumSite, b in A,C,G,U
// order. With bUseRefFreq the module's share table is rebuilt from RefFreq
// (A,C,G,U); without it the table of the last such call is used (error 11
// when no call has built one and an ambiguity code is met).
void GetSiteNucFreq(const std::vector<std::string> &seqs, int32_t lNumSite, int32_t n, MatB::DblMatrix &Site,
                    bool bUseRefFreq, const std::array<double, 4> &RefFreq);

} // namespace NucFreq
