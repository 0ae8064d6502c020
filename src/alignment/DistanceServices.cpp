// The distance services of the alignment area.
#include "alignment/DistanceServices.h"

#include "alignment/ImputeDistFile.h"
#include "alignment/UnalignedPairs.h"
#include "alignment/mGenDist_Unaligned.h"
#include "alignment/mMLComposite_Unaligned.h"
#include "distance/mGenDist.h"

namespace DistanceServices {

namespace {
constexpr int kTN93 = 6, kMLCompositeF84 = 10, kMLCompositeTN93 = 11;

SubMatrix ToSubMatrix(const DistTree::ScoreMatrix &m) {
  SubMatrix s;
  s.n = m.n;
  s.v = m.v;
  return s;
}
} // namespace

bool UnalignedDistance(const DistTree::Request &req, const DistTree::DistSeqData &seq,
                       const DistTree::DistParamData &dist, std::vector<double> &packed, std::string &sDetails,
                       std::string &sErr, Progress *pb, double *pF84TTR) {
  sDetails.clear();
  sErr.clear();
  if (req.bReqBlastAnchor) {
    sErr = UnalignedPairs::kNoAnchoredAlign;
    return false;
  }
  const int32_t n = seq.lNumOTU;
  std::vector<int32_t> lengths(static_cast<size_t>(n));
  for (int32_t i = 0; i < n; ++i)
    lengths[i] = static_cast<int32_t>(seq.vSeqByte.at(static_cast<size_t>(i)).size());
  UnalignedPairs::Scoring sc{req.lReqGapOpen, req.lReqGapExtend, req.sReqCode, ToSubMatrix(req.ReqSubMat)};
  const bool bCodon = req.iReqKind == DistTree::kCod;
  if (req.iReqKind == DistTree::kAA) {
    if (dist.iDistIndex < 0 || dist.iDistIndex > 2) {
      sErr = "The " + dist.sDistName + " distance is not offered for unaligned amino-acid sequences.";
      return false;
    }
    return mGenDist::GetAAPoissonDistUnaligned(seq.vSeqByte, n, lengths, sc, packed, dist.iDistIndex, true, sErr,
                                               pb, false);
  }
  if (dist.iDistIndex == kTN93)
    return mGenDist::GetTN93DistUnaligned(seq.vSeqByte, n, lengths, sc, bCodon, dist.dAlpha, packed, true, sErr,
                                          pb, false);
  if (dist.iDistIndex == kMLCompositeF84 || dist.iDistIndex == kMLCompositeTN93) {
    mMLComposite::UnalignedInput in;
    in.SeqByteArray = &seq.vSeqByte;
    in.lNumSeq = n;
    in.lSeqLen = lengths;
    in.byteModel = dist.iDistIndex == kMLCompositeF84 ? 0 : 1;
    in.bCodon = bCodon;
    in.GapOpen = sc.GapOpen;
    in.GapExtend = sc.GapExtend;
    in.sCode = sc.sCode;
    in.SubMat = sc.SubMat;
    // As with aligned sequences: a caller that wants the ratio gets it in
    // place of the report.
    std::string sOut;
    std::vector<double> param;
    const bool bParam = pF84TTR && in.byteModel == 0;
    if (!mMLComposite::GetMLCompositeDistUnaligned(in, packed, true, sOut, pb, bParam ? &param : nullptr, false)) {
      sErr = sOut;
      return false;
    }
    if (bParam && !param.empty())
      *pF84TTR = param[0];
    sDetails = sOut;
    return true;
  }
  sErr = "The " + dist.sDistName + " distance is not offered for unaligned sequences.";
  return false;
}

void InstallDistanceServices() {
  mGenDist::SetMissingDistImputer(&ImputeDist::ImputeMissingDistFM);
  DistTree::SetUnalignedDistance(&UnalignedDistance);
}

} // namespace DistanceServices
