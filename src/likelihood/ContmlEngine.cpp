#include "likelihood/ContmlEngine.h"
#include "likelihood/ContmlEngineInternal.h"

#include "trees/NHTreeRead.h"
#include "trees/NewickLabel.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <numeric>

namespace ContmlEngine {

namespace {

constexpr double kMinVar = 1e-12;
// Trees tried during a search get a quicker fit; the tree kept is fitted
// fully at the end.
constexpr int kTrialSweeps = 25;

struct Pruned {
  std::vector<double> x; // estimate at the node
  double e = 0;          // its variance (per unit of character variance)
  std::vector<double> lnL; // per character, the contrasts inside
};

// The estimate at node a from the part of the tree away from `from`.
Pruned Prune(const Tree &t, const Matrix &x, int a, int from) {
  Pruned p;
  const std::size_t nc = x.empty() ? 0 : x[0].size();
  p.lnL.assign(nc, 0.0);
  if (a < t.n) { // a species: its own values, known exactly
    p.x = x[a];
    return p;
  }
  bool first = true;
  for (std::size_t k = 0; k < t.adj[a].size(); ++k) {
    const int b = t.adj[a][k];
    if (b == from) continue;
    Pruned c = Prune(t, x, b, a);
    const double v2 = c.e + t.len[a][k];
    for (std::size_t i = 0; i < nc; ++i) p.lnL[i] += c.lnL[i];
    if (first) {
      p.x = std::move(c.x);
      p.e = v2;
      first = false;
      continue;
    }
    // the contrast of the two estimates, then their weighted mean
    const double v1 = p.e;
    const double V = std::max(v1 + v2, kMinVar);
    for (std::size_t i = 0; i < nc; ++i) {
      const double d = p.x[i] - c.x[i];
      p.lnL[i] += -0.5 * (std::log(V) + d * d / V);
      p.x[i] = v1 + v2 > 0 ? (p.x[i] * v2 + c.x[i] * v1) / (v1 + v2) : 0.5 * (p.x[i] + c.x[i]);
    }
    p.e = v1 * v2 / V;
  }
  return p;
}

int IndexOf(const std::vector<int> &v, int b) {
  return static_cast<int>(std::find(v.begin(), v.end(), b) - v.begin());
}

// Every edge once, as (a, b) with a < b.
std::vector<std::pair<int, int>> EdgeList(const Tree &t) {
  std::vector<std::pair<int, int>> e;
  for (int a = 0; a < static_cast<int>(t.adj.size()); ++a)
    for (int b : t.adj[a])
      if (a < b) e.emplace_back(a, b);
  return e;
}

} // namespace

int Tree::AddNode() {
  adj.emplace_back();
  len.emplace_back();
  return static_cast<int>(adj.size()) - 1;
}

void Tree::Link(int a, int b, double v) {
  adj[a].push_back(b);
  len[a].push_back(v);
  adj[b].push_back(a);
  len[b].push_back(v);
}

void Tree::Unlink(int a, int b) {
  int i = IndexOf(adj[a], b);
  adj[a].erase(adj[a].begin() + i);
  len[a].erase(len[a].begin() + i);
  i = IndexOf(adj[b], a);
  adj[b].erase(adj[b].begin() + i);
  len[b].erase(len[b].begin() + i);
}

double &Tree::Len(int a, int b) { return len[a][IndexOf(adj[a], b)]; }

int Tree::Edges() const {
  int s = 0;
  for (const auto &v : adj) s += static_cast<int>(v.size());
  return s / 2;
}

double LogLikAt(const Tree &t, const Matrix &x, std::vector<double> *lnLChar) {
  // Split the tree at the edge of species 0: two prunings and the contrast
  // across that edge.
  const int a = 0, b = t.adj[0][0];
  Pruned pa = Prune(t, x, a, b), pb = Prune(t, x, b, a);
  const double V = std::max(pa.e + pb.e + t.len[0][0], kMinVar);
  const std::size_t nc = x[0].size();
  std::vector<double> per(nc);
  double s = 0;
  for (std::size_t i = 0; i < nc; ++i) {
    const double d = pa.x[i] - pb.x[i];
    per[i] = pa.lnL[i] + pb.lnL[i] - 0.5 * (std::log(V) + d * d / V);
    s += per[i];
  }
  if (lnLChar) *lnLChar = std::move(per);
  return s;
}

namespace {

// An estimate and its variance, without the contrasts (for fitting).
struct Est {
  std::vector<double> x;
  double e = 0;
};

// The precision-weighted mean of estimates whose variances are given.
Est Combine(const std::vector<const std::vector<double> *> &xs, const std::vector<double> &vars, std::size_t nc) {
  Est r;
  r.x.assign(nc, 0.0);
  std::size_t nZero = 0;
  for (double v : vars)
    if (v <= 0) ++nZero;
  if (nZero > 0) { // known exactly: the mean of the exact ones
    for (std::size_t k = 0; k < xs.size(); ++k)
      if (vars[k] <= 0)
        for (std::size_t i = 0; i < nc; ++i) r.x[i] += (*xs[k])[i] / static_cast<double>(nZero);
    r.e = 0;
    return r;
  }
  double W = 0;
  for (std::size_t k = 0; k < xs.size(); ++k) {
    const double w = 1.0 / vars[k];
    W += w;
    for (std::size_t i = 0; i < nc; ++i) r.x[i] += w * (*xs[k])[i];
  }
  for (double &v : r.x) v /= W;
  r.e = 1.0 / W;
  return r;
}

struct Fitter {
  Tree &t;
  const Matrix &x;
  std::size_t nc;
  std::vector<int> parent;
  std::vector<std::vector<int>> kids;
  std::vector<Est> down;
  double maxMove = 0;

  double Len(int a, int b) { return t.Len(a, b); }

  void Build(int root) {
    parent.assign(t.adj.size(), -1);
    kids.assign(t.adj.size(), {});
    std::vector<int> st{root};
    std::vector<bool> seen(t.adj.size(), false);
    seen[root] = true;
    order.clear();
    while (!st.empty()) {
      int v = st.back();
      st.pop_back();
      order.push_back(v);
      for (int w : t.adj[v])
        if (!seen[w]) {
          seen[w] = true;
          parent[w] = v;
          kids[v].push_back(w);
          st.push_back(w);
        }
    }
    down.assign(t.adj.size(), Est());
    for (auto it = order.rbegin(); it != order.rend(); ++it) Down(*it);
  }
  std::vector<int> order;

  void Down(int v) {
    if (v < t.n && !(kids[v].size() > 0)) {
      down[v].x = x[v];
      down[v].e = 0;
      return;
    }
    std::vector<const std::vector<double> *> xs;
    std::vector<double> vars;
    for (int c : kids[v]) {
      xs.push_back(&down[c].x);
      vars.push_back(down[c].e + Len(v, c));
    }
    down[v] = Combine(xs, vars, nc);
  }

  // v's branch to its parent, with U the estimate from outside v's subtree
  // at the parent.
  void Visit(int v, const Est &U) {
    const int p = parent[v];
    double ss = 0;
    for (std::size_t i = 0; i < nc; ++i) ss += (down[v].x[i] - U.x[i]) * (down[v].x[i] - U.x[i]);
    const double L = std::max(ss / static_cast<double>(nc) - down[v].e - U.e, 0.0);
    double &a = t.Len(v, p);
    maxMove = std::max(maxMove, std::fabs(L - a));
    a = L;
    t.Len(p, v) = L;
    VisitKids(v, &U, L);
    Down(v);
  }

  void VisitKids(int v, const Est *U, double lenUp) {
    for (int c : kids[v]) {
      std::vector<const std::vector<double> *> xs;
      std::vector<double> vars;
      if (U) {
        xs.push_back(&U->x);
        vars.push_back(U->e + lenUp);
      }
      for (int s : kids[v])
        if (s != c) {
          xs.push_back(&down[s].x);
          vars.push_back(down[s].e + Len(v, s));
        }
      // a species at v itself (never the case for inner nodes)
      Est Uc = Combine(xs, vars, nc);
      Visit(c, Uc);
    }
  }
};

} // namespace

double FitLengthsAt(Tree &t, const Matrix &x, int iMaxSweeps) {
  Fitter f{t, x, x[0].size(), {}, {}, {}, 0, {}};
  const int root = t.adj[0][0];
  f.Build(root);
  for (int sweep = 0; sweep < iMaxSweeps; ++sweep) {
    f.maxMove = 0;
    f.VisitKids(root, nullptr, 0);
    f.Down(root);
    if (f.maxMove < 1e-10) break;
  }
  return LogLikAt(t, x, nullptr);
}

Matrix GeneFreqCoordinates(const Matrix &dFreq, const std::vector<std::int16_t> &iNumAllele,
                           std::vector<int> *iColLocus) {
  const std::size_t n = dFreq.size();
  Matrix y(n);
  if (iColLocus) iColLocus->clear();
  std::size_t col0 = 0;
  for (std::size_t k = 0; k < iNumAllele.size(); ++k) {
    const std::size_t a = iNumAllele[k] > 0 ? static_cast<std::size_t>(iNumAllele[k]) : 0;
    if (a == 0) continue;
    // square roots of the frequencies, and the centre of the locus
    std::vector<std::vector<double>> q(n, std::vector<double>(a, 0.0));
    std::vector<double> pbar(a, 0.0);
    for (std::size_t i = 0; i < n; ++i)
      for (std::size_t j = 0; j < a; ++j) {
        const double v = col0 + j < dFreq[i].size() ? std::max(dFreq[i][col0 + j], 0.0) : 0.0;
        const double p = v <= 1e-6 ? v : v * v;
        q[i][j] = std::sqrt(p);
        pbar[j] += p / static_cast<double>(n);
      }
    std::vector<double> c(a);
    for (std::size_t j = 0; j < a; ++j) c[j] = std::sqrt(pbar[j]);
    // An orthonormal basis of the plane at right angles to the centre:
    // Gram-Schmidt on the centre followed by the unit vectors.
    std::vector<std::vector<double>> basis;
    {
      std::vector<std::vector<double>> done;
      auto add = [&](std::vector<double> w) {
        for (const auto &u : done) {
          double dot = 0;
          for (std::size_t j = 0; j < a; ++j) dot += w[j] * u[j];
          for (std::size_t j = 0; j < a; ++j) w[j] -= dot * u[j];
        }
        double nr = 0;
        for (double v : w) nr += v * v;
        nr = std::sqrt(nr);
        if (nr < 1e-9) return false;
        for (double &v : w) v /= nr;
        done.push_back(std::move(w));
        return true;
      };
      add(c); // fails only for a locus without any frequency
      for (std::size_t j = 0; j < a && done.size() < a; ++j) {
        std::vector<double> e(a, 0.0);
        e[j] = 1.0;
        if (add(std::move(e))) basis.push_back(done.back());
      }
      if (basis.size() > a - 1) basis.resize(a - 1);
    }
    for (std::size_t i = 0; i < n; ++i) {
      double qc = 0;
      for (std::size_t j = 0; j < a; ++j) qc += q[i][j] * c[j];
      // The line from -c through q meets the plane {z : z.c = 1} at
      // t q + (t - 1) c with t = 2 / (1 + q.c); z is that point less c.
      const double t = 1.0 + qc > 1e-12 ? 2.0 / (1.0 + qc) : 0.0;
      std::vector<double> z(a);
      for (std::size_t j = 0; j < a; ++j) z[j] = t * q[i][j] + (t - 2.0) * c[j];
      for (const auto &b : basis) {
        double v = 0;
        for (std::size_t j = 0; j < a; ++j) v += z[j] * b[j];
        y[i].push_back(v);
      }
    }
    if (iColLocus)
      for (std::size_t r = 0; r < basis.size(); ++r) iColLocus->push_back(static_cast<int>(k));
    col0 += a;
  }
  return y;
}

double DataScale(const Matrix &x) {
  const std::size_t n = x.size(), nc = x.empty() ? 0 : x[0].size();
  double ss = 0;
  std::size_t pairs = 0;
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = i + 1; j < n; ++j, ++pairs)
      for (std::size_t c = 0; c < nc; ++c) ss += (x[i][c] - x[j][c]) * (x[i][c] - x[j][c]);
  return pairs > 0 && nc > 0 ? ss / static_cast<double>(pairs * nc) / 4.0 : 0.0;
}

double FitLengthsBestAt(Tree &t, const Matrix &x) {
  const Tree start = t;
  double L = FitLengthsAt(t, x, 200);
  const double v0 = DataScale(x);
  if (!(v0 > 0)) return L;
  // which start reaches which optimum depends on the data: equal lengths
  // over three orders of magnitude
  for (double f : {0.1, 1.0, 10.0, 100.0}) {
    Tree other = start;
    for (auto &row : other.len)
      for (double &v : row) v = f * v0;
    const double L2 = FitLengthsAt(other, x, 200);
    if (L2 > L + 1e-9) {
      t = std::move(other);
      L = L2;
    }
  }
  return L;
}

bool ParseTree(const std::string &sNewick, const std::vector<std::string> &sNames, Tree &t, std::string &sError) {
  Tree r;
  r.n = static_cast<std::int32_t>(sNames.size());
  r.adj.assign(static_cast<std::size_t>(r.n), {});
  r.len.assign(static_cast<std::size_t>(r.n), {});
  std::vector<bool> seen(static_cast<std::size_t>(r.n), false);
  // Blanks and comments ([&rate=1] after a length, wherever they stand) go
  // except inside quoted names; the tree's characters are read from the
  // mask, so a quoted name may hold any of them.
  const std::string s = NewickLabel::RemoveBlanks(NHTreeRead::StripComments(sNewick, false));
  const std::string m = NewickLabel::Mask(s);
  std::size_t i = 0;
  auto norm = [](std::string v) {
    for (char &c : v)
      if (c == ' ') c = '_';
    return v;
  };
  // Returns the node made for the subtree at i, and its length.
  std::function<int(double &)> sub = [&](double &v) -> int {
    int node;
    if (i < s.size() && s[i] == '(') {
      ++i;
      node = r.AddNode();
      for (;;) {
        double cv = 0;
        int c = sub(cv);
        if (c < 0) return -1;
        r.Link(node, c, cv);
        if (i < s.size() && s[i] == ',') {
          ++i;
          continue;
        }
        if (i < s.size() && s[i] == ')') {
          ++i;
          break;
        }
        sError = "The tree text is not complete.";
        return -1;
      }
      while (i < s.size() && m[i] != ':' && m[i] != ',' && m[i] != ')' && m[i] != ';') ++i; // inner label
    } else {
      std::size_t j = i;
      while (j < s.size() && m[j] != ':' && m[j] != ',' && m[j] != ')' && m[j] != ';' && m[j] != '(') ++j;
      const std::string lab = NewickLabel::Unquote(s.substr(i, j - i));
      i = j;
      node = -1;
      for (int k = 0; k < r.n; ++k)
        if (norm(sNames[k]) == norm(lab)) node = k;
      if (node < 0) {
        sError = "The tree has a species that the data do not have: " + lab;
        return -1;
      }
      if (seen[node]) {
        sError = "A species appears twice in the tree: " + lab;
        return -1;
      }
      seen[node] = true;
    }
    v = 0.0;
    if (i < s.size() && s[i] == ':') {
      ++i;
      std::size_t used = 0;
      try {
        v = std::stod(s.substr(i), &used);
      } catch (...) {
        sError = "A branch length is not a number.";
        return -1;
      }
      i += used;
      if (!(v >= 0)) v = 0;
    }
    return node;
  };
  // "D:1.5x", "D:inf" told with the tip, a comment that never closes or a
  // tree nested too deeply with its place.
  if (!NHTreeRead::CheckBranchLengths(sNewick, sError)) return false;
  if (s.empty() || s[0] != '(') {
    sError = "The text is not a tree.";
    return false;
  }
  double v = 0;
  int root = sub(v);
  if (root < 0) return false;
  for (int k = 0; k < r.n; ++k)
    if (!seen[k]) {
      sError = "The tree lacks the species " + sNames[k] + ".";
      return false;
    }
  // A root of two branches is no node of an unrooted tree: join them.
  if (r.adj[root].size() == 2) {
    const int a = r.adj[root][0], b = r.adj[root][1];
    const double va = r.len[root][0], vb = r.len[root][1];
    r.Unlink(root, a);
    r.Unlink(root, b);
    r.Link(a, b, va + vb);
  }
  // Inner nodes of one neighbour (and chains) are removed likewise.
  for (int k = r.n; k < static_cast<int>(r.adj.size()); ++k)
    if (r.adj[k].size() == 2) {
      const int a = r.adj[k][0], b = r.adj[k][1];
      const double va = r.len[k][0], vb = r.len[k][1];
      r.Unlink(k, a);
      r.Unlink(k, b);
      r.Link(a, b, va + vb);
    }
  // Compact: drop inner nodes left without neighbours.
  std::vector<int> map(r.adj.size(), -1);
  Tree c;
  c.n = r.n;
  for (int k = 0; k < static_cast<int>(r.adj.size()); ++k)
    if (k < r.n || !r.adj[k].empty()) map[k] = c.AddNode();
  for (int k = 0; k < static_cast<int>(r.adj.size()); ++k)
    for (std::size_t q = 0; q < r.adj[k].size(); ++q)
      if (k < r.adj[k][q]) c.Link(map[k], map[r.adj[k][q]], r.len[k][q]);
  if (c.n < 2 || c.adj[0].size() != 1) {
    sError = "The tree needs at least three species, each on a tip.";
    return false;
  }
  t = std::move(c);
  return true;
}

std::string WriteTree(const Tree &t, const std::vector<std::string> &sNames, int iRoot) {
  // Lengths as every computed tree is written: characters on a small scale
  // give lengths far below 8 decimals, which keep their digits.
  std::vector<double> lengths;
  for (const auto &row : t.len)
    lengths.insert(lengths.end(), row.begin(), row.end());
  const NHTreeRead::NumberStyle style = NHTreeRead::LengthStyleOf(lengths, 8);
  const auto len = [&](double v) { return ":" + NHTreeRead::NumberText(v, style); };
  std::function<std::string(int, int)> w = [&](int a, int from) -> std::string {
    if (a < t.n && from >= 0) return NewickLabel::Quote(sNames[a]);
    std::string s = "(";
    bool first = true;
    for (std::size_t k = 0; k < t.adj[a].size(); ++k) {
      const int b = t.adj[a][k];
      if (b == from) continue;
      if (!first) s += ",";
      first = false;
      s += w(b, a) + len(t.len[a][k]);
    }
    return s + ")";
  };
  if (iRoot < 0 || iRoot >= t.n || t.adj[iRoot].empty()) iRoot = 0;
  const int root = t.adj[iRoot][0];
  // the outgroup first
  std::string s = "(" + NewickLabel::Quote(sNames[iRoot]) + len(t.len[iRoot][0]);
  for (std::size_t k = 0; k < t.adj[root].size(); ++k) {
    const int b = t.adj[root][k];
    if (b == iRoot) continue;
    s += "," + w(b, root) + len(t.len[root][k]);
  }
  return s + ");";
}

double SearchAt(const Matrix &x, const SearchOptions &o, Tree &best) {
  const int n = static_cast<int>(x.size());
  std::vector<int> order = o.order;
  if (order.empty()) {
    order.resize(static_cast<std::size_t>(n));
    std::iota(order.begin(), order.end(), 0);
  }
  Tree t;
  t.n = n;
  t.adj.assign(static_cast<std::size_t>(n), {});
  t.len.assign(static_cast<std::size_t>(n), {});
  const int c = t.AddNode();
  for (int k = 0; k < 3 && k < n; ++k) t.Link(c, order[k], 0.1);
  // Species not yet added have no neighbours; the likelihood is taken on
  // the species in the tree only.
  auto lnl = [&](Tree &tr, int added) {
    // species not yet added are left out: a copy of the tree holds the
    // members only
    std::vector<int> in(order.begin(), order.begin() + added);
    Tree copy;
    std::vector<int> map(tr.adj.size(), -1);
    copy.n = added;
    for (int k = 0; k < added; ++k) map[in[k]] = copy.AddNode();
    for (int k = n; k < static_cast<int>(tr.adj.size()); ++k)
      if (!tr.adj[k].empty()) map[k] = copy.AddNode();
    for (int a = 0; a < static_cast<int>(tr.adj.size()); ++a)
      for (std::size_t q = 0; q < tr.adj[a].size(); ++q)
        if (a < tr.adj[a][q]) copy.Link(map[a], map[tr.adj[a][q]], tr.len[a][q]);
    Matrix xs;
    for (int k = 0; k < added; ++k) xs.push_back(x[in[k]]);
    const double L = FitLengthsAt(copy, xs, kTrialSweeps);
    // lengths back
    for (int a = 0; a < static_cast<int>(tr.adj.size()); ++a)
      for (std::size_t q = 0; q < tr.adj[a].size(); ++q) tr.len[a][q] = copy.Len(map[a], map[tr.adj[a][q]]);
    return L;
  };
  double L = lnl(t, std::min(3, n));
  for (int k = 3; k < n; ++k) {
    const int s = order[k];
    double bestL = -std::numeric_limits<double>::infinity();
    Tree bestT;
    for (auto [a, b] : EdgeList(t)) {
      Tree tr = t;
      const double v = tr.Len(a, b);
      tr.Unlink(a, b);
      const int m = tr.AddNode();
      tr.Link(a, m, v / 2);
      tr.Link(m, b, v / 2);
      tr.Link(m, s, 0.1);
      const double Lt = lnl(tr, k + 1);
      if (Lt > bestL) {
        bestL = Lt;
        bestT = std::move(tr);
      }
    }
    t = std::move(bestT);
    L = bestL;
  }
  // Rearrangements: swap subtrees across every inner edge (and, with
  // bGlobal, move every subtree to every other edge) while that helps.
  for (int round = 0; round < 50; ++round) {
    bool improved = false;
    for (auto [a, b] : EdgeList(t)) {
      if (a < n || b < n) continue;
      for (int sa : std::vector<int>(t.adj[a]))
        for (int sb : std::vector<int>(t.adj[b])) {
          if (sa == b || sb == a) continue;
          Tree tr = t;
          const double va = tr.Len(a, sa), vb = tr.Len(b, sb);
          tr.Unlink(a, sa);
          tr.Unlink(b, sb);
          tr.Link(a, sb, vb);
          tr.Link(b, sa, va);
          const double Lt = FitLengthsAt(tr, x, kTrialSweeps);
          if (Lt > L + 1e-8) {
            t = std::move(tr);
            L = Lt;
            improved = true;
            goto next_round;
          }
        }
    }
    if (o.bGlobal) {
      // subtree pruning and regrafting
      for (int a = 0; a < static_cast<int>(t.adj.size()) && !improved; ++a)
        for (int p : std::vector<int>(t.adj[a])) {
          if (p < n) continue; // the subtree at a hangs from inner node p
          Tree base = t;
          const double va = base.Len(a, p);
          base.Unlink(a, p);
          // p now has two neighbours: join them
          const int q1 = base.adj[p][0], q2 = base.adj[p][1];
          const double v1 = base.len[p][0], v2 = base.len[p][1];
          base.Unlink(p, q1);
          base.Unlink(p, q2);
          base.Link(q1, q2, v1 + v2);
          // the edges of the rest, reached from q1 without crossing a
          for (auto [u, w] : EdgeList(base)) {
            if ((u == q1 && w == q2) || (u == q2 && w == q1)) continue;
            // skip edges inside the moved subtree: it is cut off at a, so
            // test reachability from q1
            std::vector<bool> seen(base.adj.size(), false);
            std::vector<int> st{q1};
            seen[q1] = true;
            while (!st.empty()) {
              int z = st.back();
              st.pop_back();
              for (int y : base.adj[z])
                if (!seen[y]) {
                  seen[y] = true;
                  st.push_back(y);
                }
            }
            if (!seen[u] || !seen[w]) continue;
            Tree tr = base;
            const double v = tr.Len(u, w);
            tr.Unlink(u, w);
            tr.Link(u, p, v / 2);
            tr.Link(p, w, v / 2);
            tr.Link(p, a, va);
            const double Lt = FitLengthsAt(tr, x, kTrialSweeps);
            if (Lt > L + 1e-8) {
              t = std::move(tr);
              L = Lt;
              improved = true;
              break;
            }
          }
          if (improved) break;
        }
    }
  next_round:
    if (!improved) break;
  }
  L = FitLengthsBestAt(t, x);
  best = std::move(t);
  return L;
}

} // namespace ContmlEngine
