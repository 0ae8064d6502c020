// Reading large aligned files through the general reader: PHYLIP
// interleaved and NEXUS interleaved, as this program's own writers lay them
// out, 1,000 sequences of 8,000 sites (about 10 MB) and of 80,000 sites
// (about 100 MB), so that the two sizes show whether the time grows in
// step with the file.
//
// Warm figures repeat the read in one process, which by then owns the
// memory the sequences need; cold figures read once per fresh child
// process (FreshProcess.h), where every page of the sequences is touched
// for the first time, as when the program has just been started.
//
// The files are made once, in the program's private temporary folder, or
// in the folder named by ORVAK_BENCH_SEQ_DIR when that is set (they are
// then kept, so that outside readers can be timed on the very same bytes).
#include "formats/SeqUtilDepend.h"
#include "formats/WriteSeq.h"
#include "formats/WriteSeq2.h"
#include "formats/cSeqFmt.h"
#include "platform/Progress.h"
#include "platform/TempDir.h"

#include "FreshProcess.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr std::int32_t kNumSeq = 1000;

std::string BenchFolder() {
  const char *dir = std::getenv("ORVAK_BENCH_SEQ_DIR");
  if (dir != nullptr && *dir != '\0') {
    std::filesystem::create_directories(dir);
    return dir;
  }
  return TempDir::Root();
}

// Related sequences (a random ancestor with about 5% of the sites changed
// per sequence), so that the text looks like an alignment.
void MakeData(std::int32_t lSeqLen, std::vector<std::string> &seqs, std::vector<std::string> &names) {
  std::mt19937 rng(11);
  std::string anc(static_cast<std::size_t>(lSeqLen), 'A');
  for (char &c : anc) c = "ACGT"[rng() & 3];
  seqs.assign(kNumSeq, anc);
  names.resize(kNumSeq);
  for (std::int32_t i = 0; i < kNumSeq; ++i) {
    names[i] = "taxon" + std::to_string(i);
    for (char &c : seqs[i])
      if (rng() % 20 == 0) c = "ACGT-"[rng() % 5];
  }
}

// Path of the file of the format (SeqFmt::inPHYLIP or inNEXUS) with
// lSeqLen sites, written on first use.
const std::string &BenchFile(std::int16_t fmt, std::int32_t lSeqLen) {
  static std::map<std::pair<int, int>, std::string> made;
  auto it = made.find({fmt, lSeqLen});
  if (it != made.end()) return it->second;
  std::string path = BenchFolder() + "/bench_" + std::to_string(lSeqLen) +
                     (fmt == SeqFmt::inPHYLIP ? ".phy" : ".nex");
  // A kept file from an earlier run is used as it is.
  if (path.rfind(TempDir::Root(), 0) == 0 || !std::filesystem::exists(path)) {
    std::vector<std::string> seqs, names;
    MakeData(lSeqLen, seqs, names);
    std::string text;
      if (fmt == SeqFmt::inPHYLIP) ReadSeq::WritePHYLIP(text, seqs, names, kNumSeq, lSeqLen, 10, true);
    else ReadSeq::WriteNEXUS(text, seqs, names, kNumSeq, lSeqLen, 10, false, true);
    std::ofstream(path, std::ios::binary).write(text.data(), static_cast<std::streamsize>(text.size()));
  }
  return made.emplace(std::make_pair(int(fmt), int(lSeqLen)), path).first->second;
}

bool ReadOnce(const std::string &path, std::int16_t fmt, std::int32_t lSeqLen) {
  NullProgress progress;
  std::vector<std::string> seqs, names;
  std::int32_t n = 0, len = 0;
  const bool ok = SeqUtilDepend::ReadSeqFile(path, fmt, seqs, names, n, len, progress);
  benchmark::DoNotOptimize(seqs.data());
  return ok && n == kNumSeq && len == lSeqLen;
}

void Counters(benchmark::State &state, std::int64_t bytes) {
  state.SetBytesProcessed(state.iterations() * bytes);
  state.counters["file_MB"] = static_cast<double>(bytes) / 1e6;
  state.counters["MB_per_s"] =
      benchmark::Counter(static_cast<double>(bytes) / 1e6, benchmark::Counter::kIsIterationInvariantRate);
}

void ReadBench(benchmark::State &state, std::int16_t fmt) {
  const auto lSeqLen = static_cast<std::int32_t>(state.range(0));
  const std::string &path = BenchFile(fmt, lSeqLen);
  const auto bytes = static_cast<std::int64_t>(std::filesystem::file_size(path));
  for (auto _ : state) {
    if (!ReadOnce(path, fmt, lSeqLen)) {
      state.SkipWithError(("wrong read: " + SeqUtilDepend::LastReadFailure()).c_str());
      break;
    }
  }
  Counters(state, bytes);
}

void ReadBenchCold(benchmark::State &state, std::int16_t fmt) {
  const auto lSeqLen = static_cast<std::int32_t>(state.range(0));
  const std::string &path = BenchFile(fmt, lSeqLen);
  const auto bytes = static_cast<std::int64_t>(std::filesystem::file_size(path));
  BenchFresh::RunCold(state, [&] { return ReadOnce(path, fmt, lSeqLen); });
  Counters(state, bytes);
}

void BM_ReadPHYLIPInterleaved(benchmark::State &state) { ReadBench(state, SeqFmt::inPHYLIP); }
void BM_ReadNEXUSInterleaved(benchmark::State &state) { ReadBench(state, SeqFmt::inNEXUS); }
void BM_ReadPHYLIPInterleavedCold(benchmark::State &state) { ReadBenchCold(state, SeqFmt::inPHYLIP); }
void BM_ReadNEXUSInterleavedCold(benchmark::State &state) { ReadBenchCold(state, SeqFmt::inNEXUS); }

BENCHMARK(BM_ReadPHYLIPInterleaved)->Arg(8000)->Arg(80000)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ReadNEXUSInterleaved)->Arg(8000)->Arg(80000)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ReadPHYLIPInterleavedCold)->Arg(8000)->Arg(80000)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseManualTime();
BENCHMARK(BM_ReadNEXUSInterleavedCold)->Arg(8000)->Arg(80000)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseManualTime();

} // namespace
