// Bioinfo | Motif PCA and Motif MCA on five binary sequences of 500 sites
// with ? and - (about 1,150 0/1 columns, a correlation matrix of rank 4),
// in-process and warm: the whole engine command with the answer 2; and
// the symmetric eigen decomposition alone (all eigenvalues and the
// vectors of the three largest) at orders 200 and 1,170. One thread
// (reference LAPACK and BLAS run on one).
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "motifs/MotifCommands.h"
#include "numeric/SymEigen.h"
#include "platform/GraphPort.h"
#include "platform/Progress.h"
#include "platform/ScriptedUi.h"
#include "seqdata/RecordingShell.h"
#include "seqdata/SeqData.h"

namespace {

SeqData BinarySites(int n, int len) {
  std::mt19937_64 g(5);
  std::discrete_distribution<int> d({45, 45, 5, 5});
  SeqData t;
  for (int i = 0; i < n; ++i) {
    std::string s(static_cast<std::size_t>(len), ' ');
    for (char &c : s)
      c = "01?-"[d(g)];
    t.sSeq.push_back(s);
    t.sSeqName.push_back("s" + std::to_string(i + 1));
  }
  t.lNumSeq = n;
  t.lSeqLen = len;
  t.bAligned = true;
  t.sSeqType = "Binary";
  return t;
}

void RunCommand(benchmark::State &state, bool bPCA) {
  const SeqData t = BinarySites(5, 500);
  GraphPort::ScopedRecordingPort graph;
  RecordingShell shell;
  for (auto _ : state) {
    Ui::ScopedScriptedUi ui;
    ui->QueueInput(std::string("2"));
    if (bPCA)
      MotifCommands::MotifPCA(t, shell);
    else
      MotifCommands::MotifMCA(t, shell);
    benchmark::DoNotOptimize(shell.sDisplay.data());
  }
  if (shell.sDisplay.empty())
    state.SkipWithError("no report");
}

void BM_MotifPCA5x500(benchmark::State &state) { RunCommand(state, true); }
void BM_MotifMCA5x500(benchmark::State &state) { RunCommand(state, false); }
BENCHMARK(BM_MotifPCA5x500)->Unit(benchmark::kSecond)->MinTime(5.0);
BENCHMARK(BM_MotifMCA5x500)->Unit(benchmark::kSecond)->MinTime(5.0);

void BM_SymEigenTop3(benchmark::State &state) {
  const int n = static_cast<int>(state.range(0));
  std::mt19937_64 g(12345);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  SymEigen::Matrix A(static_cast<std::size_t>(n), std::vector<double>(static_cast<std::size_t>(n)));
  for (int i = 0; i < n; ++i)
    for (int j = 0; j <= i; ++j)
      A[i][j] = A[j][i] = u(g);
  std::vector<double> val;
  SymEigen::Matrix vec;
  std::string err;
  for (auto _ : state) {
    SymEigen::Decompose(A, n, 3, val, vec, nullptr, err);
    benchmark::DoNotOptimize(val.data());
  }
}
BENCHMARK(BM_SymEigenTop3)->Arg(200)->Arg(1170)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
