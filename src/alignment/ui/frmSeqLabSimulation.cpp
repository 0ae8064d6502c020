#include "alignment/ui/frmSeqLabSimulation.h"

#include "platform/Ui.h"
#include "util/NumberField.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

bool frmSeqLabSimulation::GenLabSimulationParam(std::int32_t &lSeqLen, std::int32_t &lNumGenome,
                                                std::int32_t &lNumClone, std::int32_t &lMeanFragmentLen,
                                                std::array<double, 4> &dblFreqArray) {
  frmSeqLabSimulation dlg(lSeqLen);
  if (dlg.exec() != QDialog::Accepted) return false;
  const auto &r = dlg.Result();
  lNumGenome = r.lNumGenome;
  lNumClone = r.lNumClone;
  lMeanFragmentLen = r.lMeanFragmentLen;
  lSeqLen = r.lSeqLen;
  if (dlg.FreqAsked()) dblFreqArray = r.dblFreqArray;
  return true;
}

frmSeqLabSimulation::frmSeqLabSimulation(std::int32_t lSeqLen, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      bFreqAsked_(lSeqLen == 0) {
  setWindowTitle("Simulation of genomic sequencing");
  setModal(true);
  auto *top = new QVBoxLayout(this);
  auto *frGenLabSimulation = new QGroupBox(this);
  auto *form = new QFormLayout(frGenLabSimulation);
  auto Box = [&](const QString &s) {
    auto *e = new QLineEdit(s, frGenLabSimulation);
    e->setAlignment(Qt::AlignRight);
    return e;
  };
  txtSeqLen = Box(QString::number(bFreqAsked_ ? SeqLabSim::kDefaultSeqLen : lSeqLen));
  txtNumGenome = Box("50");
  txtNumClone = Box("100");
  txtMeanFragLen = Box("500");
  form->addRow("Length of the sequence", txtSeqLen);
  form->addRow("Number of genomic copies", txtNumGenome);
  form->addRow("Number of clones", txtNumClone);
  form->addRow("Mean fragment length", txtMeanFragLen);
  top->addWidget(frGenLabSimulation);

  frFreq = new QGroupBox("Specify nuc. freq.", this);
  auto *h = new QHBoxLayout(frFreq);
  lstCh = new QListWidget(frFreq);
  lstFreq = new QListWidget(frFreq);
  h->addWidget(lstCh);
  h->addWidget(lstFreq);
  txtEdit = new QLineEdit(lstFreq->viewport());
  txtEdit->setFrame(false);
  txtEdit->hide();
  top->addWidget(frFreq);
  if (bFreqAsked_) {
    for (const char *c : {"A", "C", "G", "T"}) {
      lstCh->addItem(c);
      lstFreq->addItem("0.25");
    }
  }
  frFreq->setEnabled(bFreqAsked_);

  auto *buttons = new QHBoxLayout;
  buttons->addStretch(1);
  cmdDone = new QPushButton("OK", this);
  cmdCancel = new QPushButton("Cancel", this);
  buttons->addWidget(cmdDone);
  buttons->addWidget(cmdCancel);
  top->addLayout(buttons);

  lstFreq->viewport()->installEventFilter(this);
  lstCh->viewport()->installEventFilter(this);
  txtEdit->installEventFilter(this);
  connect(lstFreq->verticalScrollBar(), &QScrollBar::valueChanged, lstCh->verticalScrollBar(), &QScrollBar::setValue);
  connect(lstCh->verticalScrollBar(), &QScrollBar::valueChanged, lstFreq->verticalScrollBar(), &QScrollBar::setValue);
  connect(cmdDone, &QPushButton::clicked, this, [this] { cmdDone_Click(); });
  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmSeqLabSimulation::BeginCellEdit(int iRow) {
  if (iRow < 0 || iRow >= lstFreq->count()) return;
  iEditedRow_ = iRow;
  lstFreq->setCurrentRow(iRow);
  lstCh->setCurrentRow(iRow);
  txtEdit->setText(lstFreq->item(iRow)->text());
  txtEdit->setGeometry(lstFreq->visualItemRect(lstFreq->item(iRow)));
  txtEdit->show();
  txtEdit->setFocus();
  txtEdit->selectAll();
}

bool frmSeqLabSimulation::CommitCellEdit(bool bTell) {
  if (iEditedRow_ < 0 || iEditedRow_ >= lstFreq->count() || txtEdit->isHidden()) return true;
  double d = 0;
  const std::string why = NumberField::ReadReal(txtEdit->text().toStdString(),
                                                "The frequency of " + lstCh->item(iEditedRow_)->text().toStdString(),
                                                0.0, 1.0, d);
  if (why.empty()) {
    lstFreq->item(iEditedRow_)->setText(txtEdit->text().trimmed());
    return true;
  }
  if (bTell) {
    bTelling_ = true;
    Ui::MsgBox(why, Ui::vbOKOnly);
    bTelling_ = false;
    txtEdit->show();
    txtEdit->setFocus();
    txtEdit->selectAll();
  }
  return false;
}

void frmSeqLabSimulation::MoveEditor(int iStep) {
  if (!CommitCellEdit(true)) return;
  const int next = iEditedRow_ + iStep;
  if (next >= 0 && next < lstFreq->count()) BeginCellEdit(next);
}

bool frmSeqLabSimulation::eventFilter(QObject *obj, QEvent *ev) {
  if (obj == lstFreq->viewport() && ev->type() == QEvent::MouseButtonPress) {
    auto *me = static_cast<QMouseEvent *>(ev);
    const int row = lstFreq->row(lstFreq->itemAt(me->position().toPoint()));
    if (me->button() == Qt::LeftButton) {
      if (CommitCellEdit(true)) BeginCellEdit(row);
    } else {
      Ui::MsgBox("You may edit the cell by left-clicking on the cell.", Ui::vbOKOnly);
      if (row >= 0) lstCh->setCurrentRow(row);
    }
    return true;
  }
  if (obj == lstCh->viewport() && ev->type() == QEvent::MouseButtonPress) {
    auto *me = static_cast<QMouseEvent *>(ev);
    const int row = lstCh->row(lstCh->itemAt(me->position().toPoint()));
    if (row >= 0) {
      lstCh->setCurrentRow(row);
      lstFreq->setCurrentRow(row);
    }
    return true;
  }
  if (obj == txtEdit && ev->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent *>(ev)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Down) {
      MoveEditor(1);
      return true;
    }
    if (key == Qt::Key_Up) {
      MoveEditor(-1);
      return true;
    }
  }
  // A text that is no frequency stays open as typed (OK then names it).
  if (obj == txtEdit && ev->type() == QEvent::FocusOut && !bTelling_ && CommitCellEdit(false)) {
    txtEdit->hide();
    txtEdit->clear();
  }
  return QDialog::eventFilter(obj, ev);
}

void frmSeqLabSimulation::cmdDone_Click() {
  // A value being typed counts; one that is no frequency is refused.
  if (!CommitCellEdit(true)) return;
  std::vector<std::string> freq;
  for (int i = 0; i < lstFreq->count(); ++i) freq.push_back(lstFreq->item(i)->text().toStdString());
  SeqLabSim::SimValues v;
  const auto c = SeqLabSim::CheckOK(txtSeqLen->text().toStdString(), txtNumGenome->text().toStdString(),
                                    txtNumClone->text().toStdString(), txtMeanFragLen->text().toStdString(),
                                    bFreqAsked_ ? &freq : nullptr, v);
  if (!c.Ok()) {
    Ui::MsgBox(c.sMsg, c.iFlags);
    using B = SeqLabSim::Box;
    if (c.box == B::NumGenome) txtNumGenome->setFocus();
    else if (c.box == B::NumClone) txtNumClone->setFocus();
    else if (c.box == B::MeanFragLen) txtMeanFragLen->setFocus();
    else if (c.box == B::SeqLen) txtSeqLen->setFocus();
    return;
  }
  result_ = v;
  accept();
}
