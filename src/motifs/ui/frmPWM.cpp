#include "motifs/ui/frmPWM.h"

#include "platform/Ui.h"
#include "platform/qt/QtProgress.h"
#include "util/CancelProgress.h"
#include "util/ErrHandler.h"
#include "util/FileUtil.h"
#include "util/StrUtil.h"
#include "util/ui/NumberBox.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>
#include <optional>

bool frmPWM::DoPWM(const std::vector<std::string> &sSeq, const std::vector<std::string> &sName, std::int32_t lNumSeq,
                   std::int32_t lSeqLen, bool bIsAA, std::string &sOut) {
  frmPWM dlg(0, bIsAA);
  dlg.sSeq = sSeq;
  dlg.sName = sName;
  dlg.lNumSeq = lNumSeq;
  dlg.lSeqLen = lSeqLen;
  dlg.exec();
  if (!dlg.bDone)
    return false;
  sOut = std::move(dlg.sOut);
  return true;
}

bool frmPWM::DoPWM_Table(const std::string &sFileName, std::string &sOut) {
  std::optional<OrvakError> err;
  const std::string text = FileUtil::GetFileText(sFileName, &err);
  if (err) {
    Ui::MsgBox("The file " + sFileName + " cannot be read.", Ui::vbInformation);
    return false;
  }
  PWM::TableFile t;
  if (!PWM::ReadTableText(text, t))
    return false;
  frmPWM dlg(t.InputKind, t.bIsAA);
  dlg.table = std::move(t);
  dlg.exec();
  if (!dlg.bDone)
    return false;
  sOut = std::move(dlg.sOut);
  return true;
}

frmPWM::frmPWM(int bytInputKind, bool bIsAA, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      bytInputKind_(bytInputKind), bIsAA_(bIsAA), sCode_(bIsAA ? PWM::kAACode : PWM::kNucCode) {
  setObjectName("frmPWM");
  setWindowTitle("Position Weight Matrix");
  setModal(true);

  auto *frBackgroundP = new QGroupBox("Background frequencies", this);
  optUser = new QRadioButton("User specify", frBackgroundP);
  optEqualFreq = new QRadioButton("Equal frequencies", frBackgroundP);
  optFromInSeq = new QRadioButton("From input sequences", frBackgroundP);
  optFromInSeq->setChecked(true);
  QString letters;
  for (char c : sCode_)
    letters += QString(QChar(c)) + "\n";
  lblCode = new QLabel(letters.trimmed(), frBackgroundP);
  txtBackgroundP = new QPlainTextEdit(frBackgroundP);
  txtBackgroundP->setObjectName("txtBackgroundP");
  const int h = lblCode->sizeHint().height() + 2 * txtBackgroundP->frameWidth() + 8;
  txtBackgroundP->setFixedHeight(h);
  txtBackgroundP->setFixedWidth(120);
  lblCode->hide();
  txtBackgroundP->hide();
  auto *bgOpts = new QVBoxLayout;
  bgOpts->addWidget(optUser);
  bgOpts->addWidget(optEqualFreq);
  bgOpts->addWidget(optFromInSeq);
  bgOpts->addStretch(1);
  auto *bgLay = new QHBoxLayout(frBackgroundP);
  bgLay->addLayout(bgOpts);
  bgLay->addWidget(lblCode, 0, Qt::AlignTop);
  bgLay->addWidget(txtBackgroundP, 0, Qt::AlignTop);

  chkDoublet = new QCheckBox("Use neighboring doublet", this);
  chkEvalSig = new QCheckBox("Evaluating significance", this);
  lblResample = new QLabel("Number of resamples:", this);
  txtNumResample = new QLineEdit("5000", this);
  txtNumResample->setObjectName("txtNumResample");
  txtNumResample->setAlignment(Qt::AlignRight);
  txtNumResample->setMaximumWidth(90);
  chkIncludeIC = new QCheckBox("Include information content", this);
  chkIncludeIC->setChecked(true);
  chkScoreAnother = new QCheckBox("Use the resulting PWM to score another set of sequences", this);
  frNewSeq = new QFrame(this);
  optLongSeq = new QRadioButton("Gene sequences to scan for candidate motif", frNewSeq);
  optSameLength = new QRadioButton("Sequences of same length as training sequences", frNewSeq);
  optLongSeq->setChecked(true);
  auto *nsLay = new QVBoxLayout(frNewSeq);
  nsLay->setContentsMargins(20, 0, 0, 0);
  nsLay->addWidget(optLongSeq);
  nsLay->addWidget(optSameLength);
  chkDetailed = new QCheckBox("Detailed output (not recommended for >100 sequences)", this);
  frNewSeq->hide();
  chkDetailed->hide();

  ProgressBar1 = new QProgressBar(this);
  ProgressBar1->setTextVisible(false);
  cmdRun = new QPushButton("Run", this);
  cmdCancel = new QPushButton("Cancel", this);
  cmdRun->setDefault(true);

  auto *resLay = new QHBoxLayout;
  // The count of resamples is read only when significance is asked for:
  // its box follows the tick.
  txtNumResample->setEnabled(chkEvalSig->isChecked());
  connect(chkEvalSig, &QCheckBox::toggled, txtNumResample, &QWidget::setEnabled);
  resLay->addWidget(chkEvalSig);
  resLay->addSpacing(16);
  resLay->addWidget(lblResample);
  resLay->addWidget(txtNumResample);
  resLay->addStretch(1);
  auto *buttons = new QHBoxLayout;
  buttons->addWidget(ProgressBar1, 1);
  buttons->addWidget(cmdRun);
  buttons->addWidget(cmdCancel);
  auto *outer = new QVBoxLayout(this);
  outer->addWidget(frBackgroundP);
  outer->addWidget(chkDoublet);
  outer->addLayout(resLay);
  outer->addWidget(chkIncludeIC);
  outer->addWidget(chkScoreAnother);
  outer->addWidget(frNewSeq);
  outer->addWidget(chkDetailed);
  outer->addLayout(buttons);

  if (bytInputKind_ >= 1)
    chkDoublet->hide();
  if (bytInputKind_ == 2) {
    chkEvalSig->hide();
    lblResample->hide();
    txtNumResample->hide();
    chkIncludeIC->hide();
  }
  connect(optUser, &QRadioButton::toggled, this, [this](bool on) {
    lblCode->setVisible(on);
    txtBackgroundP->setVisible(on);
    if (on)
      txtBackgroundP->setFocus();
  });
  connect(optLongSeq, &QRadioButton::toggled, this, [this](bool on) {
    chkDetailed->setVisible(on && chkScoreAnother->isChecked());
    if (!on)
      chkDetailed->setChecked(false);
  });
  connect(chkDoublet, &QCheckBox::toggled, this, [this] { SyncScanOptions(); });
  connect(chkScoreAnother, &QCheckBox::toggled, this, [this] { SyncScanOptions(); });
  connect(cmdCancel, &QPushButton::clicked, this, [this] {
    bDone = false;
    reject();
  });
  connect(cmdRun, &QPushButton::clicked, this, [this] { cmdRun_Click(); });
}

void frmPWM::SyncScanOptions() {
  if (chkDoublet->isChecked()) {
    chkScoreAnother->setChecked(false);
    chkScoreAnother->hide();
    frNewSeq->hide();
    chkDetailed->setChecked(false);
    chkDetailed->hide();
    return;
  }
  chkScoreAnother->setVisible(true);
  const bool on = chkScoreAnother->isChecked();
  frNewSeq->setVisible(on);
  chkDetailed->setVisible(on && optLongSeq->isChecked());
  if (!on)
    chkDetailed->setChecked(false);
}

void frmPWM::reject() {
  if (run_.StopInstead()) return;
  QDialog::reject();
}

void frmPWM::cmdRun_Click() {
  const std::int32_t n = static_cast<std::int32_t>(sCode_.size());
  PWM::Options opt;
  opt.bSameLength = optSameLength->isChecked();
  opt.bDetailed = chkDetailed->isChecked();
  if (optFromInSeq->isChecked()) {
    opt.BgOption = 1;
  } else if (optEqualFreq->isChecked()) {
    opt.BgOption = 2;
    opt.BgFreq.assign(static_cast<std::size_t>(n), 1.0 / n);
  } else {
    opt.BgOption = 3;
    if (!PWM::ParseUserBackground(txtBackgroundP->toPlainText().toStdString(), n, opt.BgFreq)) {
      txtBackgroundP->setFocus();
      return;
    }
  }
  opt.bScoreAnother = chkScoreAnother->isChecked();
  if (bytInputKind_ != 2 && chkEvalSig->isChecked()) {
    std::int32_t lResample = 0;
    if (!NumberBox::ReadWhole(txtNumResample, "The number of resamples", 2, 100000000, lResample)) return;
    opt.bEvalSig = true;
    opt.lNumResample = lResample;
  }
  opt.bDoublet = bytInputKind_ == 0 && chkDoublet->isChecked();
  if (opt.bDoublet)
    opt.bScoreAnother = false;
  std::optional<DialogRun::Scope> running(std::in_place, run_, cmdRun);
  QtProgress bar(ProgressBar1, run_.Flag());
  CancelOnValue progress(bar);
  std::string out;
  bool ok = false;
  // A fault inside the analysis goes to the error dialog; Abort or Ignore
  // leave the dialog open without a report (a failed analysis is never
  // handed back as a result).
  bool bRan = false;
  ErrHandler::Trap trap;
  trap.Step([&] {
    if (bytInputKind_ == 0)
      ok = PWM::PWMFromSeq(sSeq, sName, lNumSeq, lSeqLen, sCode_, opt, &progress, out);
    else if (bytInputKind_ == 1)
      ok = PWM::PWMFromCountTable(table.Table, table.N, table.L, sCode_, opt, &progress, out);
    else
      ok = PWM::PWMFromFreqTable(table.Table, table.L, sCode_, opt, 0.0001, &progress, out);
    bRan = true;
  });
  running.reset();
  // Stopped in the middle: nothing of the run is kept or shown.
  if (run_.Stopped()) {
    QDialog::reject();
    return;
  }
  if (!bRan)
    return;
  if (ok) {
    sOut = std::move(out);
    sSeq.clear();
    sName.clear();
    table = {};
    bDone = true;
    accept();
  } else {
    reject();
  }
}
