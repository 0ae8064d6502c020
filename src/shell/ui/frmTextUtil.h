// "File/Text utility": the window of Tools | "File/text utilities". The
// user picks an operation, types its strings and presses OK; the work is
// TextUtil::Run. A check that fails leaves the window open; an operation
// that ran, or was cancelled, closes it.
#pragma once

#include "platform/qt/DialogRun.h"
#include "shell/TextUtil.h"

#include <QDialog>

#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QtProgress;

class frmTextUtil : public QDialog {
  Q_OBJECT
public:
  explicit frmTextUtil(QWidget *parent = nullptr);
  ~frmTextUtil() override;

  void cboOperation_Click();
  void cmdOK_Click();
  // During a run Cancel, the close box and Esc stop it: the files are left
  // as they were and the window closes.
  void reject() override;

  // What the controls say, as the engine takes it.
  TextUtil::Options CurrentOptions() const;

  QComboBox *cboOperation;
  QPlainTextEdit *txtFindStr;
  QLineEdit *txtFileType;
  QGroupBox *frCopyMove;
  QRadioButton *optCopy, *optMove;
  QCheckBox *chkSort;
  QLabel *lblFindReplace, *lblInfo, *lblProgress, *lblNumber;
  QProgressBar *ProgressBar1;
  QPushButton *cmdOK, *cmdCancel;

private:
  DialogRun run_;
  std::unique_ptr<QtProgress> progress_;
};
