#include "motifs/HMM.h"

#include "numeric/KeNumRec.h"
#include "platform/Progress.h"

#include <cmath>

namespace Markov {

std::vector<double> StationaryFreq(const Matrix &TransProb, std::int32_t n) {
  // Equations r >= 1: sum_c pi(c) T(c, r) - pi(r) = 0; equation 0 replaced
  // by sum_c pi(c) T(c, 0) + sum_{c >= 1} pi(c) = 1 (with the row sums 1
  // this is sum pi = 1).
  KeNumRec::DblMatrix A(static_cast<std::size_t>(n), std::vector<double>(static_cast<std::size_t>(n), 0.0));
  for (std::int32_t r = 0; r < n; ++r)
    for (std::int32_t c = 0; c < n; ++c)
      A[r][c] = TransProb[c][r];
  std::vector<double> b(static_cast<std::size_t>(n), 0.0);
  b[0] = 1;
  for (std::int32_t i = 1; i < n; ++i) {
    A[0][i] += 1;
    A[i][i] -= 1;
  }
  if (!KeNumRec::GaussSolve(A, b, n))
    return {};
  for (double v : b)
    if (!std::isfinite(v))
      return {};
  return b;
}

} // namespace Markov

namespace HMM {

namespace {

void Backtrack(std::int32_t n, std::int64_t L, const std::vector<double> &last, const ByteMatrix &back,
               std::vector<std::uint8_t> &path, double dStart, Progress *progress) {
  std::int32_t best = 0;
  double v = dStart;
  for (std::int32_t i = 0; i < n; ++i)
    if (last[i] > v) {
      v = last[i];
      best = i;
    }
  path.assign(static_cast<std::size_t>(L), 0);
  path[static_cast<std::size_t>(L - 1)] = static_cast<std::uint8_t>(best);
  for (std::int64_t t = L - 1; t >= 1; --t) {
    path[static_cast<std::size_t>(t - 1)] = back[path[static_cast<std::size_t>(t)]][static_cast<std::size_t>(t)];
    if (progress && (t & 0xFFFF) == 0)
      progress->SetValue(t);
  }
  if (progress)
    progress->SetValue(0);
}

void SizeMatrix(Matrix &M, std::int32_t n, std::int64_t L) {
  M.assign(static_cast<std::size_t>(n), std::vector<double>(static_cast<std::size_t>(L), 0.0));
}

} // namespace

bool Viterbi(std::int32_t n, std::int32_t m, std::int64_t L, const std::vector<std::uint8_t> &x,
             const Matrix &TransProb, const Matrix &EmitProb, const std::vector<double> &init, Matrix &V,
             ByteMatrix &back, std::vector<std::uint8_t> &path) {
  SizeMatrix(V, n, L);
  back.assign(static_cast<std::size_t>(n), std::vector<std::uint8_t>(static_cast<std::size_t>(L), 0));
  for (std::int32_t i = 0; i < n; ++i)
    V[i][0] = init[i];
  for (std::int64_t t = 1; t < L; ++t)
    for (std::int32_t j = 0; j < n; ++j) {
      double best = 0;
      std::int32_t k0 = 0;
      for (std::int32_t k = 0; k < n; ++k) {
        const double c = TransProb[k][j] * V[k][t - 1];
        if (c > best) {
          best = c;
          k0 = k;
        }
      }
      back[j][t] = static_cast<std::uint8_t>(k0);
      V[j][t] = best * EmitProb[j][x[t]];
    }
  std::vector<double> last(static_cast<std::size_t>(n));
  for (std::int32_t i = 0; i < n; ++i)
    last[i] = V[i][L - 1];
  Backtrack(n, L, last, back, path, 0.0, nullptr);
  return true;
}

bool ViterbiLong(std::int32_t n, std::int32_t m, std::int64_t L, const std::vector<std::uint8_t> &x,
                 const Matrix &TransProb, const Matrix &EmitProb, const std::vector<double> &init, Matrix *V,
                 ByteMatrix &back, std::vector<std::uint8_t> &path, Progress *progress) {
  Matrix lT(static_cast<std::size_t>(n), std::vector<double>(static_cast<std::size_t>(n)));
  Matrix lE(static_cast<std::size_t>(n), std::vector<double>(static_cast<std::size_t>(m)));
  for (std::int32_t i = 0; i < n; ++i) {
    for (std::int32_t j = 0; j < n; ++j)
      lT[i][j] = std::log(TransProb[i][j] + kLogOffset);
    for (std::int32_t k = 0; k < m; ++k)
      lE[i][k] = std::log(EmitProb[i][k] + kLogOffset);
  }
  back.assign(static_cast<std::size_t>(n), std::vector<std::uint8_t>(static_cast<std::size_t>(L), 0));
  if (V)
    SizeMatrix(*V, n, L);
  std::vector<double> prev(static_cast<std::size_t>(n)), cur(static_cast<std::size_t>(n));
  for (std::int32_t i = 0; i < n; ++i) {
    prev[i] = std::log(init[i] + kLogOffset);
    if (V)
      (*V)[i][0] = prev[i];
  }
  if (progress)
    progress->SetRange(0, L);
  for (std::int64_t t = 1; t < L; ++t) {
    const std::uint8_t xt = x[static_cast<std::size_t>(t)];
    for (std::int32_t j = 0; j < n; ++j) {
      double best = -1e300;
      std::int32_t k0 = 0;
      for (std::int32_t k = 0; k < n; ++k) {
        const double c = lT[k][j] + prev[k];
        if (c > best) {
          best = c;
          k0 = k;
        }
      }
      back[j][static_cast<std::size_t>(t)] = static_cast<std::uint8_t>(k0);
      cur[j] = lE[j][xt] + best;
    }
    if (V)
      for (std::int32_t j = 0; j < n; ++j)
        (*V)[j][static_cast<std::size_t>(t)] = cur[j];
    prev.swap(cur);
    if (progress && (t & 0xFFFF) == 0)
      progress->SetValue(t);
  }
  Backtrack(n, L, prev, back, path, -1e300, progress);
  return true;
}

bool Forward(std::int32_t n, std::int32_t m, std::int64_t L, const std::vector<std::uint8_t> &x,
             const Matrix &TransProb, const Matrix &EmitProb, const std::vector<double> &init, double &dProb,
             Matrix &F) {
  SizeMatrix(F, n, L);
  for (std::int32_t i = 0; i < n; ++i)
    F[i][0] = init[i];
  for (std::int64_t t = 1; t < L; ++t)
    for (std::int32_t j = 0; j < n; ++j) {
      double s = 0;
      for (std::int32_t k = 0; k < n; ++k)
        s += F[k][t - 1] * TransProb[k][j];
      F[j][t] = s * EmitProb[j][x[t]];
    }
  dProb = 0;
  for (std::int32_t i = 0; i < n; ++i)
    dProb += F[i][L - 1];
  return true;
}

bool ForwardLong(std::int32_t n, std::int32_t m, std::int64_t L, const std::vector<std::uint8_t> &x,
                 const Matrix &TransProb, const Matrix &EmitProb, const std::vector<double> &init, double &dProb,
                 double &dLogProb, Matrix *F, std::vector<double> *scale, std::int64_t *lZeroAt) {
  if (F)
    SizeMatrix(*F, n, L);
  if (scale)
    scale->assign(static_cast<std::size_t>(L), 0.0);
  std::vector<double> prev(init.begin(), init.begin() + n), cur(static_cast<std::size_t>(n));
  double a = 0;
  for (std::int64_t t = 0; t < L; ++t) {
    if (t > 0) {
      const std::uint8_t xt = x[static_cast<std::size_t>(t)];
      for (std::int32_t j = 0; j < n; ++j) {
        double s = 0;
        for (std::int32_t k = 0; k < n; ++k)
          s += TransProb[k][j] * prev[k];
        cur[j] = s * EmitProb[j][xt];
      }
    } else {
      cur = prev;
    }
    double s = 0;
    for (double v : cur)
      s += v;
    if (!(s > 0)) {
      if (lZeroAt)
        *lZeroAt = t;
      dProb = 0;
      dLogProb = -HUGE_VAL;
      return false;
    }
    for (std::int32_t j = 0; j < n; ++j) {
      cur[j] /= s;
      if (F)
        (*F)[j][static_cast<std::size_t>(t)] = cur[j];
    }
    if (scale)
      (*scale)[static_cast<std::size_t>(t)] = 1.0 / s;
    a += std::log(s);
    prev.swap(cur);
  }
  dProb = 0;
  for (double v : prev)
    dProb += v;
  dLogProb = a;
  return true;
}

} // namespace HMM
