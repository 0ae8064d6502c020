// Least-squares dating over several data sets (distance matrices or
// resampled sequences): per-set rates and node ages, reported as means
// with their standard deviations.
#include "clock/DatingLS.h"
#include "clock/DatingLSInternal.h"

#include "clock/mScaleDistMat.h"
#include "distance/mGenDist_RefText.h"
#include "numeric/StatDescriptive.h"
#include "platform/Random.h"
#include "trees/NHTreeRead.h"
#include "trees/TreePlotPort.h"
#include "treebuild/ReplicateRunner.h"
#include "treebuild/Resample.h"
#include "trees/FigureText.h"
#include "util/ErrHandler.h"
#include "util/StrUtil.h"

#include <algorithm>
#include <functional>
#include <map>
#include <random>

namespace DatingLS {

using ClockCommon::kCrLf;

namespace {

// What the parallel pass leaves for one data set.
struct SetResult {
  std::string sErr; // empty: the set is usable
  std::vector<double> M; // n x n, both triangles
  std::string sClockTree;
};

using PackedFn = std::function<bool(std::int64_t s, std::vector<double> &packed, std::string &sErr,
                                    const std::atomic<bool> &cancel)>;

std::vector<SetResult> RunSets(const CalibTree &tree, const ClockCommon::ClockDataSet &data, const Options &opt,
                               std::int32_t N, const PackedFn &getPacked, Progress *pb) {
  const std::int32_t n = data.lNumSeq;
  std::vector<SetResult> sets(static_cast<std::size_t>(N));
  const std::string sBlock = ClockCommon::NameBlock(n);
  ReplicateRunner::Run(
      N,
      [&](std::int64_t s, const std::atomic<bool> &cancel) {
        SetResult &r = sets[static_cast<std::size_t>(s)];
        try {
          std::vector<double> packed;
          if (!getPacked(s, packed, r.sErr, cancel)) {
            if (r.sErr.empty())
              r.sErr = "no distances";
            return;
          }
          if (opt.bRelaxed) {
            std::string sErr;
            if (!mScaleDistMat::PatristicFromRootNode(*tree.root, packed, true, data.sSeqName, n, r.M, sErr)) {
              r.sErr = "the distances could not be scaled to a clock-like tree: " + sErr;
              return;
            }
          } else {
            r.M.assign(static_cast<std::size_t>(n) * n, 0.0);
            for (std::int32_t i = 1; i < n; ++i)
              for (std::int32_t j = 0; j < i; ++j)
                r.M[static_cast<std::size_t>(i) * n + j] = packed[ClockCommon::PackedIndex(i, j)];
          }
          for (std::int32_t i = 1; i < n; ++i)
            for (std::int32_t j = 0; j < i; ++j)
              r.M[static_cast<std::size_t>(j) * n + i] = r.M[static_cast<std::size_t>(i) * n + j];
          if (opt.bSoft) {
            std::vector<double> w(ClockCommon::NumPairs(n));
            for (std::int32_t i = 1; i < n; ++i)
              for (std::int32_t j = 0; j < i; ++j)
                w[ClockCommon::PackedIndex(i, j)] = r.M[static_cast<std::size_t>(i) * n + j];
            r.sClockTree =
                ClockCommon::FitClock(w, n, sBlock, tree.sRootedTree, false, opt.dPower, true).sTree;
            ClockCommon::DecodeNames(r.sClockTree, data.sSeqName);
          }
        } catch (const OrvakError &e) {
          if (e.Number == ErrHandler::errCancel)
            throw;
          r.sErr = e.Description.empty() ? e.Source : e.Description;
        }
      },
      pb);
  return sets;
}

std::string Key(const MyNode &v) {
  if (v.Children.empty())
    return ClockCommon::NoBlanks(v.Caption);
  std::vector<std::string> s = v.OTUName;
  for (std::string &x : s)
    x = ClockCommon::NoBlanks(x);
  std::sort(s.begin(), s.end());
  std::string k;
  for (const std::string &x : s)
    k += x + '\x1f';
  return k;
}

// The soft-calibration result: the clock trees of the sets, each turned
// into times by its own rate, averaged branch by branch (branches found by
// the tips below them); every internal node keeps its age of every set.
std::unique_ptr<MyNode> MeanClockTree(const std::vector<std::string> &trees, const std::vector<double> &rates) {
  std::map<std::string, std::vector<double>> ages;
  std::map<std::string, double> lenSum;
  std::unique_ptr<MyNode> first;
  for (std::size_t l = 0; l < trees.size(); ++l) {
    std::unique_ptr<MyNode> t;
    std::string sErr;
    if (!NHTreeRead::ReadNHTree(trees[l], t, false, sErr) || !t)
      ErrHandler::Raise(ErrHandler::errInvalidArgument, "DatingLS", "A clock-like tree could not be read: " + sErr);
    t->ScaleBranch(rates[l]);
    t->GetOTUNameBelowNode();
    TreeWalk::Preorder(*t, [&](MyNode &v) {
      const std::string k = Key(v);
      lenSum[k] += v.BranchLen;
      if (!v.Children.empty())
        ages[k].push_back(v.Dist2Tip);
    });
    if (!first)
      first = std::move(t);
  }
  const double C = static_cast<double>(trees.size());
  TreeWalk::Preorder(*first, [&](MyNode &v) {
    const std::string k = Key(v);
    v.BranchLen = lenSum[k] / C;
    v.T = v.Children.empty() ? std::vector<double>{} : ages[k];
  });
  return first;
}

std::string FailedLines(const std::vector<SetResult> &sets, std::int32_t nDone) {
  std::string s;
  for (std::size_t i = 0; i < sets.size(); ++i)
    if (!sets[i].sErr.empty())
      s += "  Data set " + std::to_string(i + 1) + ": " + sets[i].sErr + kCrLf;
  if (s.empty())
    return "";
  return std::to_string(static_cast<std::int32_t>(sets.size()) - nDone) +
         " data set(s) gave no result and are left out:" + std::string(kCrLf) + s;
}

// The dating of the usable sets; fills the tree text, the rate summary and
// the calibration blocks. False when no set was usable.
struct MultResult {
  std::string sTree, sCalib, sFailed, sNote;
  double dMeanR = 0, dSDR = 0;
  std::size_t nCalib = 0;
};

bool DateSets(const CalibTree &tree, const ClockCommon::ClockDataSet &data, const Options &opt,
              std::vector<SetResult> &sets, MultResult &mr, std::string &sError) {
  const std::int32_t n = data.lNumSeq;
  detail::Work w = detail::Prepare(tree, data);
  std::unique_ptr<MyNode> &root = w.root;
  const std::vector<MyNode *> &NodeCP = w.NodeCP;
  Context &c = w.c;
  ResetNodeT(*root);
  for (MyNode *k : NodeCP)
    k->T.push_back(k->Dist2Tip);
  const double sumSq = SumSqCalib(NodeCP);
  std::vector<double> hard, soft;
  std::vector<std::string> clockTrees;
  std::int32_t C = 0;
  for (SetResult &s : sets) {
    if (!s.sErr.empty())
      continue;
    c.DistMat = std::move(s.M);
    const double r = GetHardR(NodeCP, c);
    c.dRate = r;
    c.dSumTH = 0;
    GetNodeTimeMult(*root, C == 0, c);
    hard.push_back(r);
    if (opt.bSoft) {
      soft.push_back(c.dSumTH / sumSq);
      if (!(soft.back() > 0))
        ErrHandler::Raise(ErrHandler::errInvalidArgument, "DatingLS",
                          "The soft calibration gives no positive rate in data set " + std::to_string(C + 1) + ".");
      clockTrees.push_back(s.sClockTree);
    }
    ++C;
  }
  mr.sFailed = FailedLines(sets, C);
  if (C == 0) {
    sError = "None of the " + std::to_string(sets.size()) + " data sets could be dated." + std::string(kCrLf) +
             mr.sFailed;
    return false;
  }
  std::unique_ptr<MyNode> shown;
  if (opt.bSoft) {
    shown = MeanClockTree(clockTrees, soft);
  } else {
    DivideBranchLen(*root, C);
    mr.sNote = NegativeBranchNote(*root, "a node is dated, on average, younger than a node below it.");
  }
  MyNode &out = opt.bSoft ? *shown : *root;
  double len = 0;
  NHTreeRead::WriteNHTreeMeanSD(out, mr.sTree, len);
  const std::vector<double> &rates = opt.bSoft ? soft : hard;
  StatDescriptive::MeanAndSD(rates, C, mr.dMeanR, mr.dSDR);
  for (const MyNode *k : NodeCP) {
    mr.sCalib += "Calibration time for the common ancestor of the following species: " +
                 StrUtil::FormatGeneral(k->Dist2Tip) + " million years." + kCrLf;
    for (const std::string &nm : k->OTUName)
      mr.sCalib += "  " + nm + kCrLf;
  }
  mr.nCalib = NodeCP.size();
  ClockCommon::PlotDatedTree(mr.sTree, out, n);
  return true;
}

std::string HardSoft(bool bSoft) {
  return std::string("The calibration time is ") +
         (bSoft ? "soft (to be optimized with the least-squares criterion)." : "hard (fixed)") + kCrLf;
}

std::string Tail(const MultResult &mr) {
  return "Dated tree with the divergence time and standard deviation shown within []: " + std::string(kCrLf) +
         mr.sTree + kCrLf + mr.sNote + "Mean r = " + FigureText::Fixed(mr.dMeanR, 4, 3) + kCrLf + "Std r = " +
         FigureText::Fixed(mr.dSDR, 4, 3) + kCrLf + kCrLf + mr.sFailed;
}

const char *kRef = "Vek, X. and Q. Yang. 2011. Least-squares dating of speciation events from a distance matrix.";

} // namespace

bool DatingMultDistMat(const CalibTree &tree, const std::vector<std::vector<double>> &MatArray,
                       const ClockCommon::ClockDataSet &data, const Options &opt, std::string &sOut,
                       std::string &sError, Progress *pb) {
  const auto N = static_cast<std::int32_t>(MatArray.size());
  std::vector<SetResult> sets = RunSets(
      tree, data, opt, N,
      [&](std::int64_t s, std::vector<double> &packed, std::string &, const std::atomic<bool> &) {
        packed = MatArray[static_cast<std::size_t>(s)];
        return true;
      },
      pb);
  MultResult mr;
  if (!DateSets(tree, data, opt, sets, mr, sError))
    return false;
  sOut = "Dating based on least-square criterion and distance matrix (Vek, 2011). " + std::string(kCrLf);
  sOut += "Number of distance matrices: " + std::to_string(N) + kCrLf;
  sOut += "Number of calibration time points: " + std::to_string(mr.nCalib) + kCrLf;
  if (mr.nCalib > 1)
    sOut += HardSoft(opt.bSoft);
  sOut += detail::RelaxedNote(opt.bRelaxed);
  sOut += mr.sCalib + Tail(mr) + "References:" + kCrLf + kRef + kCrLf + kCrLf;
  return true;
}

bool DatingLSMult(std::int16_t iMethod, std::int32_t N, std::int16_t iKind, const ClockCommon::DistChoiceData &dist,
                  const CalibTree &tree, const ClockCommon::ClockDataSet &data, const Options &opt, std::string &sOut,
                  std::string &sError, Progress *pb) {
  const bool bCodon = iKind == ClockCommon::kCod;
  const std::vector<std::uint64_t> seeds = ClockCommon::ReplicateSeeds(N);
  std::vector<SetResult> sets = RunSets(
      tree, data, opt, N,
      [&](std::int64_t s, std::vector<double> &packed, std::string &sErr, const std::atomic<bool> &cancel) {
        std::mt19937_64 rng(seeds[static_cast<std::size_t>(s)]);
        const ClockCommon::ClockDataSet copy = ClockCommon::ResampledCopy(iMethod, iKind, data, rng);
        ClockCommon::FlagProgress probe(&cancel);
        std::string sFit;
        return ClockCommon::ComputeDist(iKind, copy, dist, packed, sFit, sErr, &probe);
      },
      pb);
  MultResult mr;
  if (!DateSets(tree, data, opt, sets, mr, sError))
    return false;
  std::string sSentence, sRef;
  mGenDist::GetDistRefText(static_cast<std::uint8_t>(dist.iDist), iKind, bCodon ? dist.dKsKaWt : dist.dAlpha,
                           sSentence, sRef, true);
  sOut = "Dating based on least-square criterion and distance matrix (Vek, 2011). " + std::string(kCrLf);
  sOut += "Genetic distance: " + dist.sDist + " " + sSentence + " Resampling method used: " +
          (iMethod == 1 ? "Bootstrapping " : "Jackknifing ") + std::to_string(N) + " times." + kCrLf;
  sOut += "Number of calibration time points: " + std::to_string(mr.nCalib) + kCrLf + HardSoft(opt.bSoft) +
          detail::RelaxedNote(opt.bRelaxed);
  sOut += mr.sCalib + Tail(mr) + "References:" + kCrLf + kRef + kCrLf + kCrLf;
  return true;
}

} // namespace DatingLS
