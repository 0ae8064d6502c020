// Translation of a long coding sequence under the standard code
// (mAACod::TranslateSeq): 100 MB of random A, C, G, U with a sprinkle of
// ambiguity codes, translated from frame 1 in one call. Goal: 500 MB/s or
// more on one core. The warm figure repeats the call in one process, whose
// allocator by then keeps the memory of the result; the cold one makes
// each call in a fresh child process (FreshProcess.h), where the result's
// pages are touched for the first time.
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "seqdata/mAACod.h"
#include "seqdata/mAACod_Translate.h"

#include "FreshProcess.h"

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

bool TranslateOnce(const std::string &seq, const GenCodeData &gc) {
  std::int32_t len = 0;
  std::string aa = mAACod::TranslateSeq(seq, static_cast<std::int32_t>(seq.size()), 1, gc.AA, len);
  benchmark::DoNotOptimize(aa.data());
  return len == static_cast<std::int32_t>(seq.size() / 3);
}

GenCodeData StandardCode() {
  GenCodeData gc;
  std::string sName;
  mAACod::SetGeneticCode(1, gc, sName);
  return gc;
}

void BM_TranslateSeq(benchmark::State &state) {
  const std::string &seq = CodingSeq();
  const GenCodeData gc = StandardCode();
  for (auto _ : state)
    if (!TranslateOnce(seq, gc)) state.SkipWithError("wrong translation length");
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(seq.size()));
}
BENCHMARK(BM_TranslateSeq)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void BM_TranslateSeqCold(benchmark::State &state) {
  const std::string &seq = CodingSeq();
  const GenCodeData gc = StandardCode();
  BenchFresh::RunCold(state, [&] { return TranslateOnce(seq, gc); });
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(seq.size()));
}
BENCHMARK(BM_TranslateSeqCold)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(3.0);

} // namespace
