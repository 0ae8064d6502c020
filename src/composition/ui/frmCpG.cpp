#include "composition/ui/frmCpG.h"

#include "composition/mCpG.h"
#include "platform/qt/QtProgress.h"
#include "util/CancelProgress.h"
#include "util/ErrHandler.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <optional>

bool frmCpG::CpGAnalysis(const SeqData &seq, std::string &sOut) {
  frmCpG w(seq);
  w.exec();
  if (!w.Done()) return false;
  sOut = w.Report();
  return true;
}

frmCpG::frmCpG(const SeqData &seq, QWidget *parent) : QDialog(parent), seq_(seq) {
  setWindowTitle("Exploring the causes of CpG deficiency");
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
  frMain = new QGroupBox(this);
  chkRA = new QCheckBox("Output Karlin's RA for CpG, TpG and CpA");
  chkFlanking = new QCheckBox("Get frequencies of nucleotides flanking CpG");
  chkCodon = new QCheckBox("Perform codon-specific analysis");
  chkMultFile = new QCheckBox("Analyze multiple files in FASTA format");
  chkRA->setChecked(true);
  chkFlanking->setChecked(true);
  chkCodon->setEnabled(mCpG::IsCoding(seq.sSeqType));
  auto *box = new QVBoxLayout(frMain);
  for (QCheckBox *c : {chkRA, chkFlanking, chkCodon, chkMultFile}) box->addWidget(c);
  ProgressBar1 = new QProgressBar;
  ProgressBar1->setTextVisible(false);
  ProgressBar1->setValue(0);
  cmdRun = new QPushButton("Run");
  auto *outer = new QVBoxLayout(this);
  outer->addWidget(frMain);
  outer->addWidget(ProgressBar1);
  outer->addWidget(cmdRun);
  connect(cmdRun, &QPushButton::clicked, this, [this] { cmdRun_Click(); });
}

void frmCpG::cmdRun_Click() {
  mCpG::Options opt;
  opt.bRA = chkRA->isChecked();
  opt.bFlanking = chkFlanking->isChecked();
  opt.bCodon = chkCodon->isEnabled() && chkCodon->isChecked();
  opt.bMultFile = chkMultFile->isChecked();
  bool bOk = false;
  std::string sReport;
  ErrHandler::Trap trap;
  // The close box and Esc stay live during the run: they stop it, and the
  // report is built in a local until the run has ended.
  std::optional<DialogRun::Scope> running(std::in_place, run_, cmdRun);
  frMain->setEnabled(false);
  trap.Step([&] {
    QtProgress bar(ProgressBar1, run_.Flag());
    CancelOnValue progress(bar);
    const auto n = static_cast<size_t>(seq_.lNumSeq);
    const std::vector<std::string> sSeq(seq_.sSeq.begin(), seq_.sSeq.begin() + static_cast<long>(n));
    const std::vector<std::string> sName(seq_.sSeqName.begin(), seq_.sSeqName.begin() + static_cast<long>(n));
    bOk = mCpG::Run(opt, sSeq, sName, seq_.sSeqType, progress, sReport);
  });
  running.reset();
  frMain->setEnabled(true);
  if (run_.Stopped()) {
    QDialog::reject();
    return;
  }
  if (!bOk) return;
  sReport_ = std::move(sReport);
  bDone_ = true;
  accept();
}

void frmCpG::reject() {
  if (run_.StopInstead()) return;
  QDialog::reject();
}
