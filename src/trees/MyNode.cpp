#include "trees/MyNode.h"

#include "util/ErrHandler.h"

#include <algorithm>
#include <utility>

MyNode::~MyNode() {
  // Release the subtree without recursion: detach children onto a stack so
  // that each node is destroyed with an empty Children list.
  std::vector<std::unique_ptr<MyNode>> stack;
  for (auto &c : Children)
    stack.push_back(std::move(c));
  Children.clear();
  while (!stack.empty()) {
    std::unique_ptr<MyNode> n = std::move(stack.back());
    stack.pop_back();
    for (auto &c : n->Children)
      stack.push_back(std::move(c));
    n->Children.clear();
  }
}

MyNode *MyNode::AddChild(std::unique_ptr<MyNode> child) {
  child->Parent = this;
  Children.push_back(std::move(child));
  return Children.back().get();
}

MyNode *MyNode::NewChild() { return AddChild(std::make_unique<MyNode>()); }

std::unique_ptr<MyNode> MyNode::RemoveChild(const MyNode *child) {
  auto it = std::find_if(Children.begin(), Children.end(), [child](const auto &p) { return p.get() == child; });
  if (it == Children.end())
    return nullptr;
  std::unique_ptr<MyNode> out = std::move(*it);
  Children.erase(it);
  out->Parent = nullptr;
  return out;
}

namespace TreeWalk {

void Preorder(MyNode &node, const std::function<void(MyNode &)> &fn) {
  std::vector<MyNode *> stack{&node};
  while (!stack.empty()) {
    MyNode *n = stack.back();
    stack.pop_back();
    fn(*n);
    for (auto it = n->Children.rbegin(); it != n->Children.rend(); ++it)
      stack.push_back(it->get());
  }
}

void Postorder(MyNode &node, const std::function<void(MyNode &)> &fn) {
  // (node, next child to visit)
  std::vector<std::pair<MyNode *, std::size_t>> stack{{&node, 0}};
  while (!stack.empty()) {
    auto &[n, i] = stack.back();
    if (i < n->Children.size()) {
      MyNode *c = n->Children[i++].get();
      stack.emplace_back(c, 0);
    } else {
      MyNode *done = n;
      stack.pop_back();
      fn(*done);
    }
  }
}

std::int64_t CountNodes(const MyNode &node) {
  std::int64_t k = 0;
  Preorder(const_cast<MyNode &>(node), [&k](MyNode &) { ++k; });
  return k;
}

} // namespace TreeWalk

namespace {

// Preorder search that stops at the first hit.
template <class Pred> MyNode *FindFirst(MyNode &start, Pred pred) {
  std::vector<MyNode *> stack{&start};
  while (!stack.empty()) {
    MyNode *n = stack.back();
    stack.pop_back();
    if (pred(*n))
      return n;
    for (auto it = n->Children.rbegin(); it != n->Children.rend(); ++it)
      stack.push_back(it->get());
  }
  return nullptr;
}

} // namespace

MyNode *MyNode::FindNode(const std::string &sCaption) {
  return FindFirst(*this, [&](const MyNode &n) { return n.Caption == sCaption; });
}

MyNode *MyNode::FindNodeIndex(std::int32_t lIndex) {
  if (Tip)
    return nullptr;
  // Tips are neither returned nor searched below (they have no children).
  return FindFirst(*this, [&](const MyNode &n) { return !n.Tip && n.Index == lIndex; });
}

MyNode *MyNode::FindNodeParent(const std::string &sCaption) {
  MyNode *tip = FindFirst(*this, [&](const MyNode &n) { return n.Tip && n.Caption == sCaption; });
  return tip ? tip->Parent : nullptr;
}

void MyNode::GetNumPair(std::int32_t &NumPair) {
  std::vector<MyNode *> stack{this};
  while (!stack.empty()) {
    MyNode *n = stack.back();
    stack.pop_back();
    if (n->Tip)
      continue;
    if (n->Children.size() < 2)
      ErrHandler::Raise(ErrHandler::errInvalidArgument, "GetNumPair", "A node of the tree has fewer than two children.");
    std::int32_t t = 0;
    for (auto &c : n->Children) {
      if (c->Tip)
        ++t;
      else
        stack.push_back(c.get());
    }
    NumPair += t * (t - 1) / 2;
  }
}

void MyNode::GetOTUNameBelowNode() {
  TreeWalk::Postorder(*this, [](MyNode &n) {
    if (n.Tip) {
      n.OTUName.push_back(n.Caption);
      return;
    }
    for (auto &c : n.Children)
      n.OTUName.insert(n.OTUName.end(), c->OTUName.begin(), c->OTUName.end());
  });
}

void MyNode::RemoveOTUNameAtNode() {
  TreeWalk::Preorder(*this, [](MyNode &n) {
    if (n.Tip) {
      if (!n.OTUName.empty())
        n.OTUName.erase(n.OTUName.begin());
    } else {
      n.OTUName.clear();
    }
  });
}

void MyNode::ScaleBranch(double SoftR) {
  if (SoftR == 0)
    ErrHandler::Raise(ErrHandler::errDivisionByZero, "ScaleBranch");
  TreeWalk::Postorder(*this, [SoftR](MyNode &n) {
    if (!n.Tip) {
      if (n.Children.empty())
        ErrHandler::Raise(ErrHandler::errInvalidArgument, "ScaleBranch", "An internal node has no children.");
      n.Dist2Tip = n.Children[0]->BranchLen + n.Children[0]->Dist2Tip;
    }
    n.BranchLen /= SoftR;
    n.LenDecimals = -1; // computed now, no longer as read
  });
}

void MyNode::TreeToStar() {
  std::vector<MyNode *> stack{this};
  while (!stack.empty()) {
    MyNode *n = stack.back();
    stack.pop_back();
    for (auto &c : n->Children) {
      c->BranchLen += n->BranchLen;
      // A sum of lengths as read has the decimals of the longer-written one.
      if (n->BranchLen != 0)
        c->LenDecimals = c->LenDecimals >= 0 && n->LenDecimals >= 0 ? std::max(c->LenDecimals, n->LenDecimals)
                                                                    : std::int16_t{-1};
      if (!c->Tip)
        stack.push_back(c.get());
    }
    n->BranchLen = 0;
    n->LenDecimals = -1;
  }
}
