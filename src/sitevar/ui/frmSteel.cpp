#include "sitevar/ui/frmSteel.h"

#include "util/NumberField.h"
#include "platform/Ui.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

bool frmSteel::GetSteelParam(std::int32_t lNumSeq, std::uint8_t &byteDatatype, bool &bOutFreq,
                             std::int32_t &lNumResample, bool &bOutModelTest, bool &bOutQuartetTest, bool &bOutRank) {
  frmSteel w(lNumSeq, byteDatatype);
  w.exec();
  if (!w.Done()) return false;
  byteDatatype = w.byteDatatype;
  bOutFreq = w.bOutFreq;
  lNumResample = w.lNumResample;
  bOutModelTest = w.bOutModelTest;
  bOutQuartetTest = w.bOutQuartetTest;
  bOutRank = w.bOutRank;
  return true;
}

frmSteel::frmSteel(std::int32_t lNumSeq, std::uint8_t iType, QWidget *parent) : QDialog(parent), lNumSeq_(lNumSeq) {
  setWindowTitle("Options for the extended Steel test");
  setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
  frOption = new QGroupBox;
  frmDataType = new QGroupBox("Type of data");
  optDatatype[0] = new QRadioButton("Nucleotide sequences");
  optDatatype[1] = new QRadioButton("Amino acid sequences");
  optDatatype[2] = new QRadioButton("Binary characters");
  optDatatype[2]->setEnabled(false);
  auto *types = new QVBoxLayout(frmDataType);
  for (auto *o : optDatatype) types->addWidget(o);
  optDatatype[iType < 3 ? iType : 0]->setChecked(true);

  frmOutOption = new QGroupBox("Output options");
  chkOutFreq = new QCheckBox("Output nucleotide or amino acid frequencies");
  chkOutModelTest = new QCheckBox("Output tests of H0 (no phylogenetic signal)");
  chkOutQuartetTest = new QCheckBox("Detailed output for quartet tests");
  chkOutRank = new QCheckBox("Rank OTU from best to worst");
  chkOutFreq->setChecked(true);
  chkOutModelTest->setChecked(true);
  chkOutRank->setChecked(true);
  auto *outs = new QGridLayout(frmOutOption);
  outs->addWidget(chkOutFreq, 0, 0, 1, 2);
  outs->addWidget(chkOutModelTest, 1, 0, 1, 2);
  outs->addItem(new QSpacerItem(20, 1), 2, 0);
  outs->addWidget(chkOutQuartetTest, 2, 1);
  outs->addWidget(chkOutRank, 3, 0, 1, 2);

  frMoreThan16 = new QGroupBox;
  optRandom = new QRadioButton("Random quartet resampling");
  txtNumResample = new QLineEdit("1000");
  optExhaustive = new QRadioButton("Resample all quartets (slow with NumSeq>40)");
  optRandom->setChecked(true);
  auto *more = new QGridLayout(frMoreThan16);
  more->addWidget(optRandom, 0, 0);
  more->addWidget(txtNumResample, 0, 1);
  more->addWidget(optExhaustive, 1, 0, 1, 2);

  auto *inner = new QVBoxLayout(frOption);
  inner->addWidget(frmDataType);
  inner->addWidget(frmOutOption);
  inner->addWidget(frMoreThan16);
  cndDone = new QPushButton("OK");
  cmdCancel = new QPushButton("Cancel");
  auto *buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cndDone);
  buttons->addWidget(cmdCancel);
  auto *outer = new QVBoxLayout(this);
  outer->addWidget(frOption);
  outer->addLayout(buttons);
  // The random-quartet choice exists only above 16 sequences.
  frMoreThan16->setVisible(lNumSeq_ > 16);
  layout()->setSizeConstraint(QLayout::SetFixedSize);

  connect(chkOutModelTest, &QCheckBox::toggled, chkOutQuartetTest, &QWidget::setEnabled);
  connect(cndDone, &QPushButton::clicked, this, [this] { cndDone_Click(); });
  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmSteel::cndDone_Click() {
  byteDatatype = optDatatype[0]->isChecked() ? 0 : optDatatype[1]->isChecked() ? 1 : 2;
  lNumResample = 0;
  if (lNumSeq_ > 16 && optRandom->isChecked()) {
    const std::string sText = txtNumResample->text().toStdString();
    // Taken exactly: text that is no whole number from 2 to 2000000000 is
    // refused in the same words with the range and what was typed (2.5 was
    // rounded, 99999999999 cut to 2000000000).
    if (const std::string sWhy =
            NumberField::ReadWhole(sText, "The number of resamples", 2, 2000000000, lNumResample);
        !sWhy.empty()) {
      lNumResample = 0;
      Ui::MsgBox("The number of resamples should be greater than 1. " + sWhy, Ui::vbInformation);
      txtNumResample->setFocus();
      txtNumResample->selectAll();
      return;
    }
  }
  bOutFreq = chkOutFreq->isChecked();
  bOutModelTest = chkOutModelTest->isChecked();
  bOutQuartetTest = chkOutQuartetTest->isChecked();
  bOutRank = chkOutRank->isChecked();
  if (!bOutFreq && !bOutModelTest && !bOutQuartetTest && !bOutRank) {
    if (Ui::MsgBox("You have not specified ANY output. Do you wish to cancel the test and return to the main menu?",
                   Ui::vbYesNo + Ui::vbQuestion) == Ui::vbNo)
      return;
    bDone_ = false;
    reject();
    return;
  }
  bDone_ = true;
  accept();
}
