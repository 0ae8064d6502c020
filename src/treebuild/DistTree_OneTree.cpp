// One tree from the sequences of a request, with its report.
#include "treebuild/DistTreeInternal.h"

#include "distance/mGenDist_RefText.h"
#include "trees/TreePlotPort.h"
#include "trees/FigureText.h"
#include "util/FormatMatrix.h"
#include "util/StrUtil.h"

#include <utility>

namespace DistTree {

namespace {

constexpr const char *kCrLf = "\r\n";

std::string Caption(const Request &req, const DistSeqData &seq, std::string &sRefs) {
  if (req.bReqUnaligned) {
    sRefs += PairwiseMethodReference();
    return "Tree caption: Phylogenetic tree from " + std::to_string(seq.lNumOTU) +
           " unaligned sequences, based on the " + PairwiseMethodName() + " and ";
  }
  return "Tree caption: Phylogenetic tree from " + std::to_string(seq.lNumOTU) + " aligned sequences of " +
         std::to_string(seq.lSeqLen) + " sites, based on the ";
}

} // namespace

bool RunOneTree(const Request &req, const TreeMethodData &m, const DistParamData &dist, const UserTreeStore &trees,
                DistSeqData &seq, bool bTreeOnly, Result &res, Progress *pb, double &F84TTR) {
  const std::int32_t n = seq.lNumOTU;
  const std::string sOutgroup = seq.sSeqName[static_cast<std::size_t>(m.lOutgroup)];
  TreeMethodData method = m;
  // FastME takes the outgroup as the first OTU of its matrix.
  if (m.iMethod == kFastME && m.lOutgroup != 0) {
    std::swap(seq.vSeqByte[0], seq.vSeqByte[static_cast<std::size_t>(m.lOutgroup)]);
    std::swap(seq.sSeqName[0], seq.sSeqName[static_cast<std::size_t>(m.lOutgroup)]);
    method.lOutgroup = 0;
  }

  // The ratio is asked for by tree-only callers; the report shows the
  // composite fit's own lines instead.
  const bool bTTR = bTreeOnly && req.iReqKind == kNuc && dist.iDistIndex == 10;
  std::vector<double> D;
  std::string sDetails, sErr;
  bool bNotConverged = false;
  if (!ComputeDistances(req, seq, dist, D, sDetails, sErr, bNotConverged, pb, bTTR ? &F84TTR : nullptr)) {
    res.sResultError = sErr;
    return false;
  }

  std::string sTree;
  double dLen = 0;
  if (!BuildTree(D, n, seq.sSeqName, method, trees, sTree, dLen, sErr, pb)) {
    res.sResultError = sErr;
    return false;
  }
  if (bTreeOnly) {
    res.sResultTree = sTree;
    return true;
  }

  std::string sMatrix = FormatMatrix::FormatDistMatrix(D, n, seq.sSeqName, 5, false);
  if (bNotConverged)
    sMatrix += std::string(kCrLf) +
               "(Failed to converge. Synonymous sites at some sequences have reached substitution saturation.)" +
               kCrLf + kCrLf;

  std::string sRefs;
  std::string text = Caption(req, seq, sRefs);
  text += MethodSentence(m, false);
  sRefs += MethodReference(m.iMethod);
  std::string sSentence, sDistRefs;
  DistanceText(ListKind(req), dist, sSentence, sDistRefs);
  text += std::string(req.bReqUnaligned ? "We performed pairwise alignment [1] and used the " : "We used the ") +
          mGenDist::DistanceWithSentence(dist.sDistName, sSentence);
  sRefs += sDistRefs;
  text += " The tree length (sum of branch lengths) is " + FigureText::Fixed(dLen, 5, 3) +
          ", and branch lengths are proportional to the number of substitutions per site.";
  text += OutgroupSentence(m, sOutgroup);
  text += " " + VersionSentence();

  std::string out = StrUtil::WrapText(text, 80) + kCrLf + kCrLf + "References:" + kCrLf + sRefs + kCrLf;
  if (m.iMethod == kFastME && m.lInitialTree == 0 && !trees.sUserTrees.empty())
    out += std::string(kCrLf) + kCrLf + "User-supplied initial tree:" + kCrLf + trees.sUserTrees[0] + kCrLf;
  out += "Best tree:" + std::string(kCrLf) + sTree + kCrLf + kCrLf;
  out += "Distance matrix:" + std::string(kCrLf) + sMatrix;
  if (!sDetails.empty())
    out += std::string(kCrLf) + "Details of distance computation:" + kCrLf + sDetails + kCrLf;
  res.sResultOut = std::move(out);

  TreePlotPort::PlotTree(TreePlotPort::kNH, sTree, false, true, false, nullptr, false, false);
  return true;
}

} // namespace DistTree
