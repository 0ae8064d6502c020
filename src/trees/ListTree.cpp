#include "trees/ListTree.h"

#include "platform/Progress.h"
#include "platform/Ui.h"
#include "util/ErrHandler.h"

#include <utility>
#include <vector>

namespace ListTree {

namespace {

struct Node {
  int parent = -1;
  int edge = -1;
  std::vector<int> children;
};

struct CodedTree {
  std::vector<std::pair<int, int>> edges; // (parent, child)
  std::vector<Node> nodes;
  int root = 0;

  void LinkNodes() {
    nodes.assign(edges.size() + 1, Node{});
    for (std::size_t e = 0; e < edges.size(); ++e) {
      auto [p, c] = edges[e];
      if (static_cast<std::size_t>(std::max(p, c)) >= nodes.size())
        nodes.resize(static_cast<std::size_t>(std::max(p, c)) + 1);
      nodes[static_cast<std::size_t>(p)].children.push_back(c);
      nodes[static_cast<std::size_t>(c)].parent = p;
      nodes[static_cast<std::size_t>(c)].edge = static_cast<int>(e);
    }
  }
};

CodedTree BuildCodedTree(const std::vector<int> &choice, int n, bool bRooted) {
  CodedTree t;
  t.edges = {{3, 0}, {3, 1}, {3, 2}};
  for (int i = 0; i <= n - 4; ++i) {
    const int tip = i + 3;
    for (auto &[p, c] : t.edges) {
      if (p >= tip)
        p += 2;
      if (c >= tip)
        c += 2;
    }
    auto &e = t.edges[static_cast<std::size_t>(choice[static_cast<std::size_t>(i)])];
    const int x = e.second;
    e.second = tip + 1;
    t.edges.emplace_back(tip + 1, x);
    t.edges.emplace_back(tip + 1, tip);
  }
  t.root = t.edges[0].first;
  t.LinkNodes();
  if (bRooted) {
    const int r = 2 * n - 2;
    auto &e = t.edges[static_cast<std::size_t>(choice[static_cast<std::size_t>(n - 3)])];
    const int y = e.first;
    e.first = r;
    t.edges.emplace_back(r, y);
    // Turn round every edge on the path from y up to the old root.
    for (int z = y; z != t.root;) {
      const Node &nz = t.nodes[static_cast<std::size_t>(z)];
      const int p = nz.parent;
      t.edges[static_cast<std::size_t>(nz.edge)] = {z, p};
      z = p;
    }
    t.root = r;
    t.LinkNodes();
  }
  return t;
}

void WriteCodedTree(const CodedTree &t, int node, int n, std::string &out) {
  // Trees of at most 20 tips: the depth is small.
  out += '(';
  const auto &ch = t.nodes[static_cast<std::size_t>(node)].children;
  for (std::size_t k = 0; k < ch.size(); ++k) {
    if (k > 0 && n >= 10)
      out += ',';
    const int c = ch[k];
    if (t.nodes[static_cast<std::size_t>(c)].children.empty())
      out += static_cast<char>(49 + c);
    else
      WriteCodedTree(t, c, n, out);
  }
  out += ')';
}

} // namespace

void ListTrees(std::int32_t n, std::int32_t bRooted, double lNumTree, std::string &sTrees, Progress *ProgressBar) {
  const bool rooted = bRooted != 0;
  if (rooted && n < 3) {
    Ui::MsgBox("ListTrees: There can only be one rooted tree with only " + std::to_string(n) + " OTUs.", Ui::vbOKOnly,
               "Error!");
    return;
  }
  if (!rooted && n < 4) {
    Ui::MsgBox("ListTrees: There can only be one unrooted tree with only " + std::to_string(n) + " OTUs.",
               Ui::vbOKOnly, "Error!");
    return;
  }
  if (n > 20)
    ErrHandler::Raise(ErrHandler::errInvalidArgument, "ListTrees", "Trees of more than 20 OTUs cannot be listed.");
  const double dSize = lNumTree * (10.0 * n - 4);
  if (ProgressBar)
    ProgressBar->SetRange(0, static_cast<std::int64_t>(dSize));
  const int positions = rooted ? n - 2 : n - 3;
  std::vector<int> choice(static_cast<std::size_t>(positions), 0);
  std::string out;
  double lCount = 0;
  for (;;) {
    if (++lCount > lNumTree)
      ErrHandler::Raise(ErrHandler::errSubscript, "ListTrees", "The listing holds more trees than expected.");
    const CodedTree t = BuildCodedTree(choice, n, rooted);
    WriteCodedTree(t, t.root, n, out);
    out += ";\n";
    if (ProgressBar)
      ProgressBar->SetValue(static_cast<std::int64_t>(out.size()));
    int i = positions - 1;
    ++choice[static_cast<std::size_t>(i)];
    while (i > 0 && choice[static_cast<std::size_t>(i)] >= 2 * i + 3) {
      choice[static_cast<std::size_t>(i)] = 0;
      ++choice[static_cast<std::size_t>(--i)];
    }
    if (choice[0] >= 3)
      break;
  }
  if (ProgressBar)
    ProgressBar->SetValue(0);
  sTrees = out;
}

void TreeCodeToNewick(std::string &sTrees) {
  std::string out;
  out.reserve(sTrees.size() * 2);
  auto isTip = [](char c) { return c >= '1' && c <= '9'; };
  for (std::size_t i = 0; i < sTrees.size(); ++i) {
    const char c = sTrees[i];
    const char next = i + 1 < sTrees.size() ? sTrees[i + 1] : '\0';
    if (isTip(c)) {
      out += 'S';
      out += static_cast<char>(c - 1);
      if (next != ')')
        out += ',';
    } else if (c == ')') {
      out += ')';
      if (next == '(' || isTip(next))
        out += ',';
    } else {
      out += c;
    }
  }
  sTrees = out;
}

} // namespace ListTree
