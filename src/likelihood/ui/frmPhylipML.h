// The PHYLIP likelihood windows: "Phylip's DNAML" / "Phylip's DNAMLK"
// (frmPhylipDNAML) and "Phylip's ProML" (frmPhylipProML). One window class
// serves both; the two entries differ in the program and a few controls.
#pragma once

#include "likelihood/PhylipJob.h"
#include "likelihood/PhylipRun.h"
#include "likelihood/ui/frmMLRunBase.h"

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

class frmPhylipML : public frmMLRunBase {
  Q_OBJECT
public:
  frmPhylipML(PhylipRun::Program program, std::string sExePath, PhylipJob::Data data, QWidget *parent = nullptr);
  ~frmPhylipML() override;

  // For tests: the controls by their names.
  QLineEdit *txtNumJumble = nullptr;
  QCheckBox *chkJumble = nullptr, *chkGlobalRearrangement = nullptr, *chkUseBranch = nullptr;
  QComboBox *cboModel = nullptr, *cboSeqName = nullptr;
  QLabel *lblInfo = nullptr;

  void cmdOK_Click();
  void ReadUserTreeFile();

private:
  void UpdateVisibility();

  PhylipRun::Program program_;
  std::string sExePath_;
  PhylipJob::Data data_;
  PhylipRun::ShortNames names_;

  QCheckBox *chkSpeedy_ = nullptr, *chkAncestral_ = nullptr;
  QLabel *lblNumJumble_ = nullptr;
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
