#include "composition/ui/TwoListFrame.h"

#include "formats/ui/ListMirror.h"
#include "platform/qt/Twips.h"
#include "util/ErrHandler.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

void TwoListFrame::Build(QWidget *owner, const std::string &sCaption, const std::string &sLabel1,
                         const std::string &sLabel2, int iMinWidthTwips, int iMinHeightTwips) {
  frame = new QGroupBox(QString::fromStdString(sCaption), owner);
  label1 = new QLabel(QString::fromStdString(sLabel1));
  label2 = new QLabel(QString::fromStdString(sLabel2));
  list1 = new QListWidget;
  list2 = new QListWidget;
  for (QListWidget *l : {list1, list2}) {
    l->setSelectionMode(QAbstractItemView::ExtendedSelection);
    l->setMinimumSize(Twips::Px(iMinWidthTwips), Twips::Px(iMinHeightTwips));
  }
  shiftRight = new QPushButton("---->");
  shiftLeft = new QPushButton("<----");
  shiftRightAll = new QPushButton("Add all");
  shiftLeftAll = new QPushButton("Remove all");
  auto *arrows = new QVBoxLayout;
  arrows->addStretch();
  for (QPushButton *b : {shiftRight, shiftLeft, shiftRightAll, shiftLeftAll}) arrows->addWidget(b);
  arrows->addStretch();
  grid = new QGridLayout(frame);
  grid->addWidget(label1, 0, 0);
  grid->addWidget(label2, 0, 2);
  grid->addWidget(list1, 1, 0);
  grid->addLayout(arrows, 1, 1);
  grid->addWidget(list2, 1, 2);

  auto right = [this] { Act([this] { SubsetLists::ShiftList(state1, state2); }); };
  auto left = [this] { Act([this] { SubsetLists::ShiftList(state2, state1); }); };
  QObject::connect(shiftRight, &QPushButton::clicked, frame, right);
  QObject::connect(shiftLeft, &QPushButton::clicked, frame, left);
  QObject::connect(list1, &QListWidget::itemDoubleClicked, frame, right);
  QObject::connect(list2, &QListWidget::itemDoubleClicked, frame, left);
  QObject::connect(shiftRightAll, &QPushButton::clicked, frame,
                   [this] { Act([this] { SubsetLists::MoveAll(state1, state2); }); });
  QObject::connect(shiftLeftAll, &QPushButton::clicked, frame,
                   [this] { Act([this] { SubsetLists::MoveAll(state2, state1); }); });
}

void TwoListFrame::Act(const std::function<void()> &fn) {
  ListMirror::TakeSelection(*list1, state1);
  ListMirror::TakeSelection(*list2, state2);
  ErrHandler::Trap trap;
  trap.Step(fn);
  Show();
}

void TwoListFrame::Show() {
  ListMirror::Show(*list1, state1);
  ListMirror::Show(*list2, state2);
}
