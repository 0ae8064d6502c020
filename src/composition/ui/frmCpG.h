// The "Exploring the causes of CpG deficiency" window: the analyses to run
// and the choice between the buffer and several FASTA files; "Run" builds
// the report (composition/mCpG.h).
#pragma once

#include "platform/qt/DialogRun.h"
#include "seqdata/SeqData.h"

#include <QDialog>

#include <string>

class QCheckBox;
class QGroupBox;
class QProgressBar;
class QPushButton;

class frmCpG : public QDialog {
  Q_OBJECT
public:
  // Shows the window modally; true with the report in sOut when "Run"
  // completed. The command refuses amino-acid, binary and empty data first.
  static bool CpGAnalysis(const SeqData &seq, std::string &sOut);

  explicit frmCpG(const SeqData &seq, QWidget *parent = nullptr);

  QGroupBox *frMain = nullptr;
  QCheckBox *chkRA = nullptr, *chkFlanking = nullptr, *chkCodon = nullptr, *chkMultFile = nullptr;
  QProgressBar *ProgressBar1 = nullptr;
  QPushButton *cmdRun = nullptr;

  bool Done() const { return bDone_; }
  const std::string &Report() const { return sReport_; }

  void reject() override;

private:
  void cmdRun_Click();

  DialogRun run_;

  const SeqData &seq_;
  bool bDone_ = false;
  std::string sReport_;
};
