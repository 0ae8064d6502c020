#include "genbank/ui/frmReadGBHuge.h"

#include "platform/Ui.h"

#include <QButtonGroup>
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

// One extraction option: caption, its code (and the code with "Complete"),
// the feature kind that enables it, and which side controls it shows.
enum Need { kAlways, kCDS, kExon, kIntron, kmRNA, krRNA, ktRNA, kDloop, kNever };
enum Side : unsigned {
  sComplete = 1, sLocID = 2, sBetween = 4, sNum = 8, sSeqID = 16, sProtOff = 32, sProtOn = 64, sKeep = 128
};

struct Option {
  const char *sCaption;
  int iCode, iCodeComplete;
  Need need;
  unsigned side;
  const char *sNumber; // text put in the number box
};

constexpr Option kOptions[frmReadGBHuge::kNumOptions] = {
    {"Whole sequence", 0, 0, kAlways, 0, nullptr},
    {"CDS", 1, 2, kCDS, sComplete | sLocID | sBetween | sSeqID | sProtOn, nullptr},
    {"Exon from CDS", 3, 4, kCDS, sComplete | sLocID, nullptr},
    {"First exon", 5, 6, kCDS, sComplete | sLocID, nullptr},
    {"Middle exon", 7, 7, kCDS, sLocID, nullptr},
    {"Last exon", 8, 9, kCDS, sComplete | sLocID, nullptr},
    {"All 3 to 3 files (complete CDS)", 10, 10, kAlways, sLocID, nullptr},
    {"Intron from CDS", 11, 11, kCDS, sLocID, nullptr},
    {"E/I junction from CDS", 12, 12, kCDS, sLocID | sNum, "5,12"},
    {"E/E junction from CDS", 13, 13, kAlways, sLocID | sNum, "6,6"},
    {"Upstream of CDS", 14, 14, kCDS, sLocID | sNum, "50"},
    {"Downstream of CDS", 15, 15, kCDS, sLocID | sNum, "50"},
    {"Exon from Features", 16, 17, kExon, sComplete | sLocID | sBetween, nullptr},
    {"Intron from Features", 18, 19, kIntron, sComplete | sLocID | sBetween, nullptr},
    {"mRNA", 20, 21, kmRNA, sComplete | sLocID | sBetween, nullptr},
    {"First exon (mRNA)", 22, 23, kmRNA, sComplete | sLocID, nullptr},
    {"Last exon (mRNA)", 24, 25, kmRNA, sComplete | sLocID, nullptr},
    {"rRNA", 26, 27, krRNA, sComplete | sLocID | sBetween | sSeqID | sProtOff, nullptr},
    {"First rExon", 28, 29, krRNA, sComplete | sLocID | sKeep, nullptr},
    {"Last rExon", 30, 31, krRNA, sComplete | sLocID | sKeep, nullptr},
    {"tRNA", 32, 33, ktRNA, sComplete | sLocID | sBetween | sSeqID | sProtOff, nullptr},
    {"mtDNA D-loop", 34, 34, kDloop, sKeep, nullptr},
    {"5' UTR", 35, 35, kmRNA, sKeep, nullptr},
    {"3' UTR", 36, 36, kmRNA, sKeep, nullptr},
    {"CustomSplicing", 37, 37, kAlways, sKeep, nullptr},
    {"", -1, -1, kNever, 0, nullptr},
};

bool Enabled(Need n, const GBIndexData &idx) {
  switch (n) {
  case kAlways: return true;
  case kCDS: return idx.bHasCDS;
  case kExon: return idx.bHasExonInFeature;
  case kIntron: return idx.bHasIntronInFeature;
  case kmRNA: return idx.bHasmRNA;
  case krRNA: return idx.bHasrRNA;
  case ktRNA: return idx.bHastRNA;
  case kDloop: return idx.bHasDloop;
  default: return false;
  }
}

} // namespace

bool frmReadGBHuge::GetWhat2X(const GBIndexData &idx, mGB::What2XChoice &choice) {
  frmReadGBHuge dlg(idx);
  if (dlg.exec() != QDialog::Accepted) return false;
  choice = dlg.choice_;
  return true;
}

frmReadGBHuge::frmReadGBHuge(const GBIndexData &idx, QWidget *parent) : QDialog(parent) {
  setWindowTitle("Process GenBank File");
  setModal(true);
  setObjectName("frmReadGBHuge");
  auto *top = new QVBoxLayout(this);
  auto *row = new QHBoxLayout;
  auto *grid = new QGridLayout;
  auto *group = new QButtonGroup(this);
  int r = 0, col = 0;
  for (int i = 0; i < kNumOptions; ++i) {
    const Option &o = kOptions[i];
    if (o.iCode < 0) continue;
    opt[static_cast<std::size_t>(i)] = new QRadioButton(o.sCaption, this);
    opt[static_cast<std::size_t>(i)]->setEnabled(Enabled(o.need, idx));
    group->addButton(opt[static_cast<std::size_t>(i)], i);
    grid->addWidget(opt[static_cast<std::size_t>(i)], r, col);
    if (++r == 13) {
      r = 0;
      ++col;
    }
  }
  connect(group, &QButtonGroup::idClicked, this, [this](int i) { Option_Click(i); });
  row->addLayout(grid);

  auto *side = new QVBoxLayout;
  chkComplete = new QCheckBox("Complete", this);
  chkLocationID = new QCheckBox("Include Location ID", this);
  chkBetween = new QCheckBox("Between", this);
  txtNumNuc = new QLineEdit("50", this);
  txtNumNuc->setObjectName("txtNumNuc");
  side->addWidget(chkComplete);
  side->addWidget(chkLocationID);
  side->addWidget(chkBetween);
  side->addWidget(txtNumNuc);
  fraSeqID = new QGroupBox("Sequence ID options", this);
  auto *ids = new QVBoxLayout(fraSeqID);
  const char *names[7] = {"/gene=", "/product=", "/protein_id=", "/locus_tag=", "/db_xref=\"GeneID:\"", "/note=",
                          "Any of the above"};
  for (int i = 0; i < 7; ++i) {
    optName[static_cast<std::size_t>(i)] = new QRadioButton(names[i], fraSeqID);
    ids->addWidget(optName[static_cast<std::size_t>(i)]);
  }
  optName[6]->setChecked(true);
  side->addWidget(fraSeqID);
  side->addWidget(new QLabel("Add to sequence names:", this));
  cboAddToSeqName = new QComboBox(this);
  cboAddToSeqName->addItems({"Nothing", "LOCUS", "Species name", "LOCUS and Species name"});
  side->addWidget(cboAddToSeqName);
  side->addStretch();
  row->addLayout(side);
  top->addLayout(row);

  auto *buttons = new QHBoxLayout;
  buttons->addStretch();
  cmdCancel = new QPushButton("Cancel", this);
  cmdDone = new QPushButton("OK", this);
  cmdDone->setDefault(true);
  buttons->addWidget(cmdCancel);
  buttons->addWidget(cmdDone);
  top->addLayout(buttons);
  connect(cmdDone, &QPushButton::clicked, this, [this] { cmdDone_Click(); });
  connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });

  opt[0]->setChecked(true);
  Option_Click(0);
}

void frmReadGBHuge::Option_Click(int i) {
  const Option &o = kOptions[i];
  if (o.side & sKeep) return; // these leave the side controls as they are
  chkComplete->setVisible(o.side & sComplete);
  chkLocationID->setVisible(o.side & sLocID);
  chkBetween->setVisible(o.side & sBetween);
  if (o.side & sNum) {
    txtNumNuc->setVisible(true);
    txtNumNuc->setText(o.sNumber);
  } else if (i != 6) {
    txtNumNuc->setVisible(false);
  }
  fraSeqID->setVisible(o.side & sSeqID);
  if (o.side & sProtOn) optName[2]->setEnabled(true);
  if (o.side & sProtOff) {
    optName[2]->setEnabled(false);
    if (optName[2]->isChecked()) optName[6]->setChecked(true);
  }
}

bool frmReadGBHuge::ReadChoice(mGB::What2XChoice &c) {
  int i = 0;
  for (; i < kNumOptions; ++i)
    if (opt[static_cast<std::size_t>(i)] && opt[static_cast<std::size_t>(i)]->isChecked()) break;
  if (i == kNumOptions) return false;
  const Option &o = kOptions[i];
  const bool bComplete = chkComplete->isChecked();
  c.What2X = bComplete ? o.iCodeComplete : o.iCode;
  c.bIncludeLocationID = chkLocationID->isChecked();
  c.IncludeLOCUS1SpName2Both3 = cboAddToSeqName->currentIndex();
  c.bBetween = chkBetween->isVisible() && chkBetween->isChecked();
  const int code = o.iCode;
  if (code == 1 || code == 26 || code == 32) {
    c.Gene0Product1ProteinID2LocusTag3GeneID4Note5Any6None7 = 6;
    for (int k = 0; k < 6; ++k)
      if (optName[static_cast<std::size_t>(k)]->isChecked() && optName[static_cast<std::size_t>(k)]->isEnabled()) {
        c.Gene0Product1ProteinID2LocusTag3GeneID4Note5Any6None7 = static_cast<std::uint8_t>(k);
        break;
      }
  }
  if (code >= 12 && code <= 15) {
    // A length that is not a whole number in range is refused in words
    // before anything runs; the dialog stays open on the number box.
    const std::string sWhy = mGB::ReadNumberBox(code, txtNumNuc->text().toStdString(), c.NumNuc, c.NumNuc2);
    if (!sWhy.empty()) {
      Ui::MsgBox(sWhy, Ui::vbExclamation, windowTitle().toStdString());
      txtNumNuc->setFocus();
      txtNumNuc->selectAll();
      return false;
    }
  }
  if (code == 34) c.Gene0Product1ProteinID2LocusTag3GeneID4Note5Any6None7 = 7;
  if (code == 35 || code == 36) c.Gene0Product1ProteinID2LocusTag3GeneID4Note5Any6None7 = 0;
  return true;
}

void frmReadGBHuge::cmdDone_Click() {
  mGB::What2XChoice c = choice_;
  if (!ReadChoice(c)) return;
  choice_ = c;
  accept();
}

void frmReadGBHuge::cmdCancel_Click() {
  if (Ui::MsgBox("Do you really want to cancel the operation?", Ui::vbYesNo + Ui::vbQuestion) != Ui::vbYes) return;
  QDialog::reject();
}

void frmReadGBHuge::reject() { QDialog::reject(); }
