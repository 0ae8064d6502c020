#include "shell/ui/frmSeqSelection.h"

#include "platform/Ui.h"
#include "seqdata/SeqData.h"
#include "shell/ui/SimpToolUi.h"
#include "util/ErrHandler.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

void Handle(const std::function<void()> &fn) {
  ErrHandler::Trap trap;
  trap.Step(fn);
}

// Holds a list's redraw while many entries change.
class RedrawOff {
public:
  explicit RedrawOff(QListWidget &l) : l_(l) { l_.setUpdatesEnabled(false); }
  ~RedrawOff() { l_.setUpdatesEnabled(true); }

private:
  QListWidget &l_;
};

std::vector<std::string> Texts(const QListWidget &l) {
  std::vector<std::string> v;
  v.reserve(static_cast<std::size_t>(l.count()));
  for (int i = 0; i < l.count(); ++i)
    v.push_back(l.item(i)->text().toStdString());
  return v;
}

QListWidget *MakeList(QWidget *parent) {
  auto *l = new QListWidget(parent);
  l->setSortingEnabled(true);
  l->setSelectionMode(QAbstractItemView::ExtendedSelection);
  return l;
}

} // namespace

// ---- list widgets as list ports ------------------------------------------

int ListWidgetPort::Count() const { return list_.count(); }
std::string ListWidgetPort::Text(int i) const { return list_.item(i)->text().toStdString(); }
int ListWidgetPort::SelCount() const {
  const auto m = list_.selectionMode();
  if (m != QAbstractItemView::ExtendedSelection && m != QAbstractItemView::MultiSelection)
    return -1;
  return static_cast<int>(list_.selectedItems().size());
}
bool ListWidgetPort::Selected(int i) const { return list_.item(i)->isSelected(); }
void ListWidgetPort::Add(const std::string &sText) { list_.addItem(QString::fromStdString(sText)); }
void ListWidgetPort::RemoveAt(int i) { delete list_.takeItem(i); }
void ListWidgetPort::Clear() { list_.clear(); }

namespace WinAPIUtilDepend {

void ShiftList(QListWidget &source, QListWidget &target, bool bReSort) {
  ListWidgetPort src(source), tgt(target);
  RedrawOff hold(target);
  ShiftList(src, tgt, bReSort);
}

void MoveAllListItems(QListWidget &source, QListWidget &target, bool bKeepTarget, bool bClearSource) {
  ListWidgetPort src(source), tgt(target);
  RedrawOff hold(target);
  SeqSelection::MoveAllListItems(src, tgt, bKeepTarget, bClearSource);
}

} // namespace WinAPIUtilDepend

// ---- the dialog ------------------------------------------------------------

bool frmSeqSelection::GetSeqInd(const std::vector<std::string> &sSeqName, std::int32_t lNumSeq,
                                std::vector<std::int32_t> &lIndOut, std::int32_t &lNumInd, std::int16_t FunctionInd,
                                std::int32_t &Param, std::int32_t &Param2, std::int32_t lLongest) {
  frmSeqSelection dlg(sSeqName, lNumSeq, false, FunctionInd);
  dlg.SetLongest(lLongest);
  dlg.exec();
  if (!dlg.Done())
    return false;
  lIndOut = dlg.Indices();
  lNumInd = static_cast<std::int32_t>(lIndOut.size());
  if (FunctionInd > 0) {
    Param = dlg.ParamValue();
    Param2 = dlg.Param2Value();
  }
  return true;
}

bool frmSeqSelection::GetSeqIndPair(const std::vector<std::string> &sSeqName, std::int32_t lNumSeq,
                                    std::vector<std::vector<std::int32_t>> &lIndOut, std::int32_t &lNumInd,
                                    std::vector<std::int32_t> &SeqInvolved, std::int32_t &lNumSeqInvolved) {
  bool bDone = false;
  {
    frmSeqSelection dlg(sSeqName, lNumSeq, true, 0);
    dlg.exec();
    bDone = dlg.Done();
    if (bDone) {
      const auto &p = dlg.Pairs();
      lIndOut = p.lIndOut;
      lNumInd = p.lNumInd;
      SeqInvolved = p.SeqInvolved;
      lNumSeqInvolved = p.lNumSeqInvolved;
    }
  }
  sSeqPair.clear();
  lNumSeqPair = 0;
  return bDone;
}

frmSeqSelection::frmSeqSelection(const std::vector<std::string> &sSeqName, std::int32_t lNumSeq, bool bPairMode,
                                 std::int16_t FunctionInd, QWidget *parent)
    : QDialog(parent), sSeqName_(sSeqName), lNumSeq_(lNumSeq), bPairMode_(bPairMode), FunctionInd_(FunctionInd) {
  setWindowTitle(QStringLiteral("Choose sequences for analysis"));
  setObjectName(QStringLiteral("frmSeqSelection"));

  Frame1 = new QFrame(this);
  Frame1->setObjectName(QStringLiteral("Frame1"));
  auto *grid = new QGridLayout(Frame1);
  grid->addWidget(new QLabel(QStringLiteral("Available Sequences"), Frame1), 0, 0);
  grid->addWidget(new QLabel(QStringLiteral("Chosen Sequences"), Frame1), 0, 2);
  List1 = MakeList(Frame1);
  List2 = MakeList(Frame1);
  grid->addWidget(List1, 1, 0);
  grid->addWidget(List2, 1, 2);
  auto *buttons = new QVBoxLayout;
  cmdShiftRight = new QPushButton(QStringLiteral("---->"), Frame1);
  cmdShiftLeft = new QPushButton(QStringLiteral("<----"), Frame1);
  cmdShiftRightAll = new QPushButton(QStringLiteral("Add all"), Frame1);
  cmdShiftLeftAll = new QPushButton(QStringLiteral("Remove all"), Frame1);
  buttons->addStretch();
  for (auto *b : {cmdShiftRight, cmdShiftLeft, cmdShiftRightAll, cmdShiftLeftAll}) {
    b->setAutoDefault(false);
    buttons->addWidget(b);
  }
  buttons->addStretch();
  grid->addLayout(buttons, 1, 1);
  Frame1->hide();

  chkFunction = new QCheckBox(QStringLiteral("Function"), this);
  chkFunction->hide();

  frTreeLength = new QFrame(this);
  auto *tl = new QVBoxLayout(frTreeLength);
  optOutTreeLength = new QRadioButton(QStringLiteral("Build a tree and output tree length"), frTreeLength);
  optTreeLenBoot = new QRadioButton(QStringLiteral("Bootstrap to output tree length and its SE"), frTreeLength);
  tl->addWidget(optOutTreeLength);
  tl->addWidget(optTreeLenBoot);
  frTreeLength->hide();

  frSlidingWindow = new QFrame(this);
  auto *sw = new QHBoxLayout(frSlidingWindow);
  txtWinSize = new QLineEdit(QStringLiteral("80"), frSlidingWindow);
  txtStepSize = new QLineEdit(QStringLiteral("5"), frSlidingWindow);
  sw->addWidget(new QLabel(QStringLiteral("Window size"), frSlidingWindow));
  sw->addWidget(txtWinSize);
  sw->addWidget(new QLabel(QStringLiteral("Step size"), frSlidingWindow));
  sw->addWidget(txtStepSize);
  frSlidingWindow->hide();

  cmdDone = new QPushButton(QStringLiteral("OK"), this);
  cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
  cmdDone->setAutoDefault(false);
  cmdCancel->setAutoDefault(false);
  auto *bottom = new QHBoxLayout;
  bottom->addStretch();
  bottom->addWidget(cmdDone);
  bottom->addWidget(cmdCancel);

  auto *main = new QVBoxLayout(this);
  main->addWidget(Frame1, 1);
  main->addWidget(chkFunction);
  main->addWidget(frTreeLength);
  main->addWidget(frSlidingWindow);
  main->addLayout(bottom);
  resize(560, 420);

  connect(chkFunction, &QCheckBox::clicked, this, [this] { Handle([this] { chkFunction_Click(); }); });
  connect(cmdShiftRight, &QPushButton::clicked, this, [this] { Shift(true, false); });
  connect(cmdShiftLeft, &QPushButton::clicked, this, [this] { Shift(false, false); });
  connect(cmdShiftRightAll, &QPushButton::clicked, this, [this] { Shift(true, true); });
  connect(cmdShiftLeftAll, &QPushButton::clicked, this, [this] { Shift(false, true); });
  connect(cmdDone, &QPushButton::clicked, this, [this] { cmdDone_Click(); });
  connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
}

void frmSeqSelection::showEvent(QShowEvent *e) {
  QDialog::showEvent(e);
  Activate();
}

void frmSeqSelection::closeEvent(QCloseEvent *e) {
  bFilled_ = false;
  QDialog::closeEvent(e);
}

void frmSeqSelection::Activate() {
  ErrHandler::Trap trap;
  trap.Run({
      [&] {
        if (bFilled_)
          return;
        Frame1->show();
        List1->clear();
        List2->clear();
        if (bPairMode_) {
          SeqSelection::MakeSeqPairList(lNumSeq_);
          RedrawOff hold(*List1);
          for (const auto &s : sSeqPair)
            List1->addItem(QString::fromStdString(s));
        } else {
          SimpTool::FillNumberedList(*List1, sSeqName_, lNumSeq_);
        }
        bFilled_ = true;
      },
      [&] {
        if (FunctionInd_ == 0) {
          chkFunction->hide();
        } else if (FunctionInd_ == 1) {
          chkFunction->setText(QStringLiteral("Tree length"));
          chkFunction->show();
        } else if (FunctionInd_ == 2) {
          chkFunction->setText(QStringLiteral("Sliding window"));
          chkFunction->show();
        }
      },
  });
}

void frmSeqSelection::chkFunction_Click() {
  if (FunctionInd_ == 1)
    frTreeLength->setVisible(chkFunction->isChecked());
  else if (FunctionInd_ == 2)
    frSlidingWindow->setVisible(chkFunction->isChecked());
}

void frmSeqSelection::Shift(bool bRight, bool bAll) {
  QListWidget &src = bRight ? *List1 : *List2;
  QListWidget &tgt = bRight ? *List2 : *List1;
  ErrHandler::Trap trap;
  trap.Run({
      [&] {
        if (bAll)
          WinAPIUtilDepend::MoveAllListItems(src, tgt, true, true);
        else
          WinAPIUtilDepend::ShiftList(src, tgt, false);
      },
      [&] { RefreshTreeLength(); },
  });
}

void frmSeqSelection::RefreshTreeLength() {
  if (FunctionInd_ == 1)
    frTreeLength->setVisible(List2->count() > 2 && chkFunction->isChecked());
}

void frmSeqSelection::cmdDone_Click() {
  Handle([this] {
    if (List2->count() == 0) {
      Ui::MsgBox(SeqSelection::kMsgNothingChosen, Ui::vbInformation, "Help");
      return;
    }
    const bool bComplete = List1->count() == 0;
    const std::vector<std::string> sChosen = Texts(*List2);
    std::vector<std::int32_t> lInd;
    SeqSelection::PairChoice pairs;
    if (bPairMode_)
      pairs = SeqSelection::ChosenPairs(sChosen, bComplete, lNumSeq_, sSeqPair);
    else
      lInd = SeqSelection::ChosenSeqs(sChosen, bComplete, lNumSeq_);
    const auto opt = SeqSelection::OptionParams(FunctionInd_, chkFunction->isChecked(),
                                                optOutTreeLength->isChecked(), txtWinSize->text().toStdString(),
                                                txtStepSize->text().toStdString(), lLongest_);
    if (!opt.bAccept) {
      // The refusal was said; the dialog stays open on the box to mend.
      QLineEdit *box = opt.focus == SeqSelection::OptionResult::Focus::StepSize ? txtStepSize : txtWinSize;
      box->setFocus();
      box->selectAll();
      return;
    }
    lInd_ = std::move(lInd);
    pairs_ = std::move(pairs);
    Param_ = opt.Param;
    Param2_ = opt.Param2;
    bDone_ = true;
    close();
  });
}

void frmSeqSelection::cmdCancel_Click() {
  bDone_ = false;
  close();
}
