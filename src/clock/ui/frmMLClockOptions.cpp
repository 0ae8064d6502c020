#include "clock/ui/frmMLClockOptions.h"

#include "clock/ClockCommon.h"
#include "clock/ui/ClockDialog.h"
#include "distance/mMLComposite.h"
#include "likelihood/GammaShape.h"
#include "alignment/ui/AlignProgress.h"
#include "platform/Ui.h"
#include "platform/qt/QtProgress.h"
#include "util/CancelProgress.h"
#include "util/ErrHandler.h"
#include "util/StrUtil.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

bool frmMLClockOptions::TestClock(const std::vector<std::string> &sSeq, const std::vector<std::string> &sSeqName,
                                  std::int32_t lNumSeq, std::int32_t lSeqLen, std::string &sOut, std::string &sErr) {
  if (!ClockDialog::NamesDistinct(sSeqName))
    return false;
  // Sequences that give nothing to test are told before a tree is asked
  // for.
  std::vector<std::string> used(sSeq.begin(), sSeq.begin() + lNumSeq);
  std::int32_t lUsed = lSeqLen;
  ClockLRT::KeepUnambiguousColumns(used, lUsed);
  if (const std::string why = ClockLRT::NothingToTest(used); !why.empty()) {
    Ui::MsgBox(why, Ui::vbInformation);
    return false;
  }
  frmMLClockOptions w;
  std::vector<std::string> seq(sSeq.begin(), sSeq.begin() + lNumSeq), name(sSeqName.begin(), sSeqName.begin() + lNumSeq);
  // The starting ratio is estimated before the dialog shows: a long
  // estimate gets a small window of its own whose Cancel ends the command.
  try {
    AlignProgress opening("Preparing the sequences. Please wait ......", nullptr, "Test molecular clock");
    CancelOnValue stop(opening);
    w.Load(seq, name, lSeqLen, &stop);
  } catch (const OrvakError &e) {
    if (e.Number != ErrHandler::errCancel) throw;
    return false;
  }
  w.exec();
  if (w.bDone) {
    sOut = w.sReport;
    return true;
  }
  sErr = w.sRunErr;
  return false;
}

frmMLClockOptions::frmMLClockOptions(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint) {
  setWindowTitle("Test molecular clock");
  setModal(true);
  auto *top = new QVBoxLayout(this);
  top->addWidget(new QLabel("Substitution Model", this));
  cboModel = new QComboBox(this);
  for (const std::string &m : ClockLRT::ModelList())
    cboModel->addItem(QString::fromStdString(m));
  cboModel->setCurrentIndex(ClockLRT::kDefaultModel);
  top->addWidget(cboModel);
  auto *fr = new QGroupBox(this);
  auto *lt = new QHBoxLayout(fr);
  optNewTree = new QRadioButton("New tree", fr);
  optUserTree = new QRadioButton("Tree from tree file", fr);
  optNewTree->setAutoExclusive(false);
  optUserTree->setAutoExclusive(false);
  lt->addWidget(optNewTree);
  lt->addWidget(optUserTree);
  top->addWidget(fr);
  chkVarRate = new QCheckBox("Variable rates over sites", this);
  chkVarRate->setEnabled(false);
  top->addWidget(chkVarRate);
  auto *la = new QHBoxLayout;
  chkFixAlpha = new QCheckBox("Fix alpha at", this);
  chkFixAlpha->setChecked(true);
  txtAlpha = new QLineEdit("0", this);
  txtAlpha->setAlignment(Qt::AlignRight);
  chkFixAlpha->setVisible(false);
  txtAlpha->setVisible(false);
  la->addWidget(chkFixAlpha);
  la->addWidget(txtAlpha);
  top->addLayout(la);
  lblInfo = new QLabel("Ready.", this);
  top->addWidget(lblInfo);
  ProgressBar1 = new QProgressBar(this);
  ProgressBar1->setTextVisible(false);
  top->addWidget(ProgressBar1);
  cmdGo = new QPushButton("Go!", this);
  top->addWidget(cmdGo);
  connect(optNewTree, &QRadioButton::clicked, this, [this] { optNewTree_Click(); });
  connect(optUserTree, &QRadioButton::clicked, this, [this] {
    ErrHandler::Trap t;
    t.Step([this] { optUserTree_Click(ClockDialogFiles::AskTreeFile()); });
  });
  connect(chkVarRate, &QCheckBox::clicked, this, [this] {
    ErrHandler::Trap t;
    t.Step([this] { chkVarRate_Click(); });
  });
  connect(cmdGo, &QPushButton::clicked, this, [this] {
    ErrHandler::Trap t;
    t.Step([this] { cmdGo_Click(); });
  });
}

void frmMLClockOptions::Load(const std::vector<std::string> &sSeq, const std::vector<std::string> &sSeqName,
                             std::int32_t lSeqLen, Progress *progress) {
  sSeqWork = sSeq;
  sNameWork = sSeqName;
  lSeqLenWork = lSeqLen;
  sCodeName.clear();
  for (std::size_t i = 0; i < sSeq.size(); ++i)
    sCodeName.push_back(ClockCommon::sOTUPrefix + std::to_string(i));
  ClockLRT::KeepUnambiguousColumns(sSeqWork, lSeqLenWork);
  dTTR = 2;
  if (sSeqWork.size() >= 2 && lSeqLenWork > 0) {
    std::vector<double> D, param;
    std::string sOut;
    std::int32_t lNoOverlap = 0;
    try {
      if (mMLComposite::GetMLCompositeDist(sSeqWork, static_cast<std::int32_t>(sSeqWork.size()), lSeqLenWork, 0, D, true,
                                           sOut, progress, 100, 100, &param, lNoOverlap, false) &&
          !param.empty() && param[0] > 0)
        dTTR = param[0];
    } catch (const OrvakError &e) {
      if (e.Number == ErrHandler::errCancel) throw; // the user stopped the opening
      dTTR = 2;
    }
  }
}

void frmMLClockOptions::reject() {
  if (run_.StopInstead()) return;
  QDialog::reject();
}

void frmMLClockOptions::TakePair(std::string sTree) {
  std::string sPair;
  if (!ClockDialogFiles::EditTreePair(std::move(sTree), sNameWork, sPair)) {
    optNewTree->setChecked(false);
    optUserTree->setChecked(false);
    return;
  }
  std::string sUnrooted, sRooted;
  if (!ClockCommon::SplitTreePair(sPair, sUnrooted, sRooted)) {
    Ui::MsgBox("The tree editor returned no rooted tree.", Ui::vbInformation);
    return;
  }
  sTreePair = sUnrooted + "\r\n" + sRooted;
  optNewTree->setEnabled(false);
  optUserTree->setEnabled(false);
  chkVarRate->setEnabled(true);
}

void frmMLClockOptions::optNewTree_Click() {
  optUserTree->setChecked(false);
  TakePair(ClockCommon::StarTree(sNameWork));
}

void frmMLClockOptions::optUserTree_Click(const ClockDialogFiles::TreeFile &f) {
  const std::string &sFileText = f.sText;
  optNewTree->setChecked(false);
  std::string sTree, sMsg;
  bool bMulti = false;
  if (sFileText.empty() || !ClockCommon::TreeFromFileText(sFileText, f.sPath, sNameWork, sTree, bMulti, sMsg)) {
    if (!sMsg.empty())
      Ui::MsgBox(sMsg, Ui::vbInformation);
    optUserTree->setChecked(false);
    return;
  }
  TakePair(sTree);
}

void frmMLClockOptions::chkVarRate_Click() {
  const bool on = chkVarRate->isChecked();
  chkFixAlpha->setVisible(on);
  txtAlpha->setVisible(on);
  if (!on)
    return;
  if (dGammaAlpha == 0) {
    lblInfo->setText("Building a tree for estimating alpha. Please wait ......");
    QApplication::processEvents();
    std::string sUnrooted, sRooted, sErr;
    ClockCommon::SplitTreePair(sTreePair, sUnrooted, sRooted);
    std::vector<double> D;
    double a = 0, ttr = dTTR;
    bool bOk = false;
    {
      DialogRun::Scope running(run_, cmdGo);
      QtProgress pb(ProgressBar1, run_.Flag());
      // baseml's reconstruction hears Cancel too.
      bOk = mMLComposite::EstimateGammaAlpha(sSeqWork, sCodeName, static_cast<std::int32_t>(sSeqWork.size()),
                                             lSeqLenWork, ttr, true, sUnrooted, false, D, a, &pb, sErr,
                                             mMLComposite::CancellableRunner(&pb));
    }
    lblInfo->setText("Ready.");
    // Cancelled in the middle: no alpha, the dialog closes as cancelled.
    if (run_.Stopped()) {
      chkVarRate->setChecked(false);
      QDialog::reject();
      return;
    }
    if (bOk)
      dGammaAlpha = a;
    else if (!sErr.empty())
      Ui::MsgBox("Alpha could not be estimated: " + sErr, Ui::vbInformation);
  }
  txtAlpha->setText(QString::fromStdString(StrUtil::FormatDecimals(dGammaAlpha, 4)));
}

void frmMLClockOptions::cmdGo_Click() {
  std::string s = sTreePair;
  if (s.find_first_not_of(" \r\n") == std::string::npos) {
    Ui::MsgBox("You should select 'New tree' or 'Tree from tree file' to generate a rooted tree (the unrooted tree is "
               "automatically generated by derooting the rooted tree).",
               Ui::vbInformation);
    return;
  }
  ClockLRT::Request r;
  r.sSeq = sSeqWork;
  r.sName = sNameWork;
  r.iModel = cboModel->currentIndex();
  r.sModel = cboModel->currentText().toStdString();
  r.dRatio = dTTR;
  r.sTreePair = sTreePair;
  if (chkVarRate->isChecked()) {
    r.iFixAlpha = chkFixAlpha->isChecked() ? 1 : 0;
    if (!StrUtil::ReadNumber(txtAlpha->text().toStdString(), r.dAlpha)) {
      Ui::MsgBox("The alpha parameter must be a number.", Ui::vbInformation);
      txtAlpha->setFocus();
      return;
    }
  }
  if (r.dAlpha < 0) {
    Ui::MsgBox("The alpha parameter in a gamma distribution cannot be negative.", Ui::vbInformation);
    txtAlpha->setFocus();
    return;
  }
  lblInfo->setText("Running...");
  QApplication::processEvents();
  {
    DialogRun::Scope running(run_, cmdGo);
    QtProgress pb(ProgressBar1, run_.Flag());
    r.progress = &pb;
    try {
      bDone = ClockLRT::DoClockLRT(r, sReport, sRunErr);
    } catch (const OrvakError &e) {
      if (e.Number != ErrHandler::errCancel) throw;
    }
  }
  lblInfo->setText("Ready.");
  // Cancelled in the middle: no report, the dialog closes as cancelled.
  if (run_.Stopped()) {
    bDone = false;
    sReport.clear();
    sRunErr.clear();
    QDialog::reject();
    return;
  }
  accept();
}
