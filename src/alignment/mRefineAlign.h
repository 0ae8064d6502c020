// Polishing of finished alignments.
//
// Codon-frame gap shifting: a pairwise alignment of two coding sequences
// made codon by codon has its gaps as whole codons on codon boundaries.
// ShiftCodonGaps slides each such run of the first row by one or two sites
// when that raises the nucleotide score of the residues it moves.
//
// Refinement by a position weight matrix: RefineMSAByPWM moves single
// residues across the gap runs next to them when the column weights of the
// alignment score the residue better on the other side, in two passes.
#pragma once

#include "alignment/AffineFunc.h"

#include <cstdint>
#include <string>
#include <vector>

namespace mRefineAlign {

// ---- Codon-frame gap shifting --------------------------------------------

// The score matrix of the codon-data callers, indexed by the bytes of the
// two rows (86 x 86, so that "U", byte 85, is the last index): 1 for two
// equal bases of A, C, G, U; -1 for a transition (A/G, C/U); -2 for any
// other pair of two bases; 0 for every other byte, the gap among them.
const SubMatrix &CodonGapShiftMatrix();

// Shifts the gap runs of r (the first L bytes) against the partner row s.
// Runs are the non-overlapping "---" matches of r found from left to right
// before any move; each run is weighed once, at its first match. A run
// that starts before site 2 or has fewer than two sites after it stays.
// X and Y are the scores of the two columns before and after the run: with
// X = 2 the residues before the run stay, with Y = 2 those after it; with
// both it stays. Of the moves weighed, the one with the largest gain (the
// earlier in the order PullTwoFromAfter, PullOneFromAfter,
// PullTwoFromBefore, PullOneFromBefore on a tie) is made when its gain is
// positive. Scores are read from r as already changed. A byte of r or s
// that is no index of M raises error 9; rows shorter than L raise error 9.
void ShiftCodonGaps(std::string &r, const std::string &s, std::int32_t L, const SubMatrix &M);

// The four moves of the gap run r[b .. g]; s is not consulted.
// Two residues after the run to its first two sites: the run slides right
// by two.
void PullTwoFromAfter(std::string &r, const std::string &s, std::int32_t b, std::int32_t g);
// One residue after the run to its first site.
void PullOneFromAfter(std::string &r, const std::string &s, std::int32_t b, std::int32_t g);
// Two residues before the run to its last two sites.
void PullTwoFromBefore(std::string &r, const std::string &s, std::int32_t b, std::int32_t g);
// One residue before the run to its last site.
void PullOneFromBefore(std::string &r, const std::string &s, std::int32_t b, std::int32_t g);

// ---- Refinement by a position weight matrix ------------------------------

inline constexpr const char *kAAAlphabet = "ARNDCQEGHILKMFPSTWYV-BZX";
inline constexpr const char *kNucAlphabet = "ACGU-RYMWSKDHVBN";

// Weights W[letter][site]: rows of the letters of sAlphabet, one column per
// site 0 .. L-1.
using PWM = std::vector<std::vector<double>>;

// The position weight matrix of sSeq[0 .. n-1] over L sites: for each
// standard letter x (the first 20 of sAlphabet with bIsAA, else the first
// 4) and site i, W = log2((c(x,i) + eps*T(x)) / (T(x) + eps*sum T)) +
// log2(L), where c counts x in column i and T(x) over all columns; other
// rows are 0. Characters outside the alphabet count under its last letter;
// sites beyond the end of a shorter row count nowhere. A standard letter
// that never occurs gives false and the reason naming it ("The alignment
// was not refined: no sequence holds ..."), in *pWhy when given, else in
// a message.
bool GetSimpPWM(const std::vector<std::string> &sSeq, std::int32_t n, std::int32_t L, bool bIsAA,
                const std::string &sAlphabet, PWM &W, double eps, std::string *pWhy = nullptr);

// Refines sSeq[0 .. n-1] (aligned, L sites) in place: two passes, each on a
// matrix built from the alignment as it then stands (eps 0.0001), each
// walking every row from its first residue and weighing, at every internal
// gap run, one move of a residue across it. When the matrix can't be built
// the alignment stays as it was (the reason told once, or put in *pWhy
// when given). True when a pass ran.
// Residues keep their order and rows their length; a row's leading gaps
// are never entered.
bool RefineMSAByPWM(std::vector<std::string> &sSeq, std::int32_t n, std::int32_t L, bool bIsAA,
                    std::string *pWhy = nullptr);

} // namespace mRefineAlign
