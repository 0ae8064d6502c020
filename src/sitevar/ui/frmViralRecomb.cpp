#include "sitevar/ui/frmViralRecomb.h"

#include "platform/GraphPort.h"
#include "platform/Ui.h"
#include "platform/qt/QtProgress.h"
#include "sitevar/Compatibility.h"
#include "util/FileUtil.h"
#include "util/mORVAK.h"
#include "util/ErrHandler.h"
#include "util/NumberField.h"
#include "util/StrUtil.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

bool frmViralRecomb::DoViralRecomb(const std::vector<std::string> &sSeq, const std::vector<std::string> &sName,
                                   std::int32_t lNumSeq, std::int32_t lSeqLen, std::int32_t Nuc0AA1Cod2,
                                   std::string &sOut) {
  frmViralRecomb w(sSeq, sName, lNumSeq, lSeqLen, Nuc0AA1Cod2);
  w.exec();
  if (!w.Done()) return false;
  const auto &r = w.Result();
  if (w.HasGraph())
    GraphPort::DrawGraph(r.WinStart, r.Series, r.m, static_cast<std::int16_t>(lNumSeq - 1), "Window Start",
                       w.DistanceName(), 6, w.Legend(), false, false, {});
  sOut = w.Report();
  return true;
}

frmViralRecomb::frmViralRecomb(const std::vector<std::string> &sSeq, const std::vector<std::string> &sName,
                               std::int32_t lNumSeq, std::int32_t lSeqLen, std::int32_t Nuc0AA1Cod2, QWidget *parent)
    : QDialog(parent), sSeq_(sSeq.begin(), sSeq.begin() + lNumSeq), sName_(sName.begin(), sName.begin() + lNumSeq),
      n_(lNumSeq), L_(lSeqLen), kind_(Nuc0AA1Cod2) {
  setWindowTitle("Detecting viral recombination and mapping recombination sites");
  setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
  cboMethod = new QComboBox;
  frResample = new QGroupBox("Resampling methods");
  optBootstrap = new QRadioButton("Bootstrapping");
  optJackknife = new QRadioButton("Jackknifing");
  optBootstrap->setChecked(true);
  txtNumSet = new QLineEdit("100");
  auto *rs = new QGridLayout(frResample);
  rs->addWidget(optBootstrap, 0, 0);
  rs->addWidget(optJackknife, 1, 0);
  rs->addWidget(new QLabel("Number of data sets:"), 2, 0);
  rs->addWidget(txtNumSet, 2, 1);
  frResample->hide();
  frOption = new QGroupBox("Options");
  txtWinSize = new QLineEdit("500");
  txtStepSize = new QLineEdit("50");
  cboDistance = new QComboBox;
  cboQuery = new QComboBox;
  lblAlphaW = new QLabel("Alpha parameter:");
  txtAlphaW = new QLineEdit("0");
  chkNucBased = new QCheckBox("Nucleotide-based analysis");
  chkSaveCompMat = new QCheckBox("Save compatibility matrix");
  chkSaveCompMat->setEnabled(false);
  auto *op = new QGridLayout(frOption);
  op->addWidget(new QLabel("Window size:"), 0, 0);
  op->addWidget(txtWinSize, 0, 1);
  op->addWidget(new QLabel("Step length: "), 1, 0);
  op->addWidget(txtStepSize, 1, 1);
  op->addWidget(new QLabel("Choose genetic distance"), 2, 0);
  op->addWidget(cboDistance, 2, 1);
  op->addWidget(lblAlphaW, 3, 0);
  op->addWidget(txtAlphaW, 3, 1);
  op->addWidget(new QLabel("Choose query sequence"), 4, 0);
  op->addWidget(cboQuery, 4, 1);
  op->addWidget(chkNucBased, 5, 0, 1, 2);
  ProgressBar1 = new QProgressBar;
  ProgressBar1->setTextVisible(false);
  prog_ = std::make_unique<QtProgress>(ProgressBar1, run_.Flag());
  cmdRun = new QPushButton("Run");
  cmdCancel = new QPushButton("Cancel");
  auto *b = new QHBoxLayout;
  b->addStretch();
  b->addWidget(cmdRun);
  b->addWidget(cmdCancel);
  auto *outer = new QVBoxLayout(this);
  auto *m = new QHBoxLayout;
  m->addWidget(new QLabel("Method:"));
  m->addWidget(cboMethod);
  outer->addLayout(m);
  outer->addWidget(frResample);
  outer->addWidget(frOption);
  outer->addWidget(chkSaveCompMat);
  outer->addWidget(ProgressBar1);
  outer->addLayout(b);
  chkNucBased->setVisible(kind_ == 2);
  connect(cboMethod, &QComboBox::currentIndexChanged, this,
          [this](int i) {
            frResample->setVisible(i == 1);
            frOption->setEnabled(i != 2);
            chkSaveCompMat->setEnabled(i == 2);
          });
  connect(cboDistance, &QComboBox::currentIndexChanged, this, [this] { cboDistance_Click(); });
  connect(chkNucBased, &QCheckBox::clicked, this, [this](bool on) {
    kind_ = on ? 0 : 2;
    Fill();
  });
  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(cmdRun, &QPushButton::clicked, this, [this] { cmdRun_Click(); });
  Fill();
}

frmViralRecomb::~frmViralRecomb() = default;

void frmViralRecomb::reject() {
  if (run_.StopInstead()) return;
  QDialog::reject();
}

void frmViralRecomb::Fill() {
  cboMethod->clear();
  cboMethod->addItems({"DistPlot", "BootScan", "Compatibility"});
  cboMethod->setCurrentIndex(0);
  lblAlphaW->hide();
  txtAlphaW->hide();
  cboDistance->blockSignals(true);
  cboDistance->clear();
  for (const auto &s : ViralRecomb::DistanceList(kind_)) cboDistance->addItem(QString::fromStdString(s));
  cboDistance->blockSignals(false);
  if (kind_ == 2) {
    txtWinSize->setText("600");
    txtStepSize->setText("60");
  }
  cboDistance->setCurrentIndex(-1);
  cboDistance->setCurrentIndex(kind_ == 0 ? 6 : 1);
  cboQuery->clear();
  for (const auto &s : sName_) cboQuery->addItem(QString::fromStdString(s));
  cboQuery->setCurrentIndex(0);
}

void frmViralRecomb::cboDistance_Click() {
  const QString s = cboDistance->currentText();
  if (kind_ == 0) {
    const bool show = s == "F84" || s == "TN93";
    if (show) lblAlphaW->setText("Alpha parameter");
    lblAlphaW->setVisible(show);
    txtAlphaW->setVisible(show);
  } else if (kind_ == 2) {
    const bool show = s.startsWith("Li93");
    if (show) {
      lblAlphaW->setText("Weight");
      txtAlphaW->setText("0.5");
    }
    lblAlphaW->setVisible(show);
    txtAlphaW->setVisible(show);
  }
}

void frmViralRecomb::cmdRun_Click() {
  if (cboMethod->currentIndex() == 2) {
    RunCompatibility();
    return;
  }
  ViralRecomb::ScanParam p;
  p.Nuc0AA1Cod2 = kind_;
  p.iDist = cboDistance->currentIndex();
  // Each box the scan reads holds one number in its range, taken exactly;
  // a refusal names the range and what was typed (never rounded, cut into
  // the 32-bit range or read as 0), the box gets the focus and the window
  // stays open.
  auto refuse = [](QLineEdit *box, const std::string &sWhy) {
    Ui::MsgBox(sWhy, Ui::vbInformation);
    box->setFocus();
    box->selectAll();
  };
  auto positive = [](QLineEdit *box) {
    double d = 0;
    return StrUtil::ReadNumber(box->text().toStdString(), d) && d >= 1;
  };
  const std::int32_t lMaxSites = std::max<std::int32_t>(L_, 1);
  if (std::string sWhy = NumberField::ReadWhole(txtWinSize->text().toStdString(), "The window size", 1, lMaxSites, p.W);
      !sWhy.empty()) {
    refuse(txtWinSize, (positive(txtWinSize) ? "" : "Please specify window size, which is typically in hundreds. ") +
                           sWhy);
    return;
  }
  if (std::string sWhy = NumberField::ReadWhole(txtStepSize->text().toStdString(), "The step size", 1, lMaxSites, p.S);
      !sWhy.empty()) {
    refuse(txtStepSize,
           (positive(txtStepSize) ? "" : "Please specify the step size, which is typically between 5-50. ") + sWhy);
    return;
  }
  // The box holds the gamma shape of the nucleotide distances, or the Ks
  // weight of the Li93 distances; hidden, it keeps a number in range.
  const bool bWeight = kind_ == 2 && lblAlphaW->text() == "Weight";
  const double dMaxAlphaW = bWeight ? 1 : 1000;
  p.dAlphaW = 0;
  if (kind_ != 1) {
    if (txtAlphaW->isVisibleTo(this)) {
      if (std::string sWhy = NumberField::ReadReal(txtAlphaW->text().toStdString(),
                                                   bWeight ? "The weight" : "The alpha parameter (0 for no gamma)", 0,
                                                   dMaxAlphaW, p.dAlphaW);
          !sWhy.empty()) {
        refuse(txtAlphaW, sWhy);
        return;
      }
    } else if (double d = 0; StrUtil::ReadNumber(txtAlphaW->text().toStdString(), d) && d >= 0 && d <= dMaxAlphaW) {
      p.dAlphaW = d;
    }
  }
  p.Boot1Jack2 = optBootstrap->isChecked() ? 1 : 2;
  p.lNumRep = 1;
  const bool bBoot = cboMethod->currentIndex() == 1;
  constexpr std::int32_t kMaxNumRep = 100000;
  if (bBoot) {
    if (std::string sWhy =
            NumberField::ReadWhole(txtNumSet->text().toStdString(), "The number of data sets", 1, kMaxNumRep, p.lNumRep);
        !sWhy.empty()) {
      refuse(txtNumSet, sWhy);
      return;
    }
  }
  const std::string sMsg = ViralRecomb::CheckScan(sSeq_, n_, L_, p);
  if (!sMsg.empty()) {
    Ui::MsgBox(sMsg, sMsg.rfind("Window size too small", 0) == 0 ? Ui::vbOKOnly : Ui::vbInformation);
    (sMsg.find("step") != std::string::npos ? txtStepSize
     : sMsg.find("alpha") != std::string::npos ? txtAlphaW
     : sMsg.find("data sets") != std::string::npos ? txtNumSet
                                                  : txtWinSize)
        ->setFocus();
    return;
  }
  std::vector<std::string> seq = sSeq_, name = sName_;
  ViralRecomb::QueryLast(seq, name, n_, cboQuery->currentIndex());
  legend_.assign(name.begin(), name.begin() + (n_ - 1));
  sDist_ = cboDistance->currentText().toStdString();
  std::string sErr;
  bool ok = false;
  ErrHandler::Trap trap;
  {
    DialogRun::Scope running(run_, cmdRun);
    trap.Step([&] {
      ok = bBoot ? ViralRecomb::BootScan(seq, name, n_, L_, p, result_, *prog_, sErr)
                 : ViralRecomb::DistPlot(seq, name, n_, L_, p, result_, *prog_, sErr);
    });
  }
  // Cancelled: nothing of the scan is shown.
  if (run_.Stopped()) {
    result_ = ViralRecomb::ScanResult{};
    QDialog::reject();
    return;
  }
  if (!ok) {
    if (!sErr.empty()) Ui::MsgBox(sErr, Ui::vbInformation);
    return;
  }
  sOut_ = result_.sOut;
  bGraph_ = true;
  bDone_ = true;
  accept();
}

void frmViralRecomb::RunCompatibility() {
  std::string sRTF;
  bool ok = false;
  ErrHandler::Trap trap;
  {
    DialogRun::Scope running(run_, cmdRun);
    trap.Step([&] {
      ok = Compatibility::FindIncompatBlocks(sSeq_, n_, L_, sOut_, chkSaveCompMat->isChecked(), *prog_, 0.05, 0.25,
                                             sRTF);
    });
  }
  if (run_.Stopped()) {
    sOut_.clear();
    QDialog::reject();
    return;
  }
  if (trap.Aborted()) return;
  if (!ok) {
    Ui::MsgBox(sOut_, Ui::vbInformation);
    return;
  }
  if (chkSaveCompMat->isChecked()) {
    const std::string sPath =
        FileUtil::GetFileNameDlg("Save compatibility matrix", "RTF", 2, mORVAK::objIni().GetDefaultSaveDir(), "");
    // A cancelled choice saves nothing and says nothing.
    if (!sPath.empty()) {
      // A write that fails names the file, says why and keeps the old one.
      if (ErrHandler::SaveStep(sPath, [&] { FileUtil::WriteTextFile(sPath, sRTF); }))
        Ui::MsgBox("Compatibility matrix has been saved to file: " + sPath +
                       ". You may load it into ORVAK for viewing by clicking 'File|Load text file into display'",
                   Ui::vbInformation);
    }
  }
  bDone_ = true;
  accept();
}
