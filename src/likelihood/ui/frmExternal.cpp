#include "likelihood/ui/frmExternal.h"

#include "likelihood/OutsideML.h"
#include "likelihood/PhylipRun.h"
#include "likelihood/PamlRun.h"
#include "likelihood/ui/frmPamlWindows.h"
#include "likelihood/ui/frmPhyML.h"
#include "likelihood/ui/frmPhylipML.h"
#include "platform/Ui.h"
#include "formats/WriteSeq.h"
#include "seqdata/SeqData.h"
#include "util/FileUtil.h"
#include "util/mORVAK.h"

#include <QApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

frmExternal::frmExternal(QWidget *parent) : QDialog(parent) {
  setWindowTitle("Run External Programs");
  bAA_ = OutsideML::IsAAData(tSeq, tSeqMult);
  auto *top = new QVBoxLayout(this);
  auto *row = new QHBoxLayout;
  lstPackage = new QListWidget;
  for (const auto &p : OutsideML::Packages()) lstPackage->addItem(QString::fromStdString(p));
  lstModule = new QListWidget;
  lblModDesc = new QLabel(QString::fromStdString(OutsideML::Instruction()));
  lblModDesc->setWordWrap(true);
  lblModDesc->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  lblModDesc->setMinimumWidth(260);
  lblModDesc->setAutoFillBackground(true);
  row->addWidget(lstPackage, 2);
  row->addWidget(lstModule, 3);
  row->addWidget(lblModDesc, 3);
  top->addLayout(row, 1);
  auto *btn = new QHBoxLayout;
  btn->addStretch();
  cmdCancel = new QPushButton("Cancel");
  cmdRun = new QPushButton("OK");
  btn->addWidget(cmdCancel);
  btn->addWidget(cmdRun);
  top->addLayout(btn);
  resize(640, 380);
  connect(lstPackage, &QListWidget::itemSelectionChanged, this, [this] { lstPackage_Click(); });
  connect(lstModule, &QListWidget::itemSelectionChanged, this, [this] { lstModule_Click(); });
  connect(cmdRun, &QPushButton::clicked, this, [this] { cmdRun_Click(); });
  connect(cmdCancel, &QPushButton::clicked, this, [this] {
    bDone_ = false;
    reject();
  });
}

void frmExternal::lstPackage_Click() {
  const int iPkg = lstPackage->currentRow();
  lstModule->blockSignals(true);
  lstModule->clear();
  for (const auto &m : OutsideML::Modules(iPkg)) {
    auto *it = new QListWidgetItem(QString::fromStdString(m));
    const int r = lstModule->count();
    const bool bAvail = iPkg == OutsideML::kPHYLIP ? OutsideML::PhylipRowAvailable(r) : OutsideML::PAMLRowAvailable(r);
    if (!bAvail) it->setForeground(Qt::gray);
    lstModule->addItem(it);
  }
  lstModule->blockSignals(false);
  if (iPkg == OutsideML::kPhyML) {
    lblModDesc->setText(QString::fromStdString(OutsideML::ModuleDesc(iPkg, 0, bAA_)));
  } else if (lstModule->count() > 0) {
    lstModule->setCurrentRow(0);
    lstModule_Click();
  }
}

void frmExternal::lstModule_Click() {
  lblModDesc->setText(
      QString::fromStdString(OutsideML::ModuleDesc(lstPackage->currentRow(), lstModule->currentRow(), bAA_)));
}

void frmExternal::cmdRun_Click() {
  const int iPkg = lstPackage->currentRow();
  if (iPkg < 0) {
    Ui::MsgBox("Please choose a package in the leftmost listbox.", Ui::vbInformation, "ORVAK");
    return;
  }
  const int iRow = lstModule->currentRow();
  if (iPkg != OutsideML::kPhyML && iRow < 0) {
    Ui::MsgBox("Please choose a module in the second listbox.", Ui::vbInformation, "ORVAK");
    return;
  }
  if (iPkg == OutsideML::kPAML) {
    if (!OutsideML::PAMLRowAvailable(iRow)) {
      Ui::MsgBox(OutsideML::PAMLNotAvailable(), Ui::vbInformation, "ORVAK");
      return;
    }
    // The PAML windows work on the sequence buffer.
    if (tSeq.lNumSeq < 3) {
      Ui::MsgBox("The PAML programs work on the sequences in the buffer, and need at least three of them.",
                 Ui::vbInformation, "ORVAK");
      return;
    }
    if (!tSeq.bAligned) {
      Ui::MsgBox("The sequences are not aligned. Operation aborted.", Ui::vbOKOnly, "ORVAK");
      return;
    }
    RunPAMLModule(iRow);
    bDone_ = true;
    accept();
    return;
  }
  if (iPkg == OutsideML::kPHYLIP) {
    if (iRow == 3) {
      Ui::MsgBox(PhylipRun::kPromlkNotOffered, Ui::vbInformation, "ORVAK");
      return;
    }
    const std::string sMis = OutsideML::PhylipMismatch(iRow, bAA_);
    if (!sMis.empty()) {
      Ui::MsgBox(sMis, Ui::vbOKOnly, "ORVAK");
      return;
    }
    hide();
    bDone_ = iRow <= 1 ? frmPhylipDNAML::DoDNAMLexe(iRow == 1, sRunOut_) : frmPhylipProML::DoProMLexe(false, sRunOut_);
    accept();
    return;
  }
  hide();
  bDone_ = frmPhyMLEntry::DoPhyMLexe(sRunOut_);
  accept();
}

namespace {
// The PAML folder the user located, for the rest of the session.
std::string sPAMLDir;
} // namespace

bool frmExternal::RunPAMLModule(int iRow) {
  const std::string sProgram = iRow == 0 ? "baseml" : (iRow == 3 ? "pamp" : "codeml");
  std::string sPath;
  if (!sPAMLDir.empty() && QFileInfo(QString::fromStdString(sPAMLDir + sProgram)).isExecutable())
    sPath = sPAMLDir + sProgram;
  else if (PamlRun::FindPamlProgram(sProgram).empty()) {
    Ui::FileDialogRequest req;
    req.sTitle = "Locate " + sProgram;
    req.sFilter = "All files (*)|*|";
    req.sInitDir = mORVAK::objIni().GetDefaultSaveDir();
    req.sFileName = sProgram;
    auto res = Ui::FileDialog(req);
    if (res.bCancelled || !QFileInfo(QString::fromStdString(res.sFileName)).isExecutable()) return false;
    sPath = res.sFileName;
    sPAMLDir = FileUtil::GetFolderPart(sPath);
    if (!sPAMLDir.empty() && sPAMLDir.back() != '/') sPAMLDir += '/';
  }
  // The sequence file carries the letters Save writes (PAML reads T and U
  // alike), so that the copy a failed run shows is the user's data.
  const std::vector<std::string> sSeq = ReadSeq::FileLetters(tSeq);
  if (iRow == 0)
    return frmBASEML::InitializeBASEML(sSeq, tSeq.sSeqName, tSeq.lNumSeq, tSeq.lSeqLen, sPath, sRunOut_);
  if (iRow == 1 || iRow == 2)
    return frmCodeml::InitializeCODEML(iRow == 2, sSeq, tSeq.sSeqName, tSeq.lNumSeq, tSeq.lSeqLen, sPath, sRunOut_);
  return frmPAMP::InitializePAMP(sSeq, tSeq.sSeqName, tSeq.lNumSeq, tSeq.lSeqLen, sPath, sRunOut_);
}

bool frmExternal::RunExternal(std::string &sOut) {
  frmExternal dlg(QApplication::activeWindow());
  dlg.exec();
  if (dlg.bDone() && !dlg.RunOut().empty()) {
    sOut = dlg.RunOut();
    Ui::MsgBox("If you wish to display graphically a tree in text format, just copy the tree and click "
               "'Phylogenetics|Paste tree into tree display panel'.",
               Ui::vbOKOnly, "ORVAK");
  }
  return true;
}
