// Re-rooting a tree at a node, and a new OTU on every branch.
#include "trees/NHTreeRead.h"

#include "util/ErrHandler.h"

#include <algorithm>

namespace NHTreeRead {

std::string NodeWithOneChild(MyNode &Root) {
  MyNode *one = nullptr;
  TreeWalk::Preorder(Root, [&](MyNode &n) {
    if (!one && n.Children.size() == 1)
      one = &n;
  });
  if (!one)
    return {};
  if (one == &Root)
    return "the root";
  std::vector<std::string> tips;
  TreeWalk::Preorder(*one, [&](MyNode &n) {
    if (n.Children.empty())
      tips.push_back(n.Caption);
  });
  std::string s = "the node above " + (tips.empty() ? std::string("no tip") : tips[0]);
  if (tips.size() == 2)
    s += " and " + tips[1];
  else if (tips.size() > 2)
    s += ", " + tips[1] + " and " + std::to_string(tips.size() - 2) + " more tips";
  return s;
}

void ReRootAtNode(std::unique_ptr<MyNode> &Root, MyNode *X) {
  if (!X || !X->Parent)
    return;
  // The path from the old root down to X; each step makes the next node the
  // root, handing it the branch values it held for its parent.
  std::vector<MyNode *> path;
  for (MyNode *n = X; n; n = n->Parent)
    path.push_back(n);
  std::reverse(path.begin(), path.end());
  if (path.front() != Root.get())
    ErrHandler::Raise(ErrHandler::errInvalidArgument, "ReRootAtNode", "The node is not in this tree.");
  for (std::size_t i = 1; i < path.size(); ++i) {
    MyNode *p = path[i - 1];
    MyNode *n = path[i];
    p->BranchLen = n->BranchLen;
    p->LenDecimals = n->LenDecimals; // the digits it was read with go with it
    p->BootstrapVal = n->BootstrapVal;
    std::unique_ptr<MyNode> owned = p->RemoveChild(n);
    n->AddChild(std::move(Root)); // Root held p
    Root = std::move(owned);
    Root->Parent = nullptr;
  }
}

void AddOTUToEachBranch(MyNode &Root, const std::string &sNewOTU, std::vector<std::string> &sTrees) {
  sTrees.clear();
  auto tip = std::make_unique<MyNode>();
  tip->Tip = true;
  tip->Caption = sNewOTU;
  auto x = std::make_unique<MyNode>();
  MyNode *px = x.get();
  x->AddChild(std::move(tip));
  // Frames (node, children left to visit), counted down: each visited
  // child goes back at the end of its parent's list, so position c always
  // holds the next unvisited child.
  std::vector<std::pair<MyNode *, std::size_t>> stack{{&Root, Root.Children.size()}};
  while (!stack.empty()) {
    auto &[p, c] = stack.back();
    if (c == 0) {
      stack.pop_back();
      continue;
    }
    MyNode *parent = p;
    MyNode *child = parent->Children[--c].get();
    x->AddChild(parent->RemoveChild(child));
    parent->AddChild(std::move(x));
    std::string s;
    WriteNHTopology(Root, s);
    sTrees.push_back(s + ";");
    x = parent->RemoveChild(px);
    parent->AddChild(x->RemoveChild(child));
    if (!child->Tip)
      stack.emplace_back(child, child->Children.size());
  }
}

} // namespace NHTreeRead
