// The tip-dating core: objective, bracketing, rate search, dated tree.
#include "clock/TipDating.h"

#include "numeric/Minimise.h"
#include "numeric/StatDistr.h"
#include "trees/FigureText.h"
#include "trees/NHTreeRead.h"
#include "util/ErrHandler.h"
#include "util/StrUtil.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

namespace TipDating {

double GetTipDateSS(const Problem &p, const std::vector<double> &D, double r, double *pSS, std::string *pTree) {
  ClockCommon::StopIfCancelled(p.pStop);
  std::vector<double> d(ClockCommon::NumPairs(p.n));
  std::size_t k = 0;
  for (std::int32_t i = 1; i < p.n; ++i)
    for (std::int32_t j = 0; j < i; ++j, ++k)
      d[k] = D[k] + r * (p.dTipAge[static_cast<std::size_t>(j)] + p.dTipAge[static_cast<std::size_t>(i)]);
  const ClockCommon::LSFit f =
      ClockCommon::FitClock(d, p.n, p.sNameBlock, p.sTree, false, p.dPower, pTree != nullptr, true);
  if (pSS)
    *pSS = f.dRSS;
  if (pTree)
    *pTree = f.sTree;
  if (r == 0)
    return f.dRSS == 0 ? 0 : std::numeric_limits<double>::infinity();
  return f.dRSS / (r * r);
}

void BracketMinimum(double &ax, double &bx, double &cx, double &fa, double &fb, double &fc,
                    const std::function<double(double)> &f, int iMaxPasses) {
  Minimise::BracketMin(ax, bx, cx, fa, fb, fc, f, iMaxPasses);
}

Signal TemporalSignal(const Problem &p, const std::vector<double> &D) {
  Signal sg;
  const std::int32_t n = p.n;
  std::vector<std::int32_t> group;
  std::int32_t G = 0;
  std::string sErr;
  if (!ClockCommon::PairGroups(p.sTree, n, group, G, sErr))
    ErrHandler::Raise(ErrHandler::errInvalidArgument, "TipDating", sErr);
  const std::size_t N = ClockCommon::NumPairs(n);
  std::vector<double> A(N), mA(static_cast<std::size_t>(G), 0.0), mD(static_cast<std::size_t>(G), 0.0),
      cnt(static_cast<std::size_t>(G), 0.0);
  std::size_t k = 0;
  for (std::int32_t i = 1; i < n; ++i)
    for (std::int32_t j = 0; j < i; ++j, ++k) {
      A[k] = p.dTipAge[static_cast<std::size_t>(i)] + p.dTipAge[static_cast<std::size_t>(j)];
      const auto g = static_cast<std::size_t>(group[k]);
      mA[g] += A[k];
      mD[g] += D[k];
      cnt[g] += 1;
    }
  for (std::size_t g = 0; g < mA.size(); ++g) {
    mA[g] /= cnt[g];
    mD[g] /= cnt[g];
  }
  // Each tip's point: the sums of its pairs' deviations from their nodes'
  // means; and the size of the tips' sums before centring, the yardstick of
  // a deviation that is rounding only.
  std::vector<double> X(static_cast<std::size_t>(n), 0.0), Y(X), rawX(X), rawY(X);
  k = 0;
  for (std::int32_t i = 1; i < n; ++i)
    for (std::int32_t j = 0; j < i; ++j, ++k) {
      const auto g = static_cast<std::size_t>(group[k]);
      const double x = A[k] - mA[g], y = D[k] - mD[g];
      for (const std::int32_t t : {i, j}) {
        X[static_cast<std::size_t>(t)] += x;
        Y[static_cast<std::size_t>(t)] += y;
        rawX[static_cast<std::size_t>(t)] += std::fabs(A[k]);
        rawY[static_cast<std::size_t>(t)] += std::fabs(D[k]);
      }
    }
  double sx = 0, sy = 0;
  for (std::int32_t t = 0; t < n; ++t) {
    const auto u = static_cast<std::size_t>(t);
    sg.dSxx += X[u] * X[u];
    sg.dSyy += Y[u] * Y[u];
    sg.dSxy += X[u] * Y[u];
    sx += rawX[u] * rawX[u];
    sy += rawY[u] * rawY[u];
  }
  sg.bComputed = true;
  sg.iDf = n - 2;
  // Deviations at the level of the rounding of the sums are none: 1e-24 of
  // the squares is some 1e-12 of the values, far below any data's digits
  // and far above the rounding of a sum of a few thousand of them.
  if (!(sg.dSyy > 1e-24 * sy)) {
    sg.why = NoRate::kClockTree; // the distances fit a clock tree exactly within every node
    return sg;
  }
  if (!(sg.dSxx > 1e-24 * sx) || sg.iDf < 1) {
    sg.why = NoRate::kNoSpread;
    return sg;
  }
  sg.dRho = std::clamp(sg.dSxy / std::sqrt(sg.dSxx * sg.dSyy), -1.0, 1.0);
  const double q = 1 - sg.dRho * sg.dRho;
  sg.dT = q > 0 ? -sg.dRho * std::sqrt(sg.iDf / q) : -std::copysign(std::numeric_limits<double>::infinity(), sg.dRho);
  sg.dP = sg.dT >= 0 ? StatDistr::TProb(sg.dT, sg.iDf) : 1 - StatDistr::TProb(-sg.dT, sg.iDf);
  if (!(sg.dRho < 0))
    sg.why = NoRate::kNoMinimum;
  else if (!(sg.dP < kSignalLevel))
    sg.why = NoRate::kNoSignal;
  return sg;
}

std::string SignalFigures(const Signal &s) {
  return "t = " + FigureText::Fixed(s.dT, 4, 3) + ", " + std::to_string(s.iDf) + " df, one-sided P = " +
         (s.dP > 0 && s.dP < 1e-300 ? std::string("< 1E-300") : FigureText::Fixed(s.dP, 4, 2));
}

Search SearchRate(const Problem &p, const std::vector<double> &D) {
  // The problem in units of its own size: distances over the largest of
  // them, ages over the largest age. A rate r' there is r times the
  // largest age over the largest distance, of the order of 0.01 to 1 for
  // data whose dates tell a rate at all.
  const std::size_t nPairs = ClockCommon::NumPairs(p.n);
  double dUnit = 0, tUnit = 0;
  for (std::size_t k = 0; k < nPairs && k < D.size(); ++k)
    if (std::isfinite(D[k]))
      dUnit = std::max(dUnit, std::fabs(D[k]));
  for (double a : p.dTipAge)
    tUnit = std::max(tUnit, a);
  if (dUnit == 0)
    dUnit = 1;
  if (tUnit == 0)
    tUnit = 1;
  Problem q = p;
  for (double &a : q.dTipAge)
    a /= tUnit;
  std::vector<double> X(D.begin(), D.begin() + static_cast<std::ptrdiff_t>(std::min(nPairs, D.size())));
  for (double &x : X)
    x /= dUnit;
  auto f = [&](double r) { return GetTipDateSS(q, X, r); };
  Search s;
  s.signal = TemporalSignal(p, D);
  if (s.signal.why != NoRate::kNone) {
    s.why = s.signal.why;
    return s;
  }
  // Distances that fit a clock tree as they are leave the criterion no
  // lower anywhere than as the rate falls to 0: no rate to search for.
  double ss0 = 0;
  GetTipDateSS(q, X, 0, &ss0);
  if (ss0 == 0) {
    s.why = NoRate::kClockTree;
    return s;
  }
  double ax = 1e-9, bx = 0.1, cx = 0, fa = 0, fb = 0, fc = 0;
  // Passes go on until the three points enclose a minimum (a single pass
  // need not, and the search would then stop at the bracket's end).
  BracketMinimum(ax, bx, cx, fa, fb, fc, f, 50);
  double lo = std::min(ax, cx), hi = std::max(ax, cx);
  // The middle point must lie inside the interval the search runs over.
  if (!(bx > lo && bx < hi))
    bx = 0.5 * (lo + hi);
  double xmin = bx;
  Minimise::Brent(lo, bx, hi, f, 1e-6, 100, 1e-10, xmin, &s.bConverged);
  // A fresh fit at the rate found, so the tree, SS and criterion belong to it.
  double ss = 0;
  GetTipDateSS(q, X, xmin, &ss, &s.sTree);
  // The criterion's limit as the rate grows: the clock fit of the age sums
  // alone (ordinary least squares; weights 1 / d^P would change with the
  // rate). A minimum no lower than that limit is none: the search stopped
  // where the criterion had all but reached it, at a rate that tells
  // nothing. 1E-6 is far below any fall that dates tell and far above the
  // rounding of the fits.
  if (p.dPower == 0 && xmin > 0) {
    const std::vector<double> zero(X.size(), 0.0);
    const double fInf = GetTipDateSS(q, zero, 1.0);
    if (!(ss / (xmin * xmin) < fInf * (1 - 1e-6)))
      s.why = fInf > 0 ? NoRate::kNoMinimum : NoRate::kFlat;
  }
  s.dRate = xmin * dUnit / tUnit;
  s.dTreeRate = xmin / tUnit;
  // Weighted by 1 / d^P, a sum of squares goes with the unit to the power 2 - P.
  s.dSS = ss * std::pow(dUnit, 2 - p.dPower);
  s.dCrit = s.dRate != 0 ? s.dSS / (s.dRate * s.dRate) : std::numeric_limits<double>::infinity();
  return s;
}

std::string NoRateText(NoRate why) {
  switch (why) {
  case NoRate::kClockTree:
    return "The distances fit a clock tree exactly as they are, as if every sequence had been sampled at the same "
           "date: they show no sign of the sampling dates, so they tell no substitution rate and the tree cannot be "
           "dated.";
  case NoRate::kNoMinimum:
    return "No positive substitution rate fits these distances and sampling dates: the fit only improves as the "
           "rate grows without bound (the distances do not grow with the time between the samples), so no dated "
           "tree can be made.";
  case NoRate::kFlat:
    return "The distances tell no substitution rate: with these sampling dates a clock tree fits them as well at "
           "every higher rate, so the tree cannot be dated.";
  case NoRate::kNoSignal:
    return "The distances tell no clear substitution rate: samples taken earlier do not lie clearly closer to the "
           "others than the samples taken later, beyond what the scatter of the distances makes by chance. The "
           "least-squares criterion has no minimum away from a vanishing rate other than one this scatter makes, "
           "so no rate, and no date of the root, can be given.";
  case NoRate::kNoSpread:
    return "The sampling dates cannot tell a substitution rate on this tree: the samples differ in date only "
           "between groups whose common ancestors' heights take up any rate (as when every sample on one side of "
           "the root has one date and every sample on the other side another), so the tree cannot be dated.";
  case NoRate::kNone:
    break;
  }
  return "";
}

std::string NoRateShort(NoRate why) {
  switch (why) {
  case NoRate::kClockTree:
    return "the distances fit a clock tree as they are (no rate)";
  case NoRate::kFlat:
    return "the distances tell no rate";
  case NoRate::kNoSignal:
    return "the distances tell no clear rate";
  case NoRate::kNoSpread:
    return "the dates cannot tell a rate on this tree";
  case NoRate::kNoMinimum:
  case NoRate::kNone:
    break;
  }
  return "no positive rate";
}

std::string NoRateText(const Search &s) {
  std::string t = NoRateText(s.why);
  const Signal &sg = s.signal;
  // The figures of the test, where the test gave the reason.
  if (sg.bComputed && sg.why == s.why && (s.why == NoRate::kNoMinimum || s.why == NoRate::kNoSignal))
    t += " (Regression of the distances on the ages of the samples within the nodes of the tree: " +
         SignalFigures(sg) + "; a rate is given when P is below " + StrUtil::FormatGeneral(kSignalLevel) + ".)";
  return t;
}

std::string DatesProblem(const std::vector<double> &dDates) {
  if (dDates.empty() || std::any_of(dDates.begin(), dDates.end(), [&](double d) { return d != dDates[0]; }))
    return "";
  return "Every sequence was sampled at the same date (" + StrUtil::FormatGeneral(dDates[0]) +
         "). Tip dating needs samples taken at two or more dates: with a single date the distances tell no "
         "substitution rate, so no tree can be dated by its tips.";
}

std::string DistancesProblem(const std::vector<double> &D, std::int32_t n) {
  const std::size_t N = std::min(ClockCommon::NumPairs(n), D.size());
  if (N == 0 || std::any_of(D.begin(), D.begin() + static_cast<std::ptrdiff_t>(N), [&](double d) { return d != D[0]; }))
    return "";
  if (D[0] == 0)
    return "Every distance between the sequences is 0: with no differences there is no substitution rate to "
           "find, so the tree cannot be dated.";
  return "Every distance between the sequences is the same (" + StrUtil::FormatGeneral(D[0]) +
         "): distances that do not grow with the time between the samples tell no substitution rate, so the tree "
         "cannot be dated.";
}

void TipAges(const std::vector<double> &dDates, std::vector<double> &dTipAge, double &dMaxDate) {
  dMaxDate = dDates.empty() ? 0 : *std::max_element(dDates.begin(), dDates.end());
  dTipAge.resize(dDates.size());
  for (std::size_t i = 0; i < dDates.size(); ++i)
    dTipAge[i] = dMaxDate - dDates[i];
}

std::unique_ptr<MyNode> DatedTree(const std::string &sTree, double r, const std::vector<std::string> &sNames,
                                  const std::vector<double> &dTipAge, double dMaxDate) {
  std::unique_ptr<MyNode> root;
  std::string sErr;
  if (!NHTreeRead::ReadNHTree(sTree, root, false, sErr) || !root)
    return nullptr;
  root->ScaleBranch(r);
  const ClockCommon::TipNameIndex index(sNames);
  TreeWalk::Postorder(*root, [&](MyNode &v) {
    if (v.Children.empty()) {
      const std::int32_t k = index.Find(v.Caption);
      if (k < 0 || static_cast<std::size_t>(k) >= dTipAge.size())
        ErrHandler::Raise(ErrHandler::errInvalidArgument, "TipDating",
                          "The tree's OTU " + v.Caption + " is not among the names of the data.");
      v.BranchLen -= dTipAge[static_cast<std::size_t>(k)];
    } else {
      v.Dist2Tip = dMaxDate - v.Dist2Tip;
    }
  });
  return root;
}

} // namespace TipDating
