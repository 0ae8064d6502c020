// The distance matrix by distance choice and the tree by method, shared by
// every distance-tree run.
#include "treebuild/DistTreeInternal.h"

#include "distance/mGenDist.h"
#include "distance/mGenDist_AA.h"
#include "distance/mMLComposite.h"
#include "treebuild/DistTreeQuick.h"
#include "treebuild/MyNJ.h"
#include "treebuild/mUPGMA.h"
#include "util/ErrHandler.h"
#include "util/StrUtil.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

namespace DistTree {

namespace {

constexpr int kMLCompositeF84 = 10;

// The composite fit's transition/transversion ratio as far as the data can
// tell it: with no difference at any site there is no ratio (NaN: callers
// keep their own default); with transitions but no transversion it grows
// without bound and is capped at kMaxQuickTTR.
double RatioTheDataCanTell(const std::vector<std::string> &sSeq, std::int32_t n, std::int32_t L, double dFitted) {
  bool bTs = false, bTv = false;
  for (std::int32_t j = 0; j < L && !(bTs && bTv); ++j) {
    bool a = false, g = false, c = false, t = false;
    for (std::int32_t i = 0; i < n; ++i) {
      if (static_cast<std::size_t>(j) >= sSeq[static_cast<std::size_t>(i)].size())
        continue;
      switch (std::toupper(static_cast<unsigned char>(sSeq[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)]))) {
      case 'A': a = true; break;
      case 'G': g = true; break;
      case 'C': c = true; break;
      case 'T':
      case 'U': t = true; break;
      default: break;
      }
    }
    bTs = bTs || (a && g) || (c && t);
    bTv = bTv || ((a || g) && (c || t));
  }
  if (!bTs && !bTv)
    return std::numeric_limits<double>::quiet_NaN();
  if (!bTv)
    return std::min(dFitted, kMaxQuickTTR);
  return dFitted;
}

bool Nucleotide(const DistSeqData &seq, const DistParamData &dist, std::vector<double> &Out, std::string &sDetails,
                Progress *pb, double *pF84TTR, std::vector<std::int32_t> *pvNotFitted) {
  const std::int32_t n = seq.lNumOTU, L = seq.lSeqLen;
  std::int32_t lMissing = 0;
  if (dist.iDistIndex == kMLCompositeF84 && pF84TTR) {
    std::vector<double> param;
    std::string sReport;
    if (!mMLComposite::GetMLCompositeDist(seq.vSeqByte, n, L, 0, Out, true, sReport, pb, 100, 100, &param,
                                          lMissing, dist.bExcludeAmbi, pvNotFitted)) {
      sDetails = sReport;
      return false;
    }
    if (!param.empty())
      *pF84TTR = RatioTheDataCanTell(seq.vSeqByte, n, L, param[0]);
    return true;
  }
  return mGenDist::GetNucDistByIndex(seq.vSeqByte, n, L, Out, dist.iDistIndex, dist.dAlpha, true, lMissing,
                                     dist.bExcludeAmbi, sDetails, pb, pvNotFitted);
}

bool Codon(const DistSeqData &seq, const DistParamData &dist, std::vector<double> &Out, std::string &sErr,
           bool &bNotConverged) {
  const std::int32_t n = seq.lNumOTU, L = seq.lSeqLen;
  if (dist.iDistIndex <= 2) {
    Li93Fn li93 = InstalledLi93();
    if (!li93) {
      sErr = NotAvailable("The " + dist.sDistName + " distance");
      return false;
    }
    bool bConverged = true;
    if (!li93(seq.vSeqByte, n, L, dist.iDistIndex, dist.dKsKaWeight, Out, bConverged, sErr))
      return false;
    bNotConverged = !bConverged;
    return true;
  }
  // "LogDet" and "Lake94" of the codon list are one paralinear distance.
  return mGenDist::GetCodLake94Dist(seq.vSeqByte, n, L, Out, true);
}

} // namespace

bool ComputeDistances(const Request &req, const DistSeqData &seq, const DistParamData &dist,
                      std::vector<double> &Out, std::string &sDetails, std::string &sErr, bool &bNotConverged,
                      Progress *pb, double *pF84TTR, std::vector<std::int32_t> *pvNotFitted) {
  sDetails.clear();
  sErr.clear();
  bNotConverged = false;
  if (pvNotFitted)
    pvNotFitted->clear();
  bool ok = false;
  if (req.bReqUnaligned) {
    UnalignedDistFn fn = InstalledUnalignedDistance();
    if (!fn) {
      sErr = NotAvailable("A distance from pairwise alignments");
      return false;
    }
    ok = fn(req, seq, dist, Out, sDetails, sErr, pb, pF84TTR);
  } else if (req.iReqKind == kNuc) {
    ok = Nucleotide(seq, dist, Out, sDetails, pb, pF84TTR, pvNotFitted);
  } else if (req.iReqKind == kAA) {
    std::int32_t lMissing = 0;
    ok = mGenDist::GetAADistByIndex(seq.vSeqByte, seq.lNumOTU, seq.lSeqLen, Out, dist.iDistIndex, true, lMissing);
  } else if (req.iReqKind == kCod) {
    ok = Codon(seq, dist, Out, sErr, bNotConverged);
  } else {
    ErrHandler::Raise(ErrHandler::errInvalidArgument, "ComputeDistances", "The request holds no sequences.");
  }
  if (!ok && sErr.empty())
    sErr = sDetails.empty() ? "The " + dist.sDistName + " distances could not be computed." : sDetails;
  return ok;
}

bool BuildTree(const std::vector<double> &packed, std::int32_t n, const std::vector<std::string> &names,
               const TreeMethodData &m, const UserTreeStore &trees, std::string &sTree, double &dLen,
               std::string &sErr, Progress *pb) {
  return BuildTree(packed, n, names, m, trees, sTree, dLen, sErr, pb, nullptr);
}

std::string DistanceMatrixFault(const std::vector<double> &packed, std::int32_t n,
                                const std::vector<std::string> &names) {
  std::size_t k = 0;
  for (std::int32_t i = 1; i < n; ++i)
    for (std::int32_t j = 0; j < i; ++j, ++k) {
      if (k >= packed.size())
        return "The distance matrix has fewer values than its " + std::to_string(n) + " OTUs need.";
      const double d = packed[k];
      if (std::isfinite(d) && std::fabs(d) < kMaxTreeDistance)
        continue;
      auto name = [&](std::int32_t x) {
        return static_cast<std::size_t>(x) < names.size() ? names[static_cast<std::size_t>(x)]
                                                           : "OTU " + std::to_string(x + 1);
      };
      return "The distance between " + name(j) + " and " + name(i) + " is " + StrUtil::FormatGeneral(d) +
             ". A tree needs distances that are numbers smaller than 1E+15 in size; no tree was built from this "
             "matrix.";
    }
  return "";
}

bool BuildTree(const std::vector<double> &packed, std::int32_t n, const std::vector<std::string> &names,
               const TreeMethodData &m, const UserTreeStore &trees, std::string &sTree, double &dLen,
               std::string &sErr, Progress *pb, std::mt19937_64 *pRng) {
  sTree.clear();
  dLen = 0;
  if (std::string sFault = DistanceMatrixFault(packed, n, names); !sFault.empty()) {
    sErr = sFault;
    return false;
  }
  switch (m.iMethod) {
  case kNJ:
    MyNJ::MakeNJTree(packed, n, names, m.lOutgroup, m.bNJJumble, sTree, dLen, pRng);
    return true;
  case kUPGMA:
    mUPGMA::MakeUPGMATree(packed, n, m.bUPGMAJumble, dLen, sTree, names, false, pRng);
    return true;
  default: {
    TreeBuilderFn fn = InstalledTreeBuilder(m.iMethod);
    if (!fn) {
      sErr = NotAvailable("The " + MethodName(m.iMethod) + " method");
      return false;
    }
    const bool bUser = m.iMethod == kFastME ? m.lInitialTree == 0 : m.bFitchUserTree;
    const std::string sUser = bUser && !trees.sUserTrees.empty() ? trees.sUserTrees[0] : std::string();
    if (!fn(packed, n, names, m, sUser, sTree, dLen, sErr, pb)) {
      if (sErr.empty())
        sErr = m.iMethod == kFastME ? kFastMENoTree : "The Fitch-Margoliash method built no tree.";
      return false;
    }
    return true;
  }
  }
}

} // namespace DistTree
