// Small pieces every menu area of the main window uses to run a command.
#pragma once

#include "platform/Ui.h"
#include "seqdata/SeqData.h"
#include "shell/ui/ShellOpenUi.h"
#include "util/ErrHandler.h"

#include <QApplication>

#include <functional>
#include <string>

namespace frmStartCommon {

// The pointer shows "busy" while a command runs and is the arrow again
// however the command ends.
class BusyPointer {
public:
  BusyPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~BusyPointer() { QApplication::restoreOverrideCursor(); }
  BusyPointer(const BusyPointer &) = delete;
  BusyPointer &operator=(const BusyPointer &) = delete;
};

// How many commands have ended by the user's Cancel (errCancel reaching
// their trap): the main window puts the report back after such an end.
inline long &CancelEnds() {
  static long n = 0;
  return n;
}

// A handler's own trap: anything that escapes the engine reaches the error
// dialog instead of the event loop; a Cancel ends the handler quietly.
inline void Guard(const std::function<void()> &fn) {
  ErrHandler::Trap trap;
  if (!trap.Step(fn) && trap.LastError().Number == ErrHandler::errCancel) ++CancelEnds();
}

// Without a browser the user is told so and given the address.
inline void OpenWebAddress(const std::string &sUrl) { ShellOpenUi::OpenSafely(sUrl); }

// Refusals of the buffer that commands of several menus make before their
// first question, in words, with the report left on show; true when
// refused. An empty buffer is left to each command's own words.
inline bool RefuseAminoAcids() {
  if (tSeq.sSeqType != "AA") return false;
  Ui::MsgBox("This function is for nucleotide sequences, not for amino acid sequences.", Ui::vbInformation);
  return true;
}

// Every tree has three tips at least.
inline bool RefuseFewerThanThree() {
  if (tSeq.lNumSeq == 0 || tSeq.lNumSeq >= 3) return false;
  Ui::MsgBox("You must have at least three sequences to make a tree.", Ui::vbInformation);
  return true;
}

// Runs a command under its own error trap with the busy pointer: what new
// menu commands hang on their items with frmStart::On.
inline void RunCommand(const std::function<void()> &fn) {
  BusyPointer busy;
  Guard(fn);
}

} // namespace frmStartCommon
