// "Robinson–Foulds distance": the tree files and the mode of the
// bipartition comparison (all pairs in one file, or one tree against all
// the trees of a second file).
#pragma once

#include "trees/mEvolverTree.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmRobinsonFoulds : public QDialog {
  Q_OBJECT
public:
  // Modal; true on OK with the outputs set, false on Cancel or the close box.
  static bool GetParamRF(std::string &sTreeFileN, bool &bAllPairwise, std::string &sTreeFile1);

  explicit frmRobinsonFoulds(QWidget *parent = nullptr);
  const mEvolverTree::RFParam &Result() const { return result_; }

  QRadioButton *optAllPairwise = nullptr;
  QRadioButton *optOneAndAll = nullptr;
  QLineEdit *txtTreeFile = nullptr;
  QPushButton *cmdTreeFile = nullptr;
  QLabel *lblTree1 = nullptr;
  QLineEdit *txtTreeFile1 = nullptr;
  QPushButton *cmdTreeFile1 = nullptr;
  QLabel *lblTreeN = nullptr;
  QLineEdit *txtTreeFileN = nullptr;
  QPushButton *cmdTreeFileN = nullptr;
  QPushButton *cmdHelp = nullptr;
  QPushButton *cmdCancel = nullptr;
  QPushButton *cmdOK = nullptr;

private:
  void SetOneAndAllEnabled(bool b);
  void cmdOK_Click();
  mEvolverTree::RFParam result_;
};
