#include "shell/SeqViews.h"

#include "platform/Ui.h"
#include "seqdata/SeqData.h"
#include "seqdata/SeqUtil.h"
#include "seqdata/ShellPort.h"
#include "shell/TableCopy.h"
#include "shell/rtfUtil.h"
#include "util/StrUtil.h"

#include <cctype>

namespace SeqViews {

void SeqViewPlain() { SeqUtil::DisplaySeqData(Shell::Current(), tSeq); }

void SeqViewBuffer() {
  ShellPort &shell = Shell::Current();
  rtfUtil::DisplaySeqRTF(shell, tSeq.sSeq, tSeq.sSeqName, tSeq.lNumSeq, tSeq.lSeqLen, tSeq.bAligned,
                         SeqUtil::ShowsT(tSeq), tSeq.sSeqType, shell.ProgressBar(), "", "");
}

std::int32_t PagedWidth(const std::string &sAnswer) {
  // The answer must begin with a number (after blanks); "abc" and "" don't.
  const auto p = sAnswer.find_first_not_of(' ');
  const bool bNum = p != std::string::npos &&
                    (std::isdigit(static_cast<unsigned char>(sAnswer[p])) ||
                     ((sAnswer[p] == '.' || sAnswer[p] == '+' || sAnswer[p] == '-') && p + 1 < sAnswer.size() &&
                      (std::isdigit(static_cast<unsigned char>(sAnswer[p + 1])) || sAnswer[p + 1] == '.')));
  if (!bNum)
    return 0;
  const std::int32_t N = TableCopy::LeadingWhole(sAnswer);
  if (N < 0)
    return 0;
  return N == 0 ? 72 : N;
}

void SeqViewPretty() {
  ShellPort &shell = Shell::Current();
  const bool bAA = tSeq.sSeqType == "AA";
  const std::int32_t n = tSeq.lNumSeq;
  const std::int32_t W = n > 0 ? StrUtil::MaxStrLen(tSeq.sSeqName, n) : 0;
  // Shown in the letters Save writes: T for DNA, U for data read as RNA.
  const std::vector<std::string> sShown = SeqUtil::ShownLetters(tSeq.sSeq, n, SeqUtil::ShowsT(tSeq));
  if (!tSeq.bAligned) {
    shell.SetDisplayRtf(rtfUtil::SeqToRTF(sShown, tSeq.sSeqName, true, n, W, shell.ProgressBar(), "", bAA, ""));
    return;
  }
  // Binary characters are counted as what they are, not as bases.
  const char *sWhat = bAA ? "AA" : tSeq.sSeqType == "Binary" ? "characters" : "nucleotides";
  const auto sAns = Ui::InputBox(std::string("Number of ") + sWhat + " per line?", "Input", "60");
  // Cancel and an empty answer end the command; an answer that is no width
  // is refused in words, the panel left as it was.
  if (!sAns || sAns->find_first_not_of(' ') == std::string::npos)
    return;
  const std::int32_t N = PagedWidth(*sAns);
  if (N == 0) {
    Ui::MsgBox("\"" + *sAns + "\" is no number of " + sWhat + " per line: please enter a whole number (0 for 72).",
               Ui::vbInformation);
    return;
  }
  shell.SetDisplayRtf(
      rtfUtil::AlignToRTFPaged(sShown, tSeq.sSeqName, true, tSeq.lSeqLen, n, W, N, shell.ProgressBar(), "", bAA, ""));
}

} // namespace SeqViews
