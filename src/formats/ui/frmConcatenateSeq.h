// "Concatenate sequences": the format, the demarcation string and the
// files to join (the work itself is ConcatSeq in formats/Concat.h).
#pragma once

#include "formats/Concat.h"
#include "platform/qt/DialogRun.h"

#include <QDialog>

#include <string>
#include <vector>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

class frmConcatenateSeq : public QDialog {
  Q_OBJECT
public:
  explicit frmConcatenateSeq(QWidget *parent = nullptr);

  // Shows the dialog modally; concatenates on OK (the set is in the result).
  static ConcatSeq::DialogResult ConcatenateSeq(QWidget *parent);

  void cmdBrowse_Click();
  void cmdHelp1_Click();
  void cmdOK_Click();

  QComboBox *cboSeqFmt;
  QLineEdit *txtGeneDelimiter;
  QPlainTextEdit *txtFileList;
  QProgressBar *ProgressBar1;
  QPushButton *cmdBrowse, *cmdHelp1, *cmdOK, *cmdCancel;

  ConcatSeq::DialogResult result;
  // Cancel, the close box and Esc: during a run they stop it.
  void reject() override;

private:
  std::vector<std::string> sFiles_;
  std::string sFolder_;
  DialogRun run_;
};
