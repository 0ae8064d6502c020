// The F84 likelihood of a fixed tree of 100 sequences x 10,000 sites (the
// whole computation from the alignment and the tree text: site patterns,
// tree reading, pruning), with one and with four rate categories, beside
// fastDNAml evaluating the same tree with its lengths fixed (a whole
// process: input on stdin, one user tree, option "U L").
#include "likelihood/DnamlEngine.h"
#include "likelihood/F84Likelihood.h"
#include "platform/ProcessRunner.h"
#include "platform/TempDir.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

struct SimData {
  std::vector<std::string> names, seqs;
  std::string sTree;
  int32_t nPatterns = 0;
};

// A random tree (random joining of subtrees), lengths 0.01 to 0.1, and
// sequences evolved along it under F84 (ratio 2, frequencies 0.3 0.2 0.2
// 0.3) with gamma rates (alpha 0.5, four classes).
const SimData &Data() {
  static const SimData d = [] {
    SimData s;
    const int n = 100, L = 10000;
    std::mt19937_64 rng(2024);
    std::uniform_real_distribution<double> U(0, 1);
    for (int i = 0; i < n; ++i)
      s.names.push_back("t" + std::to_string(i));
    struct Node {
      int a = -1, b = -1;
      double la = 0, lb = 0;
    };
    std::vector<Node> nodes(n);
    std::vector<int> pool(n);
    for (int i = 0; i < n; ++i)
      pool[i] = i;
    while (pool.size() > 1) {
      const size_t i = rng() % pool.size();
      const int x = pool[i];
      pool.erase(pool.begin() + i);
      const size_t j = rng() % pool.size();
      const int y = pool[j];
      Node nd{x, y, 0.01 + 0.09 * U(rng), 0.01 + 0.09 * U(rng)};
      nodes.push_back(nd);
      pool[j] = static_cast<int>(nodes.size()) - 1;
    }
    const int root = pool[0];
    std::function<std::string(int)> text = [&](int v) -> std::string {
      if (v < n)
        return s.names[v];
      return "(" + text(nodes[v].a) + ":" + std::to_string(nodes[v].la) + "," + text(nodes[v].b) + ":" +
             std::to_string(nodes[v].lb) + ")";
    };
    s.sTree = text(root) + ";";
    F84Lik::Model m;
    m.freq = {0.3, 0.2, 0.2, 0.3};
    const auto rates = F84Lik::DiscreteGammaRates(0.5, 4);
    const double piR = 0.5, piY = 0.5;
    // DNAML's parameters for ratio 2.
    const double aa = 2 * piR * piY - 0.06 - 0.06, bb = 0.06 / piR + 0.06 / piY;
    const double xi = aa / (aa + bb), xv = 1 - xi;
    const double fc = xi * (2 * 0.06 / piR + 2 * 0.06 / piY) + xv * (1 - 0.09 - 0.04 - 0.04 - 0.09);
    const char *bases = "ACGT";
    std::vector<std::string> seq(nodes.size(), std::string(L, 'A'));
    std::vector<int> cat(L);
    for (int k = 0; k < L; ++k) {
      cat[k] = static_cast<int>(rng() % 4);
      const double u = U(rng);
      seq[root][k] = u < 0.3 ? 'A' : u < 0.5 ? 'C' : u < 0.7 ? 'G' : 'T';
    }
    auto evolve = [&](const std::string &from, double v, std::string &to) {
      for (int k = 0; k < L; ++k) {
        const double t = v * rates[cat[k]] / fc;
        const double e1 = std::exp(-t), e2 = std::exp(-xv * t);
        const int i = static_cast<int>(std::string_view(bases).find(from[k]));
        double p[4];
        for (int j = 0; j < 4; ++j) {
          const bool same = (i % 2) == (j % 2); // A,G purines at 0,2; C,T at 1,3
          const double grp = (j % 2 == 0) ? piR : piY;
          p[j] = (i == j ? e1 : 0) + (same ? (e2 - e1) * m.freq[j] / grp : 0) + (1 - e2) * m.freq[j];
        }
        double u = U(rng), c = 0;
        int j = 0;
        for (; j < 3; ++j) {
          c += p[j];
          if (u < c)
            break;
        }
        to[k] = bases[j];
      }
    };
    std::function<void(int)> down = [&](int v) {
      if (v < n)
        return;
      evolve(seq[v], nodes[v].la, seq[nodes[v].a]);
      evolve(seq[v], nodes[v].lb, seq[nodes[v].b]);
      down(nodes[v].a);
      down(nodes[v].b);
    };
    down(root);
    s.seqs.assign(seq.begin(), seq.begin() + n);
    s.nPatterns = F84Lik::CompressPatterns(s.seqs).NumPatterns();
    return s;
  }();
  return d;
}

void Evaluate(benchmark::State &state, int nCat) {
  const SimData &d = Data();
  double lnL = 0;
  for (auto _ : state) {
    const auto pat = F84Lik::CompressPatterns(d.seqs);
    F84Lik::Model m;
    m.freq = F84Lik::EmpiricalFreqs(pat);
    m.rates = F84Lik::DiscreteGammaRates(0.5, nCat);
    m.rateWeights.assign(nCat, 1.0);
    const F84Lik::Tree t = F84Lik::ParseNewick(d.sTree, d.names, 0.1, true);
    lnL = F84Lik::LogLikelihood(t, m, pat);
    benchmark::DoNotOptimize(lnL);
  }
  state.counters["patterns"] = d.nPatterns;
  state.counters["lnL"] = lnL;
  state.counters["patterns_per_s"] =
      benchmark::Counter(static_cast<double>(d.nPatterns), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_F84LikelihoodFixedTree_100x10000_4cat(benchmark::State &state) { Evaluate(state, 4); }
void BM_F84LikelihoodFixedTree_100x10000_1cat(benchmark::State &state) { Evaluate(state, 1); }

// fastDNAml evaluating the same tree with the lengths given (one category).
void BM_FastDNAmlUserTreeFixedLengths_100x10000(benchmark::State &state) {
  const SimData &d = Data();
  if (ProcessRunner::FindProgram(DnamlEngine::kDefaultProgram).empty()) {
    state.SkipWithError("fastDNAml is not installed");
    return;
  }
  DnamlEngine::DnamlOptions o;
  o.bUserTree = true;
  o.bUseBranchLen = true;
  o.bEstimateTTR = false;
  const int32_t L = static_cast<int32_t>(d.seqs[0].size());
  const std::string input = DnamlEngine::GetDNAMLOptionText(o, 100, L, false) +
                            DnamlEngine::GetDNAMLDataText(d.seqs, d.names, L, 100, 10) + "1\n" + d.sTree + "\n";
  const std::string dir = TempDir::NewRunFolder("bench_fastdnaml");
  for (auto _ : state) {
    ProcessRunner::Request req;
    req.args = {DnamlEngine::kDefaultProgram};
    req.sWorkDir = dir;
    req.sStdin = input;
    const auto r = ProcessRunner::Run(req);
    if (!r.Succeeded()) {
      state.SkipWithError("fastDNAml failed");
      return;
    }
    benchmark::DoNotOptimize(r.sOutput.size());
  }
  state.counters["patterns"] = d.nPatterns;
}

} // namespace

BENCHMARK(BM_F84LikelihoodFixedTree_100x10000_4cat)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_F84LikelihoodFixedTree_100x10000_1cat)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_FastDNAmlUserTreeFixedLengths_100x10000)->Unit(benchmark::kMillisecond)->MinTime(2.0);
