// File | "&Save Display Buffer (not sequences)": the display panel's
// selection or whole content written to a file. A selected Newick tree (or
// several) can be saved as NEXUS or as PHYLIP tree text.
#pragma once

#include <cstdint>
#include <string>

namespace DisplaySave {

// What the panel holds: the selection (plain text), and the whole content
// as text (CR LF line ends) and as the RTF the program built.
struct DisplayContent {
  std::string sSelText;
  std::string sWholeText;
  std::string sWholeRtf;
};

// True when the last ");" of the text begins at most four characters
// before its end (a tree followed by a line break or a blank or two).
bool IsTreeText(const std::string &sText);
// True when the text holds more than one tree (TreeText::SplitTrees: a
// tree wrapped over lines is one, a ";" of a quoted name or a comment ends
// none).
bool HasSeveralTrees(const std::string &sText);

// The save flow. Nothing selected: asks for a file ("Save file in text
// format", txt, out or rtf) and writes the whole content, as RTF when the
// name ends in ".rtf", else as plain text with LF line ends. A tree selection: asks NEXUS or
// PHYLIP and the file, writes and reports. Any other selection: asks for a
// file ("Save file in rich text format", txt, res or dat); an existing file
// is replaced only after "Overwriting the existing file?", No adding
// ".txt" to the name (asked again while that name exists too). A write
// that fails (a full disk) names the file and why, keeps the old file and
// offers Retry or Cancel. Returns the path written, "" when nothing was.
std::string SaveDisplayBuffer(const DisplayContent &content);

} // namespace DisplaySave
