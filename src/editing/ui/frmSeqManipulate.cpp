#include "editing/ui/frmSeqManipulate.h"

#include "util/ui/NumberBox.h"
#include "platform/qt/QtProgress.h"
#include "seqdata/SeqData.h"
#include "util/CancelProgress.h"
#include "util/ErrHandler.h"
#include "util/StrUtil.h"

#include <limits>
#include <QButtonGroup>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

const char *const kDoWhat[13] = {"Replace sequence names", "Sort sequences by length", "Degenerate synonymous codons",
                                 "To purine and pyrimidine", "Polymorphic sites only", "Monomorphic sites only",
                                 "Keep seq. longer than", "Keep rightmost sites", "Keep/Delete seqs",
                                 "Remove missing gene", "Check and remove non-overlapping seqs.",
                                 "Keep the longest among isoforms", "Delete specific segments ..."};
const char *const kRidWhat[8] = {"All gaps", "Sites with both UCN and AGY serine codons", "5' end segments",
                                 "3' end segments", "Middle segments", "Ambiguous nuc, AA or codon",
                                 "Sites with shared gaps", "Sequences with '?'"};

} // namespace

EditingCommands::ManipOutcome frmSeqManipulate::SeqManipulate(QWidget *parent) {
  frmSeqManipulate dlg(parent);
  dlg.exec();
  return dlg.outcome;
}

frmSeqManipulate::frmSeqManipulate(QWidget *parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Sequence manipulation"));
  auto *grid = new QGridLayout;
  auto *ops = new QVBoxLayout;
  auto *group = new QButtonGroup(this);
  for (int i = 0; i < 13; ++i) {
    optDoWhat[i] = new QRadioButton(QString::fromLatin1(kDoWhat[i]));
    optDoWhat[i]->setObjectName(QStringLiteral("optDoWhat%1").arg(i));
    group->addButton(optDoWhat[i], i);
    auto *row = new QHBoxLayout;
    row->addWidget(optDoWhat[i]);
    if (i == 6) row->addWidget(txtSeqLenThreshold = new QLineEdit(QStringLiteral("300")));
    if (i == 7) row->addWidget(txtRightMost = new QLineEdit(QStringLiteral("3")));
    if (i == 9) rowMult_[0] = row;
    row->addStretch();
    ops->addLayout(row);
  }
  frCodDegen = new QGroupBox;
  auto *cod = new QVBoxLayout(frCodDegen);
  cod->addWidget(optPrinciple = new QRadioButton(QStringLiteral("Principled")));
  cod->addWidget(opt3rdOnly = new QRadioButton(QStringLiteral("3rd codon site only")));
  optPrinciple->setChecked(true);
  ops->addWidget(frCodDegen);
  grid->addLayout(ops, 0, 0);

  frRidWhat = new QGroupBox;
  auto *rid = new QVBoxLayout(frRidWhat);
  auto *ridGroup = new QButtonGroup(this);
  for (int i = 0; i < 8; ++i) {
    optRidWhat[i] = new QRadioButton(QString::fromLatin1(kRidWhat[i]));
    optRidWhat[i]->setObjectName(QStringLiteral("optRidWhat%1").arg(i));
    ridGroup->addButton(optRidWhat[i], i);
    auto *row = new QHBoxLayout;
    row->addWidget(optRidWhat[i]);
    if (i == 2) row->addWidget(txtSite5 = new QLineEdit(QStringLiteral("3")));
    if (i == 3) row->addWidget(txtSite3 = new QLineEdit(QStringLiteral("3")));
    if (i == 4) row->addWidget(txtSiteMiddle = new QLineEdit(QStringLiteral("N1,N2")));
    if (i == 0) rowMult_[1] = row;
    row->addStretch();
    rid->addLayout(row);
  }
  auto *right = new QVBoxLayout;
  right->addWidget(frRidWhat);
  txtInput = new QPlainTextEdit(
      QStringLiteral("Paste the sequence \nnames here, separated \nby either a comma,\nspace, tab or newline\n"));
  right->addWidget(txtInput);
  right->addStretch();
  grid->addLayout(right, 0, 1);

  txtInfo = new QPlainTextEdit;
  txtInfo->setReadOnly(true);
  txtInfo->setLineWrapMode(QPlainTextEdit::NoWrap);
  txtInfo->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  grid->addWidget(txtInfo, 1, 0, 1, 2);
  ProgressBar1 = new QProgressBar;
  grid->addWidget(ProgressBar1, 2, 0, 1, 2);
  auto *buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cmdRun = new QPushButton(QStringLiteral("Run")));
  buttons->addWidget(cmdCancel = new QPushButton(QStringLiteral("Cancel")));
  grid->addLayout(buttons, 3, 0, 1, 2);
  BuildMultFrame(grid);
  setLayout(grid);

  connect(group, &QButtonGroup::idClicked, this, [this](int id) { optDoWhat_Click(id); });
  connect(ridGroup, &QButtonGroup::idClicked, this, [this](int id) { optRidWhat_Click(id); });
  connect(cmdRun, &QPushButton::clicked, this, [this] { cmdRun_Click(); });
  connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });

  const bool bAA = tSeq.sSeqType == "AA";
  // Binary characters have no codons to degenerate or to take serines
  // from, and are two states already.
  const bool bBinary = tSeq.sSeqType == "Binary";
  optDoWhat[SeqManipulate::kDegenerate]->setEnabled(!bAA && !bBinary);
  optDoWhat[SeqManipulate::kPurPyr]->setEnabled(!bAA && !bBinary);
  optRidWhat[SeqManipulate::kSerine]->setEnabled(!bBinary);
  optRidWhat[6]->setEnabled(tSeq.bAligned);
  optDoWhat[12]->setChecked(true);
  optDoWhat_Click(12);
}

void frmSeqManipulate::optDoWhat_Click(int index) {
  txtInput->hide();
  frRidWhat->hide();
  frCodDegen->hide();
  PlaceMultCheck(index == SeqManipulate::kMissingGene ? rowMult_[0] : nullptr);
  std::string info;
  switch (index) {
  case 0:
    info = StrUtil::WrapText("This function is for replacing the sequence names in ORVAK. You paste a column of new "
                             "sequence names into the input box and click 'Run' (The number of new names should be "
                             "the same as those in ORVAK).",
                             80);
    txtInput->show();
    break;
  case 2:
    info = StrUtil::WrapText("The 'Principled' option merges synonymous codons at the third codon site and, where a "
                             "group of synonymous codons differs at one first or second codon site only, at that "
                             "site too (as in the degenerate recoding of Regier et al. 2010, Nature 463:1079).",
                             90) +
           "\r\nThe '3rd codon site only' option will degenerate the third codon sites only.\r\n\r\nThe function does "
           "not change codons that are already user-degenerated or contain\r\nambiguous code.\r\n";
    if (!tSeq.bAligned)
      info += "\r\n\r\n" + StrUtil::WrapText("The function is typically done for aligned sequences, but rarely for "
                                             "unaligned sequences as those currently in ORVAK.",
                                             90);
    frCodDegen->show();
    break;
  case 8:
    txtInput->show();
    info = StrUtil::WrapText("Paste in the textbox the names of sequences that you want to keep or delete. You will "
                             "be asked whether to keep or delete the sequences.",
                             80);
    break;
  case 9:
    info = StrUtil::WrapText("This will remove missing genes, typically represented by '-' or '?' with no resolved "
                             "nucleotides or amino acids.",
                             80);
    break;
  case 10:
    info = "If your sequences have no overlapping site, e.g., \r\n\r\nSeq1 -----------ACCGCGTTTTACGGAC\r\nSeq2 "
           "AACGCTTTGGG----------------\r\nSeq3 --------ACGACCGCGTTT-------\r\nSeq4 AACGCTTT-------------AACGTT\r\n"
           "Seq5 AACGCTTTACCCGGTGT---AAACGTT\r\n\r\n" +
           StrUtil::WrapText("then the relationship between Seq1 and Seq2, or that between Seq3 and Seq4, cannot be "
                             "estimated directly from their shared homologous sites. Instead, they need to be "
                             "estimated by their relationship with other sequences. Such indirectly estimated "
                             "relationships are frequently misleading and is better not produced. This function aims "
                             "to find sequences with long gaps (e.g., > 50) and check if they have overlapped sites "
                             "with others. If two sequences do not have overlaped sites, the one with more gaps will "
                             "be removed.",
                             80);
    break;
  case 11:
    info = StrUtil::WrapText("When you read in a set of sequences with multiple isoforms for each gene, e.g., "
                             "extracting CDSs from human, you may want to keep only the longest isoform and remove the "
                             "rest. This function does it.",
                             80);
    break;
  case 12: frRidWhat->show(); break;
  default: break;
  }
  txtInfo->setPlainText(QString::fromStdString(info));
  iDoWhat_ = index;
  EnableChosenBox();
}

void frmSeqManipulate::optRidWhat_Click(int index) {
  PlaceMultCheck(index == SeqManipulate::kAllGaps ? rowMult_[1] : nullptr);
  std::string info;
  switch (index) {
  case 1:
    info = StrUtil::WrapText("This removes the homologous codon sites at which some sequences have a UCN serine "
                             "codon and others an AGY serine codon: such sites may give conflicting phylogenetic "
                             "signals in nucleotide-based and amino-acid-based analyses. You will also be offered to "
                             "keep only such sites, to check whether they are phylogenetically informative.",
                             75) +
           "\r\n\r\n" +
           StrUtil::WrapText("Such removal should not be done for coding sequences in the following genetic codes "
                             "because of variation in serine encoding:",
                             75) +
           "\r\n\r\n";
    for (const char *s : {"5. The Invertebrate Mitochondrial Code", "9. The Echinoderm and Flatworm Mitochondrial Code",
                          "12. The Alternative Yeast Nuclear Code", "14. The Alternative Flatworm Mitochondrial Code",
                          "21. Trematode Mitochondrial Code", "24. Pterobranchia Mitochondrial Code",
                          "33. Cephalodiscidae Mitochondrial UAA-Tyr Code"})
      info += std::string(s) + "\r\n";
    break;
  case 2: info = "Enter a positive integer (e.g., to delete the first 11 sites, enter 11)."; break;
  case 3: info = "Enter a positive integer (e.g., to delete sites from 1111 on, enter 1111)."; break;
  case 4:
    info = "Enter two positive integers separated by a comma (e.g., to delete sites from 11 to 23 inclusive, enter 11, "
           "23)";
    break;
  default: break;
  }
  txtInfo->setPlainText(QString::fromStdString(info));
  iRidWhat_ = index;
  EnableChosenBox();
}

SeqManipulate::Params frmSeqManipulate::CurrentParams() const {
  SeqManipulate::Params p;
  p.iDoWhat = iDoWhat_;
  p.iRidWhat = iRidWhat_;
  p.sInput = txtInput->toPlainText().toStdString();
  p.sSeqLenThreshold = txtSeqLenThreshold->text().toStdString();
  p.sRightMost = txtRightMost->text().toStdString();
  p.sSite5 = txtSite5->text().toStdString();
  p.sSite3 = txtSite3->text().toStdString();
  p.sSiteMiddle = txtSiteMiddle->text().toStdString();
  p.bPrincipled = optPrinciple->isChecked();
  return p;
}

void frmSeqManipulate::EnableChosenBox() {
  const bool bDelete = iDoWhat_ == SeqManipulate::kDelete;
  txtSeqLenThreshold->setEnabled(iDoWhat_ == SeqManipulate::kKeepLonger);
  txtRightMost->setEnabled(iDoWhat_ == SeqManipulate::kRightmost);
  txtSite5->setEnabled(bDelete && iRidWhat_ == SeqManipulate::kSite5);
  txtSite3->setEnabled(bDelete && iRidWhat_ == SeqManipulate::kSite3);
  txtSiteMiddle->setEnabled(bDelete && iRidWhat_ == 4);
}

bool frmSeqManipulate::ChosenBoxTaken() {
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  std::int32_t v = 0;
  switch (iDoWhat_) {
  case SeqManipulate::kKeepLonger: return NumberBox::ReadWhole(txtSeqLenThreshold, "The sequence length", 0, kMax, v);
  case SeqManipulate::kRightmost: return NumberBox::ReadWhole(txtRightMost, "The number of sites", 0, kMax, v);
  case SeqManipulate::kDelete:
    if (iRidWhat_ == SeqManipulate::kSite5) return NumberBox::ReadWhole(txtSite5, "The number of sites", 0, kMax, v);
    if (iRidWhat_ == SeqManipulate::kSite3) return NumberBox::ReadWhole(txtSite3, "The first site", 0, kMax, v);
    return true;
  default: return true;
  }
}

void frmSeqManipulate::cmdRun_Click() {
  // A box holding no number is refused in words before anything runs (it
  // ended in a type-mismatch error).
  if (!ChosenBoxTaken()) return;
  if (MultChosen()) {
    RunMult();
    return;
  }
  const auto p = CurrentParams();
  SeqManipulate::RunResult r;
  bool bDone = false;
  {
    // The steps that show progress work on a copy: a stop there leaves
    // the buffer as it was.
    DialogRun::Scope running(run_, cmdRun);
    QtProgress bar(ProgressBar1, run_.Flag());
    CancelOnValue progress(bar);
    ErrHandler::Trap trap;
    trap.Step([&] {
      r = SeqManipulate::Run(tSeq, p, progress);
      bDone = true;
    });
  }
  // A run that ended before it heard the stop has changed the buffer, and
  // is shown as done.
  if (run_.Stopped() && !bDone) {
    QDialog::reject();
    return;
  }
  // After an error the buffer is as it was and the dialog stays open.
  if (!bDone) return;
  if (r.end == SeqManipulate::RunEnd::Stopped) {
    if (r.sFocus == "txtInput") txtInput->setFocus();
    if (r.sFocus == "txtSite3") txtSite3->setFocus();
    if (r.sFocus == "txtSiteMiddle") txtSiteMiddle->setFocus();
    return;
  }
  outcome = {true, r.bIdentical, false};
  accept();
}
