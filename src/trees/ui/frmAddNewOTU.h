// "Teaching tool": the name of a new OTU and a tree file; the command puts
// the new OTU on every branch of the tree.
#pragma once

#include "trees/TreeTools.h"

#include <QDialog>

#include <cstdint>
#include <string>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class frmAddNewOTU : public QDialog {
  Q_OBJECT
public:
  // Modal; true on OK with a tree read and a name given, false otherwise
  // (Cancel, the close box, or OK without a tree); outputs untouched then.
  static bool GetTreeAndNewName(std::string &sNewOTU, std::string &sTree, std::int32_t &NumNode);

  explicit frmAddNewOTU(QWidget *parent = nullptr);

  QLineEdit *txtNewOTUName = nullptr;
  QLineEdit *txtTreeFile = nullptr;
  QPushButton *cmdBrowse = nullptr;
  QPlainTextEdit *txtInfo = nullptr;
  QPushButton *cmdOK = nullptr;
  QPushButton *cmdCancel = nullptr;

  bool bDone = false;
  std::string sName;
  TreeTools::NewOTUTree tree;

private:
  void cmdBrowse_Click();
  void cmdOK_Click();
};
