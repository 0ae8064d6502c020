// The tree model's hot paths: reading and writing a Newick tree of 100,000
// tips, and the all-pairs Robinson-Foulds matrix of 1,000 trees of 500
// tips. Trees are random (random joining of tips, lengths uniform in
// (0, 1)), made once per process.
#include "trees/BiPartition.h"
#include "trees/NHTreeRead.h"

#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

namespace {

// A random rooted bifurcating tree of n tips t1..tn as Newick text.
std::string RandomTree(int n, std::mt19937_64 &rng) {
  std::uniform_real_distribution<double> len(0.001, 1.0);
  std::vector<std::string> parts;
  parts.reserve(static_cast<std::size_t>(n));
  char buf[32];
  for (int i = 1; i <= n; ++i) {
    std::snprintf(buf, sizeof buf, ":%.6f", len(rng));
    parts.push_back("t" + std::to_string(i) + buf);
  }
  while (parts.size() > 1) {
    std::uniform_int_distribution<std::size_t> pick(0, parts.size() - 1);
    std::size_t a = pick(rng);
    std::swap(parts[a], parts.back());
    std::string x = std::move(parts.back());
    parts.pop_back();
    std::uniform_int_distribution<std::size_t> pick2(0, parts.size() - 1);
    std::size_t b = pick2(rng);
    std::swap(parts[b], parts.back());
    std::string y = std::move(parts.back());
    parts.pop_back();
    std::snprintf(buf, sizeof buf, ":%.6f", len(rng));
    parts.push_back("(" + x + "," + y + ")" + (parts.empty() ? "" : buf));
  }
  return parts[0] + ";";
}

const std::string &BigTree() {
  static const std::string s = [] {
    std::mt19937_64 rng(11);
    return RandomTree(100000, rng);
  }();
  return s;
}

void BM_ReadNewick100kTips(benchmark::State &state) {
  const std::string &text = BigTree();
  for (auto _ : state) {
    std::unique_ptr<MyNode> root;
    std::string err;
    NHTreeRead::ReadNHTree(text, root, false, err);
    benchmark::DoNotOptimize(root.get());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ReadNewick100kTips)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_WriteNewick100kTips(benchmark::State &state) {
  std::unique_ptr<MyNode> root;
  std::string err;
  NHTreeRead::ReadNHTree(BigTree(), root, false, err);
  for (auto _ : state) {
    std::string s;
    double len = 0;
    NHTreeRead::WriteNHTree(*root, s, len);
    s += ';';
    benchmark::DoNotOptimize(s.data());
  }
}
BENCHMARK(BM_WriteNewick100kTips)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_RFMatrix1000Trees500Tips(benchmark::State &state) {
  static const std::vector<std::string> trees = [] {
    std::mt19937_64 rng(5);
    std::vector<std::string> v;
    for (int k = 0; k < 1000; ++k)
      v.push_back(RandomTree(500, rng));
    return v;
  }();
  std::vector<std::string> names;
  for (int i = 1; i <= 500; ++i)
    names.push_back("t" + std::to_string(i));
  for (auto _ : state) {
    std::vector<std::int32_t> shared, rf;
    std::string err;
    BiPartition::PairwiseSplits(trees, names, shared, rf, err);
    benchmark::DoNotOptimize(rf.data());
  }
}
BENCHMARK(BM_RFMatrix1000Trees500Tips)->Unit(benchmark::kMillisecond)->MinTime(5.0);

} // namespace
