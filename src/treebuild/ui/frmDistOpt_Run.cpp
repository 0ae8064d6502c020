// The entry operations of "Options for Distance Methods" and its "Run"
// button: store the request, show the dialog, hand the results back.
#include "treebuild/ui/frmDistOpt.h"

#include "platform/Random.h"
#include "platform/qt/QtProgress.h"
#include "structure/RnaParams.h"
#include "util/ErrHandler.h"
#include "util/ui/NumberBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

using namespace DistTree;

namespace {

// The dialog's progress bar; Cancel (or the close box) during a run makes
// Cancelled() true, and the run stops at its next step.
class RunProgress : public QtProgress {
public:
  RunProgress(QProgressBar *bar, const std::atomic<bool> *stop) : QtProgress(bar), stop_(stop) {}
  bool Cancelled() override { return stop_->load(); }

private:
  const std::atomic<bool> *stop_;
};

Request &Fresh(std::int16_t iKind, bool bTreeOnly) {
  Request &r = frmDistOpt::Req();
  r = Request{};
  r.iReqKind = iKind;
  r.bReqTreeOnly = bTreeOnly;
  return r;
}

void StoreSeqs(Request &r, const std::vector<std::string> &sSeq, const std::vector<std::string> &sSeqName,
               std::int32_t n, std::int32_t L) {
  r.tReqSeq.vSeqByte.assign(sSeq.begin(), sSeq.begin() + n);
  r.tReqSeq.sSeqName.assign(sSeqName.begin(), sSeqName.begin() + n);
  r.tReqSeq.lNumOTU = n;
  r.tReqSeq.lSeqLen = L;
}

void StoreAlignment(Request &r, std::int32_t GapOpen, std::int32_t GapExtend, const std::string &sCode,
                    std::int32_t CodeLen, const ScoreMatrix &SubMat) {
  r.lReqGapOpen = GapOpen;
  r.lReqGapExtend = GapExtend;
  r.sReqCode = sCode;
  r.lReqCodeLen = CodeLen;
  r.ReqSubMat = SubMat;
}

} // namespace

Request &frmDistOpt::Req() {
  static Request r;
  return r;
}

UserTreeStore &frmDistOpt::Trees() {
  static UserTreeStore t;
  return t;
}

Result &frmDistOpt::Res() {
  static Result r;
  return r;
}

bool frmDistOpt::Exec(std::int16_t &Done0Cancel1Error2, std::string &sOut, std::string &sError,
                      std::string &sNHTree) {
  Res() = Result{};
  {
    frmDistOpt dlg(QApplication::activeWindow());
    dlg.exec();
  }
  Result &res = Res();
  Done0Cancel1Error2 = res.iResultStatus;
  if (Done0Cancel1Error2 != kCancelled) {
    if (Req().bReqTreeOnly) sNHTree = res.sResultTree;
    else sOut = res.sResultOut;
    // Why a run failed reaches the caller whatever it asked for.
    sError = res.sResultError;
  }
  // Release the request: nothing of it reaches the next one.
  res = Result{};
  Req().tReqSeq = DistSeqData{};
  Req().ReqSubMat = ScoreMatrix{};
  Trees().Clear();
  return Done0Cancel1Error2 == kDone;
}

bool frmDistOpt::RunDistAligned(std::int16_t Nuc0AA1Cod2, std::int16_t &Done0Cancel1Error2, bool bGetTreeOnly,
                                const std::vector<std::string> &sSeq, const std::vector<std::string> &sSeqName,
                                std::int32_t lNumOTU, std::int32_t lSeqLen, std::string &sOut, std::string &sError,
                                std::string &sNHTree) {
  StoreSeqs(Fresh(Nuc0AA1Cod2, bGetTreeOnly), sSeq, sSeqName, lNumOTU, lSeqLen);
  Random::SeedFromClock();
  return Exec(Done0Cancel1Error2, sOut, sError, sNHTree);
}

bool frmDistOpt::RunDistUnaligned(std::int16_t Nuc0AA1Cod2, std::int32_t GapOpen, std::int32_t GapExtend,
                                  const std::string &sCode, std::int32_t CodeLen, const ScoreMatrix &SubMat,
                                  std::int16_t &Done0Cancel1Error2, bool bGetTreeOnly,
                                  const std::vector<std::string> &sSeq, const std::vector<std::string> &sSeqName,
                                  std::int32_t lNumOTU, std::string &sOut, std::string &sError, std::string &sNHTree,
                                  bool bBlastAnchoredAlign) {
  Request &r = Fresh(Nuc0AA1Cod2, bGetTreeOnly);
  r.bReqUnaligned = true;
  r.bReqBlastAnchor = bBlastAnchoredAlign;
  StoreAlignment(r, GapOpen, GapExtend, sCode, CodeLen, SubMat);
  StoreSeqs(r, sSeq, sSeqName, lNumOTU, 0);
  Random::SeedFromClock();
  return Exec(Done0Cancel1Error2, sOut, sError, sNHTree);
}

bool frmDistOpt::RunDistMat(const std::vector<std::string> &sSeqName, std::int32_t lNumOTU,
                            const std::vector<std::vector<double>> &MatArray, std::int16_t &Done0Cancel1Error2,
                            bool bGetTreeOnly, std::string &sOut, std::string &sError, std::string &sNHTree) {
  return RunDistMatFrom("", sSeqName, lNumOTU, MatArray, Done0Cancel1Error2, bGetTreeOnly, sOut, sError, sNHTree);
}

bool frmDistOpt::RunDistMatFrom(const std::string &sMatSource, const std::vector<std::string> &sSeqName,
                                std::int32_t lNumOTU, const std::vector<std::vector<double>> &MatArray,
                                std::int16_t &Done0Cancel1Error2, bool bGetTreeOnly, std::string &sOut,
                                std::string &sError, std::string &sNHTree) {
  Request &r = Fresh(kMat, bGetTreeOnly);
  r.tReqSeq.sSeqName.assign(sSeqName.begin(), sSeqName.begin() + lNumOTU);
  r.tReqSeq.lNumOTU = lNumOTU;
  r.dReqMat = MatArray;
  r.sReqMatSource = sMatSource;
  return Exec(Done0Cancel1Error2, sOut, sError, sNHTree);
}

bool frmDistOpt::RunDistStructure(const std::vector<std::string> &sSeq, const std::vector<std::string> &sSeqName,
                                  std::int32_t lNumOTU, std::int16_t &Done0Cancel1Error2, bool bGetTreeOnly,
                                  std::string &sOut, std::string &sError, std::string &sNHTree) {
  Request &r = Fresh(kStruct, bGetTreeOnly);
  r.sReqStructSeq.assign(sSeq.begin(), sSeq.begin() + lNumOTU);
  r.sReqStructName.assign(sSeqName.begin(), sSeqName.begin() + lNumOTU);
  r.lReqNumStruct = lNumOTU;
  return Exec(Done0Cancel1Error2, sOut, sError, sNHTree);
}

bool frmDistOpt::RunDistAlignMult(std::int16_t Nuc0AA1Cod2, std::int16_t &Done0Cancel1Error2, bool bGetTreeOnly,
                                  std::string &sOut, std::string &sError, std::string &NHTreeMult,
                                  const std::vector<std::string> *FileArray) {
  Request &r = Fresh(Nuc0AA1Cod2, bGetTreeOnly);
  r.bReqMultSet = true;
  if (FileArray)
    r.sReqFile = *FileArray;
  Random::SeedFromClock();
  return Exec(Done0Cancel1Error2, sOut, sError, NHTreeMult);
}

bool frmDistOpt::RunDistUnalignMult(std::int16_t Nuc0AA1Cod2, std::int32_t GapOpen, std::int32_t GapExtend,
                                    const std::string &sCode, std::int32_t CodeLen, const ScoreMatrix &SubMat,
                                    std::int16_t &Done0Cancel1Error2, double EValue, bool bGetTreeOnly,
                                    std::string &sOut, std::string &sError, std::string &NHTreeMult) {
  Request &r = Fresh(Nuc0AA1Cod2, bGetTreeOnly);
  r.bReqUnaligned = true;
  r.bReqMultSet = true;
  r.dReqEValue = EValue;
  StoreAlignment(r, GapOpen, GapExtend, sCode, CodeLen, SubMat);
  Random::SeedFromClock();
  return Exec(Done0Cancel1Error2, sOut, sError, NHTreeMult);
}

std::int16_t frmDistOpt::CheckedMethod() const {
  if (optMethodNJ->isChecked())
    return kNJ;
  if (optMethodFastME->isChecked())
    return kFastME;
  if (optMethodFitch->isChecked())
    return kFitch;
  return kUPGMA;
}

Controls frmDistOpt::ReadControls() const {
  Controls c;
  c.iOutgroup = cboOG->currentIndex() < 0 ? 0 : cboOG->currentIndex();
  c.iMethod = CheckedMethod();
  c.chkJumble = chkJumble->isChecked() ? 1 : 0;
  c.txtNumJumble = txtNumJumble->text().toStdString();
  c.chkGlobal = chkGlobal->isChecked() ? 1 : 0;
  c.chkFitchUserTree = ChkFitchUserTree->isChecked() ? 1 : 0;
  c.iInitialTree = cboInitialTree->currentIndex();
  c.chkBranchSwap = chkBranchSwap->isChecked() ? 1 : 0;
  c.iTreeEval = cboTreeEval->currentIndex();
  c.chkResample = chkResample->isChecked() && !Req().bReqTreeOnly ? 1 : 0;
  c.optBootstrap = optBootstrap->isChecked();
  c.txtNumSet = txtNumSet->text().toStdString();
  c.chkOutDis = chkOutDis->isChecked() ? 1 : 0;
  c.chkOutDist = chkOutDist->isChecked() ? 1 : 0;
  c.chkExcludeAmbiN = chkExcludeAmbiN->isChecked() ? 1 : 0;
  c.txtAlpha = txtAlpha->text().toStdString();
  c.txtKsKaWt = txtKsKaWt->text().toStdString();
  c.iNucAADis = cboNucAADis->currentIndex();
  c.sNucAADis = cboNucAADis->currentText().toStdString();
  c.iCodDis = cboCodDis->currentIndex();
  c.sCodDis = cboCodDis->currentText().toStdString();
  c.structOpt.iNoGUPair = chkGUPair->isChecked() ? 1 : 0;
  c.structOpt.iNoGUClosing = chkGUClosing->isChecked() ? 1 : 0;
  c.structOpt.iNoLonelyPair = chkLonelyPair->isChecked() ? 1 : 0;
  c.chkOutTreeLen = chkOutTreeLen->isChecked() ? 1 : 0;
  return c;
}

void frmDistOpt::cmdDone_Click() {
  ErrHandler::Trap trap;
  Controls c = ReadControls();
  // The folding temperature is read whole, in the range the energy model
  // takes; a refused one is said in words and the dialog stays open.
  if (Req().iReqKind == kStruct &&
      !NumberBox::Refuse(txtT, RnaParams::ReadTempC(txtT->text().toStdString(), c.structOpt.dFoldT)))
    return;
  TreeMethodData m;
  DistParamData dist;
  ResampleData rs;
  Check ck = Check::Ok;
  if (!trap.Step([&] { ck = FillChoices(Req(), c, m, dist, rs); }) || trap.Failed())
    return;
  if (ck == Check::FocusDistance) {
    cboNucAADis->setFocus();
    return;
  }
  // A refused number: its box gets the focus with the text selected, and
  // the dialog stays open.
  QLineEdit *refused = ck == Check::FocusNumSet      ? txtNumSet
                       : ck == Check::FocusNumJumble ? txtNumJumble
                       : ck == Check::FocusAlpha     ? txtAlpha
                       : ck == Check::FocusKsKaWt    ? txtKsKaWt
                                                     : nullptr;
  if (refused) {
    refused->setFocus();
    refused->selectAll();
    return;
  }
  RememberChoices();
  const RunKind kind = SelectRun(Req(), rs, Trees());
  RunProgress pb(ProgressBar1, &bStop_), pb2(ProgressBar2, &bStop_);
  RunContext ctx{Req(), m, dist, rs, Trees(), Res(), &pb, &pb2, c.structOpt, c.chkOutDist == 1, {}};
  cmdDone->setEnabled(false);
  ProgressBar2->setVisible(kind == RunKind::MultSetTrees);
  bStop_ = false;
  bRunning_ = true;
  const bool bGoOn = trap.Step([&] { RunChosen(kind, ctx, c); });
  bRunning_ = false;
  ProgressBar2->hide();
  ProgressBar1->setValue(0);
  cmdDone->setEnabled(true);
  if (!bGoOn)
    return; // Abort: the dialog stays open; Cancel ends the request
  accept();
}
