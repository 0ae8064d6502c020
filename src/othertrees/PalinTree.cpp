#include "othertrees/PalinTree.h"

#include "clock/mCalendar.h"
#include "othertrees/OtherTreeCommands.h"
#include "platform/Ui.h"
#include "seqdata/SeqData.h"
#include "seqdata/ShellPort.h"
#include "util/NumberField.h"

#include <limits>

namespace PalinTree {

namespace {
constexpr const char *kCrLf = "\r\n";

constexpr std::int32_t kMaxWhole = std::numeric_limits<std::int32_t>::max();

// A box's whole number from lMin on, taken exactly; "" or the box's own
// sentence followed by the refusal naming the range and what was typed
// ("abc" was once 0, 20.4 resamples 20).
std::string Whole(const std::string &s, const char *sWhat, std::int32_t lMin, std::int32_t &v,
                  const char *sSentence) {
  const std::string sWhy = NumberField::ReadWhole(s, sWhat, lMin, kMaxWhole, v);
  if (sWhy.empty() || !*sSentence)
    return sWhy;
  std::string s0 = sSentence;
  return s0 + (s0.back() == '.' ? " " : ". ") + sWhy;
}

// After a cancelled or failed consumer the palindrome table, when one was
// asked for; otherwise the display panel keeps its report.
void ShowPalinTable(ShellPort &shell, const std::string &sPalinOut) {
  if (!sPalinOut.empty())
    shell.SetDisplayText(sPalinOut);
}
} // namespace

Check CheckPalinOptions(const PalinOptTexts &t, Palindrome::PalinOptions &opt) {
  Palindrome::PalinOptions o;
  const char *kMinPalin = "Minimum palindrome length should be 5 (e.g., AANTT) or greater";
  const char *kMaxPalin = "Maximum palindrome length should be equal or greater than the minimum length.";
  const char *kMinStem = "Minimum stem length should be 2 (e.g., in AANTT) or greater";
  std::string sWhy;
  if (!(sWhy = Whole(t.sMinPalinLen, "The minimum palindrome length", 5, o.MinPalinLen, kMinPalin)).empty())
    return {Field::MinPalinLen, sWhy};
  if (!(sWhy = Whole(t.sMaxPalinLen, "The maximum palindrome length", o.MinPalinLen, o.MaxPalinLen, kMaxPalin))
           .empty())
    return {Field::MaxPalinLen, sWhy};
  if (!(sWhy = Whole(t.sMinStemLen, "The minimum stem length", 2, o.MinStemLen, kMinStem)).empty())
    return {Field::MinStemLen, sWhy};
  if (!(sWhy = Whole(t.sMaxLoopLen, "The maximum loop length", 0, o.MaxLoopLen, "")).empty())
    return {Field::MaxLoopLen, sWhy};
  if (t.iDist == 2)
    return {Field::Dist, "The linearization function is still under development. Please choose either the AbsMean "
                         "or SqrMean distance."};
  o.iDistKind = t.iDist;
  o.NumResample = 1;
  if (t.bResample) {
    if (!(sWhy = Whole(t.sNumResample, "The number of resamples", 2, o.NumResample,
                       "Minimum number of resamples should be greater than 1."))
             .empty())
      return {Field::NumResample, sWhy};
    o.bBoot = t.bBoot;
  }
  o.bOut = t.bOut;
  opt = o;
  return {};
}

void PhyDistPalinCommand(const Consumers &c, Progress *pb) {
  ShellPort &shell = Shell::Current();
  if (tSeq.lNumSeq == 0) {
    Ui::MsgBox("Please read a sequence file first.", Ui::vbInformation);
    return;
  }
  if (tSeq.bAligned)
    for (std::int32_t i = 0; i < tSeq.lNumSeq; ++i)
      if (tSeq.sSeq[static_cast<std::size_t>(i)].find('-') != std::string::npos) {
        Ui::MsgBox("This function is for unaligned sequences with no gaps", Ui::vbInformation);
        return;
      }
  if (OtherTrees::RefuseAminoAcids())
    return;
  if (tSeq.lNumSeq < 3) {
    Ui::MsgBox("At least three sequences are needed: the palindrome distances go to a tree.", Ui::vbInformation);
    return;
  }
  if (Ui::MsgBox("This function builds trees on the basis of palindrome-sharing. Proceed?",
                 Ui::vbYesNo | Ui::vbQuestion) != Ui::vbYes)
    return;
  Palindrome::PalinOptions opt;
  if (!c.getParam || !c.getParam(opt))
    return;
  std::vector<std::vector<double>> DistMat;
  std::string sPalinOut;
  Palindrome::GetPalinDistMat(tSeq.sSeq, tSeq.lNumSeq, opt, DistMat, sPalinOut, pb);

  const int iPurpose = c.askPurpose ? c.askPurpose() : 0;
  const std::vector<std::string> &names = tSeq.sSeqName;
  const std::int32_t n = tSeq.lNumSeq;
  std::int16_t status = 1;
  std::string sOut, sErr;
  switch (iPurpose) {
  case 1:
    if (c.runDistMat && c.runDistMat(names, n, DistMat, status, sOut, sErr)) {
      shell.SetDisplayText(sPalinOut + kCrLf + kCrLf + sOut);
      return;
    }
    ShowPalinTable(shell, sPalinOut);
    if (status == 1)
      Ui::MsgBox("Operation cancelled by user.");
    else
      Ui::MsgBox(sErr, Ui::vbCritical);
    return;
  case 2:
  case 3: {
    const MatFn &fn = iPurpose == 2 ? c.clockTest : c.dating;
    if (fn && fn(names, n, DistMat, status, sOut, sErr))
      shell.SetDisplayText(sPalinOut + kCrLf + kCrLf + sOut);
    else
      ShowPalinTable(shell, sPalinOut);
    return;
  }
  case 4: {
    // A name without a readable date is named in a message instead of
    // ending in the error dialog.
    std::vector<double> TipDate;
    std::string sMsg;
    if (!mCalendar::TipDatesFromNames(names, TipDate, sMsg, [] { return false; })) {
      Ui::MsgBox(sMsg, Ui::vbInformation);
      return;
    }
    if (c.tipDating && c.tipDating(names, n, TipDate, DistMat, status, sOut, sErr))
      shell.SetDisplayText(sOut);
    return;
  }
  default: return;
  }
}

} // namespace PalinTree
