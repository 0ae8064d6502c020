#include "genbank/ui/frmTrimLOCUS.h"

#include "platform/Ui.h"
#include "util/FileUtil.h"
#include "util/mORVAK.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

bool frmTrimLOCUS::GetParamTrimLOCUS(std::uint8_t &DEF1ORG2, std::string &sFileGB, std::string &sSearch,
                                     bool &bKeep) {
  frmTrimLOCUS dlg;
  if (dlg.exec() != QDialog::Accepted) return false;
  DEF1ORG2 = dlg.optDEF->isChecked() ? 1 : 2;
  sFileGB = dlg.txtFileGB->text().toStdString();
  sSearch = dlg.txtSearch->text().toStdString();
  bKeep = dlg.optKeep->isChecked();
  return true;
}

frmTrimLOCUS::frmTrimLOCUS(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint) {
  setWindowTitle("Trim LOCUS in a multi-LOCUS file");
  setObjectName("frmTrimLOCUS");
  setModal(true);
  auto *top = new QVBoxLayout(this);
  auto *grid = new QGridLayout;
  grid->addWidget(new QLabel("Input GenBank file:", this), 0, 0);
  txtFileGB = new QLineEdit(this);
  txtFileGB->setObjectName("txtFileGB");
  txtFileGB->setMinimumWidth(320);
  grid->addWidget(txtFileGB, 0, 1);
  cmdBrowse = new QPushButton("Browse", this);
  grid->addWidget(cmdBrowse, 0, 2);
  optDEF = new QRadioButton("Search upto DEFINITION", this);
  Option2 = new QRadioButton("Search upto ORGANISM", this);
  optDEF->setChecked(true);
  auto *searchGroup = new QButtonGroup(this); // apart from Delete and Keep, in a frame within
  searchGroup->addButton(optDEF);
  searchGroup->addButton(Option2);
  grid->addWidget(optDEF, 1, 1);
  grid->addWidget(Option2, 2, 1);
  grid->addWidget(new QLabel("Search string", this), 3, 0);
  txtSearch = new QLineEdit(this);
  txtSearch->setObjectName("txtSearch");
  grid->addWidget(txtSearch, 3, 1);
  top->addLayout(grid);
  auto *fr = new QGroupBox(this);
  fr->setObjectName("frDelOrKeep");
  auto *frl = new QHBoxLayout(fr);
  optDelete = new QRadioButton("Delete", fr);
  optKeep = new QRadioButton("Keep", fr);
  optKeep->setChecked(true);
  frl->addWidget(optDelete);
  frl->addWidget(optKeep);
  top->addWidget(fr);
  auto *buttons = new QHBoxLayout;
  buttons->addStretch();
  cmdHelp = new QPushButton("Help", this);
  cmdOK = new QPushButton("OK", this);
  cmdOK->setDefault(true);
  buttons->addWidget(cmdHelp);
  buttons->addWidget(cmdOK);
  top->addLayout(buttons);
  top->setSizeConstraint(QLayout::SetFixedSize);

  connect(cmdBrowse, &QPushButton::clicked, this, [this] {
    const std::string p = FileUtil::GetFileNameDlg("Open multi-LOCUS GenBank file", "GB,GBK,GBFF", 1,
                                                   mORVAK::objIni().GetDefaultOpenDir(), "");
    txtFileGB->setText(QString::fromStdString(p));
  });
  connect(cmdHelp, &QPushButton::clicked, this, [] {
    Ui::MsgBox("This function takes a multi-LOCUS GenBank file as input and delete or keep LOCUSes that contain the "
               "specified string in DEFINITION or ORGANISM.The output file will be saved to "
               "InputFileName_Trimmed.gb.",
               Ui::vbInformation, "Help");
  });
  connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
}

void frmTrimLOCUS::cmdOK_Click() {
  if (!FileUtil::FileExists(txtFileGB->text().toStdString())) {
    Ui::MsgBox("Input file does not exist", Ui::vbInformation);
    txtFileGB->setFocus();
    return;
  }
  accept();
}
