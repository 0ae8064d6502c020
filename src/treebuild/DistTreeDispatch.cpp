#include "treebuild/DistTreeDispatch.h"

#include "distance/DistTwoSeq.h"
#include "formats/ReadText.h"
#include "platform/Ui.h"
#include "treebuild/DistTreeInternal.h"
#include "trees/FigureText.h"
#include "util/ErrHandler.h"
#include "util/StrUtil.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace DistTree {

namespace {

constexpr const char *kCrLf = "\r\n";
constexpr const char *kSource = "cmdDone_Click";

// The nearest whole number of a box's text (its leading number; 0 when it
// has none), in the range of the field it goes to.
template <class Int> Int WholeOf(const std::string &sText) {
  const std::int64_t v = ReadText::ValRound(sText);
  if (v < std::numeric_limits<Int>::min() || v > std::numeric_limits<Int>::max())
    ErrHandler::Raise(ErrHandler::errOverflow, kSource, "The number " + sText + " is too large.");
  return static_cast<Int>(v);
}

// A box that must hold a number and nothing else.
double NumberOf(const std::string &sText, const std::string &sWhat) {
  const std::string_view t = ReadText::Trim(sText);
  double v = 0;
  const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
  if (t.empty() || r.ec != std::errc() || r.ptr != t.data() + t.size())
    ErrHandler::Raise(ErrHandler::errTypeMismatch, kSource, "The " + sWhat + " \"" + sText + "\" is not a number.");
  return v;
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
    m.iNumJumble = WholeOf<std::int16_t>(c.txtNumJumble);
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
    rs.lNumResample = WholeOf<std::int32_t>(c.txtNumSet);
    if (rs.lNumResample < 2) {
      Ui::MsgBox("You have chosen to output resampling statistics, but the number of data sets is not specified "
                 "in the text box.",
                 Ui::vbInformation, "Info");
      rs = ResampleData{};
      return Check::FocusNumSet;
    }
    rs.bOutDistMat = c.chkOutDis == 1;
  }

  dist = DistParamData{};
  if (bSeq) {
    dist.bExcludeAmbi = c.chkExcludeAmbiN == 1;
    if (req.iReqKind == kNuc)
      dist.dAlpha = ReadText::Val(c.txtAlpha);
    if (req.iReqKind == kCod)
      dist.dKsKaWeight = NumberOf(c.txtKsKaWt, "Ks/Ka weight");
    const bool bCodList = req.iReqKind == kCod && !req.bReqUnaligned;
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
