// The line rules of the sequence editor, free of any window: the panel
// layout (two ruler lines, then one line per sequence and its name), what a
// typed character becomes on which line, the align-only mode, and the
// read-back of the two panels when the user keeps the edits.
//
// Lines count from 1; sequence k (from 0) stands on line k + 3 of both
// panels.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace SeqEditRules {

inline constexpr int kFirstSeqLine = 3;

// The number ruler (k right-aligned to end in column k for every multiple k
// of 10 up to L) and the tick ruler ('|' in every fifth column, '-'
// elsewhere), each L characters.
std::string MakeNumberRuler(std::int32_t L);
std::string MakeTickRuler(std::int32_t L);

// Colours of residues.
enum class Colour { Black, Red, Blue, Green, Magenta };
// The colour of a residue, typed or shown: A red, C blue, G green, U
// magenta (either case), in nucleotides (not bIsAA) T as U; everything
// else black. The editor shows the residues it opens with in the same
// colours as those typed.
Colour ResidueColour(char c, bool bIsAA);

// Nucleotide text in the letters the editor shows: with bShowT (DNA) every
// U as T, else (RNA) every T as U, each in its case; other bytes as they
// are.
std::string ShownNucleotides(std::string s, bool bShowT);

// What happens to one typed character.
struct Typed {
  bool bAccept = false;
  char c = 0;                  // the character to insert (Backspace: 8)
  Colour colour = Colour::Black;
  std::string sMessage;        // shown when the character is refused in align-only mode
};

inline constexpr const char *kAlignOnlyA =
    "The editing mode is 'Align only' in which you can only insert or delete indels. To get out of 'Align only' "
    "mode, click 'Edit|Align only'";
inline constexpr const char *kAlignOnlyB =
    "The editing mode is 'Align only' in which you can only insert or delete indels, i.e., '-'. To get out of "
    "'Align only' mode, click 'Edit|Align only'";

// A character typed in the sequence panel on line iLine of an editor with
// nSeq sequences; cBefore is the character just before the caret (0 at the
// start of a line). In nucleotides T and U are one base, typed in either
// letter and shown in the editor's (ShownNucleotides with bShowT).
Typed SeqPanelChar(char c, int iLine, std::int32_t nSeq, bool bIsAA, bool bAlignOnly, char cBefore, bool bShowT);
// Delete in the sequence panel: allowed in align-only mode only before a
// gap; in either mode never at the end of a line (that would join two
// sequences). cAfter is the character after the caret, 0 at a line end.
Typed SeqPanelDelete(bool bAlignOnly, char cAfter);
// A character typed in the name panel.
Typed NamePanelChar(char c, int iLine, std::int32_t nSeq);

// Read-back of the panels: the sequence lines upper-cased in the letters
// they show (the registration that follows makes nucleotides U once their
// type is answered, so amino acids keep their T), names and sequences
// trimmed of spaces at their ends. False (nothing written) when a panel
// lacks lines, that is when the line structure was broken.
bool ReadBack(const std::vector<std::string> &seqLines, const std::vector<std::string> &nameLines, std::int32_t nSeq,
              std::vector<std::string> &sSeq, std::vector<std::string> &sName);

// Appends '-' to every sequence shorter than the longest; returns that
// length.
std::int32_t PadWithGaps(std::vector<std::string> &sSeq);

} // namespace SeqEditRules
