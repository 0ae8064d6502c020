#include "codonusage/ui/frmITE.h"

#include "util/NumberField.h"
#include "codonusage/mCodonUsage.h"
#include "platform/Ui.h"
#include "seqdata/ShellPort.h"
#include "seqdata/mAACod.h"
#include "util/FileUtil.h"
#include "util/mORVAK.h"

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

#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

const char *kHelpFile =
    "The input text file (e.g., Ecoli.ITE) has the following format,\r\n"
    "with the first line with the species and the columns\r\n"
    "separated by either tab or space. Note the '#' in the 1st 2 lines.\r\n\r\n"
    "#Escherichia coli\r\n#AA Codon N_HEG  N_LEG\r\nA   GCA    1038    100\r\nA   GCC     680    200\r\n"
    "A   GCG     549    230\r\n...\r\n"
    "N_HEG: Number of codons in highly expressed genes. You can obtain it\r\n"
    "1. by compiling codon usage of genes known to be efficiently translated.\r\n"
    "2. from a .cut file distributed with EMBOSS \r\n"
    "3. by using ORVAK, i.e., read in a GenBank .gbk or .gb file,\r\n"
    "   extract all ribosomal proteins, and compile codon usage.\r\n"
    "N_LEG: Number of codons in lowly expressed genes. You can obtain it\r\n"
    "1. by compiling codon usage of genes known to be poorly translated.\r\n"
    "2. by using ORVAK to read in all coding sequences in either\r\n"
    "   an .ffn file or a genomic .gbk file, compiling codon\r\n"
    "   frequencies (N_i) and obtain approximate N_LEG = N_i - N_HEG\r\n\r\n"
    "See the .ITE files in ORVAK's data/codonusage/codon folder for examples.";

} // namespace

bool frmITE::GetITEParam(const SeqData &buf, const std::string &sProgramFolder, mITE::ITEParam &p) {
  frmITE dlg(buf, sProgramFolder);
  dlg.exec();
  if (!dlg.bOK) return false;
  p = dlg.param;
  return true;
}

frmITE::frmITE(const SeqData &buf, const std::string &sProgramFolder, QWidget *parent)
    : QDialog(parent), buf_(buf), sCodonFolder_(mITE::CodonFolder(sProgramFolder)) {
  setWindowTitle("Index of translation elongation (I_TE)");
  optFromORVAK = new QRadioButton(".ITE file from ORVAK: ");
  cboSpecies = new QComboBox;
  optUser = new QRadioButton("User supplied: ");
  txtCodUsageFile = new QLineEdit;
  cmdBrowse = new QPushButton("Browse");
  cboMethod = new QComboBox;
  for (const auto &c : mITE::MethodCaptions()) cboMethod->addItem(QString::fromStdString(c));
  cboMethod->setCurrentIndex(1);
  cmdHelpMethod = new QPushButton("?");
  txtMinLen = new QLineEdit("9");
  txtMinLen->setAlignment(Qt::AlignRight);
  chkExclude1stCodon = new QCheckBox("Exclude 1st codon");
  cmdHelp1 = new QPushButton("?");
  chkMultFasFile = new QCheckBox("Work on multiple FASTA files saved in a directory");
  frMultFile = new QGroupBox;
  optPairedITE = new QRadioButton("XYZ.fas uses XYZ.ITE (i.e., two file names differing only in file extension)");
  optSingleITE = new QRadioButton("All uses the same .ITE file specified above");
  optSingleITE->setChecked(true);
  auto *ml = new QVBoxLayout(frMultFile);
  ml->addWidget(optPairedITE);
  ml->addWidget(optSingleITE);
  frMultFile->setEnabled(false);
  cmdOK = new QPushButton("OK");
  cmdCancel = new QPushButton("Cancel");
  cmdHelp = new QPushButton("Help");
  cmdOK->setDefault(true);

  auto *g = new QGridLayout;
  g->addWidget(optFromORVAK, 0, 0);
  g->addWidget(cboSpecies, 0, 1, 1, 2);
  g->addWidget(optUser, 1, 0);
  g->addWidget(new QLabel("Codon usage file: "), 2, 0);
  g->addWidget(txtCodUsageFile, 2, 1);
  g->addWidget(cmdBrowse, 2, 2);
  g->addWidget(new QLabel("Method"), 3, 0);
  g->addWidget(cboMethod, 3, 1);
  g->addWidget(cmdHelpMethod, 3, 2);
  g->addWidget(new QLabel("Minimum seq. len."), 4, 0);
  g->addWidget(txtMinLen, 4, 1);
  g->addWidget(chkExclude1stCodon, 5, 0);
  g->addWidget(cmdHelp1, 5, 1, Qt::AlignLeft);
  g->addWidget(chkMultFasFile, 6, 0, 1, 3);
  g->addWidget(frMultFile, 7, 0, 1, 3);
  auto *b = new QHBoxLayout;
  b->addWidget(cmdHelp);
  b->addStretch();
  b->addWidget(cmdCancel);
  b->addWidget(cmdOK);
  auto *lay = new QVBoxLayout(this);
  lay->addLayout(g);
  lay->addLayout(b);

  mITE::ListITEFiles(sCodonFolder_, sNames_, sFiles_);
  for (const auto &n : sNames_) cboSpecies->addItem(QString::fromStdString(n).trimmed());
  // The preferred reference is Escherichia coli when it is shipped.
  const int iEcoli = cboSpecies->findText("Escherichia coli");
  cboSpecies->setCurrentIndex(iEcoli >= 0 ? iEcoli : (cboSpecies->count() > 0 ? 0 : -1));
  SetSource(cboSpecies->count() > 0);

  connect(optFromORVAK, &QRadioButton::clicked, this, [this] { SetSource(true); });
  connect(optUser, &QRadioButton::clicked, this, [this] { SetSource(false); });
  connect(cmdBrowse, &QPushButton::clicked, this, [this] {
    txtCodUsageFile->setText(
        QString::fromStdString(FileUtil::GetFileNameDlg("Open file", "ite,ffn,fas,fasta,gb,gbk", 1, "", "")));
  });
  connect(chkMultFasFile, &QCheckBox::clicked, this, [this] { chkMultFasFile_Click(); });
  connect(cmdHelp, &QPushButton::clicked, this, [] { Ui::MsgBox(kHelpFile, Ui::vbOKOnly, "Help"); });
  connect(cmdHelpMethod, &QPushButton::clicked, this, [] {
    Ui::MsgBox("The last choice of computing I_TE with only R-ending codon subfamilies is based on the observation "
               "that while R-ending codon usage bias is strongly, but Y-ending codon usage bias little, related to "
               "protein production",
               Ui::vbInformation, "Help");
  });
  connect(cmdHelp1, &QPushButton::clicked, this, [] {
    Ui::MsgBox("The initiation codon can often be BUG codons (where B means 'not A') which still code for amino "
               "acid Met. Such codons should be excluded from computing I_TE.",
               Ui::vbInformation, "Help");
  });
  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
}

void frmITE::SetSource(bool bFromORVAK) {
  optFromORVAK->setChecked(bFromORVAK);
  optUser->setChecked(!bFromORVAK);
  cboSpecies->setEnabled(bFromORVAK);
  txtCodUsageFile->setEnabled(!bFromORVAK);
  cmdBrowse->setEnabled(!bFromORVAK);
}

void frmITE::chkMultFasFile_Click() {
  bMultFile_ = chkMultFasFile->isChecked();
  if (bMultFile_) {
    const bool bSettled = mCodonUsage::SettleFastaGenCode(buf_, iFilesGenCode_);
    if (!bSettled) {
      bMultFile_ = false;
      chkMultFasFile->setChecked(false);
    }
  }
  frMultFile->setEnabled(bMultFile_);
}

void frmITE::cmdOK_Click() {
  param = {};
  if (optFromORVAK->isChecked()) {
    const int k = cboSpecies->currentIndex();
    if (k < 0) {
      Ui::MsgBox("There is no default .ITE file. You should provide your own.", Ui::vbInformation);
      SetSource(false);
      return;
    }
    param.sRefName = sNames_[static_cast<std::size_t>(k)];
    param.sRefPath = sCodonFolder_ + sFiles_[static_cast<std::size_t>(k)];
  } else {
    const std::string sPath = txtCodUsageFile->text().trimmed().toStdString();
    if (sPath.empty() || !FileUtil::FileExists(sPath)) {
      Ui::MsgBox(sPath.empty() ? std::string("You need to supply an .ITE file") : "File: " + sPath + " is not found",
                 Ui::vbInformation);
      txtCodUsageFile->setFocus();
      return;
    }
    param.sRefPath = sPath;
  }
  param.bExclude1stCodon = chkExclude1stCodon->isChecked();
  // A whole number of bases, taken exactly: "abc", 3.5 or a length past the
  // 32-bit range is refused in words, never read as 0, rounded or wrapped.
  if (const std::string sWhy = NumberField::ReadWhole(txtMinLen->text().toStdString(), "The minimum length", 3,
                                                      std::numeric_limits<std::int32_t>::max(), param.lMinLen);
      !sWhy.empty()) {
    Ui::MsgBox("Minimum length needs to be at least 3, i.e., one codon. " + sWhy);
    txtMinLen->setFocus();
    txtMinLen->selectAll();
    return;
  }
  param.iOption = cboMethod->currentIndex();
  param.bMultFile = bMultFile_;
  param.iFilesGenCode = bMultFile_ ? iFilesGenCode_ : 0;
  param.bSingleITE = optSingleITE->isChecked();
  if (bMultFile_) {
    std::vector<std::string> names;
    std::string sFolder;
    if (!FileUtil::GetFileNamesDlg("Open FASTA files", "fas,fasta,ffn", mORVAK::objIni().GetDefaultOpenDir(), names,
                                   sFolder)) {
      Ui::MsgBox("No FASTA file has been chosen.", Ui::vbInformation);
      return;
    }
    for (const auto &n : names) param.files.push_back(mCodonUsage::JoinFolder(sFolder, n));
  }
  bOK = true;
  accept();
}
