// The pair loop shared by the distances of unaligned sequences: every pair
// (i, j), i = 1 .. n-1, j = 0 .. i-1 (pair number p = i(i-1)/2 + j), is
// aligned on its own with the chosen scoring and handed on as two rows of
// letters ('-' for gaps), sequence i first.
//
// Nucleotide mode: the first 15 letters of sCode are the codes 0..14 and
// every other letter is aligned as the 15th. Codon mode: A, C, G, U are
// 0..3 (any other letter 0), every whole codon from the first site is one
// code 16 b1 + 4 b2 + b3 for the 64 x 64 codon matrix, a trailing partial
// codon is dropped; the aligned codons are written back as nucleotides
// (a codon gap as "---") and the gaps shifted into the best codon frame
// (mRefineAlign::ShiftCodonGaps, both ways). Amino-acid mode: the letters
// of sCode are 0..CodeLen-1, every other letter is aligned as the first.
//
// The callers' sequences are never changed. Pairs are aligned on all
// cores in fixed chunks, so the results do not depend on the number of
// threads; the progress sink, updated between chunks from the calling
// thread, runs from 0 to the number of pairs and back to 0, and a cancel
// there stops the loop (error 32755).
#pragma once

#include "alignment/AffineFunc.h"
#include "distance/NucDiff.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct GenCodeData;
class Progress;

namespace UnalignedPairs {

enum class Mode : uint8_t { Nucleotide, Codon, AminoAcid };

struct Scoring {
  int32_t GapOpen = 0;
  int32_t GapExtend = 0;
  std::string sCode;  // alphabet of SubMat (nucleotide and amino-acid modes)
  SubMatrix SubMat;   // by code; the 64 x 64 codon matrix in codon mode
};

// One aligned pair as two rows of letters; in amino-acid mode the
// sequences' own letters, also those aligned as the first letter of sCode.
using PairFn = std::function<void(int64_t p, int32_t i, int32_t j, const std::string &rowI, const std::string &rowJ)>;

// Aligns every pair and calls fn (on worker threads; fn must write only the
// slot of its pair). lSeqLen holds each sequence's length (a sequence
// shorter than its length raises error 9). gc gives the codon letters in
// codon mode.
// With bAnchored (nucleotide and amino-acid modes), each pair keeps the
// BLAST anchors of the anchor store (mBlastAnchoredPairwiseAlign) when the
// store holds the pairs of these n sequences; the store is released after
// the last pair.
void ForEachPair(const std::vector<std::string> &seqs, int32_t n, const std::vector<int32_t> &lSeqLen, Mode mode,
                 const Scoring &sc, const GenCodeData &gc, Progress *pProgress, const PairFn &fn,
                 bool bAnchored = false);

// The number of pairs, n(n - 1)/2, counted in 64 bits.
int64_t NumPairs(int32_t n);

// Resampling of a pair's tally: its ten site categories T(A,A), R(G,A),
// T(G,G), R(C,A), R(C,G), T(C,C), R(U,A), R(U,G), R(U,C), T(U,U) (bases
// A, G, C, U; R the folded lower triangle), summed up to each category and
// rounded half to even.
std::array<double, 10> CumulativeCells(const NucDiff::Table4 &T, const NucDiff::Table4 &R);
// Resampling kinds of the pair routines, as the distance-tree window passes
// them.
inline constexpr int16_t kBootstrap = 1, kJackknife = 2;
// Draws sites of a pair's m sites into T and R (both cleared first); site x
// (0 .. m-1) falls in the first category whose rounded bound lies above it.
// Bootstrap: m draws with replacement, each a uniform u of single precision
// from the process-wide generator picking site floor(u m). Jackknife: half
// the sites, floor(m/2), without replacement (each site in turn is kept with
// the chance of the places still open among the sites still to come), as
// the jackknife of aligned sites keeps half of them. Returns the number of
// sites drawn.
int32_t DrawCells(const std::array<double, 10> &cum, int32_t m, NucDiff::Table4 &T, NucDiff::Table4 &R,
                  int16_t iResampleKind = kBootstrap);
// The number of sites a replicate of m sites holds: m, or floor(m/2) for
// the jackknife.
int32_t ReplicateSites(int32_t m, int16_t iResampleKind);

} // namespace UnalignedPairs
