// Sum-of-pairs evaluation of the buffer or of alignment files.
#include "alignment/EvalMSA.h"

#include "alignment/AffineFunc.h"
#include "seqdata/SeqData.h"
#include "seqdata/ShellPort.h"

#include <algorithm>

namespace EvalMSA {

std::string UnknownNote(bool bIsAA) {
  return std::string("\r\n\r\nNote: unknown ") + (bIsAA ? "amino acid" : "nucleotide") +
         " (?) is treated as gap character\r\n";
}

std::string EvalBuffer(const SeqData &seq, const PairwiseAlnParam::AlnParam &p, bool bIgnoreTrailingGap,
                       bool bPairwise, Progress *progress) {
  std::vector<std::string> copy = seq.sSeq;
  if (p.bUnknownAsGap)
    for (auto &s : copy) std::replace(s.begin(), s.end(), '?', '-');
  std::string sReport;
  AffineFunc::EvalMSA1Set(copy, seq.sSeqName, seq.lNumSeq, seq.lSeqLen, true, p.GapOpen, p.GapExtend, p.sCode,
                          p.CodeLen, p.SubMat, p.sScoreMatName, bPairwise, sReport, bIgnoreTrailingGap, progress);
  return sReport + UnknownNote(seq.sSeqType == "AA");
}

std::string EvalFiles(std::int16_t iInCode, const std::vector<std::string> &sPaths, const PairwiseAlnParam::AlnParam &p,
                      bool bIsAA, Progress &progress) {
  std::string sReport;
  AffineFunc::EvalMSAMult(iInCode, sPaths, p.GapOpen, p.GapExtend, p.sCode, p.CodeLen, p.SubMat, p.sScoreMatName,
                          sReport, progress, p.bUnknownAsGap);
  return sReport + UnknownNote(bIsAA);
}

void DoEvalMSA(const Dialog &dlg) {
  const bool bAvailable = tSeq.lNumSeq > 0 && tSeq.bAligned;
  std::string sReport;
  if (dlg && dlg(bAvailable, sReport)) Shell::Current().SetDisplayText(sReport);
}

} // namespace EvalMSA
