// "De-concatenate sequences": the gene delimiter, the output folder and
// the file prefix of the partition files (the work is formats/Deconcat.h).
#pragma once

#include "platform/qt/DialogRun.h"

#include <QDialog>

#include <string>

class QLineEdit;
class QProgressBar;
class QPushButton;

class frmDeconcatenate : public QDialog {
  Q_OBJECT
public:
  explicit frmDeconcatenate(QWidget *parent = nullptr);

  // Shows the dialog modally; true with the report in sOut when Run
  // finished.
  static bool DeconcatenateSeq(QWidget *parent, std::string &sOut);

  void cmdBrowse_Click();
  void cmdRun_Click();
  void reject() override;

  QLineEdit *txtGeneDelimiter, *txtOutDirectory, *txtFilePrefix;
  QProgressBar *ProgressBar1;
  QPushButton *cmdBrowse, *cmdRun, *cmdCancel;

  bool bDone = false;
  std::string sReport;

private:
  DialogRun run_;
};
