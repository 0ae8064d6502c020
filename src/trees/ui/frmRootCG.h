// "Find tree's center of gravity": the tree file, the output file and the
// options of the rooting command. The collection-date box can be cleared,
// which switches to centre-of-gravity labels (CV or MAD/mean).
#pragma once

#include "trees/TreeTools.h"

#include <QDialog>

#include <string>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmRootCG : public QDialog {
  Q_OBJECT
public:
  // Modal; true on OK with the request filled, false on Cancel or the close
  // box.
  static bool GetTreeAndNumOTU(TreeTools::RootRequest &r);

  explicit frmRootCG(QWidget *parent = nullptr);

  QLabel *lblInfo = nullptr;
  QLabel *lblTreeFile = nullptr;
  QPushButton *cmdBrowseInfile = nullptr;
  QLabel *lblOutfile = nullptr;
  QPushButton *cmdBrowseOutfile = nullptr;
  QCheckBox *chkHasCollectionDate = nullptr;
  QGroupBox *frCorrelation = nullptr;
  QRadioButton *optPearson = nullptr;
  QRadioButton *optSpearman = nullptr;
  QGroupBox *frOutput = nullptr;
  QRadioButton *optMAD = nullptr;
  QRadioButton *optCV = nullptr;
  QCheckBox *chkOmitNegativeR = nullptr;
  QCheckBox *chkOmit0BL = nullptr;
  QCheckBox *chkJackknife = nullptr;
  QLineEdit *txtNumJack = nullptr;
  QCheckBox *chkTrimPartialDateOTU = nullptr;
  QPushButton *cmdOK = nullptr;
  QPushButton *cmdCancel = nullptr;

  TreeTools::RootRequest request;

private:
  TreeTools::RootOptions Options() const;
  void ShowHelp();
  void UpdateOutfileName();
  void chkHasCollectionDate_Click();
  void cmdBrowseInfile_Click();
  void cmdOK_Click();
  std::string sBase_;
};
