// Distances of sequences that are not aligned with each other, every pair
// aligned on its own with the chosen scoring (UnalignedPairs): TN93 for
// nucleotide and protein-coding sequences (aligned as nucleotides or as
// codons), the p, Poisson-type and gamma distances for amino-acid
// sequences, and their resampling twins, which draw replicate distances
// from each pair's own alignment.
//
// A pair whose alignment leaves no compared site, and an amino-acid
// distance whose formula has no finite value (mode 1 at p >= 0.95, mode 2
// at p = 1), get 9 and are named in sErr. The BLAST-anchored alignment is
// not available in this version: asked for, the operations return false
// with that message in sErr. The callers' sequences are never changed.
#pragma once

#include "alignment/UnalignedPairs.h"

#include <cstdint>
#include <string>
#include <vector>

class Progress;

namespace mGenDist {

// Out: packed vector (bVector) or n x n matrix, pair order (1,0), (2,0),
// (2,1) ...; alpha the gamma shape (0: none).
bool GetTN93DistUnaligned(const std::vector<std::string> &seqs, int32_t n, const std::vector<int32_t> &lengths,
                          const UnalignedPairs::Scoring &sc, bool bCodon, double alpha, std::vector<double> &Out,
                          bool bVector, std::string &sErr, Progress *pProgress, bool bBlastAnchoredAlign);
// Out[p][r]: replicate r of pair p, R replicates (at least 1), each a
// bootstrap or a jackknife (iResampleKind, UnalignedPairs::DrawCells) of
// the pair's aligned sites.
bool GetTN93DistResampled(const std::vector<std::string> &seqs, int32_t n, const std::vector<int32_t> &lengths,
                          const UnalignedPairs::Scoring &sc, bool bCodon, double alpha, int32_t R,
                          int16_t iResampleKind, std::vector<std::vector<double>> &Out, std::string &sErr,
                          Progress *pProgress, bool bBlastAnchoredAlign);

// Amino-acid mode: 0 p, 1 Poisson-type with b = 0.95 (-0.95 ln(1 - p/0.95)),
// 2 gamma with shape 0.65 (0.65 ((1 - p)^(-1/0.65) - 1)).
double AAUnalignedFormula(double p, int32_t mode);
bool GetAAPoissonDistUnaligned(const std::vector<std::string> &seqs, int32_t n, const std::vector<int32_t> &lengths,
                               const UnalignedPairs::Scoring &sc, std::vector<double> &Out, int32_t mode,
                               bool bVector, std::string &sErr, Progress *pProgress, bool bBlastAnchoredAlign);
// Replicate p* = differing sites drawn / sites drawn, capped at 0.94999:
// the bootstrap counts the m draws below p, the jackknife the differing
// sites among floor(m/2) of the m sites taken without replacement.
bool GetAAPoissonDistResampled(const std::vector<std::string> &seqs, int32_t n, const std::vector<int32_t> &lengths,
                               int32_t mode, const UnalignedPairs::Scoring &sc, int32_t R, int16_t iResampleKind,
                               std::vector<std::vector<double>> &Out, std::string &sErr, Progress *pProgress,
                               bool bBlastAnchoredAlign);

} // namespace mGenDist
