#include "alignment/ui/frmEvalMSA.h"

#include "alignment/EvalMSA.h"
#include "alignment/ui/frmPairwiseAlnParam.h"
#include "seqdata/SeqData.h"
#include "util/ErrHandler.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

const MSAJobDialog::Texts kTexts = {
    "Evaluate MSA by sum-of-pairs score", "Evaluate MSA in ORVAK", "Evaluate MSA in multiple files",
    "You should either choose to evaluate MSA in ORVAK or to open at least one file with an MSA for alignment "
    "evaluation.",
    "You should open at least one file with an MSA for alignment evaluation."};

bool PairwiseScoring(std::int32_t kind, PairwiseAlnParam::AlnParam &p) {
  return frmPairwiseAlnParam::GetEvalAlnParam(kind, p.GapOpen, p.GapExtend, p.sCode, p.CodeLen, p.SubMat,
                                              p.sScoreMatName, p.bHiDiverge, p.bUnknownAsGap);
}

} // namespace

void frmEvalMSA::EvalMSA(bool bBufferAvailable, std::string &sReport, bool &bDone) {
  frmEvalMSA dlg(bBufferAvailable);
  dlg.exec();
  bDone = dlg.Done();
  if (bDone) sReport = dlg.Report();
}

bool frmEvalMSA::Run(bool bBufferAvailable, std::string &sReport) {
  bool bDone = false;
  EvalMSA(bBufferAvailable, sReport, bDone);
  return bDone;
}

frmEvalMSA::frmEvalMSA(bool bBufferAvailable, QWidget *parent)
    : MSAJobDialog(kTexts, bBufferAvailable, parent), GetScoring(PairwiseScoring) {
  chkIgnoreTrailingGap = new QCheckBox("Ignore trailing gaps", this);
  chkIgnoreTrailingGap->setChecked(true);
  chkOutPairwiseScore = new QCheckBox("Output pairwise alignment score", this);
  jobExtras()->addWidget(chkIgnoreTrailingGap);
  jobExtras()->addWidget(chkOutPairwiseScore);
  connect(cmdOK, &QPushButton::clicked, this, [this] {
    ErrHandler::Trap trap;
    trap.Step([this] { cmdOK_Click(); });
  });
}

void frmEvalMSA::cmdOK_Click() {
  const bool bBuffer = optSeqInORVAK->isChecked();
  std::int32_t kind = 0;
  if (bBuffer) {
    kind = tSeq.sSeqType == "AA" ? 1 : 0;
  } else {
    if (!HaveFiles()) return;
    kind = optAA->isChecked() ? 1 : 0;
  }
  // Closing the scoring dialog is a change of mind: the window stays open
  // for another choice or Cancel.
  PairwiseAlnParam::AlnParam p;
  if (!GetScoring || !GetScoring(kind, p)) return;
  std::string sReport;
  const bool bIgnoreTrailingGap = chkIgnoreTrailingGap->isChecked(), bPairwise = chkOutPairwiseScore->isChecked();
  if (!RunJob([&](Progress &progress) {
        sReport = bBuffer ? EvalMSA::EvalBuffer(tSeq, p, bIgnoreTrailingGap, bPairwise, &progress)
                          : EvalMSA::EvalFiles(InFormatCode(), ChosenFiles(), p, kind == 1, progress);
      }))
    return;
  report_ = std::move(sReport);
  bDone_ = true;
  accept();
}
