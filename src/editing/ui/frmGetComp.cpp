#include "editing/ui/frmGetComp.h"

#include "platform/Ui.h"
#include "seqdata/SeqData.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Moves the highlighted entries (or all) from one list to the other; the
// lists sort by text, and the zero-padded numbers keep that buffer order.
void Shift(QListWidget *from, QListWidget *to, bool bAll) {
  for (int i = from->count() - 1; i >= 0; --i)
    if (bAll || from->item(i)->isSelected()) to->addItem(from->takeItem(i));
  to->sortItems();
}

} // namespace

bool frmGetComp::ChooseSequences(std::vector<std::int32_t> &idx, QWidget *parent) {
  frmGetComp dlg(parent);
  if (dlg.exec() != QDialog::Accepted) return false;
  idx = dlg.chosen;
  return true;
}

frmGetComp::frmGetComp(QWidget *parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Get Complementary Sequence"));
  auto *grid = new QGridLayout(this);
  auto *head = new QLabel(QStringLiteral("Choose Sequences to get their complement:"));
  QFont f = head->font();
  f.setBold(true);
  head->setFont(f);
  grid->addWidget(head, 0, 0, 1, 3);
  grid->addWidget(new QLabel(QStringLiteral("Available Sequences")), 1, 0);
  grid->addWidget(new QLabel(QStringLiteral("Chosen Sequences")), 1, 2);
  for (QListWidget **l : {&List1, &List2}) {
    *l = new QListWidget;
    (*l)->setSelectionMode(QAbstractItemView::ExtendedSelection);
    (*l)->setSortingEnabled(true);
  }
  grid->addWidget(List1, 2, 0);
  grid->addWidget(List2, 2, 2);
  auto *col = new QVBoxLayout;
  col->addWidget(cmdShiftRight = new QPushButton(QStringLiteral("---->")));
  col->addWidget(cmdShiftLeft = new QPushButton(QStringLiteral("<----")));
  col->addWidget(cmdShiftRightAll = new QPushButton(QStringLiteral("Add all")));
  col->addWidget(cmdShiftLeftAll = new QPushButton(QStringLiteral("Remove all")));
  col->addWidget(cmdDone = new QPushButton(QStringLiteral("Go!")));
  col->addStretch();
  grid->addLayout(col, 2, 1);

  const int w = static_cast<int>(std::to_string(tSeq.lNumSeq).size());
  for (std::int32_t i = 0; i < tSeq.lNumSeq; ++i)
    List1->addItem(QStringLiteral("%1. %2").arg(i + 1, w, 10, QLatin1Char('0')).arg(QString::fromStdString(tSeq.sSeqName[static_cast<std::size_t>(i)])));

  connect(cmdShiftRight, &QPushButton::clicked, this, [this] { Shift(List1, List2, false); });
  connect(cmdShiftLeft, &QPushButton::clicked, this, [this] { Shift(List2, List1, false); });
  connect(cmdShiftRightAll, &QPushButton::clicked, this, [this] { Shift(List1, List2, true); });
  connect(cmdShiftLeftAll, &QPushButton::clicked, this, [this] { Shift(List2, List1, true); });
  connect(List1, &QListWidget::itemDoubleClicked, this, [this] { Shift(List1, List2, false); });
  connect(List2, &QListWidget::itemDoubleClicked, this, [this] { Shift(List2, List1, false); });
  connect(cmdDone, &QPushButton::clicked, this, [this] { cmdDone_Click(); });
}

void frmGetComp::cmdDone_Click() {
  if (List2->count() == 0) {
    Ui::MsgBox("Please select sequences in the left (by highlighting) and click them to the right. Then click the Go "
               "button.",
               Ui::vbInformation, "Help");
    return;
  }
  chosen.clear();
  for (int i = 0; i < List2->count(); ++i)
    chosen.push_back(List2->item(i)->text().section(QLatin1Char('.'), 0, 0).toInt() - 1);
  accept();
}
