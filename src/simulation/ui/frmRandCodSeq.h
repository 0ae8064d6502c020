// "Generate random codon sequences": number, lengths, the frequency choice
// (equal, the three codon sites, the codon frequencies of the list), add
// or replace, and the random seed. Stop codons show "---".
#pragma once

#include "simulation/RandCodCommand.h"

#include <QDialog>

class FreqList;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmRandCodSeq : public QDialog {
  Q_OBJECT
public:
  // In and out as RandCod::Params says; false (nothing written) after
  // Cancel or the close box.
  static bool GetRndCodSeqParam(RandCod::Params &p);

  explicit frmRandCodSeq(const RandCod::Params &p, QWidget *parent = nullptr);
  void FillFreqList(bool bEqual);
  void cmdGo_Click();

  QLineEdit *txtNumSeq = nullptr, *txtSeqLen = nullptr, *txtSeed = nullptr;
  QRadioButton *optSameAsInput = nullptr, *optSameLen = nullptr;
  QRadioButton *optFreq[3]{};
  QCheckBox *chkAdd = nullptr;
  FreqList *freq = nullptr;
  QPushButton *cmdGo = nullptr, *cmdCancel = nullptr;

  bool bDone = false;
  RandCod::Params out;

private:
  bool bNoSeq_ = false;
  double dEqual_ = 0;
};
