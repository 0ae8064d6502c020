#include "trees/ui/frmAddNewOTU.h"

#include "platform/Ui.h"
#include "util/ErrHandler.h"
#include "util/FileUtil.h"

#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

bool frmAddNewOTU::GetTreeAndNewName(std::string &sNewOTU, std::string &sTree, std::int32_t &NumNode) {
  frmAddNewOTU dlg;
  if (dlg.exec() != QDialog::Accepted || !dlg.bDone)
    return false;
  sNewOTU = dlg.sName;
  sTree = dlg.tree.sTree;
  NumNode = dlg.tree.NumNode;
  return true;
}

frmAddNewOTU::frmAddNewOTU(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint) {
  setWindowTitle("Teaching tool");
  setModal(true);
  auto *grid = new QGridLayout(this);
  txtNewOTUName = new QLineEdit(this);
  // Browse fills it; a path can be typed or pasted as well.
  txtTreeFile = new QLineEdit(this);
  cmdBrowse = new QPushButton("Browse", this);
  txtInfo = new QPlainTextEdit(this);
  txtInfo->setReadOnly(true);
  txtInfo->setPlainText(
      "This function is useful when you have an outgroup and want to explore all possible rooting positions by "
      "inserting the output to each branch to generate all topologies each representing a different rooting "
      "position. Now you can evaluate all these trees to find lnL for each tree. You input a new OTU name and a tree "
      "in Newick format. This function will insert the new OTU into each of the branches of the tree. If your tree "
      "is unrooted with 8 OTUs and 13 branches, then the function will generate 13 trees in Newick format. Different "
      "trees have the new OTU inserted at different branches.");
  cmdOK = new QPushButton("OK", this);
  cmdCancel = new QPushButton("Cancel", this);
  grid->addWidget(new QLabel("New OTU name:", this), 0, 0);
  grid->addWidget(txtNewOTUName, 0, 1, 1, 2);
  grid->addWidget(new QLabel("Input tree file name:", this), 1, 0);
  grid->addWidget(txtTreeFile, 1, 1);
  grid->addWidget(cmdBrowse, 1, 2);
  grid->addWidget(txtInfo, 2, 0, 1, 3);
  auto *buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cmdCancel);
  buttons->addWidget(cmdOK);
  grid->addLayout(buttons, 3, 0, 1, 3);
  txtTreeFile->setMinimumWidth(360);
  connect(cmdBrowse, &QPushButton::clicked, this, [this] { cmdBrowse_Click(); });
  connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
  connect(cmdCancel, &QPushButton::clicked, this, [this] {
    bDone = false;
    reject();
  });
}

void frmAddNewOTU::cmdBrowse_Click() {
  ErrHandler::Trap trap;
  trap.Step([this] {
    const std::string p = FileUtil::GetFileNameDlg("File containing a tree", "nhm,dnd,tre,treefile", 1,
                                                   QDir::currentPath().toStdString(), "");
    if (p.find_first_not_of(' ') == std::string::npos)
      return;
    ReadTreeFile(p);
  });
}

bool frmAddNewOTU::ReadTreeFile(const std::string &sPath) {
  // A failed read leaves no tree for OK to pass on.
  bDone = false;
  std::optional<OrvakError> err;
  const std::string sText = FileUtil::GetFileText(sPath, &err);
  if (err) {
    // The reason by its number: the error's description holds the
    // reader's trail as well.
    Ui::MsgBox("The tree file could not be read: " + ErrHandler::ErrDescription(err->Number) + ": " + sPath,
               Ui::vbInformation);
    return false;
  }
  TreeTools::NewOTUTree t;
  std::string sMsg;
  if (!TreeTools::ReadNewOTUTree(sText, t, sMsg)) {
    Ui::MsgBox(sPath + ": " + sMsg, Ui::vbInformation);
    return false;
  }
  tree = t;
  sReadPath_ = sPath;
  txtTreeFile->setText(QString::fromStdString(sPath));
  txtInfo->setPlainText(QString::fromStdString(t.sInfo));
  bDone = true;
  return true;
}

void frmAddNewOTU::cmdOK_Click() {
  const std::string name = txtNewOTUName->text().trimmed().toStdString();
  if (name.empty()) {
    Ui::MsgBox("The new OTU textbox is empty.", Ui::vbInformation);
    txtNewOTUName->setFocus();
    return;
  }
  const std::string sPath = txtTreeFile->text().trimmed().toStdString();
  if (!bDone || sPath != sReadPath_) {
    if (sPath.empty()) {
      Ui::MsgBox("Please choose a tree file with Browse, or type its name under \"Input tree file name\".",
                 Ui::vbInformation);
      txtTreeFile->setFocus();
      return;
    }
    if (!ReadTreeFile(sPath)) {
      txtTreeFile->setFocus();
      return;
    }
  }
  sName = name;
  accept();
}
