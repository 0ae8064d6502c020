// "Evolution of discrete and continuous characters": the user picks a data
// file and a tree file, says whether the characters are binary or
// continuous and how the data file is laid out, and runs the association
// of binary characters or the weighted independent contrasts. The report
// goes back to the main window's display panel.
#pragma once

#include <QDialog>

#include <atomic>
#include <string>

class QCheckBox;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;

class frmCompBiol : public QDialog {
  Q_OBJECT
public:
  // Shows the dialog modally. True when it ended with a completed Run, sOut
  // then holding the report; false when it was left with Cancel, Escape or
  // its title bar (before or during a run), so the display keeps what it
  // shows.
  static bool DoContrast(std::string &sOut);

  explicit frmCompBiol(QWidget *parent = nullptr);

  void optDiscrete_Click();
  void optContinuous_Click();
  void cmdBrowseDataFile_Click();
  void cmdBrowseTreeFile_Click();
  void cmdRun_Click();
  void cmdCancel_Click();

  const std::string &Output() const { return sOut_; }
  bool Ended() const { return bEnded_; }
  bool Running() const { return bRunning_; }

  // Cancel, Escape and the title bar. During a run they stop it (within
  // one evaluation of the likelihood) and the dialog closes once it has
  // stopped, leaving the display as it was.
  void reject() override;

  QGroupBox *frInput = nullptr, *frChType = nullptr, *frDiscreteCh = nullptr, *frCntOpt = nullptr;
  QLabel *lblDataFile1 = nullptr, *lblDataFile2 = nullptr, *lblTreeFile1 = nullptr, *lblTreeFile2 = nullptr;
  QPushButton *cmdBrowseDataFile = nullptr, *cmdBrowseTreeFile = nullptr;
  QRadioButton *optDiscrete = nullptr, *optContinuous = nullptr;
  QRadioButton *optFas = nullptr, *optTab = nullptr, *optTabed = nullptr, *optPhylip = nullptr;
  QCheckBox *chkOutStats = nullptr;
  QPushButton *cmdFasHelp = nullptr, *cmdTabHelp = nullptr, *cmdInfoTab = nullptr, *cmdInfoPhylip = nullptr;
  QLabel *lblTree = nullptr, *lblTreeNum = nullptr;
  QProgressBar *ProgressBar1 = nullptr;
  QPushButton *cmdRun = nullptr, *cmdCancel = nullptr;

private:
  // The Browse buttons: an existing chosen file replaces the label's text.
  void Browse(const std::string &sTitle, const std::string &sExtList, QLabel *label);
  std::string sOut_;
  bool bEnded_ = false;
  // A discrete run in progress, and the flag its progress bar reports as
  // Cancel; bCloseAfterRun_ once Cancel or the title bar asked to close meanwhile.
  bool bRunning_ = false, bCloseAfterRun_ = false;
  std::atomic<bool> stop_{false};
};
