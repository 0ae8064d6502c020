// Nearest-neighbour interchanges of the minimum-evolution builder (FASTNNI
// with OLS averages, BNNI with balanced ones; Desper and Gascuel 2002).
//
// An internal branch above v (parent p, sibling s, children vc and vo)
// separates {U(p), D(s)} from {D(vc), D(vo)}; the interchange of s and vc
// gives {U(p), D(vc)} | {D(s), D(vo)}. Its gain (the tree length before
// minus after) comes from the six averages of the four subtrees. After an
// interchange only D(v) is a new set; with balanced averages the weights
// inside the subtrees around it change too, and those averages are
// corrected in place.
#include "treebuild/METree.h"

#include <cmath>

namespace FastME {

double METree::SwapGain(int32_t v, int32_t vc) const {
  const int32_t p = P_[v], s = Sibling(v);
  const int32_t vo = C0_[v] == vc ? C1_[v] : C0_[v];
  if (bBalanced_)
    return (Avg(p, s) + Avg(vc, vo) - Avg(p, vc) - Avg(s, vo)) / 4;
  return OLSGain(Avg(p, s), Avg(vc, vo), Avg(p, vc), Avg(s, vo), Avg(p, vo), Avg(s, vc), nLeaves_ - sz_[p], sz_[s],
                 sz_[vc], sz_[vo]);
}

void METree::SwapAt(int32_t v, int32_t vc) {
  const int32_t p = P_[v], s = Sibling(v);
  const int32_t vo = C0_[v] == vc ? C1_[v] : C0_[v];
  const double ss = sz_[s], so = sz_[vo], sc = sz_[vc], sup = nLeaves_ - sz_[p];
  auto downNew = [&](double as, double ao) { return bBalanced_ ? (as + ao) / 2 : (ss * as + so * ao) / (ss + so); };
  auto upNew = [&](double ap, double ac) { return bBalanced_ ? (ap + ac) / 2 : (sup * ap + sc * ac) / (sup + sc); };

  // Row v: D(v) becomes D(s) + D(vo), U(v) becomes U(p) + D(vc).
  const int32_t nPre = static_cast<int32_t>(pre_.size());
  for (int32_t i = 1; i < nPre; ++i) {
    if (i + kAhead < nPre) {
      const int32_t bb = pre_[i + kAhead];
      for (const int32_t u : {v, p, vc, s, vo})
        Prefetch(u, bb);
    }
    const int32_t b = pre_[i];
    if (b == v)
      continue;
    double val;
    if (Below(b, s) || Below(b, vo))
      val = upNew(Avg(p, b), Avg(vc, b));
    else if (Below(p, b))
      val = downNew(Avg(b, s), Avg(b, vo));
    else if (Below(b, vc) || !Below(b, p))
      val = downNew(Avg(s, b), Avg(vo, b));
    else
      continue;
    Avg(v, b) = val;
  }
  Avg(0, v) = downNew(Avg(0, s), Avg(0, vo));

  if (bBalanced_) {
    // D(p) and the subtrees above it: D(vc) moves one step up, D(s) one down.
    // Every ancestor a of v gains f(a) (Avg(vc, b) - Avg(s, b)) in its cell
    // with each node b outside D(a). One walk over the nodes serves all the
    // ancestors: b's two cells with vc and s are read once instead of once
    // per ancestor (they lie in thousands of rows, so each read is a cache
    // miss). No cell is written twice and none of the cells read changes
    // here, so every sum is that of an ancestor-by-ancestor walk.
    std::vector<int32_t> &anc = workQ_;
    std::vector<double> &fa = workV_;
    anc.clear();
    for (int32_t a = p; a != 0; a = P_[a])
      anc.push_back(a);
    const size_t nAnc = anc.size();
    for (size_t k = 0; k < nAnc; ++k)
      fa[k] = std::ldexp(1.0, -(depth_[p] - depth_[anc[k]] + 2));
    for (int32_t i = 1; i < nPre; ++i) {
      if (i + kAhead < nPre) {
        const int32_t bb = pre_[i + kAhead];
        Prefetch(vc, bb);
        Prefetch(s, bb);
      }
      const int32_t b = pre_[i];
      // The ancestors are nested: once b lies below one, it lies below
      // every higher one.
      if (Below(b, anc[0]))
        continue;
      const double delta = Avg(b, vc) - Avg(b, s);
      for (size_t k = 0; k < nAnc; ++k) {
        const int32_t a = anc[k];
        if (Below(b, a))
          break;
        if (Below(a, b))
          Avg(b, a) += fa[k] * delta;
        else
          Avg(a, b) = Avg(a, b) + fa[k] * delta;
      }
    }
    for (size_t k = 0; k < nAnc; ++k) {
      const int32_t a = anc[k];
      const double f = fa[k];
      Avg(0, a) += f * (Avg(0, vc) - Avg(0, s));
      // D(a) is half of U(sibling of a), so every U below that sibling
      // changes too, by half as much again at each step down.
      if (P_[a] == 0)
        continue;
      const int32_t sa = Sibling(a);
      for (int32_t i = pos_[sa]; i < pos_[sa] + nsub_[sa]; ++i) {
        const int32_t w = pre_[i];
        const double g = f * std::ldexp(1.0, -(depth_[w] - depth_[sa] + 1));
        const int32_t end = pos_[w] + nsub_[w];
        for (int32_t j = pos_[w] + 1; j < end; ++j) {
          if (j + kAhead < end)
            Prefetch(w, pre_[j + kAhead]);
          const int32_t x = pre_[j];
          Avg(w, x) += g * (Avg(vc, x) - Avg(s, x));
        }
      }
    }
    // The rest of the tree above each node of the three moved subtrees.
    auto region = [&](int32_t r, int32_t plus, int32_t minus, bool plusIsUp, bool minusIsUp) {
      for (int32_t i = pos_[r]; i < pos_[r] + nsub_[r]; ++i) {
        const int32_t w = pre_[i];
        const double f = std::ldexp(1.0, -(depth_[w] - depth_[r] + 2));
        const int32_t end = pos_[w] + nsub_[w];
        for (int32_t j = pos_[w] + 1; j < end; ++j) {
          if (j + kAhead < end)
            Prefetch(w, pre_[j + kAhead]);
          const int32_t x = pre_[j];
          const double a = plusIsUp ? Avg(p, x) : Avg(plus, x);
          const double b = minusIsUp ? Avg(p, x) : Avg(minus, x);
          Avg(w, x) += f * (a - b);
        }
      }
    };
    region(vo, s, vc, false, false);
    region(vc, -1, vo, true, false);
    region(s, vo, -1, false, true);
  }

  // The topology: vc takes s's place below p, s takes vc's place below v.
  if (C0_[p] == s)
    C0_[p] = vc;
  else
    C1_[p] = vc;
  if (C0_[v] == vc)
    C0_[v] = s;
  else
    C1_[v] = s;
  P_[vc] = p;
  P_[s] = v;
  Rebuild();
}

// Best interchange first: after each one every gain is computed again from
// the corrected averages, so the next choice is exact. (With balanced
// averages every gain in the tree can change after an interchange, not
// only those of the branches around it.)
int32_t METree::SwapNNI() {
  int32_t lSwaps = 0;
  for (;;) {
    double bestGain = dMinGain_;
    int32_t bestV = -1, bestC = -1;
    for (const int32_t v : pre_) {
      if (v == 0 || IsLeaf(v) || P_[v] == 0)
        continue;
      for (const int32_t vc : {C0_[v], C1_[v]}) {
        const double g = SwapGain(v, vc);
        if (g > bestGain) {
          bestGain = g;
          bestV = v;
          bestC = vc;
        }
      }
    }
    if (bestV < 0)
      return lSwaps;
    SwapAt(bestV, bestC);
    ++lSwaps;
  }
}

} // namespace FastME
