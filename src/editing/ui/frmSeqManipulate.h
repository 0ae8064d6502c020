// "Sequence manipulation": the thirteen operations on the buffer and the
// eight removals of "Delete specific segments ...", with their inputs and
// explanations. "Run" carries out the chosen operation on the buffer (it
// changes the buffer only when the operation completes) and closes the
// dialog; an input problem keeps it open for a correction.
//
// "On multiple files" (beside "Remove missing gene" and "All gaps") runs
// those two on chosen sequence files instead of the buffer, writing one
// output per file into an output folder (frmSeqManipulate_Mult.cpp).
#pragma once

#include "editing/EditingCommands.h"
#include "editing/SeqManipulate.h"

#include "platform/qt/DialogRun.h"

#include <QDialog>

#include <atomic>
#include <string>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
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
  // The number box of the chosen operation read as typed; false (with the
  // refusal shown and the box focused) when it holds no number it takes.
  bool ChosenBoxTaken();
  // Only the number box of the chosen operation can be typed into.
  void EnableChosenBox();
  // Multi-file mode.
  void chkMultFile_Click(bool bChecked);
  void cboOutSeqFmt_Click(int index);
  void cmdBrowse_Click();
  void cmdBrowseDir_Click();
  void cmdCancel_Click();
  // During a run Cancel, the close box and Esc stop it instead.
  void reject() override;

  QRadioButton *optDoWhat[13]{};
  QRadioButton *optRidWhat[8]{};
  QGroupBox *frRidWhat = nullptr, *frCodDegen = nullptr;
  QRadioButton *optPrinciple = nullptr, *opt3rdOnly = nullptr;
  QPlainTextEdit *txtInput = nullptr, *txtInfo = nullptr;
  QLineEdit *txtSeqLenThreshold = nullptr, *txtRightMost = nullptr;
  QLineEdit *txtSite5 = nullptr, *txtSite3 = nullptr, *txtSiteMiddle = nullptr;
  QProgressBar *ProgressBar1 = nullptr;
  QPushButton *cmdRun = nullptr, *cmdCancel = nullptr;
  QCheckBox *chkMultFile = nullptr;
  QGroupBox *frMult = nullptr;
  QCheckBox *chkIsAA = nullptr, *chkNameLen10 = nullptr;
  QComboBox *cboSeqFmt = nullptr, *cboOutSeqFmt = nullptr;
  QPushButton *cmdBrowse = nullptr, *cmdBrowseDir = nullptr;
  QLabel *lblOutSeqFmt = nullptr;
  QLineEdit *txtOutDir = nullptr;

  // The files chosen for multi-file mode, as the open dialog gave them, and
  // the folder they were chosen in.
  std::int32_t lNumFile = 0;
  std::vector<std::string> sFileName;
  std::string sInDir;

  EditingCommands::ManipOutcome outcome;

private:
  void BuildMultFrame(QGridLayout *grid);
  void PlaceMultCheck(QHBoxLayout *row);
  bool MultChosen() const;
  void RunMult();
  QHBoxLayout *rowMult_[2]{}; // the rows of "Remove missing gene" and "All gaps"
  DialogRun run_;
  int iDoWhat_ = SeqManipulate::kDelete;
  int iRidWhat_ = SeqManipulate::kAllGaps;
};
