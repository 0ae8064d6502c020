#include "alignment/ui/frmPairwiseAlnParam.h"

#include "alignment/mKPZ.h"
#include "platform/Ui.h"
#include "util/NumberField.h"
#include "platform/qt/ScreenFit.h"
#include "seqdata/mAACod.h"
#include "util/ErrHandler.h"
#include "util/FileUtil.h"
#include "util/mORVAK.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

bool frmPairwiseAlnParam::Run(std::int32_t kind, bool bEval, PairwiseAlnParam::AlnParam &p) {
  frmPairwiseAlnParam dlg(kind, bEval);
  if (dlg.exec() != QDialog::Accepted) return false;
  PairwiseAlnParam::AlnParam r = dlg.Result();
  std::string sErr;
  if (!PairwiseAlnParam::FinishParam(dlg.Values(), kind == 2 && !bEval, tGenCode, r, sErr)) {
    Ui::MsgBox(sErr, Ui::vbInformation);
    return false;
  }
  p = std::move(r);
  return true;
}

namespace {

void CopyOut(PairwiseAlnParam::AlnParam &p, std::int32_t &GapOpen, std::int32_t &GapExtend, std::string &sCode,
             std::int32_t &CodeLen, SubMatrix &SubMat, std::string &sScoreMatName, bool &bHiDiverge) {
  GapOpen = p.GapOpen;
  GapExtend = p.GapExtend;
  sCode = p.sCode;
  CodeLen = p.CodeLen;
  SubMat = std::move(p.SubMat);
  sScoreMatName = p.sScoreMatName;
  bHiDiverge = p.bHiDiverge;
}

} // namespace

bool frmPairwiseAlnParam::GetAlnParam(std::int32_t Nuc0AA1Cod2, std::int32_t &GapOpen, std::int32_t &GapExtend,
                                      std::string &sCode, std::int32_t &CodeLen, SubMatrix &SubMat,
                                      std::string &sScoreMatName, bool &bHiDiverge) {
  PairwiseAlnParam::AlnParam p;
  if (!Run(Nuc0AA1Cod2, false, p)) return false;
  CopyOut(p, GapOpen, GapExtend, sCode, CodeLen, SubMat, sScoreMatName, bHiDiverge);
  return true;
}

bool frmPairwiseAlnParam::GetEvalAlnParam(std::int32_t Nuc0AA1Cod2, std::int32_t &GapOpen, std::int32_t &GapExtend,
                                          std::string &sCode, std::int32_t &CodeLen, SubMatrix &SubMat,
                                          std::string &sScoreMatName, bool &bHiDiverge, bool &bUnknownAsGap) {
  PairwiseAlnParam::AlnParam p;
  if (!Run(Nuc0AA1Cod2, true, p)) return false;
  CopyOut(p, GapOpen, GapExtend, sCode, CodeLen, SubMat, sScoreMatName, bHiDiverge);
  bUnknownAsGap = p.bUnknownAsGap;
  return true;
}

bool frmPairwiseAlnParam::GetCodonSubMat(SubMatrix &CodonMat, const GenCodeData &gc, const SubMatrix &AASubMat,
                                         const std::string &sCode) {
  return PairwiseAlnParam::GetCodonSubMat(CodonMat, gc, AASubMat, sCode);
}

frmPairwiseAlnParam::frmPairwiseAlnParam(std::int32_t Nuc0AA1Cod2, bool bEval, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      kind_(Nuc0AA1Cod2), bEval_(bEval) {
  setWindowTitle("Pairwise alignment parameters");
  setModal(true);
  bAAList_ = kind_ == 1 || (kind_ == 2 && !bEval_);
  defOpen_ = PairwiseAlnParam::DefaultGapOpen(bAAList_);
  defExt_ = PairwiseAlnParam::DefaultGapExtend(bAAList_);

  auto *top = new QVBoxLayout(this);
  top->addStrut(ScreenFit::TitleWidth(this)); // the whole title, at any font
  auto *frOption = new QGroupBox(this);
  auto *form = new QFormLayout(frOption);
  txtGapOpen = new QLineEdit(frOption);
  txtGapExtend = new QLineEdit(frOption);
  txtGapOpen->setAlignment(Qt::AlignRight);
  txtGapExtend->setAlignment(Qt::AlignRight);
  cboSubMat = new QComboBox(frOption);
  cboSubMat->setEditable(true);
  cboSubMat->setInsertPolicy(QComboBox::NoInsert);
  form->addRow("Gap Open Penalty ( > 0)", txtGapOpen);
  form->addRow("Gap extension ( > 0 )", txtGapExtend);
  form->addRow("Substitution matrix", cboSubMat);
  top->addWidget(frOption);
  auto Row = [&](QCheckBox *&chk, QPushButton *&help, const char *caption) {
    auto *h = new QHBoxLayout;
    chk = new QCheckBox(caption, this);
    help = new QPushButton("?", this);
    h->addWidget(chk, 1);
    h->addWidget(help);
    top->addLayout(h);
  };
  Row(chkHiDiverge, cmdHelpHighlyDiverged, "Highly diverged sequences");
  Row(chkUnknownAsGap, cmdHelpUnknown, "Treat unknown (?) as gap (-)");
  chkUnknownAsGap->setVisible(bEval_);
  cmdHelpUnknown->setVisible(bEval_);
  auto *buttons = new QHBoxLayout;
  cmdHelp = new QPushButton("Help", this);
  cmdCancel = new QPushButton("Cancel", this);
  cmdDone = new QPushButton("Go", this);
  cmdDone->setDefault(true);
  buttons->addWidget(cmdHelp);
  buttons->addStretch(1);
  buttons->addWidget(cmdCancel);
  buttons->addWidget(cmdDone);
  top->addLayout(buttons);

  const auto &list = bAAList_ ? PairwiseAlnParam::AAList() : PairwiseAlnParam::NucList();
  for (const auto &s : list) cboSubMat->addItem(QString::fromStdString(s));
  cboSubMat->setCurrentIndex(bAAList_ ? PairwiseAlnParam::kAADefaultPos : PairwiseAlnParam::kNucDefaultPos);
  cboSubMat_Click();

  connect(cboSubMat, QOverload<int>::of(&QComboBox::activated), this, [this] { cboSubMat_Click(); });
  connect(chkHiDiverge, &QCheckBox::clicked, this, [this] { chkHiDiverge_Click(); });
  connect(cmdDone, &QPushButton::clicked, this, [this] {
    ErrHandler::Trap trap;
    trap.Step([this] { cmdDone_Click(); });
  });
  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(cmdHelp, &QPushButton::clicked, this, [] {
    Ui::MsgBox("The default gap open (GO) and gap extension (GE) penalties depend on which substitution you choose. "
               "I have set the default GO = 3*(average match score) and GE = 1.5*(average mismatch score) of "
               "the chosen substitution matrix.",
               Ui::vbInformation, "Help");
  });
  connect(cmdHelpHighlyDiverged, &QPushButton::clicked, this, [] {
    Ui::MsgBox("With high divergence, it is more likely to have gaps and mismatches, so all entries in "
               "match/mismatch matrix and gap penalties are reduced by ~10%.",
               Ui::vbInformation);
  });
  connect(cmdHelpUnknown, &QPushButton::clicked, this, [] {
    Ui::MsgBox("Suppose you wish to compare alignment quality between a multiple sequence alignment (original MSA) "
               "and the realigned new MSA. The original MSA may use '?' for some missing segments. This will affect "
               "subsequent realignment because a nuc/? match is typically penalized less than a nuc/- match. For "
               "fair comparison, the original MSA should have both '?' and '-' removed, then realigned. The "
               "alignment quality evaluation should then treat '?' in the original sequence and the new MSA the "
               "same way to have fair comparison.",
               Ui::vbInformation);
  });
}

std::int32_t frmPairwiseAlnParam::Position() const {
  // Typed text counts only when it names an entry of the list.
  return cboSubMat->findText(cboSubMat->currentText(), Qt::MatchFixedString);
}

void frmPairwiseAlnParam::cboSubMat_Click() {
  const std::int32_t pos = Position();
  if (pos < 0) return;
  txtGapOpen->setText(QString::number(defOpen_[pos]));
  txtGapExtend->setText(QString::number(defExt_[pos]));
}

void frmPairwiseAlnParam::chkHiDiverge_Click() {
  const std::int32_t pos = Position();
  if (pos < 0) return;
  const bool b = chkHiDiverge->isChecked();
  txtGapOpen->setText(QString::number(b ? PairwiseAlnParam::HiDiverge(defOpen_[pos]) : defOpen_[pos]));
  txtGapExtend->setText(QString::number(b ? PairwiseAlnParam::HiDiverge(defExt_[pos]) : defExt_[pos]));
}

namespace {
// The largest gap penalty the dialog takes.
constexpr std::int32_t kMaxPenalty = 10000;
} // namespace

void frmPairwiseAlnParam::cmdDone_Click() {
  const std::int32_t pos = Position();
  PairwiseAlnParam::AlnParam r;
  // A penalty is read as typed, within what the alignment's scores can
  // add up to without overflowing (a penalty of 1e9 summed over a gap
  // would); the dialog's own words come first, then the range and what was
  // typed.
  auto Penalty = [&](QLineEdit *box, std::int32_t &out, const std::vector<std::int32_t> &def, const char *sMsg) {
    const std::string sWhy =
        NumberField::ReadWhole(box->text().toStdString(), "The penalty", 0, kMaxPenalty, out);
    if (sWhy.empty()) return true;
    Ui::MsgBox(std::string(sMsg) + " " + sWhy, Ui::vbOKOnly);
    if (pos >= 0) box->setText(QString::number(def[pos]));
    box->setFocus();
    return false;
  };
  if (!Penalty(txtGapOpen, r.GapOpen, defOpen_, "The gap-open penalty is a nonnegative integer. It should be greater than 0."))
    return;
  r.bHiDiverge = chkHiDiverge->isChecked();
  if (!Penalty(txtGapExtend, r.GapExtend, defExt_,
               "The gap-extend penalty is a nonnegative integer. It should be greater than 0."))
    return;
  if (pos < 0) {
    Ui::MsgBox("Please choose a substitution matrix from the list.", Ui::vbInformation);
    cboSubMat->setFocus();
    return;
  }
  r.sScoreMatName = cboSubMat->itemText(pos).toStdString();
  r.bUnknownAsGap = chkUnknownAsGap->isChecked();
  std::vector<std::int32_t> values;
  if (!bAAList_) {
    bool bOk = false;
    try {
      bOk = mKPZ::GetNucSubMatCol(pos, r.sCode, values);
    } catch (const OrvakError &) {
    }
    if (!bOk) {
      Ui::MsgBox("The nucleotide matrix " + r.sScoreMatName + " could not be read. " + mKPZ::LastMatrixFailure(),
                 Ui::vbInformation);
      return;
    }
  } else if (r.sScoreMatName != "Custom") {
    bool bOk = false;
    try {
      bOk = mKPZ::GetAASubMatCol(pos, false, r.sCode, values);
    } catch (const OrvakError &) {
    }
    if (!bOk) {
      std::string s = "The amino acid matrix " + r.sScoreMatName + " could not be read.";
      if (!mKPZ::LastMatrixFailure().empty()) s += "\r\n\r\n" + mKPZ::LastMatrixFailure();
      Ui::MsgBox(s, Ui::vbInformation);
      return;
    }
  } else if (!ReadCustom(r.sCode, values)) {
    return;
  }
  r.CodeLen = static_cast<std::int32_t>(r.sCode.size());
  result_ = r;
  values_ = std::move(values);
  accept();
}

bool frmPairwiseAlnParam::ReadCustom(std::string &sCode, std::vector<std::int32_t> &values) {
  if (Ui::MsgBox("You should have a file in the same format as the CustomSubMatAA.txt file in ORVAK's installation "
                 "directory. Do you have such a file ready?",
                 Ui::vbYesNo) != Ui::vbYes)
    return false;
  const std::string sPath =
      FileUtil::GetFileNameDlg("Open custom matrix file", "txt,mat,dat", 1, mORVAK::objIni().GetDefaultOpenDir(), "");
  const std::string sText = sPath.empty() ? std::string() : FileUtil::GetFileText(sPath);
  std::int32_t lCount = 0;
  std::string sLetters, sBad;
  if (!PairwiseAlnParam::ParseCustomMatrix(sText, values, lCount, sLetters, sBad)) {
    Ui::MsgBox("Your file: " + sPath + " holds \"" + sBad + "\", which is not a whole number.", Ui::vbInformation);
    return false;
  }
  if (sLetters.empty()) {
    Ui::MsgBox(PairwiseAlnParam::CustomCountText(sPath, lCount), Ui::vbInformation);
    return false;
  }
  if (Ui::MsgBox(PairwiseAlnParam::CustomConfirmText(lCount, sLetters), Ui::vbYesNo) != Ui::vbYes) return false;
  sCode = sLetters;
  return true;
}
