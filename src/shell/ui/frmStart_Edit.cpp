// Handlers of the Edit menu: the sequence editor, clipboard, find, spreadsheet copy, colour and
// font of the display panel, and the panel's double-click restyling.
#include "shell/ui/frmStart.h"
#include "shell/ui/frmStartCommon.h"

#include "editing/SeqEditCommand.h"
#include "editing/ui/frmSeqEdit.h"
#include "platform/qt/PasteGuard.h"
#include "shell/SimpTool.h"
#include "shell/TableCopy.h"
#include "shell/ui/DisplayPanel.h"
#include "util/ErrHandler.h"
#include "util/RtfReader.h"

#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QEvent>
#include <QFontDialog>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTimer>

using namespace frmStartCommon;

namespace {

// The last choices of the shared colour and font dialogs: they open with
// what they last held.
QColor &LastColor() {
  static QColor c(Qt::black);
  return c;
}
QFont &LastFont() {
  static QFont f(QStringLiteral("Courier New"), 10);
  return f;
}

// The clipboard commands act on the control that has the focus, as its own
// keys would; the panel when focus is elsewhere.
template <class Fn> void OnFocused(DisplayPanel *panel, Fn fn) {
  QWidget *w = QApplication::focusWidget();
  if (auto *e = qobject_cast<QLineEdit *>(w))
    fn(e);
  else if (auto *t = qobject_cast<QPlainTextEdit *>(w))
    fn(t);
  else if (auto *r = qobject_cast<QTextEdit *>(w))
    fn(r);
  else
    fn(static_cast<QTextEdit *>(panel));
}

std::string FocusedSelText(DisplayPanel *panel) {
  QWidget *w = QApplication::focusWidget();
  if (auto *e = qobject_cast<QLineEdit *>(w))
    return e->selectedText().toStdString();
  if (auto *t = qobject_cast<QPlainTextEdit *>(w))
    return t->textCursor().selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n')).toStdString();
  return panel->SelText();
}

void PutPlainText(const std::string &s) {
  QClipboard *cb = QApplication::clipboard();
  cb->clear();
  cb->setText(QString::fromStdString(s));
}

// Selects the whole text when nothing is selected; applies fmt; leaves the
// caret at the selection's start.
void RestyleSelection(DisplayPanel *panel, const QTextCharFormat &fmt) {
  QTextCursor c = panel->textCursor();
  if (!c.hasSelection()) {
    c.setPosition(0);
    c.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
  }
  const int iStart = c.selectionStart();
  c.mergeCharFormat(fmt);
  c.setPosition(iStart);
  panel->setTextCursor(c);
}

// Double-click: from the double-clicked word to the end becomes Courier 8.
class DblClickFilter : public QObject {
public:
  explicit DblClickFilter(DisplayPanel *panel) : QObject(panel), panel_(panel) {}
  bool eventFilter(QObject *, QEvent *e) override {
    if (e->type() == QEvent::MouseButtonDblClick)
      QTimer::singleShot(0, panel_, [p = panel_] { frmStartEdit_CourierToEnd(p); });
    return false;
  }
  static void frmStartEdit_CourierToEnd(DisplayPanel *p) {
    QTextCursor c = p->textCursor();
    const int iStart = c.selectionStart();
    c.setPosition(iStart);
    c.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    QTextCharFormat fmt;
    fmt.setFontFamilies({QStringLiteral("Courier")});
    fmt.setFontPointSize(8);
    c.mergeCharFormat(fmt);
    c.setPosition(iStart);
    p->setTextCursor(c);
  }

private:
  DisplayPanel *panel_;
};

} // namespace

void frmStart::ConnectEditHandlers() {
  // The sequence editor: the buffer, or nothing, edited in its own window
  // (no busy pointer: the user works in it).
  On("SeqEdit", [this] {
    Guard([this] {
      SeqEditCommand::SeqEdit(*this, [this](SeqEditCommand::Exchange &ex) { return frmSeqEdit::AlignSeq(ex, this); });
    });
  });
  On("EditFind", [this] { EditFind_Click(); });
  On("EditFindWild", [this] { EditFindWild_Click(); });
  On("EditFindNext", [this] { EditFindNext_Click(); });
  On("EditFindAll", [this] { EditFindAll_Click(); });

  On("EditUndo", [this] { Guard([this] { OnFocused(panel_, [](auto *w) { w->undo(); }); }); });
  On("EditCut", [this] { Guard([this] { OnFocused(panel_, [](auto *w) { w->cut(); }); }); });
  On("EditCopy", [this] {
    Guard([this] {
      QApplication::clipboard()->clear();
      OnFocused(panel_, [](auto *w) { w->copy(); });
    });
  });
  // With nothing on the clipboard there is nothing to paste (the text
  // boxes' own paste then fails).
  On("EditPaste", [this] {
    Guard([this] {
      if (PasteGuard::ClipboardHolds())
        OnFocused(panel_, [](auto *w) { w->paste(); });
    });
  });
  On("EditSelectAll", [this] { Guard([this] { OnFocused(panel_, [](auto *w) { w->selectAll(); }); }); });
  On("EditCopyRTX", [this] {
    Guard([this] {
      QApplication::clipboard()->clear();
      std::string sRtf;
      const std::string sSel = panel_->SelText();
      if (sSel.find_first_not_of(' ') == std::string::npos) {
        sRtf = panel_->TextRTF();
      } else {
        // The selection's own RTF, written by a panel that holds only it.
        DisplayPanel tmp;
        QTextCursor(tmp.document()).insertFragment(panel_->textCursor().selection());
        sRtf = tmp.TextRTF();
      }
      auto *mime = new QMimeData;
      const QByteArray bytes = QByteArray::fromStdString(sRtf);
      mime->setData(QStringLiteral("text/rtf"), bytes);
      mime->setData(QStringLiteral("application/rtf"), bytes);
      // The text too, for the programs (and text boxes) that take no RTF.
      mime->setText(QString::fromStdString(RtfReader::Parse(sRtf).PlainText()));
      QApplication::clipboard()->setMimeData(mime);
    });
  });
  On("EditPasteTxt", [this] {
    Guard([this] { panel_->PastePlainText(QApplication::clipboard()->text()); });
  });
  On("EditCopy2Excel", [this] {
    Guard([this] {
      QApplication::clipboard()->clear();
      std::string sClip;
      if (TableCopy::CopyToExcelText(FocusedSelText(panel_), sClip))
        PutPlainText(sClip);
    });
  });
  On("EditCopy2ExcelRightN", [this] {
    Guard([this] {
      std::string sClip;
      const std::string sSel = FocusedSelText(panel_);
      if (TableCopy::CopyRightNText(sSel, sClip))
        PutPlainText(sClip);
    });
  });
  On("EditChangeColor", [this] {
    ErrHandler::Trap trap;
    trap.Run({
        [] {
          const QColor c = QColorDialog::getColor(LastColor(), nullptr, QStringLiteral("Color"));
          if (!c.isValid())
            ErrHandler::Raise(ErrHandler::errCancel, "EditChangeColor");
          LastColor() = c;
        },
        [this] {
          QTextCharFormat fmt;
          fmt.setForeground(LastColor());
          RestyleSelection(panel_, fmt);
        },
    });
  });
  On("EditChangeFont", [this] {
    ErrHandler::Trap trap;
    trap.Run({
        [] {
          bool bOk = false;
          const QFont f = QFontDialog::getFont(&bOk, LastFont(), nullptr, QStringLiteral("Font"));
          if (!bOk)
            ErrHandler::Raise(ErrHandler::errCancel, "EditChangeFont");
          LastFont() = f;
        },
        [this] {
          // Size, name, bold and italic; underline, strike-through and
          // colour stay.
          const QFont &f = LastFont();
          QTextCharFormat fmt;
          if (f.pointSizeF() > 0)
            fmt.setFontPointSize(f.pointSizeF());
          fmt.setFontFamilies({f.family()});
          fmt.setFontWeight(f.bold() ? QFont::Bold : QFont::Normal);
          fmt.setFontItalic(f.italic());
          RestyleSelection(panel_, fmt);
        },
    });
  });
  panel_->viewport()->installEventFilter(new DblClickFilter(panel_));
}

void frmStart::EditFind_Click() {
  Guard([this] { SimpTool::MenuFind(*panel_); });
}

void frmStart::EditFindWild_Click() {
  Guard([this] { SimpTool::MenuWildcardFind(*panel_); });
}

void frmStart::EditFindNext_Click() {
  Guard([this] { SimpTool::MenuFindNext(*panel_); });
}

void frmStart::EditFindAll_Click() {
  Guard([this] { SimpTool::MenuFindAll(*panel_); });
}
