// The editing rules laid over the two panels: what a typed character or a
// key does on which line, align-only mode, the clipboard, undo and find.
#include "editing/SeqEditRules.h"
#include "editing/ui/SeqEditPane.h"
#include "editing/ui/frmSeqEdit.h"
#include "platform/Ui.h"

#include <QKeyEvent>

#include <algorithm>

namespace {

constexpr const char *kAcrossLines =
    "Names and sequences are paired by their lines, so a selection that spans more than one line cannot be cut, "
    "deleted or replaced.";
constexpr const char *kCutFailed =
    "The selected text could not be put on the clipboard, so it was not cut.";

bool OnlyGaps(const std::string &s) { return s.find_first_not_of('-') == std::string::npos; }

// The typed character of a key event, or 0 for a key that types nothing
// the rules know (only single ASCII characters are residues or names).
char TypedChar(const QKeyEvent *e) {
  if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return 0;
  const QString t = e->text();
  if (t.size() != 1 || t[0].unicode() > 126) return 0;
  return static_cast<char>(t[0].unicode());
}

} // namespace

const std::string &frmSeqEdit::SeqLine(std::int32_t k) const {
  return rtfSeq->Text().Line(SeqEditRules::kFirstSeqLine - 1 + k);
}

SeqEditPane *frmSeqEdit::FocusPane() const {
  QWidget *f = focusWidget();
  if (f == rtfSeq || f == rtfSeqName) return static_cast<SeqEditPane *>(f);
  return nullptr;
}

// Undo, Cut, Copy, Paste, Find and Find next reach a panel as keys when no
// menu shortcut took them first; Enter and Escape never act.
bool frmSeqEdit::Common(QKeyEvent *e) {
  if (e->matches(QKeySequence::Undo)) EditUndo_Click();
  else if (e->matches(QKeySequence::Cut)) EditCut_Click();
  else if (e->matches(QKeySequence::Copy)) EditCopy_Click();
  else if (e->matches(QKeySequence::Paste)) EditPaste_Click();
  else if (e->matches(QKeySequence::Find)) EditFind_Click();
  else if (e->key() == Qt::Key_F3 && e->modifiers() == Qt::NoModifier) EditFindNext_Click();
  else if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Escape) {
  } else
    return false;
  return true;
}

// Removes the selection of a panel when it lies on one line; says why not
// when it spans lines.
bool frmSeqEdit::RemoveSelection(SeqEditPane *pane) {
  SeqEditText &t = pane->Text();
  if (!t.SelectionOnOneLine()) {
    Ui::MsgBox(kAcrossLines, Ui::vbInformation);
    return false;
  }
  t.ReplaceSelection("");
  pane->TextChanged();
  return true;
}

bool frmSeqEdit::SeqKey(QKeyEvent *e) {
  if (Common(e)) return true;
  SeqEditText &t = rtfSeq->Text();
  const int iLine = t.Caret().line + 1;
  const bool bSelBackspace = e->key() == Qt::Key_Backspace && bAlignOnly && t.HasSelection();
  if (e->key() == Qt::Key_Delete || bSelBackspace) {
    if (t.HasSelection()) {
      if (bAlignOnly && !OnlyGaps(t.SelectedText())) Ui::MsgBox(SeqEditRules::kAlignOnlyA);
      else RemoveSelection(rtfSeq);
      return true;
    }
    const auto r = SeqEditRules::SeqPanelDelete(bAlignOnly, t.After());
    if (!r.sMessage.empty()) Ui::MsgBox(r.sMessage);
    if (r.bAccept && t.Delete()) rtfSeq->TextChanged();
    return true;
  }
  const char c = e->key() == Qt::Key_Backspace ? char(8) : TypedChar(e);
  if (c == 0) return false;
  const auto r = SeqEditRules::SeqPanelChar(c, iLine, lNumSeq, bIsAA, bAlignOnly, t.Before(), bShowT);
  if (!r.sMessage.empty()) Ui::MsgBox(r.sMessage);
  if (!r.bAccept) return true;
  if (r.c == 8) {
    if (t.Backspace()) rtfSeq->TextChanged();
    return true;
  }
  if (t.HasSelection()) {
    if (!t.SelectionOnOneLine()) {
      Ui::MsgBox(kAcrossLines, Ui::vbInformation);
      return true;
    }
    // In align-only mode only gaps may go.
    if (bAlignOnly && !OnlyGaps(t.SelectedText())) {
      Ui::MsgBox(SeqEditRules::kAlignOnlyA);
      return true;
    }
  }
  t.ReplaceSelection(std::string(1, r.c));
  rtfSeq->TextChanged();
  return true;
}

bool frmSeqEdit::NameKey(QKeyEvent *e) {
  if (Common(e)) return true;
  SeqEditText &t = rtfSeqName->Text();
  if (e->key() == Qt::Key_Delete) {
    // A name line is never joined to the next one.
    if (t.HasSelection()) RemoveSelection(rtfSeqName);
    else if (t.Delete()) rtfSeqName->TextChanged();
    return true;
  }
  const char c = e->key() == Qt::Key_Backspace ? char(8) : TypedChar(e);
  if (c == 0) return false;
  const auto r = SeqEditRules::NamePanelChar(c, t.Caret().line + 1, lNumSeq);
  if (!r.bAccept) return true;
  if (!t.SelectionOnOneLine()) {
    Ui::MsgBox(kAcrossLines, Ui::vbInformation);
    return true;
  }
  t.ReplaceSelection(std::string(1, r.c));
  rtfSeqName->TextChanged();
  return true;
}

void frmSeqEdit::EditAlignOnly_Click() {
  bAlignOnly = !bAlignOnly;
  mnuEditAlignOnly->setChecked(bAlignOnly);
}

void frmSeqEdit::SeqAddNew_Click() { AddNewSequence(lNumSeq == 0); }

void frmSeqEdit::EditUndo_Click() {
  if (SeqEditPane *p = FocusPane(); p && p->Text().Undo()) p->TextChanged();
}

void frmSeqEdit::EditCopy_Click() {
  if (SeqEditPane *p = FocusPane(); p && p->Text().HasSelection()) putClipboard(p->Text().SelectedText());
}

// The selection goes to the clipboard and only then out of the panel: text
// the clipboard did not take stays where it was, and the user is told.
void frmSeqEdit::EditCut_Click() {
  SeqEditPane *p = FocusPane();
  if (!p || !p->Text().HasSelection()) return;
  if (!p->Text().SelectionOnOneLine()) {
    Ui::MsgBox(kAcrossLines, Ui::vbInformation);
    return;
  }
  if (!putClipboard || !putClipboard(p->Text().SelectedText())) {
    Ui::MsgBox(kCutFailed, Ui::vbExclamation);
    return;
  }
  RemoveSelection(p);
}

// Pasted text replaces the selection; its line breaks are dropped, so that
// a sequence copied as several lines lands on the line of the caret.
// Nucleotides pasted into the sequences take the editor's letters, as
// typed ones do.
void frmSeqEdit::EditPaste_Click() {
  SeqEditPane *p = FocusPane();
  if (!p || !takeClipboard) return;
  std::string s = takeClipboard();
  std::erase_if(s, [](char c) { return c == '\r' || c == '\n'; });
  if (p == rtfSeq && !bIsAA) s = SeqEditRules::ShownNucleotides(std::move(s), bShowT);
  if (!p->Text().SelectionOnOneLine()) {
    Ui::MsgBox(kAcrossLines, Ui::vbInformation);
    return;
  }
  p->Text().ReplaceSelection(s);
  p->TextChanged();
}

void frmSeqEdit::EditFind_Click() {
  const auto reply = Ui::InputBox("Enter text to be found (case-sensitive):", "ORVAK", "");
  if (!reply || reply->empty()) return;
  sFindText = *reply;
  SeqEditPane *p = FocusPane() ? FocusPane() : rtfSeq;
  SeqEditText &t = p->Text();
  // From the caret on, then from the start.
  std::int64_t at = t.Find(sFindText, t.Index(t.Caret()));
  if (at < 0) at = t.Find(sFindText, 0);
  if (at >= 0) {
    t.Select(at, sFindText.size());
    p->TextChanged();
    bFindInPanel = true;
    lFindSeq = 0;
    lFindPos = at;
    return;
  }
  // Not in the focused panel: a text of the sequences searched from the
  // name panel is remembered (no selection, no message) for Find next.
  bFindInPanel = false;
  for (std::int32_t k = 0; k < lNumSeq; ++k) {
    const auto q = SeqLine(k).find(sFindText);
    if (q != std::string::npos) {
      lFindSeq = k;
      lFindPos = static_cast<std::int64_t>(q) + 1;
      return;
    }
  }
  Ui::MsgBox("String not found.");
}

// Each Find next moves on to the next occurrence; before any Find it asks
// for the text as Find does.
void frmSeqEdit::EditFindNext_Click() {
  if (sFindText.empty()) {
    EditFind_Click();
    return;
  }
  SeqEditPane *p = FocusPane() ? FocusPane() : rtfSeq;
  SeqEditText &t = p->Text();
  if (bFindInPanel) {
    const std::int64_t at = t.Find(sFindText, lFindPos + static_cast<std::int64_t>(sFindText.size()));
    if (at >= 0) {
      t.Select(at, sFindText.size());
      p->TextChanged();
      lFindPos = at;
    }
    return;
  }
  // The focused panel did not hold the text: walk on through the sequences.
  std::size_t from = static_cast<std::size_t>(lFindPos);
  for (std::int32_t k = lFindSeq; k < lNumSeq; ++k, from = 0) {
    const auto q = SeqLine(k).find(sFindText, from);
    if (q != std::string::npos) {
      lFindSeq = k;
      lFindPos = static_cast<std::int64_t>(q) + 1;
      return;
    }
  }
}
