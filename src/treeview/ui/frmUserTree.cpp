#include "treeview/ui/frmUserTree.h"

#include "platform/Ui.h"
#include "seqdata/SeqData.h"
#include "treeview/ui/TreeCanvas.h"
#include "treeview/ui/TreePainter.h"
#include "util/FileUtil.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

frmUserTree::frmUserTree(QWidget *parent) : TreeWindowFrame(parent) {
  canvas_->SetEditor(true);
  BuildMenus();
  BuildControls();
  SetMeasure();
  model.NormalBackColor = palette().color(QPalette::Base).rgb() & 0xFFFFFF;
  connect(canvas_, &TreeCanvas::dragOver, this, [this](int dragged, int over) {
    auto &labs = model.tree.Labels;
    if (dragged < 0 || dragged >= static_cast<int>(labs.size()) || over >= static_cast<int>(labs.size()))
      return;
    labs[dragged].BackColor = UserTreeModel::kDragBackColor;
    if (over != dragged) {
      labs[over].BackColor = UserTreeModel::kTargetBackColor;
      if (over != lLastTarget_ && lLastTarget_ >= 0 && lLastTarget_ < static_cast<int>(labs.size()) &&
          lLastTarget_ != dragged)
        labs[lLastTarget_].BackColor = model.NormalBackColor;
      lLastTarget_ = over;
    }
    model.Redraw();
    Refresh();
  });
  connect(canvas_, &TreeCanvas::dropOnLabel, this, [this](int d, int t) { DropLabel(d, t); });
  connect(canvas_, &TreeCanvas::dropOnBin, this, [this](int d) { DropOnBin(d); });
  connect(canvas_, &TreeCanvas::labelRightClicked, this, [this](int i) { RightClickLabel(i); });
}

frmUserTree::~frmUserTree() = default;

void frmUserTree::SetMeasure() {
  model.measure = [this](const std::string &s) {
    // Labels fit their captions with a small margin on each side.
    return TreePainter::TextWidth(TreePainter::TreeFont(model.LabelFontSize), QString::fromStdString(s)) + 60;
  };
  model.labelHeight = [](double dPoints) { return QFontMetricsF(TreePainter::TreeFont(dPoints)).height() + 30; };
  model.dLabelH = model.labelHeight(8);
}


void frmUserTree::BuildMenus() {
  QMenu *file = menuBar_->addMenu(tr("&File"));
  AddItem(file, "FileOpen", tr("Open tree file"), [this] { OpenTreeFile(); })->setShortcut(QKeySequence::Open);
  AddItem(file, "FileSave", tr("Save tree"), [this] { SaveTree(); })->setShortcut(QKeySequence::Save);
  AddItem(file, "FileExit", tr("Export/Exit"), [this] { ExportExit(); });
  QMenu *edit = menuBar_->addMenu(tr("&Edit"));
  AddItem(edit, "EditUndo", tr("Undo"), [this] { Undo(); })->setShortcut(QKeySequence::Undo);
  AddItem(edit, "EditCopyNH", tr("Copy Tree in NH Format"), [this] { CopyTree(); });
  AddItem(edit, "EditPasteNH", tr("Paste NH tree"), [this] { PasteTree(); });
  QMenu *opt = menuBar_->addMenu(tr("&Option"));
  AddItem(opt, "OptionMaxNumTree", tr("Number of topologies to keep"), [this] { model.AskMaxNumTree(); });
  QMenu *help = menuBar_->addMenu(tr("&Help"));
  AddItem(help, "HelpHelp", tr("Help"), [] {
    Ui::MsgBox("1. If you are testing molecular clock or dating, make sure that the tree is bifurcating before "
               "clicking 'File|Export/Exit'. You can drag descendants of multifurcating nodes to each other to "
               "render the tree bifurcating.\r\n\r\n"
               "2. If you are dating, you also need to input at least one calibration point by right-clicking an "
               "internal node and inputting a date before clicking 'File|Export/Exit'.\r\n",
               Ui::vbInformation, "ORVAK");
  });
}

void frmUserTree::BuildControls() {
  AddSpin(tr("Font size"), 8, 48, 8, [this](int v) { model.SetFontSize(v); });
  AddSpin(tr("Line thickness"), 2, 12, 5, [this](int v) { model.SetLineThick(v); });
  AddArrows(tr("Horizontal spacing"), [this](bool up) { model.HorizontalSpacing(up); });
  AddArrows(tr("Vertical spacing"), [this](bool up) { model.VerticalSpacing(up); });
  QWidget *panel = Controls()->parentWidget();
  cmdEval = new QPushButton(tr("Evaluate  (TL,CI,RI,RC)"), panel);
  cmdEval->setEnabled(false);
  connect(cmdEval, &QPushButton::clicked, this, [this] { Guarded([this] { Evaluate(); }); });
  Controls()->addWidget(cmdEval);
  // Empty until the first evaluation.
  lblPrevLike = new QLabel(panel);
  lblCurLike = new QLabel(panel);
  lblPrevLike->setToolTip(tr("The evaluation before the last one"));
  lblCurLike->setToolTip(tr("The last evaluation: tree length, CI, RI, RC"));
  Controls()->addWidget(lblPrevLike);
  Controls()->addWidget(lblCurLike);
  Controls()->addStretch(1);
}

void frmUserTree::Refresh() {
  canvas_->SetPicture(&model.picture);
  if (QAction *a = MenuItem("EditUndo"))
    a->setEnabled(model.UndoEnabled());
  lblPrevLike->setText(QString::fromStdString(model.lblPrevLike));
  lblCurLike->setText(QString::fromStdString(model.lblCurLike));
}

bool frmUserTree::Open(std::string &TreeStr, bool bNoBranch, bool bShow) {
  model.FrameWidth = FrameWidthTwips();
  if (!model.Start(TreeStr, bNoBranch))
    return false;
  Refresh();
  if (bShow)
    exec();
  return true;
}

bool frmUserTree::DrawUserTree(std::string &TreeStr, std::string &sTreeOut, bool bNoBranch, bool bTreeForClockTest,
                               bool &bRooted, bool bWinClade, bool bOutTreeRooted) {
  frmUserTree w(QApplication::activeWindow());
  w.model.bTreeForClockTest = bTreeForClockTest;
  w.model.bOutTreeRooted = bOutTreeRooted;
  w.model.bWinClade = bWinClade;
  w.cmdEval->setEnabled(bWinClade);
  if (bWinClade)
    w.cmdEval->setText(QStringLiteral("Evaluate\nTL,CI,RI,RC"));
  if (!w.Open(TreeStr, bNoBranch, true) || !w.model.bExported)
    return false;
  sTreeOut = w.model.sTreeOut;
  bRooted = w.model.bRooted;
  return true;
}

bool frmUserTree::GetCalibPoint(std::string &TreeStr, std::string &sTreeOut, std::unique_ptr<MyNode> &MyRoot,
                                std::map<std::string, MyNode *> &NodeCP, bool bTreeForDating) {
  frmUserTree w(QApplication::activeWindow());
  w.model.bTreeForDating = bTreeForDating;
  if (!w.Open(TreeStr, true, true) || !w.model.bExported)
    return false;
  MyRoot = std::move(w.model.MyRoot);
  NodeCP = std::move(w.model.NodeCP);
  sTreeOut = w.model.sTreeOut;
  return true;
}

void frmUserTree::OpenTreeFile() {
  if (!model.SavedTrees.empty() &&
      Ui::MsgBox("The existing tree in the tree panel will be replaced. Proceed?", Ui::vbYesNo + Ui::vbQuestion) !=
          Ui::vbYes)
    return;
  const std::string path = FileUtil::GetFileNameDlg("Open tree file", "dnd,tre,mrc,nhm", 1, NAryTree::CurrentFolder(), "");
  if (path.empty())
    return;
  model.FrameWidth = FrameWidthTwips();
  model.OpenText(FileUtil::GetFileText(path), path);
  Refresh();
}

void frmUserTree::PasteTree() {
  // A text that is no tree is refused in words before the question.
  const std::string text = QGuiApplication::clipboard()->text().toStdString();
  if (!model.CheckText(text))
    return;
  if (Ui::MsgBox("The existing tree in the tree panel will be replaced. Proceed?", Ui::vbYesNo + Ui::vbQuestion) !=
      Ui::vbYes)
    return;
  model.FrameWidth = FrameWidthTwips();
  model.OpenText(text);
  Refresh();
}

void frmUserTree::SaveTree() {
  if (model.SavedTrees.empty())
    return;
  const std::string path =
      FileUtil::GetFileNameDlg("Supply a file name and leave the extension as is.", "DND", 2, NAryTree::CurrentFolder(), "");
  if (path.empty())
    return;
  // A write that fails names the file, says why and keeps the old one.
  if (!ErrHandler::SaveStep(path, [&] { FileUtil::WriteTextFile(path, model.SavedTrees.back() + "\n"); }))
    return;
  Ui::MsgBox("The tree has been saved to file " + path +
                 ". You may view the tree later by clicking the main menu Phylogenetics|View Tree Files (in NH "
                 "format).",
             Ui::vbOKOnly, "File Saved");
}

void frmUserTree::CopyTree() {
  if (!model.SavedTrees.empty())
    QGuiApplication::clipboard()->setText(QString::fromStdString(model.SavedTrees.back()));
}

void frmUserTree::ExportExit() {
  if (model.Export())
    accept();
  else
    Refresh();
}

void frmUserTree::Evaluate() {
  model.Evaluate(tSeq);
  Refresh();
}

void frmUserTree::DropLabel(int dragged, int target) {
  Guarded([&] { model.Drop(dragged, target); });
  lLastTarget_ = 0;
  model.Redraw();
  Refresh();
}

void frmUserTree::DropOnBin(int dragged) {
  Guarded([&] { model.DropOnBin(dragged); });
  model.Redraw();
  Refresh();
}

void frmUserTree::RightClickLabel(int index) {
  Guarded([&] { model.Calibrate(index); });
  model.Redraw();
  Refresh();
}

void frmUserTree::Undo() {
  model.Undo();
  Refresh();
}

void frmUserTree::closeEvent(QCloseEvent *e) {
  // The next use of the window starts from a clean state.
  if (!model.bExported)
    model.ClearTree(false, true);
  QDialog::closeEvent(e);
}

void frmUserTree::FrameResized() {
  // The editor redraws at the viewport's size.
  if (model.tree.Empty())
    return;
  model.FrameWidth = FrameWidthTwips();
  Guarded([this] { model.Resize(model.FrameWidth); });
  Refresh();
}
