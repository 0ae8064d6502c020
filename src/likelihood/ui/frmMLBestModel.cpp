#include "likelihood/ui/frmMLBestModel.h"

#include "alignment/ui/AlignProgress.h"
#include "platform/qt/QtProgress.h"
#include "seqdata/SeqData.h"
#include "treebuild/ui/frmDistOpt.h"
#include "treeview/ui/frmUserTree.h"
#include "util/CancelProgress.h"
#include "util/ErrHandler.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <optional>

namespace {
QString Q(const std::string &s) { return QString::fromStdString(s); }
} // namespace

BestModel::Services frmMLBestModel::DefaultServices() {
  BestModel::Services s;
  s.runDistAligned = [](std::int16_t &status, const std::vector<std::string> &seq,
                        const std::vector<std::string> &names, std::int32_t n, std::int32_t L, std::string &sOut,
                        std::string &sErr, std::string &sTree) {
    frmDistOpt::RunDistAligned(0, status, true, seq, names, n, L, sOut, sErr, sTree);
  };
  s.runDistAlignMult = [](std::int16_t &status, std::string &sOut, std::string &sErr, std::string &sTrees) {
    frmDistOpt::RunDistAlignMult(0, status, true, sOut, sErr, sTrees, nullptr);
  };
  s.drawUserTree = [](std::string &sIn, std::string &sOut, bool &bRooted) {
    return frmUserTree::DrawUserTree(sIn, sOut, true, false, bRooted, false, false);
  };
  return s;
}

bool frmMLBestModel::BestNucModel(const std::vector<std::string> &sSeq, const std::vector<std::string> &sSeqName,
                                  std::int32_t lNumSeq, std::int32_t lSeqLen, std::string &sOut, std::string &sErr) {
  frmMLBestModel dlg(DefaultServices());
  // The starting kappa is estimated before the dialog shows: a long
  // estimate gets a small window of its own whose Cancel ends the command.
  try {
    AlignProgress opening("Preparing the sequences. Please wait ......", nullptr, "Find best nuc. sub. model");
    CancelOnValue stop(opening);
    dlg.session.LoadSingle(sSeq, sSeqName, lNumSeq, lSeqLen, &stop);
  } catch (const OrvakError &e) {
    if (e.Number != ErrHandler::errCancel) throw;
    return false;
  }
  dlg.Refresh();
  dlg.exec();
  if (dlg.session.bDone) {
    sOut = dlg.session.sOut;
    return true;
  }
  sErr = dlg.session.sErr;
  return false;
}

bool frmMLBestModel::BestNucModelMult(std::string &sOut) {
  frmMLBestModel dlg(DefaultServices());
  dlg.session.LoadMult(tSeqMult);
  dlg.Refresh();
  dlg.exec();
  if (!dlg.session.bDone) return false;
  sOut = dlg.session.sOut;
  return true;
}

frmMLBestModel::frmMLBestModel(BestModel::Services services, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      session(std::move(services)) {
  setWindowTitle("Find best nuc. sub. model");
  setModal(true);
  auto *top = new QVBoxLayout(this);
  auto *frTree = new QGroupBox(this);
  auto *lt = new QVBoxLayout(frTree);
  optNewTree = new QRadioButton("Use a new distance tree", frTree);
  optUserTree = new QRadioButton("Tree from tree file", frTree);
  chkEvalBranch = new QCheckBox("Re-evaluate branch length", frTree);
  chkEvalBranch->setChecked(true);
  lt->addWidget(optNewTree);
  lt->addWidget(optUserTree);
  lt->addWidget(chkEvalBranch);
  top->addWidget(frTree);
  chkVarRate = new QCheckBox("Variable rates over sites", this);
  top->addWidget(chkVarRate);
  auto *la = new QHBoxLayout;
  chkFixAlpha = new QCheckBox("Fixed alpha", this);
  chkFixAlpha->setChecked(true);
  chkFixAlpha->setEnabled(false);
  chkFixAlpha->hide();
  txtAlpha = new QLineEdit("0.5", this);
  txtAlpha->setAlignment(Qt::AlignRight);
  txtAlpha->hide();
  la->addSpacing(16);
  la->addWidget(chkFixAlpha);
  la->addWidget(txtAlpha);
  top->addLayout(la);
  lblInfo = new QLabel("Ready", this);
  lblInfo->setWordWrap(true);
  top->addWidget(lblInfo);
  ProgressBar1 = new QProgressBar(this);
  ProgressBar1->setTextVisible(false);
  top->addWidget(ProgressBar1);
  auto *lb = new QHBoxLayout;
  lb->addStretch(1);
  cmdGo = new QPushButton("Go!", this);
  lb->addWidget(cmdGo);
  top->addLayout(lb);

  connect(optNewTree, &QRadioButton::clicked, this, [this] { optNewTree_Click(); });
  connect(optUserTree, &QRadioButton::clicked, this, [this] { optUserTree_Click(); });
  connect(chkVarRate, &QCheckBox::clicked, this, [this] { chkVarRate_Click(); });
  connect(cmdGo, &QPushButton::clicked, this, [this] { cmdGo_Click(); });
}

void frmMLBestModel::reject() {
  if (run_.StopInstead()) return;
  QDialog::reject();
}

void frmMLBestModel::Refresh() {
  optNewTree->setEnabled(session.bTreeOptionsEnabled);
  optUserTree->setEnabled(session.bTreeOptionsEnabled);
  chkEvalBranch->setEnabled(session.bEvalBranchEnabled);
  chkEvalBranch->setChecked(session.bEvalBranchChecked);
  lblInfo->setText(Q(session.sInfo));
}

void frmMLBestModel::optNewTree_Click() {
  session.bEvalBranchChecked = chkEvalBranch->isChecked();
  ErrHandler::Trap trap;
  trap.Step([this] { session.NewTree(); });
  Refresh();
}

void frmMLBestModel::optUserTree_Click() {
  session.bEvalBranchChecked = chkEvalBranch->isChecked();
  bool bTaken = false;
  ErrHandler::Trap trap;
  trap.Step([&] { bTaken = session.UserTree(); });
  if (!bTaken) {
    // The choice did not succeed: the option does not stay selected.
    optUserTree->setAutoExclusive(false);
    optUserTree->setChecked(false);
    optUserTree->setAutoExclusive(true);
  }
  Refresh();
}

void frmMLBestModel::chkVarRate_Click() {
  if (!chkVarRate->isChecked()) {
    chkFixAlpha->hide();
    txtAlpha->hide();
    return;
  }
  lblInfo->setText("Building a tree for estimating alpha. Please wait ......");
  lblInfo->repaint();
  bool bShow = false;
  ErrHandler::Trap trap;
  {
    // The estimate hears Cancel (the close box, Esc).
    DialogRun::Scope running(run_, cmdGo);
    QtProgress bar(ProgressBar1, run_.Flag());
    CancelOnValue progress(bar);
    session.pAlphaProgress = &progress;
    trap.Step([&] { bShow = session.VarRateChecked(); });
    session.pAlphaProgress = nullptr;
  }
  if (run_.Stopped()) { // no alpha: the dialog closes as cancelled
    chkVarRate->setChecked(false);
    QDialog::reject();
    return;
  }
  session.bEvalBranchChecked = chkEvalBranch->isChecked();
  Refresh();
  // Without an alpha the rates cannot vary: the box is cleared again.
  if (!bShow) {
    chkVarRate->setChecked(false);
    return;
  }
  chkFixAlpha->show();
  txtAlpha->show();
  txtAlpha->setText(Q(session.AlphaText()));
}

void frmMLBestModel::cmdGo_Click() {
  session.bEvalBranchChecked = chkEvalBranch->isChecked();
  lblInfo->setText("Please wait ......");
  lblInfo->repaint();
  bool bClose = false;
  ErrHandler::Trap trap;
  std::optional<DialogRun::Scope> running(std::in_place, run_, cmdGo);
  trap.Step([&] {
    QtProgress progress(ProgressBar1, run_.Flag());
    bClose = session.Go(chkEvalBranch->isChecked(), chkVarRate->isChecked(), txtAlpha->text().toStdString(),
                        &progress);
  });
  running.reset();
  lblInfo->setText("Ready.");
  // Cancelled in the middle: no report, the dialog closes as cancelled.
  if (run_.Stopped()) {
    session.bDone = false;
    QDialog::reject();
    return;
  }
  if (bClose) accept();
}
