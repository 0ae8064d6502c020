// The Gibbs site sampler's repeated runs: 200 random sequences of 1,000
// nucleotides, motif width 10, 20 runs from random starts of up to 100
// sweeps each (random data rarely converge early, so all 20 runs are
// made), on every core the process may run on (its CPU affinity, so
// `taskset -c 2-7` gives six threads) and on one. The runs are independent
// and seeded by their number, so both thread counts compute the same
// result.
#include <sched.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "motifs/GibbsSampler.h"
#include "platform/TaskPool.h"

namespace {

// The cores this process may run on; hardware_concurrency ignores taskset.
std::int32_t AllowedCores() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof(set), &set) != 0) return 1;
  return std::max(1, CPU_COUNT(&set));
}

// Argument: the number of threads, 0 for every allowed core.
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
  const std::int32_t threads = state.range(0) > 0 ? static_cast<std::int32_t>(state.range(0)) : AllowedCores();
  TaskPool::SetNumThreads(threads);
  std::int32_t runs = 0;
  double F = 0;
  for (auto _ : state) {
    const auto res = GibbsSampler::Search(cd, opt.lMotifWidth, b, B, opt, nullptr);
    runs = res.lNumRun;
    benchmark::DoNotOptimize(res.best.F);
    F = res.best.F; // read after, not handed to DoNotOptimize: a double handed to it read back as 0 here
  }
  state.counters["runs"] = runs;
  state.counters["threads"] = threads;
  state.SetLabel("F = " + std::to_string(F)); // the same for every thread count
  TaskPool::SetNumThreads(0);
}
BENCHMARK(BM_Gibbs200x1000Runs20)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace
