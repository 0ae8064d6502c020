// The texts of the distance-tree dialog and its reports: the lists, the
// method sentences and references, the version sentence, and the message
// for what is not available yet.
#include "treebuild/DistTreeInternal.h"

#include "distance/mGenDist.h"
#include "distance/mGenDist_AA.h"
#include "distance/mGenDist_RefText.h"
#include "seqdata/SeqData.h"
#include "trees/FigureText.h"
#include "util/ErrHandler.h"
#include "util/StrUtil.h"
#include "util/mORVAK.h"

#include <algorithm>
#include <cmath>

namespace DistTree {

namespace {

struct Work {
  const char *cite;
  const char *entry;
};

const Work kNJWork{"(Saitou and Nei 1987)",
                   "Saitou, N. and M. Nei. 1987. The neighbor-joining method: a new method for reconstructing "
                   "phylogenetic trees. Mol. Biol. Evol. 4:406-425."};
const Work kFastMEWork{"(Desper and Gascuel 2002)",
                       "Desper, R. and O. Gascuel. 2002. Fast and accurate phylogeny reconstruction algorithms "
                       "based on the minimum-evolution principle. J. Comput. Biol. 9:687-705."};
const Work kFitchWork{"(Fitch and Margoliash 1967)",
                      "Fitch, W. M. and E. Margoliash. 1967. Construction of phylogenetic trees. Science "
                      "155:279-284."};
const Work kUPGMAWork{"(Sokal and Michener 1958)",
                      "Sokal, R. R. and C. D. Michener. 1958. A statistical method for evaluating systematic "
                      "relationships. Univ. Kansas Sci. Bull. 38:1409-1438."};
const Work kPairwiseWork{"(Gotoh 1982)",
                         "Gotoh, O. 1982. An improved algorithm for matching biological sequences. J. Mol. Biol. "
                         "162:705-708."};

constexpr const char *kPara = "\r\n\r\n";
constexpr const char *kCrLf = "\r\n";

} // namespace

std::vector<std::string> NucDistList(bool bUnaligned) {
  std::vector<std::string> v = mGenDist::NucDistNames();
  if (bUnaligned)
    for (std::size_t k = 0; k < v.size(); ++k)
      if (k != 6 && k != 10 && k != 11)
        v[k] = "-";
  return v;
}

std::vector<std::string> AADistList(bool bUnaligned) {
  std::vector<std::string> v = mGenDist::AADistNames();
  if (bUnaligned)
    v.resize(3);
  return v;
}

const std::vector<std::string> &CodDistList() { return mGenDist::CodDistNames(); }

const std::string &MethodName(std::int16_t iMethod) {
  static const std::string k[4] = {"Neighbor-joining", "FastME", "Fitch-Margoliash", "UPGMA"};
  if (iMethod < 0 || iMethod > 3)
    ErrHandler::Raise(ErrHandler::errSubscript, "MethodName", "No tree method of this number.");
  return k[iMethod];
}

void RequestNames(const Request &req, std::vector<std::string> &sNames, std::int32_t &n) {
  if (req.iReqKind == kStruct) {
    sNames = req.sReqStructName;
    n = req.lReqNumStruct;
  } else if (req.bReqMultSet) {
    sNames = tSeqMult.sSeqName;
    n = tSeqMult.lNumSeq;
  } else {
    sNames = req.tReqSeq.sSeqName;
    n = req.tReqSeq.lNumOTU;
  }
}

std::string VersionSentence() {
  std::string v = mORVAK::sVersion;
  const std::string kWord = "Version ";
  if (v.compare(0, kWord.size(), kWord) == 0)
    v.erase(0, kWord.size());
  if (v.empty())
    return "Results are generated from ORVAK. ";
  return "Results are generated from ORVAK Version: " + v + ". ";
}

std::string NotAvailable(const std::string &sWhat) { return sWhat + " is not available in this version."; }

std::string OutgroupSentence(const TreeMethodData &m, const std::string &sOutgroup) {
  return m.iMethod == kUPGMA ? std::string() : " The tree is rooted by outgroup " + sOutgroup + ".";
}

std::string RunTitle(RunKind kind) {
  switch (kind) {
  case RunKind::StructTwoSeq: return "The structure distance of two sequences";
  case RunKind::StructTree: return "A tree from structure distances";
  case RunKind::OneMatTree: return "A tree from a distance matrix";
  case RunKind::UserTreesMat: return "The evaluation of user trees on a distance matrix";
  case RunKind::MultMatConsensus: return "The consensus of several distance matrices";
  case RunKind::TwoSeqDist: return "The distance of two sequences";
  case RunKind::TwoSeqUnaligned: return "A distance of two unaligned sequences";
  case RunKind::ResampleUnaligned: return "Resampling from pairwise alignments";
  case RunKind::ResampleAligned: return "Resampling of aligned sequences";
  case RunKind::MultSetTrees: return "Trees for several data sets";
  case RunKind::OneTree: return "A tree from sequences";
  case RunKind::UserTreesSeq: return "The evaluation of user trees on sequences";
  }
  return "This run";
}

std::int16_t ListKind(const Request &req) {
  return (req.iReqKind == kCod && req.bReqUnaligned) ? kNuc : req.iReqKind;
}

std::string MethodSentence(const TreeMethodData &m, bool bResample) {
  switch (m.iMethod) {
  case kNJ:
    return std::string("NJ method ") + kNJWork.cite + (m.bNJJumble ? ", with input order randomized. " : ". ");
  case kFastME: {
    std::string s = std::string("FastME algorithm ") + kFastMEWork.cite + ", with branch evaluation by the " +
                    (m.lTreeEval == 0 ? "OLS (ordinary least-squares)" : "balanced") + " method and ";
    if (m.lInitialTree == 0)
      s += "user-supplied initial tree. ";
    else
      s += std::string("with the initial tree generated by the ") + (m.lInitialTree == 1 ? "GME" : "BME") +
           " method. ";
    if (m.lBranchSwap != 0)
      s += bResample ? "Each tree from each set of resampled sequences results from evaluating candidate trees "
                       "generated by extensive NNI (nearest neighbor interchange). "
                     : "The final tree results from evaluating candidate trees generated by extensive NNI "
                       "(nearest neighbor interchange). ";
    else
      s += "The final topology is the same as the initial tree. Only branch lengths were re-evaluated. ";
    return s;
  }
  case kFitch: {
    std::string s = std::string("Fitch-Margoliash method ") + kFitchWork.cite +
                    (m.bFitchGlobal ? " with global optimization. " : ". ");
    if (m.bFitchJumble)
      s += "The input order was randomized for " + std::to_string(m.iNumJumble) + " times. ";
    return s;
  }
  default:
    return std::string("UPGMA method ") + kUPGMAWork.cite +
           (m.bUPGMAJumble ? ", with input order randomized. " : ". ");
  }
}

std::string MethodReference(std::int16_t iMethod) {
  const Work &w = iMethod == kNJ ? kNJWork : iMethod == kFastME ? kFastMEWork : iMethod == kFitch ? kFitchWork
                                                                                                   : kUPGMAWork;
  return std::string(w.entry) + kPara;
}

std::string PairwiseMethodName() {
  return std::string("method of phylogenetics from pairwise alignments ") + kPairwiseWork.cite;
}

std::string PairwiseMethodReference() { return std::string(kPairwiseWork.entry) + kPara; }

std::string NotFittedNote(const std::vector<std::vector<std::int32_t>> &vNotFitted,
                          const std::vector<std::string> &names, const std::string &sWhat) {
  // Each pair's count of data sets, in packed order.
  std::vector<std::int32_t> count;
  std::int32_t nSets = 0;
  for (const auto &v : vNotFitted) {
    nSets += v.empty() ? 0 : 1;
    for (std::int32_t k : v) {
      if (static_cast<std::size_t>(k) >= count.size())
        count.resize(static_cast<std::size_t>(k) + 1, 0);
      ++count[static_cast<std::size_t>(k)];
    }
  }
  if (nSets == 0)
    return "";
  std::string s = "In " + std::to_string(nSets) + " of the " + std::to_string(vNotFitted.size()) + " " + sWhat +
                  ", pairs were too divergent for the model (their distances held at 100 under least-squares GTR, "
                  "not converged under F84 and TN93): ";
  std::size_t k = 0;
  bool bFirst = true;
  for (std::size_t i = 1; i < names.size() && k < count.size(); ++i)
    for (std::size_t j = 0; j < i && k < count.size(); ++j, ++k)
      if (count[k] > 0) {
        s += (bFirst ? "" : ", ") + names[j] + " and " + names[i] + " (in " + std::to_string(count[k]) + ")";
        bFirst = false;
      }
  return s + ".";
}

std::string LengthTable(const std::vector<double> &lens, const std::vector<bool> &bOk, double dMean, double dSD) {
  // The lengths and their mean are one column in one form; the standard
  // deviation follows it, or shows its own value where the column's
  // decimals would show it as 0.
  std::vector<double> column;
  for (std::size_t r = 0; r < lens.size(); ++r)
    if (bOk[r])
      column.push_back(lens[r]);
  column.push_back(dMean);
  const std::vector<std::string> fig = FigureText::Figures(column, 4, 3);
  const bool bExp = std::any_of(fig.begin(), fig.end(), [](const std::string &f) { return f.find('E') != f.npos; });
  const std::string sSD = bExp && std::isfinite(dSD) ? FigureText::Exponent(dSD, 6) : FigureText::Fixed(dSD, 4, 1);

  const std::string kRule = "====================";
  std::string s = "Tree length statistics" + std::string(kCrLf) + kRule + kCrLf + "Tree      TreeLength" + kCrLf +
                  "--------------------" + kCrLf;
  std::size_t k = 0;
  for (std::size_t r = 0; r < lens.size(); ++r)
    s += StrUtil::PadStr(std::to_string(r + 1), 8, true) +
         (bOk[r] ? FigureText::Cell(fig[k++], 12) : StrUtil::PadStr("no tree", 12, false)) + kCrLf;
  s += kRule + kCrLf;
  s += StrUtil::PadStr("Mean", 8, true) + FigureText::Cell(fig.back(), 12) + kCrLf;
  s += StrUtil::PadStr("Std", 8, true) + FigureText::Cell(sSD, 12) + kCrLf;
  return s;
}

void DistanceText(std::int16_t iReqKind, const DistParamData &dist, std::string &sSentence, std::string &sRef) {
  const double dValue = iReqKind == kNuc ? dist.dAlpha : dist.dKsKaWeight;
  mGenDist::GetDistRefText(static_cast<std::uint8_t>(dist.iDistIndex), iReqKind, dValue, sSentence, sRef, true,
                           false);
}

// ---- Cancel ------------------------------------------------------------------

void RaiseCancel() { ErrHandler::Raise(kErrCancel, "DistTree", "The run was cancelled."); }

void CancelProbe::SetMin(std::int64_t v) {
  if (outer_)
    outer_->SetMin(v);
  Check();
}

void CancelProbe::SetMax(std::int64_t v) {
  if (outer_)
    outer_->SetMax(v);
}

void CancelProbe::SetValue(std::int64_t v) {
  if (outer_)
    outer_->SetValue(v);
  Check();
}

bool CancelProbe::Cancelled() {
  return (flag_ && flag_->load(std::memory_order_relaxed)) || (outer_ && outer_->Cancelled());
}

void CancelProbe::Check() {
  if (Cancelled())
    RaiseCancel();
}

} // namespace DistTree
