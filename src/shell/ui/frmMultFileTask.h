// "Analyzing multiple sets of sequences": the job dialog of the commands
// for multiple data sets. The user picks one job to run over all sets and
// its options; the rules live in MultFileTask (engine), the jobs in
// MultJobs. Jobs that this version cannot run are shown greyed out.
#pragma once

#include "shell/MultJobs.h"

#include <QDialog>

#include <cstdint>
#include <string>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

class frmMultFileTask : public QDialog {
  Q_OBJECT
public:
  // Shows the dialog modally. True when Run was pressed, with the outputs
  // set by the job (outputs a job does not use keep their values).
  static bool MultDoWhat(bool bAligned, std::int32_t Nuc0AA1Cod2, std::int32_t NumSet, std::int32_t &DoWhat,
                         bool &bTreeOnly, std::int32_t &lOption, std::string &sOption);
  // The same with the options in one record (the commands' form).
  static bool MultDoWhat(bool bAligned, std::int32_t Nuc0AA1Cod2, std::int32_t NumSet, MultJobs::JobOptions &opt);

  frmMultFileTask(bool bAligned, std::int32_t Nuc0AA1Cod2, std::int32_t NumSet, QWidget *parent = nullptr);

  bool Done() const { return bDone_; }
  const MultJobs::JobOptions &Options() const { return opt_; }

  QLabel *lblJob = nullptr;
  QComboBox *cboJob = nullptr;
  QLabel *Label1 = nullptr;
  QPlainTextEdit *txtJobInfo = nullptr;
  QCheckBox *chkTreeOnly = nullptr;
  QGroupBox *frML = nullptr;
  QRadioButton *optDNAML = nullptr, *optDNAMLPlus = nullptr;
  QGroupBox *frAlign = nullptr;
  QRadioButton *optNucAA = nullptr, *optCodon = nullptr;
  QGroupBox *frAlign2 = nullptr;
  QRadioButton *optExternalMAFFT = nullptr, *optExternalMUSCLE = nullptr, *optBuiltinClustal = nullptr;
  QGroupBox *frSeqFmt = nullptr;
  QLabel *lblSeqFmt = nullptr;
  QComboBox *cboSeqFmt = nullptr;
  QGroupBox *frExport = nullptr;
  QLabel *lblNumOutFile2 = nullptr;
  QSpinBox *udNumOutFile = nullptr;
  QPushButton *cmdHelp = nullptr;
  QPushButton *cmdRun = nullptr;
  QPushButton *cmdClose = nullptr;

  void cmdRun_Click();
  void cmdClose_Click();

public slots:
  void reject() override;

private:
  void cboJob_Click();
  void cboSeqFmt_Click();
  bool ConfirmCancel();

  bool bAligned_;
  std::int32_t Nuc0AA1Cod2_;
  std::int32_t NumSet_;
  bool bDone_ = false;
  bool bClosing_ = false;
  MultJobs::JobOptions opt_;
};
