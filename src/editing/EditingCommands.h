// The Sequences menu commands of sequence editing: their checks, questions,
// saved copies and the display afterwards. Windows are passed in as
// functions, so the flows run headless under ScriptedUi and RecordingShell.
#pragma once

#include "seqdata/SeqData.h"

#include <cstdint>
#include <functional>
#include <vector>

class ShellPort;

namespace EditingCommands {

// What the manipulation dialog reports when it closes.
struct ManipOutcome {
  bool bRunDone = false;  // a run completed and changed (or kept) the buffer
  bool bIdentical = false;
  bool bCancelled = true; // closed without a completed run
  bool bFilesOnly = false; // the run worked on files, not on the buffer
};

// Sequences | Sequence manipulation. Saves a copy of the buffer, opens the
// dialog, then shows the result; a dialog that fails gives the saved copy
// back, and one closed without a run takes its copy off the stack again,
// so it does not push an older saved copy out. A run on files leaves the
// buffer as it was: its copy is taken off too and the buffer shown again.
void SeqManipulateCommand(ShellPort &shell, const std::function<ManipOutcome()> &dialog);

// Sequences | Delete duplicate sequences.
void SeqDelDupCommand(ShellPort &shell);

// Sequences | Delete sequences in buffer. Below kPatternFrom sequences the
// pick dialog is used (pick returns true when it cut the buffer); from there
// on the user types a name pattern.
inline constexpr std::int32_t kPatternFrom = 32768;
void SeqDeleteCommand(ShellPort &shell, const std::function<bool()> &pick);

// Sequences | Trim nearly identical seqs.
void SeqTrimNearIdenticalCommand(ShellPort &shell);

// Sequences | Get Complementary Sequences. choose returns the 0-based
// indices picked, or nothing when the dialog was closed.
void SeqGetCompCommand(ShellPort &shell, const std::function<bool(std::vector<std::int32_t> &)> &choose);

} // namespace EditingCommands
