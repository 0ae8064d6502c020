#include "sitevar/ui/frmPhyloInfo.h"

#include "util/NumberField.h"
#include "util/StrUtil.h"
#include "util/ui/NumberBox.h"
#include "platform/Ui.h"
#include "platform/qt/ScreenFit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

bool frmPhyloInfo::GetOptions(std::int16_t Nuc0AA1Cod2, PhyloInfo::ResampleChoice &res,
                              PhyloInfo::PhyloDistChoice &dist) {
  frmPhyloInfo w(Nuc0AA1Cod2);
  w.exec();
  if (!w.Done()) return false;
  res = w.res;
  dist = w.dist;
  return true;
}

namespace {

QComboBox *DistBox(std::int16_t kind) {
  auto *c = new QComboBox;
  for (const auto &s : PhyloInfo::DistanceList(kind)) c->addItem(QString::fromStdString(s));
  c->setCurrentIndex(PhyloInfo::DefaultDistance(kind));
  return c;
}

} // namespace

frmPhyloInfo::frmPhyloInfo(std::int16_t Nuc0AA1Cod2, QWidget *parent) : QDialog(parent), iKind_(Nuc0AA1Cod2) {
  setWindowTitle("Measure phylogenetic signals");
  setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
  const bool bCod = iKind_ == 2;
  frNucAADis = new QGroupBox(iKind_ == 1 ? "AA-based distance" : "Nucleotide-based distance");
  cboNucAADis = DistBox(bCod ? 0 : iKind_);
  txtAlpha = new QLineEdit("0");
  auto *g1 = new QGridLayout(frNucAADis);
  g1->addWidget(new QLabel("Genetic Distance"), 0, 0);
  g1->addWidget(cboNucAADis, 0, 1);
  g1->addWidget(new QLabel("Alpha parameter:"), 1, 0);
  g1->addWidget(txtAlpha, 1, 1);
  frCodDis = new QGroupBox("Codon-based distance");
  cboCodDis = DistBox(2);
  txtKsKaWt = new QLineEdit("0.5");
  auto *g2 = new QGridLayout(frCodDis);
  g2->addWidget(new QLabel("Genetic Distance"), 0, 0);
  g2->addWidget(cboCodDis, 0, 1);
  g2->addWidget(new QLabel("Ks/Ka weight:"), 1, 0);
  g2->addWidget(txtKsKaWt, 1, 1);
  frNucAADis->setVisible(!bCod);
  frCodDis->setVisible(bCod);
  frResample = new QGroupBox("Resampling methods");
  optBootstrap = new QRadioButton("Bootstrapping");
  optJackknife = new QRadioButton("Jackknifing");
  optBootstrap->setChecked(true);
  txtNumSet = new QLineEdit("100");
  auto *g3 = new QGridLayout(frResample);
  g3->addWidget(optBootstrap, 0, 0);
  g3->addWidget(optJackknife, 0, 1);
  g3->addWidget(new QLabel("Number of data sets:"), 1, 0);
  g3->addWidget(txtNumSet, 1, 1);
  cmdHelp = new QPushButton("?");
  cmdDone = new QPushButton("Run");
  cmdCancel = new QPushButton("Cancel");
  cmdDone->setDefault(true);
  auto *b = new QHBoxLayout;
  b->addWidget(cmdHelp);
  b->addStretch();
  b->addWidget(cmdDone);
  b->addWidget(cmdCancel);
  auto *outer = new QVBoxLayout(this);
  outer->addWidget(frNucAADis);
  outer->addWidget(frCodDis);
  outer->addWidget(frResample);
  outer->addLayout(b);
  // A fixed border that follows the controls shown (the codon or the
  // nucleotide/amino-acid frame) and the whole title: a resizable window
  // gets the window manager's handle, a stray line under the buttons.
  outer->addStrut(ScreenFit::TitleWidth(this));
  outer->setSizeConstraint(QLayout::SetFixedSize);
  connect(cmdHelp, &QPushButton::clicked, this, [] {
    Ui::MsgBox("If you have long sequences (e.g., > 1000 sites and not highly diverged), then you may choose one of "
               "those independently estimated distances such as 'F84 or TN93', instead of the default which is "
               "simultaneously estimated, to reduce computation time.",
               Ui::vbOKOnly, "Help");
  });
  connect(cmdDone, &QPushButton::clicked, this, [this] { cmdDone_Click(); });
  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

namespace {
// The gamma shape (0: no gamma) and the data sets of a resampling run, as
// the distance dialogs take them.
constexpr double kMaxAlpha = 1000;
constexpr std::int32_t kMaxNumSet = 100000;
} // namespace

void frmPhyloInfo::cmdDone_Click() {
  // The box of the data kind shown holds one number in its range, taken
  // exactly, or is refused in words and the dialog stays open; the hidden
  // one keeps its default unless it holds a number in range.
  const bool bCod = iKind_ == 2;
  double dAlpha = 0, dWeight = 0.5, d = 0;
  if (StrUtil::ReadNumber(txtAlpha->text().toStdString(), d) && d >= 0 && d <= kMaxAlpha)
    dAlpha = d;
  if (StrUtil::ReadNumber(txtKsKaWt->text().toStdString(), d) && d >= 0 && d <= 1)
    dWeight = d;
  if (!bCod && !NumberBox::ReadReal(txtAlpha, "The alpha parameter (0 for no gamma)", 0, kMaxAlpha, dAlpha))
    return;
  if (bCod && !NumberBox::ReadReal(txtKsKaWt, "The Ks/Ka weight", 0, 1, dWeight))
    return;
  std::int32_t m = 0;
  if (const std::string sWhy =
          NumberField::ReadWhole(txtNumSet->text().toStdString(), "The number of data sets", 2, kMaxNumSet, m);
      !sWhy.empty()) {
    Ui::MsgBox("You have chosen to output resampling statistics, but the number of data sets is not specified in the "
               "text box. " + sWhy,
               Ui::vbInformation, "Info");
    txtNumSet->setFocus();
    txtNumSet->selectAll();
    return;
  }
  dist.Alpha = dAlpha;
  dist.KsKaWeight = dWeight;
  QComboBox *c = bCod ? cboCodDis : cboNucAADis;
  dist.ListIndex = c->currentIndex();
  dist.DistName = c->currentText().toStdString();
  res.bBootstrap = optBootstrap->isChecked();
  res.lNumSet = m;
  bDone_ = true;
  accept();
}
