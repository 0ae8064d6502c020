#include "clock/ui/frmClockLS.h"

#include "clock/ClockLS.h"
#include "platform/Ui.h"
#include "platform/qt/QtProgress.h"

#include <QGroupBox>
#include <QPushButton>
#include <QCheckBox>
#include <QRadioButton>
#include <QVBoxLayout>

bool frmClockLS::ClockTestLS(std::int16_t iKind, std::int16_t &Done0Cancel1Error2,
                             const std::vector<std::string> &sSeqName, std::int32_t lNumSeq, std::string &sOut,
                             std::string &sError, const std::vector<std::vector<double>> *MatArray,
                             const std::vector<std::string> *sSeq, std::int32_t lSeqLen) {
  Done0Cancel1Error2 = ClockCommon::kCancelled;
  if (!NamesDistinct(sSeqName))
    return false;
  // Too few sequences are told before a tree is asked for.
  if (const std::string why = ClockLS::TooFewOTUs(lNumSeq); !why.empty()) {
    Ui::MsgBox(why, Ui::vbInformation);
    return false;
  }
  frmClockLS w;
  w.TakeData(iKind, sSeqName, lNumSeq, MatArray, sSeq, lSeqLen, 10);
  return w.ShowAndFinish(Done0Cancel1Error2, sOut, sError);
}

frmClockLS::frmClockLS(QWidget *parent) : ClockDialog("LS test of the molecular clock", parent) {
  chkNegAllowed = new QCheckBox("Negative branches allowed", frOpt);
  extra->addWidget(chkNegAllowed);
  // A click that unticks an option drops its pending tree and opens nothing.
  connect(optNewTree, &QRadioButton::clicked, this, [this](bool on) {
    if (!on) {
      sPendingTree_.clear();
      return;
    }
    Guarded([this] { optNewTree_Click(); });
  });
  connect(optUserTree, &QRadioButton::clicked, this, [this](bool on) {
    if (!on) {
      sPendingTree_.clear();
      return;
    }
    Guarded([this] { optUserTree_Click(ClockDialogFiles::AskTreeFile()); });
  });
  connect(cmdDone, &QPushButton::clicked, this, [this] { cmdDone_Click(); });
}

void frmClockLS::TakeEditorTrees(std::string sTree) {
  // The editor closed without "Export/Exit" hands back nothing; the chosen
  // option stays ticked with its tree pending, and Run opens the editor on
  // it again.
  sPendingTree_ = sTree;
  std::string sPair;
  if (!editTreePair(std::move(sTree), data.sSeqName, sPair))
    return;
  sPendingTree_.clear();
  ClockLS::Options o;
  if (!ClockCommon::SplitTreePair(sPair, o.sUnrootedTree, o.sRootedTree)) {
    Ui::MsgBox("The tree editor returned no rooted tree.", Ui::vbInformation);
    return;
  }
  // A tree the test cannot fit (a polytomy, a root of three groups) is
  // refused at once, in words; the option stays ticked with that tree, and
  // Run opens the editor on it again to resolve it.
  if (const std::string why = ClockLS::TreeProblem(o, data); !why.empty()) {
    Ui::MsgBox(why, Ui::vbInformation);
    std::string sAgain = o.sRootedTree;
    ClockCommon::DecodeNames(sAgain, data.sSeqName);
    sPendingTree_ = sAgain;
    sRootedTree.clear();
    sUnrootedTree.clear();
    return;
  }
  sRootedTree = o.sRootedTree;
  sUnrootedTree = o.sUnrootedTree;
  SetTreeOptionsEnabled(false);
}

void frmClockLS::optNewTree_Click() {
  optUserTree->setChecked(false);
  TakeEditorTrees(ClockCommon::StarTree(data.sSeqName));
}

void frmClockLS::optUserTree_Click(const ClockDialogFiles::TreeFile &f) {
  const std::string &sFileText = f.sText;
  optNewTree->setChecked(false);
  if (sFileText.empty()) {
    optUserTree->setChecked(false);
    return;
  }
  std::string sTree, sMsg;
  bool bMulti = false;
  if (!ClockCommon::TreeFromFileText(sFileText, f.sPath, data.sSeqName, sTree, bMulti, sMsg)) {
    Ui::MsgBox(sMsg, Ui::vbInformation);
    optUserTree->setChecked(false);
    return;
  }
  if (bMulti)
    Ui::MsgBox("Your input tree is not rooted, i.e., the root node has more than two descendants. In the tree panel "
               "that comes next, you should drag the nodes to each other so that the tree becomes bifurcating.",
               Ui::vbInformation);
  TakeEditorTrees(sTree);
}

void frmClockLS::cmdDone_Click() {
  const bool bChosen = (optNewTree->isChecked() || optUserTree->isChecked()) && !sPendingTree_.empty();
  if ((sRootedTree.empty() || sUnrootedTree.empty()) && bChosen)
    Guarded([this] { TakeEditorTrees(sPendingTree_); });
  if (sRootedTree.empty() || sUnrootedTree.empty()) {
    if (bChosen)
      Ui::MsgBox("The tree editor was closed without handing over a tree. Make the tree rooted (two branches at "
                 "the root) and click 'File|Export/Exit' in the tree window.",
                 Ui::vbInformation);
    else
      Ui::MsgBox("You should select 'New tree' or 'Tree from tree file' to generate a rooted tree first.",
                 Ui::vbInformation);
    return;
  }
  std::int32_t lNumSet = 0;
  const std::int16_t method = ResampleMethod(lNumSet);
  if (method < 0)
    return;
  ClockLS::Options opt;
  opt.sRootedTree = sRootedTree;
  opt.sUnrootedTree = sUnrootedTree;
  opt.bNegAllowed = chkNegAllowed->isChecked();
  if (!Power(opt.dPower))
    return;
  QtProgress pb1(ProgressBar1, &bStop_);
  RunEngine([&] {
    if (iKind == ClockCommon::kMat) {
      if (dMatArray.size() == 1)
        return ClockLS::ClockLSOnMat(data, dMatArray[0], opt, sOut, sError);
      return ClockLS::ClockLSOnMultMat(data, dMatArray, opt, sOut, sError, &pb1);
    }
    const ClockCommon::DistChoiceData dist = DistChoice();
    if (method == 0)
      return ClockLS::ClockLSOnSeq(iKind, dist, opt, data, sOut, sError, &pb1);
    return ClockLS::ClockLSOnResample(method, lNumSet, iKind, dist, opt, data, sOut, sError, &pb1);
  });
}
