#include "protein/AAEntropy.h"

#include "protein/AAReportUtil.h"
#include "platform/GraphPort.h"
#include "platform/Ui.h"
#include "seqdata/ShellPort.h"
#include "util/StrUtil.h"

#include <algorithm>
#include <array>
#include <cmath>

using AAReportUtil::kCrLf;

namespace AAEntropy {

namespace {

constexpr double kLn2 = 0.693147180559945;

// Category of every byte code: the six groups 0..5 (other 6) or the twenty
// amino acids 0..19 (other 20).
std::array<std::uint8_t, 256> Categories(bool bGrouped) {
  if (!bGrouped) return AAReportUtil::MakeAALookup(20, 20);
  std::array<std::uint8_t, 256> t;
  t.fill(6);
  const char *const kGroups[] = {"KRH", "DE", "SCTN", "QY", "PAGV", "ILMFW"};
  for (std::uint8_t g = 0; g < 6; ++g)
    for (const char *c = kGroups[g]; *c; ++c) t[static_cast<unsigned char>(*c)] = g;
  return t;
}

const char *const kGroupLines[] = {"1. Positive charge:K R H", "2. Negative charge: D E", "3. Small polar: S C T N",
                                   "4. Large polar: Q Y",      "5. Small nonpolar: P A G V",
                                   "6. Large nonpolar: I L M F W"};

} // namespace

std::string GroupHelpText() {
  std::string s = "The 20 amino acids were coded into six groups:";
  for (const char *l : kGroupLines) s += std::string("\n") + l;
  return s + "\n\nEntropy is based on the frequencies of these six groups.";
}

void ComputeAAEntropy(const std::vector<std::string> &sSeq, std::int32_t lNumSeq, std::int32_t &lSeqLen,
                      bool bGroupedAA, bool bAllSite, std::int32_t ChosenSeqInd, std::vector<double> &Entropy,
                      std::vector<double> &NumAAPerSite) {
  const auto cat = Categories(bGroupedAA);
  const std::size_t cMax = bGroupedAA ? 6 : 20, L = lSeqLen > 0 ? static_cast<std::size_t>(lSeqLen) : 0;
  const std::size_t n = std::min(sSeq.size(), lNumSeq > 0 ? static_cast<std::size_t>(lNumSeq) : std::size_t{0});
  std::vector<std::array<double, 21>> count(L, std::array<double, 21>{});
  for (std::size_t s = 0; s < n; ++s)
    for (std::size_t j = 0; j < L && j < sSeq[s].size(); ++j) count[j][cat[static_cast<unsigned char>(sSeq[s][j])]] += 1;
  Entropy.assign(L, 0.0);
  NumAAPerSite.assign(L, 0.0);
  for (std::size_t j = 0; j < L; ++j) {
    double N = 0, S = 0;
    for (std::size_t c = 0; c < cMax; ++c) {
      const double k = count[j][c];
      N += k;
      if (k > 0) S += k * std::log(k) / kLn2;
    }
    NumAAPerSite[j] = N;
    if (N > 0) Entropy[j] = std::fabs((S - N * std::log(N) / kLn2) / N);
  }
  if (bAllSite) return;
  std::size_t kept = 0;
  if (ChosenSeqInd >= 0 && static_cast<std::size_t>(ChosenSeqInd) < n) {
    const std::string &chosen = sSeq[static_cast<std::size_t>(ChosenSeqInd)];
    for (std::size_t j = 0; j < L && j < chosen.size(); ++j) {
      if (chosen[j] == '-' || chosen[j] == '?') continue;
      Entropy[kept] = Entropy[j];
      NumAAPerSite[kept] = NumAAPerSite[j];
      ++kept;
    }
  }
  Entropy.resize(kept);
  NumAAPerSite.resize(kept);
  lSeqLen = static_cast<std::int32_t>(kept);
}

std::string WriteAAEntropyReport(const SeqData &tSeq, const AAEntropyParam &p, std::int32_t n,
                                 const std::vector<double> &Entropy, const std::vector<double> &NumAAPerSite) {
  std::string s = "Shannon entropy (H) for " + std::to_string(tSeq.lNumSeq) + " amino acid sequences from ORVAK";
  s += kCrLf;
  s += kCrLf;
  if (p.bGroupedAA) {
    s += std::string("The 20 amino acids were coded into six groups:") + kCrLf;
    for (const char *l : kGroupLines) s += std::string(l) + kCrLf;
    s += kCrLf;
    s += std::string("H is based on the frequencies of these six groups") + kCrLf;
  } else {
    s += std::string("H is based on the frequencies of 20 amino acids") + kCrLf;
  }
  if (!p.bAllSite)
    s += "Site-specific entropy values are reported only sites that are not missing in sequence " +
         tSeq.sSeqName.at(static_cast<std::size_t>(p.ChosenSeqInd)) + kCrLf;
  s += kCrLf;
  s += std::string("Site  NumAA         H") + kCrLf;
  s.reserve(s.size() + static_cast<std::size_t>(std::max(n, 0)) * 23);
  for (std::int32_t i = 0; i < n; ++i) {
    s += StrUtil::PadStr(std::to_string(i + 1), 6, true);
    s += StrUtil::FormatNumWidth(NumAAPerSite[static_cast<std::size_t>(i)], 5, 0);
    s += StrUtil::FormatNumWidth(Entropy[static_cast<std::size_t>(i)], 10, 6);
    s += kCrLf;
  }
  return s;
}

void AnaAAEntropy(const SeqData &tSeq, ShellPort &shell, const GetAAEntropyFn &getParam) {
  // The letters of nucleotides are amino-acid letters too: counted as such
  // they would give a report on amino acids that are not there.
  if (AAReportUtil::RefuseNonAA(tSeq)) return;
  if (!tSeq.bAligned) {
    Ui::MsgBox("The sequences are not aligned: the entropy of a site needs aligned sequences, whose sites are "
               "columns.",
               Ui::vbInformation);
    return;
  }
  AAEntropyParam p;
  if (!getParam(tSeq.sSeqName, p)) return;
  std::int32_t n = tSeq.lSeqLen;
  std::vector<double> Entropy, NumAA;
  ComputeAAEntropy(tSeq.sSeq, tSeq.lNumSeq, n, p.bGroupedAA, p.bAllSite, p.ChosenSeqInd, Entropy, NumAA);
  if (n < 1) {
    Ui::MsgBox("The chosen sequence has no residue (only '-' and '?'), so there is no site to report.",
               Ui::vbInformation);
    return;
  }
  std::vector<double> site(static_cast<std::size_t>(n));
  for (std::int32_t i = 0; i < n; ++i) site[static_cast<std::size_t>(i)] = i + 1;
  GraphPort::Graph2To3(site, Entropy, n, "Site", "Shannon H", 6, false, false, {});
  shell.SetDisplayText(WriteAAEntropyReport(tSeq, p, n, Entropy, NumAA));
}

} // namespace AAEntropy
