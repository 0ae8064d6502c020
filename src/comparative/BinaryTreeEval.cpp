#include "comparative/BinaryTreeEval.h"

#include "comparative/DataFault.h"
#include "comparative/Likelihood.h"
#include "comparative/TreeNames.h"
#include "likelihood/ModelTreeText.h"
#include "numeric/PrintUtil.h"
#include "platform/Ui.h"
#include "seqdata/SeqData.h"
#include "seqdata/ShellPort.h"
#include "trees/NHTreeRead.h"
#include "trees/Phylogeny.h"
#include "util/FileUtil.h"
#include "util/StrUtil.h"
#include "util/mORVAK.h"

#include <charconv>
#include <memory>

namespace BinaryTreeEval {

namespace {

constexpr const char *CRLF = "\r\n";

// Figures in decimals, or in exponent form where the decimals would show a
// value that is not 0 as 0 (a rate that the fit drives near 0).
std::string Dec6(double x) { return PrintUtil::DecimalsOrExponent(x, 6); }
std::string Num(double x, int w) { return PrintUtil::ScaledCell(x, w, 5); }

void FitBlock(std::string &s, const std::string &sTitle, const FitResult &f, bool bBeta) {
  s += sTitle + CRLF;
  s += "Alpha = " + Dec6(f.dAlpha) + CRLF;
  if (bBeta)
    s += "Beta = " + Dec6(f.dBeta) + CRLF;
  s += "lnL = " + Dec6(f.dLnL) + CRLF;
  s += "Number of site pattern = " + std::to_string(f.lNumPattern) + CRLF + CRLF;
  s += std::string("PatternInd  PatternFreq           lnL") + CRLF;
  for (int32_t k = 0; k < f.lNumPattern; ++k)
    s += StrUtil::PadStr(std::to_string(k + 1), 10, false) +
         StrUtil::PadStr(std::to_string(f.lPatFreq[static_cast<std::size_t>(k)]), 13, false) +
         Num(f.dPatLnL[static_cast<std::size_t>(k)], 14) + CRLF;
}

// The tree file's trees, or false after the message the command shows.
bool ReadTreeFile(const std::string &sFile, std::vector<std::string> &sTrees, int32_t &lNumTree) {
  bool bRooted = false, bSetLen = false;
  std::string sErr;
  if (!Phylogeny::TreeNoFrill(sFile, false, sTrees, lNumTree, bRooted, sErr, bSetLen)) {
    Ui::MsgBox("Error in " + sFile + ": " + sErr, Ui::vbInformation);
    return false;
  }
  if (sTrees.empty() || sTrees[0].find(':') == std::string::npos) {
    Ui::MsgBox("This function requires a tree with branch lengths. The tree in file " + sFile +
                   " does not have branch lengths",
               Ui::vbInformation);
    return false;
  }
  return true;
}

// The tree as a MyNode tree whose tips are the buffer's names, each once;
// otherwise nullptr and sWhy.
std::unique_ptr<MyNode> UsableTree(const std::string &sTree, const std::vector<std::string> &sNames,
                                   std::string &sWhy) {
  std::unique_ptr<MyNode> root;
  if (!NHTreeRead::ReadNHTree(sTree, root, false, sWhy))
    return nullptr;
  sWhy = TreeNames::Mismatch(*root, sNames, false);
  if (!sWhy.empty())
    return nullptr;
  return root;
}

// A third state, named with its sequence, its site (from 0) and the two
// states found before it.
std::string ThirdStateMessage(const std::string &sName, int32_t lSite, char c, const std::string &sSymbols) {
  return "Sequence " + sName + " holds a third state \"" + std::string(1, c) + "\" at site " +
         std::to_string(lSite + 1) + ", besides \"" + sSymbols.substr(0, 1) + "\" and \"" + sSymbols.substr(1) +
         "\". Binary characters have two states; gaps and missing values are written '-', '?' or 'N'.";
}

FitResult Fit(const SeqData &seq, const std::string &sSymbols, MyNode &root, bool bTwo, ShellPort &shell) {
  FitResult f;
  if (bTwo)
    Likelihood::GetLnL2Param(seq.sSeq, seq.sSeqName, seq.lNumSeq, seq.lSeqLen, sSymbols, root, f.dAlpha, f.dBeta,
                             f.lNumPattern, f.lPatFreq, f.dPatLnL, f.dLnL, shell.ProgressBar());
  else
    Likelihood::GetLnL1Param(seq.sSeq, seq.sSeqName, seq.lNumSeq, seq.lSeqLen, sSymbols, root, f.dAlpha,
                             f.lNumPattern, f.lPatFreq, f.dPatLnL, f.dLnL, shell.ProgressBar());
  return f;
}

} // namespace

std::string ZeroNegativeBranches(MyNode &root, const std::string &sWhich) {
  std::vector<ModelTreeText::NegativeBranch> neg;
  TreeWalk::Postorder(root, [&](MyNode &v) {
    if (&v == &root || !(v.BranchLen < 0))
      return;
    ModelTreeText::NegativeBranch b;
    TreeWalk::Preorder(v, [&](MyNode &t) {
      if (t.Children.empty())
        b.sTips.push_back(t.Caption);
    });
    char buf[32];
    b.sLength.assign(buf, std::to_chars(buf, buf + sizeof buf, v.BranchLen).ptr);
    v.BranchLen = 0;
    neg.push_back(std::move(b));
  });
  return ModelTreeText::NegativeLengthNote(neg, sWhich);
}

std::string FindSymbols(const std::vector<std::string> &sSeq, int32_t lNumSeq) {
  std::string sSymbols;
  for (int32_t i = 0; i < lNumSeq && i < static_cast<int32_t>(sSeq.size()); ++i)
    for (char c : sSeq[static_cast<std::size_t>(i)])
      if (!Likelihood::IsMissing(c) && sSymbols.find(c) == std::string::npos) {
        sSymbols += c;
        if (sSymbols.size() == 2)
          return sSymbols;
      }
  return sSymbols;
}

bool FindThirdState(const std::vector<std::string> &sSeq, int32_t lNumSeq, int32_t lSeqLen,
                    const std::string &sSymbols, int32_t &iSeq, int32_t &lSite) {
  for (int32_t i = 0; i < lNumSeq && i < static_cast<int32_t>(sSeq.size()); ++i) {
    const std::string &s = sSeq[static_cast<std::size_t>(i)];
    const auto n = std::min<std::size_t>(s.size(), static_cast<std::size_t>(std::max(lSeqLen, 0)));
    for (std::size_t j = 0; j < n; ++j)
      if (!Likelihood::IsMissing(s[j]) && sSymbols.find(s[j]) == std::string::npos) {
        iSeq = i;
        lSite = static_cast<int32_t>(j);
        return true;
      }
  }
  return false;
}

std::string MissingCodes(const std::vector<std::string> &sSeq, int32_t lNumSeq) {
  std::string sCodes;
  for (int32_t i = 0; i < lNumSeq && i < static_cast<int32_t>(sSeq.size()) && sCodes.size() < 3; ++i)
    for (char c : sSeq[static_cast<std::size_t>(i)])
      if (Likelihood::IsMissing(c) && sCodes.find(c) == std::string::npos)
        sCodes += c;
  return sCodes;
}

std::string QuotedList(const std::string &sChars) {
  std::string s;
  for (std::size_t k = 0; k < sChars.size(); ++k)
    s += std::string(k == 0 ? "" : k + 1 == sChars.size() ? " and " : ", ") + "\"" + sChars[k] + "\"";
  return s;
}

std::string TooFewStates(const std::string &sWhat, const std::string &sSymbols, const std::string &sMissing) {
  if (sSymbols.empty())
    return "The " + sWhat + " hold no state" +
           (sMissing.empty() ? "." : ": every character is a gap or missing value (" + QuotedList(sMissing) + ").");
  const std::string sRead = sMissing.size() == 1 ? " read as a gap or missing value" : " read as gaps or missing values";
  return "The " + sWhat + " hold one state only (\"" + sSymbols.substr(0, 1) + "\"" +
         (sMissing.empty() ? std::string() : ", with " + QuotedList(sMissing) + sRead) +
         "): every tree has the same likelihood (lnL 0), and no rate of change can be estimated.";
}

std::string StatesLine(const std::string &sSymbols, const std::string &sMissing) {
  if (sSymbols.empty())
    return "States: none (no data).";
  const std::string s0 = "\"" + sSymbols.substr(0, 1) + "\"";
  std::string s = sSymbols.size() < 2 ? "States: 0 = " + s0 + " (the data hold no second symbol)"
                                      : "States: 0 = " + s0 + ", 1 = \"" + sSymbols.substr(sSymbols.size() - 1) + "\"";
  if (sMissing.empty())
    return s + ".";
  // Each code of a gap or missing value is a tip of unknown state.
  return s + "; " + QuotedList(sMissing) +
         (sMissing.size() == 1 ? " (gap or missing value)" : " (gaps or missing values)") +
         (sSymbols.size() < 2 ? " left open." : " may be either state.");
}

std::string OneTreeReport(const FitResult &two, const FitResult &one, const std::string &sSymbols,
                          const std::string &sMissing) {
  std::string s = StatesLine(sSymbols, sMissing) + CRLF + CRLF;
  FitBlock(s, "Fitting the two-parameter model:", two, true);
  s += std::string(CRLF) + CRLF;
  FitBlock(s, "Fitting the one-parameter model:", one, false);
  return s;
}

std::string ManyTreeReport(const std::vector<FitResult> &two, const std::vector<FitResult> &one,
                           const std::vector<std::string> &sProblems, const std::string &sSymbols,
                           const std::string &sMissing) {
  std::string s = StatesLine(sSymbols, sMissing) + CRLF + CRLF + "Fitting the two-parameter model:" + CRLF +
                  "Tree          Alpha          Beta             lnL" + CRLF;
  bool bProblem = false;
  auto label = [](std::size_t i, bool bRead) { return StrUtil::PadStr(std::to_string(i + 1) + (bRead ? "" : "*"), 5, true); };
  for (std::size_t i = 0; i < two.size(); ++i) {
    s += label(i, two[i].bRead);
    if (two[i].bRead)
      s += Num(two[i].dAlpha, 14) + Num(two[i].dBeta, 14) + Num(two[i].dLnL, 16);
    bProblem = bProblem || !two[i].bRead;
    s += CRLF;
  }
  s += std::string(CRLF) + CRLF + "Fitting the one-parameter model:" + CRLF + "Tree          Alpha             lnL" + CRLF;
  for (std::size_t i = 0; i < one.size(); ++i) {
    s += label(i, one[i].bRead);
    if (one[i].bRead)
      s += Num(one[i].dAlpha, 14) + Num(one[i].dLnL, 16);
    bProblem = bProblem || !one[i].bRead;
    s += CRLF;
  }
  if (bProblem) {
    s += std::string("* Problem with tree reading.") + CRLF;
    for (const auto &p : sProblems)
      s += p + CRLF;
  }
  return s;
}

namespace {

void RunBinaryCommand(const SeqData &seq, ShellPort &shell) {
  // An empty buffer is told to read data first (before the type check,
  // which would otherwise replace the welcome text by an empty display).
  if (seq.lNumSeq == 0) {
    Ui::MsgBox("Please read a sequence file first.", Ui::vbInformation);
    return;
  }
  // Refusals keep the report on show.
  if (seq.sSeqType != "Binary") {
    Ui::MsgBox("This function is for binary data only.", Ui::vbInformation);
    return;
  }
  if (seq.lNumSeq < 3) {
    Ui::MsgBox("You must have at least three sequences to make a tree.", Ui::vbInformation);
    return;
  }
  if (!seq.bAligned) {
    Ui::MsgBox("The sequences are not aligned. Operation aborted.", Ui::vbOKOnly);
    return;
  }
  const std::string sDup = TreeNames::FirstDuplicate(seq.sSeqName, false);
  if (!sDup.empty()) {
    Ui::MsgBox(TreeNames::DuplicateDataName(sDup), Ui::vbInformation);
    return;
  }
  // The states are read before anything is asked: data the model cannot
  // take are refused in words.
  const std::string sSymbols = FindSymbols(seq.sSeq, seq.lNumSeq);
  const std::string sMissing = MissingCodes(seq.sSeq, seq.lNumSeq);
  if (sSymbols.size() < 2) {
    Ui::MsgBox(TooFewStates("data", sSymbols, sMissing) + " Tree evaluation with binary data needs characters "
                                                          "with two states.",
               Ui::vbInformation);
    return;
  }
  if (int32_t i = 0, j = 0; FindThirdState(seq.sSeq, seq.lNumSeq, seq.lSeqLen, sSymbols, i, j)) {
    Ui::MsgBox(ThirdStateMessage(seq.sSeqName[static_cast<std::size_t>(i)], j,
                                 seq.sSeq[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)], sSymbols),
               Ui::vbInformation);
    return;
  }
  Ui::MsgBox("This function evaluates phylogenetic trees by maximum likelihood method with binary data. You will be "
             "prompted to input a tree file.",
             Ui::vbInformation);
  const std::string sFile =
      FileUtil::GetFileNameDlg("Open tree file", "dnd,nex,nhm", 1, mORVAK::objIni().GetDefaultOpenDir(), "");
  if (sFile.empty())
    return;
  std::vector<std::string> sTrees;
  int32_t lNumTree = 0;
  if (!ReadTreeFile(sFile, sTrees, lNumTree))
    return;
  if (lNumTree == 1) {
    std::string sWhy;
    auto root = UsableTree(sTrees[0], seq.sSeqName, sWhy);
    if (!root) {
      Ui::MsgBox("Error in reading tree in " + sFile + (sWhy.empty() ? "" : std::string(CRLF) + CRLF + sWhy),
                 Ui::vbInformation);
      return;
    }
    const std::string sNote = ZeroNegativeBranches(*root, "the tree");
    const FitResult two = Fit(seq, sSymbols, *root, true, shell);
    const FitResult one = Fit(seq, sSymbols, *root, false, shell);
    shell.SetDisplayText(OneTreeReport(two, one, sSymbols, sMissing) +
                         (sNote.empty() ? std::string() : CRLF + StrUtil::WrapText(sNote, 80) + CRLF));
    return;
  }
  std::vector<FitResult> two, one;
  std::vector<std::string> sProblems;
  std::string sNotes;
  for (bool bTwo : {true, false}) {
    for (int32_t i = 0; i < lNumTree; ++i) {
      std::string sWhy;
      auto root = UsableTree(sTrees[static_cast<std::size_t>(i)], seq.sSeqName, sWhy);
      FitResult f;
      if (root) {
        const std::string sNote = ZeroNegativeBranches(*root, "tree " + std::to_string(i + 1));
        if (bTwo && !sNote.empty())
          sNotes += StrUtil::WrapText(sNote, 80) + CRLF;
        f = Fit(seq, sSymbols, *root, bTwo, shell);
      } else {
        f.bRead = false;
        if (bTwo)
          sProblems.push_back("Tree " + std::to_string(i + 1) + ": " + sWhy);
      }
      (bTwo ? two : one).push_back(std::move(f));
    }
  }
  shell.SetDisplayText(ManyTreeReport(two, one, sProblems, sSymbols, sMissing) + (sNotes.empty() ? "" : CRLF + sNotes));
}

} // namespace

void PhylMLBinaryCommand(const SeqData &seq, ShellPort &shell) {
  try {
    RunBinaryCommand(seq, shell);
  } catch (const DataFault &e) {
    Ui::MsgBox(e.Description, Ui::vbInformation);
  }
}

} // namespace BinaryTreeEval
