#include "motifs/ui/frmTrainHMM.h"

#include "motifs/HMMApply.h"
#include "motifs/HMMFile.h"
#include "platform/Ui.h"
#include "platform/qt/QtProgress.h"
#include "util/CancelProgress.h"
#include "util/ErrHandler.h"
#include "util/FileUtil.h"
#include "util/StrUtil.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <optional>

bool frmTrainHMM::Train(std::string &sOut) {
  frmTrainHMM dlg;
  dlg.exec();
  if (dlg.bDone) sOut = dlg.sResult;
  return dlg.bDone;
}

frmTrainHMM::frmTrainHMM(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint) {
  setObjectName("frmTrainHMM");
  setWindowTitle("Train Hidden Markov Model");
  setModal(true);
  // The path may be typed or chosen with Browse; Train reads the box.
  txtTrainingDataFile = new QLineEdit(this);
  txtTrainingDataFile->setObjectName("txtTrainingDataFile");
  cmdBrowse = new QPushButton("Browse", this);
  txtEmitSymbol = new QLineEdit("ARNDCQEGHILKMFPSTWYV", this);
  txtState = new QLineEdit("HGIEBTS", this);
  txtEmitSymbol->setObjectName("txtEmitSymbol");
  txtState->setObjectName("txtState");
  auto *top = new QGridLayout;
  top->addWidget(new QLabel("Training data file", this), 0, 0);
  top->addWidget(txtTrainingDataFile, 0, 1);
  top->addWidget(cmdBrowse, 0, 2);
  auto *frOption = new QGroupBox(this);
  auto *og = new QGridLayout(frOption);
  og->addWidget(new QLabel("Emitted symbols (e.g., 20 amino acids)", frOption), 0, 0);
  og->addWidget(txtEmitSymbol, 0, 1);
  og->addWidget(new QLabel("Hidden states (e.g., secondary structure)", frOption), 1, 0);
  og->addWidget(txtState, 1, 1);
  og->addWidget(new QLabel("(All other letters will be taken as unknown state)", frOption), 2, 1);
  auto *frMatInput = new QGroupBox("Transition probability matrix and emitting probability matrix", this);
  MSFlexGrid1 = new QTableWidget(frMatInput);
  MSFlexGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  MSFlexGrid1->setMinimumHeight(160);
  (new QVBoxLayout(frMatInput))->addWidget(MSFlexGrid1);
  cmdTrain = new QPushButton("Train", this);
  cmdSaveMat = new QPushButton("Save matrices", this);
  cmdSaveMat->setEnabled(false);
  ProgressBar1 = new QProgressBar(this);
  ProgressBar1->setTextVisible(false);
  auto *buttons = new QHBoxLayout;
  buttons->addWidget(ProgressBar1, 1);
  buttons->addWidget(cmdTrain);
  buttons->addWidget(cmdSaveMat);
  auto *outer = new QVBoxLayout(this);
  outer->addLayout(top);
  outer->addWidget(frOption);
  outer->addWidget(frMatInput, 1);
  outer->addLayout(buttons);
  connect(cmdBrowse, &QPushButton::clicked, this, [this] { cmdBrowse_Click(); });
  connect(cmdTrain, &QPushButton::clicked, this, [this] { cmdTrain_Click(); });
  connect(cmdSaveMat, &QPushButton::clicked, this, [this] { cmdSaveMat_Click(); });
}

// A cancelled file dialog keeps the box as it was.
void frmTrainHMM::cmdBrowse_Click() {
  const std::string sPath = FileUtil::GetFileNameDlg("Open training data", "trHMM,txt,fas", 1, ".", "");
  if (!sPath.empty())
    txtTrainingDataFile->setText(QString::fromStdString(sPath));
}

void frmTrainHMM::cmdTrain_Click() {
  std::optional<DialogRun::Scope> running(std::in_place, run_, cmdTrain);
  QtProgress bar(ProgressBar1, run_.Flag());
  CancelOnValue progress(bar);
  HMMTraining::Focus focus = HMMTraining::Focus::None;
  std::string sErr;
  auto r = HMMTraining::Result::Refused;
  bool bRan = false;
  sTrainFile = txtTrainingDataFile->text().toStdString();
  ErrHandler::Trap trap;
  trap.Step([&] {
    r = HMMTraining::Train(txtEmitSymbol->text().toStdString(), txtState->text().toStdString(), sTrainFile, model,
                           sResult, sErr, &progress, &focus);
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
  if (r == HMMTraining::Result::Refused) {
    (focus == HMMTraining::Focus::Symbols  ? static_cast<QWidget *>(txtEmitSymbol)
     : focus == HMMTraining::Focus::States ? static_cast<QWidget *>(txtState)
                                           : static_cast<QWidget *>(cmdBrowse))
        ->setFocus();
    return;
  }
  if (r == HMMTraining::Result::Failed) {
    Ui::MsgBox(sErr, Ui::vbInformation);
    return;
  }
  PutMatInGrid();
  cmdSaveMat->setEnabled(true);
  cmdTrain->setEnabled(false);
  bDone = true;
  Ui::MsgBox("Now you may save the transition probability matrix and emission matrix. After saving, you may click "
             "'Bioinfo|Hidden Markov Model|Apply HMM' to use the trained HMM for prediction.",
             Ui::vbInformation);
}

void frmTrainHMM::reject() {
  if (run_.StopInstead()) return;
  QDialog::reject();
}

void frmTrainHMM::PutMatInGrid() {
  const int n = model.NumState, m = model.NumSymbol;
  MSFlexGrid1->setRowCount(n);
  MSFlexGrid1->setColumnCount(n + m);
  QStringList cols, rows;
  for (const auto &s : model.StateLabel) {
    cols << QString::fromStdString("to " + s);
    rows << QString::fromStdString(s);
  }
  for (const auto &s : model.SymbolLabel)
    cols << QString::fromStdString("emits " + s);
  MSFlexGrid1->setHorizontalHeaderLabels(cols);
  MSFlexGrid1->setVerticalHeaderLabels(rows);
  for (int i = 0; i < n; ++i)
    for (int c = 0; c < n + m; ++c) {
      const double v = c < n ? model.TransProb[i][c] : model.EmitProb[i][c - n];
      auto *it = new QTableWidgetItem(QString::fromStdString(StrUtil::FormatDecimals(v, 9)));
      it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      MSFlexGrid1->setItem(i, c, it);
    }
  MSFlexGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
}

void frmTrainHMM::cmdSaveMat_Click() {
  std::string sPath = FileUtil::GetFileNameDlg("Save", "hmm", 2, ".", "");
  if (sPath.empty())
    return;
  if (sPath.find('.', sPath.rfind('/') + 1) == std::string::npos)
    sPath += ".hmm";
  // A write that fails names the file, says why and keeps the old one.
  if (!ErrHandler::SaveStep(sPath, [&] { HMMFile::Save(sPath, model); }))
    return;
  cmdSaveMat->setEnabled(false);
  bDone = true;
  accept();
}
