#include "motifs/ui/frmSAGE.h"

#include "formats/ReadSeq.h"
#include "formats/WriteSeq.h"
#include "motifs/SAGE.h"
#include "platform/GraphPort.h"
#include "platform/Ui.h"
#include "platform/qt/QtProgress.h"
#include "util/CancelProgress.h"
#include "platform/qt/ScreenFit.h"
#include "seqdata/SeqData.h"
#include "seqdata/ShellPort.h"
#include "util/ErrHandler.h"
#include "util/FileUtil.h"
#include "util/mORVAK.h"
#include "util/clsIni.h"

#include <QCheckBox>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

namespace {

std::string Text(const QLineEdit *e) { return e->text().trimmed().toStdString(); }

// The histogram of a distribution 0..m, drawn only for a largest count
// above 20.
void Histogram(const std::vector<std::int32_t> &dist) {
  if (dist.size() <= 21) return;
  std::vector<double> x(dist.size()), z(dist.size());
  for (std::size_t k = 0; k < dist.size(); ++k) {
    x[k] = static_cast<double>(k);
    z[k] = dist[k];
  }
  GraphPort::Graph2To3(x, z, static_cast<std::int32_t>(x.size()), "Number of matches", "Frequency", 3, false, false,
                       {});
}

} // namespace

frmSAGE::frmSAGE(ShellPort *shell, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      shell_(shell) {
  setObjectName("frmSAGE");
  setWindowTitle("Advanced analysis of SAGE data");
  setModal(true);
  txtTagFile = new QLineEdit(this);
  txtTagFile->setObjectName("txtTagFile");
  txtFasFile = new QLineEdit(this);
  txtFasFile->setObjectName("txtFasFile");
  cmdBrowseTag = new QPushButton("Browse", this);
  cmdBrowseFas = new QPushButton("Browse", this);
  txtSite = new QLineEdit("CAUG", this);
  txtSite->setObjectName("txtSite");
  txtSite->setMaximumWidth(120);
  chkHistGene = new QCheckBox("Histogram of number of tag matches per gene", this);
  chkHistTag = new QCheckBox("Histogram of number of gene matches per tag", this);
  chkSSG = new QCheckBox("Output SSG in fasta file", this);
  chkAllGenes = new QCheckBox(
      "Output all genes with at least one match and their expression (mean expression for MMGs)", this);
  for (QCheckBox *c : {chkHistGene, chkHistTag, chkSSG}) c->setChecked(true);
  const std::string sSaveDir = mORVAK::objIni().GetDefaultSaveDir();
  txtSSGFile = new QLineEdit(QString::fromStdString(FileUtil::AddBackslash(sSaveDir) + "SSG.fas"), this);
  txtSSGFile->setObjectName("txtSSGFile");
  cmdRun = new QPushButton("Run", this);
  cmdRun->setDefault(true);
  ProgressBar1 = new QProgressBar(this);
  ProgressBar1->setTextVisible(false);

  auto *grid = new QGridLayout;
  grid->addWidget(new QLabel("Tag/Count file (two-columns)", this), 0, 0, 1, 2);
  grid->addWidget(txtTagFile, 1, 0);
  grid->addWidget(cmdBrowseTag, 1, 1);
  grid->addWidget(new QLabel("FASTA file", this), 2, 0, 1, 2);
  grid->addWidget(txtFasFile, 3, 0);
  grid->addWidget(cmdBrowseFas, 3, 1);
  auto *site = new QHBoxLayout;
  site->addWidget(new QLabel("Restriction site", this));
  site->addWidget(txtSite);
  site->addStretch(1);
  auto *ssg = new QHBoxLayout;
  ssg->addWidget(chkSSG);
  ssg->addWidget(txtSSGFile, 1);
  auto *buttons = new QHBoxLayout;
  buttons->addWidget(ProgressBar1, 1);
  buttons->addWidget(cmdRun);
  auto *outer = new QVBoxLayout(this);
  outer->addLayout(grid);
  outer->addLayout(site);
  outer->addWidget(chkHistGene);
  outer->addWidget(chkHistTag);
  outer->addLayout(ssg);
  outer->addWidget(chkAllGenes);
  outer->addLayout(buttons);
  setMinimumWidth(600);
  ScreenFit::FitToScreen(this);

  connect(cmdBrowseTag, &QPushButton::clicked, this, [this] { cmdBrowseTag_Click(); });
  connect(cmdBrowseFas, &QPushButton::clicked, this, [this] { cmdBrowseFas_Click(); });
  connect(cmdRun, &QPushButton::clicked, this, [this] { cmdRun_Click(); });
}

// A cancelled dialog empties the box, as the box then names no file.
void frmSAGE::cmdBrowseTag_Click() {
  ErrHandler::Trap trap;
  trap.Step([&] { txtTagFile->setText(QString::fromStdString(FileUtil::GetFileNameDlg("Open tag file", "txt,out", 1, ".", ""))); });
}

void frmSAGE::cmdBrowseFas_Click() {
  ErrHandler::Trap trap;
  trap.Step([&] {
    txtFasFile->setText(QString::fromStdString(
        FileUtil::GetFileNameDlg("Open FASTA file", "faa,fasta,fas,ffn,fft,fna,fsa", 1, ".", "")));
  });
}

void frmSAGE::reject() {
  if (run_.StopInstead()) return;
  QDialog::reject();
}

void frmSAGE::cmdRun_Click() {
  const std::string sTag = Text(txtTagFile), sFas = Text(txtFasFile);
  if (sTag.empty()) {
    Ui::MsgBox("Please specify the tag/count file.", Ui::vbInformation);
    txtTagFile->setFocus();
    return;
  }
  if (sFas.empty()) {
    Ui::MsgBox("Please specify the name of the FASTA file.", Ui::vbInformation);
    txtFasFile->setFocus();
    return;
  }
  const std::string sSite = Text(txtSite);
  if (sSite.empty() &&
      Ui::MsgBox("Is the restriction site already embedded in the tags?", Ui::vbYesNo + Ui::vbQuestion) != Ui::vbYes) {
    txtSite->setFocus();
    return;
  }
  if (chkSSG->isChecked() && Text(txtSSGFile).empty()) {
    Ui::MsgBox("Please specify the name of the output FASTA file. A tentative name has been suggested.",
               Ui::vbInformation);
    txtSSGFile->setText(QString::fromStdString(FileUtil::GetFolderPart(sFas) + "SSG.fas"));
    txtSSGFile->setFocus();
    return;
  }
  for (const auto &[path, box] : {std::pair{sTag, txtTagFile}, std::pair{sFas, txtFasFile}})
    if (!FileUtil::FileExists(path)) {
      Ui::MsgBox("The specified " + path + " does not exist.", Ui::vbInformation);
      box->setFocus();
      return;
    }
  bool ok = false;
  {
    DialogRun::Scope running(run_, cmdRun);
    ok = Analyse(sTag, sFas, sSite);
  }
  // Stopped in the middle: nothing drawn, written or shown.
  if (run_.Stopped()) {
    QDialog::reject();
    return;
  }
  if (!ok) return;
  bDone = true;
  if (shell_) shell_->SetDisplayText(sReport);
  accept();
}

bool frmSAGE::Analyse(const std::string &sTagFile, const std::string &sFasFile, const std::string &sSite) {
  std::optional<OrvakError> err;
  const std::string sTagText = FileUtil::GetFileText(sTagFile, &err);
  SAGE::TagFile tags;
  if (err || !SAGE::ParseTagText(sTagText, tags)) {
    Ui::MsgBox("The file " + sTagFile +
                   " cannot be read as a tag/count file: its first line must hold a tag, a blank or tab, and the "
                   "tag's count.",
               Ui::vbInformation);
    return false;
  }
  std::vector<std::string> sGene, sName;
  std::int32_t n = 0, len = 0;
  // Read as the file spells the genes: whether they are RNA decides the
  // letters of the SSG file, as Save would write them (T for DNA, U for
  // RNA); the tags are matched with T as U.
  if (const std::string why = ReadSeq::ReadFASTAFile(sFasFile, sGene, sName, n, len); !why.empty()) {
    Ui::MsgBox(why, Ui::vbInformation);
    return false;
  }
  if (n == 0) {
    Ui::MsgBox("The file " + sFasFile + " holds no sequence in FASTA format.", Ui::vbInformation);
    return false;
  }
  const bool bRNA = SeqUtilDepend::SpeltAsRNA(sGene, sGene.size());
  for (std::string &g : sGene) std::replace(g.begin(), g.end(), 'T', 'U');
  SAGE::Result r;
  {
    QtProgress bar(ProgressBar1, run_.Flag());
    CancelOnValue progress(bar);
    ErrHandler::Trap trap;
    if (!trap.Step([&] { r = SAGE::Analyse(tags, sSite, sGene, &progress); }) || run_.Stopped()) return false;
  }
  if (chkHistGene->isChecked()) Histogram(r.perGene);
  if (chkHistTag->isChecked()) Histogram(r.perTag);
  if (chkSSG->isChecked() && !r.ssg.empty()) {
    const std::string sOut = Text(txtSSGFile);
    // The user's own file is replaced only when the user says so.
    if (!FileUtil::FileExists(sOut) ||
        Ui::MsgBox("The file " + sOut + " exists. Replace it?", Ui::vbYesNo + Ui::vbQuestion) == Ui::vbYes) {
      const std::string sFasta = SAGE::SSGFasta(tags, sName, ReadSeq::FileLetters(sGene, false, bRNA), r);
      // A write that fails names the file, says why and keeps the old one.
      if (ErrHandler::SaveStep(sOut, [&] { FileUtil::WriteTextFile(sOut, sFasta); }))
        Ui::MsgBox("The SSG sequences have been saved in file " + sOut + " in FASTA format.", Ui::vbInformation);
    }
  }
  const std::string sNow =
      QDateTime::currentDateTime().toString("yyyy-MM-dd hh:mm:ss").toStdString();
  sReport = SAGE::Report(tags, sName, r, chkAllGenes->isChecked(), sNow);
  return true;
}
