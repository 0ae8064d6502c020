#include "parsimony/ui/frmMPOpt.h"

#include "platform/Ui.h"
#include "platform/qt/QtProgress.h"
#include "util/CancelProgress.h"
#include "util/ErrHandler.h"
#include "platform/qt/ScreenFit.h"
#include "platform/qt/Twips.h"
#include "util/FileUtil.h"
#include "util/mORVAK.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <filesystem>

frmMPOpt::frmMPOpt(const SeqData *pSeq, const SeqMultData *pMult, QWidget *parent)
    : QDialog(parent), bMultSet(pMult != nullptr), pMult_(pMult) {
  if (pSeq)
    tSeqMP = *pSeq;
  setWindowTitle("Options for Maximum Parsimony Method");
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  auto *top = new QVBoxLayout(this);

  lblOutGr = new QLabel("Choose Outgroup");
  QFont f("Times New Roman");
  f.setPointSizeF(10.5);
  lblOutGr->setFont(f);
  cboOG = new QComboBox;
  top->addWidget(lblOutGr);
  top->addWidget(cboOG);

  auto *mid = new QHBoxLayout;
  auto *left = new QVBoxLayout;
  chkResample = new QCheckBox("Resampling Statistics");
  left->addWidget(chkResample);
  frResample = new QGroupBox("Resampling methods");
  auto *vr = new QVBoxLayout(frResample);
  optResample[0] = new QRadioButton("Bootstrap");
  optResample[1] = new QRadioButton("Jackknife");
  lblNumSet = new QLabel("Number of data sets");
  txtNumSet = new QLineEdit("100");
  for (QWidget *w : {static_cast<QWidget *>(optResample[0]), static_cast<QWidget *>(optResample[1]),
                     static_cast<QWidget *>(lblNumSet), static_cast<QWidget *>(txtNumSet)})
    vr->addWidget(w);
  left->addWidget(frResample);
  frUserTree = new QGroupBox("User Tree");
  auto *vu = new QVBoxLayout(frUserTree);
  optUserTree[0] = new QRadioButton("Trees from a file");
  optUserTree[1] = new QRadioButton("All possible trees");
  vu->addWidget(optUserTree[0]);
  vu->addWidget(optUserTree[1]);
  left->addWidget(frUserTree);
  left->addStretch();
  mid->addLayout(left);

  auto *right = new QGridLayout;
  chkJumble = new QCheckBox("Jumble Input Order");
  chkJumble->setChecked(true);
  lblNumJumble = new QLabel("NumJumble");
  txtNumJumble = new QLineEdit;
  chkUsertree = new QCheckBox("User Tree");
  right->addWidget(chkJumble, 0, 0, 1, 2);
  right->addWidget(lblNumJumble, 1, 0);
  right->addWidget(txtNumJumble, 1, 1);
  right->addWidget(chkUsertree, 2, 0, 1, 2);
  right->setRowStretch(3, 1);
  mid->addLayout(right);
  top->addLayout(mid);

  ProgressBar1 = new QProgressBar;
  ProgressBar1->setObjectName("ProgressBar1");
  top->addWidget(ProgressBar1);
  auto *buttons = new QHBoxLayout;
  buttons->addStretch();
  cmdDone = new QPushButton("Go!");
  cmdDone->setDefault(true);
  buttons->addWidget(cmdDone);
  top->addLayout(buttons);
  resize(Twips::Px(6150), Twips::Px(3390));

  connect(cmdDone, &QPushButton::clicked, this, [this] { Go(); });
  connect(chkJumble, &QCheckBox::clicked, this, [this](bool b) { JumbleClicked(b); });
  connect(chkResample, &QCheckBox::clicked, this, [this](bool b) { ResampleClicked(b); });
  connect(chkUsertree, &QCheckBox::clicked, this, [this](bool b) { UserTreeClicked(b); });
  for (int i = 0; i < 2; ++i)
    connect(optUserTree[i], &QRadioButton::clicked, this, [this, i] { UserTreeOptionClicked(i); });
  Load();
}

frmMPOpt::~frmMPOpt() { RemoveWorkFile(); }

void frmMPOpt::Load() {
  const std::vector<std::string> &names = bMultSet ? pMult_->sSeqName : tSeqMP.sSeqName;
  const std::int32_t n = bMultSet ? pMult_->lNumSeq : tSeqMP.lNumSeq;
  ProgressBar1->hide();
  cboOG->clear();
  for (std::int32_t i = 0; i < n && i < static_cast<std::int32_t>(names.size()); ++i)
    cboOG->addItem(QString::fromStdString(names[static_cast<std::size_t>(i)]));
  cboOG->setCurrentIndex(0);
  const std::int32_t jumble = n < 10 ? 2 : n < 20 ? 3 : (n - 20) / 10 + 3;
  txtNumJumble->setText(QString::number(jumble));
  frResample->hide();
  frUserTree->hide();
  chkResample->setEnabled(!bMultSet);
  chkUsertree->setEnabled(!bMultSet);
  ScreenFit::FitToScreen(this);
}

void frmMPOpt::JumbleClicked(bool bTicked) {
  lblNumJumble->setVisible(bTicked);
  txtNumJumble->setVisible(bTicked);
}

void frmMPOpt::ResampleClicked(bool bTicked) {
  if (bTicked) {
    frResample->show();
    optResample[0]->setChecked(true);
  } else {
    frResample->hide();
  }
}

void frmMPOpt::UserTreeClicked(bool bTicked) {
  if (bTicked) {
    frResample->hide();
    chkResample->setChecked(false);
    for (QWidget *w : {static_cast<QWidget *>(chkResample), static_cast<QWidget *>(chkJumble),
                       static_cast<QWidget *>(lblNumJumble), static_cast<QWidget *>(txtNumJumble)})
      w->hide();
    for (QRadioButton *o : optUserTree) {
      o->setAutoExclusive(false);
      o->setChecked(false);
      o->setAutoExclusive(true);
    }
    frUserTree->show();
  } else {
    frResample->setVisible(chkResample->isChecked());
    for (QWidget *w : {static_cast<QWidget *>(chkResample), static_cast<QWidget *>(chkJumble),
                       static_cast<QWidget *>(lblNumJumble), static_cast<QWidget *>(txtNumJumble)})
      w->show();
    frUserTree->hide();
    RemoveWorkFile();
  }
}

void frmMPOpt::UserTreeOptionClicked(int iIndex) {
  RemoveWorkFile();
  const auto undo = [this, iIndex] {
    optUserTree[iIndex]->setAutoExclusive(false);
    optUserTree[iIndex]->setChecked(false);
    optUserTree[iIndex]->setAutoExclusive(true);
  };
  if (iIndex == 0) {
    const std::string sPath = FileUtil::GetFileNameDlg("File containing user trees", "nhm;*.dnd;treefile.*", 1,
                                                       mORVAK::objIni().GetDefaultOpenDir(), "");
    if (sPath.empty()) {
      undo();
      return;
    }
    const std::int32_t r = MPOpt::PrepareTreesFromFile(tSeqMP, sPath, NumUserTree, sUserTreeFile);
    if (r == 1) {
      chkUsertree->setChecked(false);
      UserTreeClicked(false);
    } else if (r != 0) {
      undo();
    }
    return;
  }
  // Listing every tree of nine sequences takes a while: the close box and
  // Esc stop it, the listing is dropped and the dialog closes.
  ProgressBar1->show();
  bCancel_ = false;
  bRunning_ = true;
  cmdDone->setEnabled(false);
  frUserTree->setEnabled(false);
  bool bListed = false;
  {
    QtProgress bar(ProgressBar1, &bCancel_);
    CancelOnValue pb(bar);
    ErrHandler::Trap trap;
    trap.Step([&] { bListed = MPOpt::PrepareAllTrees(tSeqMP, NumUserTree, sUserTreeFile, &pb); });
  }
  bRunning_ = false;
  cmdDone->setEnabled(true);
  frUserTree->setEnabled(true);
  ProgressBar1->hide();
  if (!bListed || bCancel_) {
    RemoveWorkFile();
    undo();
  }
  if (bCancel_)
    QDialog::reject();
}

void frmMPOpt::RemoveWorkFile() {
  if (sUserTreeFile.empty())
    return;
  std::error_code ec;
  std::filesystem::remove_all(std::filesystem::path(sUserTreeFile).parent_path(), ec);
  sUserTreeFile.clear();
  NumUserTree = 0;
}

void frmMPOpt::closeEvent(QCloseEvent *e) {
  // During a run the close box asks the run to stop; it closes afterwards.
  if (bRunning_) {
    bCancel_ = true;
    e->ignore();
    return;
  }
  QDialog::closeEvent(e);
}

void frmMPOpt::reject() {
  if (bRunning_) {
    bCancel_ = true;
    return;
  }
  QDialog::reject();
}
