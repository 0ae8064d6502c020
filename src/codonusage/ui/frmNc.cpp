#include "codonusage/ui/frmNc.h"

#include "platform/Ui.h"
#include "util/ui/NumberBox.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

bool frmNc::GetNcParam(std::int32_t, mNc::NcParam &p) {
  frmNc dlg;
  dlg.exec();
  if (!dlg.Done()) return false;
  p = dlg.param;
  return true;
}

frmNc::frmNc(QWidget *parent) : QDialog(parent) {
  setWindowTitle(" Effective number of codons");
  txtPseudoCount = new QLineEdit("1");
  txtPseudoCount->setAlignment(Qt::AlignRight);
  chkNcX = new QCheckBox("NcX");
  chkWeighted = new QCheckBox("Weighted F");
  chkDetailed = new QCheckBox("Detailed output");
  chkExclude1stCodon = new QCheckBox("Exclude 1st codon");
  chkNcX->setChecked(true);
  chkWeighted->setChecked(true);
  chkExclude1stCodon->setChecked(true);
  cmdHelp1 = new QPushButton("?");
  cmdCancel = new QPushButton("Cancel");
  cmdRun = new QPushButton("Run");
  cmdRun->setDefault(true);
  auto *g = new QGridLayout(this);
  g->addWidget(new QLabel("Add pseudocount"), 0, 0);
  g->addWidget(txtPseudoCount, 0, 1);
  g->addWidget(chkNcX, 1, 0, 1, 2);
  g->addWidget(chkWeighted, 2, 0, 1, 2);
  g->addWidget(chkDetailed, 3, 0, 1, 2);
  g->addWidget(chkExclude1stCodon, 4, 0);
  g->addWidget(cmdHelp1, 4, 1, Qt::AlignLeft);
  auto *b = new QHBoxLayout;
  b->addStretch();
  b->addWidget(cmdCancel);
  b->addWidget(cmdRun);
  g->addLayout(b, 5, 0, 1, 2);
  connect(chkNcX, &QCheckBox::clicked, this, [this] { ConfirmUncheck(chkNcX); });
  connect(chkWeighted, &QCheckBox::clicked, this, [this] { ConfirmUncheck(chkWeighted); });
  connect(cmdHelp1, &QPushButton::clicked, this, [] {
    Ui::MsgBox("The initiation codon can often be BUG codons (where B means 'not A') which still code for amino "
               "acid Met. Such codons should be excluded from computing Nc.",
               Ui::vbInformation, "Help");
  });
  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(cmdRun, &QPushButton::clicked, this, [this] { cmdRun_Click(); });
}

void frmNc::ConfirmUncheck(QCheckBox *box) {
  if (box->isChecked()) return;
  if (Ui::MsgBox("The default is the best. Other alternatives are reasonable ONLY when all sequences are so long that "
                 "all codon families are well represented. Are you sure you want to proceed?",
                 Ui::vbYesNo + Ui::vbQuestion) == Ui::vbNo)
    box->setChecked(true);
}

void frmNc::cmdRun_Click() {
  param.bWeighted = chkWeighted->isChecked();
  param.bDetailed = chkDetailed->isChecked();
  param.bNcX = chkNcX->isChecked();
  // Read as typed: a number from 0 to a million, or refused in words with
  // the dialog left open (an empty box is no pseudocount of 0).
  double pc = 0;
  if (!NumberBox::ReadReal(txtPseudoCount, "The pseudocount", 0, 1000000, pc)) return;
  if (pc > 1 &&
      Ui::MsgBox("Pseudocount = " + txtPseudoCount->text().toStdString() +
                     ". Note that some codon family may be represented by few codons. Increasing the pseudocount "
                     "above 1 will obscure the true codon patterns. Are you sure you want to proceed?",
                 Ui::vbYesNo + Ui::vbQuestion) == Ui::vbNo)
    return;
  param.PseudoCount = pc;
  param.bExclude1stCodon = chkExclude1stCodon->isChecked();
  bDone_ = true;
  accept();
}
