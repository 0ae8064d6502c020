// The "External alignment program" dialog: MAFFT or MUSCLE over the
// sequence buffer, every data set of the multi-set record, or a list of
// sequence files; and the built-in Clustal path for data sets.
#pragma once

#include "search/ExternalAlign.h"

#include <QDialog>

#include <cstdint>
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
struct SeqMultData;

class frmExternalAlign : public QDialog {
  Q_OBJECT
public:
  // Sources of SeqMult0tSeq1Input2.
  static constexpr std::int16_t kSeqMult = 0, kBuffer = 1, kFiles = 2;

  // Shows the dialog and runs the chosen alignment. True when a run
  // finished; Nuc0AA1Cod2 then holds the data kind of the aligned data. A
  // run over files leaves the buffer alone: FilesRun() tells so and
  // RunReport() lists the files written and those skipped. False with sErr
  // (empty after Cancel or No).
  // pMult: the record of a run over data sets (tSeqMult when null).
  static bool ExternalAlignProg(std::int32_t &Nuc0AA1Cod2, std::int16_t MAFFT0MUSCLE1CLUSTAL2,
                                std::int16_t SeqMult0tSeq1Input2, std::string &sErr, SeqMultData *pMult = nullptr);
  static bool FilesRun();
  // After a run: what ran (program, strategy, the iteration count passed),
  // then for a run over files the files written and those skipped.
  static const std::string &RunReport();

  // The executable kept from call to call (tests set it).
  static std::string sExeFile;

  frmExternalAlign(std::int32_t Nuc0AA1Cod2, std::int16_t iProgram, std::int16_t iSource,
                   SeqMultData *pMult = nullptr, QWidget *parent = nullptr);
  bool Done() const { return bDone_; }
  std::int32_t Kind() const { return kind_; }
  const std::string &ErrMsg() const { return sErrMsg_; }

  QCheckBox *chkRemoveGap = nullptr, *chkInputOrder = nullptr, *chkNameLen10 = nullptr;
  QGroupBox *frJob = nullptr, *frMult = nullptr, *frAASubMat = nullptr, *frAlign = nullptr;
  QRadioButton *optSeqInORVAK = nullptr, *optMultFile = nullptr, *optNucAA = nullptr, *optCodon = nullptr;
  QComboBox *cboAASubMat = nullptr, *cboStrategy = nullptr, *cboSeqFmt = nullptr, *cboOutSeqFmt = nullptr;
  QLabel *lblMaxIterate = nullptr, *lblCite = nullptr;
  QLineEdit *txtMaxIterate = nullptr, *txtOutDir = nullptr;
  QPlainTextEdit *txtFileList = nullptr;
  QProgressBar *ProgressBar1 = nullptr;
  QPushButton *cmdBrowse = nullptr, *cmdBrowseDir = nullptr, *cmdRun = nullptr, *cmdCancel = nullptr;

  void SetFileMode();
  void cboStrategy_Click();
  void optCodon_Click();
  void optNucAA_Click();
  void cmdBrowse_Click();
  void cmdBrowseDir_Click();
  void cboOutSeqFmt_Click();
  void cmdRun_Click();

private:
  ExternalAlign::AlignOptions Options() const;
  bool RunFiles(const ExternalAlign::AlignOptions &o);
  std::int32_t kind_;
  std::int16_t iProgram_, iSource_;
  SeqMultData *pMult_;
  bool bDone_ = false;
  bool bStopped_ = false; // the user stopped the run
  std::string sErrMsg_;
  std::vector<std::string> sInFile_;
  std::int32_t lMaxIterate_ = 16; // read from txtMaxIterate by Run
};
