#include "alignment/ui/KPZProgDialog.h"

#include "alignment/mKPZ.h"
#include "util/ErrHandler.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

KPZProgDialog::KPZProgDialog(KPZProgParam::Window w, bool bIsDNA, std::function<bool(KPZProgParam::Form &)> go,
                             QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint) {
  const auto &def = KPZProgParam::Def(w);
  setWindowTitle(QString::fromLatin1(def.sCaption));
  setModal(true);
  auto *top = new QVBoxLayout(this);
  QGroupBox *frame = nullptr;
  QFormLayout *form = nullptr;
  auto NewFrame = [&](const char *sTitle) {
    frame = new QGroupBox(QString::fromLatin1(sTitle), this);
    form = new QFormLayout(frame);
    top->addWidget(frame);
  };
  NewFrame(def.sFrame);
  const bool bOption = *def.sMismatchBox != '\0';
  auto *group = new QButtonGroup(this);
  for (const auto &b : def.boxes) {
    if (b.sGroup) NewFrame(b.sGroup);
    auto *edit = new QLineEdit(QString::fromLatin1(b.sDefault), frame);
    edit->setAlignment(std::string(b.sName) == "txtLinearInequality" ? Qt::AlignLeft : Qt::AlignRight);
    edit->setObjectName(QString::fromLatin1(b.sName));
    boxes_[b.sName] = edit;
    if (bOption && std::string(b.sName) == def.sMismatchBox) {
      optMismatch = new QRadioButton(QString::fromLatin1(b.sLabel), frame);
      optMismatch->setChecked(true);
      group->addButton(optMismatch);
      form->addRow(optMismatch, edit);
    } else {
      form->addRow(QString::fromLatin1(b.sLabel), edit);
    }
  }
  if (bOption) {
    optSubMat = new QRadioButton(QString::fromLatin1(def.sMatrixOption), frame);
    group->addButton(optSubMat);
    cboSubMat = new QComboBox(frame);
    cboSubMat->setEditable(true);
    cboSubMat->setInsertPolicy(QComboBox::NoInsert);
    form->addRow(optSubMat, cboSubMat);
    const bool bNucList = bIsDNA && !def.bAlwaysAA;
    const auto &names = bNucList ? mKPZ::NucMatrixNames() : mKPZ::AAMatrixNames();
    const int nList = bNucList ? 2 : static_cast<int>(names.size());
    for (int i = 0; i < nList; ++i) cboSubMat->addItem(QString::fromStdString(names[i]));
    if (*def.sStopBox) {
      chkHasStop = new QCheckBox(QString::fromLatin1(def.sStopBox), frame);
      chkHasStop->setVisible(!bNucList);
      form->addRow(chkHasStop);
    }
    cboSubMat->setCurrentIndex(bNucList ? 1 : 7);
    // Choosing in the list chooses the matrix, also the selection made as
    // the window opens.
    if (def.bListPicksMatrix) {
      optSubMat->setChecked(true);
      connect(cboSubMat, QOverload<int>::of(&QComboBox::activated), this, [this] { optSubMat->setChecked(true); });
    }
  }
  if (w == KPZProgParam::Window::LCP) {
    lblHint = new QLabel(QString::fromStdString(KPZProgParam::LCPHint()).replace("\r\n", "\n"), this);
    lblHint->setAutoFillBackground(true);
    lblHint->setBackgroundRole(QPalette::Base);
    top->addWidget(lblHint);
  }
  auto *buttons = new QHBoxLayout;
  buttons->addStretch(1);
  cmdDone = new QPushButton("Go", this);
  cmdCancel = new QPushButton("Cancel", this);
  cmdDone->setDefault(true);
  buttons->addWidget(cmdDone);
  buttons->addWidget(cmdCancel);
  top->addLayout(buttons);
  connect(cmdDone, &QPushButton::clicked, this, [this, go] {
    ErrHandler::Trap trap;
    trap.Step([&] {
      if (go(*this)) accept();
    });
  });
  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

QLineEdit *KPZProgDialog::Box(const std::string &sName) const {
  auto it = boxes_.find(sName);
  return it == boxes_.end() ? nullptr : it->second;
}

std::string KPZProgDialog::Text(const std::string &sBox) {
  QLineEdit *e = Box(sBox);
  return e ? e->text().toStdString() : std::string();
}

void KPZProgDialog::SetText(const std::string &sBox, const std::string &sText) {
  if (QLineEdit *e = Box(sBox)) e->setText(QString::fromStdString(sText));
}

void KPZProgDialog::Focus(const std::string &sBox) {
  if (sBox == "cboSubMat" && cboSubMat) cboSubMat->setFocus();
  else if (QLineEdit *e = Box(sBox)) e->setFocus();
}

bool KPZProgDialog::MatrixChosen() { return optSubMat && optSubMat->isChecked(); }

std::int32_t KPZProgDialog::ListIndex() {
  return cboSubMat ? cboSubMat->findText(cboSubMat->currentText(), Qt::MatchFixedString) : -1;
}

bool KPZProgDialog::HasStop() { return chkHasStop && !chkHasStop->isHidden() && chkHasStop->isChecked(); }
