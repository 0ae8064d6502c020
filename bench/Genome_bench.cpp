// Nucleotide skews and the Z-curve over a 100 Mb random genome, as the
// Genomics commands compute them: the fixed window at the dialog's
// defaults for this length (W = L / 100, S = 2,000; 49,500 windows and
// their report), the optimised window (the 42 candidate sizes of the
// two-pass search, then the chosen size's windows and report), and the
// Z-curve at the 32,767 evenly spaced points the graph draws and at every
// one of the 100 million points. One thread throughout.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "RandomGenome.h"

#include "genome/Genome.h"
#include "genome/SkewAnalysis.h"

namespace {

const std::string &Genome100Mb() {
  static const std::string s = RandomGenome(100'000'000, 17);
  return s;
}

// Argument: 0 linear, 1 circular.
void BM_Skew100Mb(benchmark::State &state) {
  const std::string &g = Genome100Mb();
  std::int64_t W = 0, S = 0;
  SkewAnalysis::SiteDefaults(static_cast<std::int64_t>(g.size()), W, S);
  Genome::SkewResult r;
  for (auto _ : state) {
    Genome::GetSkew(g, static_cast<std::int32_t>(W), static_cast<std::int32_t>(S), r, state.range(0) != 0, true);
    benchmark::DoNotOptimize(r.sOut.data());
  }
  state.counters["windows"] = r.lNumWin;
}
BENCHMARK(BM_Skew100Mb)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_BestSkew100Mb(benchmark::State &state) {
  const std::string &g = Genome100Mb();
  std::int64_t W = 0, S = 0;
  SkewAnalysis::SiteDefaults(static_cast<std::int64_t>(g.size()), W, S);
  Genome::SkewResult r;
  std::int32_t w = 0;
  for (auto _ : state) {
    w = static_cast<std::int32_t>(W);
    Genome::GetBestSkew(g, w, static_cast<std::int32_t>(S), r, state.range(0) != 0, true, false);
    benchmark::DoNotOptimize(r.sOut.data());
  }
  state.counters["windows"] = r.lNumWin;
  state.counters["W"] = w;
}
BENCHMARK(BM_BestSkew100Mb)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The points the Z-curve graph draws, from a start site in the middle (the
// reading wraps round the end).
void BM_ZCurveDrawn100Mb(benchmark::State &state) {
  const std::string &g = Genome100Mb();
  const std::int64_t L = static_cast<std::int64_t>(g.size());
  const auto picks = SkewAnalysis::EvenPicks(L);
  for (auto _ : state) {
    const auto z = Genome::ZPointsAt(g, L / 2, picks);
    benchmark::DoNotOptimize(z.data());
  }
}
BENCHMARK(BM_ZCurveDrawn100Mb)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Every point, streamed (no table of 100 million points is kept).
void BM_ZCurveEveryPoint100Mb(benchmark::State &state) {
  const std::string &g = Genome100Mb();
  const std::int64_t L = static_cast<std::int64_t>(g.size());
  for (auto _ : state) {
    std::int64_t far = 0;
    Genome::ForEachZPoint(g, L / 2, [&](std::int64_t, const Genome::ZPoint &p) {
      far = std::max(far, p[0] > 0 ? p[0] : -p[0]);
    });
    benchmark::DoNotOptimize(far);
  }
}
BENCHMARK(BM_ZCurveEveryPoint100Mb)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
