#include "shell/ui/frmMultFileTask.h"

#include "platform/Ui.h"
#include "shell/MultFileTask.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace {
QString Q(const std::string &s) {
  QString q = QString::fromStdString(s);
  q.replace("\r\n", "\n");
  return q;
}
} // namespace

bool frmMultFileTask::MultDoWhat(bool bAligned, std::int32_t Nuc0AA1Cod2, std::int32_t NumSet, std::int32_t &DoWhat,
                                 bool &bTreeOnly, std::int32_t &lOption, std::string &sOption) {
  MultJobs::JobOptions opt;
  opt.DoWhat = DoWhat;
  opt.bTreeOnly = bTreeOnly;
  opt.lOption = lOption;
  opt.sOption = sOption;
  if (!MultDoWhat(bAligned, Nuc0AA1Cod2, NumSet, opt)) return false;
  DoWhat = opt.DoWhat;
  bTreeOnly = opt.bTreeOnly;
  lOption = opt.lOption;
  sOption = opt.sOption;
  return true;
}

bool frmMultFileTask::MultDoWhat(bool bAligned, std::int32_t Nuc0AA1Cod2, std::int32_t NumSet,
                                 MultJobs::JobOptions &opt) {
  frmMultFileTask dlg(bAligned, Nuc0AA1Cod2, NumSet);
  // The outputs start as the caller's, so that what a job does not set
  // keeps its value; lOption and sOption start cleared.
  MultJobs::JobOptions start = opt;
  start.bTreeOnly = false;
  start.lOption = 0;
  start.sOption.clear();
  dlg.opt_ = start;
  dlg.exec();
  if (!dlg.Done()) return false;
  opt = dlg.Options();
  return true;
}

frmMultFileTask::frmMultFileTask(bool bAligned, std::int32_t Nuc0AA1Cod2, std::int32_t NumSet, QWidget *parent)
    : QDialog(parent), bAligned_(bAligned), Nuc0AA1Cod2_(Nuc0AA1Cod2), NumSet_(NumSet) {
  setWindowTitle("Analyzing multiple sets of sequences");
  setModal(true);
  auto *top = new QVBoxLayout(this);

  lblJob = new QLabel("Choose job to perform", this);
  cboJob = new QComboBox(this);
  top->addWidget(lblJob);
  top->addWidget(cboJob);

  chkTreeOnly = new QCheckBox("Get trees only", this);
  top->addWidget(chkTreeOnly);

  frML = new QGroupBox(this);
  {
    auto *l = new QVBoxLayout(frML);
    optDNAML = new QRadioButton("DNAML", frML);
    optDNAMLPlus = new QRadioButton("DNAML+ (more options)", frML);
    l->addWidget(optDNAML);
    l->addWidget(optDNAMLPlus);
    optDNAML->setChecked(true);
  }
  top->addWidget(frML);

  frAlign = new QGroupBox(this);
  {
    auto *l = new QVBoxLayout(frAlign);
    optNucAA = new QRadioButton("Align as nuc. sequences", frAlign);
    optCodon = new QRadioButton("Align as codon sequences", frAlign);
    l->addWidget(optNucAA);
    l->addWidget(optCodon);
    optNucAA->setChecked(true);
  }
  top->addWidget(frAlign);

  frAlign2 = new QGroupBox(this);
  {
    auto *l = new QVBoxLayout(frAlign2);
    optExternalMAFFT = new QRadioButton("External MAFFT", frAlign2);
    optExternalMUSCLE = new QRadioButton("External MUSCLE", frAlign2);
    optBuiltinClustal = new QRadioButton("Built-in ClustalW", frAlign2);
    l->addWidget(optExternalMAFFT);
    l->addWidget(optExternalMUSCLE);
    l->addWidget(optBuiltinClustal);
  }
  top->addWidget(frAlign2);

  frSeqFmt = new QGroupBox(this);
  {
    auto *l = new QHBoxLayout(frSeqFmt);
    lblSeqFmt = new QLabel("Choose sequence format to export", frSeqFmt);
    cboSeqFmt = new QComboBox(frSeqFmt);
    for (const auto &f : MultFileTask::ExportFormats()) cboSeqFmt->addItem(Q(f));
    l->addWidget(lblSeqFmt);
    l->addWidget(cboSeqFmt);
  }
  top->addWidget(frSeqFmt);

  frExport = new QGroupBox(this);
  {
    auto *l = new QHBoxLayout(frExport);
    lblNumOutFile2 = new QLabel("Number of output files:", frExport);
    udNumOutFile = new QSpinBox(frExport);
    udNumOutFile->setRange(1, std::max<std::int32_t>(1, NumSet_));
    udNumOutFile->setValue(1);
    cmdHelp = new QPushButton("?", frExport);
    cmdHelp->setMaximumWidth(cmdHelp->fontMetrics().horizontalAdvance("??") + 16);
    l->addWidget(lblNumOutFile2);
    l->addWidget(udNumOutFile);
    l->addWidget(cmdHelp);
    l->addStretch();
  }
  top->addWidget(frExport);

  Label1 = new QLabel("Job Description:", this);
  txtJobInfo = new QPlainTextEdit(this);
  txtJobInfo->setReadOnly(true);
  txtJobInfo->setMinimumSize(420, 140);
  top->addWidget(Label1);
  top->addWidget(txtJobInfo, 1);

  auto *buttons = new QHBoxLayout;
  buttons->addStretch();
  cmdRun = new QPushButton("Run", this);
  cmdClose = new QPushButton("Cancel", this);
  cmdRun->setDefault(true);
  buttons->addWidget(cmdRun);
  buttons->addWidget(cmdClose);
  top->addLayout(buttons);

  // Jobs this version cannot run over data sets stay in the list (their
  // positions are the job codes) but cannot be chosen.
  const auto &jobs = MultJobs::JobCaptions(bAligned_);
  for (std::size_t i = 0; i < jobs.size(); ++i) {
    cboJob->addItem(Q(jobs[i]));
    if (!MultJobs::MultJobAvailable(static_cast<std::int32_t>(i), bAligned_)) {
      auto *model = qobject_cast<QStandardItemModel *>(cboJob->model());
      if (model) model->item(static_cast<int>(i))->setEnabled(false);
      cboJob->setItemData(static_cast<int>(i), "Not available in this version", Qt::ToolTipRole);
    }
  }

  connect(cboJob, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { cboJob_Click(); });
  connect(cboSeqFmt, qOverload<int>(&QComboBox::activated), this, [this] { cboSeqFmt_Click(); });
  connect(cmdHelp, &QPushButton::clicked, this, [this] {
    Ui::MsgBox(MultFileTask::NumOutFileHelp(NumSet_), Ui::vbOKOnly, "Help");
  });
  connect(cmdRun, &QPushButton::clicked, this, [this] { cmdRun_Click(); });
  connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });

  cboJob->setCurrentIndex(1);
  cboJob_Click();
}

void frmMultFileTask::cboJob_Click() {
  for (QWidget *w : {static_cast<QWidget *>(frSeqFmt), static_cast<QWidget *>(frML),
                     static_cast<QWidget *>(frAlign), static_cast<QWidget *>(chkTreeOnly),
                     static_cast<QWidget *>(frExport), static_cast<QWidget *>(frAlign2)})
    w->setVisible(false);
  const int i = cboJob->currentIndex();
  switch (i) {
  case 0:
    frSeqFmt->setVisible(true);
    frExport->setVisible(true);
    break;
  case 1: chkTreeOnly->setVisible(true); break;
  case 2:
    if (bAligned_) {
      chkTreeOnly->setVisible(true);
    } else {
      frAlign2->setVisible(true);
      if (Nuc0AA1Cod2_ == 2) frAlign->setVisible(true);
    }
    break;
  case 3:
    chkTreeOnly->setVisible(true);
    frML->setVisible(true);
    break;
  default: break;
  }
  txtJobInfo->setPlainText(Q(MultFileTask::JobDescription(bAligned_, i)));
  adjustSize();
}

void frmMultFileTask::cboSeqFmt_Click() {
  const std::string sRefusal = MultFileTask::ExportFormatRefusal(bAligned_, cboSeqFmt->currentIndex());
  if (sRefusal.empty()) return;
  Ui::MsgBox(sRefusal, Ui::vbOKOnly);
  cboSeqFmt->setCurrentIndex(0);
}

void frmMultFileTask::cmdRun_Click() {
  MultFileTask::Choice c;
  c.iJob = cboJob->currentIndex();
  c.iSeqFmt = cboSeqFmt->currentIndex();
  c.nOutFiles = udNumOutFile->value();
  c.bTreeOnly = chkTreeOnly->isChecked();
  c.bDNAML = optDNAML->isChecked();
  c.bNucAA = optNucAA->isChecked();
  c.iAligner = optExternalMAFFT->isChecked() ? 0 : optExternalMUSCLE->isChecked() ? 1
                                               : optBuiltinClustal->isChecked()  ? 2
                                                                                 : -1;
  std::string sRefusal;
  if (!MultFileTask::ApplyRun(c, bAligned_, Nuc0AA1Cod2_, opt_, sRefusal)) {
    Ui::MsgBox(sRefusal, Ui::vbInformation);
    return;
  }
  bDone_ = true;
  bClosing_ = true;
  accept();
}

bool frmMultFileTask::ConfirmCancel() {
  if (!bAligned_) return true;
  return Ui::MsgBox("Everything not saved will be lost with 'Cancel'. Proceed?", Ui::vbYesNo | Ui::vbQuestion) ==
         Ui::vbYes;
}

void frmMultFileTask::cmdClose_Click() { reject(); }

// Cancel, Escape and the close box all come here.
void frmMultFileTask::reject() {
  if (!bClosing_ && !ConfirmCancel()) return;
  bDone_ = false;
  bClosing_ = true;
  QDialog::reject();
}
