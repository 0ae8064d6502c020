// The menu command of the distributions of substitutions over sites and
// the reconstruction of ancestors it falls back on.
#include "sitevar/DiscreteDistr.h"

#include "formats/ReadRST.h"
#include "formats/WriteSeq.h"
#include "likelihood/GammaShape.h"
#include "platform/Ui.h"
#include "seqdata/ShellPort.h"
#include "util/ErrHandler.h"

namespace DiscreteDistr {

bool ReconstructByBaseml(const std::vector<std::string> &sSeq, const std::vector<std::string> &,
                         std::int32_t lNumSeq, std::int32_t lSeqLen, std::vector<std::string> &sOutSeq,
                         std::vector<std::string> &sOutName, std::int32_t &lOutNum, std::int32_t &lOutLen,
                         std::vector<std::string> &sPairs, std::string &sErr) {
  std::string sRst;
  if (!mMLComposite::ReconstructAncestorsF84(sSeq, lNumSeq, lSeqLen, sRst, sErr)) return false;
  // The reader leaves the branches in the shared pair list; the buffer's
  // own list is put back, and the branches are handed on here.
  const auto savedPairs = sSeqPair;
  const auto savedNum = lNumSeqPair;
  bool bOK = false;
  try {
    SeqUtilDepend::ReadRSTSeq(sRst, sOutSeq, sOutName, lOutNum, lOutLen);
    sPairs.assign(sSeqPair.begin(), sSeqPair.begin() + std::min<std::size_t>(sSeqPair.size(), lNumSeqPair));
    bOK = lOutNum > lNumSeq && !sPairs.empty();
    if (!bOK) sErr = "baseml's rst file holds no reconstructed sequences.";
  } catch (const OrvakError &e) {
    sErr = "baseml's rst file could not be read: " + e.Description;
  }
  sSeqPair = savedPairs;
  lNumSeqPair = savedNum;
  return bOK;
}

void AnaTestDistrCommand(const SeqData &seq, ShellPort &shell, const std::string &sCurFile,
                         const ReconstructFn &reconstruct, const GetOptionsFn &getOptions) {
  if (!seq.bAligned) {
    Ui::MsgBox("The sequences are not aligned. Operation aborted.", Ui::vbInformation);
    return;
  }
  const bool bIsAA = seq.sSeqType == "AA";
  std::vector<std::string> sSeq, sName, sPairs;
  std::int32_t n = 0, L = 0;
  if (IsReconstructionFile(sCurFile)) {
    sSeq = seq.sSeq;
    n = seq.lNumSeq;
    L = seq.lSeqLen;
    sPairs.assign(sSeqPair.begin(), sSeqPair.begin() + std::min<std::size_t>(sSeqPair.size(), lNumSeqPair));
  } else {
    if (bIsAA) {
      Ui::MsgBox("Amino acid sequences need their reconstructed ancestors: open the reconstruction file (RST or "
                 "MP) first.",
                 Ui::vbInformation);
      return;
    }
    std::string sErr;
    if (!(reconstruct ? reconstruct : ReconstructByBaseml)(seq.sSeq, seq.sSeqName, seq.lNumSeq, seq.lSeqLen, sSeq,
                                                           sName, n, L, sPairs, sErr)) {
      Ui::MsgBox(sErr.empty() ? "The reconstruction of ancestral sequences failed." : sErr, Ui::vbInformation);
      return;
    }
  }
  Options opt;
  if (!getOptions(bIsAA, L, opt)) return;
  shell.SetDisplayText(RunDistr(sSeq, n, L, sPairs, bIsAA, opt, sCurFile, ReadSeq::LongDateToday()));
}

} // namespace DiscreteDistr
