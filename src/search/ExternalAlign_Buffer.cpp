// The run over the sequence buffer.
#include "search/ExternalAlign.h"

#include "seqdata/SeqData.h"

namespace ExternalAlign {

std::int32_t KindOfType(const std::string &sSeqType) {
  return sSeqType == "NonProtein" ? 0 : sSeqType == "AA" ? 1 : 2;
}

bool AlignBuffer(const std::string &sExe, const AlignOptions &o, SeqData &buf, const std::string &sAA,
                 std::string &sErr, Progress *progress, std::string *sCoded) {
  const std::int32_t n = buf.lNumSeq;
  if (n < 2) {
    sErr = "At least two sequences are needed for an alignment.";
    return false;
  }
  std::vector<std::string> seqs(buf.sSeq.begin(), buf.sSeq.begin() + n);
  std::int32_t L = 0;
  if (!AlignOne(sExe, o, seqs, n, L, sAA, sErr, progress, true, &buf.sSeqName, sCoded)) return false;
  std::copy(seqs.begin(), seqs.end(), buf.sSeq.begin());
  buf.lSeqLen = L;
  buf.bAligned = true;
  if (o.Nuc0AA1Cod2 == 0) {
    buf.sSeqType = "NonProtein";
    buf.iReadingFrame = 0;
  } else if (o.Nuc0AA1Cod2 == 2 && o.bCodon) {
    buf.iReadingFrame = 1;
  }
  return true;
}

} // namespace ExternalAlign
