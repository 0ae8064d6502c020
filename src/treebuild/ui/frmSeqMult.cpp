#include "treebuild/ui/frmSeqMult.h"

#include "treebuild/ui/DistMethodBoxes.h"

#include "treebuild/DistTreeDispatch.h"

#include "platform/Ui.h"
#include "platform/qt/QtProgress.h"
#include "seqdata/SeqData.h"
#include "trees/Phylogeny.h"
#include "util/ErrHandler.h"
#include "util/FileUtil.h"
#include "util/NumberField.h"
#include "util/StrUtil.h"
#include "util/ui/NumberBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>
#include <set>

using namespace DistTree;
using SeqMultRuns::DistChoiceData;
using SeqMultRuns::MultTreeMethodData;

std::int16_t frmSeqMult::iReqKind = 0;
std::int16_t frmSeqMult::iResultStatus = 0;
std::string frmSeqMult::sResultOut;
std::string frmSeqMult::sResultError;

namespace {

QString Q(const std::string &s) { return QString::fromStdString(s); }

const char *kNucList[] = {"P",      "PoissonP", "JC69",   "K80",   "TN84",  "F84",   "TN93",  "GTR",
                          "LogDet", "Lake94",   "MLCompositeF84",   "MLCompositeTN93", "LSCompositeF84",
                          "LSCompositeTN93", "LSCompositeGTR"};
const char *kAAList[] = {"P",           "PoissonP",   "GrishinD",  "LogDet",
                         "Lake94",      "MeanMiyata", "MeanGrantham", "ChemCompSideChain",
                         "VolumeG74",   "PolarityG74", "PolarReq", "AromaticitySneath66",
                         "HydrophobicityKyte82", "IsoelectricPoint69", "VolPolReq", "CVP", "VPolRAro"};
// The codon list of the distance dialog: Li93 and the one paralinear
// distance of codons.
const char *kCodList[] = {"Li93Ks", "Li93Ka", "Li93Weighted", "Lake94"};

// The tip labels of the first tree of a Newick text.
std::set<std::string> TipLabels(const std::string &sTree) {
  std::set<std::string> out;
  const std::size_t end = sTree.find(';');
  const std::string t = sTree.substr(0, end);
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (t[i] != '(' && t[i] != ',')
      continue;
    std::size_t j = i + 1;
    while (j < t.size() && t[j] == ' ')
      ++j;
    if (j < t.size() && t[j] == '(')
      continue;
    std::size_t k = j;
    while (k < t.size() && t[k] != ':' && t[k] != ',' && t[k] != ')')
      ++k;
    std::string name = t.substr(j, k - j);
    while (!name.empty() && name.back() == ' ')
      name.pop_back();
    out.insert(name);
  }
  return out;
}

// The dialog's bars; Cancel during a run stops it at its next step.
class StopProgress : public QtProgress {
public:
  StopProgress(QProgressBar *bar, const std::atomic<bool> *stop) : QtProgress(bar), stop_(stop) {}
  bool Cancelled() override { return stop_->load(); }

private:
  const std::atomic<bool> *stop_;
};

} // namespace

bool frmSeqMult::RunSeqMult(std::int16_t Nuc0AA1Cod2Indel3Dist4RNAStruct5, std::int16_t &Done0Cancel1Error2,
                            std::string &sOut, std::string &sError) {
  iReqKind = Nuc0AA1Cod2Indel3Dist4RNAStruct5;
  // Any way out but a finished run (Cancel, Esc, the close box) is a
  // cancel; a status of an earlier opening never stands for this one.
  iResultStatus = 1;
  {
    frmSeqMult dlg(QApplication::activeWindow());
    dlg.exec();
  }
  Done0Cancel1Error2 = iResultStatus;
  if (iResultStatus != 1) {
    sOut = sResultOut;
    sError = sResultError;
    sResultOut.clear();
    sResultError.clear();
  }
  return iResultStatus == 0;
}

frmSeqMult::frmSeqMult(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint) {
  setWindowTitle("Analyzing multiple sets of sequences");
  setModal(true);
  BuildLayout();
  Form_Load();
}

void frmSeqMult::BuildLayout() {
  auto *top = new QVBoxLayout(this);
  auto *frame = new QGroupBox(this);
  auto *lframe = new QVBoxLayout(frame);

  frMethod = new QGroupBox("Tree-building algorithms", frame);
  auto *lm = new QGridLayout(frMethod);
  auto *methods =
      DistMethodBoxes::MakeMethodButtons(frMethod, optMethodNJ, optMethodFastME, optMethodFitch, optMethodUPGMA);
  chkOutDisOnly = new QCheckBox("Output dist. matrices only", frMethod);
  methods->addWidget(chkOutDisOnly);
  methods->addStretch();
  lm->addLayout(methods, 0, 0);

  frFastME = DistMethodBoxes::MakeFastMEOptions(frMethod, cboInitialTree, cboTreeEval, chkBranchSwap);
  lm->addWidget(frFastME, 0, 1);

  frNonFastMeOpt =
      DistMethodBoxes::MakeNJOptions(frMethod, "3", chkJumble, lblNumJumble, txtNumJumble, chkGlobal);
  lm->addWidget(frNonFastMeOpt, 0, 2);
  lm->setColumnStretch(2, 1);
  lframe->addWidget(frMethod);

  frNucAADis = new QGroupBox("Nuc-based distances", frame);
  auto *ld = new QGridLayout(frNucAADis);
  cboNucAADis = new QComboBox(frNucAADis);
  chkEstimateK = new QCheckBox("Estimate dij and global k", frNucAADis);
  chkEstimateK->setChecked(true);
  lblAlpha = new QLabel("Alpha parameter:", frNucAADis);
  txtAlpha = new QLineEdit("0", frNucAADis);
  ld->addWidget(new QLabel("Genetic Distance", frNucAADis), 0, 0);
  ld->addWidget(cboNucAADis, 0, 1);
  ld->addWidget(chkEstimateK, 1, 0, 1, 2);
  ld->addWidget(lblAlpha, 2, 0);
  ld->addWidget(txtAlpha, 2, 1);
  lblAlpha->hide();
  txtAlpha->hide();
  lframe->addWidget(frNucAADis);

  frCodDis = new QGroupBox("Codon-based distance", frame);
  auto *lc = new QGridLayout(frCodDis);
  cboCodDis = new QComboBox(frCodDis);
  lblKsKaWt = new QLabel("Ks/Ka weight:", frCodDis);
  txtKsKaWt = new QLineEdit("0.5", frCodDis);
  lc->addWidget(new QLabel("Genetic Distance", frCodDis), 0, 0);
  lc->addWidget(cboCodDis, 0, 1);
  lc->addWidget(lblKsKaWt, 1, 0);
  lc->addWidget(txtKsKaWt, 1, 1);
  lblKsKaWt->hide();
  txtKsKaWt->hide();
  lframe->addWidget(frCodDis);

  ProgressBar2 = new QProgressBar(frame);
  ProgressBar2->hide();
  lframe->addWidget(ProgressBar2);
  top->addWidget(frame);

  auto *og = new QHBoxLayout;
  lblOutGr = new QLabel("Choose Outgroup", this);
  cboOG = new QComboBox(this);
  og->addWidget(lblOutGr);
  og->addWidget(cboOG, 1);
  top->addLayout(og);
  ProgressBar1 = new QProgressBar(this);
  top->addWidget(ProgressBar1);
  auto *buttons = new QHBoxLayout;
  cmdCancel = new QPushButton("Cancel", this);
  cmdDone = new QPushButton("Run", this);
  cmdDone->setDefault(true);
  buttons->addStretch();
  buttons->addWidget(cmdCancel);
  buttons->addWidget(cmdDone);
  top->addLayout(buttons);

  connect(optMethodNJ, &QRadioButton::clicked, this, [this] { optMethod_Click(kNJ); });
  connect(optMethodFastME, &QRadioButton::clicked, this, [this] { optMethod_Click(kFastME); });
  connect(optMethodFitch, &QRadioButton::clicked, this, [this] { optMethod_Click(kFitch); });
  connect(optMethodUPGMA, &QRadioButton::clicked, this, [this] { optMethod_Click(kUPGMA); });
  connect(cboNucAADis, &QComboBox::currentIndexChanged, this, [this] { cboNucAADis_Click(); });
  connect(cboInitialTree, &QComboBox::currentIndexChanged, this, [this] {
    if (!bReacting_)
      cboInitialTree_Click();
  });
  connect(chkBranchSwap, &QCheckBox::clicked, this, [this] { FillTreeEval(); });
  connect(chkJumble, &QCheckBox::clicked, this, [this] { chkJumble_Click(); });
  connect(cmdDone, &QPushButton::clicked, this, [this] { cmdDone_Click(); });
  connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
}

void frmSeqMult::Form_Load() {
  frNucAADis->setVisible(iReqKind < 2);
  frCodDis->setVisible(iReqKind == 2);
  if (iReqKind == 0) {
    for (const char *s : kNucList)
      cboNucAADis->addItem(s);
    cboNucAADis->setCurrentIndex(10);
  } else if (iReqKind == 1) {
    for (const char *s : kAAList)
      cboNucAADis->addItem(s);
    cboNucAADis->setCurrentIndex(0);
  } else if (iReqKind == 2) {
    for (const char *s : kCodList)
      cboCodDis->addItem(s);
    cboCodDis->setCurrentIndex(1);
  }
  if (iReqKind > 2)
    frNucAADis->hide();
  cboNucAADis_Click();
  optMethodFastME->setChecked(true);
  optMethod_Click(kFastME);
  bReacting_ = true;
  cboInitialTree->addItems({"User tree", "GME", "BME"});
  cboInitialTree->setCurrentIndex(1);
  bReacting_ = false;
  FillTreeEval();
  for (std::int32_t k = 0; k < tSeqMult.lNumSeq && k < static_cast<std::int32_t>(tSeqMult.sSeqName.size()); ++k)
    cboOG->addItem(Q(tSeqMult.sSeqName[static_cast<std::size_t>(k)]));
  cboOG->setCurrentIndex(0);
}

void frmSeqMult::FillTreeEval() { DistMethodBoxes::FillTreeEval(cboTreeEval, chkBranchSwap->isChecked()); }

void frmSeqMult::cboNucAADis_Click() {
  const std::string s = cboNucAADis->currentText().toStdString();
  if (iReqKind == 0) {
    chkEstimateK->setVisible(s == "K80" || s == "F84" || s == "TN93");
  } else {
    chkEstimateK->setChecked(false);
    chkEstimateK->hide();
  }
}

void frmSeqMult::cboInitialTree_Click() {
  if (cboInitialTree->currentIndex() != 0)
    return;
  auto backToGME = [this] {
    bReacting_ = true;
    cboInitialTree->setCurrentIndex(1);
    bReacting_ = false;
  };
  const std::string sFile = FileUtil::GetFileNameDlg("Open tree file", "dnd,mrc,nhm,txt", 1, "", "");
  if (sFile.empty()) {
    Ui::MsgBox("User tree option cancelled.");
    backToGME();
    return;
  }
  UserTreeStore got;
  bool bRooted = false, bSetLen = false;
  std::string sErr;
  if (!Phylogeny::TreeNoFrill(sFile, false, got.sUserTrees, got.lNumUserTree, bRooted, sErr, bSetLen)) {
    backToGME();
    Ui::MsgBox("Failed to get user trees. Initial tree option reset to GME:\r\n" + sErr);
    return;
  }
  // Each name must be a tip of the first tree, not merely part of a label.
  const std::set<std::string> tips = TipLabels(got.sUserTrees.empty() ? std::string() : got.sUserTrees[0]);
  for (std::int32_t k = 0; k < tSeqMult.lNumSeq; ++k) {
    const std::string &name = tSeqMult.sSeqName[static_cast<std::size_t>(k)];
    if (!tips.count(name)) {
      Ui::MsgBox("The OTU name: " + name +
                 " is not found in the user tree(s). Please make sure that the OTU names in the tree match those "
                 "in the distance matrix file.");
      backToGME();
      trees_.Clear();
      return;
    }
  }
  trees_ = got;
}

void frmSeqMult::chkJumble_Click() {
  if (!chkJumble->isChecked()) {
    txtNumJumble->setText("0");
    return;
  }
  std::int32_t n = 0;
  if (!optMethodFitch->isChecked() ||
      NumberField::ReadWhole(txtNumJumble->text().toStdString(), "", 1, DistTree::kMaxNumJumble, n).empty())
    return;
  const auto ans = Ui::InputBox("Enter a small integer, e.g., 5 or 10 (A number too large is both unnecessary and "
                                "time-consuming).",
                                "Number of times to jumble:", "1");
  txtNumJumble->setText(Q(ans.value_or("")));
  // Cancel (or nothing typed) is told as such; an answer that is no count
  // of jumbles is refused in words naming the range.
  std::string sWhy;
  if (!ans || ans->find_first_not_of(" \t") == std::string::npos)
    sWhy = "You have cancelled the operation of entering a number (Just in case you do not know that you have "
           "clicked the Cancel button and wonder why the program is not proceeding).";
  else
    sWhy = NumberField::ReadWhole(*ans, "The number of times to jumble", 1, DistTree::kMaxNumJumble, n);
  if (!sWhy.empty()) {
    Ui::MsgBox(sWhy, Ui::vbInformation, "Info");
    chkJumble->setChecked(false);
  }
}

namespace {
// A box the run does not read strictly (it is hidden): its number when it
// holds one in range, else the value given.
double Unread(const QLineEdit *box, double fallback, double dMin, double dMax) {
  double d = 0;
  return StrUtil::ReadNumber(box->text().toStdString(), d) && d >= dMin && d <= dMax ? d : fallback;
}
} // namespace

void frmSeqMult::optMethod_Click(std::int16_t iMethod) {
  frFastME->setVisible(iMethod == kFastME);
  frNonFastMeOpt->setVisible(iMethod != kFastME);
  frNonFastMeOpt->setTitle(iMethod == kNJ ? "NJopt options" : iMethod == kFitch ? "FMopt options" : "UPGMA options");
  chkJumble->setVisible(iMethod != kFastME);
  chkGlobal->setVisible(iMethod == kFitch);
  if (iMethod == kFitch)
    chkGlobal->setChecked(false);
  lblOutGr->setVisible(iMethod != kUPGMA);
  cboOG->setVisible(iMethod != kUPGMA);
}

void frmSeqMult::cmdDone_Click() {
  ErrHandler::Trap trap;
  DistChoiceData d;
  MultTreeMethodData m;
  // The number boxes first: a box shown must hold one number in its range,
  // taken exactly; a refusal is said in words and the dialog stays open.
  double dAlpha = Unread(txtAlpha, 0, 0, DistTree::kMaxAlpha);
  double dKsKaWeight = Unread(txtKsKaWt, 0.5, 0, 1);
  std::int32_t lNumJumble = 0;
  if (iReqKind < 4) {
    if (txtAlpha->isVisibleTo(this) &&
        !NumberBox::ReadReal(txtAlpha, "The alpha parameter (0 for no gamma)", 0, DistTree::kMaxAlpha, dAlpha))
      return;
    if (txtKsKaWt->isVisibleTo(this) && !NumberBox::ReadReal(txtKsKaWt, "The Ks/Ka weight", 0, 1, dKsKaWeight))
      return;
  }
  if (optMethodFitch->isChecked() && chkJumble->isChecked()) {
    if (!NumberBox::ReadWhole(txtNumJumble, "The number of times to jumble", 1, DistTree::kMaxNumJumble,
                              lNumJumble))
      return;
  } else {
    const double j = Unread(txtNumJumble, 0, 0, DistTree::kMaxNumJumble);
    lNumJumble = j == std::floor(j) ? static_cast<std::int32_t>(j) : 0;
  }
  if (!trap.Step([&] {
        if (iReqKind < 4) {
          d.dAlpha = dAlpha;
          d.dKsKaWeight = dKsKaWeight;
          if (iReqKind < 2) {
            d.iDistIndex = static_cast<std::int16_t>(cboNucAADis->currentIndex());
            d.sDistName = cboNucAADis->currentText().toStdString();
          } else if (iReqKind == 2) {
            d.iDistIndex = static_cast<std::int16_t>(cboCodDis->currentIndex());
            d.sDistName = cboCodDis->currentText().toStdString();
          }
        }
        m.lOutgroup = cboOG->currentIndex() < 0 ? 0 : cboOG->currentIndex();
        if (optMethodNJ->isChecked()) {
          m.iMethod = kNJ;
          m.bNJJumble = chkJumble->isChecked();
        } else if (optMethodFastME->isChecked()) {
          m.iMethod = kFastME;
          m.lBranchSwap = chkBranchSwap->isChecked() ? 1 : 0;
          m.lTreeEval = cboTreeEval->currentIndex();
          m.lInitialTree = cboInitialTree->currentIndex();
        } else if (optMethodFitch->isChecked()) {
          m.iMethod = kFitch;
          m.bFitchGlobal = chkGlobal->isChecked();
          m.bFitchJumble = chkJumble->isChecked();
          m.iNumJumble = static_cast<std::int16_t>(lNumJumble);
        } else {
          m.iMethod = kUPGMA;
          m.bUPGMAJumble = chkJumble->isChecked();
        }
      }))
    return;

  StopProgress pb1(ProgressBar1, &bStop_), pb2(ProgressBar2, &bStop_);
  bStop_ = false;
  bRunning_ = true;
  cmdDone->setEnabled(false);
  bool bGoOn = true;
  if (chkOutDisOnly->isChecked()) {
    iResultStatus = 2;
    bGoOn = trap.Step([&] {
      if (SeqMultRuns::DoDistMatMult(d, iReqKind, sResultOut, &pb1, &pb2, 5))
        iResultStatus = 0;
      else
        sResultError = sResultOut;
    });
  } else {
    ProgressBar2->setVisible(chkEstimateK->isVisible() && chkEstimateK->isChecked());
    iResultStatus = 2;
    bGoOn = trap.Step([&] {
      if (SeqMultRuns::DoDistTreeMult(m, d, iReqKind, trees_, sResultOut, sResultError, &pb1,
                                      chkEstimateK->isChecked(), &pb2))
        iResultStatus = 0;
    });
  }
  bRunning_ = false;
  cmdDone->setEnabled(true);
  ProgressBar1->setValue(0);
  if (!bGoOn)
    return; // Abort: the window stays open
  accept();
}

void frmSeqMult::cmdCancel_Click() {
  if (bRunning_) {
    bStop_ = true;
    return;
  }
  iResultStatus = 1;
  reject();
}

void frmSeqMult::closeEvent(QCloseEvent *e) {
  if (bRunning_) {
    bStop_ = true;
    e->ignore();
    return;
  }
  trees_.Clear();
  QDialog::closeEvent(e);
}
