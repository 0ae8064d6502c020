// Composition-vector tree distances of 20 bacterial-sized proteomes (4,000
// proteins of 300 residues each): the whole GetMatA call (reading the
// files, counting, the vectors in the private work folder, all pairs), on
// every core and on one thread. The proteomes are made once per process by
// shuffling the residues of real proteins (the globins and lysozymes of
// the test data); proteome g differs from the first by 2·g % of its
// residues, so that the distances grow with g.
#include <benchmark/benchmark.h>

#include "othertrees/CVTree.h"
#include "platform/TaskPool.h"
#include "platform/TempDir.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

std::vector<std::string> RealProteins() {
  std::vector<std::string> out;
  for (const char *f : {"/tests/data/alignment/globins40.fasta", "/examples/SampleLysozymeAA.fas"}) {
    std::ifstream in(std::string(ORVAK_SOURCE_DIR) + f);
    std::string line;
    while (std::getline(in, line)) {
      if (!line.empty() && line.back() == '\r')
        line.pop_back();
      if (line.empty())
        continue;
      if (line[0] == '>')
        out.emplace_back();
      else if (!out.empty())
        for (char c : line)
          if (c >= 'A' && c <= 'Z' && std::string_view("BJOUXZ").find(c) == std::string_view::npos)
            out.back() += c;
    }
  }
  return out;
}

const std::vector<std::string> &Proteomes() {
  static const std::vector<std::string> files = [] {
    const std::vector<std::string> real = RealProteins();
    std::string pool;
    for (const auto &p : real)
      pool += p;
    std::mt19937_64 rng(2026);
    std::vector<std::string> base(4000);
    for (auto &p : base) {
      const std::size_t at = rng() % (pool.size() - 300);
      p = pool.substr(at, 300);
      std::shuffle(p.begin(), p.end(), rng);
    }
    const std::string dir = TempDir::NewRunFolder("cvbench");
    std::vector<std::string> names;
    for (int g = 0; g < 20; ++g) {
      const std::string name = dir + "/species" + std::to_string(g) + ".faa";
      std::ofstream f(name);
      for (std::size_t i = 0; i < base.size(); ++i) {
        std::string p = base[i];
        for (char &c : p)
          if (rng() % 1000 < static_cast<unsigned>(20 * g))
            c = pool[rng() % pool.size()];
        f << ">p" << i + 1 << "\n";
        for (std::size_t s = 0; s < p.size(); s += 60)
          f << p.substr(s, 60) << "\n";
      }
      names.push_back(name);
    }
    return names;
  }();
  return files;
}

void BM_CVTree20Proteomes(benchmark::State &state) {
  const auto &files = Proteomes();
  TaskPool::SetNumThreads(static_cast<std::int32_t>(state.range(0)));
  for (auto _ : state) {
    std::vector<std::vector<double>> D;
    std::vector<std::string> names;
    CVTree::GetMatA(files, 20, D, names, nullptr);
    benchmark::DoNotOptimize(D);
  }
  TaskPool::SetNumThreads(0);
}
// 0 threads: the processor count.
BENCHMARK(BM_CVTree20Proteomes)->Arg(0)->Arg(1)->Unit(benchmark::kSecond)->UseRealTime()->MinTime(10.0);

} // namespace
