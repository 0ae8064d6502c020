#include "structure/ui/frmRNAMFE.h"

#include "structure/RnaFold.h"
#include "structure/RnaParams.h"
#include "util/NumberField.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

bool frmRNAMFE::GetMFEParam(StructCommands::MFEParam &p) {
  frmRNAMFE dlg;
  dlg.exec();
  if (!dlg.Done())
    return false;
  p = dlg.param;
  return true;
}

frmRNAMFE::frmRNAMFE(QWidget *parent) : QDialog(parent) {
  setWindowTitle("RNA MFE");
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  txtT = new QLineEdit("37");
  txtWinSize = new QLineEdit("40");
  txtStepSize = new QLineEdit("1");
  for (QLineEdit *e : {txtT, txtWinSize, txtStepSize})
    e->setAlignment(Qt::AlignRight);
  chkGUPair = new QCheckBox("No GU pair");
  chkGUClosing = new QCheckBox("No GU closing");
  chkLonelyPair = new QCheckBox("No lonely pair");
  chkLonelyPair->setChecked(true);
  chkSlidingWindow = new QCheckBox("Sliding window");
  txtWinSize->setEnabled(false);
  txtStepSize->setEnabled(false);
  cmdCancel = new QPushButton("Cancel");
  cmdRun = new QPushButton("Run");
  cmdRun->setDefault(true);
  auto *frame = new QGroupBox;
  auto *g = new QGridLayout(frame);
  g->addWidget(new QLabel("Folding T:"), 0, 0);
  g->addWidget(txtT, 0, 1);
  g->addWidget(chkGUPair, 1, 0, 1, 2);
  g->addWidget(chkGUClosing, 2, 0, 1, 2);
  g->addWidget(chkLonelyPair, 3, 0, 1, 2);
  g->addWidget(chkSlidingWindow, 4, 0, 1, 2);
  g->addWidget(new QLabel("Window size: "), 5, 0);
  g->addWidget(txtWinSize, 5, 1);
  g->addWidget(new QLabel("Step size:"), 6, 0);
  g->addWidget(txtStepSize, 6, 1);
  auto *buttons = new QHBoxLayout;
  buttons->addWidget(cmdCancel);
  buttons->addStretch();
  buttons->addWidget(cmdRun);
  auto *outer = new QGridLayout(this);
  outer->addWidget(frame, 0, 0);
  outer->addLayout(buttons, 1, 0);
  connect(chkSlidingWindow, &QCheckBox::toggled, this, [this](bool on) {
    txtWinSize->setEnabled(on);
    txtStepSize->setEnabled(on);
  });
  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(cmdRun, &QPushButton::clicked, this, [this] { cmdRun_Click(); });
}

void frmRNAMFE::cmdRun_Click() {
  StructCommands::MFEParam p;
  p.bNoGUPair0Yes1No = chkGUPair->isChecked() ? 1 : 0;
  p.bNoGUClosing0Yes1No = chkGUClosing->isChecked() ? 1 : 0;
  p.bNoLonelyPair0Yes1No = chkLonelyPair->isChecked() ? 1 : 0;
  if (!StructCommands::CheckMFEParam(txtT->text().toStdString(), chkSlidingWindow->isChecked(),
                                     txtWinSize->text().toStdString(), txtStepSize->text().toStdString(), p)) {
    // The box refused gets the focus; the dialog stays open.
    double d = 0;
    QLineEdit *box = txtT;
    if (RnaParams::ReadTempC(txtT->text().toStdString(), d).empty()) {
      std::int32_t w = 0;
      box = NumberField::ReadWhole(txtWinSize->text().toStdString(), "", 10, RnaFold::kMaxLength, w).empty()
                ? txtStepSize
                : txtWinSize;
    }
    if (chkSlidingWindow->isChecked() || box == txtT) {
      box->setFocus();
      box->selectAll();
    }
    return;
  }
  param = p;
  bDone_ = true;
  accept();
}
