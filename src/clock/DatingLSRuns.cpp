// The four engines of least-squares dating and their reports.
#include "clock/DatingLS.h"
#include "clock/DatingLSInternal.h"

#include "clock/mScaleDistMat.h"
#include "distance/mGenDist_RefText.h"
#include "platform/Random.h"
#include "trees/NHTreeRead.h"
#include "trees/TreePlotPort.h"
#include "treebuild/ReplicateRunner.h"
#include "treebuild/Resample.h"
#include "util/ErrHandler.h"
#include "trees/FigureText.h"
#include "util/StrUtil.h"
#include "util/mORVAK.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <random>

namespace DatingLS {

using ClockCommon::kCrLf;

namespace {

const char *kNegHard = "a node is dated younger than a node below it (the ages are not constrained to exceed those "
                       "of their descendants).";

// The square matrix to date on: scaled to a clock-like tree or laid out
// from the packed vector; both triangles. False with sOut set on failure.
bool DistanceMatrix(const MyNode &root, const std::vector<double> &packed, const ClockCommon::ClockDataSet &data,
                    bool bRelaxed, std::vector<double> &M, std::string &sOut) {
  const std::int32_t n = data.lNumSeq;
  if (bRelaxed) {
    std::string sErr;
    if (!mScaleDistMat::PatristicFromRootNode(root, packed, true, data.sSeqName, n, M, sErr)) {
      sOut = "The distances could not be scaled to a clock-like tree." + std::string(kCrLf) + sErr;
      return false;
    }
  } else {
    M.assign(static_cast<std::size_t>(n) * n, 0.0);
    for (std::int32_t i = 1; i < n; ++i)
      for (std::int32_t j = 0; j < i; ++j)
        M[static_cast<std::size_t>(i) * n + j] = packed[ClockCommon::PackedIndex(i, j)];
  }
  for (std::int32_t i = 1; i < n; ++i)
    for (std::int32_t j = 0; j < i; ++j)
      M[static_cast<std::size_t>(j) * n + i] = M[static_cast<std::size_t>(i) * n + j];
  return true;
}

std::vector<double> Packed(const std::vector<double> &M, std::int32_t n) {
  std::vector<double> w(ClockCommon::NumPairs(n));
  for (std::int32_t i = 1; i < n; ++i)
    for (std::int32_t j = 0; j < i; ++j)
      w[ClockCommon::PackedIndex(i, j)] = M[static_cast<std::size_t>(i) * n + j];
  return w;
}

// The clock tree of the topology fitted to w (real names).
ClockCommon::LSFit ClockTree(const std::vector<double> &w, const CalibTree &tree,
                             const ClockCommon::ClockDataSet &data, double dPower) {
  ClockCommon::LSFit f = ClockCommon::FitClock(w, data.lNumSeq, ClockCommon::NameBlock(data.lNumSeq),
                                               tree.sRootedTree, false, dPower, true);
  ClockCommon::DecodeNames(f.sTree, data.sSeqName);
  return f;
}

std::string CalibBlocks(const std::vector<MyNode *> &NodeCP) {
  std::string s;
  for (const MyNode *k : NodeCP) {
    s += "Calibration time for the common ancestor of the following species: " + StrUtil::FormatGeneral(k->Dist2Tip) +
         " million years." + kCrLf;
    for (const std::string &nm : k->OTUName)
      s += "  " + nm + kCrLf;
  }
  return s;
}

std::string HardSoft(bool bSoft) {
  return std::string("The calibration time is ") +
         (bSoft ? "soft (to be optimized with the least-squares criterion)." : "hard (fixed)") + kCrLf;
}

std::string MethodReference() {
  return "Vek, X. and Q. Yang. 2011. Least-squares dating of speciation events from a distance matrix." +
         std::string(kCrLf) + kCrLf;
}

// One data set: the dated tree, its rate and RSS, and the tree's text.
struct OneResult {
  detail::Work w;                          // the user's tree, dated (hard calibration)
  std::unique_ptr<MyNode> clockRoot; // the rescaled clock tree (soft calibration)
  std::string sTree, sNote;
  double r = 0, RSS = 0;
  const MyNode *Shown() const { return clockRoot ? clockRoot.get() : w.root.get(); }
};

bool DateOne(const CalibTree &tree, const std::vector<double> &packed, const ClockCommon::ClockDataSet &data,
             const Options &opt, OneResult &res, std::string &sOut) {
  // Distances of 0 give a rate of 0, and no times.
  if (std::all_of(packed.begin(), packed.end(), [](double d) { return d == 0; }))
    ErrHandler::Raise(ErrHandler::errInvalidArgument, "DatingLS",
                      "Every distance between the sequences is 0: with no differences there is no rate to turn "
                      "distances into times, so the tree cannot be dated.");
  res.w = detail::Prepare(tree, data);
  detail::Work &w = res.w;
  if (!DistanceMatrix(*w.root, packed, data, opt.bRelaxed, w.c.DistMat, sOut))
    return false;
  w.c.dRate = GetHardR(w.NodeCP, w.c);
  GetNodeTime(*w.root, w.c);
  if (!opt.bSoft) {
    double len = 0;
    NHTreeRead::WriteNHTreeLabel(*w.root, res.sTree, len, false);
    res.sTree += ";";
    res.r = w.c.dRate;
    res.RSS = w.c.dRSS;
    res.sNote = NegativeBranchNote(*w.root, kNegHard);
    return true;
  }
  const double dSoftRate = w.c.dSumTH / SumSqCalib(w.NodeCP);
  if (!(dSoftRate > 0))
    ErrHandler::Raise(ErrHandler::errInvalidArgument, "DatingLS",
                      "The soft calibration gives no positive rate; the clock tree cannot be turned into times.");
  const ClockCommon::LSFit f = ClockTree(Packed(w.c.DistMat, data.lNumSeq), tree, data, opt.dPower);
  res.r = dSoftRate;
  res.RSS = f.dRSS;
  std::string sErr;
  if (NHTreeRead::ReadNHTree(f.sTree, res.clockRoot, false, sErr) && res.clockRoot) {
    res.clockRoot->ScaleBranch(dSoftRate);
    double len = 0;
    NHTreeRead::WriteNHTreeLabel(*res.clockRoot, res.sTree, len, false);
    res.sTree += ";";
  } else {
    res.clockRoot.reset();
    res.sNote = "The clock tree could not be read: " + sErr + kCrLf;
  }
  return true;
}

// The time of the root of the dated tree, in the form of the tree's node
// labels (the tree text has no place for it); "" without a tree.
std::string RootTimeLine(const OneResult &r) {
  const MyNode *root = r.Shown();
  if (!root || r.sTree.empty())
    return "";
  std::vector<double> times;
  TreeWalk::Preorder(const_cast<MyNode &>(*root), [&](MyNode &v) {
    if (!v.Children.empty())
      times.push_back(v.Dist2Tip);
  });
  return "Divergence time of the root: " +
         NHTreeRead::NumberText(root->Dist2Tip, NHTreeRead::ValueStyleOf(times, 3)) + kCrLf;
}

// Report lines 2 to 5 shared by the one-data-set engines.
std::string DatedLines(const OneResult &r, const Options &opt) {
  std::string s = "Number of calibration time points: " + std::to_string(r.w.NodeCP.size()) + kCrLf;
  s += HardSoft(opt.bSoft) + detail::RelaxedNote(opt.bRelaxed) + CalibBlocks(r.w.NodeCP);
  s += "Dated tree with the divergence time shown within []: " + std::string(kCrLf) + r.sTree + kCrLf +
       RootTimeLine(r) + r.sNote;
  return s;
}

// The rate and the sum of squares, each in its own value.
std::string RateLines(const OneResult &r) {
  return "r = " + FigureText::Fixed(r.r, 4, 3) + kCrLf + "RSS = " + FigureText::Fixed(r.RSS, 4, 3) + kCrLf;
}

std::string DistNote(const ClockCommon::DistChoiceData &dist) {
  return ClockCommon::DistNote(dist, "Vek, X., Z. Xie and K. M. Kjer. 2003. LogDet and Lake94 distances in a study of deep "
                                     "phylogeny.");
}

} // namespace

bool DatingLSOnMat(const CalibTree &tree, const std::vector<double> &packed, const ClockCommon::ClockDataSet &data,
                   const Options &opt, std::string &sOut, std::string &) {
  OneResult r;
  if (!DateOne(tree, packed, data, opt, r, sOut))
    return false;
  if (r.Shown() && !r.sTree.empty())
    ClockCommon::PlotDatedTree(r.sTree, *r.Shown(), data.lNumSeq);
  sOut = "Dating based on least-square criterion and distance matrix (Vek, 2011). " + std::string(kCrLf);
  sOut += DatedLines(r, opt);
  sOut += RateLines(r);
  sOut += "References:" + std::string(kCrLf) + MethodReference();
  return true;
}

bool DatingLSOnSeq(std::int16_t iKind, const ClockCommon::DistChoiceData &dist, const CalibTree &tree,
                   const ClockCommon::ClockDataSet &data, const Options &opt, std::string &sOut, std::string &sError,
                   Progress *pb) {
  std::vector<double> packed;
  std::string sFit;
  if (!ClockCommon::ComputeDist(iKind, data, dist, packed, sFit, sError, pb))
    return false;
  OneResult r;
  if (!DateOne(tree, packed, data, opt, r, sOut))
    return false;
  if (r.Shown() && !r.sTree.empty())
    ClockCommon::PlotDatedTree(r.sTree, *r.Shown(), data.lNumSeq);
  std::string sSentence, sRef;
  mGenDist::GetDistRefText(static_cast<std::uint8_t>(dist.iDist), iKind,
                           iKind == ClockCommon::kCod ? dist.dKsKaWt : dist.dAlpha, sSentence, sRef, true);
  sOut = "Dating with least-square criterion and distance matrix (Vek, 2012). " + std::string(kCrLf);
  sOut += "Genetic distance: " + dist.sDist + " " + sSentence + kCrLf + DistNote(dist);
  sOut += " Distance matrix used:" + std::string(kCrLf) + ClockCommon::MatrixText(packed, data) + kCrLf + kCrLf +
          sFit + kCrLf + kCrLf;
  sOut += DatedLines(r, opt);
  sOut += RateLines(r) + kCrLf + "References:" + kCrLf + sRef;
  return true;
}

} // namespace DatingLS
