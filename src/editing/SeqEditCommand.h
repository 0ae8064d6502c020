// Edit | Editing Sequences: the buffer handed to the sequence editor and,
// when the user keeps the edits, written back and registered anew. The
// editor window is passed in as a function, so the flow runs headless.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class ShellPort;

namespace SeqEditCommand {

// What goes into the editor and, when the user keeps the edits, comes back.
struct Exchange {
  std::vector<std::string> sSeq, sSeqName;
  std::int32_t lNumSeq = 0;
  std::int32_t lSeqLen = 0; // set on the way back: the longest sequence
  std::string sSeqType;     // decides the amino-acid rules (exactly "AA")
  bool bAligned = false;    // set on the way back
  // Nucleotides shown and typed with T (DNA), else with U (read as RNA):
  // the letters the other views show and Save writes.
  bool bShowT = false;
};

inline constexpr const char *kNotRegistered =
    "The edited sequences could not be taken into ORVAK's memory; the sequences as they were before editing are "
    "kept.";

// Opens the editor on a copy of the buffer in the letters the views show
// (SeqUtil::ShowsT). editor returns true when the user kept the edits, with
// ex holding them; then they replace the buffer and are registered (type
// asked again, opening on the buffer's type, which a closed dialog keeps;
// nucleotides back to the buffer's U; identical sequences and names
// checked, saved copies dropped, the buffer shown). When the user keeps the
// original sequences the buffer, its saved copies and the display stay as
// they were; when the editor or the registration fails the buffer of the
// opening is put back. The status bar shows the length and count in every
// case.
void SeqEdit(ShellPort &shell, const std::function<bool(Exchange &)> &editor);

} // namespace SeqEditCommand
