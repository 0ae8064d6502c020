// The statistics window's lists, options and Run button.
#include "stats/ui/frmStats.h"

#include "alignment/ui/AlignProgress.h"
#include "platform/Ui.h"
#include "platform/qt/QtProgress.h"
#include "stats/StatProcNLIN.h"
#include "stats/StatsText.h"
#include "util/FileUtil.h"
#include "util/StrUtil.h"
#include "util/ui/NumberBox.h"
#include "util/mORVAK.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QProgressDialog>
#include <QProgressBar>
#include <QRadioButton>
#include <QTextEdit>

#include <cmath>
#include <filesystem>

namespace {

constexpr std::int64_t kMaxShown = 10LL * 1024 * 1024;
constexpr const char *kLetters[] = {"A", "B", "C", "D", "E", "F"};

std::string Text(const QLineEdit *e) { return e->text().toStdString(); }

// A box Run has checked (cmdRun_Click) read exactly; a box of another
// method keeps its leading number, as it was always read.
double Exact(const std::string &sText) {
  double d = 0;
  if (StrUtil::ReadNumber(sText, d) && std::fabs(d) <= 2147483647.0)
    return d;
  const double v = StatsText::BoxNumber(sText);
  return std::fabs(v) <= 2147483647.0 ? v : 0;
}

} // namespace

void frmStats::Form_Load() {
  if (bLoaded_)
    return;
  cboMajor->clear();
  for (int i = 0; i < StatsProc::kNumCategories; ++i)
    cboMajor->addItem(QString::fromLatin1(StatsProc::CategoryName(i)));
  cboMajor->setCurrentIndex(StatsProc::kRegression);
  cboMajor_Click();
  bLoaded_ = true;
}

void frmStats::HideOptionFrames() {
  for (QGroupBox *f : {frStepwiseP, frNLIN, frLoess, frPCA})
    f->setVisible(false);
}

void frmStats::ShowLayout(const std::string &sText) {
  QString q = QString::fromStdString(sText);
  q.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  RichTextBox1->setPlainText(q);
}

void frmStats::cboMajor_Click() {
  cboMinor->clear();
  for (const std::string &m : StatsProc::MethodNames(cboMajor->currentIndex()))
    cboMinor->addItem(QString::fromStdString(m));
  cboMinor->setCurrentIndex(0);
  cboMinor_Click();
}

void frmStats::cboMinor_Click() {
  HideOptionFrames();
  const int iMajor = cboMajor->currentIndex(), iMinor = cboMinor->currentIndex();
  const std::string sLayout = StatsProc::LayoutHelp(iMajor, iMinor);
  if (!sLayout.empty())
    ShowLayout(sLayout);
  if (iMajor == StatsProc::kRegression) {
    if (iMinor == 3)
      frStepwiseP->setVisible(true);
    else if (iMinor == 5)
      frLoess->setVisible(true);
    else if (iMinor == 4) {
      frNLIN->setVisible(true);
      cboFunction->clear();
      for (int k = 0; k < StatProcNLIN::kNumModels; ++k)
        cboFunction->addItem(QString::fromLatin1(StatProcNLIN::ModelName(k)));
      cboFunction->setCurrentIndex(6);
      cboFunction_Click();
    }
  } else if (iMajor == StatsProc::kMultiExplore && iMinor == 0) {
    frPCA->setVisible(true);
  }
  txtCatVarInd->setEnabled(iMajor == StatsProc::kANOVA && iMinor == 0);
}

void frmStats::cboFunction_Click() {
  const int n = StatProcNLIN::ModelParamCount(cboFunction->currentIndex());
  dInitParam.assign(static_cast<std::size_t>(n), 0.0);
  cboInitialVal->clear();
  for (int i = 0; i < n; ++i)
    cboInitialVal->addItem(kLetters[i]);
  cboInitialVal->setCurrentIndex(0);
  cboInitialVal_Click();
}

void frmStats::cboInitialVal_Click() {
  const int i = cboInitialVal->currentIndex();
  if (i >= 0 && static_cast<std::size_t>(i) < dInitParam.size())
    txtInitialVal->setText(QString::fromStdString(StrUtil::FormatGeneral(dInitParam[i])));
}

void frmStats::cmdSet_Click() {
  double v = 0;
  const int i = cboInitialVal->currentIndex();
  if (!StrUtil::ReadNumber(Text(txtInitialVal), v)) {
    Ui::MsgBox("The initial value should be a number", Ui::vbOKOnly, "");
    txtInitialVal->setFocus();
    return;
  }
  if (i >= 0 && static_cast<std::size_t>(i) < dInitParam.size())
    dInitParam[i] = v;
}

void frmStats::cmdBrowse_Click() {
  const std::string sPath =
      FileUtil::GetFileNameDlg("Open data file", "txt,dat", 1, mORVAK::objIni().GetDefaultOpenDir(), "");
  if (sPath.empty())
    return;
  std::error_code ec;
  const auto size = std::filesystem::file_size(sPath, ec);
  if (!ec && static_cast<std::int64_t>(size) > kMaxShown)
    ShowLayout("The file is large (" + std::to_string(size) + " bytes). Only the first 10 MB is displayed.\r\n\r\n" +
               FileUtil::ReadFilePart(sPath, 1, kMaxShown));
  txtDataFile->setText(QString::fromStdString(sPath));
}

void frmStats::cmdHelpDVInd_Click() { Ui::MsgBox(StatsProc::DVIndexHelp(), Ui::vbOKOnly, "Help"); }

StatsProc::StatsSettings frmStats::Settings() const {
  StatsProc::StatsSettings s;
  s.iMajor = cboMajor->currentIndex();
  s.iMinor = cboMinor->currentIndex();
  s.delim = optTab->isChecked() ? StatsTable::Delim::Tab
                                : (optComma->isChecked() ? StatsTable::Delim::Comma : StatsTable::Delim::Space);
  s.bRowHeader = chkRowHeader->isChecked();
  s.bColHeader = chkColHeader->isChecked();
  s.bVarInCol = chkVarInCol->isChecked();
  s.bFreq = chkFreq->isChecked();
  s.sDVInd = Text(txtDVInd);
  s.sCatVarInd = Text(txtCatVarInd);
  s.dInP = Exact(Text(txtInP));
  s.dOutP = Exact(Text(txtOutP));
  s.bLinear = optLinear->isChecked();
  s.F = Exact(Text(txtF));
  s.NumStep = static_cast<std::int32_t>(Exact(Text(txtNumStep)));
  s.iModel = cboFunction->currentIndex();
  s.dInitParam = dInitParam;
  s.bCorr = chkCorr->isChecked();
  s.NumPC = static_cast<std::int32_t>(Exact(Text(txtNumPC)));
  return s;
}

void frmStats::cmdRun_Click() {
  // The number boxes the chosen method shows hold one number in their
  // range, taken exactly: "0.2abc" is no 0.2, "abc" no 0 and 1e9 robustness
  // steps no run that never ends; a refusal names the range and the window
  // stays open.
  struct Box {
    QLineEdit *box;
    const char *sWhat;
    double dMin, dMax;
    bool bWhole;
  };
  for (const Box &b : {Box{txtInP, "The p-value to enter", 0, 1, false},
                       Box{txtOutP, "The p-value to leave", 0, 1, false},
                       Box{txtF, "The smoothing factor F", 0.01, 0.99, false},
                       Box{txtNumStep, "The number of robustness steps", 0, 1000000, true},
                       Box{txtNumPC, "The number of principal components", 1, 2147483647.0, true}}) {
    if (!b.box->isVisibleTo(this))
      continue;
    double d = 0;
    std::int32_t n = 0;
    if (b.bWhole ? !NumberBox::ReadWhole(b.box, b.sWhat, static_cast<std::int32_t>(b.dMin),
                                         static_cast<std::int32_t>(b.dMax), n)
                 : !NumberBox::ReadReal(b.box, b.sWhat, b.dMin, b.dMax, d))
      return;
  }
  ErrHandler::Trap trap;
  StatsProc::StatsSettings s;
  std::string sData;
  if (!trap.Step([&] {
        s = Settings();
        const std::string sFile = Text(txtDataFile);
        sData = FileUtil::FileExists(sFile) ? FileUtil::GetFileText(StatsText::Trim(sFile))
                                            : RichTextBox1->toPlainText().toStdString();
        StrUtil::GetLineBreak(sData);
      }))
    return;
  const std::string sProblem = StatsProc::DelimiterProblem(s, sData);
  if (!sProblem.empty()) {
    Ui::MsgBox(sProblem, Ui::vbInformation);
    (s.delim == StatsTable::Delim::Tab ? optTab : (s.delim == StatsTable::Delim::Comma ? optComma : optSpace))->setFocus();
    return;
  }
  // A run that fails gives the display and the file box back as they were,
  // so that data typed or pasted are not lost with the report.
  const QString sShown = RichTextBox1->toPlainText(), sFileBox = txtDataFile->text();
  RichTextBox1->clear();
  std::string sReport;
  bool bDone = false;
  trap.Step([&] {
    // The PCA and the clustering of a wide table, and many robustness
    // passes of LOWESS, take long steps: a small window with Cancel beside
    // the window's own bar, shown as the work starts. A cancelled run
    // leaves no report, no tree and no graph.
    const bool bPCA = s.iMajor == StatsProc::kMultiExplore && s.iMinor == 0;
    const bool bCluster = s.iMajor == StatsProc::kMultiExplore && s.iMinor == 2;
    const bool bLowess = s.iMajor == StatsProc::kRegression && s.iMinor == 5 && s.bLinear;
    if (bPCA || bCluster || bLowess) {
      AlignProgress steps(bPCA       ? "Computing the principal components ......"
                          : bCluster ? "Clustering the variables ......"
                                     : "Smoothing (robustness passes) ......",
                          progress_.get(), bPCA ? "PCA" : bCluster ? "Cluster analysis" : "LOWESS");
      steps.SetRange(0, 1000);
      if (QProgressDialog *d = steps.Window())
        d->setMinimumDuration(0);
      bDone = StatsProc::RunMethod(s, sData, sReport, &steps);
    } else {
      bDone = StatsProc::RunMethod(s, sData, sReport, progress_.get());
    }
  });
  ProgressBar1->setRange(0, 1);
  ProgressBar1->setValue(0);
  if (!bDone) {
    RichTextBox1->setPlainText(sShown);
    txtDataFile->setText(sFileBox);
    return;
  }
  ShowLayout(sReport);
  // A nonlinear fit leaves its values as the next run's start.
  if (s.iMajor == StatsProc::kRegression && s.iMinor == 4 && s.dInitParam.size() == dInitParam.size()) {
    dInitParam = s.dInitParam;
    cboInitialVal_Click();
  }
}
