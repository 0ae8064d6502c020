#include "simulation/ui/frmEvolver.h"

#include "platform/Ui.h"
#include "seqdata/mAACod.h"
#include "treebuild/DistTreeCommand.h"
#include "treebuild/ui/frmDistOpt.h"
#include "trees/TreePlotPort.h"
#include "util/FileUtil.h"
#include "util/StrUtil.h"
#include "util/clsIni.h"
#include "util/mORVAK.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

using namespace EvolverSim;

EvolverSim::State &frmEvolver::Kept() {
  static EvolverSim::State st;
  return st;
}

bool frmEvolver::GetSimuSeq(std::int32_t lKind, std::int32_t lInputNumSeq, std::int32_t lInputSeqLen,
                            const std::vector<std::string> &sSeq, const std::vector<std::string> &sName,
                            std::int32_t &lNumSet, std::string &sOut) {
  State &st = Kept();
  if (!BeginUse(st, lKind, lInputNumSeq, lInputSeqLen, sSeq, sName))
    Ui::MsgBox("The sequences hold no residue from which frequencies can be counted; the frequencies shown are "
               "those of the last use.",
               Ui::vbInformation);
  frmEvolver w;
  w.exec();
  if (!st.bDone) {
    sOut = st.sSimuErr;
    return false;
  }
  lNumSet = st.lNumSet;
  AnnounceResult(st, tSeq, tSeqMult);
  return true;
}

frmEvolver::frmEvolver(QWidget *parent) : QDialog(parent) {
  setWindowTitle("Simulate sequences");
  State &st = Kept();
  TabStrip1 = new QTabBar;
  TabStrip1->addTab("Nucleotide");
  TabStrip1->addTab("Amino acid");
  TabStrip1->addTab("Codon");
  TabStrip1->setTabToolTip(0, "Simulate nucleotide sequences evolving along lineages specified by a tree");
  TabStrip1->setTabToolTip(1, "Simulate amino acid sequences evolving along lineages specified by a tree");
  TabStrip1->setTabToolTip(2, "Simulate codon sequences evolving along lineages specified by a tree");
  frames = new QStackedWidget;
  // Nucleotide frame.
  auto *frNuc = new QGroupBox("Nuc");
  cboModel[0] = new QComboBox;
  txtKappa[0] = new QLineEdit("8");
  txtAlpha[0] = new QLineEdit("0.5");
  txtNumCat[0] = new QLineEdit("4");
  auto *gn = new QGridLayout(frNuc);
  gn->addWidget(new QLabel("Model"), 0, 0);
  gn->addWidget(cboModel[0], 0, 1);
  gn->addWidget(new QLabel("Kappa"), 1, 0);
  gn->addWidget(txtKappa[0], 1, 1);
  gn->addWidget(new QLabel("Alpha"), 2, 0);
  gn->addWidget(txtAlpha[0], 2, 1);
  gn->addWidget(new QLabel("N. Category"), 3, 0);
  gn->addWidget(txtNumCat[0], 3, 1);
  // Amino-acid frame.
  auto *frAA = new QGroupBox("AA");
  cboModel[1] = new QComboBox;
  chkSubMat = new QCheckBox("Sub. matrix");
  cboSubMat = new QComboBox;
  cboSubMat->addItems({"Dayhoff", "WAG", "JTT", "mtmam"});
  txtAlpha[1] = new QLineEdit("0.5");
  txtNumCat[1] = new QLineEdit("4");
  auto *ga = new QGridLayout(frAA);
  ga->addWidget(new QLabel("Model"), 0, 0);
  ga->addWidget(cboModel[1], 0, 1);
  ga->addWidget(chkSubMat, 1, 0);
  ga->addWidget(cboSubMat, 1, 1);
  ga->addWidget(new QLabel("Alpha"), 2, 0);
  ga->addWidget(txtAlpha[1], 2, 1);
  ga->addWidget(new QLabel("N. Category"), 3, 0);
  ga->addWidget(txtNumCat[1], 3, 1);
  // Codon frame.
  auto *frCod = new QGroupBox("Codon");
  cboGenCode = new QComboBox;
  for (std::int16_t id = 1; id <= mAACod::kNumGenCodes; ++id) {
    const auto &d = mAACod::GetGenCodeDef(id);
    cboGenCode->addItem(QString::fromStdString(std::string(d.sShortName) + " (Trans_Table=" +
                                               std::to_string(d.lNCBITable) + ")"));
  }
  lblGenCodeInfo = new QLabel;
  lblGenCodeInfo->setWordWrap(true);
  txtOmega = new QLineEdit("0.5");
  txtKappa[1] = new QLineEdit("8");
  auto *gc = new QGridLayout(frCod);
  gc->addWidget(new QLabel("Genetic code:"), 0, 0);
  gc->addWidget(cboGenCode, 0, 1);
  gc->addWidget(lblGenCodeInfo, 1, 0, 1, 2);
  gc->addWidget(new QLabel("Omega"), 2, 0);
  gc->addWidget(txtOmega, 2, 1);
  gc->addWidget(new QLabel("Kappa"), 3, 0);
  gc->addWidget(txtKappa[1], 3, 1);
  frames->addWidget(frNuc);
  frames->addWidget(frAA);
  frames->addWidget(frCod);
  // Tree frame.
  auto *frTree = new QGroupBox("Tree");
  optTree[0] = new QRadioButton("From file");
  optTree[1] = new QRadioButton("New tree");
  auto *treeGroup = new QButtonGroup(this);
  treeGroup->setExclusive(false);
  treeGroup->addButton(optTree[0]);
  treeGroup->addButton(optTree[1]);
  optTree[1]->setEnabled(!st.sSeq.empty());
  txtTreeLen = new QLineEdit("1.2345");
  txtTreeLen->setToolTip("-1 for literal branch lengths in tree");
  auto *gt = new QGridLayout(frTree);
  gt->addWidget(optTree[0], 0, 0);
  gt->addWidget(optTree[1], 0, 1);
  gt->addWidget(new QLabel("Tree length"), 1, 0);
  gt->addWidget(txtTreeLen, 1, 1);
  // Sequence frame.
  auto *frSeq = new QGroupBox;
  txtNumSeq = new QLineEdit(QString::number(st.lInputNumSeq));
  txtNumSeq->setReadOnly(true);
  txtNumSeq->setToolTip("The tree's tips decide the number of sequences");
  txtSeqLen = new QLineEdit(QString::number(st.lSeqLen));
  txtNumSet = new QLineEdit(QString::number(st.lNumSet));
  txtSeed = new QLineEdit;
  txtSeed->setPlaceholderText("new");
  txtSeed->setToolTip("Type the seed named after an earlier run to simulate the same data again");
  txtFreq = new QPlainTextEdit;
  auto *gs = new QGridLayout(frSeq);
  gs->addWidget(new QLabel("Number of sequences"), 0, 0);
  gs->addWidget(txtNumSeq, 0, 1);
  gs->addWidget(new QLabel("Sequence length"), 1, 0);
  gs->addWidget(txtSeqLen, 1, 1);
  gs->addWidget(new QLabel("Number of data sets"), 2, 0);
  gs->addWidget(txtNumSet, 2, 1);
  gs->addWidget(new QLabel("Random seed"), 3, 0);
  gs->addWidget(txtSeed, 3, 1);
  gs->addWidget(new QLabel("Frequencies (2 columns)"), 4, 0, 1, 2);
  gs->addWidget(txtFreq, 5, 0, 1, 2);
  cmdDone = new QPushButton("Done");
  cmdCancel = new QPushButton("Cancel");
  auto *left = new QVBoxLayout;
  left->addWidget(TabStrip1);
  left->addWidget(frames);
  left->addWidget(frTree);
  auto *buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cmdDone);
  buttons->addWidget(cmdCancel);
  auto *top = new QHBoxLayout;
  top->addLayout(left);
  top->addWidget(frSeq);
  auto *outer = new QVBoxLayout(this);
  outer->addLayout(top);
  outer->addLayout(buttons);

  connect(cboModel[1], &QComboBox::currentIndexChanged, this, [this](int i) {
    chkSubMat->setEnabled(i > 1);
    cboSubMat->setEnabled(i > 1);
  });
  connect(cboGenCode, &QComboBox::currentIndexChanged, this, [this](int i) {
    lblGenCodeInfo->setText(QString::fromUtf8(mAACod::GetGenCodeDef(static_cast<std::int16_t>(i + 1)).sLongName));
  });
  connect(TabStrip1, &QTabBar::currentChanged, this, [this](int i) { TabStrip1_Click(i + 1); });
  for (int i = 0; i < 2; ++i)
    connect(optTree[i], &QRadioButton::clicked, this, [this, i](bool on) {
      if (on) optTree_Click(i);
    });
  connect(cmdDone, &QPushButton::clicked, this, [this] { cmdDone_Click(); });
  connect(cmdCancel, &QPushButton::clicked, this, [this] { reject(); });

  // Load: the frequency kind's tab, its model list, the code list at item 1.
  st.iKind = st.lFreqKind;
  TabStrip1->blockSignals(true);
  TabStrip1->setCurrentIndex(st.iKind - 1);
  TabStrip1->blockSignals(false);
  frames->setCurrentIndex(st.iKind - 1);
  FillModelList(false);
  FillModelList(true);
  cboGenCode->setCurrentIndex(1);
  lblGenCodeInfo->setText(QString::fromUtf8(mAACod::GetGenCodeDef(2).sLongName));
  ShowFreqText();
}

void frmEvolver::FillModelList(bool bAA) {
  QComboBox *c = cboModel[bAA ? 1 : 0];
  c->clear();
  if (bAA) {
    c->addItems({"Poisson", "Proportional", "Empirical"});
    c->setCurrentIndex(1);
    chkSubMat->setEnabled(false);
    cboSubMat->setEnabled(false);
  } else {
    c->addItems({"JC69", "K80", "F81", "F84", "HKY85", "TN93", "GTR"});
    c->setCurrentIndex(5);
  }
}

void frmEvolver::TabStrip1_Click(int iKind) {
  State &st = Kept();
  if (iKind == st.iKind) return;
  st.iKind = iKind;
  ShowFreqText();
  FillModelList(iKind == kAA);
}

void frmEvolver::ShowFreqText() {
  const State &st = Kept();
  txtFreq->setPlainText(QString::fromStdString(StrUtil::UnifyToLF(FreqText(st, st.iKind))));
  frames->setCurrentIndex(st.iKind - 1);
}

void frmEvolver::optTree_Click(int iIndex) {
  State &st = Kept();
  std::string sTree, sMsg;
  if (iIndex == 0) {
    const std::string sPath = FileUtil::GetFileNameDlg("Get tree file name", "nhm,dnd,tre,nwk,treefile", 1,
                                                       mORVAK::objIni().GetDefaultOpenDir(), "");
    if (sPath.empty()) {
      Ui::MsgBox("User tree option cancelled.", Ui::vbOKOnly);
      optTree[0]->setChecked(false);
      return;
    }
    if (!TreeFromFileText(FileUtil::GetFileText(sPath), sPath, sTree, sMsg)) {
      Ui::MsgBox(sMsg, Ui::vbOKOnly, "Warning");
      optTree[0]->setChecked(false);
      return;
    }
  } else {
    std::int16_t status = 0;
    std::string sOut, sErr;
    if (!frmDistOpt::RunDistAligned(st.lFreqKind == kAA ? 1 : 0, status, true, st.sSeq, st.sName,
                                    static_cast<std::int32_t>(st.sSeq.size()), st.lSeqLen, sOut, sErr, sTree)) {
      // Cancelled in the distance dialog: the option is simply not taken.
      if (status == DistTree::kError)
        DistTree::TellNoTree(sErr);
      optTree[1]->setChecked(false);
      return;
    }
  }
  double dTotal = 0;
  if (!AcceptTree(st, sTree, dTotal, sMsg)) {
    Ui::MsgBox(sMsg, Ui::vbInformation);
    return;
  }
  txtTreeLen->setText(QString::fromStdString(StrUtil::FormatGeneral(dTotal)));
  txtNumSeq->setText(QString::number(st.lNumOTU));
  TreePlotPort::PlotTreeRequest req;
  req.sTree = st.sSimuTree;
  TreePlotPort::Current().PlotTree(req, nullptr);
}

void frmEvolver::cmdDone_Click() {
  State &st = Kept();
  SimChoice c;
  c.iKind = st.iKind;
  c.sSeqLen = txtSeqLen->text().toStdString();
  c.sNumSet = txtNumSet->text().toStdString();
  c.sTreeLen = txtTreeLen->text().toStdString();
  c.sFreqText = txtFreq->toPlainText().toStdString();
  c.sSeed = txtSeed->text().toStdString();
  c.iNucModel = cboModel[0]->currentIndex();
  c.sKappaNuc = txtKappa[0]->text().toStdString();
  c.sAlphaNuc = txtAlpha[0]->text().toStdString();
  c.sNumCatNuc = txtNumCat[0]->text().toStdString();
  c.iAAModel = cboModel[1]->currentIndex();
  c.iSubMat = cboSubMat->currentIndex();
  c.sAlphaAA = txtAlpha[1]->text().toStdString();
  c.sNumCatAA = txtNumCat[1]->text().toStdString();
  c.iGenCodID = static_cast<std::int16_t>(cboGenCode->currentIndex() + 1);
  c.sOmega = txtOmega->text().toStdString();
  c.sKappaCod = txtKappa[1]->text().toStdString();
  std::string sMsg;
  if (Done(st, c, tSeq, tSeqMult, sMsg) == DoneResult::kStay) {
    Ui::MsgBox(sMsg, Ui::vbInformation);
    return;
  }
  accept();
}
