// The tip-date rooting's correlation basis and its search for the root
// point of greatest correlation over every branch of the tree.
#include "trees/mCenterOfGravityRooting_TipDateInternal.h"

#include "numeric/StatDescriptive.h"
#include "trees/NHTreeRead.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace mCenterOfGravityRooting {

using detail::RankWithTies;
using detail::TipCorrelPearson;

void Basis::Set(const std::vector<double> &dates, bool pearson) {
  bPearson = pearson;
  t = dates;
  if (!pearson) {
    std::vector<std::size_t> idx(t.size());
    std::iota(idx.begin(), idx.end(), 0);
    std::stable_sort(idx.begin(), idx.end(), [&](std::size_t a, std::size_t b) { return dates[a] < dates[b]; });
    std::vector<double> sorted;
    for (auto i : idx)
      sorted.push_back(dates[i]);
    RankWithTies(sorted, 0.01);
    for (std::size_t k = 0; k < idx.size(); ++k)
      t[idx[k]] = sorted[k];
  }
  Sums();
}

void Basis::Sums() {
  // The sum of squares from the deviations: dates near 2000 (or day
  // numbers) keep their spread.
  const StatDescriptive::Centre c = StatDescriptive::CentreOf(t, static_cast<std::int32_t>(t.size()));
  double s = 0, q = 0;
  for (double v : t) {
    s += v;
    q += c.Dev(v) * c.Dev(v);
  }
  sumT = s;
  ssT = q;
}

double Basis::Correl(const std::vector<double> &D) const {
  if (bPearson)
    return TipCorrelPearson(D, t, sumT, ssT);
  std::vector<std::size_t> idx(D.size());
  std::iota(idx.begin(), idx.end(), 0);
  std::stable_sort(idx.begin(), idx.end(), [&](std::size_t a, std::size_t b) { return D[a] < D[b]; });
  std::vector<double> d, r;
  for (auto i : idx) {
    d.push_back(D[i]);
    r.push_back(t[i]);
  }
  RankWithTies(d, dTieTol);
  return TipCorrelPearson(d, r, sumT, ssT);
}

void Shift(std::vector<double> &D, const MyNode &c, double all, double below) {
  for (double &v : D)
    v += all;
  if (c.Children.empty())
    D[static_cast<std::size_t>(c.Index)] += below;
  else
    for (double j : c.T)
      D[static_cast<std::size_t>(j)] += below;
}

namespace {

// Makes B the root by reversing the links to the old root; branch lengths
// move with their branches, node values stay with their nodes.
void MakeRootAt(std::unique_ptr<MyNode> &root, MyNode *B) {
  std::vector<double> keep;
  std::vector<MyNode *> path;
  for (MyNode *n = B; n; n = n->Parent)
    path.push_back(n);
  for (MyNode *n : path)
    keep.push_back(n->BootstrapVal);
  NHTreeRead::ReRootAtNode(root, B);
  for (std::size_t k = 0; k < path.size(); ++k)
    path[k]->BootstrapVal = keep[k];
}

// +1 for the tips whose distance grows as the root moves from P down the
// branch to c, -1 for those below c, whose distance shrinks.
std::vector<double> Slopes(std::size_t n, const MyNode &c) {
  std::vector<double> s(n, 1.0);
  if (c.Children.empty())
    s[static_cast<std::size_t>(c.Index)] = -1;
  else
    for (double j : c.T)
      s[static_cast<std::size_t>(j)] = -1;
  return s;
}

// The distances from a point x along the branch from P down to c are
// D(x) = DP + x s (Slopes), so the Pearson correlation with the dates is
//   r(x) = (Sut + x Sst) / sqrt((Suu + 2 x Sus + x^2 Sss) Stt)
// (sums of products of deviations of u = DP, s and t). Its derivative
// vanishes at one point only,
//   x* = (Sut Sus - Sst Suu) / (Sst Sus - Sut Sss),
// so the greatest correlation on the branch is at x* when x* lies inside
// it and at an end otherwise. False when it lies at neither.
bool PearsonPeak(const Basis &b, const std::vector<double> &DP, const MyNode &c, double len, double &x) {
  const std::size_t n = DP.size();
  const std::vector<double> s = Slopes(n, c);
  const StatDescriptive::Centre cu = StatDescriptive::CentreOf(DP, static_cast<std::int32_t>(n));
  const double ms = std::accumulate(s.begin(), s.end(), 0.0) / static_cast<double>(n);
  const double mt = b.sumT / static_cast<double>(n);
  double Suu = 0, Sus = 0, Sss = 0, Sut = 0, Sst = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const double u = cu.Dev(DP[i]), v = s[i] - ms, w = b.t[i] - mt;
    Suu += u * u;
    Sus += u * v;
    Sss += v * v;
    Sut += u * w;
    Sst += v * w;
  }
  const double den = Sst * Sus - Sut * Sss;
  if (den == 0)
    return false;
  x = (Sut * Sus - Sst * Suu) / den;
  return x > 0 && x < len;
}

// The tips in increasing order of their distances DP.
std::vector<std::size_t> Order(const std::vector<double> &DP) {
  std::vector<std::size_t> idx(DP.size());
  std::iota(idx.begin(), idx.end(), 0);
  std::stable_sort(idx.begin(), idx.end(), [&](std::size_t a, std::size_t b) { return DP[a] < DP[b]; });
  return idx;
}

// Spearman's correlation along the same branch changes only where a tip
// below c (falling) passes one of the others (rising), at x = (ub - ua)/2
// for a falling tip b above a rising tip a. Passing, b's rank drops by one
// and a's rises by one, so the sum of rank times date rank changes by
// ta - tb while the spread of the ranks stays: the best stretch of the
// branch is the one after the greatest running sum of these changes, and x
// its middle; -2 when no stretch is wider than the tie tolerance. The
// first stretch counts too: tips that tie at P (as all do at the root of
// an ultrametric tree) stand apart just below it.
//
// The correlation there: each group keeps its order, so merging the two
// sorts the distances (shifted as Shift does, to the last bit), and ranks
// and date ranks are halves whose sums are exact: the figure is the one
// Basis::Correl gives.
double SpearmanBest(const Basis &b, const std::vector<double> &DP, const std::vector<std::size_t> &order,
                    const MyNode &c, double len, double &x) {
  const std::vector<double> s = Slopes(DP.size(), c);
  std::vector<std::size_t> rising, falling;
  for (std::size_t i : order)
    (s[i] > 0 ? rising : falling).push_back(i);
  std::vector<std::pair<double, double>> passes; // (x, change)
  auto below = [&](double v, std::size_t i) { return v < DP[i]; };
  for (std::size_t f : falling) {
    const double ub = DP[f];
    auto lo = std::upper_bound(rising.begin(), rising.end(), ub - 2 * len, below);
    for (auto a = lo; a < rising.end() && DP[*a] < ub; ++a)
      passes.emplace_back((ub - DP[*a]) / 2, b.t[*a] - b.t[f]);
  }
  std::sort(passes.begin(), passes.end());
  // A stretch narrower than the tie tolerance is no state of its own: in
  // its middle the two tips it lies between still tie.
  double sum = 0, best = 0;
  bool found = false;
  auto consider = [&](double from, double to) {
    if (to - from > b.dTieTol && (!found || sum > best)) {
      best = sum;
      x = (from + to) / 2;
      found = true;
    }
  };
  consider(0, passes.empty() ? len : passes[0].first);
  for (std::size_t k = 0; k < passes.size(); ++k) {
    sum += passes[k].second;
    consider(passes[k].first, k + 1 < passes.size() ? passes[k + 1].first : len);
  }
  if (!found)
    return -2;
  std::vector<double> d, t;
  auto value = [&](std::size_t i) { return s[i] > 0 ? DP[i] + x : (DP[i] + x) + -2 * x; };
  std::size_t i = 0, j = 0;
  while (i < rising.size() || j < falling.size()) {
    const bool bRise = j == falling.size() || (i < rising.size() && value(rising[i]) <= value(falling[j]));
    const std::size_t k = bRise ? rising[i++] : falling[j++];
    d.push_back(value(k));
    t.push_back(b.t[k]);
  }
  RankWithTies(d, b.dTieTol);
  return TipCorrelPearson(d, t, b.sumT, b.ssT);
}

// The best point on the branch above c (P its parent, DP the distances from
// P, order the tips by DP): its correlation, and in x its distance from P;
// -2 when there is none inside the branch. A tip's own end is a
// candidate too, since a root at the tip is a point of the tree.
double BestOnBranch(const Run &r, const std::vector<double> &DP, const std::vector<std::size_t> &order,
                    const MyNode &c, double &x) {
  const double len = c.BranchLen;
  if (!r.basis.bPearson)
    return SpearmanBest(r.basis, DP, order, c, len, x);
  auto at = [&](double xx) {
    std::vector<double> D = DP;
    Shift(D, c, xx, -2 * xx);
    return r.basis.Correl(D);
  };
  double best = -2;
  if (double peak = 0; PearsonPeak(r.basis, DP, c, len, peak)) {
    best = at(peak);
    x = peak;
  }
  if (c.Children.empty()) {
    const double end = at(len);
    if (end > best) {
      best = end;
      x = len;
    }
  }
  return best;
}

} // namespace

void RootAtBestPoint(Run &r) {
  const double kMin = 1e-7 * r.dScale;
  MyNode *root = r.p.root.get();
  MyNode *P = nullptr, *C = nullptr;
  double at = 0;
  auto search = [&](MyNode &parent, const std::vector<double> &DP) {
    const std::vector<std::size_t> order = r.basis.bPearson ? std::vector<std::size_t>() : Order(DP);
    for (auto &cp : parent.Children) {
      MyNode *c = cp.get();
      if (c->BranchLen <= kMin)
        continue;
      double x = 0;
      const double v = BestOnBranch(r, DP, order, *c, x);
      if (v > r.BestR) {
        r.BestR = v;
        P = &parent;
        C = c;
        at = x;
        r.BestD = DP;
        Shift(r.BestD, *c, x, -2 * x);
      }
    }
  };
  search(*root, r.p.D);
  ForEachShifted(*root, r.p.D, search);
  if (!P) {
    MyNode *B = root->Index == r.BestIndex ? root : root->FindNodeIndex(r.BestIndex);
    if (B != root)
      MakeRootAt(r.p.root, B);
    return;
  }
  if (P != root)
    MakeRootAt(r.p.root, P);
  auto R = std::make_unique<MyNode>();
  R->Index = -1;
  std::unique_ptr<MyNode> c = P->RemoveChild(C);
  // Its record of the decimals it was read with stays: the writers give both
  // parts at least those (and keep a length's own text only where its
  // value still has those digits). The two parts add up to the branch
  // exactly: the part nearer the root is what the other leaves of it (a
  // difference of two doubles within a factor of two of each other is
  // exact), where len - at and at, each rounded, could miss it by a bit.
  const double len = c->BranchLen;
  const double below = len - at;
  c->BranchLen = below;
  R->AddChild(std::move(c));
  r.p.root->BranchLen = len - below;
  R->AddChild(std::move(r.p.root));
  r.p.root = std::move(R);
}

} // namespace mCenterOfGravityRooting
