// The codon-usage dialog ("Codon usage") of three commands: RSCU, CAI (with
// the choice of a reference codon-usage table and the weights made from
// it) and nucleotide frequency by codon sites. The user moves sequences to
// "Chosen Sequences" or takes many FASTA files, sets the options and
// presses Run.
#pragma once

#include "codonusage/mCAI.h"
#include "codonusage/mNucByCodonSite.h"
#include "codonusage/mRSCU.h"
#include "formats/SubsetLists.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

class frmCodFreq : public QDialog {
  Q_OBJECT
public:
  enum class Mode { RSCU, CAI, NucBySite };

  // The three getters: true after Run, with the choices filled in.
  static bool GetRSCUParam(const SeqData &buf, mRSCU::RSCUParam &p);
  static bool GetCAIParam(const SeqData &buf, const std::string &sProgramFolder, mCAI::CAIParam &p);
  static bool GetNucBySiteParam(const SeqData &buf, mNucByCodonSite::NucBySiteParam &p);

  frmCodFreq(const SeqData &buf, Mode mode, const std::string &sProgramFolder, QWidget *parent = nullptr);

  // Controls, named as the window's design names them.
  QGroupBox *frChooseSeq = nullptr, *frOutput = nullptr, *frModifyCut = nullptr;
  QListWidget *List1 = nullptr, *List2 = nullptr;
  QPushButton *cmdShiftRight = nullptr, *cmdShiftLeft = nullptr, *cmdShiftRightAll = nullptr,
              *cmdShiftLeftAll = nullptr;
  QCheckBox *chkMultFasFile = nullptr, *chkDetailedOut = nullptr, *chkExclude1stCodon = nullptr, *chkW2 = nullptr;
  QLineEdit *txtMinLen = nullptr;
  QPushButton *cmdHelp1 = nullptr;
  QRadioButton *optEMBOSSRef = nullptr, *optTRNARef = nullptr;
  QComboBox *cboKingdom = nullptr, *cboSpecies = nullptr;
  QLabel *lblSpecies = nullptr;
  QPushButton *cmdView = nullptr, *cmdAdd = nullptr, *cmdChange = nullptr;
  QLineEdit *txtFile = nullptr, *txtCodonAt = nullptr, *txtAAat = nullptr, *txtCodFreqAt = nullptr;
  QLabel *lblHelp = nullptr;
  QPushButton *cmdBrowse = nullptr, *cmdChangeNow = nullptr, *cmdCancelModify = nullptr;
  QPushButton *cmdDone = nullptr, *cmdCancel = nullptr;

  bool Done() const { return bDone_; }
  bool Cancelled() const { return bCancel_; }

  // What Run collected.
  std::vector<std::int32_t> lSeqInd;
  std::int32_t lNumSelected = 0;
  bool bDetailedOut = false;
  std::int32_t lMinLen = 9;
  std::vector<std::string> FileArray; // full paths
  std::int16_t iFilesGenCode = 0;     // the code declared for the files, 0 for the buffer's
  mCAI::CAIParam cai;

private:
  void BuildLayout();
  void BuildReferenceControls();
  void Shift(bool bRight, bool bAll);
  void chkMultFasFile_Click();
  void cmdDone_Click();
  bool RunCAIMode();
  void LoadSpecies(const std::string &sFile, bool bLongName, int iSelect);
  void optEMBOSSRef_Click();
  void optTRNARef_Click();
  void cboKingdom_Click();
  void ShowModifyCut(bool bAdd);
  void cmdChangeNow_Click();
  void cmdView_Click();
  void cmdBrowse_Click();

  const SeqData &buf_;
  Mode mode_;
  std::string sProgramFolder_;
  SubsetLists::List list1_, list2_;
  bool bAllSeq_ = false;
  bool bMultFile_ = false;
  bool bDone_ = false, bCancel_ = false;
  bool bActivated_ = false;
  bool bAdd_ = false;
  std::string sRefFile_;          // the reference file as read
  std::string sRefName_;          // its name (EmbossCut.Bin, ...)
  std::vector<std::string> sSpeciesNames_;
};
