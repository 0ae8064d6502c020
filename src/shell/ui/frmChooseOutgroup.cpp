#include "shell/ui/frmChooseOutgroup.h"

#include "platform/Ui.h"
#include "platform/qt/QtProgress.h"
#include "shell/ui/SimpToolUi.h"
#include "shell/ui/frmSeqSelection.h"
#include "trees/BestOutgroup.h"
#include "util/CancelProgress.h"
#include "util/ErrHandler.h"
#include "util/StrUtil.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <optional>

bool frmChooseOutgroup::ChooseBestOutgroup(const std::vector<std::string> &sName, const std::vector<std::string> &sSeq,
                                           std::int32_t lNumSeq, std::int32_t lSeqLen, bool bIsAA,
                                           std::string &sOut) {
  frmChooseOutgroup dlg(sName, sSeq, lNumSeq, lSeqLen, bIsAA);
  dlg.exec();
  if (!dlg.bDone)
    return false;
  sOut = std::move(dlg.sReport);
  return true;
}

frmChooseOutgroup::frmChooseOutgroup(const std::vector<std::string> &sName, const std::vector<std::string> &sSeq,
                                     std::int32_t lNumSeq, std::int32_t lSeqLen, bool bIsAA, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      sName_(sName), sSeq_(sSeq), lNumSeq_(lNumSeq), lSeqLen_(lSeqLen), bIsAA_(bIsAA) {
  setWindowTitle("Choose the best outgroup");
  setModal(true);
  auto *top = new QVBoxLayout(this);

  frOpt = new QGroupBox(this);
  QFont bold = frOpt->font();
  bold.setBold(true);
  frOpt->setFont(bold);
  auto *grid = new QGridLayout(frOpt);
  auto makeList = [this] {
    auto *l = new QListWidget(frOpt);
    l->setSortingEnabled(true);
    l->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The names read in the ordinary weight, whatever the frame's.
    QFont plain = l->font();
    plain.setBold(false);
    l->setFont(plain);
    return l;
  };
  List1 = makeList();
  List2 = makeList();
  cmdShiftRight = new QPushButton("---->", frOpt);
  cmdShiftLeft = new QPushButton("<----", frOpt);
  auto *shift = new QVBoxLayout;
  shift->addStretch();
  shift->addWidget(cmdShiftRight);
  shift->addWidget(cmdShiftLeft);
  shift->addStretch();
  grid->addWidget(new QLabel("Ingroup OTUs", frOpt), 0, 0);
  grid->addWidget(new QLabel("Outgroup OTUs", frOpt), 0, 2);
  grid->addWidget(List1, 1, 0);
  grid->addLayout(shift, 1, 1);
  grid->addWidget(List2, 1, 2);
  top->addWidget(frOpt);

  chkDist = new QCheckBox("Distance-based selection (Use simultaneous estimation)", this);
  chkPars = new QCheckBox("Parsimony-based", this);
  chkPWM = new QCheckBox("PWM-based", this);
  chkResolved = new QCheckBox("Analyze separately the fully resolved sites", this);
  for (QCheckBox *c : {chkDist, chkPars, chkPWM, chkResolved}) {
    c->setChecked(true);
    top->addWidget(c);
  }
  lblInfo = new QLabel(this);
  lblInfo->setStyleSheet(QStringLiteral("color: red;"));
  top->addWidget(lblInfo);
  ProgressBar1 = new QProgressBar(this);
  top->addWidget(ProgressBar1);
  cmdCancel = new QPushButton("Cancel", this);
  cmdDone = new QPushButton("OK", this);
  auto *buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cmdCancel);
  buttons->addWidget(cmdDone);
  top->addLayout(buttons);

  // Every showing starts with all sequences in the ingroup.
  SimpTool::FillNumberedList(*List1, sName_, lNumSeq_);

  connect(cmdShiftRight, &QPushButton::clicked, this, [this] {
    ErrHandler::Trap trap;
    trap.Step([this] { WinAPIUtilDepend::ShiftList(*List1, *List2, false); });
  });
  connect(cmdShiftLeft, &QPushButton::clicked, this, [this] {
    ErrHandler::Trap trap;
    trap.Step([this] { WinAPIUtilDepend::ShiftList(*List2, *List1, false); });
  });
  connect(cmdDone, &QPushButton::clicked, this, [this] { cmdDone_Click(); });
  connect(cmdCancel, &QPushButton::clicked, this, [this] {
    bDone = false;
    reject();
  });
}

void frmChooseOutgroup::reject() {
  if (run_.StopInstead()) return;
  QDialog::reject();
}

void frmChooseOutgroup::cmdDone_Click() {
  if (List2->count() < 2) {
    Ui::MsgBox("Please select at least 2 OTUs as outgroup OTUs so that ORVAK can evaluate which one is a better "
               "outgroup OTU.",
               Ui::vbInformation, "Help");
    return;
  }
  if (List1->count() < 4) {
    Ui::MsgBox("There should be at least 4 ingroup OTUs.", Ui::vbInformation, "Help");
    return;
  }
  std::vector<bool> bOut(static_cast<size_t>(lNumSeq_), false);
  for (int i = 0; i < List2->count(); ++i) {
    const std::string sNum = StrUtil::GetTextBefore(List2->item(i)->text().toStdString(), ".");
    const long k = std::stol(sNum) - 1;
    if (k >= 0 && k < lNumSeq_)
      bOut[static_cast<size_t>(k)] = true;
  }
  BestOutgroup::Options opt;
  opt.bDist = chkDist->isChecked();
  opt.bPars = chkPars->isChecked();
  opt.bPWM = chkPWM->isChecked();
  opt.bResolved = chkResolved->isChecked();
  QtProgress bar(ProgressBar1, run_.Flag());
  CancelOnValue progress(bar);
  std::string s;
  ErrHandler::Trap trap;
  std::optional<DialogRun::Scope> running(std::in_place, run_, cmdDone);
  const bool ok = trap.Step([&] {
    s = BestOutgroup::Report(sName_, sSeq_, lNumSeq_, lSeqLen_, bIsAA_, bOut, opt, &progress,
                             [this](const std::string &t) {
                               lblInfo->setText(QString::fromStdString(t));
                               QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                             });
  });
  running.reset();
  lblInfo->clear();
  // Cancelled in the middle: no report.
  if (run_.Stopped()) {
    bDone = false;
    QDialog::reject();
    return;
  }
  if (!ok || trap.Failed())
    return;
  sReport = std::move(s);
  bDone = true;
  accept();
}
