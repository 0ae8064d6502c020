// The DNAML+ Run: resampling with a consensus tree, a search followed by a
// model fit, the fit of user trees, or a search from a partial tree.
#include "likelihood/DnamlPlusInternal.h"
#include "likelihood/DnamlPlusSession.h"
#include "likelihood/DnamlRun.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <numeric>

#include "likelihood/GammaShape.h"
#include "likelihood/ModelTreeText.h"
#include "platform/Progress.h"
#include "util/NumberField.h"
#include "platform/Ui.h"
#include "trees/NHTreeRead.h"
#include "trees/Phylogeny.h"
#include "util/ErrHandler.h"
#include "util/StrUtil.h"
#include "util/mORVAK.h"

namespace DnamlPlus {

using namespace detail;

namespace {

// Every placeholder of the text ("S" + number, counted from 1) becomes the
// sequence name, in one pass: a name that looks like a placeholder stays.
// In trees the names are quoted where tree text needs it; a report gets
// them as they are.
std::string DecodeText(std::string s, const std::vector<std::string> &coded, const std::vector<std::string> &real,
                       bool bTree = true) {
  std::vector<std::string> names(real);
  Phylogeny::DecodeOTUNames(static_cast<int32_t>(std::min(coded.size(), names.size())), s, names, false, -1, "S",
                            bTree);
  return s;
}

std::string Join(const std::vector<std::string> &v) {
  std::string s;
  for (size_t i = 0; i < v.size(); ++i) s += (i ? kCrLf : "") + v[i];
  return s;
}

} // namespace

std::string Session::FinalReport() const { return sReport + kCrLf + kCrLf + kCredit; }

bool Session::Run(const RunInput &in, Progress *progress) {
  sInfo = "Please wait......";
  // Frequencies from the grid, in the order A, C, G, U.
  double sum = 0;
  for (int i = 0; i < 4; ++i) {
    if (!StrUtil::ReadNumber(in.sFreqCell[i], dNucFreq[i]) || dNucFreq[i] < 0) {
      Info("The nucleotide frequencies must be numbers of 0 or more. Please check.");
      sInfo = "Ready.";
      return false;
    }
    sum += dNucFreq[i];
  }
  if (std::fabs(sum - 1) > 0.001) {
    Info("The nucleotide frequencies do not sum up to 1. Please check.");
    sInfo = "Ready.";
    return false;
  }
  const int iPos = std::clamp(in.iModelPos, 0, 6);
  const int iModelCode = iPos <= 4 ? iPos : iPos + 1;
  const std::string sModelName = kModelList[iPos];
  bool bFixAlpha = true;
  double alpha = 0;
  if (in.bVarRate) {
    bFixAlpha = in.bFixAlpha;
    if (!StrUtil::ReadNumber(in.sAlphaText, alpha)) {
      Info("The alpha parameter is not a number.");
      sInfo = "Ready.";
      return false;
    }
    if (alpha < 0) {
      Info("The alpha parameter cannot be smaller than 0");
      sInfo = "Ready.";
      return false;
    }
  }
  const std::int32_t n = tWorkSeq.lNumSeq, L = tWorkSeq.lSeqLen;
  const std::vector<std::string> &coded = tWorkSeq.sSeqName;
  CaptionInput cap;
  cap.sModel = sModelName;
  cap.bClock = in.bClock;
  cap.bGamma = in.bVarRate;
  cap.bQuickAdd = bQuickAdd;
  cap.bGlobal = bGlobal;
  cap.bJumble = bJumble;
  cap.lCrossGlobal = lCrossGlobal;
  cap.lCrossLocal = lCrossLocal;
  cap.iNumTree2Keep = iNumTree2Keep;
  cap.sOutgroup = in.lOutGroup >= 0 && in.lOutGroup < n ? sRealName[in.lOutGroup] : "";

  SearchRequest sr;
  // The search engines read T (some take U for an unknown base).
  sr.sSeq = tWorkSeq.sSeq;
  for (auto &q : sr.sSeq) std::replace(q.begin(), q.end(), 'U', 'T');
  sr.sCodedName = coded;
  sr.n = n;
  sr.L = L;
  sr.bQuickAdd = bQuickAdd;
  sr.bGlobal = bGlobal;
  sr.bJumble = bJumble;
  sr.lCrossGlobal = lCrossGlobal;
  sr.lCrossLocal = lCrossLocal;
  sr.lOutGroup = in.lOutGroup;
  sr.iJumbleSeed = iJumbleSeed;
  sr.dNucFreq = dNucFreq;
  sr.dTTR = dTTR;

  FitRequest fr;
  fr.sSeq = tWorkSeq.sSeq;
  fr.sCodedName = coded;
  fr.iModelCode = iModelCode;
  fr.bClock = in.bClock;
  fr.bFixAlpha = bFixAlpha;
  fr.dAlpha = alpha;
  // The search and the fits hear Cancel: their programs are stopped, and
  // nothing of the run is kept.
  sr.progress = progress;
  if (progress) fr.runner = mMLComposite::CancellableRunner(progress);
  const auto stopIfCancelled = [progress] {
    if (progress && progress->Cancelled())
      ErrHandler::Raise(ErrHandler::errCancel, "DnamlPlus", "Cancelled by the user.");
  };

  auto finish = [&] {
    sReport += std::string(kCrLf) + mORVAK::sCitation + kCrLf;
    bDone = true;
    sInfo = "Ready.";
    return true;
  };
  auto fail = [&](const std::string &sWhy) {
    Info(sWhy);
    sInfo = "Ready.";
    return false;
  };

  if (bResample) {
    // Read exactly: "3.5" is no count and 1e12 no number of resamples to
    // cast into 32 bits.
    if (const std::string why =
            NumberField::ReadWhole(in.sNumResample, "The number of resamples", std::int32_t{2},
                                   DnamlRun::kMaxNumResample, lNumResample);
        !why.empty())
      return fail("You have chosen bootstrapping. " + why);
    if (!ResampleSlot()) return fail(kNotAvailable);
    const SearchResult res = ResampleSlot()(sr, bBootstrap, lNumResample, progress);
    if (!res.bOk || res.sTrees.empty())
      return fail("The resampling run failed: " + (res.sError.empty() ? std::string("no tree came back.") : res.sError));
    const std::string sTree = DecodeText(res.sTrees[0], coded, sRealName);
    if (svc_.plotTree) svc_.plotTree(2, sTree);
    cap.iCourse = 3;
    cap.lNumResample = lNumResample;
    cap.bBootstrap = bBootstrap;
    // Supports as node labels and no branch lengths, as the distance
    // bootstrap writes its consensus; the tree window shows sTree.
    sReport = StrUtil::WrapText(Caption(cap), 80) + kCrLf + "Consensus tree:" + Phylogeny::SupportsAsNodeLabels(sTree) +
              kCrLf;
    return finish();
  }

  if (iRunMode == 1) {
    if (sUserTree.empty()) return fail("There is no user tree to evaluate. Choose a tree file first.");
    fr.sTrees = sUserTree;
    fr.dKappa = dTTR;
    fr.bGetAnc = in.bGetAncChecked;
    fr.bUseBranch = in.bUseBranchChecked;
    // baseml keeps a negative length as a negative time: such branches of
    // a distance tree are fitted as 0, and the report names them.
    std::string sLengthNote;
    if (fr.bUseBranch) {
      std::map<std::string, std::string> toReal;
      for (size_t k = 0; k < coded.size() && k < sRealName.size(); ++k) toReal[coded[k]] = sRealName[k];
      for (size_t t = 0; t < fr.sTrees.size(); ++t) {
        std::vector<ModelTreeText::NegativeBranch> neg;
        fr.sTrees[t] = ModelTreeText::ZeroNegativeLengths(fr.sTrees[t], neg);
        const std::string sWhich = fr.sTrees.size() == 1 ? "the tree" : "user tree " + std::to_string(t + 1);
        if (!neg.empty())
          sLengthNote += StrUtil::WrapText(ModelTreeText::NegativeLengthNote(neg, sWhich, toReal), 80) + kCrLf;
      }
    }
    const FitResult res = svc_.fit(fr, "");
    stopIfCancelled();
    if (!res.bOk) return fail(res.sError);
    if (fr.bGetAnc) {
      // The extant and reconstructed sequences become the buffer.
      tAncestral = SeqData();
      for (const auto &a : res.ancestral) {
        tAncestral.sSeq.push_back(a.sSeq);
        std::string name = a.sName;
        const auto it = std::find(coded.begin(), coded.end(), a.sName);
        if (it != coded.end()) name = sRealName[it - coded.begin()];
        tAncestral.sSeqName.push_back(name);
      }
      tAncestral.lNumSeq = static_cast<std::int32_t>(tAncestral.sSeq.size());
      tAncestral.lSeqLen = tAncestral.lNumSeq ? static_cast<std::int32_t>(tAncestral.sSeq[0].size()) : 0;
      tAncestral.bAligned = true;
      tAncestral.bIsDNA = true;
      tAncestral.sSeqType = tWorkSeq.sSeqType;
      bGetAnc = true;
      sReport.clear();
      return finish();
    }
    if (!bFixAlpha && alpha != 0 && res.bAlphaEstimated) dAlpha = res.dAlpha;
    std::vector<std::string> trees;
    for (const auto &t : res.sFittedTrees) trees.push_back(DecodeText(t, coded, sRealName));
    std::string table;
    const auto nTree = static_cast<std::int32_t>(trees.size());
    if (nTree > 1) {
      if (Ui::MsgBox("Tree " + std::to_string(res.lBestTree + 1) + " is the best. Display the best tree?",
                     Ui::vbYesNo | Ui::vbQuestion) == Ui::vbYes &&
          svc_.plotTree)
        svc_.plotTree(0, trees[res.lBestTree]);
    } else {
      table = SitePatternTable(res.dSiteLnL, res.dPatCount, res.P, 1, res.dTreeLnL);
      if (svc_.plotTree) svc_.plotTree(0, trees[0]);
    }
    const std::string sBody = Join(trees) + kCrLf + kCrLf + DecodeText(res.sReport, coded, sRealName, false) + table;
    cap.iCourse = 1;
    cap.lNumTree = nTree;
    cap.bUseBranch = in.bUseBranchChecked;
    sReport = StrUtil::WrapText(Caption(cap), 80) + kCrLf + sLengthNote + kCrLf + sBody + kCrLf +
              (nTree > 1 ? std::string(kRefKH) + kCrLf + kCrLf + kRefSH : std::string()) + kCrLf;
    return finish();
  }

  // A search (mode 0) or a search from a partial tree (mode 2), then a fit.
  std::vector<std::string> trees;
  std::vector<double> lnl;
  std::int32_t lKeep = std::max<std::int32_t>(iNumTree2Keep, 10);
  if (iRunMode == 0 && n == 3) {
    trees = {"(" + coded[0] + "," + coded[1] + "," + coded[2] + ");"};
    lnl = {0};
    sTreeText = trees[0];
  } else {
    if (iRunMode == 0 && n == 4 && lKeep > 3) lKeep = 3;
    if (iRunMode == 2) {
      if (sUserTree.empty()) return fail("There is no partial tree to start from.");
      sr.sStartTree = sUserTree[0];
    }
    if (!SearchSlot()) return fail(kNotAvailable);
    sr.lKeep = lKeep;
    const SearchResult res = SearchSlot()(sr);
    stopIfCancelled();
    if (!res.bOk || res.sTrees.empty())
      return fail("The tree search failed: " + (res.sError.empty() ? std::string("no tree came back.") : res.sError));
    trees = res.sTrees;
    lnl = res.dLnL;
    lnl.resize(trees.size(), 0.0);
    // Best first.
    std::vector<size_t> order(trees.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return lnl[a] > lnl[b]; });
    std::vector<std::string> sorted;
    for (size_t i : order) sorted.push_back(trees[i]);
    trees = sorted;
    if (iRunMode == 2 && static_cast<std::int32_t>(trees.size()) > iNumTree2Keep) trees.resize(iNumTree2Keep);
    // The search keeps at least ten trees and all of them are fitted and
    // listed: the caption says how many there are, not the smaller number
    // asked for.
    cap.iNumTree2Keep = static_cast<std::int32_t>(trees.size());
  }
  if (in.bClock) {
    // A clock needs rooted trees: the three rootings of every tree.
    std::vector<std::string> rooted;
    for (const auto &t : trees) {
      std::string sOut;
      NHTreeRead::GetRootRearrangements(t, coded, n, sOut);
      for (auto &r : ModelTreeText::SplitTrees(sOut)) rooted.push_back(r);
    }
    trees = rooted;
  }
  if (iModelCode == 4) dTTR = 2 * dTTR + 1;
  fr.sTrees = trees;
  fr.dKappa = dTTR;
  fr.bUseBranch = false;
  const FitResult res = svc_.fit(fr, "");
  stopIfCancelled();
  if (!res.bOk) return fail(res.sError);
  if (!bFixAlpha && alpha != 0 && res.bAlphaEstimated) dAlpha = res.dAlpha;
  std::vector<std::string> fitted;
  for (const auto &t : res.sFittedTrees) fitted.push_back(DecodeText(t, coded, sRealName));
  if (svc_.plotTree && res.lBestTree < static_cast<std::int32_t>(fitted.size()))
    svc_.plotTree(0, fitted[res.lBestTree]);
  const std::string table =
      in.bDetailedOut ? SitePatternTable(res.dSiteLnL, res.dPatCount, res.P,
                                         static_cast<std::int32_t>(res.dTreeLnL.size()), res.dTreeLnL)
                      : std::string();
  const std::string sBody = Join(fitted) + kCrLf + kCrLf + DecodeText(res.sReport, coded, sRealName, false) + kCrLf +
                            kCrLf + table;
  cap.iCourse = iRunMode == 2 ? 2 : 0;
  sReport = StrUtil::WrapText(Caption(cap), 80) + kCrLf + kCrLf + sBody + kCrLf + kCrLf;
  return finish();
}

} // namespace DnamlPlus
