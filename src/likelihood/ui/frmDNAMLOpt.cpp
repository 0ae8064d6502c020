#include "likelihood/ui/frmDNAMLOpt.h"

#include "distance/NucFreq.h"
#include "platform/Random.h"
#include "platform/Ui.h"
#include "platform/qt/QtProgress.h"
#include "platform/qt/ScreenFit.h"
#include "seqdata/SeqData.h"
#include "trees/NewickLabel.h"
#include "trees/Phylogeny.h"
#include "trees/TreePlotPort.h"
#include "treeview/ui/frmUserTree.h"
#include "util/ErrHandler.h"
#include "util/FileUtil.h"
#include "util/NumberField.h"
#include "util/StrUtil.h"
#include "util/mORVAK.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>

bool frmDNAMLOpt::bBootstrap = true;

namespace {

const std::string CRLF = "\r\n";

int Info(const std::string &s) { return Ui::MsgBox(s, Ui::vbInformation + Ui::vbOKOnly, "ORVAK"); }

const char *kCredit = "The tree search uses the fastDNAml program, built from the fastDNAml distribution "
                      "(based in part on the DNAML program of the PHYLIP package).";

} // namespace

frmDNAMLOpt::frmDNAMLOpt(bool bMult, QWidget *parent) : QDialog(parent), bMult_(bMult) {
  setWindowTitle("DNAML options");
  auto *top = new QVBoxLayout(this);

  auto *frInput = new QGroupBox("Main options");
  auto *gi = new QGridLayout(frInput);
  gi->addWidget(new QLabel("Running mode:"), 0, 0);
  cboRunMode = new QComboBox;
  gi->addWidget(cboRunMode, 0, 1, 1, 2);
  gi->addWidget(new QLabel("Choose outgroup"), 1, 0);
  cboOutGroup = new QComboBox;
  gi->addWidget(cboOutGroup, 1, 1, 1, 2);
  lblTree2Keep = new QLabel("Trees to keep");
  udNumTree2Keep = new QSpinBox;
  gi->addWidget(lblTree2Keep, 2, 0);
  gi->addWidget(udNumTree2Keep, 2, 1);
  chkUseBranch = new QCheckBox("Use branch lengths");
  gi->addWidget(chkUseBranch, 3, 0, 1, 3);
  top->addWidget(frInput);

  auto *mid = new QHBoxLayout;
  frFreq = new QGroupBox;
  auto *vf = new QVBoxLayout(frFreq);
  vf->addWidget(new QLabel("Nucleotide frequencies from"));
  cboNucFreq = new QComboBox;
  vf->addWidget(cboNucFreq);
  fgrNucFreq = new QTableWidget(4, 2);
  fgrNucFreq->horizontalHeader()->hide();
  fgrNucFreq->verticalHeader()->hide();
  fgrNucFreq->setMinimumHeight(4 * 26);
  vf->addWidget(fgrNucFreq);
  mid->addWidget(frFreq);

  auto *frTTR = new QGroupBox;
  auto *vt = new QVBoxLayout(frTTR);
  vt->addWidget(new QLabel("s/v ratio"));
  optEstimateTTR = new QRadioButton("Estimate");
  optUserTTR = new QRadioButton("User specify:");
  txtUserTTR = new QLineEdit("2");
  vt->addWidget(optEstimateTTR);
  vt->addWidget(optUserTTR);
  vt->addWidget(txtUserTTR);
  vt->addStretch();
  mid->addWidget(frTTR);

  frResample = new QGroupBox;
  auto *vr = new QVBoxLayout(frResample);
  chkResample = new QCheckBox("Resampling");
  optBootstrap = new QRadioButton("Bootstrap");
  optJackknife = new QRadioButton("Jackknife");
  lblNumResample = new QLabel("Num. samples");
  txtNumResample = new QLineEdit("100");
  chkOutTree = new QCheckBox("Output trees");
  for (QWidget *w : std::initializer_list<QWidget *>{chkResample, optBootstrap, optJackknife, lblNumResample,
                                                      txtNumResample, chkOutTree})
    vr->addWidget(w);
  vr->addStretch();
  mid->addWidget(frResample);
  top->addLayout(mid);

  auto *frGlobal = new QGroupBox("Options related to running speed");
  auto *gg = new QGridLayout(frGlobal);
  chkQuickAdd = new QCheckBox("Quick Add");
  chkJumble = new QCheckBox("Randomize input order");
  chkGlobal = new QCheckBox("Rearrange branch:");
  lblN1Desc = new QLabel("Num. branches allowed to cross (global): ");
  lblN2Desc = new QLabel("Num. branches allowed to cross (local): ");
  udN1 = new QSpinBox;
  udN2 = new QSpinBox;
  gg->addWidget(chkQuickAdd, 0, 0);
  gg->addWidget(chkJumble, 0, 1, 1, 2);
  gg->addWidget(chkGlobal, 1, 0);
  gg->addWidget(lblN1Desc, 1, 1);
  gg->addWidget(udN1, 1, 2);
  gg->addWidget(lblN2Desc, 2, 1);
  gg->addWidget(udN2, 2, 2);
  top->addWidget(frGlobal);

  ProgressBar1 = new QProgressBar;
  ProgressBar2 = new QProgressBar;
  top->addWidget(ProgressBar1);
  top->addWidget(ProgressBar2);
  auto *buttons = new QHBoxLayout;
  buttons->addStretch();
  cmdGo = new QPushButton("Run");
  cmdCancel = new QPushButton("Cancel");
  buttons->addWidget(cmdGo);
  buttons->addWidget(cmdCancel);
  top->addLayout(buttons);

  connect(cmdGo, &QPushButton::clicked, this, [this] {
    if (Run())
      accept();
  });
  connect(cmdCancel, &QPushButton::clicked, this, [this] { reject(); });
  connect(cboRunMode, qOverload<int>(&QComboBox::activated), this, [this](int i) { RunModeChosen(i); });
  connect(cboNucFreq, qOverload<int>(&QComboBox::activated), this, [this](int i) { NucFreqChosen(i); });
  connect(chkResample, &QCheckBox::clicked, this, [this](bool b) { ResampleClicked(b); });
  connect(chkJumble, &QCheckBox::clicked, this, [this](bool b) { JumbleClicked(b); });
  connect(chkGlobal, &QCheckBox::clicked, this, [this](bool b) { GlobalClicked(b); });
  connect(chkUseBranch, &QCheckBox::clicked, this, [this](bool b) { UseBranchClicked(b); });
  connect(optEstimateTTR, &QRadioButton::toggled, this, [this](bool b) { txtUserTTR->setVisible(!b); });
  connect(optBootstrap, &QRadioButton::toggled, this, [](bool b) { bBootstrap = b; });
  connect(chkQuickAdd, &QCheckBox::toggled, this, [this](bool b) { job.o.bQuickAdd = b; });
  connect(udN1, qOverload<int>(&QSpinBox::valueChanged), this, [this](int v) { job.o.lCrossGlobal = v; });
  connect(udN2, qOverload<int>(&QSpinBox::valueChanged), this, [this](int v) { job.o.lCrossLocal = v; });
  connect(udNumTree2Keep, qOverload<int>(&QSpinBox::valueChanged), this,
          [this](int v) { job.o.lNumTreeKeep = v; });
}

int32_t frmDNAMLOpt::NumSeq() const { return static_cast<int32_t>(job.sName.size()); }

void frmDNAMLOpt::Load() {
  const int32_t n = NumSeq();
  chkResample->setChecked(false);
  job.bResample = false;
  optBootstrap->setChecked(bBootstrap);
  optJackknife->setChecked(!bBootstrap);
  for (QWidget *w : std::initializer_list<QWidget *>{optBootstrap, optJackknife, lblNumResample, txtNumResample})
    w->hide();
  txtNumResample->setText("100");
  chkResample->setEnabled(!bMult_);
  optEstimateTTR->setChecked(true);
  txtUserTTR->setText("2");
  txtUserTTR->hide();
  frFreq->setVisible(!bMult_);
  udNumTree2Keep->setEnabled(!bMult_);
  job.o.lNumTreeKeep = 1;
  cboRunMode->clear();
  cboRunMode->addItem("Search best tree");
  cboRunMode->addItem("User tree(s) in a tree file");
  if (!bMult_)
    cboRunMode->addItem("Start with a partial tree");
  cboRunMode->setCurrentIndex(0);
  job.iRunMode = 0;
  SetRunMode(0);
  cboOutGroup->clear();
  for (const auto &s : job.sName)
    cboOutGroup->addItem(QString::fromStdString(s));
  cboOutGroup->setCurrentIndex(0);
  job.o.bQuickAdd = true;
  chkQuickAdd->setChecked(true);
  job.o.bJumble = false;
  chkJumble->setChecked(false);
  job.o.bGlobal = false;
  job.o.lCrossGlobal = 1;
  job.o.lCrossLocal = 1;
  chkGlobal->setChecked(false);
  for (QWidget *w : std::initializer_list<QWidget *>{lblN1Desc, lblN2Desc, udN1, udN2})
    w->hide();
  for (QSpinBox *u : {udN1, udN2}) {
    u->setRange(1, std::max(1, n - 3));
    u->setValue(1);
  }
  cboNucFreq->clear();
  cboNucFreq->addItem("All sites");
  cboNucFreq->addItem("User input");
  cboNucFreq->setCurrentIndex(0);
  const char *labels[] = {"A", "C", "G", "T or U"};
  for (int r = 0; r < 4; ++r) {
    auto *it = new QTableWidgetItem(labels[r]);
    it->setFlags(it->flags() & ~Qt::ItemIsEditable);
    fgrNucFreq->setItem(r, 0, it);
  }
  if (!bMult_)
    NucFreqChosen(0);
  Random::SeedFromClock();
  ScreenFit::FitToScreen(this);
}

void frmDNAMLOpt::SelectRunMode(int iIndex) {
  cboRunMode->setCurrentIndex(iIndex);
  RunModeChosen(iIndex);
}

void frmDNAMLOpt::RunModeChosen(int iIndex) {
  const std::string M1 = "Warning:  The User-Tree and Jumble options conflict:" + CRLF +
                         "          Jumble adds taxa to a tree in random order;" + CRLF +
                         "          User-tree does not use taxa addition." + CRLF +
                         "          User-Tree option not selected.";
  if (iIndex == 1 && job.o.bJumble) {
    Info(M1);
    SelectRunMode(0);
    return;
  }
  if (iIndex == 1 && job.bResample) {
    Info("Warning:  The User-Tree and Resample options conflict: bootstrapping and jackknifing create new samples "
         "to build trees that should not be constrained by user trees.");
    SelectRunMode(0);
    return;
  }
  if (iIndex == 2 && job.bResample) {
    Info("Warning:  The Restart and Resample options conflict: bootstrapping and jackknifing create new samples "
         "to build trees that should not be constrained by preexisting user trees.");
    SelectRunMode(0);
    return;
  }
  job.iRunMode = static_cast<int16_t>(iIndex);
  SetRunMode(iIndex);
}

void frmDNAMLOpt::SetRunMode(int iMode) {
  const int32_t n = NumSeq();
  if (iMode == 0) {
    lblTree2Keep->show();
    udNumTree2Keep->setRange(1, 945);
    udNumTree2Keep->setValue(1);
    udNumTree2Keep->show();
    job.o.lNumTreeKeep = 1;
    job.o.bUseBranchLen = false;
    chkUseBranch->setChecked(false);
    chkUseBranch->hide();
    job.o.bUserTree = false;
    job.o.bRestart = false;
    chkJumble->setEnabled(true);
    chkGlobal->setEnabled(true);
    return;
  }
  if (iMode == 1) {
    lblTree2Keep->hide();
    udNumTree2Keep->hide();
    const std::string sPath = FileUtil::GetFileNameDlg("Get tree file name", "nhm; *.dnd; treefile.*", 1,
                                                       mORVAK::objIni().GetDefaultOpenDir(), "");
    if (sPath.empty()) {
      SelectRunMode(0);
      return;
    }
    const std::string sText = FileUtil::GetFileText(sPath);
    const int32_t S = bMult_ ? tSeqMult.NumSet : 0;
    const DnamlRun::UserTreeFile f = DnamlRun::ReadUserTrees(sPath, sText, job.sName, n, bMult_, S);
    if (!f.bOK) {
      if (f.sTitle == "Warning")
        Ui::MsgBox(f.sMessage, Ui::vbOKOnly, "Warning");
      else
        Info(f.sMessage);
      SelectRunMode(0);
      return;
    }
    if (!f.sNotice.empty())
      Info(f.sNotice);
    job.sTreeText = f.sTreeText;
    job.sTreeArr = f.sTreeArr;
    job.lNumUserTree = f.lNumUserTree;
    job.o.bUserTree = true;
    job.o.bUseBranchLen = false;
    chkUseBranch->setChecked(false);
    chkUseBranch->setVisible(f.bHasLengths);
    Ui::MsgBox(DnamlRun::UserTreeNotice(), Ui::vbOKOnly, "Warning!");
    chkGlobal->setChecked(false);
    chkGlobal->setEnabled(false);
    job.o.bGlobal = false;
    chkJumble->setChecked(false);
    chkJumble->setEnabled(false);
    job.o.bJumble = false;
    return;
  }
  // Start with a partial tree.
  lblTree2Keep->hide();
  udNumTree2Keep->hide();
  job.o.bUseBranchLen = false;
  chkUseBranch->hide();
  std::string star = "(";
  for (int32_t i = 0; i < n; ++i)
    star += (i ? "," : "") + NewickLabel::Quote(job.sName[i]);
  star += ");";
  std::string sOut;
  bool bRooted = false;
  if (!frmUserTree::DrawUserTree(star, sOut, true, false, bRooted, false, false) || sOut.find(';') == std::string::npos) {
    SelectRunMode(0);
    return;
  }
  job.sInitTree = sOut;
  std::vector<std::string> names(job.sName);
  Phylogeny::CodeOTUNames(sOut, names, n, true, DnamlRun::kOTUPrefix);
  job.sTreeText = sOut;
  job.sTreeArr = {sOut};
  job.lNumUserTree = 1;
  job.o.bUserTree = false;
  job.o.bRestart = true;
  lblTree2Keep->show();
  udNumTree2Keep->show();
  chkJumble->setChecked(true);
  JumbleClicked(true);
  chkJumble->setEnabled(true);
  chkGlobal->setEnabled(true);
}

void frmDNAMLOpt::NucFreqChosen(int iIndex) {
  for (int r = 0; r < 4; ++r) {
    const std::string v = iIndex == 0 ? StrUtil::FormatDecimals(dPoolFreq[r], 5) : "0.25";
    fgrNucFreq->setItem(r, 1, new QTableWidgetItem(QString::fromStdString(v)));
  }
  if (iIndex == 1)
    Info("Please input your own nucleotide frequencies into the list. The default has been set to 0.25 for all.");
}

void frmDNAMLOpt::ShowResampleOptions() {
  for (QWidget *w : std::initializer_list<QWidget *>{optBootstrap, optJackknife, lblNumResample, txtNumResample})
    w->show();
  optBootstrap->setChecked(true);
  txtNumResample->setText("10");
  chkGlobal->setEnabled(false);
  udNumTree2Keep->setValue(1);
  udNumTree2Keep->setEnabled(false);
  lblTree2Keep->setEnabled(false);
}

void frmDNAMLOpt::HideResampleOptions() {
  for (QWidget *w : std::initializer_list<QWidget *>{optBootstrap, optJackknife, lblNumResample, txtNumResample})
    w->hide();
  chkGlobal->setEnabled(true);
  udNumTree2Keep->setValue(1);
  udNumTree2Keep->setEnabled(true);
  lblTree2Keep->setEnabled(true);
}

void frmDNAMLOpt::ResampleClicked(bool bTicked) {
  if (bTicked && NumSeq() == 3) {
    Info("You have only three OTUs, i.e., only one possible tree. So all resamplings will produce the same tree.");
    chkResample->setChecked(false);
    return;
  }
  if (bTicked && (job.iRunMode == 1 || job.iRunMode == 2)) {
    Info("Bootstrapping or jackknifing will construct new trees based on resampled data. This conflict with the "
         "User-Tree and Restart options. Please change the Run Mode to 'Search for best tree' before select the "
         "Resampling option.");
    chkResample->setChecked(false);
    job.bResample = false;
    chkGlobal->setEnabled(true);
    return;
  }
  job.bResample = bTicked;
  if (bTicked) {
    ShowResampleOptions();
    frFreq->hide();
  } else {
    HideResampleOptions();
    frFreq->show();
  }
}

void frmDNAMLOpt::JumbleClicked(bool bTicked) {
  job.o.bJumble = bTicked;
  if (bTicked && job.o.bUserTree) {
    Info("Warning:  The Jumble and User-Tree options conflict:" + CRLF +
         "          Jumble adds taxa to a tree in random order;" + CRLF +
         "          User-tree does not use taxa addition." + CRLF + "          Jumble option not selected.");
    job.o.bJumble = false;
    chkJumble->setChecked(false);
    return;
  }
  if (bTicked) {
    job.o.lJumbleSeed = 4 * static_cast<int32_t>(std::floor(8191 * Random::Rnd() + 1)) + 1;
    chkJumble->setText(QString::fromStdString("Randomize input order with the random seed = " +
                                              std::to_string(job.o.lJumbleSeed)));
  } else {
    job.o.lJumbleSeed = 0;
    chkJumble->setText("Randomize input order");
  }
}

void frmDNAMLOpt::GlobalClicked(bool bTicked) {
  job.o.bGlobal = bTicked;
  for (QWidget *w : std::initializer_list<QWidget *>{lblN1Desc, lblN2Desc, udN1, udN2})
    w->setVisible(bTicked);
  if (bTicked)
    for (QSpinBox *u : {udN1, udN2})
      u->setRange(1, std::max(1, NumSeq() - 3));
}

void frmDNAMLOpt::UseBranchClicked(bool bTicked) {
  job.o.bUseBranchLen = bTicked;
  if (bTicked && job.o.bGlobal) {
    Info("The global and user-lengths options conflict" + CRLF + "        Global optimizes a starting tree;" + CRLF +
         CRLF + "        User-lengths constrain the starting tree." + CRLF +
         "        To force the use of branch lengths, unselect" + CRLF + "        the global option.");
    job.o.bUseBranchLen = false;
    chkUseBranch->setChecked(false);
  }
}

bool frmDNAMLOpt::Run() {
  job.o.bEstimateTTR = optEstimateTTR->isChecked();
  job.o.sUserTTR = txtUserTTR->text().toStdString();
  job.bBootstrap = optBootstrap->isChecked();
  job.bOutTrees = chkOutTree->isChecked();
  if (!bMult_) {
    double sum = 0;
    for (int r = 0; r < 4; ++r) {
      const auto *it = fgrNucFreq->item(r, 1);
      double v = 0;
      if (!it || !StrUtil::ReadNumber(it->text().toStdString(), v) || v < 0) {
        Info("The nucleotide frequencies do not sum up to 1. Please check.");
        return false;
      }
      job.o.dFreq[r] = v;
      sum += v;
    }
    if (std::fabs(sum - 1) > 0.001) {
      Info("The nucleotide frequencies do not sum up to 1. Please check.");
      return false;
    }
  }
  job.o.lOutgroup = cboOutGroup->currentIndex() < 0 ? 0 : cboOutGroup->currentIndex();
  if (job.bResample) {
    // Read exactly: "3.5" is no count and is not cut to 3.
    if (const std::string why =
            NumberField::ReadWhole(txtNumResample->text().toStdString(), "The number of resamples", std::int32_t{2},
                                   DnamlRun::kMaxNumResample, job.lNumResample);
        !why.empty()) {
      Info("You have chosen bootstrapping. " + why);
      txtNumResample->setFocus();
      txtNumResample->selectAll();
      return false;
    }
  }
  job.sVersion = mORVAK::sVersion;
  // Cancel stops the run (fastDNAml included) at its next step.
  bStop_ = false;
  QtProgress p1(ProgressBar1, &bStop_), p2(ProgressBar2, &bStop_);
  job.rs.progress = &p1;
  bRunning_ = true;
  cmdGo->setEnabled(false);
  DnamlRun::JobResult res;
  ErrHandler::Trap trap;
  std::string sRefused;
  const bool bRan = trap.Step([&] {
    try {
      res = DnamlRun::RunJob(job, &p1, &p2);
    } catch (const OrvakError &e) {
      // What the data or the options do not allow (sequences that do not
      // differ, sequences of gaps alone, a user tree that does not fit) is
      // said in the engine's words; any other fault reaches the error dialog.
      const bool bOwn = e.Source == "DnamlEngine" || e.Source == "frmDNAMLOpt";
      if (e.Number != ErrHandler::errInvalidArgument || !bOwn)
        throw;
      sRefused = e.Description;
    }
  }) && !trap.Failed();
  job.rs.progress = nullptr;
  bRunning_ = false;
  cmdGo->setEnabled(true);
  if (!sRefused.empty()) {
    Info(sRefused);
    return false;
  }
  if (!bRan)
    return false;
  if (!res.sNoResult.empty()) {
    // No data set gave a result: each is named with its reason, and the
    // dialog stays for other choices.
    Info(res.sNoResult);
    return false;
  }
  if (!res.sPlotTree.empty()) {
    TreePlotPort::PlotTreeRequest req;
    req.TreeTypeNH0Dated1MRC2 = static_cast<std::uint8_t>(res.iPlotType);
    req.sTree = res.sPlotTree.substr(0, res.sPlotTree.find(';') + 1);
    req.bNoBranch = res.iPlotType == 2;
    TreePlotPort::Current().PlotTree(req, nullptr);
  }
  sReport = res.sReport + CRLF + mORVAK::sCitation + CRLF;
  bDone = true;
  return true;
}

void frmDNAMLOpt::reject() {
  if (bRunning_) { // stops the run; the dialog stays
    bStop_ = true;
    return;
  }
  sReport.clear();
  QDialog::reject();
}

bool frmDNAMLOpt::DoDNAML(std::string &sOut) {
  frmDNAMLOpt dlg(false);
  const int32_t n = tSeq.lNumSeq;
  dlg.job.bMult = false;
  dlg.job.sSeq.assign(tSeq.sSeq.begin(), tSeq.sSeq.begin() + n);
  for (auto &s : dlg.job.sSeq)
    s.resize(tSeq.lSeqLen, '-');
  dlg.job.sName.assign(tSeq.sSeqName.begin(), tSeq.sSeqName.begin() + n);
  dlg.dPoolFreq = DnamlRun::PooledBaseFreq(dlg.job.sSeq, n, tSeq.lSeqLen);
  dlg.Load();
  dlg.exec();
  sOut = dlg.sReport + CRLF + CRLF + kCredit;
  return dlg.bDone;
}

bool frmDNAMLOpt::DoDNAMLMult(std::string &sOut) {
  frmDNAMLOpt dlg(true);
  dlg.job.bMult = true;
  dlg.job.sName = tSeqMult.sSeqName;
  dlg.job.sName.resize(tSeqMult.lNumSeq);
  dlg.job.vSeqSet = tSeqMult.vSeqSet;
  dlg.job.lSeqLen = tSeqMult.lSeqLen;
  dlg.job.sMultFile = tSeqMult.sFile;
  for (size_t s = 0; s < dlg.job.vSeqSet.size(); ++s)
    for (auto &q : dlg.job.vSeqSet[s])
      q.resize(dlg.job.lSeqLen.at(s), '-');
  dlg.Load();
  dlg.exec();
  sOut = dlg.sReport + CRLF + CRLF + kCredit;
  return dlg.bDone;
}
