// "Sequence manipulation": the thirteen operations on the buffer and the
// eight removals of "Delete specific segments ...", with their inputs and
// explanations. "Run" carries out the chosen operation on the buffer (it
// changes the buffer only when the operation completes) and closes the
// dialog; an input problem keeps it open for a correction.
#pragma once

#include "editing/EditingCommands.h"
#include "editing/SeqManipulate.h"

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

class frmSeqManipulate : public QDialog {
  Q_OBJECT
public:
  // Shows the dialog modally over the buffer; what happened when it closed.
  static EditingCommands::ManipOutcome SeqManipulate(QWidget *parent = nullptr);

  explicit frmSeqManipulate(QWidget *parent = nullptr);
  void optDoWhat_Click(int index);
  void optRidWhat_Click(int index);
  void cmdRun_Click();
  SeqManipulate::Params CurrentParams() const;

  QRadioButton *optDoWhat[13]{};
  QRadioButton *optRidWhat[8]{};
  QGroupBox *frRidWhat = nullptr, *frCodDegen = nullptr;
  QRadioButton *optPrinciple = nullptr, *opt3rdOnly = nullptr;
  QPlainTextEdit *txtInput = nullptr, *txtInfo = nullptr;
  QLineEdit *txtSeqLenThreshold = nullptr, *txtRightMost = nullptr;
  QLineEdit *txtSite5 = nullptr, *txtSite3 = nullptr, *txtSiteMiddle = nullptr;
  QProgressBar *ProgressBar1 = nullptr;
  QPushButton *cmdRun = nullptr, *cmdCancel = nullptr;

  EditingCommands::ManipOutcome outcome;

private:
  int iDoWhat_ = SeqManipulate::kDelete;
  int iRidWhat_ = SeqManipulate::kAllGaps;
};
