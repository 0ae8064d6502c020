#include "treeview/ui/Naryform.h"

#include "platform/Ui.h"
#include "treeview/ui/TreeCanvas.h"
#include "treeview/ui/TreePainter.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QMenu>
#include <QMenuBar>
#include <QSpinBox>

Naryform::Naryform(QWidget *parent) : TreeWindowFrame(parent) {
  BuildMenus();
  BuildControls();
  // Labels are measured in the type the names are drawn in.
  model.measure = [this](const std::string &s) {
    return TreePainter::TextWidth(TreePainter::TreeFont(model.LabelFontSize), QString::fromStdString(s));
  };
  model.textHeight = [](double dPoints) { return QFontMetricsF(TreePainter::TreeFont(dPoints)).height(); };
  model.dTemplateLabelH = model.textHeight(8);
  connect(canvas_, &TreeCanvas::labelClicked, this, [this](int i) { NodeClick(i); });
  FrameToModel();
}

Naryform::~Naryform() = default;

namespace {
std::function<bool(const std::string &)> &HelpOpener() {
  static std::function<bool(const std::string &)> fn;
  return fn;
}
} // namespace

void Naryform::SetHelpOpener(std::function<bool(const std::string &)> fn) { HelpOpener() = std::move(fn); }

void Naryform::GeneralHelp() {
  if (HelpOpener() && HelpOpener()("tree.html"))
    return;
  Ui::MsgBox("The tree window shows a tree as a rectangular phylogram.\r\n\r\n"
             "Tree|Re-root the tree (Ctrl+R) shows the numbers of the internal nodes; click one to root the "
             "tree there, or click a name to root the tree on that tip's branch. Tree|To star tree collapses the tree around the node you click next. The controls "
             "below the tree change the font size, line thickness and spacing; Ctrl + mouse wheel zooms.\r\n\r\n"
             "File saves the tree as a picture (PNG, BMP, SVG, PDF) or as Newick text and prints it; Edit copies "
             "it as a picture or as text and pastes a tree from the clipboard.",
             Ui::vbInformation, "Tree Tool");
}

void Naryform::BuildMenus() {
  QMenu *file = menuBar_->addMenu(tr("&File"));
  AddItem(file, "FilePrint1Page", tr("Print tree (1 page)"), [this] { Print(false); })
      ->setShortcut(QKeySequence::Print);
  AddItem(file, "FilePrintLarge", tr("Print tree (multiple pages)"), [this] { Print(true); });
  file->addSeparator();
  AddItem(file, "FileSaveBMP", tr("Save tree in PNG or BMP"), [this] { SavePictureAs("png"); });
  AddItem(file, "FileSaveEMF", tr("Save tree in SVG"), [this] { SavePictureAs("svg"); });
  AddItem(file, "FileSavePDF", tr("Save tree in PDF"), [this] { SavePictureAs("pdf"); });
  AddItem(file, "FileSave", tr("Save tree in text"), [this] { model.SaveTreeText(); })
      ->setShortcut(QKeySequence::Save);
  file->addSeparator();
  AddItem(file, "FileExit", tr("Exit"), [this] { close(); });

  QMenu *edit = menuBar_->addMenu(tr("&Edit"));
  AddItem(edit, "EditCopyBMP", tr("Copy tree as PNG image"), [this] { CopyPicture(false); });
  AddItem(edit, "EditCopyEMF", tr("Copy tree as SVG drawing"), [this] { CopyPicture(true); });
  AddItem(edit, "EditCopyNH", tr("Copy tree in PHYLIP format"), [this] { CopyTreeText(false); });
  AddItem(edit, "EditCopyRerootedNH", tr("Copy rerooted/star tree in PHYLIP format"), [this] { CopyTreeText(true); });
  AddItem(edit, "EditPasteTree", tr("Paste tree"), [this] { PasteTree(); });

  QMenu *tree = menuBar_->addMenu(tr("&Tree"));
  AddItem(tree, "TreeInNodeLabel", tr("Toggle Internal Node Label"), [this] { ToggleInNodeLabel(); });
  AddItem(tree, "TreeReRoot", tr("Re-root the tree"), [this] { ReRootClick(false); })
      ->setShortcut(QKeySequence(QStringLiteral("Ctrl+R")));
  AddItem(tree, "TreeToStar", tr("To star tree"), [this] { ReRootClick(true); })->setCheckable(true);
  QAction *noBranch = AddItem(tree, "TreeNoBranch", tr("Ignore branch lengths in tree file"), [] {});
  noBranch->setCheckable(true);
  connect(noBranch, &QAction::triggered, this, [this](bool on) { Guarded([this, on] { IgnoreBranchLengths(on); }); });

  QMenu *help = menuBar_->addMenu(tr("&Help"));
  AddItem(help, "HelpHelp", tr("General Help"), [] { GeneralHelp(); });
  AddItem(help, "HelpPrint", tr("Print tree"), [this] { ShowPrintHelp(); });
}

void Naryform::BuildControls() {
  UpDownFontSize = AddSpin(tr("Font size"), 4, 48, 8, [this](int v) { model.SetFontSize(v); });
  UpDownLineThick = AddSpin(tr("Line thickness"), 2, 12, 5, [this](int v) { model.SetLineThick(v); });
  AddArrows(tr("Vertical spacing"), [this](bool up) { model.VerticalSpacing(up); });
  AddArrows(tr("Horizontal spacing"), [this](bool up) { model.HorizontalSpacing(up); });
  chkDrawScale = new QCheckBox(tr("Draw scale"), Controls()->parentWidget());
  Controls()->addWidget(chkDrawScale);
  connect(chkDrawScale, &QCheckBox::clicked, this, [this](bool on) {
    Guarded([&] { model.SetDrawScale(on); });
    Refresh();
  });
  Controls()->addStretch(1);
}

void Naryform::FrameToModel() {
  model.FrameWidth = FrameWidthTwips();
  model.FrameHeight = FrameHeightTwips();
}

void Naryform::Refresh() {
  canvas_->SetPicture(&model.picture);
  auto set = [this](const char *n, bool enabled, bool visible) {
    if (QAction *a = MenuItem(n)) {
      a->setEnabled(enabled);
      a->setVisible(visible);
    }
  };
  const bool has = model.HasTree();
  set("TreeReRoot", has && model.bReRootEnabled, true);
  set("TreeToStar", has && model.TreeTypeNH0Dated1MRC2 != 1, true);
  set("TreeNoBranch", has && model.bNoBranchEnabled, true);
  set("EditPasteTree", true, model.bPasteVisible);
  set("FileSave", has, model.bSaveVisible);
  for (const char *n : {"FilePrint1Page", "FilePrintLarge", "FileSaveBMP", "FileSaveEMF", "FileSavePDF",
                        "EditCopyBMP", "EditCopyEMF", "EditCopyNH", "EditCopyRerootedNH", "TreeInNodeLabel"})
    set(n, has, true);
  MenuItem("TreeToStar")->setChecked(model.bStar);
  MenuItem("TreeNoBranch")->setChecked(model.bNoBranch);
  chkDrawScale->setEnabled(model.bDrawScaleEnabled);
  chkDrawScale->setChecked(model.bDrawScale);
  // The view controls show the values a new tree starts from.
  const QSignalBlocker b1(UpDownFontSize), b2(UpDownLineThick);
  UpDownFontSize->setValue(static_cast<int>(model.LabelFontSize));
  UpDownLineThick->setValue(static_cast<int>(model.LineThick));
}


void Naryform::PlotTree(const TreePlotPort::PlotTreeRequest &req, std::unique_ptr<MyNode> *Root) {
  FrameToModel();
  model.bOutRootNode = req.bOutRootNode;
  if (!model.PlotTree(req))
    return;
  Refresh();
  if (req.bFresh) {
    exec();
    ForgetTree(); // also when Escape closed it
    if (req.bOutRootNode && Root)
      *Root = std::move(model.RootAsMyNode);
    model.bOutRootNode = false;
    model.RootAsMyNode.reset();
  }
}

void Naryform::PlotTree2(const TreePlotPort::PlotTree2Request &req) {
  FrameToModel();
  model.ClearTree();
  model.PlotTree2(req);
  Refresh();
  exec();
  ForgetTree();
}

void Naryform::ReRootClick(bool bStar) {
  model.ChooseNode(bStar);
  Refresh();
}

void Naryform::NodeClick(int index) {
  if (!model.bChoosing)
    return;
  Guarded([&] { model.ClickLabel(index); });
  Refresh();
}

void Naryform::ToggleInNodeLabel() {
  model.ToggleInNodeLabel();
  Refresh();
}

void Naryform::IgnoreBranchLengths(bool bOn) {
  model.IgnoreBranchLengths(bOn);
  Refresh();
}

void Naryform::ForgetTree() {
  // Closing forgets the tree (the root stays when a caller asked for it).
  std::unique_ptr<MyNode> keep;
  if (model.bOutRootNode)
    keep = std::move(model.RootAsMyNode);
  model.ClearTree();
  model.RootAsMyNode = std::move(keep);
  Refresh();
}

void Naryform::closeEvent(QCloseEvent *e) {
  ForgetTree();
  QDialog::closeEvent(e);
}

void Naryform::FrameResized() {
  // The picture follows the viewport's size.
  FrameToModel();
  Guarded([this] { model.Resize(model.FrameWidth, model.FrameHeight); });
  Refresh();
}

// ---- The port -----------------------------------------------------------------

namespace {

// Runs fn on a new tree window over the active window and deletes the
// window afterwards. The window is the port's alone: should its owner go
// first, Qt deletes it with the owner and the guard sees that.
template <class Fn> void WithNewWindow(QPointer<Naryform> &open, Fn fn) {
  QPointer<Naryform> w = new Naryform(QApplication::activeWindow());
  const QPointer<Naryform> outer = open;
  open = w;
  struct Restore {
    QPointer<Naryform> &open, w;
    const QPointer<Naryform> outer;
    ~Restore() {
      open = outer;
      delete w.data();
    }
  } restore{open, w, outer};
  fn(*w);
}

} // namespace

NaryformPort::~NaryformPort() = default;

void NaryformPort::PlotTree(const TreePlotPort::PlotTreeRequest &req, std::unique_ptr<MyNode> *Root) {
  if (!req.bFresh && open_) {
    open_->PlotTree(req, Root);
    return;
  }
  WithNewWindow(open_, [&](Naryform &w) { w.PlotTree(req, Root); });
}

void NaryformPort::PlotTree2(const TreePlotPort::PlotTree2Request &req) {
  WithNewWindow(open_, [&](Naryform &w) { w.PlotTree2(req); });
}
