// "Genomic GC Skew": the options of the nucleotide skew analysis and, in a
// shortened form, of the Z-curve (sequence, graph, circular flag, start).
#pragma once

#include "genome/SkewAnalysis.h"

#include <QDialog>

#include <cstdint>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

class frmGCSkew : public QDialog {
  Q_OBJECT
public:
  // Skew mode: true with the options after "Go!". With more than 10
  // sequences whose first name holds "|", asks whether they are CDSs with
  // location IDs; Yes makes "Choose codon position to use" available.
  static bool GetGCSkewOpt(std::int32_t lSeqLen, std::int32_t lNumSeq, const std::vector<std::string> &sSeqName,
                           SkewAnalysis::GCSkewOpt &o);
  // Z-curve mode.
  static bool GetZCurveOpt(std::int32_t lSeqLen, std::int32_t lNumSeq, const std::vector<std::string> &sSeqName,
                           SkewAnalysis::ZCurveOpt &o);

  frmGCSkew(bool bZCurve, std::int32_t lSeqLen, std::int32_t lNumSeq, const std::vector<std::string> &sSeqName,
            bool bCDSNames, QWidget *parent = nullptr);

  QComboBox *cboSkewType = nullptr;
  QListWidget *lstSeq = nullptr;
  QCheckBox *chkGraphOut = nullptr, *chkCircular = nullptr, *chkChooseCP = nullptr;
  QLabel *lblStart = nullptr, *lblWinSize = nullptr, *lblStepSize = nullptr;
  QLineEdit *txtStart = nullptr, *txtWinSize = nullptr, *txtStepSize = nullptr;
  QGroupBox *frWinsize = nullptr, *frXaxis = nullptr, *frCodonPos = nullptr;
  QRadioButton *optWinSizeFixed = nullptr, *optOptimalWinsizeGC = nullptr, *optOptimalWinsizeAT = nullptr;
  QRadioButton *optMidWin = nullptr, *optWinStart = nullptr;
  QRadioButton *optCP[4] = {nullptr, nullptr, nullptr, nullptr};
  QPushButton *cmdGo = nullptr, *cmdCancel = nullptr;

  SkewAnalysis::GCSkewOpt skew;
  SkewAnalysis::ZCurveOpt zcurve;

private:
  void cboSkewType_Click();
  void chkChooseCP_Click();
  void cmdGo_Click();
  void SetSiteDefaults();

  bool bZCurve_;
  std::int32_t lSeqLen_, lNumSeq_;
};
