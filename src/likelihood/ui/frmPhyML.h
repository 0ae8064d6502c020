// The PhyML window (caption "PhyML"): the model and options, the run with
// PhyML's console output shown live, the kept statistics and tree files
// and the report. The recoded-amino-acid ProtML uses it unchanged.
#pragma once

#include "likelihood/PhymlRun.h"

#include <QDialog>

#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

class frmPhyML : public QDialog {
  Q_OBJECT
public:
  frmPhyML(std::string sExePath, PhymlRun::Data data, bool bAA, std::string sDataFile, QWidget *parent = nullptr);

  bool Done() const { return bDone_; }
  const std::string &OutText() const { return sOutText_; }

  QComboBox *cboModel = nullptr, *cboOptimization = nullptr, *cboSearch = nullptr, *cboSeqName = nullptr;
  QRadioButton *optEstimateT = nullptr, *optUserT = nullptr, *optConstantRate = nullptr, *optGamma = nullptr;
  QRadioButton *optEstimateAlpha = nullptr, *optUserAlpha = nullptr, *optBestTree = nullptr, *optUserTree = nullptr;
  QLineEdit *txtT = nullptr, *txtAlpha = nullptr, *txtNumCat = nullptr, *txtNumResample = nullptr;
  QCheckBox *chkPrintSiteL = nullptr, *chkBootstrap = nullptr;
  QGroupBox *frSVratio = nullptr, *frAlpha = nullptr;
  QPlainTextEdit *txtScreen = nullptr;
  QPushButton *cmdOK = nullptr, *cmdCancel = nullptr;
  QLabel *lblIntreeInfo = nullptr;

  void cmdOK_Click();
  void ReadUserTreeFile();

protected:
  void reject() override;

private:
  void UpdateVisibility();

  std::string sExePath_;
  PhymlRun::Data data_;
  bool bAA_;
  std::string sDataFile_;
  std::vector<std::string> sUserTree_;
  std::string sOutText_;
  bool bDone_ = false, bRunning_ = false, bCancel_ = false;
  QLineEdit *txtIntree_ = nullptr;
  QLabel *lblNumResample_ = nullptr;
};

// Entries. sOut receives the report when a run finished.
namespace frmPhyMLEntry {
bool DoPhyMLexe(std::string &sOut);
// The buffer's amino acids recoded into four groups, run as nucleotides.
bool DoProtML(std::string &sOut);
} // namespace frmPhyMLEntry
