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

// The controls and rules baseml's and codeml's windows share: run mode,
// clock, gene handling, the gamma shape, kappa (not for amino acids), the
// method, what to output and the tree file that only some run modes use.
class frmPamlModelBase : public frmPamlBase {
  Q_OBJECT
public:
  using frmPamlBase::frmPamlBase;

  QComboBox *cboNoisy = nullptr, *cboModel = nullptr, *cboRunmode = nullptr, *cboMgene = nullptr,
            *cboClock = nullptr;
  QRadioButton *optEstimateAlpha = nullptr, *optFixAlpha = nullptr, *optEstimateKappa = nullptr,
               *optFixKappa = nullptr, *optMethodOneByOne = nullptr, *optMethodSimul = nullptr,
               *optConciseOutput = nullptr, *optDetailedOutput = nullptr;
  QLineEdit *txtInitialAlpha = nullptr, *txtFixedAlpha = nullptr, *txtncatG = nullptr, *txtInitialKappa = nullptr,
            *txtFixedKappa = nullptr;
  QCheckBox *chkMAlpha = nullptr, *chkGetAnc = nullptr, *chkGetSE = nullptr;

protected:
  // Group boxes of the shared controls.
  QWidget *MakeGammaBox();
  QWidget *MakeKappaBox(const char *sTitle);
  QWidget *MakeOutputBox(bool bDetailedFirst);
  void MakeMethodControls(const char *sGetSE, const char *sGetAnc);
  // The tree file, the console and the buttons, right of the options.
  QLayout *MakeRightPane(bool bLoadFirst);
  // Rules() follows the run mode, the alpha and kappa choices.
  void ConnectRules();
  void Rules();
  // The tree file the run mode asks for; false (after a message) when it
  // is missing. sTree is empty when the run mode needs no tree.
  bool TreeFileForRun(std::string &sTree);
  template <class Options> void ReadShared(Options &o) const;
  template <class Options> void ShowShared(const Options &o);
  // Reads a control file the user chooses into the window's options.
  template <class Window, class Options>
  void LoadCtlInto(Window &w, void (*load)(const std::string &, Options &, PamlFrontEnd::FileCaptions &));

  QLabel *lblTreeFile_ = nullptr;
};

class frmBASEML : public frmPamlModelBase {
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

  QComboBox *cboNHomo = nullptr;
  QCheckBox *chkMissingData = nullptr;
};

// "CodonML" (codons) and "AAML" (amino acids): codeml's two front ends.
class frmCodeml : public frmPamlModelBase {
  Q_OBJECT
public:
  frmCodeml(bool bAA, std::string sSeqText, QWidget *parent = nullptr);
  static bool InitializeCODEML(bool bAA, const std::vector<std::string> &sSeq,
                               const std::vector<std::string> &sSeqName, std::int32_t lNumSeq, std::int32_t lSeqLen,
                               const std::string &sProgramPath, std::string &sReturnStr);

  PamlFrontEnd::CodemlOptions Options() const;
  void SetOptions(const PamlFrontEnd::CodemlOptions &o);
  void cmdDone_Click();

  QComboBox *cboCodonFreq = nullptr, *cboAADist = nullptr, *cboNSsites = nullptr, *cboIcode = nullptr,
            *cboAARatefile = nullptr;
  QRadioButton *optFixOmega = nullptr, *optEstimateOmega = nullptr;
  QLineEdit *txtInitialOmega = nullptr, *txtFixedOmega = nullptr;

private:
  bool bAA_;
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
