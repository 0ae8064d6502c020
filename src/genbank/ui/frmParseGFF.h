// "Extract genome elements from GFF": the GFF3 file, what to extract, the
// parent of introns, flanking nucleotides, "Verified only" and how exons
// are put together.
#pragma once

#include "genbank/GFFExtract.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmParseGFF : public QDialog {
  Q_OBJECT
public:
  // Shows the dialog; on OK runs the extraction into the outputs and
  // returns true; false when cancelled (outputs untouched).
  static bool ExtractGFF(std::vector<std::string> &sSeq, std::vector<std::string> &sName, std::int32_t &lNumSeq,
                         std::string &sOut);

  explicit frmParseGFF(QWidget *parent = nullptr);
  // The confirmed choice; false (after a message) when it can't be taken.
  bool ReadChoice(std::string &sGFFFile, mGFF::GFFChoice &c);

  QLineEdit *txtGFF = nullptr;
  QPushButton *cmdBrowseGFF = nullptr;
  QComboBox *cboExtractWhat = nullptr;
  QLabel *lblIntronFrom = nullptr;
  QComboBox *cboIntronFrom = nullptr;
  QLineEdit *txtFlank = nullptr;
  QCheckBox *chkVerified = nullptr;
  QGroupBox *frExtractType = nullptr;
  QRadioButton *optExtractAsIs = nullptr;
  QRadioButton *optConcatenateExons = nullptr;
  QRadioButton *optIndividualExon = nullptr;
  QPushButton *cmdLinkHelp = nullptr;
  QPushButton *cmdOK = nullptr;
  QPushButton *cmdCancel = nullptr;

private:
  void cboExtractWhat_Click();
  void cmdOK_Click();
};
