#include "genome/SkewOptimise.h"

#include "genome/Genome.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

namespace SkewOptimise {

std::int64_t RoundEven(double d) { return static_cast<std::int64_t>(std::nearbyint(d)); }

void SkewPair(const SkewCount::Counts &c, double &gc, double &at) {
  gc = Skew(c[SkewCount::kG], c[SkewCount::kC]);
  at = Skew(c[SkewCount::kA], c[SkewCount::kU]);
}

double Skew(std::int64_t x, std::int64_t y) {
  if (x + y == 0) return std::numeric_limits<double>::quiet_NaN();
  return static_cast<double>(x - y) / static_cast<double>(x + y);
}

namespace {

// The range of the run sums of one candidate's deviations.
double CandidateRange(std::int64_t len, std::int64_t S, std::int64_t size, std::int64_t nWin, bool bCircular,
                      double dGlobal, const DrivingCounts &counts, std::vector<double> &cell) {
  if (nWin < 1) return 0.0;
  cell.assign(static_cast<std::size_t>(nWin), 0.0);
  // A window without the driving letters (a size of 0 or below included)
  // has no skew and deviates by nothing.
  if (size > 0) {
    for (std::int64_t k = 0; k < nWin; ++k) {
      std::int64_t x = 0, y = 0;
      counts(k * S, size, x, y);
      if (x + y > 0) cell[k] = static_cast<double>(x - y) / static_cast<double>(x + y) - dGlobal;
    }
  }
  (void)len;
  for (std::int64_t k = 1; k < nWin; ++k) {
    if (cell[k - 1] > 0) {
      if (cell[k] > 0) cell[k] += cell[k - 1];
    } else if (cell[k] < 0) {
      cell[k] += cell[k - 1];
    }
  }
  const std::int64_t Z = nWin - 1;
  if (bCircular && Z > 0) {
    if (cell[Z] > 0 && cell[0] > 0) {
      cell[0] += cell[Z];
      for (std::int64_t k = 1; k <= Z && cell[k] >= 0; ++k) cell[k] += cell[Z];
    } else if (cell[Z] <= 0 && cell[0] < 0) {
      cell[0] += cell[Z];
      for (std::int64_t k = 1; k <= Z && cell[k] <= 0; ++k) cell[k] += cell[Z];
    }
  }
  double mx = cell[0], mn = cell[0];
  for (std::int64_t k = 1; k <= Z; ++k) {
    if (cell[k] > mx) mx = cell[k];
    else if (cell[k] < mn) mn = cell[k];
  }
  return mx - mn;
}

} // namespace

Choice Search(std::int64_t len, std::int64_t S, bool bCircular, double dGlobal, const DrivingCounts &counts,
              Progress *pb) {
  std::int64_t smallest = RoundEven(static_cast<double>(len) / 200.0);
  std::int64_t largest = RoundEven(static_cast<double>(len) / 3.0);
  std::array<std::int64_t, 21> size{}, nWin{};
  std::array<double, 21> range{};
  std::vector<double> cell;
  if (pb) pb->SetRange(0, 20);
  std::int64_t best = 0;
  for (int pass = 0; pass < 2; ++pass) {
    const std::int64_t step = RoundEven(static_cast<double>(largest - smallest) / 20.0);
    for (int j = 0; j <= 20; ++j) {
      size[j] = smallest + j * step;
      nWin[j] = Genome::WindowCount(len, size[j], S, bCircular);
      range[j] = CandidateRange(len, S, size[j], nWin[j], bCircular, dGlobal, counts, cell);
      if (pb) pb->SetValue(j);
    }
    if (pass == 0) {
      std::int64_t newSmall = smallest, newLarge = largest;
      for (int k = 1; k <= 20; ++k)
        if (range[k] < range[k - 1]) {
          newSmall = size[k - 1];
          break;
        }
      for (int l = 19; l >= 0; --l)
        if (range[l] < range[l + 1]) {
          newLarge = size[l + 1];
          break;
        }
      if (newSmall == newLarge) {
        newSmall -= step;
        newLarge += step;
      }
      smallest = newSmall;
      largest = newLarge;
    } else {
      double bestRange = range[0];
      for (int j = 1; j <= 20; ++j)
        if (range[j] >= bestRange) {
          bestRange = range[j];
          best = j;
        }
    }
  }
  if (pb) pb->SetValue(0);
  return Choice{size[best], nWin[best]};
}

} // namespace SkewOptimise
