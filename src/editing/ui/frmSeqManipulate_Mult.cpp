// "On multiple files" of the sequence-manipulation dialog: its controls, the
// browse buttons and the run over the chosen files.
#include "editing/SeqManipulateMult.h"
#include "editing/ui/frmSeqManipulate.h"

#include "formats/SeqUtilDepend.h"
#include "platform/Ui.h"
#include "platform/qt/QtProgress.h"
#include "util/ErrHandler.h"
#include "util/FileUtil.h"
#include "util/WinAPI.h"
#include "util/clsIni.h"
#include "util/mORVAK.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

using SeqManipulate::MultInFormats;
using SeqUtilDepend::JobOutFormats;

void frmSeqManipulate::BuildMultFrame(QGridLayout *grid) {
  // Owned by the dialog from the start: it joins an option's row only when
  // that option is chosen, and must not outlive a dialog that never placed it.
  chkMultFile = new QCheckBox(QStringLiteral("On multiple files"), this);
  chkMultFile->setObjectName(QStringLiteral("chkMultFile"));
  chkMultFile->hide();
  frMult = new QGroupBox;
  frMult->setObjectName(QStringLiteral("frMult"));
  auto *box = new QVBoxLayout(frMult);
  box->addWidget(chkIsAA = new QCheckBox(QStringLiteral("AA Seq")));
  box->addWidget(new QLabel(QStringLiteral("Input file format")));
  box->addWidget(cboSeqFmt = new QComboBox);
  for (const auto &f : MultInFormats()) cboSeqFmt->addItem(QString::fromLatin1(f.sText));
  box->addWidget(cmdBrowse = new QPushButton(QStringLiteral("Browse for input files")));
  box->addWidget(new QLabel(QStringLiteral("Output directory:")));
  auto *dirRow = new QHBoxLayout;
  dirRow->addWidget(txtOutDir = new QLineEdit);
  dirRow->addWidget(cmdBrowseDir = new QPushButton(QStringLiteral("Browse")));
  box->addLayout(dirRow);
  box->addWidget(lblOutSeqFmt = new QLabel(QStringLiteral("Output format")));
  box->addWidget(cboOutSeqFmt = new QComboBox);
  for (const auto &f : JobOutFormats()) cboOutSeqFmt->addItem(QString::fromLatin1(f.sName));
  box->addWidget(chkNameLen10 = new QCheckBox(QStringLiteral("Limit name length to 10")));
  box->addStretch();
  frMult->hide();
  grid->addWidget(frMult, 0, 2);

  connect(chkMultFile, &QCheckBox::toggled, this, [this](bool b) { chkMultFile_Click(b); });
  connect(cboOutSeqFmt, &QComboBox::currentIndexChanged, this, [this](int i) { cboOutSeqFmt_Click(i); });
  connect(cmdBrowse, &QPushButton::clicked, this, [this] { cmdBrowse_Click(); });
  connect(cmdBrowseDir, &QPushButton::clicked, this, [this] { cmdBrowseDir_Click(); });
}

// Unchecks the box (which hides the frame) and shows it at the end of the
// given option's row, or hides it.
void frmSeqManipulate::PlaceMultCheck(QHBoxLayout *row) {
  chkMultFile->setChecked(false);
  if (row) row->insertWidget(1, chkMultFile);
  chkMultFile->setVisible(row != nullptr);
}

bool frmSeqManipulate::MultChosen() const {
  return chkMultFile->isChecked() &&
         (iDoWhat_ == SeqManipulate::kMissingGene ||
          (iDoWhat_ == SeqManipulate::kDelete && iRidWhat_ == SeqManipulate::kAllGaps));
}

void frmSeqManipulate::chkMultFile_Click(bool bChecked) {
  frMult->setVisible(bChecked);
  // "All gaps" always writes FASTA: its output list is hidden.
  const bool bOutList = iDoWhat_ == SeqManipulate::kMissingGene;
  chkIsAA->setVisible(bOutList);
  lblOutSeqFmt->setVisible(bOutList);
  cboOutSeqFmt->setVisible(bOutList);
  cboOutSeqFmt_Click(cboOutSeqFmt->currentIndex());
}

void frmSeqManipulate::cboOutSeqFmt_Click(int index) {
  const bool bPhylip = index >= 0 && JobOutFormats()[static_cast<std::size_t>(index)].iCode == 2;
  chkNameLen10->setVisible(bPhylip && iDoWhat_ == SeqManipulate::kMissingGene);
}

void frmSeqManipulate::cmdBrowse_Click() {
  const auto &fmt = MultInFormats()[static_cast<std::size_t>(std::max(0, cboSeqFmt->currentIndex()))];
  std::vector<std::string> names;
  std::string sFolder;
  if (!FileUtil::GetFileNamesDlg("Open file", fmt.sExtList, mORVAK::objIni().GetDefaultOpenDir(), names, sFolder) ||
      names.empty()) {
    Ui::MsgBox("No input file chosen.", Ui::vbInformation);
    lNumFile = 0;
    return;
  }
  sFileName = names;
  sInDir = sFolder;
  lNumFile = static_cast<std::int32_t>(names.size());
  QString list;
  for (const auto &n : names) list += QString::fromStdString(n) + QStringLiteral("\n");
  txtInfo->setPlainText(list);
}

void frmSeqManipulate::cmdBrowseDir_Click() {
  txtOutDir->setText(QString::fromStdString(
      WinAPI::BrowseForFolder("Select data directory", mORVAK::objIni().GetDefaultSaveDir())));
}

void frmSeqManipulate::cmdCancel_Click() { reject(); }

void frmSeqManipulate::reject() {
  // During a run over files, Cancel stops it after the file in hand and
  // no output is put in place.
  if (run_.StopInstead()) return;
  QDialog::reject();
}

void frmSeqManipulate::RunMult() {
  if (lNumFile < 1 || sFileName.empty()) {
    Ui::MsgBox("No input file chosen.", Ui::vbInformation);
    return;
  }
  const std::string sDir = txtOutDir->text().trimmed().toStdString();
  if (sDir.empty() || !FileUtil::IsDirectory(FileUtil::GetFolderPart(FileUtil::AddBackslash(sDir)))) {
    Ui::MsgBox("You specified output directory does not exist.", Ui::vbInformation);
    txtOutDir->setFocus();
    txtOutDir->setText(QString::fromStdString(mORVAK::objIni().GetDefaultSaveDir()));
    return;
  }
  const auto &inFmt = MultInFormats()[static_cast<std::size_t>(std::max(0, cboSeqFmt->currentIndex()))];
  SeqManipulate::MultJob job;
  // One chosen file comes as its full path, several as bare names in sInDir.
  for (const auto &f : sFileName)
    job.sFiles.push_back(!f.empty() && f[0] == '/' ? f : FileUtil::AddBackslash(sInDir) + f);
  job.iInFmt = inFmt.iCode;
  job.sOutDir = FileUtil::AddBackslash(sDir);
  const bool bGenes = iDoWhat_ == SeqManipulate::kMissingGene;
  if (bGenes) {
    const auto &outFmt = JobOutFormats()[static_cast<std::size_t>(std::max(0, cboOutSeqFmt->currentIndex()))];
    job.iOutFmt = outFmt.iCode;
    job.bIsAA = chkIsAA->isChecked();
    job.bNameLen10 = outFmt.iCode == 2 && chkNameLen10->isChecked();
  }

  SeqManipulate::MultResult r;
  bool bDone = false;
  {
    DialogRun::Scope running(run_, cmdRun);
    QtProgress progress(ProgressBar1, run_.Flag());
    ErrHandler::Trap trap;
    trap.Step([&] {
      r = bGenes ? SeqManipulate::RemoveMissingGeneMult(job, progress) : SeqManipulate::RemoveGapMult(job, progress);
      bDone = true;
    });
  }
  // Stopped by the user: no file was written, and nothing is said.
  if (run_.Stopped() && (!bDone || r.bStopped)) {
    QDialog::reject();
    return;
  }
  if (!bDone) return;
  const auto m = SeqManipulate::MultReport(r, inFmt.sText, job.sOutDir, !bGenes);
  Ui::MsgBox(m.sText, Ui::vbInformation, m.sTitle);
  outcome = {true, false, false, true};
  accept();
}
