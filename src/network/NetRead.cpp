#include "network/NetRead.h"

#include "platform/Ui.h"
#include "seqdata/SeqData.h"
#include "seqdata/SeqUtil.h"
#include "seqdata/ShellPort.h"
#include "util/WinAPI.h"

namespace NetRead {

bool StartWithNetwork(const std::function<bool()> &networkPresent) {
  if (networkPresent ? networkPresent() : WinAPI::IsNetworkPresent()) return true;
  Ui::MsgBox("Your computer is not networked", Ui::vbInformation, "");
  return false;
}

bool AskAdd() {
  if (tSeq.lNumSeq <= 0) return false;
  return Ui::MsgBox("Replace sequences in the buffer? Clicking the No button will result in the new sequences "
                    "being added to the set of existing sequences.",
                    Ui::vbYesNo, "Warning") == Ui::vbNo;
}

void MakeRoom(bool bAdd) {
  if (bAdd)
    SeqUtilDepend::PushSeqBuffer(tSeq, tSeqSaved1, tSeqSaved2, tSeqSaved3);
  else
    SeqUtilDepend::ClearSeqBuffer(tSeq, tSeqSaved1, tSeqSaved2, tSeqSaved3);
  tSeq.sSeq.clear();
  tSeq.sSeqName.clear();
  tSeq.lNumSeq = 0;
  tSeq.lSeqLen = 0;
}

} // namespace NetRead
