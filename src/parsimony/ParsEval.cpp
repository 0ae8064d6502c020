#include "parsimony/ParsEval.h"

#include "trees/NHTreeRead.h"
#include "trees/NewickLabel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace ParsEval {

namespace {

bool Ends(char c) {
  return c == ':' || c == ',' || c == '(' || c == ')' || c == ';' || c == '[' || c == ' ' || c == '\t' ||
         c == '\r' || c == '\n';
}

// Skips a length or a label: up to the next structural character. A
// quoted label ('x, y') is passed over whole.
std::size_t SkipToken(const std::string &s, std::size_t i) {
  while (i < s.size() && s[i] != ',' && s[i] != ')' && s[i] != '(' && s[i] != ';' && s[i] != '[') {
    if (s[i] == '\'') {
      const std::size_t e = NewickLabel::QuotedEnd(s, i);
      if (e != std::string::npos) {
        i = e;
        continue;
      }
    }
    ++i;
  }
  return i;
}

void Replace(std::vector<std::int32_t> &v, std::int32_t from, std::int32_t to) {
  for (auto &x : v)
    if (x == from) {
      x = to;
      return;
    }
}

} // namespace

NameIndex IndexNames(const std::vector<std::string> &names, std::int32_t n) {
  NameIndex idx;
  for (std::int32_t i = 0; i < n && i < static_cast<std::int32_t>(names.size()); ++i)
    idx.emplace(names[static_cast<std::size_t>(i)], i);
  return idx;
}

bool ReadShape(const std::string &sTree, const NameIndex &names, std::int32_t n, Shape &shape, std::string &sErr) {
  if (n < 3) {
    sErr = "A tree needs at least three sequences.";
    return false;
  }
  if (!NHTreeRead::CheckBranchLengths(std::string_view(sTree).substr(0, sTree.find(';')), sErr))
    return false;
  // Nodes of the text: tips are the sequence numbers, groups n, n+1, ...
  std::vector<std::int32_t> parent(static_cast<std::size_t>(n), -1);
  std::vector<char> seen(static_cast<std::size_t>(n), 0);
  std::int32_t cur = -1, nGroup = 0;
  bool bClosed = false;
  std::size_t i = 0;
  for (; i < sTree.size(); ++i) {
    const char c = sTree[i];
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == ',')
      continue;
    if (c == '[') {
      const std::size_t e = sTree.find(']', i);
      if (e == std::string::npos) {
        sErr = "A comment in square brackets is not closed.";
        return false;
      }
      i = e;
      continue;
    }
    if (c == ';')
      break;
    if (bClosed && c != ':') { // only a length may follow the root's label
      sErr = "There is text after the tree's closing parenthesis.";
      return false;
    }
    if (c == '(') {
      parent.push_back(cur);
      cur = n + nGroup++;
      continue;
    }
    if (cur < 0) {
      sErr = "The tree does not start with \"(\".";
      return false;
    }
    if (c == ')') {
      cur = parent[static_cast<std::size_t>(cur)];
      if (cur < 0)
        bClosed = true;
      i = SkipToken(sTree, i + 1) - 1; // a node label
      continue;
    }
    if (c == ':') {
      i = SkipToken(sTree, i + 1) - 1;
      continue;
    }
    // A quoted name ('Homo sapiens', 'O''Brien') is the name it stands
    // for, blanks and punctuation included, as every tree reader takes it.
    std::size_t e = i;
    std::string name;
    if (c == '\'' && (e = NewickLabel::QuotedEnd(sTree, i)) != std::string::npos) {
      name = NewickLabel::Unquote(std::string_view(sTree).substr(i, e - i));
    } else {
      e = i;
      while (e < sTree.size() && !Ends(sTree[e]))
        ++e;
      name = sTree.substr(i, e - i);
    }
    const auto it = names.find(name);
    if (it == names.end()) {
      sErr = "The tip \"" + name + "\" is not one of the sequences.";
      return false;
    }
    if (seen[static_cast<std::size_t>(it->second)]) {
      sErr = "The tip \"" + name + "\" occurs twice.";
      return false;
    }
    seen[static_cast<std::size_t>(it->second)] = 1;
    parent[static_cast<std::size_t>(it->second)] = cur;
    i = e - 1;
  }
  if (nGroup == 0 || cur >= 0 || !bClosed) {
    sErr = nGroup == 0 ? "There is no tree in the text." : "The parentheses of the tree do not match.";
    return false;
  }
  for (std::int32_t t = 0; t < n; ++t)
    if (!seen[static_cast<std::size_t>(t)]) {
      sErr = "The tree leaves out a sequence (number " + std::to_string(t + 1) + ").";
      return false;
    }

  // Joins, then groups with fewer than three branches passed through.
  const std::size_t m = parent.size();
  std::vector<std::vector<std::int32_t>> adj(m);
  for (std::size_t v = 0; v < m; ++v)
    if (parent[v] >= 0) {
      adj[v].push_back(parent[v]);
      adj[static_cast<std::size_t>(parent[v])].push_back(static_cast<std::int32_t>(v));
    }
  std::vector<std::int32_t> work;
  for (std::size_t v = static_cast<std::size_t>(n); v < m; ++v)
    work.push_back(static_cast<std::int32_t>(v));
  while (!work.empty()) {
    const std::int32_t v = work.back();
    work.pop_back();
    auto &a = adj[static_cast<std::size_t>(v)];
    if (a.size() == 1) { // a group with no tip beyond it
      const std::int32_t u = a[0];
      auto &au = adj[static_cast<std::size_t>(u)];
      au.erase(std::find(au.begin(), au.end(), v));
      a.clear();
      if (u >= n)
        work.push_back(u);
    } else if (a.size() == 2) {
      const std::int32_t u = a[0], w = a[1];
      Replace(adj[static_cast<std::size_t>(u)], v, w);
      Replace(adj[static_cast<std::size_t>(w)], v, u);
      a.clear();
    }
  }
  // Groups renumbered n, n+1, ...
  std::vector<std::int32_t> id(m, -1);
  std::int32_t next = n;
  for (std::size_t v = 0; v < m; ++v)
    id[v] = static_cast<std::int32_t>(v) < n ? static_cast<std::int32_t>(v) : adj[v].empty() ? -1 : next++;
  shape.adj.assign(static_cast<std::size_t>(next), {});
  bool bBinary = next == 2 * n - 2;
  for (std::size_t v = 0; v < m; ++v) {
    if (id[v] < 0)
      continue;
    auto &out = shape.adj[static_cast<std::size_t>(id[v])];
    for (std::int32_t u : adj[v])
      out.push_back(id[static_cast<std::size_t>(u)]);
    if (id[v] >= n && out.size() != 3)
      bBinary = false;
  }
  shape.bBinary = bBinary;
  shape.nbr.clear();
  if (bBinary) {
    shape.nbr.assign(static_cast<std::size_t>(next), {-1, -1, -1});
    for (std::size_t v = 0; v < shape.adj.size(); ++v)
      for (std::size_t k = 0; k < shape.adj[v].size(); ++k)
        shape.nbr[v][k] = shape.adj[v][k];
  }
  return true;
}

void ColumnSteps(const ParsData::Packed &d, const Shape &shape, FitchTree &scratch,
                 std::vector<std::int32_t> &colSteps) {
  if (shape.bBinary) {
    scratch.SetNeighbours(shape.nbr);
    scratch.ColumnSteps(colSteps);
    return;
  }
  // The fewest changes per column: cost of each base at each node, from the
  // tips up to tip 0.
  const std::int32_t n = d.n;
  const std::size_t nNode = shape.adj.size();
  std::vector<std::int32_t> order, from;
  std::vector<std::int32_t> st{0}, sf{-1};
  while (!st.empty()) {
    const std::int32_t x = st.back(), f = sf.back();
    st.pop_back();
    sf.pop_back();
    order.push_back(x);
    from.push_back(f);
    for (std::int32_t y : shape.adj[static_cast<std::size_t>(x)])
      if (y != f) {
        st.push_back(y);
        sf.push_back(x);
      }
  }
  colSteps.assign(static_cast<std::size_t>(d.nCol), 0);
  constexpr std::int32_t kInf = std::numeric_limits<std::int32_t>::max() / 4;
  std::vector<std::array<std::int32_t, 4>> cost(nNode);
  for (std::int32_t c = 0; c < d.nCol; ++c) {
    if (d.colWeight[static_cast<std::size_t>(c)] == 0)
      continue;
    const auto &sets = d.colSets[static_cast<std::size_t>(c)];
    for (std::size_t i = order.size(); i-- > 0;) {
      const std::int32_t x = order[i];
      auto &cx = cost[static_cast<std::size_t>(x)];
      if (x < n) {
        for (int b = 0; b < 4; ++b)
          cx[static_cast<std::size_t>(b)] = (sets[static_cast<std::size_t>(x)] >> b) & 1 ? 0 : kInf;
        if (i > 0)
          continue;
      } else {
        cx = {0, 0, 0, 0};
      }
      for (std::int32_t y : shape.adj[static_cast<std::size_t>(x)]) {
        if (y == from[i])
          continue;
        const auto &cy = cost[static_cast<std::size_t>(y)];
        const std::int32_t lo = std::min({cy[0], cy[1], cy[2], cy[3]}) + 1;
        for (std::size_t b = 0; b < 4; ++b)
          cx[b] += std::min(cy[b], lo);
      }
    }
    const auto &root = cost[0];
    colSteps[static_cast<std::size_t>(c)] = std::min({root[0], root[1], root[2], root[3]});
  }
}

std::int64_t Length(const ParsData::Packed &d, const std::vector<std::int32_t> &colSteps) {
  std::int64_t len = d.lFixedSteps;
  for (std::size_t c = 0; c < colSteps.size(); ++c)
    len += static_cast<std::int64_t>(colSteps[c]) * d.colWeight[c];
  return len;
}

std::int64_t SiteSteps(const ParsData::Packed &d, const std::vector<std::int32_t> &colSteps,
                       std::vector<std::int32_t> &siteSteps) {
  siteSteps.assign(static_cast<std::size_t>(d.lNumSite), 0);
  std::int64_t sum = 0;
  for (std::int32_t s = 0; s < d.lNumSite; ++s) {
    const std::int32_t c = d.siteCol[static_cast<std::size_t>(s)];
    const std::int32_t v = c >= 0 ? colSteps[static_cast<std::size_t>(c)] : d.siteFixed[static_cast<std::size_t>(s)];
    siteSteps[static_cast<std::size_t>(s)] = v;
    sum += v;
  }
  return sum;
}

Diff CompareToBest(const ParsData::Packed &d, const std::vector<std::int32_t> &best,
                   const std::vector<std::int32_t> &cols) {
  double sum = 0, w = 0;
  for (std::size_t c = 0; c < cols.size(); ++c) {
    sum += (cols[c] - best[c]) * d.colWeight[c];
    w += d.colWeight[c];
  }
  Diff r;
  r.dSteps = sum;
  const double L = d.lNumSite;
  if (L > 1) {
    // The sum of squares of the sites' differences about their mean, from
    // the deviations; sites outside the columns differ by 0.
    const double mean = sum / L;
    double q = (L - w) * mean * mean;
    for (std::size_t c = 0; c < cols.size(); ++c) {
      const double e = (cols[c] - best[c]) - mean;
      q += e * e * d.colWeight[c];
    }
    const double var = L / (L - 1) * q;
    r.dStdErr = var > 0 ? std::sqrt(var) : 0;
  }
  r.dZ = r.dStdErr > 0 ? sum / r.dStdErr : 0;
  return r;
}

} // namespace ParsEval
