// The word-level steps of Fitch parsimony on packed state sets
// (ParsData.h): a set block is 4 words per 64 columns, one word per base.
//
// Merge is Fitch's step at a node: where the two child sets share a base
// the node keeps the shared bases, elsewhere it takes the union and the
// column costs one step. InsertCost counts the steps that joining a
// subtree S onto the edge between two subtrees A and B adds: rooting the
// tree on the new node shows that they are the columns where S shares no
// base with Fitch's set of the edge (A and B merged). JoinCost is the same
// for one set R on the other side.
#pragma once

#include "parsimony/ParsData.h"

#include <bit>
#include <cstdint>

namespace FitchKernel {

inline std::int64_t Merge(const std::uint64_t *x, const std::uint64_t *y, std::uint64_t *out,
                          const ParsData::Packed &d) {
  std::int64_t steps = 0;
  for (std::int32_t w = 0; w < d.nWord; ++w, x += 4, y += 4, out += 4) {
    const std::uint64_t i0 = x[0] & y[0], i1 = x[1] & y[1], i2 = x[2] & y[2], i3 = x[3] & y[3];
    const std::uint64_t need = ~(i0 | i1 | i2 | i3) & d.valid[static_cast<std::size_t>(w)];
    out[0] = i0 | (need & (x[0] | y[0]));
    out[1] = i1 | (need & (x[1] | y[1]));
    out[2] = i2 | (need & (x[2] | y[2]));
    out[3] = i3 | (need & (x[3] | y[3]));
    if (need)
      steps += static_cast<std::int64_t>(std::popcount(need)) * d.weight[static_cast<std::size_t>(w)];
  }
  return steps;
}

// Merge that also counts each column's steps into colSteps (per packed
// column).
inline std::int64_t MergeCounting(const std::uint64_t *x, const std::uint64_t *y, std::uint64_t *out,
                                  const ParsData::Packed &d, std::int32_t *colSteps) {
  std::int64_t steps = 0;
  for (std::int32_t w = 0; w < d.nWord; ++w, x += 4, y += 4, out += 4) {
    const std::uint64_t i0 = x[0] & y[0], i1 = x[1] & y[1], i2 = x[2] & y[2], i3 = x[3] & y[3];
    std::uint64_t need = ~(i0 | i1 | i2 | i3) & d.valid[static_cast<std::size_t>(w)];
    out[0] = i0 | (need & (x[0] | y[0]));
    out[1] = i1 | (need & (x[1] | y[1]));
    out[2] = i2 | (need & (x[2] | y[2]));
    out[3] = i3 | (need & (x[3] | y[3]));
    steps += static_cast<std::int64_t>(std::popcount(need)) * d.weight[static_cast<std::size_t>(w)];
    while (need) {
      ++colSteps[w * 64 + std::countr_zero(need)];
      need &= need - 1;
    }
  }
  return steps;
}

// Weighted count of columns where S and Fitch's set of (A, B) share no
// base. Stops early once the count exceeds lBound and returns that count.
inline std::int64_t InsertCost(const std::uint64_t *S, const std::uint64_t *A, const std::uint64_t *B,
                               const ParsData::Packed &d, std::int64_t lBound) {
  std::int64_t cost = 0;
  for (std::int32_t w = 0; w < d.nWord; ++w, S += 4, A += 4, B += 4) {
    const std::uint64_t i0 = A[0] & B[0], i1 = A[1] & B[1], i2 = A[2] & B[2], i3 = A[3] & B[3];
    const std::uint64_t none = ~(i0 | i1 | i2 | i3);
    const std::uint64_t hit = (S[0] & (i0 | (none & (A[0] | B[0])))) | (S[1] & (i1 | (none & (A[1] | B[1])))) |
                              (S[2] & (i2 | (none & (A[2] | B[2])))) | (S[3] & (i3 | (none & (A[3] | B[3]))));
    const std::uint64_t miss = ~hit & d.valid[static_cast<std::size_t>(w)];
    if (miss) {
      cost += static_cast<std::int64_t>(std::popcount(miss)) * d.weight[static_cast<std::size_t>(w)];
      if (cost > lBound)
        return cost;
    }
  }
  return cost;
}

// Weighted count of columns where S and R share no base.
inline std::int64_t JoinCost(const std::uint64_t *S, const std::uint64_t *R, const ParsData::Packed &d) {
  std::int64_t cost = 0;
  for (std::int32_t w = 0; w < d.nWord; ++w, S += 4, R += 4) {
    const std::uint64_t miss =
        ~((S[0] & R[0]) | (S[1] & R[1]) | (S[2] & R[2]) | (S[3] & R[3])) & d.valid[static_cast<std::size_t>(w)];
    if (miss)
      cost += static_cast<std::int64_t>(std::popcount(miss)) * d.weight[static_cast<std::size_t>(w)];
  }
  return cost;
}

// JoinCost that counts each column's steps into colSteps.
inline std::int64_t JoinCounting(const std::uint64_t *S, const std::uint64_t *R, const ParsData::Packed &d,
                                 std::int32_t *colSteps) {
  std::int64_t cost = 0;
  for (std::int32_t w = 0; w < d.nWord; ++w, S += 4, R += 4) {
    std::uint64_t miss =
        ~((S[0] & R[0]) | (S[1] & R[1]) | (S[2] & R[2]) | (S[3] & R[3])) & d.valid[static_cast<std::size_t>(w)];
    cost += static_cast<std::int64_t>(std::popcount(miss)) * d.weight[static_cast<std::size_t>(w)];
    while (miss) {
      ++colSteps[w * 64 + std::countr_zero(miss)];
      miss &= miss - 1;
    }
  }
  return cost;
}

} // namespace FitchKernel
