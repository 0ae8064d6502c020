#include "sitevar/ui/frmSSPlot.h"

#include "util/NumberField.h"
#include "platform/Ui.h"
#include "seqdata/SeqData.h"
#include "sitevar/SSPlot.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <limits>

bool frmSSPlot::SSPlotParam(mSSPlot::Param &p) {
  frmSSPlot w(p.bCodBased);
  w.exec();
  if (!w.Done()) return false;
  p = w.param;
  return true;
}

frmSSPlot::frmSSPlot(bool bCodBased, QWidget *parent) : QDialog(parent) {
  setWindowTitle("Ns & Nv versus Genetic Distance");
  setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
  optNucBased = new QRadioButton("Nucleotide-based");
  optCodonBased = new QRadioButton("Codon-based");
  optNucBased->setChecked(true);
  cboCodPos = new QComboBox;
  cboCodPos->addItems({"Codon position 1", "Codon position 2", "Codon position 3", "All three"});
  cboCodPos->setCurrentIndex(2);
  cboCodPos->hide();
  cboCodPos->setEnabled(bCodBased);
  optCodonBased->setEnabled(bCodBased);
  cboGenDist = new QComboBox;
  for (const auto &s : mSSPlot::DistanceList()) cboGenDist->addItem(QString::fromStdString(s));
  cboGenDist->setCurrentIndex(3);
  txtMinShared = new QLineEdit("20");
  cmdHelp = new QPushButton("?");
  cmdDone = new QPushButton("Go!");
  cmdCancel = new QPushButton("Cancel");
  auto *g = new QGridLayout;
  g->addWidget(optNucBased, 0, 0);
  g->addWidget(optCodonBased, 1, 0);
  g->addWidget(cboCodPos, 1, 1);
  g->addWidget(new QLabel("Genetic Distance"), 2, 0);
  g->addWidget(cboGenDist, 2, 1);
  g->addWidget(new QLabel("Minimum N of shared sites"), 3, 0);
  g->addWidget(txtMinShared, 3, 1);
  g->addWidget(cmdHelp, 3, 2);
  auto *b = new QHBoxLayout;
  b->addStretch();
  b->addWidget(cmdDone);
  b->addWidget(cmdCancel);
  auto *outer = new QVBoxLayout(this);
  outer->addLayout(g);
  outer->addLayout(b);
  connect(optCodonBased, &QRadioButton::toggled, cboCodPos, &QWidget::setVisible);
  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(cmdHelp, &QPushButton::clicked, this, [] {
    Ui::MsgBox("Given the following two sequences, the number of shared sites is 1:\r\n\r\n"
                          "ACGTACGTACGTACGT----------------\r\n---------------TACGTACGTACGTACGT\r\n\r\n"
                          "It is meaningless to compute a genetic distance from such a pair,\r\n"
                          "so you should set 'Minimum N of shared sites' to be greater than 1\r\n"
                          "(preferably much larger) to exclude such pairs.",
               Ui::vbInformation, "Help");
  });
  connect(cmdDone, &QPushButton::clicked, this, [this] {
    param.GenDist = cboGenDist->currentIndex();
    // Taken exactly: "abc", 2.5 or a count past the 32-bit range is refused
    // in words naming the range.
    if (const std::string sWhy =
            NumberField::ReadWhole(txtMinShared->text().toStdString(), "The minimum number of shared sites", 2,
                                   std::numeric_limits<std::int32_t>::max(), param.lMinSharedSites);
        !sWhy.empty()) {
      Ui::MsgBox("Minimum number of shared sites should be at least 2. " + sWhy, Ui::vbInformation);
      txtMinShared->setText("20");
      txtMinShared->setFocus();
      return;
    }
    if (optNucBased->isChecked()) {
      param.bCodBased = false;
    } else {
      if (tSeq.sSeqType == "NonProtein") {
        Ui::MsgBox(mSSPlot::kNeedsCoding, Ui::vbInformation);
        return;
      }
      param.bCodBased = true;
      param.CodPos = cboCodPos->currentIndex();
    }
    bDone_ = true;
    accept();
  });
}
