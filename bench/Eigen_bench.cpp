// A 200 x 200 symmetric eigen problem, as the principal component and
// correspondence analyses meet it: the threshold Jacobi solver (which
// restarts its scan after every rotation) against LAPACK's dgeev.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "numeric/KeNumRec.h"
#include "numeric/LAPACK.h"

namespace {

MatB::DblMatrix SymmetricMatrix(int n) {
  std::mt19937_64 gen(12345);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  MatB::DblMatrix A = MatB::NewMatrix(n, n);
  for (int i = 0; i < n; ++i)
    for (int j = 0; j <= i; ++j)
      A[i][j] = A[j][i] = u(gen);
  return A;
}

void BM_JacobiEigen(benchmark::State &state) {
  const int n = static_cast<int>(state.range(0));
  const MatB::DblMatrix A0 = SymmetricMatrix(n);
  for (auto _ : state) {
    MatB::DblMatrix A = A0;
    MatB::DblMatrix V = MatB::NewMatrix(n, n);
    KeNumRec::JacobiEigen(A, n, V, 1e-6);
    benchmark::DoNotOptimize(A[0][0]);
  }
}
BENCHMARK(BM_JacobiEigen)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond);

void BM_LapackDgeev(benchmark::State &state) {
  const int n = static_cast<int>(state.range(0));
  const MatB::DblMatrix A = SymmetricMatrix(n);
  std::vector<double> ev;
  MatB::DblMatrix V;
  std::string err;
  for (auto _ : state) {
    LAPACK::dgeevGetEigenValEigenVec(A, n, ev, V, err, false, true);
    benchmark::DoNotOptimize(ev.data());
  }
}
BENCHMARK(BM_LapackDgeev)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond);

} // namespace
