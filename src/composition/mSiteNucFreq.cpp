#include "composition/mSiteNucFreq.h"

#include "composition/NucCompCommon.h"
#include "platform/GraphPort.h"
#include "platform/Progress.h"
#include "platform/Ui.h"
#include "seqdata/ShellPort.h"
#include "util/ErrHandler.h"
#include "util/StrUtil.h"

#include <algorithm>
#include <cmath>

namespace SeqUtilDepend {

using NucComp::kCrLf;

namespace {

// The column heads A G C and T for DNA, U otherwise.
std::string BaseHeads(bool bIsDNA) {
  return std::string("       A       G       C       ") + (bIsDNA ? "T" : "U");
}

} // namespace

void SiteNucFreqEntropy(const std::vector<std::string> &sSeq, int32_t lNumSeq, int32_t lSeqLen, FreqMatrix &Freq,
                        std::string &sOut, Progress &progress, bool bIsDNA) {
  if (lNumSeq < 0 || lSeqLen < 0 || static_cast<size_t>(lNumSeq) > sSeq.size())
    ErrHandler::Raise(ErrHandler::errSubscript, "SiteNucFreqEntropy");
  Freq.assign(static_cast<size_t>(lSeqLen), std::vector<double>(5, 0.0));
  progress.SetRange(0, lNumSeq);
  for (int32_t i = 0; i < lNumSeq; ++i) {
    const std::string &s = sSeq[static_cast<size_t>(i)];
    if (s.size() < static_cast<size_t>(lSeqLen)) ErrHandler::Raise(ErrHandler::errSubscript, "SiteNucFreqEntropy");
    for (int32_t j = 0; j < lSeqLen; ++j) Freq[static_cast<size_t>(j)][static_cast<size_t>(NucComp::BaseCode5(s[j]))] += 1;
    progress.SetValue(i);
  }
  progress.SetValue(0);
  sOut = std::string("Site-specific nucleotide frequency distribution") + kCrLf;
  sOut += NucComp::Rule('=', 49);
  sOut += " Site" + BaseHeads(bIsDNA) + "  Entropy" + kCrLf;
  sOut += NucComp::Rule('-', 49);
  sOut.reserve(sOut.size() + static_cast<size_t>(lSeqLen) * 51 + 60);
  for (int32_t j = 0; j < lSeqLen; ++j) {
    auto &f = Freq[static_cast<size_t>(j)];
    const double N = lNumSeq - f[4];
    double H = 0;
    if (N > 0) {
      double sum = 0;
      for (int b = 0; b < 4; ++b)
        if (f[b] > 0) sum += f[b] * std::log2(f[b]);
      H = std::log2(N) - sum / N;
      for (int b = 0; b < 4; ++b) f[b] = f[b] * 100 / N;
    }
    sOut += StrUtil::FormatNumWidth(j + 1, 5, 0);
    for (int b : {0, 2, 1, 3}) sOut += NucComp::NumOrNA(f[b], 8, 3, N > 0);
    sOut += NucComp::NumOrNA(H, 9, 5, N > 0);
    sOut += kCrLf;
  }
  sOut += NucComp::Rule('=', 49);
}

void SiteNucFreqFromEnd(const std::vector<std::string> &sSeq, int32_t lNumSeq, FreqMatrix &Freq, std::string &sOut,
                        Progress &progress, bool bIsDNA) {
  if (lNumSeq < 0 || static_cast<size_t>(lNumSeq) > sSeq.size())
    ErrHandler::Raise(ErrHandler::errSubscript, "SiteNucFreqFromEnd");
  size_t m = 0;
  for (int32_t i = 0; i < lNumSeq; ++i) m = std::max(m, sSeq[static_cast<size_t>(i)].size());
  Freq.assign(m, std::vector<double>(5, 0.0));
  progress.SetRange(0, lNumSeq);
  for (int32_t i = 0; i < lNumSeq; ++i) {
    const std::string &s = sSeq[static_cast<size_t>(i)];
    for (size_t d = 0; d < s.size(); ++d) {
      const int c = NucComp::BaseCode5(s[s.size() - 1 - d]);
      if (c < 4) Freq[d][static_cast<size_t>(c)] += 1;
    }
    progress.SetValue(i);
  }
  progress.SetValue(0);
  sOut = std::string("Site-specific nucleotide frequency distribution (counted from the end)") + kCrLf;
  sOut += NucComp::Rule('=', 48);
  sOut += " Site" + BaseHeads(bIsDNA) + "        Sum" + kCrLf;
  sOut += NucComp::Rule('-', 48);
  for (size_t d = 0; d < m; ++d) {
    const auto &f = Freq[d];
    sOut += StrUtil::FormatNumWidth(static_cast<double>(d + 1), 5, 0);
    for (int b : {0, 2, 1, 3}) sOut += StrUtil::FormatNumWidth(f[b], 8, 0);
    sOut += StrUtil::FormatNumWidth(f[0] + f[1] + f[2] + f[3], 11, 0);
    sOut += kCrLf;
  }
  sOut += NucComp::Rule('=', 48);
}

} // namespace SeqUtilDepend

namespace NucComp {

void AnaSiteSpecNucFreqCommand(const SeqData &seq, ShellPort &shell) {
  if (seq.lNumSeq < 1) {
    Ui::MsgBox(kMsgNoSequence, Ui::vbInformation);
    return;
  }
  if (RefuseAminoAcids(seq.sSeqType)) return;
  SeqUtilDepend::FreqMatrix freq;
  std::string sOut;
  if (seq.bAligned) {
    SeqUtilDepend::SiteNucFreqEntropy(seq.sSeq, seq.lNumSeq, seq.lSeqLen, freq, sOut, shell.ProgressBar(),
                                      seq.bIsDNA);
    shell.SetDisplayText(sOut);
    if (Ui::MsgBox("Graphic output?", Ui::vbYesNo + Ui::vbQuestion) != Ui::vbYes) return;
    std::vector<double> x(static_cast<size_t>(seq.lSeqLen));
    for (int32_t j = 0; j < seq.lSeqLen; ++j) x[static_cast<size_t>(j)] = j + 1;
    // The series are the columns A, C, G, T (U) of the frequency matrix.
    GraphPort::DrawGraph(x, freq, seq.lSeqLen, 4, "Site", "Nuc. Freq.", 8, {"A", "C", "G", seq.bIsDNA ? "T" : "U"},
                         false, false, {}, 0);
    return;
  }
  if (Ui::MsgBox("This function is for site-specific nucleotide frequencies from the 3' end. Proceed?",
                 Ui::vbYesNo + Ui::vbQuestion) != Ui::vbYes)
    return;
  SeqUtilDepend::SiteNucFreqFromEnd(seq.sSeq, seq.lNumSeq, freq, sOut, shell.ProgressBar(), seq.bIsDNA);
  shell.SetDisplayText(sOut);
}

} // namespace NucComp
