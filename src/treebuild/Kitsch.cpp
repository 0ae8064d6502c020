// Least-squares clock trees: the fit of node heights to a rooted topology
// and the search over topologies.
#include "treebuild/Kitsch.h"
#include "treebuild/DistTree.h"
#include "treebuild/LSQScale.h"
#include "trees/UserTreeTips.h"
#include "trees/NHTreeRead.h"
#include "trees/NewickLabel.h"

#include "platform/Random.h"
#include "util/StrUtil.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_map>

namespace Kitsch {

namespace {

// A rooted binary tree on some of the taxa: leaves 0..n-1, interior nodes
// n..2n-2.
struct RTree {
  std::vector<int32_t> P, C0, C1;
  int32_t root = -1;
  explicit RTree(int32_t n) : P(2 * n - 1, -1), C0(2 * n - 1, -1), C1(2 * n - 1, -1) {}
  std::size_t Size() const { return P.size(); }
  int32_t Parent(int32_t v) const { return P[v]; }
  int32_t NumKids(int32_t) const { return 2; }
  int32_t Kid(int32_t v, int32_t i) const { return i == 0 ? C0[v] : C1[v]; }
};

// A user's rooted tree: leaves 0..n-1, interior nodes from n on, each with
// two or more children. A node of more than two children (a polytomy) is
// one split with one height, shared by every pair of tips that meet there,
// as the dating of calibrated trees takes it.
struct GTree {
  std::vector<int32_t> P;
  std::vector<std::vector<int32_t>> K;
  int32_t root = -1;
  explicit GTree(int32_t n) : P(static_cast<std::size_t>(n), -1), K(static_cast<std::size_t>(n)) {}
  std::size_t Size() const { return P.size(); }
  int32_t Parent(int32_t v) const { return P[v]; }
  int32_t NumKids(int32_t v) const { return static_cast<int32_t>(K[v].size()); }
  int32_t Kid(int32_t v, int32_t i) const { return K[v][static_cast<std::size_t>(i)]; }
  int32_t Add() {
    P.push_back(-1);
    K.emplace_back();
    return static_cast<int32_t>(P.size() - 1);
  }
};

class Fitter {
public:
  Fitter(int32_t n, const std::vector<double> &D, const Options &opt) : n_(n), opt_(opt) {
    d_.assign(static_cast<size_t>(n) * n, 0.0);
    w_.assign(static_cast<size_t>(n) * n, 0.0);
    size_t k = 0;
    for (int32_t i = 1; i < n; ++i)
      for (int32_t j = 0; j < i; ++j, ++k) {
        const double d = D[k];
        const double dw = d < 1e-7 ? 1e-7 : d;
        const double w = opt.dPower == 0 ? 1.0 : 1.0 / std::pow(dw, opt.dPower);
        d_[i * static_cast<size_t>(n) + j] = d_[j * static_cast<size_t>(n) + i] = d;
        w_[i * static_cast<size_t>(n) + j] = w_[j * static_cast<size_t>(n) + i] = w;
      }
  }

  // The weighted sum of squares of the best heights for T; the heights go
  // to h (indexed by node) when given.
  template <class Tree> double Fit(const Tree &T, std::vector<double> *h) {
    // Leaves in depth-first order; each node covers a range of them.
    order_.clear();
    post_.clear();
    const size_t N = T.Size();
    lo_.assign(N, 0);
    hi_.assign(N, 0);
    std::vector<std::pair<int32_t, bool>> stack{{T.root, false}};
    while (!stack.empty()) {
      auto [v, done] = stack.back();
      stack.pop_back();
      if (v < n_) {
        lo_[v] = static_cast<int32_t>(order_.size());
        order_.push_back(v);
        hi_[v] = lo_[v] + 1;
        continue;
      }
      if (done) {
        lo_[v] = lo_[T.Kid(v, 0)];
        hi_[v] = hi_[T.Kid(v, T.NumKids(v) - 1)];
        post_.push_back(v);
        continue;
      }
      stack.push_back({v, true});
      for (int32_t i = T.NumKids(v) - 1; i >= 0; --i)
        stack.push_back({T.Kid(v, i), false});
    }
    m_.assign(N, 0.0);
    W_.assign(N, 0.0);
    for (const int32_t v : post_)
      ForPairs(T, v, [&](size_t ij) {
        m_[v] += w_[ij] * d_[ij];
        W_[v] += w_[ij];
      });
    height_.assign(N, 0.0);
    for (const int32_t v : post_)
      height_[v] = W_[v] > 0 ? m_[v] / (2 * W_[v]) : 0;
    if (!opt_.bNegAllowed)
      Pool(T);
    double ss = 0;
    for (const int32_t v : post_) {
      const double e = 2 * height_[v];
      ForPairs(T, v, [&](size_t ij) { ss += w_[ij] * (d_[ij] - e) * (d_[ij] - e); });
    }
    if (h)
      *h = height_;
    return ss;
  }

private:
  // Every pair of tips whose most recent common ancestor is v: one tip
  // below each of two different children.
  template <class Tree, class F> void ForPairs(const Tree &T, int32_t v, F f) {
    const int32_t k = T.NumKids(v);
    for (int32_t x = 0; x + 1 < k; ++x)
      for (int32_t y = x + 1; y < k; ++y) {
        const int32_t a = T.Kid(v, x), b = T.Kid(v, y);
        for (int32_t i = lo_[a]; i < hi_[a]; ++i)
          for (int32_t j = lo_[b]; j < hi_[b]; ++j)
            f(static_cast<size_t>(order_[i]) * n_ + order_[j]);
      }
  }

  // Weighted isotonic regression on the tree (no node below its children,
  // none below the tips at 0): bottom up, a node's block takes in the
  // neighbouring block below it of greatest height while that height is
  // above its own; a tip below pins the block at 0.
  template <class Tree> void Pool(const Tree &T) {
    const size_t N = T.Size();
    std::vector<int32_t> blk(N, -1);
    struct Block {
      double m = 0, W = 0;
      bool pinned = false;
      std::vector<int32_t> below; // nodes just below the block
      double Value() const { return pinned ? 0.0 : (W > 0 ? m / (2 * W) : 0.0); }
    };
    std::vector<Block> blocks;
    std::vector<int32_t> owner(N, -1); // union of blocks: block -> block it joined
    auto find = [&](int32_t b) {
      while (owner[b] >= 0)
        b = owner[b];
      return b;
    };
    for (const int32_t v : post_) {
      const auto id = static_cast<int32_t>(blocks.size());
      Block b{m_[v], W_[v], false, {}};
      for (int32_t i = 0; i < T.NumKids(v); ++i)
        b.below.push_back(T.Kid(v, i));
      blocks.push_back(std::move(b));
      blk[v] = id;
      for (;;) {
        Block &B = blocks[id];
        int32_t bestI = -1;
        double bestVal = B.Value();
        for (size_t i = 0; i < B.below.size(); ++i) {
          const int32_t c = B.below[i];
          const double val = c < n_ ? 0.0 : blocks[find(blk[c])].Value();
          if (val > bestVal) {
            bestVal = val;
            bestI = static_cast<int32_t>(i);
          }
        }
        if (bestI < 0)
          break;
        const int32_t c = B.below[bestI];
        B.below.erase(B.below.begin() + bestI);
        if (c < n_) {
          B.pinned = true;
          continue;
        }
        const int32_t cb = find(blk[c]);
        Block &C = blocks[cb];
        B.m += C.m;
        B.W += C.W;
        B.pinned = B.pinned || C.pinned;
        B.below.insert(B.below.end(), C.below.begin(), C.below.end());
        C.below.clear();
        owner[cb] = id;
      }
    }
    for (const int32_t v : post_)
      height_[v] = blocks[find(blk[v])].Value();
  }

  int32_t n_;
  Options opt_;
  std::vector<double> d_, w_;
  std::vector<int32_t> order_, post_, lo_, hi_;
  std::vector<double> m_, W_, height_;
};

// A new node above x carrying tip k; the new node is y.
void InsertAbove(RTree &T, int32_t x, int32_t k, int32_t y) {
  const int32_t p = T.P[x];
  T.P[y] = p;
  T.C0[y] = x;
  T.C1[y] = k;
  T.P[x] = y;
  T.P[k] = y;
  if (p < 0)
    T.root = y;
  else if (T.C0[p] == x)
    T.C0[p] = y;
  else
    T.C1[p] = y;
}

void RemoveAbove(RTree &T, int32_t x, int32_t k, int32_t y) {
  const int32_t p = T.P[y];
  T.P[x] = p;
  T.P[k] = -1;
  T.P[y] = T.C0[y] = T.C1[y] = -1;
  if (p < 0)
    T.root = x;
  else if (T.C0[p] == y)
    T.C0[p] = x;
  else
    T.C1[p] = x;
}

// Exchanges the subtrees at a and b (neither above the other).
void Exchange(RTree &T, int32_t a, int32_t b) {
  const int32_t pa = T.P[a], pb = T.P[b];
  (T.C0[pa] == a ? T.C0[pa] : T.C1[pa]) = b;
  (T.C0[pb] == b ? T.C0[pb] : T.C1[pb]) = a;
  T.P[a] = pb;
  T.P[b] = pa;
}

std::vector<int32_t> NodesOf(const RTree &T) {
  std::vector<int32_t> out;
  std::vector<int32_t> stack{T.root};
  while (!stack.empty()) {
    const int32_t v = stack.back();
    stack.pop_back();
    out.push_back(v);
    if (T.C1[v] >= 0)
      stack.push_back(T.C1[v]);
    if (T.C0[v] >= 0)
      stack.push_back(T.C0[v]);
  }
  return out;
}

// Neighbour swaps: at the branch above each interior node v, each child of
// v may change places with v's sibling. Improvements are kept at once;
// passes repeat until none improves.
double Rearrange(RTree &T, Fitter &F, double ss, int32_t n) {
  bool improved = true;
  while (improved) {
    improved = false;
    for (const int32_t v : NodesOf(T)) {
      if (v < n || T.P[v] < 0)
        continue;
      for (int32_t side = 0; side < 2; ++side) {
        const int32_t p = T.P[v];
        const int32_t s = T.C0[p] == v ? T.C1[p] : T.C0[p];
        const int32_t a = side == 0 ? T.C0[v] : T.C1[v];
        Exchange(T, a, s);
        const double t = F.Fit(T, nullptr);
        if (t < ss * (1 - 1e-12) - 1e-300) {
          ss = t;
          improved = true;
        } else {
          Exchange(T, s, a);
        }
      }
    }
  }
  return ss;
}

// Subtree moves: every subtree is taken off and put back above each node
// of the rest of the tree (or above the root); the best improving move is
// kept, and passes repeat until none improves. Neighbour swaps alone stop
// at trees that one such move improves.
double Regraft(RTree &T, Fitter &F, double ss) {
  for (bool improved = true; improved;) {
    improved = false;
    for (const int32_t v : NodesOf(T)) {
      const int32_t y = T.P[v];
      if (y < 0)
        continue;
      const int32_t sib = T.C0[y] == v ? T.C1[y] : T.C0[y];
      RemoveAbove(T, sib, v, y);
      int32_t best = sib;
      double bestSS = ss;
      for (const int32_t x : NodesOf(T)) {
        if (x == sib)
          continue;
        InsertAbove(T, x, v, y);
        const double t = F.Fit(T, nullptr);
        if (t < bestSS * (1 - 1e-12) - 1e-300) {
          bestSS = t;
          best = x;
        }
        RemoveAbove(T, x, v, y);
      }
      InsertAbove(T, best, v, y);
      if (best != sib) {
        ss = F.Fit(T, nullptr);
        improved = true;
        break; // the node list is stale
      }
    }
  }
  return ss;
}

double Search(const std::vector<int32_t> &o, RTree &T, Fitter &F, int32_t n) {
  int32_t next = n;
  T.root = next++;
  T.C0[T.root] = o[0];
  T.C1[T.root] = o[1];
  T.P[o[0]] = T.P[o[1]] = T.root;
  double ss = F.Fit(T, nullptr);
  for (int32_t i = 2; i < n; ++i) {
    const int32_t k = o[i], y = next++;
    int32_t best = -1;
    double bestSS = 0;
    for (const int32_t x : NodesOf(T)) {
      InsertAbove(T, x, k, y);
      const double t = F.Fit(T, nullptr);
      if (best < 0 || t < bestSS) {
        best = x;
        bestSS = t;
      }
      RemoveAbove(T, x, k, y);
    }
    InsertAbove(T, best, k, y);
    ss = Rearrange(T, F, bestSS, n);
  }
  return Regraft(T, F, ss);
}

// The user's tree as a GTree: a group of one member is that member (it
// splits nothing), a group of more than two one node (a polytomy).
bool UserRooted(const std::string &sUserTree, int32_t n, const std::vector<std::string> &names, GTree &T,
                std::string &sMsg) {
  UserTreeTips::Tree ut;
  if (!UserTreeTips::Read(sUserTree, n, names, ut, sMsg))
    return false;
  auto through = [](const MyNode *node) {
    while (node->Children.size() == 1)
      node = node->Children[0].get();
    return node;
  };
  std::vector<std::pair<const MyNode *, int32_t>> stack{{through(ut.root.get()), -1}};
  while (!stack.empty()) {
    auto [node, up] = stack.back();
    stack.pop_back();
    const int32_t id = node->Children.empty() ? ut.taxon.at(node) : T.Add();
    if (up < 0)
      T.root = id;
    else
      T.P[id] = up;
    if (up >= 0)
      T.K[up].push_back(id);
    for (auto it = node->Children.rbegin(); it != node->Children.rend(); ++it)
      stack.push_back({through(it->get()), id});
  }
  if (T.root < n) {
    sMsg = "The user tree holds a single OTU.";
    return false;
  }
  return true;
}

template <class Tree>
std::string Newick(const Tree &T, const std::vector<double> &h, const std::vector<std::string> &names, int32_t n,
                   double &dLen) {
  std::string out;
  dLen = 0;
  auto len = [&](int32_t v) {
    const double l = h[T.Parent(v)] - (v < n ? 0.0 : h[v]);
    dLen += l;
    return ":" + StrUtil::FormatDecimals(l, 8);
  };
  // stage: the number of children written so far.
  std::vector<std::pair<int32_t, int32_t>> stack{{T.root, -1}};
  while (!stack.empty()) {
    auto [v, stage] = stack.back();
    stack.pop_back();
    if (v < n) {
      out += NewickLabel::Quote(names[v]) + len(v);
    } else if (stage < 0) {
      out += '(';
      stack.push_back({v, 1});
      stack.push_back({T.Kid(v, 0), -1});
    } else if (stage < T.NumKids(v)) {
      out += ',';
      stack.push_back({v, stage + 1});
      stack.push_back({T.Kid(v, stage), -1});
    } else {
      out += ')';
      if (v != T.root)
        out += len(v);
    }
  }
  return out + ";";
}

} // namespace

bool KitschTree(const std::vector<double> &D, int32_t n, const std::vector<std::string> &names, bool bUserTree,
                const std::string &sUserTree, const Options &opt, bool bJumble, int32_t lNumJumble, Result &res,
                std::string &sMsg) {
  const auto nPairs = static_cast<size_t>(n) * (n - 1) / 2;
  if (n < 2 || D.size() < nPairs || names.size() < static_cast<size_t>(n)) {
    sMsg = "A clock tree needs at least two taxa, a distance for every pair and a name for every taxon.";
    return false;
  }
  if (std::string sFault = DistTree::DistanceMatrixFault(D, n, names); !sFault.empty()) {
    sMsg = sFault;
    return false;
  }
  // Short distances are fitted at a scale where the written lengths keep
  // their digits (LSQScale).
  const int k = LSQScale::Exponent(std::vector<double>(D.begin(), D.begin() + static_cast<std::ptrdiff_t>(nPairs)));
  Fitter F(n, k ? LSQScale::Times(D, k) : D, opt);
  std::vector<double> h;
  if (bUserTree) {
    GTree user(n);
    if (!UserRooted(sUserTree, n, names, user, sMsg))
      return false;
    res.dSumSq = F.Fit(user, &h);
    res.sTree = Newick(user, h, names, n, res.dTreeLen);
  } else {
    RTree best(n);
    double bestSS = 0;
    const int32_t runs = std::max(1, lNumJumble);
    for (int32_t run = 0; run < runs; ++run) {
      std::vector<int32_t> o(n);
      for (int32_t i = 0; i < n; ++i)
        o[i] = i;
      if (bJumble)
        for (int32_t j = n - 1; j > 0; --j)
          std::swap(o[j], o[static_cast<int32_t>(Random::Rnd() * (j + 1))]);
      RTree T(n);
      const double ss = Search(o, T, F, n);
      if (run == 0 || ss < bestSS) {
        best = T;
        bestSS = ss;
      }
    }
    res.dSumSq = F.Fit(best, &h);
    res.sTree = Newick(best, h, names, n, res.dTreeLen);
  }
  if (k) {
    res.dSumSq = LSQScale::SumSq(res.dSumSq, k, opt.dPower);
    res.sTree = LSQScale::Tree(res.sTree, k);
    res.dTreeLen = LSQScale::Length(res.dTreeLen, k);
  }
  return true;
}

} // namespace Kitsch
