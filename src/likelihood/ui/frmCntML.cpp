#include "likelihood/ui/frmCntML.h"

#include "util/ui/NumberBox.h"
#include "platform/Ui.h"
#include "seqdata/ShellPort.h"
#include "util/FileUtil.h"
#include "util/mORVAK.h"
#include "platform/qt/QtProgress.h"
#include "trees/TreePlotPort.h"
#include "util/ErrHandler.h"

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
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>
#include <optional>

frmCntML::frmCntML(ContCharInput::ContCharData d, bool bAlleleFreq, QWidget *parent)
    : QDialog(parent), d_(std::move(d)) {
  setWindowTitle("ContML Options");
  auto *top = new QVBoxLayout(this);

  auto *fr1 = new QGroupBox("Resampling methods");
  auto *l1 = new QHBoxLayout(fr1);
  chkResample = new QCheckBox("&Resample");
  optBootStrap = new QRadioButton("&Bootstrap");
  optJackKnife = new QRadioButton("&JackKnife");
  optBootStrap->setChecked(true);
  lblNumofDatasets_ = new QLabel("&Number of data sets:");
  txtNumofDatasets = new QLineEdit("100");
  lblNumofDatasets_->setBuddy(txtNumofDatasets);
  for (QWidget *w : {static_cast<QWidget *>(chkResample), static_cast<QWidget *>(optBootStrap),
                     static_cast<QWidget *>(optJackKnife), static_cast<QWidget *>(lblNumofDatasets_),
                     static_cast<QWidget *>(txtNumofDatasets)})
    l1->addWidget(w);
  top->addWidget(fr1);

  auto *fr2 = new QGroupBox("Choose Out Group Root ");
  auto *l2 = new QHBoxLayout(fr2);
  chkOutGroup = new QCheckBox("&OutGroup Root .");
  cboOutGroup = new QComboBox;
  auto *lblOG = new QLabel("Choose OutGrou&p:");
  lblOG->setBuddy(cboOutGroup);
  l2->addWidget(chkOutGroup);
  l2->addWidget(lblOG);
  l2->addWidget(cboOutGroup, 1);
  top->addWidget(fr2);

  auto *fr3 = new QGroupBox("Input format settings");
  auto *l3 = new QVBoxLayout(fr3);
  optGeneFreq = new QRadioButton("Gene &Frequencies mode.");
  optContChar = new QRadioButton("&Continuous characters mode.");
  chkAll = new QCheckBox(" Input file has &All alleles at each locus.");
  l3->addWidget(optGeneFreq);
  l3->addWidget(optContChar);
  l3->addWidget(chkAll);
  top->addWidget(fr3);

  auto *fr4 = new QGroupBox("User tree settings");
  auto *l4 = new QVBoxLayout(fr4);
  optSearch = new QRadioButton("&Search for best tree.");
  optUserTrees = new QRadioButton("&Use user trees in input.");
  optSearch->setChecked(true);
  chkGlobal = new QCheckBox("&Global rearrangements.");
  chkRandum = new QCheckBox("&Randomize input order of species.");
  lblJumble_ = new QLabel("&Jumble times:");
  vscJumbleTimes = new QSpinBox;
  vscJumbleTimes->setRange(1, 10);
  lblJumble_->setBuddy(vscJumbleTimes);
  chkUserTreeLength = new QCheckBox("Use &Lengths from user trees.");
  auto *jl = new QHBoxLayout;
  jl->addWidget(lblJumble_);
  jl->addWidget(vscJumbleTimes);
  jl->addStretch();
  for (QWidget *w : {static_cast<QWidget *>(optSearch), static_cast<QWidget *>(optUserTrees),
                     static_cast<QWidget *>(chkGlobal), static_cast<QWidget *>(chkRandum)})
    l4->addWidget(w);
  l4->addLayout(jl);
  l4->addWidget(chkUserTreeLength);
  top->addWidget(fr4);

  ProgressBar1_ = new QProgressBar;
  top->addWidget(ProgressBar1_);
  auto *bl = new QHBoxLayout;
  bl->addStretch();
  cmdGo = new QPushButton("Run");
  cmdCancel = new QPushButton("&Cancel !");
  bl->addWidget(cmdGo);
  bl->addWidget(cmdCancel);
  top->addLayout(bl);

  // The layout check preselects the mode; the command that opened the
  // window allows only its own.
  const bool bCont = ContCharInput::IsContCharLayout(d_) == 1;
  (bCont ? optContChar : optGeneFreq)->setChecked(true);
  optGeneFreq->setEnabled(bAlleleFreq);
  optContChar->setEnabled(!bAlleleFreq);
  if (bAlleleFreq) optGeneFreq->setChecked(true);
  else optContChar->setChecked(true);
  FillNames();

  for (QAbstractButton *b :
       {static_cast<QAbstractButton *>(chkResample), static_cast<QAbstractButton *>(chkOutGroup),
        static_cast<QAbstractButton *>(optSearch), static_cast<QAbstractButton *>(optUserTrees),
        static_cast<QAbstractButton *>(chkRandum)})
    connect(b, &QAbstractButton::toggled, this, [this] { Update(); });
  connect(optContChar, &QRadioButton::toggled, this, [this] {
    FillNames();
    Update();
  });
  connect(cmdGo, &QPushButton::clicked, this, [this] { cmdGo_Click(); });
  connect(cmdCancel, &QPushButton::clicked, this, [this] { reject(); });
  Update();
}

void frmCntML::FillNames() {
  d_.iContChar = optContChar->isChecked() ? 1 : 0;
  const std::string sMsg = ContCharInput::FillSpeciesNames(d_);
  if (!sMsg.empty()) Ui::MsgBox(sMsg, Ui::vbInformation, "ContML Options");
  cboOutGroup->clear();
  for (const auto &s : d_.outgroupList) cboOutGroup->addItem(QString::fromStdString(s));
}

void frmCntML::Update() {
  const bool bRes = chkResample->isChecked();
  for (QWidget *w : {static_cast<QWidget *>(optBootStrap), static_cast<QWidget *>(optJackKnife),
                     static_cast<QWidget *>(lblNumofDatasets_), static_cast<QWidget *>(txtNumofDatasets)})
    w->setVisible(bRes);
  cboOutGroup->setEnabled(chkOutGroup->isChecked());
  chkAll->setEnabled(optGeneFreq->isChecked());
  const bool bSearch = optSearch->isChecked();
  chkGlobal->setEnabled(bSearch);
  chkRandum->setEnabled(bSearch);
  if (!bSearch) chkRandum->setChecked(false);
  chkUserTreeLength->setEnabled(!bSearch);
  lblJumble_->setVisible(chkRandum->isChecked());
  vscJumbleTimes->setVisible(chkRandum->isChecked());
  if (!chkRandum->isChecked()) vscJumbleTimes->setValue(1);
}

void frmCntML::cmdGo_Click() {
  ContmlRun::Options o;
  o.bResample = chkResample->isChecked();
  o.bBootstrap = optBootStrap->isChecked();
  // A resampling run takes its count exactly: a text that is no whole
  // number from 2 to 100000 (once "abc" ran without resampling and 2.5 was
  // rounded) is refused in words and the window stays open.
  if (o.bResample &&
      !NumberBox::ReadWhole(txtNumofDatasets, "The number of data sets", std::int32_t{2}, std::int32_t{100000},
                            o.lNumDataSets))
    return;
  o.lOutGroup = cboOutGroup->currentIndex() + 1;
  o.bUserTree = optUserTrees->isChecked();
  o.bUseTreeLen = chkUserTreeLength->isChecked();
  o.bGlobal = chkGlobal->isChecked();
  o.bRandomize = chkRandum->isChecked();
  o.lJumble = vscJumbleTimes->value();
  d_.iContChar = optContChar->isChecked() ? 1 : 0;
  d_.iAllAlleles = chkAll->isChecked() ? 1 : 0;
  d_.iUserTree = o.bUserTree ? 1 : 0;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  ContmlRun::Result r;
  {
    DialogRun::Scope running(run_, cmdGo);
    try {
      ContCharInput::ReadInputData(d_);
      QtProgress progress(ProgressBar1_, run_.Flag());
      r = ContmlRun::Run(d_, o, &progress);
    } catch (const std::exception &e) {
      r.bOK = false;
      r.sError = e.what();
    }
  }
  QApplication::restoreOverrideCursor();
  // Cancelled in the middle: no report, no tree, nothing said.
  if (run_.Stopped()) {
    QDialog::reject();
    return;
  }
  if (!r.bOK) {
    Ui::MsgBox(r.sError, Ui::vbInformation, "ContML Options");
    return;
  }
  sReport_ = r.sReport;
  bDone_ = true;
  if (!r.sTree.empty())
    TreePlotPort::PlotTree(r.iTreeType, r.sTree, r.bNoBranch, true, false, nullptr, false, false);
  accept();
}

void frmCntML::reject() {
  if (run_.StopInstead()) return;
  QDialog::reject();
}

bool frmCntML::RunCntML(std::string &sFileStr, bool bAlleleFreq, std::string &sReport) {
  ContCharInput::ContCharData d;
  try {
    ContCharInput::Normalise(sFileStr, d);
  } catch (const std::exception &e) {
    Ui::MsgBox(std::string("The file cannot be read as continuous characters: ") + e.what(), Ui::vbInformation,
               "ContML Options");
    return false;
  }
  frmCntML w(std::move(d), bAlleleFreq, QApplication::activeWindow());
  w.exec();
  if (!w.Done()) return false;
  sReport = w.Report();
  return true;
}

void frmCntML::RunOnText(std::string sText, bool bAlleleFreq, const std::function<void()> &beforeReport) {
  std::string sReport;
  if (!RunCntML(sText, bAlleleFreq, sReport)) return;
  if (beforeReport) beforeReport();
  ShellPort &shell = Shell::Current();
  shell.SetDisplayText(shell.DisplayText() + sReport);
}

void frmCntML::ReadContCharFile(const std::function<void(const std::string &sPath)> &giveUp) {
  const std::string sPath =
      FileUtil::GetFileNameDlg("open", "*", 1, mORVAK::objIni().GetDefaultOpenDir(), "");
  if (sPath.empty()) return;
  std::optional<OrvakError> vErr;
  std::string sText = FileUtil::GetFileText(sPath, &vErr);
  if (sText.empty()) {
    Ui::MsgBox((vErr ? "The file cannot be read: " : "The file is empty: ") + sPath, Ui::vbInformation,
               "ContML Options");
    return;
  }
  // A file in another layout (a sequence file, a distance matrix) is
  // refused with its name and the reason before the window opens.
  try {
    std::string sCheck = sText;
    ContCharInput::ContCharData d;
    ContCharInput::Normalise(sCheck, d);
  } catch (const std::exception &e) {
    Ui::MsgBox("The file " + sPath + " cannot be read as continuous characters: " + e.what(), Ui::vbInformation,
               "ContML Options");
    return;
  }
  // The current file, the buffer and the panel change only when the run
  // has results; a closed window leaves them.
  const std::string sFileText = sText;
  RunOnText(std::move(sText), false, [&] {
    if (giveUp)
      giveUp(sPath);
    else
      mORVAK::sCurFile = sPath;
    Shell::Current().SetDisplayText(sFileText);
  });
}
