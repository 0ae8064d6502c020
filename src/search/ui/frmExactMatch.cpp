#include "search/ui/frmExactMatch.h"

#include "util/NumberField.h"
#include "util/StrUtil.h"
#include "platform/Ui.h"
#include "search/mNucAAExactMatch.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
// A box's whole number from 0 on, taken exactly ("3.5abc" was 4); "" or the
// refusal naming the range and what was typed.
std::string WholeNumber(const QLineEdit *e, const char *sWhat, std::int32_t &v,
                        std::int32_t lMax = std::numeric_limits<std::int32_t>::max()) {
  return NumberField::ReadWhole(e->text().toStdString(), sWhat, 0, lMax, v);
}

// Each match is listed with its flanks on both sides, padded to their full
// width where the sequence ends: flanks of a thousand million sites would
// make every line of the report gigabytes long.
constexpr std::int32_t kMaxFlank = 10000;
} // namespace

bool frmExactMatch::GetExactMatchParam(bool bIsAA, std::int32_t &lNumFlank, std::int32_t &lMinSeqLen,
                                       std::string &sMotif) {
  frmExactMatch dlg(bIsAA);
  if (dlg.exec() != QDialog::Accepted) return false;
  lNumFlank = dlg.lNumFlank;
  lMinSeqLen = dlg.lMinSeqLen;
  sMotif = dlg.sMotif;
  return true;
}

frmExactMatch::frmExactMatch(bool bIsAA, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      bIsAA_(bIsAA) {
  setWindowTitle("Exact match of motifs");
  setModal(true);
  auto *top = new QVBoxLayout(this);
  auto *form = new QFormLayout;
  auto *motifRow = new QHBoxLayout;
  txtMotif = new QLineEdit(this);
  txtMotif->setMinimumWidth(240);
  txtMotif->setObjectName("txtMotif");
  cmdHelpMotif = new QPushButton("?", this);
  motifRow->addWidget(txtMotif, 1);
  motifRow->addWidget(cmdHelpMotif);
  form->addRow("Motif to search", motifRow);
  txtNumFlank = new QLineEdit("2", this);
  txtMinSeqLen = new QLineEdit("300", this);
  txtNumFlank->setObjectName("txtNumFlank");
  txtMinSeqLen->setObjectName("txtMinSeqLen");
  txtNumFlank->setAlignment(Qt::AlignRight);
  txtMinSeqLen->setAlignment(Qt::AlignRight);
  form->addRow("Include flanking sites: ", txtNumFlank);
  form->addRow("Minimum sequence length", txtMinSeqLen);
  top->addLayout(form);
  auto *buttons = new QHBoxLayout;
  cmdOK = new QPushButton("OK", this);
  cmdCancel = new QPushButton("Cancel", this);
  cmdOK->setDefault(true);
  buttons->addStretch();
  buttons->addWidget(cmdOK);
  buttons->addWidget(cmdCancel);
  top->addLayout(buttons);
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  connect(cmdHelpMotif, &QPushButton::clicked, this, &frmExactMatch::cmdHelpMotif_Click);
  connect(cmdOK, &QPushButton::clicked, this, &frmExactMatch::cmdOK_Click);
  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmExactMatch::cmdHelpMotif_Click() {
  const std::string sPlain = bIsAA_ ? "QPQKKKK" : "UACUAAC";
  const std::string sBraced = bIsAA_ ? "QPQ{RK}{RK}{KR}K" : "{CU}U{AG}A{CU}";
  const std::string sWhy = bIsAA_ ? "The 4th, 5th and 6th sites can be occupied by either K or R"
                                  : "The 1st and 5th sites can be occupied by C or U/T, and the 3rd site by either A "
                                    "or G. The ambiguity codes of bases may stand for such sites: YURAY is the same "
                                    "motif.";
  Ui::MsgBox("Examples:\r\n\r\n" + sPlain + "\r\n" + sBraced + "\r\n\r\n" + sWhy, Ui::vbInformation, "Help");
}

void frmExactMatch::cmdOK_Click() {
  sMotif = txtMotif->text().trimmed().toStdString();
  // The dialog stays open until the search can run.
  const std::string sBad = mNucAAExactMatch::CheckMotif(sMotif, bIsAA_);
  if (!sBad.empty()) {
    Ui::MsgBox(sBad, Ui::vbInformation);
    txtMotif->setFocus();
    return;
  }
  std::int32_t flank = 0, minLen = 0;
  if (const std::string sWhy = WholeNumber(txtNumFlank, "The number of flanking sites", flank, kMaxFlank); !sWhy.empty()) {
    double d = 0;
    const bool bNegative = StrUtil::ReadNumber(txtNumFlank->text().toStdString(), d) && d < 0;
    Ui::MsgBox(bNegative ? "The number of flanking sites cannot be negative. " + sWhy : sWhy, Ui::vbInformation);
    txtNumFlank->setFocus();
    txtNumFlank->selectAll();
    return;
  }
  if (const std::string sWhy = WholeNumber(txtMinSeqLen, "The minimum sequence length", minLen); !sWhy.empty()) {
    Ui::MsgBox(sWhy, Ui::vbInformation);
    txtMinSeqLen->setFocus();
    txtMinSeqLen->selectAll();
    return;
  }
  lNumFlank = flank;
  lMinSeqLen = minLen;
  accept();
}
