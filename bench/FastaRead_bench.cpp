// Reading a large FASTA file into the sequence buffer through the general
// reader (which reads files of 20,000,000 bytes or more in chunks): 100,000
// sequences of 2,000 bases in lines of 60, about 206 MB, made once in the
// program's private temporary folder.
#include "formats/SeqUtilDepend.h"
#include "platform/Progress.h"
#include "platform/TempDir.h"
#include "seqdata/SeqData.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace {

const std::string &LargeFastaFile() {
  static const std::string path = [] {
    const std::string p = TempDir::Root() + "/bench_large.fas";
    std::ofstream f(p, std::ios::binary);
    std::mt19937 rng(7);
    std::string seq(2000, 'A');
    for (int i = 0; i < 100000; ++i) {
      for (char &c : seq) c = "ACGT"[rng() & 3];
      f << ">seq" << i << " synthetic record " << i << '\n';
      for (std::size_t s = 0; s < seq.size(); s += 60) {
        const std::size_t n = std::min<std::size_t>(60, seq.size() - s);
        f.write(seq.data() + s, static_cast<std::streamsize>(n)) << '\n';
      }
    }
    return p;
  }();
  return path;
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

void BM_ReadLargeFasta(benchmark::State &state) {
  const std::string &path = LargeFastaFile();
  const auto bytes = static_cast<std::int64_t>(std::filesystem::file_size(path));
  NullProgress progress;
  double peakMB = 0;
  for (auto _ : state) {
    state.PauseTiming();
    SeqUtilDepend::ClearSeqBuffer(tSeq, tSeqSaved1, tSeqSaved2, tSeqSaved3);
    const std::int64_t base = StatusKB("VmRSS");
    ResetPeak();
    state.ResumeTiming();

    const bool ok = SeqUtilDepend::ReadSeqFile(path, 0, tSeq.sSeq, tSeq.sSeqName, tSeq.lNumSeq, tSeq.lSeqLen,
                                               progress);

    state.PauseTiming();
    if (!ok || tSeq.lNumSeq != 100000 || tSeq.lSeqLen != 2000) state.SkipWithError("wrong read");
    peakMB = std::max(peakMB, static_cast<double>(StatusKB("VmHWM") - base) / 1024.0);
    state.ResumeTiming();
  }
  state.SetBytesProcessed(state.iterations() * bytes);
  state.counters["file_MB"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
  state.counters["peak_extra_MB"] = peakMB;
  SeqUtilDepend::ClearSeqBuffer(tSeq, tSeqSaved1, tSeqSaved2, tSeqSaved3);
}
BENCHMARK(BM_ReadLargeFasta)->Unit(benchmark::kMillisecond)->MinTime(3.0);

} // namespace
