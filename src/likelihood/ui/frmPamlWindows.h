// The PAML front ends: "BASEML options" (frmBASEML) and "PAMP options"
// (frmPAMP). Each edits a control file, runs its program in a private run
// folder with the console output shown live, and hands back the program's
// output file as the report.
#pragma once

#include "likelihood/PamlFrontEnd.h"

#include <QDialog>

#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

// What both windows share: the sequences, the screen box, the tree file,
// the run and its result.
class frmPamlBase : public QDialog {
  Q_OBJECT
public:
  frmPamlBase(std::string sSeqText, QWidget *parent);
  bool Done() const { return bDone_; }
  const std::string &Result() const { return sResult_; }

  QPlainTextEdit *txtScreen = nullptr;
  QLabel *txtTreeFile = nullptr;
  QPushButton *cmdDone = nullptr, *cmdBrowseTreeFile = nullptr, *cmdLoadCtlFile = nullptr, *cmdSaveCtlFile = nullptr;
  // The program to run; empty: found by name in PAML's package folder or
  // on the search path.
  std::string sProgramPath;

protected:
  // Runs the program; closes the window when the program could be run.
  void RunProgram(const std::string &sProgram, const std::string &sTitle, const std::string &sCtl,
                  const std::string &sTreePath, std::vector<PamlRun::InputFile> extra = {});
  std::string ChooseTreeFile();
  std::string LoadCtlText();
  void SaveCtlText(const std::string &sText, const std::string &sPreset);
  void reject() override;

  std::string sSeqText_;
  std::string sResult_;
  bool bDone_ = false, bRunning_ = false, bCancel_ = false;
};

class frmBASEML : public frmPamlBase {
  Q_OBJECT
public:
  frmBASEML(std::string sSeqText, QWidget *parent = nullptr);
  // The entry the dispatcher calls.
  static bool InitializeBASEML(const std::vector<std::string> &sSeq, const std::vector<std::string> &sSeqName,
                               std::int32_t lNumSeq, std::int32_t lSeqLen, const std::string &sProgramPath,
                               std::string &sReturnStr);

  PamlFrontEnd::BasemlOptions Options() const;
  void SetOptions(const PamlFrontEnd::BasemlOptions &o);
  void cmdDone_Click();

  QComboBox *cboNoisy = nullptr, *cboModel = nullptr, *cboRunmode = nullptr, *cboMgene = nullptr,
            *cboClock = nullptr, *cboNHomo = nullptr;
  QRadioButton *optEstimateAlpha = nullptr, *optFixAlpha = nullptr, *optEstimateKappa = nullptr,
               *optFixKappa = nullptr, *optMethodOneByOne = nullptr, *optMethodSimul = nullptr,
               *optConciseOutput = nullptr, *optDetailedOutput = nullptr;
  QLineEdit *txtInitialAlpha = nullptr, *txtFixedAlpha = nullptr, *txtncatG = nullptr, *txtInitialKappa = nullptr,
            *txtFixedKappa = nullptr;
  QCheckBox *chkMAlpha = nullptr, *chkGetAnc = nullptr, *chkGetSE = nullptr, *chkMissingData = nullptr;

private:
  void Rules();
  QLabel *lblTreeFile_ = nullptr;
};

// "CodonML" (codons) and "AAML" (amino acids): codeml's two front ends.
class frmCodeml : public frmPamlBase {
  Q_OBJECT
public:
  frmCodeml(bool bAA, std::string sSeqText, QWidget *parent = nullptr);
  static bool InitializeCODEML(bool bAA, const std::vector<std::string> &sSeq,
                               const std::vector<std::string> &sSeqName, std::int32_t lNumSeq, std::int32_t lSeqLen,
                               const std::string &sProgramPath, std::string &sReturnStr);

  PamlFrontEnd::CodemlOptions Options() const;
  void SetOptions(const PamlFrontEnd::CodemlOptions &o);
  void cmdDone_Click();

  QComboBox *cboNoisy = nullptr, *cboModel = nullptr, *cboRunmode = nullptr, *cboCodonFreq = nullptr,
            *cboAADist = nullptr, *cboNSsites = nullptr, *cboIcode = nullptr, *cboMgene = nullptr,
            *cboClock = nullptr, *cboAARatefile = nullptr;
  QRadioButton *optEstimateAlpha = nullptr, *optFixAlpha = nullptr, *optEstimateKappa = nullptr,
               *optFixKappa = nullptr, *optFixOmega = nullptr, *optEstimateOmega = nullptr,
               *optMethodOneByOne = nullptr, *optMethodSimul = nullptr, *optConciseOutput = nullptr,
               *optDetailedOutput = nullptr;
  QLineEdit *txtInitialAlpha = nullptr, *txtFixedAlpha = nullptr, *txtncatG = nullptr, *txtInitialKappa = nullptr,
            *txtFixedKappa = nullptr, *txtInitialOmega = nullptr, *txtFixedOmega = nullptr;
  QCheckBox *chkMAlpha = nullptr, *chkGetAnc = nullptr, *chkGetSE = nullptr;

private:
  void Rules();
  bool bAA_;
  QLabel *lblTreeFile_ = nullptr;
};

class frmPAMP : public frmPamlBase {
  Q_OBJECT
public:
  frmPAMP(std::string sSeqText, QWidget *parent = nullptr);
  static bool InitializePAMP(const std::vector<std::string> &sSeq, const std::vector<std::string> &sSeqName,
                             std::int32_t lNumSeq, std::int32_t lSeqLen, const std::string &sProgramPath,
                             std::string &sReturnStr);
  void cmdDone_Click();

  QComboBox *cboSeqtype = nullptr, *cboNHomo = nullptr;
  QLineEdit *txtncatG = nullptr;
};

// The sequences as PAML's sequence file (LF line ends).
std::string PamlSeqText(const std::vector<std::string> &sSeq, const std::vector<std::string> &sSeqName,
                        std::int32_t lNumSeq, std::int32_t lSeqLen);
