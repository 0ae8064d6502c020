// The counting layer under every nucleotide distance: two sequences are
// compared site by site and condensed into a 4 x 4 table of base pairs.
//
// Sequences are byte strings of upper-case letters with U in place of T
// (T is not a base here), '-' for a gap, '?' and the IUPAC codes. Only the
// codes of CodeList ("?BDHKMRSVWY") are ever shared out over their member
// bases; N, gaps and every other byte leave a site uncompared. A byte of 90
// ('Z') or more in a tallied position raises error 9, as does a sequence
// shorter than the number of sites asked for.
//
// Base orders: pair tables, AmbigTable and the frequencies handed to
// GetAmbigTable use A,G,C,U (0..3: transitions are the index pairs (0,1)
// and (2,3)); GetSeqNucFreq and the dinucleotide tallies use A,C,G,U.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace NucDiff {

// 4 x 4 pair table, [row = first sequence's base][column = second's].
using Table4 = std::array<std::array<double, 4>, 4>;
// Share of code c that resolves to base b: AmbigTable[b][c], b in A,G,C,U
// order, c a byte code below 90.
using AmbigTableT = std::array<std::array<double, 90>, 4>;
// Tally of sites by the two raw byte codes (0..89 each).
using CodeTallyT = std::array<std::array<double, 90>, 90>;
// Dinucleotide substitution table, 16 x 16 (index 4 * first + second,
// bases A=0, C=1, G=2, U=3).
using DiNucTable = std::array<std::array<int32_t, 16>, 16>;

inline constexpr char kCodeList[] = "?BDHKMRSVWY";
inline constexpr int32_t kGap = '-';

// Sites of the first lSeqLen at which the raw bytes differ (N against A is
// a difference). A site with '-' or '?' in either sequence is not compared
// and lowers lSeqLen by one.
int32_t CountDiffNoGap(std::string_view s1, std::string_view s2, int32_t &lSeqLen);

// Pair table of the first lSeqLen sites, sites holding the gap code in
// either sequence skipped, ambiguity codes shared by AmbigTable ('?' left
// out when bExcludeQ). lSeqLen becomes the compared total rounded half to
// even; when nothing is compared it becomes 0 and PairSumTable is not
// written. PairSumTable receives only its strict lower triangle:
// PairSumTable[r][c] = PairTable[r][c] + PairTable[c][r] for r > c.
void GetPairTable(std::string_view s1, std::string_view s2, Table4 &PairSumTable, Table4 &PairTable,
                  int32_t &lSeqLen, const std::string &CodeList, const AmbigTableT &AmbigTable, bool bExcludeQ,
                  uint8_t GapCode = kGap);

// Pair table of two sequences aligned to each other, indels turned into
// substitutions: a gap run of length r <= MaxIndelLen counts one event
// (spread over the eight transversion cells) and r - 1 extension sites
// (split between transitions and transversions in the observed ratio).
// Ambiguity codes are not compared. lSeqLen becomes the rounded table total.
void GetPairTableIndel(std::string_view s1, std::string_view s2, Table4 &PairSumTable, Table4 &PairTable,
                       int32_t &lSeqLen, uint8_t GapCode, int32_t MaxIndelLen);

// CodeList = "?BDHKMRSVWY" and the shares of each code's member bases in
// proportion to the frequencies (A,G,C,U); '?' takes the frequencies as
// they are. A code whose member bases all have frequency 0 is split evenly.
void GetAmbigTable(const std::array<double, 4> &Freq, std::string &CodeList, AmbigTableT &AmbigTable);

// Number of the first lSeqLen sites not resolved as two identical bases
// (gap, N, excluded '?' and the unshared remainder of ambiguity sites all
// count as differences). lSeqLen is left as it is, or set to 0 (result 0)
// when nothing is compared. The distance matrices do not use this count:
// they divide differences by compared sites (see mGenDist).
int32_t CountNucDiff(std::string_view s1, std::string_view s2, int32_t &lSeqLen, const std::string &CodeList,
                     const AmbigTableT &AmbigTable, bool bExcludeQ);

// Base counts (not proportions) of the whole sequence in A,C,G,U order,
// ambiguity codes split evenly over their members; with pDinuc the
// adjacent base pairs [earlier][later] in A,C,G,U order. An empty sequence
// raises error 9.
void GetSeqNucFreq(std::string_view Seq, std::array<double, 4> &Counts, Table4 *pDinuc = nullptr);

// Adds the dinucleotide substitutions of the listed sequence pairs to Table.
// CodeMatrix[site][sequence] holds A=0, C=1, G=2, U=3, anything else 4.
void CountDiNucSub(const std::vector<std::vector<uint8_t>> &CodeMatrix, int32_t lNumSite,
                   const std::vector<std::array<int32_t, 2>> &Pairs, int32_t lNumPair, DiNucTable &Table);

// Internal steps, public for the reference path and its tests.
void TallyToPairTable(Table4 &PairTable, const CodeTallyT &CodeTally);
void ShareAmbigPairs(CodeTallyT &CodeTally, const AmbigTableT &AmbigTable, const std::string &CodeList,
                     bool bExcludeQ);

// Half-to-even rounding of a fractional tally.
double RoundHalfEven(double x);

} // namespace NucDiff
