#include "formats/ui/frmOutPHYL.h"

#include "formats/ui/ListMirror.h"
#include "platform/Ui.h"
#include "platform/qt/Twips.h"
#include "util/ErrHandler.h"

#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

std::optional<std::string> frmOutPHYL::OutPHYL(const SeqData &buf) {
  const std::string sDesc = Ui::InputBox(Phyltest::kDescPrompt, Phyltest::kDescTitle, "").value_or("");
  frmOutPHYL w(buf, sDesc);
  w.exec();
  return w.Result();
}

frmOutPHYL::frmOutPHYL(const SeqData &buf, const std::string &sDesc, QWidget *parent) : QDialog(parent), buf_(buf) {
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
  setWindowTitle("Output in Jorvath's PHYLTEST format");
  session_.Open(buf_, sDesc);

  Frame1 = new QGroupBox("Move sequences to the right, enter a group ID, and click Go!", this);
  QFont bold = Frame1->font();
  bold.setBold(true);
  Frame1->setFont(bold);
  Label4 = new QLabel("Available Sequences");
  Label3 = new QLabel("Chosen Sequences");
  Label1 = new QLabel("Enter a one-word group ID:");
  List1 = new QListWidget;
  List2 = new QListWidget;
  List1->setMinimumSize(Twips::Px(2295), Twips::Px(3765));
  List2->setMinimumSize(Twips::Px(2175), Twips::Px(2205));
  for (QListWidget *l : {List1, List2}) l->setSelectionMode(QAbstractItemView::ExtendedSelection);
  cmdToRight = new QPushButton("---->");
  cmdToLeft = new QPushButton("<----");
  cmdAddAll = new QPushButton("Add all");
  cmdRemoveAll = new QPushButton("Remove all");
  cmdGo = new QPushButton("Go!");
  Text1 = new QLineEdit;

  auto *buttons = new QVBoxLayout;
  for (QPushButton *b : {cmdToRight, cmdToLeft, cmdAddAll, cmdRemoveAll}) buttons->addWidget(b);
  buttons->addStretch();
  auto *right = new QVBoxLayout;
  right->addWidget(List2);
  right->addWidget(Label1);
  right->addWidget(Text1);
  right->addWidget(cmdGo);
  auto *grid = new QGridLayout;
  grid->addWidget(Label4, 0, 0);
  grid->addWidget(Label3, 0, 2);
  grid->addWidget(List1, 1, 0);
  grid->addLayout(buttons, 1, 1);
  grid->addLayout(right, 1, 2);
  Frame1->setLayout(grid);
  for (QWidget *w : Frame1->findChildren<QWidget *>()) w->setFont(QFont(font()));
  auto *outer = new QVBoxLayout(this);
  outer->addWidget(Frame1);

  ListMirror::Show(*List1, session_.list1);
  connect(cmdToRight, &QPushButton::clicked, this, [this] { Act([this] { session_.ToRight(); }); });
  connect(cmdToLeft, &QPushButton::clicked, this, [this] { Act([this] { session_.ToLeft(); }); });
  connect(cmdAddAll, &QPushButton::clicked, this, [this] { Act([this] { session_.AddAll(); }); });
  connect(cmdRemoveAll, &QPushButton::clicked, this, [this] { Act([this] { session_.RemoveAll(); }); });
  connect(cmdGo, &QPushButton::clicked, this, [this] { Go(); });
}

void frmOutPHYL::Act(const std::function<void()> &fn) {
  ListMirror::TakeSelection(*List1, session_.list1);
  ListMirror::TakeSelection(*List2, session_.list2);
  session_.sGroupId = Text1->text().toStdString();
  ErrHandler::Trap trap;
  trap.Step(fn);
  ListMirror::Show(*List1, session_.list1);
  ListMirror::Show(*List2, session_.list2);
  Text1->setText(QString::fromStdString(session_.sGroupId));
}

void frmOutPHYL::Go() {
  auto res = Phyltest::Session::GoResult::Refused;
  Act([&] { res = session_.Go(buf_); });
  if (res == Phyltest::Session::GoResult::Finished) {
    Frame1->hide();
    accept();
  }
}
