#include "clock/ui/frmDatingLS.h"

#include "clock/DatingLS.h"
#include "platform/Ui.h"
#include "platform/qt/QtProgress.h"
#include "treeview/ui/frmUserTree.h"

#include <QPushButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

#include <map>

bool frmDatingLS::RunDatingLS(std::int16_t iKind, std::int16_t &Done0Cancel1Error2,
                              const std::vector<std::string> &sSeqName, std::int32_t lNumSeq, std::string &sOut,
                              std::string &sError, const std::vector<std::vector<double>> *MatArray,
                              const std::vector<std::string> *sSeq, std::int32_t lSeqLen) {
  Done0Cancel1Error2 = ClockCommon::kCancelled;
  if (!NamesDistinct(sSeqName))
    return false;
  frmDatingLS w;
  w.TakeData(iKind, sSeqName, lNumSeq, MatArray, sSeq, lSeqLen, 11);
  return w.ShowAndFinish(Done0Cancel1Error2, sOut, sError);
}

frmDatingLS::frmDatingLS(QWidget *parent) : ClockDialog("Dating with genetic distances", parent) {
  auto *frCP = new QGroupBox("Calibration", frOpt);
  auto *l = new QHBoxLayout(frCP);
  optHardbound = new QRadioButton("Hardbound", frCP);
  optSoftbound = new QRadioButton("Softbound", frCP);
  optHardbound->setChecked(true);
  chkLocalClock = new QCheckBox("Relaxed clock", frCP);
  chkLocalClock->setChecked(true);
  l->addWidget(optHardbound);
  l->addWidget(optSoftbound);
  l->addWidget(chkLocalClock);
  extra->addWidget(frCP);
  connect(optNewTree, &QRadioButton::clicked, this, [this] { Guarded([this] { optNewTree_Click(); }); });
  connect(optUserTree, &QRadioButton::clicked, this, [this] { Guarded([this] { optUserTree_Click(ClockDialogFiles::AskTreeFile()); }); });
  connect(cmdDone, &QPushButton::clicked, this, [this] { cmdDone_Click(); });
}

void frmDatingLS::TakeCalibratedTree(std::string sTree, QRadioButton *opt) {
  std::string sEdited;
  std::unique_ptr<MyNode> root;
  std::map<std::string, MyNode *> NodeCP;
  if (!frmUserTree::GetCalibPoint(sTree, sEdited, root, NodeCP, true) || !root) {
    Ui::MsgBox("Calibration information is not saved. Please remember that you need to click 'File|Export/Exit' to "
               "save the calibration points.",
               Ui::vbInformation);
    SetTreeOptionsEnabled(true);
    opt->setChecked(false);
    return;
  }
  MyRoot = std::move(root);
  CalibIndex.clear();
  for (const auto &[key, node] : NodeCP)
    if (node != nullptr && node->Dist2Tip != 0)
      CalibIndex.push_back(node->Index);
  sRootedTree = sEdited;
  ClockCommon::CodeNames(sRootedTree, data.sSeqName);
  SetTreeOptionsEnabled(false);
  bTreeReady = true;
}

void frmDatingLS::optNewTree_Click() {
  optUserTree->setChecked(false);
  TakeCalibratedTree(ClockCommon::StarTree(data.sSeqName), optNewTree);
}

void frmDatingLS::optUserTree_Click(const ClockDialogFiles::TreeFile &f) {
  const std::string &sFileText = f.sText;
  optNewTree->setChecked(false);
  std::string sTree, sMsg;
  bool bMulti = false;
  if (sFileText.empty() || !ClockCommon::TreeFromFileText(sFileText, f.sPath, data.sSeqName, sTree, bMulti, sMsg)) {
    if (!sMsg.empty())
      Ui::MsgBox(sMsg, Ui::vbOKOnly);
    optUserTree->setChecked(false);
    return;
  }
  TakeCalibratedTree(sTree, optUserTree);
}

void frmDatingLS::cmdDone_Click() {
  if (!bTreeReady || !MyRoot) {
    Ui::MsgBox("You need to have a rooted tree and input calibration points by clicking either the 'New tree' or "
               "'Tree from tree file' option button, and then right-click a node to enter the calibration time. Once "
               "finished, click 'File|Export/Exit' to close the tree form.",
               Ui::vbInformation);
    return;
  }
  DatingLS::Options opt;
  opt.bSoft = optSoftbound->isChecked();
  opt.bRelaxed = chkLocalClock->isChecked();
  if (!Power(opt.dPower))
    return;
  std::int32_t lNumSet = 0;
  const std::int16_t method = ResampleMethod(lNumSet);
  if (method < 0)
    return;
  DatingLS::CalibTree tree;
  tree.root = MyRoot.get();
  tree.CalibIndex = CalibIndex;
  tree.sRootedTree = sRootedTree;
  QtProgress pb1(ProgressBar1, &bStop_);
  RunEngine([&] {
    if (iKind == ClockCommon::kMat) {
      if (dMatArray.size() == 1)
        return DatingLS::DatingLSOnMat(tree, dMatArray[0], data, opt, sOut, sError);
      return DatingLS::DatingMultDistMat(tree, dMatArray, data, opt, sOut, sError, &pb1);
    }
    const ClockCommon::DistChoiceData dist = DistChoice();
    if (method == 0)
      return DatingLS::DatingLSOnSeq(iKind, dist, tree, data, opt, sOut, sError, &pb1);
    return DatingLS::DatingLSMult(method, lNumSet, iKind, dist, tree, data, opt, sOut, sError, &pb1);
  });
}
