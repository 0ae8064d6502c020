// Reading a large FASTA file into the sequence buffer through the general
// reader (which reads files of 20,000,000 bytes or more in chunks): 100,000
// sequences of 2,000 bases in lines of 60, about 206 MB, and one sequence
// of 300,000,000 bases, about 305 MB, made once in the program's private
// temporary folder. Warm figures repeat the read in one process (which by
// then owns the memory the sequences need); cold ones read once per fresh
// child process (FreshProcess.h), as the user's program does. The whole
// open road (format guess, read, registration, display text) is timed cold
// as well; bench/open_road.sh times it in fresh processes beside seqkit.
#include "formats/OpenSeq.h"
#include "formats/SeqUtilDepend.h"
#include "platform/Progress.h"
#include "platform/TempDir.h"
#include "seqdata/RecordingShell.h"
#include "seqdata/SeqData.h"

#include "FreshProcess.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace {

void WriteRecord(std::ofstream &f, const std::string &sHeader, const std::string &seq) {
  f << '>' << sHeader << '\n';
  for (std::size_t s = 0; s < seq.size(); s += 60) {
    const std::size_t n = std::min<std::size_t>(60, seq.size() - s);
    f.write(seq.data() + s, static_cast<std::streamsize>(n)) << '\n';
  }
}

const std::string &LargeFastaFile() {
  static const std::string path = [] {
    const std::string p = TempDir::Root() + "/bench_large.fas";
    std::ofstream f(p, std::ios::binary);
    std::mt19937 rng(7);
    std::string seq(2000, 'A');
    for (int i = 0; i < 100000; ++i) {
      for (char &c : seq) c = "ACGT"[rng() & 3];
      WriteRecord(f, "seq" + std::to_string(i) + " synthetic record " + std::to_string(i), seq);
    }
    return p;
  }();
  return path;
}

constexpr std::int32_t kLongRecord = 300'000'000;

const std::string &OneRecordFile() {
  static const std::string path = [] {
    const std::string p = TempDir::Root() + "/bench_one_record.fas";
    std::ofstream f(p, std::ios::binary);
    std::mt19937 rng(8);
    std::string seq(static_cast<std::size_t>(kLongRecord), 'A');
    for (char &c : seq) c = "ACGT"[rng() & 3];
    WriteRecord(f, "chr1 one long synthetic record", seq);
    return p;
  }();
  return path;
}

bool ReadInto(const std::string &path, std::int32_t lNum, std::int32_t lLen) {
  NullProgress progress;
  const bool ok =
      SeqUtilDepend::ReadSeqFile(path, 0, tSeq.sSeq, tSeq.sSeqName, tSeq.lNumSeq, tSeq.lSeqLen, progress);
  return ok && tSeq.lNumSeq == lNum && tSeq.lSeqLen == lLen;
}

void ByteCounters(benchmark::State &state, const std::string &path) {
  const auto bytes = static_cast<std::int64_t>(std::filesystem::file_size(path));
  state.SetBytesProcessed(state.iterations() * bytes);
  state.counters["file_MB"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
}

// Kilobytes of a "VmRSS:"-style line of /proc/self/status.
std::int64_t StatusKB(const char *key) {
  std::ifstream f("/proc/self/status");
  std::string line;
  const std::string k = std::string(key) + ":";
  while (std::getline(f, line))
    if (line.rfind(k, 0) == 0) return std::stoll(line.substr(k.size()));
  return 0;
}

// Starts a fresh peak measurement (Linux: writing 5 to clear_refs resets
// the high-water mark of the resident set to its current size).
void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

// Warm: the buffer is emptied between reads, but the allocator keeps the
// memory, so the reads after the first write into pages the process
// already owns. peak_extra_MB: the growth of the resident set's high-water
// mark during a read over the resident size before it; in a warm read it
// shows what the read holds, not what a fresh process needs (that is the
// peak of bench/open_road.sh).
void BM_ReadLargeFasta(benchmark::State &state) {
  const std::string &path = LargeFastaFile();
  double peakMB = 0;
  for (auto _ : state) {
    state.PauseTiming();
    SeqUtilDepend::ClearSeqBuffer(tSeq, tSeqSaved1, tSeqSaved2, tSeqSaved3);
    const std::int64_t base = StatusKB("VmRSS");
    ResetPeak();
    state.ResumeTiming();

    const bool ok = ReadInto(path, 100000, 2000);

    state.PauseTiming();
    if (!ok) state.SkipWithError("wrong read");
    peakMB = std::max(peakMB, static_cast<double>(StatusKB("VmHWM") - base) / 1024.0);
    state.ResumeTiming();
  }
  ByteCounters(state, path);
  state.counters["peak_extra_MB"] = peakMB;
  SeqUtilDepend::ClearSeqBuffer(tSeq, tSeqSaved1, tSeqSaved2, tSeqSaved3);
}
BENCHMARK(BM_ReadLargeFasta)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_ReadLargeFastaCold(benchmark::State &state) {
  const std::string &path = LargeFastaFile();
  BenchFresh::RunCold(state, [&] { return ReadInto(path, 100000, 2000); });
  ByteCounters(state, path);
}
BENCHMARK(BM_ReadLargeFastaCold)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseManualTime();

void BM_ReadOneLongRecord(benchmark::State &state) {
  const std::string &path = OneRecordFile();
  for (auto _ : state) {
    state.PauseTiming();
    SeqUtilDepend::ClearSeqBuffer(tSeq, tSeqSaved1, tSeqSaved2, tSeqSaved3);
    state.ResumeTiming();
    if (!ReadInto(path, 1, kLongRecord)) state.SkipWithError("wrong read");
  }
  ByteCounters(state, path);
  SeqUtilDepend::ClearSeqBuffer(tSeq, tSeqSaved1, tSeqSaved2, tSeqSaved3);
}
BENCHMARK(BM_ReadOneLongRecord)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_ReadOneLongRecordCold(benchmark::State &state) {
  const std::string &path = OneRecordFile();
  BenchFresh::RunCold(state, [&] { return ReadInto(path, 1, kLongRecord); });
  ByteCounters(state, path);
}
BENCHMARK(BM_ReadOneLongRecordCold)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseManualTime();

// The open road of `orvak FILE` up to the sequences registered and the
// display text built, in a fresh child; the type question takes the stored
// choice (nucleotides), as a closed dialog does.
void BM_OpenRoadLargeFastaCold(benchmark::State &state) {
  const std::string &path = LargeFastaFile();
  // The road writes its recent-file list: keep it away from the user's own.
  const std::string sConfig = TempDir::Root() + "/config";
  std::filesystem::create_directories(sConfig);
  ::setenv("XDG_CONFIG_HOME", sConfig.c_str(), 1);
  BenchFresh::RunCold(state, [&] {
    ScopedRecordingShell shell;
    return OpenSeq::ReadSeqFromPath(path) && tSeq.lNumSeq == 100000 && !shell->sDisplay.empty();
  });
  ByteCounters(state, path);
}
BENCHMARK(BM_OpenRoadLargeFastaCold)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseManualTime();

} // namespace
