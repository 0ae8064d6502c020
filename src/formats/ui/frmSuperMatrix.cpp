// The supermatrix guide: see frmSuperMatrix.h.
#include "formats/ui/frmSuperMatrix.h"

#include "formats/SuperMatrix.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

frmSuperMatrix::frmSuperMatrix(QWidget *parent) : QDialog(parent) {
  setWindowTitle("Assembling a supermatrix");
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  auto *g = new QGridLayout(this);
  lblInfo = new QLabel(SuperMatrix::kInfoCaption);
  g->addWidget(lblInfo, 0, 0, 1, 2);
  lstJob = new QListWidget;
  for (const auto &j : SuperMatrix::JobNames()) lstJob->addItem(QString::fromStdString(j));
  g->addWidget(lstJob, 1, 0);
  lblHelp = new QLabel;
  lblHelp->setWordWrap(true);
  lblHelp->setAutoFillBackground(true);
  lblHelp->setBackgroundRole(QPalette::Window);
  lblHelp->setMinimumWidth(320);
  lblHelp->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  g->addWidget(lblHelp, 1, 1);
  cmdCancel = new QPushButton("Cancel");
  cmdRun = new QPushButton("Run");
  g->addWidget(cmdCancel, 2, 0);
  g->addWidget(cmdRun, 2, 1, Qt::AlignRight);
  connect(lstJob, &QListWidget::currentRowChanged, this, [this](int row) {
    // Help texts carry CR LF; the label breaks lines at LF.
    QString s = QString::fromStdString(SuperMatrix::HelpText(row));
    s.remove(QChar('\r'));
    lblHelp->setText(s);
  });
  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
  lstJob->setCurrentRow(0);
}

bool frmSuperMatrix::AssembleSuperMat(QWidget *parent, std::string & /*sOut*/) {
  frmSuperMatrix w(parent);
  w.exec();
  return false;
}
