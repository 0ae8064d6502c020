#include "protein/ui/frmSiteSpecFreq.h"

#include "platform/Ui.h"
#include "seqdata/SeqData.h"
#include "util/ui/NumberBox.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

bool frmSiteSpecFreq::GetSiteSpecFreqParam(AASeqUtil::SiteSpecFreqParam &p) {
  frmSiteSpecFreq dlg(tSeq);
  if (dlg.exec() != QDialog::Accepted) return false;
  const auto &r = dlg.Param();
  p.lMinLen = r.lMinLen;
  p.lMaxLen = r.lMaxLen;
  p.bAbs = r.bAbs;
  if (r.bAbs) {
    p.lNumSite5 = r.lNumSite5;
    p.lNumSite3 = r.lNumSite3;
    p.bPooled = r.bPooled;
  } else {
    p.bFrom5 = r.bFrom5;
    p.lNumSeg = r.lNumSeg;
  }
  return true;
}

frmSiteSpecFreq::frmSiteSpecFreq(const SeqData &seq, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint) {
  setObjectName("frmSiteSpecFreq");
  setWindowTitle("Site-specific amino acid frequencies");
  setModal(true);
  std::size_t shortest = 0, longest = 0;
  const std::size_t n = std::min(seq.sSeq.size(), static_cast<std::size_t>(std::max(seq.lNumSeq, 0)));
  for (std::size_t i = 0; i < n; ++i) {
    shortest = i == 0 ? seq.sSeq[i].size() : std::min(shortest, seq.sSeq[i].size());
    longest = std::max(longest, seq.sSeq[i].size());
  }
  auto *frame = new QGroupBox("Options", this);
  optRel = new QRadioButton("Relative position", frame);
  optAbs = new QRadioButton("Absolute position", frame);
  optRel->setChecked(true);
  // A group of their own: the frames of options inside this one hold options too.
  auto *modeGroup = new QButtonGroup(frame);
  modeGroup->addButton(optRel);
  modeGroup->addButton(optAbs);
  lblShortest = new QLabel(QString::number(shortest), frame);
  txtMinLen = new QLineEdit(QString::number(shortest), frame);
  txtMaxLen = new QLineEdit(QString::number(longest), frame);
  auto *left = new QGridLayout;
  left->addWidget(optRel, 0, 0, 1, 2);
  left->addWidget(optAbs, 1, 0, 1, 2);
  left->addWidget(new QLabel("Shortest sequence:", frame), 2, 0);
  left->addWidget(lblShortest, 2, 1);
  left->addWidget(new QLabel("Minimum sequence length", frame), 3, 0);
  left->addWidget(txtMinLen, 3, 1);
  left->addWidget(new QLabel("Maximum sequence length", frame), 4, 0);
  left->addWidget(txtMaxLen, 4, 1);
  left->setRowStretch(5, 1);

  frOptAbs = new QGroupBox("Options for absolute position", frame);
  txtNumSite5 = new QLineEdit("100", frOptAbs);
  txtNumSite3 = new QLineEdit("100", frOptAbs);
  chkPooled = new QCheckBox("Pooled", frOptAbs);
  chkPooled->setChecked(true);
  auto *abs = new QGridLayout(frOptAbs);
  abs->addWidget(new QLabel("Number of 5'-end sites", frOptAbs), 0, 0);
  abs->addWidget(txtNumSite5, 0, 1);
  abs->addWidget(new QLabel("Number of 3'-end sites", frOptAbs), 1, 0);
  abs->addWidget(txtNumSite3, 1, 1);
  abs->addWidget(chkPooled, 2, 0, 1, 2);

  frOptRel = new QGroupBox("Options for relative position", frame);
  txtNumSeg = new QLineEdit("5", frOptRel);
  optFrom5 = new QRadioButton("5'-end", frOptRel);
  optFrom3 = new QRadioButton("3'-end", frOptRel);
  optFrom5->setChecked(true);
  auto *rel = new QGridLayout(frOptRel);
  rel->addWidget(new QLabel("Number of segments", frOptRel), 0, 0);
  rel->addWidget(txtNumSeg, 0, 1);
  rel->addWidget(new QLabel("Count from:", frOptRel), 1, 0);
  rel->addWidget(optFrom5, 1, 1);
  rel->addWidget(optFrom3, 2, 1);

  auto *right = new QVBoxLayout;
  right->addWidget(frOptAbs);
  right->addWidget(frOptRel);
  right->addStretch(1);
  auto *frameLayout = new QHBoxLayout(frame);
  frameLayout->addLayout(left);
  frameLayout->addLayout(right);

  cmdHelp = new QPushButton("Help", this);
  cmdCancel = new QPushButton("Cancel", this);
  cmdDone = new QPushButton("OK", this);
  cmdDone->setDefault(true);
  auto *buttons = new QVBoxLayout;
  buttons->addWidget(cmdHelp);
  buttons->addWidget(cmdCancel);
  buttons->addWidget(cmdDone);
  buttons->addStretch(1);
  auto *outer = new QHBoxLayout(this);
  outer->addWidget(frame, 1);
  outer->addLayout(buttons);

  connect(optAbs, &QRadioButton::toggled, this, [this] { ShowMode(); });
  connect(cmdHelp, &QPushButton::clicked, this, [this] { cmdHelp_Click(); });
  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(cmdDone, &QPushButton::clicked, this, [this] { cmdDone_Click(); });
  ShowMode();
}

void frmSiteSpecFreq::ShowMode() {
  frOptAbs->setVisible(optAbs->isChecked());
  frOptRel->setVisible(!optAbs->isChecked());
}

void frmSiteSpecFreq::cmdHelp_Click() {
  if (optRel->isChecked())
    Ui::MsgBox("The following example is for NumberOfSegment = 3. Each sequence is divided into 3 equal-length "
               "segments and ORVAK outputs amino acid frequencies for 1st, 2nd and 3rd segments pooled over all "
               "sequences.\n\nSeq1 AA........AA|AA........AA|AA........AA\nSeq2 AA...AA|AA...AA|AA...AA\n...\nSeqN "
               "AA..................AA|AA..................AA|AA..................AA",
               Ui::vbInformation);
  else
    Ui::MsgBox("You may enter 0 to compute pooled amino acid frequencies for all sites excluding the 5'-end sites. In "
               "this case the amino acid frequencies are pooled regardless of whether the 'Pooled' checkbox is "
               "checked or not.",
               Ui::vbInformation);
}

void frmSiteSpecFreq::cmdDone_Click() {
  const bool bAbs = optAbs->isChecked();
  // Every box read as typed: a whole number in its range, or a refusal in
  // words naming the range, the dialog staying open on that box.
  constexpr std::int32_t kTop = 2147483647;
  AASeqUtil::SiteSpecFreqParam p;
  if (!NumberBox::ReadWhole(txtMinLen, "The minimum sequence length", 0, kTop, p.lMinLen) ||
      !NumberBox::ReadWhole(txtMaxLen, "The maximum sequence length", 0, kTop, p.lMaxLen))
    return;
  p.bAbs = bAbs;
  if (bAbs) {
    if (!NumberBox::ReadWhole(txtNumSite5, "The number of 5'-end sites", 0, kTop, p.lNumSite5) ||
        !NumberBox::ReadWhole(txtNumSite3, "The number of 3'-end sites", 0, kTop, p.lNumSite3))
      return;
    p.bPooled = chkPooled->isChecked();
  } else {
    if (!NumberBox::ReadWhole(txtNumSeg, "The number of segments", 1, kTop, p.lNumSeg)) return;
    p.bFrom5 = optFrom5->isChecked();
  }
  const std::string sMsg = AASeqUtil::CheckSiteSpecFreqParam(p);
  if (!sMsg.empty()) {
    Ui::MsgBox(sMsg, Ui::vbInformation);
    return;
  }
  param_ = p;
  accept();
}
