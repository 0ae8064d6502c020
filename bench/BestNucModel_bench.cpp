// Find best nuc. sub. model, the whole run the user waits for after "Go!":
// seven baseml fits (GTR ... JC69) on one tree and the report, for PAML's
// own example data brown.nuc (5 primates, 895 sites), with the fits side by
// side on the task pool and, for comparison, one after another.
#include "likelihood/BestNucModel.h"
#include "platform/TaskPool.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Data {
  std::vector<std::string> seq, coded, names;
};

// brown.nuc: "n L", then each name on its own line followed by its sites,
// up to a line "//end of file".
const Data &Brown() {
  static const Data d = [] {
    Data out;
    std::ifstream in("/usr/lib/paml/data/brown.nuc");
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) {
      std::string t;
      for (char c : line)
        if (c != ' ' && c != '\r') t += c;
      if (t.empty()) continue;
      if (t.rfind("//", 0) == 0) break; // notes follow the data
      if (t.find_first_not_of("ACGT") != std::string::npos) {
        out.names.push_back(t);
        out.coded.push_back("S" + std::to_string(out.names.size()));
        out.seq.emplace_back();
      } else if (!out.seq.empty()) {
        out.seq.back() += t;
      }
    }
    return out;
  }();
  return d;
}

void Run(benchmark::State &state, int threads) {
  const Data &d = Brown();
  if (d.seq.size() != 5 || BestNucModel::kNumModel != 7) {
    state.SkipWithError("brown.nuc (Debian package paml) not found");
    return;
  }
  TaskPool::SetNumThreads(threads);
  for (auto _ : state) {
    std::string tree = "(((S1,S2),S3),S4,S5);", out, err;
    if (!BestNucModel::TestNucModels(d.seq, d.coded, d.names, 5, 895, 2, 0, tree, out, err)) {
      state.SkipWithError(err.c_str());
      break;
    }
    benchmark::DoNotOptimize(out);
  }
  TaskPool::SetNumThreads(0);
}

void BM_BestNucModelBrown(benchmark::State &state) { Run(state, 0); }
void BM_BestNucModelBrownOneByOne(benchmark::State &state) { Run(state, 1); }

} // namespace

BENCHMARK(BM_BestNucModelBrown)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_BestNucModelBrownOneByOne)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
