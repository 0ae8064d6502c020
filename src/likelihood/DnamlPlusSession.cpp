#include "likelihood/DnamlPlusSession.h"
#include "likelihood/DnamlPlusInternal.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <numeric>
#include <random>

#include "distance/NucFreq.h"
#include "distance/mMLComposite.h"
#include "likelihood/BestModelSession.h"
#include "likelihood/BestNucModel.h"
#include "likelihood/ModelTreeText.h"
#include "platform/Progress.h"
#include "platform/Random.h"
#include "platform/Ui.h"
#include "seqdata/SeqUtil.h"
#include "treebuild/MyNJ.h"
#include "trees/NHTreeRead.h"
#include "util/ErrHandler.h"
#include "util/FileUtil.h"
#include "util/StrUtil.h"
#include "util/mORVAK.h"

namespace DnamlPlus {

namespace detail {

TreeSearchFn &SearchSlot() {
  static TreeSearchFn fn;
  return fn;
}
ResampledSearchFn &ResampleSlot() {
  static ResampledSearchFn fn;
  return fn;
}

void Info(const std::string &s) { Ui::MsgBox(s, Ui::vbInformation); }

std::string Trim(const std::string &s) {
  const size_t a = s.find_first_not_of(" \t\r\n");
  if (a == std::string::npos) return "";
  return s.substr(a, s.find_last_not_of(" \t\r\n") - a + 1);
}

const char *const kCredit =
    "This analysis uses source code of fastDNAml (Gary J. Olsen and colleagues), of DNAML in PHYLIP (Joseph "
    "Felsenstein) and of BASEML in PAML (Ziheng Yang).";
const char *const kRefKH = "Kishino, H. and M. Hasegawa. 1989. Evaluation of the maximum likelihood estimate of the "
                           "evolutionary tree topologies from DNA sequence data, and the branching order in "
                           "Hominoidea. J. Mol. Evol. 29:170-179.";
const char *const kRefSH = "Shimodaira, H. and M. Hasegawa. 1999. Multiple comparisons of log-likelihoods with "
                           "applications to phylogenetic inference. Mol. Biol. Evol. 16:1114-1116.";

} // namespace detail

using namespace detail;

const char *const kNotAvailable =
    "The DNAML tree search is not available in this version of ORVAK. Use 'User tree(s) in a tree file' to fit "
    "models to given trees.";

const std::array<const char *, 7> kModelList = {"JC69", "K80", "F81/TN84", "F84", "HKY85", "TN93", "GTR"};

void SetTreeSearch(TreeSearchFn fn) { SearchSlot() = std::move(fn); }
void SetResampledSearch(ResampledSearchFn fn) { ResampleSlot() = std::move(fn); }

std::string SitePatternTable(const std::vector<double> &dSiteLnL, const std::vector<double> &dPatCount,
                             std::int32_t P, std::int32_t T, const std::vector<double> &dTreeLnL) {
  std::string head = "SitePattern Number";
  for (std::int32_t i = 1; i <= T; ++i) head += StrUtil::PadStr("lnL" + std::to_string(i), 14, false);
  const size_t W = head.size();
  std::string s;
  s += std::string(detail::kCrLf) + detail::kCrLf + "Likelihood at each site pattern" + kCrLf;
  s += std::string(W, '=') + kCrLf + head + kCrLf + std::string(W, '-') + kCrLf;
  for (std::int32_t p = 0; p < P; ++p) {
    s += StrUtil::FormatNumWidth(p + 1, 11, 0) + StrUtil::FormatNumWidth(dPatCount[p], 7, 0);
    for (std::int32_t t = 0; t < T; ++t)
      s += StrUtil::FormatNumWidth(dSiteLnL[static_cast<size_t>(p) + static_cast<size_t>(P) * t], 14, 4);
    s += kCrLf;
  }
  s += std::string(W, '=') + kCrLf + StrUtil::PadStr("Sum", 18, true);
  for (std::int32_t t = 0; t < T; ++t) s += StrUtil::FormatNumWidth(dTreeLnL[t], 14, 4);
  s += kCrLf;
  return s;
}

std::string Caption(const CaptionInput &c) {
  const bool bCons = c.iCourse == 3, bUser = c.iCourse == 1, bPartial = c.iCourse == 2;
  std::string s = "Caption for your manuscript:";
  if (bUser) {
    s += c.lNumTree == 1 ? " Evaluated tree based on a maximum likelihood method, with the "
                         : " Evaluation of " + std::to_string(c.lNumTree) +
                               " trees based on a maximum likelihood method, with the ";
  } else {
    s += bCons ? " Consensus tree based on a maximum likelihood method, with the "
               : " Phylogenetic tree based on a maximum likelihood method, with the ";
  }
  s += c.sModel + " substitution model,";
  s += c.bClock ? " a molecular clock" : " no molecular clock";
  if (bCons)
    s += c.bGamma ? ", rate heterogeneity among sites modelled by a gamma distribution"
                  : ", no rate heterogeneity among sites";
  else if (bUser)
    s += c.bGamma ? " and rate heterogeneity among sites modelled by a gamma distribution."
                  : " and no rate heterogeneity among sites.";
  else
    s += c.bGamma ? " and rate heterogeneity among sites modelled by a gamma distribution"
                  : " and no rate heterogeneity among sites";
  if (bUser) {
    if (c.bUseBranch) s += " The branch lengths are fixed as in the input tree.";
    s += " Generated with ORVAK (Vek 2013)";
    return s;
  }
  if (bCons)
    s += ", and " + std::to_string(c.lNumResample) + (c.bBootstrap ? " bootstrap " : " jackknife ") +
         "samples. Generated with ORVAK (Vek 2013)";
  else
    s += ". Generated with ORVAK (Vek 2013)";
  s += std::string(" with the 'Quick add' option ") + (c.bQuickAdd ? "on" : "off");
  s += bCons || bPartial ? ", and the number of branches allowed to cross during tree searching"
                         : ", the number of branches allowed to cross during tree searching";
  s += " set to ";
  // The searches go on with the trees they keep, in the same sentence.
  const char *end = bCons ? "." : ",";
  if (c.bGlobal)
    s += std::to_string(c.lCrossGlobal) + " for global optimization and " + std::to_string(c.lCrossLocal) +
         " for local optimization" + end;
  else
    s += std::to_string(c.lCrossLocal) + " for local optimization" + end;
  if (!bCons) s += " and with " + std::to_string(c.iNumTree2Keep) + " best trees kept.";
  if (c.bJumble)
    s += bCons ? " The input order is randomized for phylogenetic reconstruction of each resample."
               : " The input order is randomized when adding OTUs to the tree.";
  s += " " + c.sOutgroup + " is chosen as the outgroup to root the tree.";
  return s;
}

bool CheckBuffer(const SeqData &seq) {
  if (seq.lNumSeq == 0) {
    Info("Please read a sequence file first.");
    return false;
  }
  if (!seq.sSeqName.empty() && seq.sSeqName[seq.lNumSeq - 1].rfind("node #", 0) == 0) {
    Info("The sequences in ORVAK include reconstructed sequences and are not be used for phylogenetic "
         "reconstruction.");
    return false;
  }
  if (seq.lNumSeq < 3) {
    Info("You must have at least three sequences to make a tree.");
    return false;
  }
  if (!seq.bAligned) {
    Ui::MsgBox("The sequences are not aligned. Operation aborted.");
    return false;
  }
  if (seq.sSeqType == "AA") {
    Info("DNAML+ is for nucleotide sequences only, but the sequences in ORVAK's memory are amino acid sequences.");
    return false;
  }
  return BestModel::GoOnDespiteIndels();
}

} // namespace DnamlPlus
