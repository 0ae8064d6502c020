// The proportion of invariant sites: substitutions per site counted along
// the branches of a tree with reconstructed ancestors, their distribution
// fitted by a Poisson or negative binomial plus invariant sites
// (StatDistr::EstPinv).
#pragma once

#include "seqdata/SeqData.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class ShellPort;

namespace InvarSites {

// From the extant and reconstructed sequences and the branch list: each
// site counts once per branch on which its two ends differ. No limit on
// the substitutions per site or the number of differences.
bool GetPinv(const std::vector<std::string> &sSeqArray, std::int32_t lNumSeq, std::int32_t lSeqLen,
             const std::vector<std::string> &sPairs, double Precision, double &Pinv,
             std::int16_t Poisson0NegBin1ORVAKDecide2, std::string &sOut);

// From per-site substitution counts SiteDiff[0..NumSiteDiff-1].
bool GetPinv2(double Precision, double &Pinv, std::int16_t Poisson0NegBin1ORVAKDecide2,
              const std::vector<std::int32_t> &SiteDiff, std::int32_t NumSiteDiff, std::string &OutStr);

// Per-site counts from transitions and transversions on nb branches: nb
// times the K80 distance of (Ts/nb, Tv/nb), plus 0.01, rounded (halves to
// even).
std::vector<std::int32_t> SiteDiffFromChanges(const std::vector<std::int32_t> &Ts, const std::vector<std::int32_t> &Tv,
                                              std::int32_t nb);

struct Param {
  std::int16_t DistrType = 0; // 0 Poisson + invariant, 1 negative binomial + invariant
  bool bGoodnessOfFit = true;
  std::string sTree;          // the chosen tree (Newick) when the data have none
};
// The dialog: bHasTree in; false when closed without Go!.
using GetInvarParamFn = std::function<bool(bool bHasTree, Param &p)>;
// baseml on the given tree: the rst text and the number of sites it
// covers; false with the reason.
using ReconstructOnTreeFn =
    std::function<bool(const SeqData &seq, const std::string &sTree, std::string &sRst, std::int32_t &lNumSite,
                       std::string &sErr)>;

// The refusal of fewer than three sequences when the ancestors are to be
// reconstructed on a tree.
inline constexpr const char *kMsgTooFew =
    "At least three aligned sequences are needed: the substitutions are counted along the branches of a tree "
    "built from them.";

// The refusal of sequences that are not aligned: substitutions are counted
// site by site, and a tree built from unaligned sequences has no sites.
inline constexpr const char *kMsgNotAligned =
    "The sequences are not aligned. The proportion of invariant sites is estimated from the substitutions at each "
    "site of an alignment: please align the sequences first.";

// The menu command "Estimate proportion of invariant sites". An empty
// reconstruct runs baseml. Amino acids, sequences that are not aligned
// (kMsgNotAligned), and fewer than three sequences without a reconstruction
// file, are refused before the dialog; the dialog
// closed without Go! leaves the report as it was.
void AnaInvariantCommand(const SeqData &seq, ShellPort &shell, const std::string &sCurFile,
                         const GetInvarParamFn &getParam, const ReconstructOnTreeFn &reconstruct);

} // namespace InvarSites
