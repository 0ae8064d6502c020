#include "protein/ui/frmPMF.h"

#include "platform/Progress.h"
#include "platform/Ui.h"
#include "util/ErrHandler.h"
#include "util/FileUtil.h"
#include "util/StrUtil.h"
#include "util/ui/NumberBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <filesystem>

namespace {

// What the dialog keeps between showings: the peak list and the last
// digest with the proteins it was made from.
struct PMFState {
  std::vector<double> dPeak;
  std::string sPeakFile;
  PepMass::Digest digest;
  bool bDigestDone = false;
  std::vector<std::string> sDigestedSeq;
  int iDigestProtease = 0;
};
PMFState &State() {
  static PMFState s;
  return s;
}

class BarProgress : public Progress {
public:
  explicit BarProgress(QProgressBar *bar) : bar_(bar) {}
  void SetMin(std::int64_t v) override { bar_->setMinimum(static_cast<int>(v)); }
  void SetMax(std::int64_t v) override { bar_->setMaximum(static_cast<int>(std::min<std::int64_t>(v, 1 << 30))); }
  void SetValue(std::int64_t v) override { bar_->setValue(static_cast<int>(std::min<std::int64_t>(v, 1 << 30))); }

private:
  QProgressBar *bar_;
};

std::vector<std::string> Proteins(const SeqData &seq) {
  const auto n = std::min(seq.sSeq.size(), static_cast<std::size_t>(std::max(seq.lNumSeq, 0)));
  return {seq.sSeq.begin(), seq.sSeq.begin() + static_cast<std::ptrdiff_t>(n)};
}

} // namespace

void frmPMF::ResetState() { State() = PMFState{}; }

bool frmPMF::DoPMF(const SeqData &seq, std::string &sOut) {
  frmPMF dlg(seq);
  if (dlg.exec() != QDialog::Accepted) return false;
  sOut = dlg.Report();
  return true;
}

frmPMF::frmPMF(const SeqData &seq, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      seq_(seq) {
  setObjectName("frmPMF");
  setWindowTitle("Peptide mass fingerprinting");
  setModal(true);
  auto *frQuery = new QGroupBox("Peptide mass fingerprint file", this);
  txtPrecision = new QLineEdit("0.5", frQuery);
  txtMSFile = new QLineEdit("Enter the full name of peptide mass file", frQuery);
  txtMSFile->setReadOnly(true);
  cmdBrowse = new QPushButton("Browse", frQuery);
  lstPMFQuery = new QListWidget(frQuery);
  auto *q = new QGridLayout(frQuery);
  q->addWidget(new QLabel("Precision", frQuery), 0, 0);
  q->addWidget(txtPrecision, 0, 1);
  q->addWidget(txtMSFile, 1, 0, 1, 2);
  q->addWidget(cmdBrowse, 1, 2);
  q->addWidget(lstPMFQuery, 2, 0, 1, 3);

  auto *frDigestion = new QGroupBox("Peptide digestion options", this);
  cboProtease = new QComboBox(frDigestion);
  for (const auto &p : PepMass::Proteases()) cboProtease->addItem(p.sName);
  lblProteaseProperty = new QLabel(frDigestion);
  optUseNewDigestion = new QRadioButton("New digestion", frDigestion);
  optUsePreviousDigestion = new QRadioButton("Use previous digestion", frDigestion);
  txtBestN = new QLineEdit("5", frDigestion);
  chkLengthDistribution =
      new QCheckBox("Output frequency distribution of digested peptide lengths", frDigestion);
  auto *d = new QGridLayout(frDigestion);
  d->addWidget(new QLabel("Choose a protease", frDigestion), 0, 0);
  d->addWidget(cboProtease, 0, 1);
  d->addWidget(new QLabel("Protease property", frDigestion), 1, 0);
  d->addWidget(lblProteaseProperty, 1, 1);
  d->addWidget(optUseNewDigestion, 2, 0, 1, 2);
  d->addWidget(optUsePreviousDigestion, 3, 0, 1, 2);
  d->addWidget(new QLabel("Output best", frDigestion), 4, 0);
  d->addWidget(txtBestN, 4, 1);
  d->addWidget(chkLengthDistribution, 5, 0, 1, 2);

  ProgressBar1 = new QProgressBar(this);
  ProgressBar1->setValue(0);
  lblInfo = new QLabel("Information on progress", this);
  cmdRun = new QPushButton("Run", this);
  cmdCancel = new QPushButton("Cancel", this);
  cmdRun->setDefault(true);
  auto *buttons = new QHBoxLayout;
  buttons->addWidget(lblInfo, 1);
  buttons->addWidget(cmdCancel);
  buttons->addWidget(cmdRun);
  auto *outer = new QVBoxLayout(this);
  auto *top = new QHBoxLayout;
  top->addWidget(frQuery, 1);
  top->addWidget(frDigestion, 1);
  outer->addLayout(top);
  outer->addWidget(ProgressBar1);
  outer->addLayout(buttons);

  // The previous digest is offered only for the proteins it was made from.
  const bool bPrevious = State().bDigestDone && State().sDigestedSeq == Proteins(seq_);
  optUsePreviousDigestion->setEnabled(bPrevious);
  (bPrevious ? optUsePreviousDigestion : optUseNewDigestion)->setChecked(true);
  auto showRule = [this] {
    const int i = std::max(cboProtease->currentIndex(), 0);
    lblProteaseProperty->setText(PepMass::Proteases()[static_cast<std::size_t>(i)].sRule);
  };
  cboProtease->setCurrentIndex(bPrevious ? State().iDigestProtease : 0);
  showRule();
  connect(cboProtease, &QComboBox::currentIndexChanged, this, showRule);
  connect(cmdBrowse, &QPushButton::clicked, this, [this] { cmdBrowse_Click(); });
  connect(cmdRun, &QPushButton::clicked, this, [this] { cmdRun_Click(); });
  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
  ShowPeaks();
}

void frmPMF::ShowPeaks() {
  lstPMFQuery->clear();
  for (double m : State().dPeak) lstPMFQuery->addItem(QString::fromStdString(StrUtil::FormatGeneral(m)));
  if (!State().sPeakFile.empty()) txtMSFile->setText(QString::fromStdString(State().sPeakFile));
}

bool frmPMF::ReadPeakFile(const std::string &sPath) {
  std::optional<OrvakError> err;
  const std::string sText = FileUtil::GetFileText(sPath, &err);
  const std::vector<double> peaks = PepMass::ParsePeakList(sText);
  if (peaks.empty()) {
    Ui::MsgBox("The input file: " + sPath + " does not contain a list of peptide masses.", Ui::vbInformation);
    return false;
  }
  State().dPeak = peaks;
  State().sPeakFile = sPath;
  ShowPeaks();
  return true;
}

void frmPMF::cmdBrowse_Click() {
  const std::string sPath = FileUtil::GetFileNameDlg("Open file", "TXT,MGF,MSM,TMP", 1,
                                                     std::filesystem::current_path().string(), "");
  if (!sPath.empty()) ReadPeakFile(sPath);
}

void frmPMF::cmdRun_Click() {
  PMFState &st = State();
  if (st.dPeak.empty()) {
    Ui::MsgBox("You have to open a peptide mass fingerprint file containing a list of peptide masses.",
               Ui::vbInformation);
    return;
  }
  // Both boxes read as typed; a refusal names the range and the dialog
  // stays open on the box. The mass window is in daltons: a million is far
  // beyond any protein's mass.
  double dPrecision = 0;
  std::int32_t iBest = 0;
  if (!NumberBox::ReadReal(txtPrecision, "The precision", 0.0, 1e6, dPrecision) ||
      !NumberBox::ReadWhole(txtBestN, "The number of proteins to output", 1, 2147483647, iBest))
    return;
  ErrHandler::Trap trap;
  trap.Step([&] {
    PepMass::PMFOptions opt;
    opt.iProtease = cboProtease->currentIndex();
    opt.dPrecision = dPrecision;
    opt.lBestN = iBest;
    opt.bLengthDistribution = chkLengthDistribution->isChecked();
    opt.sPeakFile = st.sPeakFile;
    if (optUseNewDigestion->isChecked() || !st.bDigestDone) {
      std::string sCut;
      std::int32_t nCut = 0;
      bool bNoP = false;
      PepMass::GetCleavageRule(opt.iProtease, sCut, nCut, bNoP);
      BarProgress progress(ProgressBar1);
      st.sDigestedSeq = Proteins(seq_);
      st.digest = PepMass::DigestProteins(st.sDigestedSeq, static_cast<std::int32_t>(st.sDigestedSeq.size()), sCut,
                                          bNoP, progress);
      st.bDigestDone = true;
      st.iDigestProtease = opt.iProtease;
    }
    opt.iProtease = st.iDigestProtease;
    const auto hits = PepMass::FindMatch(st.dPeak, st.digest, opt.dPrecision);
    sOut_ = PepMass::WritePMFReport(seq_, st.dPeak, st.digest, hits, opt);
    accept();
  });
}
