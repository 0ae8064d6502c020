#include "codonusage/ui/frmCodFreq.h"

#include "util/NumberField.h"
#include "codonusage/mCodonUsage.h"
#include "codonusage/mCutRecord.h"
#include "formats/ui/ListMirror.h"
#include "platform/Ui.h"
#include "seqdata/ShellPort.h"
#include "seqdata/mAACod.h"
#include "util/ErrHandler.h"
#include "util/FileUtil.h"
#include "util/StrUtil.h"
#include "util/mORVAK.h"

#include <limits>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

bool ShowDialog(frmCodFreq &dlg) {
  dlg.exec();
  return dlg.Done();
}

} // namespace

bool frmCodFreq::GetRSCUParam(const SeqData &buf, mRSCU::RSCUParam &p) {
  frmCodFreq dlg(buf, Mode::RSCU, "");
  if (!ShowDialog(dlg)) return false;
  p.bDetailedOut = dlg.bDetailedOut;
  p.lMinLen = dlg.lMinLen;
  p.NumFile = static_cast<std::int32_t>(dlg.FileArray.size());
  p.FileArray = dlg.FileArray;
  p.iFilesGenCode = dlg.iFilesGenCode;
  p.lSeqInd = dlg.lSeqInd;
  p.lNumSelected = dlg.lNumSelected;
  return true;
}

bool frmCodFreq::GetCAIParam(const SeqData &buf, const std::string &sProgramFolder, mCAI::CAIParam &p) {
  frmCodFreq dlg(buf, Mode::CAI, sProgramFolder);
  if (!ShowDialog(dlg)) {
    p.bCancel = true; // Cancel and closing the window both end the command quietly
    return false;
  }
  p = dlg.cai;
  p.lSeqInd = dlg.lSeqInd;
  p.lNumSelected = dlg.lNumSelected;
  p.lMinLen = dlg.lMinLen;
  p.bDetailedOut = dlg.bDetailedOut;
  p.NumFile = static_cast<std::int32_t>(dlg.FileArray.size());
  p.FileArray = dlg.FileArray;
  p.iFilesGenCode = dlg.iFilesGenCode;
  return true;
}

bool frmCodFreq::GetNucBySiteParam(const SeqData &buf, mNucByCodonSite::NucBySiteParam &p) {
  frmCodFreq dlg(buf, Mode::NucBySite, "");
  if (!ShowDialog(dlg)) return false;
  p.lSeqInd = dlg.lSeqInd;
  p.lNumSelected = dlg.lNumSelected;
  p.bDetailedOut = dlg.bDetailedOut;
  return true;
}

frmCodFreq::frmCodFreq(const SeqData &buf, Mode mode, const std::string &sProgramFolder, QWidget *parent)
    : QDialog(parent), buf_(buf), mode_(mode), sProgramFolder_(sProgramFolder) {
  setWindowTitle("Codon usage");
  BuildLayout();
  if (buf_.lNumSeq < 10000) {
    for (const auto &e : SubsetLists::NumberedEntries(buf_.sSeqName, buf_.lNumSeq)) list1_.Add(e);
    ListMirror::Show(*List1, list1_);
  } else {
    frChooseSeq->hide();
    bAllSeq_ = true;
  }
  switch (mode_) {
  case Mode::RSCU:
    setWindowTitle("Measuring codon usage by RSCU");
    for (QWidget *w : {static_cast<QWidget *>(lblSpecies), static_cast<QWidget *>(cboSpecies),
                       static_cast<QWidget *>(cmdAdd), static_cast<QWidget *>(cmdChange),
                       static_cast<QWidget *>(cmdView), static_cast<QWidget *>(optTRNARef),
                       static_cast<QWidget *>(optEMBOSSRef), static_cast<QWidget *>(cboKingdom),
                       static_cast<QWidget *>(chkExclude1stCodon), static_cast<QWidget *>(cmdHelp1),
                       static_cast<QWidget *>(chkW2)})
      w->hide();
    break;
  case Mode::NucBySite:
    setWindowTitle("Site-specific nucleotide distribution");
    frOutput->hide();
    break;
  case Mode::CAI:
    setWindowTitle("Measuring codon usage by CAI");
    cboKingdom->addItems({"BacteriaTRNA", "ArchaeaTRNA", "EukaryoteTRNA"});
    cboKingdom->setCurrentIndex(2);
    cboKingdom->hide();
    sRefName_ = "EmbossCut.Bin";
    LoadSpecies(mCutRecord::RefFilePath(sProgramFolder_, sRefName_), true, 39);
    break;
  }
  bActivated_ = true;
}

void frmCodFreq::BuildLayout() {
  frChooseSeq = new QGroupBox("Choose Sequence for evaluating codon usage", this);
  List1 = new QListWidget;
  List2 = new QListWidget;
  for (QListWidget *l : {List1, List2}) l->setSelectionMode(QAbstractItemView::ExtendedSelection);
  cmdShiftRight = new QPushButton("---->");
  cmdShiftLeft = new QPushButton("<----");
  cmdShiftRightAll = new QPushButton("Add all");
  cmdShiftLeftAll = new QPushButton("Remove all");
  auto *moves = new QVBoxLayout;
  moves->addStretch();
  for (QPushButton *b : {cmdShiftRight, cmdShiftLeft, cmdShiftRightAll, cmdShiftLeftAll}) moves->addWidget(b);
  moves->addStretch();
  auto *grid = new QGridLayout(frChooseSeq);
  grid->addWidget(new QLabel("Available Sequences"), 0, 0);
  grid->addWidget(new QLabel("Chosen Sequences"), 0, 2);
  grid->addWidget(List1, 1, 0);
  grid->addLayout(moves, 1, 1);
  grid->addWidget(List2, 1, 2);

  frOutput = new QGroupBox("Options", this);
  chkMultFasFile = new QCheckBox("Multiple fasta files");
  txtMinLen = new QLineEdit("9");
  txtMinLen->setAlignment(Qt::AlignRight);
  chkDetailedOut = new QCheckBox("Detailed output");
  chkExclude1stCodon = new QCheckBox("Exclude 1st codon");
  cmdHelp1 = new QPushButton("?");
  chkW2 = new QCheckBox("with W2");
  auto *opts = new QGridLayout(frOutput);
  opts->addWidget(chkMultFasFile, 0, 0, 1, 2);
  opts->addWidget(new QLabel("Minimum seq. len."), 1, 0);
  opts->addWidget(txtMinLen, 1, 1);
  opts->addWidget(chkDetailedOut, 2, 0, 1, 2);
  auto *first = new QHBoxLayout;
  first->addWidget(chkExclude1stCodon);
  first->addWidget(cmdHelp1);
  first->addStretch();
  opts->addLayout(first, 3, 0, 1, 2);
  opts->addWidget(chkW2, 4, 0, 1, 2);
  BuildReferenceControls();
  opts->addWidget(optEMBOSSRef, 0, 2, 1, 2);
  opts->addWidget(optTRNARef, 1, 2, 1, 2);
  opts->addWidget(cboKingdom, 2, 2, 1, 2);
  opts->addWidget(lblSpecies, 3, 2);
  opts->addWidget(cboSpecies, 3, 3);
  auto *refButtons = new QHBoxLayout;
  refButtons->addWidget(cmdView);
  refButtons->addWidget(cmdAdd);
  refButtons->addWidget(cmdChange);
  opts->addLayout(refButtons, 4, 2, 1, 2);

  cmdDone = new QPushButton("Run");
  cmdCancel = new QPushButton("Cancel");
  cmdDone->setDefault(true);
  auto *bottom = new QHBoxLayout;
  bottom->addStretch();
  bottom->addWidget(cmdCancel);
  bottom->addWidget(cmdDone);
  auto *outer = new QVBoxLayout(this);
  outer->addWidget(frChooseSeq, 1);
  outer->addWidget(frModifyCut, 1);
  outer->addWidget(frOutput);
  outer->addLayout(bottom);
  frModifyCut->hide();

  connect(cmdShiftRight, &QPushButton::clicked, this, [this] { Shift(true, false); });
  connect(List1, &QListWidget::itemDoubleClicked, this, [this] { Shift(true, false); });
  connect(cmdShiftLeft, &QPushButton::clicked, this, [this] { Shift(false, false); });
  connect(List2, &QListWidget::itemDoubleClicked, this, [this] { Shift(false, false); });
  connect(cmdShiftRightAll, &QPushButton::clicked, this, [this] { Shift(true, true); });
  connect(cmdShiftLeftAll, &QPushButton::clicked, this, [this] { Shift(false, true); });
  connect(chkMultFasFile, &QCheckBox::clicked, this, [this] { chkMultFasFile_Click(); });
  connect(cmdHelp1, &QPushButton::clicked, this, [] {
    Ui::MsgBox("The initiation codon can often be BUG codons (where B means 'not A') which still code for amino "
               "acid Met. Such codons should be excluded from computing Nc.",
               Ui::vbInformation, "Help");
  });
  connect(cmdDone, &QPushButton::clicked, this, [this] { cmdDone_Click(); });
  connect(cmdCancel, &QPushButton::clicked, this, [this] {
    bDone_ = false;
    bCancel_ = true;
    reject();
  });
}

void frmCodFreq::Shift(bool bRight, bool bAll) {
  ListMirror::TakeSelection(*List1, list1_);
  ListMirror::TakeSelection(*List2, list2_);
  ErrHandler::Trap trap;
  trap.Step([&] {
    SubsetLists::List &from = bRight ? list1_ : list2_;
    SubsetLists::List &to = bRight ? list2_ : list1_;
    if (bAll) SubsetLists::MoveAll(from, to);
    else SubsetLists::ShiftList(from, to);
  });
  ListMirror::Show(*List1, list1_);
  ListMirror::Show(*List2, list2_);
}

void frmCodFreq::chkMultFasFile_Click() {
  bMultFile_ = chkMultFasFile->isChecked();
  FileArray.clear();
  bool bSettled = false;
  if (bMultFile_) {
    std::vector<std::string> names;
    std::string sFolder;
    const bool bChosen = FileUtil::GetFileNamesDlg("Open fasta file", "fas,fasta,ffn",
                                                   mORVAK::objIni().GetDefaultOpenDir(), names, sFolder);
    if (bChosen && names.size() >= 2) {
      for (const auto &n : names) FileArray.push_back(mCodonUsage::JoinFolder(sFolder, n));
      bSettled = mCodonUsage::SettleFastaGenCode(buf_, iFilesGenCode);
    }
  }
  bMultFile_ = bSettled;
  if (!bSettled) {
    FileArray.clear();
    iFilesGenCode = 0;
    chkMultFasFile->setChecked(false);
  }
  for (QWidget *w : {static_cast<QWidget *>(List1), static_cast<QWidget *>(List2),
                     static_cast<QWidget *>(cmdShiftRight), static_cast<QWidget *>(cmdShiftLeft),
                     static_cast<QWidget *>(cmdShiftRightAll), static_cast<QWidget *>(cmdShiftLeftAll)})
    w->setEnabled(!bSettled);
}

void frmCodFreq::cmdDone_Click() {
  cmdDone->setEnabled(false);
  bDetailedOut = chkDetailedOut->isChecked();
  // A whole number of bases, taken exactly ("1e3" is 1000); anything else is
  // refused in words naming the range and the dialog stays open.
  std::int32_t v = 0;
  const std::string sWhy = NumberField::ReadWhole(txtMinLen->text().toStdString(), "The minimum sequence length", 0,
                                                  std::numeric_limits<std::int32_t>::max(), v);
  if (!sWhy.empty() && mode_ != Mode::NucBySite) {
    Ui::MsgBox(sWhy, Ui::vbInformation);
    cmdDone->setEnabled(true);
    txtMinLen->setFocus();
    txtMinLen->selectAll();
    return;
  }
  lMinLen = v;
  if (!bMultFile_) {
    lSeqInd.clear();
    if (list1_.Count() == 0 || bAllSeq_) {
      for (std::int32_t i = 0; i < buf_.lNumSeq; ++i) lSeqInd.push_back(i);
    } else if (list2_.Count() == 0) {
      Ui::MsgBox("Please select sequences in the left (by highlighting) and click them to the right. Then click the "
                 "Run button.",
                 Ui::vbInformation, "Help");
      cmdDone->setEnabled(true);
      return;
    } else {
      for (const auto &e : list2_.items) lSeqInd.push_back(SubsetLists::EntryIndex(e));
    }
    lNumSelected = static_cast<std::int32_t>(lSeqInd.size());
  }
  if (mode_ == Mode::CAI && !RunCAIMode()) {
    cmdDone->setEnabled(true);
    return;
  }
  bDone_ = true;
  accept();
}
