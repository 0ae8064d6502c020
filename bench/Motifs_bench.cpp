// Motif hot paths: the best window of a width-20 weight matrix over 100 Mb
// (on every core, and on one), and the Viterbi path of a three-state model
// over 10 Mb in logarithms (matrices not kept, as when they are not
// printed).
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "RandomGenome.h"

#include "motifs/HMM.h"
#include "motifs/PWM.h"
#include "platform/TaskPool.h"

namespace {

const std::string &Genome100Mb() {
  static const std::string s = RandomGenome(100'000'000, 5);
  return s;
}

PWM::Matrix Width20() {
  PWM::Matrix W(20, std::vector<double>(4));
  std::mt19937_64 r(9);
  std::uniform_real_distribution<double> u(-2, 2);
  for (auto &row : W)
    for (double &v : row)
      v = u(r);
  return W;
}

void BM_PWMScan100Mb(benchmark::State &state) {
  const std::string &g = Genome100Mb();
  const PWM::Matrix W = Width20();
  const auto lookup = PWM::MakeLookup(PWM::kNucCode);
  TaskPool::SetNumThreads(static_cast<std::int32_t>(state.range(0)));
  for (auto _ : state) {
    const auto b = PWM::FindBestWindowParallel(g, W, lookup);
    benchmark::DoNotOptimize(b.dScore);
  }
  TaskPool::SetNumThreads(0);
}
BENCHMARK(BM_PWMScan100Mb)->Arg(8)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

void BM_ViterbiLong10Mb(benchmark::State &state) {
  const std::int64_t L = 10'000'000;
  std::vector<std::uint8_t> x(static_cast<std::size_t>(L));
  std::mt19937 r(3);
  for (auto &c : x)
    c = static_cast<std::uint8_t>(r() % 3);
  const HMM::Matrix T = {{0.8, 0, 0.2}, {0.5, 0.2, 0.3}, {0.6, 0.2, 0.2}};
  const HMM::Matrix E = {{0, 0.1, 0.9}, {0.7, 0.2, 0.1}, {0.3, 0.4, 0.3}};
  const std::vector<double> init = {0.3, 0.3, 0.4};
  HMM::ByteMatrix back;
  std::vector<std::uint8_t> path;
  for (auto _ : state) {
    HMM::ViterbiLong(3, 3, L, x, T, E, init, nullptr, back, path, nullptr);
    benchmark::DoNotOptimize(path.data());
  }
}
BENCHMARK(BM_ViterbiLong10Mb)->Unit(benchmark::kMillisecond)->MinTime(3.0);

} // namespace
