// Main-window commands whose work needs no window: Restore Sequences, the
// recent-file command, and the clean-up of the program's own temporary
// files at exit. They reach the window only through Shell::Current() and
// ask their questions through the Ui port.
#pragma once

#include <string>

namespace MainCommands {

// Sequences | Restore Sequences (SeqRes): brings back the newest saved copy
// of the buffer (nothing to pop: the buffer stays), shows the menus of its
// type (PostRead::ShowMenusOfData: the codon items and Triplet codon view
// on for coding data, the type caption, SeqRes enabled exactly when saved
// copies remain), shows the buffer within the display limits and puts
// length and count into status panels 3 and 4.
void RestoreSequences();

// File | recent entry iIndex (0-based): reopens the file with the format
// code and sequence type remembered for it; see the .cpp for the steps.
void OpenRecentFile(int iIndex);

// File | "Load text file into display" (Ctrl+L): with text in the panel
// asks "Text in the current display will be replaced. Proceed?"; asks for
// any file and shows it verbatim, as rich text when its name ends in "rtf"
// (any case), else as plain text. The buffer, the current file, status
// panel 1 (which names the data file) and the menus stay as they are. True
// when a file was loaded.
bool LoadTextFile();

// Deletes the files "vek*.tmp" (any letter case; the program makes them as
// "vek" + hex digits + ".TMP") directly inside sFolder and returns how many
// went. Only the program's private temporary folder is ever passed here.
int DeleteOwnTempFiles(const std::string &sFolder);

// The exit clean-up of the program's files: DeleteOwnTempFiles on the
// private temporary folder.
void ExitCleanUp();

} // namespace MainCommands
