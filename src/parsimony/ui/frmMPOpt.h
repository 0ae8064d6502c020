// "Options for Maximum Parsimony Method": the front of every parsimony run.
// It takes the outgroup, jumbling of the input order, bootstrap or
// jackknife resampling and the user-tree choices, refuses bad entries with
// the dialog left open, and on Go! hands its choices to one of the runs of
// the engine (parsimony/MPOpt.h): the plain search, the resampled runs, the
// run over the data sets of a multi-set record, or the evaluation of user
// trees. The window closes when a run has completed.
//
// The entry operations work on the data handed in, never on the buffer
// itself: the buffer is never left filtered or reordered.
#pragma once

#include "parsimony/MPOpt.h"

#include <QDialog>

#include <atomic>
#include <string>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

class frmMPOpt : public QDialog {
  Q_OBJECT
public:
  // The aligned nucleotide sequences of data (the DNAMP command hands a copy
  // of the buffer cut to its resolved sites, WinClade the buffer) are
  // sorted by distance into the dialog's own copy. bTreeOnly runs the
  // search at once without the dialog and returns the trees in sTree, one
  // a line. Otherwise true with the report in sOut when a run completed.
  static bool DoMPTree(const SeqData &data, std::string &sOut, bool &bHasMultTree, bool bTreeOnly,
                       std::string &sTree);
  // Every data set of the record.
  static bool DoMPTreeMult(const SeqMultData &mult, std::string &sOut, bool &bHasMultTree);

  frmMPOpt(const SeqData *pSeq, const SeqMultData *pMult, QWidget *parent = nullptr);
  ~frmMPOpt() override;

  // Handlers (public so that tests can drive them).
  void JumbleClicked(bool bTicked);
  void ResampleClicked(bool bTicked);
  void UserTreeClicked(bool bTicked);
  void UserTreeOptionClicked(int iIndex);
  // cmdDone ("Go!"): false when a check refused the entries.
  bool Go();

  // State of one entry call.
  SeqData tSeqMP;
  bool bMultSet = false;
  MPOpt::Options opt;
  bool bUserTree = false;
  std::int32_t NumUserTree = 0;
  std::string sUserTreeFile;
  MPOpt::Result res;

  // Controls.
  QLabel *lblOutGr, *lblNumSet, *lblNumJumble;
  QComboBox *cboOG;
  QCheckBox *chkResample, *chkJumble, *chkUsertree;
  QGroupBox *frResample, *frUserTree;
  QRadioButton *optResample[2], *optUserTree[2];
  QLineEdit *txtNumSet, *txtNumJumble;
  QPushButton *cmdDone;
  QProgressBar *ProgressBar1;

  // During a run the close box and Escape ask the run to stop.
  void reject() override;

protected:
  void closeEvent(QCloseEvent *e) override;

private:
  void Load();
  void RemoveWorkFile();
  // Shows the dialog modally; true with the report when a run completed.
  bool ShowModal(std::string &sOut, bool &bHasMultTree);
  const SeqMultData *pMult_ = nullptr;
  bool bRunning_ = false;
  std::atomic<bool> bCancel_{false};
};
