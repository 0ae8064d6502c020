// The tree window ("Tree Tool"): shows one tree as a rectangular
// phylogram, re-roots it or makes a star tree at a clicked node, prints
// it, saves and copies it as pictures (PNG, BMP, SVG, PDF) and as Newick
// text, and takes a pasted tree. Everything it knows is its model; the
// window turns actions into model calls and paints the model's picture.
#pragma once

#include "treeview/NaryformModel.h"
#include "trees/TreePlotPort.h"

#include "treeview/ui/TreeWindowFrame.h"

#include <QPointer>

#include <functional>
#include <memory>
#include <string>

class QCheckBox;
class QPrinter;
class QSpinBox;

class Naryform : public TreeWindowFrame {
  Q_OBJECT
public:
  explicit Naryform(QWidget *parent = nullptr);
  ~Naryform() override;

  // The entry points: with bFresh the window is shown modally and the call
  // returns when it closes (with bOutRootNode the tree's root goes to
  // *Root then); otherwise the tree is drawn into the window as it is.
  void PlotTree(const TreePlotPort::PlotTreeRequest &req, std::unique_ptr<MyNode> *Root);
  void PlotTree2(const TreePlotPort::PlotTree2Request &req);

  NaryformModel model;

  // Opens a page of the program's help ("tree.html"); installed by the
  // main window. Without one, or when it fails, General Help says in a
  // message box what the window does.
  static void SetHelpOpener(std::function<bool(const std::string &sPage)> fn);
  static void GeneralHelp();

  // Commands (the menu items call them; tests too).
  void ReRootClick(bool bStar);
  void NodeClick(int index);
  void ToggleInNodeLabel();
  void IgnoreBranchLengths(bool bOn);
  // Writes the picture in the format of the extension (png, bmp, svg, pdf;
  // others as PNG); false after the checked save's message when not written.
  bool SavePicture(const QString &sPath);
  // The picture in the given format ("PNG", "BMP", "SVG", "PDF"),
  // whatever the name ends in.
  bool SavePicture(const QString &sPath, const QString &sFormat);
  // File | Save tree in PNG or BMP ("png"), SVG ("svg"), PDF ("pdf"): asks
  // for the file; the command's format is written, its extension added to
  // a name that does not end in it.
  void SavePictureAs(const char *sExt);
  void CopyPicture(bool bSvg);
  void CopyTreeText(bool bRerooted);
  void PasteTree();
  // Prints on a printer already set up (page size, output).
  int PrintTo(QPrinter &printer, bool bMultiPage);

  // The picture an export writes: the whole tree as on screen.
  TreePicture ExportPicture();

  QCheckBox *chkDrawScale = nullptr;
  QSpinBox *UpDownFontSize = nullptr;
  QSpinBox *UpDownLineThick = nullptr;

protected:
  void closeEvent(QCloseEvent *e) override;
  void Refresh() override; // model state to menus and canvas
  void FrameResized() override;

private:
  void BuildMenus();
  void BuildControls();
  void FrameToModel();
  void Print(bool bMultiPage);
  void ShowPrintHelp();
  void ForgetTree();
};

// The port the commands draw through. It alone owns the tree windows: each
// tree shown gets a window that lives exactly as long as it is on screen,
// placed over the window that asked for it (an options dialog that closes
// afterwards takes nothing with it). A tree sent without showing goes into
// the window on screen, if any.
class NaryformPort : public TreePlotPort::Port {
public:
  ~NaryformPort() override;
  void PlotTree(const TreePlotPort::PlotTreeRequest &req, std::unique_ptr<MyNode> *Root) override;
  void PlotTree2(const TreePlotPort::PlotTree2Request &req) override;
  // The window on screen (nullptr when none); for tests.
  Naryform *OpenWindow() const { return open_; }

private:
  QPointer<Naryform> open_;
};
