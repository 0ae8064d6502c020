// The tip-dating core: objective, bracketing, rate search, dated tree.
#include "clock/TipDating.h"

#include "numeric/Minimise.h"
#include "trees/NHTreeRead.h"
#include "util/ErrHandler.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

namespace TipDating {

double GetTipDateSS(const Problem &p, const std::vector<double> &D, double r, double *pSS, std::string *pTree) {
  std::vector<double> d(ClockCommon::NumPairs(p.n));
  std::size_t k = 0;
  for (std::int32_t i = 1; i < p.n; ++i)
    for (std::int32_t j = 0; j < i; ++j, ++k)
      d[k] = D[k] + r * (p.dTipAge[static_cast<std::size_t>(j)] + p.dTipAge[static_cast<std::size_t>(i)]);
  const ClockCommon::LSFit f = ClockCommon::FitClock(d, p.n, p.sNameBlock, p.sTree, false, p.dPower, pTree != nullptr);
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

Search SearchRate(const Problem &p, const std::vector<double> &D, double bx0) {
  auto f = [&](double r) { return GetTipDateSS(p, D, r); };
  double ax = 1e-11, bx = bx0, cx = 0, fa = 0, fb = 0, fc = 0;
  // Passes go on until the three points enclose a minimum (a single pass
  // need not, and the search would then stop at the bracket's end).
  BracketMinimum(ax, bx, cx, fa, fb, fc, f, 50);
  double lo = std::min(ax, cx), hi = std::max(ax, cx);
  // The middle point must lie inside the interval the search runs over.
  if (!(bx > lo && bx < hi))
    bx = 0.5 * (lo + hi);
  Search s;
  double xmin = bx;
  // The absolute part of the tolerance in units of the bracket: a rate of
  // 1e-7 per year (a slow clock) is found to the same six digits as one
  // of 0.01.
  Minimise::Brent(lo, bx, hi, f, 1e-6, 100, 1e-10 * std::min(1.0, hi), xmin, &s.bConverged);
  s.dRate = xmin;
  // A fresh fit at the rate found, so the tree, SS and criterion belong to it.
  s.dCrit = GetTipDateSS(p, D, s.dRate, &s.dSS, &s.sTree);
  return s;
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
  std::map<std::string, double> age;
  for (std::size_t i = 0; i < sNames.size(); ++i)
    age[ClockCommon::NoBlanks(sNames[i])] = dTipAge[i];
  TreeWalk::Postorder(*root, [&](MyNode &v) {
    if (v.Children.empty()) {
      auto it = age.find(v.Caption);
      if (it == age.end())
        ErrHandler::Raise(ErrHandler::errInvalidArgument, "TipDating",
                          "The tree's OTU " + v.Caption + " is not among the names of the data.");
      v.BranchLen -= it->second;
    } else {
      v.Dist2Tip = dMaxDate - v.Dist2Tip;
    }
  });
  return root;
}

} // namespace TipDating
