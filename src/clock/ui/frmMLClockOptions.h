// "Test molecular clock": the likelihood-ratio clock test on the buffer's
// aligned nucleotide sequences. The user picks the substitution model, the
// tree (rearranged into a rooted tree in the tree editor) and optionally
// gamma rates with an estimated shape; Go! runs baseml with and without
// the clock.
#pragma once

#include "clock/ClockLRT.h"
#include "clock/ui/ClockDialog.h"
#include "platform/qt/DialogRun.h"

#include <QDialog>

#include <string>
#include <vector>

class Progress;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

class frmMLClockOptions : public QDialog {
  Q_OBJECT
public:
  // True when a run completed (report in sOut); false otherwise with the
  // reason (empty when the window was closed without a run) in sErr.
  static bool TestClock(const std::vector<std::string> &sSeq, const std::vector<std::string> &sSeqName,
                        std::int32_t lNumSeq, std::int32_t lSeqLen, std::string &sOut, std::string &sErr);

  explicit frmMLClockOptions(QWidget *parent = nullptr);
  // Filters the sequences and estimates the starting ratio, shown on
  // progress (may be null); errCancel from it passes through.
  void Load(const std::vector<std::string> &sSeq, const std::vector<std::string> &sSeqName, std::int32_t lSeqLen,
            Progress *progress = nullptr);

  QComboBox *cboModel = nullptr;
  QRadioButton *optNewTree = nullptr;
  QRadioButton *optUserTree = nullptr;
  QCheckBox *chkVarRate = nullptr;
  QCheckBox *chkFixAlpha = nullptr;
  QLineEdit *txtAlpha = nullptr;
  QLabel *lblInfo = nullptr;
  QProgressBar *ProgressBar1 = nullptr;
  QPushButton *cmdGo = nullptr;

  std::vector<std::string> sSeqWork, sNameWork, sCodeName;
  std::int32_t lSeqLenWork = 0;
  std::string sTreePair;
  double dGammaAlpha = 0, dTTR = 2;
  std::string sReport, sRunErr;
  bool bDone = false;

  void optNewTree_Click();
  void optUserTree_Click(const ClockDialogFiles::TreeFile &f);
  void chkVarRate_Click();
  void cmdGo_Click();

  // During a run Cancel (the close box, Esc) stops the run instead.
  void reject() override;

private:
  void TakePair(std::string sTree);
  DialogRun run_;
};
