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
#include "clock/SetRunner.h"
#include "treebuild/Resample.h"
#include "trees/FigureText.h"
#include "util/ErrHandler.h"
#include "util/StrUtil.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <random>

namespace DatingLS {

using ClockCommon::kCrLf;

namespace {

// What one data set leaves: its matrix (n x n, both triangles) and, with
// soft calibration, its clock-like tree; or why it gave none.
struct SetResult {
  std::string sErr; // empty: the set is usable
  std::vector<double> M;
  std::unique_ptr<MyNode> clockTree;
};

using PackedFn = ClockCommon::SetDistancesFn;

// One set's own work: its distances, scaled to a clock-like tree with the
// relaxed clock, and its least-squares clock tree with soft calibration.
SetResult OneSet(const CalibTree &tree, const ClockCommon::ClockDataSet &data, const Options &opt,
                 const std::string &sBlock, std::int64_t s, const PackedFn &getPacked,
                 const std::atomic<bool> &cancel) {
  const std::int32_t n = data.lNumSeq;
  SetResult r;
  try {
    std::vector<double> packed;
    if (!getPacked(s, packed, r.sErr, cancel)) {
      if (r.sErr.empty())
        r.sErr = "no distances";
      return r;
    }
    if (std::all_of(packed.begin(), packed.end(), [](double d) { return d == 0; })) {
      r.sErr = "every distance is 0";
      return r;
    }
    if (opt.bRelaxed) {
      std::string sErr;
      if (!mScaleDistMat::PatristicFromRootNode(*tree.root, packed, true, data.sSeqName, n, r.M, sErr)) {
        r.sErr = "the distances could not be scaled to a clock-like tree: " + sErr;
        return r;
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
      std::string sClock = ClockCommon::FitClock(w, n, sBlock, tree.sRootedTree, false, opt.dPower, true, true).sTree;
      ClockCommon::DecodeNames(sClock, data.sSeqName);
      std::string sErr;
      if (!NHTreeRead::ReadNHTree(sClock, r.clockTree, false, sErr) || !r.clockTree)
        ErrHandler::Raise(ErrHandler::errInvalidArgument, "DatingLS", "A clock-like tree could not be read: " + sErr);
      r.clockTree->GetOTUNameBelowNode();
    }
  } catch (const OrvakError &e) {
    if (e.Number == ErrHandler::errCancel)
      throw;
    r.sErr = e.Description.empty() ? e.Source : e.Description;
  }
  return r;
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

// The soft-calibration result, set by set: each clock tree turned into
// times by its own rate; branches (found by the tips below them) summed,
// internal nodes' ages gathered.
struct MeanClock {
  std::map<std::string, double> lenSum;
  std::map<std::string, ClockCommon::RunningStat> ages;
  std::unique_ptr<MyNode> first;
  void Add(std::unique_ptr<MyNode> t, double rate) {
    t->ScaleBranch(rate);
    TreeWalk::Preorder(*t, [&](MyNode &v) {
      const std::string k = Key(v);
      lenSum[k] += v.BranchLen;
      if (!v.Children.empty())
        ages[k].Add(v.Dist2Tip);
    });
    if (!first)
      first = std::move(t);
  }
  // The first tree with the mean branch lengths over C sets.
  MyNode &Mean(std::int32_t C) {
    TreeWalk::Preorder(*first, [&](MyNode &v) { v.BranchLen = lenSum[Key(v)] / C; });
    return *first;
  }
};

// WriteNHTreeMeanSD from the ages' running statistics: each internal node
// (the root too) labelled with the mean and standard deviation of its ages
// over the sets; a node of one age (a calibrated node, or one set) with
// that age and 0.
void WriteMeanSDTree(MyNode &root, const std::function<const ClockCommon::RunningStat *(const MyNode &)> &statOf,
                     std::string &sText) {
  std::vector<double> values;
  TreeWalk::Preorder(root, [&](MyNode &x) {
    if (x.Children.empty())
      return;
    values.push_back(x.Dist2Tip);
    if (const ClockCommon::RunningStat *st = statOf(x); st != nullptr && st->n > 0)
      values.push_back(std::sqrt(st->maxSq));
    for (double t : x.T)
      values.push_back(t);
  });
  const NHTreeRead::NumberStyle style = NHTreeRead::ValueStyleOf(values, 3);
  auto label = [&](const MyNode &x) {
    const ClockCommon::RunningStat *st = statOf(x);
    double one = 0;
    if (st != nullptr && st->n > 1)
      return NHTreeRead::NumberText(st->mean, style) + "\xC2\xB1" + NHTreeRead::NumberText(st->SD(), style);
    if (st != nullptr && st->n == 1)
      one = st->mean;
    else if (x.T.size() == 1)
      one = x.T[0];
    else
      ErrHandler::Raise(ErrHandler::errInvalidArgument, "DatingLS", "A node of the dated tree has no ages.");
    std::string g = StrUtil::FormatGeneral(one);
    for (char &c : g)
      if (c == ',')
        c = '.';
    return g + "\xC2\xB1" + "0";
  };
  TreeWalk::Preorder(root, [&](MyNode &x) {
    if (&x != &root && !x.Children.empty())
      x.Caption = label(x);
  });
  double len = 0;
  NHTreeRead::WriteNHTreeLabel(root, sText, len, true);
  root.Caption = label(root);
  sText += ';';
}

// The dated tree, the rate summary and the calibration blocks of a run.
struct MultResult {
  std::string sTree, sRoot, sCalib, sFailed, sNote;
  double dMeanR = 0, dSDR = 0;
  std::size_t nCalib = 0;
};

// Dates every usable set as it comes (in set order) and sums up; false
// when no set was usable.
bool DateSets(const CalibTree &tree, const ClockCommon::ClockDataSet &data, const Options &opt, std::int32_t N,
              const PackedFn &getPacked, Progress *pb, MultResult &mr, std::string &sError) {
  const std::int32_t n = data.lNumSeq;
  const std::string sBlock = ClockCommon::NameBlock(n);
  detail::Work w = detail::Prepare(tree, data);
  std::unique_ptr<MyNode> &root = w.root;
  const std::vector<MyNode *> &NodeCP = w.NodeCP;
  Context &c = w.c;
  ResetNodeT(*root);
  for (MyNode *k : NodeCP)
    k->T.push_back(k->Dist2Tip);
  // The uncalibrated internal nodes, whose ages GetNodeTimeMult gives set by
  // set: gathered into running statistics after each set.
  std::map<const MyNode *, ClockCommon::RunningStat> hardAges;
  TreeWalk::Preorder(*root, [&](MyNode &v) {
    if (!v.Children.empty() && v.Dist2Tip == 0)
      hardAges[&v];
  });
  const double sumSq = SumSqCalib(NodeCP);
  std::vector<double> hard, soft;
  MeanClock mean;
  std::int32_t C = 0, nFailed = 0;
  std::string sFailed;
  SetRunner::RunInOrder<SetResult>(
      N,
      [&](std::int64_t s, const std::atomic<bool> &cancel) {
        return OneSet(tree, data, opt, sBlock, s, getPacked, cancel);
      },
      [&](std::int64_t s, SetResult &r) {
        if (!r.sErr.empty()) {
          ++nFailed;
          sFailed += "  Data set " + std::to_string(s + 1) + ": " + r.sErr + kCrLf;
          return;
        }
        c.DistMat = std::move(r.M);
        const double rate = GetHardR(NodeCP, c);
        c.dRate = rate;
        c.dSumTH = 0;
        GetNodeTimeMult(*root, C == 0, c);
        for (auto &[v, st] : hardAges) {
          MyNode *node = const_cast<MyNode *>(v);
          st.Add(node->T.back());
          node->T.clear();
        }
        hard.push_back(rate);
        if (opt.bSoft) {
          soft.push_back(c.dSumTH / sumSq);
          if (!(soft.back() > 0))
            ErrHandler::Raise(ErrHandler::errInvalidArgument, "DatingLS",
                              "The soft calibration gives no positive rate in data set " + std::to_string(C + 1) +
                                  ".");
          mean.Add(std::move(r.clockTree), soft.back());
        }
        ++C;
      },
      pb);
  if (nFailed > 0)
    mr.sFailed = std::to_string(nFailed) + " data set(s) gave no result and are left out:" + std::string(kCrLf) +
                 sFailed;
  if (C == 0) {
    sError = "None of the " + std::to_string(N) + " data sets could be dated." + std::string(kCrLf) + mr.sFailed;
    return false;
  }
  if (opt.bSoft) {
    MyNode &out = mean.Mean(C);
    WriteMeanSDTree(
        out,
        [&](const MyNode &v) -> const ClockCommon::RunningStat * {
          auto it = mean.ages.find(Key(v));
          return it == mean.ages.end() ? nullptr : &it->second;
        },
        mr.sTree);
  } else {
    DivideBranchLen(*root, C);
    mr.sNote = NegativeBranchNote(*root, "a node is dated, on average, younger than a node below it.");
    WriteMeanSDTree(
        *root,
        [&](const MyNode &v) -> const ClockCommon::RunningStat * {
          auto it = hardAges.find(&v);
          return it == hardAges.end() ? nullptr : &it->second;
        },
        mr.sTree);
  }
  const std::vector<double> &rates = opt.bSoft ? soft : hard;
  StatDescriptive::MeanAndSD(rates, C, mr.dMeanR, mr.dSDR);
  for (const MyNode *k : NodeCP) {
    mr.sCalib += "Calibration time for the common ancestor of the following species: " +
                 StrUtil::FormatGeneral(k->Dist2Tip) + " million years." + kCrLf;
    for (const std::string &nm : k->OTUName)
      mr.sCalib += "  " + nm + kCrLf;
  }
  mr.nCalib = NodeCP.size();
  const MyNode &shown = opt.bSoft ? *mean.first : *root;
  // The tree text has no place for the root's label.
  mr.sRoot = "Divergence time of the root (with its standard deviation): " + shown.Caption + kCrLf;
  ClockCommon::PlotDatedTree(mr.sTree, shown, n);
  return true;
}

std::string HardSoft(bool bSoft) {
  return std::string("The calibration time is ") +
         (bSoft ? "soft (to be optimized with the least-squares criterion)." : "hard (fixed)") + kCrLf;
}

std::string Tail(const MultResult &mr) {
  return "Dated tree with the divergence time and standard deviation shown within []: " + std::string(kCrLf) +
         mr.sTree + kCrLf + mr.sRoot + mr.sNote + "Mean r = " + FigureText::Fixed(mr.dMeanR, 4, 3) + kCrLf +
         "Std r = " + FigureText::Fixed(mr.dSDR, 4, 3) + kCrLf + kCrLf + mr.sFailed;
}

const char *kRef = "Vek, X. and Q. Yang. 2011. Least-squares dating of speciation events from a distance matrix.";

} // namespace

bool DatingMultDistMat(const CalibTree &tree, const std::vector<std::vector<double>> &MatArray,
                       const ClockCommon::ClockDataSet &data, const Options &opt, std::string &sOut,
                       std::string &sError, Progress *pb) {
  const auto N = static_cast<std::int32_t>(MatArray.size());
  MultResult mr;
  if (!DateSets(
          tree, data, opt, N,
          [&](std::int64_t s, std::vector<double> &packed, std::string &, const std::atomic<bool> &) {
            packed = MatArray[static_cast<std::size_t>(s)];
            return true;
          },
          pb, mr, sError))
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
  MultResult mr;
  if (!DateSets(tree, data, opt, N, ClockCommon::ResampledSets(iMethod, iKind, data, dist, N), pb, mr, sError))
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
