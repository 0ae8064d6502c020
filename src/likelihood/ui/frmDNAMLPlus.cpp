#include "likelihood/ui/frmDNAMLPlus.h"

#include "alignment/ui/AlignProgress.h"
#include "platform/qt/QtProgress.h"
#include "seqdata/SeqData.h"
#include "trees/TreePlotPort.h"
#include "treeview/ui/frmUserTree.h"
#include "util/CancelProgress.h"
#include "util/ErrHandler.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
QString Q(const std::string &s) { return QString::fromStdString(s); }

// The frequency cells take blanks, points, digits and letters only (no
// minus sign).
class FreqCellDelegate : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                        const QModelIndex &index) const override {
    QWidget *w = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto *e = qobject_cast<QLineEdit *>(w))
      e->setValidator(new QRegularExpressionValidator(QRegularExpression("[ .0-9A-Za-z]*"), e));
    return w;
  }
};
} // namespace

DnamlPlus::Services frmDNAMLPlus::DefaultServices() {
  DnamlPlus::Services s;
  s.drawUserTree = [](std::string &sIn, std::string &sOut) {
    bool bRooted = false;
    return frmUserTree::DrawUserTree(sIn, sOut, true, false, bRooted, false, false);
  };
  s.plotTree = [](int kind, const std::string &sTree) {
    TreePlotPort::PlotTree(static_cast<std::uint8_t>(kind), sTree, kind == 2, true, false, nullptr, false);
  };
  return s;
}

bool frmDNAMLPlus::DoDNAMLPlus(std::string &sOut, bool &bGetAnc) {
  frmDNAMLPlus dlg(DefaultServices());
  // The starting ratio is estimated before the dialog shows: a long
  // estimate gets a small window of its own whose Cancel ends the command.
  {
    bool bStopped = false;
    ErrHandler::Trap trap;
    trap.Step([&] {
      try {
        AlignProgress opening("Preparing the sequences. Please wait ......", nullptr,
                              "Phylogenetics with maximum likelihood");
        CancelOnValue stop(opening);
        dlg.session.Load(tSeq, &stop);
      } catch (const OrvakError &e) {
        if (e.Number != ErrHandler::errCancel) throw;
        bStopped = true;
      }
    });
    if (bStopped) {
      bGetAnc = false;
      return false;
    }
  }
  dlg.Refresh();
  dlg.exec();
  bGetAnc = dlg.session.bGetAnc;
  if (!dlg.session.bDone) return false;
  sOut = dlg.session.FinalReport();
  if (bGetAnc && dlg.session.tAncestral.lNumSeq > 0) {
    // The buffer the user loaded stays reachable through "Restore Sequences".
    SeqUtilDepend::PushSeqBuffer(tSeq, tSeqSaved1, tSeqSaved2, tSeqSaved3);
    tSeq = dlg.session.tAncestral;
  }
  return true;
}

frmDNAMLPlus::frmDNAMLPlus(DnamlPlus::Services services, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      session(std::move(services)) {
  setWindowTitle("Phylogenetics with maximum likelihood");
  setModal(true);
  auto *top = new QGridLayout(this);

  frResample = new QGroupBox(this);
  auto *lr = new QGridLayout(frResample);
  chkResample = new QCheckBox("Resampling", frResample);
  optBootstrap = new QRadioButton("Bootstrap", frResample);
  optJackknife = new QRadioButton("Jackknife", frResample);
  lblNumResample = new QLabel("Num. samples", frResample);
  txtNumResample = new QLineEdit("100", frResample);
  lr->addWidget(chkResample, 0, 0, 1, 2);
  lr->addWidget(optBootstrap, 1, 0);
  lr->addWidget(optJackknife, 1, 1);
  lr->addWidget(lblNumResample, 2, 0);
  lr->addWidget(txtNumResample, 2, 1);
  top->addWidget(frResample, 0, 0);

  frFreq = new QGroupBox(this);
  auto *lf = new QVBoxLayout(frFreq);
  lf->addWidget(new QLabel("Nucleotide frequencies from", frFreq));
  cboNucFreq = new QComboBox(frFreq);
  cboNucFreq->addItems({"All sites", "User input"});
  lf->addWidget(cboNucFreq);
  fgrNucFreq = new QTableWidget(4, 2, frFreq);
  fgrNucFreq->horizontalHeader()->hide();
  fgrNucFreq->verticalHeader()->hide();
  const char *const kBase[4] = {"A", "C", "G", "T or U"};
  for (int r = 0; r < 4; ++r) {
    auto *it = new QTableWidgetItem(kBase[r]);
    it->setFlags(Qt::ItemIsEnabled);
    fgrNucFreq->setItem(r, 0, it);
    fgrNucFreq->setItem(r, 1, new QTableWidgetItem(""));
  }
  fgrNucFreq->setItemDelegateForColumn(1, new FreqCellDelegate(fgrNucFreq));
  lf->addWidget(fgrNucFreq);
  top->addWidget(frFreq, 1, 0);

  auto *frTTR = new QGroupBox(this);
  auto *lt = new QGridLayout(frTTR);
  cboSubModel = new QComboBox(frTTR);
  for (const char *m : DnamlPlus::kModelList) cboSubModel->addItem(m);
  cboRunMode = new QComboBox(frTTR);
  cboRunMode->addItems({"Search best tree", "User tree(s) in a tree file", "Start with a partial tree"});
  cboOutGroup = new QComboBox(frTTR);
  lt->addWidget(new QLabel("Sub. model:", frTTR), 0, 0);
  lt->addWidget(cboSubModel, 0, 1);
  lt->addWidget(new QLabel("Running mode:", frTTR), 1, 0);
  lt->addWidget(cboRunMode, 1, 1);
  lt->addWidget(new QLabel("Choose outgroup", frTTR), 2, 0);
  lt->addWidget(cboOutGroup, 2, 1);
  chkVarRate = new QCheckBox("Variable rates over sites", frTTR);
  chkFixAlpha = new QCheckBox("Alpha fixed at", frTTR);
  chkFixAlpha->setChecked(true);
  txtAlpha = new QLineEdit("0", frTTR);
  txtAlpha->hide();
  lt->addWidget(chkVarRate, 3, 0, 1, 2);
  lt->addWidget(chkFixAlpha, 4, 0);
  lt->addWidget(txtAlpha, 4, 1);
  chkClock = new QCheckBox("Clock", frTTR);
  chkUseBranch = new QCheckBox("Use branch lengths", frTTR);
  chkGetAnc = new QCheckBox("Ancestral state reconstruction", frTTR);
  chkDetailedOut = new QCheckBox("Detailed output", frTTR);
  lt->addWidget(chkClock, 5, 0, 1, 2);
  lt->addWidget(chkUseBranch, 6, 0, 1, 2);
  lt->addWidget(chkGetAnc, 7, 0, 1, 2);
  lt->addWidget(chkDetailedOut, 8, 0, 1, 2);
  lblTree2Keep = new QLabel("Trees to keep", frTTR);
  udNumTree2Keep = new QSpinBox(frTTR);
  udNumTree2Keep->setRange(1, 945);
  lt->addWidget(lblTree2Keep, 9, 0);
  lt->addWidget(udNumTree2Keep, 9, 1);
  top->addWidget(frTTR, 0, 1, 2, 1);

  frGlobal = new QGroupBox("Options related to running speed", this);
  auto *lg = new QGridLayout(frGlobal);
  chkJumble = new QCheckBox("Randomize input order", frGlobal);
  chkQuickAdd = new QCheckBox("Quick Add", frGlobal);
  chkGlobal = new QCheckBox("Rearrange branch:", frGlobal);
  lblN1Desc = new QLabel("Number of branches allowed to cross (global): ", frGlobal);
  lblN2Desc = new QLabel("Number of branches allowed to cross (local): ", frGlobal);
  udN1 = new QSpinBox(frGlobal);
  udN2 = new QSpinBox(frGlobal);
  lg->addWidget(chkJumble, 0, 0, 1, 2);
  lg->addWidget(chkQuickAdd, 1, 0, 1, 2);
  lg->addWidget(chkGlobal, 2, 0, 1, 2);
  lg->addWidget(lblN1Desc, 3, 0);
  lg->addWidget(udN1, 3, 1);
  lg->addWidget(lblN2Desc, 4, 0);
  lg->addWidget(udN2, 4, 1);
  top->addWidget(frGlobal, 2, 0, 1, 2);

  lblInfo = new QLabel("Please wait ......", this);
  ProgressBar1 = new QProgressBar(this);
  ProgressBar1->setTextVisible(false);
  top->addWidget(lblInfo, 3, 0, 1, 2);
  top->addWidget(ProgressBar1, 4, 0, 1, 2);
  auto *lb = new QHBoxLayout;
  lb->addStretch(1);
  cmdGo = new QPushButton("Run", this);
  cmdCancel = new QPushButton("Cancel", this);
  lb->addWidget(cmdGo);
  lb->addWidget(cmdCancel);
  top->addLayout(lb, 5, 0, 1, 2);

  auto guarded = [this](const std::function<void()> &fn) {
    if (bFilling_) return;
    ErrHandler::Trap trap;
    trap.Step(fn);
    ShowState();
  };
  connect(cboNucFreq, &QComboBox::activated, this, [=](int i) { guarded([=] { session.NucFreqChosen(i); }); });
  connect(cboRunMode, &QComboBox::activated, this, [=](int i) { guarded([=] { session.RunModeChosen(i); }); });
  connect(chkResample, &QCheckBox::clicked, this, [=](bool b) { guarded([=] { session.ResampleClicked(b); }); });
  connect(optBootstrap, &QRadioButton::clicked, this, [=] { session.bBootstrap = true; });
  connect(optJackknife, &QRadioButton::clicked, this, [=] { session.bBootstrap = false; });
  connect(chkQuickAdd, &QCheckBox::clicked, this, [=](bool b) { session.bQuickAdd = b; });
  connect(chkGlobal, &QCheckBox::clicked, this, [=](bool b) { guarded([=] { session.GlobalClicked(b); }); });
  connect(chkJumble, &QCheckBox::clicked, this, [=](bool b) { guarded([=] { session.JumbleClicked(b); }); });
  connect(chkUseBranch, &QCheckBox::clicked, this, [=](bool b) { guarded([=] { session.UseBranchClicked(b); }); });
  connect(chkGetAnc, &QCheckBox::clicked, this, [=](bool b) { guarded([=] { session.GetAncClicked(b); }); });
  connect(udN1, &QSpinBox::valueChanged, this, [=](int v) { session.lCrossGlobal = v; });
  connect(udN2, &QSpinBox::valueChanged, this, [=](int v) { session.lCrossLocal = v; });
  connect(udNumTree2Keep, &QSpinBox::valueChanged, this, [=](int v) { session.iNumTree2Keep = v; });
  connect(chkVarRate, &QCheckBox::clicked, this, [=](bool b) {
    if (!b) {
      chkFixAlpha->hide();
      txtAlpha->hide();
      return;
    }
    lblInfo->setText("Building a tree for estimating alpha. Please wait ......");
    lblInfo->repaint();
    std::string sAlpha;
    ErrHandler::Trap trap;
    {
      // The estimate hears Cancel (the button, the close box, Esc).
      DialogRun::Scope running(run_, cmdGo);
      QtProgress bar(ProgressBar1, run_.Flag());
      CancelOnValue progress(bar);
      session.pAlphaProgress = &progress;
      trap.Step([&] { sAlpha = session.VarRateChecked(); });
      session.pAlphaProgress = nullptr;
    }
    if (run_.Stopped()) { // no alpha: the dialog closes as cancelled
      chkVarRate->setChecked(false);
      session.bDone = false;
      QDialog::reject();
      return;
    }
    if (!trap.Failed() && !sAlpha.empty()) {
      chkFixAlpha->show();
      txtAlpha->show();
      txtAlpha->setText(Q(sAlpha));
    } else {
      // Without an alpha the rates cannot vary: the box is cleared again.
      chkVarRate->setChecked(false);
    }
    lblInfo->setText("Ready.");
  });
  connect(cmdGo, &QPushButton::clicked, this, [this] { cmdGo_Click(); });
  connect(cmdCancel, &QPushButton::clicked, this, [this] { reject(); });
}

void frmDNAMLPlus::Refresh() {
  bFilling_ = true;
  cboSubModel->setCurrentIndex(3);
  cboRunMode->setCurrentIndex(0);
  cboNucFreq->setCurrentIndex(0);
  cboOutGroup->clear();
  for (const auto &n : session.sRealName) cboOutGroup->addItem(Q(n));
  cboOutGroup->setCurrentIndex(0);
  chkQuickAdd->setChecked(session.bQuickAdd);
  const int maxCross = std::max(1, session.tWorkSeq.lNumSeq - 3);
  udN1->setRange(1, maxCross);
  udN2->setRange(1, maxCross);
  udNumTree2Keep->setValue(session.iNumTree2Keep);
  chkVarRate->setEnabled(session.bVarRateEnabled);
  chkFixAlpha->show();
  bFilling_ = false;
  ShowState();
}

void frmDNAMLPlus::ShowState() {
  bFilling_ = true;
  for (int r = 0; r < 4; ++r) fgrNucFreq->item(r, 1)->setText(Q(session.sFreqCell[r]));
  cboRunMode->setCurrentIndex(session.iRunMode);
  chkResample->setChecked(session.bResample);
  optBootstrap->setVisible(session.bResample);
  optJackknife->setVisible(session.bResample);
  lblNumResample->setVisible(session.bResample);
  txtNumResample->setVisible(session.bResample);
  if (session.bResample) {
    optBootstrap->setChecked(session.bBootstrap);
    optJackknife->setChecked(!session.bBootstrap);
    txtNumResample->setText(Q(session.sNumResampleText));
  }
  frFreq->setVisible(!session.bResample);
  frResample->setEnabled(session.bResampleEnabled);
  chkGlobal->setEnabled(session.bGlobalEnabled);
  chkGlobal->setChecked(session.bGlobal);
  for (QWidget *w : std::initializer_list<QWidget *>{lblN1Desc, lblN2Desc, udN1, udN2}) w->setVisible(session.bGlobal);
  chkJumble->setEnabled(session.bJumbleEnabled);
  chkJumble->setChecked(session.bJumble);
  chkJumble->setText(Q(session.sJumbleCaption));
  chkUseBranch->setVisible(session.bUseBranchVisible);
  chkUseBranch->setChecked(session.bUseBranch);
  chkGetAnc->setVisible(session.bGetAncVisible);
  lblTree2Keep->setVisible(session.bTree2KeepVisible);
  udNumTree2Keep->setVisible(session.bTree2KeepVisible);
  udNumTree2Keep->setEnabled(!session.bResample);
  lblInfo->setText(Q(session.sInfo));
  bFilling_ = false;
}

void frmDNAMLPlus::cmdGo_Click() {
  DnamlPlus::RunInput in;
  for (int r = 0; r < 4; ++r) in.sFreqCell[r] = fgrNucFreq->item(r, 1)->text().toStdString();
  in.iModelPos = cboSubModel->currentIndex();
  in.bVarRate = chkVarRate->isChecked();
  in.bFixAlpha = chkFixAlpha->isChecked();
  in.sAlphaText = txtAlpha->text().toStdString();
  in.bClock = chkClock->isChecked();
  in.bDetailedOut = chkDetailedOut->isChecked();
  in.bUseBranchChecked = chkUseBranch->isVisible() && chkUseBranch->isChecked();
  in.bGetAncChecked = chkGetAnc->isVisible() && chkGetAnc->isChecked();
  in.lOutGroup = cboOutGroup->currentIndex();
  in.sNumResample = txtNumResample->text().toStdString();
  lblInfo->setText("Please wait......");
  lblInfo->repaint();
  bool bClose = false;
  ErrHandler::Trap trap;
  {
    DialogRun::Scope running(run_, cmdGo);
    trap.Step([&] {
      QtProgress progress(ProgressBar1, run_.Flag());
      bClose = session.Run(in, &progress);
    });
  }
  // Cancelled in the middle: no report, no tree.
  if (run_.Stopped()) {
    session.bDone = false;
    QDialog::reject();
    return;
  }
  ShowState();
  if (bClose) accept();
}

void frmDNAMLPlus::reject() {
  if (run_.StopInstead()) return;
  QDialog::reject();
}
