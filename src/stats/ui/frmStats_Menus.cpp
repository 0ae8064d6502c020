// The statistics window's File and Edit menus, all on its display.
#include "stats/ui/frmStats.h"

#include "platform/Ui.h"
#include "util/FileUtil.h"
#include "util/StrUtil.h"
#include "util/mORVAK.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QFontDialog>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QTextCursor>
#include <QTextEdit>

namespace {

// An action that only shows the key the display handles itself.
QAction *KeyText(QMenu *m, const char *sCaption, const char *sKey) {
  return m->addAction(QString::fromLatin1(sCaption) + '\t' + QString::fromLatin1(sKey));
}

QAction *Inactive(QMenu *m, const char *sCaption) {
  QAction *a = m->addAction(QString::fromLatin1(sCaption));
  a->setEnabled(false);
  return a;
}

} // namespace

void frmStats::BuildMenus() {
  QMenu *file = menuBar()->addMenu("&File");
  FileOpen = file->addAction("&Open a data file");
  file->addSeparator();
  FileSave = file->addAction("Save");
  file->addSeparator();
  Inactive(file, "Print Preview");
  Inactive(file, "Print");
  file->addSeparator();
  FileExit = file->addAction("&Exit");

  QMenu *edit = menuBar()->addMenu("&Edit");
  EditUndo = KeyText(edit, "Undo", "Ctrl+Z");
  EditCut = KeyText(edit, "Cut", "Ctrl+X");
  EditCopy = KeyText(edit, "Copy", "Ctrl+C");
  EditCopy2Excel = edit->addAction("Copy to Excel");
  Inactive(edit, "Copy N rightmost cols to EXCEL");
  EditPaste = KeyText(edit, "Paste", "Ctrl+V");
  EditPasteTxt = edit->addAction("Paste text only");
  edit->addSeparator();
  EditSelectAll = KeyText(edit, "&Select All", "Ctrl+A");
  edit->addSeparator();
  EditFind = edit->addAction("&Find");
  EditFind->setShortcut(QKeySequence("Ctrl+F"));
  EditFindNext = edit->addAction("Find Next");
  EditFindNext->setShortcut(QKeySequence("F3"));
  EditFindAll = edit->addAction("Find All");
  edit->addSeparator();
  EditChangeFont = edit->addAction("Change font");
  EditChangeColor = edit->addAction("Change color");

  connect(FileOpen, &QAction::triggered, this, [this] { Trap([this] { cmdBrowse_Click(); }); });
  connect(FileSave, &QAction::triggered, this, [this] { Trap([this] { FileSave_Click(); }); });
  connect(FileExit, &QAction::triggered, this, [this] { close(); });
  connect(EditUndo, &QAction::triggered, RichTextBox1, &QTextEdit::undo);
  connect(EditCut, &QAction::triggered, RichTextBox1, &QTextEdit::cut);
  connect(EditCopy, &QAction::triggered, RichTextBox1, &QTextEdit::copy);
  connect(EditPaste, &QAction::triggered, RichTextBox1, &QTextEdit::paste);
  connect(EditSelectAll, &QAction::triggered, RichTextBox1, &QTextEdit::selectAll);
  connect(EditCopy2Excel, &QAction::triggered, this, [this] { Trap([this] { EditCopy2Excel_Click(); }); });
  connect(EditPasteTxt, &QAction::triggered, this, [this] { Trap([this] { EditPasteTxt_Click(); }); });
  connect(EditFind, &QAction::triggered, this, [this] { Trap([this] { EditFind_Click(); }); });
  connect(EditFindNext, &QAction::triggered, this, [this] { Trap([this] { EditFindNext_Click(); }); });
  connect(EditFindAll, &QAction::triggered, this, [this] { Trap([this] { EditFindAll_Click(); }); });
  connect(EditChangeFont, &QAction::triggered, this, [this] { Trap([this] { EditChangeFont_Click(); }); });
  connect(EditChangeColor, &QAction::triggered, this, [this] { Trap([this] { EditChangeColor_Click(); }); });
  EditFind->setEnabled(static_cast<bool>(Tools().Find));
  EditFindNext->setEnabled(static_cast<bool>(Tools().FindNext));
  EditFindAll->setEnabled(static_cast<bool>(Tools().FindAll));
}

// Tree texts get the tree extensions: several trees "nhm", one "dnd".
void frmStats::FileSave_Click() {
  const std::string sSel = RichTextBox1->textCursor().selectedText().replace(QChar(0x2029), '\n').toStdString();
  std::string sExt = "txt";
  const std::size_t p = sSel.find(';');
  if (p != std::string::npos && sSel.find('(') != std::string::npos && sSel.find(')') != std::string::npos)
    sExt = sSel.find(';', p + 2) != std::string::npos ? "nhm" : "dnd";
  const std::string sPath =
      FileUtil::GetFileNameDlg("Save file in text format", sExt, 2, mORVAK::objIni().GetDefaultSaveDir(), "");
  if (sPath.empty())
    return;
  // A write that fails names the file, says why and keeps the old one.
  if (!sSel.empty()) {
    if (!ErrHandler::SaveStep(sPath, [&] { FileUtil::WriteTextFile(sPath, sSel); })) return;
    Ui::MsgBox("Selected text has been saved to " + sPath + " in text format.", Ui::vbInformation);
  } else {
    const std::string sAll = RichTextBox1->toPlainText().toStdString();
    if (!ErrHandler::SaveStep(sPath, [&] { FileUtil::WriteTextFile(sPath, sAll); })) return;
    Ui::MsgBox("Buffer has been saved to " + sPath + " in text format.", Ui::vbInformation);
  }
}

void frmStats::EditCopy2Excel_Click() {
  const std::string sSel = RichTextBox1->textCursor().selectedText().replace(QChar(0x2029), '\n').toStdString();
  // Nothing highlighted is no table: said, as the main window says it,
  // and the clipboard is left as it was.
  if (sSel.find_first_not_of(" \n") == std::string::npos) {
    Ui::MsgBox("You first highlight a table to copy.", Ui::vbInformation);
    return;
  }
  QApplication::clipboard()->clear();
  QApplication::clipboard()->setText(QString::fromStdString(StrUtil::SpacesToTabs(sSel)));
}

void frmStats::EditPasteTxt_Click() { RichTextBox1->insertPlainText(QApplication::clipboard()->text()); }

void frmStats::EditFind_Click() {
  if (Tools().Find)
    Tools().Find(*RichTextBox1);
}

void frmStats::EditFindNext_Click() {
  if (Tools().FindNext)
    Tools().FindNext(*RichTextBox1);
}

void frmStats::EditFindAll_Click() {
  if (Tools().FindAll)
    Tools().FindAll(*RichTextBox1);
}

namespace {
// Gives the selection, or the whole text when nothing is selected, the
// format, and leaves nothing selected.
void FormatSelectionOrAll(QTextEdit *e, const QTextCharFormat &fmt) {
  QTextCursor c = e->textCursor();
  if (!c.hasSelection())
    c.select(QTextCursor::Document);
  c.mergeCharFormat(fmt);
  c.clearSelection();
  e->setTextCursor(c);
}
} // namespace

// A cancelled font or colour dialog changes nothing.
void frmStats::EditChangeFont_Click() {
  bool bOk = false;
  const QFont f = QFontDialog::getFont(&bOk, RichTextBox1->currentFont(), this, "Font");
  if (!bOk)
    return;
  QTextCharFormat fmt;
  fmt.setFont(f);
  FormatSelectionOrAll(RichTextBox1, fmt);
}

void frmStats::EditChangeColor_Click() {
  const QColor col = QColorDialog::getColor(Qt::black, this, "Color");
  if (!col.isValid())
    return;
  QTextCharFormat fmt;
  fmt.setForeground(col);
  FormatSelectionOrAll(RichTextBox1, fmt);
}
