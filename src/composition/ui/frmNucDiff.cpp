#include "composition/ui/frmNucDiff.h"

#include "composition/NucCompCommon.h"
#include "formats/ui/ListMirror.h"
#include "platform/GraphPort.h"
#include "platform/Ui.h"
#include "platform/qt/QtProgress.h"
#include "platform/qt/Twips.h"
#include "util/CancelProgress.h"
#include "util/ErrHandler.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <optional>

bool frmNucDiff::NucDiff(const SeqData &seq, bool bTwoSets, std::string &sOut, bool bLarge,
                         const std::string &sCurFile) {
  frmNucDiff w(seq, bTwoSets, bLarge, sCurFile);
  w.exec();
  if (!w.Done()) return false;
  const auto &rep = w.Result().report;
  if (rep.bPlot) {
    const auto &p = rep.plot;
    GraphPort::DrawGraph(p.XArray, p.ZMatrix, p.XCount, p.NumDV, p.XName, p.ZName, p.GraphType, p.InLegend,
                         p.XAllowNeg, p.ZAllowNeg, p.DataLabel, p.ShowModel01);
  }
  sOut = rep.sReport;
  return true;
}

frmNucDiff::frmNucDiff(const SeqData &seq, bool bTwoSets, bool bLarge, const std::string &sCurFile, QWidget *parent)
    : QDialog(parent), seq_(seq), sCurFile_(sCurFile),
      mode_(bTwoSets ? mNucDiff::Mode::TwoSet : bLarge ? mNucDiff::Mode::Large : mNucDiff::Mode::Pair) {
  setWindowTitle("Nucleotide Differences");
  setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
  lists_.Build(this, "Choose Sequence pairs for counting nucleotide differences", "Available Sequence Pairs",
               "Chosen Sequence Pairs", 3200, 4000);
  lists_.state1.bSorted = lists_.state2.bSorted = true;
  Frame1 = lists_.frame;
  Label1 = lists_.label1;
  Label2 = lists_.label2;
  List1 = lists_.list1;
  List2 = lists_.list2;
  cmdShiftRight = lists_.shiftRight;
  cmdShiftLeft = lists_.shiftLeft;
  cmdShiftRightAll = lists_.shiftRightAll;
  cmdShiftLeftAll = lists_.shiftLeftAll;
  cmdFind1 = new QPushButton("Find");
  cmdFind2 = new QPushButton("Find");
  chkExactMatch1 = new QCheckBox("Exact match");
  chkExactMatch2 = new QCheckBox("Exact match");
  QGridLayout *grid = lists_.grid;
  auto *find1 = new QHBoxLayout, *find2 = new QHBoxLayout;
  find1->addWidget(cmdFind1);
  find1->addWidget(chkExactMatch1);
  find1->addStretch();
  find2->addWidget(cmdFind2);
  find2->addWidget(chkExactMatch2);
  find2->addStretch();
  grid->addLayout(find1, 2, 0);
  grid->addLayout(find2, 2, 2);

  frDeleteOpt = new QGroupBox("Options", this);
  chkPooledOnly = new QCheckBox("Pooled output only");
  lblGenDist = new QLabel("Genetic distance:");
  cboGenDist = new QComboBox;
  cboGenDist->addItems({"F84", "TN93"});
  cboGenDist->setCurrentIndex(0);
  cmdDone = new QPushButton("Go!");
  auto *opt = new QHBoxLayout(frDeleteOpt);
  opt->addWidget(chkPooledOnly);
  opt->addSpacing(Twips::Px(300));
  opt->addWidget(lblGenDist);
  opt->addWidget(cboGenDist);
  opt->addStretch();
  opt->addWidget(cmdDone);
  ProgressBar1 = new QProgressBar;
  ProgressBar1->setTextVisible(false);
  ProgressBar1->setValue(0);

  auto *outer = new QVBoxLayout(this);
  outer->addWidget(Frame1);
  outer->addWidget(frDeleteOpt);
  outer->addWidget(ProgressBar1);

  switch (mode_) {
  case mNucDiff::Mode::Large:
    chkPooledOnly->setChecked(true);
    chkPooledOnly->setEnabled(false);
    Frame1->hide();
    cmdShiftRightAll->setEnabled(false);
    cmdShiftLeftAll->setEnabled(false);
    break;
  case mNucDiff::Mode::TwoSet:
    Label1->setText("Sequences in Set1");
    Label2->setText("Sequences in Set2");
    for (const auto &e : SubsetLists::NumberedEntries(seq.sSeqName, seq.lNumSeq)) lists_.state1.Add(e);
    cmdShiftRightAll->setEnabled(false);
    cmdShiftLeftAll->setEnabled(false);
    chkPooledOnly->hide();
    break;
  case mNucDiff::Mode::Pair:
    for (int32_t k = 0; k < lNumSeqPair && static_cast<size_t>(k) < sSeqPair.size(); ++k)
      lists_.state1.Add(sSeqPair[static_cast<size_t>(k)]);
    break;
  }
  if (lists_.state1.Count() > 0) lists_.state1.Select(0);
  lists_.Show();
  connect(cmdFind1, &QPushButton::clicked, this, [this] { Find(List1, lists_.state1, chkExactMatch1); });
  connect(cmdFind2, &QPushButton::clicked, this, [this] { Find(List2, lists_.state2, chkExactMatch2); });
  connect(cmdDone, &QPushButton::clicked, this, [this] { Go(); });
}

void frmNucDiff::Find(QListWidget *w, SubsetLists::List &l, QCheckBox *chk) {
  l.SelectNone();
  ListMirror::Show(*w, l);
  const auto answer = Ui::InputBox("String to search:", "Input string ($ for end and ^ for start)", "");
  if (!answer || answer->empty()) return;
  for (int i : mNucDiff::FindEntries(l.items, *answer, chk->isChecked())) l.Select(i);
  ListMirror::Show(*w, l);
  w->setFocus();
}

void frmNucDiff::Go() {
  mNucDiff::GoInput in;
  in.mode = mode_;
  in.left = lists_.state1.items;
  in.right = lists_.state2.items;
  in.bPooledOnly = chkPooledOnly->isChecked();
  in.bTN93 = cboGenDist->currentIndex() == 1;
  // The close box and Esc stay live during the run: they stop it, and
  // nothing of a stopped run is kept.
  QtProgress bar(ProgressBar1, run_.Flag());
  CancelOnValue progress(bar);
  ErrHandler::Trap trap;
  mNucDiff::GoResult r;
  std::optional<DialogRun::Scope> running(std::in_place, run_, cmdDone);
  Frame1->setEnabled(false);
  frDeleteOpt->setEnabled(false);
  trap.Step([&] { r = mNucDiff::RunGo(in, seq_, sCurFile_, progress); });
  running.reset();
  Frame1->setEnabled(true);
  frDeleteOpt->setEnabled(true);
  if (run_.Stopped()) {
    QDialog::reject();
    return;
  }
  result_ = std::move(r);
  if (!result_.sMessage.empty()) {
    Ui::MsgBox(result_.sMessage, Ui::vbInformation, "Help");
    return;
  }
  if (result_.bDone) {
    bDone_ = true;
    accept();
  }
}

void frmNucDiff::reject() {
  if (run_.StopInstead()) return;
  QDialog::reject();
}
