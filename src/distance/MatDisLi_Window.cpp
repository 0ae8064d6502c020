// Improved LPB93 Ks and Ka along sliding windows: within one pair the
// windows play the part that the pairs play in the chosen-pairs report,
// so every pair has its own frequencies and F84 ratios.
#include "distance/MatDisLi.h"

#include "distance/MatDisLi_Text.h"
#include "util/ErrHandler.h"
#include "util/StrUtil.h"

#include <memory>

namespace MatDisLi {

using namespace MatDisLiText;

namespace {

constexpr const char *kWindowHead =
    "Synonymous and nonsynonymous substitutions (Ks and Ka, respectively) along sliding windows,\r\n"
    "from the improved LPB93 method (Simultaneous estimation and the F84 model)\r\n\r\n"
    "For each pairwise comparison in each window, the 0-fold, 2-fold and 4-fold degenerate sites are counted\r\n"
    "for each sequence. The average of the two sequences is reported.\r\n"
    "The two sequences are then compared codon by codon within each window, and the number of transitions and\r\n"
    "transversions at each of the three categories of sites are counted, and reported\r\n"
    "as Ns and Nv. Nucleotide frequencies for 0-fold, 2-fold and 4-fold sites are counted\r\n"
    "because they are needed for applying F84 or TN93 models for correction. F84R\r\n"
    "is estimated for 2-fold and (0+4)-fold sites\r\n\r\n";

} // namespace

bool MakeWindows(int32_t L, int32_t W, int32_t S, Windows &w, std::string &sErr) {
  w = Windows{};
  if (W <= 0 || S <= 0 || W % 3 != 0 || S % 3 != 0) {
    sErr = "The window width and the step length must be positive multiples of 3, so that every window starts at "
           "the first position of a codon.";
    return false;
  }
  // A trailing incomplete codon takes no part, so that the last window,
  // which ends at the last site, stays in the reading frame.
  L -= L % 3;
  if (W > L) {
    sErr = "The window width (" + std::to_string(W) + ") must not exceed the length of the coding sequences (" +
           std::to_string(L) + " sites in whole codons).";
    return false;
  }
  w.nWin = (L - W + S) / S;
  w.u = (L - W + S) % S;
  if (w.u > 0)
    ++w.nWin;
  for (int32_t j = 0; j < w.nWin; ++j) {
    const bool bLast = j == w.nWin - 1;
    w.start.push_back(bLast ? L - W : S * j);
    w.mid.push_back(bLast ? L - W / 2 : S * j + W / 2);
  }
  return true;
}

bool KsKaSlidingWindow(const std::vector<std::string> &vSeq, const std::vector<std::string> &sName, int32_t lNumSeq,
                       int32_t L, int32_t lGenCode, std::string &sOut, const std::vector<int32_t> &lFirst,
                       const std::vector<int32_t> &lSecond, int32_t lNumPair, std::vector<double> &Ks,
                       std::vector<double> &Ka, int32_t W, int32_t S) {
  Windows win;
  std::string sErr;
  if (!MakeWindows(L, W, S, win, sErr)) {
    sOut = sErr;
    return false;
  }
  if (lNumPair < 0 || static_cast<int32_t>(lFirst.size()) < lNumPair || static_cast<int32_t>(lSecond.size()) < lNumPair)
    ErrHandler::Raise(ErrHandler::errSubscript, "KsKaSlidingWindow");
  for (int32_t i = 0; i < lNumPair; ++i)
    if (lFirst[i] < 1 || lFirst[i] > lNumSeq || lSecond[i] < 1 || lSecond[i] > lNumSeq)
      ErrHandler::Raise(ErrHandler::errSubscript, "KsKaSlidingWindow",
                        "A chosen pair names a sequence that does not exist.");
  const int32_t nWin = win.nWin;
  FoldClassT cls{};
  auto pair = std::make_unique<PairTsTvT>();
  CodonDegeneracyTable(lGenCode, cls, *pair);
  const std::vector<CodeSeq> code = GetSeqNucCodes(vSeq, lNumSeq, L);
  Ks.assign(static_cast<std::size_t>(lNumPair) * nWin, kFail);
  Ka.assign(static_cast<std::size_t>(lNumPair) * nWin, kFail);
  sOut = kWindowHead;
  if (win.u > 0)
    sOut += "(The last window has " + std::to_string(win.u) + " nucleotides and 'borrowed' " +
            std::to_string(W - win.u) + " nucleotides from the second last window.)" + kCRLF;
  sOut += kCRLF;
  std::string sNotes;
  for (int32_t p = 0; p < lNumPair; ++p) {
    const CodeSeq &a = code[lFirst[p] - 1], &b = code[lSecond[p] - 1];
    std::vector<Tally> t(static_cast<std::size_t>(nWin));
    for (int32_t j = 0; j < nWin; ++j)
      TallyPairLi93(a.data() + win.start[j], b.data() + win.start[j], W, cls, *pair, t[j]);
    JointFit fit;
    FitJointF84(t, fit);
    sOut += Name(sName, lFirst[p] - 1) + ".." + Name(sName, lSecond[p] - 1) + kCRLF;
    sOut += FreqTable(fit);
    sOut += kCRLF;
    std::string sBad;
    for (int32_t j = 0; j < nWin; ++j) {
      Ks[static_cast<std::size_t>(p) * nWin + j] = fit.item[j].Ks;
      Ka[static_cast<std::size_t>(p) * nWin + j] = fit.item[j].Ka;
      if (!fit.ok[j])
        sBad += (sBad.empty() ? "" : ", ") + std::to_string(j);
    }
    if (!sBad.empty())
      sNotes += "Pair " + std::to_string(lFirst[p]) + ".." + std::to_string(lSecond[p]) +
                ": Ks and Ka cannot be computed in window(s) " + sBad +
                " (no compared codon, or no site of the classes that the formulas need); they show 9." + kCRLF;
  }
  const std::string sRule(static_cast<std::size_t>(10 * nWin + 17), '='), sDash(static_cast<std::size_t>(10 * nWin + 17), '-');
  sOut += "Sliding window size = " + std::to_string(W) + kCRLF;
  sOut += "Step length = " + std::to_string(S) + kCRLF;
  sOut += sRule + kCRLF;
  std::string sWin = "           Window", sMid = "Pair       MidWin";
  for (int32_t j = 0; j < nWin; ++j) {
    sWin += StrUtil::PadStr(std::to_string(j), 10, false);
    sMid += StrUtil::PadStr(std::to_string(win.mid[j]), 10, false);
  }
  sOut += sWin + kCRLF + sMid + kCRLF + sDash + kCRLF;
  for (int32_t p = 0; p < lNumPair; ++p) {
    std::string sKs = StrUtil::PadStr(std::to_string(lFirst[p]) + ".." + std::to_string(lSecond[p]), 11, true) + "Ks    ";
    std::string sKa = "           Ka    ";
    for (int32_t j = 0; j < nWin; ++j) {
      sKs += StrUtil::FormatNumWidth(Ks[static_cast<std::size_t>(p) * nWin + j], 10, 5);
      sKa += StrUtil::FormatNumWidth(Ka[static_cast<std::size_t>(p) * nWin + j], 10, 5);
    }
    sOut += sKs + kCRLF + sKa + kCRLF;
  }
  sOut += sRule + kCRLF;
  if (!sNotes.empty())
    sOut += std::string(kCRLF) + sNotes;
  return true;
}

} // namespace MatDisLi
