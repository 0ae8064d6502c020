// "Palindrome options": the length limits of perfect and stem-loop
// palindromes, the profile distance, resampling and the raw-count table
// (othertrees/Palindrome.h). OK checks the boxes in order; a failed check
// names the box, puts the focus there and keeps the window open.
#pragma once

#include "othertrees/PalinTree.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmPalinOpt : public QDialog {
  Q_OBJECT
public:
  // True with the options after a successful OK; false (opt untouched)
  // after Cancel or the close box.
  static bool GetParam(Palindrome::PalinOptions &opt);

  explicit frmPalinOpt(QWidget *parent = nullptr);

  QGroupBox *frPalin = nullptr, *frmResample = nullptr;
  QLineEdit *txtMinPalinLen = nullptr, *txtMaxPalinLen = nullptr, *txtMinStemLen = nullptr, *txtMaxLoopLen = nullptr;
  QComboBox *cboDist = nullptr;
  QCheckBox *chkResample = nullptr, *chkOut = nullptr;
  QLineEdit *txtNumResample = nullptr;
  QRadioButton *optBoot = nullptr, *optJack = nullptr;
  QPushButton *cmdOK = nullptr, *cmdCancel = nullptr;

  bool Done() const { return bDone_; }
  Palindrome::PalinOptions opt;

  void cmdOK_Click();

private:
  bool bDone_ = false;
};
