// The answers a test queues for File | Open file with multiple data sets.
#pragma once

#include "platform/ScriptedUi.h"

#include <optional>
#include <string>
#include <vector>

namespace ShellTest {

// Yes to the command's notice, then sPath under filter iFilter of the open
// dialog (for the batch of files, the ChosenFiles), then (for FASTA) the
// number of sequences per set when given.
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

// What the open dialog gives for several files chosen in one folder: the
// folder, then each name after a NUL.
inline std::string ChosenFiles(const std::string &sFolder, const std::vector<std::string> &names) {
  std::string s = sFolder;
  for (const std::string &n : names) s += std::string(1, '\0') + n;
  return s;
}

} // namespace ShellTest
