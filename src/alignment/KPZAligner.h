// The system's own progressive multiple aligner behind the algolib
// interface: k-mer distances, a guide tree (GuideTree.h), then
// profile-against-profile alignment along the tree under match/mismatch
// or matrix scoring, with affine gaps whose cost stops growing at a given
// length; then a second round along the tree of the first alignment's
// distances.
#pragma once

#include "alignment/AffineFunc.h"
#include "alignment/GuideTree.h"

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
// 0 scores lMatch for equal letters and lMismatch otherwise. Between two
// sequences a gap of k positions costs o + (min(k, L) - 1) * e with L =
// lMinLenForConstPenalty, so every gap of L or more costs the same; o and
// e are lGapOpen and lGapExtend in the matrix's units, weighed by the data
// kind (KPZAligner.cpp). For nucleotides, joins with a group have no cap.
//
// Returns 1 on success: sOutput holds the aligned rows, each followed by
// ";", in output order, and pOrder[j] is the input index of output row j.
// Any other result is a failure with its reason in sMessage (2 for bad
// input, 3 when the user cancelled at the progress bar). progress, when
// given, runs over the joins of the two rounds and is asked for Cancel.
std::int32_t mapMainDll(const std::string &sNames, std::int32_t lNamesLen, const std::string &sSeqs,
                        std::int32_t lSeqsLen, std::int32_t lNumSeq, std::int32_t lMinLenForConstPenalty,
                        std::int32_t lMismatch, std::int32_t lMatch, std::int32_t lGapOpen, std::int32_t lGapExtend,
                        std::int32_t lUseMatrix, const std::string &sAlphabet, std::int32_t lAlphabetLen,
                        const std::int32_t *pTriangle, std::string &sMessage, std::string &sOutput,
                        std::int32_t *pOrder, Progress *progress = nullptr);

} // namespace algolib

namespace KPZAligner {

// A group of aligned rows: the input indices, per row the residue codes
// with kGap in the gap columns, and the rows' weights (all 1 when empty).
inline constexpr std::uint8_t kGap = 255;
struct Profile {
  std::vector<std::int32_t> rows;
  std::vector<ByteArr> cols; // one coded row per entry of rows, all of one length
  std::vector<double> w;
  std::int32_t Length() const { return cols.empty() ? 0 : static_cast<std::int32_t>(cols[0].size()); }
};

struct GapCost {
  double open = 0;     // first position of a run
  double extend = 0;   // every further position
  std::int32_t lCap = 0x3fffffff; // runs of this length or more cost as this length
  double dEndOpen = 1; // share of the opening a run at either end pays
  bool bCapGroups = false; // the cap holds in joins with a group too
  bool bOpenByRows = true;  // an opening pays only for the rows it opens a gap in
};

// Aligns two profiles and returns the joined profile (rows of X first).
// Column against column scores the weighted mean of SubMat over the
// residue pairs of the two columns, a gap row counting as 0; a column
// against a gap pays the gap cost times the weighted share of its rows
// that hold a residue, so that a column of few residues is cheap to set
// against a gap, as the pairs it holds are few; with bOpenByRows an
// opening pays only for the rows of the other side it opens a gap in. The
// cap holds between two single sequences, and in a join with a group only
// with bCapGroups.
Profile AlignProfiles(const Profile &X, const Profile &Y, const SubMatrix &SubMat, std::int32_t K, const GapCost &gap);

// The joins of a guide tree made into one profile, the rows weighted by
// the tree (GuideTree::SequenceWeights). False when cancelled at the
// progress bar, which is moved on by one per join from lProgressBase.
bool AlignAlongTree(const std::vector<ByteArr> &coded, const std::vector<GuideTree::Merge> &merges,
                    const SubMatrix &SubMat, std::int32_t K, const GapCost &gap, Profile &out, Progress *progress,
                    std::int64_t lProgressBase);

// The distances of every pair of rows of an alignment: Kimura's (1983)
// protein distance, or K80 for nucleotides, over the columns where both
// rows hold a residue.
std::vector<double> AlignedDistances(const Profile &P, const std::string &sAlphabet, bool bNuc);

// The distances of the first guide tree, from the k-mers two sequences
// share (6-mers of bases, 3-mers of amino acids): 1 - the common k-mers
// over those of the shorter sequence. They cost a pass over each pair's
// k-mer lists instead of a pairwise alignment, and a distance that only
// orders the joins needs no more: the second guide tree comes from the
// distances of the first alignment.
std::vector<double> KmerDistances(const std::vector<ByteArr> &seqs, const std::string &sAlphabet, bool bNuc);

} // namespace KPZAligner
