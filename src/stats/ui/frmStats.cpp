// The statistics window: its controls, their arrangement and its lifetime.
#include "stats/ui/frmStats.h"

#include "platform/qt/QtProgress.h"
#include "platform/qt/Twips.h"
#include "util/ErrHandler.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSplitter>
#include <QStatusBar>
#include <QTextEdit>
#include <QVBoxLayout>

using Twips::Px;

namespace {

QPointer<frmStats> g_stats;
frmStats::TextTools g_tools;

QLineEdit *Box(QWidget *parent, const char *sName, const char *sText, int iWidthTwips) {
  auto *e = new QLineEdit(QString::fromLatin1(sText), parent);
  e->setObjectName(sName);
  e->setMaximumWidth(Px(iWidthTwips));
  return e;
}

QLabel *Label(QWidget *parent, const char *sText, const char *sTip = nullptr) {
  auto *l = new QLabel(QString::fromLatin1(sText), parent);
  if (sTip)
    l->setToolTip(QString::fromLatin1(sTip));
  return l;
}

constexpr const char *kTipF =
    "F is the fraction of points used to compute each fitted value. Should be between 0.1 and 0.9. Use a small "
    "value to increase speed.";
constexpr const char *kTipNumStep =
    "The number of iterations in the robust fit. Should be between 0 and 5 (0 for nonrobust fit).";
constexpr const char *kTipLblF =
    "The fraction of points used to compute each fitted value. Use a small value, e.g., 0.1 to increase speed.";
constexpr const char *kTipLblNStep =
    "The number of iterations in the robust fit; if 0, the nonrobust fit is returned. 2 should be good";

} // namespace

void frmStats::SetTextTools(TextTools tools) { g_tools = std::move(tools); }
const frmStats::TextTools &frmStats::Tools() { return g_tools; }

frmStats *frmStats::ShowStats(QWidget *parent) {
  if (!g_stats) {
    g_stats = new frmStats(parent);
    g_stats->Trap([] { g_stats->Form_Load(); });
  }
  g_stats->show();
  g_stats->raise();
  g_stats->activateWindow();
  return g_stats;
}

frmStats *frmStats::Instance() { return g_stats; }

frmStats::frmStats(QWidget *parent) : QMainWindow(parent, Qt::Window) {
  setAttribute(Qt::WA_DeleteOnClose);
  setObjectName("frmStats");
  setWindowTitle("ORVAK stats");
  BuildControls();
  BuildMenus();
  resize(Px(7095) + Px(6000), Px(8400));
}

frmStats::~frmStats() = default;

void frmStats::Trap(const std::function<void()> &fn) {
  ErrHandler::Trap trap;
  trap.Step(fn);
}

void frmStats::BuildControls() {
  auto *frProc = new QWidget;
  auto *left = new QVBoxLayout(frProc);

  auto *frAnalysis = new QGroupBox("Analysis options", frProc);
  auto *la = new QGridLayout(frAnalysis);
  cboMajor = new QComboBox(frAnalysis);
  cboMajor->setObjectName("cboMajor");
  cboMinor = new QComboBox(frAnalysis);
  cboMinor->setObjectName("cboMinor");
  la->addWidget(Label(frAnalysis, "Choose statistical methods"), 0, 0);
  la->addWidget(cboMajor, 0, 1);
  la->addWidget(Label(frAnalysis, "Choose statistical protocol"), 1, 0);
  la->addWidget(cboMinor, 1, 1);
  left->addWidget(frAnalysis);

  auto *frData = new QGroupBox("Data file and layout", frProc);
  auto *ld = new QGridLayout(frData);
  txtDataFile = new QLineEdit(frData);
  txtDataFile->setObjectName("txtDataFile");
  cmdBrowse = new QPushButton("Browse", frData);
  ld->addWidget(Label(frData, "Data in file:"), 0, 0);
  ld->addWidget(txtDataFile, 0, 1, 1, 2);
  ld->addWidget(cmdBrowse, 0, 3);
  auto *frDelimiter = new QGroupBox("Delimited by", frData);
  auto *lde = new QHBoxLayout(frDelimiter);
  optTab = new QRadioButton("Tab", frDelimiter);
  optComma = new QRadioButton("Comma", frDelimiter);
  optSpace = new QRadioButton("Space", frDelimiter);
  optTab->setChecked(true);
  lde->addWidget(optTab);
  lde->addWidget(optComma);
  lde->addWidget(optSpace);
  ld->addWidget(frDelimiter, 1, 0, 1, 2);
  chkVarInCol = new QCheckBox("Variables in columns", frData);
  chkVarInCol->setChecked(true);
  chkColHeader = new QCheckBox("With column labels", frData);
  chkColHeader->setChecked(true);
  chkRowHeader = new QCheckBox("With row labels", frData);
  ld->addWidget(chkVarInCol, 1, 2, 1, 2);
  ld->addWidget(chkColHeader, 2, 0, 1, 2);
  ld->addWidget(chkRowHeader, 2, 2, 1, 2);
  txtDVInd = Box(frData, "txtDVInd", "1-3", 900);
  cmdHelpDVInd = new QPushButton("?", frData);
  cmdHelpDVInd->setMaximumWidth(Px(500));
  ld->addWidget(Label(frData, "Indices of DV:"), 3, 0);
  ld->addWidget(txtDVInd, 3, 1);
  ld->addWidget(cmdHelpDVInd, 3, 2, Qt::AlignLeft);
  chkFreq = new QCheckBox("Last column is frequency count", frData);
  ld->addWidget(chkFreq, 4, 0, 1, 4);
  // The one-way ANOVA reads the column of group labels here when its
  // values are one column (one index of DV); the box is enabled for it.
  txtCatVarInd = Box(frData, "txtCatVarInd", "1-3", 900);
  txtCatVarInd->setEnabled(false);
  ld->addWidget(Label(frData, "Categorical var. at column:"), 5, 0);
  ld->addWidget(txtCatVarInd, 5, 1);
  left->addWidget(frData);

  frStepwiseP = new QGroupBox(frProc);
  auto *ls = new QHBoxLayout(frStepwiseP);
  txtInP = Box(frStepwiseP, "txtInP", "0.20", 900);
  txtOutP = Box(frStepwiseP, "txtOutP", "0.25", 900);
  ls->addWidget(Label(frStepwiseP, "Inclusion P"));
  ls->addWidget(txtInP);
  ls->addWidget(Label(frStepwiseP, "Exclusion P"));
  ls->addWidget(txtOutP);
  left->addWidget(frStepwiseP);

  frLoess = new QGroupBox("Loess options", frProc);
  auto *ll = new QGridLayout(frLoess);
  optLinear = new QRadioButton("Local linear regression", frLoess);
  Option2 = new QRadioButton("Local quadratic regression", frLoess);
  optLinear->setChecked(true);
  txtF = Box(frLoess, "txtF", "0.25", 900);
  txtF->setToolTip(kTipF);
  txtNumStep = Box(frLoess, "txtNumStep", "2", 900);
  txtNumStep->setToolTip(kTipNumStep);
  ll->addWidget(optLinear, 0, 0, 1, 2);
  ll->addWidget(Option2, 0, 2, 1, 2);
  ll->addWidget(Label(frLoess, "Smoothing (F): ", kTipLblF), 1, 0);
  ll->addWidget(txtF, 1, 1);
  ll->addWidget(Label(frLoess, "Num. step:", kTipLblNStep), 1, 2);
  ll->addWidget(txtNumStep, 1, 3);
  left->addWidget(frLoess);

  frNLIN = new QGroupBox("Nonlinear regression options", frProc);
  auto *ln = new QGridLayout(frNLIN);
  cboFunction = new QComboBox(frNLIN);
  cboFunction->setObjectName("cboFunction");
  cboInitialVal = new QComboBox(frNLIN);
  cboInitialVal->setObjectName("cboInitialVal");
  txtInitialVal = Box(frNLIN, "txtInitialVal", "1", 1200);
  cmdSet = new QPushButton("Set", frNLIN);
  ln->addWidget(Label(frNLIN, "Choose model function to fit"), 0, 0);
  ln->addWidget(cboFunction, 0, 1, 1, 3);
  ln->addWidget(Label(frNLIN, "Set initial parameter value"), 1, 0);
  ln->addWidget(cboInitialVal, 1, 1);
  ln->addWidget(txtInitialVal, 1, 2);
  ln->addWidget(cmdSet, 1, 3);
  left->addWidget(frNLIN);

  frPCA = new QGroupBox("PCA options", frProc);
  auto *lp = new QHBoxLayout(frPCA);
  chkCorr = new QCheckBox("Use correlation matrix", frPCA);
  chkCorr->setChecked(true);
  txtNumPC = Box(frPCA, "txtNumPC", "3", 900);
  lp->addWidget(chkCorr);
  lp->addWidget(Label(frPCA, "Number of PC:"));
  lp->addWidget(txtNumPC);
  left->addWidget(frPCA);

  cmdRun = new QPushButton("Run", frProc);
  cmdRun->setObjectName("cmdRun");
  left->addWidget(cmdRun);
  left->addStretch(1);

  auto *scroll = new QScrollArea;
  scroll->setWidget(frProc);
  scroll->setWidgetResizable(true);
  scroll->setMinimumWidth(Px(7095));

  RichTextBox1 = g_tools.MakeDisplay ? g_tools.MakeDisplay(nullptr) : new QTextEdit;
  RichTextBox1->setObjectName("RichTextBox1");
  RichTextBox1->setLineWrapMode(QTextEdit::NoWrap);
  RichTextBox1->setAcceptRichText(false);
  RichTextBox1->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));

  auto *split = new QSplitter(Qt::Horizontal, this);
  split->addWidget(scroll);
  split->addWidget(RichTextBox1);
  split->setStretchFactor(1, 1);
  setCentralWidget(split);

  ProgressBar1 = new QProgressBar;
  ProgressBar1->setRange(0, 1);
  ProgressBar1->setValue(0);
  ProgressBar1->setMaximumWidth(Px(3000));
  statusBar()->addWidget(new QLabel(" "), 1);
  statusBar()->addPermanentWidget(ProgressBar1);
  progress_ = std::make_unique<QtProgress>(ProgressBar1);

  connect(cboMajor, &QComboBox::activated, this, [this] { Trap([this] { cboMajor_Click(); }); });
  connect(cboMinor, &QComboBox::activated, this, [this] { Trap([this] { cboMinor_Click(); }); });
  connect(cboFunction, &QComboBox::activated, this, [this] { Trap([this] { cboFunction_Click(); }); });
  connect(cboInitialVal, &QComboBox::activated, this, [this] { Trap([this] { cboInitialVal_Click(); }); });
  connect(cmdSet, &QPushButton::clicked, this, [this] { Trap([this] { cmdSet_Click(); }); });
  connect(cmdBrowse, &QPushButton::clicked, this, [this] { Trap([this] { cmdBrowse_Click(); }); });
  connect(cmdHelpDVInd, &QPushButton::clicked, this, [this] { cmdHelpDVInd_Click(); });
  connect(cmdRun, &QPushButton::clicked, this, [this] { cmdRun_Click(); });
  // Any change of the display means the data are what it shows.
  connect(RichTextBox1, &QTextEdit::textChanged, this, [this] { txtDataFile->clear(); });
}
