#include "simulation/ui/frmRandSeq.h"

#include "formats/ReadText.h"
#include "platform/Ui.h"
#include "simulation/TypedCount.h"
#include "simulation/ui/FreqList.h"
#include "util/StrUtil.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

const char *const kAA3[20] = {"Ala", "Arg", "Asn", "Asp", "Cys", "Gln", "Glu", "Gly", "His", "Ile",
                              "Leu", "Lys", "Met", "Phe", "Pro", "Ser", "Thr", "Trp", "Tyr", "Val"};

} // namespace

bool frmRandSeq::GetRndSeqParam(SeqUtil::RndSeqParams &p) {
  frmRandSeq w(p);
  w.exec();
  if (!w.bConfirmed) return false;
  p = w.out;
  return true;
}

frmRandSeq::frmRandSeq(const SeqUtil::RndSeqParams &p, QWidget *parent) : QDialog(parent) {
  setWindowTitle("Generate random sequences");
  setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
  lBufferCount_ = p.lNumSeq;
  std::int32_t lCount = p.lNumSeq, lLen = p.lSeqLen;
  if (lBufferCount_ != 0) {
    bNuc_ = p.bIsNuc;
    AA1Nuc2None3_ = p.bIsNuc ? 2 : 1;
    for (std::size_t k = 0; k < p.dFreq.size(); ++k) {
      if (p.bIsNuc && k < 4) nucFreq_[k] = p.dFreq[k];
      if (!p.bIsNuc && k < 20) aaFreq_[k] = p.dFreq[k];
    }
  } else {
    lCount = 10;
    lLen = 1000;
    bEqual_ = true;
    bNuc_ = true;
    AA1Nuc2None3_ = 3;
  }
  out = p;

  optSeqType[0] = new QRadioButton("Nucleotide sequences");
  optSeqType[1] = new QRadioButton("Amino acid sequences");
  txtNumSeq = new QLineEdit(QString::number(lCount > 1000 ? 1000 : lCount));
  auto *frSeqLen = new QGroupBox("Sequence lengths");
  optSameAsInput = new QRadioButton("Same distribution as input seq");
  optSameLen = new QRadioButton("Equal length");
  txtSeqLen = new QLineEdit(QString::number(lLen));
  auto *gl = new QGridLayout(frSeqLen);
  gl->addWidget(optSameAsInput, 0, 0, 1, 2);
  gl->addWidget(optSameLen, 1, 0);
  gl->addWidget(txtSeqLen, 1, 1);
  // The length is not read for lengths taken from the input: its box
  // follows that choice.
  connect(optSameAsInput, &QRadioButton::toggled, txtSeqLen, &QWidget::setDisabled);
  optFreq[0] = new QRadioButton("Use equal frequency");
  optFreq[1] = new QRadioButton("Use frequencies in sequences");
  chkAdd = new QCheckBox("Add to existing sequences");
  txtSeed = new QLineEdit;
  txtSeed->setPlaceholderText("new");
  txtSeed->setToolTip("Type the seed shown after an earlier run to make the same sequences again");
  freq = new FreqList;
  cmdGo = new QPushButton("Generate");
  cmdCancel = new QPushButton("Cancel");
  auto *typeGroup = new QButtonGroup(this);
  typeGroup->addButton(optSeqType[0]);
  typeGroup->addButton(optSeqType[1]);
  auto *freqGroup = new QButtonGroup(this);
  freqGroup->addButton(optFreq[0]);
  freqGroup->addButton(optFreq[1]);

  auto *left = new QGridLayout;
  left->addWidget(optSeqType[0], 0, 0, 1, 2);
  left->addWidget(optSeqType[1], 1, 0, 1, 2);
  left->addWidget(new QLabel("Number of sequences: "), 2, 0);
  left->addWidget(txtNumSeq, 2, 1);
  left->addWidget(frSeqLen, 3, 0, 1, 2);
  left->addWidget(optFreq[0], 4, 0, 1, 2);
  left->addWidget(optFreq[1], 5, 0, 1, 2);
  left->addWidget(chkAdd, 6, 0, 1, 2);
  left->addWidget(new QLabel("Random seed:"), 7, 0);
  left->addWidget(txtSeed, 7, 1);
  auto *buttons = new QVBoxLayout;
  buttons->addWidget(cmdCancel);
  buttons->addWidget(cmdGo);
  buttons->addStretch();
  auto *h = new QHBoxLayout(this);
  h->addLayout(left);
  h->addWidget(freq);
  h->addLayout(buttons);

  // Load.
  optSeqType[bNuc_ ? 0 : 1]->setChecked(true);
  if (AA1Nuc2None3_ == 3) {
    optFreq[0]->setChecked(true);
    chkAdd->setChecked(false);
    chkAdd->setEnabled(false);
  } else {
    optFreq[1]->setChecked(true);
    chkAdd->setChecked(true);
  }
  if (lBufferCount_ == 0) {
    optSameAsInput->setEnabled(false);
  } else {
    optSameAsInput->setChecked(true);
  }
  txtSeqLen->setEnabled(!optSameAsInput->isChecked());
  FillFreqLists(bNuc_, bEqual_);

  connect(optSeqType[0], &QRadioButton::clicked, this, [this] {
    bNuc_ = true;
    if (AA1Nuc2None3_ != 2) nucFreq_ = {0.25, 0.25, 0.25, 0.25};
    FillFreqLists(bNuc_, bEqual_);
  });
  connect(optSeqType[1], &QRadioButton::clicked, this, [this] {
    bNuc_ = false;
    if (AA1Nuc2None3_ == 2 || AA1Nuc2None3_ == 3) aaFreq_.fill(0.05);
    FillFreqLists(bNuc_, bEqual_);
  });
  for (int i = 0; i < 2; ++i)
    connect(optFreq[i], &QRadioButton::clicked, this, [this, i] {
      bEqual_ = i == 0;
      FillFreqLists(bNuc_, bEqual_);
    });
  connect(optSameAsInput, &QRadioButton::clicked, this, [this] { txtNumSeq->setText(QString::number(lBufferCount_)); });
  connect(cmdGo, &QPushButton::clicked, this, [this] { cmdGo_Click(); });
  connect(cmdCancel, &QPushButton::clicked, this, [this] {
    bConfirmed = false;
    reject();
  });
}

void frmRandSeq::FillFreqLists(bool bNuc, bool bEqual) {
  std::vector<std::string> labels, values;
  const std::size_t n = bNuc ? 4 : 20;
  for (std::size_t k = 0; k < n; ++k) {
    labels.push_back(bNuc ? std::string(1, "ACGT"[k]) : kAA3[k]);
    values.push_back(bEqual ? (bNuc ? "0.25" : "0.05")
                            : StrUtil::FormatDecimals(bNuc ? nucFreq_[k] : aaFreq_[k], 5));
  }
  freq->SetRows(labels, values);
}

void frmRandSeq::cmdGo_Click() {
  if (!freq->Check()) return;
  const std::vector<std::string> rows = freq->Values(); // a value still being typed counts
  std::int32_t lCount = 0;
  if (const std::string why = TypedCount::Read(txtNumSeq->text().toStdString(), "number of sequences", lCount);
      !why.empty()) {
    Ui::MsgBox(why, Ui::vbOKOnly);
    return;
  }
  if (optSameAsInput->isChecked()) {
    if (lCount != lBufferCount_) {
      const std::string N = std::to_string(lBufferCount_);
      if (Ui::MsgBox("For the 'Sequence length' option, when you choose 'Same distribution as input seq.', the number "
                     "of sequences should be the same as the input sequences, i.e., " +
                         N + ". Do you want to set the number of random sequences to " + N + "?",
                     Ui::vbYesNo | Ui::vbQuestion) != Ui::vbYes)
        return;
    }
    lCount = lBufferCount_;
  }
  const bool bNuc = optSeqType[0]->isChecked();
  const bool bSame = optSameAsInput->isChecked() && lBufferCount_ != 0;
  std::int32_t lLen = out.lSeqLen;
  if (!bSame) {
    if (const std::string why = TypedCount::Read(txtSeqLen->text().toStdString(), "length of sequences", lLen);
        !why.empty()) {
      Ui::MsgBox(why, Ui::vbOKOnly);
      return;
    }
    // Told here, so that the numbers can be changed at once; lengths taken
    // from the buffer are checked by the command.
    if (const std::string why = TypedCount::NoRoomFor(lCount, lLen); !why.empty()) {
      Ui::MsgBox(why, Ui::vbOKOnly);
      return;
    }
  }
  std::vector<double> f;
  double sum = 0;
  for (std::size_t k = 0; k < rows.size(); ++k) {
    // The table keeps only numbers from 0 to 1, read here exactly.
    double v = 0;
    f.push_back(StrUtil::ReadNumber(rows[k], v) ? v : 0.0);
    sum += f.back();
    if (bNuc && k < 4) nucFreq_[k] = f.back();
    if (!bNuc && k < 20) aaFreq_[k] = f.back();
  }
  if (std::fabs(sum - 1) > 0.01) {
    Ui::MsgBox("The frequencies add up to " + StrUtil::FormatNumWidth(sum, 6, 4) + " which is different from 1",
               Ui::vbOKOnly);
    return;
  }
  out.lNumSeq = lCount;
  out.lSeqLen = lLen;
  out.bIsNuc = bNuc;
  out.bAdd = chkAdd->isChecked();
  out.dFreq = f;
  out.bSameLen = bSame;
  out.sSeed = txtSeed->text().toStdString();
  bConfirmed = true;
  accept();
}
