#include "distance/ui/frmAlleleFreqOpt.h"

#include "platform/Ui.h"
#include "util/ErrHandler.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <functional>

namespace {

void Handle(const std::function<void()> &fn) {
  ErrHandler::Trap trap;
  trap.Step(fn);
}

} // namespace

bool frmAlleleFreqOpt::GetAlleleFreqParam(bool &bDistance, std::int16_t &CavalliSforza0Nei1Reinolds2Dsmm3,
                                          std::int32_t &lNumResample, std::int16_t &Boot1Jack2,
                                          std::int32_t NumLoci, std::uint8_t &WhatToDo) {
  frmAlleleFreqOpt dlg(NumLoci);
  if (dlg.exec() != QDialog::Accepted) return false;
  const auto &r = dlg.Result();
  bDistance = r.bDistance;
  CavalliSforza0Nei1Reinolds2Dsmm3 = r.CavalliSforza0Nei1Reinolds2Dsmm3;
  lNumResample = r.lNumResample;
  Boot1Jack2 = r.Boot1Jack2;
  WhatToDo = r.WhatToDo;
  return true;
}

bool frmAlleleFreqOpt::GetParam(std::int32_t NumLoci, AlleleFreqRun::AlleleFreqParam &Param) {
  return GetAlleleFreqParam(Param.bDistance, Param.CavalliSforza0Nei1Reinolds2Dsmm3, Param.lNumResample,
                            Param.Boot1Jack2, NumLoci, Param.WhatToDo);
}

frmAlleleFreqOpt::frmAlleleFreqOpt(std::int32_t NumLoci, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      NumLoci_(NumLoci) {
  setWindowTitle("Allele frequency data");
  setModal(true);
  auto *top = new QVBoxLayout(this);

  auto *Frame1 = new QGroupBox("Choose type of analysis", this);
  auto *l1 = new QVBoxLayout(Frame1);
  const char *kWhat[3] = {"Reconstructing phylogenetic trees", "Testing the molecular clock hypothesis",
                          "Dating divergence events"};
  auto *gWhat = new QButtonGroup(this);
  for (int i = 0; i < 3; ++i) {
    optWhatToDo[i] = new QRadioButton(kWhat[i], Frame1);
    gWhat->addButton(optWhatToDo[i], i);
    l1->addWidget(optWhatToDo[i]);
  }
  optWhatToDo[0]->setChecked(true);
  top->addWidget(Frame1);

  auto *Frame2 = new QGroupBox("Phylogenetic methods", this);
  auto *l2 = new QVBoxLayout(Frame2);
  auto *gMethod = new QButtonGroup(this);
  optMethod[0] = new QRadioButton("Distance-based method:", Frame2);
  optMethod[1] = new QRadioButton("Maximum likelihood method", Frame2);
  gMethod->addButton(optMethod[0], 0);
  gMethod->addButton(optMethod[1], 1);
  optMethod[0]->setChecked(true);
  l2->addWidget(optMethod[0]);

  frDistOpt = new QGroupBox("Distance options", Frame2);
  auto *l3 = new QVBoxLayout(frDistOpt);
  cboGenDist = new QComboBox(frDistOpt);
  for (const auto &s : AlleleFreqRun::DistanceNames()) cboGenDist->addItem(QString::fromStdString(s));
  cboGenDist->setCurrentIndex(0);
  l3->addWidget(cboGenDist);
  chkResample = new QCheckBox("&Resample", frDistOpt);
  l3->addWidget(chkResample);
  auto *gHow = new QButtonGroup(this);
  optBootStrap = new QRadioButton("&Bootstrap", frDistOpt);
  optJackKnife = new QRadioButton("&JackKnife", frDistOpt);
  gHow->addButton(optBootStrap);
  gHow->addButton(optJackKnife);
  optBootStrap->setChecked(true);
  auto *lHow = new QHBoxLayout;
  lHow->addWidget(optBootStrap);
  lHow->addWidget(optJackKnife);
  l3->addLayout(lHow);
  auto *lNum = new QHBoxLayout;
  lblNumofDatasets = new QLabel("&Number of data sets:", frDistOpt);
  txtNumofDatasets = new QLineEdit("100", frDistOpt);
  lblNumofDatasets->setBuddy(txtNumofDatasets);
  lNum->addWidget(lblNumofDatasets);
  lNum->addWidget(txtNumofDatasets);
  l3->addLayout(lNum);
  l2->addWidget(frDistOpt);
  l2->addWidget(optMethod[1]);
  top->addWidget(Frame2);
  ShowResampleControls(false);

  auto *lButtons = new QHBoxLayout;
  lButtons->addStretch();
  cmdCancel = new QPushButton("Cancel", this);
  cmdDone = new QPushButton("Run", this);
  cmdDone->setDefault(true);
  lButtons->addWidget(cmdCancel);
  lButtons->addWidget(cmdDone);
  top->addLayout(lButtons);
  top->setSizeConstraint(QLayout::SetFixedSize);

  connect(optMethod[0], &QRadioButton::toggled, this, [this] { Handle([this] { optMethod_Click(); }); });
  connect(chkResample, &QCheckBox::clicked, this, [this] { Handle([this] { chkResample_Click(); }); });
  connect(cmdCancel, &QPushButton::clicked, this, [this] { reject(); });
  connect(cmdDone, &QPushButton::clicked, this, [this] { Handle([this] { cmdDone_Click(); }); });
}

void frmAlleleFreqOpt::ShowResampleControls(bool bShow) {
  optBootStrap->setVisible(bShow);
  optJackKnife->setVisible(bShow);
  lblNumofDatasets->setVisible(bShow);
  txtNumofDatasets->setVisible(bShow);
}

void frmAlleleFreqOpt::optMethod_Click() { frDistOpt->setVisible(optMethod[0]->isChecked()); }

void frmAlleleFreqOpt::chkResample_Click() {
  if (NumLoci_ == 1) {
    if (chkResample->isChecked()) {
      Ui::MsgBox("There is only one locus in the input data file. Bootstrapping and jackknifing requires at "
                 "least two loci.",
                 Ui::vbOKOnly);
      chkResample->setChecked(false);
    }
    return;
  }
  ShowResampleControls(chkResample->isChecked());
}

void frmAlleleFreqOpt::cmdDone_Click() {
  AlleleFreqRun::AlleleFreqParam r;
  r.bDistance = optMethod[0]->isChecked();
  r.CavalliSforza0Nei1Reinolds2Dsmm3 = static_cast<std::int16_t>(cboGenDist->currentIndex());
  r.Boot1Jack2 = optBootStrap->isChecked() ? 1 : 2;
  r.lNumResample = 0;
  // The count matters only for a distance run that resamples; a count
  // that cannot make resampled sets is refused here rather than running
  // something the user did not ask for.
  if (r.bDistance && chkResample->isChecked()) {
    if (!AlleleFreqRun::ParseNumDataSets(txtNumofDatasets->text().toStdString(), r.lNumResample)) {
      Ui::MsgBox("The number of data sets must be a whole number of 2 or more.", Ui::vbExclamation);
      txtNumofDatasets->setFocus();
      txtNumofDatasets->selectAll();
      return;
    }
  }
  r.WhatToDo = 1;
  for (int i = 0; i < 3; ++i)
    if (optWhatToDo[i]->isChecked()) {
      r.WhatToDo = static_cast<std::uint8_t>(i + 1);
      break;
    }
  cmdDone->setEnabled(false);
  result_ = r;
  accept();
}
