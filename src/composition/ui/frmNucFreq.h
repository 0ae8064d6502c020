// The "Nucleotide Frequencies of Sequences" window: the user picks
// sequences and options, and "Go!" builds the frequency report
// (composition/mNucFreq.h).
#pragma once

#include "composition/ui/TwoListFrame.h"
#include "platform/qt/DialogRun.h"
#include "seqdata/SeqData.h"

#include <QDialog>

#include <functional>
#include <string>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;

class frmNucFreq : public QDialog {
  Q_OBJECT
public:
  // Shows the window modally; true with the report in sOut when "Go!"
  // completed.
  static bool DoNucDinucFreq(const SeqData &seq, const std::string &sCurFile, std::string &sOut);

  frmNucFreq(const SeqData &seq, const std::string &sCurFile, QWidget *parent = nullptr);

  QGroupBox *Frame1 = nullptr;
  QLabel *Label4 = nullptr, *Label3 = nullptr;
  QListWidget *List1 = nullptr, *List2 = nullptr;
  QPushButton *cmdShiftRight = nullptr, *cmdShiftLeft = nullptr;
  QPushButton *cmdShiftRightAll = nullptr, *cmdShiftLeftAll = nullptr;
  QGroupBox *frOption = nullptr;
  QCheckBox *chkDiffNuc = nullptr, *chkYatesNuc = nullptr;
  QGroupBox *frDinuc = nullptr;
  QCheckBox *chkDinuc = nullptr, *chkDiffDinuc = nullptr, *chkYatesDinuc = nullptr;
  QCheckBox *chkKeepAmbiguous = nullptr, *chkGCSeqLen = nullptr, *chkSummaryOut = nullptr, *chkNmer = nullptr;
  QLineEdit *txtNmer = nullptr;
  QPushButton *cmdDone = nullptr, *cmdCancel = nullptr;
  QProgressBar *ProgressBar1 = nullptr;

  bool Done() const { return bDone_; }
  const std::string &Report() const { return sReport_; }
  bool AllSeqMode() const { return bAllSeq_; }
  // Cancel, the close box and Esc: during a run they stop it.
  void reject() override;

private:
  void chkGCSeqLen_Click();
  void Go();

  const SeqData &seq_;
  std::string sCurFile_;
  TwoListFrame lists_;
  bool bAllSeq_ = false;
  bool bActivated_ = false;
  bool bDone_ = false;
  std::string sReport_;
  DialogRun run_;
};
