// The tree node every tree of the system is made of: readers, writers,
// tree builders, the tree window and the dating and rooting tools all work
// on trees of MyNode.
//
// A tree is owned from its root: each node owns the nodes in its Children
// list, Parent is a plain back reference. Every walk over a tree (search,
// destruction, scaling, name lists) uses an explicit stack, so a tree as
// deep as it is wide (a caterpillar of 100,000 tips) is handled without
// growing the call stack.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class MyNode {
public:
  MyNode() = default;
  ~MyNode();
  MyNode(const MyNode &) = delete;
  MyNode &operator=(const MyNode &) = delete;

  double BranchLen = 0;     // length of the branch up to the parent
  // The decimals of BranchLen as the tree text it was read from wrote it
  // ("0.406": 3, "9.418803897e-07": 16), which moves with the length when a
  // tree is re-rooted; -1 when it was not read from text. The writers put
  // a length that still has those digits as it was read, and give any
  // other length of the tree at least the decimals of its longest-written
  // one (NHTreeRead).
  std::int16_t LenDecimals = -1;
  bool Tip = false;         // a tip has no children
  MyNode *Parent = nullptr; // nothing at the root
  double Dist2Tip = 0;      // height above the tips (or a distance a tool keeps)
  // Tips 0..n-1 in text order, the root n, internal nodes n+1.. in preorder.
  std::int32_t Index = 0;
  double BootstrapVal = 0;  // support or numeric annotation of the branch above
  std::int32_t NodeHgt = 0; // branches down to the deepest tip
  std::vector<std::unique_ptr<MyNode>> Children; // Newick order
  std::string Caption;                           // tip name or node label
  std::vector<double> T;                         // values a user keeps per node
  std::vector<std::string> OTUName;              // tips below (GetOTUNameBelowNode)
  std::vector<double> L;                         // one value set a user keeps per node
  bool bNodeDone = false;
  std::int32_t iInd = 0;

  // Appends a child (taking ownership) and makes this node its parent.
  MyNode *AddChild(std::unique_ptr<MyNode> child);
  // A new empty child appended at the end.
  MyNode *NewChild();
  // Takes the given child out of Children and hands it back (nullptr when it
  // is not a child of this node); its Parent is cleared.
  std::unique_ptr<MyNode> RemoveChild(const MyNode *child);
  MyNode *Child(std::size_t i) const { return Children[i].get(); }
  std::size_t NumChildren() const { return Children.size(); }

  // The first node in preorder (this node, then each child's subtree in
  // order) whose Caption equals sCaption; nullptr when none does.
  MyNode *FindNode(const std::string &sCaption);
  // The first internal node or root in preorder whose Index equals lIndex;
  // tips are never returned (a call on a tip returns nullptr at once).
  MyNode *FindNodeIndex(std::int32_t lIndex);
  // The Parent of the first tip in preorder whose Caption is sCaption.
  MyNode *FindNodeParent(const std::string &sCaption);
  // Adds the number of pairs of sister tips below this node to NumPair: a
  // node whose children include t tips adds t(t-1)/2, so a two-tip node
  // adds 1 and the three-child base of an unrooted tree with two tip
  // children adds 1. A non-tip node with fewer than two children raises
  // error 5.
  void GetNumPair(std::int32_t &NumPair);
  // Appends to OTUName of every node below the names of the tips under it
  // (a tip: its own Caption). Lists are not emptied first.
  void GetOTUNameBelowNode();
  // Undoes GetOTUNameBelowNode: a tip drops its first entry, other nodes
  // empty their lists.
  void RemoveOTUNameAtNode();
  // Divides every branch length below (this node's too) by SoftR (they
  // count as computed from then on: LenDecimals -1) and sets
  // Dist2Tip of every internal node to its first child's BranchLen plus
  // Dist2Tip (after scaling). SoftR = 0 raises error 11; a non-tip node
  // without children raises error 5.
  void ScaleBranch(double SoftR);
  // Pushes every branch length of the subtree onto its tips: each tip ends
  // with the sum of the lengths on its path up to and including this node's
  // branch (with the decimals of the longest-written of them), every
  // internal node (this one included) with 0.
  void TreeToStar();
};

namespace TreeWalk {

// Calls fn for node and every node below it in preorder (a node before its
// children, children in order). fn may not change the tree's shape.
void Preorder(MyNode &node, const std::function<void(MyNode &)> &fn);
// The same in postorder (children first, in order, then the node).
void Postorder(MyNode &node, const std::function<void(MyNode &)> &fn);
// Number of nodes below node, node included.
std::int64_t CountNodes(const MyNode &node);

} // namespace TreeWalk
