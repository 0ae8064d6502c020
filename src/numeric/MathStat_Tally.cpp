// Tallies of events per window, distinct values, ranks with ties and
// histograms.
#include <algorithm>
#include <cmath>

#include "util/KeSortRank.h"
#include "numeric/MathStat.h"

namespace MathStat {

namespace {

void Bump(std::vector<int32_t> &v, int64_t idx, const char *sRoutine) {
  if (idx < 0)
    ErrHandler::Raise(ErrHandler::errSubscript, sRoutine);
  if (static_cast<uint64_t>(idx) >= v.size())
    v.resize(static_cast<std::size_t>(idx) + 1, 0);
  ++v[static_cast<std::size_t>(idx)];
}

} // namespace

void CountPerWindowCore(std::span<const double> pos, int32_t iWidth, std::vector<int32_t> &vTally, int32_t &lLargest) {
  // Counts are 32-bit here: a long genome holds far more than 32767 events.
  const std::size_t n = pos.size();
  int32_t largest = 0;
  std::size_t i = 0;
  while (i < n) {
    const double last = pos[i] + iWidth - 1;
    int32_t count = 0;
    do {
      ++count;
      ++i;
    } while (i < n && !(pos[i] > last));
    largest = std::max(largest, count);
    Bump(vTally, count, "CountPerWindow");
  }
  vTally.resize(static_cast<std::size_t>(largest) + 1, 0);
  lLargest = largest + 1;
}

void TallySortedValuesCore(std::span<const double> x, std::vector<int32_t> &F) {
  int64_t j = 1;
  for (double d : x) {
    const int64_t v = static_cast<int64_t>(d);
    if (v < 0)
      ErrHandler::Raise(ErrHandler::errSubscript, "TallySortedValues");
    if (static_cast<uint64_t>(v) >= F.size())
      F.resize(static_cast<std::size_t>(v) + 1, 0);
    if (v > j)
      std::fill(F.begin() + j, F.begin() + v + 1, 0);
    ++F[static_cast<std::size_t>(v)];
    if (v >= j)
      j = v + 1;
  }
}

void CountPerFixedWindow(const std::vector<int32_t> &F, const int32_t &n, int32_t iWidth, std::vector<int32_t> &G,
                         int32_t &lLargest) {
  if (iWidth < 1)
    ErrHandler::Raise(ErrHandler::errInvalidArgument, "CountPerFixedWindow");
  if (n < 0 || static_cast<std::size_t>(n) > F.size())
    ErrHandler::Raise(ErrHandler::errSubscript, "CountPerFixedWindow");
  int64_t largest = 0;
  for (int64_t s = 0; s <= static_cast<int64_t>(n) - iWidth; s += iWidth) {
    int64_t t = 0;
    for (int64_t k = s; k < s + iWidth; ++k)
      t += F[static_cast<std::size_t>(k)];
    Bump(G, t, "CountPerFixedWindow");
    largest = std::max(largest, t);
  }
  lLargest = static_cast<int32_t>(largest + 1);
}

void UniqueWithCounts(std::vector<double> &vX, int32_t n, std::vector<double> &vValues, std::vector<int32_t> &vCounts,
                      std::vector<double> &vProps, int32_t &lNumDistinct) {
  if (n < 0 || static_cast<std::size_t>(n) > vX.size())
    ErrHandler::Raise(ErrHandler::errSubscript, "UniqueWithCounts");
  vValues.assign(static_cast<std::size_t>(n), 0.0);
  vCounts.assign(static_cast<std::size_t>(n), 0);
  if (n == 0) {
    vProps.clear();
    lNumDistinct = 0;
    return;
  }
  QuickSortRnd(vX, 0, n - 1);
  std::size_t d = 0;
  vValues[0] = vX[0];
  vCounts[0] = 1;
  for (int32_t i = 1; i < n; ++i) {
    if (vX[i] != vValues[d])
      vValues[++d] = vX[i];
    ++vCounts[d];
  }
  vProps.resize(d + 1);
  for (std::size_t t = 0; t <= d; ++t)
    vProps[t] = static_cast<double>(vCounts[t]) / n;
  vCounts.resize(d + 1);
  vValues.resize(d + 1);
  lNumDistinct = static_cast<int32_t>(d + 1);
}

void UniqueWithWeights(std::vector<double> &vX, std::vector<double> &vW, int32_t n, std::vector<double> &vValues,
                       std::vector<double> &vSumW, std::vector<double> &vProps, int32_t &lNumDistinct) {
  if (n < 0 || static_cast<std::size_t>(n) > vX.size() || static_cast<std::size_t>(n) > vW.size())
    ErrHandler::Raise(ErrHandler::errSubscript, "UniqueWithWeights");
  vValues.assign(static_cast<std::size_t>(n), 0.0);
  vSumW.assign(static_cast<std::size_t>(n), 0.0);
  if (n == 0) {
    vProps.clear();
    lNumDistinct = 0;
    return;
  }
  KeSortRank::QSortAscWith1(vX, vW, 0, n - 1);
  // The total is the plain sum of the weights: the same as a running sum of
  // whole weights, and shares that add up to 1 for fractional ones.
  std::size_t d = 0;
  vValues[0] = vX[0];
  vSumW[0] = vW[0];
  double total = vW[0];
  for (int32_t i = 1; i < n; ++i) {
    total += vW[i];
    if (vX[i] != vValues[d])
      vValues[++d] = vX[i];
    vSumW[d] += vW[i];
  }
  vProps.resize(d + 1);
  for (std::size_t t = 0; t <= d; ++t)
    vProps[t] = total > 0 ? vSumW[t] / total : 0;
  vValues.resize(d + 1);
  vSumW.resize(d + 1);
  lNumDistinct = static_cast<int32_t>(d + 1);
}

void RankSortedWithTies(std::vector<double> &vA, int32_t n, double &dTieSum, double dTol) {
  if (n < 0 || static_cast<std::size_t>(n) > vA.size())
    ErrHandler::Raise(ErrHandler::errSubscript, "RankSortedWithTies");
  dTieSum = 0;
  if (n == 0)
    return;
  // Comparisons read the original values, so a run is judged before any of
  // its items is overwritten by a rank: remember the previous value.
  int32_t start = 0; // index of the run's first item
  double prev = vA[0];
  auto close = [&](int32_t first, int32_t last) {
    const int32_t c = first + 1, e = last + 1, t = last - first + 1;
    if (t == 1) {
      vA[first] = c;
      return;
    }
    const double r = static_cast<double>(SumIntRange(c, e)) / t;
    for (int32_t k = first; k <= last; ++k)
      vA[k] = r;
    const double tt = t;
    dTieSum += tt * tt * tt - tt;
  };
  for (int32_t b = 1; b < n; ++b) {
    const double cur = vA[b];
    if (!(cur == prev || cur - prev < dTol)) {
      close(start, b - 1);
      start = b;
    }
    prev = cur;
  }
  close(start, n - 1);
}

void HistogramCore(std::vector<double> x, int32_t &lNumClass, std::vector<int32_t> &vCounts,
                   std::vector<double> &vMids) {
  const int32_t k = lNumClass;
  if (k < 1)
    ErrHandler::Raise(ErrHandler::errInvalidArgument, "Histogram");
  if (x.empty()) {
    vCounts.clear();
    vMids.clear();
    lNumClass = 0;
    return;
  }
  QuickSortRnd(x, 0, static_cast<int32_t>(x.size()) - 1);
  const double lo = x.front(), hi = x.back();
  if (!(hi > lo)) {
    // No spread: one class holding every value.
    vCounts.assign(1, static_cast<int32_t>(x.size()));
    vMids.assign(1, lo);
    lNumClass = 1;
    return;
  }
  const double w = (hi - lo) / k;
  vCounts.assign(static_cast<std::size_t>(k), 0);
  vMids.resize(static_cast<std::size_t>(k));
  for (int32_t j = 0; j < k; ++j) {
    const double lower = lo + j * w, upper = lo + (j + 1) * w;
    vMids[j] = (lower + upper) / 2;
  }
  // The values are sorted: walk the classes upwards, skipping empty ones.
  int32_t j = 0;
  for (double v : x) {
    while (j < k - 1 && v >= lo + (j + 1) * w)
      ++j;
    ++vCounts[j];
  }
  lNumClass = k;
}

} // namespace MathStat
