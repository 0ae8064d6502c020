// "Position Weight Matrix": the options of a weight-matrix analysis of the
// buffer's aligned sequences or of a site-by-letter table file, and Run,
// which hands them to the analysis (src/motifs/PWM.h).
#pragma once

#include "motifs/PWM.h"

#include "platform/qt/DialogRun.h"

#include <QDialog>

#include <string>
#include <vector>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

class frmPWM : public QDialog {
  Q_OBJECT
public:
  // True with the report when Run completed an analysis.
  static bool DoPWM(const std::vector<std::string> &sSeq, const std::vector<std::string> &sName,
                    std::int32_t lNumSeq, std::int32_t lSeqLen, bool bIsAA, std::string &sOut);
  // The table file is read and checked first (a refused file gives its
  // message and false without the dialog).
  static bool DoPWM_Table(const std::string &sFileName, std::string &sOut);

  // bytInputKind: 0 aligned sequences, 1 count table, 2 proportion table.
  frmPWM(int bytInputKind, bool bIsAA, QWidget *parent = nullptr);

  void SyncScanOptions();
  void cmdRun_Click();

  QRadioButton *optUser = nullptr, *optEqualFreq = nullptr, *optFromInSeq = nullptr;
  QLabel *lblCode = nullptr;
  QPlainTextEdit *txtBackgroundP = nullptr;
  QCheckBox *chkDoublet = nullptr, *chkEvalSig = nullptr, *chkIncludeIC = nullptr, *chkScoreAnother = nullptr,
            *chkDetailed = nullptr;
  QLabel *lblResample = nullptr;
  QLineEdit *txtNumResample = nullptr;
  QFrame *frNewSeq = nullptr;
  QRadioButton *optLongSeq = nullptr, *optSameLength = nullptr;
  QProgressBar *ProgressBar1 = nullptr;
  QPushButton *cmdRun = nullptr, *cmdCancel = nullptr;

  // The input of the analysis.
  std::vector<std::string> sSeq, sName;
  std::int32_t lNumSeq = 0, lSeqLen = 0;
  PWM::TableFile table;
  bool bDone = false;
  std::string sOut;

private:
  int bytInputKind_;
  bool bIsAA_;
  std::string sCode_;

public:
  // During a run: stops it (the window closes once it has stopped).
  void reject() override;

private:
  DialogRun run_;
};
