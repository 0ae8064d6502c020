#include "simulation/Markov.h"

#include "platform/Progress.h"
#include "platform/Random.h"
#include "util/ErrHandler.h"
#include "util/KeSortRank.h"

#include <algorithm>

namespace Markov {

namespace {

constexpr char kBase[4] = {'A', 'C', 'G', 'U'};

bool Rejected(int idx, bool bMito, const std::string &sCodonAA) {
  if (sCodonAA[static_cast<std::size_t>(idx)] == '*') return true;
  // AGA and AGG (indices 8 and 10) end vertebrate mitochondrial genes.
  return bMito && (idx == 8 || idx == 10);
}

// The chance that one draw is accepted: the width of every sense codon's
// interval of the cumulative table.
double AcceptedMass(const std::vector<double> &cum, const std::string &sCodonAA) {
  double mass = 0, prev = 0;
  for (std::size_t k = 0; k < cum.size(); ++k) {
    const double w = std::max(0.0, cum[k] - prev);
    prev = std::max(prev, cum[k]);
    if (!Rejected(static_cast<int>(k), false, sCodonAA)) mass += w;
  }
  return mass;
}

} // namespace

void GenRandomCodSeq(std::int32_t n, const std::vector<std::int32_t> &lLen, std::int16_t iMode,
                     const SiteFreq &dSite, const CodonFreq &dCodon, bool bMito, const std::string &sCodonAA,
                     std::vector<std::string> &sSeq, Progress *progress, std::uint32_t uSeed) {
  if (n < 0 || lLen.size() < static_cast<std::size_t>(n) || sCodonAA.size() < 64)
    ErrHandler::Raise(ErrHandler::errSubscript, "GenRandomCodSeq");
  for (std::int32_t i = 0; i < n; ++i)
    if (lLen[static_cast<std::size_t>(i)] < 1)
      ErrHandler::Raise(ErrHandler::errSubscript, "GenRandomCodSeq", "Sequence length below 1 codon");
  Random::Seed(uSeed);
  if (progress) progress->SetRange(0, n);

  const bool bSite = iMode == 1;
  std::array<std::array<double, 4>, 3> cs{};
  std::vector<double> cc(64);
  if (bSite) {
    for (int s = 0; s < 3; ++s) {
      cs[s][0] = dSite[s][0];
      cs[s][1] = cs[s][0] + dSite[s][1];
      cs[s][2] = cs[s][1] + dSite[s][2];
      cs[s][3] = 1.0;
    }
    // Chance of a sense codon: the product of the three bases' shares.
    double mass = 0;
    for (int idx = 0; idx < 64; ++idx) {
      if (Rejected(idx, bMito, sCodonAA)) continue;
      double p = 1;
      for (int s = 0; s < 3; ++s) {
        const int b = s == 0 ? idx / 16 : s == 1 ? (idx / 4) % 4 : idx % 4;
        const double lo = b == 0 ? 0.0 : std::max(0.0, cs[s][b - 1]);
        p *= std::max(0.0, std::min(1.0, cs[s][b]) - std::min(1.0, lo));
      }
      mass += p;
    }
    if (mass <= 1e-12)
      ErrHandler::Raise(ErrHandler::errInvalidArgument, "GenRandomCodSeq",
                        "The frequencies give no weight to any codon that is not a stop codon.");
  } else {
    double c = 0;
    for (int t = 0; t < 63; ++t) cc[static_cast<std::size_t>(t)] = c += dCodon[static_cast<std::size_t>(t)];
    cc[63] = 1.0;
    if (AcceptedMass(cc, sCodonAA) <= 1e-12)
      ErrHandler::Raise(ErrHandler::errInvalidArgument, "GenRandomCodSeq",
                        "The frequencies give no weight to any codon that is not a stop codon.");
  }

  sSeq.assign(static_cast<std::size_t>(n), std::string());
  for (std::int32_t i = 0; i < n; ++i) {
    const auto L = static_cast<std::size_t>(lLen[static_cast<std::size_t>(i)]);
    std::string s(3 * L, 'A');
    for (std::size_t j = 0; j < L; ++j) {
      int idx = 0;
      if (bSite) {
        do {
          int b[3];
          for (int site = 0; site < 3; ++site) {
            const double r = Random::Rnd();
            int k = 0;
            while (k < 3 && !(r < cs[site][k])) ++k;
            b[site] = k;
          }
          idx = 16 * b[0] + 4 * b[1] + b[2];
        } while (Rejected(idx, bMito, sCodonAA));
      } else {
        // In codon mode the code's own table decides; the mitochondrial
        // flag plays no part.
        do {
          idx = KeSortRank::BinSearchVarNext(cc, 64, Random::Rnd(), 1);
        } while (Rejected(idx, false, sCodonAA));
      }
      s[3 * j] = kBase[idx / 16];
      s[3 * j + 1] = kBase[(idx / 4) % 4];
      s[3 * j + 2] = kBase[idx % 4];
    }
    sSeq[static_cast<std::size_t>(i)] = std::move(s);
    if (progress) progress->SetValue(i);
  }
  if (progress) progress->SetValue(0);
}

} // namespace Markov
