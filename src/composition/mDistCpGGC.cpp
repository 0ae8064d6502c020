#include "composition/mDistCpGGC.h"

#include "composition/NucCompCommon.h"
#include "distance/NucDiff.h"
#include "distance/mGenDist.h"
#include "numeric/StatDescriptive.h"
#include "platform/Progress.h"
#include "platform/Ui.h"
#include "seqdata/ShellPort.h"
#include "util/CancelProgress.h"
#include "util/FileUtil.h"
#include "util/StrUtil.h"

#include <algorithm>
#include <cmath>

namespace NucComp {

CpGGC SeqCpGGC(const std::string &sSeq, int32_t L) {
  CpGGC r;
  std::string s;
  s.reserve(sSeq.size());
  for (char c : sSeq)
    if (c != '-') s += c;
  if (s.empty()) return r;
  std::array<double, 4> n{};
  NucDiff::Table4 di{};
  NucDiff::GetSeqNucFreq(s, n, &di); // A, C, G, U
  const double total = n[0] + n[1] + n[2] + n[3];
  r.bGC = total > 0;
  if (r.bGC) r.dGC = 100 * (n[1] + n[2]) / total;
  r.bICpG = n[1] * n[2] > 0;
  if (r.bICpG) r.dICpG = L * di[1][2] / (n[1] * n[2]);
  return r;
}

namespace {

std::string PairLabelWidthNames(const std::vector<std::string> &names, int32_t n, int &w) {
  size_t l1 = 0, l2 = 0;
  for (int32_t i = 0; i < n; ++i) {
    const size_t l = names[static_cast<size_t>(i)].size();
    if (l > l1) {
      l2 = l1;
      l1 = l;
    } else if (l > l2) {
      l2 = l;
    }
  }
  if (l2 == 0) l2 = l1;
  w = static_cast<int>(l1 + l2 + 2);
  return {};
}

void CorrelRow(std::string &s, const char *sLabel, const std::vector<double> &x, const std::vector<double> &y,
               Progress &progress) {
  double r = 0, meanR = 0, se = 0;
  const auto k = static_cast<int32_t>(x.size());
  s += sLabel;
  if (k < 2) {
    for (int w : {12, 12, 11, 12, 12}) s += StrUtil::PadStr(kNA, w, false);
    s += kCrLf;
    return;
  }
  StatDescriptive::CorrelBootstrap(x, y, k, 100, r, meanR, se, &progress);
  s += StrUtil::FormatNumWidth(r, 12, 8) + StrUtil::FormatNumWidth(meanR, 12, 8) + StrUtil::FormatNumWidth(se, 11, 8) +
       StrUtil::FormatNumWidth(r - 1.96 * se, 12, 8) + StrUtil::FormatNumWidth(r + 1.96 * se, 12, 8) + kCrLf;
}

} // namespace

std::string DistCpGGCReport(const SeqData &seq, const std::string &sCurFile, Progress &progress) {
  const int32_t n = seq.lNumSeq, L = seq.lSeqLen;
  std::vector<CpGGC> comp(static_cast<size_t>(n));
  progress.SetRange(0, n);
  for (int32_t i = 0; i < n; ++i) {
    comp[static_cast<size_t>(i)] = SeqCpGGC(seq.sSeq[static_cast<size_t>(i)], L);
    progress.SetValue(i);
  }
  const bool bNumbers = n > kMaxSeqsOnScreen;
  int w = 10;
  if (!bNumbers) PairLabelWidthNames(seq.sSeqName, n, w);

  std::vector<double> tn93;
  mGenDist::GetTN93Dist(seq.sSeq, n, L, tn93, 0.0, true, &progress, true);
  std::string s = "Output from pairwise comparisons for sequences in file:" + sCurFile + kCrLf + kCrLf;
  s += StrUtil::PadStr("Pair", w, true) + "        TN93    D_ICpG     D_GC%" + kCrLf;
  const int64_t nPairs = static_cast<int64_t>(n) * (n - 1) / 2;
  s.reserve(s.size() + static_cast<size_t>(nPairs) * static_cast<size_t>(w + 34) + 400);
  progress.SetRange(0, nPairs);
  std::vector<double> xC, yC, xG, yG; // defined pairs of each correlation
  int64_t p = 0;
  for (int32_t a = 1; a < n; ++a)
    for (int32_t b = 0; b < a; ++b, ++p) {
      const auto &ca = comp[static_cast<size_t>(a)], &cb = comp[static_cast<size_t>(b)];
      const std::string label = bNumbers ? std::to_string(a) + "~" + std::to_string(b)
                                         : seq.sSeqName[static_cast<size_t>(a)] + "~" + seq.sSeqName[static_cast<size_t>(b)];
      const double d = tn93[static_cast<size_t>(p)];
      const bool bC = ca.bICpG && cb.bICpG, bG = ca.bGC && cb.bGC;
      const double dC = std::fabs(ca.dICpG - cb.dICpG), dG = std::fabs(ca.dGC - cb.dGC);
      s += StrUtil::PadStr(label, w, true) + StrUtil::FormatNumWidth(d, 12, 8) + NumOrNA(dC, 10, 5, bC) +
           NumOrNA(dG, 10, 5, bG) + kCrLf;
      if (bC) {
        xC.push_back(d);
        yC.push_back(dC);
      }
      if (bG) {
        xG.push_back(d);
        yG.push_back(dG);
      }
      progress.SetValue(p + 1);
    }
  if (n > 3) {
    s += std::string(kCrLf) + kCrLf + "              Pearson_r   BootMeanR         SE       95%LL       95%UL" + kCrLf;
    CorrelRow(s, "TN93~D_ICpG", xC, yC, progress);
    CorrelRow(s, "TN93~D_GC% ", xG, yG, progress);
    if (xC.size() < static_cast<size_t>(nPairs))
      s += std::string("D_ICpG is NA for sequences without C or G; those pairs are left out of the correlation.") + kCrLf;
  }
  progress.SetValue(0);
  return s;
}

void AnaNucDiffSimpleCommand(const SeqData &seq, ShellPort &shell, const std::string &sCurFile) {
  if (!seq.bAligned) {
    Ui::MsgBox(kMsgNotAligned, Ui::vbInformation);
    return;
  }
  if (seq.sSeqType == "AA") {
    Ui::MsgBox("The sequences are AA. Operation aborted.", Ui::vbInformation);
    return;
  }
  if (seq.lNumSeq < 2) {
    Ui::MsgBox(kMsgNeedTwoSeqs, Ui::vbInformation);
    return;
  }
  // All pairs of many sequences take a while: Cancel stops the run with
  // the report as it was.
  CancelOnValue progress(shell.ProgressBar());
  std::string sReport = DistCpGGCReport(seq, sCurFile, progress);
  if (seq.lNumSeq <= kMaxSeqsOnScreen) {
    shell.SetDisplayText(sReport);
    return;
  }
  // Too long for the panel: offered for saving.
  std::string sShow = sReport;
  for (int attempt = 0; attempt < 2; ++attempt) {
    const std::string sPath = FileUtil::GetFileNameDlg("Save to", "txt,out", 2, "", "");
    // A write that fails names the file, says why and keeps the old one;
    // Cancel counts as no file chosen.
    if (!sPath.empty() && ErrHandler::SaveStep(sPath, [&] { FileUtil::WriteTextFile(sPath, ToLF(sReport)); })) {
      sShow = "Output has been saved to " + sPath;
      break;
    }
    if (attempt == 0 && Ui::MsgBox("All results will be lost if you do not save it. Are you sure that you do not need "
                                   "the result?",
                                   Ui::vbYesNo + Ui::vbQuestion) == Ui::vbYes) {
      sShow = "User cancelled output.";
      break;
    }
  }
  shell.SetDisplayText(sShow);
}

} // namespace NucComp
