#include "likelihood/ui/frmPhylipML.h"

#include "platform/Ui.h"
#include "platform/qt/QtProgress.h"
#include "formats/WriteSeq.h"
#include "seqdata/SeqData.h"
#include "trees/TreePlotPort.h"
#include "util/ErrHandler.h"
#include "util/FileUtil.h"
#include "util/mORVAK.h"
#include "util/clsIni.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// The infiles carry the letters Save writes (PHYLIP reads T and U alike
// and echoes the tip sequences in its report).
PhylipJob::Data PhylipDataFromBuffers() {
  PhylipJob::Data d;
  if (tSeq.lNumSeq > 0) {
    d.vSeqSet = {ReadSeq::FileLetters(tSeq)};
    d.lSeqLen = {tSeq.lSeqLen};
    d.sFullName = tSeq.sSeqName;
    d.lNumSeq = tSeq.lNumSeq;
  } else {
    d.vSeqSet.resize(static_cast<std::size_t>(std::max(tSeqMult.NumSet, 0)));
    for (std::size_t k = 0; k < d.vSeqSet.size() && k < tSeqMult.vSeqSet.size(); ++k)
      d.vSeqSet[k] = ReadSeq::FileLetters(tSeqMult, static_cast<std::int32_t>(k));
    d.lSeqLen = tSeqMult.lSeqLen;
    d.sFullName = tSeqMult.sSeqName;
    d.lNumSeq = tSeqMult.lNumSeq;
    d.lSeqLen.resize(d.vSeqSet.size(), 0);
  }
  return d;
}

frmPhylipML::frmPhylipML(PhylipRun::Program program, std::string sExePath, PhylipJob::Data data, QWidget *parent)
    : frmMLRunBase(parent), program_(program), sExePath_(std::move(sExePath)), data_(std::move(data)) {
  names_ = PhylipRun::MakeShortNames(data_.sFullName);
  const bool bDna = program_ != PhylipRun::Program::ProML;
  setWindowTitle(program_ == PhylipRun::Program::DNAMLK ? "Phylip's DNAMLK"
                 : bDna                                 ? "Phylip's DNAML"
                                                        : "Phylip's ProML");
  auto *top = new QHBoxLayout;
  auto *left = new QVBoxLayout;

  auto *frRunmode = new QGroupBox("Run mode");
  auto *rm = new QVBoxLayout(frRunmode);
  MakeTreeChoice();
  chkUseBranch = new QCheckBox("Use branch lengths");
  lblIntreeInfo = new QLabel("Intree info");
  chkSpeedy_ = new QCheckBox("Speedier but rougher analysis");
  chkSpeedy_->setEnabled(false);
  chkGlobalRearrangement = new QCheckBox("Global rearrangement");
  chkGlobalRearrangement->setChecked(true);
  chkJumble = new QCheckBox("Randomize input order of sequences");
  chkJumble->setChecked(true);
  lblNumJumble_ = new QLabel("Number of jumble:");
  txtNumJumble = new QLineEdit("2");
  for (QWidget *w : {static_cast<QWidget *>(optBestTree), static_cast<QWidget *>(optUserTree),
                     static_cast<QWidget *>(txtIntree_), static_cast<QWidget *>(chkUseBranch),
                     static_cast<QWidget *>(lblIntreeInfo), static_cast<QWidget *>(chkSpeedy_),
                     static_cast<QWidget *>(chkGlobalRearrangement), static_cast<QWidget *>(chkJumble)})
    rm->addWidget(w);
  auto *jl = new QHBoxLayout;
  jl->addWidget(lblNumJumble_);
  jl->addWidget(txtNumJumble);
  rm->addLayout(jl);
  left->addWidget(frRunmode);

  if (!bDna) {
    auto *ml = new QHBoxLayout;
    ml->addWidget(new QLabel("Model"));
    cboModel = new QComboBox;
    cboModel->addItems({"Jones-Taylor-Thornton (JTT)", "Henikoff/Tillier (PMB)", "Dayhoff PAM"});
    ml->addWidget(cboModel);
    left->addLayout(ml);
  } else {
    left->addWidget(MakeRatioBox());
  }
  left->addWidget(MakeRateBox(bDna ? "4" : "6"));

  chkAncestral_ = new QCheckBox("Reconstruct ancestral sequences");
  left->addWidget(chkAncestral_);
  auto *emp = new QCheckBox("Use empirical base freq.");
  emp->setChecked(true);
  emp->setEnabled(false);
  left->addWidget(emp);
  auto *ol = new QHBoxLayout;
  ol->addWidget(new QLabel("Choose outgroup"));
  cboSeqName = new QComboBox;
  for (const auto &s : data_.sFullName) cboSeqName->addItem(QString::fromStdString(s));
  // A clock tree is rooted by the program itself.
  cboSeqName->setEnabled(program_ != PhylipRun::Program::DNAMLK);
  ol->addWidget(cboSeqName);
  left->addLayout(ol);
  auto *cnt = new QGridLayout;
  cnt->addWidget(new QLabel("Number of data sets"), 0, 0);
  auto *txtNumSet = new QLineEdit(QString::number(data_.NumSet()));
  txtNumSet->setReadOnly(true);
  cnt->addWidget(txtNumSet, 0, 1);
  cnt->addWidget(new QLabel("Number of sequences per set:"), 1, 0);
  auto *txtNumSeq = new QLineEdit(QString::number(data_.lNumSeq));
  txtNumSeq->setEnabled(false);
  cnt->addWidget(txtNumSeq, 1, 1);
  left->addLayout(cnt);
  left->addStretch();

  auto *right = new QVBoxLayout;
  lblInfo = new QLabel("Info");
  right->addWidget(lblInfo);
  AddScreen(right);
  ProgressBar1_ = new QProgressBar;
  right->addWidget(ProgressBar1_);
  AddOkCancel(right);
  top->addLayout(left);
  top->addLayout(right, 1);
  setLayout(top);

  connect(optBestTree, &QRadioButton::clicked, this, [this] { UpdateVisibility(); });
  connect(optUserTree, &QRadioButton::clicked, this, [this] {
    ReadUserTreeFile();
    UpdateVisibility();
  });
  for (QAbstractButton *b : {static_cast<QAbstractButton *>(chkJumble), static_cast<QAbstractButton *>(optGamma),
                             static_cast<QAbstractButton *>(optConstantRate),
                             static_cast<QAbstractButton *>(optEstimateAlpha),
                             static_cast<QAbstractButton *>(optUserAlpha)})
    connect(b, &QAbstractButton::toggled, this, [this] { UpdateVisibility(); });
  if (optEstimateT) {
    connect(optEstimateT, &QAbstractButton::toggled, this, [this] { UpdateVisibility(); });
  }
  connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
  UpdateVisibility();
}

frmPhylipML::~frmPhylipML() = default;

void frmPhylipML::UpdateVisibility() {
  const bool bUser = optUserTree->isChecked();
  txtIntree_->setVisible(bUser);
  chkUseBranch->setVisible(bUser);
  lblIntreeInfo->setVisible(bUser);
  chkSpeedy_->setVisible(!bUser);
  chkGlobalRearrangement->setVisible(!bUser);
  chkJumble->setVisible(!bUser);
  lblNumJumble_->setVisible(!bUser && chkJumble->isChecked());
  txtNumJumble->setVisible(!bUser && chkJumble->isChecked());
  frAlpha->setVisible(optGamma->isChecked());
  txtAlpha->setVisible(optUserAlpha->isChecked());
  if (txtT) txtT->setVisible(optUserT->isChecked());
}

void frmPhylipML::ReadUserTreeFile() {
  const std::string sFile = ChooseUserTreeFile(FileUtil::GetFolderPart(mORVAK::sCurFile));
  if (sFile.empty()) return;
  std::vector<std::string> trees;
  if (!PhylipJob::ReadUserTreeText(sFile, FileUtil::GetFileText(sFile), data_.sFullName, names_.sShortName, trees)) {
    optBestTree->setChecked(true);
    return;
  }
  SetUserTrees(std::move(trees));
}

void frmPhylipML::cmdOK_Click() {
  if (bRunning_) return;
  PhylipJob::FormInput in;
  in.bUserTree = optUserTree->isChecked();
  in.bUseBranch = chkUseBranch->isChecked();
  in.bSpeedy = chkSpeedy_->isChecked();
  in.bGlobal = chkGlobalRearrangement->isChecked();
  in.bJumble = chkJumble->isChecked();
  in.sNumJumble = txtNumJumble->text().toStdString();
  in.iModel = cboModel ? cboModel->currentIndex() : 0;
  in.bEstRatio = optEstimateT ? optEstimateT->isChecked() : false;
  in.sT = txtT ? txtT->text().toStdString() : "2";
  in.bGamma = optGamma->isChecked();
  in.bEstAlpha = optEstimateAlpha->isChecked();
  in.sAlpha = txtAlpha->text().toStdString();
  in.sNumCat = txtNumCat->text().toStdString();
  in.bAncestral = chkAncestral_->isChecked();
  in.iOutgroup = std::max(cboSeqName->currentIndex(), 0);
  PhylipJob::RunSettings rs;
  const std::string sField = PhylipJob::CheckForm(program_, in, PhylipRun::NewSeed(), rs);
  if (!sField.empty()) {
    QLineEdit *f = sField == PhylipJob::kFieldT       ? txtT
                   : sField == PhylipJob::kFieldAlpha ? txtAlpha
                   : sField == PhylipJob::kFieldNumCat ? txtNumCat
                                                       : txtNumJumble;
    if (f) f->setFocus();
    return;
  }
  BeginRun();
  PhylipJob::JobResult jr;
  try {
    PhylipRun::Runner runner(
        sExePath_, [this](std::string_view s) { AppendScreen(s); },
        [this] {
          QApplication::processEvents();
          return bCancel_.load();
        });
    QtProgress progress(ProgressBar1_, &bCancel_);
    PhylipJob::Hooks hooks;
    hooks.SetCaption = [this](const std::string &s) {
      lblInfo->setText(QString::fromStdString(s));
      QApplication::processEvents();
    };
    hooks.progress = &progress;
    jr = PhylipJob::Run(runner, program_, data_, names_, sUserTree_, rs, hooks);
  } catch (const std::exception &e) {
    jr = PhylipJob::JobResult();
    // Cancel is no failure: it is not told.
    const auto *own = dynamic_cast<const OrvakError *>(&e);
    if (!(own && own->Number == ErrHandler::errCancel) && !bCancel_)
      Ui::MsgBox(std::string("The run failed: ") + e.what(), Ui::vbInformation, "ORVAK");
  }
  EndRun();
  // Cancelled: no report, no tree; the window stays for other choices.
  if (bCancel_) {
    lblInfo->setText("Cancelled.");
    return;
  }
  if (jr.outcome != PhylipJob::Outcome::Ran) return;
  sOutText_ = jr.sOutText;
  bDone_ = true;
  if (!jr.sTreeText.empty() && jr.sTreeText.front() == '(')
    TreePlotPort::PlotTree(TreePlotPort::kNH, jr.sTreeText, false, true, false, nullptr, false, false);
  else if (!jr.sTreeProblem.empty())
    Ui::MsgBox("The tree is not shown in the tree window: " + jr.sTreeProblem, Ui::vbExclamation, "ORVAK");
  else
    Ui::MsgBox("No run gave a tree; the report tells why.", Ui::vbInformation, "ORVAK");
  accept();
}

namespace {

std::string sPhylipDir; // the folder the user chose, for the rest of the session

bool DoPhylip(PhylipRun::Program p, std::string &sOut) {
  std::string sExe = PhylipRun::FindProgram(p, sPhylipDir);
  if (sExe.empty()) {
    sPhylipDir = Ui::BrowseForFolder("Phylip exe directory", mORVAK::objIni().GetDefaultOpenDir());
    sExe = sPhylipDir.empty() ? std::string() : PhylipRun::FindProgram(p, sPhylipDir);
    if (sExe.empty()) {
      if (!sPhylipDir.empty())
        Ui::MsgBox("The directory: " + sPhylipDir + " does not contain " + PhylipRun::ProgramName(p) + ".",
                   Ui::vbInformation, "Error");
      sPhylipDir.clear();
      return false;
    }
  }
  PhylipJob::Data d = PhylipDataFromBuffers();
  if (d.NumSet() < 1 || d.lNumSeq < 1) {
    Ui::MsgBox("You have not read in a sequence file yet. Open a sequence file first.", Ui::vbInformation, "ORVAK");
    return false;
  }
  frmPhylipML w(p, sExe, std::move(d), QApplication::activeWindow());
  w.exec();
  if (!w.Done()) return false;
  sOut = w.OutText();
  return true;
}

} // namespace

namespace frmPhylipDNAML {
bool DoDNAMLexe(bool bClock, std::string &sOut) {
  return DoPhylip(bClock ? PhylipRun::Program::DNAMLK : PhylipRun::Program::DNAML, sOut);
}
} // namespace frmPhylipDNAML

namespace frmPhylipProML {
bool DoProMLexe(bool bClock, std::string &sOut) {
  if (bClock) {
    Ui::MsgBox(PhylipRun::kPromlkNotOffered, Ui::vbInformation, "ORVAK");
    return false;
  }
  return DoPhylip(PhylipRun::Program::ProML, sOut);
}
} // namespace frmPhylipProML
