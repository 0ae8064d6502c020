// The "Improved LPB93 method" command.
#include "distance/SynonymousCommand.h"

#include "distance/MatDisLi.h"
#include "platform/GraphPort.h"
#include "platform/Ui.h"
#include "seqdata/ShellPort.h"
#include "seqdata/SeqData.h"
#include "seqdata/mAACod.h"

#include <algorithm>
#include <cctype>

namespace SynonymousCommand {
namespace {

constexpr const char *kTitle = "Improved LPB93 method";

bool ReadNumber(const std::string &s, int32_t &v) {
  if (s.empty() || s.size() > 9)
    return false;
  for (char c : s)
    if (!std::isdigit(static_cast<unsigned char>(c)))
      return false;
  v = std::stoi(s);
  return true;
}

bool AskWhole(const std::string &sPrompt, const std::string &sDefault, int32_t &v) {
  for (;;) {
    const auto ans = Ui::InputBox(sPrompt, kTitle, sDefault);
    if (!ans)
      return false;
    std::string s = *ans;
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
      s.pop_back();
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
      s.erase(s.begin());
    if (ReadNumber(s, v) && v > 0)
      return true;
    Ui::MsgBox("Please enter a whole number above 0.", Ui::vbExclamation, kTitle);
  }
}

bool IsCodingType(const std::string &t) { return !(t.empty() || t == "NonProtein" || t == "AA" || t == "Binary"); }

} // namespace

bool ParsePairs(const std::string &sText, int32_t n, std::vector<int32_t> &lFirst, std::vector<int32_t> &lSecond,
                std::string &sErr) {
  lFirst.clear();
  lSecond.clear();
  std::string t = sText;
  for (char &c : t)
    if (c == ',' || c == ';' || c == '\t' || c == '\r' || c == '\n')
      c = ' ';
  std::string up;
  for (char c : t)
    if (c != ' ')
      up += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (up == "ALL") {
    for (int32_t i = 1; i < n; ++i)
      for (int32_t j = i + 1; j <= n; ++j)
        lFirst.push_back(i), lSecond.push_back(j);
  } else {
    std::size_t p = 0;
    while (p < t.size()) {
      while (p < t.size() && t[p] == ' ')
        ++p;
      if (p >= t.size())
        break;
      const std::size_t e = t.find(' ', p);
      const std::string lab = t.substr(p, e == std::string::npos ? std::string::npos : e - p);
      p = e == std::string::npos ? t.size() : e;
      const auto d1 = lab.find('.'), d2 = lab.rfind('.');
      int32_t a = 0, b = 0;
      if (d1 == std::string::npos || !ReadNumber(lab.substr(0, d1), a) || !ReadNumber(lab.substr(d2 + 1), b) ||
          lab.find_first_not_of('.', d1) != d2 + 1 || a < 1 || b < 1 || a > n || b > n) {
        sErr = "\"" + lab + "\" is not a pair of sequence numbers from 1 to " + std::to_string(n) +
               " written as first..second (for example 1..2).";
        return false;
      }
      if (a == b) {
        sErr = "The pair \"" + lab + "\" compares a sequence with itself.";
        return false;
      }
      lFirst.push_back(a);
      lSecond.push_back(b);
    }
  }
  if (lFirst.empty()) {
    sErr = "Please choose at least one pair of sequences.";
    return false;
  }
  return true;
}

void LPB93Command(const SeqData &seq, ShellPort &shell) {
  if (seq.lNumSeq < 2) {
    Ui::MsgBox("The improved LPB93 method needs at least two sequences in the buffer.", Ui::vbInformation, kTitle);
    return;
  }
  if (!seq.bIsDNA || !IsCodingType(seq.sSeqType)) {
    Ui::MsgBox("The improved LPB93 method works on protein-coding nucleotide sequences. Please set the sequence "
               "type to protein-coding with its genetic code first.",
               Ui::vbInformation, kTitle);
    return;
  }
  if (!seq.bAligned) {
    Ui::MsgBox("The improved LPB93 method needs aligned sequences. Please align them first.", Ui::vbInformation,
               kTitle);
    return;
  }
  // Whole codons from the first complete codon of the reading frame.
  const int32_t off = seq.iReadingFrame >= 1 && seq.iReadingFrame <= 3 ? seq.iReadingFrame - 1 : 0;
  const int32_t L = std::max<int32_t>(0, (seq.lSeqLen - off) / 3 * 3);
  if (L < 3) {
    Ui::MsgBox("The sequences hold no complete codon.", Ui::vbInformation, kTitle);
    return;
  }
  std::vector<std::string> s(static_cast<std::size_t>(seq.lNumSeq));
  for (int32_t i = 0; i < seq.lNumSeq; ++i)
    s[i] = seq.sSeq[i].substr(static_cast<std::size_t>(off), static_cast<std::size_t>(L));
  std::vector<int32_t> first, second;
  for (;;) {
    const auto ans = Ui::InputBox("Pairs to compare, as first..second sequence numbers separated by commas (for "
                                  "example 1..2, 1..3), or ALL for every pair:",
                                  kTitle, seq.lNumSeq <= 10 ? "ALL" : "1..2");
    if (!ans)
      return;
    std::string sErr;
    if (ParsePairs(*ans, seq.lNumSeq, first, second, sErr))
      break;
    Ui::MsgBox(sErr, Ui::vbExclamation, kTitle);
  }
  const auto nPair = static_cast<int32_t>(first.size());
  const bool bWindow =
      Ui::MsgBox("Compute Ks and Ka along sliding windows?", Ui::vbYesNo | Ui::vbQuestion | Ui::vbDefaultButton2,
                 kTitle) == Ui::vbYes;
  std::string sOut;
  std::vector<double> Ks, Ka;
  if (!bWindow) {
    MatDisLi::GetKsKaLPB93(s, seq.sSeqName, seq.lNumSeq, L, tGenCode.lNCBITable, sOut, first, second, nPair, Ks, Ka);
    shell.SetDisplayText(sOut);
    if (nPair >= 5 && Ui::MsgBox("Plot Ka versus Ks?", Ui::vbYesNo | Ui::vbQuestion, kTitle) == Ui::vbYes) {
      std::vector<double> x, y;
      for (int32_t i = 0; i < nPair; ++i)
        if (Ks[i] != MatDisLi::kFail && Ka[i] != MatDisLi::kFail)
          x.push_back(Ks[i]), y.push_back(Ka[i]);
      GraphPort::Graph2To3(x, y, static_cast<int32_t>(x.size()), "Ks", "Ka", 9, false, false, {});
    }
    return;
  }
  int32_t W = 0, S = 0;
  MatDisLi::Windows win;
  for (;;) {
    if (!AskWhole("Window width (nucleotides, a multiple of 3):", "120", W) ||
        !AskWhole("Step length (nucleotides, a multiple of 3):", "15", S))
      return;
    std::string sErr;
    if (MatDisLi::MakeWindows(L, W, S, win, sErr))
      break;
    Ui::MsgBox(sErr, Ui::vbExclamation, kTitle);
  }
  MatDisLi::KsKaSlidingWindow(s, seq.sSeqName, seq.lNumSeq, L, tGenCode.lNCBITable, sOut, first, second, nPair, Ks,
                              Ka, W, S);
  shell.SetDisplayText(sOut);
  if (Ui::MsgBox("Plot window-specific Ka and Ks?", Ui::vbYesNo | Ui::vbQuestion, kTitle) != Ui::vbYes)
    return;
  const int32_t nWin = win.nWin;
  std::vector<double> x(win.mid.begin(), win.mid.end());
  GraphPort::Matrix z(static_cast<std::size_t>(nWin), std::vector<double>(static_cast<std::size_t>(2 * nPair)));
  std::vector<std::string> legend;
  for (int32_t p = 0; p < nPair; ++p) {
    const std::string lab = std::to_string(first[p]) + ".." + std::to_string(second[p]);
    legend.push_back("Ks " + lab);
    legend.push_back("Ka " + lab);
    for (int32_t j = 0; j < nWin; ++j) {
      z[j][2 * p] = Ks[static_cast<std::size_t>(p) * nWin + j];
      z[j][2 * p + 1] = Ka[static_cast<std::size_t>(p) * nWin + j];
    }
  }
  GraphPort::DrawGraph(x, z, nWin, static_cast<int16_t>(2 * nPair), "Mid-window position", "Ks and Ka", 6, legend);
}

} // namespace SynonymousCommand
