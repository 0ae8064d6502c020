#include "sitevar/SiteVar.h"

#include "distance/NucFreq.h"
#include "platform/GraphPort.h"
#include "platform/Progress.h"
#include "platform/Ui.h"
#include "protein/AASeqUtil_Count.h"
#include "seqdata/SeqMeasure.h"
#include "sitevar/SubSatur.h"
#include "sitevar/SubSaturRun.h"

#include <algorithm>
#include <array>
#include <string>

namespace SiteVar {

Series SiteEntropySeries(const std::vector<std::string> &sSeq, std::int32_t lNumSeq, std::int32_t lSeqLen, bool bIsAA,
                         std::uint8_t iCode, std::int32_t lMinNumResolved, std::int32_t lWinSize, Progress &progress) {
  Series out;
  std::vector<std::string> seqs = SubSaturRun::PrepareSeqs(sSeq, lNumSeq, bIsAA);
  if (bIsAA) {
    std::vector<AASeqUtil::SiteCounts> counts;
    AASeqUtil::CountAAPerSite(seqs, lNumSeq, lSeqLen, counts);
    std::int32_t lMin = iCode == kFullyResolved ? lNumSeq : lMinNumResolved;
    if (iCode == kGapless) {
      lMin = std::max(lMinNumResolved, 1);
      for (std::int32_t j = 0; j < lSeqLen; ++j)
        for (std::int32_t i = 0; i < lNumSeq; ++i)
          if (seqs[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] == '-') {
            counts[static_cast<std::size_t>(j)].fill(0.0); // below any minimum of 1 or more
            break;
          }
    }
    std::vector<double> H;
    std::vector<std::int32_t> site;
    // A site without any amino acid has no entropy: at least one residue.
    AASeqUtil::AASiteEntropy(counts, lNumSeq, lSeqLen, lWinSize, std::max(lMin, 1), H, site, progress);
    for (std::size_t k = 0; k < site.size() && site[k] > 0; ++k) {
      out.Site.push_back(site[k]);
      out.Entropy.push_back(H[k]);
    }
    return out;
  }
  SubSaturRun::Options opt;
  opt.iSiteCode = iCode == kFullyResolved ? SubSatur::kFullyResolved
                  : iCode == kGapless     ? SubSatur::kGapless
                                          : SubSatur::kGapAsUnknown;
  opt.lMinNumResolved = lMinNumResolved;
  std::int32_t L = lSeqLen;
  std::string sMsg;
  if (!SubSaturRun::ApplySiteFilter(seqs, lNumSeq, L, false, opt, sMsg)) return out;
  std::array<double, 4> freq{};
  NucFreq::GetPooledNucFreq(seqs, lNumSeq, L, freq, false);
  MatB::DblMatrix site;
  NucFreq::GetSiteNucFreq(seqs, L, lNumSeq, site, true, freq);
  std::vector<std::array<double, 4>> counts(site.size());
  for (std::size_t i = 0; i < site.size(); ++i)
    for (std::size_t b = 0; b < 4; ++b) counts[i][b] = site[i][b];
  std::vector<std::int32_t> siteNum;
  SeqUtilDepend::GetSiteEntropy(counts, lNumSeq, L, lWinSize, out.Entropy, siteNum);
  out.Site.assign(siteNum.begin(), siteNum.end());
  return out;
}

void GraphSiteVarCommand(const SeqData &seq, Progress &progress, const GetSiteVarParamFn &getParam) {
  if (!seq.bAligned) {
    Ui::MsgBox("Sequences are not aligned. This function is used with aligned sequences.");
    return;
  }
  const bool bIsAA = seq.sSeqType == "AA";
  std::int32_t lMin = seq.lNumSeq, lWin = 1;
  std::uint8_t iCode = kFullyResolved;
  if (!getParam(bIsAA, lMin, lWin, iCode)) return;
  // The window is measured against the sites the rule keeps: one longer
  // than them is told (amino acids were told that no site was left).
  const std::int32_t lWinUsed = std::max<std::int32_t>(lWin, 1);
  const Series kept = SiteEntropySeries(seq.sSeq, seq.lNumSeq, seq.lSeqLen, bIsAA, iCode, lMin, 1, progress);
  if (kept.Site.empty()) {
    Ui::MsgBox("No site is left under the chosen rule: nothing to plot.", Ui::vbInformation);
    return;
  }
  if (lWinUsed > static_cast<std::int32_t>(kept.Site.size())) {
    const std::string n = std::to_string(kept.Site.size());
    Ui::MsgBox("The window size (" + std::to_string(lWinUsed) + ") is longer than the " + n + " site" +
                   (kept.Site.size() == 1 ? "" : "s") + " the chosen rule keeps: the longest usable window is " + n +
                   ".",
               Ui::vbInformation);
    return;
  }
  const Series s = lWinUsed < 2 ? kept
                                : SiteEntropySeries(seq.sSeq, seq.lNumSeq, seq.lSeqLen, bIsAA, iCode, lMin, lWin,
                                                    progress);
  GraphPort::Graph2To3(s.Site, s.Entropy, static_cast<std::int32_t>(s.Site.size()),
                       bIsAA ? "Site Numbering" : "Site numbering", "Entropy", 6, false, false, {});
}

} // namespace SiteVar
