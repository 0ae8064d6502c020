// The editor window: its panels, menus, status bar, the View menu, opening
// and leaving. The editing rules are in frmSeqEdit_Edit.cpp.
#include "editing/ui/frmSeqEdit.h"

#include "editing/SeqEditRules.h"
#include "editing/ui/SeqEditPane.h"
#include "platform/Ui.h"
#include "seqdata/SeqUtil.h"
#include "util/StrUtil.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QColorDialog>
#include <QFontDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QSplitter>
#include <QStatusBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr const char *kReplaceQuestion =
    "Do you wish to replace the original sequences in ORVAK's memory by the edited sequences?";
constexpr const char *kPadQuestion =
    "Sequences not of equal length. Add gap symbols to the end of sequences to make them equal length?";

QColor ToQColor(SeqEditRules::Colour c) {
  switch (c) {
  case SeqEditRules::Colour::Red: return {255, 0, 0};
  case SeqEditRules::Colour::Blue: return {0, 0, 255};
  case SeqEditRules::Colour::Green: return {0, 160, 0};
  case SeqEditRules::Colour::Magenta: return {255, 0, 255};
  case SeqEditRules::Colour::Black: break;
  }
  return {0, 0, 0};
}

} // namespace

bool frmSeqEdit::AlignSeq(SeqEditCommand::Exchange &ex, QWidget *parent) {
  frmSeqEdit w(parent);
  w.Open(std::move(ex));
  w.exec();
  if (!w.bKept || w.lNumSeq == 0) return false;
  ex.sSeq = std::move(w.sSeq);
  ex.sSeqName = std::move(w.sSeqName);
  ex.lNumSeq = w.lNumSeq;
  ex.lSeqLen = w.lSeqLen;
  ex.bAligned = w.bAligned;
  return true;
}

frmSeqEdit::frmSeqEdit(QWidget *parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Sequence Editor"));
  setWindowFlags(Qt::Window | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
  resize(667, 471);
  auto *lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->setSpacing(0);
  auto *bar = new QMenuBar(this);
  lay->setMenuBar(bar);
  splitter = new QSplitter(Qt::Horizontal, this);
  rtfSeqName = new SeqEditPane(splitter);
  rtfSeqName->setObjectName(QStringLiteral("rtfSeqName"));
  rtfSeq = new SeqEditPane(splitter);
  rtfSeq->setObjectName(QStringLiteral("rtfSeq"));
  splitter->setChildrenCollapsible(false);
  // The left pane takes a fifth of the width; the gap can be dragged.
  splitter->setStretchFactor(0, 1);
  splitter->setStretchFactor(1, 4);
  splitter->setSizes({133, 534});
  lay->addWidget(splitter, 1);
  sbStatusBar = new QStatusBar(this);
  sbStatusBar->setSizeGripEnabled(true);
  const char *texts[4] = {"Number of sequence: ", "Length of sequences: ", "Type mode: ", "Cap"};
  for (int i = 0; i < 4; ++i) {
    panel[i] = new QLabel(QString::fromLatin1(texts[i]));
    if (i == 1) {
      // The progress bar stands over the second panel.
      ProgressBar1 = new QProgressBar;
      ProgressBar1->setMaximumHeight(14);
      ProgressBar1->setTextVisible(false);
      sbStatusBar->addWidget(ProgressBar1, 1);
      panel[i]->hide();
      continue;
    }
    sbStatusBar->addWidget(panel[i], i == 0 ? 1 : 0);
  }
  lay->addWidget(sbStatusBar);
  BuildMenus(bar);
  SyncRowHeights();
  rtfSeq->keyRule = [this](QKeyEvent *e) { return SeqKey(e); };
  rtfSeqName->keyRule = [this](QKeyEvent *e) { return NameKey(e); };
  putClipboard = [](const std::string &s) {
    QClipboard *cb = QGuiApplication::clipboard();
    if (!cb) return false;
    const QString q = QString::fromStdString(s);
    cb->clear();
    cb->setText(q);
    return cb->text() == q;
  };
  takeClipboard = [] {
    QClipboard *cb = QGuiApplication::clipboard();
    return cb ? cb->text().toStdString() : std::string();
  };
}

void frmSeqEdit::BuildMenus(QWidget *w) {
  auto *bar = static_cast<QMenuBar *>(w);
  auto add = [this](QMenu *m, const char *sCaption, void (frmSeqEdit::*fn)(), const QKeySequence &key = {}) {
    QAction *a = m->addAction(QString::fromLatin1(sCaption));
    if (!key.isEmpty()) {
      a->setShortcut(key);
      a->setShortcutContext(Qt::WindowShortcut);
    }
    connect(a, &QAction::triggered, this, [this, fn] { (this->*fn)(); });
    return a;
  };
  QMenu *seq = bar->addMenu(QStringLiteral("Sequence"));
  mnuSeqAddNew = add(seq, "Add a new sequence", &frmSeqEdit::SeqAddNew_Click);
  mnuSeqDelete = seq->addAction(QStringLiteral("Delete a sequence"));
  mnuSeqDelete->setEnabled(false);
  seq->addSeparator();
  mnuSeqExit = add(seq, "Quit Sequence Editor", &frmSeqEdit::SeqExit_Click);
  QMenu *edit = bar->addMenu(QStringLiteral("Edit"));
  mnuEditAlignOnly = add(edit, "Align only", &frmSeqEdit::EditAlignOnly_Click);
  mnuEditAlignOnly->setCheckable(true);
  edit->addSeparator();
  mnuEditUndo = add(edit, "Undo", &frmSeqEdit::EditUndo_Click, QKeySequence::Undo);
  mnuEditCut = add(edit, "Cut", &frmSeqEdit::EditCut_Click, QKeySequence::Cut);
  mnuEditCopy = add(edit, "Copy", &frmSeqEdit::EditCopy_Click, QKeySequence::Copy);
  mnuEditPaste = add(edit, "Paste", &frmSeqEdit::EditPaste_Click, QKeySequence::Paste);
  edit->addSeparator();
  mnuEditFind = add(edit, "Find", &frmSeqEdit::EditFind_Click, QKeySequence(Qt::CTRL | Qt::Key_F));
  mnuEditFindNext = add(edit, "Find next", &frmSeqEdit::EditFindNext_Click, QKeySequence(Qt::Key_F3));
  QMenu *view = bar->addMenu(QStringLiteral("View"));
  QMenu *sp = view->addMenu(QStringLiteral("Sequence panel"));
  add(sp, "Background color", &frmSeqEdit::ViewSeqPanelBackColor_Click);
  add(sp, "Font", &frmSeqEdit::ViewSeqPanelFont_Click);
  QMenu *np = view->addMenu(QStringLiteral("Sequence name panel"));
  add(np, "Foreground color", &frmSeqEdit::ViewSeqNamePanelForeColor_Click);
  add(np, "Background color", &frmSeqEdit::ViewSeqNamePanelBackColor_Click);
  add(np, "Font", &frmSeqEdit::ViewSeqnamePanelFont_Click);
}

void frmSeqEdit::Open(SeqEditCommand::Exchange ex) {
  sFindText.clear();
  lFindSeq = 0;
  lFindPos = 0;
  bAlignOnly = false;
  mnuEditAlignOnly->setChecked(false);
  sSeqType = ex.sSeqType;
  bIsAA = sSeqType == "AA";
  bShowT = ex.bShowT;
  rtfSeq->SetColourRule([bAA = bIsAA](char c) { return ToQColor(SeqEditRules::ResidueColour(c, bAA)); });
  lNumSeq = std::min<std::int32_t>(ex.lNumSeq, static_cast<std::int32_t>(std::min(ex.sSeq.size(), ex.sSeqName.size())));
  panel[0]->setText(QStringLiteral("Number of sequence: %1").arg(std::max(lNumSeq, 0)));
  if (lNumSeq <= 0) {
    lNumSeq = 0;
    AddNewSequence(true);
  } else {
    sSeq = std::move(ex.sSeq);
    sSeqName = std::move(ex.sSeqName);
    sSeq.resize(static_cast<std::size_t>(lNumSeq));
    sSeqName.resize(static_cast<std::size_t>(lNumSeq));
    lSeqLen = StrUtil::MaxStrLen(sSeq, lNumSeq);
    sRulerNum = SeqEditRules::MakeNumberRuler(lSeqLen);
    sRulerTick = SeqEditRules::MakeTickRuler(lSeqLen);
    BuildPanels();
  }
  panel[2]->setText(QStringLiteral("Insert"));
  rtfSeq->setFocus();
}

void frmSeqEdit::BuildPanels() {
  std::vector<std::string> seqLines, nameLines;
  seqLines.reserve(static_cast<std::size_t>(lNumSeq) + 3);
  nameLines.reserve(static_cast<std::size_t>(lNumSeq) + 3);
  seqLines.push_back(sRulerNum);
  seqLines.push_back(sRulerTick);
  nameLines.assign(2, std::string());
  for (std::int32_t k = 0; k < lNumSeq; ++k) {
    // The panel takes the sequences over: a large data set is not copied
    // once more.
    seqLines.push_back(std::move(sSeq[static_cast<std::size_t>(k)]));
    nameLines.push_back(sSeqName[static_cast<std::size_t>(k)]);
  }
  // The line after the last sequence: where an added sequence is typed.
  seqLines.emplace_back();
  nameLines.emplace_back();
  rtfSeq->Text().SetLines(std::move(seqLines));
  rtfSeqName->Text().SetLines(std::move(nameLines));
  for (SeqEditPane *p : {rtfSeq, rtfSeqName}) {
    p->Text().SetCaret({SeqEditRules::kFirstSeqLine - 1, 0});
    p->TextChanged();
  }
}

void frmSeqEdit::AddNewSequence(bool bFirst) {
  if (bFirst) {
    sSeq.clear();
    sSeqName.clear();
    lNumSeq = 0;
  }
  const std::string sDefault = "Seq" + std::to_string(lNumSeq + 1);
  const auto reply = Ui::InputBox("Enter new sequence name: ", "Add new sequence", sDefault);
  const std::string sName = reply && !reply->empty() ? *reply : sDefault;
  sSeq.emplace_back();
  sSeqName.push_back(sName);
  ++lNumSeq;
  if (bFirst) {
    lSeqLen = 0;
    sRulerNum.clear();
    sRulerTick.clear();
    BuildPanels();
    return;
  }
  // The new sequence is typed on the empty line after the last one, which
  // has now become editable; a new empty line follows it.
  SeqEditText &t = rtfSeq->Text();
  while (t.LineCount() < SeqEditRules::kFirstSeqLine + lNumSeq) t.AppendLine("");
  rtfSeq->TextChanged();
  SeqEditText &n = rtfSeqName->Text();
  while (n.LineCount() < SeqEditRules::kFirstSeqLine + lNumSeq - 1) n.AppendLine("");
  n.AppendToLastLine(sName);
  n.AppendLine("");
  rtfSeqName->TextChanged();
}

void frmSeqEdit::ViewSeqPanelBackColor_Click() {
  const QColor c = QColorDialog::getColor(rtfSeq->BackColour(), this);
  if (c.isValid()) rtfSeq->SetBackColour(c);
}

void frmSeqEdit::ViewSeqNamePanelBackColor_Click() {
  const QColor c = QColorDialog::getColor(rtfSeqName->BackColour(), this);
  if (c.isValid()) rtfSeqName->SetBackColour(c);
}

void frmSeqEdit::ViewSeqNamePanelForeColor_Click() {
  const QColor c = QColorDialog::getColor(rtfSeqName->TextColour(), this);
  if (c.isValid()) rtfSeqName->SetTextColour(c);
}

// A font applies to the whole panel: the columns of the ruler lines must
// stand over the residue columns.
void frmSeqEdit::ViewSeqPanelFont_Click() {
  bool bOk = false;
  const QFont f = QFontDialog::getFont(&bOk, rtfSeq->viewport()->font(), this, QString(),
                                       QFontDialog::MonospacedFonts);
  if (bOk) rtfSeq->SetTextFont(f);
  SyncRowHeights();
}

void frmSeqEdit::ViewSeqnamePanelFont_Click() {
  bool bOk = false;
  const QFont f = QFontDialog::getFont(&bOk, rtfSeqName->viewport()->font(), this);
  if (bOk) rtfSeqName->SetTextFont(f);
  SyncRowHeights();
}

// A name stands level with its sequence whatever the fonts of the panels.
void frmSeqEdit::SyncRowHeights() {
  const double h = std::max(rtfSeq->NaturalRowHeight(), rtfSeqName->NaturalRowHeight());
  rtfSeq->SetRowHeight(h);
  rtfSeqName->SetRowHeight(h);
}

void frmSeqEdit::SeqExit_Click() {
  // Cancel (and Escape) stays in the editor with the edits; No leaves
  // without them.
  const int iAnswer = Ui::MsgBox(kReplaceQuestion, Ui::vbYesNoCancel + Ui::vbQuestion);
  if (iAnswer == Ui::vbCancel)
    return;
  if (iAnswer != Ui::vbYes) {
    Leave(false);
    return;
  }
  std::vector<std::string> seq, name;
  if (!SeqEditRules::ReadBack(rtfSeq->Text().Lines(), rtfSeqName->Text().Lines(), lNumSeq, seq, name)) {
    // The edits keep names and sequences on their lines, so this is a
    // fault of the editor; the user can still leave without keeping.
    Ui::MsgBox("The panels no longer hold one line per sequence; the edits cannot be taken over.",
               Ui::vbExclamation);
    return;
  }
  sSeq = std::move(seq);
  sSeqName = std::move(name);
  lSeqLen = StrUtil::MaxStrLen(sSeq, lNumSeq);
  if (SeqUtil::IsEqualLength(sSeq, lNumSeq)) {
    bAligned = true;
  } else if (Ui::MsgBox(kPadQuestion, Ui::vbYesNo + Ui::vbQuestion) == Ui::vbYes) {
    lSeqLen = SeqEditRules::PadWithGaps(sSeq);
    bAligned = true;
  } else {
    bAligned = false;
  }
  Leave(true);
}

void frmSeqEdit::Leave(bool bKeep) {
  bKept = bKeep;
  bLeaving_ = true;
  QDialog::done(bKeep ? QDialog::Accepted : QDialog::Rejected);
}

void frmSeqEdit::closeEvent(QCloseEvent *e) {
  if (bLeaving_) {
    e->accept();
    return;
  }
  // The close box leaves as "Quit Sequence Editor" does.
  e->ignore();
  SeqExit_Click();
}

void frmSeqEdit::reject() {
  if (!bLeaving_) SeqExit_Click();
}
