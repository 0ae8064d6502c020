#include "motifs/ui/frmGibbsSampler.h"

#include "platform/Random.h"
#include "platform/Ui.h"
#include "util/StrUtil.h"
#include "util/ui/NumberBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>
#include <limits>

bool frmGibbsSampler::GetGibbsParam(bool bIsAA, GibbsSampler::Options &opt, std::int32_t &lMinSeqLen) {
  frmGibbsSampler dlg(bIsAA);
  dlg.exec();
  if (!dlg.bDone) return false;
  const bool bSampler = opt.bMotifSampler;
  const int cut = opt.CutOff;
  opt = dlg.opt;
  if (!dlg.chkMotifSampler->isChecked()) {
    opt.bMotifSampler = bSampler;
    opt.CutOff = cut;
  }
  lMinSeqLen = dlg.lMinSeqLen;
  return true;
}

frmGibbsSampler::frmGibbsSampler(bool bIsAAIn, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      bIsAA(bIsAAIn) {
  setObjectName("frmGibbsSampler");
  setWindowTitle("Gibbs sampler");
  setModal(true);
  auto box = [this](const char *name, const char *text) {
    auto *e = new QLineEdit(text, this);
    e->setObjectName(name);
    e->setAlignment(Qt::AlignRight);
    return e;
  };
  txtMotifWidth = box("txtMotifWidth", "7");
  txtMaxGlobal = box("txtMaxGlobal", "100");
  txtMaxLocal = box("txtMaxLocal", "100");
  txtPseudoPercent = box("txtPseudoPercent", "0.0001");
  txtMinLen = box("txtMinLen", "7");
  txtInitialMotif = new QLineEdit(this);
  txtInitialMotif->setObjectName("txtInitialMotif");
  txtSeed = box("txtSeed", "");
  txtSeed->setPlaceholderText("new");
  chkAlpha = new QCheckBox("Specify alpha", this);
  chkMotifSampler = new QCheckBox("Motif sampler", this);
  lblCutoff = new QLabel("Cutoff PWMS", this);
  cboCutoff = new QComboBox(this);
  cboCutoff->setObjectName("cboCutoff");
  // Form_Load: the six cut-offs, the first chosen.
  cboCutoff->addItems({"10", "15", "20", "Mean PWMS", "Max(10,99%LM)", "Max(10,95%LM)"});
  cboCutoff->setCurrentIndex(0);
  lblCutoff->setVisible(false);
  cboCutoff->setVisible(false);
  auto *frOption = new QGroupBox(this);
  auto *g = new QGridLayout(frOption);
  int row = 0;
  auto add = [&](QWidget *l, QWidget *e) {
    g->addWidget(l, row, 0);
    g->addWidget(e, row, 1);
    ++row;
  };
  add(new QLabel("Motif width", frOption), txtMotifWidth);
  add(new QLabel("Maximum random initiation", frOption), txtMaxGlobal);
  add(new QLabel("Maximum local iteration", frOption), txtMaxLocal);
  add(chkAlpha, txtPseudoPercent);
  // The weight is read only when it is asked for: its box follows the tick.
  txtPseudoPercent->setEnabled(chkAlpha->isChecked());
  connect(chkAlpha, &QCheckBox::toggled, txtPseudoPercent, &QWidget::setEnabled);
  g->addWidget(chkMotifSampler, row++, 0);
  add(lblCutoff, cboCutoff);
  add(new QLabel("Minimum sequence length:", frOption), txtMinLen);
  add(new QLabel("Initial motif (optional):", frOption), txtInitialMotif);
  add(new QLabel("Random number seed (empty for a new one):", frOption), txtSeed);
  cmdCancel = new QPushButton("Cancel", this);
  cmdRun = new QPushButton("Run", this);
  cmdRun->setDefault(true);
  auto *buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cmdCancel);
  buttons->addWidget(cmdRun);
  auto *outer = new QVBoxLayout(this);
  outer->addWidget(frOption);
  outer->addLayout(buttons);
  connect(chkMotifSampler, &QCheckBox::toggled, this, [this] { chkMotifSampler_Click(); });
  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(cmdRun, &QPushButton::clicked, this, [this] { cmdRun_Click(); });
}

void frmGibbsSampler::chkMotifSampler_Click() {
  const bool b = chkMotifSampler->isChecked();
  lblCutoff->setVisible(b);
  cboCutoff->setVisible(b);
}

void frmGibbsSampler::cmdRun_Click() {
  const std::string sMotif = txtInitialMotif->text().trimmed().toStdString();
  // Every count is read as typed: a whole number in its range, or refused
  // in words with the dialog left open.
  std::int32_t W = 0, lGlobal = 0, lLocal = 0;
  if (!NumberBox::ReadWhole(txtMotifWidth, "The motif width", 2, 10000, W)) return;
  if (!sMotif.empty() && static_cast<std::int64_t>(sMotif.size()) != W) {
    Ui::MsgBox("The initial motif length is not the same as the specified motif width", Ui::vbOKOnly);
    return;
  }
  if (!NumberBox::ReadWhole(txtMaxGlobal, "The maximum number of random initiations", 1, 1000000, lGlobal)) return;
  if (!NumberBox::ReadWhole(txtMaxLocal, "The maximum number of local iterations", 1, 1000000, lLocal)) return;
  GibbsSampler::Options o;
  o.lMotifWidth = W;
  o.lMaxGlobalIter = lGlobal;
  o.lMaxLocalIter = lLocal;
  o.bUseAlpha = chkAlpha->isChecked();
  double a = 0;
  const bool bNumber = StrUtil::ReadNumber(txtPseudoPercent->text().trimmed().toStdString(), a) && std::isfinite(a);
  // The pseudocounts are alpha times the letter counts: a weight of 0
  // leaves log 0 in the weights, a negative one frequencies below 0.
  if (o.bUseAlpha && !(bNumber && a > 0)) {
    Ui::MsgBox("The pseudocount weight (alpha) must be a number greater than 0.", Ui::vbInformation);
    txtPseudoPercent->setFocus();
    return;
  }
  o.PseudoCountAlpha = a;
  o.bMotifSampler = chkMotifSampler->isChecked();
  if (o.bMotifSampler) o.CutOff = cboCutoff->currentIndex() < 0 ? 0 : cboCutoff->currentIndex();
  o.sCode = bIsAA ? "ARNDCQEGHILKMFPSTWYV" : "ACGU";
  std::int32_t lMin = 0;
  if (!NumberBox::ReadWhole(txtMinLen, "The minimum sequence length", 0, std::numeric_limits<std::int32_t>::max(),
                            lMin))
    return;
  if (lMin < W) {
    Ui::MsgBox("Minimum sequence length needs to be at least as long as the motif width, which you have set to " +
                   std::to_string(W),
               Ui::vbInformation);
    txtMinLen->setFocus();
    return;
  }
  // Initial motifs are compared letter by letter with the sequences, which
  // hold upper-case letters only.
  std::string up = sMotif;
  for (char &c : up)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  o.sInitialMotif = up;
  o.Seed = Random::SeedFromText(txtSeed->text().toStdString());
  opt = o;
  lMinSeqLen = lMin;
  bDone = true;
  accept();
}
