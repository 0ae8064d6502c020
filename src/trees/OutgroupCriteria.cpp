#include "trees/OutgroupCriteria.h"

#include "distance/mGenDist_AA.h"
#include "distance/mMLComposite.h"
#include "numeric/MathOnly.h"
#include "numeric/StatDescriptive.h"
#include "platform/GraphPort.h"
#include "platform/Ui.h"
#include "util/FormatMatrix.h"
#include "util/StrUtil.h"

#include <algorithm>

namespace OutgroupCriteria {
namespace {

constexpr const char *kCRLF = "\r\n";
constexpr std::uint8_t kTN93 = 1;

std::string Rule(char c, std::int32_t w) { return std::string(static_cast<size_t>(w), c) + kCRLF; }

// State of a byte: A C G U (nucleotides) or the twenty amino acids; -1 for
// every other byte.
int StateOf(unsigned char c, bool bNuc) {
  if (bNuc) {
    switch (c) {
    case 'A': return 0;
    case 'C': return 1;
    case 'G': return 2;
    case 'U': return 3;
    default: return -1;
    }
  }
  for (int k = 0; kAminoAcids[k]; ++k)
    if (kAminoAcids[k] == static_cast<char>(c))
      return k;
  return -1;
}

bool Informative(const std::int32_t *site, int nState) {
  int shared = 0;
  for (int k = 0; k < nState; ++k)
    if (site[k] >= 2 && ++shared >= 2)
      return true;
  return false;
}

} // namespace

bool Dist_based(const Seqs &inSeq, std::int32_t NumIn, const Seqs &outSeq, std::int32_t NumOut,
                const std::vector<std::string> &inName, const std::vector<std::string> &outName, std::int32_t NumSite,
                std::int32_t MaxLenIn, std::int32_t MaxLenOut, std::string &sOut, bool bIsAA, Progress *,
                std::vector<std::array<double, 2>> *pKappa, const std::string &sSites) {
  Seqs work(inSeq.begin(), inSeq.begin() + NumIn);
  work.emplace_back();
  GraphPort::Matrix dist(static_cast<size_t>(NumIn), std::vector<double>(static_cast<size_t>(NumOut), 0.0));
  std::vector<bool> bConv(static_cast<size_t>(NumOut), false);
  if (pKappa)
    pKappa->assign(static_cast<size_t>(NumOut), {0.0, 0.0});
  for (std::int32_t j = 0; j < NumOut; ++j) {
    work[static_cast<size_t>(NumIn)] = outSeq[static_cast<size_t>(j)];
    std::vector<double> d(static_cast<size_t>(NumIn), 0.0);
    if (bIsAA) {
      mGenDist::GetAAPoissonDistToQuery(work, NumIn + 1, NumSite, d, 1);
    } else {
      std::vector<double> vK;
      std::string sNote;
      bool bConverged = false;
      if (!mMLComposite::GetMLCompositeDistToQuery(work, NumIn + 1, NumSite, kTN93, d, bConverged, 100, 100, &vK,
                                                   true, &sNote)) {
        sOut = "Distance-based criterion: " + outName[static_cast<size_t>(j)] + ": " + sNote + kCRLF + kCRLF;
        return false;
      }
      bConv[static_cast<size_t>(j)] = bConverged;
      if (pKappa && vK.size() >= 2)
        (*pKappa)[static_cast<size_t>(j)] = {vK[0], vK[1]};
    }
    for (std::int32_t i = 0; i < NumIn; ++i)
      dist[static_cast<size_t>(i)][static_cast<size_t>(j)] = d[static_cast<size_t>(i)];
  }
  std::vector<double> vMean;
  StatDescriptive::GetMultMean(dist, vMean, NumOut, NumIn, true);

  if (Ui::MsgBox("Do you wish to see a scatter plot of evolutionary distances from each outgroup OTU to ingroup "
                 "OTUs (based on " + sSites + ")?",
                 Ui::vbYesNo + Ui::vbQuestion) == Ui::vbYes) {
    std::vector<double> x;
    for (std::int32_t i = 1; i <= NumIn; ++i)
      x.push_back(i);
    GraphPort::DrawGraph(x, dist, NumIn, static_cast<std::int16_t>(NumOut), "Ingroup",
                         bIsAA ? "Poisson distance" : "MLCompositeTN93", 9,
                         std::vector<std::string>(outName.begin(), outName.begin() + NumOut));
  }

  // Every figure shows its own value: 5 decimals, or, where those would
  // show a distance of nearly identical sequences as 0, the decimals that
  // show it (FormatMatrix::TableDecimals) in columns wide enough for them.
  std::vector<double> all = vMean;
  for (const auto &row : dist)
    all.insert(all.end(), row.begin(), row.end());
  const int nDec = FormatMatrix::TableDecimals(all, 5);
  const std::int32_t C = FormatMatrix::TableWidth(all, nDec, MaxLenOut);
  auto cell = [&](double v) { return StrUtil::FormatNumWidth(v, C, nDec); };
  const std::int32_t W = MaxLenIn + NumOut * C;
  std::string s;
  s.reserve(static_cast<size_t>(W + 2) * static_cast<size_t>(NumIn + 4) + 100000);
  s += std::string("Distance-based criterion:") + kCRLF + kCRLF + Rule('=', W);
  s += StrUtil::PadStr("Ingroup", MaxLenIn, true);
  for (std::int32_t j = 0; j < NumOut; ++j)
    s += StrUtil::PadStr(outName[static_cast<size_t>(j)], C, false);
  s += kCRLF + Rule('-', W);
  for (std::int32_t i = 0; i < NumIn; ++i) {
    s += StrUtil::PadStr(inName[static_cast<size_t>(i)], MaxLenIn, true);
    for (std::int32_t j = 0; j < NumOut; ++j)
      s += cell(dist[static_cast<size_t>(i)][static_cast<size_t>(j)]);
    s += kCRLF;
  }
  s += Rule('=', W);
  if (!bIsAA) {
    s += StrUtil::PadStr("Converge", MaxLenIn, true);
    for (std::int32_t j = 0; j < NumOut; ++j)
      s += StrUtil::PadStr(bConv[static_cast<size_t>(j)] ? "Yes" : "No", C, false);
    s += kCRLF;
  }
  s += StrUtil::PadStr("Mean", MaxLenIn, true);
  for (std::int32_t j = 0; j < NumOut; ++j)
    s += cell(vMean[static_cast<size_t>(j)]);
  s += std::string(kCRLF) + kCRLF;
  sOut = std::move(s);
  return true;
}

std::int32_t CountInfoSites(const Seqs &seqs, std::int32_t n, std::int32_t NumSite, bool bNuc,
                            std::vector<std::int32_t> &counts) {
  const int nState = bNuc ? 4 : 20;
  counts.assign(static_cast<size_t>(NumSite) * nState, 0);
  for (std::int32_t i = 0; i < n; ++i) {
    const std::string &q = seqs[static_cast<size_t>(i)];
    for (std::int32_t k = 0; k < NumSite; ++k) {
      const int st = StateOf(static_cast<unsigned char>(q[static_cast<size_t>(k)]), bNuc);
      if (st >= 0)
        ++counts[static_cast<size_t>(k) * nState + st];
    }
  }
  std::int32_t lInfo = 0;
  for (std::int32_t k = 0; k < NumSite; ++k)
    lInfo += Informative(&counts[static_cast<size_t>(k) * nState], nState) ? 1 : 0;
  return lInfo;
}

std::int32_t CountInfoSitesAddOTU(const std::vector<std::int32_t> &counts, const std::string &seq,
                                  std::int32_t NumSite, bool bNuc) {
  const int nState = bNuc ? 4 : 20;
  std::int32_t lInfo = 0;
  std::int32_t site[20];
  for (std::int32_t k = 0; k < NumSite; ++k) {
    std::copy_n(counts.begin() + static_cast<std::ptrdiff_t>(k) * nState, nState, site);
    const int st = StateOf(static_cast<unsigned char>(seq[static_cast<size_t>(k)]), bNuc);
    if (st >= 0)
      ++site[st];
    lInfo += Informative(site, nState) ? 1 : 0;
  }
  return lInfo;
}

bool Pars_based(const Seqs &inSeq, std::int32_t NumIn, const Seqs &outSeq, std::int32_t NumOut,
                const std::vector<std::string> &outName, std::int32_t NumSite, std::int32_t MaxLenOut,
                std::string &sOut, bool bIsAA) {
  std::vector<std::int32_t> counts;
  CountInfoSites(inSeq, NumIn, NumSite, !bIsAA, counts);
  const std::int32_t V = MaxLenOut + 10;
  std::string s;
  s.reserve(static_cast<size_t>(MaxLenOut + 12) * static_cast<size_t>(NumOut + 4) + 10000);
  s += std::string("Parsimony-based criterion:") + kCRLF + kCRLF + Rule('=', V);
  s += StrUtil::PadStr("Outgroup", MaxLenOut, true) + StrUtil::PadStr("Info_site", 10, false) + kCRLF;
  s += Rule('-', V);
  for (std::int32_t j = 0; j < NumOut; ++j) {
    const std::int32_t n = CountInfoSitesAddOTU(counts, outSeq[static_cast<size_t>(j)], NumSite, !bIsAA);
    s += StrUtil::PadStr(outName[static_cast<size_t>(j)], MaxLenOut, true) + StrUtil::FormatNumWidth(n, 10, 0) +
         kCRLF;
  }
  s += Rule('=', V);
  sOut = std::move(s);
  return true;
}

bool PWM_based(const Seqs &inSeq, std::int32_t NumIn, std::int32_t NumSite, const std::string &sAlphabet,
               const Seqs &outSeq, std::int32_t NumOut, std::int32_t MaxLenOut,
               const std::vector<std::string> &outName, std::string &sOut, double dPseudo) {
  const size_t L = sAlphabet.size();
  std::array<int, 256> index;
  index.fill(-1);
  for (size_t a = 0; a < L; ++a)
    index[static_cast<unsigned char>(sAlphabet[a])] = static_cast<int>(a);
  // A gap or an ambiguity code says nothing about which letter the ingroup
  // prefers, so it is left out of the counts and of the scores rather than
  // being taken for one of the letters.
  std::vector<double> count(static_cast<size_t>(NumSite) * L, 0.0);
  std::vector<double> total(L, 0.0);
  for (std::int32_t i = 0; i < NumIn; ++i) {
    const std::string &q = inSeq[static_cast<size_t>(i)];
    for (std::int32_t k = 0; k < NumSite; ++k) {
      const int a = index[static_cast<unsigned char>(q[static_cast<size_t>(k)])];
      if (a >= 0) {
        count[static_cast<size_t>(k) * L + static_cast<size_t>(a)] += 1;
        total[static_cast<size_t>(a)] += 1;
      }
    }
  }
  double G = 0;
  for (size_t a = 0; a < L; ++a) {
    if (total[a] == 0) {
      Ui::MsgBox("The frequency of " + std::string(1, sAlphabet[a]) +
                     " is 0. You should specify a set of background frequencies instead of using the frequencies "
                     "in the input sequences as background frequencies.",
                 Ui::vbInformation, "");
      return false;
    }
    G += total[a];
  }
  const double dLogSites = MathOnly::Log2(NumSite);
  const std::int32_t U = MaxLenOut + 14;
  std::string s;
  s.reserve(static_cast<size_t>(MaxLenOut + 16) * static_cast<size_t>(NumOut + 4) + 10000);
  s += Rule('=', U) + StrUtil::PadStr("Outgroup", MaxLenOut, true) + StrUtil::PadStr("PWMS", 14, false) + kCRLF;
  s += Rule('-', U);
  for (std::int32_t j = 0; j < NumOut; ++j) {
    const std::string &q = outSeq[static_cast<size_t>(j)];
    double dScore = 0;
    for (std::int32_t k = 0; k < NumSite; ++k) {
      const int a = index[static_cast<unsigned char>(q[static_cast<size_t>(k)])];
      if (a < 0)
        continue;
      const double c = count[static_cast<size_t>(k) * L + static_cast<size_t>(a)];
      dScore += MathOnly::Log2((c + dPseudo * total[static_cast<size_t>(a)]) /
                               (total[static_cast<size_t>(a)] + dPseudo * G)) +
                dLogSites;
    }
    s += StrUtil::PadStr(outName[static_cast<size_t>(j)], MaxLenOut, true) + StrUtil::FormatNumWidth(dScore, 14, 4) +
         kCRLF;
  }
  s += Rule('=', U);
  sOut = std::move(s);
  return true;
}

} // namespace OutgroupCriteria
