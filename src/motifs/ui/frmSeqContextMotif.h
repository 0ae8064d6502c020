// "Extract sequence context of non-initiation AUGs": the kind of
// occurrence (non-initiating AUG or a typed motif), the flank lengths and
// the two output files; Run extracts (src/motifs/MotifSites.h).
#pragma once

#include "platform/qt/DialogRun.h"

#include <QDialog>

#include <cstdint>
#include <string>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

class frmSeqContextMotif : public QDialog {
  Q_OBJECT
public:
  // True with the report when Run completed. bIsAA: amino-acid data, whose
  // motifs keep their T (threonine); bRNA: nucleotides read as RNA, whose
  // context files carry U.
  static bool SeqContextMotif(const std::vector<std::string> &sSeq, const std::vector<std::string> &sName,
                              std::int32_t lNumSeq, const std::string &sSavePath, bool bIsCDS, bool bIsAA,
                              bool bRNA, std::string &sOut);

  frmSeqContextMotif(const std::string &sSavePath, bool bIsCDS, QWidget *parent = nullptr);
  void cmdRun_Click();
  void Browse(QLineEdit *box);

  QRadioButton *optAUG = nullptr, *optMotif = nullptr;
  QLabel *lblMotif = nullptr, *Label1 = nullptr, *Label2 = nullptr;
  QLineEdit *txtMotif = nullptr, *txtNumFlankingLeft = nullptr, *txtNumFlankingRight = nullptr,
            *txtFileName1 = nullptr, *txtFileName2 = nullptr;
  QCheckBox *chkSkipFirst = nullptr;
  QPushButton *cmdBrowsePositive = nullptr, *cmdBrowseNegative = nullptr, *cmdRun = nullptr, *cmdCancel = nullptr;
  QProgressBar *ProgressBar1 = nullptr;

  const std::vector<std::string> *pSeq = nullptr, *pName = nullptr;
  std::int32_t lNumSeq = 0;
  bool bIsAA = false;
  bool bRNA = false;
  bool bDone = false;
  std::string sOut;

private:
  std::string sFolder_;

public:
  // During a run: stops it (the window closes once it has stopped).
  void reject() override;

private:
  DialogRun run_;
};
