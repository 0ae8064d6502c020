#include "clock/ui/frmTipDatingLS.h"

#include "clock/TipDating.h"
#include "formats/ReadText.h"
#include "platform/Ui.h"
#include "platform/qt/QtProgress.h"
#include "trees/Phylogeny.h"
#include "treebuild/ui/frmDistOpt.h"
#include "treeview/ui/frmUserTree.h"

#include <QGroupBox>
#include <QPushButton>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "util/StrUtil.h"

#include <cmath>

bool frmTipDatingLS::RunTipDatingLS(std::int16_t iKind, std::int16_t &Done0Cancel1Error2,
                                    const std::vector<std::string> &sSeqName, std::int32_t lNumSeq,
                                    const std::vector<double> &TipDate, std::string &sOut, std::string &sError,
                                    const std::vector<std::vector<double>> *MatArray,
                                    const std::vector<std::string> *sSeq, std::int32_t lSeqLen) {
  Done0Cancel1Error2 = ClockCommon::kCancelled;
  if (!NamesDistinct(sSeqName))
    return false;
  // Dates that can date nothing are told before any work is asked for.
  if (const std::string why = TipDating::DatesProblem(TipDate); !why.empty()) {
    Ui::MsgBox(why, Ui::vbInformation);
    return false;
  }
  frmTipDatingLS w;
  w.dDates = TipDate;
  w.TakeData(iKind, sSeqName, lNumSeq, MatArray, sSeq, lSeqLen, 10);
  return w.ShowAndFinish(Done0Cancel1Error2, sOut, sError);
}

frmTipDatingLS::frmTipDatingLS(QWidget *parent) : ClockDialog("Tipdating with least squares methods", parent) {
  // Tip dating fits with power 0; the box is not offered.
  lblPower->setVisible(false);
  txtPower->setVisible(false);
  connect(optNewTree, &QRadioButton::clicked, this, [this] { Guarded([this] { optNewTree_Click(); }); });
  connect(optUserTree, &QRadioButton::clicked, this, [this] { Guarded([this] { optUserTree_Click(ClockDialogFiles::AskTreeFile()); }); });
  connect(cmdDone, &QPushButton::clicked, this, [this] { cmdDone_Click(); });
  connect(txtNumSet, &QLineEdit::textChanged, this, [this](const QString &s) {
    double v = 0;
    if (StrUtil::ReadNumber(s.toStdString(), v) && std::llround(v) > 1)
      chkResample->setChecked(true);
  });
}

void frmTipDatingLS::TakeRootedTree(std::string sIn, QRadioButton *opt) {
  Phylogeny::StripBranchLen(sIn);
  std::string sOutTree;
  bool bRooted = false;
  if (!frmUserTree::DrawUserTree(sIn, sOutTree, true, false, bRooted, false, true)) {
    Ui::MsgBox("The tree editor was closed without handing over a tree. Please remember that you need to click "
               "'File|Export/Exit' to save the tree.",
               Ui::vbInformation);
    SetTreeOptionsEnabled(true);
    opt->setChecked(false);
    return;
  }
  sTree = sOutTree;
  ClockCommon::CodeNames(sTree, data.sSeqName);
  SetTreeOptionsEnabled(false);
  bTreeReady = true;
}

void frmTipDatingLS::optNewTree_Click() {
  optUserTree->setChecked(false);
  std::int16_t status = 1;
  std::string sRunOut, sErr, sNH;
  bool ok;
  if (iKind == ClockCommon::kMat)
    ok = frmDistOpt::RunDistMat(data.sSeqName, data.lNumSeq, dMatArray, status, true, sRunOut, sErr, sNH);
  else
    ok = frmDistOpt::RunDistAligned(iKind, status, true, data.vSeqByte, data.sSeqName, data.lNumSeq, data.lSeqLen,
                                    sRunOut, sErr, sNH);
  if (!ok || sNH.empty()) {
    // Cancelled in the distance options: nothing to say, nothing changed.
    // A failure is told by what failed.
    optNewTree->setChecked(false);
    if (status != ClockCommon::kCancelled)
      Ui::MsgBox(sErr.empty() ? "No tree was built from the distances, so there is no tree to date." : sErr,
                 Ui::vbInformation);
    return;
  }
  TakeRootedTree(sNH, optNewTree);
}

void frmTipDatingLS::optUserTree_Click(const ClockDialogFiles::TreeFile &f) {
  const std::string &sFileText = f.sText;
  optNewTree->setChecked(false);
  std::string sT, sMsg;
  bool bMulti = false;
  if (sFileText.empty() || !ClockCommon::TreeFromFileText(sFileText, f.sPath, data.sSeqName, sT, bMulti, sMsg)) {
    if (!sMsg.empty())
      Ui::MsgBox(sMsg, Ui::vbOKOnly);
    optUserTree->setChecked(false);
    return;
  }
  TakeRootedTree(sT, optUserTree);
}

void frmTipDatingLS::cmdDone_Click() {
  if (!bTreeReady) {
    Ui::MsgBox("You need to either create a new rooted tree or input a rooted tree from a file. If the tree created "
               "or imported is not rooted (i.e., the root is trifurcated), drag two of the three nodes to each other "
               "to make the root bifurcated.",
               Ui::vbInformation);
    return;
  }
  std::int32_t lNumSet = 0;
  const std::int16_t method = ResampleMethod(lNumSet);
  if (method < 0)
    return;
  QtProgress pb1(ProgressBar1, &bStop_);
  RunEngine([&] {
    if (iKind == ClockCommon::kMat) {
      if (dMatArray.size() == 1)
        return TipDating::TipDatingLSOnMat(sTree, dMatArray[0], data, dDates, 0, sOut, sError, &pb1);
      return TipDating::TipDatingMultDistMat(sTree, dMatArray, data, dDates, 0, sOut, sError, &pb1);
    }
    const ClockCommon::DistChoiceData dist = DistChoice();
    if (method == 0)
      return TipDating::TipDatingLSOnSeq(iKind, dist, sTree, data, dDates, 0, sOut, sError, &pb1);
    return TipDating::TipDatingLSMult(method, lNumSet, iKind, dist, sTree, data, dDates, 0, sOut, sError, &pb1);
  });
}
