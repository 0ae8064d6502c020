// "Choose the best outgroup": the user splits the aligned sequences into
// an ingroup and two or more candidate outgroups and picks the criteria;
// OK computes the report (trees/BestOutgroup.h).
#pragma once

#include "platform/qt/DialogRun.h"

#include <QDialog>

#include <cstdint>
#include <string>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;

class frmChooseOutgroup : public QDialog {
  Q_OBJECT
public:
  // Modal. True with the report in sOut when OK completed it; false (sOut
  // untouched) on Cancel or the close box.
  static bool ChooseBestOutgroup(const std::vector<std::string> &sName, const std::vector<std::string> &sSeq,
                                 std::int32_t lNumSeq, std::int32_t lSeqLen, bool bIsAA, std::string &sOut);

  frmChooseOutgroup(const std::vector<std::string> &sName, const std::vector<std::string> &sSeq,
                    std::int32_t lNumSeq, std::int32_t lSeqLen, bool bIsAA, QWidget *parent = nullptr);

  QGroupBox *frOpt = nullptr;
  QListWidget *List1 = nullptr; // ingroup
  QListWidget *List2 = nullptr; // candidate outgroups
  QPushButton *cmdShiftRight = nullptr;
  QPushButton *cmdShiftLeft = nullptr;
  QCheckBox *chkDist = nullptr;
  QCheckBox *chkPars = nullptr;
  QCheckBox *chkPWM = nullptr;
  QCheckBox *chkResolved = nullptr;
  QLabel *lblInfo = nullptr;
  QProgressBar *ProgressBar1 = nullptr;
  QPushButton *cmdCancel = nullptr;
  QPushButton *cmdDone = nullptr;

  bool bDone = false;
  std::string sReport;
  // Cancel, the close box and Esc: during a run they stop it.
  void reject() override;

private:
  void cmdDone_Click();
  DialogRun run_;

  std::vector<std::string> sName_, sSeq_;
  std::int32_t lNumSeq_ = 0, lSeqLen_ = 0;
  bool bIsAA_ = false;
};
