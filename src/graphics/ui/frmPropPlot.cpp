#include "graphics/ui/frmPropPlot.h"

#include "platform/Ui.h"
#include "seqdata/SeqData.h"
#include "util/ErrHandler.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>


namespace {

// The item clicked last; kept from one use of the dialog to the next.
int &LastClicked() {
  static int i = 0;
  return i;
}

bool Run(PropPlot::Kind kind, PropPlot::Param &p) {
  frmPropPlot dlg(kind);
  if (dlg.exec() != QDialog::Accepted)
    return false;
  p = dlg.Result();
  return true;
}

} // namespace

bool frmPropPlot::GetParam(PropPlot::Kind kind, PropPlot::Param &p) { return Run(kind, p); }

namespace {

// Runs the dialog and hands a confirmed choice to the caller's variables.
template <class Code>
bool Ask(PropPlot::Kind kind, std::vector<int32_t> &lSeqIndex, Code &code, int32_t &lWinSize, int32_t &lNumSelected,
         std::string &sPropertyName) {
  PropPlot::Param p;
  if (!Run(kind, p))
    return false;
  lSeqIndex = p.lSeqIndex;
  code = static_cast<Code>(p.What2Plot);
  lWinSize = p.lWinSize;
  lNumSelected = p.lNumSelected;
  sPropertyName = p.sPropertyName;
  return true;
}

} // namespace

bool frmPropPlot::GetAAPropPlotParam(std::vector<int32_t> &lSeqIndex, int32_t &What2Plot, int32_t &lWinSize,
                                     int32_t &lNumSelected, std::string &sPropertyName) {
  return Ask(PropPlot::Kind::AminoAcid, lSeqIndex, What2Plot, lWinSize, lNumSelected, sPropertyName);
}

bool frmPropPlot::GetDiNucPropPlotParam(std::vector<int32_t> &lSeqIndex, uint8_t &Stacking0TwistAngle1NperTurn2,
                                        int32_t &lWinSize, int32_t &lNumSelected, std::string &sPropertyName) {
  return Ask(PropPlot::Kind::DiNuc, lSeqIndex, Stacking0TwistAngle1NperTurn2, lWinSize, lNumSelected,
             sPropertyName);
}

bool frmPropPlot::GetTetraNucPropPlotParam(std::vector<int32_t> &lSeqIndex, uint8_t &Flex0MinE1, int32_t &lWinSize,
                                           int32_t &lNumSelected, std::string &sPropertyName) {
  return Ask(PropPlot::Kind::TetraNuc, lSeqIndex, Flex0MinE1, lWinSize, lNumSelected, sPropertyName);
}

frmPropPlot::frmPropPlot(PropPlot::Kind kind, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      kind_(kind) {
  setObjectName("frmPropPlot");
  setWindowTitle("Click sequences you wish to plot and then click a property...");
  setModal(true);

  lstOTU = new QListWidget(this);
  lstOTU->setObjectName("lstOTU");
  lstOTU->setSelectionMode(QAbstractItemView::ExtendedSelection);
  for (int32_t i = 0; i < tSeq.lNumSeq && static_cast<size_t>(i) < tSeq.sSeqName.size(); ++i)
    lstOTU->addItem(QString::fromStdString(tSeq.sSeqName[static_cast<size_t>(i)]));
  bAligned_ = tSeq.bAligned;
  if (bAligned_ && lstOTU->count() > 0)
    lstOTU->item(0)->setSelected(true);
  connect(lstOTU, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) { lstOTU_Click(item); });

  cboProperty = new QComboBox(this);
  cboProperty->setObjectName("cboProperty");
  cboProperty->setEditable(true);
  for (const auto &name : PropPlot::PropertyNames(kind))
    cboProperty->addItem(QString::fromStdString(name));
  // Hydropathy is the amino-acid plot most asked for; the nucleotide lists
  // start at their first entry.
  cboProperty->setCurrentIndex(kind == PropPlot::Kind::AminoAcid ? 8 : 0);

  lblArima = new QLabel("Window size of moving average", this);
  cboArima = new QComboBox(this);
  cboArima->setObjectName("cboArima");
  cboArima->setEditable(true);
  for (int i = 1; i <= 10; ++i)
    cboArima->addItem(QString::number(i));
  cboArima->setCurrentIndex(3);

  auto *buttons = new QDialogButtonBox(this);
  cmdOK = buttons->addButton("OK", QDialogButtonBox::AcceptRole);
  cmdCancel = buttons->addButton("Cancel", QDialogButtonBox::RejectRole);
  cmdOK->setDefault(true);
  connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

  auto *right = new QVBoxLayout();
  right->addWidget(new QLabel("Property", this));
  right->addWidget(cboProperty);
  right->addWidget(lblArima);
  right->addWidget(cboArima);
  right->addStretch(1);
  right->addWidget(buttons);
  auto *top = new QHBoxLayout(this);
  top->addWidget(lstOTU, 1);
  top->addLayout(right);
}

void frmPropPlot::lstOTU_Click(QListWidgetItem *item) {
  // With unaligned data one sequence at a time: a click elsewhere drops the
  // one clicked before.
  const int row = lstOTU->row(item);
  if (!bAligned_ && row != LastClicked()) {
    if (QListWidgetItem *last = lstOTU->item(LastClicked()))
      last->setSelected(false);
  }
  LastClicked() = row;
}

void frmPropPlot::cmdOK_Click() {
  // The window size is measured against the plot of the sequences chosen:
  // a whole number from 1 to its points. Anything else (no number, a
  // fraction, 0 or less, a window longer than the plot) is refused in
  // words before anything is taken, and the dialog stays open for another.
  std::vector<int32_t> lChosen;
  for (int i = 0; i < lstOTU->count(); ++i)
    if (lstOTU->item(i)->isSelected())
      lChosen.push_back(i);
  int32_t lWinSize = 1;
  if (const std::string why = PropPlot::ReadWindowSize(cboArima->currentText().toStdString(),
                                                       PropPlot::PlotPoints(kind_, tSeq, lChosen), lWinSize);
      !why.empty()) {
    Ui::MsgBox(why, Ui::vbExclamation, "ORVAK");
    cboArima->setFocus();
    return;
  }
  ErrHandler::Trap trap;
  PropPlot::Param p;
  const bool bOk = trap.Run({
      [&] { p.What2Plot = cboProperty->findText(cboProperty->currentText()); },
      [&] { p.lWinSize = lWinSize; },
      [&] {
        p.lSeqIndex = lChosen;
        p.lNumSelected = static_cast<int32_t>(p.lSeqIndex.size());
        p.sPropertyName = cboProperty->currentText().toStdString();
      },
  });
  if (!bOk)
    return; // Abort: the dialog stays open
  result_ = p;
  accept();
}
