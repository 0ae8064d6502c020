// Maximum composite likelihood distances (F84, TN93) of sequences that are
// not aligned with each other: every pair is aligned on its own (as
// nucleotides, or as codons expanded back to nucleotides with their gaps
// shifted into the best codon frame), its indels counted as extra
// substitutions (NucDiff::GetPairTableIndel, runs of up to 15 gaps), and
// the pairs' tallies feed the composite likelihood fit of mMLComposite:
// shared parameters over all pairs, one branch parameter per pair. The
// base frequencies are pooled from the pairwise tallies.
//
// These live with the aligner (the alignment area links the distance
// area, never the reverse). The callers' sequences are not changed.
#pragma once

#include "alignment/AffineFunc.h"

#include <cstdint>
#include <string>
#include <vector>

class Progress;

namespace mMLComposite {

// The pair settings of both drivers: the aligner's scoring (SubMat by the
// codes of the first 15 letters of sCode, or the 64 x 64 codon matrix when
// bCodon) and the codon switch.
struct UnalignedInput {
  const std::vector<std::string> *SeqByteArray = nullptr; // letters, upper case
  int32_t lNumSeq = 0;
  std::vector<int32_t> lSeqLen; // letters used of each sequence
  uint8_t byteModel = 0;        // 0 F84, 1 TN93
  bool bCodon = false;
  int32_t GapOpen = 0, GapExtend = 0;
  std::string sCode;
  SubMatrix SubMat;
  int32_t lMaxIterPair = 100, lMaxIter = 100;
};

// All pairs. dDist becomes the packed vector (bPacked) or the n x n matrix;
// sOut the report (cycles, k_F84 and TTR_F84 or k1 and k2, lnL, and the
// pairs whose alignment left no counted site: their distance is 9), unless
// vParam is given, which receives TTR (F84) or (k1, k2, objective value)
// (TN93). With bBlastAnchoredAlign the pairs keep the anchors of the BLAST
// anchor store (UnalignedPairs::ForEachPair). False, with the reason in
// sOut, for a model code other than 0 and 1 and when the pooled
// frequencies leave the model undefined.
bool GetMLCompositeDistUnaligned(const UnalignedInput &in, std::vector<double> &dDist, bool bPacked,
                                 std::string &sOut, Progress *objProgress, std::vector<double> *vParam,
                                 bool bBlastAnchoredAlign);

// Resampled distances: every pair aligned and tallied once, the shared
// parameters estimated once on these tallies, then for each of lNumResample
// replicates every pair's tallied sites are resampled (iResampleKind:
// bootstrap or jackknife, UnalignedPairs::DrawCells, from the process-wide
// generator) and its distance re-fitted with the shared parameters held.
// dDist[p][r] is replicate r of pair p (9 for a pair without counted
// sites). False, with the reason in sErr, for a replicate count below 1, a
// model code other than 0 and 1, and undefined pooled frequencies.
bool GetMLCompositeDistResampled(const UnalignedInput &in, int32_t lNumResample, int16_t iResampleKind,
                                 std::vector<std::vector<double>> &dDist, Progress *objProgress, std::string &sErr);

} // namespace mMLComposite
