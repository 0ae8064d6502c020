// A MyNode tree flattened for Felsenstein pruning of K-state characters:
// nodes in postorder (children before their parent, the root last), each
// with its parent, the length of the branch above it and, at a tip, the
// index of the OTU it names. The likelihood of one pattern (one state per
// OTU) is then a single pass over the arrays, with the transition matrices
// of the branches computed once per parameter set by the caller.
#pragma once

#include "trees/MyNode.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace PruneTree {

struct Flat {
  std::vector<int32_t> iParent;  // -1 at the root
  std::vector<double> dLen;      // branch above the node (unused at the root)
  std::vector<int32_t> iOTU;     // OTU index at a tip, -1 elsewhere
  std::size_t Size() const { return iParent.size(); }
  std::size_t Root() const { return iParent.size() - 1; }
};

// Flattens the tree under Root; every tip's Caption must be a key of
// dicIndex (exact match), else error 5 is raised naming the tip.
Flat Build(const MyNode &Root, const std::unordered_map<std::string, int32_t> &dicIndex);

// The sum of the branch lengths below the root.
double TreeLength(const Flat &t);

// The rate fits start from and stop at figures suited to trees whose
// branch lengths add up to between 2^-10 and 2^10. A tree far outside (in
// years where they are millions of years) has its branch lengths
// multiplied by the power of two that brings the sum to 1..2, which is
// exact, so that the fits reach the optima they reach in ordinary units.
// Returns that factor (1 for a tree within the range, or of length 0):
// rates on the tree so changed, times the factor, are rates per unit of
// the tree as read.
double ToFittingUnits(Flat &t);

// The state of a tip whose character is a gap or missing value: it may
// hold any state, so its likelihood is 1 whatever the state above it.
inline constexpr std::uint8_t kAnyState = 0xFF;

// ln L of one pattern: tip o has state pattern[o] (0..K-1, or kAnyState,
// which leaves the tip out of the product); branchP(v)
// gives the K x K transition matrix (row = upper state, column = lower
// state, row-major) of the branch above node v, valid until the next call;
// pi is the root's state probabilities. The matrices may be computed as
// the pass reaches each branch, so a large tree needs no array of them:
// the pass then touches each node's few numbers once, in order. Vectors
// that grow small are rescaled and their scale carried in the logarithm,
// so no likelihood underflows. A pattern of likelihood 0 gives -infinity;
// a state outside 0..K-1 gives NaN (callers check states first).
template <int K, class BranchP>
double LogLikOf(const Flat &t, const std::uint8_t *pattern, BranchP &&branchP, const double *pi,
                std::vector<std::array<double, K>> &work) {
  const std::size_t n = t.Size();
  work.resize(n);
  for (auto &w : work)
    w.fill(1.0);
  double dLogScale = 0;
  for (std::size_t v = 0; v < n; ++v) {
    const int32_t iParent = t.iParent[v];
    if (iParent < 0)
      break;
    std::array<double, K> &U = work[static_cast<std::size_t>(iParent)];
    const double *M = branchP(v);
    if (t.iOTU[v] >= 0) {
      // A tip: the column of its state.
      const unsigned s = pattern[t.iOTU[v]];
      // Each row of a transition matrix sums to 1.
      if (s == kAnyState)
        continue;
      if (s >= static_cast<unsigned>(K))
        return std::nan("");
      for (int i = 0; i < K; ++i)
        U[i] *= M[i * K + static_cast<int>(s)];
      continue;
    }
    std::array<double, K> &L = work[v];
    double m = 0;
    for (int i = 0; i < K; ++i)
      m = L[i] > m ? L[i] : m;
    if (m > 0 && m < 1e-150) {
      for (int i = 0; i < K; ++i)
        L[i] *= 1e150;
      dLogScale -= 150 * std::log(10.0);
    }
    for (int i = 0; i < K; ++i) {
      double s = 0;
      for (int j = 0; j < K; ++j)
        s += M[i * K + j] * L[j];
      U[i] *= s;
    }
  }
  const std::array<double, K> &R = work[t.Root()];
  double dLik = 0;
  for (int i = 0; i < K; ++i)
    dLik += pi[i] * R[i];
  return std::log(dLik) + dLogScale;
}

// The same with the matrices of all branches computed beforehand (P[v] for
// the branch above node v): cheaper when many patterns share them.
template <int K>
double LogLik(const Flat &t, const std::uint8_t *pattern, const std::vector<std::array<double, K * K>> &P,
              const double *pi, std::vector<std::array<double, K>> &work) {
  return LogLikOf<K>(t, pattern, [&P](std::size_t v) { return P[v].data(); }, pi, work);
}

} // namespace PruneTree
