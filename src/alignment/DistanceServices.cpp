// The distance services of the alignment area.
#include "alignment/DistanceServices.h"

#include "alignment/ImputeDistFile.h"
#include "alignment/UnalignedPairs.h"
#include "alignment/mGenDist_Unaligned.h"
#include "alignment/mMLComposite_Unaligned.h"
#include "distance/mGenDist.h"
#include "treebuild/MultSetTrees.h"

namespace DistanceServices {

namespace {
constexpr int kTN93 = 6, kMLCompositeF84 = 10, kMLCompositeTN93 = 11;

SubMatrix ToSubMatrix(const DistTree::ScoreMatrix &m) {
  SubMatrix s;
  s.n = m.n;
  s.v = m.v;
  return s;
}

std::vector<int32_t> Lengths(const DistTree::DistSeqData &seq) {
  std::vector<int32_t> lengths(static_cast<size_t>(seq.lNumOTU));
  for (int32_t i = 0; i < seq.lNumOTU; ++i)
    lengths[i] = static_cast<int32_t>(seq.vSeqByte.at(static_cast<size_t>(i)).size());
  return lengths;
}

// The composite-likelihood input of a request (entry 10 F84, 11 TN93).
mMLComposite::UnalignedInput CompositeInput(const DistTree::Request &req, const DistTree::DistSeqData &seq,
                                            const DistTree::DistParamData &dist,
                                            const UnalignedPairs::Scoring &sc) {
  mMLComposite::UnalignedInput in;
  in.SeqByteArray = &seq.vSeqByte;
  in.lNumSeq = seq.lNumOTU;
  in.lSeqLen = Lengths(seq);
  in.byteModel = dist.iDistIndex == kMLCompositeF84 ? 0 : 1;
  in.bCodon = req.iReqKind == DistTree::kCod;
  in.GapOpen = sc.GapOpen;
  in.GapExtend = sc.GapExtend;
  in.sCode = sc.sCode;
  in.SubMat = sc.SubMat;
  return in;
}
} // namespace

bool UnalignedDistance(const DistTree::Request &req, const DistTree::DistSeqData &seq,
                       const DistTree::DistParamData &dist, std::vector<double> &packed, std::string &sDetails,
                       std::string &sErr, Progress *pb, double *pF84TTR) {
  sDetails.clear();
  sErr.clear();
  const int32_t n = seq.lNumOTU;
  const std::vector<int32_t> lengths = Lengths(seq);
  UnalignedPairs::Scoring sc{req.lReqGapOpen, req.lReqGapExtend, req.sReqCode, ToSubMatrix(req.ReqSubMat)};
  const bool bCodon = req.iReqKind == DistTree::kCod;
  if (req.iReqKind == DistTree::kAA) {
    if (dist.iDistIndex < 0 || dist.iDistIndex > 2) {
      sErr = "The " + dist.sDistName + " distance is not offered for unaligned amino-acid sequences.";
      return false;
    }
    return mGenDist::GetAAPoissonDistUnaligned(seq.vSeqByte, n, lengths, sc, packed, dist.iDistIndex, true, sErr,
                                               pb, req.bReqBlastAnchor);
  }
  if (dist.iDistIndex == kTN93)
    return mGenDist::GetTN93DistUnaligned(seq.vSeqByte, n, lengths, sc, bCodon, dist.dAlpha, packed, true, sErr,
                                          pb, req.bReqBlastAnchor);
  if (dist.iDistIndex == kMLCompositeF84 || dist.iDistIndex == kMLCompositeTN93) {
    const mMLComposite::UnalignedInput in = CompositeInput(req, seq, dist, sc);
    // As with aligned sequences: a caller that wants the ratio gets it in
    // place of the report.
    std::string sOut;
    std::vector<double> param;
    const bool bParam = pF84TTR && in.byteModel == 0;
    if (!mMLComposite::GetMLCompositeDistUnaligned(in, packed, true, sOut, pb, bParam ? &param : nullptr,
                                                   req.bReqBlastAnchor)) {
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

bool ResampledUnalignedDistance(const DistTree::Request &req, const DistTree::DistSeqData &seq,
                                const DistTree::DistParamData &dist, std::int16_t iResampleKind,
                                std::int32_t lNumResample, std::vector<std::vector<double>> &Out, std::string &sErr,
                                Progress *pb) {
  sErr.clear();
  if (iResampleKind != UnalignedPairs::kBootstrap && iResampleKind != UnalignedPairs::kJackknife) {
    sErr = "Unknown resampling kind " + std::to_string(iResampleKind) + ".";
    return false;
  }
  const int32_t n = seq.lNumOTU;
  const std::vector<int32_t> lengths = Lengths(seq);
  UnalignedPairs::Scoring sc{req.lReqGapOpen, req.lReqGapExtend, req.sReqCode, ToSubMatrix(req.ReqSubMat)};
  const bool bCodon = req.iReqKind == DistTree::kCod;
  std::vector<std::vector<double>> byPair; // [pair][replicate]
  bool ok = false;
  if (req.iReqKind == DistTree::kAA) {
    if (dist.iDistIndex < 0 || dist.iDistIndex > 2) {
      sErr = "The " + dist.sDistName + " distance cannot be resampled from pairwise alignments.";
      return false;
    }
    ok = mGenDist::GetAAPoissonDistResampled(seq.vSeqByte, n, lengths, dist.iDistIndex, sc, lNumResample,
                                             iResampleKind, byPair, sErr, pb, false);
  } else if (dist.iDistIndex == kTN93) {
    ok = mGenDist::GetTN93DistResampled(seq.vSeqByte, n, lengths, sc, bCodon, dist.dAlpha, lNumResample,
                                        iResampleKind, byPair, sErr, pb, false);
  } else if (dist.iDistIndex == kMLCompositeF84 || dist.iDistIndex == kMLCompositeTN93) {
    const mMLComposite::UnalignedInput in = CompositeInput(req, seq, dist, sc);
    ok = mMLComposite::GetMLCompositeDistResampled(in, lNumResample, iResampleKind, byPair, pb, sErr);
  } else {
    sErr = "The " + dist.sDistName + " distance cannot be resampled from pairwise alignments.";
    return false;
  }
  if (!ok)
    return false;
  Out.assign(static_cast<size_t>(lNumResample), std::vector<double>(byPair.size()));
  for (size_t p = 0; p < byPair.size(); ++p)
    for (size_t r = 0; r < Out.size() && r < byPair[p].size(); ++r)
      Out[r][p] = byPair[p][r];
  return true;
}

void InstallDistanceServices() {
  mGenDist::SetMissingDistImputer(&ImputeDist::ImputeMissingDistFM);
  DistTree::SetUnalignedDistance(&UnalignedDistance);
  MultSetTrees::SetResampledUnalignedDistance(&ResampledUnalignedDistance);
}

} // namespace DistanceServices
