#include "alignment/ui/frmKPZAlnParam.h"

#include "alignment/PairwiseAlnParam.h"
#include "platform/Ui.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

bool frmKPZAlnParam::GetAlignParam(bool bIsDNA, std::int32_t &lMinLenForConstPenalty, std::int32_t &lGapOpen,
                                   std::int32_t &lGapExtend, std::int32_t &lMatch, std::int32_t &lMismatch,
                                   bool &bUseSubMat, std::int32_t &lSubMatInd, bool bPairwise, bool &,
                                   bool &bKeepOriginalOrder) {
  frmKPZAlnParam dlg(bIsDNA, bPairwise);
  if (dlg.exec() != QDialog::Accepted) return false;
  const auto &r = dlg.Result();
  lMinLenForConstPenalty = r.lMinLenForConstPenalty;
  lGapOpen = r.lGapOpen;
  lGapExtend = r.lGapExtend;
  lMatch = r.lMatch;
  lMismatch = r.lMismatch;
  bUseSubMat = r.bUseSubMat;
  lSubMatInd = r.lSubMatInd;
  bKeepOriginalOrder = r.bKeepOriginalOrder;
  return true;
}

bool frmKPZAlnParam::GetParam(bool bIsDNA, mKPZ::KPZParam &p) {
  bool bUnknown = false;
  return GetAlignParam(bIsDNA, p.lMinLenForConstPenalty, p.lGapOpen, p.lGapExtend, p.lMatch, p.lMismatch,
                       p.bUseSubMat, p.lSubMatInd, false, bUnknown, p.bKeepOriginalOrder);
}

frmKPZAlnParam::frmKPZAlnParam(bool bIsDNA, bool bPairwise, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      defaults_(mKPZ::DefaultKPZParam(bIsDNA)) {
  setWindowTitle("Multiple alignment");
  setModal(true);
  auto *top = new QVBoxLayout(this);
  auto *frAlnGoodSeq = new QGroupBox("Alignment parameters", this);
  auto *outer = new QVBoxLayout(frAlnGoodSeq);
  auto *frOption = new QGroupBox(frAlnGoodSeq);
  auto *form = new QFormLayout(frOption);
  auto Box = [&](std::int32_t v) {
    auto *e = new QLineEdit(QString::number(v), frOption);
    e->setAlignment(Qt::AlignRight);
    return e;
  };
  auto *subRow = new QHBoxLayout;
  chkSubMat = new QCheckBox("Substitution matrix", frOption);
  chkSubMat->setChecked(true);
  cboSubMat = new QComboBox(frOption);
  const auto &names = bIsDNA ? mKPZ::NucMatrixNames() : mKPZ::AAMatrixNames();
  const std::size_t nList = bIsDNA ? 2 : names.size();
  for (std::size_t i = 0; i < nList; ++i) cboSubMat->addItem(QString::fromStdString(names[i]));
  cboSubMat->setCurrentIndex(defaults_.lSubMatInd);
  cmdHelp = new QPushButton("?", frOption);
  subRow->addWidget(chkSubMat);
  subRow->addWidget(cboSubMat, 1);
  subRow->addWidget(cmdHelp);
  form->addRow(subRow);
  txtMinLenForConstPenalty = Box(defaults_.lMinLenForConstPenalty);
  txtGapOpen = Box(defaults_.lGapOpen);
  txtGapExtend = Box(defaults_.lGapExtend);
  txtMatch = Box(defaults_.lMatch);
  txtMisMatch = Box(defaults_.lMismatch);
  form->addRow("Minimum length for constant-cost insertion ( > 1 )", txtMinLenForConstPenalty);
  form->addRow("Gap Open Penalty ( > 0)", txtGapOpen);
  form->addRow("Gap extension ( > 0 )", txtGapExtend);
  lblMatchScore = new QLabel("Match score", frOption);
  lblMisMatch = new QLabel("Mismatch score:", frOption);
  form->addRow(lblMatchScore, txtMatch);
  form->addRow(lblMisMatch, txtMisMatch);
  outer->addWidget(frOption);
  chkKeepOriginalOrder = new QCheckBox("Keep original sequence order", frAlnGoodSeq);
  chkKeepOriginalOrder->setVisible(!bPairwise);
  outer->addWidget(chkKeepOriginalOrder);
  top->addWidget(frAlnGoodSeq);
  auto *buttons = new QHBoxLayout;
  buttons->addStretch(1);
  cmdDone = new QPushButton("Go", this);
  cmdCancel = new QPushButton("Cancel", this);
  cmdDone->setDefault(true);
  buttons->addWidget(cmdDone);
  buttons->addWidget(cmdCancel);
  top->addLayout(buttons);
  chkSubMat_Click();

  connect(chkSubMat, &QCheckBox::clicked, this, [this] { chkSubMat_Click(); });
  connect(cmdDone, &QPushButton::clicked, this, [this] { cmdDone_Click(); });
  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(cmdHelp, &QPushButton::clicked, this, [] {
    Ui::MsgBox("If set to 10, then any gap of length 10 or longer will have the same penalty, \r\n"
               "e.g., given the following two gaps\r\n"
               "ACCGTT----------ACCGG---------------------ACCTTG\r\n"
               "the second gap will have the same penalty as the first, i.e., \r\n"
               "both will be treated as if they have a gap length of 10.",
               Ui::vbInformation, "Information");
  });
}

void frmKPZAlnParam::chkSubMat_Click() {
  const bool bMat = chkSubMat->isChecked();
  cboSubMat->setVisible(bMat);
  for (QWidget *w : {static_cast<QWidget *>(txtMatch), static_cast<QWidget *>(txtMisMatch),
                     static_cast<QWidget *>(lblMatchScore), static_cast<QWidget *>(lblMisMatch)})
    w->setVisible(!bMat);
}

void frmKPZAlnParam::cmdDone_Click() {
  mKPZ::KPZParam r;
  // A refused box: its message, its default back, the focus on it.
  auto Check = [&](QLineEdit *box, std::int32_t &out, std::int32_t lDefault, bool (*ok)(std::int32_t),
                   const char *sMsg) {
    std::int32_t v = 0;
    if (PairwiseAlnParam::ReadWholeNumber(box->text().toStdString(), v) && ok(v)) {
      out = v;
      return true;
    }
    Ui::MsgBox(sMsg, Ui::vbOKOnly);
    box->setText(QString::number(lDefault));
    box->setFocus();
    return false;
  };
  if (!Check(txtMinLenForConstPenalty, r.lMinLenForConstPenalty, defaults_.lMinLenForConstPenalty,
             [](std::int32_t v) { return v >= 1; },
             "The minimum length for constant-cost insertion is a positive integer."))
    return;
  if (!Check(txtMatch, r.lMatch, defaults_.lMatch, [](std::int32_t v) { return v >= 1; },
             "Match score should be a positive integer."))
    return;
  if (chkSubMat->isChecked()) {
    r.bUseSubMat = true;
    r.lSubMatInd = cboSubMat->currentIndex();
    r.lMismatch = defaults_.lMismatch;
    std::int32_t v = 0;
    if (PairwiseAlnParam::ReadWholeNumber(txtMisMatch->text().toStdString(), v)) r.lMismatch = v;
  } else {
    r.bUseSubMat = false;
    r.lSubMatInd = cboSubMat->currentIndex();
    if (!Check(txtMisMatch, r.lMismatch, defaults_.lMismatch, [](std::int32_t v) { return v < 0; },
               "Mismatch score should be smaller than 0."))
      return;
  }
  if (!Check(txtGapOpen, r.lGapOpen, defaults_.lGapOpen, [](std::int32_t v) { return v >= 0; },
             "The gap-open penalty is a nonnegative integer. It should be greater than 0."))
    return;
  if (!Check(txtGapExtend, r.lGapExtend, defaults_.lGapExtend, [](std::int32_t v) { return v >= 0; },
             "The gap-extend penalty is a nonnegative integer. It should be greater than 0."))
    return;
  r.bKeepOriginalOrder = chkKeepOriginalOrder->isChecked();
  result_ = r;
  accept();
}
