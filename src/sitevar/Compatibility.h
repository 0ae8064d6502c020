// The site-compatibility matrix of parsimony-informative nucleotide sites
// and the search for blocks of neighbouring site pairs in which
// incompatible pairs are more frequent than over the whole alignment (a
// sign of recombination).
//
// Pairs of informative sites are numbered over their positions a > b in
// the informative-site list as a(a-1)/2 + b; the pair matrix is kept as
// one bit per pair, so memory grows with the informative sites only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class Progress;

namespace Compatibility {

struct CompatMatrix {
  std::vector<std::int32_t> Sites; // informative sites (0-based), ascending
  std::vector<bool> Incompat;      // one bit per pair
  std::int64_t P = 0, I = 0;       // pairs examined, incompatible pairs
  bool At(std::int64_t a, std::int64_t b) const { return Incompat[static_cast<std::size_t>(a * (a - 1) / 2 + b)]; }
};

// Informative: at least two of A, C, G, U occur in two or more sequences
// each. Two sites are incompatible when, after clearing each later-site
// state that meets exactly one earlier-site state, more than three state
// pairs are left (the four-gamete rule for two states).
CompatMatrix GetCompatMatrix(const std::vector<std::string> &sSeq, std::int32_t n, std::int32_t L, Progress &progress);

struct IncompatBlock {
  std::int32_t StartI = 0, StartJ = 0, Width = 0, Height = 0;
  std::int64_t N_incomp = 0;
  double p = 0;
};

// The critical count of a 4 x 4 seed block at significance alpha.
std::int32_t CriticalCount(double pHat, double alpha);

// The block search; pHat = I / P.
std::vector<IncompatBlock> FindBlocks(const CompatMatrix &m, double alpha, double dExtend, Progress &progress);

// The whole run: the block table in sOut; with bSaveMatrix the matrix as
// rich text (incompatible pairs red "1", compatible blue "0") in sRTF.
// Fewer than two informative sites, or every pair incompatible, leave no
// proportion to test against: false with the reason in sOut.
bool FindIncompatBlocks(const std::vector<std::string> &sSeq, std::int32_t n, std::int32_t L, std::string &sOut,
                        bool bSaveMatrix, Progress &progress, double alpha, double dExtend, std::string &sRTF);

} // namespace Compatibility
