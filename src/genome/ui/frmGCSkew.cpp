#include "genome/ui/frmGCSkew.h"

#include "platform/Ui.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace {

// The number a box holds; NaN when it holds none.
double Typed(const QLineEdit *t) {
  bool ok = false;
  const double d = t->text().trimmed().toDouble(&ok);
  return ok && std::isfinite(d) ? d : std::nan("");
}

// Whether a box holds a whole number (a window or step of 2.5 sites was
// rounded without a word).
bool Whole(double d) { return std::isfinite(d) && d == std::floor(d); }

std::string Text(const QLineEdit *t) { return t->text().trimmed().toStdString(); }

// Tells sMsg and puts the cursor in the box.
void Refuse(QLineEdit *t, const std::string &sMsg) {
  Ui::MsgBox(sMsg, Ui::vbInformation);
  t->setFocus();
}

} // namespace

bool frmGCSkew::GetGCSkewOpt(std::int32_t lSeqLen, std::int32_t lNumSeq, const std::vector<std::string> &sSeqName,
                             SkewAnalysis::GCSkewOpt &o) {
  bool bCDS = false;
  if (lNumSeq > 10 && !sSeqName.empty() && sSeqName[0].find('|') != std::string::npos)
    bCDS = Ui::MsgBox("Are sequences in ORVAK coding sequences (CDSs) extracted by ORVAK?",
                      Ui::vbYesNo | Ui::vbQuestion) == Ui::vbYes;
  frmGCSkew dlg(false, lSeqLen, lNumSeq, sSeqName, bCDS);
  if (dlg.exec() != QDialog::Accepted) return false;
  o = dlg.skew;
  return true;
}

bool frmGCSkew::GetZCurveOpt(std::int32_t lSeqLen, std::int32_t lNumSeq, const std::vector<std::string> &sSeqName,
                             SkewAnalysis::ZCurveOpt &o) {
  frmGCSkew dlg(true, lSeqLen, lNumSeq, sSeqName, false);
  if (dlg.exec() != QDialog::Accepted) return false;
  o = dlg.zcurve;
  return true;
}

frmGCSkew::frmGCSkew(bool bZCurve, std::int32_t lSeqLen, std::int32_t lNumSeq,
                     const std::vector<std::string> &sSeqName, bool bCDSNames, QWidget *parent)
    : QDialog(parent), bZCurve_(bZCurve), lSeqLen_(lSeqLen), lNumSeq_(lNumSeq) {
  setWindowTitle(bZCurve ? "Z-curve" : "Genomic GC Skew");
  setObjectName("frmGCSkew");
  setModal(true);
  auto *top = new QVBoxLayout(this);
  auto *frOptions = new QGroupBox(this);
  frOptions->setObjectName("frOptions");
  auto *v = new QVBoxLayout(frOptions);
  auto *typeBox = new QWidget(frOptions);
  auto *typeRow = new QHBoxLayout(typeBox);
  typeRow->setContentsMargins(0, 0, 0, 0);
  auto *lblSkewType = new QLabel("Type of nucleotide skew", typeBox);
  cboSkewType = new QComboBox(typeBox);
  cboSkewType->setObjectName("cboSkewType");
  typeRow->addWidget(lblSkewType);
  typeRow->addWidget(cboSkewType);
  v->addWidget(typeBox);
  v->addWidget(new QLabel("Choose (highlight) a sequence below:", frOptions));
  lstSeq = new QListWidget(frOptions);
  lstSeq->setObjectName("lstSeq");
  for (const auto &n : sSeqName) lstSeq->addItem(QString::fromStdString(n));
  if (lstSeq->count() > 0) lstSeq->setCurrentRow(0);
  v->addWidget(lstSeq);
  chkGraphOut = new QCheckBox("Graphic output", frOptions);
  chkGraphOut->setObjectName("chkGraphOut");
  chkGraphOut->setChecked(true);
  chkCircular = new QCheckBox("Circular genome", frOptions);
  chkCircular->setObjectName("chkCircular");
  v->addWidget(chkGraphOut);
  v->addWidget(chkCircular);
  auto *startRow = new QHBoxLayout;
  lblStart = new QLabel("Start at", frOptions);
  txtStart = new QLineEdit("1", frOptions);
  txtStart->setObjectName("txtStart");
  startRow->addWidget(lblStart);
  startRow->addWidget(txtStart);
  v->addLayout(startRow);
  lblStart->hide();
  txtStart->hide();

  auto *skewPart = new QWidget(frOptions);
  auto *sv = new QVBoxLayout(skewPart);
  sv->setContentsMargins(0, 0, 0, 0);
  auto *winRow = new QHBoxLayout;
  lblWinSize = new QLabel(" Window size (bp):", skewPart);
  txtWinSize = new QLineEdit(skewPart);
  txtWinSize->setObjectName("txtWinSize");
  winRow->addWidget(lblWinSize);
  winRow->addWidget(txtWinSize);
  sv->addLayout(winRow);
  auto *stepRow = new QHBoxLayout;
  lblStepSize = new QLabel("Step length (bp):", skewPart);
  txtStepSize = new QLineEdit(skewPart);
  txtStepSize->setObjectName("txtStepSize");
  stepRow->addWidget(lblStepSize);
  stepRow->addWidget(txtStepSize);
  sv->addLayout(stepRow);
  frWinsize = new QGroupBox("Window size", skewPart);
  auto *wl = new QHBoxLayout(frWinsize);
  optWinSizeFixed = new QRadioButton("Fixed", frWinsize);
  optOptimalWinsizeGC = new QRadioButton("by GC skew", frWinsize);
  optOptimalWinsizeAT = new QRadioButton("by AT skew", frWinsize);
  optWinSizeFixed->setObjectName("optWinSizeFixed");
  optOptimalWinsizeGC->setObjectName("optOptimalWinsizeGC");
  optOptimalWinsizeAT->setObjectName("optOptimalWinsizeAT");
  optOptimalWinsizeGC->setChecked(true);
  wl->addWidget(optWinSizeFixed);
  wl->addWidget(optOptimalWinsizeGC);
  wl->addWidget(optOptimalWinsizeAT);
  sv->addWidget(frWinsize);
  frXaxis = new QGroupBox("X axis", skewPart);
  auto *xl = new QHBoxLayout(frXaxis);
  optMidWin = new QRadioButton("Mid-window", frXaxis);
  optWinStart = new QRadioButton("Window start", frXaxis);
  optMidWin->setChecked(true);
  xl->addWidget(optMidWin);
  xl->addWidget(optWinStart);
  sv->addWidget(frXaxis);
  chkChooseCP = new QCheckBox("Choose codon position to use", skewPart);
  chkChooseCP->setObjectName("chkChooseCP");
  chkChooseCP->setEnabled(bCDSNames);
  sv->addWidget(chkChooseCP);
  frCodonPos = new QGroupBox("Use codon position", skewPart);
  frCodonPos->setObjectName("frCodonPos");
  auto *cl = new QHBoxLayout(frCodonPos);
  const char *cp[4] = {"1", "2", "3", "1&&2"};
  for (int i = 0; i < 4; ++i) {
    optCP[i] = new QRadioButton(cp[i], frCodonPos);
    cl->addWidget(optCP[i]);
  }
  optCP[2]->setChecked(true);
  frCodonPos->setEnabled(false);
  sv->addWidget(frCodonPos);
  v->addWidget(skewPart);
  top->addWidget(frOptions);

  auto *buttons = new QHBoxLayout;
  buttons->addStretch();
  cmdGo = new QPushButton("Go!", this);
  cmdGo->setObjectName("cmdGo");
  cmdGo->setDefault(true);
  cmdCancel = new QPushButton("Cancel", this);
  cmdCancel->setObjectName("cmdCancel");
  buttons->addWidget(cmdGo);
  buttons->addWidget(cmdCancel);
  top->addLayout(buttons);

  if (bZCurve) {
    // Only the sequence, the graph, the circular flag and the start remain
    // (the skew type has no meaning for the Z-curve).
    skewPart->hide();
    typeBox->hide();
  } else {
    SetSiteDefaults();
    cboSkewType->addItem("GC & AT skew");
    cboSkewType->addItem("TC & AG skew");
    cboSkewType->setCurrentIndex(0);
    cboSkewType_Click();
  }
  connect(cboSkewType, &QComboBox::currentIndexChanged, this, [this] { cboSkewType_Click(); });
  connect(chkChooseCP, &QCheckBox::toggled, this, [this] { chkChooseCP_Click(); });
  connect(chkCircular, &QCheckBox::toggled, this, [this](bool on) {
    if (!bZCurve_) return;
    lblStart->setVisible(on);
    txtStart->setVisible(on);
  });
  connect(cmdGo, &QPushButton::clicked, this, [this] { cmdGo_Click(); });
  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmGCSkew::SetSiteDefaults() {
  std::int64_t W = 0, S = 0;
  SkewAnalysis::SiteDefaults(lSeqLen_, W, S);
  txtWinSize->setText(QString::number(W));
  txtStepSize->setText(QString::number(S));
}

void frmGCSkew::cboSkewType_Click() {
  const bool bTC = cboSkewType->currentIndex() == 1;
  optOptimalWinsizeGC->setText(bTC ? "by CT skew" : "by GC skew");
  optOptimalWinsizeAT->setText(bTC ? "by GA skew" : "by AT skew");
}

void frmGCSkew::chkChooseCP_Click() {
  const bool on = chkChooseCP->isChecked();
  lstSeq->setEnabled(!on);
  frCodonPos->setEnabled(on);
  if (on) {
    lblWinSize->setText("Window size (NumCDS):");
    lblStepSize->setText("Step size (NumCDS):");
    std::int64_t W = 0, S = 0;
    SkewAnalysis::CDSDefaults(lNumSeq_, W, S);
    txtWinSize->setText(QString::number(W));
    txtStepSize->setText(QString::number(S));
  } else {
    lblWinSize->setText("Window size (bp):");
    lblStepSize->setText("Step size (bp):");
    SetSiteDefaults();
  }
}

void frmGCSkew::cmdGo_Click() {
  const std::int32_t lSeqInd = lstSeq->currentRow();
  const std::string sLongest = "the longest sequence has " + std::to_string(lSeqLen_) + " sites.";
  if (bZCurve_) {
    // A start below 1 (or none) is raised to 1; one beyond every sequence
    // is told, not cut down, as is one that is no whole number.
    const double dStart = Typed(txtStart);
    if (!Text(txtStart).empty() && !Whole(dStart))
      return Refuse(txtStart, "The start site needs to be a whole number, such as 1; \"" + Text(txtStart) +
                                  "\" is not one.");
    if (dStart > std::max<std::int32_t>(lSeqLen_, 1))
      return Refuse(txtStart, "The start site (" + Text(txtStart) + ") is too large: " + sLongest);
    zcurve.lStart = dStart >= 1 ? static_cast<std::int32_t>(dStart) : 1;
    zcurve.bGraphicOut = chkGraphOut->isChecked();
    zcurve.bCircular = chkCircular->isChecked();
    zcurve.lSeqInd = lSeqInd;
    accept();
    return;
  }
  skew.bChooseCP = chkChooseCP->isChecked();
  // A window holds at most the whole sequence, or every CDS.
  const double dWin = Typed(txtWinSize), dStep = Typed(txtStepSize);
  const std::int32_t lMaxWin = skew.bChooseCP ? lNumSeq_ : lSeqLen_;
  if (!Whole(dWin))
    return Refuse(txtWinSize,
                  "Window size needs to be a whole number, such as 100; \"" + Text(txtWinSize) + "\" is not one.");
  if (!(dWin >= 2)) return Refuse(txtWinSize, "Window size needs to be larger than 1.");
  if (dWin > std::max<std::int32_t>(lMaxWin, 2))
    return Refuse(txtWinSize, "Window size (" + Text(txtWinSize) + ") is too large: " +
                                  (skew.bChooseCP ? "there are " + std::to_string(lNumSeq_) + " CDSs." : sLongest));
  skew.lWinSize = static_cast<std::int32_t>(dWin);
  if (!Whole(dStep))
    return Refuse(txtStepSize,
                  "Step size needs to be a whole number, such as 5; \"" + Text(txtStepSize) + "\" is not one.");
  if (!(dStep >= 1)) return Refuse(txtStepSize, "Step size needs to be larger than 0.");
  if (dStep > std::numeric_limits<std::int32_t>::max())
    return Refuse(txtStepSize, "Step size (" + Text(txtStepSize) + ") is too large: it can be at most 2147483647.");
  skew.lStepSize = static_cast<std::int32_t>(dStep);
  skew.GC0TC1 = cboSkewType->currentIndex() == 1 ? 1 : 0;
  skew.lSeqInd = lSeqInd;
  skew.WinSize012 = optWinSizeFixed->isChecked() ? 0 : (optOptimalWinsizeGC->isChecked() ? 1 : 2);
  skew.bGraphicOut = chkGraphOut->isChecked();
  skew.bCircular = chkCircular->isChecked();
  skew.bMidWinForX = optMidWin->isChecked();
  skew.CP1234 = 3;
  for (int i = 0; i < 4; ++i)
    if (optCP[i]->isChecked()) skew.CP1234 = i + 1;
  accept();
}
