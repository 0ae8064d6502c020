// The dialog "Index of translation elongation (I_TE)": the reference (a
// .ITE file shipped with the program or the user's own), the grouping
// option, the minimum length, the first codon, and the input (the buffer or
// many FASTA files with one reference for all or one per file).
#pragma once

#include "codonusage/mITE.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmITE : public QDialog {
  Q_OBJECT
public:
  // Shows the dialog; true after OK with the choices in p.
  static bool GetITEParam(const SeqData &buf, const std::string &sProgramFolder, mITE::ITEParam &p);

  frmITE(const SeqData &buf, const std::string &sProgramFolder, QWidget *parent = nullptr);

  QRadioButton *optFromORVAK = nullptr, *optUser = nullptr, *optPairedITE = nullptr, *optSingleITE = nullptr;
  QComboBox *cboSpecies = nullptr, *cboMethod = nullptr;
  QLineEdit *txtCodUsageFile = nullptr, *txtMinLen = nullptr;
  QPushButton *cmdBrowse = nullptr, *cmdHelpMethod = nullptr, *cmdHelp1 = nullptr, *cmdHelp = nullptr,
              *cmdOK = nullptr, *cmdCancel = nullptr;
  QCheckBox *chkExclude1stCodon = nullptr, *chkMultFasFile = nullptr;
  QGroupBox *frMultFile = nullptr;

  bool bOK = false;
  mITE::ITEParam param;

private:
  void SetSource(bool bFromORVAK);
  void chkMultFasFile_Click();
  void cmdOK_Click();

  const SeqData &buf_;
  std::string sCodonFolder_;
  std::vector<std::string> sNames_, sFiles_;
  bool bMultFile_ = false;
  std::int16_t iFilesGenCode_ = 0; // the code declared for the files, 0 for the buffer's
};
