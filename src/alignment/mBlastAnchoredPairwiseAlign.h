// Pairwise alignment anchored on ungapped BLAST hits: the anchor store that
// a BLAST run fills for every pair of a set of unaligned sequences, the
// selection of a chain of non-overlapping anchors from a pair's hits, and
// the global alignment of a pair that keeps its anchors as gap-free blocks
// and aligns only the stretches before, between and after them.
//
// Pair index: the pair of sequences i < j has k = j(j - 1)/2 + i, the
// numbering of UnalignedPairs. Positions are 0-based; the first sequence of
// a pair is the one with the smaller index.
#pragma once

#include "alignment/AffineFunc.h"

#include <cstdint>
#include <mutex>
#include <vector>

namespace mBlastAnchoredPairwiseAlign {

struct BlastAnchorData {
  std::int32_t lNumHSP = 0;
  std::vector<std::int32_t> HSPLen, QStart, QEnd, SStart, SEnd;
  // Appends one hit (HSPLen from QEnd - QStart + 1).
  void Add(std::int32_t qs, std::int32_t qe, std::int32_t ss, std::int32_t se);
};

// The store, one record per pair, and the number of pairs. A BLAST run
// replaces it (SetAnchors); a distance run over the same sequences reads it
// and releases it when all pairs are aligned.
extern std::vector<BlastAnchorData> tBlastAnchor;
extern std::int64_t lNumAnchorPair;
void SetAnchors(std::vector<BlastAnchorData> store);
// The store when it holds the pairs of n sequences, else nullptr.
const std::vector<BlastAnchorData> *AnchorsFor(std::int32_t n);
void ReleaseAnchors();

// Reduces a pair's hits to a chain: longest first, hits reaching at most
// five positions into a longer one trimmed, others overlapping it dropped
// (first on the first sequence, then on the second), then sorted by QStart
// and kept only while they advance on the second sequence too.
void SelectAnchors(BlastAnchorData &d);

// Aligns the pair with its anchors (an empty record: the whole pair by the
// affine aligner). A and B are replaced by the rows (gaps as GapChar);
// lScore is the affine aligner's score of the last stretch it aligned
// (unchanged when none). End gaps are always charged. Always true.
bool AlignPairAnchored(ByteArr &A, ByteArr &B, std::int32_t lLenA, std::int32_t lLenB, std::int32_t GapOpen,
                       std::int32_t GapExtend, const SubMatrix &SubMat, const BlastAnchorData &anchors,
                       std::int32_t &lAlnLen, std::int32_t &lScore, std::uint8_t GapChar);

} // namespace mBlastAnchoredPairwiseAlign
