#include "motifs/ui/frmMotif.h"

#include "motifs/Motif.h"

#include <QFont>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

bool frmMotif::GetMotifParam(std::string &sMotif, std::int32_t &MaxMotif) {
  frmMotif dlg;
  if (dlg.exec() != QDialog::Accepted)
    return false;
  sMotif = dlg.sMotif;
  MaxMotif = dlg.MaxMotif;
  return true;
}

frmMotif::frmMotif(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint) {
  setObjectName("frmMotif");
  setWindowTitle("Protein motif scanner");
  setModal(true);
  txtMotif = new QLineEdit("e.g., N{P}CC[ST]{P}", this);
  txtMotif->setObjectName("txtMotif");
  txtMaxMotif = new QLineEdit("1", this);
  txtMaxMotif->setObjectName("txtMaxMotif");
  txtMaxMotif->setAlignment(Qt::AlignRight);
  txtMaxMotif->setMaximumWidth(80);
  cmdOK = new QPushButton("OK", this);
  cmdOK->setDefault(true);
  auto *lblInfo = new QLabel(this);
  lblInfo->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  lblInfo->setText("Motif letters: residues; x any residue; [ST] one of S, T; {P} any but P;\n"
                   "< at the start: at the N-terminus; > at the end: at the C-terminus.\n\n"
                   "Kind of match        Pattern   Match (returns True)  No match (returns False)\n"
                   "Multiple characters  a*a       aa, aBa, aBBBa        aBC\n"
                   "                      *ab*      abc, Xab              aZb, bac\n"
                   "Special character    a[*]a     a*a                   aaa\n"
                   "Multiple characters  ab*       abcdefg, abc          cab, aab\n"
                   "Single character     a?a       aaa, a3a, aBa         aBBBa\n"
                   "Single digit         a#a       a0a, a1a, a2a         aaa, a10a\n"
                   "Range of characters  [a-z]     f, p, j               2, &\n"
                   "Outside a range      [!a-z]    9, &, %               b, a\n"
                   "Not a digit          [!0-9]    A, a, &, ~            0, 1, 9\n"
                   "Combined             a[!b-m]#  az0, a99              abc, aj0");
  auto *g = new QGridLayout;
  g->addWidget(new QLabel("Motif to find:", this), 0, 0);
  g->addWidget(txtMotif, 0, 1);
  g->addWidget(new QLabel("Max motif/Seq", this), 0, 2);
  g->addWidget(txtMaxMotif, 0, 3);
  g->addWidget(cmdOK, 0, 4);
  auto *outer = new QVBoxLayout(this);
  outer->addLayout(g);
  outer->addWidget(lblInfo);
  connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
}

void frmMotif::cmdOK_Click() {
  bool bMaxBox = false;
  if (!Motif::CheckMotifParam(txtMaxMotif->text().toStdString(), txtMotif->text().toStdString(), sMotif, MaxMotif,
                              bMaxBox)) {
    (bMaxBox ? txtMaxMotif : txtMotif)->setFocus();
    return;
  }
  accept();
}
