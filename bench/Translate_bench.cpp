// Translation of a long coding sequence under the standard code
// (mAACod::TranslateSeq): 100 MB of random A, C, G, U with a sprinkle of
// ambiguity codes, translated from frame 1 in one call. Goal: 500 MB/s or
// more on one core.
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "seqdata/mAACod.h"
#include "seqdata/mAACod_Translate.h"

namespace {

const std::string &CodingSeq() {
  static const std::string s = [] {
    std::string t(100'000'000, 'A');
    std::mt19937_64 rng(7);
    const char kBases[] = "ACGU";
    for (char &c : t) {
      const auto r = rng();
      // About one site in 1,000 is an ambiguity code.
      c = (r % 1000 == 0) ? "NRY"[(r >> 10) % 3] : kBases[(r >> 20) & 3];
    }
    return t;
  }();
  return s;
}

void BM_TranslateSeq(benchmark::State &state) {
  const std::string &seq = CodingSeq();
  GenCodeData gc;
  std::string sName;
  mAACod::SetGeneticCode(1, gc, sName);
  for (auto _ : state) {
    std::int32_t len = 0;
    std::string aa = mAACod::TranslateSeq(seq, static_cast<std::int32_t>(seq.size()), 1, gc.AA, len);
    benchmark::DoNotOptimize(aa.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(seq.size()));
}
BENCHMARK(BM_TranslateSeq)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
