// "Detecting viral recombination and mapping recombination sites": method
// (DistPlot, BootScan), window, step, distance, query and resampling of
// the recombination scans (sitevar/ViralRecomb.h); Run closes the dialog
// and draws the scan.
#pragma once

#include "platform/qt/DialogRun.h"
#include "sitevar/ViralRecomb.h"

#include <QDialog>

#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QtProgress;

class frmViralRecomb : public QDialog {
  Q_OBJECT
public:
  static bool DoViralRecomb(const std::vector<std::string> &sSeq, const std::vector<std::string> &sName,
                            std::int32_t lNumSeq, std::int32_t lSeqLen, std::int32_t Nuc0AA1Cod2, std::string &sOut);

  frmViralRecomb(const std::vector<std::string> &sSeq, const std::vector<std::string> &sName, std::int32_t lNumSeq,
                 std::int32_t lSeqLen, std::int32_t Nuc0AA1Cod2, QWidget *parent = nullptr);
  ~frmViralRecomb() override;

  QComboBox *cboMethod = nullptr, *cboDistance = nullptr, *cboQuery = nullptr;
  QGroupBox *frResample = nullptr, *frOption = nullptr;
  QRadioButton *optBootstrap = nullptr, *optJackknife = nullptr;
  QLineEdit *txtNumSet = nullptr, *txtWinSize = nullptr, *txtStepSize = nullptr, *txtAlphaW = nullptr;
  QLabel *lblAlphaW = nullptr;
  QCheckBox *chkNucBased = nullptr, *chkSaveCompMat = nullptr;
  QPushButton *cmdRun = nullptr, *cmdCancel = nullptr;
  QProgressBar *ProgressBar1 = nullptr;

  bool Done() const { return bDone_; }
  const std::string &Report() const { return sOut_; }
  const ViralRecomb::ScanResult &Result() const { return result_; }
  const std::vector<std::string> &Legend() const { return legend_; }
  const std::string &DistanceName() const { return sDist_; }
  // True when the run made a graph (the scans; not the compatibility test).
  bool HasGraph() const { return bGraph_; }
  // Cancel, the close box and Esc: during a run they stop it.
  void reject() override;

private:
  void Fill();
  void cboDistance_Click();
  void cmdRun_Click();
  void RunCompatibility();

  std::vector<std::string> sSeq_, sName_;
  std::int32_t n_ = 0, L_ = 0, kind_ = 0;
  bool bDone_ = false, bGraph_ = false;
  std::string sOut_, sDist_;
  ViralRecomb::ScanResult result_;
  std::vector<std::string> legend_;
  DialogRun run_;
  std::unique_ptr<QtProgress> prog_;
};
