#include "codonsubst/ui/frmCodDiff.h"

#include "distance/MatDisLi.h"
#include "formats/ui/ListMirror.h"
#include "platform/GraphPort.h"
#include "platform/Ui.h"
#include "platform/qt/QtProgress.h"
#include "platform/qt/Twips.h"
#include "seqdata/mAACod.h"
#include "util/CancelProgress.h"
#include "util/ErrHandler.h"
#include "util/StrUtil.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <optional>

using namespace mCodonSubst;

namespace {

// A whole number typed in a box; false for anything else.
bool ReadWhole(const QLineEdit *e, std::int32_t &v) {
  double d = 0;
  if (!StrUtil::ReadNumber(e->text().toStdString(), d) || d != static_cast<double>(static_cast<std::int32_t>(d)))
    return false;
  v = static_cast<std::int32_t>(d);
  return true;
}

} // namespace

bool frmCodDiff::DoCodDiff(std::string &sOut, bool bIsRSTorMP, std::int16_t AllDiff1Summary2Mat3OneStep4LiKaKs5,
                           std::string &sError, const std::string &sCurFile) {
  frmCodDiff w(tSeq, AllDiff1Summary2Mat3OneStep4LiKaKs5, bIsRSTorMP, sCurFile);
  w.exec();
  if (!w.Done()) {
    sError = w.Message();
    return false;
  }
  if (AllDiff1Summary2Mat3OneStep4LiKaKs5 == kModeKsKa) w.PlotKsKa();
  sOut = w.Report();
  return true;
}

frmCodDiff::frmCodDiff(const SeqData &seq, std::int16_t mode, bool bIsRSTorMP, const std::string &sCurFile,
                       QWidget *parent)
    : QDialog(parent), seq_(seq), mode_(mode), bIsRSTorMP_(bIsRSTorMP), sCurFile_(sCurFile) {
  setWindowTitle("Pairwise codon comparison");
  setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
  lists_.Build(this, "Choose Sequence pairs for codon comparisons", "Available Sequence Pairs", "Chosen Sequence Pairs",
               2400, 3600);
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

  chkSlideWindow = new QCheckBox("Sliding Window");
  frSlideWindow = new QGroupBox(this);
  txtWindowWidth = new QLineEdit("120");
  txtStepLength = new QLineEdit("15");
  auto *win = new QGridLayout(frSlideWindow);
  win->addWidget(new QLabel("Window width"), 0, 0);
  win->addWidget(txtWindowWidth, 0, 1);
  win->addWidget(new QLabel("Step length"), 1, 0);
  win->addWidget(txtStepLength, 1, 1);
  frSlideWindow->hide();
  // Only the Ks/Ka analysis has windows.
  chkSlideWindow->setVisible(mode_ == kModeKsKa);
  cmdDone = new QPushButton("Run");
  cmdCancel = new QPushButton("Cancel");
  ProgressBar1 = new QProgressBar;
  ProgressBar1->setTextVisible(false);
  ProgressBar1->setValue(0);

  auto *buttons = new QHBoxLayout;
  buttons->addWidget(chkSlideWindow);
  buttons->addWidget(frSlideWindow);
  buttons->addStretch();
  buttons->addWidget(cmdDone);
  buttons->addWidget(cmdCancel);
  auto *outer = new QVBoxLayout(this);
  outer->addWidget(Frame1);
  if (mode_ == kModeKsKa) {
    // The ratio and frequencies are estimated from all chosen pairs at once.
    lblJointFit = new QLabel("Ks and Ka are estimated together over the chosen pairs: a pair's values depend on "
                             "which other pairs are chosen with it.");
    lblJointFit->setWordWrap(true);
    outer->addWidget(lblJointFit);
  }
  outer->addLayout(buttons);
  outer->addWidget(ProgressBar1);

  connect(chkSlideWindow, &QCheckBox::toggled, frSlideWindow, &QWidget::setVisible);
  connect(cmdDone, &QPushButton::clicked, this, [this] { Run(); });
  connect(cmdCancel, &QPushButton::clicked, this, [this] {
    sMessage_ = kMsgIncomplete;
    reject();
  });
  Activate();
}

void frmCodDiff::Activate() {
  ErrHandler::Trap trap;
  trap.Step([this] {
    lists_.state1.Clear();
    lists_.state2.Clear();
    bool bRebuilt = false;
    const std::vector<std::string> branches(
        sSeqPair.begin(),
        sSeqPair.begin() + std::min<std::size_t>(sSeqPair.size(), static_cast<std::size_t>(std::max(0, lNumSeqPair))));
    std::vector<std::string> labels = PairListForMode(mode_, bIsRSTorMP_, seq_, branches, bRebuilt);
    if (bRebuilt) {
      sSeqPair = labels;
      lNumSeqPair = static_cast<std::int32_t>(labels.size());
    }
    for (const auto &l : labels) lists_.state1.Add(l);
  });
  if (seq_.lSeqLen < 120) txtWindowWidth->setText(QString::number(seq_.lSeqLen));
  if (lists_.state1.Count() > 0) lists_.state1.Select(0);
  lists_.Show();
}

void frmCodDiff::Run() {
  if (lists_.state2.Count() == 0) {
    Ui::MsgBox(kMsgChoosePairs, Ui::vbInformation, "Help");
    return;
  }
  const std::vector<std::string> labels = lists_.state2.items;
  QtProgress bar(ProgressBar1, run_.Flag());
  CancelOnValue progress(bar);
  // The progress bar lets events through: nothing but Cancel may be
  // pressed while the analysis runs, and Cancel stops it.
  std::optional<DialogRun::Scope> running(std::in_place, run_, cmdDone);
  Frame1->setEnabled(false);
  ErrHandler::Trap trap;
  bool bOk = false;
  bool bStay = false; // a refused entry: the user may correct it
  trap.Step([&] {
    switch (mode_) {
    case kModeAllDiff:
      sReport_ = CodDiffAllPairs(seq_, labels, sCurFile_, &progress);
      bOk = true;
      break;
    case kModeSummary:
      sReport_ = CodDiffSummary(seq_, labels, sCurFile_, &progress);
      bOk = true;
      break;
    case kModeMatrix:
      sReport_ = CodDiffMat(seq_, labels, sCurFile_, &progress);
      bOk = true;
      break;
    case kModeOneStep: {
      const auto answer = Ui::InputBox(kPromptIndex, "Choose index", "0");
      std::int16_t idx = 0;
      if (!answer) {
        bStay = true;
        break;
      }
      if (!ReadIndexChoice(*answer, idx)) {
        Ui::MsgBox("Please enter 0 (Grantham's), 1 (Miyata's) or 2 (Vek's).", Ui::vbExclamation, "Choose index");
        bStay = true;
        break;
      }
      const OneStepResult r = All1Step(seq_, idx, labels, sCurFile_, &progress);
      sReport_ = r.sReport;
      bOk = true;
      if (Ui::MsgBox("Do you wish to plot the proportions of single-step nonsynonymous substitutions versus Daa?",
                     Ui::vbYesNo | Ui::vbInformation) == Ui::vbYes)
        GraphPort::Graph2To3(r.classValue, r.classProp, static_cast<std::int32_t>(r.classValue.size()), "D(aa.i, aa.j)",
                             "Proportion", 9, false, false, {});
      break;
    }
    case kModeKsKa:
      bStay = !RunKsKa(labels);
      bOk = !bStay;
      break;
    default:
      break;
    }
  });
  running.reset();
  Frame1->setEnabled(true);
  // Cancelled in the middle: no report, as after Cancel before a run.
  if (run_.Stopped()) {
    bDone_ = false;
    sMessage_ = kMsgIncomplete;
    QDialog::reject();
    return;
  }
  if (bStay) return;
  // An analysis that ended in an error closes the dialog without a report.
  bDone_ = bOk && !trap.Failed();
  // The per-pair tables are offered for saving; the report reaches the
  // display panel whether or not they were saved.
  if (bDone_ && mode_ == kModeAllDiff) {
    ErrHandler::Trap save;
    save.Step([this] { SaveReportOffer(sReport_, "Out", sCurFile_, "Results have been saved to file "); });
  }
  if (bDone_) sMessage_.clear();
  if (bDone_)
    accept();
  else
    reject();
}

void frmCodDiff::reject() {
  if (run_.StopInstead()) return;
  QDialog::reject();
}

bool frmCodDiff::RunKsKa(const std::vector<std::string> &labels) {
  ksKaLabels_ = labels;
  bWindow_ = chkSlideWindow->isChecked();
  if (!bWindow_) {
    ksKa_ = CodDiffKsKa(seq_, labels, tGenCode.lNCBITable);
    sReport_ = ksKa_.sReport;
    return true;
  }
  std::string sErr;
  if (!ReadWhole(txtWindowWidth, W_) || !ReadWhole(txtStepLength, S_))
    sErr = "The window width and the step length must be whole numbers of sites.";
  else if (!CodDiffKsKaWindow(seq_, labels, tGenCode.lNCBITable, W_, S_, ksKa_, sErr) && sErr.empty())
    sErr = "No sliding window fits these settings.";
  if (!sErr.empty()) {
    Ui::MsgBox(sErr, Ui::vbExclamation, "Sliding Window");
    return false;
  }
  sReport_ = ksKa_.sReport;
  return true;
}

void frmCodDiff::PlotKsKa() const {
  if (bWindow_) {
    if (Ui::MsgBox("Plot window-specific Ka and Ks?", Ui::vbYesNo | Ui::vbQuestion) != Ui::vbYes) return;
    std::vector<double> X;
    std::vector<std::string> names;
    std::vector<std::vector<double>> Z;
    KsKaWindowPlotData(ksKa_, ksKaLabels_, W_, S_, X, names, Z);
    GraphPort::DrawGraph(X, Z, static_cast<std::int32_t>(X.size()), static_cast<std::int16_t>(names.size()),
                         "Window position", "Ks, Ka", 6, names, false, false, {}, 0);
    return;
  }
  if (ksKa_.nPair < 5) return;
  if (Ui::MsgBox("Plot Ka versus Ks?", Ui::vbYesNo | Ui::vbQuestion) != Ui::vbYes) return;
  // Pairs whose distances could not be estimated carry the failure value
  // and are left out of the plot.
  std::vector<double> ka, ks;
  for (std::size_t p = 0; p < ksKa_.Ks.size(); ++p)
    if (ksKa_.Ks[p] != MatDisLi::kFail && ksKa_.Ka[p] != MatDisLi::kFail) {
      ka.push_back(ksKa_.Ka[p]);
      ks.push_back(ksKa_.Ks[p]);
    }
  GraphPort::Graph2To3(ka, ks, static_cast<std::int32_t>(ka.size()), "Ka", "Ks", 9, false, false, {});
}
