// The PHYLIP likelihood windows: "Phylip's DNAML" / "Phylip's DNAMLK"
// (frmPhylipDNAML) and "Phylip's ProML" (frmPhylipProML). One window class
// serves both; the two entries differ in the program and a few controls.
#pragma once

#include "likelihood/PhylipJob.h"
#include "likelihood/PhylipRun.h"

#include <QDialog>

#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

class frmPhylipML : public QDialog {
  Q_OBJECT
public:
  frmPhylipML(PhylipRun::Program program, std::string sExePath, PhylipJob::Data data, QWidget *parent = nullptr);
  ~frmPhylipML() override;

  bool Done() const { return bDone_; }
  const std::string &OutText() const { return sOutText_; }

  // For tests: the controls by their names.
  QRadioButton *optUserTree = nullptr;
  QRadioButton *optBestTree = nullptr;
  QLineEdit *txtT = nullptr, *txtAlpha = nullptr, *txtNumCat = nullptr, *txtNumJumble = nullptr;
  QRadioButton *optGamma = nullptr, *optConstantRate = nullptr, *optEstimateT = nullptr, *optUserT = nullptr;
  QRadioButton *optEstimateAlpha = nullptr, *optUserAlpha = nullptr;
  QCheckBox *chkJumble = nullptr, *chkGlobalRearrangement = nullptr, *chkUseBranch = nullptr;
  QComboBox *cboModel = nullptr, *cboSeqName = nullptr;
  QPlainTextEdit *txtScreen = nullptr;
  QPushButton *cmdOK = nullptr, *cmdCancel = nullptr;
  QLabel *lblInfo = nullptr, *lblIntreeInfo = nullptr;

  void cmdOK_Click();
  void ReadUserTreeFile();

protected:
  void reject() override;

private:
  void UpdateVisibility();
  void AppendScreen(std::string_view s);

  PhylipRun::Program program_;
  std::string sExePath_;
  PhylipJob::Data data_;
  PhylipRun::ShortNames names_;
  std::vector<std::string> sUserTree_;
  std::string sOutText_;
  bool bDone_ = false;
  bool bRunning_ = false;
  bool bCancel_ = false;

  QLineEdit *txtIntree_ = nullptr;
  QCheckBox *chkSpeedy_ = nullptr, *chkAncestral_ = nullptr;
  QLabel *lblNumJumble_ = nullptr;
  QGroupBox *frAlpha_ = nullptr, *frSVratio_ = nullptr;
  QProgressBar *ProgressBar1_ = nullptr;
};

// The entries the dispatcher calls. sOut receives the report when the
// user finished with OK; false when the program is missing or the window
// was cancelled.
namespace frmPhylipDNAML {
bool DoDNAMLexe(bool bClock, std::string &sOut);
}
namespace frmPhylipProML {
bool DoProMLexe(bool bClock, std::string &sOut);
}

// The data of the buffer (one set) or of the multi-set record.
PhylipJob::Data PhylipDataFromBuffers();
