#include "editing/SeqEditText.h"

#include <algorithm>

namespace {

// Enough to take back any run of typing; a step holds only the text it
// removed or inserted.
constexpr std::size_t kMaxUndo = 10000;

} // namespace

void SeqEditText::SetLines(std::vector<std::string> lines) {
  lines_ = std::move(lines);
  if (lines_.empty()) lines_.emplace_back();
  caret_ = anchor_ = {};
  undo_.clear();
  bMaxKnown_ = false;
}

std::size_t SeqEditText::MaxLen() const {
  if (!bMaxKnown_) {
    maxLen_ = 0;
    for (const auto &l : lines_) maxLen_ = std::max(maxLen_, l.size());
    bMaxKnown_ = true;
  }
  return maxLen_;
}

void SeqEditText::AppendToLastLine(const std::string &s) {
  lines_.back() += s;
  bMaxKnown_ = false;
}

void SeqEditText::AppendLine(const std::string &s) {
  lines_.push_back(s);
  bMaxKnown_ = false;
}

SeqEditText::Pos SeqEditText::Clamp(Pos p) const {
  p.line = std::clamp(p.line, 0, LineCount() - 1);
  p.col = std::min(p.col, Line(p.line).size());
  return p;
}

void SeqEditText::SetCaret(Pos p, bool bKeepAnchor) {
  caret_ = Clamp(p);
  if (!bKeepAnchor) anchor_ = caret_;
}

SeqEditText::Pos SeqEditText::SelStart() const {
  return (caret_.line < anchor_.line || (caret_.line == anchor_.line && caret_.col < anchor_.col)) ? caret_ : anchor_;
}

SeqEditText::Pos SeqEditText::SelEnd() const { return SelStart() == caret_ ? anchor_ : caret_; }

std::string SeqEditText::SelectedText() const {
  const Pos a = SelStart(), b = SelEnd();
  if (a.line == b.line) return Line(a.line).substr(a.col, b.col - a.col);
  std::string s = Line(a.line).substr(a.col);
  for (std::int32_t i = a.line + 1; i < b.line; ++i) s += "\n" + Line(i);
  return s + "\n" + Line(b.line).substr(0, b.col);
}

char SeqEditText::Before() const { return caret_.col == 0 ? 0 : Line(caret_.line)[caret_.col - 1]; }

char SeqEditText::After() const {
  const Pos a = SelStart();
  return a.col < Line(a.line).size() ? Line(a.line)[a.col] : 0;
}

void SeqEditText::Apply(std::int32_t line, std::size_t col, std::size_t nRemove, const std::string &ins,
                        bool bRecord) {
  std::string &l = lines_[static_cast<std::size_t>(line)];
  if (bRecord) {
    if (undo_.size() >= kMaxUndo) undo_.erase(undo_.begin(), undo_.begin() + kMaxUndo / 10);
    undo_.push_back({line, col, l.substr(col, nRemove), ins});
  }
  const bool bWasMax = bMaxKnown_ && l.size() == maxLen_;
  l.replace(col, nRemove, ins);
  if (bMaxKnown_) {
    if (l.size() >= maxLen_)
      maxLen_ = l.size();
    else if (bWasMax)
      bMaxKnown_ = false;
  }
  caret_ = anchor_ = {line, col + ins.size()};
}

bool SeqEditText::ReplaceSelection(const std::string &s) {
  if (!SelectionOnOneLine() || s.find_first_of("\r\n") != std::string::npos) return false;
  const Pos a = SelStart(), b = SelEnd();
  if (s.empty() && a == b) return true;
  Apply(a.line, a.col, b.col - a.col, s, true);
  return true;
}

bool SeqEditText::Backspace() {
  if (HasSelection()) return SelectionOnOneLine() && ReplaceSelection("");
  if (caret_.col == 0) return false;
  Apply(caret_.line, caret_.col - 1, 1, "", true);
  return true;
}

bool SeqEditText::Delete() {
  if (HasSelection()) return SelectionOnOneLine() && ReplaceSelection("");
  if (caret_.col >= Line(caret_.line).size()) return false;
  Apply(caret_.line, caret_.col, 1, "", true);
  return true;
}

bool SeqEditText::Undo() {
  if (undo_.empty()) return false;
  const Step s = undo_.back();
  undo_.pop_back();
  Apply(s.line, s.col, s.inserted.size(), s.removed, false);
  anchor_ = {s.line, s.col};
  return true;
}

std::int64_t SeqEditText::Index(Pos p) const {
  p = Clamp(p);
  std::int64_t i = 0;
  for (std::int32_t k = 0; k < p.line; ++k) i += static_cast<std::int64_t>(Line(k).size()) + 1;
  return i + static_cast<std::int64_t>(p.col);
}

SeqEditText::Pos SeqEditText::PosOf(std::int64_t i) const {
  for (std::int32_t k = 0; k < LineCount(); ++k) {
    const auto n = static_cast<std::int64_t>(Line(k).size());
    if (i <= n) return {k, static_cast<std::size_t>(std::max<std::int64_t>(i, 0))};
    i -= n + 1;
  }
  return {LineCount() - 1, Line(LineCount() - 1).size()};
}

std::int64_t SeqEditText::Find(const std::string &s, std::int64_t from) const {
  if (s.empty()) return -1;
  const Pos p = PosOf(from);
  std::int64_t base = Index({p.line, 0});
  std::size_t col = p.col;
  for (std::int32_t k = p.line; k < LineCount(); ++k) {
    const auto at = Line(k).find(s, col);
    if (at != std::string::npos) return base + static_cast<std::int64_t>(at);
    base += static_cast<std::int64_t>(Line(k).size()) + 1;
    col = 0;
  }
  return -1;
}

void SeqEditText::Select(std::int64_t i, std::size_t n) {
  anchor_ = PosOf(i);
  caret_ = Clamp({anchor_.line, anchor_.col + n});
}
