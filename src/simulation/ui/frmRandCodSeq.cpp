#include "simulation/ui/frmRandCodSeq.h"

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

bool frmRandCodSeq::GetRndCodSeqParam(RandCod::Params &p) {
  frmRandCodSeq w(p);
  w.exec();
  if (!w.bDone) return false;
  p = w.out;
  return true;
}

frmRandCodSeq::frmRandCodSeq(const RandCod::Params &p, QWidget *parent) : QDialog(parent), out(p) {
  setWindowTitle("Generate random codon sequences");
  setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
  dEqual_ = p.lNumSense > 0 ? std::round(10000.0 / p.lNumSense) / 10000.0 : 0;
  std::int32_t lNum = p.lNumSeq, lLen = p.lSeqLen;
  if (p.lNumSeq == 0) {
    bNoSeq_ = true;
    lNum = 10;
    lLen = 999;
    out.EqualFreq0CPSite1Codon2 = RandCod::kEqual;
  } else {
    out.EqualFreq0CPSite1Codon2 = RandCod::kCodons;
  }
  txtNumSeq = new QLineEdit(QString::number(lNum > 1000 ? 1000 : lNum));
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
  auto *frFreq = new QGroupBox("Frequencies to use");
  optFreq[0] = new QRadioButton("Use equal frequency");
  optFreq[1] = new QRadioButton("Frequencies at 3 codon sites");
  optFreq[2] = new QRadioButton("Empirical codon frequencies");
  auto *fl = new QVBoxLayout(frFreq);
  auto *group = new QButtonGroup(this);
  for (auto *o : optFreq) {
    fl->addWidget(o);
    group->addButton(o);
  }
  chkAdd = new QCheckBox("Add to existing sequences");
  txtSeed = new QLineEdit;
  txtSeed->setPlaceholderText("new");
  txtSeed->setToolTip("Type the seed shown after an earlier run to make the same sequences again");
  freq = new FreqList;
  cmdGo = new QPushButton("Generate");
  cmdCancel = new QPushButton("Cancel");
  auto *left = new QGridLayout;
  left->addWidget(new QLabel("Number of sequences: "), 0, 0);
  left->addWidget(txtNumSeq, 0, 1);
  left->addWidget(frSeqLen, 1, 0, 1, 2);
  left->addWidget(frFreq, 2, 0, 1, 2);
  left->addWidget(chkAdd, 3, 0, 1, 2);
  left->addWidget(new QLabel("Random seed:"), 4, 0);
  left->addWidget(txtSeed, 4, 1);
  auto *buttons = new QVBoxLayout;
  buttons->addWidget(cmdGo);
  buttons->addWidget(cmdCancel);
  buttons->addStretch();
  auto *h = new QHBoxLayout(this);
  h->addLayout(left);
  h->addWidget(freq);
  h->addLayout(buttons);

  std::vector<std::string> labels(p.SortedCodon.begin(), p.SortedCodon.end());
  freq->SetRows(labels, std::vector<std::string>(64));
  FillFreqList(bNoSeq_);
  if (bNoSeq_) {
    optFreq[0]->setChecked(true);
    chkAdd->setEnabled(false);
    optFreq[1]->setEnabled(false);
    optFreq[2]->setEnabled(false);
    optSameAsInput->setEnabled(false);
    optSameLen->setChecked(true);
  } else {
    optFreq[2]->setChecked(true);
    optSameAsInput->setChecked(true);
  }
  txtSeqLen->setEnabled(!optSameAsInput->isChecked());
  for (int i = 0; i < 3; ++i)
    connect(optFreq[i], &QRadioButton::clicked, this, [this, i] {
      if (i == 0) FillFreqList(true);
      if (i == 2) FillFreqList(false);
      out.EqualFreq0CPSite1Codon2 = static_cast<std::uint8_t>(i);
    });
  connect(cmdGo, &QPushButton::clicked, this, [this] { cmdGo_Click(); });
  connect(cmdCancel, &QPushButton::clicked, this, [this] {
    bDone = false;
    reject();
  });
}

void frmRandCodSeq::FillFreqList(bool bEqual) {
  std::vector<std::string> labels, values;
  for (std::size_t i = 0; i < 64; ++i) {
    labels.push_back(out.SortedCodon[i]);
    if (out.SortedCodon[i] == "---")
      values.emplace_back("---");
    else
      values.push_back(StrUtil::FormatGeneral(bEqual ? dEqual_ : std::round(out.CodFreq[i] * 10000.0) / 10000.0));
  }
  freq->SetRows(labels, values);
}

void frmRandCodSeq::cmdGo_Click() {
  if (!freq->Check()) return;
  const std::vector<std::string> rows = freq->Values();
  std::int32_t lNum = 0;
  if (const std::string why = TypedCount::Read(txtNumSeq->text().toStdString(), "number of sequences", lNum);
      !why.empty()) {
    Ui::MsgBox(why, Ui::vbOKOnly);
    return;
  }
  const bool bSame = !bNoSeq_ && optSameAsInput->isChecked();
  std::int32_t lLen = out.lSeqLen;
  if (!bSame) {
    if (const std::string why = TypedCount::Read(txtSeqLen->text().toStdString(), "length of sequences", lLen);
        !why.empty()) {
      Ui::MsgBox(why, Ui::vbOKOnly);
      return;
    }
    // Lengths taken from the buffer are checked by the command.
    if (const std::string why = TypedCount::NoRoomFor(lNum, lLen); !why.empty()) {
      Ui::MsgBox(why, Ui::vbOKOnly);
      return;
    }
  }
  std::array<double, 64> f{};
  double sum = 0;
  // The table keeps only numbers from 0 to 1, read here exactly.
  for (std::size_t i = 0; i < 64 && i < rows.size(); ++i) {
    double v = 0;
    sum += f[i] = StrUtil::ReadNumber(rows[i], v) ? v : 0.0;
  }
  if (std::fabs(sum - 1) > 0.01) {
    Ui::MsgBox("The frequencies add up to " + StrUtil::FormatNumWidth(sum, 6, 4) + " which is different from 1",
               Ui::vbOKOnly);
    return;
  }
  out.lNumSeq = lNum;
  out.lSeqLen = lLen;
  out.bSeqLenSameAsInput = bSame;
  if (out.EqualFreq0CPSite1Codon2 == RandCod::kCodons) out.CodFreq = f;
  out.bAddToExisting = chkAdd->isChecked();
  out.sSeed = txtSeed->text().toStdString();
  bDone = true;
  accept();
}
