#include "trees/BiPartition.h"

#include "trees/NHTreeRead.h"
#include "util/StrUtil.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <unordered_map>

namespace BiPartition {

namespace {

struct SplitHash {
  std::size_t operator()(const Split &s) const {
    std::size_t h = 1469598103934665603ull;
    for (auto w : s)
      h = (h ^ w) * 1099511628211ull + (h >> 29);
    return h;
  }
};

std::size_t Words(std::int32_t n) { return (static_cast<std::size_t>(n) + 63) / 64; }

void SetBit(Split &s, std::int32_t k) { s[static_cast<std::size_t>(k) / 64] |= 1ull << (k % 64); }
bool HasBit(const Split &s, std::int32_t k) { return (s[static_cast<std::size_t>(k) / 64] >> (k % 64)) & 1ull; }

std::int64_t Count(const Split &s) {
  std::int64_t k = 0;
  for (auto w : s)
    k += std::popcount(w);
  return k;
}

// The side of a split without OTU 0.
void Normalise(Split &s, std::int32_t n) {
  if (!HasBit(s, 0))
    return;
  for (auto &w : s)
    w = ~w;
  const std::int32_t rest = n % 64;
  if (rest)
    s.back() &= (1ull << rest) - 1;
}

// The OTUs below every node, walked in postorder; fn(node, set) for each.
template <class Fn>
bool TipSets(MyNode &Root, std::int32_t n, const std::unordered_map<std::string, std::int32_t> &number,
             std::string &sErr, Fn fn) {
  struct Frame {
    MyNode *node;
    std::size_t next;
    Split set;
  };
  const std::size_t W = Words(n);
  std::vector<Frame> stack;
  stack.push_back({&Root, 0, Split(W, 0)});
  Split seen(W, 0);
  while (!stack.empty()) {
    Frame &f = stack.back();
    if (f.next < f.node->Children.size()) {
      MyNode *c = f.node->Children[f.next++].get();
      stack.push_back({c, 0, Split(W, 0)});
      continue;
    }
    if (f.node->Children.empty()) {
      auto it = number.find(f.node->Caption);
      if (it == number.end()) {
        sErr = "The OTU " + f.node->Caption + " is not one of the OTUs of the first tree.";
        return false;
      }
      if (HasBit(seen, it->second)) {
        sErr = "The OTU " + f.node->Caption + " occurs twice in a tree.";
        return false;
      }
      SetBit(seen, it->second);
      SetBit(f.set, it->second);
    }
    Frame done = std::move(f);
    stack.pop_back();
    fn(*done.node, done.set);
    if (!stack.empty())
      for (std::size_t w = 0; w < W; ++w)
        stack.back().set[w] |= done.set[w];
  }
  if (Count(seen) != n) {
    sErr = "A tree does not hold all the OTUs of the first tree.";
    return false;
  }
  return true;
}

std::unordered_map<std::string, std::int32_t> NumberOf(const std::vector<std::string> &sNames) {
  std::unordered_map<std::string, std::int32_t> m;
  for (std::size_t k = 0; k < sNames.size(); ++k)
    m.emplace(sNames[k], static_cast<std::int32_t>(k));
  return m;
}

bool SplitsOf(MyNode &Root, std::int32_t n, const std::unordered_map<std::string, std::int32_t> &number,
              std::vector<Split> &splits, std::string &sErr) {
  splits.clear();
  bool ok = TipSets(Root, n, number, sErr, [&](MyNode &x, const Split &set) {
    if (&x == &Root || x.Children.empty())
      return;
    Split s = set;
    Normalise(s, n);
    const std::int64_t k = Count(s);
    if (k >= 2 && k <= n - 2)
      splits.push_back(std::move(s));
  });
  std::sort(splits.begin(), splits.end());
  splits.erase(std::unique(splits.begin(), splits.end()), splits.end());
  return ok;
}

std::string Num(std::int64_t v, int w) { return StrUtil::PadStr(std::to_string(v), w, false); }

} // namespace

bool TreeSplits(MyNode &Root, std::int32_t n, const std::vector<std::string> &sNames, std::vector<Split> &splits,
                std::string &sErr) {
  return SplitsOf(Root, n, NumberOf(sNames), splits, sErr);
}

bool PairwiseSplits(const std::vector<std::string> &sTrees, const std::vector<std::string> &sNames,
                    std::vector<std::int32_t> &lShared, std::vector<std::int32_t> &lRF, std::string &sErr) {
  const auto number = NumberOf(sNames);
  const auto n = static_cast<std::int32_t>(sNames.size());
  const std::size_t N = sTrees.size();
  std::unordered_map<Split, std::int32_t, SplitHash> id;
  std::vector<std::vector<std::int32_t>> treesOf; // split id -> trees holding it
  std::vector<std::int32_t> size(N, 0);
  std::vector<Split> splits;
  for (std::size_t t = 0; t < N; ++t) {
    std::string why;
    auto root = NHTreeRead::ParseNHTree(sTrees[t], why);
    if (!root || !SplitsOf(*root, n, number, splits, why)) {
      sErr = "Tree " + std::to_string(t + 1) + ": " + why;
      return false;
    }
    size[t] = static_cast<std::int32_t>(splits.size());
    for (auto &s : splits) {
      auto [it, fresh] = id.emplace(std::move(s), static_cast<std::int32_t>(treesOf.size()));
      if (fresh)
        treesOf.emplace_back();
      treesOf[static_cast<std::size_t>(it->second)].push_back(static_cast<std::int32_t>(t));
    }
  }
  lShared.assign(N * (N > 0 ? N - 1 : 0) / 2, 0);
  for (const auto &list : treesOf)
    for (std::size_t a = 1; a < list.size(); ++a) {
      const auto i = static_cast<std::size_t>(list[a]);
      for (std::size_t b = 0; b < a; ++b)
        ++lShared[i * (i - 1) / 2 + static_cast<std::size_t>(list[b])];
    }
  lRF.assign(lShared.size(), 0);
  for (std::size_t i = 1; i < N; ++i)
    for (std::size_t j = 0; j < i; ++j) {
      const std::size_t p = i * (i - 1) / 2 + j;
      lRF[p] = size[i] + size[j] - 2 * lShared[p];
    }
  return true;
}

std::int16_t ECalculateBiPartitions(std::string &sResult, std::string &sError, const std::string &sInput,
                                    std::int32_t lMode) {
  std::vector<std::string> lines;
  for (std::size_t p = 0; p < sInput.size();) {
    std::size_t e = sInput.find_first_of("\r\n", p);
    std::string line = sInput.substr(p, e == std::string::npos ? std::string::npos : e - p);
    if (line.find_first_not_of(" \t") != std::string::npos)
      lines.push_back(line);
    if (e == std::string::npos)
      break;
    p = e + 1;
  }
  std::int32_t n = 0, N = 0;
  if (lines.empty() || std::sscanf(lines[0].c_str(), "%d %d", &n, &N) != 2 || n < 4 || N < 2 ||
      static_cast<std::size_t>(N) + 1 > lines.size()) {
    sError = "The input must hold a line \"n N\" with n of 4 or more OTUs and N of 2 or more trees, then the trees.";
    return 0;
  }
  std::vector<std::string> trees(lines.begin() + 1, lines.begin() + 1 + N);
  std::vector<std::string> names;
  for (std::int32_t k = 1; k <= n; ++k)
    names.push_back(std::to_string(k));
  const auto number = NumberOf(names);
  std::string r;
  if (lMode == 2) {
    std::vector<std::int32_t> shared, rf;
    if (!PairwiseSplits(trees, names, shared, rf, sError))
      return 0;
    r = "Pairwise comparison of " + std::to_string(N) + " trees of " + std::to_string(n) + " OTUs\r\n";
    auto table = [&](const std::vector<std::int32_t> &v) {
      r += "(NumP):  Tree";
      for (std::int32_t j = 1; j < N; ++j)
        r += Num(j, 6);
      r += "\r\n";
      for (std::int32_t i = 1; i < N; ++i) {
        r += "(NumP):" + Num(i + 1, 6);
        for (std::int32_t j = 0; j < i; ++j)
          r += Num(v[static_cast<std::size_t>(i) * static_cast<std::size_t>(i - 1) / 2 + static_cast<std::size_t>(j)], 6);
        r += "\r\n";
      }
    };
    table(shared);
    r += "(NumP):\r\n(NumP):Robinson-Foulds distance (partitions found in one of the two trees only):\r\n";
    table(rf);
    sResult = r;
    return 1;
  }
  // Mode 1: the first tree numbered, its internal branches, and how many of
  // the other trees share each of them.
  std::string why;
  auto root = NHTreeRead::ParseNHTree(trees[0], why);
  if (!root) {
    sError = "Tree 1: " + why;
    return 0;
  }
  std::unordered_map<const MyNode *, std::int32_t> num;
  std::int32_t next = n + 1;
  std::string branches;
  struct Branch {
    std::int32_t a, b;
    Split split;
    std::string otus;
  };
  std::vector<Branch> inner;
  bool ok = TipSets(*root, n, number, why, [&](MyNode &, const Split &) {});
  if (!ok) {
    sError = "Tree 1: " + why;
    return 0;
  }
  TreeWalk::Preorder(*root, [&](MyNode &x) {
    num[&x] = x.Children.empty() ? number.at(x.Caption) + 1 : next++;
    if (x.Parent)
      branches += (branches.empty() ? "" : " ") + std::to_string(num[x.Parent]) + ".." + std::to_string(num[&x]);
  });
  TipSets(*root, n, number, why, [&](MyNode &x, const Split &set) {
    if (!x.Parent || x.Children.empty())
      return;
    Branch b{num[x.Parent], num[&x], set, ""};
    for (std::int32_t k = 0; k < n; ++k)
      if (HasBit(set, k))
        b.otus += (b.otus.empty() ? "" : " ") + std::to_string(k + 1);
    Normalise(b.split, n);
    inner.push_back(std::move(b));
  });
  // Internal branches in the order of the branch list (preorder of their
  // lower node).
  std::unordered_map<std::int32_t, std::size_t> order;
  {
    std::size_t k = 0;
    TreeWalk::Preorder(*root, [&](MyNode &x) { order[num[&x]] = k++; });
  }
  std::sort(inner.begin(), inner.end(), [&](const Branch &x, const Branch &y) { return order[x.b] < order[y.b]; });
  const bool bRooted = root->Children.size() == 2;
  const std::size_t skip = bRooted && !inner.empty() ? 1 : 0;
  std::vector<std::vector<Split>> others(static_cast<std::size_t>(N));
  for (std::int32_t t = 1; t < N; ++t) {
    auto rt = NHTreeRead::ParseNHTree(trees[static_cast<std::size_t>(t)], why);
    if (!rt || !SplitsOf(*rt, n, number, others[static_cast<std::size_t>(t)], why)) {
      sError = "Tree " + std::to_string(t + 1) + ": " + why;
      return 0;
    }
  }
  r = "The first tree and its branches:\r\n" + trees[0] + "\r\n" + branches + "\r\n\r\n";
  r += "Internal branches, each with the OTUs on one side of it:\r\n";
  for (std::size_t k = 0; k < inner.size(); ++k)
    r += Num(static_cast<std::int64_t>(k + 1 - skip), 4) + " (" + std::to_string(inner[k].a) + ".." +
         std::to_string(inner[k].b) + ") (" + inner[k].otus + ")\r\n";
  std::vector<std::int32_t> nTree(inner.size(), 0);
  r += "\r\nCorrect partitions, those of the first tree that tree i shares (Tree i: number: partition IDs):\r\n";
  for (std::int32_t t = 1; t < N; ++t) {
    const auto &s = others[static_cast<std::size_t>(t)];
    std::string list;
    std::int32_t numP = 0;
    for (std::size_t k = skip; k < inner.size(); ++k)
      if (std::binary_search(s.begin(), s.end(), inner[k].split)) {
        ++numP;
        ++nTree[k];
        list += " " + std::to_string(k + 1 - skip);
      }
    r += "Tree " + std::to_string(t + 1) + ": " + std::to_string(numP) + ":" + (list.empty() ? " none" : list) +
         "\r\n";
  }
  r += "\r\n(This is the number of trees sharing each partition)\r\n";
  for (std::size_t k = 0; k < inner.size(); ++k)
    r += "P_ID " + std::to_string(k + 1 - skip) + " (" + std::to_string(inner[k].a) + ".." +
         std::to_string(inner[k].b) + "): " + std::to_string(nTree[k]) + "\r\n";
  sResult = r;
  return 1;
}

} // namespace BiPartition
