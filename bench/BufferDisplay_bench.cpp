// Showing a large buffer in the display panel. The buffer holds 100,000
// aligned sequences of 2,000 bases (about 200 MB), built once in memory; the
// display runs with the default limits (500 sequences, 3,000 sites), so it
// must cost what 500 x 2,000 costs, whatever the buffer's size. Goal: well
// under 0.2 s per display.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "seqdata/RecordingShell.h"
#include "seqdata/SeqUtil.h"

namespace {

constexpr std::int32_t kNumSeq = 100000;
constexpr std::int32_t kSeqLen = 2000;

const SeqData &Buffer() {
  static const SeqData d = [] {
    SeqData s;
    s.sSeq.reserve(kNumSeq);
    s.sSeqName.reserve(kNumSeq);
    std::mt19937 rng(4711);
    std::uniform_int_distribution<int> base(0, 3);
    const char acgu[] = "ACGU";
    std::string ref(kSeqLen, 'A');
    for (auto &c : ref) c = acgu[base(rng)];
    std::uniform_int_distribution<int> site(0, kSeqLen - 1);
    for (std::int32_t i = 0; i < kNumSeq; ++i) {
      std::string seq = ref;
      for (int m = 0; m < 40; ++m) seq[site(rng)] = acgu[base(rng)];
      s.sSeq.push_back(std::move(seq));
      s.sSeqName.push_back("Seq_" + std::to_string(i + 1));
    }
    s.lNumSeq = kNumSeq;
    s.lSeqLen = kSeqLen;
    s.bAligned = true;
    s.bIsDNA = true;
    s.sSeqType = "NonProtein";
    return s;
  }();
  return d;
}

void BM_DisplaySeqAligned(benchmark::State &state) {
  const SeqData &d = Buffer();
  RecordingShell shell;
  for (auto _ : state) {
    SeqUtil::DisplaySeq(shell, d.sSeq, d.sSeqName, d.lSeqLen, d.lNumSeq, true, true, 500, 3000, "", "");
    benchmark::DoNotOptimize(shell.sDisplay.data());
  }
  state.counters["chars"] = static_cast<double>(shell.sDisplay.size());
}
BENCHMARK(BM_DisplaySeqAligned)->Unit(benchmark::kMillisecond);

void BM_DisplaySeqUnaligned(benchmark::State &state) {
  const SeqData &d = Buffer();
  RecordingShell shell;
  for (auto _ : state) {
    SeqUtil::DisplaySeq(shell, d.sSeq, d.sSeqName, d.lSeqLen, d.lNumSeq, false, true, 500, 3000, "", "");
    benchmark::DoNotOptimize(shell.sDisplay.data());
  }
}
BENCHMARK(BM_DisplaySeqUnaligned)->Unit(benchmark::kMillisecond);

} // namespace
