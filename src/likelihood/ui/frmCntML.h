// "ContML Options": maximum likelihood trees from continuous characters
// (the system's own engine), with resampling, outgroup, user trees and
// jumbled searches. Opened with the whole text of a data file.
#pragma once

#include "formats/ContCharInput.h"
#include "likelihood/ContmlRun.h"

#include "platform/qt/DialogRun.h"

#include <QDialog>

#include <functional>
#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSpinBox;

class frmCntML : public QDialog {
  Q_OBJECT
public:
  frmCntML(ContCharInput::ContCharData d, bool bAlleleFreq, QWidget *parent = nullptr);

  // Reads sFileStr, shows the window and, after a run, puts the report in
  // sReport (to be appended to the display) and the tree in the tree
  // window. False when nothing ran (bad file: the message was shown).
  static bool RunCntML(std::string &sFileStr, bool bAlleleFreq, std::string &sReport);

  // The main window's entries. ReadContCharFile: the "Continuous character
  // file" kind of "Open other molecular data file" asks for the file and
  // runs the window on it in continuous-characters mode; once the run has
  // results, giveUp (the file's path) lets the caller give up its data and
  // the panel shows the file text, which the report then follows.
  // RunOnText: the allele-frequency command's likelihood choice hands over
  // the file text (its repeat-number section removed) with bAlleleFreq
  // true; beforeReport runs once the run has results. Both append the
  // report to the display panel; a cancelled file choice or window ends
  // quietly and an unreadable file is reported, with the panel, and what
  // giveUp or beforeReport would have given up, as they were.
  static void ReadContCharFile(const std::function<void(const std::string &sPath)> &giveUp = {});
  static void RunOnText(std::string sText, bool bAlleleFreq, const std::function<void()> &beforeReport = {});

  bool Done() const { return bDone_; }
  const std::string &Report() const { return sReport_; }
  void cmdGo_Click();

  QCheckBox *chkResample = nullptr, *chkOutGroup = nullptr, *chkAll = nullptr, *chkGlobal = nullptr,
            *chkRandum = nullptr, *chkUserTreeLength = nullptr;
  QRadioButton *optBootStrap = nullptr, *optJackKnife = nullptr, *optGeneFreq = nullptr, *optContChar = nullptr,
               *optSearch = nullptr, *optUserTrees = nullptr;
  QLineEdit *txtNumofDatasets = nullptr;
  QComboBox *cboOutGroup = nullptr;
  QSpinBox *vscJumbleTimes = nullptr;
  QPushButton *cmdGo = nullptr, *cmdCancel = nullptr;
  // Cancel, the close box and Esc: during a run they stop it.
  void reject() override;

private:
  void Update();
  void FillNames();
  ContCharInput::ContCharData d_;
  bool bDone_ = false;
  std::string sReport_;
  QLabel *lblNumofDatasets_ = nullptr, *lblJumble_ = nullptr;
  QProgressBar *ProgressBar1_ = nullptr;
  DialogRun run_;
};
