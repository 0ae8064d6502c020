#include "sitevar/ui/frmGamma.h"

#include "util/NumberField.h"
#include "platform/Ui.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

bool frmGamma::GetOptions(GammaFit::Options &opt) {
  frmGamma w;
  w.exec();
  if (!w.Done()) return false;
  opt = w.opt;
  return true;
}

frmGamma::frmGamma(QWidget *parent) : QDialog(parent) {
  setWindowTitle("Fit rate heterogeneity with gamma distribution");
  setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
  chkGraph = new QCheckBox("Graphic output");
  chkGraph->setChecked(true);
  chkResample = new QCheckBox("Resample (bootstrap, jackknife)");
  frResample = new QGroupBox("Resampling methods");
  optBootstrap = new QRadioButton("Bootstrapping");
  optJackknife = new QRadioButton("Jackknifing");
  optBootstrap->setChecked(true);
  txtNumSet = new QLineEdit("100");
  auto *g = new QGridLayout(frResample);
  g->addWidget(optBootstrap, 0, 0);
  g->addWidget(optJackknife, 0, 1);
  g->addWidget(new QLabel("Number of data sets:"), 1, 0);
  g->addWidget(txtNumSet, 1, 1);
  frResample->setVisible(false);
  cmdOK = new QPushButton("OK");
  Cancel = new QPushButton("Cancel");
  cmdOK->setDefault(true);
  auto *b = new QHBoxLayout;
  b->addStretch();
  b->addWidget(cmdOK);
  b->addWidget(Cancel);
  auto *outer = new QVBoxLayout(this);
  outer->addWidget(chkGraph);
  outer->addWidget(chkResample);
  outer->addWidget(frResample);
  outer->addLayout(b);
  connect(chkResample, &QCheckBox::toggled, this, [this](bool on) {
    frResample->setVisible(on);
    // Only the height follows the frame, so the caption keeps its room.
    resize(width(), sizeHint().height());
  });
  connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
  connect(Cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmGamma::cmdOK_Click() {
  opt.bResample = chkResample->isChecked();
  opt.bBootstrap = opt.bResample && optBootstrap->isChecked();
  opt.bGraph = chkGraph->isChecked();
  opt.lNumSet = 0;
  if (opt.bResample) {
    // Taken exactly: "abc", 2.5 or a count past the range is refused in
    // words naming the range, never rounded or cut.
    std::int32_t m = 0;
    if (const std::string sWhy =
            NumberField::ReadWhole(txtNumSet->text().toStdString(), "The number of samples", 2, 32767, m);
        !sWhy.empty()) {
      txtNumSet->setFocus();
      txtNumSet->selectAll();
      Ui::MsgBox("You have chosen the 'Resample' option. Please enter a number of samples greater than 1. " + sWhy);
      return;
    }
    opt.lNumSet = m;
  }
  bDone_ = true;
  accept();
}
