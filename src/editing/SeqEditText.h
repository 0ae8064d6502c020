// The text of one panel of the sequence editor: its lines, the caret and
// the selection, edits with their undo, and search. The panels hold whole
// data sets (a thousand sequences of a hundred thousand sites), so the text
// is kept as one string per line and a window draws only what is in view.
//
// Names and sequences are paired by their line numbers, so every edit stays
// on one line: a removal or replacement that would span a line break is
// refused, and inserted text never carries a line break.
//
// Lines and columns count from 0 here; the editing rules count lines from 1.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class SeqEditText {
public:
  struct Pos {
    std::int32_t line = 0;
    std::size_t col = 0;
    bool operator==(const Pos &) const = default;
  };

  // Replaces the whole text; the caret goes to the start and the undo
  // history is dropped.
  void SetLines(std::vector<std::string> lines);
  const std::vector<std::string> &Lines() const { return lines_; }
  std::int32_t LineCount() const { return static_cast<std::int32_t>(lines_.size()); }
  const std::string &Line(std::int32_t i) const { return lines_[static_cast<std::size_t>(i)]; }
  // Length of the longest line.
  std::size_t MaxLen() const;
  // Appends text to the last line (no undo step).
  void AppendToLastLine(const std::string &s);
  void AppendLine(const std::string &s);

  // The caret (the moving end of the selection) and the anchor (the fixed
  // end). Positions are clamped to the text.
  Pos Caret() const { return caret_; }
  Pos Anchor() const { return anchor_; }
  void SetCaret(Pos p, bool bKeepAnchor = false);
  bool HasSelection() const { return !(caret_ == anchor_); }
  Pos SelStart() const;
  Pos SelEnd() const;
  bool SelectionOnOneLine() const { return caret_.line == anchor_.line; }
  // The selected text, lines joined by "\n".
  std::string SelectedText() const;
  // The character just before the caret, or 0 at the start of a line.
  char Before() const;
  // The character just after the start of the selection, or 0 at a line end.
  char After() const;

  // Replaces the selection (or inserts at the caret) by s, which must not
  // hold a line break; false, with nothing changed, when the selection spans
  // lines. The caret ends after the inserted text.
  bool ReplaceSelection(const std::string &s);
  // Removes the selection, else the character before (Backspace) or after
  // (Delete) the caret; never a line break. False when nothing was removed.
  bool Backspace();
  bool Delete();
  // Undoes the last edit; false when there is none.
  bool Undo();

  // A position as one index into the text, each line break counting one.
  std::int64_t Index(Pos p) const;
  Pos PosOf(std::int64_t i) const;
  // The index of the first occurrence of s (case-sensitive, within a line)
  // at or after index from, or -1.
  std::int64_t Find(const std::string &s, std::int64_t from) const;
  // Selects n characters from index i (the caret at their end).
  void Select(std::int64_t i, std::size_t n);

private:
  struct Step {
    std::int32_t line;
    std::size_t col;
    std::string removed, inserted;
  };
  Pos Clamp(Pos p) const;
  void Apply(std::int32_t line, std::size_t col, std::size_t nRemove, const std::string &ins, bool bRecord);

  std::vector<std::string> lines_{std::string()};
  Pos caret_, anchor_;
  std::vector<Step> undo_;
  mutable std::size_t maxLen_ = 0;
  mutable bool bMaxKnown_ = false;
};
