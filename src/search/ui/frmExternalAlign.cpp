#include "search/ui/frmExternalAlign.h"

#include "alignment/ui/AlignProgress.h"
#include "formats/SeqUtilDepend.h"
#include "platform/Ui.h"
#include "search/AlignSets.h"
#include "seqdata/SeqData.h"
#include "seqdata/ShellPort.h"
#include "seqdata/mAACod.h"
#include "util/FileUtil.h"
#include "util/clsIni.h"
#include "util/mORVAK.h"
#include "util/ui/NumberBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cctype>

std::string frmExternalAlign::sExeFile;

namespace {
QString Q(const std::string &s) { return QString::fromStdString(s); }
bool gFilesRun = false;
std::string gRunReport;
std::string gCiteText;

// The report's opening: what ran, and the letters outside the program's
// alphabet that went to it as unknown residues.
std::string Summary(const ExternalAlign::AlignOptions &o, const std::string &sCoded) {
  const std::string sNote = ExternalAlign::CodedNote(o, sCoded);
  return ExternalAlign::RunSummary(o) + (sNote.empty() ? "" : "\r\n" + sNote);
}

std::string Upper(std::string s) {
  for (char &c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}
} // namespace

bool frmExternalAlign::FilesRun() { return gFilesRun; }
const std::string &frmExternalAlign::RunReport() { return gRunReport; }

bool frmExternalAlign::ExternalAlignProg(std::int32_t &Nuc0AA1Cod2, std::int16_t iProgram, std::int16_t iSource,
                                         std::string &sErr, SeqMultData *pMult) {
  gFilesRun = false;
  gRunReport.clear();
  sErr.clear();
  if (iProgram == ExternalAlign::kClustal) return false; // the Clustal path has its own entry (frmStart)
  const std::string sProg = ExternalAlign::ProgramName(iProgram);
  if (Upper(sExeFile).find(sProg) == std::string::npos) {
    const std::string sDefault = ExternalAlign::DefaultProgram(iProgram);
    if (!sDefault.empty()) {
      sExeFile = sDefault;
      gCiteText = ExternalAlign::CiteText(iProgram);
    } else {
      const std::string s = FileUtil::GetFileNameDlg(
          iProgram == ExternalAlign::kMUSCLE ? "Load MUSCLE executable" : "Load MAFFT executable", "*", 1,
          mORVAK::objIni().GetDefaultOpenDir(), "");
      if (Upper(s).find(sProg) == std::string::npos || !FileUtil::FileExists(s)) {
        Ui::MsgBox(iProgram == ExternalAlign::kMUSCLE
                       ? "You have chosen to align sequence by MUSCLE, but you have not chosen a MUSCLE executable "
                         "file. Install the package muscle3 (scripts/deps installs it) or choose the program."
                       : "You have chosen to align sequence by MAFFT, but you have not chosen MAFFT executable file. "
                         "Install the package mafft (scripts/deps installs it) or choose the program.",
                   Ui::vbInformation);
        return false;
      }
      sExeFile = s;
    }
  }
  frmExternalAlign dlg(Nuc0AA1Cod2, iProgram, iSource, pMult);
  dlg.exec();
  if (dlg.Done()) {
    Nuc0AA1Cod2 = dlg.Kind();
    return true;
  }
  sErr = dlg.ErrMsg();
  return false;
}

frmExternalAlign::frmExternalAlign(std::int32_t Nuc0AA1Cod2, std::int16_t iProgram, std::int16_t iSource,
                                   SeqMultData *pMult, QWidget *parent)
    : QDialog(parent), kind_(Nuc0AA1Cod2), iProgram_(iProgram), iSource_(iSource),
      pMult_(pMult ? pMult : &tSeqMult) {
  const bool bMAFFT = iProgram != ExternalAlign::kMUSCLE;
  setWindowTitle(bMAFFT ? "Alignment by external MAFFT" : "Alignment by external MUSCLE");
  setModal(true);
  auto *outer = new QHBoxLayout(this);
  auto *left = new QVBoxLayout;
  outer->addLayout(left);

  chkRemoveGap = new QCheckBox("Remove gap and missing symbols (- and ?) before alignment", this);
  chkRemoveGap->setChecked(true);
  left->addWidget(chkRemoveGap);
  frJob = new QGroupBox(this);
  auto *jl = new QVBoxLayout(frJob);
  optSeqInORVAK = new QRadioButton("Align sequences in ORVAK", frJob);
  optMultFile = new QRadioButton("Align sequences in files", frJob);
  jl->addWidget(optSeqInORVAK);
  jl->addWidget(optMultFile);
  left->addWidget(frJob);

  frAASubMat = new QGroupBox(this);
  auto *ml = new QFormLayout(frAASubMat);
  cboAASubMat = new QComboBox(frAASubMat);
  ml->addRow("Amino acid scoring matrix:", cboAASubMat);
  left->addWidget(frAASubMat);

  frAlign = new QGroupBox(this);
  auto *al = new QGridLayout(frAlign);
  cboStrategy = new QComboBox(frAlign);
  al->addWidget(cboStrategy, 0, 0, 1, 2);
  lblMaxIterate = new QLabel("Max Iterate", frAlign);
  txtMaxIterate = new QLineEdit("16", frAlign);
  txtMaxIterate->setAlignment(Qt::AlignRight);
  al->addWidget(lblMaxIterate, 1, 0);
  al->addWidget(txtMaxIterate, 1, 1);
  chkInputOrder = new QCheckBox("Keep input order", frAlign);
  chkInputOrder->setChecked(true);
  al->addWidget(chkInputOrder, 2, 0, 1, 2);
  optNucAA = new QRadioButton("Align as nuc/AA seq.", frAlign);
  optCodon = new QRadioButton("Align as codon seq.", frAlign);
  optCodon->setChecked(true);
  al->addWidget(optNucAA, 3, 0);
  al->addWidget(optCodon, 3, 1);
  left->addWidget(frAlign);

  lblCite = new QLabel(Q(gCiteText), this);
  lblCite->setWordWrap(true);
  left->addWidget(lblCite);
  ProgressBar1 = new QProgressBar(this);
  ProgressBar1->setValue(0);
  left->addWidget(ProgressBar1);
  auto *buttons = new QHBoxLayout;
  cmdRun = new QPushButton("Run", this);
  cmdCancel = new QPushButton("Cancel", this);
  cmdRun->setDefault(true);
  buttons->addStretch();
  buttons->addWidget(cmdRun);
  buttons->addWidget(cmdCancel);
  left->addLayout(buttons);

  frMult = new QGroupBox(this);
  auto *fl = new QGridLayout(frMult);
  cboSeqFmt = new QComboBox(frMult);
  for (const auto &f : AlignSets::InputFormats()) cboSeqFmt->addItem(f.sName);
  fl->addWidget(new QLabel("Input sequence file format", frMult), 0, 0);
  fl->addWidget(cboSeqFmt, 0, 1);
  fl->addWidget(new QLabel("Input sequence files to be aligned", frMult), 1, 0);
  cmdBrowse = new QPushButton("Browse", frMult);
  fl->addWidget(cmdBrowse, 1, 1);
  txtFileList = new QPlainTextEdit(frMult);
  txtFileList->setReadOnly(true);
  fl->addWidget(txtFileList, 2, 0, 1, 2);
  fl->addWidget(new QLabel("Output directory (if same as input, then input files may be overwritten):", frMult), 3, 0,
                1, 2);
  txtOutDir = new QLineEdit(frMult);
  cmdBrowseDir = new QPushButton("Browse", frMult);
  fl->addWidget(txtOutDir, 4, 0);
  fl->addWidget(cmdBrowseDir, 4, 1);
  cboOutSeqFmt = new QComboBox(frMult);
  for (const auto &f : SeqUtilDepend::JobOutFormats()) cboOutSeqFmt->addItem(f.sName);
  fl->addWidget(new QLabel("Output sequence format", frMult), 5, 0);
  fl->addWidget(cboOutSeqFmt, 5, 1);
  chkNameLen10 = new QCheckBox("Limit name length to 10", frMult);
  chkNameLen10->setVisible(false);
  fl->addWidget(chkNameLen10, 6, 0, 1, 2);
  outer->addWidget(frMult);
  frMult->setVisible(false);

  connect(cboStrategy, qOverload<int>(&QComboBox::activated), this, [this](int) { cboStrategy_Click(); });
  connect(optCodon, &QRadioButton::clicked, this, &frmExternalAlign::optCodon_Click);
  connect(optNucAA, &QRadioButton::clicked, this, &frmExternalAlign::optNucAA_Click);
  connect(optMultFile, &QRadioButton::clicked, this, &frmExternalAlign::SetFileMode);
  connect(optSeqInORVAK, &QRadioButton::clicked, this, [this] {
    frMult->setVisible(false);
    adjustSize();
  });
  connect(cmdBrowse, &QPushButton::clicked, this, &frmExternalAlign::cmdBrowse_Click);
  connect(cmdBrowseDir, &QPushButton::clicked, this, &frmExternalAlign::cmdBrowseDir_Click);
  connect(cboOutSeqFmt, qOverload<int>(&QComboBox::activated), this, [this](int) { cboOutSeqFmt_Click(); });
  connect(cmdRun, &QPushButton::clicked, this, &frmExternalAlign::cmdRun_Click);
  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

  // Set-up by source and program.
  frAASubMat->setVisible(kind_ != 0);
  frJob->setEnabled(iSource_ != kSeqMult);
  optCodon->setEnabled(kind_ == 2);
  if (kind_ != 2) optNucAA->setChecked(true);
  if (iSource_ == kBuffer) optSeqInORVAK->setChecked(true);
  if (bMAFFT) {
    for (const auto &s : ExternalAlign::StrategyList()) cboStrategy->addItem(Q(s));
    cboStrategy->setCurrentIndex(3);
    for (const auto &s : ExternalAlign::SubMatList()) cboAASubMat->addItem(Q(s));
    cboAASubMat->setCurrentIndex(2);
  } else {
    frAASubMat->setVisible(false);
    cboStrategy->setVisible(false);
    chkInputOrder->setVisible(false);
  }
  if (iSource_ == kFiles) SetFileMode();
  cboStrategy_Click();
}

void frmExternalAlign::SetFileMode() {
  optNucAA->setChecked(true);
  optMultFile->setChecked(true);
  frMult->setVisible(true);
  txtOutDir->setText(Q(mORVAK::objIni().GetDefaultSaveDir()));
  cboSeqFmt->setCurrentIndex(0);
  cboOutSeqFmt->setCurrentIndex(0);
  cboOutSeqFmt_Click();
  adjustSize();
}

void frmExternalAlign::cboStrategy_Click() {
  const int i = cboStrategy->currentIndex();
  const bool bIter = iProgram_ == ExternalAlign::kMUSCLE || (i >= 3 && i <= 5);
  lblMaxIterate->setVisible(bIter);
  txtMaxIterate->setVisible(bIter);
}

void frmExternalAlign::optCodon_Click() {
  if (kind_ != 2) {
    optNucAA->setChecked(true);
    return;
  }
  if (iProgram_ != ExternalAlign::kMUSCLE) frAASubMat->setVisible(true);
}

void frmExternalAlign::optNucAA_Click() {
  if (kind_ == 2 && iProgram_ != ExternalAlign::kMUSCLE) frAASubMat->setVisible(false);
}

void frmExternalAlign::cmdBrowse_Click() {
  const auto &fmt = AlignSets::InputFormats()[static_cast<std::size_t>(std::max(0, cboSeqFmt->currentIndex()))];
  std::vector<std::string> names, chosen;
  std::string folder;
  if (FileUtil::GetFileNamesDlg("Open file", fmt.sExt, mORVAK::objIni().GetDefaultOpenDir(), names, folder)) {
    for (const auto &n : names)
      chosen.push_back(n.find('/') != std::string::npos ? n : (folder.empty() || folder.back() == '/' ? folder : folder + "/") + n);
  }
  // A choice cancelled at either dialog leaves the files and their kind as
  // they were: the type the Sequence Info dialog stored last was chosen for
  // other data.
  if (chosen.empty()) {
    if (sInFile_.empty())
      Ui::MsgBox(iSource_ == kBuffer ? "You should choose to either re-align sequences in ORVAK or open at least one "
                                       "file with sequences for alignment."
                                     : "You should open at least one file with sequences for alignment.",
                 Ui::vbInformation);
    return;
  }
  std::int16_t type = 0, code = 1;
  if (!Shell::Current().GetSeqTypeParam(false, type, code)) return;
  sInFile_ = std::move(chosen);
  QStringList list;
  for (const auto &f : sInFile_) list << Q(f);
  txtFileList->setPlainText(list.join('\n'));
  kind_ = type;
  if (type == 2) {
    std::string sName;
    mAACod::SetGeneticCode(code, tGenCode, sName);
    optCodon->setEnabled(true);
  } else {
    optCodon->setEnabled(false);
    optNucAA->setChecked(true);
  }
  frAASubMat->setVisible(kind_ != 0 && iProgram_ != ExternalAlign::kMUSCLE && !(kind_ == 2 && optNucAA->isChecked()));
}

void frmExternalAlign::cmdBrowseDir_Click() {
  txtOutDir->setText(Q(Ui::BrowseForFolder("Select data directory", mORVAK::objIni().GetDefaultSaveDir())));
}

void frmExternalAlign::cboOutSeqFmt_Click() { chkNameLen10->setVisible(cboOutSeqFmt->currentIndex() == 2); }

ExternalAlign::AlignOptions frmExternalAlign::Options() const {
  ExternalAlign::AlignOptions o;
  o.iProgram = iProgram_;
  o.iStrategy = cboStrategy->currentIndex();
  o.lMaxIterate = lMaxIterate_;
  o.bInputOrder = chkInputOrder->isChecked();
  o.iSubMat = cboAASubMat->currentIndex();
  o.bCodon = kind_ == 2 && optCodon->isChecked();
  o.Nuc0AA1Cod2 = kind_;
  o.bRemoveGap = chkRemoveGap->isChecked();
  return o;
}

bool frmExternalAlign::RunFiles(const ExternalAlign::AlignOptions &o) {
  if (sInFile_.empty()) {
    Ui::MsgBox("You have not inputted any sequence files yet", Ui::vbInformation);
    return false;
  }
  std::string sDir = txtOutDir->text().trimmed().toStdString();
  if (!FileUtil::IsDirectory(sDir)) {
    Ui::MsgBox("The output directory you specified does not exist.", Ui::vbInformation);
    txtOutDir->setText(Q(mORVAK::objIni().GetDefaultSaveDir()));
    txtOutDir->setFocus();
    return false;
  }
  AlignProgress progress("Aligning the files ......");
  std::string sReport, sErr, sCoded;
  const bool ok = AlignSets::AlignFiles(sInFile_, cboSeqFmt->currentIndex(), sDir, cboOutSeqFmt->currentIndex(),
                                        chkNameLen10->isChecked(), sExeFile, o, tGenCode.AA, sReport, sErr, progress,
                                        &sCoded);
  // Stopped by the user: no file was written and nothing is to be said.
  if (progress.Cancelled()) {
    bStopped_ = true;
    return false;
  }
  gFilesRun = true;
  gRunReport = Summary(o, sCoded) + "\r\n\r\n" +
               (sReport.empty() ? "" : "Aligned files written:\r\n" + sReport) +
               (sErr.empty() ? "" : std::string(sReport.empty() ? "" : "\r\n") + "Files not aligned:\r\n" + sErr);
  if (!ok) sErrMsg_ = gRunReport;
  return ok;
}

void frmExternalAlign::cmdRun_Click() {
  // The iteration count is read as typed before anything runs: a text that
  // is no count in the program's range is refused in words and the dialog
  // stays open on the box.
  {
    ExternalAlign::AlignOptions probe;
    probe.iProgram = iProgram_;
    probe.iStrategy = cboStrategy->currentIndex();
    if (ExternalAlign::UsesMaxIterate(probe) &&
        !NumberBox::ReadWhole(txtMaxIterate, "Max Iterate", ExternalAlign::MinIterate(iProgram_),
                              ExternalAlign::kMaxIterate, lMaxIterate_))
      return;
  }
  cmdRun->setEnabled(false);
  if (kind_ == 2 && optCodon->isChecked() && optCodon->isEnabled()) {
    if (Ui::MsgBox("You have chosen to align input sequences as codon sequences. Your input sequences should contain "
                   "no '-' symbols and are translatable (i.e., no embedded stop codons and no frameshifting), "
                   "otherwise the alignment will make no sense. Continue?",
                   Ui::vbYesNo | Ui::vbQuestion) != Ui::vbYes) {
      reject();
      return;
    }
  } else if (kind_ == 2) {
    kind_ = 0;
  }
  const ExternalAlign::AlignOptions o = Options();
  bool ok = false;
  std::string sCoded;
  if (iSource_ == kSeqMult) {
    AlignProgress progress("Aligning the data sets ......");
    ok = AlignSets::AlignSetsExternal(sExeFile, o, *pMult_, tGenCode.AA, sErrMsg_, progress, &sCoded);
    bStopped_ = !ok && progress.Cancelled();
  } else if (optMultFile->isChecked()) {
    if (sInFile_.empty() || !FileUtil::IsDirectory(txtOutDir->text().trimmed().toStdString())) {
      RunFiles(o);
      cmdRun->setEnabled(true);
      return;
    }
    ok = RunFiles(o);
  } else {
    AlignProgress progress("Aligning the sequences ......");
    // One run of the program, with no steps to count: the window shows a
    // busy bar and its Cancel from the start.
    progress.SetRange(0, 0);
    SeqData copy = tSeq;
    ok = ExternalAlign::AlignBuffer(sExeFile, o, copy, tGenCode.AA, sErrMsg_, &progress, &sCoded);
    if (ok) {
      SeqUtilDepend::PushSeqBuffer(tSeq, tSeqSaved1, tSeqSaved2, tSeqSaved3);
      tSeq = std::move(copy);
    } else if (progress.Cancelled()) {
      bStopped_ = true;
    } else {
      Ui::MsgBox(sErrMsg_, Ui::vbInformation);
    }
  }
  // Stopped by the user: the window closes with nothing done or said (the
  // buffer, the data sets and the files are as they were).
  if (bStopped_) sErrMsg_.clear();
  // What ran, with the iteration count passed, for the report of every road.
  if (ok && !gFilesRun) gRunReport = Summary(o, sCoded);
  bDone_ = ok;
  if (ok) accept();
  else reject();
}
