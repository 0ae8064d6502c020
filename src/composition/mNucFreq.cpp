#include "composition/mNucFreq.h"

#include "composition/NucCompCommon.h"
#include "distance/NucFreq.h"
#include "numeric/PrintUtil.h"
#include "numeric/StatDistr.h"
#include "platform/GraphPort.h"
#include "platform/Progress.h"
#include "platform/Ui.h"
#include "seqdata/ShellPort.h"
#include "util/FileUtil.h"
#include "util/StrUtil.h"
#include "util/mORVAK.h"

#include <charconv>
#include <cmath>

namespace mNucFreq {

using NucComp::kCrLf;

Counts CountSeqs(const std::vector<std::string> &sSeq, bool bAmbig, bool bDinuc, Progress *progress) {
  Counts c;
  c.n = static_cast<int32_t>(sSeq.size());
  // A sequence holding none of the fifteen symbols would stop the counting
  // with a division by zero; it has nothing to count, so it goes in empty.
  std::vector<std::string> work(sSeq.size());
  for (size_t i = 0; i < sSeq.size(); ++i)
    if (sSeq[i].find_first_of(NucFreq::kSymbols) != std::string::npos) work[i] = sSeq[i];
  NucFreq::NucDinucCounts out;
  NucFreq::CountNucDinuc(work, c.n, bAmbig, bDinuc, out, progress);
  if (progress) progress->SetValue(0);
  const auto un = static_cast<size_t>(c.n);
  c.nuc.assign(un, {});
  c.total.assign(un, 0.0);
  c.gc.assign(un, 0.0);
  c.gt.assign(un, 0.0);
  c.dinuc.assign(un, {});
  c.dinucTotal.assign(un, 0.0);
  c.ambig.assign(un, {});
  for (size_t s = 0; s < un; ++s) {
    if (work[s].empty()) continue;
    for (int b = 0; b < 4; ++b) c.nuc[s][b] = out.BaseCounts[s][b];
    c.total[s] = out.BaseTotals[s];
    c.gc[s] = out.GCPercent[s];
    c.gt[s] = out.GTPercent[s];
    if (bDinuc)
      for (int k = 0; k < 16; ++k) {
        c.dinuc[s][k] = out.DinucBySeq[s][k];
        c.dinucTotal[s] += out.DinucBySeq[s][k];
      }
    if (bAmbig)
      for (int k = 0; k < 15; ++k) c.ambig[s][k] = out.SymbolCounts[s][k];
  }
  return c;
}

int NmerLength(const std::string &sText) {
  size_t p = sText.find_first_not_of(' ');
  if (p == std::string::npos) return 0;
  double v = 0;
  const char *b = sText.data() + p, *e = sText.data() + sText.size();
  if (*b == '+') ++b;
  const auto r = std::from_chars(b, e, v, std::chars_format::fixed);
  if (r.ec != std::errc() || !std::isfinite(v) || std::fabs(v) > 1e6) return 0;
  return static_cast<int>(std::nearbyint(v)); // default rounding: halves to even
}

std::string Summary(const Counts &c, bool bDinuc, std::array<double, 4> &PooledProp, bool &bPooledDefined) {
  std::array<double, 4> pooled{};
  std::array<double, 16> pooledDi{};
  double diTotal = 0, gcSum = 0, gtSum = 0;
  for (int32_t s = 0; s < c.n; ++s) {
    for (int b = 0; b < 4; ++b) pooled[b] += c.nuc[s][b];
    if (bDinuc) {
      for (int k = 0; k < 16; ++k) pooledDi[k] += c.dinuc[s][k];
      diTotal += c.dinucTotal[s];
    }
    gcSum += c.gc[s];
    gtSum += c.gt[s];
  }
  const double total = pooled[0] + pooled[1] + pooled[2] + pooled[3];
  bPooledDefined = total > 0;
  for (int b = 0; b < 4; ++b) PooledProp[b] = bPooledDefined ? pooled[b] / total : 0.0;

  std::string s = std::string("Summary output:") + kCrLf;
  s += std::string("Nuc              A             C             G             T") + kCrLf;
  s += "ObsN";
  for (int b = 0; b < 4; ++b) s += StrUtil::FormatNumWidth(pooled[b], 14, 0);
  s += kCrLf;
  s += "Prop";
  for (int b = 0; b < 4; ++b) s += NucComp::NumOrNA(PooledProp[b], 14, 4, bPooledDefined);
  s += kCrLf;
  s += kCrLf;
  const bool bAny = c.n > 0;
  s += "GC% = " + (bAny ? StrUtil::FormatDecimals(gcSum / c.n, 4) : std::string(NucComp::kNA)) + kCrLf;
  s += "GT% = " + (bAny ? StrUtil::FormatDecimals(gtSum / c.n, 4) : std::string(NucComp::kNA)) + kCrLf;
  s += kCrLf;
  if (bDinuc) {
    static const char *lab[16] = {"AA", "AC", "AG", "AT", "CA", "CC", "CG", "CT",
                                  "GA", "GC", "GG", "GT", "TA", "TC", "TG", "TT"};
    s += "    ";
    for (const char *l : lab) s += StrUtil::PadStr(l, 12, false);
    s += kCrLf;
    s += "ObsN";
    for (int k = 0; k < 16; ++k) s += StrUtil::FormatNumWidth(pooledDi[k], 12, 0);
    s += kCrLf;
    s += "ExpN";
    double x2 = 0;
    for (int k = 0; k < 16; ++k) {
      const double e = diTotal * PooledProp[k / 4] * PooledProp[k % 4];
      s += NucComp::NumOrNA(e, 12, 2, bPooledDefined);
      if (e > 0) x2 += (pooledDi[k] - e) * (pooledDi[k] - e) / e;
    }
    s += kCrLf;
    s += "Sum = " + StrUtil::FormatGeneral(diTotal) + kCrLf;
    const bool bTest = bPooledDefined && diTotal > 0;
    s += "X2  = " + (bTest ? StrUtil::FormatDecimals(x2, 4) : std::string(NucComp::kNA)) + kCrLf;
    s += (bTest ? PrintUtil::PClause("p  ", StatDistr::ChiSqP(9, x2), 4) : "p   = " + std::string(NucComp::kNA)) +
         kCrLf;
  }
  return s;
}

namespace {

// The report written to disk with LF line ends.
void SaveReport(const std::string &sReport, const std::string &sCurFile) {
  std::string sName = FileUtil::StripFileExt(sCurFile, false);
  sName = sName.substr(0, sName.find('.'));
  const std::string sPath =
      FileUtil::GetFileNameDlg("Save as", "Out", 2, mORVAK::objIni().GetDefaultSaveDir(), sName);
  if (sPath.empty()) return;
  // A write that fails names the file, says why and keeps the old one.
  if (!ErrHandler::SaveStep(sPath, [&] { FileUtil::WriteTextFile(sPath, NucComp::ToLF(sReport) + "\n"); })) return;
  Ui::MsgBox("File has been written as " + sPath, Ui::vbInformation);
}

} // namespace

GoResult Go(const Options &opt, const std::vector<std::string> &sSeq, const std::vector<std::string> &sName,
            bool bIsDNA, const std::string &sCurFile, const std::string &sDate, Progress &progress) {
  GoResult r;
  const auto n = static_cast<int32_t>(sSeq.size());
  if (n == 0) {
    Ui::MsgBox(kMsgChoose, Ui::vbInformation, "Help");
    return r;
  }
  int N = 0;
  if (opt.bNmer) {
    N = NmerLength(opt.sNmer);
    if (N < 3 || N > 5) {
      Ui::MsgBox(N < 3 ? kMsgNmerLow : kMsgNmerHigh, Ui::vbInformation);
      r.bFocusNmer = true;
      return r;
    }
  }
  const bool bDiffNuc = opt.bDiffNuc && n >= 2, bDiffDinuc = opt.bDiffDinuc && n >= 2;
  int nameWidth = 0;
  for (const auto &s : sName) nameWidth = std::max(nameWidth, static_cast<int>(s.size()));
  nameWidth = std::max(nameWidth + 1, 10);

  const Counts c = CountSeqs(sSeq, opt.bKeepAmbiguous, opt.bDinuc, &progress);
  std::array<double, 4> prop{};
  bool bPropDefined = false;
  std::string summary = Summary(c, opt.bDinuc, prop, bPropDefined);
  std::string nmer;
  if (opt.bNmer) nmer = ReportNmerFreq(sSeq, n, N, prop, bPropDefined);

  if (opt.bSummaryOut) {
    r.sReport = summary;
    if (opt.bNmer) r.sReport += std::string(kCrLf) + kCrLf + nmer;
    r.bDone = true;
    return r;
  }
  std::string &s = r.sReport;
  s = "Output from sequences in file " + sCurFile + " on " + sDate + kCrLf + kCrLf;
  s += PartIa(c, sName, nameWidth, opt.bDinuc, bIsDNA, &progress);
  if (bDiffNuc) s += PartIb(c, opt.bDinuc, opt.bYatesNuc);
  if (opt.bDinuc) {
    s += PartIIa(c, sName, nameWidth, bIsDNA, &progress);
    s += PartIIb(c, bDiffDinuc, opt.bYatesDinuc);
  }
  if (opt.bKeepAmbiguous) s += PartIII(c, sName, nameWidth, bIsDNA, &progress);
  s += std::string(kCrLf) + kCrLf + summary;
  if (opt.bNmer) s += std::string(kCrLf) + kCrLf + nmer;
  progress.SetValue(0);
  SaveReport(s, sCurFile);
  if (opt.bGCSeqLen)
    GraphPort::Graph2To3(c.gc, c.total, n, "Percent GC", "Seq. Length", 9, false, false, {});
  r.bDone = true;
  return r;
}

void AnaNucFreqCommand(const SeqData &seq, ShellPort &shell, const DoNucDinucFreqFn &dialog) {
  // Refused with the report kept: the panel is not turned back to the
  // sequences, which would lose a report the user has not saved.
  if (NucComp::RefuseAminoAcids(seq.sSeqType)) return;
  std::string sOut;
  if (dialog(sOut)) shell.SetDisplayText(sOut);
}

} // namespace mNucFreq
