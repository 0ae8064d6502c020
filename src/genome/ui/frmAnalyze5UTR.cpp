#include "genome/ui/frmAnalyze5UTR.h"

#include "util/ui/NumberBox.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

bool frmAnalyze5UTR::Get5UTR_Param(FiveUTR::UTROpt &o) {
  frmAnalyze5UTR dlg;
  // Closing the window by its frame cancels, like the Cancel button.
  if (dlg.exec() != QDialog::Accepted) return false;
  o = dlg.opt;
  return true;
}

frmAnalyze5UTR::frmAnalyze5UTR(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint) {
  setWindowTitle("5' UTR analysis");
  setObjectName("frmAnalyze5UTR");
  setModal(true);
  auto *top = new QVBoxLayout(this);
  auto *frSD = new QGroupBox("Shine-Dalgarno binding details", this);
  frSD->setObjectName("frSD");
  auto *form = new QFormLayout(frSD);
  txtMinMatchL = new QLineEdit("4", frSD);
  txtMinMatchL->setObjectName("txtMinMatchL");
  txtMaxMatchL = new QLineEdit("12", frSD);
  txtMaxMatchL->setObjectName("txtMaxMatchL");
  txtRRNA = new QLineEdit("GAUCACCUCCUUA", frSD);
  txtRRNA->setObjectName("txtRRNA");
  form->addRow("Min. match length", txtMinMatchL);
  form->addRow("Max. match length", txtMaxMatchL);
  form->addRow("3'-end of ssu rRNA", txtRRNA);
  top->addWidget(frSD);
  chkTripletOE = new QCheckBox("Observed and expected triplets in three frames", this);
  chkTripletOE->setObjectName("chkTripletOE");
  chkGraphOut = new QCheckBox("Include graphic output", this);
  chkGraphOut->setObjectName("chkGraphOut");
  top->addWidget(chkTripletOE);
  top->addWidget(chkGraphOut);
  auto *buttons = new QHBoxLayout;
  buttons->addStretch();
  cmdCancel = new QPushButton("Cancel", this);
  cmdCancel->setObjectName("cmdCancel");
  cmdRun = new QPushButton("Run", this);
  cmdRun->setObjectName("cmdRun");
  cmdRun->setDefault(true);
  buttons->addWidget(cmdCancel);
  buttons->addWidget(cmdRun);
  top->addLayout(buttons);
  top->setSizeConstraint(QLayout::SetFixedSize);
  connect(cmdRun, &QPushButton::clicked, this, [this] { cmdRun_Click(); });
  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmAnalyze5UTR::cmdRun_Click() {
  int iField = 0;
  const std::string why = FiveUTR::OptionProblem(txtMinMatchL->text().toStdString(), txtMaxMatchL->text().toStdString(),
                                                 txtRRNA->text().toStdString(), opt, iField);
  // A refusal is said in words; the dialog stays open on the box to mend.
  if (!NumberBox::Refuse(iField == 0 ? txtMinMatchL : iField == 1 ? txtRRNA : txtMaxMatchL, why)) return;
  opt.bTripletOE = chkTripletOE->isChecked();
  opt.bGraphicOut = chkGraphOut->isChecked();
  accept();
}
