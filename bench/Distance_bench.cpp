// All-pairs TN93 distance matrix of 1,000 sequences x 10,000 sites
// (mGenDist::GetTN93Dist, no gamma, vector layout), the hot path under every
// distance tree. The sequences descend from one random root with 0-30 %
// of sites changed each (transitions twice as likely as transversions),
// about one site in 500 a gap and one in 2,000 an ambiguity code, so that
// both the bit-plane counts and the ambiguity sharing are exercised.
// Goal: within 2 s on one core.
//
// ORVAK_BENCH_DIST_FASTA=path writes the same data as FASTA (T for U) for
// the side-by-side run with ape (see README.md).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "distance/mGenDist.h"
#include "distance/mLSComposite3.h"
#include "distance/mMLComposite.h"
#include "platform/TaskPool.h"

namespace {

const std::vector<std::string> &DistSeqs() {
  static const std::vector<std::string> v = [] {
    const int n = 1000, L = 10000;
    std::mt19937_64 rng(11);
    const char kBases[] = "AGCU";
    std::string root(L, 'A');
    for (char &c : root)
      c = kBases[rng() & 3];
    std::vector<std::string> seqs(n, root);
    for (int s = 0; s < n; ++s) {
      const double rate = 0.3 * static_cast<double>(s) / n;
      for (char &c : seqs[s]) {
        const double u = static_cast<double>(rng() >> 11) / 9007199254740992.0;
        const auto r = rng();
        if (r % 500 == 0) {
          c = '-';
        } else if (r % 2000 == 1) {
          c = "RYN?"[(r >> 12) & 3];
        } else if (u < rate) {
          const int b = static_cast<int>(std::string("AGCU").find(c));
          // Transition partner (same pair in A,G,C,U order) 2/3, else a
          // transversion.
          c = ((r >> 20) % 3 != 0) ? kBases[b ^ 1] : kBases[(b ^ 2) ^ ((r >> 24) & 1)];
        }
      }
    }
    if (const char *p = std::getenv("ORVAK_BENCH_DIST_FASTA")) {
      std::ofstream out(p);
      for (int s = 0; s < n; ++s) {
        std::string t = seqs[s];
        for (char &c : t)
          if (c == 'U')
            c = 'T';
        out << ">s" << s << "\n" << t << "\n";
      }
    }
    return seqs;
  }();
  return v;
}

void BM_TN93AllPairs(benchmark::State &state) {
  const auto &seqs = DistSeqs();
  const auto n = static_cast<int32_t>(seqs.size()), L = static_cast<int32_t>(seqs[0].size());
  std::vector<double> out;
  for (auto _ : state) {
    mGenDist::GetTN93Dist(seqs, n, L, out, 0, true, nullptr, false);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["pairs"] = static_cast<double>(n) * (n - 1) / 2;
}
BENCHMARK(BM_TN93AllPairs)->Unit(benchmark::kMillisecond)->MinTime(3);

// Maximum composite likelihood TN93 of the same data (the preselected
// entry of the distance dialog): the same tally plus the fit of k1, k2 and
// every pair's b. Goal: within 2x BM_TN93AllPairs. Argument: the threads
// of the task pool that fits the pairs (1, or 0 for every core); the tally
// runs on one thread either way.
void BM_MLCompositeTN93AllPairs(benchmark::State &state) {
  const auto &seqs = DistSeqs();
  const auto n = static_cast<int32_t>(seqs.size()), L = static_cast<int32_t>(seqs[0].size());
  TaskPool::SetNumThreads(static_cast<int32_t>(state.range(0)));
  std::vector<double> out;
  std::string sOut;
  for (auto _ : state) {
    int32_t lNo = 0;
    mMLComposite::GetMLCompositeDist(seqs, n, L, 1, out, true, sOut, nullptr, 100, 100, nullptr, lNo, false);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["threads"] = TaskPool::NumThreads();
  TaskPool::SetNumThreads(0);
  state.counters["pairs"] = static_cast<double>(n) * (n - 1) / 2;
  // "Composite lnL maximized after N iterations", or the cap's line
  state.counters["cycles"] = std::stod(sOut.substr(sOut.find_first_of("0123456789")));
}
BENCHMARK(BM_MLCompositeTN93AllPairs)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(3);

// The sequences of a FASTA file of the source tree, T read as U.
std::vector<std::string> SourceFasta(const std::string &rel) {
  std::ifstream in(std::string(ORVAK_SOURCE_DIR) + "/" + rel);
  std::vector<std::string> seqs;
  for (std::string line; std::getline(in, line);) {
    if (line.empty())
      continue;
    if (line[0] == '>')
      seqs.emplace_back();
    else
      for (char c : line)
        if (c != '\r')
          seqs.back() += c == 'T' ? 'U' : c;
  }
  return seqs;
}

// 40 sequences of 1,000 sites, each a copy of a random earlier one with
// 2-15 % of its sites changed (transitions twice as likely).
std::vector<std::string> Tree40x1000() {
  std::mt19937_64 rng(5);
  const char kBases[] = "AGCU";
  std::vector<std::string> seqs(1, std::string(1000, 'A'));
  for (char &c : seqs[0])
    c = kBases[rng() & 3];
  while (seqs.size() < 40) {
    std::string s = seqs[rng() % seqs.size()];
    const double rate = 0.02 + 0.13 * static_cast<double>(rng() >> 11) / 9007199254740992.0;
    for (char &c : s)
      if (static_cast<double>(rng() >> 11) / 9007199254740992.0 < rate) {
        const int b = static_cast<int>(std::string("AGCU").find(c));
        const auto r = rng();
        c = (r % 3 != 0) ? kBases[b ^ 1] : kBases[(b ^ 2) ^ ((r >> 8) & 1)];
      }
    seqs.push_back(s);
  }
  return seqs;
}

// The least-squares composite GTR distances (the LSCompositeGTR entry of
// the distance dialog): the five shared rates and every pair's distance
// fitted together (Levenberg-Marquardt) to the least-squares minimum.
// Argument: 0 the nine primates of examples/SampleMtPrimates.fas, 1 the
// fifteen woodmouse sequences of tests/data/distance, 2 the 40 x 1,000
// sequences above. Counters: the pairs and the steps of the report.
void BM_LSCompositeGTR(benchmark::State &state) {
  const std::vector<std::string> seqs = state.range(0) == 0   ? SourceFasta("examples/SampleMtPrimates.fas")
                                        : state.range(0) == 1 ? SourceFasta("tests/data/distance/woodmouse.fas")
                                                              : Tree40x1000();
  const auto n = static_cast<int32_t>(seqs.size()), L = static_cast<int32_t>(seqs[0].size());
  std::vector<double> out;
  std::string sOut;
  for (auto _ : state) {
    mLSComposite3::GetLSCompositeDist(seqs, n, L, 2, out, true, sOut, nullptr, 100, 100, 1e-10, 1e-8, nullptr,
                                      false);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["pairs"] = static_cast<double>(n) * (n - 1) / 2;
  // "Composite RSS minimized after N iterations", or the cap's line
  state.counters["steps"] = std::stod(sOut.substr(sOut.find_first_of("0123456789")));
}
BENCHMARK(BM_LSCompositeGTR)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

} // namespace
