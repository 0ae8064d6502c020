// "DNAML options": the modal dialog of the DNAML likelihood tree run. It
// fills a DnamlRun::DnamlJob from its controls, refuses conflicting choices
// at once, reads user-tree files or the partial tree of the run mode, and
// on Run calls the engine (likelihood/DnamlRun.h), shows the tree and keeps
// the report for the entry operation to return.
#pragma once

#include "likelihood/DnamlRun.h"

#include <atomic>

#include <QDialog>

#include <array>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableWidget;

class frmDNAMLOpt : public QDialog {
  Q_OBJECT
public:
  // The buffer tSeq (at least three aligned nucleotide sequences, checked by
  // the menu handler). True with the report in sOut when a run completed.
  static bool DoDNAML(std::string &sOut);
  // Every data set of tSeqMult.
  static bool DoDNAMLMult(std::string &sOut);

  explicit frmDNAMLOpt(bool bMult, QWidget *parent = nullptr);

  // Handlers (public so that tests can drive them).
  void RunModeChosen(int iIndex);
  void SetRunMode(int iMode);
  void ResampleClicked(bool bTicked);
  void JumbleClicked(bool bTicked);
  void GlobalClicked(bool bTicked);
  void UseBranchClicked(bool bTicked);
  void NucFreqChosen(int iIndex);
  bool Run(); // cmdGo: false when a check refused the run

  // State of the run (the dialog's variables).
  DnamlRun::DnamlJob job;
  std::array<double, 4> dPoolFreq{0.25, 0.25, 0.25, 0.25};
  std::string sReport;
  bool bDone = false;
  static bool bBootstrap; // kept from one showing to the next

  // Controls.
  QComboBox *cboRunMode, *cboOutGroup, *cboNucFreq;
  QLabel *lblTree2Keep;
  QSpinBox *udNumTree2Keep, *udN1, *udN2;
  QLabel *lblN1Desc, *lblN2Desc;
  QCheckBox *chkUseBranch, *chkResample, *chkOutTree, *chkQuickAdd, *chkJumble, *chkGlobal;
  QGroupBox *frFreq, *frResample;
  QTableWidget *fgrNucFreq;
  QRadioButton *optEstimateTTR, *optUserTTR, *optBootstrap, *optJackknife;
  QLineEdit *txtUserTTR, *txtNumResample;
  QLabel *lblNumResample;
  QProgressBar *ProgressBar1, *ProgressBar2;
  QPushButton *cmdGo, *cmdCancel;

  // The close box and Esc during a run stop it, as Cancel does; the
  // dialog stays for other choices.
  void reject() override;

private:
  void Load();
  void ShowResampleOptions();
  void HideResampleOptions();
  void SelectRunMode(int iIndex); // from code: runs the handler again
  int32_t NumSeq() const;
  bool bMult_ = false;
  bool bRunning_ = false;       // Cancel then stops the run instead of closing
  std::atomic<bool> bStop_{false};
  int iPrevRunMode_ = 0;
  bool bInHandler_ = false;
};
