// "Align arrays": the two tab-separated files and the key column of each
// that Tools | "Align columns" joins.
#pragma once

#include "shell/TableCopy.h"

#include <QDialog>

#include <cstdint>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

class frmAlignArray : public QDialog {
  Q_OBJECT
public:
  explicit frmAlignArray(QWidget *parent = nullptr);

  // Shows the window modally. True after Run, with the trimmed paths and
  // the column numbers (the boxes' leading numbers, halves to even); false
  // when it was closed otherwise, the outputs then untouched.
  static bool GetParam(std::string &sFile1, std::string &sFile2, std::int32_t &ColID1, std::int32_t &ColID2);
  // The same for the "Align columns" command.
  static bool GetParam(TableCopy::AlignArrayParam &p);

  static std::string HelpText();

  void cmdBrowseFile1_Click();
  void cmdBrowseFile2_Click();
  void cmdRun_Click();

  bool Done() const { return bDone_; }
  void Results(std::string &sFile1, std::string &sFile2, std::int32_t &ColID1, std::int32_t &ColID2) const;

  QLineEdit *txtFile1, *txtFile2, *txtID1, *txtID2;
  QPushButton *cmdBrowseFile1, *cmdBrowseFile2, *cmdRun;
  QLabel *lblHelp;

private:
  bool bDone_ = false;
  std::string sFile1_, sFile2_;
  std::int32_t lCol1_ = 0, lCol2_ = 0;
};
