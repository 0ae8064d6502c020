#include "editing/EditingCommands.h"

#include "editing/BufferCommands.h"
#include "editing/PairDiff.h"
#include "platform/Ui.h"
#include "seqdata/PostRead.h"
#include "seqdata/SeqUtil.h"
#include "seqdata/ShellPort.h"
#include "util/CancelProgress.h"
#include "util/ErrHandler.h"
#include "util/mORVAK.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace EditingCommands {

namespace {

constexpr const char *kNoSeq = "There is no sequence in ORVAK's buffer.";

bool HaveSequences() {
  if (tSeq.lNumSeq > 0) return true;
  Ui::MsgBox(kNoSeq);
  return false;
}

void ShowAndCount(ShellPort &shell, const std::string &sTrailer = "") {
  SeqUtil::DisplaySeqData(shell, tSeq, sTrailer);
  SeqUtil::ShowLengthAndCount(shell, tSeq);
}

// A reply read as a decimal number in the C locale; nothing when it is not
// one as a whole.
bool ParseNumber(const std::string &s, double &v) {
  const auto a = s.find_first_not_of(" \t");
  if (a == std::string::npos) return false;
  const auto b = s.find_last_not_of(" \t");
  const std::string t = s.substr(a, b - a + 1);
  char *end = nullptr;
  v = std::strtod(t.c_str(), &end);
  return end == t.c_str() + t.size() && std::isfinite(v);
}

} // namespace

void SeqManipulateCommand(ShellPort &shell, const std::function<ManipOutcome()> &dialog) {
  if (!HaveSequences()) return;
  SeqUtilDepend::PushSeqBuffer(tSeq, tSeqSaved1, tSeqSaved2, tSeqSaved3);
  ManipOutcome out;
  std::string sWhy; // why a run failed, as its error says
  try {
    out = dialog();
  } catch (const OrvakError &e) {
    out = {false, false, false};
    sWhy = e.Description.empty() ? ErrHandler::ErrDescription(e.Number) : e.Description;
  } catch (const std::exception &e) {
    out = {false, false, false};
    sWhy = e.what();
  } catch (...) {
    out = {false, false, false};
  }
  if (out.bRunDone && out.bFilesOnly) {
    // The buffer was not read or changed: the copy equals it, and left on
    // the stack it would make "Restore Sequences" restore nothing.
    SeqUtilDepend::PopSeqBuffer();
    shell.SetMenuEnabled("SeqRes", iNumSaved > 0);
    ShowAndCount(shell);
    return;
  }
  if (!out.bRunDone) {
    SeqUtilDepend::PopSeqBuffer();
    shell.SetMenuEnabled("SeqRes", iNumSaved > 0);
    if (!out.bCancelled)
      Ui::MsgBox("The sequences could not be changed" + (sWhy.empty() ? std::string(".") : ": " + sWhy) +
                     "\r\nOriginal sequences restored.",
                 Ui::vbInformation);
    return;
  }
  PostRead::ShowMenusOfData(tSeq);
  SeqUtil::DisplaySeqData(shell, tSeq);
  if (out.bIdentical)
    Ui::MsgBox("Some sequences have become identical. If you are doing phylogenetics, it is better to represent "
               "identical sequences by a single sequence with a single sequence name. You can do this by clicking "
               "'Sequences|Delete duplicate sequences'",
               Ui::vbInformation);
  shell.SetMenuEnabled("SeqRes", true);
  SeqUtil::ShowLengthAndCount(shell, tSeq);
}

void SeqDelDupCommand(ShellPort &shell) {
  if (!HaveSequences()) return;
  std::string sNote;
  BufferCommands::DeleteDuplicates(tSeq, sNote);
  ShowAndCount(shell, sNote);
}

void SeqDeleteCommand(ShellPort &shell, const std::function<bool()> &pick) {
  if (!HaveSequences()) return;
  if (tSeq.lNumSeq < kPatternFrom) {
    if (pick()) SeqUtil::DisplaySeqData(shell, tSeq);
    SeqUtil::ShowLengthAndCount(shell, tSeq);
    return;
  }
  const auto reply = Ui::InputBox(
      "Enter a string that matches partially or wholly the name of the sequences to be deleted. You may include '^' "
      "and '$' for beginning and ending of a name, e.g., '^XYZ' means 'XYZ' at the beginning of the name, and "
      "'XYZ$' means 'XYZ' at the end of the name.",
      "Input");
  if (reply && reply->find_first_not_of(' ') != std::string::npos) {
    const std::int32_t n0 = tSeq.lNumSeq;
    if (BufferCommands::DeleteByPattern(tSeq, *reply) != n0) SeqUtil::DisplaySeqData(shell, tSeq);
  }
  SeqUtil::ShowLengthAndCount(shell, tSeq);
}

void SeqTrimNearIdenticalCommand(ShellPort &shell) {
  if (!HaveSequences()) return;
  if (!tSeq.bAligned) {
    Ui::MsgBox("The sequences are not aligned. Operation aborted.", Ui::vbInformation);
    return;
  }
  if (const std::string sWhy = PairDiff::NothingToCompare(tSeq); !sWhy.empty()) {
    Ui::MsgBox(sWhy, Ui::vbInformation);
    return;
  }
  double t = 0;
  for (;;) {
    const auto reply = Ui::InputBox(
        "This function removes nearly identical sequences. If two sequences are nearly identical, e.g., (99.9% "
        "identical according to what you specify), the one with more gaps will be removed. Enter 0 to cancel or the "
        "% threshold to continue.",
        "Input", "99.5");
    if (!reply) return;
    if (ParseNumber(*reply, t)) break;
    if (Ui::MsgBox("'" + *reply + "' is not a number.", Ui::vbRetryCancel + Ui::vbExclamation) != Ui::vbRetry) return;
  }
  if (t < 0.0001) return;
  // All pairs of many sequences take a while: Cancel stops the comparison
  // before the buffer is touched.
  CancelOnValue progress(shell.ProgressBar());
  const std::string sReport = BufferCommands::TrimNearIdentical(tSeq, t, mORVAK::sCurFile, progress);
  SeqUtil::ShowLengthAndCount(shell, tSeq);
  shell.SetDisplayText(sReport);
}

void SeqGetCompCommand(ShellPort &shell, const std::function<bool(std::vector<std::int32_t> &)> &choose) {
  if (!HaveSequences()) return;
  if (tSeq.sSeqType == "AA") {
    Ui::MsgBox("Amino-acid sequences have no complementary strand.", Ui::vbInformation);
    return;
  }
  std::vector<std::int32_t> idx;
  if (choose(idx) && BufferCommands::ComplementChosen(tSeq, idx))
    Ui::MsgBox("It's done. You should now realign the sequences using CLUSTAL", Ui::vbOKOnly, "Information");
  SeqUtil::DisplaySeqData(shell, tSeq);
}

} // namespace EditingCommands
