#include "alignment/ui/MSAJobDialog.h"

#include "alignment/RefineMSA.h"
#include "platform/Ui.h"
#include "platform/qt/QtProgress.h"
#include "platform/qt/ScreenFit.h"
#include "util/CancelProgress.h"
#include "util/ErrHandler.h"
#include "util/FileUtil.h"
#include "util/mORVAK.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

MSAJobDialog::MSAJobDialog(const Texts &texts, bool bBufferAvailable, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      bBufferAvailable_(bBufferAvailable), texts_(texts) {
  setWindowTitle(texts.sCaption);
  setModal(true);
  auto *top = new QVBoxLayout(this);
  top->setSizeConstraint(QLayout::SetFixedSize);
  // The fixed size follows the controls shown; the title must stay whole
  // with the file frame hidden too.
  top->addStrut(ScreenFit::TitleWidth(this));

  frJob = new QGroupBox(this);
  auto *job = new QVBoxLayout(frJob);
  optSeqInORVAK = new QRadioButton(texts.sBufferJob, frJob);
  optMultFile = new QRadioButton(texts.sFileJob, frJob);
  job->addWidget(optSeqInORVAK);
  job->addWidget(optMultFile);
  top->addWidget(frJob);
  jobExtras_ = new QVBoxLayout;
  top->addLayout(jobExtras_);

  frMult = new QGroupBox(this);
  auto *mult = new QVBoxLayout(frMult);
  auto *fmtRow = new QHBoxLayout;
  lblSeqFormat = new QLabel("Sequence file format", frMult);
  cboSeqFmt = new QComboBox(frMult);
  for (const auto &f : RefineMSA::InFormats()) cboSeqFmt->addItem(f.sName);
  cboSeqFmt->setCurrentIndex(0);
  fmtRow->addWidget(lblSeqFormat);
  fmtRow->addWidget(cboSeqFmt, 1);
  mult->addLayout(fmtRow);
  auto *fileRow = new QHBoxLayout;
  lblSeqFile = new QLabel("Input sequence files with MSA", frMult);
  cmdBrowse = new QPushButton("Browse", frMult);
  fileRow->addWidget(lblSeqFile, 1);
  fileRow->addWidget(cmdBrowse);
  mult->addLayout(fileRow);
  txtFileList = new QPlainTextEdit(frMult);
  txtFileList->setReadOnly(true);
  txtFileList->setLineWrapMode(QPlainTextEdit::NoWrap);
  txtFileList->setMinimumHeight(fontMetrics().lineSpacing() * 6);
  mult->addWidget(txtFileList);
  fileExtras_ = new QVBoxLayout;
  mult->addLayout(fileExtras_);
  auto *kindRow = new QHBoxLayout;
  optNuc = new QRadioButton("Nucleotide sequences", frMult);
  optAA = new QRadioButton("Amino acid sequences", frMult);
  optNuc->setChecked(true);
  kindRow->addWidget(optNuc);
  kindRow->addWidget(optAA);
  kindRow->addStretch(1);
  mult->addLayout(kindRow);
  top->addWidget(frMult);

  ProgressBar1 = new QProgressBar(this);
  ProgressBar1->setValue(0);
  ProgressBar1->setTextVisible(false);
  top->addWidget(ProgressBar1);
  auto *buttons = new QHBoxLayout;
  buttons->addStretch(1);
  cmdOK = new QPushButton("OK", this);
  cmdCancel = new QPushButton("Cancel", this);
  cmdOK->setDefault(true);
  buttons->addWidget(cmdOK);
  buttons->addWidget(cmdCancel);
  top->addLayout(buttons);

  if (bBufferAvailable) {
    optSeqInORVAK->setChecked(true);
  } else {
    optMultFile->setChecked(true);
    optSeqInORVAK->setEnabled(false);
  }
  ShowFileFrame(!bBufferAvailable);
  connect(optMultFile, &QRadioButton::clicked, this, [this] { ShowFileFrame(true); });
  connect(optSeqInORVAK, &QRadioButton::clicked, this, [this] { ShowFileFrame(false); });
  connect(cmdBrowse, &QPushButton::clicked, this, [this] {
    ErrHandler::Trap trap;
    trap.Step([this] { cmdBrowse_Click(); });
  });
  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void MSAJobDialog::reject() {
  if (run_.StopInstead()) return;
  QDialog::reject();
}

bool MSAJobDialog::RunJob(const std::function<void(Progress &)> &job) {
  bool ok = false;
  {
    DialogRun::Scope running(run_, cmdOK);
    QtProgress bar(ProgressBar1, run_.Flag());
    CancelOnValue progress(bar);
    ErrHandler::Trap trap;
    ok = trap.Step([&] { job(progress); });
  }
  if (run_.Stopped()) {
    QDialog::reject();
    return false;
  }
  return ok;
}

MSAJobDialog::BusyPointer::BusyPointer() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
MSAJobDialog::BusyPointer::~BusyPointer() { QGuiApplication::restoreOverrideCursor(); }

std::int16_t MSAJobDialog::InFormatCode() const { return RefineMSA::InFormats()[cboSeqFmt->currentIndex()].iCode; }

void MSAJobDialog::ShowFileFrame(bool bShow) { frMult->setVisible(bShow); }

bool MSAJobDialog::HaveFiles() {
  if (!paths_.empty()) return true;
  Ui::MsgBox(bBufferAvailable_ ? texts_.sNeedFileOrBuffer : texts_.sNeedFile, Ui::vbInformation);
  return false;
}

void MSAJobDialog::cmdBrowse_Click() {
  std::vector<std::string> names;
  std::string folder;
  if (FileUtil::GetFileNamesDlg("Open file", RefineMSA::InFormats()[cboSeqFmt->currentIndex()].sExtList,
                                mORVAK::objIni().GetDefaultOpenDir(), names, folder) &&
      !names.empty()) {
    paths_ = RefineMSA::ChosenPaths(names, folder);
    QStringList shown;
    for (const auto &s : names) shown << QString::fromStdString(s);
    txtFileList->setPlainText(shown.join('\n'));
    return;
  }
  paths_.clear();
  txtFileList->clear();
  HaveFiles();
}
