// The pair tally shared by the composite distances (maximum composite
// likelihood and least squares): every pair of an alignment, or every
// sequence against the last one, tallied once into its 4 x 4 table with
// the ambiguity codes shared out by the pooled frequencies, and the base
// counts of all compared sites pooled over the pairs.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "distance/NucDiff.h"
#include "platform/Progress.h"

namespace CompositePairs {

using NucDiff::Table4;

// One tallied pair: its table T (A,G,C,U; rows the first sequence), the
// folded lower triangle S and m, the rounded number of compared sites (0:
// none).
struct PairTally {
  int32_t i = 0, j = 0; // first (row) and second sequence
  Table4 T{}, S{};
  int32_t m = 0;
};

// Pooled counts of A, G, C, U over the compared sites of the pairs, and
// the total of compared sites; Freq gives the four frequencies.
struct Pool {
  std::array<double, 4> c{};
  double nTotal = 0;
  void Add(const PairTally &p);
  std::array<double, 4> Freq() const;
};

// Calls fn(k, pair) for every pair k of the all-pairs order (1,0), (2,0),
// (2,1), ... (bQuery false) or for (i, n-1), i = 0..n-2 (bQuery true).
// pProgress (may be null) runs from 0 to the number of pairs and back to 0.
// Sequences shorter than L raise error 9.
void ForEachPair(const std::vector<std::string> &seqs, int32_t n, int32_t L, bool bExcludeQ, bool bQuery,
                 Progress *pProgress, const std::function<void(int64_t, const PairTally &)> &fn);

// Out = the packed vector vec (bPacked) or the n x n matrix with pair
// (i, j), i > j, at i * n + j and zeros elsewhere.
void Deliver(const std::vector<double> &vec, int32_t n, bool bPacked, std::vector<double> &Out);

// The label of a pair in the lists of pairs without compared sites:
// 1-based column "..", 1-based row (sequences 0 and 2 give "1..3").
std::string PairLabel(int32_t i, int32_t j);

} // namespace CompositePairs
