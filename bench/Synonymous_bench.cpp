// Synonymous and nonsynonymous distances and the composite distances of
// unaligned sequences, as the user gets them: the whole operation on a
// synthetic coding data set (random codons of the standard code, each
// relative with about 10% of its codons changed), report included.
#include <benchmark/benchmark.h>

#include "alignment/ImputeDistFile.h"
#include "distance/ImputeDist.h"
#include "alignment/mMLComposite_Unaligned.h"
#include "distance/MatDisLi.h"
#include "seqdata/CodSeqUtil.h"
#include "seqdata/mAACod.h"

#include <array>
#include <cmath>
#include <memory>
#include <random>

namespace {

// n aligned coding sequences of L codons: a random ancestor with sense
// codons only, each sequence with a tenth of its codons replaced.
std::vector<std::string> CodingSet(int n, int L, unsigned seed) {
  static const char *kBase = "ACGU";
  std::mt19937 rng(seed);
  auto codon = [&] {
    for (;;) {
      std::string c = {kBase[rng() % 4], kBase[rng() % 4], kBase[rng() % 4]};
      if (c != "UAA" && c != "UAG" && c != "UGA")
        return c;
    }
  };
  std::string anc;
  for (int i = 0; i < L; ++i)
    anc += codon();
  std::vector<std::string> s(static_cast<std::size_t>(n), anc);
  for (auto &x : s)
    for (int i = 0; i < L; ++i)
      if (rng() % 10 == 0) {
        const std::string c = codon();
        x.replace(static_cast<std::size_t>(3 * i), 3, c);
      }
  return s;
}

void StandardCode() {
  std::string sName;
  CodSeqUtil::InitCodonTables();
  mAACod::SetGeneticCode(1, tGenCode, sName);
}

// Li93 Ks for all pairs of 60 sequences of 400 codons (1,770 pairs, two
// joint F84 fits over 1,770 and 3,540 items).
void BM_Li93AllPairs(benchmark::State &state) {
  StandardCode();
  const auto s = CodingSet(60, 400, 1);
  MatDisLi::FoldClassT cls{};
  auto pair = std::make_unique<MatDisLi::PairTsTvT>();
  for (auto _ : state) {
    MatDisLi::CodonDegeneracyTable(tGenCode.lNCBITable, cls, *pair);
    std::vector<double> d;
    MatDisLi::GetLi93Dist(s, 60, 1200, cls, *pair, d, 0, true, nullptr, 0.5);
    benchmark::DoNotOptimize(d.data());
  }
}
BENCHMARK(BM_Li93AllPairs)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The improved LPB93 report for every pair of 30 sequences (435 pairs).
void BM_LPB93ChosenPairs(benchmark::State &state) {
  StandardCode();
  const auto s = CodingSet(30, 400, 2);
  std::vector<std::string> names(30, "seq");
  std::vector<int32_t> f, g;
  for (int i = 1; i <= 30; ++i)
    for (int j = i + 1; j <= 30; ++j)
      f.push_back(i), g.push_back(j);
  for (auto _ : state) {
    std::string sOut;
    std::vector<double> Ks, Ka;
    MatDisLi::GetKsKaLPB93(s, names, 30, 1200, 1, sOut, f, g, static_cast<int32_t>(f.size()), Ks, Ka);
    benchmark::DoNotOptimize(sOut.data());
  }
}
BENCHMARK(BM_LPB93ChosenPairs)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Sliding windows (120 sites every 15) along one pair of 10,000 codons:
// 1,993 windows in one joint fit.
void BM_LPB93SlidingWindows(benchmark::State &state) {
  StandardCode();
  const auto s = CodingSet(2, 10000, 3);
  for (auto _ : state) {
    std::string sOut;
    std::vector<double> Ks, Ka;
    MatDisLi::KsKaSlidingWindow(s, {"a", "b"}, 2, 30000, 1, sOut, {1}, {2}, 1, Ks, Ka, 120, 15);
    benchmark::DoNotOptimize(sOut.data());
  }
}
BENCHMARK(BM_LPB93SlidingWindows)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Composite F84 distances of 40 unaligned sequences of about 1,000 sites
// (780 pairwise alignments), as nucleotides.
void BM_UnalignedCompositeF84(benchmark::State &state) {
  StandardCode();
  auto s = CodingSet(40, 340, 4);
  std::mt19937 rng(5);
  for (auto &x : s) // different lengths: a few sites dropped here and there
    for (int k = 0; k < 4; ++k)
      x.erase(rng() % (x.size() - 10), 1 + rng() % 6);
  mMLComposite::UnalignedInput in;
  in.SeqByteArray = &s;
  in.lNumSeq = 40;
  for (const auto &x : s)
    in.lSeqLen.push_back(static_cast<int32_t>(x.size()));
  in.sCode = "ACGURYMWSKDHVBN";
  in.SubMat = SubMatrix(15);
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      in.SubMat(i, j) = i == j ? 5 : -4;
  in.GapOpen = 10;
  in.GapExtend = 1;
  for (auto _ : state) {
    std::vector<double> d;
    std::string sOut;
    mMLComposite::GetMLCompositeDistUnaligned(in, d, true, sOut, nullptr, nullptr, false);
    benchmark::DoNotOptimize(d.data());
  }
}
BENCHMARK(BM_UnalignedCompositeF84)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// A distance matrix of n OTUs from points in four dimensions (city-block
// distances: nearly, but not exactly, tree-like), in packed order.
std::vector<double> PointMatrix(int n, unsigned seed) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> u(0.05, 0.5);
  std::vector<std::array<double, 4>> p(static_cast<std::size_t>(n));
  for (auto &v : p)
    for (auto &x : v)
      x = u(rng);
  std::vector<double> d;
  for (int i = 1; i < n; ++i)
    for (int j = 0; j < i; ++j) {
      double s = 0;
      for (int k = 0; k < 4; ++k)
        s += std::abs(p[i][k] - p[j][k]);
      d.push_back(s);
    }
  return d;
}

// Imputation of missing distances as the distance commands and the matrix
// file report run it: the least-squares tree of the known distances (every
// tree up to 8 OTUs, a search above), the missing cells read off it as path
// lengths. Arguments: OTUs, missing entries.
void BM_ImputeMissingDist(benchmark::State &state) {
  const int n = static_cast<int>(state.range(0)), b = static_cast<int>(state.range(1));
  const std::vector<double> d0 = PointMatrix(n, 7);
  std::vector<int32_t> miss;
  for (int q = 0; q < b; ++q)
    miss.push_back(static_cast<int32_t>((q * 37 + 5) % d0.size()));
  for (auto _ : state) {
    std::vector<double> d = d0;
    std::string sMsg;
    ImputeDist::ImputeMissingDistFM(n, miss, b, d, sMsg, 0, 0);
    benchmark::DoNotOptimize(d.data());
  }
}
BENCHMARK(BM_ImputeMissingDist)
    ->Args({8, 3})
    ->Args({10, 3})
    ->Args({20, 3})
    ->Args({40, 3})
    ->Args({60, 3})
    ->Args({100, 3})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

// One objective value: one least-squares tree search of n OTUs.
void BM_ImputeObjective(benchmark::State &state) {
  const int n = static_cast<int>(state.range(0));
  const std::vector<double> d = PointMatrix(n, 7);
  for (auto _ : state)
    benchmark::DoNotOptimize(ImputeDist::FitchSumSq(n, d));
}
BENCHMARK(BM_ImputeObjective)->Arg(10)->Arg(20)->Arg(40)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
