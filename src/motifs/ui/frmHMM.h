// "Hidden Markov Model": a model typed into a grid (transition and emission
// probabilities side by side) or loaded from an HMM file, an observed
// sequence of events, and Run (Viterbi path and forward probability).
#pragma once

#include "motifs/HMMApply.h"

#include "platform/qt/DialogRun.h"

#include <QDialog>

#include <string>

class QCheckBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTableWidget;

class frmHMM : public QDialog {
  Q_OBJECT
public:
  // True with the report when a run was completed.
  static bool RunHMM(std::string &sOut);

  explicit frmHMM(QWidget *parent = nullptr);

  // The check of the boxes; lays the grid out for the codes. True when
  // consistent.
  bool CheckOptConsistency();
  void PutMatInGrid(const HMM::Model &m);
  void cmdLoadMat_Click();
  void cmdRun_Click();

  QTableWidget *MSFlexGrid1 = nullptr;
  QLineEdit *txtObsSeq = nullptr, *txtNumState = nullptr, *txtNumSymbol = nullptr, *txtSortedState = nullptr,
            *txtSortedSymbol = nullptr;
  QCheckBox *chkViterbi = nullptr, *chkForward = nullptr, *chkLog = nullptr, *chkOutMatrix = nullptr;
  QRadioButton *optEquilibrium = nullptr, *optEmitting = nullptr;
  QPushButton *cmdCheckOpt = nullptr, *cmdLoadMat = nullptr, *cmdRun = nullptr, *cmdCancel = nullptr;
  QProgressBar *ProgressBar1 = nullptr;

  bool bOptChecked = false;
  bool bDone = false;
  std::string sResult;

private:
  HMMApply::Input Inputs() const;
  void LayOutGrid(const HMMApply::Checked &ck);
  HMMApply::Checked checked_;
  bool bFilling_ = false;

public:
  // During a run: stops it (the window closes once it has stopped).
  void reject() override;

private:
  DialogRun run_;
};
