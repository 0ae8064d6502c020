// "Substitution saturation": the options of the saturation test (proportion
// of invariant sites, site inclusion, replicates of the sub-sample test,
// several files) and its Go, which filters the sites and runs the test on
// the current data, on every data set of the multi-set record or on files
// the user chooses (sitevar/SubSaturRun.h).
#pragma once

#include "platform/qt/DialogRun.h"
#include "sitevar/SubSaturRun.h"

#include <QDialog>

#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QtProgress;

class frmSubSatur : public QDialog {
  Q_OBJECT
public:
  // The current data set. True with the report in sOut after Go ran;
  // Cancel, the close box or a cancelled file choice give false and an
  // empty sOut.
  static bool DoSubSatur(const std::vector<std::string> &sSeq, std::int32_t lNumSeq, std::int32_t lSeqLen,
                         bool bHasGap, bool bIsAA, std::string &sOut);
  // Every data set of tSeqMult.
  static bool DoSubSaturMult(bool bHasGap, bool bIsAA, std::string &sOut);

  frmSubSatur(std::int32_t lNumSeq, bool bHasGap, bool bIsAA, bool bBatch, QWidget *parent = nullptr);
  ~frmSubSatur() override;

  // The data of a single-set run (the dialog filters its own copy).
  void SetData(const std::vector<std::string> &sSeq, std::int32_t lSeqLen);
  // The file choice of the multiple-file run: full paths and the input
  // format; false when the user cancels. Replaceable for tests.
  std::function<bool(std::vector<std::string> &, std::int16_t &)> GetMultFileNames;

  QCheckBox *chkMultFile = nullptr;
  QGroupBox *frOption = nullptr, *frGapHandling = nullptr;
  QRadioButton *optAll = nullptr, *optFullyResolved = nullptr, *optGapless = nullptr, *optGapAsUnknown = nullptr;
  QSpinBox *udMinNumResolved = nullptr;
  QLabel *lblPropInv = nullptr, *lblJackknife = nullptr, *lblInfo = nullptr,
         *lblNumOTU = nullptr;
  QLineEdit *txtPropInv = nullptr, *txtJackknife = nullptr;
  QPushButton *cmdHelpPinv = nullptr, *cmdGo = nullptr, *cmdCancel = nullptr;
  QProgressBar *ProgressBar1 = nullptr, *ProgressBar2 = nullptr;

  bool Done() const { return bDone_; }
  const std::string &Report() const { return sReport_; }

  // Shows the advice about gapped sites when the data hold gaps.
  void ShowGapAdvice();
  // Cancel, the close box and Esc: during a run they stop it.
  void reject() override;

private:
  void cmdGo_Click();
  void cmdHelpPinv_Click();
  std::uint8_t SiteCode() const;
  void ShowNumOTU(std::int32_t s);

  std::int32_t lNumSeq_ = 0, lSeqLen_ = 0;
  bool bHasGap_ = false, bIsAA_ = false, bBatch_ = false;
  std::vector<std::string> SeqByteArray_;
  bool bDone_ = false;
  std::string sReport_;
  DialogRun run_;
  std::unique_ptr<QtProgress> prog1_, prog2_;
};
