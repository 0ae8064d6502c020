// TN93 and amino-acid distances of unaligned sequences.
#include "alignment/mGenDist_Unaligned.h"

#include "distance/CompositePairs.h"
#include "distance/NucFreq.h"
#include "distance/mGenDist.h"
#include "distance/mGenDist_AA.h"
#include "platform/Random.h"
#include "seqdata/mAACod.h"

#include <array>
#include <cmath>
#include <memory>

namespace mGenDist {
namespace {

constexpr const char *kCRLF = "\r\n";

struct NucPair {
  NucDiff::Table4 T{}, S{};
  int32_t m = 0;
};

bool Refuse(int32_t n, int32_t R, std::string &sErr) {
  if (n < 2) {
    sErr = "At least two sequences are needed for distances.";
    return false;
  }
  if (R < 1) {
    sErr = "The number of resampled data sets must be at least 1.";
    return false;
  }
  return true;
}

// Every pair's tables, with the ambiguity codes shared by the pooled
// frequencies of all sequences.
std::vector<NucPair> TallyTN93(const std::vector<std::string> &seqs, int32_t n, const std::vector<int32_t> &lengths,
                               const UnalignedPairs::Scoring &sc, bool bCodon, Progress *pProgress,
                               bool bAnchored = false) {
  std::array<double, 4> freq{};
  NucFreq::GetPooledNucFreq(seqs, n, lengths, freq, true);
  std::string CodeList;
  auto Ambig = std::make_unique<NucDiff::AmbigTableT>();
  NucDiff::GetAmbigTable(freq, CodeList, *Ambig);
  std::vector<NucPair> out(static_cast<std::size_t>(UnalignedPairs::NumPairs(n)));
  UnalignedPairs::ForEachPair(seqs, n, lengths, bCodon ? UnalignedPairs::Mode::Codon : UnalignedPairs::Mode::Nucleotide,
                              sc, tGenCode, pProgress,
                              [&](int64_t p, int32_t, int32_t, const std::string &a, const std::string &b) {
                                NucPair &q = out[static_cast<std::size_t>(p)];
                                q.m = static_cast<int32_t>(a.size());
                                NucDiff::GetPairTable(a, b, q.S, q.T, q.m, CodeList, *Ambig, true, '-');
                              },
                              bAnchored);
  return out;
}

// Differences and compared positions of every pair of amino-acid rows.
std::vector<std::array<int32_t, 2>> TallyAA(const std::vector<std::string> &seqs, int32_t n,
                                            const std::vector<int32_t> &lengths, const UnalignedPairs::Scoring &sc,
                                            Progress *pProgress, bool bAnchored = false) {
  std::vector<std::array<int32_t, 2>> out(static_cast<std::size_t>(UnalignedPairs::NumPairs(n)));
  UnalignedPairs::ForEachPair(seqs, n, lengths, UnalignedPairs::Mode::AminoAcid, sc, tGenCode, pProgress,
                              [&](int64_t p, int32_t, int32_t, const std::string &a, const std::string &b) {
                                int32_t diff = 0, m = 0;
                                // Gaps, X and '?' are not compared, as in aligned pairs.
                                for (std::size_t t = 0; t < a.size(); ++t) {
                                  if (AAMissing(a[t]) || AAMissing(b[t]))
                                    continue;
                                  ++m;
                                  diff += a[t] != b[t];
                                }
                                out[static_cast<std::size_t>(p)] = {diff, m};
                              },
                              bAnchored);
  return out;
}

// Names the pairs whose value is 9 for the reason given.
void NoteNines(const std::vector<double> &v, const std::string &sWhy, std::string &sErr) {
  std::string list;
  int32_t i = 1, j = 0;
  for (double d : v) {
    if (d == kSaturated)
      list += (list.empty() ? "" : ", ") + CompositePairs::PairLabel(i, j);
    if (++j == i)
      ++i, j = 0;
  }
  sErr = list.empty() ? "" : "Distance 9 (" + sWhy + "): " + list + kCRLF;
}

} // namespace

double AAUnalignedFormula(double p, int32_t mode) {
  switch (mode) {
  case 0: return p;
  case 1: return p >= 0.95 ? kSaturated : -0.95 * std::log(1 - 1.05263157894737 * p);
  default: return p >= 1 ? kSaturated : 0.65 * (std::pow(1 - p, -1.53846153846154) - 1);
  }
}

bool GetTN93DistUnaligned(const std::vector<std::string> &seqs, int32_t n, const std::vector<int32_t> &lengths,
                          const UnalignedPairs::Scoring &sc, bool bCodon, double alpha, std::vector<double> &Out,
                          bool bVector, std::string &sErr, Progress *pProgress, bool bBlastAnchoredAlign) {
  if (!Refuse(n, 1, sErr))
    return false;
  const std::vector<NucPair> tab = TallyTN93(seqs, n, lengths, sc, bCodon, pProgress, bBlastAnchoredAlign);
  std::vector<double> v(tab.size(), kSaturated);
  for (std::size_t p = 0; p < tab.size(); ++p) {
    if (tab[p].m <= 0)
      continue;
    double ratio = 0;
    v[p] = CalcTN93Dist(tab[p].S, tab[p].T, tab[p].m, alpha, ratio);
  }
  NoteNines(v, "no compared site, or too divergent for TN93", sErr);
  CompositePairs::Deliver(v, n, bVector, Out);
  return true;
}

bool GetTN93DistResampled(const std::vector<std::string> &seqs, int32_t n, const std::vector<int32_t> &lengths,
                          const UnalignedPairs::Scoring &sc, bool bCodon, double alpha, int32_t R,
                          int16_t iResampleKind, std::vector<std::vector<double>> &Out, std::string &sErr,
                          Progress *pProgress, bool bBlastAnchoredAlign) {
  if (!Refuse(n, R, sErr))
    return false;
  const std::vector<NucPair> tab = TallyTN93(seqs, n, lengths, sc, bCodon, pProgress, bBlastAnchoredAlign);
  Out.assign(tab.size(), std::vector<double>(static_cast<std::size_t>(R), kSaturated));
  sErr.clear();
  for (std::size_t p = 0; p < tab.size(); ++p) {
    if (tab[p].m <= 0)
      continue;
    const std::array<double, 10> cum = UnalignedPairs::CumulativeCells(tab[p].T, tab[p].S);
    for (int32_t r = 0; r < R; ++r) {
      NucDiff::Table4 T{}, S{};
      const int32_t m = UnalignedPairs::DrawCells(cum, tab[p].m, T, S, iResampleKind);
      double ratio = 0;
      if (m > 0)
        Out[p][r] = CalcTN93Dist(S, T, m, alpha, ratio);
    }
  }
  return true;
}

bool GetAAPoissonDistUnaligned(const std::vector<std::string> &seqs, int32_t n, const std::vector<int32_t> &lengths,
                               const UnalignedPairs::Scoring &sc, std::vector<double> &Out, int32_t mode,
                               bool bVector, std::string &sErr, Progress *pProgress, bool bBlastAnchoredAlign) {
  if (!Refuse(n, 1, sErr))
    return false;
  const auto tab = TallyAA(seqs, n, lengths, sc, pProgress, bBlastAnchoredAlign);
  std::vector<double> v(tab.size(), kSaturated);
  for (std::size_t p = 0; p < tab.size(); ++p)
    if (tab[p][1] > 0)
      v[p] = AAUnalignedFormula(static_cast<double>(tab[p][0]) / tab[p][1], mode);
  NoteNines(v, "no compared site, or too divergent for the chosen correction", sErr);
  CompositePairs::Deliver(v, n, bVector, Out);
  return true;
}

bool GetAAPoissonDistResampled(const std::vector<std::string> &seqs, int32_t n, const std::vector<int32_t> &lengths,
                               int32_t mode, const UnalignedPairs::Scoring &sc, int32_t R, int16_t iResampleKind,
                               std::vector<std::vector<double>> &Out, std::string &sErr, Progress *pProgress,
                               bool bBlastAnchoredAlign) {
  if (!Refuse(n, R, sErr))
    return false;
  const auto tab = TallyAA(seqs, n, lengths, sc, pProgress, bBlastAnchoredAlign);
  Out.assign(tab.size(), std::vector<double>(static_cast<std::size_t>(R), kSaturated));
  sErr.clear();
  for (std::size_t p = 0; p < tab.size(); ++p) {
    const int32_t m = tab[p][1];
    if (m <= 0)
      continue;
    const auto pf = static_cast<float>(static_cast<double>(tab[p][0]) / m);
    const int32_t keep = UnalignedPairs::ReplicateSites(m, iResampleKind);
    if (keep <= 0)
      continue;
    for (int32_t r = 0; r < R; ++r) {
      int32_t x = 0;
      if (iResampleKind == UnalignedPairs::kJackknife) {
        // sites 0 .. differences-1 are the differing ones
        int32_t left = keep;
        for (int32_t d = 0; d < m && left > 0; ++d)
          if (Random::Rnd() * (m - d) < left) {
            x += d < tab[p][0];
            --left;
          }
      } else {
        for (int32_t d = 0; d < m; ++d)
          x += static_cast<float>(Random::Rnd()) < pf;
      }
      double ps = static_cast<double>(x) / keep;
      if (ps >= 0.95)
        ps = 0.94999;
      Out[p][r] = AAUnalignedFormula(ps, mode);
    }
  }
  return true;
}

} // namespace mGenDist
