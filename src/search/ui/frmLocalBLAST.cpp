#include "search/ui/frmLocalBLAST.h"

#include "util/NumberField.h"
#include "alignment/ClustalRun.h"
#include "alignment/ui/AlignProgress.h"
#include "platform/Ui.h"
#include "search/LocalBlast.h"
#include "util/FileUtil.h"
#include "util/StrUtil.h"
#include "util/mORVAK.h"
#include "util/clsIni.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
QString Q(const std::string &s) { return QString::fromStdString(s); }
std::string S(const QLineEdit *e) { return e->text().trimmed().toStdString(); }

// An empty box gets a message of its own: "file  not found" names nothing.
const char *const kNoFasFile = "No input FASTA file is given. Type its name or choose it with Browse.";
} // namespace

bool frmLocalBLAST::DoLocalBlast(std::string &sOut) {
  frmLocalBLAST dlg;
  // Only a job that ran hands back its text; Cancel and the close box hand
  // back nothing, so the display keeps its report.
  if (dlg.exec() != QDialog::Accepted || dlg.ResultText().empty()) return false;
  sOut = dlg.ResultText();
  return true;
}

frmLocalBLAST::frmLocalBLAST(QWidget *parent) : QDialog(parent) {
  setWindowTitle("BLAST");
  setModal(true);
  auto *top = new QVBoxLayout(this);
  cboBlastJob = new QComboBox(this);
  cboBlastJob->setObjectName("cboBlastJob");
  cboBlastJob->addItems({"Create BLAST database", "Info of BLAST database", "BLAST"});
  top->addWidget(cboBlastJob);

  frOption = new QGroupBox(this);
  auto *g = new QGridLayout(frOption);
  optNuc = new QRadioButton("Nucleotide sequences", frOption);
  optAA = new QRadioButton("Amino acid sequences", frOption);
  optAA->setObjectName("optAA");
  optNuc->setChecked(true);
  g->addWidget(optNuc, 0, 0);
  g->addWidget(optAA, 0, 1);
  lblFasFile = new QLabel("Input FASTA file (which should be unaligned and have no indels)", frOption);
  txtFasFile = new QLineEdit(frOption);
  txtFasFile->setObjectName("txtFasFile");
  cmdBrowseFasFile = new QPushButton("Browse", frOption);
  g->addWidget(lblFasFile, 1, 0, 1, 3);
  g->addWidget(txtFasFile, 2, 0, 1, 2);
  g->addWidget(cmdBrowseFasFile, 2, 2);
  lblBlastDbName = new QLabel("BLAST DB name", frOption);
  txtBlastDbName = new QLineEdit(frOption);
  txtBlastDbName->setObjectName("txtBlastDbName");
  g->addWidget(lblBlastDbName, 3, 0);
  g->addWidget(txtBlastDbName, 3, 1, 1, 2);
  lblLocalDB = new QLabel("Directory to save local BLAST DB", frOption);
  txtLocalDB = new QLineEdit(frOption);
  txtLocalDB->setObjectName("txtLocalDB");
  cmdBrowseLocalDB = new QPushButton("Browse", frOption);
  g->addWidget(lblLocalDB, 4, 0, 1, 3);
  g->addWidget(txtLocalDB, 5, 0, 1, 2);
  g->addWidget(cmdBrowseLocalDB, 5, 2);
  lblEval = new QLabel("E-Value", frOption);
  txtEval = new QLineEdit("0.01", frOption);
  lblWordSize = new QLabel("Word size (11-18)", frOption);
  txtWordSize = new QLineEdit("11", frOption);
  chkUngapped = new QCheckBox("Ungapped BLAST", frOption);
  lblStrand = new QLabel("Strand", frOption);
  cboStrand = new QComboBox(frOption);
  cboStrand->addItems({"plus", "minus", "both"});
  cboStrand->setCurrentIndex(0);
  g->addWidget(lblEval, 6, 0);
  g->addWidget(txtEval, 6, 1);
  g->addWidget(lblWordSize, 7, 0);
  g->addWidget(txtWordSize, 7, 1);
  g->addWidget(chkUngapped, 8, 0);
  g->addWidget(lblStrand, 9, 0);
  g->addWidget(cboStrand, 9, 1);
  lblAmbiguous = new QLabel("Ambiguous codes will be replaced by their most likely resolved", frOption);
  g->addWidget(lblAmbiguous, 10, 0, 1, 3);
  top->addWidget(frOption);

  auto *buttons = new QHBoxLayout;
  cmdOK = new QPushButton("OK", this);
  cmdCancel = new QPushButton("Cancel", this);
  cmdOK->setDefault(true);
  buttons->addStretch();
  buttons->addWidget(cmdOK);
  buttons->addWidget(cmdCancel);
  top->addLayout(buttons);

  connect(cboBlastJob, qOverload<int>(&QComboBox::activated), this, [this](int) { cboBlastJob_Click(); });
  connect(optAA, &QRadioButton::clicked, this, &frmLocalBLAST::optAA_Click);
  connect(optNuc, &QRadioButton::clicked, this, &frmLocalBLAST::optNuc_Click);
  connect(cmdBrowseFasFile, &QPushButton::clicked, this, &frmLocalBLAST::cmdBrowseFasFile_Click);
  connect(cmdBrowseLocalDB, &QPushButton::clicked, this, &frmLocalBLAST::cmdBrowseLocalDB_Click);
  connect(cmdOK, &QPushButton::clicked, this, &frmLocalBLAST::cmdOK_Click);
  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
  cboBlastJob->setCurrentIndex(0);
  cboBlastJob_Click();
}

void frmLocalBLAST::SetSearchOptionsVisible(bool bVisible) {
  for (QWidget *w : {static_cast<QWidget *>(lblEval), static_cast<QWidget *>(txtEval),
                     static_cast<QWidget *>(lblWordSize), static_cast<QWidget *>(txtWordSize),
                     static_cast<QWidget *>(chkUngapped)})
    w->setVisible(bVisible);
  lblStrand->setVisible(bVisible && optNuc->isChecked());
  cboStrand->setVisible(bVisible && optNuc->isChecked());
}

void frmLocalBLAST::cboBlastJob_Click() {
  const int job = cboBlastJob->currentIndex();
  frOption->setVisible(job != 1);
  lblBlastDbName->setVisible(job == 0);
  txtBlastDbName->setVisible(job == 0);
  SetSearchOptionsVisible(job == 2);
  if (job == 0) lblLocalDB->setText("Directory to save local BLAST DB");
  if (job == 2) lblLocalDB->setText("Local BLAST DB");
  adjustSize();
}

void frmLocalBLAST::optAA_Click() {
  lblStrand->setVisible(false);
  cboStrand->setVisible(false);
  lblWordSize->setText("Word size (3-8)");
  txtWordSize->setText("3");
}

void frmLocalBLAST::optNuc_Click() {
  const bool bSearch = cboBlastJob->currentIndex() == 2;
  lblStrand->setVisible(bSearch);
  cboStrand->setVisible(bSearch);
  lblWordSize->setText("Word size (11-18)");
  txtWordSize->setText("11");
}

void frmLocalBLAST::cmdBrowseFasFile_Click() {
  const std::string s =
      FileUtil::GetFileNameDlg("Open FASTA file", "FAS,FASTA,FFN,FAA", 1, mORVAK::objIni().GetDefaultOpenDir(), "");
  if (s.find_first_not_of(' ') == std::string::npos) return; // the chooser was cancelled
  if (!FileUtil::FileExists(s)) {
    Ui::MsgBox("File: " + s + " not found.", Ui::vbInformation);
    return;
  }
  txtFasFile->setText(Q(s));
  txtBlastDbName->setText(Q(LocalBlast::DbNameFromFile(s)));
}

void frmLocalBLAST::cmdBrowseLocalDB_Click() {
  const int job = cboBlastJob->currentIndex();
  if (job == 0) {
    const std::string s = Ui::BrowseForFolder("Select data directory", mORVAK::objIni().GetDefaultOpenDir());
    if (s.empty()) return;
    const std::string sBlank = LocalBlast::BlankRefusal(s, true);
    if (!sBlank.empty()) {
      Ui::MsgBox(sBlank, Ui::vbInformation);
      txtLocalDB->clear();
      return;
    }
    txtLocalDB->setText(Q(s));
  } else if (job == 2) {
    const std::string s =
        FileUtil::GetFileNameDlg("Open BLAST database", "nin,pin", 1, mORVAK::objIni().GetDefaultOpenDir(), "");
    const std::string sBlank = LocalBlast::BlankRefusal(s, false);
    if (!sBlank.empty()) {
      Ui::MsgBox(sBlank, Ui::vbInformation);
      txtLocalDB->clear();
      return;
    }
    txtLocalDB->setText(Q(s));
    if (s.size() >= 3 && QString::fromStdString(s.substr(s.size() - 3)).toUpper() == "PIN") {
      optAA->setChecked(true);
      optAA_Click();
    }
  }
}

void frmLocalBLAST::cmdOK_Click() {
  const int job = cboBlastJob->currentIndex();
  if (job == 0) {
    const std::string sFas = S(txtFasFile);
    if (sFas.empty()) {
      Ui::MsgBox(kNoFasFile, Ui::vbInformation);
      txtFasFile->setFocus();
      return;
    }
    if (!FileUtil::FileExists(sFas)) {
      Ui::MsgBox("Input FASTA file " + sFas + " not found.", Ui::vbInformation);
      txtFasFile->setFocus();
      return;
    }
    std::string sName = S(txtBlastDbName);
    if (sName.empty()) sName = LocalBlast::DbNameFromFile(sFas);
    const std::string sFolder = txtLocalDB->text().toStdString();
    if (sFolder.find_first_not_of(' ') == std::string::npos) {
      Ui::MsgBox("No directory to save the local BLAST DB in is given. Type it or choose it with Browse.",
                 Ui::vbInformation);
      txtLocalDB->setFocus();
      return;
    }
    if (!FileUtil::IsDirectory(sFolder)) {
      Ui::MsgBox("The directory " + sFolder + " to save the local BLAST DB in does not exist.", Ui::vbInformation);
      txtLocalDB->setFocus();
      return;
    }
    const std::string sBlank = LocalBlast::BlankRefusal(sFolder, true);
    if (!sBlank.empty()) {
      Ui::MsgBox(sBlank, Ui::vbInformation);
      return;
    }
    sResult_.clear();
    LocalBlast::CreateBlastDB(sFas, optNuc->isChecked(), sName, sFolder, sResult_);
    accept();
    return;
  }
  if (job == 1) {
    const std::string s = FileUtil::GetFileNameDlg("Open BLAST database", "nin,pin", 1, "", "");
    if (s.find('/') == std::string::npos) return;
    LocalBlast::GetInfoBlastDB(LocalBlast::DbPathFromIndexFile(s), sResult_);
    accept();
    return;
  }
  if (job != 2) {
    reject();
    return;
  }
  LocalBlast::SearchParam p;
  p.sQueryFile = S(txtFasFile);
  if (p.sQueryFile.empty()) {
    Ui::MsgBox(kNoFasFile, Ui::vbInformation);
    txtFasFile->setFocus();
    return;
  }
  if (!FileUtil::FileExists(p.sQueryFile)) {
    Ui::MsgBox("The input FASTA file " + p.sQueryFile + " does not exist.", Ui::vbOKOnly);
    txtFasFile->setFocus();
    return;
  }
  const std::string sDbFile = S(txtLocalDB);
  if (sDbFile.empty()) {
    Ui::MsgBox("No BLAST database is given. Choose its .nin or .pin file with Browse.", Ui::vbInformation);
    txtLocalDB->setFocus();
    return;
  }
  if (!FileUtil::FileExists(sDbFile)) {
    Ui::MsgBox("The input BLAST database " + sDbFile + " does not exist.", Ui::vbOKOnly);
    txtLocalDB->setFocus();
    return;
  }
  const std::string sBlank = LocalBlast::BlankRefusal(sDbFile, false);
  if (!sBlank.empty()) {
    Ui::MsgBox(sBlank, Ui::vbInformation);
    return;
  }
  p.sDbPath = LocalBlast::DbPathFromIndexFile(sDbFile);
  p.bNuc = optNuc->isChecked();
  // The word size BLAST+ takes for the kind (11 to 18 bases, 3 to 8 amino
  // acids), exactly as typed: a size outside is refused in words, never
  // moved into the range without a word.
  std::int32_t w = 0;
  if (const std::string sWhy =
          NumberField::ReadWhole(S(txtWordSize), "The word size", p.bNuc ? 11 : 3, p.bNuc ? 18 : 8, w);
      !sWhy.empty()) {
    Ui::MsgBox(sWhy, Ui::vbInformation);
    txtWordSize->setFocus();
    txtWordSize->selectAll();
    return;
  }
  p.iWordSize = w;
  p.sStrand = cboStrand->currentText().toStdString();
  double e = 0;
  if (!StrUtil::ReadNumber(S(txtEval), e) || e <= 0) {
    Ui::MsgBox("E-value should be greater than 0", Ui::vbOKOnly);
    txtEval->setFocus();
    return;
  }
  p.EValue = e;
  p.bUngapped = chkUngapped->isChecked();
  std::string sReport;
  bool bStopped = false;
  {
    // The search can take long on a large database: a window with Cancel.
    AlignProgress progress("Searching the BLAST database ......", nullptr, "BLAST");
    progress.SetRange(0, 0); // one run, no steps to count: a busy bar
    if (LocalBlast::RunLocalBlast(p, sReport, &progress)) sResult_ = sReport;
    bStopped = progress.Cancelled();
  }
  // Stopped by the user: the window closes with no report.
  if (bStopped) {
    reject();
    return;
  }
  accept();
}
