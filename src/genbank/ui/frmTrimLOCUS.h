// "Trim LOCUS in a multi-LOCUS file": the input file, where to search, the
// search string and whether matching records are kept or deleted. No
// Cancel button: closing the window cancels.
#pragma once

#include <QDialog>

#include <cstdint>
#include <string>

class QLineEdit;
class QPushButton;
class QRadioButton;

class frmTrimLOCUS : public QDialog {
  Q_OBJECT
public:
  // Shows the dialog; true with the four values after OK.
  static bool GetParamTrimLOCUS(std::uint8_t &DEF1ORG2, std::string &sFileGB, std::string &sSearch, bool &bKeep);

  explicit frmTrimLOCUS(QWidget *parent = nullptr);

  QLineEdit *txtFileGB = nullptr;
  QLineEdit *txtSearch = nullptr;
  QRadioButton *optDEF = nullptr;
  QRadioButton *Option2 = nullptr;
  QRadioButton *optDelete = nullptr;
  QRadioButton *optKeep = nullptr;
  QPushButton *cmdBrowse = nullptr;
  QPushButton *cmdHelp = nullptr;
  QPushButton *cmdOK = nullptr;

private:
  void cmdOK_Click();
};
