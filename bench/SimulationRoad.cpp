// Simulation of many data sets through PAML's evolver, read into the
// multi-set record: 100 sets of 50 sequences x 10,000 sites, the whole Done
// step of the simulation dialog (control text, evolver in its own folder,
// mc.paml read and split into sets), and the reading alone.
#include "simulation/EvolverSim.h"

#include "likelihood/PamlRun.h"
#include "seqdata/CodSeqUtil.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

// A random 50-tip tree with branch lengths around 0.05 (fixed seed).
std::string Tree(int n, const std::string &sPrefix = "T") {
  std::mt19937 rng(7);
  std::vector<std::string> nodes;
  for (int i = 1; i <= n; ++i) nodes.push_back(sPrefix + std::to_string(i) + ":0.05");
  while (nodes.size() > 3) {
    auto take = [&] {
      const auto k = std::uniform_int_distribution<std::size_t>(0, nodes.size() - 1)(rng);
      std::string s = nodes[k];
      nodes.erase(nodes.begin() + static_cast<std::ptrdiff_t>(k));
      return s;
    };
    const std::string a = take(), b = take();
    nodes.push_back("(" + a + "," + b + "):0.02");
  }
  return "(" + nodes[0] + "," + nodes[1] + "," + nodes[2] + ");";
}

EvolverSim::SimChoice Choice(const EvolverSim::State &st) {
  EvolverSim::SimChoice c;
  c.iKind = EvolverSim::kNuc;
  c.sSeqLen = "10000";
  c.sNumSet = "100";
  c.sTreeLen = "-1";
  c.sSeed = "12345";
  c.iNucModel = 4;
  c.sFreqText = EvolverSim::FreqText(st, EvolverSim::kNuc);
  return c;
}

void BM_Simulate100SetsIntoRecord(benchmark::State &state) {
  CodSeqUtil::InitCodonTables();
  for (auto _ : state) {
    EvolverSim::State st;
    double len = 0;
    std::string msg;
    EvolverSim::AcceptTree(st, Tree(50), len, msg);
    SeqData seq;
    SeqMultData mult;
    if (EvolverSim::Done(st, Choice(st), seq, mult, msg) != EvolverSim::DoneResult::kClosed || !st.bDone) {
      state.SkipWithError((msg + st.sSimuErr).c_str());
      return;
    }
    benchmark::DoNotOptimize(mult.vSeqSet.data());
    if (mult.NumSet != 100 || mult.vSeqSet[99][49].size() != 10000) state.SkipWithError("wrong record");
  }
}
BENCHMARK(BM_Simulate100SetsIntoRecord)->Unit(benchmark::kSecond)->Iterations(5)->UseRealTime();

// The part that is ours: mc.paml of the same size read into one text.
void BM_ReadMcPaml100Sets(benchmark::State &state) {
  mEvolverSimu::SimRequest r;
  r.lNumSet = 100;
  r.lNumSeq = 50;
  r.lSeqLen = 10000;
  r.sTree = Tree(50, ""); // tips numbered as the dialog hands them over
  r.uSeed = 12345;
  PamlRun::Request req;
  req.sProgram = mEvolverSimu::kEvolverPath;
  req.leadingArgs = {"5"};
  req.sControlName = "MCbase.dat";
  req.sControlText = mEvolverSimu::MakeBaseCtlText(r);
  req.required = {"mc.paml"};
  const PamlRun::Result res = PamlRun::Run(req);
  if (!res.bOk) {
    state.SkipWithError(res.sError.c_str());
    return;
  }
  const std::string &text = res.File("mc.paml");
  for (auto _ : state) {
    std::string out, err;
    if (!mEvolverSimu::ReadMcPaml(text, 100, 50, 10000, true, out, err)) {
      state.SkipWithError(err.c_str());
      return;
    }
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ReadMcPaml100Sets)->Unit(benchmark::kMillisecond)->MinTime(3);

} // namespace
