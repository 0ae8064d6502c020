#include "clock/ui/frmRATest.h"

#include "platform/Ui.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The entry's sequence index: its number before the first "." less one.
std::int32_t IndexOf(const QListWidgetItem *it) { return it->text().section('.', 0, 0).toInt() - 1; }

void Move(QListWidget *from, QListWidget *to) {
  for (QListWidgetItem *it : from->selectedItems())
    to->addItem(from->takeItem(from->row(it)));
  to->sortItems();
  // The outgroup is the entry the user highlights afterwards, not the
  // neighbour that inherits the selection from a moved entry.
  from->clearSelection();
  to->clearSelection();
}

const char *kOnlyTwo = "You should choose only two sequences for the ingroup in a relative-rate test.";

} // namespace

bool frmRATest::GetRASeq(const std::vector<std::string> &sSeqName, std::int32_t lNumSeq, std::int32_t &Ingroup1Ind,
                         std::int32_t &Ingroup2Ind, std::int32_t &OutgroupInd, bool bIsCodonSeq, bool &bCodonToo) {
  frmRATest w(std::vector<std::string>(sSeqName.begin(), sSeqName.begin() + lNumSeq), bIsCodonSeq);
  if (w.exec() != QDialog::Accepted)
    return false;
  Ingroup1Ind = w.Ingroup1Ind;
  Ingroup2Ind = w.Ingroup2Ind;
  OutgroupInd = w.OutgroupInd;
  bCodonToo = w.bCodonToo;
  return true;
}

frmRATest::frmRATest(const std::vector<std::string> &sSeqName, bool bIsCodonSeq, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint) {
  setWindowTitle("Relative-rate test");
  setModal(true);
  auto *g = new QGridLayout(this);
  List1 = new QListWidget(this);
  List2 = new QListWidget(this);
  List1->setSelectionMode(QAbstractItemView::ExtendedSelection);
  List2->setSelectionMode(QAbstractItemView::ExtendedSelection);
  List2->setMaximumHeight(80);
  cmdShiftRight = new QPushButton("---->", this);
  cmdShiftLeft = new QPushButton("<----", this);
  chkCodonToo = new QCheckBox("Include codon analysis", this);
  chkCodonToo->setEnabled(bIsCodonSeq);
  cmdOK = new QPushButton("OK", this);
  cmdCancel = new QPushButton("Cancel", this);
  // The outgroup is highlighted in the outgroup list (the left one).
  auto *info = new QLabel("Click two sequences to the ingroup listbox and highlight one sequence in the outgroup list "
                          "box. Click the OK button",
                          this);
  info->setWordWrap(true);
  info->setFrameShape(QFrame::Box);
  g->addWidget(new QLabel("Outgroup sequence", this), 0, 0);
  g->addWidget(new QLabel("Ingroup sequences", this), 0, 2);
  g->addWidget(List1, 1, 0, 3, 1);
  g->addWidget(cmdShiftRight, 1, 1);
  g->addWidget(cmdShiftLeft, 2, 1);
  g->addWidget(List2, 1, 2, 2, 1);
  auto *row = new QHBoxLayout;
  row->addWidget(chkCodonToo);
  row->addStretch();
  row->addWidget(cmdCancel);
  row->addWidget(cmdOK);
  g->addLayout(row, 4, 0, 1, 3);
  g->addWidget(info, 5, 0, 1, 3);
  // Numbered entries, zero-padded so that they sort in buffer order.
  const int w = static_cast<int>(std::to_string(sSeqName.size()).size());
  for (std::size_t i = 0; i < sSeqName.size(); ++i) {
    std::string num = std::to_string(i + 1);
    num.insert(0, static_cast<std::size_t>(w) - std::min<std::size_t>(num.size(), static_cast<std::size_t>(w)), '0');
    List1->addItem(QString::fromStdString(num + ". " + sSeqName[i]));
  }
  // A click on an outgroup entry moves it across while the ingroup has
  // room; once it holds two, the click highlights the outgroup instead.
  connect(List1, &QListWidget::itemClicked, this, [this] {
    if (List2->count() < 2)
      ShiftRight();
  });
  connect(List2, &QListWidget::itemClicked, this, [this] { ShiftLeft(); });
  connect(cmdShiftRight, &QPushButton::clicked, this, [this] { ShiftRight(); });
  connect(cmdShiftLeft, &QPushButton::clicked, this, [this] { ShiftLeft(); });
  connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmRATest::ShiftRight() {
  // Nothing highlighted (the entry went across with its click already):
  // nothing to do. More than the ingroup's room: nothing moves, and the
  // user is told why.
  const qsizetype nSel = List1->selectedItems().size();
  if (nSel == 0)
    return;
  if (List2->count() + nSel > 2) {
    Ui::MsgBox(kOnlyTwo, Ui::vbInformation);
    return;
  }
  Move(List1, List2);
}

void frmRATest::ShiftLeft() { Move(List2, List1); }

void frmRATest::cmdOK_Click() {
  if (List2->count() != 2) {
    Ui::MsgBox("Please follow the instruction and click two sequences to the Ingroup list box.", Ui::vbInformation);
    return;
  }
  // The outgroup is the one highlighted entry (or the only one left).
  const QList<QListWidgetItem *> sel = List1->selectedItems();
  QListWidgetItem *out = sel.size() == 1 ? sel.front() : List1->count() == 1 ? List1->item(0) : nullptr;
  if (out == nullptr) {
    Ui::MsgBox("Please highlight the outgroup sequence in the outgroup list box.", Ui::vbInformation);
    return;
  }
  OutgroupInd = IndexOf(out);
  Ingroup1Ind = IndexOf(List2->item(0));
  Ingroup2Ind = IndexOf(List2->item(1));
  bCodonToo = chkCodonToo->isEnabled() && chkCodonToo->isChecked();
  accept();
}
