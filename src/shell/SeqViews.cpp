#include "shell/SeqViews.h"

#include "platform/Ui.h"
#include "seqdata/SeqData.h"
#include "seqdata/SeqUtil.h"
#include "seqdata/ShellPort.h"
#include "shell/TableCopy.h"
#include "shell/rtfUtil.h"
#include "util/CancelProgress.h"
#include "util/StrUtil.h"

#include <cmath>
#include <cctype>

namespace SeqViews {

void SeqViewPlain() { SeqUtil::DisplaySeqData(Shell::Current(), tSeq); }

void SeqViewBuffer() {
  ShellPort &shell = Shell::Current();
  // A view of a large buffer stopped by Cancel leaves the report on show.
  CancelOnValue cancel(shell.ProgressBar());
  rtfUtil::DisplaySeqRTF(shell, tSeq.sSeq, tSeq.sSeqName, tSeq.lNumSeq, tSeq.lSeqLen, tSeq.bAligned,
                         SeqUtil::ShowsT(tSeq), tSeq.sSeqType, cancel, "", "");
}

std::int32_t PagedWidth(const std::string &sAnswer) {
  // The whole answer, exactly: "3.5" is no 4 and "12abc" no 12.
  double d = 0;
  if (!StrUtil::ReadNumber(sAnswer, d) || d != std::floor(d) || d < 0 || d > 2147483647.0)
    return 0;
  return d == 0 ? 72 : static_cast<std::int32_t>(d);
}

void SeqViewPretty() {
  ShellPort &shell = Shell::Current();
  // A view of a large buffer stopped by Cancel leaves the report on show.
  CancelOnValue cancel(shell.ProgressBar());
  const bool bAA = tSeq.sSeqType == "AA";
  const std::int32_t n = tSeq.lNumSeq;
  const std::int32_t W = n > 0 ? StrUtil::MaxStrLen(tSeq.sSeqName, n) : 0;
  // Shown in the letters Save writes: T for DNA, U for data read as RNA.
  const std::vector<std::string> sShown = SeqUtil::ShownLetters(tSeq.sSeq, n, SeqUtil::ShowsT(tSeq));
  if (!tSeq.bAligned) {
    shell.SetDisplayRtf(rtfUtil::SeqToRTF(sShown, tSeq.sSeqName, true, n, W, cancel, "", bAA, ""));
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
      rtfUtil::AlignToRTFPaged(sShown, tSeq.sSeqName, true, tSeq.lSeqLen, n, W, N, cancel, "", bAA, ""));
}

} // namespace SeqViews
