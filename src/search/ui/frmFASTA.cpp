#include "search/ui/frmFASTA.h"

#include "util/NumberField.h"
#include "platform/Ui.h"
#include "util/FileUtil.h"
#include "util/StrUtil.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>
#include <filesystem>

namespace {
QString Q(const std::string &s) { return QString::fromStdString(s); }
std::string S(const QLineEdit *e) { return e->text().trimmed().toStdString(); }
} // namespace

std::optional<FastaSearch::FASTAParam> frmFASTA::GetFASTAParam(std::int32_t lNumSeq, bool bIsNuc,
                                                               const std::vector<std::string> &vName) {
  frmFASTA dlg(lNumSeq, bIsNuc, vName);
  if (dlg.exec() != QDialog::Accepted) return std::nullopt;
  return dlg.Result();
}

frmFASTA::frmFASTA(std::int32_t lNumSeq, bool bIsNuc, const std::vector<std::string> &vName, QWidget *parent)
    : QDialog(parent), lNumSeq_(lNumSeq) {
  setWindowTitle("FASTA");
  setModal(true);
  auto *top = new QVBoxLayout(this);
  const FastaSearch::FASTAParam def;
  auto *seqs = new QFormLayout;
  for (int i = 0; i < 2; ++i) {
    lblSeq[i] = new QLabel(i == 0 ? "Input sequence 1" : "Input sequence 2", this);
    txtSeq[i] = new QLineEdit(Q(i == 0 ? def.sSeq1 : def.sSeq2), this);
    txtSeq[i]->setMinimumWidth(360);
    txtSeq[i]->setObjectName(QStringLiteral("txtSeq%1").arg(i + 1));
    seqs->addRow(lblSeq[i], txtSeq[i]);
  }
  top->addLayout(seqs);

  auto *frParam = new QGroupBox("FASTA parameters", this);
  auto *pf = new QFormLayout(frParam);
  txtCriticalE = new QLineEdit("0.01", frParam);
  txtWordLen = new QLineEdit("1", frParam);
  txtCriticalE->setAlignment(Qt::AlignRight);
  txtWordLen->setAlignment(Qt::AlignRight);
  pf->addRow("Critical E value", txtCriticalE);
  pf->addRow("Word length:", txtWordLen);
  chkIsNuc = new QCheckBox("Is nucleotide sequence", frParam);
  chkIsNuc->setChecked(bIsNuc);
  pf->addRow(chkIsNuc);
  top->addWidget(frParam);

  auto *frType = new QGroupBox(this);
  auto *tl = new QGridLayout(frType);
  const char *caps[3] = {"Between two input sequences", "Between a query and those in ORVAK",
                         "Between sequences in a FASTA file and those in ORVAK"};
  for (int i = 0; i < 3; ++i) {
    optType[i] = new QRadioButton(caps[i], frType);
    optType[i]->setObjectName(QStringLiteral("optType%1").arg(i));
    tl->addWidget(optType[i], i, 0, 1, 3);
    connect(optType[i], &QRadioButton::clicked, this, [this, i] { optType_Click(i); });
  }
  optType[0]->setChecked(true);
  lblFileName = new QLabel("FASTA file name:", frType);
  txtFileName = new QLineEdit(frType);
  cmdFileName = new QPushButton("Browse", frType);
  tl->addWidget(lblFileName, 3, 0);
  tl->addWidget(txtFileName, 3, 1);
  tl->addWidget(cmdFileName, 3, 2);
  lblSeqInORVAK = new QLabel("Seq. in ORVAK", frType);
  cboSeqIndOrAll = new QComboBox(frType);
  tl->addWidget(lblSeqInORVAK, 4, 0);
  tl->addWidget(cboSeqIndOrAll, 4, 1, 1, 2);
  top->addWidget(frType);

  auto *buttons = new QHBoxLayout;
  cmdRun = new QPushButton("Run", this);
  cmdCancel = new QPushButton("Cancel", this);
  cmdRun->setDefault(true);
  buttons->addStretch();
  buttons->addWidget(cmdRun);
  buttons->addWidget(cmdCancel);
  top->addLayout(buttons);

  connect(cmdFileName, &QPushButton::clicked, this, &frmFASTA::cmdFileName_Click);
  connect(cmdRun, &QPushButton::clicked, this, &frmFASTA::cmdRun_Click);
  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

  if (lNumSeq <= 0) {
    optType[1]->setEnabled(false);
    optType[2]->setEnabled(false);
  } else {
    for (std::int32_t i = 0; i < lNumSeq && i < static_cast<std::int32_t>(vName.size()); ++i)
      cboSeqIndOrAll->addItem(Q(vName[static_cast<std::size_t>(i)]));
    cboSeqIndOrAll->addItem("All");
    cboSeqIndOrAll->setCurrentIndex(0);
  }
  optType_Click(0);
}

void frmFASTA::optType_Click(int index) {
  lblSeq[0]->setEnabled(index <= 1);
  txtSeq[0]->setEnabled(index <= 1);
  lblSeq[1]->setEnabled(index == 0);
  txtSeq[1]->setEnabled(index == 0);
  for (QWidget *w : {static_cast<QWidget *>(lblFileName), static_cast<QWidget *>(txtFileName),
                     static_cast<QWidget *>(cmdFileName), static_cast<QWidget *>(lblSeqInORVAK),
                     static_cast<QWidget *>(cboSeqIndOrAll)})
    w->setVisible(index == 2);
  adjustSize();
}

void frmFASTA::cmdFileName_Click() {
  const std::string s = FileUtil::GetFileNameDlg("Open FASTA file", "FAS,FASTA,ffn,fft,fsa,faa", 1,
                                                 std::filesystem::current_path().string(), "");
  txtFileName->setText(Q(s));
}

void frmFASTA::cmdRun_Click() {
  FastaSearch::FASTAParam p;
  double e = 0;
  if (!StrUtil::ReadNumber(S(txtCriticalE), e)) {
    Ui::MsgBox("Critical E value should be a number.", Ui::vbInformation);
    txtCriticalE->setFocus();
    return;
  }
  if (e <= 0) {
    Ui::MsgBox("Critical E value should be greater than 0", Ui::vbInformation);
    txtCriticalE->setFocus();
    return;
  }
  p.CriticalE = e;
  p.bIsNuc = chkIsNuc->isChecked();
  // A whole word length the word table can hold (12 bases or 5 amino
  // acids), taken exactly: 1.6 is no 2, 99999999999 no wrapped 16-bit value.
  std::int32_t k = 0;
  if (const std::string sWhy = NumberField::ReadWhole(S(txtWordLen), "The word length", 1, p.bIsNuc ? 12 : 5, k);
      !sWhy.empty()) {
    Ui::MsgBox("The word length should be a whole number. " + sWhy, Ui::vbInformation);
    txtWordLen->setFocus();
    txtWordLen->selectAll();
    return;
  }
  p.iWordLen = static_cast<std::int16_t>(k);
  p.iBetweenTwo0OneToN1File2 = static_cast<std::int16_t>(optType[2]->isChecked() ? 2 : optType[1]->isChecked() ? 1 : 0);
  if (p.iBetweenTwo0OneToN1File2 <= 1) {
    p.sSeq1 = S(txtSeq[0]);
    if (p.sSeq1.empty()) {
      Ui::MsgBox("Seq 1 entry is empty.", Ui::vbInformation, "Error");
      txtSeq[0]->setFocus();
      return;
    }
  }
  if (p.iBetweenTwo0OneToN1File2 == 0) {
    p.sSeq2 = S(txtSeq[1]);
    if (p.sSeq2.empty()) {
      Ui::MsgBox("Seq 2 entry is empty.", Ui::vbInformation, "Error");
      txtSeq[1]->setFocus();
      return;
    }
  }
  if (p.iBetweenTwo0OneToN1File2 == 2) {
    p.sFileName = S(txtFileName);
    if (p.sFileName.empty()) {
      Ui::MsgBox("File name entry is empty.", Ui::vbInformation, "Error");
      txtFileName->setFocus();
      return;
    }
    p.SeqIndOrAll = cboSeqIndOrAll->currentIndex() < 0 ? lNumSeq_ : cboSeqIndOrAll->currentIndex();
  }
  result_ = p;
  accept();
}
