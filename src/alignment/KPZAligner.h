// The system's own progressive multiple aligner behind the algolib
// interface: pairwise distances from affine-gap pairwise alignments, a
// guide tree (GuideTree.h), then profile-against-profile alignment along
// the tree under match/mismatch or matrix scoring, with affine gaps whose
// cost stops growing at a given length.
#pragma once

#include "alignment/AffineFunc.h"

#include <cstdint>
#include <string>
#include <vector>

class Progress;

namespace algolib {

// The prefix of the names handed in (the run-wide placeholder prefix).
inline constexpr const char *kOTUPrefix = "xzxz";

// mapMainDll. sNames and sSeqs hold the names and the sequences joined by
// single blanks (gaps and dots in the sequences are dropped). Scoring:
// lUseMatrix 1 takes the lower triangle at pTriangle over sAlphabet (letters
// outside the alphabet score as its unknown letter X or N; T and U alike),
// 0 scores lMatch for equal letters and lMismatch otherwise. A gap of k
// positions costs lGapOpen + (min(k, L) - 1) * lGapExtend with L =
// lMinLenForConstPenalty, so every gap of L or more costs the same.
//
// Returns 1 on success: sOutput holds the aligned rows, each followed by
// ";", in output order, and pOrder[j] is the input index of output row j.
// Any other result is a failure with its reason in sMessage (2 for bad
// input, 3 when the user cancelled at the progress bar). progress, when
// given, runs over the pairwise and the profile steps and is asked for
// Cancel.
std::int32_t mapMainDll(const std::string &sNames, std::int32_t lNamesLen, const std::string &sSeqs,
                        std::int32_t lSeqsLen, std::int32_t lNumSeq, std::int32_t lMinLenForConstPenalty,
                        std::int32_t lMismatch, std::int32_t lMatch, std::int32_t lGapOpen, std::int32_t lGapExtend,
                        std::int32_t lUseMatrix, const std::string &sAlphabet, std::int32_t lAlphabetLen,
                        const std::int32_t *pTriangle, std::string &sMessage, std::string &sOutput,
                        std::int32_t *pOrder, Progress *progress = nullptr);

} // namespace algolib

namespace KPZAligner {

// A group of aligned rows: the input indices and, per row, the residue
// codes with kGap in the gap columns.
inline constexpr std::uint8_t kGap = 255;
struct Profile {
  std::vector<std::int32_t> rows;
  std::vector<ByteArr> cols; // one coded row per entry of rows, all of one length
  std::int32_t Length() const { return cols.empty() ? 0 : static_cast<std::int32_t>(cols[0].size()); }
};

struct GapCost {
  double open = 0;     // first position of a run
  double extend = 0;   // every further position
  std::int32_t lCap = 0x3fffffff; // runs of this length or more cost as this length
};

// Aligns two profiles with the column score the average of SubMat over the
// residue pairs of the two columns (gap rows count as 0) and returns the
// joined profile (rows of X first).
Profile AlignProfiles(const Profile &X, const Profile &Y, const SubMatrix &SubMat, std::int32_t K, const GapCost &gap);

// The pairwise distances used for the guide tree: Poisson-corrected
// p-distances for proteins, K80 distances for nucleotides, of the pairs
// aligned by AffineFunc::AlignPairAffine. Runs the pairs on all cores; the
// progress bar is advanced from the calling thread. False when cancelled.
bool PairDistances(const std::vector<ByteArr> &seqs, const std::string &sAlphabet, bool bNuc,
                   const SubMatrix &SubMat, std::int32_t GapOpen, std::int32_t GapExtend, std::vector<double> &dist,
                   Progress *progress, std::int64_t lProgressBase);

} // namespace KPZAligner
