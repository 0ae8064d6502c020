#include "genbank/ui/frmParseGFF.h"

#include "platform/Ui.h"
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

bool frmParseGFF::ExtractGFF(std::vector<std::string> &sSeq, std::vector<std::string> &sName, std::int32_t &lNumSeq,
                             std::string &sOut) {
  frmParseGFF dlg;
  if (dlg.exec() != QDialog::Accepted) return false;
  std::string sFile;
  mGFF::GFFChoice c;
  dlg.ReadChoice(sFile, c);
  mGFF::ParseGFF(sFile, c, sSeq, sName, lNumSeq, sOut);
  return true;
}

frmParseGFF::frmParseGFF(QWidget *parent) : QDialog(parent) {
  setWindowTitle("Extract genome elements from GFF");
  setObjectName("frmParseGFF");
  setModal(true);
  auto *top = new QVBoxLayout(this);
  auto *grid = new QGridLayout;
  grid->addWidget(new QLabel("GFF file", this), 0, 0);
  txtGFF = new QLineEdit(this);
  txtGFF->setObjectName("txtGFF");
  txtGFF->setMinimumWidth(320);
  grid->addWidget(txtGFF, 0, 1);
  cmdBrowseGFF = new QPushButton("Browse", this);
  grid->addWidget(cmdBrowseGFF, 0, 2);
  grid->addWidget(new QLabel("What to extract", this), 1, 0);
  cboExtractWhat = new QComboBox(this);
  cboExtractWhat->setEditable(true);
  for (const auto &s : mGFF::ExtractWhatItems()) cboExtractWhat->addItem(QString::fromStdString(s));
  grid->addWidget(cboExtractWhat, 1, 1);
  lblIntronFrom = new QLabel("Intron from:", this);
  cboIntronFrom = new QComboBox(this);
  cboIntronFrom->setEditable(true);
  for (const auto &s : mGFF::IntronFromItems()) cboIntronFrom->addItem(QString::fromStdString(s));
  grid->addWidget(lblIntronFrom, 2, 0);
  grid->addWidget(cboIntronFrom, 2, 1);
  grid->addWidget(new QLabel("with flanking nucleotides: ", this), 3, 0);
  txtFlank = new QLineEdit("0", this);
  txtFlank->setObjectName("txtFlank");
  grid->addWidget(txtFlank, 3, 1);
  chkVerified = new QCheckBox("Verified only", this);
  chkVerified->setChecked(true);
  grid->addWidget(chkVerified, 4, 1);
  top->addLayout(grid);
  frExtractType = new QGroupBox(this);
  auto *fr = new QHBoxLayout(frExtractType);
  optExtractAsIs = new QRadioButton("Extract as is", frExtractType);
  optConcatenateExons = new QRadioButton("Extract concatenated exons", frExtractType);
  optIndividualExon = new QRadioButton("Extract individual exons", frExtractType);
  optConcatenateExons->setChecked(true);
  cmdLinkHelp = new QPushButton("?", frExtractType);
  for (QWidget *w : {static_cast<QWidget *>(optExtractAsIs), static_cast<QWidget *>(optConcatenateExons),
                     static_cast<QWidget *>(optIndividualExon), static_cast<QWidget *>(cmdLinkHelp)})
    fr->addWidget(w);
  top->addWidget(frExtractType);
  auto *info = new QLabel(
      "You need to provide a .gff (Generic Feature Format) file which you download from NCBI or Ensembl.\n"
      "The current GFF is in version 3: https://github.com/The-Sequence-Ontology/Specifications/blob/master/gff3.md\n"
      "The .gff file for Saccharomyces cerevisiae S288C reference genome from SGD is named as\n"
      "saccharomyces_cerevisiae_R##-#-#_YYYYMMDD.gff\n"
      "where # is an integer, and YYYYMMDD specifies year, month and day.",
      this);
  info->setWordWrap(true);
  top->addWidget(info);
  auto *buttons = new QHBoxLayout;
  buttons->addStretch();
  cmdCancel = new QPushButton("Cancel", this);
  cmdOK = new QPushButton("OK", this);
  cmdOK->setDefault(true);
  buttons->addWidget(cmdCancel);
  buttons->addWidget(cmdOK);
  top->addLayout(buttons);

  connect(cmdBrowseGFF, &QPushButton::clicked, this, [this] {
    txtGFF->setText(QString::fromStdString(
        FileUtil::GetFileNameDlg("Open .gff file", "gff,gff3", 1, mORVAK::objIni().GetDefaultOpenDir(), "")));
  });
  connect(cboExtractWhat, qOverload<int>(&QComboBox::activated), this, [this](int) { cboExtractWhat_Click(); });
  connect(cboIntronFrom, qOverload<int>(&QComboBox::activated), this,
          [this](int) { chkVerified->setVisible(cboIntronFrom->currentText() == "gene"); });
  connect(cmdLinkHelp, &QPushButton::clicked, this, [] {
    Ui::MsgBox("If you check the 'Concatenate exon' checkbox, then the left-flanking nucleotides will apply only to "
               "the first exon and the right-flanking nucleotides will apply on to the last exon.",
               Ui::vbInformation, "Help");
  });
  connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
  connect(cmdCancel, &QPushButton::clicked, this, [this] { reject(); });
  cboExtractWhat_Click();
}

void frmParseGFF::cboExtractWhat_Click() {
  const int i = cboExtractWhat->currentIndex();
  const bool bExons = i == 0 || (i >= 4 && i <= 8);
  frExtractType->setVisible(bExons);
  lblIntronFrom->setVisible(i == 3);
  cboIntronFrom->setVisible(i == 3);
  if (bExons) chkVerified->setVisible(cboExtractWhat->currentText() == "CDS");
  else if (i == 3) chkVerified->setVisible(cboIntronFrom->currentText() == "gene");
  else chkVerified->setVisible(cboExtractWhat->currentText() == "gene" || i == 39);
}

bool frmParseGFF::ReadChoice(std::string &sGFFFile, mGFF::GFFChoice &c) {
  sGFFFile = txtGFF->text().toStdString();
  c.sExtractWhat = cboExtractWhat->currentText().toStdString();
  bool bOk = false;
  const int n = txtFlank->text().trimmed().toInt(&bOk);
  if (!bOk || n < 0 || n > 32767) return false;
  c.iFlank = n;
  // A typed name that is not in the list goes to the rule for other types.
  const int idx = cboExtractWhat->findText(cboExtractWhat->currentText(), Qt::MatchExactly);
  c.iWhatIndex = idx == cboExtractWhat->currentIndex() ? idx : -1;
  if (c.iWhatIndex == 0 || (c.iWhatIndex >= 4 && c.iWhatIndex <= 8))
    c.AsIs0Concatenate1Individual2 = optExtractAsIs->isChecked() ? 0 : optConcatenateExons->isChecked() ? 1 : 2;
  if (c.iWhatIndex == 3) c.sIntronFrom = cboIntronFrom->currentText().toStdString();
  if (c.iWhatIndex == 39) {
    c.sExtractWhat = "intron";
    c.sIntronFrom = "gene";
  }
  c.bVerifiedOnly = chkVerified->isChecked();
  return true;
}

void frmParseGFF::cmdOK_Click() {
  // A warning, not help: the box names the file, or says that none is given.
  const std::string sGFF = txtGFF->text().trimmed().toStdString();
  if (sGFF.empty()) {
    Ui::MsgBox("No GFF file is given. Type its name or choose it with Browse.", Ui::vbInformation,
               windowTitle().toStdString());
    txtGFF->setFocus();
    return;
  }
  if (!FileUtil::FileExists(sGFF)) {
    Ui::MsgBox("You specified a non-existent file: " + sGFF, Ui::vbInformation, windowTitle().toStdString());
    txtGFF->setFocus();
    return;
  }
  std::string f;
  mGFF::GFFChoice c;
  if (!ReadChoice(f, c)) {
    // A negative count gets the classic words; anything else that is no
    // whole number up to the limit is named with what was typed.
    bool bNumber = false;
    const QString sTyped = txtFlank->text().trimmed();
    const int n = sTyped.toInt(&bNumber);
    Ui::MsgBox(bNumber && n < 0 ? std::string("The number of flanking nucleotides should be equal to or larger than 0")
                                : "The number of flanking nucleotides should be a whole number from 0 to 32767: \"" +
                                      sTyped.toStdString() + "\" is not.",
               Ui::vbInformation);
    txtFlank->setFocus();
    return;
  }
  accept();
}
