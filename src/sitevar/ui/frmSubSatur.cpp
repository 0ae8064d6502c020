#include "sitevar/ui/frmSubSatur.h"

#include "formats/ReadText.h"
#include "formats/cSeqFmt.h"
#include "formats/mMain.h"
#include "platform/Ui.h"
#include "platform/qt/QtProgress.h"
#include "platform/qt/ScreenFit.h"
#include "seqdata/SeqData.h"
#include "sitevar/SubSatur.h"
#include "util/ErrHandler.h"
#include "util/mORVAK.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// The open dialog for several sequence files: full paths, so that each
// file opens wherever the current folder is.
bool ChooseSeqFiles(std::vector<std::string> &sFiles, std::int16_t &iFmt) {
  Ui::FileDialogRequest req;
  req.bOpen = true;
  req.bMulti = true;
  req.sTitle = "Open multiple files";
  req.sFilter = mMain::objSeqFmt().InFileFilter();
  req.iFilterIndex = mORVAK::objIni().GetDefaultInSeqFmt() + 1;
  req.sInitDir = mORVAK::objIni().GetDefaultOpenDir();
  const Ui::FileDialogResult res = Ui::FileDialog(req);
  if (res.bCancelled || res.sFileName.empty()) return false;
  const std::string &s = res.sFileName;
  sFiles.clear();
  const std::size_t nul = s.find('\0');
  if (nul == std::string::npos) {
    sFiles.push_back(s);
  } else {
    std::string sFolder = s.substr(0, nul);
    if (!sFolder.empty() && sFolder.back() != '/') sFolder += '/';
    std::size_t start = nul + 1;
    while (start < s.size()) {
      std::size_t end = s.find('\0', start);
      if (end == std::string::npos) end = s.size();
      if (end > start) sFiles.push_back(sFolder + s.substr(start, end - start));
      start = end + 1;
    }
  }
  iFmt = static_cast<std::int16_t>(res.iFilterIndex - 1);
  return !sFiles.empty();
}

} // namespace

bool frmSubSatur::DoSubSatur(const std::vector<std::string> &sSeq, std::int32_t lNumSeq, std::int32_t lSeqLen,
                             bool bHasGap, bool bIsAA, std::string &sOut) {
  frmSubSatur w(lNumSeq, bHasGap, bIsAA, false);
  w.SetData(sSeq, lSeqLen);
  w.ShowGapAdvice();
  w.exec();
  sOut = w.Done() ? w.Report() : std::string();
  return w.Done();
}

bool frmSubSatur::DoSubSaturMult(bool bHasGap, bool bIsAA, std::string &sOut) {
  frmSubSatur w(tSeqMult.lNumSeq, bHasGap, bIsAA, true);
  w.ShowGapAdvice();
  w.exec();
  sOut = w.Done() ? w.Report() : std::string();
  return w.Done();
}

frmSubSatur::frmSubSatur(std::int32_t lNumSeq, bool bHasGap, bool bIsAA, bool bBatch, QWidget *parent)
    : QDialog(parent), lNumSeq_(lNumSeq), bHasGap_(bHasGap), bIsAA_(bIsAA), bBatch_(bBatch) {
  GetMultFileNames = ChooseSeqFiles;
  setWindowTitle("Substitution saturation");
  setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);

  frOption = new QGroupBox("Input options");
  chkMultFile = new QCheckBox("Analyze multiple files on disk");
  frGapHandling = new QGroupBox("Option for site inclusion");
  optAll = new QRadioButton("All sites");
  optFullyResolved = new QRadioButton("Analyze only fully resolved sites");
  optGapless = new QRadioButton("Analyze only gap-free sites");
  optGapAsUnknown = new QRadioButton("Sites with resolved nuc/aa >=");
  optAll->setChecked(true);
  udMinNumResolved = new QSpinBox;
  udMinNumResolved->setRange(std::min(4, std::max(lNumSeq, 1)), std::max(lNumSeq, 1));
  udMinNumResolved->setValue(std::min(4, std::max(lNumSeq, 1)));
  auto *gap = new QGridLayout(frGapHandling);
  gap->addWidget(optAll, 0, 0, 1, 2);
  gap->addWidget(optFullyResolved, 1, 0, 1, 2);
  gap->addWidget(optGapless, 2, 0, 1, 2);
  gap->addWidget(optGapAsUnknown, 3, 0);
  gap->addWidget(udMinNumResolved, 3, 1);
  auto *opt = new QVBoxLayout(frOption);
  opt->addWidget(chkMultFile);
  opt->addWidget(frGapHandling);

  lblPropInv = new QLabel("Proportion of invariant sites: ");
  txtPropInv = new QLineEdit("0");
  cmdHelpPinv = new QPushButton("?");
  lblJackknife = new QLabel("Number of replicates");
  txtJackknife = new QLineEdit("60");
  auto *nums = new QGridLayout;
  nums->addWidget(lblPropInv, 0, 0);
  nums->addWidget(txtPropInv, 0, 1);
  nums->addWidget(cmdHelpPinv, 0, 2);
  nums->addWidget(lblJackknife, 1, 0);
  nums->addWidget(txtJackknife, 1, 1);

  lblInfo = new QLabel("Jackknife subtrees of OTU: ");
  lblNumOTU = new QLabel;
  auto *info = new QHBoxLayout;
  info->addWidget(lblInfo);
  info->addWidget(lblNumOTU);
  info->addStretch();
  ProgressBar1 = new QProgressBar;
  ProgressBar2 = new QProgressBar;
  ProgressBar1->setTextVisible(false);
  ProgressBar2->setTextVisible(false);
  ProgressBar2->hide();
  prog1_ = std::make_unique<QtProgress>(ProgressBar1, run_.Flag());
  prog2_ = std::make_unique<QtProgress>(ProgressBar2, run_.Flag());
  cmdGo = new QPushButton("Go!");
  cmdCancel = new QPushButton("Cancel");
  auto *buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cmdGo);
  buttons->addWidget(cmdCancel);

  auto *outer = new QVBoxLayout(this);
  outer->addWidget(frOption);
  outer->addLayout(nums);
  outer->addLayout(info);
  outer->addWidget(ProgressBar1);
  outer->addWidget(ProgressBar2);
  outer->addLayout(buttons);
  // A fixed border that follows the controls shown (the jackknife count,
  // the second progress bar) and the whole title: a resizable window gets
  // the window manager's handle, a stray line under the buttons.
  outer->addStrut(ScreenFit::TitleWidth(this));
  outer->setSizeConstraint(QLayout::SetFixedSize);
  lblInfo->hide();
  lblNumOTU->hide();
  lblJackknife->hide();
  txtJackknife->hide();

  // Load: the options the data allow.
  optGapless->setEnabled(bHasGap_);
  optGapAsUnknown->setEnabled(bHasGap_);
  if (bIsAA_) {
    for (QWidget *w : {static_cast<QWidget *>(lblPropInv), static_cast<QWidget *>(txtPropInv),
                       static_cast<QWidget *>(lblJackknife), static_cast<QWidget *>(txtJackknife),
                       static_cast<QWidget *>(chkMultFile)})
      w->setEnabled(false);
  } else {
    chkMultFile->setEnabled(!bBatch_);
    if (lNumSeq_ > 32) {
      txtJackknife->show();
      lblJackknife->show();
    }
  }
  connect(cmdHelpPinv, &QPushButton::clicked, this, [this] { cmdHelpPinv_Click(); });
  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(cmdGo, &QPushButton::clicked, this, [this] { cmdGo_Click(); });
}

frmSubSatur::~frmSubSatur() = default;

void frmSubSatur::SetData(const std::vector<std::string> &sSeq, std::int32_t lSeqLen) {
  lSeqLen_ = lSeqLen;
  SeqByteArray_ = SubSaturRun::PrepareSeqs(sSeq, lNumSeq_, bIsAA_);
}

void frmSubSatur::ShowGapAdvice() {
  if (!bHasGap_) return;
  Ui::MsgBox("Sites containing gaps and unresolved sites will reduce the sensitivity of the method in detecting "
             "phylogenetic signals. You are advised to analyze fully resolved sites only (the default). If even fully "
             "resolved sites do not contain significant phylogenetic signal, then adding gapped sites or sites with "
             "ambiguous codes are unlikely to make things better.",
             Ui::vbInformation);
}

void frmSubSatur::cmdHelpPinv_Click() {
  Ui::MsgBox("ORVAK has a function to estimate the proportion of invariant sites. From the main menu, click\r\n\r\n"
             "Seq.Analysis|Estimate proportion of invariant sites\r\n\r\n"
             "You should have already constructed ancestral sequences in ORVAK before clicking that menu item.",
             Ui::vbInformation);
}

std::uint8_t frmSubSatur::SiteCode() const {
  if (optFullyResolved->isChecked()) return SubSatur::kFullyResolved;
  if (optGapless->isChecked()) return SubSatur::kGapless;
  if (optGapAsUnknown->isChecked()) return SubSatur::kGapAsUnknown;
  return SubSatur::kAllSites;
}

void frmSubSatur::ShowNumOTU(std::int32_t s) {
  lblNumOTU->setText(QString::number(s));
  lblNumOTU->repaint();
}
