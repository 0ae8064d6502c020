#include "sitevar/ui/frmInvar.h"

#include "platform/Ui.h"
#include "seqdata/SeqData.h"
#include "treebuild/ui/frmDistOpt.h"
#include "trees/NarySupport.h"
#include "util/FileUtil.h"
#include "util/mORVAK.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

bool frmInvar::GetInvarParam(bool bHasTree, InvarSites::Param &p) {
  frmInvar w(bHasTree);
  w.exec();
  if (!w.Done()) return false;
  p = w.param;
  return true;
}

frmInvar::frmInvar(bool bHasTree, QWidget *parent) : QDialog(parent), bHasTree_(bHasTree) {
  setWindowTitle("Estimating the proportion of invariant sites");
  setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
  auto *fr = new QGroupBox;
  cboDistrType = new QComboBox;
  cboDistrType->addItems({"Poisson+Invariant", "Negative binomial+Invariant"});
  cboDistrType->setCurrentIndex(0);
  chkGoodnessOfFit = new QCheckBox("Goodness of fit test");
  chkGoodnessOfFit->setChecked(true);
  optNewTree = new QRadioButton("Use new tree");
  optUserTree = new QRadioButton("Use existing tree");
  // One choice always stands: a failed choice gives the option back to
  // the one chosen before it. The new tree is preselected so that Go! with
  // the defaults runs: it builds the tree then, when none was built yet.
  auto *group = new QButtonGroup(this);
  group->addButton(optNewTree);
  group->addButton(optUserTree);
  optNewTree->setEnabled(!bHasTree);
  optUserTree->setEnabled(!bHasTree);
  optNewTree->setChecked(!bHasTree);
  chosen_ = bHasTree ? nullptr : optNewTree;
  auto *g = new QGridLayout(fr);
  g->addWidget(new QLabel("Type of distribution"), 0, 0);
  g->addWidget(cboDistrType, 0, 1);
  g->addWidget(chkGoodnessOfFit, 1, 0, 1, 2);
  g->addWidget(optNewTree, 2, 0, 1, 2);
  g->addWidget(optUserTree, 3, 0, 1, 2);
  cmdHelp = new QPushButton("Help");
  cmdDone = new QPushButton("Go!");
  auto *b = new QHBoxLayout;
  b->addWidget(cmdHelp);
  b->addStretch();
  b->addWidget(cmdDone);
  auto *outer = new QVBoxLayout(this);
  outer->addWidget(fr);
  outer->addLayout(b);

  NewTree = [](std::string &sTree, std::string &sErr) {
    std::int16_t status = 0;
    std::string sOut;
    frmDistOpt::RunDistAligned(tSeq.sSeqType == "AA" ? 1 : 0, status, true, tSeq.sSeq, tSeq.sSeqName, tSeq.lNumSeq,
                               tSeq.lSeqLen, sOut, sErr, sTree);
    return static_cast<int>(status);
  };
  connect(optNewTree, &QRadioButton::clicked, this, [this](bool on) {
    if (on) optNewTree_Click();
  });
  connect(optUserTree, &QRadioButton::clicked, this, [this](bool on) {
    if (on) optUserTree_Click();
  });
  connect(cmdHelp, &QPushButton::clicked, this, [] {
    Ui::MsgBox("For estimating the proportion of invariant sites in the\r\nmolecular sequences, you need to have a tree "
               "and\r\nmake pair-wise comparisons only between neighboring\r\nnodes along the tree. Choose a genetic "
               "distance and\r\na tree-building algorithm to build a tree so that ORVAK\r\ncan reconstruct ancestral "
               "states based on the tree.",
               Ui::vbInformation);
  });
  connect(cmdDone, &QPushButton::clicked, this, [this] {
    if (!bHasTree_ && !optNewTree->isChecked() && !optUserTree->isChecked()) {
      Ui::MsgBox("You need to choose either the user tree option or the new tree option.", Ui::vbInformation);
      return;
    }
    if (!bHasTree_ && optNewTree->isChecked() && param.sTree.empty() && !BuildNewTree()) return;
    param.DistrType = static_cast<std::int16_t>(cboDistrType->currentIndex());
    param.bGoodnessOfFit = chkGoodnessOfFit->isChecked();
    bDone_ = true;
    accept();
  });
}

void frmInvar::Uncheck(QRadioButton *o) {
  if (chosen_ == o) return; // the earlier choice stands (Go! tries again)
  if (chosen_) {
    chosen_->setChecked(true);
    return;
  }
  o->group()->setExclusive(false);
  o->setChecked(false);
  o->group()->setExclusive(true);
}

void frmInvar::optNewTree_Click() {
  if (BuildNewTree()) chosen_ = optNewTree;
}

bool frmInvar::BuildNewTree() {
  std::string sTree, sErr;
  const int status = NewTree ? NewTree(sTree, sErr) : 1;
  if (status == 0 && !sTree.empty()) {
    param.sTree = sTree;
    return true;
  }
  if (status == 1) Ui::MsgBox("You cancelled the operation of building a new tree for the test.");
  else Ui::MsgBox(sErr.empty() ? "No tree was built from the distances, so there is no tree for the test." : sErr,
                  Ui::vbInformation);
  Uncheck(optNewTree);
  return false;
}

void frmInvar::optUserTree_Click() {
  Ui::FileDialogRequest req;
  req.bOpen = true;
  req.sTitle = "Get tree file name";
  req.sFilter = "Tree files (*.nhm;*.dnd;treefile.*)|*.nhm;*.dnd;treefile.*|All files (*)|*|";
  req.sInitDir = mORVAK::objIni().GetDefaultOpenDir();
  const Ui::FileDialogResult res = Ui::FileDialog(req);
  if (res.bCancelled || res.sFileName.empty()) {
    Ui::MsgBox("User tree option cancelled.");
    Uncheck(optUserTree);
    return;
  }
  std::optional<OrvakError> err;
  const std::string sText = FileUtil::GetFileText(res.sFileName, &err);
  // The reader every command that takes a tree file uses: a NEXUS file
  // gives its tree with the names of its TRANSLATE table, and what no
  // reader takes (a comment that never closes, a "]" that closes none, a
  // tree nested too deeply, a length that is no number, a broken table) is
  // told with its place, before an outside program meets it.
  std::string sTree, sMsg;
  if (err) sMsg = "The file " + res.sFileName + " seems empty. Please try another file.";
  if (err || !NarySupport::FirstTreeOfFile(sText, res.sFileName, sTree, sMsg)) {
    Ui::MsgBox(sMsg, Ui::vbOKOnly, "Warning");
    Uncheck(optUserTree);
    return;
  }
  param.sTree = sTree;
  chosen_ = optUserTree;
}
