#include "othertrees/ui/frmPalinOpt.h"

#include "platform/Ui.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

bool frmPalinOpt::GetParam(Palindrome::PalinOptions &opt) {
  frmPalinOpt w;
  w.exec();
  if (!w.Done())
    return false;
  opt = w.opt;
  return true;
}

frmPalinOpt::frmPalinOpt(QWidget *parent) : QDialog(parent) {
  setWindowTitle("Palindrome options");
  setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
  frPalin = new QGroupBox("Palindrome");
  txtMinPalinLen = new QLineEdit("11");
  txtMaxPalinLen = new QLineEdit("15");
  txtMinStemLen = new QLineEdit("5");
  txtMaxLoopLen = new QLineEdit("8");
  auto *lengths = new QFormLayout(frPalin);
  lengths->addRow("Minimum palindrome length:", txtMinPalinLen);
  lengths->addRow("Maximum palindrome length:", txtMaxPalinLen);
  lengths->addRow("Minimum stem length:", txtMinStemLen);
  lengths->addRow("Maximum loop length:", txtMaxLoopLen);

  cboDist = new QComboBox;
  cboDist->addItems({"MeanAbs", "MeanSqr", "MeanAbsLinearized"});
  cboDist->setCurrentIndex(1);
  chkResample = new QCheckBox("Resample data");
  frmResample = new QGroupBox;
  txtNumResample = new QLineEdit("100");
  optBoot = new QRadioButton("Bootstrap");
  optJack = new QRadioButton("Jackknife");
  optBoot->setChecked(true);
  auto *rs = new QFormLayout(frmResample);
  rs->addRow("Num. of samples:", txtNumResample);
  auto *kinds = new QHBoxLayout;
  kinds->addWidget(optBoot);
  kinds->addWidget(optJack);
  rs->addRow(kinds);
  frmResample->setEnabled(false);
  chkOut = new QCheckBox("Palindrome output");

  cmdOK = new QPushButton("OK");
  cmdCancel = new QPushButton("Cancel");
  cmdOK->setDefault(true);
  auto *buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cmdOK);
  buttons->addWidget(cmdCancel);
  auto *outer = new QVBoxLayout(this);
  outer->addWidget(frPalin);
  outer->addWidget(cboDist);
  outer->addWidget(chkResample);
  outer->addWidget(frmResample);
  outer->addWidget(chkOut);
  outer->addLayout(buttons);
  layout()->setSizeConstraint(QLayout::SetFixedSize);

  connect(chkResample, &QCheckBox::toggled, frmResample, &QWidget::setEnabled);
  connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmPalinOpt::cmdOK_Click() {
  PalinTree::PalinOptTexts t;
  t.sMinPalinLen = txtMinPalinLen->text().toStdString();
  t.sMaxPalinLen = txtMaxPalinLen->text().toStdString();
  t.sMinStemLen = txtMinStemLen->text().toStdString();
  t.sMaxLoopLen = txtMaxLoopLen->text().toStdString();
  t.iDist = cboDist->currentIndex();
  t.bResample = chkResample->isChecked();
  t.sNumResample = txtNumResample->text().toStdString();
  t.bBoot = optBoot->isChecked();
  t.bOut = chkOut->isChecked();
  const PalinTree::Check c = PalinTree::CheckPalinOptions(t, opt);
  if (c.field != PalinTree::Field::None) {
    Ui::MsgBox(c.sMessage, Ui::vbInformation);
    QWidget *focus = c.field == PalinTree::Field::MinPalinLen   ? static_cast<QWidget *>(txtMinPalinLen)
                     : c.field == PalinTree::Field::MaxPalinLen ? static_cast<QWidget *>(txtMaxPalinLen)
                     : c.field == PalinTree::Field::MinStemLen  ? static_cast<QWidget *>(txtMinStemLen)
                     : c.field == PalinTree::Field::Dist        ? static_cast<QWidget *>(cboDist)
                     : c.field == PalinTree::Field::MaxLoopLen  ? static_cast<QWidget *>(txtMaxLoopLen)
                                                                : static_cast<QWidget *>(txtNumResample);
    focus->setFocus();
    if (auto *box = qobject_cast<QLineEdit *>(focus))
      box->selectAll();
    return;
  }
  bDone_ = true;
  accept();
}
