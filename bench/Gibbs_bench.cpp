// The Gibbs site sampler's repeated runs: 200 random sequences of 1,000
// nucleotides, motif width 10, 20 runs from random starts of up to 100
// sweeps each (random data rarely converge early, so all 20 runs are
// made), on every core and on one. The runs are independent and seeded by
// their number, so both thread counts compute the same result.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "motifs/GibbsSampler.h"
#include "platform/TaskPool.h"

namespace {

void BM_Gibbs200x1000Runs20(benchmark::State &state) {
  std::vector<std::string> seq(200, std::string(1000, 'A'));
  std::mt19937_64 r(11);
  for (auto &s : seq)
    for (char &c : s)
      c = "ACGU"[r() & 3];
  GibbsSampler::Options opt;
  opt.lMotifWidth = 10;
  opt.lMaxGlobalIter = 20;
  opt.lMaxLocalIter = 100;
  opt.Seed = 1;
  const auto cd = GibbsSampler::CodeSeqs(seq, 200, opt.sCode);
  std::vector<double> b;
  double B = 0;
  GibbsSampler::PseudoCounts(cd, false, 0, b, B);
  TaskPool::SetNumThreads(static_cast<std::int32_t>(state.range(0)));
  std::int32_t runs = 0;
  for (auto _ : state) {
    const auto res = GibbsSampler::Search(cd, opt.lMotifWidth, b, B, opt, nullptr);
    runs = res.lNumRun;
    benchmark::DoNotOptimize(res.best.F);
  }
  state.counters["runs"] = runs;
  TaskPool::SetNumThreads(0);
}
BENCHMARK(BM_Gibbs200x1000Runs20)->Arg(8)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace
