#include "composition/ui/frmNucFreq.h"

#include "composition/mNucFreq.h"
#include "formats/ui/ListMirror.h"
#include "platform/Ui.h"
#include "platform/qt/QtProgress.h"
#include "platform/qt/Twips.h"
#include "util/CancelProgress.h"
#include "util/ErrHandler.h"

#include <QCheckBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <optional>

bool frmNucFreq::DoNucDinucFreq(const SeqData &seq, const std::string &sCurFile, std::string &sOut) {
  frmNucFreq w(seq, sCurFile);
  w.exec();
  if (!w.Done()) return false;
  sOut = w.Report();
  return true;
}

frmNucFreq::frmNucFreq(const SeqData &seq, const std::string &sCurFile, QWidget *parent)
    : QDialog(parent), seq_(seq), sCurFile_(sCurFile) {
  setWindowTitle("Nucleotide Frequencies of Sequences");
  setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);

  lists_.Build(this, "Choose Sequence for computing nucleotide frequencies", "Available Sequences",
               "Chosen Sequences", 3000, 3600);
  Frame1 = lists_.frame;
  Label4 = lists_.label1;
  Label3 = lists_.label2;
  List1 = lists_.list1;
  List2 = lists_.list2;
  cmdShiftRight = lists_.shiftRight;
  cmdShiftLeft = lists_.shiftLeft;
  cmdShiftRightAll = lists_.shiftRightAll;
  cmdShiftLeftAll = lists_.shiftLeftAll;

  frOption = new QGroupBox("Options", this);
  chkDiffNuc = new QCheckBox("Test heterogeneity in nuc. freq. among OTUs");
  chkYatesNuc = new QCheckBox("With Yates correction");
  frDinuc = new QGroupBox("Dinucleotide frequencies");
  chkDinuc = new QCheckBox("Dinucleotide frequencies");
  chkDiffDinuc = new QCheckBox("Test heterogeneity in dinuc. freq. among OTUs");
  chkYatesDinuc = new QCheckBox("With Yates correction");
  auto *di = new QVBoxLayout(frDinuc);
  di->addWidget(chkDinuc);
  di->addWidget(chkDiffDinuc);
  di->addWidget(chkYatesDinuc);
  chkKeepAmbiguous = new QCheckBox("Report frequencies of ambiguous codes");
  chkGCSeqLen = new QCheckBox("GC vs CDS length plot");
  chkSummaryOut = new QCheckBox("Summary output only");
  chkNmer = new QCheckBox("Output N-mer (6>N>2) frequencies");
  txtNmer = new QLineEdit("3");
  txtNmer->setMaximumWidth(Twips::Px(600));
  txtNmer->setVisible(false);
  auto *nmer = new QHBoxLayout;
  nmer->addWidget(chkNmer);
  nmer->addWidget(txtNmer);
  nmer->addStretch();
  cmdDone = new QPushButton("Go!");
  cmdCancel = new QPushButton("Cancel");
  auto *buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cmdDone);
  buttons->addWidget(cmdCancel);
  auto *opt = new QVBoxLayout(frOption);
  for (QWidget *w : {static_cast<QWidget *>(chkDiffNuc), static_cast<QWidget *>(chkYatesNuc),
                     static_cast<QWidget *>(frDinuc), static_cast<QWidget *>(chkKeepAmbiguous),
                     static_cast<QWidget *>(chkGCSeqLen), static_cast<QWidget *>(chkSummaryOut)})
    opt->addWidget(w);
  opt->addLayout(nmer);
  opt->addLayout(buttons);
  ProgressBar1 = new QProgressBar;
  ProgressBar1->setTextVisible(false);
  ProgressBar1->setValue(0);

  auto *top = new QHBoxLayout;
  top->addWidget(Frame1, 1);
  top->addWidget(frOption);
  auto *outer = new QVBoxLayout(this);
  outer->addLayout(top);
  outer->addWidget(ProgressBar1);

  // Preparing the window for this showing.
  bAllSeq_ = seq.lNumSeq >= mNucFreq::kAllSeqThreshold;
  if (bAllSeq_) {
    Frame1->hide();
    chkSummaryOut->setChecked(true);
  } else {
    for (const auto &e : SubsetLists::NumberedEntries(seq.sSeqName, seq.lNumSeq)) lists_.state1.Add(e);
    lists_.Show();
  }
  chkGCSeqLen->setEnabled(!seq.bAligned && seq.sSeqType != "NonProtein" && seq.lNumSeq > 10);
  bActivated_ = true;

  connect(chkNmer, &QCheckBox::toggled, txtNmer, &QLineEdit::setVisible);
  connect(chkGCSeqLen, &QCheckBox::clicked, this, [this] { chkGCSeqLen_Click(); });
  connect(cmdDone, &QPushButton::clicked, this, [this] { Go(); });
  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmNucFreq::chkGCSeqLen_Click() {
  if (!bActivated_ || !chkGCSeqLen->isChecked()) return;
  if (Ui::MsgBox(mNucFreq::kMsgCDS, Ui::vbYesNo + Ui::vbInformation, "SeqLen vs GC% Plot") == Ui::vbNo)
    chkGCSeqLen->setChecked(false);
}

void frmNucFreq::reject() {
  if (run_.StopInstead()) return;
  QDialog::reject();
}

void frmNucFreq::Go() {
  mNucFreq::Options opt;
  opt.bDiffNuc = chkDiffNuc->isChecked();
  opt.bYatesNuc = chkYatesNuc->isChecked();
  opt.bDinuc = chkDinuc->isChecked();
  opt.bDiffDinuc = chkDiffDinuc->isChecked();
  opt.bYatesDinuc = chkYatesDinuc->isChecked();
  opt.bKeepAmbiguous = chkKeepAmbiguous->isChecked();
  opt.bGCSeqLen = chkGCSeqLen->isChecked();
  opt.bSummaryOut = chkSummaryOut->isChecked();
  opt.bNmer = chkNmer->isChecked();
  opt.sNmer = txtNmer->text().toStdString();
  std::vector<std::string> sSeq, sName;
  ErrHandler::Trap trap;
  mNucFreq::GoResult r;
  std::optional<DialogRun::Scope> running(std::in_place, run_, cmdDone);
  trap.Step([&] {
    if (bAllSeq_) {
      sSeq.assign(seq_.sSeq.begin(), seq_.sSeq.begin() + seq_.lNumSeq);
      sName.assign(seq_.sSeqName.begin(), seq_.sSeqName.begin() + seq_.lNumSeq);
    } else {
      for (const auto &e : lists_.state2.items) {
        const auto i = static_cast<size_t>(SubsetLists::EntryIndex(e));
        sSeq.push_back(seq_.sSeq.at(i));
        sName.push_back(seq_.sSeqName.at(i));
      }
    }
    QtProgress bar(ProgressBar1, run_.Flag());
    CancelOnValue progress(bar);
    const std::string sDate = QLocale::system().toString(QDate::currentDate(), QLocale::LongFormat).toStdString();
    r = mNucFreq::Go(opt, sSeq, sName, seq_.bIsDNA, sCurFile_, sDate, progress);
  });
  running.reset();
  // Cancelled in the middle: no report.
  if (run_.Stopped()) {
    QDialog::reject();
    return;
  }
  if (r.bFocusNmer) txtNmer->setFocus();
  if (!r.bDone) return;
  sReport_ = r.sReport;
  bDone_ = true;
  accept();
}
