#include "formats/ui/frmSaveSubset.h"

#include "formats/ui/ListMirror.h"
#include "platform/Ui.h"
#include "platform/qt/Twips.h"
#include "util/ErrHandler.h"

#include <QCheckBox>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

bool frmSaveSubset::HandleSubSet(SeqData &buf, bool bDelete) {
  frmSaveSubset w(buf, bDelete);
  w.exec();
  return w.Done();
}

frmSaveSubset::frmSaveSubset(SeqData &buf, bool bDelete, QWidget *parent) : QDialog(parent), buf_(buf) {
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
  dlg_.Activate(buf_, bDelete);
  setWindowTitle(QString::fromStdString(dlg_.WindowCaption()));

  Frame1 = new QGroupBox(QString::fromStdString(dlg_.FrameCaption()), this);
  QFont bold = Frame1->font();
  bold.setBold(true);
  Frame1->setFont(bold);
  Label1 = new QLabel("Available Sequences");
  Label2 = new QLabel("Chosen Sequences");
  List1 = new QListWidget;
  List2 = new QListWidget;
  for (QListWidget *l : {List1, List2}) {
    l->setSelectionMode(QAbstractItemView::ExtendedSelection);
    l->setMinimumSize(Twips::Px(6735), Twips::Px(5130));
  }
  cmdShiftRight = new QPushButton("---->");
  cmdShiftLeft = new QPushButton("<----");
  cmdShiftRightAll = new QPushButton("Add all");
  cmdShiftLeftAll = new QPushButton("Remove all");
  cmdDone = new QPushButton("Go!");
  cmdCancel = new QPushButton("Cancel");
  cmdHelp = new QPushButton("Help");
  cmdFind1 = new QPushButton("Find");
  cmdFind2 = new QPushButton("Find");
  chkExactMatch1 = new QCheckBox("Exact match");
  chkExactMatch2 = new QCheckBox("Exact match");
  txtSearch = new QLineEdit;
  cmdShiftRightAll->setVisible(dlg_.ShowMoveAllButtons());
  cmdShiftLeftAll->setVisible(dlg_.ShowMoveAllButtons());

  auto *buttons = new QVBoxLayout;
  for (QPushButton *b : {cmdShiftRight, cmdShiftLeft, cmdShiftRightAll, cmdShiftLeftAll, cmdDone, cmdCancel, cmdHelp})
    buttons->addWidget(b);
  buttons->addStretch();
  auto *grid = new QGridLayout;
  grid->addWidget(Label1, 0, 0);
  grid->addWidget(Label2, 0, 2);
  grid->addWidget(List1, 1, 0);
  grid->addLayout(buttons, 1, 1);
  grid->addWidget(List2, 1, 2);
  auto *find = new QHBoxLayout;
  find->addWidget(cmdFind1);
  find->addWidget(chkExactMatch1);
  find->addWidget(txtSearch, 1);
  find->addWidget(cmdFind2);
  find->addWidget(chkExactMatch2);
  grid->addLayout(find, 2, 0, 1, 3);
  Frame1->setLayout(grid);
  for (QWidget *w : Frame1->findChildren<QWidget *>()) w->setFont(QFont(font()));
  auto *outer = new QVBoxLayout(this);
  outer->addWidget(Frame1);

  ListMirror::Show(*List1, dlg_.list1);

  auto shiftRight = [this] { Act([this] { SubsetLists::ShiftList(dlg_.list1, dlg_.list2); }); };
  auto shiftLeft = [this] { Act([this] { SubsetLists::ShiftList(dlg_.list2, dlg_.list1); }); };
  connect(cmdShiftRight, &QPushButton::clicked, this, shiftRight);
  connect(List1, &QListWidget::itemDoubleClicked, this, shiftRight);
  connect(cmdShiftLeft, &QPushButton::clicked, this, shiftLeft);
  connect(List2, &QListWidget::itemDoubleClicked, this, shiftLeft);
  connect(cmdShiftRightAll, &QPushButton::clicked, this,
          [this] { Act([this] { SubsetLists::MoveAll(dlg_.list1, dlg_.list2); }); });
  connect(cmdShiftLeftAll, &QPushButton::clicked, this,
          [this] { Act([this] { SubsetLists::MoveAll(dlg_.list2, dlg_.list1); }); });
  connect(cmdFind1, &QPushButton::clicked, this, [this] { Find(List1, dlg_.list1, chkExactMatch1); });
  connect(cmdFind2, &QPushButton::clicked, this, [this] { Find(List2, dlg_.list2, chkExactMatch2); });
  connect(cmdHelp, &QPushButton::clicked, this, [] { Ui::MsgBox(SubsetSave::HelpText(), Ui::vbInformation); });
  connect(cmdDone, &QPushButton::clicked, this, [this] { Go(); });
  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmSaveSubset::Act(const std::function<void()> &fn) {
  ListMirror::TakeSelection(*List1, dlg_.list1);
  ListMirror::TakeSelection(*List2, dlg_.list2);
  ErrHandler::Trap trap;
  trap.Step(fn);
  ListMirror::Show(*List1, dlg_.list1);
  ListMirror::Show(*List2, dlg_.list2);
}

void frmSaveSubset::Find(QListWidget *w, SubsetLists::List &l, QCheckBox *chk) {
  bool bFound = true;
  Act([&] { bFound = SubsetLists::FindEntries(l, txtSearch->text().toStdString(), chk->isChecked()); });
  if (!bFound) txtSearch->setFocus();
  else w->setFocus();
}

void frmSaveSubset::Go() {
  ErrHandler::Trap trap;
  trap.Step([this] {
    if (dlg_.Go(buf_)) bDone_ = true;
  });
  if (bDone_) accept();
}
