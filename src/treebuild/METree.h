// The working tree of the minimum-evolution builder (Desper and Gascuel
// 2002; Lefort, Desper and Gascuel 2015): an unrooted binary tree held
// rooted at leaf 0, with the average distances between all pairs of
// disjoint subtrees that the greedy insertions, the tree swapping and the
// branch lengths are computed from.
//
// Nodes: leaves 0..n-1 (taxon i is node i), interior nodes n..2n-3 in the
// order they are made. Leaf 0 is the root; its one child is C0[0]. For a
// node v other than the root, D(v) is the set of leaves below v and U(v)
// the others; a subtree's average to another disjoint subtree is the plain
// mean of the leaf-to-leaf distances (OLS) or the balanced mean, in which
// the two halves below every node weigh alike.
//
// The averages: one value for each pair of nodes u, v, whichever of the
// two is named first:
//  - u, v unrelated (neither below the other): A(u, v) = avg(D(u), D(v));
//  - v below u: A(u, v) = avg(U(u), D(v));
//  - u = 0: A(0, v) = avg({leaf 0}, D(v)) (which is A(c, v) for the root's
//    child c and every v below c).
// Two nodes are either unrelated or one lies below the other, so the one
// cell of a pair never holds two meanings at once. The cells form a packed
// triangle: the pair goes to the row of its larger node. Interior nodes
// have the larger numbers, so a row of an interior node holds its averages
// with every leaf side by side; the updates of the insertions and
// interchanges then walk along rows instead of writing a second copy of
// each value into thousands of other rows.
// Cells of nodes not yet in the tree hold nothing and are never read.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <new>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace FastME {

class METree {
public:
  // D: the packed lower triangle of n(n-1)/2 distances, (1,0), (2,0),
  // (2,1) ... n >= 3.
  METree(int32_t n, const std::vector<double> &D, bool bBalanced);

  int32_t n() const { return n_; }
  bool Balanced() const { return bBalanced_; }
  // Switches between balanced and OLS averages; ComputeAverages must follow.
  void SetBalanced(bool bBalanced) { bBalanced_ = bBalanced; }
  double Dist(int32_t i, int32_t j) const {
    return i > j ? D_[static_cast<size_t>(i) * (i - 1) / 2 + j] : D_[static_cast<size_t>(j) * (j - 1) / 2 + i];
  }
  // One cell per pair of nodes, in either order.
  double &Avg(int32_t u, int32_t v) { return A_[Cell(u, v)]; }
  double Avg(int32_t u, int32_t v) const { return A_[Cell(u, v)]; }

  // ---- Topology ------------------------------------------------------------------
  // The star of leaves 0, 1, 2 (the start of the greedy insertions).
  void StartStar();
  // Sets the topology from child lists of a tree rooted at leaf 0: nodes
  // n..2n-3 interior, each with two children, leaf 0 with one.
  void SetTopology(const std::vector<int32_t> &parent, const std::vector<int32_t> &c0,
                   const std::vector<int32_t> &c1);
  int32_t Parent(int32_t v) const { return P_[v]; }
  int32_t Child0(int32_t v) const { return C0_[v]; }
  int32_t Child1(int32_t v) const { return C1_[v]; }
  bool IsLeaf(int32_t v) const { return v < n_; }
  int32_t Sibling(int32_t v) const {
    const int32_t p = P_[v];
    return C0_[p] == v ? C1_[p] : C0_[p];
  }
  int32_t LeafCount() const { return nLeaves_; }
  int32_t NodeCount() const { return nNodes_; }

  // Preorder of the nodes in the tree from leaf 0, with each node's place,
  // the number of nodes of its subtree and its depth; rebuilt by every
  // change of the topology.
  const std::vector<int32_t> &Preorder() const { return pre_; }
  int32_t Depth(int32_t v) const { return depth_[v]; }
  // True when v is u or below u.
  bool Below(int32_t v, int32_t u) const {
    return pos_[v] >= pos_[u] && pos_[v] < pos_[u] + nsub_[u];
  }

  // ---- Averages ------------------------------------------------------------------
  // Every average of the current topology, from the distances.
  void ComputeAverages();

  // ---- Building and swapping (METree_Insert.cpp, METree_NNI.cpp) -------------------
  // Adds leaf k (the next taxon) on the branch that makes the shortest tree
  // (GME with OLS averages, BME with balanced ones) and updates the averages.
  void InsertLeaf(int32_t k);
  // Nearest-neighbour interchanges, the best one first, until none shortens
  // the tree by more than a rounding error. Returns the number made.
  int32_t SwapNNI();

  // L(T) - L(T') of the interchange that turns {A,B | C,D} into {A,C | B,D}
  // (B and C change places) under OLS, from the six averages between the
  // four subtrees and their sizes a, b, c, d. (The balanced form is
  // (AB + CD - AC - BD) / 4.)
  static double OLSGain(double AB, double CD, double AC, double BD, double AD, double BC, double a, double b,
                        double c, double d) {
    const double lambda = (a * d + b * c) / ((a + b) * (c + d));
    const double lambda2 = (a * d + b * c) / ((a + c) * (b + d));
    return ((lambda - 1) * (AC + BD) - (lambda2 - 1) * (AB + CD) - (lambda - lambda2) * (AD + BC)) / 2;
  }

  // ---- Lengths and text ------------------------------------------------------------
  // The branch lengths by the averages: Len(v) is the branch above v (for
  // the root, its one branch). Fills Len for every node.
  void AssignLengths();
  double Len(int32_t v) const { return len_[v]; }
  double TreeLength() const;
  // Newick text: leaf 0 first, then the two subtrees of its neighbour;
  // names[i] is taxon i's label, lengths as NHTreeRead writes computed
  // lengths (8 decimals, more for a tree too short for them).
  std::string Newick(const std::vector<std::string> &names) const;

private:
  static size_t Cell(int32_t u, int32_t v) {
    const auto hi = static_cast<size_t>(u > v ? u : v), lo = static_cast<size_t>(u > v ? v : u);
    return hi * (hi + 1) / 2 + lo;
  }
  // Asks for the cell of a pair ahead of its use (to be written).
  void Prefetch(int32_t u, int32_t v) const { __builtin_prefetch(A_.data() + Cell(u, v), 1, 3); }
  static constexpr int32_t kAhead = 48;
  void Rebuild();
  // The combined average of D(x) from its children's averages a (with the
  // first child) and b (with the second).
  double CombineDown(int32_t x, double a, double b) const {
    if (bBalanced_)
      return (a + b) / 2;
    const double s0 = sz_[C0_[x]], s1 = sz_[C1_[x]];
    return (s0 * a + s1 * b) / (s0 + s1);
  }
  // The average of U(u) from the averages a of U(parent) and b of D(sibling).
  double CombineUp(int32_t u, double a, double b) const {
    if (bBalanced_)
      return (a + b) / 2;
    const int32_t p = P_[u];
    const double su = nLeaves_ - sz_[p], ss = sz_[Sibling(u)];
    return (su * a + ss * b) / (su + ss);
  }
  void SwapAt(int32_t v, int32_t vc);
  double SwapGain(int32_t v, int32_t vc) const;

  int32_t n_;
  int32_t N_; // 2n - 2
  bool bBalanced_;
  // Gains below this are rounding noise: no interchange is made for them,
  // so ties never start a cycle. In the units of the distances (1e-12 of
  // the largest), so that a slow clock's matrix of 1e-9 is searched as the
  // same matrix of 1 would be.
  double dMinGain_ = 0;
  // Storage whose cells start unset: the matrix is written before it is
  // read, so it is never cleared (for 5,000 taxa that would touch 800 MB
  // once more). Large blocks are aligned to 2 MB and asked for in huge
  // pages: the updates write one cell in each of thousands of rows, and
  // with 4 kB pages nearly every one of those writes misses the TLB.
  template <class T> struct NoInit : std::allocator<T> {
    static constexpr std::size_t kHuge = std::size_t{1} << 21;
    template <class U> struct rebind { using other = NoInit<U>; };
    NoInit() = default;
    template <class U> NoInit(const NoInit<U> &) {}
    T *allocate(std::size_t n) {
      std::size_t bytes = n * sizeof(T);
      if (bytes < kHuge)
        return std::allocator<T>::allocate(n);
      bytes = (bytes + kHuge - 1) / kHuge * kHuge;
      void *p = std::aligned_alloc(kHuge, bytes);
      if (!p)
        throw std::bad_alloc();
      AdviseHugePages(p, bytes);
      return static_cast<T *>(p);
    }
    void deallocate(T *p, std::size_t n) {
      if (n * sizeof(T) < kHuge)
        std::allocator<T>::deallocate(p, n);
      else
        std::free(p);
    }
    template <class U> void construct(U *p) { ::new (static_cast<void *>(p)) U; }
    template <class U, class... Args> void construct(U *p, Args &&...args) {
      ::new (static_cast<void *>(p)) U(std::forward<Args>(args)...);
    }
  };
  static void AdviseHugePages(void *p, std::size_t bytes);

  std::vector<double> D_;
  std::vector<double, NoInit<double>> A_;
  // Work arrays of InsertLeaf, one entry per node.
  std::vector<double> workD_, workU_, workC_, workV_;
  std::vector<int32_t> workI_, workQ_;
  std::vector<int32_t> P_, C0_, C1_, sz_;
  std::vector<int32_t> pre_, pos_, nsub_, depth_;
  std::vector<double> len_;
  int32_t nLeaves_ = 0;
  int32_t nNodes_ = 0;
};

} // namespace FastME
