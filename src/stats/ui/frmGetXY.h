// "Get X and Y": a tab-delimited data file, the columns that hold X and Y
// and, on request, the options of the LOWESS smoothers. A modal parameter
// dialog; nothing opens it yet.
#pragma once

#include <QDialog>

#include <cstdint>
#include <string>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmGetXY : public QDialog {
  Q_OBJECT
public:
  // Plain0Lowess1: 0 asks for the file and columns only, 1 also for F,
  // the robustness steps and the local fit. True after Run, with the
  // outputs written; false after Cancel, every output as it was.
  static bool GetParam(std::string &sFile, std::int32_t &XInd, std::int32_t &YInd, std::int32_t Plain0Lowess1,
                       double &F, std::int32_t &NumStep, bool &bLinear);

  explicit frmGetXY(std::int32_t Plain0Lowess1, QWidget *parent = nullptr);

  static std::string HelpText();
  void cmdBrowseFile_Click();
  void cmdRun_Click();
  void cmdCancel_Click();
  bool Done() const { return bDone_; }

  QLabel *lblHelp = nullptr;
  QLineEdit *txtFile = nullptr, *txtYInd = nullptr, *txtXInd = nullptr, *txtF = nullptr, *txtNumStep = nullptr;
  QPushButton *cmdBrowseFile = nullptr, *cmdRun = nullptr, *cmdCancel = nullptr;
  QRadioButton *optLinear = nullptr, *Option2 = nullptr;
  QGroupBox *frLowess = nullptr;

  // What Run read.
  std::string sFile_;
  std::int32_t lXInd_ = 0, lYInd_ = 0, lNumStep_ = 0;
  double dF_ = 0;
  bool bLinear_ = true;

private:
  std::int32_t iMode_;
  bool bDone_ = false;
};
