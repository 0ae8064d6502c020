#include "parsimony/FitchTree.h"

#include "parsimony/FitchKernel.h"

#include <algorithm>
#include <limits>

using FitchKernel::InsertCost;
using FitchKernel::JoinCost;
using FitchKernel::Merge;

FitchTree::FitchTree(const ParsData::Packed &d) : d_(d), n_(d.n), blk_(static_cast<std::size_t>(d.nWord) * 4) {
  const std::size_t nNode = static_cast<std::size_t>(std::max(2 * n_ - 2, n_ + 1));
  nbr_.assign(nNode, {-1, -1, -1});
  sets_.assign(nNode * 3 * blk_, 0);
  up_.assign(nNode * blk_, 0);
  for (std::int32_t t = 0; t < n_; ++t)
    std::copy_n(d.tip.data() + static_cast<std::size_t>(t) * blk_, blk_, Dir(t, 0));
}

void FitchTree::SetNeighbours(const Nbr &nbr) {
  for (std::size_t i = 0; i < nbr_.size() && i < nbr.size(); ++i)
    nbr_[i] = nbr[i];
  nPlaced_ = n_;
  nextInner_ = 2 * n_ - 2;
  root_ = 0;
}

void FitchTree::Start(std::int32_t a, std::int32_t b, std::int32_t c) {
  for (auto &v : nbr_)
    v = {-1, -1, -1};
  nbr_[static_cast<std::size_t>(n_)] = {a, b, c};
  for (std::int32_t t : {a, b, c})
    nbr_[static_cast<std::size_t>(t)][0] = n_;
  nextInner_ = n_ + 1;
  nPlaced_ = 3;
  root_ = a;
}

void FitchTree::InsertTip(std::int32_t t, std::int32_t x, std::int32_t y) {
  const std::int32_t m = nextInner_++;
  nbr_[static_cast<std::size_t>(x)][static_cast<std::size_t>(SlotOf(x, y))] = m;
  nbr_[static_cast<std::size_t>(y)][static_cast<std::size_t>(SlotOf(y, x))] = m;
  nbr_[static_cast<std::size_t>(m)] = {t, x, y};
  nbr_[static_cast<std::size_t>(t)] = {m, -1, -1};
  ++nPlaced_;
}

std::int32_t FitchTree::SlotOf(std::int32_t x, std::int32_t y) const {
  const auto &a = nbr_[static_cast<std::size_t>(x)];
  return a[0] == y ? 0 : a[1] == y ? 1 : 2;
}

void FitchTree::Preorder(std::int32_t tip, std::vector<std::int32_t> &order, std::vector<std::int32_t> &from) const {
  PreorderOf(nbr_, n_, tip, order, from);
}

void FitchTree::PreorderOf(const Nbr &nbr_, std::int32_t n_, std::int32_t tip, std::vector<std::int32_t> &order,
                           std::vector<std::int32_t> &from) {
  order.clear();
  from.clear();
  std::vector<std::int32_t> st{nbr_[static_cast<std::size_t>(tip)][0]}, sf{tip};
  while (!st.empty()) {
    const std::int32_t x = st.back(), f = sf.back();
    st.pop_back();
    sf.pop_back();
    order.push_back(x);
    from.push_back(f);
    if (x < n_)
      continue;
    for (std::int32_t y : nbr_[static_cast<std::size_t>(x)])
      if (y != f) {
        st.push_back(y);
        sf.push_back(x);
      }
  }
}

std::int64_t FitchTree::Update() {
  Preorder(root_, order_, from_);
  std::int64_t len = 0;
  for (std::size_t i = order_.size(); i-- > 0;) {
    const std::int32_t x = order_[i];
    if (x < n_)
      continue;
    const std::int32_t kp = SlotOf(x, from_[i]);
    const auto &a = nbr_[static_cast<std::size_t>(x)];
    const std::int32_t c1 = a[(kp + 1) % 3], c2 = a[(kp + 2) % 3];
    len += Merge(Dir(c1, SlotOf(c1, x)), Dir(c2, SlotOf(c2, x)), Dir(x, kp), d_);
  }
  const std::int32_t q = nbr_[static_cast<std::size_t>(root_)][0];
  len += JoinCost(Dir(root_, 0), Dir(q, SlotOf(q, root_)), d_);
  for (std::size_t i = 0; i < order_.size(); ++i) {
    const std::int32_t x = order_[i];
    if (x < n_)
      continue;
    const std::int32_t p = from_[i], kp = SlotOf(x, p);
    const std::uint64_t *P = Dir(p, SlotOf(p, x));
    const auto &a = nbr_[static_cast<std::size_t>(x)];
    const std::int32_t k1 = (kp + 1) % 3, k2 = (kp + 2) % 3;
    const std::int32_t c1 = a[k1], c2 = a[k2];
    Merge(P, Dir(c2, SlotOf(c2, x)), Dir(x, k1), d_);
    Merge(P, Dir(c1, SlotOf(c1, x)), Dir(x, k2), d_);
  }
  lLen_ = len;
  return len;
}

std::int64_t FitchTree::BestBranchForTip(std::int32_t t, std::int32_t &x, std::int32_t &y,
                                         const std::function<std::int32_t(std::int32_t)> &pick) {
  Preorder(root_, order_, from_);
  const std::uint64_t *T = d_.tip.data() + static_cast<std::size_t>(t) * blk_;
  std::int64_t best = std::numeric_limits<std::int64_t>::max();
  std::vector<std::int32_t> tied;
  for (std::size_t i = 0; i < order_.size(); ++i) {
    const std::int32_t a = order_[i], b = from_[i];
    const std::int64_t bound = pick ? best : best - 1;
    const std::int64_t c = InsertCost(T, Dir(a, SlotOf(a, b)), Dir(b, SlotOf(b, a)), d_, bound);
    if (c > bound)
      continue;
    if (c < best) {
      best = c;
      tied.clear();
    }
    tied.push_back(static_cast<std::int32_t>(i));
  }
  const std::int32_t k = pick && tied.size() > 1 ? pick(static_cast<std::int32_t>(tied.size())) : 0;
  const std::size_t i = static_cast<std::size_t>(tied[static_cast<std::size_t>(k)]);
  x = order_[i];
  y = from_[i];
  return best;
}

// The walk out from the old joint of cut (p, k): each stack entry is a node
// with the branch it was entered by and the set of everything behind that
// branch. visit(x, c, cost) sees every regraft branch (x, c) whose
// insertion cost is at most bound (which it may lower); false stops.
template <class Visit>
void FitchTree::WalkRegrafts(std::int32_t p, std::int32_t k, std::int64_t &bound, std::int64_t &join,
                             Visit &&visit) {
  const auto &pa = nbr_[static_cast<std::size_t>(p)];
  const std::int32_t s = pa[static_cast<std::size_t>(k)], a = pa[(k + 1) % 3], b = pa[(k + 2) % 3];
  const std::uint64_t *S = Dir(s, SlotOf(s, p));
  join = JoinCost(S, Dir(p, k), d_);
  bound += join;
  if (bound < 0)
    return;
  stack_.clear();
  stackFrom_.clear();
  behind_.clear();
  stack_.push_back(a);
  stackFrom_.push_back(p);
  behind_.push_back(Dir(b, SlotOf(b, p)));
  stack_.push_back(b);
  stackFrom_.push_back(p);
  behind_.push_back(Dir(a, SlotOf(a, p)));
  while (!stack_.empty()) {
    const std::int32_t x = stack_.back(), f = stackFrom_.back();
    const std::uint64_t *U = behind_.back();
    stack_.pop_back();
    stackFrom_.pop_back();
    behind_.pop_back();
    if (x < n_)
      continue;
    const auto &xa = nbr_[static_cast<std::size_t>(x)];
    const std::int32_t kf = SlotOf(x, f);
    for (int j = 1; j <= 2; ++j) {
      const std::int32_t c = xa[static_cast<std::size_t>((kf + j) % 3)];
      const std::int32_t c2 = xa[static_cast<std::size_t>((kf + 3 - j) % 3)];
      std::uint64_t *Uc = up_.data() + static_cast<std::size_t>(c) * blk_;
      Merge(U, Dir(c2, SlotOf(c2, x)), Uc, d_);
      const std::int64_t cost = InsertCost(S, Dir(c, SlotOf(c, x)), Uc, d_, bound);
      if (cost <= bound && !visit(x, c, cost))
        return;
      stack_.push_back(c);
      stackFrom_.push_back(x);
      behind_.push_back(Uc);
    }
  }
}

void FitchTree::ForEachMove(std::int32_t p, std::int32_t k, std::int64_t lMaxDelta,
                            const std::function<bool(const Move &)> &visit) {
  std::int64_t bound = lMaxDelta, join = 0;
  WalkRegrafts(p, k, bound, join, [&](std::int32_t x, std::int32_t c, std::int64_t cost) {
    return visit(Move{p, k, x, c, cost - join});
  });
}

bool FitchTree::BestMove(std::int32_t p, std::int32_t k, std::int64_t lBelow, Move &best) {
  std::int64_t bound = lBelow - 1, join = 0;
  bool bFound = false;
  WalkRegrafts(p, k, bound, join, [&](std::int32_t x, std::int32_t c, std::int64_t cost) {
    best = Move{p, k, x, c, cost - join};
    bFound = true;
    bound = cost - 1;
    return true;
  });
  return bFound;
}

void FitchTree::Apply(const Move &m) { ApplyTo(nbr_, m); }

void FitchTree::ApplyTo(Nbr &nbr, const Move &m) {
  const auto slot = [&nbr](std::int32_t x, std::int32_t y) {
    const auto &a = nbr[static_cast<std::size_t>(x)];
    return static_cast<std::size_t>(a[0] == y ? 0 : a[1] == y ? 1 : 2);
  };
  auto &pa = nbr[static_cast<std::size_t>(m.p)];
  const std::int32_t s = pa[static_cast<std::size_t>(m.k)], a = pa[(m.k + 1) % 3], b = pa[(m.k + 2) % 3];
  // Close the old joint: a and b become neighbours.
  nbr[static_cast<std::size_t>(a)][slot(a, m.p)] = b;
  nbr[static_cast<std::size_t>(b)][slot(b, m.p)] = a;
  // Open the branch (x, c) for p.
  nbr[static_cast<std::size_t>(m.x)][slot(m.x, m.c)] = m.p;
  nbr[static_cast<std::size_t>(m.c)][slot(m.c, m.x)] = m.p;
  pa = {s, m.x, m.c};
}

std::string FitchTree::Key() const { return KeyOf(nbr_, n_); }

std::string FitchTree::KeyOf(const Nbr &nbr_, std::int32_t n_) {
  // Tips below each node, seen from tip 0; a split is the tip set below an
  // inner branch (one that does not end in a tip).
  const std::size_t nw = static_cast<std::size_t>((n_ + 63) / 64);
  std::vector<std::int32_t> order, from;
  PreorderOf(nbr_, n_, 0, order, from);
  std::vector<std::uint64_t> below(nbr_.size() * nw, 0);
  std::vector<std::vector<std::uint64_t>> splits;
  for (std::size_t i = order.size(); i-- > 0;) {
    const std::int32_t x = order[i];
    std::uint64_t *bx = &below[static_cast<std::size_t>(x) * nw];
    if (x < n_) {
      bx[static_cast<std::size_t>(x) / 64] |= std::uint64_t{1} << (x % 64);
    } else {
      for (std::int32_t y : nbr_[static_cast<std::size_t>(x)])
        if (y != from[i])
          for (std::size_t w = 0; w < nw; ++w)
            bx[w] |= below[static_cast<std::size_t>(y) * nw + w];
      if (from[i] >= n_)
        splits.emplace_back(bx, bx + nw);
    }
  }
  std::sort(splits.begin(), splits.end());
  std::string key;
  key.reserve(splits.size() * nw * 8);
  for (const auto &sp : splits)
    key.append(reinterpret_cast<const char *>(sp.data()), sp.size() * 8);
  return key;
}

std::string FitchTree::Newick(std::int32_t og, const std::vector<std::string> &names) const {
  return NewickOf(nbr_, n_, og, names);
}

std::string FitchTree::NewickOf(const Nbr &nbr_, std::int32_t n_, std::int32_t og,
                                const std::vector<std::string> &names) {
  // Preorder from og, the smallest tip below every node, then the text by
  // an explicit walk (any depth).
  std::vector<std::int32_t> order, from;
  PreorderOf(nbr_, n_, og, order, from);
  std::vector<std::int32_t> minTip(nbr_.size(), n_), parent(nbr_.size(), -1);
  for (std::size_t i = order.size(); i-- > 0;) {
    const std::int32_t x = order[i];
    parent[static_cast<std::size_t>(x)] = from[i];
    if (x < n_) {
      minTip[static_cast<std::size_t>(x)] = x;
      continue;
    }
    for (std::int32_t y : nbr_[static_cast<std::size_t>(x)])
      if (y != from[i])
        minTip[static_cast<std::size_t>(x)] = std::min(minTip[static_cast<std::size_t>(x)], minTip[static_cast<std::size_t>(y)]);
  }
  std::string s = "(" + names[static_cast<std::size_t>(og)] + ",";
  // Stack of (node, children written so far).
  std::vector<std::pair<std::int32_t, int>> st{{order.front(), 0}};
  while (!st.empty()) {
    auto &[x, done] = st.back();
    if (x < n_) {
      s += names[static_cast<std::size_t>(x)];
      st.pop_back();
      continue;
    }
    std::int32_t c[2];
    int m = 0;
    for (std::int32_t y : nbr_[static_cast<std::size_t>(x)])
      if (y != parent[static_cast<std::size_t>(x)])
        c[m++] = y;
    if (minTip[static_cast<std::size_t>(c[1])] < minTip[static_cast<std::size_t>(c[0])])
      std::swap(c[0], c[1]);
    if (done == 0) {
      s += "(";
      done = 1;
      st.push_back({c[0], 0});
    } else if (done == 1) {
      s += ",";
      done = 2;
      st.push_back({c[1], 0});
    } else {
      s += ")";
      st.pop_back();
    }
  }
  return s + ");";
}

std::int64_t FitchTree::ColumnSteps(std::vector<std::int32_t> &colSteps) {
  colSteps.assign(static_cast<std::size_t>(d_.nCol), 0);
  Preorder(root_, order_, from_);
  std::int64_t len = 0;
  for (std::size_t i = order_.size(); i-- > 0;) {
    const std::int32_t x = order_[i];
    if (x < n_)
      continue;
    const std::int32_t kp = SlotOf(x, from_[i]);
    const auto &a = nbr_[static_cast<std::size_t>(x)];
    const std::int32_t c1 = a[(kp + 1) % 3], c2 = a[(kp + 2) % 3];
    len += FitchKernel::MergeCounting(Dir(c1, SlotOf(c1, x)), Dir(c2, SlotOf(c2, x)), Dir(x, kp), d_,
                                      colSteps.data());
  }
  const std::int32_t q = nbr_[static_cast<std::size_t>(root_)][0];
  len += FitchKernel::JoinCounting(Dir(root_, 0), Dir(q, SlotOf(q, root_)), d_, colSteps.data());
  return len;
}
