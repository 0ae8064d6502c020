#include "shell/ui/frmOptions.h"

#include "formats/mMain.h"
#include "shell/OptionsData.h"
#include "shell/mStartup.h"
#include "util/mORVAK.h"

#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString Q(const std::string &s) { return QString::fromStdString(s); }

QLineEdit *NumberBox(QWidget *parent, const char *sDesign) {
  auto *t = new QLineEdit(QString::fromLatin1(sDesign), parent);
  t->setAlignment(Qt::AlignRight);
  return t;
}

QWidget *FolderRow(QWidget *parent, QLineEdit *&box, QPushButton *&button) {
  auto *w = new QWidget(parent);
  auto *h = new QHBoxLayout(w);
  h->setContentsMargins(0, 0, 0, 0);
  box = new QLineEdit(w);
  button = new QPushButton(QStringLiteral("Browse"), w);
  button->setAutoDefault(false);
  h->addWidget(box, 1);
  h->addWidget(button);
  return w;
}

} // namespace

void frmOption::ShowOptions(QWidget *parent) {
  frmOption dlg(mORVAK::objIni(), parent);
  dlg.exec();
}

frmOption::frmOption(clsIni &ini, QWidget *parent) : QDialog(parent), ini_(ini) {
  setWindowTitle(QStringLiteral("Setup options"));
  setObjectName(QStringLiteral("frmOption"));
  FrOpt = new QFrame(this);
  FrOpt->setFrameShape(QFrame::StyledPanel);
  auto *form = new QFormLayout(FrOpt);
  txtMaxNumRecent = NumberBox(FrOpt, "4");
  txtMaxNumSeqToDisplay = NumberBox(FrOpt, "500");
  txtMaxSeqLenToDisplay = NumberBox(FrOpt, "3000");
  // The format lists offer their entries only: no typed text.
  cboInSeq = new QComboBox(FrOpt);
  cboOutSeq = new QComboBox(FrOpt);
  form->addRow(QStringLiteral("Maximum number of 'Recent files':"), txtMaxNumRecent);
  form->addRow(QStringLiteral("Max. number of sequences to display:"), txtMaxNumSeqToDisplay);
  form->addRow(QStringLiteral("Max. sequence length to display:"), txtMaxSeqLenToDisplay);
  form->addRow(QStringLiteral("Default output directory:"), FolderRow(FrOpt, txtDefaultSaveDir, cmdBrowseOut));
  form->addRow(QStringLiteral("Default data input directory:"), FolderRow(FrOpt, txtDefaultOpenDir, cmdBrowseIn));
  form->addRow(QStringLiteral("Default input sequence format:"), cboInSeq);
  form->addRow(QStringLiteral("Default output sequence format:"), cboOutSeq);

  cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
  cmdDone = new QPushButton(QStringLiteral("Done"), this);
  cmdCancel->setAutoDefault(false);
  cmdDone->setAutoDefault(false);
  auto *buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cmdCancel);
  buttons->addWidget(cmdDone);
  auto *main = new QVBoxLayout(this);
  main->addWidget(FrOpt);
  main->addLayout(buttons);
  resize(620, sizeHint().height());

  connect(cmdBrowseIn, &QPushButton::clicked, this, [this] {
    txtDefaultOpenDir->setText(
        Q(OptionsData::Browse(txtDefaultOpenDir->text().toStdString(), ini_.GetDefaultOpenDir())));
  });
  connect(cmdBrowseOut, &QPushButton::clicked, this, [this] {
    txtDefaultSaveDir->setText(
        Q(OptionsData::Browse(txtDefaultSaveDir->text().toStdString(), ini_.GetDefaultSaveDir())));
  });
  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(cmdDone, &QPushButton::clicked, this, [this] { cmdDone_Click(); });
  Form_Load();
}

void frmOption::Form_Load() {
  const OptionsData::OptionsForm f = OptionsData::Load(ini_, mMain::objSeqFmt(), mMain::ProgramFolder());
  txtMaxNumRecent->setText(Q(f.txtMaxNumRecent));
  txtMaxNumSeqToDisplay->setText(Q(f.txtMaxNumSeqToDisplay));
  txtMaxSeqLenToDisplay->setText(Q(f.txtMaxSeqLenToDisplay));
  txtDefaultSaveDir->setText(Q(f.txtDefaultSaveDir));
  txtDefaultOpenDir->setText(Q(f.txtDefaultOpenDir));
  cboInSeq->clear();
  for (const auto &s : f.cboInSeq)
    cboInSeq->addItem(Q(s));
  cboInSeq->setCurrentIndex(f.iInSeq);
  cboOutSeq->clear();
  for (const auto &s : f.cboOutSeq)
    cboOutSeq->addItem(Q(s));
  cboOutSeq->setCurrentIndex(f.iOutSeq);
}

void frmOption::cmdDone_Click() {
  OptionsData::OptionsForm f;
  f.txtMaxNumRecent = txtMaxNumRecent->text().toStdString();
  f.txtMaxNumSeqToDisplay = txtMaxNumSeqToDisplay->text().toStdString();
  f.txtMaxSeqLenToDisplay = txtMaxSeqLenToDisplay->text().toStdString();
  f.txtDefaultSaveDir = txtDefaultSaveDir->text().toStdString();
  f.txtDefaultOpenDir = txtDefaultOpenDir->text().toStdString();
  f.iInSeq = cboInSeq->currentIndex();
  f.iOutSeq = cboOutSeq->currentIndex();
  const OptionsData::DoneResult r = OptionsData::Done(f, ini_);
  // A refusal was said in words; the dialog stays open on the box to mend,
  // its text selected.
  QLineEdit *box = nullptr;
  switch (r.focus) {
  case OptionsData::Field::MaxNumRecent: box = txtMaxNumRecent; break;
  case OptionsData::Field::MaxNumSeqToDisplay: box = txtMaxNumSeqToDisplay; break;
  case OptionsData::Field::MaxSeqLenToDisplay: box = txtMaxSeqLenToDisplay; break;
  case OptionsData::Field::None: break;
  }
  if (box) {
    box->setFocus();
    box->selectAll();
  }
  if (r.bClose)
    accept();
}
