#include "alignment/ui/frmRefineMSA.h"

#include "formats/SeqUtilDepend.h"
#include "platform/Ui.h"
#include "util/ErrHandler.h"
#include "util/FileUtil.h"
#include "util/mORVAK.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

const MSAJobDialog::Texts kTexts = {
    "Refine MSA by position weight matrix", "Refine MSA in ORVAK", "Refine MSA in a set of files each with an MSA",
    "You should either choose to refine sequences in ORVAK or to open at least one file with an MSA for alignment "
    "refinement.",
    "You should open at least one file with an MSA for alignment refinement."};

} // namespace

void frmRefineMSA::RefineMSA(bool bBufferAvailable, bool &bFileJob, std::string &sOutDir, std::int32_t &lNumFiles,
                             bool &bDone) {
  RefineMSA::Outcome o;
  bDone = Run(bBufferAvailable, o);
  if (!bDone) return;
  bFileJob = o.bFileJob;
  sOutDir = o.sOutDir;
  lNumFiles = o.lNumFiles;
}

bool frmRefineMSA::Run(bool bBufferAvailable, RefineMSA::Outcome &out) {
  frmRefineMSA dlg(bBufferAvailable);
  dlg.exec();
  if (!dlg.Result().bDone) return false;
  out = dlg.Result();
  return true;
}

frmRefineMSA::frmRefineMSA(bool bBufferAvailable, QWidget *parent) : MSAJobDialog(kTexts, bBufferAvailable, parent) {
  lblOutFile = new QLabel("Output directory (if same as input, then input files will be overwritten):", frMult);
  lblOutFile->setWordWrap(true);
  txtOutDir = new QLineEdit(frMult);
  cmdBrowseDir = new QPushButton("Browse", frMult);
  auto *dirRow = new QHBoxLayout;
  dirRow->addWidget(txtOutDir, 1);
  dirRow->addWidget(cmdBrowseDir);
  lblOutSeqFmt = new QLabel("Output sequence format", frMult);
  cboOutSeqFmt = new QComboBox(frMult);
  for (const auto &f : SeqUtilDepend::JobOutFormats()) cboOutSeqFmt->addItem(f.sName);
  cboOutSeqFmt->setCurrentIndex(0);
  auto *fmtRow = new QHBoxLayout;
  fmtRow->addWidget(lblOutSeqFmt);
  fmtRow->addWidget(cboOutSeqFmt, 1);
  chkNameLen10 = new QCheckBox("Limit name length to 10", frMult);
  chkNameLen10->setVisible(false);
  fileExtras()->addWidget(lblOutFile);
  fileExtras()->addLayout(dirRow);
  fileExtras()->addLayout(fmtRow);
  fileExtras()->addWidget(chkNameLen10);
  if (!bBufferAvailable) txtOutDir->setText(QString::fromStdString(mORVAK::objIni().GetDefaultSaveDir()));

  connect(cboOutSeqFmt, &QComboBox::currentIndexChanged, this,
          [this](int i) { chkNameLen10->setVisible(i >= 0 && SeqUtilDepend::JobOutFormats()[i].iCode == 2); });
  connect(cmdBrowseDir, &QPushButton::clicked, this, [this] {
    txtOutDir->setText(QString::fromStdString(
        Ui::BrowseForFolder("Select data directory", mORVAK::objIni().GetDefaultSaveDir())));
  });
  connect(cmdOK, &QPushButton::clicked, this, [this] {
    ErrHandler::Trap trap;
    trap.Step([this] { cmdOK_Click(); });
  });
}

void frmRefineMSA::cmdOK_Click() {
  if (optSeqInORVAK->isChecked()) {
    // The window closes whether or not the weights could be built; the
    // refinement has said why when they could not.
    result_.bDone = RefineMSA::RefineBuffer();
    result_.bFileJob = false;
    accept();
    return;
  }
  if (!HaveFiles()) return;
  result_.bFileJob = true;
  const std::string sOutDir = txtOutDir->text().toStdString();
  if (!FileUtil::IsDirectory(sOutDir)) {
    Ui::MsgBox("Your specified output directory does not exist.", Ui::vbInformation);
    txtOutDir->setFocus();
    txtOutDir->setText(QString::fromStdString(mORVAK::objIni().GetDefaultSaveDir()));
    return;
  }
  const std::int16_t iOutCode = SeqUtilDepend::JobOutFormats()[cboOutSeqFmt->currentIndex()].iCode;
  // No busy pointer: the refinement and the MEGA writer may ask the user.
  bool bDone = false;
  std::string sProblem, sNameNotes;
  std::int32_t lNumRefined = 0;
  if (!RunJob([&](Progress &progress) {
        bDone = RefineMSA::RefineMSAFiles(InFormatCode(), iOutCode, ChosenFiles(), optAA->isChecked(), sOutDir,
                                          chkNameLen10->isChecked(), sProblem, progress, lNumRefined,
                                          &sNameNotes);
      }))
    return;
  result_.sOutDir = sOutDir;
  result_.lNumFiles = static_cast<std::int32_t>(ChosenFiles().size());
  result_.bDone = bDone;
  result_.sProblem = std::move(sProblem);
  result_.sNameNotes = std::move(sNameNotes);
  result_.lNumRefined = lNumRefined;
  accept();
}
