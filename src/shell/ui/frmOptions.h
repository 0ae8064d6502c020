// The "Setup options" dialog of Tools | Options: the length of the recent
// file list, the two display limits, the default folders and the default
// input and output formats. Checks and storing are in
// shell/OptionsData.h; this window copies its boxes in and out.
#pragma once

#include <QDialog>

class QComboBox;
class QFrame;
class QLineEdit;
class QPushButton;
class clsIni;

class frmOption : public QDialog {
  Q_OBJECT
public:
  // The menu entry: shows the dialog modally on the program's settings
  // object.
  static void ShowOptions(QWidget *parent = nullptr);

  // A dialog on a given settings object (tests pass their own).
  explicit frmOption(clsIni &ini, QWidget *parent = nullptr);

  QFrame *FrOpt = nullptr;
  QLineEdit *txtMaxNumRecent = nullptr;
  QLineEdit *txtMaxNumSeqToDisplay = nullptr;
  QLineEdit *txtMaxSeqLenToDisplay = nullptr;
  QLineEdit *txtDefaultSaveDir = nullptr;
  QLineEdit *txtDefaultOpenDir = nullptr;
  QPushButton *cmdBrowseOut = nullptr;
  QPushButton *cmdBrowseIn = nullptr;
  QComboBox *cboInSeq = nullptr;
  QComboBox *cboOutSeq = nullptr;
  QPushButton *cmdCancel = nullptr;
  QPushButton *cmdDone = nullptr;

private:
  void Form_Load();
  void cmdDone_Click();

  clsIni &ini_;
};
