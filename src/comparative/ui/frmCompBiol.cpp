#include "comparative/ui/frmCompBiol.h"

#include "comparative/CompBiol.h"
#include "comparative/ContrastCNT.h"
#include "comparative/DataFault.h"
#include "platform/Ui.h"
#include "platform/qt/QtProgress.h"
#include "platform/qt/Twips.h"
#include "util/ErrHandler.h"
#include "util/FileUtil.h"
#include "util/mORVAK.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using Twips::Px;

namespace {

QPushButton *HelpButton(QWidget *parent, const std::function<std::string()> &text) {
  auto *b = new QPushButton("?", parent);
  b->setFixedWidth(Px(400));
  QObject::connect(b, &QPushButton::clicked, parent, [text] { Ui::MsgBox(text(), Ui::vbInformation); });
  return b;
}

} // namespace

bool frmCompBiol::DoContrast(std::string &sOut) {
  frmCompBiol dlg;
  dlg.exec();
  if (!dlg.Ended())
    return false;
  sOut = dlg.Output();
  return true;
}

frmCompBiol::frmCompBiol(QWidget *parent) : QDialog(parent) {
  setObjectName("frmCompBiol");
  setWindowTitle("Evolution of discrete and continuous characters");
  auto *lay = new QVBoxLayout(this);

  frInput = new QGroupBox(this);
  auto *gi = new QGridLayout(frInput);
  lblDataFile1 = new QLabel("Data File:", frInput);
  lblDataFile2 = new QLabel(frInput);
  cmdBrowseDataFile = new QPushButton("Browse", frInput);
  lblTreeFile1 = new QLabel("Tree File:", frInput);
  lblTreeFile2 = new QLabel(frInput);
  cmdBrowseTreeFile = new QPushButton("Browse", frInput);
  for (QLabel *l : {lblDataFile2, lblTreeFile2}) {
    l->setFrameShape(QFrame::StyledPanel);
    l->setMinimumWidth(Px(5000));
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
  }
  gi->addWidget(lblDataFile1, 0, 0);
  gi->addWidget(lblDataFile2, 0, 1);
  gi->addWidget(cmdBrowseDataFile, 0, 2);
  gi->addWidget(lblTreeFile1, 1, 0);
  gi->addWidget(lblTreeFile2, 1, 1);
  gi->addWidget(cmdBrowseTreeFile, 1, 2);
  gi->setColumnStretch(1, 1);
  lay->addWidget(frInput);

  frChType = new QGroupBox(this);
  auto *gc = new QVBoxLayout(frChType);
  auto *types = new QHBoxLayout;
  optDiscrete = new QRadioButton("Discrete binary character", frChType);
  optContinuous = new QRadioButton("Continuous character", frChType);
  optContinuous->setChecked(true);
  types->addWidget(optDiscrete);
  types->addWidget(optContinuous);
  types->addStretch(1);
  gc->addLayout(types);

  frDiscreteCh = new QGroupBox("Options for discrete data", frChType);
  auto *gd = new QGridLayout(frDiscreteCh);
  optFas = new QRadioButton("\"FASTA\" format", frDiscreteCh);
  optTab = new QRadioButton("Tab-delimited format", frDiscreteCh);
  optFas->setChecked(true);
  cmdFasHelp = HelpButton(frDiscreteCh, [] { return CompBiol::FastaHelp(); });
  cmdTabHelp = HelpButton(frDiscreteCh, [] { return CompBiol::TabHelp(); });
  gd->addWidget(optFas, 0, 0);
  gd->addWidget(cmdFasHelp, 0, 1);
  gd->addWidget(optTab, 1, 0);
  gd->addWidget(cmdTabHelp, 1, 1);
  gd->setColumnStretch(2, 1);
  gc->addWidget(frDiscreteCh);

  frCntOpt = new QGroupBox("Options for continuous characters", frChType);
  auto *gn = new QGridLayout(frCntOpt);
  optTabed = new QRadioButton("Tab-delimited, variables in rows", frCntOpt);
  optPhylip = new QRadioButton("Phylip format", frCntOpt);
  optTabed->setChecked(true);
  chkOutStats = new QCheckBox("Output statistics", frCntOpt);
  cmdInfoTab = HelpButton(frCntOpt, [] { return CompBiol::TabbedHelp(); });
  cmdInfoPhylip = HelpButton(frCntOpt, [] { return CompBiol::PhylipHelp(); });
  gn->addWidget(optTabed, 0, 0);
  gn->addWidget(cmdInfoTab, 0, 1);
  gn->addWidget(optPhylip, 1, 0);
  gn->addWidget(cmdInfoPhylip, 1, 1);
  gn->addWidget(chkOutStats, 2, 0);
  gn->setColumnStretch(2, 1);
  gc->addWidget(frCntOpt);
  lay->addWidget(frChType);

  auto *progress = new QHBoxLayout;
  lblTree = new QLabel("Computing likelihood for tree: ", this);
  lblTreeNum = new QLabel("1", this);
  ProgressBar1 = new QProgressBar(this);
  ProgressBar1->setTextVisible(false);
  progress->addWidget(lblTree);
  progress->addWidget(lblTreeNum);
  progress->addWidget(ProgressBar1, 1);
  lay->addLayout(progress);

  auto *buttons = new QHBoxLayout;
  cmdRun = new QPushButton("Run", this);
  cmdCancel = new QPushButton("Cancel", this);
  cmdRun->setDefault(true);
  buttons->addStretch(1);
  buttons->addWidget(cmdRun);
  buttons->addWidget(cmdCancel);
  lay->addLayout(buttons);

  // The continuous options show at opening.
  frDiscreteCh->setVisible(false);
  frCntOpt->setVisible(true);

  // Each pair of options is a group of its own. Left to their parents, the
  // two character types (whose frame also holds the format options)
  // counted the checked format option as their partner: clicking the
  // chosen type unticked it, and Run then took a continuous file for
  // binary FASTA.
  for (auto [a, b] : {std::pair{optDiscrete, optContinuous}, std::pair{optFas, optTab},
                      std::pair{optTabed, optPhylip}}) {
    auto *group = new QButtonGroup(this);
    group->setExclusive(true);
    group->addButton(a);
    group->addButton(b);
  }

  connect(optDiscrete, &QRadioButton::clicked, this, [this] { optDiscrete_Click(); });
  connect(optContinuous, &QRadioButton::clicked, this, [this] { optContinuous_Click(); });
  connect(cmdBrowseDataFile, &QPushButton::clicked, this, [this] { cmdBrowseDataFile_Click(); });
  connect(cmdBrowseTreeFile, &QPushButton::clicked, this, [this] { cmdBrowseTreeFile_Click(); });
  connect(cmdRun, &QPushButton::clicked, this, [this] { cmdRun_Click(); });
  connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
}

void frmCompBiol::optDiscrete_Click() {
  frCntOpt->setVisible(false);
  frDiscreteCh->setVisible(true);
}

void frmCompBiol::optContinuous_Click() {
  frDiscreteCh->setVisible(false);
  frCntOpt->setVisible(true);
}

void frmCompBiol::Browse(const std::string &sTitle, const std::string &sExtList, QLabel *label) {
  ErrHandler::Trap trap;
  trap.Step([&] {
    const std::string sPath =
        FileUtil::GetFileNameDlg(sTitle, sExtList, 1, mORVAK::objIni().GetDefaultOpenDir(), "");
    if (!sPath.empty() && FileUtil::FileExists(sPath))
      label->setText(QString::fromStdString(sPath));
  });
}

void frmCompBiol::cmdBrowseDataFile_Click() {
  Browse("Open data file", "FAS,FASTA,ffn,fft,fsa,faa,txt", lblDataFile2);
}

void frmCompBiol::cmdBrowseTreeFile_Click() { Browse("Open tree file", "dnd,tree,trees,nex", lblTreeFile2); }

void frmCompBiol::cmdRun_Click() {
  const std::string sData = lblDataFile2->text().toStdString(), sTree = lblTreeFile2->text().toStdString();
  const std::string sWhy = CompBiol::RunCheck(sData, sTree);
  if (!sWhy.empty()) {
    Ui::MsgBox(sWhy, Ui::vbInformation);
    return;
  }
  // Cancel (or the title bar) during the run sets the flag; the run stops
  // at its next evaluation and the dialog closes with no output.
  stop_ = false;
  bCloseAfterRun_ = false;
  sOut_.clear();
  QtProgress progress(ProgressBar1, &stop_);
  ErrHandler::Trap trap;
  bool bFault = false;
  bRunning_ = true;
  // The window stays alive during the run: nothing else may start meanwhile.
  for (QWidget *wdg : std::initializer_list<QWidget *>{cmdRun, frInput, frChType})
    wdg->setEnabled(false);
  const bool bGoOn = trap.Step([&] {
    try {
      if (optContinuous->isChecked())
        ContrastCNT::RunIndepContrast(sData, sTree, chkOutStats->isChecked(), optPhylip->isChecked(), sOut_);
      else
        CompBiol::DoDiscrete(sData, sTree, optFas->isChecked(), sOut_, progress,
                             [this](int k) { lblTreeNum->setText(QString::number(k + 1)); });
    } catch (const DataFault &e) {
      // A fault the user can mend in the files: said plainly, and the
      // dialog stays open for another choice.
      Ui::MsgBox(e.Description, Ui::vbInformation);
      bFault = true;
    }
  });
  bRunning_ = false;
  for (QWidget *wdg : std::initializer_list<QWidget *>{cmdRun, frInput, frChType})
    wdg->setEnabled(true);
  if (bCloseAfterRun_) {
    QDialog::reject(); // cancelled or closed: the display stays
    return;
  }
  // Abort, or data refused in a message (no output): the dialog stays open
  // for another choice and the report on show is kept.
  if (!bGoOn || bFault || sOut_.empty())
    return;
  bEnded_ = true;
  accept();
}

// Cancel is the title bar's close: before a run the dialog closes and the
// display keeps what it shows; during a run the run stops and then the
// dialog closes, the display kept alike.
void frmCompBiol::cmdCancel_Click() { reject(); }

void frmCompBiol::reject() {
  if (bRunning_) {
    stop_ = true;
    bCloseAfterRun_ = true;
    return;
  }
  QDialog::reject();
}
