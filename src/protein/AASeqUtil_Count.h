// Amino-acid counting shared with other analyses: residues per site and
// the site entropy built on them, pooled residue counts, amino acids of
// codon sequences, removal of unresolved residues, and the single and
// adjacent-pair (di-AA) counts of the neighbour analysis.
//
// Residue index order: "ARNDCQEGHILKMFPSTWYV" (0..19). Sequences are byte
// strings; every byte code is looked up in a table over all 256 codes, so
// ambiguity codes, U, O, J, lower-case letters and any other symbol are
// simply "other" and never fall outside a table. A sequence shorter than
// the number of sites read (unaligned input) counts nothing past its end.
// Counts are 64-bit or doubles, so no long protein overflows a counter.
// (The pair and letter counters, CountAAPairs and CountAAFreq, are those of
// mGenDist; the protein test IsProteinSeq is ReadSeq's; the mapping of
// codon sequences onto aligned proteins is AlignCommands::MapNucToAlignedAA.)
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class Progress;

namespace AASeqUtil {

// Row of one site: the twenty amino acids, then column 20 for every other
// character.
using SiteCounts = std::array<double, 21>;

// dSiteCount gets lNumSite rows (all zero first) and counts the character
// at each site 0..lNumSite-1 of sequences 0..lNumSeq-1.
void CountAAPerSite(const std::vector<std::string> &vSeq, std::int32_t lNumSeq, std::int32_t lNumSite,
                    std::vector<SiteCounts> &dSiteCount);

// Shannon entropy (bits) of each site from its twenty amino-acid counts.
// Sites with fewer than lMinNumResolved (at least 1) resolved residues are
// skipped; kept sites are packed to the front with their 1-based site
// numbers. lWinSize >= 2 replaces both series by the means of windows of
// lWinSize kept sites (MathStat::WindowMeans; fewer kept sites than the
// window leave both empty); otherwise both keep lNumSite entries, the
// unused ones 0. lNumSeq is not used. Progress runs over the sites.
void AASiteEntropy(const std::vector<SiteCounts> &dSiteCount, std::int32_t lNumSeq, std::int32_t lNumSite,
                   std::int32_t lWinSize, std::int32_t lMinNumResolved, std::vector<double> &dEntropy,
                   std::vector<std::int32_t> &lSiteNum, Progress &objProgress);

// Adds the first lNumSite characters of each sequence to dAACount (grown
// to 21 entries when shorter; not cleared): 0..19 the amino acids, 20
// every other character.
void CountAAPooled(const std::vector<std::string> &vSeq, std::int32_t lNumSeq, std::int32_t lNumSite,
                   std::vector<double> &dAACount);

// Adds to lAACount (20 entries) the amino acids of the codons of the first
// lNumSeq sequences under the current genetic code. As many codons are read
// from every sequence as the first one holds (a shorter sequence gives only
// its whole codons); stops, gaps and unknown codons are not counted.
void CountAAFromCodons(const std::vector<std::string> &sSeq, std::int32_t lNumSeq,
                       std::array<std::int64_t, 20> &lAACount);

// The unresolved symbols "-", "?", "B", "X" and "Z".
bool IsUnresolvedAA(unsigned char c);

// Aligned: removes every column (0..lSeqLen-1) in which some sequence has
// an unresolved symbol (a sequence shorter than lSeqLen is unresolved past
// its end) and cuts every sequence to the columns kept. Not aligned:
// removes the unresolved symbols of each sequence on its own; lSeqLen
// becomes the greatest new length. 0 when nothing is left.
void RemoveUnresolvedAA(std::vector<std::string> &vSeq, std::int32_t &lSeqLen, std::int32_t lNumSeq,
                        bool bAligned);
// The same with the unresolved symbols of another alphabet (such as those
// of binary characters, which resolve to 0/1 or R/Y).
void RemoveUnresolved(std::vector<std::string> &vSeq, std::int32_t &lSeqLen, std::int32_t lNumSeq, bool bAligned,
                      bool (*bUnresolved)(unsigned char));

// Single residues and adjacent pairs of one sequence, by index 0..19, 20
// for '*' and 21 (singles only) for every other character. A pair counts
// only when both members are amino acids or '*': any other symbol breaks
// the run. With bAdd false both tables are cleared first. An empty
// sequence adds nothing.
using AAFreq22 = std::array<double, 22>;
using DiAAFreq21 = std::array<std::array<double, 21>, 21>;
void CountAADiAA(std::string_view sSeq, AAFreq22 &AAFreq, DiAAFreq21 &DiAAFreq, bool bAdd);

} // namespace AASeqUtil
