// n-mer counts of a large FASTA file (the nucleotide composition area).
//
// BM_NmerCountFastaFile/k: the whole count of a 1 GiB FASTA file read from
// the page cache in chunks (mNucFreq::CountNmersFasta), k = 3 .. 8, one
// thread; bytes/s is file bytes per second. BM_NmerCountWarm/k: the inner
// loop alone over sequences already in memory (labelled warm in README).
// The file is made once in the program's private temporary folder.
#include "composition/mNucFreq.h"
#include "platform/TempDir.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int64_t kFileBytes = int64_t{1} << 30;

const std::string &BigFasta() {
  static const std::string path = [] {
    const std::string p = TempDir::Root() + "/nmer_1g.fas";
    std::ofstream out(p, std::ios::binary);
    std::mt19937_64 g(42);
    std::string line(60, 'A');
    int64_t written = 0;
    for (int64_t rec = 0; written < kFileBytes; ++rec) {
      const std::string head = ">seq" + std::to_string(rec) + " synthetic record\n";
      out << head;
      written += static_cast<int64_t>(head.size());
      for (int l = 0; l < 167 && written < kFileBytes; ++l) { // 10,020 bases a record
        for (char &c : line) c = "ACGT"[g() & 3];
        out << line << '\n';
        written += 61;
      }
    }
    return p;
  }();
  return path;
}

void BM_NmerCountFastaFile(benchmark::State &state) {
  const std::string &path = BigFasta();
  const int k = static_cast<int>(state.range(0));
  int64_t bytes = 0;
  for (auto _ : state) {
    std::ifstream in(path, std::ios::binary);
    std::vector<uint64_t> counts;
    bytes += mNucFreq::CountNmersFasta(in, k, counts);
    benchmark::DoNotOptimize(counts.data());
  }
  state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_NmerCountFastaFile)->DenseRange(3, 8)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

void BM_NmerCountWarm(benchmark::State &state) {
  std::mt19937_64 g(7);
  std::vector<std::string> seqs(1000, std::string(100000, 'A'));
  for (auto &s : seqs)
    for (char &c : s) c = "ACGU"[g() & 3];
  const int k = static_cast<int>(state.range(0));
  for (auto _ : state) {
    std::vector<uint64_t> counts;
    for (const auto &s : seqs) mNucFreq::CountNmers(s, k, counts);
    benchmark::DoNotOptimize(counts.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 1000 * 100000);
}
BENCHMARK(BM_NmerCountWarm)->Arg(3)->Arg(8)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
