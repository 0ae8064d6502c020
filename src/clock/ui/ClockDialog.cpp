#include "clock/ui/ClockDialog.h"

#include "platform/Random.h"
#include "platform/Ui.h"
#include "treeview/ui/frmUserTree.h"
#include "util/ErrHandler.h"
#include "util/FileUtil.h"
#include "util/StrUtil.h"
#include "util/mORVAK.h"

#include "treebuild/DistTreeDispatch.h"
#include "util/NumberField.h"
#include "util/ui/NumberBox.h"
#include "formats/ReadText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>

ClockDialog::ClockDialog(const QString &sCaption, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint) {
  setWindowTitle(sCaption);
  setModal(true);
  auto *top = new QVBoxLayout(this);

  frNucAADis = new QGroupBox("Nuc-based distances", this);
  auto *g = new QGridLayout(frNucAADis);
  lblNucAADis = new QLabel("Genetic Distance", frNucAADis);
  cboNucAADis = new QComboBox(frNucAADis);
  lblAlpha = new QLabel("Alpha parameter:", frNucAADis);
  txtAlpha = new QLineEdit("0", frNucAADis);
  g->addWidget(lblNucAADis, 0, 0);
  g->addWidget(cboNucAADis, 0, 1);
  g->addWidget(lblAlpha, 1, 0);
  g->addWidget(txtAlpha, 1, 1);
  top->addWidget(frNucAADis);

  frCodDis = new QGroupBox("Codon-based distance", this);
  auto *gc = new QGridLayout(frCodDis);
  cboCodDis = new QComboBox(frCodDis);
  gc->addWidget(new QLabel("Genetic Distance", frCodDis), 0, 0);
  gc->addWidget(cboCodDis, 0, 1);
  top->addWidget(frCodDis);
  frCodDis->setVisible(false);

  frOpt = new QGroupBox("Options", this);
  auto *go = new QGridLayout(frOpt);
  optNewTree = new QRadioButton("New tree", frOpt);
  optUserTree = new QRadioButton("Tree from tree file", frOpt);
  optNewTree->setAutoExclusive(false);
  optUserTree->setAutoExclusive(false);
  lblPower = new QLabel("Power:", frOpt);
  txtPower = new QLineEdit("0", frOpt);
  go->addWidget(optNewTree, 0, 0);
  go->addWidget(optUserTree, 0, 1);
  go->addWidget(lblPower, 1, 0);
  go->addWidget(txtPower, 1, 1);
  extra = new QVBoxLayout;
  go->addLayout(extra, 2, 0, 1, 2);
  top->addWidget(frOpt);

  chkResample = new QCheckBox("Resample (bootstrap, jackknife)", this);
  top->addWidget(chkResample);
  frResample = new QGroupBox("Resampling methods", this);
  auto *gr = new QGridLayout(frResample);
  optBootstrap = new QRadioButton("Bootstrapping", frResample);
  optJackknife = new QRadioButton("Jackknifing", frResample);
  optBootstrap->setChecked(true);
  txtNumSet = new QLineEdit("100", frResample);
  gr->addWidget(optBootstrap, 0, 0);
  gr->addWidget(optJackknife, 0, 1);
  gr->addWidget(new QLabel("Number of data sets:", frResample), 1, 0);
  gr->addWidget(txtNumSet, 1, 1);
  top->addWidget(frResample);
  frResample->setVisible(false);

  ProgressBar1 = new QProgressBar(this);
  ProgressBar2 = new QProgressBar(this);
  ProgressBar1->setTextVisible(false);
  ProgressBar2->setTextVisible(false);
  ProgressBar2->setVisible(false);
  top->addWidget(ProgressBar1);
  top->addWidget(ProgressBar2);

  auto *buttons = new QHBoxLayout;
  cmdDone = new QPushButton("Run", this);
  cmdCancel = new QPushButton("Cancel", this);
  buttons->addStretch();
  buttons->addWidget(cmdDone);
  buttons->addWidget(cmdCancel);
  top->addLayout(buttons);

  connect(cboNucAADis, &QComboBox::currentIndexChanged, this, [this] { UpdateAlpha(); });
  connect(chkResample, &QCheckBox::toggled, this,
          [this](bool b) { frResample->setVisible(b && iKind != ClockCommon::kMat); });
  connect(cmdCancel, &QPushButton::clicked, this, [this] {
    if (!bRunning_)
      iStatus = ClockCommon::kCancelled;
    reject();
  });
}

bool ClockDialog::NamesDistinct(const std::vector<std::string> &sSeqName) {
  const std::string dup = ClockCommon::FirstDuplicate(sSeqName);
  if (dup.empty())
    return true;
  Ui::MsgBox(ClockCommon::DuplicateNameMessage(dup), Ui::vbInformation);
  return false;
}

void ClockDialog::TakeData(std::int16_t kind, const std::vector<std::string> &sSeqName, std::int32_t lNumSeq,
                           const std::vector<std::vector<double>> *MatArray, const std::vector<std::string> *sSeq,
                           std::int32_t lSeqLen, int iNucPreset) {
  data.sSeqName = sSeqName;
  data.lNumSeq = lNumSeq;
  if (kind == ClockCommon::kMat && MatArray) {
    dMatArray = *MatArray;
  } else if (sSeq) {
    data.vSeqByte = *sSeq;
    data.lSeqLen = lSeqLen;
    Random::SeedFromClock();
  }
  LoadKind(kind, iNucPreset);
}

bool ClockDialog::ShowAndFinish(std::int16_t &Done0Cancel1Error2, std::string &sOutCaller,
                                std::string &sErrorCaller) {
  exec();
  Done0Cancel1Error2 = iStatus;
  if (iStatus == ClockCommon::kCancelled)
    return false;
  sOutCaller = sOut;
  sErrorCaller = sError;
  return iStatus == ClockCommon::kDone;
}

void ClockDialog::LoadKind(std::int16_t kind, int iNucPreset) {
  iKind = kind;
  const std::vector<std::string> list = ClockCommon::DistList(kind == ClockCommon::kCod ? ClockCommon::kCod : kind);
  if (kind == ClockCommon::kNuc || kind == ClockCommon::kAA) {
    frNucAADis->setTitle(kind == ClockCommon::kNuc ? "Nuc-based distance" : "AA-based distance");
    for (const std::string &s : list)
      cboNucAADis->addItem(QString::fromStdString(s));
    cboNucAADis->setCurrentIndex(kind == ClockCommon::kNuc ? iNucPreset : 0);
  } else if (kind == ClockCommon::kCod) {
    frNucAADis->setVisible(false);
    frCodDis->setVisible(true);
    for (const std::string &s : list)
      cboCodDis->addItem(QString::fromStdString(s));
    cboCodDis->setCurrentIndex(1);
  } else {
    frNucAADis->setVisible(false);
    chkResample->setVisible(false);
    frResample->setVisible(false);
    ProgressBar2->setVisible(false);
  }
  UpdateAlpha();
  adjustSize();
}

void ClockDialog::UpdateAlpha() {
  const QString s = cboNucAADis->currentText();
  const bool b = iKind == ClockCommon::kNuc && (s == "F84" || s == "TN93");
  lblAlpha->setVisible(b);
  txtAlpha->setVisible(b);
}

ClockCommon::DistChoiceData ClockDialog::DistChoice() const {
  ClockCommon::DistChoiceData d;
  d.dAlpha = dAlpha_;
  d.dKsKaWt = 0.5;
  const QComboBox *c = iKind == ClockCommon::kCod ? cboCodDis : cboNucAADis;
  d.iDist = static_cast<std::int16_t>(c->currentIndex());
  d.sDist = c->currentText().toStdString();
  return d;
}

std::int16_t ClockDialog::ResampleMethod(std::int32_t &lNumSet) {
  lNumSet = 0;
  // The alpha box, when shown, holds the gamma shape the distances use:
  // one number in its range, taken exactly, or refused in words.
  dAlpha_ = 0;
  if (iKind != ClockCommon::kMat && txtAlpha->isVisibleTo(this) &&
      !NumberBox::ReadReal(txtAlpha, "The alpha parameter (0 for no gamma)", 0, DistTree::kMaxAlpha, dAlpha_))
    return -1;
  if (iKind == ClockCommon::kMat || !chkResample->isChecked())
    return 0;
  // "1e3" is 1000 data sets; "2.5", "abc" or a count past the range is
  // refused in words, never rounded, cut to its first digits or wrapped.
  const std::string sWhy = NumberField::ReadWhole(txtNumSet->text().toStdString(), "The number of data sets", 2,
                                                  DistTree::kMaxNumResample, lNumSet);
  if (!sWhy.empty()) {
    lNumSet = 0;
    Ui::MsgBox("You have chosen to output resampling statistics, but the number of data sets is not specified in "
               "the text box. " + sWhy,
               Ui::vbInformation, "Info");
    txtNumSet->setFocus();
    txtNumSet->selectAll();
    return -1;
  }
  ProgressBar2->setVisible(true);
  return optBootstrap->isChecked() ? 1 : 2;
}

bool ClockDialog::Power(double &dPower) {
  if (!StrUtil::ReadNumber(txtPower->text().toStdString(), dPower)) {
    Ui::MsgBox("The power must be a number.", Ui::vbInformation);
    txtPower->setFocus();
    return false;
  }
  return true;
}

void ClockDialog::reject() {
  if (bRunning_) {
    bStop_ = true; // the run stops at its next step
    return;
  }
  QDialog::reject();
}

void ClockDialog::RunEngine(const std::function<bool()> &fn) {
  iStatus = ClockCommon::kError;
  bStop_ = false;
  bRunning_ = true;
  // Only Cancel answers during the run (the window is kept alive by the
  // progress bars).
  const std::vector<QWidget *> inputs{frNucAADis, frCodDis, frOpt, chkResample, frResample, cmdDone};
  for (QWidget *w : inputs)
    w->setEnabled(false);
  ErrHandler::Trap trap;
  bool ok = false, bCancelled = false;
  std::string sRefusal;
  const bool bGoOn = trap.Step([&] {
    try {
      ok = fn();
    } catch (const OrvakError &e) {
      if (e.Number == ErrHandler::errCancel) {
        bCancelled = true;
        return;
      }
      // The engines refuse data they cannot use (no calibration point,
      // distances that give no rate...) with the reason in words: it is
      // told as it is, not as an unexpected error.
      if (e.Number == ErrHandler::errInvalidArgument && !e.Description.empty() &&
          e.Description != ErrHandler::ErrDescription(e.Number)) {
        sRefusal = e.Description;
        return;
      }
      throw;
    }
  });
  bRunning_ = false;
  for (QWidget *w : inputs)
    w->setEnabled(true);
  ProgressBar1->setValue(0);
  ProgressBar2->setValue(0);
  if (bCancelled || bStop_) {
    // Whatever the run made is dropped: the caller keeps its report.
    iStatus = ClockCommon::kCancelled;
    sOut.clear();
    sError.clear();
    QDialog::reject();
    return;
  }
  if (!sRefusal.empty()) {
    // The window stays for other choices, another tree among them; closed,
    // it leaves the caller's report as it was.
    iStatus = ClockCommon::kCancelled;
    sOut.clear();
    sError.clear();
    SetTreeOptionsEnabled(true);
    Ui::MsgBox(sRefusal, Ui::vbInformation);
    return;
  }
  if (!bGoOn)
    return; // Abort: the window stays open with status 2
  iStatus = ok ? ClockCommon::kDone : ClockCommon::kError;
  accept();
}

void ClockDialog::Guarded(const std::function<void()> &fn) {
  ErrHandler::Trap trap;
  trap.Step(fn);
}

void ClockDialog::SetTreeOptionsEnabled(bool b) {
  optNewTree->setEnabled(b);
  optUserTree->setEnabled(b);
}

ClockDialogFiles::TreeFile ClockDialogFiles::AskTreeFile() {
  const std::string path =
      FileUtil::GetFileNameDlg("Open tree file", "dnd,tre,mrc,nhm", 1, mORVAK::objIni().GetDefaultOpenDir(), "");
  if (path.find_first_not_of(' ') == std::string::npos)
    return {};
  return {path, std::string(ReadText::Trim(FileUtil::GetFileText(path)))};
}

bool ClockDialogFiles::EditTreePair(std::string sTree, const std::vector<std::string> &sNames, std::string &sPair) {
  bool bRooted = false;
  std::string sOut;
  if (!frmUserTree::DrawUserTree(sTree, sOut, true, true, bRooted, false, false))
    return false;
  ClockCommon::CodeNames(sOut, sNames);
  sPair = sOut;
  return true;
}
