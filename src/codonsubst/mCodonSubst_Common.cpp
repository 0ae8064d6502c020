// Pair labels, the commands of the codon-substitution submenu, the
// classification of codon substitutions and the save offer.
#include "codonsubst/mCodonSubst.h"
#include "codonsubst/mCodonSubst_Internal.h"

#include "numeric/StatDescriptive.h"
#include "platform/Ui.h"
#include "seqdata/CodSeqUtil.h"
#include "seqdata/ShellPort.h"
#include "util/ErrHandler.h"
#include "util/FileUtil.h"
#include "util/StrUtil.h"
#include "util/mORVAK.h"

#include <cstdlib>

namespace mCodonSubst {

namespace {

std::string ZeroPad(std::int64_t v, int iWidth) {
  std::string s = std::to_string(v);
  if (static_cast<int>(s.size()) < iWidth) s.insert(0, static_cast<std::size_t>(iWidth) - s.size(), '0');
  return s;
}

// Whole digits only (no sign, no blanks), as the labels are written.
bool ReadWhole(const std::string &s, std::int32_t &v) {
  if (s.empty() || s.size() > 9) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  v = static_cast<std::int32_t>(std::strtol(s.c_str(), nullptr, 10));
  return true;
}

} // namespace

bool IsCodingType(const std::string &t) { return !(t == "AA" || t == "NonProtein"); }

bool IsRSTorMP(const std::string &sCurFile) {
  const auto dot = sCurFile.rfind('.');
  if (dot == std::string::npos) return false;
  const std::string ext = sCurFile.substr(dot + 1);
  return ext == "RST" || ext == "MP";
}

std::vector<std::string> AllPairLabels(std::int32_t n) {
  if (n < 2) throw OrvakError(9, "MakeSeqPairList", "Subscript out of range");
  const int w = static_cast<int>(std::to_string(n).size());
  std::vector<std::string> v;
  v.reserve(static_cast<std::size_t>(n) * static_cast<std::size_t>(n - 1) / 2);
  for (std::int32_t i = 1; i < n; ++i)
    for (std::int32_t j = i + 1; j <= n; ++j) v.push_back(ZeroPad(i, w) + ".." + ZeroPad(j, w));
  return v;
}

std::int32_t NumExtant(const SeqData &seq) {
  for (std::int32_t i = 0; i < seq.lNumSeq; ++i)
    if (seq.sSeqName[static_cast<std::size_t>(i)].find("node") != std::string::npos) return i;
  return seq.lNumSeq;
}

std::vector<std::string> PairListForMode(std::int16_t mode, bool bIsRSTorMP, const SeqData &seq,
                                         const std::vector<std::string> &sBranchList, bool &bRebuilt) {
  bRebuilt = true;
  if (bIsRSTorMP && mode == kModeMatrix) return AllPairLabels(NumExtant(seq));
  if (bIsRSTorMP) {
    bRebuilt = false;
    return sBranchList;
  }
  return AllPairLabels(seq.lNumSeq);
}

void ParsePairLabel(const std::string &sLabel, std::int32_t lNumSeq, std::int32_t &i, std::int32_t &j) {
  const auto d1 = sLabel.find('.'), d2 = sLabel.rfind('.');
  std::int32_t a = 0, b = 0;
  if (d1 == std::string::npos || !ReadWhole(sLabel.substr(0, d1), a) || !ReadWhole(sLabel.substr(d2 + 1), b) || a < 1 ||
      b < 1 || a > lNumSeq || b > lNumSeq)
    throw OrvakError(9, "ParsePairLabel", "The pair \"" + sLabel + "\" does not name two sequences of the buffer.");
  i = a - 1;
  j = b - 1;
}

// ---- Helpers shared by the reports ----------------------------------------

namespace detail {

std::string Codon(const std::string &s, std::int32_t k) {
  const auto p = static_cast<std::size_t>(k) * 3;
  if (p >= s.size()) return "   ";
  std::string c = s.substr(p, 3);
  c.resize(3, ' ');
  return c;
}

double Mean(const std::vector<double> &x) {
  if (x.empty()) return 0;
  double s = 0;
  for (double v : x) s += v;
  return s / static_cast<double>(x.size());
}

double SampleVar(const std::vector<double> &x) {
  // From the deviations, not from sums of raw squares.
  return StatDescriptive::SampleVariance(x, static_cast<std::int32_t>(x.size()));
}

std::string GapLine(std::int64_t n) {
  return "Codon positions with a gap codon \"---\" against another codon (indels, skipped): " + std::to_string(n) +
         kCRLF;
}

} // namespace detail

// ---- The commands -----------------------------------------------------------

namespace {

// Puts the saved buffer back however the command ends.
class RestoreBuffer {
public:
  explicit RestoreBuffer(ShellPort &shell) : shell_(shell) {}
  ~RestoreBuffer() {
    SeqUtilDepend::PopSeqBuffer();
    shell_.SetMenuEnabled("SeqRes", iNumSaved > 0);
  }
  RestoreBuffer(const RestoreBuffer &) = delete;
  RestoreBuffer &operator=(const RestoreBuffer &) = delete;

private:
  ShellPort &shell_;
};

void ShowOutcome(bool bDone, const std::string &sOut, const std::string &sError, ShellPort &shell) {
  if (bDone)
    shell.SetDisplayText(sOut);
  else if (!sError.empty())
    Ui::MsgBox(sError, Ui::vbInformation);
}

} // namespace

void CodDiffCommand(std::int16_t mode, ShellPort &shell, const std::string &sCurFile, const DoCodDiffFn &doCodDiff) {
  // Every mode compares pairs: with one sequence the dialog would have
  // none to offer.
  if (tSeq.lNumSeq < 2) {
    Ui::MsgBox(kMsgTooFew, Ui::vbInformation);
    return;
  }
  if (!tSeq.bAligned) {
    Ui::MsgBox(kMsgNotAligned, Ui::vbOKOnly);
    return;
  }
  if (!IsCodingType(tSeq.sSeqType)) {
    Ui::MsgBox(kMsgNotCoding, Ui::vbOKOnly);
    return;
  }
  std::string sOut, sError;
  if (mode != kModeKsKa) {
    const bool bDone = doCodDiff(sOut, IsRSTorMP(sCurFile), mode, sError);
    ShowOutcome(bDone, sOut, sError, shell);
    return;
  }
  if (Ui::MsgBox(kMsgTrimWarning, Ui::vbYesNo | Ui::vbQuestion, "Warning") != Ui::vbYes) return;
  SeqUtilDepend::PushSeqBuffer(tSeq, tSeqSaved1, tSeqSaved2, tSeqSaved3);
  RestoreBuffer restore(shell);
  CodSeqUtil::TrimToCompleteCodons(tSeq.sSeq, tSeq.iReadingFrame, tSeq.lNumSeq, tSeq.lSeqLen);
  if (tSeq.lSeqLen < 3) {
    Ui::MsgBox(kMsgNoCodon, Ui::vbInformation);
    return;
  }
  const bool bDone = doCodDiff(sOut, IsRSTorMP(sCurFile), mode, sError);
  ShowOutcome(bDone, sOut, sError, shell);
}

std::string SaveReportOffer(const std::string &sReport, const std::string &sExt, const std::string &sCurFile,
                            const std::string &sMsg) {
  std::string sPath = FileUtil::GetFileNameDlg("Save as", sExt, 2, mORVAK::objIni().GetDefaultSaveDir(),
                                               StrUtil::GetTextBefore(sCurFile, "."));
  const auto b = sPath.find_first_not_of(' '), e = sPath.find_last_not_of(' ');
  sPath = b == std::string::npos ? "" : sPath.substr(b, e - b + 1);
  if (sPath.empty()) return "";
  std::string sText = sReport;
  StrUtil::GetLineBreak(sText);
  // A write that fails names the file, says why and keeps the old one.
  if (!ErrHandler::SaveStep(sPath, [&] { FileUtil::WriteTextFile(sPath, sText); })) return "";
  Ui::MsgBox(sMsg + sPath, Ui::vbInformation);
  return sPath;
}

// ---- Classification ---------------------------------------------------------

void ClassifyCodonSub(const GenCodeData &gc, std::string &sOut) {
  static const char *kHeader = "Cod1 Cod2 AA1 AA2 N_Diff Diff_At Nature";
  std::array<std::array<int, 3>, 64> dig{};
  int k = 0;
  for (int b1 = 0; b1 < 4; ++b1)
    for (int b2 = 0; b2 < 4; ++b2)
      for (int b3 = 0; b3 < 4; ++b3) dig[static_cast<std::size_t>(k++)] = {b1, b2, b3};
  std::string body;
  body.reserve(40 * 4033);
  body += kHeader;
  body += kCRLF;
  for (int c1 = 0; c1 < 64; ++c1)
    for (int c2 = 0; c2 < 64; ++c2) {
      if (c1 == c2) continue;
      const auto &d1 = dig[static_cast<std::size_t>(c1)], &d2 = dig[static_cast<std::size_t>(c2)];
      const bool x1 = d1[0] != d2[0], x2 = d1[1] != d2[1], x3 = d1[2] != d2[2];
      const int nDiff = x1 + x2 + x3;
      int at = 7;
      if (nDiff == 1)
        at = x1 ? 1 : x2 ? 2 : 3;
      else if (nDiff == 2)
        at = !x3 ? 4 : !x2 ? 5 : 6;
      const char a1 = gc.AA[static_cast<std::size_t>(c1)], a2 = gc.AA[static_cast<std::size_t>(c2)];
      int nature;
      if (a1 == '*')
        nature = a2 == '*' ? 1 : 4;
      else if (a2 == '*')
        nature = 3;
      else
        nature = a1 == a2 ? 1 : 2;
      body += gc.sCodon[static_cast<std::size_t>(c1)];
      body += "  ";
      body += gc.sCodon[static_cast<std::size_t>(c2)];
      body += "  ";
      body += a1;
      body += "   ";
      body += a2;
      body += "   ";
      body += static_cast<char>('0' + nDiff);
      body += "      ";
      body += static_cast<char>('0' + at);
      body += "       ";
      body += static_cast<char>('0' + nature);
      body += kCRLF;
    }
  sOut = "Classification of codon substitutions for genetic code \"" + gc.sLongName + "\"" + kCRLF + kCRLF + body +
         kCRLF + "Explanation of codes:" + kCRLF +
         "Diff_at: 1, 2, and 3 indicate single nucleotide difference at codon site 1, 2, and 3, respectively." + kCRLF +
         "Diff_at = 4 means two nucleotide substitutions at sites 1 and 2." + kCRLF +
         "Diff_at = 5 means two nucleotide substitutions at sites 1 and 3." + kCRLF +
         "Diff_at = 6 means two nucleotide substitutions at sites 2 and 3." + kCRLF +
         "Diff_at = 7 means three nucleotide substitutions at all three codon sites." + kCRLF +
         "Nature: 1 means synonymous, 2 means missense, 3 means sense codon to stop codon, 4 means stop to sense "
         "codon";
}

} // namespace mCodonSubst
