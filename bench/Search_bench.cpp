// The one-to-many k-tuple search: one query of 1,000 nt against 100,000
// targets of 1,000 nt (random sequences), table mode, on every core.
#include "search/FASTA2Seq.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

struct KTupleData {
  FASTA2Seq::Codes query;
  std::vector<FASTA2Seq::Codes> targets;
  std::vector<std::string> names;
  std::vector<std::int32_t> len;
  KTupleData() {
    std::mt19937 g(1);
    auto rnd = [&](int n) {
      FASTA2Seq::Codes c(static_cast<std::size_t>(n));
      for (auto &x : c) x = static_cast<std::uint8_t>(g() % 4);
      return c;
    };
    query = rnd(1000);
    targets.resize(100000);
    for (auto &t : targets) t = rnd(1000);
    names.assign(targets.size(), "target");
    len.assign(targets.size(), 1000);
  }
};

const KTupleData &Data() {
  static const KTupleData d;
  return d;
}

void BM_KTupleOneToMany(benchmark::State &state) {
  const KTupleData &d = Data();
  const auto k = static_cast<std::int16_t>(state.range(0));
  for (auto _ : state) {
    std::string out;
    FASTA2Seq::FASta1toN(d.query, d.targets, "query", d.names, 1000, d.len, 100000, true, k, 1e-10, out, 10, 11,
                         false);
    benchmark::DoNotOptimize(out);
  }
}
BENCHMARK(BM_KTupleOneToMany)->Arg(2)->Arg(4)->Arg(6)->Arg(8)->Unit(benchmark::kMillisecond)->MinTime(3.0);

} // namespace
