#include "alignment/ui/SeqAlignOpt.h"

#include "alignment/ui/AlignProgress.h"
#include "platform/Ui.h"
#include "util/ErrHandler.h"
#include "util/FileUtil.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

bool SeqAlignOpt::GetAlignOption(bool bIsAA, std::int32_t &NumOpt, std::string &sOpt,
                                 std::vector<std::int32_t> &ArgLen, const std::string &sInputFasFile,
                                 const std::string &sAlnFile, std::string &sGuideTreeFile, bool &bDelGap) {
  SeqAlignOpt dlg(bIsAA, true);
  dlg.SetFiles(sInputFasFile, sAlnFile);
  if (dlg.exec() != QDialog::Accepted) return false;
  ClustalRun::PackVector(dlg.Vector(), sOpt, NumOpt, ArgLen);
  sGuideTreeFile.clear();
  bDelGap = dlg.DelGap();
  return true;
}

bool SeqAlignOpt::AlignQuiet(std::vector<std::string> &sSeq, std::vector<std::string> &sName, std::int32_t lNumSeq,
                             std::int32_t &lOutSeqLen, std::int32_t NumOpt, const std::string &sOpt,
                             const std::vector<std::int32_t> &ArgLen, const std::string &sAlnFile, std::string &sErr) {
  AlignProgress progress("Aligning with ClustalW ......");
  return ClustalRun::AlignQuiet(sSeq, sName, lNumSeq, lOutSeqLen, NumOpt, sOpt, ArgLen, sAlnFile, sErr, progress);
}

bool SeqAlignOpt::DoClustal(std::vector<std::string> &sSeq, std::vector<std::string> &sName, std::int32_t lNumSeq,
                            std::int32_t &lSeqLen, bool &bAligned, bool bIsAA) {
  SeqAlignOpt dlg(bIsAA, false);
  dlg.SetData(std::vector<std::string>(sSeq.begin(), sSeq.begin() + lNumSeq),
              std::vector<std::string>(sName.begin(), sName.begin() + lNumSeq));
  if (dlg.exec() != QDialog::Accepted) return false;
  sSeq = dlg.Seqs();
  sName = dlg.Names();
  lSeqLen = dlg.Length();
  bAligned = true;
  return true;
}

void SeqAlignOpt::SetData(std::vector<std::string> sSeq, std::vector<std::string> sName) {
  seqs_ = std::move(sSeq);
  names_ = std::move(sName);
}

SeqAlignOpt::SeqAlignOpt(bool bIsAA, bool bOptionsOnly, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      bIsAA_(bIsAA), bOptionsOnly_(bOptionsOnly) {
  setWindowTitle("Choose Alignment Options");
  setModal(true);
  auto *top = new QVBoxLayout(this);

  auto *FrPairOpt = new QGroupBox("Pair-wise alignment options", this);
  auto *gp = new QGridLayout(FrPairOpt);
  for (int i = 0; i < 3; ++i) lblPair[i] = new QLabel(FrPairOpt);
  for (int i = 0; i < 2; ++i) {
    txtPair[i] = new QLineEdit(FrPairOpt);
    gp->addWidget(lblPair[i], i, 0);
    gp->addWidget(txtPair[i], i, 1);
  }
  cboPair = new QComboBox(FrPairOpt);
  gp->addWidget(lblPair[2], 2, 0);
  gp->addWidget(cboPair, 2, 1);
  optSpeed[0] = new QRadioButton("Constant gap penalty (GE=GO)", FrPairOpt);
  optSpeed[1] = new QRadioButton("Affine function gap penalty", FrPairOpt);
  optSpeed[1]->setChecked(true);
  gp->addWidget(optSpeed[0], 3, 0, 1, 2);
  gp->addWidget(optSpeed[1], 4, 0, 1, 2);
  top->addWidget(FrPairOpt);

  auto *FrMultOpt = new QGroupBox("Multiple alignment options", this);
  auto *gm = new QGridLayout(FrMultOpt);
  for (int i = 0; i < 5; ++i) lblMult[i] = new QLabel(FrMultOpt);
  for (int i = 0; i < 4; ++i) txtMult[i] = new QLineEdit(FrMultOpt);
  cboMult = new QComboBox(FrMultOpt);
  gm->addWidget(lblMult[0], 0, 0);
  gm->addWidget(txtMult[0], 0, 1);
  gm->addWidget(lblMult[1], 1, 0);
  gm->addWidget(txtMult[1], 1, 1);
  gm->addWidget(lblMult[2], 2, 0);
  gm->addWidget(txtMult[2], 2, 1);
  gm->addWidget(lblMult[3], 3, 0);
  gm->addWidget(cboMult, 3, 1);
  gm->addWidget(lblMult[4], 4, 0);
  gm->addWidget(txtMult[3], 4, 1);
  chkUsertree = new QCheckBox("User tree", FrMultOpt);
  lblUserTree = new QLabel(FrMultOpt);
  lblUserTree->setVisible(false);
  chkKeepOrder = new QCheckBox("Keep original sequence order", FrMultOpt);
  chkKeepOrder->setChecked(true);
  chkDelGap = new QCheckBox("Delete all gaps before alignment (if your seqs. have been aligned before)", FrMultOpt);
  cmdHelp = new QPushButton("?", FrMultOpt);
  gm->addWidget(chkUsertree, 5, 0);
  gm->addWidget(cmdHelp, 5, 1, Qt::AlignRight);
  gm->addWidget(lblUserTree, 6, 0, 1, 2);
  gm->addWidget(chkKeepOrder, 7, 0, 1, 2);
  gm->addWidget(chkDelGap, 8, 0, 1, 2);
  top->addWidget(FrMultOpt);

  lblInfo = new QLabel(this);
  lblInfo->setWordWrap(true);
  top->addWidget(lblInfo);
  ProgressBar1 = new QProgressBar(this);
  top->addWidget(ProgressBar1);
  auto *buttons = new QHBoxLayout;
  buttons->addStretch(1);
  cmdDone = new QPushButton("Go!", this);
  cmdCancel = new QPushButton("Cancel", this);
  cmdDone->setDefault(true);
  buttons->addWidget(cmdDone);
  buttons->addWidget(cmdCancel);
  top->addLayout(buttons);

  // Loading.
  lblInfo->setText("Will automatically iterate once: After the first MSA, build a new guide tree with FastME and "
                   "MLCompositeTN93 distances, re-do MSA.");
  lblMult[2]->setText("Delay divergent sequences (0 to 100)");
  lblMult[4]->setText("DNA transition weight (0 to 1)");
  for (const auto &s : ClustalRun::MatrixList(bIsAA_)) {
    cboPair->addItem(QString::fromStdString(s));
    cboMult->addItem(QString::fromStdString(s));
  }
  cboPair->setCurrentIndex(0);
  cboMult->setCurrentIndex(0);
  if (bIsAA_) {
    const auto d = ClustalRun::Defaults(true, 0);
    lblPair[0]->setText(QString::fromStdString(d.sOpenCaption));
    lblMult[0]->setText(QString::fromStdString(d.sOpenCaption));
    lblPair[1]->setText(QString::fromStdString(d.sExtCaption));
    lblMult[1]->setText(QString::fromStdString(d.sExtCaption));
    lblPair[2]->setText("Protein weight matrix");
    lblMult[3]->setText("Protein weight matrix");
    txtPair[0]->setText("20");
    txtMult[0]->setText("20");
    txtPair[1]->setText("1");
    txtMult[1]->setText("1");
    lblMult[4]->setVisible(false);
    txtMult[3]->setVisible(false);
  } else {
    lblPair[2]->setText("DNA weight matrix");
    lblMult[3]->setText("DNA weight matrix");
    txtMult[3]->setText("0.1");
    ApplyMatrixRule(true);
    ApplyMatrixRule(false);
  }
  txtMult[2]->setText("30");
  if (bOptionsOnly_) {
    chkKeepOrder->setChecked(true);
    chkKeepOrder->setEnabled(false);
    // Without names of its own the options-only mode can't code a user
    // tree.
    chkUsertree->setEnabled(false);
  }

  connect(cboPair, QOverload<int>::of(&QComboBox::activated), this, [this] { ApplyMatrixRule(true); });
  connect(cboMult, QOverload<int>::of(&QComboBox::activated), this, [this] { ApplyMatrixRule(false); });
  connect(chkUsertree, &QCheckBox::clicked, this, [this] { chkUsertree_Click(); });
  connect(cmdDone, &QPushButton::clicked, this, [this] {
    ErrHandler::Trap trap;
    trap.Step([this] { cmdDone_Click(); });
  });
  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(cmdHelp, &QPushButton::clicked, this, [] {
    Ui::MsgBox("If you have multiple sets of sequence data in the input file, leave the 'User tree' option blank "
               "unless you want to use the same tree to guide the alignment of all sets of sequences.",
               Ui::vbInformation);
  });
}

void SeqAlignOpt::ApplyMatrixRule(bool bPair) {
  if (bIsAA_) return;
  const int pos = (bPair ? cboPair : cboMult)->currentIndex();
  const auto d = ClustalRun::Defaults(false, pos);
  QLabel *lo = bPair ? lblPair[0] : lblMult[0], *le = bPair ? lblPair[1] : lblMult[1];
  QLineEdit *to = bPair ? txtPair[0] : txtMult[0], *te = bPair ? txtPair[1] : txtMult[1];
  lo->setText(QString::fromStdString(d.sOpenCaption));
  le->setText(QString::fromStdString(d.sExtCaption));
  to->setText(QString::fromStdString(d.sOpen));
  te->setText(QString::fromStdString(d.sExt));
}

void SeqAlignOpt::chkUsertree_Click() {
  if (!chkUsertree->isChecked()) {
    lblUserTree->setVisible(false);
    lblUserTree->clear();
    sUserTree_.clear();
    return;
  }
  lblUserTree->setVisible(true);
  const std::string sPath = FileUtil::GetFileNameDlg("Get tree file name", "dnd,tre,tree", 1, "", "");
  if (sPath.empty()) {
    chkUsertree->setChecked(false);
    lblUserTree->clear();
    return;
  }
  lblUserTree->setText(QString::fromStdString(sPath));
  std::string sTree, sMsg;
  if (!ClustalRun::CleanUserTree(FileUtil::GetFileText(sPath), sTree, sMsg)) {
    Ui::MsgBox(sMsg, Ui::vbInformation);
    chkUsertree->setChecked(false);
    return;
  }
  if (ClustalRun::TreeWindowAvailable()) {
    ClustalRun::PlotTree(sTree);
    if (Ui::MsgBox("Are you happy with the tree?", Ui::vbYesNo) != Ui::vbYes) {
      chkUsertree->setChecked(false);
      return;
    }
  }
  sUserTree_ = sTree;
}

ClustalRun::ClustalOptions SeqAlignOpt::Options() const {
  ClustalRun::ClustalOptions o;
  o.bIsAA = bIsAA_;
  o.sPairGapOpen = txtPair[0]->text().toStdString();
  o.sPairGapExt = txtPair[1]->text().toStdString();
  o.sMultGapOpen = txtMult[0]->text().toStdString();
  o.sMultGapExt = txtMult[1]->text().toStdString();
  o.sDelay = txtMult[2]->text().toStdString();
  o.sTransWeight = txtMult[3]->text().toStdString();
  o.iPairMatrix = cboPair->currentIndex();
  o.iMultMatrix = cboMult->currentIndex();
  o.bKeepOrder = chkKeepOrder->isChecked();
  o.bDelGap = chkDelGap->isChecked();
  o.sUserTree = chkUsertree->isChecked() ? sUserTree_ : std::string();
  return o;
}

void SeqAlignOpt::cmdDone_Click() {
  const auto o = Options();
  bDelGap_ = o.bDelGap;
  const auto check = ClustalRun::CheckOptions(o);
  if (!check.Ok()) {
    Ui::MsgBox(check.sMsg, check.iFlags, check.sTitle);
    using B = ClustalRun::Box;
    QLineEdit *box = check.box == B::PairGapOpen   ? txtPair[0]
                     : check.box == B::PairGapExt  ? txtPair[1]
                     : check.box == B::MultGapOpen ? txtMult[0]
                     : check.box == B::MultGapExt  ? txtMult[1]
                     : check.box == B::Delay       ? txtMult[2]
                                                   : txtMult[3];
    box->setFocus();
    return;
  }
  if (bOptionsOnly_) {
    vector_ = ClustalRun::BuildOptionVector(o, sIn_, sOut_, "", true);
    accept();
    return;
  }
  std::vector<std::string> seqs = seqs_, names = names_;
  std::int32_t L = 0;
  std::string sErr, sTree;
  bool bOk = false, bStopped = false;
  {
    AlignProgress progress("Aligning " + std::to_string(seqs.size()) + " sequences with ClustalW ......");
    bOk = ClustalRun::RunFull(o, seqs, names, static_cast<std::int32_t>(seqs.size()), L, progress,
                              [this](const std::string &s) {
                                lblInfo->setText(QString::fromStdString(s));
                                lblInfo->repaint();
                              },
                              sErr, sTree);
    bStopped = progress.Cancelled();
  }
  // Stopped by the user: the window closes with nothing aligned or said.
  if (bStopped) {
    reject();
    return;
  }
  if (!bOk) {
    Ui::MsgBox("Error encountered in alignment\r\n\r\n" + sErr, Ui::vbExclamation, "Error!");
    return;
  }
  if (o.sUserTree.empty() && seqs.size() > 2 && ClustalRun::TreeWindowAvailable() &&
      Ui::MsgBox("Do you wish to view the tree used for multiple alignment?", Ui::vbYesNo + Ui::vbInformation,
                 "Info") == Ui::vbYes)
    ClustalRun::PlotTree(sTree);
  seqs_ = std::move(seqs);
  names_ = std::move(names);
  lLen_ = L;
  accept();
}
