// The saturation test of 200 sequences x 10,000 sites with its sub-samples
// (60 replicates of 4, 8, 16 and 32 sequences, as the dialog proposes) and
// a bootscan of 50 sequences x 10,000 sites (window 500, step 50, 100
// bootstrap replicates per window, TN93) on every core. The sequences
// descend from one random root with 0-40 % of sites changed each.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "platform/Progress.h"
#include "platform/Random.h"
#include "platform/TaskPool.h"
#include "sitevar/SubSatur.h"
#include "sitevar/ViralRecomb.h"

namespace {

std::vector<std::string> Family(int n, int L, std::uint64_t seed) {
  std::mt19937_64 rng(seed);
  const char kBases[] = "ACGU";
  std::string root(static_cast<std::size_t>(L), 'A');
  for (char &c : root) c = kBases[rng() & 3];
  std::vector<std::string> seqs(static_cast<std::size_t>(n), root);
  for (int s = 0; s < n; ++s) {
    const double rate = 0.4 * s / n;
    for (char &c : seqs[static_cast<std::size_t>(s)])
      if (static_cast<double>(rng() >> 11) / 9007199254740992.0 < rate) c = kBases[rng() & 3];
  }
  return seqs;
}

void BM_SaturationSubSamples(benchmark::State &state) {
  const auto seqs = Family(200, 10000, 3);
  NullProgress prog;
  std::string sOut;
  Random::Seed(1);
  for (auto _ : state) {
    SubSatur::HugeSubSatur(seqs, 200, 10000, sOut, 0.0, 60, prog, {}, SubSatur::kAllSites, true);
    benchmark::DoNotOptimize(sOut);
  }
}
BENCHMARK(BM_SaturationSubSamples)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

void BM_BootScan(benchmark::State &state) {
  const auto seqs = Family(50, 10000, 5);
  std::vector<std::string> names;
  for (int i = 0; i < 50; ++i) names.push_back("s" + std::to_string(i));
  ViralRecomb::ScanParam p;
  p.iDist = 6;
  p.W = 500;
  p.S = 50;
  p.lNumRep = 100;
  NullProgress prog;
  TaskPool::SetNumThreads(0); // every core
  for (auto _ : state) {
    ViralRecomb::ScanResult r;
    std::string sErr;
    ViralRecomb::BootScan(seqs, names, 50, 10000, p, r, prog, sErr);
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_BootScan)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

} // namespace
