// The answers a test queues for File | Open file with multiple data sets.
#pragma once

#include "platform/ScriptedUi.h"

#include <optional>
#include <string>

namespace ShellTest {

// Yes to the command's notice, then sPath under filter iFilter of the open
// dialog, then (for FASTA) the number of sequences per set when given.
inline void QueueOpenMultSet(Ui::ScriptedUi &ui, const std::string &sPath, int iFilter,
                             const std::optional<std::string> &sPerSet = std::nullopt) {
  ui.QueueAnswer(Ui::vbYes);
  Ui::FileDialogResult pick;
  pick.bCancelled = false;
  pick.sFileName = sPath;
  pick.iFilterIndex = iFilter;
  ui.QueueFile(pick);
  if (sPerSet) ui.QueueInput(*sPerSet);
}

} // namespace ShellTest
