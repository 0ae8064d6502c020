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
  // Modal; true on OK with a tree read and a name given, false on Cancel
  // or the close box; outputs untouched then. OK reads the file named in
  // "Input tree file name" when it is not the one read (typed there), and
  // stays open, with a message naming the file, when there is no file or
  // it cannot be read as a tree.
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
  // Reads the tree of the file at sPath; says why not and returns false.
  bool ReadTreeFile(const std::string &sPath);
  std::string sReadPath_; // the file the stored tree came from
};
