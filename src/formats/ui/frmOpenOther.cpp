#include "formats/ui/frmOpenOther.h"

#include "formats/OpenOther.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

bool frmOpenOther::GetFileInd(std::uint8_t &byteFileInd) {
  frmOpenOther dlg;
  if (dlg.exec() != QDialog::Accepted) return false;
  byteFileInd = dlg.Chosen();
  return true;
}

frmOpenOther::frmOpenOther(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint) {
  setWindowTitle("Open miscellaneous files");
  setModal(true);
  auto *top = new QVBoxLayout(this);
  auto *row = new QHBoxLayout;
  auto *left = new QVBoxLayout;
  auto *group = new QButtonGroup(this);
  const auto &captions = OpenOther::KindCaptions();
  for (int i = 0; i < OpenOther::kNumKinds; ++i) {
    optMiscFile[static_cast<std::size_t>(i)] = new QRadioButton(QString::fromStdString(captions[i]), this);
    group->addButton(optMiscFile[static_cast<std::size_t>(i)], i);
    left->addWidget(optMiscFile[static_cast<std::size_t>(i)]);
  }
  left->addStretch();
  row->addLayout(left);

  // The size of the description box at 96 pixels per inch (5175 x 2295
  // twips).
  lblDescription = new QLabel(this);
  lblDescription->setFrameStyle(QFrame::Box | QFrame::Plain);
  lblDescription->setWordWrap(true);
  lblDescription->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  lblDescription->setAutoFillBackground(true);
  lblDescription->setBackgroundRole(QPalette::Base);
  lblDescription->setFixedSize(345, 153);
  lblDescription->setMargin(4);
  row->addWidget(lblDescription);
  top->addLayout(row);

  auto *buttons = new QHBoxLayout;
  buttons->addStretch();
  cmdCancel = new QPushButton("Cancel", this);
  cmdOK = new QPushButton("OK", this);
  cmdOK->setDefault(true);
  buttons->addWidget(cmdCancel);
  buttons->addWidget(cmdOK);
  top->addLayout(buttons);
  top->setSizeConstraint(QLayout::SetFixedSize);

  connect(group, &QButtonGroup::idClicked, this, [this](int id) { optMiscFile_Click(id); });
  connect(cmdCancel, &QPushButton::clicked, this, [this] { reject(); });
  connect(cmdOK, &QPushButton::clicked, this, [this] { accept(); });

  optMiscFile[0]->setChecked(true);
  optMiscFile_Click(0);
}

void frmOpenOther::optMiscFile_Click(int iIndex) {
  if (iIndex < 0 || iIndex >= OpenOther::kNumKinds) return;
  chosen_ = static_cast<std::uint8_t>(iIndex);
  // CR LF breaks of the descriptions show as single line breaks.
  QString s = QString::fromStdString(OpenOther::KindDescription(chosen_));
  s.replace("\r\n", "\n");
  lblDescription->setText(s);
}
