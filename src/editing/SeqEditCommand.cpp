#include "editing/SeqEditCommand.h"

#include "platform/Ui.h"
#include "seqdata/PostRead.h"
#include "seqdata/SeqData.h"
#include "seqdata/SeqUtil.h"
#include "seqdata/SeqUtil_Types.h"
#include "seqdata/mAACod.h"
#include "seqdata/ShellPort.h"

#include <algorithm>

namespace SeqEditCommand {

void SeqEdit(ShellPort &shell, const std::function<bool(Exchange &)> &editor) {
  // The editor works on a copy; the buffer stays as it is until the edits
  // are kept.
  const auto n = static_cast<std::size_t>(std::max(tSeq.lNumSeq, 0));
  Exchange ex;
  ex.bShowT = SeqUtil::ShowsT(tSeq);
  ex.sSeq = SeqUtil::ShownLetters(tSeq.sSeq, static_cast<std::int32_t>(n), ex.bShowT);
  ex.sSeqName.assign(tSeq.sSeqName.begin(), tSeq.sSeqName.begin() + std::min(n, tSeq.sSeqName.size()));
  ex.lNumSeq = static_cast<std::int32_t>(std::min(ex.sSeq.size(), ex.sSeqName.size()));
  ex.sSeqType = tSeq.sSeqType;
  // A failing editor has changed nothing; its error goes to the caller's
  // handler, which shows it.
  const bool bKept = editor(ex) && ex.lNumSeq > 0;
  if (bKept) {
    SeqData before = tSeq;
    tSeq.sSeq = std::move(ex.sSeq);
    tSeq.sSeqName = std::move(ex.sSeqName);
    tSeq.lNumSeq = ex.lNumSeq;
    tSeq.lSeqLen = ex.lSeqLen;
    tSeq.bAligned = ex.bAligned;
    PostRead::Flags f;
    f.bIdentical = true;
    f.bDupNames = true;
    f.bAskType = true;
    // The dialog opens on the type the buffer had; closed, it keeps it.
    std::int16_t iGenCode = 0;
    if (before.sSeqType == "Binary") f.iProposedType = mAACod::kBinary;
    else SeqUtil::SeqTypeToCodes(before.sSeqType, f.iProposedType, iGenCode);
    f.bClearSaved = true;
    f.bDisplay = true;
    // The edited sequences are the buffer's own: files get them back in
    // the letters the buffer was read with.
    f.letters = PostRead::Letters::kKeep;
    bool bDone = false;
    try {
      bDone = PostRead::PostProcessSeq(tSeq, f, 0, "", "");
    } catch (...) {
      bDone = false;
    }
    if (!bDone) {
      tSeq = std::move(before);
      Ui::MsgBox(kNotRegistered, Ui::vbExclamation);
      PostRead::ShowMenusOfData(tSeq);
      if (tSeq.lNumSeq > 0) SeqUtil::DisplaySeqData(shell, tSeq);
    }
  }
  SeqUtil::ShowLengthAndCount(shell, tSeq);
}

} // namespace SeqEditCommand
