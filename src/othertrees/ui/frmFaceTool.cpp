#include "othertrees/ui/frmFaceTool.h"

#include "platform/Ui.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

bool frmFaceTool::GetFaceToolParam(bool &bOutMatrix, bool &bOutTree, bool &bIs2D, bool &bHasRowID, bool &bHasColID,
                                   bool &bCommaDelimited) {
  frmFaceTool w;
  w.exec();
  if (!w.Done())
    return false;
  bOutMatrix = w.opt.bOutMatrix;
  bOutTree = w.opt.bOutTree;
  bIs2D = w.opt.bIs2D;
  bHasRowID = w.opt.bHasRowID;
  bHasColID = w.opt.bHasColID;
  bCommaDelimited = w.opt.bCommaDelimited;
  return true;
}

frmFaceTool::frmFaceTool(QWidget *parent) : QDialog(parent) {
  setWindowTitle("Genealogical relationship from facial configuration");
  setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
  frOptions = new QGroupBox("Options");
  chkOutTree = new QCheckBox("Output tree");
  chkOutMat = new QCheckBox("Output pairwise matched matrix (may take much space if you have many people)");
  chkHasColID = new QCheckBox("Label in first row");
  chkHasRowID = new QCheckBox("Label in first column");
  chkCommaDelimited = new QCheckBox("Comma-delimited");
  for (QCheckBox *c : {chkOutTree, chkOutMat, chkHasColID, chkHasRowID})
    c->setChecked(true);
  opt2D = new QRadioButton("2D data (x, y)");
  opt3D = new QRadioButton("3D data (x, y, z)");
  opt2D->setChecked(true);
  auto *grid = new QGridLayout(frOptions);
  grid->addWidget(chkOutTree, 0, 0, 1, 2);
  grid->addWidget(chkOutMat, 1, 0, 1, 2);
  grid->addWidget(chkHasColID, 2, 0);
  grid->addWidget(chkHasRowID, 2, 1);
  grid->addWidget(chkCommaDelimited, 3, 0);
  grid->addWidget(opt2D, 4, 0);
  grid->addWidget(opt3D, 4, 1);
  lblInfo = new QLabel;
  lblInfo->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  cmdRun = new QPushButton("Run");
  cmdCancel = new QPushButton("Cancel");
  auto *buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cmdRun);
  buttons->addWidget(cmdCancel);
  auto *outer = new QVBoxLayout(this);
  outer->addWidget(frOptions);
  outer->addWidget(lblInfo);
  outer->addLayout(buttons);
  layout()->setSizeConstraint(QLayout::SetFixedSize);

  for (QCheckBox *c : {chkCommaDelimited, chkHasColID, chkHasRowID})
    connect(c, &QCheckBox::toggled, this, [this] { ShowDataLayout(); });
  for (QRadioButton *o : {opt2D, opt3D})
    connect(o, &QRadioButton::toggled, this, [this] { ShowDataLayout(); });
  connect(cmdRun, &QPushButton::clicked, this, [this] { cmdRun_Click(); });
  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
  ShowDataLayout();
}

FaceTool::FaceOptions frmFaceTool::Read() const {
  FaceTool::FaceOptions o;
  o.bOutMatrix = chkOutMat->isChecked();
  o.bOutTree = chkOutTree->isChecked();
  o.bIs2D = opt2D->isChecked();
  o.bHasRowID = chkHasRowID->isChecked();
  o.bHasColID = chkHasColID->isChecked();
  o.bCommaDelimited = chkCommaDelimited->isChecked();
  return o;
}

void frmFaceTool::ShowDataLayout() {
  const FaceTool::FaceOptions o = Read();
  QString s = QString::fromStdString(FaceTool::ShowDataLayout(o.bCommaDelimited, o.bIs2D, o.bHasColID, o.bHasRowID));
  s.replace("\r\n", "\n");
  lblInfo->setText(s);
}

void frmFaceTool::cmdRun_Click() {
  opt = Read();
  if (Ui::MsgBox("The required data format should be similar to what is shown on the dialog box. Is this correct?",
                 Ui::vbYesNo | Ui::vbQuestion) != Ui::vbYes)
    return;
  bDone_ = true;
  accept();
}
