#include "likelihood/ui/frmMLRunBase.h"

#include "likelihood/PhylipRun.h"
#include "platform/Ui.h"

#include <QApplication>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

frmMLRunBase::frmMLRunBase(QWidget *parent) : QDialog(parent) {}

QGroupBox *frmMLRunBase::MakeRatioBox() {
  frSVratio = new QGroupBox("Transition/transversion ratio");
  auto *tl = new QHBoxLayout(frSVratio);
  optEstimateT = new QRadioButton("Estimate");
  optUserT = new QRadioButton("Specify");
  optEstimateT->setChecked(true);
  txtT = new QLineEdit("2");
  tl->addWidget(optEstimateT);
  tl->addWidget(optUserT);
  tl->addWidget(txtT);
  return frSVratio;
}

QGroupBox *frmMLRunBase::MakeRateBox(const char *sNumCat) {
  auto *frRate = new QGroupBox("Rate over sites");
  auto *rl = new QVBoxLayout(frRate);
  auto *rr = new QHBoxLayout;
  optConstantRate = new QRadioButton("Constant");
  optGamma = new QRadioButton("Gamma");
  optConstantRate->setChecked(true);
  // One group of its own: the alpha options below sit inside this frame,
  // and Qt's automatic exclusivity counts the options of frames within.
  auto *rateGroup = new QButtonGroup(frRate);
  rateGroup->addButton(optConstantRate);
  rateGroup->addButton(optGamma);
  rr->addWidget(optConstantRate);
  rr->addWidget(optGamma);
  rl->addLayout(rr);
  frAlpha = new QGroupBox("Alpha parameter");
  auto *al = new QGridLayout(frAlpha);
  optEstimateAlpha = new QRadioButton("Estimate");
  optUserAlpha = new QRadioButton("Specify");
  optEstimateAlpha->setChecked(true);
  txtAlpha = new QLineEdit("0.5");
  txtNumCat = new QLineEdit(sNumCat);
  al->addWidget(optEstimateAlpha, 0, 0);
  al->addWidget(optUserAlpha, 0, 1);
  al->addWidget(txtAlpha, 0, 2);
  al->addWidget(new QLabel("Number of categories:"), 1, 0, 1, 2);
  al->addWidget(txtNumCat, 1, 2);
  rl->addWidget(frAlpha);
  return frRate;
}

void frmMLRunBase::MakeTreeChoice() {
  optBestTree = new QRadioButton("Search for best tree");
  optUserTree = new QRadioButton("User tree");
  optBestTree->setChecked(true);
  txtIntree_ = new QLineEdit;
  txtIntree_->setReadOnly(true);
}

void frmMLRunBase::AddScreen(QBoxLayout *column) {
  txtScreen = new QPlainTextEdit;
  txtScreen->setReadOnly(true);
  txtScreen->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  txtScreen->setMinimumWidth(480);
  column->addWidget(txtScreen, 1);
}

void frmMLRunBase::AddOkCancel(QBoxLayout *column) {
  auto *bl = new QHBoxLayout;
  bl->addStretch();
  cmdOK = new QPushButton("OK");
  cmdCancel = new QPushButton("Cancel");
  bl->addWidget(cmdOK);
  bl->addWidget(cmdCancel);
  column->addLayout(bl);
  connect(cmdCancel, &QPushButton::clicked, this, [this] { reject(); });
}

void AppendToConsole(QPlainTextEdit *screen, std::string_view s) {
  if (s.empty()) return;
  screen->moveCursor(QTextCursor::End);
  screen->insertPlainText(QString::fromUtf8(s.data(), static_cast<int>(s.size())));
  screen->verticalScrollBar()->setValue(screen->verticalScrollBar()->maximum());
  QApplication::processEvents();
}

void frmMLRunBase::AppendScreen(std::string_view s) { AppendToConsole(txtScreen, s); }

std::string frmMLRunBase::ChooseUserTreeFile(const std::string &sInitDir) {
  Ui::FileDialogRequest req;
  req.bOpen = true;
  req.sTitle = "Open user tree file";
  req.sFilter = "Tree files (*.dnd *.nhm *.tree *.tre *.txt)|*.dnd;*.nhm;*.tree;*.tre;*.txt|All files (*)|*|";
  req.sInitDir = sInitDir;
  auto res = Ui::FileDialog(req);
  if (res.bCancelled || res.sFileName.empty()) {
    if (sUserTree_.empty()) optBestTree->setChecked(true);
    return {};
  }
  txtIntree_->setText(QString::fromStdString(res.sFileName));
  if (Ui::MsgBox("Are species names in the tree file the same as those in the sequence file.",
                 Ui::vbYesNo + Ui::vbQuestion, "ORVAK") == Ui::vbNo) {
    Ui::MsgBox("The species names in the tree file and the sequence file have to be the same. ORVAK has switched "
               "the selection back to 'Search best tree'.",
               Ui::vbInformation, "ORVAK");
    optBestTree->setChecked(true);
    txtIntree_->clear();
    return {};
  }
  return res.sFileName;
}

void frmMLRunBase::SetUserTrees(std::vector<std::string> trees) {
  sUserTree_ = std::move(trees);
  lblIntreeInfo->setText(QString::fromStdString(PhylipRun::IntreeInfo(sUserTree_.size())));
}

void frmMLRunBase::BeginRun() {
  bRunning_ = true;
  bCancel_ = false;
  cmdOK->setEnabled(false);
  QApplication::setOverrideCursor(Qt::WaitCursor);
}

void frmMLRunBase::EndRun() {
  QApplication::restoreOverrideCursor();
  bRunning_ = false;
  cmdOK->setEnabled(true);
}

void frmMLRunBase::reject() {
  if (bRunning_) { // Cancel during a run stops the program
    bCancel_ = true;
    return;
  }
  QDialog::reject();
}
