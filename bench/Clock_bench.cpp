// Molecular clock and dating over resampled data sets, as the Run button
// of their windows does it: tip dating of 100 dated sequences x 1,000 sites
// with 100 bootstrap resamples, and the least-squares clock test of 100
// taxa with 100 resamples, both under the windows' preset distance
// (MLCompositeF84) and on every core.
#include "clock/ClockLS.h"
#include "clock/TipDating.h"

#include "platform/Random.h"
#include "trees/TreePlotPort.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <functional>
#include <random>

namespace {

// A random rooted binary tree of n tips (Newick with names T0..), tip
// heights: all 0 (bDated false) or spread over 40 years; JC69 sequences of
// L sites evolved along it at 0.004 substitutions per site and year.
struct SimData {
  ClockCommon::ClockDataSet data;
  std::vector<double> dates;
  std::string sRooted, sUnrooted;
};

struct Node {
  int left = -1, right = -1;
  double age = 0;
};

SimData Simulate(int n, int L, bool bDated, std::uint64_t seed) {
  std::mt19937_64 rng(seed);
  std::uniform_real_distribution<double> U(0, 1);
  std::vector<Node> nodes(static_cast<std::size_t>(n));
  std::vector<int> pool;
  for (int i = 0; i < n; ++i) {
    nodes[static_cast<std::size_t>(i)].age = bDated ? 40.0 * U(rng) : 0;
    pool.push_back(i);
  }
  double t = 45;
  while (pool.size() > 1) {
    const std::size_t a = static_cast<std::size_t>(U(rng) * pool.size());
    const int x = pool[a];
    pool.erase(pool.begin() + static_cast<long>(a));
    const std::size_t b = static_cast<std::size_t>(U(rng) * pool.size());
    const int y = pool[b];
    pool.erase(pool.begin() + static_cast<long>(b));
    t += 5 * U(rng);
    nodes.push_back({x, y, t});
    pool.push_back(static_cast<int>(nodes.size()) - 1);
  }
  const int root = pool[0];
  SimData s;
  s.data.lNumSeq = n;
  s.data.lSeqLen = L;
  s.data.vSeqByte.assign(static_cast<std::size_t>(n), "");
  for (int i = 0; i < n; ++i) {
    s.data.sSeqName.push_back("T" + std::to_string(i));
    s.dates.push_back(2020 - nodes[static_cast<std::size_t>(i)].age);
  }
  const char kB[] = "ACGU";
  std::string rootSeq(static_cast<std::size_t>(L), 'A');
  for (char &c : rootSeq)
    c = kB[rng() % 4];
  std::function<void(int, const std::string &)> evolve = [&](int v, const std::string &seq) {
    const Node &nd = nodes[static_cast<std::size_t>(v)];
    if (v < n) {
      s.data.vSeqByte[static_cast<std::size_t>(v)] = seq;
      return;
    }
    for (int c : {nd.left, nd.right}) {
      const double bl = 0.004 * (nd.age - nodes[static_cast<std::size_t>(c)].age);
      const double pChange = 0.75 * (1 - std::exp(-4.0 / 3.0 * bl));
      std::string child = seq;
      for (char &ch : child)
        if (U(rng) < pChange)
          ch = kB[rng() % 4];
      evolve(c, child);
    }
  };
  evolve(root, rootSeq);
  std::function<std::string(int)> text = [&](int v) -> std::string {
    if (v < n)
      return "xzxz" + std::to_string(v);
    const Node &nd = nodes[static_cast<std::size_t>(v)];
    return "(" + text(nd.left) + "," + text(nd.right) + ")";
  };
  s.sRooted = text(root) + ";";
  const Node &r = nodes[static_cast<std::size_t>(root)];
  // The unrooted form: the root removed, one side's groups beside the other.
  const int in = r.left >= n ? r.left : r.right, other = in == r.left ? r.right : r.left;
  const Node &ni = nodes[static_cast<std::size_t>(in)];
  s.sUnrooted = "(" + text(ni.left) + "," + text(ni.right) + "," + text(other) + ");";
  return s;
}

ClockCommon::DistChoiceData Preset() {
  ClockCommon::DistChoiceData d;
  d.iDist = 10;
  d.sDist = "MLCompositeF84";
  return d;
}

void BM_TipDatingResample(benchmark::State &state) {
  const SimData s = Simulate(100, 1000, true, 11);
  TreePlotPort::ScopedRecordingPort port;
  for (auto _ : state) {
    Random::Seed(5);
    std::string sOut, sErr;
    if (!TipDating::TipDatingLSMult(1, 100, ClockCommon::kNuc, Preset(), s.sRooted, s.data, s.dates, 0, sOut, sErr,
                                    nullptr))
      state.SkipWithError(sErr.c_str());
    benchmark::DoNotOptimize(sOut);
  }
}
BENCHMARK(BM_TipDatingResample)->Unit(benchmark::kSecond)->MinTime(1)->UseRealTime();

void BM_ClockLSResample(benchmark::State &state) {
  const SimData s = Simulate(100, 1000, false, 12);
  ClockLS::Options opt{s.sRooted, s.sUnrooted, false, 0};
  for (auto _ : state) {
    Random::Seed(5);
    std::string sOut, sErr;
    if (!ClockLS::ClockLSOnResample(1, 100, ClockCommon::kNuc, Preset(), opt, s.data, sOut, sErr, nullptr))
      state.SkipWithError(sErr.c_str());
    benchmark::DoNotOptimize(sOut);
  }
}
BENCHMARK(BM_ClockLSResample)->Unit(benchmark::kSecond)->MinTime(1)->UseRealTime();

} // namespace
