#include "likelihood/ui/frmPamlWindows.h"

#include "formats/WriteSeq.h"
#include "likelihood/ui/frmMLRunBase.h"
#include "platform/Ui.h"
#include "util/FileUtil.h"
#include "util/mORVAK.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QComboBox *Combo(const QStringList &items, int iDefault) {
  auto *c = new QComboBox;
  c->addItems(items);
  c->setCurrentIndex(iDefault);
  return c;
}

const char *const kTreeFilter = "Tree files (*.dnd *.trees *.tre *.tree *.nwk *.txt)|*.dnd;*.trees;*.tre;*.tree;*.nwk;*.txt|"
                                "All files (*)|*|";

// The label of a form row follows its box.
void ShowLabelOf(QWidget *field, bool bVisible) {
  if (auto *form = qobject_cast<QFormLayout *>(field->parentWidget()->layout()))
    if (QWidget *label = form->labelForField(field)) label->setVisible(bVisible);
}

// Runs a front end's window; its report in sReturnStr when a run was made.
bool RunWindow(frmPamlBase &w, const std::string &sProgramPath, std::string &sReturnStr) {
  w.sProgramPath = sProgramPath;
  w.exec();
  if (!w.Done()) return false;
  sReturnStr = w.Result();
  return true;
}

// A control file could not be written: the box named in sBox gets the focus.
void ShowNumberBoxError(QWidget &w, const std::string &sBox) {
  Ui::MsgBox("Please enter a number in every number box.", Ui::vbInformation, "ORVAK");
  if (QLineEdit *e = w.findChild<QLineEdit *>(QString::fromStdString(sBox))) e->setFocus();
}

} // namespace

std::string PamlSeqText(const std::vector<std::string> &sSeq, const std::vector<std::string> &sSeqName,
                        std::int32_t lNumSeq, std::int32_t lSeqLen) {
  return PamlFrontEnd::SeqText(sSeq, sSeqName, lNumSeq, lSeqLen);
}

frmPamlBase::frmPamlBase(std::string sSeqText, QWidget *parent) : QDialog(parent), sSeqText_(std::move(sSeqText)) {
  txtScreen = new QPlainTextEdit("Standard output");
  txtScreen->setReadOnly(true);
  txtScreen->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  txtScreen->setMinimumSize(460, 300);
  txtTreeFile = new QLabel;
  cmdBrowseTreeFile = new QPushButton("Browse");
  cmdDone = new QPushButton("Run");
  cmdLoadCtlFile = new QPushButton("Load ctrl file");
  cmdSaveCtlFile = new QPushButton("Save ctrl file");
}

std::string frmPamlBase::ChooseTreeFile() {
  Ui::FileDialogRequest req;
  req.sTitle = "Open tree file";
  req.sFilter = kTreeFilter;
  req.sInitDir = mORVAK::objIni().GetDefaultOpenDir();
  auto res = Ui::FileDialog(req);
  return res.bCancelled ? std::string() : res.sFileName;
}

std::string frmPamlBase::LoadCtlText() {
  Ui::FileDialogRequest req;
  req.sTitle = "Open control file";
  req.sFilter = "Control files (*.ctl)|*.ctl|All files (*)|*|";
  auto res = Ui::FileDialog(req);
  if (res.bCancelled || res.sFileName.empty()) return {};
  return FileUtil::GetFileText(res.sFileName);
}

void frmPamlBase::SaveCtlText(const std::string &sText, const std::string &sPreset) {
  Ui::FileDialogRequest req;
  req.bOpen = false;
  req.sTitle = "Save";
  req.sFilter = "Control files (*.ctl)|*.ctl|";
  req.sInitDir = mORVAK::objIni().GetDefaultSaveDir();
  req.sFileName = sPreset;
  auto res = Ui::FileDialog(req);
  if (res.bCancelled || res.sFileName.empty()) return;
  std::string sPath = res.sFileName;
  if (QFileInfo(QString::fromStdString(sPath)).suffix().isEmpty()) sPath += ".ctl";
  // A write that fails names the file, says why and keeps the old one.
  if (!ErrHandler::SaveStep(sPath, [&] { FileUtil::WriteTextFile(sPath, sText); })) return;
  Ui::MsgBox("The control file has been saved to " + sPath, Ui::vbOKOnly, "ORVAK");
}

void frmPamlBase::RunProgram(const std::string &sProgram, const std::string &sTitle, const std::string &sCtl,
                             const std::string &sTreePath, std::vector<PamlRun::InputFile> extra) {
  PamlFrontEnd::RunRequest r;
  r.sProgram = sProgramPath.empty() ? sProgram : sProgramPath;
  r.sTitle = sTitle;
  r.sCtlText = sCtl;
  r.sSeqText = sSeqText_;
  if (!sTreePath.empty()) r.sTreeText = FileUtil::GetFileText(sTreePath);
  r.extra = std::move(extra);
  r.onOutput = [this](std::string_view s) { AppendToConsole(txtScreen, s); };
  r.cancelRequested = [this] {
    QApplication::processEvents();
    return bCancel_;
  };
  txtScreen->clear();
  bRunning_ = true;
  bCancel_ = false;
  cmdDone->setEnabled(false);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  std::string sReport;
  const bool bOK = PamlFrontEnd::Run(r, sReport);
  QApplication::restoreOverrideCursor();
  bRunning_ = false;
  cmdDone->setEnabled(true);
  // Cancelled in the middle: the program was stopped and there is no
  // report; the window closes as cancelled and the display keeps what it
  // showed.
  if (bCancel_) {
    sResult_.clear();
    bDone_ = false;
    QDialog::reject();
    return;
  }
  // A failure report goes back to the display too, where the user can
  // read it whole; it begins by saying that the run failed.
  (void)bOK;
  sResult_ = sReport;
  bDone_ = true;
  accept();
}

void frmPamlBase::reject() {
  if (bRunning_) {
    bCancel_ = true;
    return;
  }
  QDialog::reject();
}

// ---- shared by BASEML and CODEML ----

QWidget *frmPamlModelBase::MakeGammaBox() {
  auto *ga = new QGroupBox("Shape parameter of the gamma distribution");
  auto *gl = new QFormLayout(ga);
  optEstimateAlpha = new QRadioButton("Estimate alpha");
  optFixAlpha = new QRadioButton("Fix alpha");
  optFixAlpha->setChecked(true);
  txtInitialAlpha = new QLineEdit("0.5");
  txtFixedAlpha = new QLineEdit("0");
  txtncatG = new QLineEdit("8");
  txtInitialAlpha->setObjectName("txtInitialAlpha");
  txtFixedAlpha->setObjectName("txtFixedAlpha");
  txtncatG->setObjectName("txtncatG");
  chkMAlpha = new QCheckBox("Different alpha's for genes");
  gl->addRow(optEstimateAlpha, txtInitialAlpha);
  gl->addRow(optFixAlpha, txtFixedAlpha);
  gl->addRow("ncatG: ", txtncatG);
  gl->addRow(chkMAlpha);
  return ga;
}

QWidget *frmPamlModelBase::MakeKappaBox(const char *sTitle) {
  auto *ka = new QGroupBox(sTitle);
  auto *kl = new QFormLayout(ka);
  optEstimateKappa = new QRadioButton("Estimate kappa");
  optFixKappa = new QRadioButton("Fix kappa");
  optEstimateKappa->setChecked(true);
  txtInitialKappa = new QLineEdit("5");
  txtFixedKappa = new QLineEdit("5");
  txtInitialKappa->setObjectName("txtInitialKappa");
  txtFixedKappa->setObjectName("txtFixedKappa");
  kl->addRow(optEstimateKappa, txtInitialKappa);
  kl->addRow(optFixKappa, txtFixedKappa);
  return ka;
}

QWidget *frmPamlModelBase::MakeOutputBox(bool bDetailedFirst) {
  auto *out = new QGroupBox("Output options");
  auto *ol = new QFormLayout(out);
  cboNoisy = Combo({"Brief", "Normal", "Verbose", "All"}, 3);
  optConciseOutput = new QRadioButton("Concise output");
  optDetailedOutput = new QRadioButton("Detailed output");
  optDetailedOutput->setChecked(true);
  ol->addRow("Screen output: ", cboNoisy);
  if (bDetailedFirst)
    ol->addRow(optDetailedOutput, optConciseOutput);
  else
    ol->addRow(optConciseOutput, optDetailedOutput);
  return out;
}

void frmPamlModelBase::MakeMethodControls(const char *sGetSE, const char *sGetAnc) {
  optMethodOneByOne = new QRadioButton("One branch at a time");
  optMethodSimul = new QRadioButton("Simultaneous evaluation");
  optMethodSimul->setChecked(true);
  chkGetSE = new QCheckBox(sGetSE);
  chkGetAnc = new QCheckBox(sGetAnc);
}

QLayout *frmPamlModelBase::MakeRightPane(bool bLoadFirst) {
  auto *right = new QVBoxLayout;
  auto *ff = new QGroupBox("File options");
  auto *fl = new QHBoxLayout(ff);
  lblTreeFile_ = new QLabel("Tree File:");
  fl->addWidget(lblTreeFile_);
  fl->addWidget(txtTreeFile, 1);
  fl->addWidget(cmdBrowseTreeFile);
  right->addWidget(ff);
  right->addWidget(txtScreen, 1);
  auto *bl = new QHBoxLayout;
  bl->addWidget(bLoadFirst ? cmdLoadCtlFile : cmdSaveCtlFile);
  bl->addWidget(bLoadFirst ? cmdSaveCtlFile : cmdLoadCtlFile);
  bl->addStretch();
  bl->addWidget(cmdDone);
  right->addLayout(bl);
  return right;
}

void frmPamlModelBase::ConnectRules() {
  connect(cboRunmode, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { Rules(); });
  for (QAbstractButton *b : {static_cast<QAbstractButton *>(optEstimateAlpha), static_cast<QAbstractButton *>(optFixAlpha),
                             static_cast<QAbstractButton *>(optEstimateKappa),
                             static_cast<QAbstractButton *>(optFixKappa)})
    if (b) connect(b, &QAbstractButton::toggled, this, [this] { Rules(); });
  connect(txtFixedAlpha, &QLineEdit::textChanged, this, [this] { Rules(); });
}

void frmPamlModelBase::Rules() {
  const int iRun = cboRunmode->currentIndex();
  const bool bTree = iRun == 0 || iRun == 1;
  lblTreeFile_->setVisible(bTree);
  txtTreeFile->setVisible(bTree);
  cmdBrowseTreeFile->setVisible(bTree);
  if (!bTree) txtTreeFile->clear();
  const bool bEst = optEstimateAlpha->isChecked();
  chkMAlpha->setVisible(bEst);
  txtInitialAlpha->setVisible(bEst);
  txtncatG->setVisible(bEst);
  ShowLabelOf(txtncatG, bEst);
  txtFixedAlpha->setVisible(!bEst);
  const bool bZero = !bEst && txtFixedAlpha->text().toDouble() == 0.0;
  chkGetAnc->setVisible(iRun == 0 && bZero);
  if (optEstimateKappa) {
    txtInitialKappa->setVisible(optEstimateKappa->isChecked());
    txtFixedKappa->setVisible(optFixKappa->isChecked());
  }
}

bool frmPamlModelBase::TreeFileForRun(std::string &sTree) {
  const int iRun = cboRunmode->currentIndex();
  sTree = txtTreeFile->text().trimmed().toStdString();
  if (iRun == 0 || iRun == 1 || iRun < 0) {
    if (sTree.empty()) {
      Ui::MsgBox("You have chosen runmode = " + cboRunmode->currentText().toStdString() +
                     ", but have forgotten to specify the tree file name.",
                 Ui::vbInformation, "ORVAK");
      return false;
    }
    if (!QFileInfo(QString::fromStdString(sTree)).isFile()) {
      Ui::MsgBox("The file " + sTree + " specified as tree file cannot be found.", Ui::vbInformation, "ORVAK");
      return false;
    }
  }
  if (iRun != 0 && iRun != 1) sTree.clear();
  return true;
}

template <class Options> void frmPamlModelBase::ReadShared(Options &o) const {
  o.iNoisy = cboNoisy->currentIndex();
  o.bDetailed = optDetailedOutput->isChecked();
  o.iRunmode = cboRunmode->currentIndex();
  o.iModel = cboModel->currentIndex();
  o.iMgene = cboMgene->currentIndex();
  o.iClock = cboClock->currentIndex();
  if (optFixKappa) {
    o.bFixKappa = optFixKappa->isChecked();
    o.sInitialKappa = txtInitialKappa->text().toStdString();
    o.sFixedKappa = txtFixedKappa->text().toStdString();
  }
  o.bFixAlpha = optFixAlpha->isChecked();
  o.sInitialAlpha = txtInitialAlpha->text().toStdString();
  o.sFixedAlpha = txtFixedAlpha->text().toStdString();
  o.bMAlpha = chkMAlpha->isChecked();
  o.sNcatG = txtncatG->text().toStdString();
  o.bGetSE = chkGetSE->isChecked();
  o.bGetAnc = chkGetAnc->isChecked();
  o.bOneByOne = optMethodOneByOne->isChecked();
}

template <class Window, class Options>
void frmPamlModelBase::LoadCtlInto(Window &w,
                                   void (*load)(const std::string &, Options &, PamlFrontEnd::FileCaptions &)) {
  const std::string s = LoadCtlText();
  if (s.empty()) return;
  auto o = w.Options();
  PamlFrontEnd::FileCaptions f;
  f.sTreeFile = txtTreeFile->text().toStdString();
  load(s, o, f);
  w.SetOptions(o);
  // a tree file named by the control file is used when it exists
  if (QFileInfo(QString::fromStdString(f.sTreeFile)).isFile()) txtTreeFile->setText(QString::fromStdString(f.sTreeFile));
}

template <class Options> void frmPamlModelBase::ShowShared(const Options &o) {
  cboNoisy->setCurrentIndex(o.iNoisy);
  (o.bDetailed ? optDetailedOutput : optConciseOutput)->setChecked(true);
  cboRunmode->setCurrentIndex(o.iRunmode);
  cboModel->setCurrentIndex(o.iModel);
  cboMgene->setCurrentIndex(o.iMgene);
  cboClock->setCurrentIndex(o.iClock);
  if (optFixKappa) {
    (o.bFixKappa ? optFixKappa : optEstimateKappa)->setChecked(true);
    txtInitialKappa->setText(QString::fromStdString(o.sInitialKappa));
    txtFixedKappa->setText(QString::fromStdString(o.sFixedKappa));
  }
  (o.bFixAlpha ? optFixAlpha : optEstimateAlpha)->setChecked(true);
  txtInitialAlpha->setText(QString::fromStdString(o.sInitialAlpha));
  txtFixedAlpha->setText(QString::fromStdString(o.sFixedAlpha));
  chkMAlpha->setChecked(o.bMAlpha);
  txtncatG->setText(QString::fromStdString(o.sNcatG));
  chkGetSE->setChecked(o.bGetSE);
  chkGetAnc->setChecked(o.bGetAnc);
  (o.bOneByOne ? optMethodOneByOne : optMethodSimul)->setChecked(true);
}

// ---- BASEML ----

frmBASEML::frmBASEML(std::string sSeqText, QWidget *parent) : frmPamlModelBase(std::move(sSeqText), parent) {
  setWindowTitle("BASEML options");
  auto *top = new QHBoxLayout(this);
  auto *left = new QVBoxLayout;
  auto *run = new QGroupBox("Run options");
  auto *rf = new QFormLayout(run);
  cboModel = Combo({"JC69", "K80", "F81", "F84", "HKY85", "TN93", "REV", "UNREST"}, 3);
  cboRunmode = Combo({"User tree", "Semiautomatic", "Automatic", "Stepwise Addition", "PerturbationNNI",
                      "PerturbationNNI"},
                     2);
  cboMgene = Combo({"Rates", "Separate", "Diff. pi", "Diff. kappa", "All diff."}, 0);
  cboClock = Combo({"No clock", "Clock", "Local clock", "Tip date"}, 0);
  cboNHomo = Combo({"Homogeneous", "Homogeneous", "Kappa for branches", "N1", "N2"}, 0);
  rf->addRow("Model: ", cboModel);
  rf->addRow("Run mode:", cboRunmode);
  rf->addRow("Mgene:", cboMgene);
  rf->addRow("Clock:", cboClock);
  rf->addRow("nhomo:", cboNHomo);
  left->addWidget(run);

  auto *misc = new QGroupBox("Misc.");
  auto *ml = new QVBoxLayout(misc);
  chkMissingData = new QCheckBox("Sitewise deletion of ambiguous codes");
  chkMissingData->setChecked(true);
  MakeMethodControls("Get SE", "Get ancestral states");
  for (QWidget *w : {static_cast<QWidget *>(chkMissingData), static_cast<QWidget *>(optMethodOneByOne),
                     static_cast<QWidget *>(optMethodSimul), static_cast<QWidget *>(chkGetAnc),
                     static_cast<QWidget *>(chkGetSE)})
    ml->addWidget(w);
  left->addWidget(misc);
  left->addWidget(MakeGammaBox());
  left->addWidget(MakeKappaBox("Transition/transversion ratio"));
  left->addWidget(MakeOutputBox(false));

  top->addLayout(left);
  top->addLayout(MakeRightPane(true), 1);
  cmdLoadCtlFile->setText("Load Ctrl File");
  cmdSaveCtlFile->setText("Save Ctrl File");

  ConnectRules();
  connect(cmdBrowseTreeFile, &QPushButton::clicked, this, [this] {
    const std::string s = ChooseTreeFile();
    if (!s.empty() && QFileInfo(QString::fromStdString(s)).isFile()) txtTreeFile->setText(QString::fromStdString(s));
  });
  connect(cmdDone, &QPushButton::clicked, this, [this] { cmdDone_Click(); });
  connect(cmdLoadCtlFile, &QPushButton::clicked, this, [this] { LoadCtlInto(*this, PamlFrontEnd::LoadBasemlCtl); });
  connect(cmdSaveCtlFile, &QPushButton::clicked, this, [this] {
    std::string sText, sErr;
    if (!PamlFrontEnd::BasemlCtlText(Options(), "baseml.pml", "baseml.out", "baseml.tre", sText, sErr)) {
      Ui::MsgBox("Please enter a number in every number box.", Ui::vbInformation, "ORVAK");
      return;
    }
    SaveCtlText(sText, "baseml");
  });
  Rules();
}

PamlFrontEnd::BasemlOptions frmBASEML::Options() const {
  PamlFrontEnd::BasemlOptions o;
  ReadShared(o);
  o.iNHomo = cboNHomo->currentIndex();
  o.bCleanData = chkMissingData->isChecked();
  return o;
}

void frmBASEML::SetOptions(const PamlFrontEnd::BasemlOptions &o) {
  ShowShared(o);
  cboNHomo->setCurrentIndex(o.iNHomo);
  Rules();
}

void frmBASEML::cmdDone_Click() {
  if (bRunning_) return;
  std::string sTree;
  if (!TreeFileForRun(sTree)) return;
  std::string sCtl, sErr;
  if (!PamlFrontEnd::BasemlCtlText(Options(), PamlFrontEnd::kSeqName, PamlFrontEnd::kOutName,
                                   PamlFrontEnd::kTreeName, sCtl, sErr)) {
    ShowNumberBoxError(*this, sErr);
    return;
  }
  RunProgram("baseml", "BASEML", sCtl, sTree);
}

bool frmBASEML::InitializeBASEML(const std::vector<std::string> &sSeq, const std::vector<std::string> &sSeqName,
                                 std::int32_t lNumSeq, std::int32_t lSeqLen, const std::string &sProgramPath,
                                 std::string &sReturnStr) {
  frmBASEML w(PamlSeqText(sSeq, sSeqName, lNumSeq, lSeqLen), QApplication::activeWindow());
  return RunWindow(w, sProgramPath, sReturnStr);
}

// ---- CODEML ----

frmCodeml::frmCodeml(bool bAA, std::string sSeqText, QWidget *parent)
    : frmPamlModelBase(std::move(sSeqText), parent), bAA_(bAA) {
  setWindowTitle(bAA ? "AAML" : "CodonML");
  auto *top = new QHBoxLayout(this);
  auto *left = new QVBoxLayout;
  auto *run = new QGroupBox("Run options");
  auto *rf = new QFormLayout(run);
  if (bAA)
    cboModel = Combo({"poisson", "proportional", "Empirical", "Empirical+F", "", "", "", "AAClasses", "REVaa_0",
                      "REVaa(nr=189)"},
                     0);
  else
    cboModel = Combo({"one", "b", ">1 dN/dS ratios for branches"}, 0);
  cboRunmode = Combo({"User tree", "Semiautomatic", "Automatic", bAA ? "Stepwise Addition" : "Stepwise addition",
                      "PerturbationNNI", "Pairwise"},
                     2);
  cboAADist = Combo({"equal", "G1974", "Miyata", "c", "p", "v", "a", "geometric", "linear"}, 2);
  cboMgene = bAA ? Combo({"Rates", "Separate"}, 0) : Combo({"Rates", "Separate", "Diff. pi", "Diff. kappa", "All diff."}, 0);
  cboClock = Combo({"No clock", "Clock", "Local clock", "Tip date"}, 0);
  rf->addRow("Model: ", cboModel);
  rf->addRow("Run mode:", cboRunmode);
  if (!bAA) {
    cboCodonFreq = Combo({"1/61 each", "F1X4", "F3X4", "codon table"}, 2);
    cboNSsites = Combo({"one", "neutral", "selection", "discrete", "freqs", "gamma", "2gamma", "beta", "beta&w",
                        "beta&gamma", "beta&gamma+1", "beta&normal>1", "0&2normal>1", "3normal>0"},
                       0);
    cboIcode = Combo({"universal", "mammalian mt", "yeast mt", "mold mt", "invertebrate mt", "ciliate nuclear",
                      "echinoderm mt", "euplotid mt", "alt. yeast nuc", "ascidian mt", "blepharisma nuc"},
                     0);
    rf->addRow("CodonFreq:", cboCodonFreq);
  }
  rf->addRow("aaDist:", cboAADist);
  if (bAA) {
    cboAARatefile = Combo({"dayhoff.dat", "jones.dat", "wag.dat", "mtmam.dat", "your own"}, 2);
    cboAARatefile->setEditable(true);
    cboAARatefile->setToolTip("A rate file of PAML's package, or the path of your own");
    rf->addRow("aaRateFile:", cboAARatefile);
  } else {
    rf->addRow("NSsites:", cboNSsites);
    rf->addRow("icode:", cboIcode);
  }
  rf->addRow("Mgene:", cboMgene);
  rf->addRow("Clock:", cboClock);
  left->addWidget(run);

  if (!bAA) {
    left->addWidget(MakeKappaBox("s/v ratio"));
    auto *om = new QGroupBox("Omega");
    auto *oml = new QFormLayout(om);
    optFixOmega = new QRadioButton("Fix omega");
    optEstimateOmega = new QRadioButton("Estimate omega");
    txtFixedOmega = new QLineEdit("0.5");
    txtInitialOmega = new QLineEdit("0.5");
    txtFixedOmega->setObjectName("txtFixedOmega");
    txtInitialOmega->setObjectName("txtInitialOmega");
    oml->addRow(optFixOmega, txtFixedOmega);
    oml->addRow(optEstimateOmega, txtInitialOmega);
    left->addWidget(om);
  }
  left->addWidget(MakeGammaBox());
  auto *misc = new QGroupBox("Misc.");
  auto *ml = new QVBoxLayout(misc);
  MakeMethodControls(bAA ? "Get SE" : "SE", bAA ? "Get ancestral states" : "Ancestral states");
  for (QWidget *w : {static_cast<QWidget *>(optMethodSimul), static_cast<QWidget *>(optMethodOneByOne),
                     static_cast<QWidget *>(chkGetSE), static_cast<QWidget *>(chkGetAnc)})
    ml->addWidget(w);
  left->addWidget(misc);
  left->addWidget(MakeOutputBox(true));

  top->addLayout(left);
  top->addLayout(MakeRightPane(false), 1);

  ConnectRules();
  if (bAA_)
    connect(cboModel, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int i) {
      if (i >= 4 && i <= 6) {
        Ui::MsgBox("Please don't leave the selection blank.", Ui::vbOKOnly, "ORVAK");
        cboModel->setCurrentIndex(0);
        return;
      }
      cboAARatefile->setEnabled(i == 2 || i == 3);
    });
  if (bAA_) cboAARatefile->setEnabled(false);
  connect(cmdBrowseTreeFile, &QPushButton::clicked, this,
          [this] { txtTreeFile->setText(QString::fromStdString(ChooseTreeFile())); });
  connect(cmdDone, &QPushButton::clicked, this, [this] { cmdDone_Click(); });
  connect(cmdLoadCtlFile, &QPushButton::clicked, this, [this] { LoadCtlInto(*this, PamlFrontEnd::LoadCodemlCtl); });
  connect(cmdSaveCtlFile, &QPushButton::clicked, this, [this] {
    std::string sText, sErr;
    const auto o = Options();
    const std::string p = bAA_ ? "aaml" : "codonml";
    if (!PamlFrontEnd::CodemlCtlText(o, p + ".pml", p + ".out", p + ".tre", o.sAARatefile, sText, sErr)) {
      Ui::MsgBox("Please enter a number in every number box.", Ui::vbInformation, "ORVAK");
      return;
    }
    // Saved where the user chooses: a temporary control file would be
    // overwritten and deleted by the next run.
    SaveCtlText(sText, p);
  });
  Rules();
}

PamlFrontEnd::CodemlOptions frmCodeml::Options() const {
  PamlFrontEnd::CodemlOptions o;
  o.bAA = bAA_;
  ReadShared(o);
  o.iAADist = cboAADist->currentIndex();
  if (!bAA_) {
    o.iCodonFreq = cboCodonFreq->currentIndex();
    o.iNSsites = cboNSsites->currentIndex();
    o.iIcode = cboIcode->currentIndex();
    o.bFixOmega = optFixOmega->isChecked();
    o.sInitialOmega = txtInitialOmega->text().toStdString();
    o.sFixedOmega = txtFixedOmega->text().toStdString();
  } else {
    o.sAARatefile = cboAARatefile->currentText().toStdString();
  }
  return o;
}

void frmCodeml::SetOptions(const PamlFrontEnd::CodemlOptions &o) {
  ShowShared(o);
  cboAADist->setCurrentIndex(o.iAADist);
  if (!bAA_) {
    cboCodonFreq->setCurrentIndex(o.iCodonFreq);
    cboNSsites->setCurrentIndex(o.iNSsites);
    cboIcode->setCurrentIndex(o.iIcode);
    (o.bFixOmega ? optFixOmega : optEstimateOmega)->setChecked(true);
    txtInitialOmega->setText(QString::fromStdString(o.sInitialOmega));
    txtFixedOmega->setText(QString::fromStdString(o.sFixedOmega));
  } else {
    cboAARatefile->setCurrentText(QString::fromStdString(o.sAARatefile));
  }
  Rules();
}

void frmCodeml::cmdDone_Click() {
  if (bRunning_) return;
  std::string sTree;
  if (!TreeFileForRun(sTree)) return;
  const auto o = Options();
  std::vector<PamlRun::InputFile> extra;
  std::string sRateValue;
  if (bAA_) {
    // The rate file travels into the run folder under a plain name: one of
    // PAML's own (from its package folder) or the user's file.
    const auto &known = PamlFrontEnd::AARateFiles();
    const bool bKnown = std::find(known.begin(), known.end() - 1, o.sAARatefile) != known.end() - 1;
    std::string sPath;
    if (bKnown) {
      const std::string dir = PamlFrontEnd::FindAARateDir();
      if (dir.empty()) {
        Ui::MsgBox("The amino-acid rate files of PAML cannot be found. Please type the path of a rate file in "
                   "'aaRateFile'.",
                   Ui::vbInformation, "ORVAK");
        return;
      }
      sPath = dir + "/" + o.sAARatefile;
      sRateValue = o.sAARatefile;
    } else {
      sPath = o.sAARatefile;
      sRateValue = "own_rates.dat";
    }
    if (!QFileInfo(QString::fromStdString(sPath)).isFile()) {
      Ui::MsgBox("The rate file " + sPath + " cannot be found.", Ui::vbInformation, "ORVAK");
      return;
    }
    extra.push_back({sRateValue, FileUtil::GetFileText(sPath)});
  }
  std::string sCtl, sErr;
  if (!PamlFrontEnd::CodemlCtlText(o, PamlFrontEnd::kSeqName, PamlFrontEnd::kOutName, PamlFrontEnd::kTreeName,
                                   sRateValue, sCtl, sErr)) {
    ShowNumberBoxError(*this, sErr);
    return;
  }
  RunProgram("codeml", "CODEML", sCtl, sTree, std::move(extra));
}

bool frmCodeml::InitializeCODEML(bool bAA, const std::vector<std::string> &sSeq,
                                 const std::vector<std::string> &sSeqName, std::int32_t lNumSeq, std::int32_t lSeqLen,
                                 const std::string &sProgramPath, std::string &sReturnStr) {
  frmCodeml w(bAA, PamlSeqText(sSeq, sSeqName, lNumSeq, lSeqLen), QApplication::activeWindow());
  return RunWindow(w, sProgramPath, sReturnStr);
}

// ---- PAMP ----

frmPAMP::frmPAMP(std::string sSeqText, QWidget *parent) : frmPamlBase(std::move(sSeqText), parent) {
  setWindowTitle("PAMP options");
  auto *top = new QVBoxLayout(this);
  auto *ff = new QGroupBox("File options");
  auto *fl = new QFormLayout(ff);
  cboSeqtype = Combo({"Nucleotides", "Amino acids", "Binary"}, 0);
  txtncatG = new QLineEdit("8");
  cboNHomo = Combo({"Homogeneous", "Non-homogeneous"}, 0);
  fl->addRow("Seqtype:", cboSeqtype);
  fl->addRow("ncatG: ", txtncatG);
  fl->addRow("nhomo:", cboNHomo);
  auto *tl = new QHBoxLayout;
  tl->addWidget(txtTreeFile, 1);
  tl->addWidget(cmdBrowseTreeFile);
  fl->addRow("Tree File:", tl);
  top->addWidget(ff);
  top->addWidget(txtScreen, 1);
  auto *bl = new QHBoxLayout;
  bl->addWidget(cmdLoadCtlFile);
  bl->addWidget(cmdSaveCtlFile);
  bl->addStretch();
  bl->addWidget(cmdDone);
  top->addLayout(bl);
  connect(cmdBrowseTreeFile, &QPushButton::clicked, this,
          [this] { txtTreeFile->setText(QString::fromStdString(ChooseTreeFile())); });
  connect(cmdDone, &QPushButton::clicked, this, [this] { cmdDone_Click(); });
  connect(cmdLoadCtlFile, &QPushButton::clicked, this, [this] {
    const std::string s = LoadCtlText();
    if (s.empty()) return;
    PamlFrontEnd::PampOptions o;
    o.iSeqtype = cboSeqtype->currentIndex();
    o.sNcatG = txtncatG->text().toStdString();
    o.iNHomo = cboNHomo->currentIndex();
    PamlFrontEnd::FileCaptions f;
    f.sTreeFile = txtTreeFile->text().toStdString();
    PamlFrontEnd::LoadPampCtl(s, o, f);
    cboSeqtype->setCurrentIndex(o.iSeqtype);
    txtncatG->setText(QString::fromStdString(o.sNcatG));
    cboNHomo->setCurrentIndex(o.iNHomo);
    txtTreeFile->setText(QString::fromStdString(f.sTreeFile));
  });
  connect(cmdSaveCtlFile, &QPushButton::clicked, this, [this] {
    PamlFrontEnd::PampOptions o{cboSeqtype->currentIndex(), txtncatG->text().toStdString(), cboNHomo->currentIndex()};
    std::string sText, sErr;
    if (!PamlFrontEnd::PampCtlText(o, "pamp.pml", "pamp.out", "pamp.tre", sText, sErr)) {
      Ui::MsgBox("Please enter a number in 'ncatG'.", Ui::vbInformation, "ORVAK");
      return;
    }
    SaveCtlText(sText, "pamp");
  });
}

void frmPAMP::cmdDone_Click() {
  if (bRunning_) return;
  const std::string sTree = txtTreeFile->text().trimmed().toStdString();
  // pamp works on a given tree.
  if (sTree.empty() || !QFileInfo(QString::fromStdString(sTree)).isFile()) {
    Ui::MsgBox("PAMP needs a tree: please choose a tree file with 'Browse'.", Ui::vbInformation, "ORVAK");
    return;
  }
  PamlFrontEnd::PampOptions o{cboSeqtype->currentIndex(), txtncatG->text().toStdString(), cboNHomo->currentIndex()};
  std::string sCtl, sErr;
  if (!PamlFrontEnd::PampCtlText(o, PamlFrontEnd::kSeqName, PamlFrontEnd::kOutName, PamlFrontEnd::kTreeName, sCtl,
                                 sErr)) {
    Ui::MsgBox("Please enter a number in 'ncatG'.", Ui::vbInformation, "ORVAK");
    txtncatG->setFocus();
    return;
  }
  RunProgram("pamp", "PAMP", sCtl, sTree);
}

bool frmPAMP::InitializePAMP(const std::vector<std::string> &sSeq, const std::vector<std::string> &sSeqName,
                             std::int32_t lNumSeq, std::int32_t lSeqLen, const std::string &sProgramPath,
                             std::string &sReturnStr) {
  frmPAMP w(PamlSeqText(sSeq, sSeqName, lNumSeq, lSeqLen), QApplication::activeWindow());
  return RunWindow(w, sProgramPath, sReturnStr);
}
