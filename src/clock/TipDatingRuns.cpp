// The four engines of tip dating and their reports.
#include "clock/TipDating.h"

#include "distance/mGenDist_RefText.h"
#include "numeric/StatDescriptive.h"
#include "platform/Random.h"
#include "trees/NHTreeRead.h"
#include "trees/TreePlotPort.h"
#include "clock/SetRunner.h"
#include "treebuild/Resample.h"
#include "util/ErrHandler.h"
#include "trees/FigureText.h"
#include "util/StrUtil.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <random>

namespace TipDating {

using ClockCommon::kCrLf;

namespace {

Problem MakeProblem(const std::string &sTree, const ClockCommon::ClockDataSet &data,
                    const std::vector<double> &dDates, double dPower, double &dMaxDate) {
  Problem p;
  p.n = data.lNumSeq;
  p.sTree = sTree;
  p.sNameBlock = ClockCommon::NameBlock(p.n);
  p.dPower = dPower;
  TipAges(dDates, p.dTipAge, dMaxDate);
  return p;
}

// Notes on a search and its dated tree ("" when nothing to say).
std::string SearchNotes(const Search &s, const MyNode *dated, double dMaxDate) {
  std::string n;
  if (!s.bConverged)
    n += "Note: Brent exceed maximum iterations; the rate shown is the best one found in 100 iterations." +
         std::string(kCrLf);
  if (dated) {
    std::int32_t nNeg = 0;
    std::string sTips;
    // The search finds the rate to six digits, and every age with it: a
    // branch of length 0 may come out a millionth of the tree's age below
    // 0, which is no negative branch.
    const double depth = dated->Children.empty() ? 0 : std::fabs(dMaxDate - dated->Dist2Tip);
    TreeWalk::Preorder(*const_cast<MyNode *>(dated), [&](MyNode &v) {
      if (v.Parent && ClockCommon::PrintsNegative(v.BranchLen, depth)) {
        ++nNeg;
        if (v.Children.empty() && sTips.size() < 400)
          sTips += (sTips.empty() ? "" : ", ") + v.Caption;
      }
    });
    if (nNeg > 0)
      n += "Note: " + std::to_string(nNeg) +
           " branch(es) of the dated tree have a negative length (a node dated after a sample below it)" +
           (sTips.empty() ? std::string() : ": " + sTips) + "." + kCrLf;
  }
  return n;
}

// Why a search gave no usable rate.
std::string NoRateLines(const Search &s) {
  if (s.why != NoRate::kNone)
    return NoRateText(s) + kCrLf;
  return "No positive substitution rate fits these distances and sampling dates; no dated tree can be made." +
         std::string(kCrLf);
}

// The date of the root of a dated tree (one data set), in the form of the
// tree's node labels.
std::string RootDateLine(const MyNode &dated) {
  std::vector<double> dates;
  TreeWalk::Preorder(const_cast<MyNode &>(dated), [&](MyNode &v) {
    if (!v.Children.empty())
      dates.push_back(v.Dist2Tip);
  });
  return "Date of the root: " + NHTreeRead::NumberText(dated.Dist2Tip, NHTreeRead::ValueStyleOf(dates, 3)) + kCrLf;
}

// The rate and the sum of squares, each in its own value: the rate, found
// to six digits, with all six (in exponent form where six decimals would
// show fewer).
std::string RateLines(const Search &s) {
  return "r = " + FigureText::Fixed(s.dRate, 6, 6) + kCrLf + "RSS = " + FigureText::Fixed(s.dSS, 6, 3) + kCrLf;
}

// The test that let the rate be told.
std::string SignalLine(const Signal &sg) {
  if (!sg.bComputed)
    return "";
  return "Temporal signal (regression of the distances on the ages of the samples within the nodes of the tree): " +
         SignalFigures(sg) + std::string(kCrLf);
}

// The one-set part: search, dated tree, drawing; the tree, root, rate and
// notes of the report, or only why no rate was found.
struct One {
  Search s;
  bool bRate = false;
  std::unique_ptr<MyNode> dated;
  std::string sTree, sRoot, sNotes;
  std::string Lines() const {
    if (!bRate)
      return sNotes;
    return "Dated tree with the divergence time shown within []: " + std::string(kCrLf) + sTree + kCrLf + sRoot +
           RateLines(s) + SignalLine(s.signal) + sNotes;
  }
};
One DateOne(const Problem &p, const std::vector<double> &D, const ClockCommon::ClockDataSet &data, double dMaxDate) {
  One o;
  if (const std::string why = DistancesProblem(D, p.n); !why.empty()) {
    o.sNotes = why + kCrLf;
    return o;
  }
  o.s = SearchRate(p, D);
  if (!o.s.Usable()) {
    o.sNotes = NoRateLines(o.s);
    return o;
  }
  o.bRate = true;
  std::string t = o.s.sTree;
  ClockCommon::DecodeNames(t, data.sSeqName);
  o.dated = DatedTree(t, o.s.dTreeRate, data.sSeqName, p.dTipAge, dMaxDate);
  if (o.dated) {
    double len = 0;
    NHTreeRead::WriteNHTreeLabel(*o.dated, o.sTree, len, false);
    o.sTree += ";";
    o.sRoot = RootDateLine(*o.dated);
    ClockCommon::PlotDatedTree(o.sTree, *o.dated, data.lNumSeq);
  }
  o.sNotes = SearchNotes(o.s, o.dated.get(), dMaxDate);
  return o;
}

std::string DistNote(const ClockCommon::DistChoiceData &dist) {
  return ClockCommon::DistNote(dist, "Vek, X., Z. Xie and K. M. Kjer. 2003. 18S ribosomal RNA and tetrapod phylogeny. Syst. "
                                     "Biol. 52:283-295");
}

std::string CladeKey(const MyNode &v) {
  std::vector<std::string> s = v.OTUName;
  std::sort(s.begin(), s.end());
  std::string k;
  for (const std::string &x : s)
    k += x + '\x1f';
  return k;
}

// The dates of the internal nodes over the sets, by the tips below them.
using DateSums = std::map<std::string, ClockCommon::RunningStat>;

// Each internal node's date, by the tips below it.
std::vector<std::pair<std::string, double>> NodeDates(MyNode &dated) {
  std::vector<std::pair<std::string, double>> out;
  dated.GetOTUNameBelowNode();
  TreeWalk::Preorder(dated, [&](MyNode &v) {
    if (!v.Children.empty())
      out.emplace_back(CladeKey(v), v.Dist2Tip);
  });
  return out;
}

void SetNodeDateSD(MyNode &root, const DateSums &sums, std::int32_t N) {
  root.GetOTUNameBelowNode();
  TreeWalk::Preorder(root, [&](MyNode &v) {
    if (v.Children.empty())
      return;
    double sd = 0;
    auto it = sums.find(CladeKey(v));
    if (N > 1 && it != sums.end()) {
      // Over N sets, a set without the clade counting as 0; from the
      // deviations (the running ones), since dates share most of their
      // digits.
      const ClockCommon::RunningStat &st = it->second;
      const double c = static_cast<double>(st.n);
      const double mean = c * st.mean / N;
      const double q = (N - c) * mean * mean + st.m2 + c * (st.mean - mean) * (st.mean - mean);
      sd = std::sqrt(std::max(q, 0.0) / (N - 1));
    }
    v.Caption = StrUtil::FormatDecimals(v.Dist2Tip, 2) + "\xC2\xB1" + FigureText::Fixed(sd, 2, 1);
  });
}

// What one set leaves: its distances, rate and node dates, or why it gave
// none.
struct SetResult {
  std::string sErr;
  std::vector<double> D;
  double dRate = 0;
  std::vector<std::pair<std::string, double>> dates;
};

struct MultOut {
  std::string sTree, sRoot, sNotes, sFailed;
  bool bRate = false;
  double dRate = 0, dSD = 0;
  Signal signal; // of the mean distances
};

// Searches every usable set (in parallel, folded in set order: sums, not
// sets, are kept), then the mean distances.
bool RunMult(const Problem &p, std::int64_t N, const ClockCommon::ClockDataSet &data, double dMaxDate,
             const ClockCommon::SetDistancesFn &getD,
             Progress *pb, MultOut &mo, std::string &sError) {
  DateSums sums;
  std::vector<double> rates, sum(ClockCommon::NumPairs(p.n), 0.0);
  std::string sFailed;
  std::int64_t nFailed = 0;
  SetRunner::RunInOrder<SetResult>(
      N,
      [&](std::int64_t s, const std::atomic<bool> &cancel) {
        SetResult r;
        try {
          if (!getD(s, r.D, r.sErr, cancel)) {
            if (r.sErr.empty())
              r.sErr = "no distances";
            return r;
          }
          if (!DistancesProblem(r.D, p.n).empty()) {
            r.sErr = r.D.empty() || r.D[0] == 0 ? "every distance is 0" : "every distance is the same";
            return r;
          }
          ClockCommon::FlagProgress stop(&cancel);
          Problem q = p;
          q.pStop = &stop;
          const Search sr = SearchRate(q, r.D);
          if (!sr.Usable()) {
            r.sErr = NoRateShort(sr.why);
            return r;
          }
          r.dRate = sr.dRate;
          std::string t = sr.sTree;
          ClockCommon::DecodeNames(t, data.sSeqName);
          if (std::unique_ptr<MyNode> dated = DatedTree(t, sr.dTreeRate, data.sSeqName, p.dTipAge, dMaxDate))
            r.dates = NodeDates(*dated);
        } catch (const OrvakError &e) {
          if (e.Number == ErrHandler::errCancel)
            throw;
          r.sErr = e.Description.empty() ? e.Source : e.Description;
        }
        return r;
      },
      [&](std::int64_t s, SetResult &r) {
        if (!r.sErr.empty()) {
          ++nFailed;
          sFailed += "  Data set " + std::to_string(s + 1) + ": " + r.sErr + kCrLf;
          return;
        }
        rates.push_back(r.dRate);
        for (const auto &[k, date] : r.dates)
          sums[k].Add(date);
        for (std::size_t k = 0; k < sum.size(); ++k)
          sum[k] += r.D[k];
      },
      pb);
  const auto C = static_cast<std::int32_t>(rates.size());
  if (!sFailed.empty())
    mo.sFailed = std::to_string(nFailed) + " data set(s) gave no result and are left out:" + std::string(kCrLf) +
                 sFailed;
  if (C == 0) {
    sError = "None of the " + std::to_string(N) + " data sets could be dated." + std::string(kCrLf) + mo.sFailed;
    return false;
  }
  double dMean = 0;
  StatDescriptive::MeanAndSD(rates, C, dMean, mo.dSD);
  for (double &v : sum)
    v /= C;
  if (const std::string why = DistancesProblem(sum, p.n); !why.empty()) {
    mo.sNotes = why + kCrLf;
    return true;
  }
  Problem q = p;
  q.pStop = pb;
  const Search fin = SearchRate(q, sum);
  if (!fin.Usable()) {
    mo.sNotes = NoRateLines(fin);
    return true;
  }
  mo.bRate = true;
  mo.dRate = fin.dRate;
  mo.signal = fin.signal;
  std::string t = fin.sTree;
  ClockCommon::DecodeNames(t, data.sSeqName);
  std::unique_ptr<MyNode> root = DatedTree(t, fin.dTreeRate, data.sSeqName, p.dTipAge, dMaxDate);
  if (root) {
    SetNodeDateSD(*root, sums, C);
    double len = 0;
    NHTreeRead::WriteNHTreeLabel(*root, mo.sTree, len, true);
    mo.sTree += ";";
    mo.sRoot = "Date of the root (with its standard deviation): " + root->Caption + kCrLf;
    ClockCommon::PlotDatedTree(mo.sTree, *root, data.lNumSeq);
  }
  mo.sNotes = SearchNotes(fin, root.get(), dMaxDate);
  return true;
}

// Of several sets: the tree, the root's date, the rate of the mean
// distances and the SD of the sets' rates; or only why no rate was found.
// sGap comes between the rate and the notes.
std::string MultLines(const MultOut &mo, const std::string &sGap) {
  if (!mo.bRate)
    return mo.sNotes;
  return "Dated tree with the divergence time and standard deviation shown within []: " + std::string(kCrLf) +
         mo.sTree + kCrLf + mo.sRoot + "Mean r = " + FigureText::Fixed(mo.dRate, 4, 3) + kCrLf + "Std r = " +
         FigureText::Fixed(mo.dSD, 4, 3) + kCrLf + SignalLine(mo.signal) + sGap + mo.sNotes;
}

// Engines called with dates that can date nothing say why (the window
// refuses such dates before it opens).
bool DatesUsable(const std::vector<double> &dDates, std::string &sError) {
  sError = DatesProblem(dDates);
  return sError.empty();
}

// A tree that is no tree of the data is refused in words before any fit;
// polytomies and groups of one member are taken (TopologyProblem).
void CheckTree(const std::string &sTree, const ClockCommon::ClockDataSet &data) {
  if (const std::string why = ClockCommon::TopologyProblem(sTree, data.lNumSeq, data.sSeqName, ClockCommon::Shape::kAny,
                                                           "tip dating");
      !why.empty())
    ErrHandler::Raise(ErrHandler::errInvalidArgument, "TipDating", why);
}

} // namespace

bool TipDatingLSOnMat(const std::string &sTree, const std::vector<double> &packed,
                      const ClockCommon::ClockDataSet &data, const std::vector<double> &dDates, double dPower,
                      std::string &sOut, std::string &sError, Progress *pb) {
  if (!DatesUsable(dDates, sError))
    return false;
  CheckTree(sTree, data);
  double dMaxDate = 0;
  Problem p = MakeProblem(sTree, data, dDates, dPower, dMaxDate);
  p.pStop = pb;
  const One o = DateOne(p, packed, data, dMaxDate);
  sOut = "Tip-Dating based on the least-square criterion and distance matrix (Vek, 2012). " + std::string(kCrLf) +
         kCrLf + kCrLf;
  sOut += o.Lines();
  return true;
}

bool TipDatingLSOnSeq(std::int16_t iKind, const ClockCommon::DistChoiceData &dist, const std::string &sTree,
                      const ClockCommon::ClockDataSet &data, const std::vector<double> &dDates, double dPower,
                      std::string &sOut, std::string &sError, Progress *pb) {
  if (!DatesUsable(dDates, sError))
    return false;
  CheckTree(sTree, data);
  std::vector<double> D;
  std::string sFit;
  if (!ClockCommon::ComputeDist(iKind, data, dist, D, sFit, sError, pb))
    return false;
  double dMaxDate = 0;
  Problem p = MakeProblem(sTree, data, dDates, dPower, dMaxDate);
  p.pStop = pb;
  const One o = DateOne(p, D, data, dMaxDate);
  std::string sSentence, sRef;
  mGenDist::GetDistRefText(static_cast<std::uint8_t>(dist.iDist), iKind,
                           iKind == ClockCommon::kCod ? dist.dKsKaWt : dist.dAlpha, sSentence, sRef, true);
  sOut = "Tip-Dating based on least-square criterion and distance matrix (Vek, 2012)." + std::string(kCrLf);
  sOut += "Genetic distance: " + dist.sDist + " " + sSentence + kCrLf + DistNote(dist);
  sOut += " Distance matrix used:" + std::string(kCrLf) + ClockCommon::MatrixText(D, data) + kCrLf + kCrLf + sFit +
          kCrLf + kCrLf;
  sOut += o.Lines() + kCrLf;
  sOut += "References:" + std::string(kCrLf) + sRef;
  return true;
}

bool TipDatingMultDistMat(const std::string &sTree, const std::vector<std::vector<double>> &MatArray,
                          const ClockCommon::ClockDataSet &data, const std::vector<double> &dDates, double dPower,
                          std::string &sOut, std::string &sError, Progress *pb) {
  if (!DatesUsable(dDates, sError))
    return false;
  CheckTree(sTree, data);
  double dMaxDate = 0;
  const Problem p = MakeProblem(sTree, data, dDates, dPower, dMaxDate);
  MultOut mo;
  if (!RunMult(p, static_cast<std::int64_t>(MatArray.size()), data, dMaxDate,
               [&](std::int64_t s, std::vector<double> &D, std::string &, const std::atomic<bool> &) {
                 D = MatArray[static_cast<std::size_t>(s)];
                 return true;
               },
               pb, mo, sError))
    return false;
  sOut = "Tip-Dating based on least-square criterion and distance matrix (Vek, 2012). " + std::string(kCrLf);
  sOut += "Number of distance matrices: " + std::to_string(MatArray.size()) + kCrLf;
  sOut += MultLines(mo, "") + mo.sFailed;
  return true;
}

bool TipDatingLSMult(std::int16_t iMethod, std::int32_t N, std::int16_t iKind, const ClockCommon::DistChoiceData &dist,
                     const std::string &sTree, const ClockCommon::ClockDataSet &data,
                     const std::vector<double> &dDates, double dPower, std::string &sOut, std::string &sError,
                     Progress *pb) {
  if (!DatesUsable(dDates, sError))
    return false;
  CheckTree(sTree, data);
  double dMaxDate = 0;
  const Problem p = MakeProblem(sTree, data, dDates, dPower, dMaxDate);
  const bool bCodon = iKind == ClockCommon::kCod;
  MultOut mo;
  if (!RunMult(p, N, data, dMaxDate, ClockCommon::ResampledSets(iMethod, iKind, data, dist, N), pb, mo, sError))
    return false;
  std::string sSentence, sRef;
  mGenDist::GetDistRefText(static_cast<std::uint8_t>(dist.iDist), iKind, bCodon ? dist.dKsKaWt : dist.dAlpha,
                           sSentence, sRef, true);
  sOut = "Tip-Dating based on least-square criterion and distance matrix (Vek, 2012). " + std::string(kCrLf);
  sOut += "Genetic distance: " + dist.sDist + " " + sSentence + kCrLf + DistNote(dist);
  sOut += "Resampling method used: " + std::string(iMethod == 1 ? "Bootstrapping " : "Jackknifing ") +
          std::to_string(N) + " times." + kCrLf;
  sOut += MultLines(mo, kCrLf) + mo.sFailed;
  sOut += "References:" + std::string(kCrLf) + sRef;
  return true;
}

} // namespace TipDating
