#include "stats/ui/frmGetXY.h"

#include "platform/Ui.h"
#include "platform/qt/Twips.h"
#include "stats/StatsText.h"
#include "util/FileUtil.h"
#include "util/NumberField.h"
#include "util/StrUtil.h"
#include "util/ui/NumberBox.h"
#include "util/mORVAK.h"

#include <limits>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>
#include <filesystem>

using Twips::Px;

std::string frmGetXY::HelpText() {
  return "This function is to get Y and X variables from a file to do bivariate analysis (e.g., regression, "
         "correlation, etc.)\r\n\r\nFile should contain at least two tab-delimited columns for X and Y variables. You "
         "specify which column is Y and\r\nwhich is X. The first row is taken as column headings.\r\n\r\nIf X and Y "
         "are at 2nd and 5th columns in the file, specify 2 and 5 respectively.";
}

namespace {
// The sample data file the program ships in its examples folder.
std::string SampleFile() {
  const std::string sDir = mORVAK::ProgramFolder();
  return sDir.empty() ? "LowessSample.txt" : (std::filesystem::path(sDir) / "examples" / "LowessSample.txt").string();
}
} // namespace

frmGetXY::frmGetXY(std::int32_t Plain0Lowess1, QWidget *parent) : QDialog(parent), iMode_(Plain0Lowess1) {
  setWindowTitle("Get X and Y");
  setObjectName("frmGetXY");
  auto *lay = new QVBoxLayout(this);
  QString sHelp = QString::fromStdString(HelpText());
  sHelp.replace("\r\n", "\n");
  lblHelp = new QLabel(sHelp, this);
  lblHelp->setWordWrap(true);
  lay->addWidget(lblHelp);

  auto *grid = new QGridLayout;
  txtFile = new QLineEdit(QString::fromStdString(SampleFile()), this);
  cmdBrowseFile = new QPushButton("Browse", this);
  grid->addWidget(new QLabel("File: ", this), 0, 0);
  grid->addWidget(txtFile, 0, 1);
  grid->addWidget(cmdBrowseFile, 0, 2);
  txtYInd = new QLineEdit("3", this);
  txtXInd = new QLineEdit("2", this);
  txtXInd->setToolTip("If two X's, enter two numbers for two columns separated by a comma, e.g., 1, 2.");
  grid->addWidget(new QLabel("Y at column: ", this), 1, 0);
  grid->addWidget(txtYInd, 1, 1);
  grid->addWidget(new QLabel("X at column: ", this), 2, 0);
  grid->addWidget(txtXInd, 2, 1);
  lay->addLayout(grid);

  frLowess = new QGroupBox(this);
  auto *lg = new QGridLayout(frLowess);
  auto *lblF = new QLabel("Smoothing (F): ", frLowess);
  lblF->setToolTip("The fraction of points used to compute each fitted value. Use a small value, e.g., 0.1 to "
                   "increase speed.");
  txtF = new QLineEdit("0.25", frLowess);
  txtF->setToolTip("F is the fraction of points used to compute each fitted value. Should be between 0.1 and 0.9. "
                   "Use a small value to increase speed.");
  auto *lblN = new QLabel("Num. step:", frLowess);
  lblN->setToolTip("The number of iterations in the robust fit; if 0, the nonrobust fit is returned. 2 should be good");
  txtNumStep = new QLineEdit("2", frLowess);
  txtNumStep->setToolTip("The number of iterations in the robust fit. Should be between 0 and 5 (0 for nonrobust fit).");
  optLinear = new QRadioButton("Local linear regression", frLowess);
  Option2 = new QRadioButton("Local quadratic regression", frLowess);
  optLinear->setChecked(true);
  lg->addWidget(lblF, 0, 0);
  lg->addWidget(txtF, 0, 1);
  lg->addWidget(lblN, 1, 0);
  lg->addWidget(txtNumStep, 1, 1);
  lg->addWidget(optLinear, 2, 0);
  lg->addWidget(Option2, 2, 1);
  lay->addWidget(frLowess);
  frLowess->setVisible(iMode_ == 1);

  auto *buttons = new QHBoxLayout;
  cmdRun = new QPushButton("Run", this);
  cmdCancel = new QPushButton("Cancel", this);
  cmdRun->setDefault(true);
  buttons->addStretch(1);
  buttons->addWidget(cmdRun);
  buttons->addWidget(cmdCancel);
  lay->addLayout(buttons);
  setMinimumWidth(Px(7000));

  connect(cmdBrowseFile, &QPushButton::clicked, this, [this] { cmdBrowseFile_Click(); });
  connect(cmdRun, &QPushButton::clicked, this, [this] { cmdRun_Click(); });
  connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
}

// A cancelled choice leaves the box as it was.
void frmGetXY::cmdBrowseFile_Click() {
  const std::string sPath = FileUtil::GetFileNameDlg("Open file", "txt,out", 1, QDir::currentPath().toStdString(), "");
  if (!sPath.empty())
    txtFile->setText(QString::fromStdString(sPath));
}

void frmGetXY::cmdRun_Click() {
  const std::string sFile = StatsText::Trim(txtFile->text().toStdString());
  // Column numbers exactly as typed: "1, 2" is no column 1, "2.5" no
  // column 2; a refusal names the range and the window stays open.
  std::int32_t x = 0, y = 0;
  if (!NumberBox::ReadWhole(txtXInd, "The column of X", std::int32_t{1}, std::numeric_limits<std::int32_t>::max(), x) ||
      !NumberBox::ReadWhole(txtYInd, "The column of Y", std::int32_t{1}, std::numeric_limits<std::int32_t>::max(), y))
    return;
  if (iMode_ == 1) {
    double F = 0;
    if (!StrUtil::ReadNumber(txtF->text().toStdString(), F) || F < 0.01 || F > 0.99) {
      Ui::MsgBox("Smoothing factor F should be between 0.01 and 0.99.", Ui::vbExclamation);
      return;
    }
    // Whole steps taken exactly: 2.5 is no 2, 1e9 not cut to 1000000.
    std::int32_t lStep = 0;
    if (const std::string sWhy =
            NumberField::ReadWhole(txtNumStep->text().toStdString(), "'Num. step'", 0, 1000000, lStep);
        !sWhy.empty()) {
      Ui::MsgBox("'Num. step' should be equal or greater than 0. " + sWhy, Ui::vbExclamation);
      txtNumStep->setFocus();
      txtNumStep->selectAll();
      return;
    }
    if (lStep == 0 && Ui::MsgBox("If 'Num. step' = 0 then nonrobust result will be returned. Proceed?",
                                 Ui::vbYesNo + Ui::vbQuestion) != Ui::vbYes)
      return;
    dF_ = F;
    lNumStep_ = lStep;
    bLinear_ = optLinear->isChecked();
  }
  sFile_ = sFile;
  lXInd_ = x;
  lYInd_ = y;
  bDone_ = true;
  accept();
}

void frmGetXY::cmdCancel_Click() {
  bDone_ = false;
  reject();
}

bool frmGetXY::GetParam(std::string &sFile, std::int32_t &XInd, std::int32_t &YInd, std::int32_t Plain0Lowess1,
                        double &F, std::int32_t &NumStep, bool &bLinear) {
  frmGetXY w(Plain0Lowess1);
  w.exec();
  if (!w.Done())
    return false;
  sFile = w.sFile_;
  XInd = w.lXInd_;
  YInd = w.lYInd_;
  if (Plain0Lowess1 == 1) {
    F = w.dF_;
    NumStep = w.lNumStep_;
    bLinear = w.bLinear_;
  }
  return true;
}
