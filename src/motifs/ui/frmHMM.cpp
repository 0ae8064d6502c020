#include "motifs/ui/frmHMM.h"

#include "motifs/HMMFile.h"
#include "platform/Ui.h"
#include "platform/qt/QtProgress.h"
#include "util/CancelProgress.h"
#include "util/ErrHandler.h"
#include "util/FileUtil.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <optional>

bool frmHMM::RunHMM(std::string &sOut) {
  frmHMM dlg;
  dlg.exec();
  if (!dlg.bDone)
    return false;
  sOut = std::move(dlg.sResult);
  return true;
}

frmHMM::frmHMM(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint) {
  setObjectName("frmHMM");
  setWindowTitle("Hidden Markov Model");
  setModal(true);
  auto *frMatInput = new QGroupBox("Transition probability matrix and emitting probability matrix", this);
  MSFlexGrid1 = new QTableWidget(frMatInput);
  MSFlexGrid1->setObjectName("MSFlexGrid1");
  MSFlexGrid1->setMinimumHeight(140);
  (new QVBoxLayout(frMatInput))->addWidget(MSFlexGrid1);

  auto *frInputSequence = new QGroupBox("Observed sequence of events", this);
  txtObsSeq = new QLineEdit(HMMApply::kDefaultObs, frInputSequence);
  txtObsSeq->setObjectName("txtObsSeq");
  (new QVBoxLayout(frInputSequence))->addWidget(txtObsSeq);

  auto *frOption = new QGroupBox(this);
  txtNumState = new QLineEdit("3", frOption);
  txtNumSymbol = new QLineEdit("3", frOption);
  txtSortedState = new QLineEdit(HMMApply::kDefaultStates, frOption);
  txtSortedSymbol = new QLineEdit(HMMApply::kDefaultSymbols, frOption);
  txtNumState->setObjectName("txtNumState");
  txtSortedState->setObjectName("txtSortedState");
  auto *form = new QFormLayout;
  form->addRow("Number of hidden states", txtNumState);
  form->addRow("Number of symbols in observed sequence of events", txtNumSymbol);
  form->addRow("Sorted code of states (e.g., HST for helix, sheet, turn)", txtSortedState);
  form->addRow("Sorted code of symbols (e.g., ACGU)", txtSortedSymbol);
  chkViterbi = new QCheckBox("Viterbi algorithm (reconstructing the most probable path)", frOption);
  chkForward = new QCheckBox("Forward algorithm (computing the probability of the observed sequence of events)", frOption);
  chkLog = new QCheckBox("Use logarithm and re-scaling to avoid underflow", frOption);
  chkOutMatrix = new QCheckBox(
      "Output dynamic programming matrices (each of dimension NumState by ObsSequenceLen)", frOption);
  for (auto *c : {chkViterbi, chkForward, chkLog, chkOutMatrix})
    c->setChecked(true);
  optEquilibrium = new QRadioButton("Use equilibrium frequencies for first event", frOption);
  optEmitting = new QRadioButton("Use emitting probabilities for first event", frOption);
  optEquilibrium->setChecked(true);
  auto *opt = new QVBoxLayout(frOption);
  opt->addLayout(form);
  for (QWidget *w : std::initializer_list<QWidget *>{chkViterbi, chkForward, chkLog, chkOutMatrix, optEquilibrium,
                                                      optEmitting})
    opt->addWidget(w);

  cmdCheckOpt = new QPushButton("Check option consistency", this);
  cmdLoadMat = new QPushButton("Load matrix", this);
  cmdRun = new QPushButton("Run", this);
  cmdCancel = new QPushButton("Cancel", this);
  cmdRun->setDefault(true);
  ProgressBar1 = new QProgressBar(this);
  ProgressBar1->setTextVisible(false);
  auto *buttons = new QHBoxLayout;
  buttons->addWidget(ProgressBar1, 1);
  for (auto *b : {cmdCheckOpt, cmdLoadMat, cmdRun, cmdCancel})
    buttons->addWidget(b);
  auto *outer = new QVBoxLayout(this);
  outer->addWidget(frMatInput, 1);
  outer->addWidget(frInputSequence);
  outer->addWidget(frOption);
  outer->addLayout(buttons);

  // Load: the default model, checked.
  HMM::Model def;
  def.NumState = def.NumSymbol = 3;
  def.TransProb = HMMApply::DefaultTrans();
  def.EmitProb = HMMApply::DefaultEmit();
  CheckOptConsistency();
  bFilling_ = true;
  const auto cells = HMMApply::CellsOf(def);
  for (int i = 0; i < 3; ++i)
    for (int c = 0; c < 6; ++c) {
      const double v = c < 3 ? def.TransProb[i][c] : def.EmitProb[i][c - 3];
      MSFlexGrid1->setItem(i, c, new QTableWidgetItem(QString::number(v)));
    }
  bFilling_ = false;

  // Every edit of what the check looks at asks for a new check.
  for (auto *e : {txtNumState, txtNumSymbol, txtObsSeq, txtSortedState, txtSortedSymbol})
    connect(e, &QLineEdit::textChanged, this, [this] { bOptChecked = false; });
  connect(MSFlexGrid1, &QTableWidget::itemChanged, this, [this] {
    if (!bFilling_)
      bOptChecked = false;
  });
  connect(cmdCheckOpt, &QPushButton::clicked, this, [this] { CheckOptConsistency(); });
  connect(cmdLoadMat, &QPushButton::clicked, this, [this] { cmdLoadMat_Click(); });
  connect(cmdRun, &QPushButton::clicked, this, [this] { cmdRun_Click(); });
  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

HMMApply::Input frmHMM::Inputs() const {
  HMMApply::Input in;
  in.sNumState = txtNumState->text().toStdString();
  in.sNumSymbol = txtNumSymbol->text().toStdString();
  in.sStateCode = txtSortedState->text().toStdString();
  in.sSymbolCode = txtSortedSymbol->text().toStdString();
  in.sObsSeq = txtObsSeq->text().toStdString();
  in.bViterbi = chkViterbi->isChecked();
  in.bForward = chkForward->isChecked();
  in.bLog = chkLog->isChecked();
  in.bOutMatrix = chkOutMatrix->isChecked();
  in.bEquilibrium = optEquilibrium->isChecked();
  for (int r = 0; r < MSFlexGrid1->rowCount(); ++r) {
    in.cells.emplace_back();
    for (int c = 0; c < MSFlexGrid1->columnCount(); ++c) {
      const QTableWidgetItem *it = MSFlexGrid1->item(r, c);
      in.cells.back().push_back(it ? it->text().trimmed().toStdString() : "");
    }
  }
  return in;
}

void frmHMM::LayOutGrid(const HMMApply::Checked &ck) {
  bFilling_ = true;
  MSFlexGrid1->setRowCount(ck.NumState);
  MSFlexGrid1->setColumnCount(ck.NumState + ck.NumSymbol);
  QStringList cols, rows;
  for (char c : ck.sStateCode) {
    cols << QString("to ") + QChar(c);
    rows << QString(QChar(c));
  }
  for (char c : ck.sSymbolCode)
    cols << QString("emits ") + QChar(c);
  MSFlexGrid1->setHorizontalHeaderLabels(cols);
  MSFlexGrid1->setVerticalHeaderLabels(rows);
  MSFlexGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  bFilling_ = false;
}

bool frmHMM::CheckOptConsistency() {
  HMMApply::Checked ck;
  switch (HMMApply::CheckOptConsistency(Inputs(), ck)) {
  case HMMApply::Field::None:
    break;
  case HMMApply::Field::NumState:
    txtNumState->setFocus();
    return false;
  case HMMApply::Field::NumSymbol:
    txtNumSymbol->setFocus();
    return false;
  case HMMApply::Field::SymbolCode:
    txtSortedSymbol->setFocus();
    return false;
  case HMMApply::Field::StateCode:
    txtSortedState->setFocus();
    return false;
  default:
    txtObsSeq->setFocus();
    return false;
  }
  LayOutGrid(ck);
  checked_ = ck;
  bOptChecked = true;
  return true;
}

void frmHMM::PutMatInGrid(const HMM::Model &m) {
  std::string st, sym;
  for (const auto &s : m.StateLabel)
    st += s;
  for (const auto &s : m.SymbolLabel)
    sym += s;
  txtNumState->setText(QString::number(m.NumState));
  txtNumSymbol->setText(QString::number(m.NumSymbol));
  txtSortedState->setText(QString::fromStdString(st));
  txtSortedSymbol->setText(QString::fromStdString(sym));
  HMMApply::Checked ck;
  ck.NumState = m.NumState;
  ck.NumSymbol = m.NumSymbol;
  ck.sStateCode = st;
  ck.sSymbolCode = sym;
  LayOutGrid(ck);
  bFilling_ = true;
  const auto cells = HMMApply::CellsOf(m);
  for (int r = 0; r < m.NumState; ++r)
    for (int c = 0; c < m.NumState + m.NumSymbol; ++c) {
      auto *it = new QTableWidgetItem(QString::fromStdString(cells[r][c]));
      it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      MSFlexGrid1->setItem(r, c, it);
    }
  bFilling_ = false;
  bOptChecked = false;
}

void frmHMM::cmdLoadMat_Click() {
  const std::string sPath = FileUtil::GetFileNameDlg("Open", "hmm", 1, ".", "");
  if (sPath.empty())
    return;
  HMM::Model m;
  std::string why;
  if (!HMMFile::Load(sPath, m, why)) {
    Ui::MsgBox(why, Ui::vbExclamation);
    return;
  }
  PutMatInGrid(m);
}

void frmHMM::reject() {
  if (run_.StopInstead()) return;
  QDialog::reject();
}

void frmHMM::cmdRun_Click() {
  if (!bOptChecked && !CheckOptConsistency())
    return;
  std::optional<DialogRun::Scope> running(std::in_place, run_, cmdRun);
  QtProgress bar(ProgressBar1, run_.Flag());
  CancelOnValue progress(bar);
  HMMApply::Field bad = HMMApply::Field::None;
  std::string rep;
  bool ok = false, bRan = false;
  ErrHandler::Trap trap;
  trap.Step([&] {
    ok = HMMApply::Run(Inputs(), checked_, rep, &progress, &bad);
    bRan = true;
  });
  running.reset();
  // Stopped in the middle: nothing of the run is kept or shown.
  if (run_.Stopped()) {
    QDialog::reject();
    return;
  }
  if (!bRan)
    return;
  if (!ok) {
    if (bad == HMMApply::Field::ObsSeq)
      txtObsSeq->setFocus();
    else
      MSFlexGrid1->setFocus();
    return;
  }
  sResult = std::move(rep);
  bDone = true;
  accept();
}
