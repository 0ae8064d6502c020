// The resampling test of information content.
#include "motifs/PWM.h"

#include "numeric/StatDescriptive.h"
#include "numeric/StatDistr.h"
#include "platform/Progress.h"
#include "platform/Random.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <random>

namespace PWM {

void ResampleIC(std::int32_t K, std::int32_t N, std::int32_t L, double IC, const std::vector<double> &BgFreq,
                double &z, double &P, double &MeanF, double &StdF, std::int32_t R, Progress *progress,
                std::optional<std::uint64_t> seed) {
  // Each test draws afresh unless a seed makes it repeatable.
  std::mt19937_64 rng(seed ? *seed
                           : static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                                 Random::Generator()());
  std::uniform_real_distribution<float> unif(0.0f, 1.0f);
  std::vector<float> cum(static_cast<std::size_t>(K));
  double c = 0;
  for (std::int32_t j = 0; j < K; ++j) {
    c += BgFreq[j];
    cum[j] = static_cast<float>(c);
  }
  std::vector<double> E(static_cast<std::size_t>(K));
  for (std::int32_t j = 0; j < K; ++j)
    E[j] = BgFreq[j] * N * L;
  const double u = std::log2(static_cast<double>(L));
  if (progress)
    progress->SetRange(0, R);
  std::vector<double> a(static_cast<std::size_t>(K));
  double S1 = 0;
  std::vector<double> draws; // F of every replicate
  draws.reserve(static_cast<std::size_t>(std::max(R, 0)));
  for (std::int32_t r = 0; r < R; ++r) {
    std::fill(a.begin(), a.end(), 0.0);
    for (std::int32_t d = 0; d < N; ++d) {
      const float x = unif(rng);
      // The first code whose cumulative frequency exceeds x; a draw at or
      // above the last (user frequencies a little short of 1) counts as the
      // last code.
      auto it = std::upper_bound(cum.begin(), cum.end(), x);
      const std::size_t j = it == cum.end() ? cum.size() - 1 : static_cast<std::size_t>(it - cum.begin());
      a[j] += 1;
    }
    double F = 0;
    for (std::int32_t j = 0; j < K; ++j)
      if (a[j] > 0)
        F += (std::log2((BgFreq[j] + a[j]) / (1 + E[j])) + u) * a[j] / (N + 1.0);
    S1 += F;
    draws.push_back(F);
    if (progress)
      progress->SetValue(r);
  }
  if (progress)
    progress->SetValue(0);
  MeanF = S1 / R;
  // From the deviations: equal draws have SD 0, and the spread of draws
  // that share most of their digits is kept.
  StdF = std::sqrt(StatDescriptive::SampleVariance(draws, R));
  if (StdF > 0) {
    z = (IC - L * MeanF) / (std::sqrt(static_cast<double>(L)) * StdF);
    P = StatDistr::NormalTailFull(z, false);
  } else {
    z = P = std::numeric_limits<double>::quiet_NaN();
  }
}

} // namespace PWM
