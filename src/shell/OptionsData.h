// The engine half of the options dialog ("Setup options"): the seven
// settings as the dialog's boxes hold them, filling them from the settings
// object, the two folder "Browse" buttons and the checks and storing of
// "Done". The window (shell/ui/frmOptions.h) only copies the boxes in and
// out and moves the focus where a refusal tells it to.
//
// Every handler runs as a list of steps under the shared error trap: a
// failing step shows the error dialog, whose Retry repeats the step, Ignore
// goes on with the next one and Abort leaves the handler (the dialog stays
// open).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class clsIni;
class cSeqFmt;

namespace OptionsData {

// The dialog's controls, as texts and list positions.
struct OptionsForm {
  std::string txtMaxNumRecent;
  std::string txtMaxNumSeqToDisplay;
  std::string txtMaxSeqLenToDisplay;
  std::string txtDefaultSaveDir; // output folder
  std::string txtDefaultOpenDir; // input folder
  std::vector<std::string> cboInSeq;  // "name|extensions" per input format
  std::vector<std::string> cboOutSeq; // the same per output format
  int iInSeq = -1;  // selected position of cboInSeq; -1 for none
  int iOutSeq = -1; // selected position of cboOutSeq; -1 for none
};

// The box a refusal sends the focus to.
enum class Field { None, MaxNumRecent, MaxNumSeqToDisplay, MaxSeqLenToDisplay };

// One format list entry: name, "|", extension list.
std::string FormatEntry(const std::string &sName, const std::string &sExt);

// Load: the three numbers as decimal text; each folder box the stored
// folder when it exists, else sProgramFolder; both format lists from the
// table with the stored default selected (-1 when the stored code is past
// the list's end).
OptionsForm Load(const clsIni &ini, const cSeqFmt &fmt, const std::string &sProgramFolder);

// A "Browse" button: the folder browser ("Select data directory") starts at
// the box's folder when it exists, else at the row's stored default folder.
// Returns the box's new text: the chosen folder, or sBoxText when the
// browser was cancelled.
std::string Browse(const std::string &sBoxText, const std::string &sStoredDefault);

struct DoneResult {
  bool bClose = false;        // everything stored and written: close the dialog
  Field focus = Field::None;  // a refusal: the box to put the focus in
};

// "Done": reads the three numbers (whole numbers from 1 to kMaxRecent and
// to kMaxDisplay; anything else is refused in words naming the range and
// the box gets the focus), asks about more than 1000 sequences or more than
// 3000 sites, stores the seven settings in this order (input format, output
// format, recent maximum, sequences, length, input folder, output folder;
// a format list with nothing selected keeps its stored code) and writes the
// settings file. A refusal stores nothing.
DoneResult Done(const OptionsForm &form, clsIni &ini);

// Message texts, as the user sees them.
inline constexpr const char *kBrowseTitle = "Select data directory";
// The boxes as a refusal names them, and the top of their ranges (the
// recent-file maximum is stored in 8 bits, the display limits in 32).
inline constexpr const char *kWhatRecent = "The maximum number of 'Recent files'";
inline constexpr const char *kWhatNumSeq = "The maximum number of sequences to display";
inline constexpr const char *kWhatSeqLen = "The maximum sequence length to display";
inline constexpr std::int32_t kMaxRecent = 255;
inline constexpr std::int32_t kMaxDisplay = 2147483647;
std::string ManySequencesQuestion(std::int32_t n);
std::string LongSequencesQuestion();

} // namespace OptionsData
