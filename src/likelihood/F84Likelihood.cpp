#include "likelihood/F84Likelihood.h"

#include "numeric/Minimise.h"
#include "platform/Progress.h"
#include "trees/NHTreeRead.h"
#include "util/ErrHandler.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <functional>
#include <limits>
#include <map>
#include <unordered_map>

namespace F84Lik {

namespace {

constexpr double kScaleLimit = 0x1p-256;
constexpr double kScaleFactor = 0x1p256;
const double kLnScale = 256.0 * std::log(2.0);

[[noreturn]] void Bad(const std::string &sWhat) { ErrHandler::Raise(ErrHandler::errInvalidArgument, "F84Lik", sWhat); }

// What one branch needs of the model: pi, group sums and the two rates
// in DNAML's parameterisation (xi within purines or pyrimidines, xv
// general, xi + xv = 1, time scaled so that 1 = one substitution per site).
struct Consts {
  double pi[4];
  double piR, piY;
  double xv;   // general rate
  double fc;   // expected substitutions per unit time
  std::vector<double> rate, rw;
  int nc;
};

Consts MakeConsts(const Model &m) {
  Consts k{};
  double s = 0;
  for (int i = 0; i < 4; ++i) {
    if (!(m.freq[i] > 0))
      Bad("Every base frequency must be above 0.");
    s += m.freq[i];
  }
  for (int i = 0; i < 4; ++i)
    k.pi[i] = m.freq[i] / s;
  k.piR = k.pi[0] + k.pi[2];
  k.piY = k.pi[1] + k.pi[3];
  const double aa = m.dTTR * k.piR * k.piY - k.pi[0] * k.pi[2] - k.pi[1] * k.pi[3];
  const double bb = k.pi[0] * k.pi[2] / k.piR + k.pi[1] * k.pi[3] / k.piY;
  if (!(aa > 0))
    Bad(fmt::format("The transition/transversion ratio {} is too small for these base frequencies.", m.dTTR));
  const double xi = aa / (aa + bb);
  k.xv = 1.0 - xi;
  k.fc = xi * (2 * k.pi[0] * k.pi[2] / k.piR + 2 * k.pi[1] * k.pi[3] / k.piY) +
         k.xv * (1.0 - k.pi[0] * k.pi[0] - k.pi[1] * k.pi[1] - k.pi[2] * k.pi[2] - k.pi[3] * k.pi[3]);
  k.rate = m.rates;
  k.rw = m.rateWeights;
  if (k.rate.empty() || k.rate.size() != k.rw.size())
    Bad("The rate categories and their weights do not match.");
  double sw = 0;
  for (double w : k.rw)
    sw += w;
  if (!(sw > 0))
    Bad("The rate category weights must sum above 0.");
  for (double &w : k.rw)
    w /= sw;
  k.nc = static_cast<int>(k.rate.size());
  return k;
}

// fastDNAml's shortest branch: a probability of no change of at most
// 1 - 1e-6 in the model's own time scale.
double FastDnamlFloor(const Consts &k) { return -k.fc * std::log1p(-1e-6); }

// Message of a partial vector d through a branch: out[i] = sum_j P_ij d[j].
inline void Message(const Consts &k, double e1, double e2, const double *d, double *out) {
  const double sA = k.pi[0] * d[0], sC = k.pi[1] * d[1], sG = k.pi[2] * d[2], sT = k.pi[3] * d[3];
  const double sR = (sA + sG) / k.piR, sY = (sC + sT) / k.piY, sAll = sA + sC + sG + sT;
  const double b = e2 - e1, c = (1.0 - e2) * sAll;
  out[0] = e1 * d[0] + b * sR + c;
  out[1] = e1 * d[1] + b * sY + c;
  out[2] = e1 * d[2] + b * sR + c;
  out[3] = e1 * d[3] + b * sY + c;
}

struct BranchExp {
  std::vector<double> e1, e2;
};

BranchExp Exps(const Consts &k, double v) {
  BranchExp b;
  b.e1.resize(k.nc);
  b.e2.resize(k.nc);
  for (int c = 0; c < k.nc; ++c) {
    const double t = v * k.rate[c] / k.fc;
    b.e1[c] = std::exp(-t);
    b.e2[c] = std::exp(-k.xv * t);
  }
  return b;
}

// The working state of one likelihood computation.
struct Engine {
  const Tree &t;
  const Consts &k;
  const SitePatterns &pat;
  int np, nc, stride; // stride = nc * 4 per pattern
  std::vector<std::vector<double>> D; // partials of internal nodes
  std::vector<std::vector<int32_t>> sc;

  Engine(const Tree &tr, const Consts &kk, const SitePatterns &p)
      : t(tr), k(kk), pat(p), np(p.NumPatterns()), nc(kk.nc), stride(kk.nc * 4) {}

  bool IsTip(int32_t v) const { return v < t.nTips; }

  // Multiplies acc (np * stride) by the message of child v.
  void MulChild(int32_t v, double *acc, int32_t *accSc) {
    const BranchExp b = Exps(k, t.len[v]);
    if (IsTip(v)) {
      // messages of the 16 base sets, per category
      std::vector<double> tab(16 * stride);
      for (int m = 0; m < 16; ++m)
        for (int c = 0; c < nc; ++c) {
          double d[4];
          for (int i = 0; i < 4; ++i)
            d[i] = (m >> i) & 1 ? 1.0 : 0.0;
          Message(k, b.e1[c], b.e2[c], d, &tab[m * stride + c * 4]);
        }
      const auto &mk = pat.mask[v];
      for (int p = 0; p < np; ++p) {
        const double *src = &tab[mk[p] * stride];
        double *a = acc + static_cast<size_t>(p) * stride;
        for (int q = 0; q < stride; ++q)
          a[q] *= src[q];
      }
      return;
    }
    const double *dv = D[v].data();
    const int32_t *sv = sc[v].data();
    double out[4];
    for (int p = 0; p < np; ++p) {
      double *a = acc + static_cast<size_t>(p) * stride;
      const double *d = dv + static_cast<size_t>(p) * stride;
      for (int c = 0; c < nc; ++c) {
        Message(k, b.e1[c], b.e2[c], d + c * 4, out);
        a[c * 4] *= out[0];
        a[c * 4 + 1] *= out[1];
        a[c * 4 + 2] *= out[2];
        a[c * 4 + 3] *= out[3];
      }
      accSc[p] += sv[p];
    }
  }

  void Rescale(double *acc, int32_t *accSc) {
    for (int p = 0; p < np; ++p) {
      double *a = acc + static_cast<size_t>(p) * stride;
      double mx = 0;
      for (int q = 0; q < stride; ++q)
        mx = std::max(mx, a[q]);
      while (mx < kScaleLimit && mx > 0) {
        for (int q = 0; q < stride; ++q)
          a[q] *= kScaleFactor;
        mx *= kScaleFactor;
        ++accSc[p];
      }
    }
  }

  // Partials of internal node u from its children (stored in D[u]).
  void ComputeNode(int32_t u) {
    auto &d = D[u];
    d.assign(static_cast<size_t>(np) * stride, 1.0);
    sc[u].assign(np, 0);
    for (int32_t ch : t.children[u])
      MulChild(ch, d.data(), sc[u].data());
    Rescale(d.data(), sc[u].data());
  }

  double RootLnL(std::vector<double> *pPatLnL) {
    const auto &d = D[t.root];
    double total = 0;
    if (pPatLnL)
      pPatLnL->assign(np, 0.0);
    for (int p = 0; p < np; ++p) {
      double L = 0;
      for (int c = 0; c < nc; ++c) {
        const double *x = &d[static_cast<size_t>(p) * stride + c * 4];
        L += k.rw[c] * (k.pi[0] * x[0] + k.pi[1] * x[1] + k.pi[2] * x[2] + k.pi[3] * x[3]);
      }
      const double l = std::log(L) - sc[t.root][p] * kLnScale;
      if (pPatLnL)
        (*pPatLnL)[p] = l;
      total += pat.weight[p] * l;
    }
    return total;
  }
};

std::vector<int32_t> PostOrder(const Tree &t) {
  std::vector<int32_t> order, stack{t.root};
  while (!stack.empty()) {
    const int32_t v = stack.back();
    stack.pop_back();
    order.push_back(v);
    for (int32_t c : t.children[v])
      stack.push_back(c);
  }
  std::reverse(order.begin(), order.end());
  return order;
}

void CheckFit(const Tree &t, const SitePatterns &pat) {
  if (t.nTips != pat.nTaxa || t.root < 0)
    Bad(fmt::format("The tree has {} tips but the data have {} sequences.", t.nTips, pat.nTaxa));
}

} // namespace

std::uint8_t BaseMask(char c) {
  switch (c) {
  case 'A': case 'a': return 1;
  case 'C': case 'c': return 2;
  case 'G': case 'g': return 4;
  case 'T': case 't': case 'U': case 'u': return 8;
  case 'R': case 'r': return 1 | 4;
  case 'Y': case 'y': return 2 | 8;
  case 'M': case 'm': return 1 | 2;
  case 'K': case 'k': return 4 | 8;
  case 'S': case 's': return 2 | 4;
  case 'W': case 'w': return 1 | 8;
  case 'H': case 'h': return 1 | 2 | 8;
  case 'B': case 'b': return 2 | 4 | 8;
  case 'V': case 'v': return 1 | 2 | 4;
  case 'D': case 'd': return 1 | 4 | 8;
  default: return 15;
  }
}

SitePatterns CompressPatterns(const std::vector<std::string> &seqs) {
  SitePatterns p;
  p.nTaxa = static_cast<int32_t>(seqs.size());
  if (seqs.empty())
    return p;
  const size_t L = seqs[0].size();
  for (const auto &s : seqs)
    if (s.size() != L)
      Bad("The sequences are not of one length.");
  p.nSites = static_cast<int32_t>(L);
  p.mask.assign(seqs.size(), {});
  p.sitePattern.resize(L);
  std::unordered_map<std::string, int32_t> seen;
  std::string col(seqs.size(), '\0');
  for (size_t j = 0; j < L; ++j) {
    for (size_t i = 0; i < seqs.size(); ++i)
      col[i] = static_cast<char>(BaseMask(seqs[i][j]));
    auto [it, fresh] = seen.emplace(col, static_cast<int32_t>(p.weight.size()));
    if (fresh) {
      p.weight.push_back(0);
      for (size_t i = 0; i < seqs.size(); ++i)
        p.mask[i].push_back(static_cast<std::uint8_t>(col[i]));
    }
    ++p.weight[it->second];
    p.sitePattern[j] = it->second;
  }
  return p;
}

std::array<double, 4> EmpiricalFreqs(const SitePatterns &pat) {
  std::array<double, 4> f{0.25, 0.25, 0.25, 0.25};
  for (int it = 0; it < 8; ++it) {
    std::array<double, 4> s{0, 0, 0, 0};
    double tot = 0;
    for (int32_t i = 0; i < pat.nTaxa; ++i)
      for (int32_t p = 0; p < pat.NumPatterns(); ++p) {
        const auto m = pat.mask[i][p];
        double den = 0;
        for (int b = 0; b < 4; ++b)
          if ((m >> b) & 1)
            den += f[b];
        for (int b = 0; b < 4; ++b)
          if ((m >> b) & 1)
            s[b] += pat.weight[p] * f[b] / den;
        tot += pat.weight[p];
      }
    if (!(tot > 0))
      break;
    for (int b = 0; b < 4; ++b)
      f[b] = s[b] / tot;
  }
  return f;
}

std::vector<double> DiscreteGammaRates(double dAlpha, int32_t nCat) {
  // Mean rate of each of nCat equal-probability classes of a gamma with
  // shape and rate alpha: boundaries from the quantiles, means from the
  // incomplete gamma of shape alpha + 1 (found by bisection on the
  // regularised incomplete gamma).
  if (nCat < 1 || !(dAlpha > 0))
    Bad("A gamma distribution needs a positive shape and at least one category.");
  if (nCat == 1)
    return {1.0};
  auto P = [](double a, double x) { // regularised lower incomplete gamma
    if (x <= 0)
      return 0.0;
    if (x < a + 1) {
      double sum = 1.0 / a, term = sum;
      for (int n = 1; n < 1000; ++n) {
        term *= x / (a + n);
        sum += term;
        if (term < sum * 1e-16)
          break;
      }
      return sum * std::exp(-x + a * std::log(x) - std::lgamma(a));
    }
    double b = x + 1 - a, c = 1e300, d = 1 / b, h = d; // continued fraction
    for (int i = 1; i < 1000; ++i) {
      const double an = -i * (i - a);
      b += 2;
      d = an * d + b;
      if (std::fabs(d) < 1e-300)
        d = 1e-300;
      c = b + an / c;
      if (std::fabs(c) < 1e-300)
        c = 1e-300;
      d = 1 / d;
      const double del = d * c;
      h *= del;
      if (std::fabs(del - 1) < 1e-16)
        break;
    }
    return 1.0 - std::exp(-x + a * std::log(x) - std::lgamma(a)) * h;
  };
  auto quantile = [&](double q) {
    double lo = 0, hi = 1;
    while (P(dAlpha, hi * dAlpha) < q)
      hi *= 2;
    for (int i = 0; i < 200; ++i) {
      const double mid = 0.5 * (lo + hi);
      (P(dAlpha, mid * dAlpha) < q ? lo : hi) = mid;
    }
    return 0.5 * (lo + hi);
  };
  std::vector<double> cut(nCat + 1, 0.0);
  for (int i = 1; i < nCat; ++i)
    cut[i] = quantile(static_cast<double>(i) / nCat);
  std::vector<double> r(nCat);
  double prev = 0;
  for (int i = 0; i < nCat; ++i) {
    const double up = i + 1 < nCat ? P(dAlpha + 1, cut[i + 1] * dAlpha) : 1.0;
    r[i] = (up - prev) * nCat;
    prev = up;
  }
  return r;
}

// ---- Newick ----------------------------------------------------------------------

namespace {

struct RawNode {
  std::string name;
  double len = -1;
  std::vector<int> kids;
};

struct NewickReader {
  const std::string &s;
  size_t i = 0;
  std::vector<RawNode> nodes;

  void Skip() {
    while (i < s.size()) {
      if (std::isspace(static_cast<unsigned char>(s[i])))
        ++i;
      else if (s[i] == '[') {
        const size_t e = s.find(']', i);
        if (e == std::string::npos)
          Bad("A comment in the tree is not closed by \"]\".");
        i = e + 1;
      } else
        break;
    }
  }
  std::string Label() {
    Skip();
    std::string out;
    if (i < s.size() && s[i] == '\'') {
      ++i;
      while (i < s.size()) {
        if (s[i] == '\'') {
          if (i + 1 < s.size() && s[i + 1] == '\'') {
            out += '\'';
            i += 2;
            continue;
          }
          ++i;
          return out;
        }
        out += s[i++];
      }
      Bad("A quoted name in the tree is not closed.");
    }
    while (i < s.size() && std::string_view("(),:;[").find(s[i]) == std::string_view::npos &&
           !std::isspace(static_cast<unsigned char>(s[i])))
      out += s[i++];
    return out;
  }
  double Length() {
    Skip();
    if (i < s.size() && s[i] == ':') {
      ++i;
      Skip();
      size_t used = 0;
      double v = 0;
      try {
        v = std::stod(s.substr(i, 40), &used);
      } catch (...) {
        used = 0;
      }
      if (used == 0)
        Bad("A branch length in the tree is not a number.");
      i += used;
      return v;
    }
    return -1;
  }
  int Node(int depth) {
    // Each group is a call: trees are read as deep as every reader takes
    // them, far inside the stack of any thread.
    if (depth > NHTreeRead::kMaxTreeDepth)
      Bad("The groups of the tree are nested more than " + std::to_string(NHTreeRead::kMaxTreeDepth) +
          " levels deep: a tree so deep cannot be read.");
    Skip();
    const int me = static_cast<int>(nodes.size());
    nodes.emplace_back();
    if (i < s.size() && s[i] == '(') {
      ++i;
      for (;;) {
        const int kid = Node(depth + 1);
        nodes[me].kids.push_back(kid);
        Skip();
        if (i < s.size() && s[i] == ',') {
          ++i;
          continue;
        }
        if (i < s.size() && s[i] == ')') {
          ++i;
          break;
        }
        Bad("The tree text is not complete: \")\" or \",\" expected.");
      }
      Label(); // internal label, ignored
    } else {
      nodes[me].name = Label();
      if (nodes[me].name.empty())
        Bad("The tree has a tip without a name.");
    }
    nodes[me].len = Length();
    return me;
  }
};

} // namespace

Tree ParseNewick(const std::string &sTree, const std::vector<std::string> &names, double dDefaultLen,
                 bool bNeedLengths) {
  // What no reader takes (a comment that never closes, a "]" that closes
  // none, groups nested too deeply, a length that is no number) is told as
  // every reader tells it.
  if (std::string why; !NHTreeRead::CheckBranchLengths(sTree, why))
    Bad(why);
  NewickReader r{sTree, 0, {}};
  r.Skip();
  if (r.i >= sTree.size() || sTree[r.i] != '(')
    Bad("The tree does not begin with \"(\".");
  const int rootRaw = r.Node(0);
  r.Skip();
  if (r.i >= sTree.size() || sTree[r.i] != ';')
    Bad("The tree does not end with \";\".");
  const int32_t n = static_cast<int32_t>(names.size());
  std::unordered_map<std::string, int32_t> index;
  for (int32_t k = 0; k < n; ++k)
    index.emplace(names[k], k);
  // Count tips and check names.
  std::vector<int32_t> tipOf(r.nodes.size(), -1);
  std::vector<char> used(n, 0);
  int32_t nTipsFound = 0;
  for (size_t v = 0; v < r.nodes.size(); ++v) {
    if (!r.nodes[v].kids.empty())
      continue;
    ++nTipsFound;
    auto it = index.find(r.nodes[v].name);
    if (it == index.end())
      Bad(fmt::format("The tree names \"{}\", which is not one of the sequences.", r.nodes[v].name));
    if (used[it->second])
      Bad(fmt::format("The tree names \"{}\" more than once.", r.nodes[v].name));
    used[it->second] = 1;
    tipOf[v] = it->second;
  }
  if (nTipsFound != n)
    Bad(fmt::format("The tree has {} OTUs, but there are {} sequences.", nTipsFound, n));
  if (n < 3)
    Bad("A tree needs at least three sequences.");
  for (size_t v = 0; v < r.nodes.size(); ++v) {
    if (static_cast<int>(v) == rootRaw)
      continue;
    if (r.nodes[v].len < 0) {
      if (bNeedLengths)
        Bad("A branch of the tree has no length.");
      r.nodes[v].len = dDefaultLen;
    }
  }
  // Build: tips 0..n-1, internal nodes after them.
  Tree t;
  t.nTips = n;
  std::vector<int32_t> id(r.nodes.size(), -1);
  int32_t next = n;
  for (size_t v = 0; v < r.nodes.size(); ++v)
    id[v] = tipOf[v] >= 0 ? tipOf[v] : next++;
  t.parent.assign(next, -1);
  t.len.assign(next, 0.0);
  t.children.assign(next, {});
  for (size_t v = 0; v < r.nodes.size(); ++v)
    for (int kid : r.nodes[v].kids) {
      t.parent[id[kid]] = id[v];
      t.len[id[kid]] = std::max(0.0, r.nodes[kid].len);
      t.children[id[v]].push_back(id[kid]);
    }
  t.root = id[rootRaw];
  // Collapse internal nodes with one child.
  for (int32_t v = n; v < next; ++v) {
    if (t.children[v].size() != 1 || v == t.root)
      continue;
    const int32_t c = t.children[v][0], u = t.parent[v];
    t.len[c] += t.len[v];
    t.parent[c] = u;
    std::replace(t.children[u].begin(), t.children[u].end(), v, c);
    t.children[v].clear();
  }
  while (t.children[t.root].size() == 1) {
    const int32_t c = t.children[t.root][0];
    t.children[t.root].clear();
    t.parent[c] = -1;
    t.root = c;
  }
  // A two-way root: the two branches become one.
  if (t.children[t.root].size() == 2) {
    int32_t a = t.children[t.root][0], b = t.children[t.root][1];
    if (a < n)
      std::swap(a, b);
    if (a < n)
      Bad("A tree needs at least three sequences.");
    t.len[b] += t.len[a];
    t.parent[b] = a;
    t.children[a].push_back(b);
    t.children[t.root].clear();
    t.parent[a] = -1;
    t.len[a] = 0;
    t.root = a;
  }
  // Renumber the surviving internal nodes.
  std::vector<int32_t> keep;
  std::vector<int32_t> newId(next, -1);
  for (int32_t v = 0; v < n; ++v)
    newId[v] = v;
  int32_t m = n;
  for (int32_t v = n; v < next; ++v)
    if (!t.children[v].empty())
      newId[v] = m++;
  Tree o;
  o.nTips = n;
  o.parent.assign(m, -1);
  o.len.assign(m, 0.0);
  o.children.assign(m, {});
  for (int32_t v = 0; v < next; ++v) {
    if (newId[v] < 0)
      continue;
    o.len[newId[v]] = t.len[v];
    o.parent[newId[v]] = t.parent[v] >= 0 ? newId[t.parent[v]] : -1;
    for (int32_t c : t.children[v])
      o.children[newId[v]].push_back(newId[c]);
  }
  o.root = newId[t.root];
  o.parent[o.root] = -1;
  return o;
}

std::string WriteNewick(const Tree &t, const std::vector<std::string> &names, int iDec) {
  std::string out;
  std::function<void(int32_t)> rec = [&](int32_t v) {
    if (v < t.nTips)
      out += names.at(v);
    else {
      out += '(';
      for (size_t k = 0; k < t.children[v].size(); ++k) {
        if (k)
          out += ',';
        rec(t.children[v][k]);
      }
      out += ')';
    }
    if (v != t.root)
      out += fmt::format(":{:.{}f}", t.len[v], iDec);
  };
  rec(t.root);
  out += ';';
  return out;
}

// ---- Likelihood ------------------------------------------------------------------

double LogLikelihood(const Tree &t, const Model &m, const SitePatterns &pat, std::vector<double> *pPatLnL) {
  CheckFit(t, pat);
  const Consts k = MakeConsts(m);
  Engine e(t, k, pat);
  e.D.resize(t.NumNodes());
  e.sc.resize(t.NumNodes());
  // Post-order; a child's partials are released once its parent has them.
  for (int32_t v : PostOrder(t)) {
    if (v < t.nTips)
      continue;
    e.ComputeNode(v);
    for (int32_t c : t.children[v])
      if (c >= t.nTips) {
        std::vector<double>().swap(e.D[c]);
        std::vector<int32_t>().swap(e.sc[c]);
      }
  }
  return e.RootLnL(pPatLnL);
}

namespace {

// One branch: the three sums that make the likelihood of every pattern a
// function of the branch length alone.
struct BranchSums {
  std::vector<double> x2, d01, d12; // per pattern and category
};

struct Optimiser {
  Engine &e;
  const OptOptions &opt;
  Tree &t;

  // Sums for branch v from the partials above (a, with scale counts) and
  // below (D of v, or the tip's bases).
  BranchSums Sums(int32_t v, const std::vector<double> &a) {
    const Consts &k = e.k;
    BranchSums s;
    const size_t n = static_cast<size_t>(e.np) * e.nc;
    s.x2.resize(n);
    s.d01.resize(n);
    s.d12.resize(n);
    double dTip[4];
    for (int p = 0; p < e.np; ++p)
      for (int c = 0; c < e.nc; ++c) {
        const double *A = &a[static_cast<size_t>(p) * e.stride + c * 4];
        const double *D;
        if (v < t.nTips) {
          const auto mk = e.pat.mask[v][p];
          for (int i = 0; i < 4; ++i)
            dTip[i] = (mk >> i) & 1 ? 1.0 : 0.0;
          D = dTip;
        } else
          D = &e.D[v][static_cast<size_t>(p) * e.stride + c * 4];
        const double pa0 = k.pi[0] * A[0], pa1 = k.pi[1] * A[1], pa2 = k.pi[2] * A[2], pa3 = k.pi[3] * A[3];
        const double x0 = pa0 * D[0] + pa1 * D[1] + pa2 * D[2] + pa3 * D[3];
        const double sR = (k.pi[0] * D[0] + k.pi[2] * D[2]) / k.piR, sY = (k.pi[1] * D[1] + k.pi[3] * D[3]) / k.piY;
        const double x1 = (pa0 + pa2) * sR + (pa1 + pa3) * sY;
        const double x2 = (pa0 + pa1 + pa2 + pa3) * (k.pi[0] * D[0] + k.pi[1] * D[1] + k.pi[2] * D[2] + k.pi[3] * D[3]);
        const size_t q = static_cast<size_t>(p) * e.nc + c;
        s.x2[q] = x2;
        s.d01[q] = x0 - x1;
        s.d12[q] = x1 - x2;
      }
    return s;
  }

  // f, f', f'' of the branch's log-likelihood (without scale terms) at v.
  void Eval(const BranchSums &s, double v, double &f, double *f1, double *f2) {
    const Consts &k = e.k;
    std::vector<double> e1(e.nc), e2(e.nc), r(e.nc);
    for (int c = 0; c < e.nc; ++c) {
      r[c] = k.rate[c] / k.fc;
      e1[c] = std::exp(-v * r[c]);
      e2[c] = std::exp(-k.xv * v * r[c]);
    }
    f = 0;
    double g1 = 0, g2 = 0;
    for (int p = 0; p < e.np; ++p) {
      double L = 0, L1 = 0, L2 = 0;
      for (int c = 0; c < e.nc; ++c) {
        const size_t q = static_cast<size_t>(p) * e.nc + c;
        const double a = e1[c] * s.d01[q], b = e2[c] * s.d12[q];
        L += k.rw[c] * (s.x2[q] + a + b);
        L1 += k.rw[c] * (-r[c] * a - k.xv * r[c] * b);
        L2 += k.rw[c] * (r[c] * r[c] * a + k.xv * k.xv * r[c] * r[c] * b);
      }
      if (!(L > 0))
        L = std::numeric_limits<double>::min();
      const double w = e.pat.weight[p];
      f += w * std::log(L);
      const double q1 = L1 / L;
      g1 += w * q1;
      g2 += w * (L2 / L - q1 * q1);
    }
    if (f1)
      *f1 = g1;
    if (f2)
      *f2 = g2;
  }

  void OptimiseBranch(int32_t v, const std::vector<double> &a) {
    const BranchSums s = Sums(v, a);
    double x = std::clamp(t.len[v], opt.dMinLen, opt.dMaxLen);
    double f, g, h;
    Eval(s, x, f, &g, &h);
    for (int it = 0; it < 60; ++it) {
      double step;
      if (h < 0)
        step = -g / h;
      else
        step = g > 0 ? std::max(x, 0.01) : -0.5 * x;
      double xn = std::clamp(x + step, opt.dMinLen, opt.dMaxLen);
      double fn;
      Eval(s, xn, fn, nullptr, nullptr);
      int back = 0;
      while (fn < f && back < 40) {
        xn = x + 0.5 * (xn - x);
        Eval(s, xn, fn, nullptr, nullptr);
        ++back;
      }
      if (fn < f)
        break;
      const double dx = std::fabs(xn - x);
      x = xn;
      Eval(s, x, f, &g, &h);
      if (dx < 1e-10 + 1e-9 * x)
        break;
    }
    t.len[v] = x;
  }

  // Message of node v's partials (D, or the tip's bases) up its branch.
  void ChildMessage(int32_t v, std::vector<double> &acc) {
    std::vector<int32_t> dummy(e.np, 0);
    e.MulChild(v, acc.data(), dummy.data());
  }

  // Enter v with a = partials above v's branch (at the parent's side).
  bool Fixed(int32_t v) const { return static_cast<size_t>(v) < opt.bFixedLen.size() && opt.bFixedLen[v]; }

  void Visit(int32_t v, const std::vector<double> &a) {
    if (!Fixed(v))
      OptimiseBranch(v, a);
    if (v < t.nTips)
      return;
    // Up message through v's branch.
    const BranchExp b = Exps(e.k, t.len[v]);
    std::vector<double> up(a.size());
    for (int p = 0; p < e.np; ++p)
      for (int c = 0; c < e.nc; ++c) {
        const size_t o = static_cast<size_t>(p) * e.stride + c * 4;
        Message(e.k, b.e1[c], b.e2[c], &a[o], &up[o]);
      }
    VisitChildren(v, up);
    e.ComputeNode(v);
  }

  void VisitChildren(int32_t u, const std::vector<double> &up) {
    const auto &kids = t.children[u];
    for (size_t j = 0; j < kids.size(); ++j) {
      std::vector<double> a = up;
      std::vector<int32_t> scA(e.np, 0);
      for (size_t s = 0; s < kids.size(); ++s)
        if (s != j)
          e.MulChild(kids[s], a.data(), scA.data());
      e.Rescale(a.data(), scA.data());
      Visit(kids[j], a);
    }
  }
};

} // namespace

double OptimiseBranchLengths(Tree &t, const Model &m, const SitePatterns &pat, const OptOptions &opt) {
  CheckFit(t, pat);
  const Consts k = MakeConsts(m);
  Engine e(t, k, pat);
  e.D.resize(t.NumNodes());
  e.sc.resize(t.NumNodes());
  OptOptions o2 = opt;
  o2.dMinLen = std::max(opt.dMinLen, 0.0);
  // Lengths start at fastDNAml's floor or above: two tips of different
  // bases joined by lengths of 0 have no likelihood to improve on.
  const double dStart = std::clamp(FastDnamlFloor(k), o2.dMinLen, o2.dMaxLen);
  for (int32_t v = 0; v < t.NumNodes(); ++v)
    if (!(static_cast<size_t>(v) < opt.bFixedLen.size() && opt.bFixedLen[v]))
      t.len[v] = std::clamp(t.len[v], dStart, o2.dMaxLen);
  for (int32_t v : PostOrder(t))
    if (v >= t.nTips)
      e.ComputeNode(v);
  double lnL = e.RootLnL(nullptr);
  Optimiser o{e, o2, t};
  for (int sweep = 0; sweep < opt.iMaxSweeps; ++sweep) {
    const std::vector<double> ones(static_cast<size_t>(e.np) * e.stride, 1.0);
    o.VisitChildren(t.root, ones);
    e.ComputeNode(t.root);
    const double now = e.RootLnL(nullptr);
    const double gain = now - lnL;
    lnL = now;
    if (gain < opt.dTol)
      break;
  }
  return lnL;
}

double FastDnamlMinLen(const Model &m) { return FastDnamlFloor(MakeConsts(m)); }

double OptimiseTTR(Tree &t, Model m, const SitePatterns &pat, double a, double x, double b, int32_t iMaxIter,
                   double dTol, bool bOptimiseLengths, double &dBestLnL, Progress *progress) {
  // Each ratio is tried on the tree as given; the tree of the best ratio so
  // far is kept.
  Tree bestTree = t;
  double dBest = std::numeric_limits<double>::infinity();
  auto f = [&](double r) {
    m.dTTR = r;
    Tree tr = t;
    const double l = bOptimiseLengths ? OptimiseBranchLengths(tr, m, pat) : LogLikelihood(tr, m, pat);
    if (-l <= dBest) {
      dBest = -l;
      bestTree = std::move(tr);
    }
    return -l;
  };
  double dRatio = x;
  Minimise::StopAtSecondTie ties;
  if (progress)
    progress->SetRange(0, iMaxIter);
  dBestLnL = -Minimise::Brent(a, x, b, f, dTol, iMaxIter, 1e-7, dRatio, nullptr,
                              [&](int32_t iter, double fu, double fxBefore) {
                                if (progress)
                                  progress->SetValue(iter);
                                return ties(iter, fu, fxBefore);
                              });
  if (progress)
    progress->SetValue(0);
  t = std::move(bestTree);
  return dRatio;
}

} // namespace F84Lik
