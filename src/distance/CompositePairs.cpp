#include "distance/CompositePairs.h"

#include "distance/NucFreq.h"
#include "distance/NucPairTally.h"
#include "util/ErrHandler.h"

namespace CompositePairs {

void Pool::Add(const PairTally &p) {
  if (p.m <= 0)
    return;
  const Table4 &T = p.T, &S = p.S;
  nTotal += p.m;
  c[0] += 2 * T[0][0] + S[1][0] + S[2][0] + S[3][0];
  c[1] += 2 * T[1][1] + S[1][0] + S[2][1] + S[3][1];
  c[2] += 2 * T[2][2] + S[2][0] + S[2][1] + S[3][2];
  c[3] += 2 * T[3][3] + S[3][0] + S[3][1] + S[3][2];
}

std::array<double, 4> Pool::Freq() const {
  std::array<double, 4> f{};
  if (nTotal > 0)
    for (int k = 0; k < 4; ++k)
      f[k] = c[k] / (2 * nTotal);
  return f;
}

void ForEachPair(const std::vector<std::string> &seqs, int32_t n, int32_t L, bool bExcludeQ, bool bQuery,
                 Progress *pProgress, const std::function<void(int64_t, const PairTally &)> &fn) {
  if (n < 0 || L < 0 || static_cast<size_t>(n) > seqs.size())
    ErrHandler::Raise(ErrHandler::errSubscript, "CompositePairs::ForEachPair");
  std::array<double, 4> freq{};
  NucFreq::GetPooledNucFreq(seqs, n, L, freq, true);
  std::string codeList;
  NucDiff::AmbigTableT amb;
  NucDiff::GetAmbigTable(freq, codeList, amb);
  NucDiff::NucPairTally tally(seqs, n, L);
  tally.SetShares(amb, bExcludeQ);
  const int64_t nPair = bQuery ? (n > 0 ? n - 1 : 0) : static_cast<int64_t>(n) * (n - 1) / 2;
  if (pProgress)
    pProgress->SetRange(0, nPair);
  PairTally p;
  int64_t k = 0;
  auto one = [&](int32_t i, int32_t j) {
    p.i = i, p.j = j;
    p.S = {};
    tally.GetPairTable(i, j, p.S, p.T, p.m);
    fn(k, p);
    ++k;
    if (pProgress)
      pProgress->SetValue(k);
  };
  if (bQuery) {
    for (int32_t i = 0; i + 1 < n; ++i)
      one(i, n - 1);
  } else {
    for (int32_t i = 1; i < n; ++i)
      for (int32_t j = 0; j < i; ++j)
        one(i, j);
  }
  if (pProgress)
    pProgress->SetValue(0);
}

void Deliver(const std::vector<double> &vec, int32_t n, bool bPacked, std::vector<double> &Out) {
  if (bPacked) {
    Out = vec;
    return;
  }
  Out.assign(static_cast<size_t>(n) * n, 0.0);
  size_t k = 0;
  for (int32_t i = 1; i < n; ++i)
    for (int32_t j = 0; j < i; ++j)
      Out[static_cast<size_t>(i) * n + j] = vec[k++];
}

std::string PairLabel(int32_t i, int32_t j) { return std::to_string(j + 1) + ".." + std::to_string(i + 1); }

} // namespace CompositePairs
