#include "treebuild/DistTreeDispatch.h"

#include "distance/DistTwoSeq.h"
#include "platform/Ui.h"
#include "treebuild/DistTreeInternal.h"
#include "trees/FigureText.h"
#include "util/ErrHandler.h"
#include "util/NumberField.h"
#include "util/StrUtil.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>

namespace DistTree {

namespace {

constexpr const char *kCrLf = "\r\n";

// A box the run reads: the whole text one number in the box's range, or
// the refusal shown in words (false).
bool Refused(const std::string &sWhy, const char *sTitle = "ORVAK") {
  if (sWhy.empty())
    return false;
  Ui::MsgBox(sWhy, Ui::vbExclamation, sTitle);
  return true;
}

// A box the run does not read (its choice is off): its number when it holds
// one in range, else the value given.
template <class T> T Unread(const std::string &sText, T fallback, T lMin, T lMax) {
  double d = 0;
  if (StrUtil::ReadNumber(sText, d) && d >= static_cast<double>(lMin) && d <= static_cast<double>(lMax) &&
      (std::is_floating_point_v<T> || d == std::floor(d)))
    return static_cast<T>(d);
  return fallback;
}

bool Resampling(const Request &req, const Controls &c) { return req.iReqKind <= kCod && c.chkResample == 1; }

bool RunTwoSeq(RunContext &ctx) {
  const Request &req = ctx.req;
  DistTwoSeq::TwoSeqInput in;
  in.Nuc0AA1Cod2 = req.iReqKind;
  in.sSeq = req.tReqSeq.vSeqByte;
  in.sSeqName = req.tReqSeq.sSeqName;
  in.lSeqLen = req.tReqSeq.lSeqLen;
  in.iDistInd = ctx.dist.iDistIndex;
  in.sDistName = ctx.dist.sDistName;
  in.dAlpha = ctx.dist.dAlpha;
  in.dKsKaWeight = ctx.dist.dKsKaWeight;
  in.bExcludeQ = ctx.dist.bExcludeAmbi;
  in.iResampleKind = ctx.resample.iResampleKind;
  in.lNumSet = ctx.resample.lNumResample;
  return DistTwoSeq::RunDistTwoSeq(in, ctx.res.sResultOut);
}

} // namespace

Check FillChoices(const Request &req, const Controls &c, TreeMethodData &m, DistParamData &dist,
                  ResampleData &rs) {
  const bool bSeq = req.iReqKind <= kCod;
  if (req.bReqUnaligned && (req.iReqKind == kNuc || req.iReqKind == kCod) && c.iNucAADis != 6 &&
      c.iNucAADis != 10 && c.iNucAADis != 11) {
    Ui::MsgBox("Please choose a valid distance", Ui::vbInformation);
    return Check::FocusDistance;
  }
  m = TreeMethodData{};
  m.lOutgroup = c.iOutgroup;
  m.iMethod = c.iMethod;
  m.sMethod = MethodName(c.iMethod);
  switch (c.iMethod) {
  case kNJ: m.bNJJumble = c.chkJumble != 0; break;
  case kFastME:
    m.lInitialTree = c.iInitialTree;
    m.lBranchSwap = c.chkBranchSwap;
    m.lTreeEval = c.iTreeEval;
    break;
  case kFitch:
    m.bFitchUserTree = c.chkFitchUserTree == 1;
    m.bFitchGlobal = c.chkGlobal == 1;
    m.bFitchJumble = c.chkJumble == 1;
    if (m.bFitchJumble) {
      std::int32_t v = 0;
      if (Refused(NumberField::ReadWhole(c.txtNumJumble, "The number of times to jumble", 1, kMaxNumJumble, v)))
        return Check::FocusNumJumble;
      m.iNumJumble = static_cast<std::int16_t>(v);
    } else {
      m.iNumJumble = static_cast<std::int16_t>(Unread<std::int32_t>(c.txtNumJumble, 0, 0, kMaxNumJumble));
    }
    break;
  default: m.bUPGMAJumble = c.chkJumble != 0; break;
  }

  rs = ResampleData{};
  if (bSeq && Resampling(req, c)) {
    if (req.bReqMultSet) {
      Ui::MsgBox("Resampling is not available for several data sets. Please uncheck 'Resample (bootstrap, "
                 "jackknife)'.",
                 Ui::vbInformation, "Info");
      return Check::FocusNumSet;
    }
    rs.iResampleKind = c.optBootstrap ? 1 : 2;
    // "1e3" is 1000 data sets; "2.5", "abc" or a count past the range is
    // refused in words, never rounded, cut to its first digits or wrapped.
    const std::string sWhy =
        NumberField::ReadWhole(c.txtNumSet, "The number of data sets", 2, kMaxNumResample, rs.lNumResample);
    if (!sWhy.empty()) {
      Ui::MsgBox("You have chosen to output resampling statistics, but the number of data sets is not specified "
                 "in the text box. " + sWhy,
                 Ui::vbInformation, "Info");
      rs = ResampleData{};
      return Check::FocusNumSet;
    }
    rs.bOutDistMat = c.chkOutDis == 1;
  }

  dist = DistParamData{};
  if (bSeq) {
    dist.bExcludeAmbi = c.chkExcludeAmbiN == 1;
    const bool bCodList = req.iReqKind == kCod && !req.bReqUnaligned;
    // The alpha box shows for the two gamma distances, the weight box for
    // Li93Weighted: only a box shown is read strictly.
    if (req.iReqKind == kNuc) {
      if (c.sNucAADis == "F84" || c.sNucAADis == "TN93") {
        if (Refused(NumberField::ReadReal(c.txtAlpha, "The alpha parameter (0 for no gamma)", 0, kMaxAlpha,
                                          dist.dAlpha)))
          return Check::FocusAlpha;
      } else {
        dist.dAlpha = Unread<double>(c.txtAlpha, 0, 0, kMaxAlpha);
      }
    }
    if (req.iReqKind == kCod) {
      if (bCodList && c.iCodDis == 2) {
        if (Refused(NumberField::ReadReal(c.txtKsKaWt, "The Ks/Ka weight", 0, 1, dist.dKsKaWeight)))
          return Check::FocusKsKaWt;
      } else {
        dist.dKsKaWeight = Unread<double>(c.txtKsKaWt, 0.5, 0, 1);
      }
    }
    dist.iDistIndex = static_cast<std::int16_t>(bCodList ? c.iCodDis : c.iNucAADis);
    dist.sDistName = bCodList ? c.sCodDis : c.sNucAADis;
  }
  return Check::Ok;
}

RunKind SelectRun(const Request &req, const ResampleData &rs, const UserTreeStore &trees) {
  if (req.iReqKind == kStruct)
    return req.lReqNumStruct == 2 ? RunKind::StructTwoSeq : RunKind::StructTree;
  if (req.iReqKind == kMat) {
    if (req.dReqMat.size() > 1)
      return RunKind::MultMatConsensus;
    return trees.lNumUserTree > 1 ? RunKind::UserTreesMat : RunKind::OneMatTree;
  }
  if (!req.bReqMultSet && req.tReqSeq.lNumOTU == 2)
    return req.bReqUnaligned ? RunKind::TwoSeqUnaligned : RunKind::TwoSeqDist;
  if (rs.iResampleKind != 0)
    return req.bReqUnaligned ? RunKind::ResampleUnaligned : RunKind::ResampleAligned;
  if (trees.lNumUserTree > 1)
    return RunKind::UserTreesSeq;
  return req.bReqMultSet ? RunKind::MultSetTrees : RunKind::OneTree;
}

void RunChosen(RunKind kind, RunContext &ctx, const Controls &c) {
  Result &res = ctx.res;
  try {
    if (kind == RunKind::TwoSeqUnaligned) {
      Ui::MsgBox("Two unaligned sequences have no distance analysis of their own: align them first (Alignment | "
                 "MAFFT, MUSCLE or Multiple alignment), then run the distance method on the aligned pair.",
                 Ui::vbInformation);
      res.iResultStatus = kCancelled;
      return;
    }
    res.iResultStatus = kError;
    const bool ok = CallRun(kind, ctx);
    if (ok && kind == RunKind::MultSetTrees && c.chkOutTreeLen == 1)
      res.sResultOut += std::string(kCrLf) + kCrLf + TreeLengthTable(ctx.dTreeLen, ctx.req.sReqFile);
    res.iResultStatus = ok ? kDone : kError;
  } catch (const OrvakError &e) {
    if (e.Number != kErrCancel)
      throw;
    res.iResultStatus = kCancelled;
  }
}

std::string TreeLengthTable(const std::vector<double> &dLen, const std::vector<std::string> &sFiles) {
  std::string s = "Tree length (sum of branch lengths)" + std::string(kCrLf);
  std::size_t w = 0;
  for (const auto &f : sFiles)
    w = std::max(w, f.size());
  // One column in one form: 6 decimals, or the exponent form for all where
  // those would show a length with fewer than three digits.
  // A data set that gave no tree has no length (NaN): its row says so.
  std::vector<double> have;
  for (double d : dLen)
    if (!std::isnan(d))
      have.push_back(d);
  const std::vector<std::string> fig = FigureText::Figures(have, 6, 3);
  std::size_t j = 0;
  for (std::size_t i = 0; i < dLen.size(); ++i) {
    s += StrUtil::PadStr("Tree" + std::to_string(i + 1), 8, true);
    if (!sFiles.empty())
      s += StrUtil::PadStr(i < sFiles.size() ? sFiles[i] : std::string(), static_cast<int>(w + 1), true);
    s += FigureText::Cell(std::isnan(dLen[i]) ? std::string("no tree") : fig[j++], 10) + kCrLf;
  }
  return s;
}

bool BuiltInRun(RunKind kind) {
  return kind == RunKind::OneTree || kind == RunKind::ResampleAligned || kind == RunKind::TwoSeqDist;
}

bool RunBuiltIn(RunKind kind, RunContext &ctx) {
  switch (kind) {
  case RunKind::OneTree: {
    double dTTR = 0;
    return RunOneTree(ctx.req, ctx.method, ctx.dist, ctx.trees, ctx.req.tReqSeq, ctx.req.bReqTreeOnly, ctx.res,
                      ctx.pb, dTTR);
  }
  case RunKind::ResampleAligned:
    return RunResampleAligned(ctx.req, ctx.method, ctx.resample, ctx.dist, ctx.trees, ctx.req.tReqSeq, ctx.res,
                              ctx.pb);
  case RunKind::TwoSeqDist: return RunTwoSeq(ctx);
  default: return false;
  }
}

} // namespace DistTree
