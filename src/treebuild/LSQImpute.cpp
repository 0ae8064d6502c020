// The least-squares tree of a distance matrix with missing cells.
#include "treebuild/LSQImpute.h"

#include "util/ErrHandler.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <limits>
#include <numeric>
#include <random>
#include <set>

namespace LSQImpute {

namespace {

constexpr const char *kProc = "LSQImpute.FitMissing";

using Edge = std::pair<int32_t, int32_t>;

size_t PairIndex(int32_t i, int32_t j) { // i > j
  return static_cast<size_t>(i) * static_cast<size_t>(i - 1) / 2 + static_cast<size_t>(j);
}

// Two sums of squares that differ by no more than rounding (dFloor: the
// rounding level of the data) count as equal, so that a tie keeps the tree
// found first.
bool Better(double a, double b, double dFloor) {
  if (!std::isfinite(b))
    return a < b;
  return a < b - 1e-12 * std::fabs(b) - dFloor;
}

// The exact least-squares fit of one tree. Unknowns: the 2n-3 branch
// lengths; the normal equations M b = r are built from the paths of the
// known pairs and solved by a Cholesky factorisation that sets aside any
// branch whose column depends on the others (a branch the known distances
// cannot fix).
class Fitter {
public:
  Fitter(int32_t n, const std::vector<double> &packed, const std::vector<char> &bMissing)
      : n_(n), m_(2 * n - 3), y_(packed.begin(), packed.begin() + static_cast<std::ptrdiff_t>(PairIndex(n, 0))),
        miss_(bMissing.begin(), bMissing.begin() + static_cast<std::ptrdiff_t>(PairIndex(n, 0))) {
    for (size_t k = 0; k < y_.size(); ++k)
      if (miss_[k])
        missList_.push_back(static_cast<int32_t>(k));
      else
        yy_ += y_[k] * y_[k];
    missPath_.resize(missList_.size());
    missSlot_.assign(y_.size(), -1);
    for (size_t q = 0; q < missList_.size(); ++q)
      missSlot_[static_cast<size_t>(missList_[q])] = static_cast<int32_t>(q);
    double scale = 0;
    for (size_t k = 0; k < y_.size(); ++k)
      if (!miss_[k])
        scale = std::max(scale, std::fabs(y_[k]));
    negTol_ = 1e-12 * (1 + scale);
  }

  // The sum of squares of tree E: over the known pairs, plus the squared
  // path lengths of the missing cells held at 0 (see FitHeld).
  double Score(const std::vector<Edge> &E) {
    Accumulate(E);
    return FitHeld();
  }

  // The fit of tree E as Score makes it; fills res (all but bExhaustive)
  // and returns the sum of squares.
  double FitFull(const std::vector<Edge> &E, Result &res) {
    Accumulate(E);
    FitHeld();
    // Branch lengths the fit leaves free: among the solutions, the one
    // with the smallest sum of squared lengths.
    std::vector<std::vector<double>> N = NullSpace();
    MinNorm(N);
    res.Imputed.assign(missList_.size(), 0.0);
    res.bDetermined.assign(missList_.size(), 1);
    for (size_t q = 0; q < missList_.size(); ++q) {
      res.Imputed[q] = std::max(PathLen(q), 0.0);
      for (const std::vector<double> &v : N) {
        double dot = 0, norm = 0;
        for (const int32_t e : missPath_[q])
          dot += v[static_cast<size_t>(e)];
        for (const double x : v)
          norm += std::fabs(x);
        if (std::fabs(dot) > 1e-8 * norm)
          res.bDetermined[q] = 0;
      }
    }
    // The sum from the residuals themselves, for the report.
    double s = 0;
    ForEachPath(E, [&](size_t k, const std::vector<int32_t> &path) {
      double len = 0;
      for (const int32_t e : path)
        len += b_[static_cast<size_t>(e)];
      if (!miss_[k])
        s += (len - y_[k]) * (len - y_[k]);
      else if (held_[static_cast<size_t>(missSlot_[k])])
        s += len * len;
    });
    res.dSumSq = s;
    res.sTree = Newick(E);
    return s;
  }

  const std::vector<int32_t> &MissList() const { return missList_; }
  // The sum of the negative branch lengths of the last full fit, as a
  // positive number.
  double NegativeLength() const {
    double s = 0;
    for (const double v : b_)
      s += std::max(-v, 0.0);
    return s;
  }
  // The rounding level of a sum of squares of these data.
  double Floor() const { return 1e-13 * yy_ + 1e-300; }

private:
  // Solves the normal equations that Accumulate built, with the missing
  // cells whose path length comes out negative held at 0: such a cell
  // joins the fit as an observation of 0. The sum is convex in the branch
  // lengths and quadratic between the points where a cell's path length
  // changes sign; Newton steps (the held cells are those that the last
  // solution made negative) settle within a few steps, the cap only guards
  // against rounding cycling. Returns the sum of squares.
  double FitHeld() {
    held_.assign(missList_.size(), 0);
    Factor();
    Solve();
    bool any = false;
    for (size_t q = 0; q < missList_.size() && !any; ++q)
      any = PathLen(q) < -negTol_;
    if (any) {
      const std::vector<double> M0 = M_;
      for (int32_t step = 0; step < 100; ++step) {
        bool changed = false;
        for (size_t q = 0; q < missList_.size(); ++q) {
          const char neg = PathLen(q) < -negTol_ ? 1 : 0;
          if (neg != held_[q]) {
            held_[q] = neg;
            changed = true;
          }
        }
        if (!changed)
          break;
        M_ = M0;
        for (size_t q = 0; q < missList_.size(); ++q)
          if (held_[q])
            for (const int32_t e : missPath_[q])
              for (const int32_t f : missPath_[q])
                M_[static_cast<size_t>(e) * m_ + f] += 1;
        Factor();
        Solve();
      }
    }
    double s = yy_;
    for (int32_t e = 0; e < m_; ++e)
      s -= b_[static_cast<size_t>(e)] * r_[static_cast<size_t>(e)];
    return std::max(s, 0.0);
  }

  double PathLen(size_t q) const {
    double len = 0;
    for (const int32_t e : missPath_[q])
      len += b_[static_cast<size_t>(e)];
    return len;
  }

  // Calls f(packed index, path edges) for every pair of taxa.
  template <class F> void ForEachPath(const std::vector<Edge> &E, F &&f) {
    const auto nodes = static_cast<size_t>(2 * n_ - 2);
    deg_.assign(nodes, 0);
    nb_.resize(3 * nodes);
    ne_.resize(3 * nodes);
    for (int32_t e = 0; e < static_cast<int32_t>(E.size()); ++e) {
      const auto u = static_cast<size_t>(E[e].first), v = static_cast<size_t>(E[e].second);
      if (deg_[u] >= 3 || deg_[v] >= 3)
        ErrHandler::Raise(ErrHandler::errOwnCheck, kProc, "A node of the tree has more than three branches.");
      nb_[3 * u + deg_[u]] = E[e].second;
      ne_[3 * u + deg_[u]++] = e;
      nb_[3 * v + deg_[v]] = E[e].first;
      ne_[3 * v + deg_[v]++] = e;
    }
    for (int32_t i = 1; i < n_; ++i) {
      frames_.clear();
      path_.clear();
      frames_.push_back({i, -1, 0});
      while (!frames_.empty()) {
        Frame &fr = frames_.back();
        const auto node = static_cast<size_t>(fr.node);
        if (fr.next == 0 && fr.node < i)
          f(PairIndex(i, fr.node), path_);
        if (fr.next < deg_[node]) {
          const int32_t nb = nb_[3 * node + fr.next], e = ne_[3 * node + fr.next];
          ++fr.next;
          if (nb == fr.parent)
            continue;
          path_.push_back(e);
          frames_.push_back({nb, fr.node, 0});
        } else {
          frames_.pop_back();
          if (!frames_.empty())
            path_.pop_back();
        }
      }
    }
  }

  // The normal equations M b = r of tree E over the known pairs. M counts,
  // for every two branches, the known pairs whose path crosses both: all
  // pairs (from the sizes of the sides, with the tree hung from taxon 0:
  // a branch's lower side holds s taxa; two nested branches share
  // s(lower) x (n - s(upper)) pairs, two side by side s x s'), less the
  // missing ones. ForEachPath (which fills adj) gives r and the paths of
  // the missing cells.
  void Accumulate(const std::vector<Edge> &E) {
    M_.assign(static_cast<size_t>(m_) * m_, 0.0);
    r_.assign(static_cast<size_t>(m_), 0.0);
    ForEachPath(E, [&](size_t k, const std::vector<int32_t> &path) {
      if (miss_[k]) {
        missPath_[static_cast<size_t>(missSlot_[k])] = path;
        return;
      }
      const double y = y_[k];
      for (const int32_t e : path)
        r_[static_cast<size_t>(e)] += y;
    });
    // Hang the tree from taxon 0: for every branch its lower node, the
    // taxa below it and the span of the walk below it.
    const auto nodes = static_cast<size_t>(2 * n_ - 2);
    below_.assign(static_cast<size_t>(m_), 0);
    tin_.assign(static_cast<size_t>(m_), 0);
    tout_.assign(static_cast<size_t>(m_), 0);
    size_.assign(nodes, 0);
    frames_.clear();
    frames_.push_back({0, -1, 0});
    edgeOf_.assign(nodes, -1);
    int32_t clock = 0;
    while (!frames_.empty()) {
      Frame &fr = frames_.back();
      const auto node = static_cast<size_t>(fr.node);
      if (fr.next == 0) {
        size_[node] = fr.node < n_ ? 1 : 0;
        if (edgeOf_[node] >= 0)
          tin_[static_cast<size_t>(edgeOf_[node])] = clock++;
      }
      if (fr.next < deg_[node]) {
        const int32_t nb = nb_[3 * node + fr.next], e = ne_[3 * node + fr.next];
        ++fr.next;
        if (nb == fr.parent)
          continue;
        edgeOf_[static_cast<size_t>(nb)] = e;
        frames_.push_back({nb, fr.node, 0});
      } else {
        const int32_t parent = fr.parent;
        const int32_t e = edgeOf_[node];
        if (e >= 0) {
          below_[static_cast<size_t>(e)] = size_[node];
          tout_[static_cast<size_t>(e)] = clock++;
        }
        frames_.pop_back();
        if (parent >= 0)
          size_[static_cast<size_t>(parent)] += size_[node];
      }
    }
    for (int32_t e = 0; e < m_; ++e) {
      const auto ue = static_cast<size_t>(e);
      double *row = &M_[ue * m_];
      row[e] = static_cast<double>(below_[ue]) * (n_ - below_[ue]);
      for (int32_t f = e + 1; f < m_; ++f) {
        const auto uf = static_cast<size_t>(f);
        double c;
        if (tin_[uf] > tin_[ue] && tout_[uf] < tout_[ue]) // f below e
          c = static_cast<double>(below_[uf]) * (n_ - below_[ue]);
        else if (tin_[ue] > tin_[uf] && tout_[ue] < tout_[uf]) // e below f
          c = static_cast<double>(below_[ue]) * (n_ - below_[uf]);
        else
          c = static_cast<double>(below_[ue]) * below_[uf];
        row[f] = c;
        M_[uf * m_ + ue] = c;
      }
    }
    for (const std::vector<int32_t> &path : missPath_)
      for (const int32_t e : path)
        for (const int32_t f : path)
          M_[static_cast<size_t>(e) * m_ + f] -= 1;
  }

  // Cholesky factor of M (lower triangle in L_); a column whose pivot has
  // fallen to rounding level is set aside (kept_ 0).
  void Factor() {
    L_.assign(static_cast<size_t>(m_) * m_, 0.0);
    kept_.assign(static_cast<size_t>(m_), 0);
    for (int32_t k = 0; k < m_; ++k) {
      double d = M_[static_cast<size_t>(k) * m_ + k];
      const double d0 = d;
      for (int32_t j = 0; j < k; ++j)
        d -= L_[static_cast<size_t>(k) * m_ + j] * L_[static_cast<size_t>(k) * m_ + j];
      if (!(d > 1e-10 * d0) || d0 <= 0)
        continue;
      kept_[static_cast<size_t>(k)] = 1;
      const double l = std::sqrt(d);
      L_[static_cast<size_t>(k) * m_ + k] = l;
      for (int32_t i = k + 1; i < m_; ++i) {
        double s = M_[static_cast<size_t>(i) * m_ + k];
        for (int32_t j = 0; j < k; ++j)
          s -= L_[static_cast<size_t>(i) * m_ + j] * L_[static_cast<size_t>(k) * m_ + j];
        L_[static_cast<size_t>(i) * m_ + k] = s / l;
      }
    }
  }

  // x solves M x = rhs over the kept columns; set-aside entries are 0.
  void SolveWith(const std::vector<double> &rhs, std::vector<double> &x) const {
    x.assign(static_cast<size_t>(m_), 0.0);
    for (int32_t i = 0; i < m_; ++i) {
      if (!kept_[static_cast<size_t>(i)])
        continue;
      double s = rhs[static_cast<size_t>(i)];
      for (int32_t j = 0; j < i; ++j)
        s -= L_[static_cast<size_t>(i) * m_ + j] * x[static_cast<size_t>(j)];
      x[static_cast<size_t>(i)] = s / L_[static_cast<size_t>(i) * m_ + i];
    }
    for (int32_t i = m_ - 1; i >= 0; --i) {
      if (!kept_[static_cast<size_t>(i)])
        continue;
      double s = x[static_cast<size_t>(i)];
      for (int32_t j = i + 1; j < m_; ++j)
        s -= L_[static_cast<size_t>(j) * m_ + i] * x[static_cast<size_t>(j)];
      x[static_cast<size_t>(i)] = s / L_[static_cast<size_t>(i) * m_ + i];
    }
  }

  void Solve() { SolveWith(r_, b_); }

  // A basis of the null space of M: for every column set aside, that unit
  // vector less its expression through the kept columns.
  std::vector<std::vector<double>> NullSpace() const {
    std::vector<std::vector<double>> N;
    std::vector<double> col(static_cast<size_t>(m_)), z;
    for (int32_t k = 0; k < m_; ++k) {
      if (kept_[static_cast<size_t>(k)])
        continue;
      for (int32_t i = 0; i < m_; ++i)
        col[static_cast<size_t>(i)] = kept_[static_cast<size_t>(i)] ? M_[static_cast<size_t>(i) * m_ + k] : 0.0;
      SolveWith(col, z);
      for (double &x : z)
        x = -x;
      z[static_cast<size_t>(k)] = 1;
      N.push_back(z);
    }
    return N;
  }

  // b less its projection on the null space.
  void MinNorm(const std::vector<std::vector<double>> &N) {
    const size_t q = N.size();
    if (q == 0)
      return;
    // Gram system G c = N'b by Gaussian elimination with partial pivoting.
    std::vector<double> G(q * q), c(q);
    for (size_t i = 0; i < q; ++i) {
      c[i] = std::inner_product(N[i].begin(), N[i].end(), b_.begin(), 0.0);
      for (size_t j = 0; j < q; ++j)
        G[i * q + j] = std::inner_product(N[i].begin(), N[i].end(), N[j].begin(), 0.0);
    }
    for (size_t k = 0; k < q; ++k) {
      size_t p = k;
      for (size_t i = k + 1; i < q; ++i)
        if (std::fabs(G[i * q + k]) > std::fabs(G[p * q + k]))
          p = i;
      if (G[p * q + k] == 0)
        return;
      if (p != k) {
        for (size_t j = 0; j < q; ++j)
          std::swap(G[k * q + j], G[p * q + j]);
        std::swap(c[k], c[p]);
      }
      for (size_t i = k + 1; i < q; ++i) {
        const double f = G[i * q + k] / G[k * q + k];
        for (size_t j = k; j < q; ++j)
          G[i * q + j] -= f * G[k * q + j];
        c[i] -= f * c[k];
      }
    }
    for (size_t k = q; k-- > 0;) {
      for (size_t j = k + 1; j < q; ++j)
        c[k] -= G[k * q + j] * c[j];
      c[k] /= G[k * q + k];
    }
    for (size_t i = 0; i < q; ++i)
      for (int32_t e = 0; e < m_; ++e)
        b_[static_cast<size_t>(e)] -= c[i] * N[i][static_cast<size_t>(e)];
  }

  std::string Newick(const std::vector<Edge> &E) const {
    // Rooted at taxon 0's neighbour, which joins three subtrees.
    std::vector<std::vector<std::pair<int32_t, int32_t>>> adj(static_cast<size_t>(2 * n_ - 2));
    for (int32_t e = 0; e < static_cast<int32_t>(E.size()); ++e) {
      adj[static_cast<size_t>(E[e].first)].push_back({E[e].second, e});
      adj[static_cast<size_t>(E[e].second)].push_back({E[e].first, e});
    }
    std::string s;
    auto write = [&](auto &&self, int32_t node, int32_t parent) -> void {
      if (node < n_) {
        s += std::to_string(node);
        return;
      }
      s += '(';
      bool first = true;
      for (const auto &[nb, e] : adj[static_cast<size_t>(node)]) {
        if (nb == parent)
          continue;
        if (!first)
          s += ',';
        first = false;
        self(self, nb, node);
        s += fmt::format(":{:.8g}", b_[static_cast<size_t>(e)]);
      }
      s += ')';
    };
    write(write, adj[0][0].first, -1);
    return s + ";";
  }

  int32_t n_, m_;
  std::vector<double> y_;
  std::vector<char> miss_;
  double yy_ = 0;
  std::vector<int32_t> missList_, missSlot_;
  std::vector<std::vector<int32_t>> missPath_;
  std::vector<double> M_, r_, L_, b_;
  std::vector<char> kept_, held_;
  double negTol_ = 0;
  struct Frame {
    int32_t node, parent, next;
  };
  std::vector<Frame> frames_;
  std::vector<int32_t> path_, nb_, ne_, deg_;
  std::vector<int32_t> below_, tin_, tout_, size_, edgeOf_;
};

// ---- Every tree (small n) ------------------------------------------------

// Adds taxa k..n-1 in every possible place; f(E) for every complete tree.
template <class F> void EveryTree(int32_t n, int32_t k, std::vector<Edge> &E, F &&f) {
  if (k == n) {
    f(E);
    return;
  }
  const int32_t w = n + k - 2; // the new interior node
  const size_t nE = E.size();
  for (size_t e = 0; e < nE; ++e) {
    const Edge old = E[e];
    E[e] = {old.first, w};
    E.push_back({w, old.second});
    E.push_back({k, w});
    EveryTree(n, k + 1, E, f);
    E.pop_back();
    E.pop_back();
    E[e] = old;
  }
}

// Among the trees that fit the known distances as well as the best (their
// full fits in tied, with the negative branch lengths of each): the one
// with the least negative length stands (a tree-like matrix is then given
// back its own tree), and a missing cell that they place at different path
// lengths is left open.
Result ChooseAmongTied(const std::vector<Result> &tied, const std::vector<double> &negLen) {
  size_t k = 0;
  for (size_t i = 1; i < tied.size(); ++i)
    if (negLen[i] < negLen[k] - 1e-9 * (1 + negLen[k]))
      k = i;
  Result best = tied[k];
  for (const Result &r : tied)
    for (size_t q = 0; q < r.Imputed.size(); ++q)
      if (std::fabs(r.Imputed[q] - best.Imputed[q]) > 1e-7 * (1 + std::fabs(best.Imputed[q])))
        best.bDetermined[q] = 0;
  return best;
}

// Sums within rounding of dBest count as a tie.
double TieLimit(double dBest, const Fitter &fit) { return dBest + 1e-9 * dBest + 1e3 * fit.Floor(); }

Result Exhaustive(int32_t n, Fitter &fit) {
  std::vector<Edge> E = {{0, n}, {1, n}, {2, n}};
  std::vector<std::pair<double, std::vector<Edge>>> trees;
  EveryTree(n, 3, E, [&](const std::vector<Edge> &T) { trees.push_back({fit.Score(T), T}); });
  std::stable_sort(trees.begin(), trees.end(),
                   [](const auto &a, const auto &b) { return a.first < b.first; });
  const double dTie = TieLimit(trees.front().first, fit);
  std::vector<Result> tied;
  std::vector<double> negLen;
  for (size_t t = 0; t < trees.size() && trees[t].first <= dTie; ++t) {
    Result r;
    fit.FitFull(trees[t].second, r);
    negLen.push_back(fit.NegativeLength());
    tied.push_back(std::move(r));
  }
  Result best = ChooseAmongTied(tied, negLen);
  best.bExhaustive = true;
  return best;
}

// ---- A search (larger n) -------------------------------------------------

// Stepwise addition scored by the exact fit: the taxa in the order perm,
// each put on the branch where the tree of the taxa so far fits best.
// Within a step the taxa are numbered in their order of addition (interior
// nodes after them), then renamed at the end.
std::vector<Edge> StepwiseStart(int32_t n, const std::vector<double> &packed, const std::vector<char> &bMissing,
                                const std::vector<int32_t> &perm) {
  std::vector<Edge> E = {{0, 3}, {1, 3}, {2, 3}};
  for (int32_t k = 3; k < n; ++k) {
    // The data of the first k + 1 taxa in their local numbering.
    const size_t g = PairIndex(k + 1, 0);
    std::vector<double> y(g);
    std::vector<char> miss(g);
    for (int32_t i = 1; i <= k; ++i)
      for (int32_t j = 0; j < i; ++j) {
        const int32_t a = std::max(perm[static_cast<size_t>(i)], perm[static_cast<size_t>(j)]);
        const int32_t b = std::min(perm[static_cast<size_t>(i)], perm[static_cast<size_t>(j)]);
        y[PairIndex(i, j)] = packed[PairIndex(a, b)];
        miss[PairIndex(i, j)] = bMissing[PairIndex(a, b)];
      }
    Fitter fit(k + 1, y, miss);
    // Interior nodes move up by one to make room for taxon k.
    for (Edge &e : E) {
      if (e.first >= k)
        ++e.first;
      if (e.second >= k)
        ++e.second;
    }
    const int32_t w = 2 * k - 1;
    const size_t nE = E.size();
    double dBest = std::numeric_limits<double>::infinity();
    size_t eBest = 0;
    for (size_t e = 0; e < nE; ++e) {
      const Edge old = E[e];
      E[e] = {old.first, w};
      E.push_back({w, old.second});
      E.push_back({k, w});
      const double sc = fit.Score(E);
      if (Better(sc, dBest, fit.Floor())) {
        dBest = sc;
        eBest = e;
      }
      E.pop_back();
      E.pop_back();
      E[e] = old;
    }
    const Edge old = E[eBest];
    E[eBest] = {old.first, w};
    E.push_back({w, old.second});
    E.push_back({k, w});
  }
  for (Edge &e : E) {
    if (e.first < n)
      e.first = perm[static_cast<size_t>(e.first)];
    if (e.second < n)
      e.second = perm[static_cast<size_t>(e.second)];
  }
  return E;
}

// The splits of a tree (the taxa on the side away from taxon 0 of every
// inner branch), sorted: equal for equal topologies.
std::vector<std::vector<char>> Splits(int32_t n, const std::vector<Edge> &E) {
  const auto nodes = static_cast<size_t>(2 * n - 2);
  std::vector<std::vector<std::pair<int32_t, int32_t>>> adj(nodes);
  for (int32_t e = 0; e < static_cast<int32_t>(E.size()); ++e) {
    adj[static_cast<size_t>(E[e].first)].push_back({E[e].second, e});
    adj[static_cast<size_t>(E[e].second)].push_back({E[e].first, e});
  }
  // Taxa below every node, rooted at taxon 0.
  std::vector<std::vector<char>> below(nodes, std::vector<char>(static_cast<size_t>(n), 0));
  std::vector<std::vector<char>> out;
  auto walk = [&](auto &&self, int32_t x, int32_t from) -> void {
    if (x < n)
      below[static_cast<size_t>(x)][static_cast<size_t>(x)] = 1;
    for (const auto &[y, e] : adj[static_cast<size_t>(x)]) {
      if (y == from)
        continue;
      self(self, y, x);
      for (int32_t t = 0; t < n; ++t)
        below[static_cast<size_t>(x)][static_cast<size_t>(t)] |= below[static_cast<size_t>(y)][static_cast<size_t>(t)];
      if (y >= n)
        out.push_back(below[static_cast<size_t>(y)]);
    }
  };
  walk(walk, 0, -1);
  std::sort(out.begin(), out.end());
  return out;
}

// Subtree pruning and regrafting, scored by the exact fit: every subtree is
// moved to every branch within lRadius branches of where it was (no limit
// when lRadius < 0) and the best move is kept when it lowers the sum;
// sweeps go on until one changes nothing, or until the tree is one that
// visited holds (the trees of earlier starts). Returns the sum of squares.
double Rearrange(int32_t n, std::vector<Edge> &E, Fitter &fit, int32_t lRadius,
                 std::set<std::vector<std::vector<char>>> &visited) {
  double dCur = fit.Score(E);
  const double dFloor = fit.Floor();
  const int32_t nodes = 2 * n - 2;
  const auto nE = static_cast<int32_t>(E.size());
  std::vector<std::vector<std::pair<int32_t, int32_t>>> adj;
  auto build = [&]() {
    adj.assign(static_cast<size_t>(nodes), {});
    for (int32_t e = 0; e < nE; ++e) {
      adj[static_cast<size_t>(E[e].first)].push_back({E[e].second, e});
      adj[static_cast<size_t>(E[e].second)].push_back({E[e].first, e});
    }
  };
  for (bool improved = true; improved;) {
    improved = false;
    for (int32_t u = n; u < nodes; ++u) {
      for (int32_t side = 0; side < 3; ++side) {
        build();
        const auto nb = adj[static_cast<size_t>(u)];
        const int32_t a = nb[static_cast<size_t>((side + 1) % 3)].first;
        const int32_t ea = nb[static_cast<size_t>((side + 1) % 3)].second;
        const int32_t b = nb[static_cast<size_t>((side + 2) % 3)].first;
        const int32_t eb = nb[static_cast<size_t>((side + 2) % 3)].second;
        // The branches of the rest of the tree with their distance from
        // the junction a-b (0 for that branch itself), found from a and b.
        std::vector<int32_t> dist(static_cast<size_t>(nE), -1);
        dist[static_cast<size_t>(ea)] = 0;
        std::vector<std::pair<int32_t, int32_t>> q = {{a, u}, {b, u}};
        std::vector<int32_t> depth = {0, 0};
        for (size_t h = 0; h < q.size(); ++h) {
          const auto [x, from] = q[h];
          for (const auto &[y, e] : adj[static_cast<size_t>(x)]) {
            if (y == from)
              continue;
            dist[static_cast<size_t>(e)] = depth[h] + 1;
            q.push_back({y, x});
            depth.push_back(depth[h] + 1);
          }
        }
        // Prune: a-b joined by branch ea, eb free.
        const Edge oldA = E[ea], oldB = E[eb];
        E[ea] = {a, b};
        double dBest = dCur;
        int32_t fBest = -1;
        for (int32_t f = 0; f < nE; ++f) {
          const int32_t d = dist[static_cast<size_t>(f)];
          if (d <= 0 || (lRadius >= 0 && d > lRadius))
            continue;
          const Edge oldF = E[f];
          E[f] = {oldF.first, u};
          E[eb] = {u, oldF.second};
          const double sc = fit.Score(E);
          if (Better(sc, dBest, dFloor)) {
            dBest = sc;
            fBest = f;
          }
          E[f] = oldF;
        }
        if (fBest >= 0) {
          const Edge oldF = E[fBest];
          E[fBest] = {oldF.first, u};
          E[eb] = {u, oldF.second};
          dCur = dBest;
          improved = true;
          // A tree an earlier start passed through leads where that start
          // went.
          if (!visited.insert(Splits(n, E)).second)
            return dCur;
        } else {
          E[ea] = oldA;
          E[eb] = oldB;
        }
      }
    }
  }
  return dCur;
}

// Calls f(E') for every tree one nearest-neighbour interchange away from E:
// across every inner branch u-v (u's other neighbours a, b; v's c, d), b
// swapped with c and b swapped with d.
template <class F> void ForEachInterchange(int32_t n, std::vector<Edge> &E, F &&f) {
  const auto nE = static_cast<int32_t>(E.size());
  for (int32_t e = 0; e < nE; ++e) {
    const int32_t u = E[e].first, v = E[e].second;
    if (u < n || v < n)
      continue;
    // The other branches at u and at v.
    std::vector<int32_t> atU, atV;
    for (int32_t x = 0; x < nE; ++x) {
      if (x == e)
        continue;
      if (E[x].first == u || E[x].second == u)
        atU.push_back(x);
      if (E[x].first == v || E[x].second == v)
        atV.push_back(x);
    }
    const int32_t eb = atU[1];
    const int32_t b = E[eb].first == u ? E[eb].second : E[eb].first;
    for (const int32_t ec : atV) {
      const int32_t c = E[ec].first == v ? E[ec].second : E[ec].first;
      const Edge oldB = E[eb], oldC = E[ec];
      E[eb] = {u, c};
      E[ec] = {v, b};
      f(E);
      E[eb] = oldB;
      E[ec] = oldC;
    }
  }
}

// The search for n above the exhaustive limit. Several starts: stepwise
// addition with the taxa in their own order, then in shuffled orders from
// a fixed seed (the same answer on every run); each distinct start is
// rearranged and the best result stands. Trees that fit as well are then
// looked for among the interchanges of the best (a missing cell between
// two taxa on either side of one inner branch leaves the two arrangements
// tied) and of the tied trees found, as far as they reach.
Result Search(int32_t n, const std::vector<double> &y, const std::vector<char> &bMissing, Fitter &fit) {
  const int32_t lStarts = n <= kSPRMaxOTU ? kStarts : kStartsLarge;
  const int32_t lRadius = n <= kSPRMaxOTU ? -1 : kSPRRadiusLarge;
  std::mt19937 rng(20240611u);
  std::vector<int32_t> perm(static_cast<size_t>(n));
  std::iota(perm.begin(), perm.end(), 0);
  std::set<std::vector<std::vector<char>>> visited;
  std::vector<Edge> bestE;
  double dBest = std::numeric_limits<double>::infinity();
  for (int32_t st = 0; st < lStarts; ++st) {
    if (st > 0)
      for (size_t i = perm.size() - 1; i > 0; --i)
        std::swap(perm[i], perm[static_cast<size_t>(rng() % (i + 1))]);
    std::vector<Edge> E = StepwiseStart(n, y, bMissing, perm);
    if (!visited.insert(Splits(n, E)).second)
      continue;
    const double s = Rearrange(n, E, fit, lRadius, visited);
    if (Better(s, dBest, fit.Floor())) {
      dBest = s;
      bestE = E;
    }
  }
  const double dTie = TieLimit(dBest, fit);
  std::vector<std::vector<Edge>> todo = {bestE};
  std::set<std::vector<std::vector<char>>> seen = {Splits(n, bestE)};
  std::vector<Result> tied;
  std::vector<double> negLen;
  while (!todo.empty() && tied.size() < 64) {
    std::vector<Edge> T = std::move(todo.back());
    todo.pop_back();
    Result r;
    fit.FitFull(T, r);
    negLen.push_back(fit.NegativeLength());
    tied.push_back(std::move(r));
    ForEachInterchange(n, T, [&](const std::vector<Edge> &N) {
      if (fit.Score(N) <= dTie && seen.insert(Splits(n, N)).second)
        todo.push_back(N);
    });
  }
  return ChooseAmongTied(tied, negLen);
}

} // namespace

Result FitMissing(int32_t n, const std::vector<double> &packed, const std::vector<int32_t> &lMissInd,
                  int32_t lExhaustiveMax) {
  if (n < 3)
    ErrHandler::Raise(ErrHandler::errInvalidArgument, kProc, "A tree needs at least three taxa.");
  const size_t g = PairIndex(n, 0);
  if (packed.size() < g)
    ErrHandler::Raise(ErrHandler::errSubscript, kProc, "The distance matrix is shorter than its taxa need.");
  std::vector<char> bMissing(g, 0);
  for (const int32_t k : lMissInd) {
    if (k < 0 || static_cast<size_t>(k) >= g)
      ErrHandler::Raise(ErrHandler::errSubscript, kProc, "A missing distance lies outside the matrix.");
    bMissing[static_cast<size_t>(k)] = 1;
  }
  std::vector<double> y(packed.begin(), packed.begin() + static_cast<std::ptrdiff_t>(g));
  for (size_t k = 0; k < g; ++k) {
    if (bMissing[k])
      y[k] = 0;
    else if (!std::isfinite(y[k]))
      ErrHandler::Raise(ErrHandler::errInvalidArgument, kProc, "A known distance is not a number.");
  }
  Fitter fit(n, y, bMissing);
  Result res;
  if (n <= lExhaustiveMax) {
    res = Exhaustive(n, fit);
  } else {
    res = Search(n, y, bMissing, fit);
  }
  // Back to the caller's list (FitFull answers in packed order).
  const std::vector<int32_t> &order = fit.MissList();
  std::vector<double> imp(lMissInd.size());
  std::vector<char> det(lMissInd.size());
  for (size_t q = 0; q < lMissInd.size(); ++q) {
    const auto at = std::lower_bound(order.begin(), order.end(), lMissInd[q]) - order.begin();
    imp[q] = res.Imputed[static_cast<size_t>(at)];
    det[q] = res.bDetermined[static_cast<size_t>(at)];
  }
  res.Imputed = std::move(imp);
  res.bDetermined = std::move(det);
  return res;
}

} // namespace LSQImpute
