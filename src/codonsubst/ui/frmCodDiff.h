// "Pairwise codon comparison": the user moves sequence pairs into the
// chosen list and Run performs the analysis of the command's mode
// (composition/mCodonSubst.h): 1 per-pair codon tables, 2 summary, 3
// summary matrices, 4 one-step nonsynonymous substitutions, 5 Ks and Ka by
// the improved LPB93 method (whole genes or sliding windows).
#pragma once

#include "codonsubst/mCodonSubst.h"
#include "composition/ui/TwoListFrame.h"
#include "platform/qt/DialogRun.h"
#include "seqdata/SeqData.h"

#include <QDialog>

#include <cstdint>
#include <string>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;

class frmCodDiff : public QDialog {
  Q_OBJECT
public:
  // Shows the dialog modally on the buffer tSeq. True with the report in
  // sOut when Run completed the analysis; false with sError set by Cancel
  // (empty when the window was just closed). Plots the user asks for after
  // a Ks/Ka run are drawn once the dialog has closed.
  static bool DoCodDiff(std::string &sOut, bool bIsRSTorMP, std::int16_t AllDiff1Summary2Mat3OneStep4LiKaKs5,
                        std::string &sError, const std::string &sCurFile);

  frmCodDiff(const SeqData &seq, std::int16_t mode, bool bIsRSTorMP, const std::string &sCurFile,
             QWidget *parent = nullptr);

  QGroupBox *Frame1 = nullptr;
  QLabel *Label1 = nullptr, *Label2 = nullptr;
  QLabel *lblJointFit = nullptr; // Ks/Ka mode only
  QListWidget *List1 = nullptr, *List2 = nullptr;
  QPushButton *cmdShiftRight = nullptr, *cmdShiftLeft = nullptr;
  QPushButton *cmdShiftRightAll = nullptr, *cmdShiftLeftAll = nullptr;
  QCheckBox *chkSlideWindow = nullptr;
  QGroupBox *frSlideWindow = nullptr;
  QLineEdit *txtWindowWidth = nullptr, *txtStepLength = nullptr;
  QPushButton *cmdDone = nullptr, *cmdCancel = nullptr;
  QProgressBar *ProgressBar1 = nullptr;

  bool Done() const { return bDone_; }
  const std::string &Report() const { return sReport_; }
  const std::string &Message() const { return sMessage_; }

  // Cancel, the close box and Esc: during a run they stop it.
  void reject() override;

private:
  void Activate();
  void Run();
  bool RunKsKa(const std::vector<std::string> &labels);
  void PlotKsKa() const;

  const SeqData &seq_;
  std::int16_t mode_;
  bool bIsRSTorMP_;
  std::string sCurFile_;
  TwoListFrame lists_;
  bool bDone_ = false;
  std::string sReport_, sMessage_;
  // What a Ks/Ka run leaves for its plot.
  mCodonSubst::KsKaResult ksKa_;
  std::vector<std::string> ksKaLabels_;
  bool bWindow_ = false;
  std::int32_t W_ = 0, S_ = 0;
  DialogRun run_;
};
