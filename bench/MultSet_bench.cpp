// Jobs over many data sets: the quick distance tree of every set of a
// bootstrap file, on one thread and on all threads (the run the user gets
// from File | Open file with multiple data sets, without the dialogs).
#include "platform/Progress.h"
#include "platform/TaskPool.h"
#include "seqdata/SeqData.h"
#include "shell/MultJobs.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

// nSets bootstrap-like sets of n sequences of L sites: one random
// ancestor, each sequence with about a tenth of its sites changed, each
// set a resampling of the sites.
SeqMultData MakeSets(int nSets, int n, int L) {
  std::mt19937_64 rng(7);
  const char *nuc = "ACGU";
  std::string anc(static_cast<std::size_t>(L), 'A');
  for (auto &c : anc) c = nuc[rng() % 4];
  std::vector<std::string> base(static_cast<std::size_t>(n), anc);
  for (auto &s : base)
    for (auto &c : s)
      if (rng() % 10 == 0) c = nuc[rng() % 4];
  SeqMultData t;
  t.NumSet = nSets;
  t.lNumSeq = n;
  t.bAligned = true;
  t.bIsDNA = true;
  for (int i = 0; i < n; ++i) t.sSeqName.push_back("seq" + std::to_string(i + 1));
  for (int k = 0; k < nSets; ++k) {
    std::vector<std::string> set(static_cast<std::size_t>(n), std::string(static_cast<std::size_t>(L), 'A'));
    for (int j = 0; j < L; ++j) {
      const auto col = static_cast<std::size_t>(rng() % static_cast<std::uint64_t>(L));
      for (int i = 0; i < n; ++i) set[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = base[static_cast<std::size_t>(i)][col];
    }
    t.vSeqSet.push_back(std::move(set));
    t.lSeqLen.push_back(L);
  }
  return t;
}

void BM_QuickTreesOverSets(benchmark::State &state) {
  const int nThreads = static_cast<int>(state.range(0));
  TaskPool::SetNumThreads(nThreads);
  SeqMultData t = MakeSets(100, 30, 1000);
  for (auto _ : state) {
    NullProgress pr;
    std::string sOut, sErr;
    benchmark::DoNotOptimize(MultJobs::DoSeqMult(t, MultJobs::kDistTrees, 0, "", true, sOut, sErr, pr));
  }
  TaskPool::SetNumThreads(0);
}
BENCHMARK(BM_QuickTreesOverSets)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

} // namespace
