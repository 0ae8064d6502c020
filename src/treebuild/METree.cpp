// The minimum-evolution working tree: topology, averages from scratch,
// branch lengths and Newick text.
#include "treebuild/METree.h"

#if defined(__linux__)
#include <sys/mman.h>
#endif

#include "trees/NHTreeRead.h"

#include <algorithm>
#include <cmath>

namespace FastME {

void METree::AdviseHugePages(void *p, std::size_t bytes) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  madvise(p, bytes, MADV_HUGEPAGE); // a hint: without huge pages all still works
#else
  (void)p;
  (void)bytes;
#endif
}

METree::METree(int32_t n, const std::vector<double> &D, bool bBalanced)
    : n_(n), N_(2 * n - 2), bBalanced_(bBalanced), D_(D) {
  A_.resize(static_cast<size_t>(N_) * (N_ + 1) / 2);
  workD_.assign(N_, 0.0);
  workU_.assign(N_, 0.0);
  workC_.assign(N_, 0.0);
  workV_.assign(N_, 0.0);
  workI_.assign(N_, -1);
  P_.assign(N_, -1);
  C0_.assign(N_, -1);
  C1_.assign(N_, -1);
  sz_.assign(N_, 0);
  pos_.assign(N_, 0);
  nsub_.assign(N_, 0);
  depth_.assign(N_, 0);
  len_.assign(N_, 0.0);
  double dLargest = 0;
  for (const double d : D_)
    if (std::isfinite(d))
      dLargest = std::max(dLargest, std::fabs(d));
  dMinGain_ = 1e-12 * dLargest;
}

void METree::StartStar() {
  const int32_t x = n_;
  C0_[0] = x;
  P_[x] = 0;
  C0_[x] = 1;
  C1_[x] = 2;
  P_[1] = P_[2] = x;
  Rebuild();
  ComputeAverages();
}

void METree::SetTopology(const std::vector<int32_t> &parent, const std::vector<int32_t> &c0,
                         const std::vector<int32_t> &c1) {
  P_ = parent;
  C0_ = c0;
  C1_ = c1;
  Rebuild();
}

// Preorder, places, subtree node counts, depths and leaf counts.
void METree::Rebuild() {
  pre_.clear();
  std::vector<int32_t> stack{0};
  depth_[0] = 0;
  while (!stack.empty()) {
    const int32_t v = stack.back();
    stack.pop_back();
    pos_[v] = static_cast<int32_t>(pre_.size());
    pre_.push_back(v);
    if (C1_[v] >= 0) {
      depth_[C1_[v]] = depth_[v] + 1;
      stack.push_back(C1_[v]);
    }
    if (C0_[v] >= 0) {
      depth_[C0_[v]] = depth_[v] + 1;
      stack.push_back(C0_[v]);
    }
  }
  nNodes_ = static_cast<int32_t>(pre_.size());
  nLeaves_ = 0;
  for (auto it = pre_.rbegin(); it != pre_.rend(); ++it) {
    const int32_t v = *it;
    nsub_[v] = 1;
    if (IsLeaf(v)) {
      sz_[v] = 1;
      ++nLeaves_;
    } else {
      sz_[v] = 0;
    }
    for (const int32_t c : {C0_[v], C1_[v]})
      if (c >= 0) {
        nsub_[v] += nsub_[c];
        sz_[v] += sz_[c];
      }
  }
}

void METree::ComputeAverages() {
  // Pairs of disjoint subtrees below two unrelated nodes (leaf 0 counts as
  // unrelated to every node), children before parents.
  const std::vector<int32_t> order(pre_.rbegin(), pre_.rend());
  for (const int32_t v : order) {
    if (v == 0)
      continue;
    for (const int32_t u : order) {
      if (u == v || (u != 0 && (Below(u, v) || Below(v, u))))
        continue;
      double a;
      if (!IsLeaf(u))
        a = CombineDown(u, Avg(C0_[u], v), Avg(C1_[u], v));
      else if (!IsLeaf(v))
        a = CombineDown(v, Avg(u, C0_[v]), Avg(u, C1_[v]));
      else
        a = Dist(u, v);
      Avg(u, v) = a;
    }
  }
  // The rest of the tree above u against every subtree below u, from the
  // top down.
  for (const int32_t u : pre_) {
    if (u == 0)
      continue;
    const int32_t p = P_[u];
    const int32_t s = p == 0 ? -1 : Sibling(u);
    for (int32_t i = pos_[u] + 1; i < pos_[u] + nsub_[u]; ++i) {
      const int32_t v = pre_[i];
      const double a = p == 0 ? Avg(0, v) : CombineUp(u, Avg(p, v), Avg(s, v));
      Avg(u, v) = a;
    }
  }
}

// External branch: half of (leaf to one side + leaf to the other - the two
// sides to each other). Internal branch between {A, B} and {C, D}: the
// balanced form weighs the four cross averages alike, the OLS form by the
// subtree sizes.
void METree::AssignLengths() {
  const int32_t c = C0_[0];
  const double lRoot = (Avg(0, C0_[c]) + Avg(0, C1_[c]) - Avg(C0_[c], C1_[c])) / 2;
  len_[0] = len_[c] = lRoot;
  for (const int32_t v : pre_) {
    if (v == 0 || v == c)
      continue;
    const int32_t p = P_[v], s = Sibling(v);
    if (IsLeaf(v)) {
      len_[v] = (Avg(p, v) + Avg(s, v) - Avg(p, s)) / 2;
      continue;
    }
    const int32_t v1 = C0_[v], v2 = C1_[v];
    const double AC = Avg(p, v1), AD = Avg(p, v2), BC = Avg(s, v1), BD = Avg(s, v2);
    const double AB = Avg(p, s), CD = Avg(v1, v2);
    if (bBalanced_) {
      len_[v] = (AC + BD + AD + BC) / 4 - (AB + CD) / 2;
    } else {
      const double a = nLeaves_ - sz_[p], b = sz_[s], cc = sz_[v1], d = sz_[v2];
      const double lambda = (a * d + b * cc) / ((a + b) * (cc + d));
      len_[v] = (lambda * (AC + BD) + (1 - lambda) * (AD + BC) - AB - CD) / 2;
    }
  }
}

double METree::TreeLength() const {
  double s = 0;
  for (const int32_t v : pre_)
    if (v != 0)
      s += len_[v];
  return s;
}

std::string METree::Newick(const std::vector<std::string> &names) const {
  // Lengths as every tree the program computes is written: a slow clock's
  // tree of 1e-6 keeps its digits instead of 8 decimals' one or two.
  std::vector<double> lengths;
  for (const int32_t v : pre_)
    if (v != 0) // taxon 0's branch is its neighbour's
      lengths.push_back(len_[v]);
  const NHTreeRead::NumberStyle style = NHTreeRead::LengthStyleOf(lengths, 8);
  auto len = [&](int32_t v) { return ":" + NHTreeRead::NumberText(len_[v], style); };
  const int32_t c = C0_[0];
  std::string out = "(" + names[0] + len(c);
  // Explicit stack of (node, stage): stage 0 opens, 1 between the two
  // children, 2 closes.
  std::vector<std::pair<int32_t, int>> stack{{C1_[c], 0}, {C0_[c], 0}};
  while (!stack.empty()) {
    auto [v, stage] = stack.back();
    stack.pop_back();
    if (stage == 0) {
      if (v == C0_[c] || v == C1_[c])
        out += ',';
      if (IsLeaf(v)) {
        out += names[v] + len(v);
        continue;
      }
      out += '(';
      stack.push_back({v, 2});
      stack.push_back({C1_[v], 0});
      stack.push_back({v, 1});
      stack.push_back({C0_[v], 0});
    } else if (stage == 1) {
      out += ',';
    } else {
      out += ")" + len(v);
    }
  }
  out += ");";
  return out;
}

} // namespace FastME
