// "5' UTR analysis": match lengths, the 3' end of the small-subunit rRNA,
// the triplet table and the charts.
#pragma once

#include "genome/FiveUTR.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

class frmAnalyze5UTR : public QDialog {
  Q_OBJECT
public:
  // Shows the dialog; true with the options after Run.
  static bool Get5UTR_Param(FiveUTR::UTROpt &o);

  explicit frmAnalyze5UTR(QWidget *parent = nullptr);

  QLineEdit *txtMinMatchL = nullptr, *txtMaxMatchL = nullptr, *txtRRNA = nullptr;
  QCheckBox *chkTripletOE = nullptr, *chkGraphOut = nullptr;
  QPushButton *cmdRun = nullptr, *cmdCancel = nullptr;
  FiveUTR::UTROpt opt;

private:
  void cmdRun_Click();
};
