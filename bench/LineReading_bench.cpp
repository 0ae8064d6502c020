// Reading a large text line by line with StrUtil::GetLine2, the loop every
// sequence-file reader stands on. The text is a synthetic FASTA-like file of
// about 200 MB (a header line every 200 lines, sequence lines of 60 to 80
// characters, an occasional blank line), built once in memory.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>

#include "util/StrUtil.h"

namespace {

const std::string &Text() {
  static const std::string text = [] {
    constexpr std::size_t kSize = 200u * 1024u * 1024u;
    std::string s;
    s.reserve(kSize + 200);
    std::mt19937 rng(12345);
    std::uniform_int_distribution<int> len(60, 80), base(0, 3);
    const char acgt[] = "ACGT";
    for (std::size_t line = 0; s.size() < kSize; ++line) {
      if (line % 200 == 0) {
        s += ">seq" + std::to_string(line / 200) + " synthetic record\n";
      } else if (line % 997 == 0) {
        s += "   \n";
      } else {
        const int n = len(rng);
        for (int i = 0; i < n; ++i)
          s += acgt[base(rng)];
        s += '\n';
      }
    }
    return s;
  }();
  return text;
}

void BM_GetLine2(benchmark::State &state) {
  const std::string &text = Text();
  for (auto _ : state) {
    int64_t pos = 1;
    std::size_t bytes = 0;
    while (pos != 0) {
      const std::string line = StrUtil::GetLine2(text, pos, "\n", 1);
      bytes += line.size();
      benchmark::DoNotOptimize(line.data());
    }
    benchmark::DoNotOptimize(bytes);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_GetLine2)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_GetLine2View(benchmark::State &state) {
  const std::string &text = Text();
  for (auto _ : state) {
    int64_t pos = 1;
    std::size_t bytes = 0;
    while (pos != 0) {
      const std::string_view line = StrUtil::GetLine2View(text, pos, "\n", 1);
      bytes += line.size();
      benchmark::DoNotOptimize(line.data());
    }
    benchmark::DoNotOptimize(bytes);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_GetLine2View)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_GetLine2CrLf(benchmark::State &state) {
  static const std::string text = [] {
    std::string s;
    s.reserve(Text().size() + Text().size() / 60);
    for (const char c : Text()) {
      if (c == '\n')
        s += '\r';
      s += c;
    }
    return s;
  }();
  for (auto _ : state) {
    int64_t pos = 1;
    while (pos != 0) {
      const std::string line = StrUtil::GetLine2(text, pos, "\r\n", 2);
      benchmark::DoNotOptimize(line.data());
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_GetLine2CrLf)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
