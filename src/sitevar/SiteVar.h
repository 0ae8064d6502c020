// Site variability along an alignment: the Shannon entropy (bits) of the
// residues at each site, optionally smoothed, for the graph "Variable
// subst. rates over sites".
#pragma once

#include "seqdata/SeqData.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class Progress;

namespace SiteVar {

// Codes of the site rule.
inline constexpr std::uint8_t kFullyResolved = 1;
inline constexpr std::uint8_t kGapless = 2;
inline constexpr std::uint8_t kMinResolved = 3;

struct Series {
  std::vector<double> Site;    // site numbers (from 1)
  std::vector<double> Entropy; // one value per site number
};

// Nucleotides: the sites kept by the rule (fully resolved; gap-free; at
// least lMinNumResolved sequences with a resolved letter) are numbered 1,
// 2, ... without holes, entropies with N = the number of sequences,
// smoothed by a centred moving average of lWinSize values (>= 2).
// Amino acids: sites keep their alignment positions; a site is kept when
// its count of the twenty amino acids reaches the minimum (all sequences
// for the fully-resolved rule, lMinNumResolved for the third; the
// gap-free rule also drops every column holding "-"), and windows of
// lWinSize kept sites are averaged. An empty series means no site was kept.
Series SiteEntropySeries(const std::vector<std::string> &sSeq, std::int32_t lNumSeq, std::int32_t lSeqLen, bool bIsAA,
                         std::uint8_t FullyResolved1Gapless2MinResolved3, std::int32_t lMinNumResolved,
                         std::int32_t lWinSize, Progress &progress);

// The dialog: bIsAA and the largest minimum in; minimum, window and rule
// out. False when cancelled.
using GetSiteVarParamFn =
    std::function<bool(bool bIsAA, std::int32_t &lMinNumResolved, std::int32_t &lWinSize, std::uint8_t &iCode)>;

// The menu command: refuses unaligned buffers, asks, computes and draws
// (or says that no site was left).
void GraphSiteVarCommand(const SeqData &seq, Progress &progress, const GetSiteVarParamFn &getParam);

} // namespace SiteVar
