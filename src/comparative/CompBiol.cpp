#include "comparative/CompBiol.h"

#include "comparative/BinaryTreeEval.h"
#include "comparative/Likelihood.h"
#include "platform/SpanProgress.h"
#include "comparative/TreeNames.h"
#include "comparative/mDiscrete.h"
#include "formats/ReadSeq.h"
#include "numeric/PrintUtil.h"
#include "numeric/StatDistr.h"
#include "platform/Progress.h"
#include "platform/Ui.h"
#include "seqdata/SeqMeasure.h"
#include "trees/NHTreeRead.h"
#include "trees/Phylogeny.h"
#include "util/ErrHandler.h"
#include "util/FileUtil.h"
#include "util/StrUtil.h"
#include "util/mORVAK.h"

#include <algorithm>
#include <array>
#include <memory>

namespace CompBiol {

namespace {

constexpr const char *CRLF = "\r\n";

const char *const kTitle = "Phylogeny-based detection of association between discrete binary characters as "
                           "illustrated in Pagel (1994)";
const char *const kReference = "Reference: Pagel, M. 1994. Detecting correlated evolution on phylogenies: a general "
                               "method for the comparative analysis of discrete characters. Proceedings of the Royal "
                               "Society of London B 255:37-45.";

// A figure with five decimals in a column w wide; in exponent form where
// the decimals would show a value that is not 0 as 0 (a rate near the
// boundary, a P far in the tail).
std::string Num(double x, int w) { return PrintUtil::ScaledCell(x, w, 5); }

// The tree number on a tree's first row, the item label right-aligned in
// the rest of the first 13 characters; on later rows the label alone.
std::string RowStart(int k, bool bFirst, const std::string &sLabel) {
  return bFirst ? StrUtil::PadStr(std::to_string(k + 1), 5, true) + StrUtil::PadStr(sLabel, 8, false)
                : StrUtil::PadStr(sLabel, 13, false);
}

// The data as OTU names and value strings; false after a message (the
// report on show stays).
bool ReadData(const std::string &sDataFile, bool bFasta, std::vector<std::string> &sVal,
              std::vector<std::string> &sName) {
  std::string sText;
  int32_t n = 0, len = 0;
  bool bEqual = true;
  if (bFasta) {
    // Read as File | Open reads FASTA: a byte-order mark passed over, a
    // damaged file refused in its words.
    if (const std::string why = ReadSeq::ReadFASTAFileText(sDataFile, sText); !why.empty()) {
      Ui::MsgBox(why, Ui::vbInformation);
      return false;
    }
    if (sText.empty() || sText[0] != '>') {
      Ui::MsgBox("The input file " + sDataFile + " is not in FASTA format (does not start with '>').",
                 Ui::vbInformation);
      return false;
    }
    if (const std::string why = ReadSeq::ReadFASTAText(sText, sVal, sName, n, len); !why.empty()) {
      Ui::MsgBox(ReadSeq::FASTARefusal(sDataFile, why), Ui::vbInformation);
      return false;
    }
    for (const auto &v : sVal)
      bEqual = bEqual && v.size() == sVal.front().size();
  } else {
    sText = FileUtil::GetFileText(sDataFile);
    SeqUtilDepend::ParseNameSeqLines(sText, sVal, sName, n, len, bEqual);
  }
  if (!bEqual) {
    Ui::MsgBox("Some OTUs have more character values than others", Ui::vbInformation);
    return false;
  }
  const std::string sDup = TreeNames::FirstDuplicate(sName, false);
  if (!sDup.empty()) {
    Ui::MsgBox(TreeNames::DuplicateDataName(sDup), Ui::vbInformation);
    return false;
  }
  if (n < 3 || len < 2) {
    Ui::MsgBox("The association of binary characters needs at least three OTUs and two characters.",
               Ui::vbInformation);
    return false;
  }
  return true;
}

// The character matrix, states 0 and 1; false after naming what is not a
// state (a third symbol, a gap or missing value) or data of fewer than two
// states. The states are the first two that occur, gaps and missing values
// passed over, as in tree evaluation with binary data.
bool Code(const std::vector<std::string> &sVal, const std::vector<std::string> &sName,
          std::vector<std::vector<std::uint8_t>> &m, std::string &sSymbols) {
  const auto n = static_cast<int32_t>(sVal.size());
  sSymbols = BinaryTreeEval::FindSymbols(sVal, n);
  if (sSymbols.size() < 2) {
    Ui::MsgBox(BinaryTreeEval::TooFewStates("characters", sSymbols, BinaryTreeEval::MissingCodes(sVal, n)) +
                   " The association of binary characters needs characters with two states.",
               Ui::vbInformation);
    return false;
  }
  m = Likelihood::RecodeStates(sVal, n, static_cast<int32_t>(sVal[0].size()), sSymbols);
  for (std::size_t i = 0; i < m.size(); ++i)
    for (std::size_t j = 0; j < m[i].size(); ++j)
      if (m[i][j] > 1) {
        const std::string sValue = "The value \"" + std::string(1, sVal[i][j]) + "\" of " + sName[i] +
                                   " at character " + std::to_string(j + 1);
        // The per-character and pair fits take no tip of unknown state.
        Ui::MsgBox(Likelihood::IsMissing(sVal[i][j])
                       ? sValue + " is a gap or missing value. The association of binary characters needs the "
                                  "state of every OTU at every character."
                       : sValue + " is neither of the two states \"" + sSymbols.substr(0, 1) + "\" and \"" +
                             sSymbols.substr(1) + "\". Each character must be binary, without gaps or missing "
                                                 "values.",
                   Ui::vbInformation);
        return false;
      }
  return true;
}

} // namespace

std::string SamplePath(const std::string &sName) { return mORVAK::ProgramFolder() + "/examples/" + sName; }

std::string FastaHelp() { return FileUtil::FileExists(SamplePath("PPI.FAS")) ? FileUtil::GetFileText(SamplePath("PPI.FAS")) : ""; }
std::string TabHelp() { return FileUtil::FileExists(SamplePath("PPI.txt")) ? FileUtil::GetFileText(SamplePath("PPI.txt")) : ""; }

std::string PhylipHelp() {
  return std::string("Phylip format, but with at least one space or tab between columns:") + CRLF + CRLF + "5   2" +
         CRLF + "Homo        4.09434  4.74493" + CRLF + "Pongo       3.61092  3.33220" + CRLF +
         "Macaca      2.37024  3.36730" + CRLF + "Ateles      2.02815  2.89037" + CRLF +
         "Galago     -1.46968  2.30259" + CRLF + CRLF + "See sample file " + SamplePath("SampleContinuous.txt") +
         ".";
}

std::string TabbedHelp() {
  return std::string("This tab-delimited format is for analyzing many genes.") + CRLF + CRLF + "See sample file " +
         SamplePath("SampleContinuous2.txt") + ".";
}

std::string RunCheck(const std::string &sDataFile, const std::string &sTreeFile) {
  if (sDataFile.empty() || !FileUtil::FileExists(sDataFile))
    return "Data file: " + sDataFile + " is not found.";
  if (sTreeFile.empty() || !FileUtil::FileExists(sTreeFile))
    return "Tree file: " + sTreeFile + " is not found.";
  if (FileUtil::GetFileText(sTreeFile).find(':') == std::string::npos)
    return "The input tree has no branch lengths.";
  return "";
}

namespace {

void Associate(const std::string &sDataFile, const std::string &sTreeFile, bool bFasta, std::string &sOut,
               Progress &progress, const std::function<void(int)> &showTree) {
  std::vector<std::string> sVal, sName;
  if (!ReadData(sDataFile, bFasta, sVal, sName))
    return;
  std::vector<std::string> sTrees;
  int32_t T = 0;
  bool bRooted = false, bSetLen = false;
  std::string sErr;
  if (!Phylogeny::TreeNoFrill(sTreeFile, false, sTrees, T, bRooted, sErr, bSetLen)) {
    Ui::MsgBox("Error in " + sTreeFile + ": " + sErr, Ui::vbInformation);
    return;
  }
  std::vector<std::vector<std::uint8_t>> m;
  std::string sSymbols;
  if (!Code(sVal, sName, m, sSymbols))
    return;
  const auto n = static_cast<int32_t>(sName.size()), C = static_cast<int32_t>(sVal[0].size());
  std::vector<std::string> sPair;
  std::vector<std::vector<std::uint8_t>> pairPat(static_cast<std::size_t>(n));
  for (int32_t i = 0; i < C; ++i)
    for (int32_t j = i + 1; j < C; ++j) {
      sPair.push_back("(" + std::to_string(i + 1) + "," + std::to_string(j + 1) + ")");
      for (int32_t o = 0; o < n; ++o)
        pairPat[static_cast<std::size_t>(o)].push_back(static_cast<std::uint8_t>(
            2 * m[static_cast<std::size_t>(o)][static_cast<std::size_t>(i)] +
            m[static_cast<std::size_t>(o)][static_cast<std::size_t>(j)]));
    }
  const auto nPair = static_cast<int32_t>(sPair.size());
  std::string s1, s2, sNotes;
  std::vector<std::string> sProblems;
  // One run of the bar over all trees, in thousandths of a character's
  // fit; a pair's three fits weigh about twenty times a character's.
  constexpr int64_t kUnit = 1000;
  const int64_t lPerTree = kUnit * (C + 20 * static_cast<int64_t>(nPair));
  progress.SetRange(0, T * lPerTree);
  for (int k = 0; k < T; ++k) {
    progress.SetValue(k * lPerTree);
    if (progress.Cancelled())
      ErrHandler::Raise(ErrHandler::errCancel, "DoDiscrete", "Cancelled by the user.");
    showTree(k);
    std::unique_ptr<MyNode> root;
    std::string sWhy;
    if (NHTreeRead::ReadNHTree(sTrees[static_cast<std::size_t>(k)], root, false, sWhy))
      sWhy = TreeNames::Mismatch(*root, sName, false);
    else
      root.reset();
    if (!root || !sWhy.empty()) {
      const std::string sMark = StrUtil::PadStr(std::to_string(k + 1) + "*", 5, true) + CRLF;
      s1 += sMark;
      s2 += sMark;
      sProblems.push_back("Tree " + std::to_string(k + 1) + ": " + sWhy);
      continue;
    }
    const std::string sNote =
        BinaryTreeEval::ZeroNegativeBranches(*root, T == 1 ? "the tree" : "tree " + std::to_string(k + 1));
    if (!sNote.empty())
      sNotes += CRLF + StrUtil::WrapText(sNote, 80);
    std::vector<double> a, b, lnL;
    std::vector<std::vector<double>> freq;
    SpanProgress sites(progress, k * lPerTree, kUnit * C);
    Likelihood::GetLnL2ParamBySite(m, sName, n, C, *root, a, b, lnL, freq, sites);
    for (int32_t c = 0; c < C; ++c) {
      const auto u = static_cast<std::size_t>(c);
      s1 += RowStart(k, c == 0, std::to_string(c + 1)) + Num(a[u], 14) + Num(b[u], 14) + Num(lnL[u], 16) +
            Num(freq[u][0], 12) + Num(freq[u][1], 12) + CRLF;
    }
    std::vector<std::array<double, 4>> r4, pi;
    std::vector<std::array<double, 8>> r8;
    std::vector<double> l4, l8;
    SpanProgress pairs(progress, k * lPerTree + kUnit * C, kUnit * 20 * static_cast<int64_t>(nPair));
    mDiscrete::FitPairModels(pairPat, sName, n, nPair, *root, r4, r8, pi, l4, l8, pairs);
    for (int32_t j = 0; j < nPair; ++j) {
      const auto u = static_cast<std::size_t>(j);
      std::string row = RowStart(k, j == 0, sPair[u]);
      for (double r : r8[u])
        row += Num(r, 14);
      row += Num(l8[u], 16);
      for (double r : r4[u])
        row += Num(r, 14);
      row += Num(l4[u], 16);
      for (double f : pi[u])
        row += Num(f, 12);
      s2 += row + TestCells(l8[u], l4[u]) + CRLF;
    }
    progress.SetValue((k + 1) * lPerTree);
  }
  // The states named: state 0 is the first state of the first OTU, whatever it is.
  std::string s = std::string(kTitle) + CRLF + CRLF + BinaryTreeEval::StatesLine(sSymbols) + CRLF +
                  "Joint states of a pair (i,j): 0 = (0,0), 1 = (0,1), 2 = (1,0), 3 = (1,1), the state of character i "
                  "first." +
                  CRLF + CRLF + "Fitting the two-parameter model:" + CRLF +
                  "Tree Variable         Alpha          Beta             lnL       Freq0       Freq1" + CRLF + s1 +
                  CRLF + CRLF + "Fitting the eight-parameter and four-parameter models:" + CRLF +
                  "Tree Variable        Alpha1         Beta1        Delta1        Gamma1        Alpha2         Beta2 "
                  "       Delta2        Gamma2            lnL8         Alpha          Beta         Delta         Gamma "
                  "           lnL4       Freq0       Freq1       Freq2       Freq3       D_lnL       p" +
                  CRLF + s2 + CRLF + CRLF + kReference;
  if (!sProblems.empty()) {
    s += std::string(CRLF) + "* Problem with tree reading.";
    for (const auto &p : sProblems)
      s += CRLF + p;
  }
  s += sNotes;
  sOut = s;
}

} // namespace

std::string TestCells(double dLnL8, double dLnL4) {
  // The eight-rate fit never ends below the four-rate one; rounding aside,
  // D is not negative.
  const double D = std::max(0.0, 2 * (dLnL8 - dLnL4));
  // The upper tail itself: 1 - the lower tail would round a small P to 0.
  return PrintUtil::ScaledCell(D, 12, 3) + Num(StatDistr::ChiSqUpper(4, D), 8);
}

void DoDiscrete(const std::string &sDataFile, const std::string &sTreeFile, bool bFasta, std::string &sOut,
                Progress &progress, const std::function<void(int)> &showTree) {
  try {
    Associate(sDataFile, sTreeFile, bFasta, sOut, progress, showTree);
  } catch (const OrvakError &e) {
    progress.SetValue(0);
    if (e.Number != ErrHandler::errCancel)
      throw;
    sOut = "Operation cancelled.";
    return;
  }
  progress.SetValue(0);
}

} // namespace CompBiol
