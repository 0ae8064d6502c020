#include "treebuild/ui/frmTreeWithUnAlignedSeq.h"

#include "treebuild/DistTreeDispatch.h"
#include "util/NumberField.h"
#include "platform/Ui.h"
#include "seqdata/SeqData.h"
#include "util/ErrHandler.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

bool frmTreeWithUnAlignedSeq::GetPheneticParam(std::uint8_t &GenDist, std::uint8_t &TreeMethod, bool &bJumble,
                                               bool &bGlobal, bool &bToRoot, std::int32_t &lRootNum,
                                               std::int32_t &lNumJumble) {
  frmTreeWithUnAlignedSeq dlg(QApplication::activeWindow());
  dlg.exec();
  if (!dlg.bConfirmed)
    return false;
  GenDist = dlg.GenDist;
  TreeMethod = dlg.TreeMethod;
  bJumble = dlg.bJumble;
  bGlobal = dlg.bGlobal;
  bToRoot = dlg.bToRoot;
  lRootNum = dlg.lRootNum;
  lNumJumble = dlg.lNumJumble;
  return true;
}

frmTreeWithUnAlignedSeq::frmTreeWithUnAlignedSeq(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint) {
  setWindowTitle("Phylogenetics with unaligned sequences");
  setModal(true);
  auto *top = new QVBoxLayout(this);
  auto *frAA = new QGroupBox(this);
  auto *l = new QGridLayout(frAA);
  QFont label("Times New Roman");
  label.setPointSizeF(10.5);
  auto *lblGenDist = new QLabel("Genetic Distance", frAA);
  lblGenDist->setFont(label);
  cboGenDist = new QComboBox(frAA);
  auto *lblOutGr = new QLabel("Choose Outgroup", frAA);
  lblOutGr->setFont(label);
  cboOG = new QComboBox(frAA);
  cboTreeMethod = new QComboBox(frAA);
  cmdCancel = new QPushButton("Cancel", frAA);
  chkJumble = new QCheckBox("Randomize Input Order", frAA);
  chkGlobal = new QCheckBox("Global Optimization", frAA);
  cmdDone = new QPushButton("Done", frAA);
  cmdDone->setDefault(true);
  l->addWidget(lblGenDist, 0, 0, 1, 2);
  l->addWidget(cboGenDist, 1, 0, 1, 2);
  l->addWidget(lblOutGr, 2, 0, 1, 2);
  l->addWidget(cboOG, 3, 0, 1, 2);
  l->addWidget(new QLabel("Tree-building method", frAA), 4, 0, 1, 2);
  l->addWidget(cboTreeMethod, 5, 0);
  l->addWidget(cmdCancel, 5, 1);
  l->addWidget(chkJumble, 6, 0);
  l->addWidget(chkGlobal, 7, 0);
  l->addWidget(cmdDone, 6, 1, 2, 1);
  top->addWidget(frAA);

  cboTreeMethod->addItems({"UPGMA", "Neighbor-Joining", "Fitch-Margoliash", "FastME"});
  cboTreeMethod->setCurrentIndex(1);
  for (std::int32_t k = 0; k < tSeq.lNumSeq && k < static_cast<std::int32_t>(tSeq.sSeqName.size()); ++k)
    cboOG->addItem(QString::fromStdString(tSeq.sSeqName[static_cast<std::size_t>(k)]));
  cboOG->setCurrentIndex(0);
  cboGenDist->addItems({"Euclidean Distance", "Manhattan Metric", "Percentage Remoteness", "Chord Distance",
                        "Geodesic Metric", "Pearson Correlation", "Spearman Correlation"});
  cboGenDist->setCurrentIndex(5);

  connect(chkJumble, &QCheckBox::clicked, this, [this] {
    ErrHandler::Trap trap;
    trap.Step([this] { chkJumble_Click(); });
  });
  connect(cmdDone, &QPushButton::clicked, this, [this] {
    ErrHandler::Trap trap;
    trap.Step([this] { cmdDone_Click(); });
  });
  connect(cmdCancel, &QPushButton::clicked, this, [this] {
    bConfirmed = false;
    reject();
  });
}

void frmTreeWithUnAlignedSeq::chkJumble_Click() {
  if (!chkJumble->isChecked())
    return;
  const auto ans = Ui::InputBox("Enter a small integer, e.g., 5 or 10 (a number too large is both unnecessary and "
                                "time-consuming).",
                                "Number of times to jumble:", "1");
  // Cancel (or nothing typed) is told as such; an answer that is no count
  // of jumbles is refused in words naming the range (never rounded, cut
  // into range or read as 0). Either way the box is cleared again.
  std::string sWhy;
  std::int32_t n = 1;
  if (!ans || ans->find_first_not_of(" \t") == std::string::npos)
    sWhy = "You have cancelled the operation of entering a number.";
  else
    sWhy = NumberField::ReadWhole(*ans, "The number of times to jumble", 1, DistTree::kMaxNumJumble, n);
  if (!sWhy.empty()) {
    Ui::MsgBox(sWhy, Ui::vbInformation, "Info");
    lNumJumble = 1;
    chkJumble->setChecked(false);
    return;
  }
  lNumJumble = n;
}

void frmTreeWithUnAlignedSeq::cmdDone_Click() {
  GenDist = static_cast<std::uint8_t>(cboGenDist->currentIndex());
  TreeMethod = static_cast<std::uint8_t>(cboTreeMethod->currentIndex());
  bJumble = chkJumble->isChecked();
  bToRoot = cboOG->currentIndex() > 0;
  bGlobal = chkGlobal->isChecked();
  lRootNum = cboOG->currentIndex() < 0 ? 0 : cboOG->currentIndex();
  bConfirmed = true;
  accept();
}
