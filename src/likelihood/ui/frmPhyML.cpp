#include "likelihood/ui/frmPhyML.h"

#include "treebuild/MultSetCheck.h"

#include "likelihood/PhylipJob.h"
#include "likelihood/PhylipRun.h"
#include "platform/Ui.h"
#include "seqdata/SeqData.h"
#include "trees/NarySupport.h"
#include "trees/TreePlotPort.h"
#include "util/FileUtil.h"
#include "util/mORVAK.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

QStringList ToList(const std::vector<std::string> &v) {
  QStringList l;
  for (const auto &s : v) l << QString::fromStdString(s);
  return l;
}

} // namespace

frmPhyML::frmPhyML(std::string sExePath, PhymlRun::Data data, bool bAA, std::string sDataFile, QWidget *parent)
    : frmMLRunBase(parent), sExePath_(std::move(sExePath)), data_(std::move(data)), bAA_(bAA),
      sDataFile_(std::move(sDataFile)) {
  setWindowTitle("PhyML");
  const int nSet = static_cast<int>(data_.vSeqSet.size());
  auto *top = new QHBoxLayout(this);
  auto *left = new QVBoxLayout;
  auto *g = new QGridLayout;
  g->addWidget(new QLabel("Num. data set:"), 0, 0);
  g->addWidget(new QLabel(QString::number(nSet)), 0, 1);
  g->addWidget(new QLabel("Num. seq./set:"), 1, 0);
  g->addWidget(new QLabel(QString::number(data_.lNumSeq)), 1, 1);
  g->addWidget(new QLabel("Model"), 2, 0);
  cboModel = new QComboBox;
  cboModel->addItems(ToList(bAA_ ? PhymlRun::AAModels() : PhymlRun::NucModels()));
  cboModel->setCurrentIndex(bAA_ ? 0 : PhymlRun::kDefaultNucModel);
  g->addWidget(cboModel, 2, 1);
  left->addLayout(g);

  left->addWidget(MakeRatioBox());
  left->addWidget(MakeRateBox("4"));

  auto *frRunmode = new QGroupBox("Run mode");
  auto *ml = new QVBoxLayout(frRunmode);
  cboSearch = new QComboBox;
  cboSearch->addItems(ToList(PhymlRun::Searches()));
  cboSearch->setCurrentIndex(PhymlRun::kDefaultSearch);
  MakeTreeChoice();
  lblIntreeInfo = new QLabel("Intree info");
  auto *sl = new QHBoxLayout;
  sl->addWidget(optBestTree);
  sl->addWidget(cboSearch);
  ml->addLayout(sl);
  ml->addWidget(optUserTree);
  ml->addWidget(txtIntree_);
  ml->addWidget(lblIntreeInfo);
  left->addWidget(frRunmode);

  auto *og = new QGridLayout;
  og->addWidget(new QLabel("Optimization"), 0, 0);
  cboOptimization = new QComboBox;
  cboOptimization->addItems(ToList(PhymlRun::Optimizations()));
  og->addWidget(cboOptimization, 0, 1);
  // PhyML has no outgroup option; the tree window re-roots the result.
  og->addWidget(new QLabel("Choose outgroup"), 1, 0);
  cboSeqName = new QComboBox;
  cboSeqName->addItems(ToList(data_.sSeqName));
  cboSeqName->setEnabled(false);
  cboSeqName->setToolTip("PhyML has no outgroup option: re-root the tree in the tree window.");
  og->addWidget(cboSeqName, 1, 1);
  left->addLayout(og);
  chkPrintSiteL = new QCheckBox("Print site lnL");
  chkBootstrap = new QCheckBox("Bootstrap");
  lblNumResample_ = new QLabel("Num. samples");
  txtNumResample = new QLineEdit("100");
  left->addWidget(chkPrintSiteL);
  auto *bl = new QHBoxLayout;
  bl->addWidget(chkBootstrap);
  bl->addWidget(lblNumResample_);
  bl->addWidget(txtNumResample);
  left->addLayout(bl);
  chkBootstrap->setVisible(nSet == 1);
  // Where the statistics and tree files are kept: the data file's folder
  // when files can be made there and it is not the program's own (an
  // installed copy's samples), else the default output folder.
  auto *frOut = new QGroupBox("Save output files in");
  auto *ol = new QHBoxLayout(frOut);
  txtOutDir = new QLineEdit(QString::fromStdString(PhymlRun::DefaultOutFolder(
      sDataFile_, mORVAK::ProgramFolder(), mORVAK::objIni().GetDefaultSaveDir())));
  txtOutDir->setObjectName("txtOutDir");
  cmdBrowseOutDir = new QPushButton("Browse");
  ol->addWidget(txtOutDir, 1);
  ol->addWidget(cmdBrowseOutDir);
  left->addWidget(frOut);
  left->addStretch();

  auto *right = new QVBoxLayout;
  AddScreen(right);
  AddOkCancel(right);
  top->addLayout(left);
  top->addLayout(right, 1);

  connect(cboModel, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { UpdateVisibility(); });
  for (QAbstractButton *b :
       {static_cast<QAbstractButton *>(optUserT), static_cast<QAbstractButton *>(optGamma),
        static_cast<QAbstractButton *>(optUserAlpha), static_cast<QAbstractButton *>(chkBootstrap)})
    connect(b, &QAbstractButton::toggled, this, [this] { UpdateVisibility(); });
  connect(optBestTree, &QRadioButton::clicked, this, [this] { UpdateVisibility(); });
  connect(optUserTree, &QRadioButton::clicked, this, [this] {
    ReadUserTreeFile();
    UpdateVisibility();
  });
  connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
  connect(cmdBrowseOutDir, &QPushButton::clicked, this, [this] {
    const std::string s = Ui::BrowseForFolder("Save output files in", txtOutDir->text().toStdString());
    if (!s.empty()) txtOutDir->setText(QString::fromStdString(s));
  });
  UpdateVisibility();
}

void frmPhyML::UpdateVisibility() {
  frSVratio->setVisible(!bAA_ && PhymlRun::ModelHasRatio(cboModel->currentIndex()));
  txtT->setVisible(optUserT->isChecked());
  frAlpha->setVisible(optGamma->isChecked());
  txtAlpha->setVisible(optUserAlpha->isChecked());
  const bool bBoot = chkBootstrap->isVisible() || !chkBootstrap->isHidden();
  lblNumResample_->setVisible(bBoot && chkBootstrap->isChecked());
  txtNumResample->setVisible(bBoot && chkBootstrap->isChecked());
  txtIntree_->setVisible(optUserTree->isChecked());
  lblIntreeInfo->setVisible(optUserTree->isChecked());
}

void frmPhyML::ReadUserTreeFile() {
  const std::string sFile = ChooseUserTreeFile(FileUtil::GetFolderPart(sDataFile_));
  if (sFile.empty()) return;
  std::vector<std::string> v;
  std::string sMsg;
  if (!PhylipRun::UserTreesOfFile(sFile, FileUtil::GetFileText(sFile), data_.sSeqName, data_.sSeqName, nullptr, v,
                                  sMsg)) {
    Ui::MsgBox(sMsg, Ui::vbOKOnly, "ORVAK");
    optBestTree->setChecked(true);
    return;
  }
  SetUserTrees(std::move(v));
}

void frmPhyML::cmdOK_Click() {
  if (bRunning_) return;
  const std::size_t nSet = data_.vSeqSet.size();
  PhymlRun::FormInput in;
  in.bAA = bAA_;
  in.iModel = cboModel->currentIndex();
  in.bEstRatio = optEstimateT->isChecked();
  in.sT = txtT->text().toStdString();
  in.bGamma = optGamma->isChecked();
  in.bEstAlpha = optEstimateAlpha->isChecked();
  in.sAlpha = txtAlpha->text().toStdString();
  in.sNumCat = txtNumCat->text().toStdString();
  in.bUserTree = optUserTree->isChecked();
  in.iSearch = cboSearch->currentIndex();
  in.iOptimization = std::max(cboOptimization->currentIndex(), 0);
  in.bPrintSiteL = chkPrintSiteL->isChecked();
  in.bBootstrap = nSet == 1 && chkBootstrap->isChecked();
  in.sNumResample = txtNumResample->text().toStdString();
  if (in.bUserTree && sUserTree_.empty()) {
    Ui::MsgBox("You have chosen 'User tree' but no user tree has been read. Please click 'User tree' to read a tree "
               "file, or choose 'Search for best tree'.",
               Ui::vbInformation, "ORVAK");
    return;
  }
  // The output folder is checked before anything runs; a folder that takes
  // no file keeps the window open to choose another.
  const std::string sOutDir = txtOutDir->text().trimmed().toStdString();
  if (const std::string sWhy = PhymlRun::OutFolderProblem(sOutDir); !sWhy.empty()) {
    Ui::MsgBox("The output files cannot be saved: " + sWhy + " Please choose another folder in 'Save output files in'.",
               Ui::vbInformation, "ORVAK");
    txtOutDir->setFocus();
    return;
  }
  PhymlRun::RunRequest req;
  std::string sField;
  if (!PhymlRun::BuildArgs(in, nSet == 1, PhylipRun::NewSeed(), req.args, sField)) {
    if (sField == "txtT") txtT->setFocus();
    else if (sField == "txtAlpha") txtAlpha->setFocus();
    else if (sField == "txtNumCat") txtNumCat->setFocus();
    else if (sField == "txtNumResample") txtNumResample->setFocus();
    return;
  }
  const std::size_t nTree = in.bUserTree ? sUserTree_.size() : 0;
  if (nSet > 1 && nTree > 1) {
    if (nTree != nSet) {
      Ui::MsgBox(PhylipJob::UserTreesPerSetRefusal(static_cast<std::int64_t>(nSet), static_cast<std::int64_t>(nTree)),
                 Ui::vbInformation, "ORVAK");
      return;
    }
    // Each data set is evaluated against its own tree: one run per set.
    if (Ui::MsgBox("You have " + std::to_string(nSet) + " data sets and " + std::to_string(nTree) +
                       " user trees. User tree 1 will be evaluated by data set 1, user tree2 will be evaluated by "
                       "data set 2, and so on. This is useful when you\n1. have simulated N sets of sequences,\n2. "
                       "used likelihood|parsimony|distance methods to build N trees, and\n3. wish to know if those N "
                       "parsimony or distance trees actually have higher likelihood than those from the likelihood "
                       "method (which could happen with limited search of tree space in the likelihood "
                       "method).\n\nProceed?",
                   Ui::vbYesNo, "ORVAK") == Ui::vbNo)
      return;
  }
  req.sExePath = sExePath_;
  req.sUserTree = in.bUserTree ? sUserTree_ : std::vector<std::string>();
  req.sOutBase = PhymlRun::OutBase(sOutDir, sDataFile_, PhymlRun::TimeStamp());
  req.bBootstrap = in.bBootstrap;
  req.onOutput = [this](std::string_view s) { AppendScreen(s); };
  req.cancelRequested = [this] {
    QApplication::processEvents();
    return bCancel_.load();
  };
  BeginRun();
  PhymlRun::RunResult rr;
  if (nSet > 1 && nTree > 1) {
    // one set against its own tree, each in a run of its own
    rr.bOK = true;
    for (std::size_t k = 0; k < nSet && rr.bOK; ++k) {
      PhymlRun::Data one = data_;
      one.vSeqSet = {data_.vSeqSet[k]};
      one.lSeqLen = {data_.lSeqLen[k]};
      PhymlRun::RunRequest rk = req;
      rk.sUserTree = {sUserTree_[k]};
      rk.sOutBase = req.sOutBase + "_set" + std::to_string(k + 1);
      // A set of gaps, or of letters of another kind, is not run: its line
      // says why.
      if (const std::string sWhy = MultSetCheck::SetProblem(data_.vSeqSet[k], data_.lNumSeq, data_.lSeqLen[k],
                                                            data_.bAA ? MultSetCheck::kAA : MultSetCheck::kNuc);
          !sWhy.empty()) {
        rr.sOutText += (k ? "\n" : "") + ("Data set " + std::to_string(k + 1) + " was not analyzed: " + sWhy + "\n");
        continue;
      }
      try {
        auto r = PhymlRun::Run(rk, one);
        if (!r.bOK) {
          rr.bOK = false;
          rr.sError = "Data set " + std::to_string(k + 1) + ": " + r.sError;
        } else {
          rr.sOutText += (k ? "\n" : "") + r.sOutText;
          if (rr.sTreeText.empty()) {
            rr.sTreeText = r.sTreeText;
            rr.bTreeNotScored = r.bTreeNotScored;
          }
          if (!r.sTreeProblem.empty())
            rr.sTreeProblem += (rr.sTreeProblem.empty() ? "" : "\n") + ("Data set " + std::to_string(k + 1) + ": ") +
                               r.sTreeProblem;
        }
      } catch (const std::exception &e) {
        rr.bOK = false;
        rr.sError = e.what();
      }
    }
  } else {
    try {
      rr = PhymlRun::Run(req, data_);
    } catch (const std::exception &e) {
      rr.bOK = false;
      rr.sError = e.what();
    }
  }
  EndRun();
  // A run the user stopped is no error and gives no result: nothing is
  // said, and the window stays open for another run or to be closed.
  if (bCancel_ || rr.bCancelled) {
    AppendScreen("\nCancelled.\n");
    return;
  }
  if (!rr.bOK) {
    Ui::MsgBox("Error in running PhyML:\n" + rr.sError, Ui::vbInformation, "ORVAK");
    return;
  }
  // A tree PhyML did not score is not shown as the result: the words say
  // so here, at the head of the report and before the tree in the kept
  // tree file.
  const std::string sWarn =
      rr.sTreeProblem.empty()
          ? std::string()
          : "\n\nWarning: " + rr.sTreeProblem +
                (rr.bTreeNotScored ? "\nThe tree is not shown in the tree window." : std::string());
  if (in.bBootstrap)
    Ui::MsgBox("The output has been saved to four files:\n1. " + rr.sStatsFile + "\n2. " + rr.sTreeFile + "\n3. " +
                   rr.sBootTreeFile + "\n4. " + rr.sBootStatsFile + "\n\nThe output will also be shown in the display." +
                   sWarn,
               rr.sTreeProblem.empty() ? Ui::vbInformation : Ui::vbExclamation, "ORVAK");
  else if (!rr.sStatsFile.empty())
    Ui::MsgBox("The output has been saved to two files:\n1. " + rr.sStatsFile + "\n2. " + rr.sTreeFile +
                   "\n\nThe output will also be shown in the display." + sWarn,
               rr.sTreeProblem.empty() ? Ui::vbInformation : Ui::vbExclamation, "ORVAK");
  sOutText_ = rr.sOutText;
  bDone_ = true;
  std::uint8_t kind = 0;
  std::string sTree, sErr;
  bool bNoBranch = false, bInternal = false;
  if (rr.bTreeNotScored) {
    // nothing to show
  } else if (NarySupport::GetNHTreeFromText(kind, rr.sTreeText, sTree, bNoBranch, sErr, false, bInternal))
    TreePlotPort::PlotTree(kind, sTree, bNoBranch, true, false, nullptr, false, false);
  else
    Ui::MsgBox(sErr, Ui::vbInformation, "ORVAK");
  accept();
}

namespace frmPhyMLEntry {

namespace {
bool Locate(std::string &sExe) {
  sExe = PhymlRun::FindPhyml();
  if (!sExe.empty()) return true;
  Ui::FileDialogRequest req;
  req.sTitle = "Locate phyml";
  req.sFilter = "All files (*)|*|";
  req.sInitDir = mORVAK::objIni().GetDefaultOpenDir();
  auto res = Ui::FileDialog(req);
  if (res.bCancelled || res.sFileName.empty())
    return false;
  if (!QFileInfo(QString::fromStdString(res.sFileName)).isExecutable()) {
    Ui::MsgBox("The file " + res.sFileName + " is not a program that can be run, so PhyML was not started.",
               Ui::vbInformation, "ORVAK");
    return false;
  }
  sExe = res.sFileName;
  return true;
}
} // namespace

bool DoPhyMLexe(std::string &sOut) {
  std::string sExe;
  PhymlRun::Data d;
  bool bAA;
  if (tSeq.lNumSeq > 0) {
    d.vSeqSet = {tSeq.sSeq};
    d.lSeqLen = {tSeq.lSeqLen};
    d.sSeqName = tSeq.sSeqName;
    d.lNumSeq = tSeq.lNumSeq;
    bAA = tSeq.sSeqType == "AA";
  } else {
    d.vSeqSet = tSeqMult.vSeqSet;
    d.vSeqSet.resize(static_cast<std::size_t>(std::max(tSeqMult.NumSet, 0)));
    d.lSeqLen = tSeqMult.lSeqLen;
    d.lSeqLen.resize(d.vSeqSet.size(), 0);
    d.sSeqName = tSeqMult.sSeqName;
    d.lNumSeq = tSeqMult.lNumSeq;
    bAA = tSeqMult.Nuc0AA1Cod2 == 1;
  }
  d.bAA = bAA;
  if (!Locate(sExe)) return false;
  frmPhyML w(sExe, std::move(d), bAA, mORVAK::sCurFile, QApplication::activeWindow());
  w.exec();
  if (!w.Done()) return false;
  sOut = w.OutText() + "\n";
  return true;
}

bool DoProtML(std::string &sOut) {
  std::string sExe;
  PhymlRun::Data d;
  d.vSeqSet = {tSeq.sSeq};
  d.lSeqLen = {tSeq.lSeqLen};
  d.sSeqName = tSeq.sSeqName;
  d.lNumSeq = tSeq.lNumSeq;
  PhymlRun::RecodeAAToFourGroups(d.vSeqSet[0], tSeq.lSeqLen);
  for (auto &s : d.sSeqName)
    for (char &c : s)
      if (c == '(' || c == ')') c = '_';
  if (!Locate(sExe)) return false;
  frmPhyML w(sExe, std::move(d), false, mORVAK::sCurFile, QApplication::activeWindow());
  w.exec();
  if (!w.Done()) return false;
  sOut = w.OutText();
  return true;
}

} // namespace frmPhyMLEntry
