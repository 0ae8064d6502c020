#include "distance/NucFreq.h"

#include "util/ErrHandler.h"

namespace NucFreq {

namespace {

// Member lists of kSymbols[4..14] by index among A,C,G,U.
const std::vector<std::vector<int>> &Members() {
  static const std::vector<std::vector<int>> m = {{0, 2}, {1, 3},    {2, 3},    {0, 1},    {1, 2},      {0, 3},
                                                  {1, 2, 3}, {0, 2, 3}, {0, 1, 3}, {0, 1, 2}, {0, 1, 2, 3}};
  return m;
}

void CountBytes(std::string_view s, size_t len, double c[90], const char *sSource) {
  if (s.size() < len)
    ErrHandler::Raise(ErrHandler::errSubscript, sSource);
  for (size_t i = 0; i < len; ++i) {
    const auto b = static_cast<uint8_t>(s[i]);
    if (b >= 90)
      ErrHandler::Raise(ErrHandler::errSubscript, sSource, "Unexpected character in a nucleotide sequence");
    c[b] += 1;
  }
}

// A, C, G, U totals with even shares ('?' none with bUnresolvedMissing).
std::array<double, 4> BaseTotals(const double c[90], bool bUnresolvedMissing = false) {
  auto C = [&](char x) { return c[static_cast<uint8_t>(x)]; };
  const double q = bUnresolvedMissing ? 0.0 : C('?') / 4;
  return {C('A') + (C('H') + C('D') + C('V')) / 3 + q + (C('R') + C('M') + C('W')) / 2,
          C('C') + (C('H') + C('B') + C('V')) / 3 + q + (C('S') + C('M') + C('Y')) / 2,
          C('G') + (C('D') + C('B') + C('V')) / 3 + q + (C('R') + C('K') + C('S')) / 2,
          C('U') + (C('D') + C('B') + C('H')) / 3 + q + (C('W') + C('K') + C('Y')) / 2};
}

void Order(const std::array<double, 4> &acgu, std::array<double, 4> &out, bool bAGCU, double div) {
  out[0] = acgu[0] / div;
  out[3] = acgu[3] / div;
  out[1] = (bAGCU ? acgu[2] : acgu[1]) / div;
  out[2] = (bAGCU ? acgu[1] : acgu[2]) / div;
}

void Pooled(const std::vector<std::string> &seqs, int32_t n, const std::vector<int32_t> *pLens, int32_t L,
            std::array<double, 4> &Freq, bool bAGCU, bool bUnresolvedMissing) {
  if (n < 0 || static_cast<size_t>(n) > seqs.size() || (pLens && pLens->size() < static_cast<size_t>(n)))
    ErrHandler::Raise(ErrHandler::errSubscript, "GetPooledNucFreq");
  double c[90] = {};
  for (int32_t i = 0; i < n; ++i) {
    const int32_t Li = pLens ? (*pLens)[i] : L;
    if (Li < 0)
      ErrHandler::Raise(ErrHandler::errSubscript, "GetPooledNucFreq");
    CountBytes(seqs[i], static_cast<size_t>(Li), c, "GetPooledNucFreq");
  }
  const auto t = BaseTotals(c, bUnresolvedMissing);
  const double S = t[0] + t[1] + t[2] + t[3];
  if (S == 0)
    ErrHandler::Raise(ErrHandler::errDivisionByZero, "GetPooledNucFreq", "No nucleotide in the sequences");
  Order(t, Freq, bAGCU, S);
}

// Shares of the eleven codes (R Y K M S W B D H V ?) by reference
// frequencies, indexed like Members(); empty until first built.
std::vector<std::vector<double>> g_SiteShareTable;

} // namespace

void GetPooledNucFreq(const std::vector<std::string> &seqs, int32_t n, int32_t L, std::array<double, 4> &Freq,
                      bool bAGCU, bool bUnresolvedMissing) {
  Pooled(seqs, n, nullptr, L, Freq, bAGCU, bUnresolvedMissing);
}

void GetPooledNucFreq(const std::vector<std::string> &seqs, int32_t n, const std::vector<int32_t> &Lengths,
                      std::array<double, 4> &Freq, bool bAGCU, bool bUnresolvedMissing) {
  Pooled(seqs, n, &Lengths, 0, Freq, bAGCU, bUnresolvedMissing);
}

void CountSeqNuc(std::string_view Seq, std::array<double, 4> &Counts, bool bAGCU) {
  double c[90] = {};
  CountBytes(Seq, Seq.size(), c, "CountSeqNuc");
  Order(BaseTotals(c), Counts, bAGCU, 1.0);
}

void CountNucDinuc(const std::vector<std::string> &seqs, int32_t n, bool bSymbolOut, bool bDinucOut,
                   NucDinucCounts &Out, Progress *pProgress, const std::string &sSymbols) {
  if (n < 0 || static_cast<size_t>(n) > seqs.size() || sSymbols.size() < 15 || sSymbols.compare(0, 4, "ACGU") != 0)
    ErrHandler::Raise(ErrHandler::errSubscript, "CountNucDinuc");
  const auto un = static_cast<size_t>(n);
  auto grow = [un](auto &v) {
    if (v.size() < un)
      v.resize(un);
  };
  grow(Out.BaseTotals);
  grow(Out.GCPercent);
  grow(Out.GTPercent);
  grow(Out.BaseCounts);
  grow(Out.DinucBySeq);
  grow(Out.SymbolCounts);
  if (Out.PooledDinuc.size() < 16)
    Out.PooledDinuc.resize(16);
  if (pProgress) {
    pProgress->SetMin(0);
    pProgress->SetMax(n);
  }
  uint8_t sym[15];
  for (int k = 0; k < 15; ++k)
    sym[k] = static_cast<uint8_t>(sSymbols[k]);
  std::vector<double> pairs(90 * 90);
  for (int32_t s = 0; s < n; ++s) {
    const std::string &seq = seqs[s];
    if (!seq.empty()) {
      double c[90] = {};
      std::fill(pairs.begin(), pairs.end(), 0.0);
      CountBytes(seq, seq.size(), c, "CountNucDinuc");
      for (size_t i = 1; i < seq.size(); ++i)
        pairs[static_cast<uint8_t>(seq[i - 1]) * 90 + static_cast<uint8_t>(seq[i])] += 1;
      double base[4];
      for (int k = 0; k < 4; ++k)
        base[k] = c[sym[k]];
      for (int k = 4; k < 15; ++k) {
        const auto &m = Members()[k - 4];
        for (int b : m)
          base[b] += c[sym[k]] / static_cast<double>(m.size());
      }
      if (bSymbolOut) {
        Out.SymbolCounts[s].assign(15, 0.0);
        for (int k = 0; k < 15; ++k)
          Out.SymbolCounts[s][k] = c[sym[k]];
      }
      if (Out.BaseCounts[s].size() < 4)
        Out.BaseCounts[s].resize(4);
      for (int k = 0; k < 4; ++k) {
        Out.BaseTotals[s] += base[k];
        Out.BaseCounts[s][k] = base[k];
      }
      if (Out.BaseTotals[s] == 0)
        ErrHandler::Raise(ErrHandler::errDivisionByZero, "CountNucDinuc", "No nucleotide in sequence " +
                                                                              std::to_string(s + 1));
      Out.GCPercent[s] = (base[2] + base[1]) * 100 / Out.BaseTotals[s];
      Out.GTPercent[s] = (base[3] + base[2]) * 100 / Out.BaseTotals[s];
      if (bDinucOut) {
        if (Out.DinucBySeq[s].size() < 16)
          Out.DinucBySeq[s].resize(16);
        for (int a = 0; a < 4; ++a)
          for (int b = 0; b < 4; ++b) {
            const double v = pairs[sym[a] * 90 + sym[b]];
            Out.DinucBySeq[s][4 * a + b] = v;
            Out.PooledDinuc[4 * a + b] += v;
          }
      }
    }
    if (pProgress)
      pProgress->SetValue(s);
  }
  if (pProgress)
    pProgress->SetValue(0);
}

void GetSiteNucFreq(const std::vector<std::string> &seqs, int32_t lNumSite, int32_t n, MatB::DblMatrix &Site,
                    bool bUseRefFreq, const std::array<double, 4> &RefFreq) {
  if (n < 0 || lNumSite < 0 || static_cast<size_t>(n) > seqs.size())
    ErrHandler::Raise(ErrHandler::errSubscript, "GetSiteNucFreq");
  Site = MatB::NewMatrix(lNumSite, 4);
  if (bUseRefFreq) {
    g_SiteShareTable.assign(11, {});
    for (int k = 0; k < 11; ++k) {
      const auto &m = Members()[k];
      if (k == 10) { // '?': the frequencies as they are
        g_SiteShareTable[k].assign(RefFreq.begin(), RefFreq.end());
        continue;
      }
      double sum = 0;
      for (int b : m)
        sum += RefFreq[b];
      // A code whose bases never occur has no shares; it is an error only
      // where the code itself stands in a sequence.
      if (sum == 0)
        continue;
      for (int b : m)
        g_SiteShareTable[k].push_back(RefFreq[b] / sum);
    }
  }
  static const auto symIndex = [] {
    std::array<int8_t, 256> t;
    t.fill(-1);
    for (int k = 0; k < 15; ++k)
      t[static_cast<uint8_t>(kSymbols[k])] = static_cast<int8_t>(k);
    return t;
  }();
  for (int32_t s = 0; s < n; ++s) {
    const std::string &seq = seqs[s];
    if (seq.size() < static_cast<size_t>(lNumSite))
      ErrHandler::Raise(ErrHandler::errSubscript, "GetSiteNucFreq");
    for (int32_t i = 0; i < lNumSite; ++i) {
      const int k = symIndex[static_cast<uint8_t>(seq[i])];
      if (k < 0)
        continue;
      if (k < 4) {
        Site[i][k] += 1;
        continue;
      }
      if (g_SiteShareTable.empty())
        ErrHandler::Raise(ErrHandler::errDivisionByZero, "GetSiteNucFreq", "No reference frequencies set");
      const auto &m = Members()[k - 4];
      const auto &sh = g_SiteShareTable[k - 4];
      if (sh.size() < m.size())
        ErrHandler::Raise(ErrHandler::errDivisionByZero, "GetSiteNucFreq",
                          std::string("No reference frequency for the members of ") + kSymbols[k]);
      for (size_t q = 0; q < m.size(); ++q)
        Site[i][m[q]] += sh[q];
    }
  }
}

} // namespace NucFreq
