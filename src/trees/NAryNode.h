// The drawn tree the two tree windows lay out and paint: one NAryNode per
// node of a MyNode tree, numbered in preorder (the root 0, then each child
// before its own subtree), each with the label that carries its texts and,
// once laid out, its rectangle in twips.
//
// The nodes live in one flat array and every walk over them is a loop with
// an explicit stack, so a caterpillar of 100,000 tips is built, laid out and
// freed without deep recursion.
#pragma once

#include "trees/MyNode.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The label of a drawn node: its texts, where the layout put it and how it
// is shown. Width and height follow the caption in the label font.
struct NodeLabel {
  std::string Caption;  // tip name, or an internal node's number
  std::string Tag;      // the text drawn beside an internal node
  double Left = 0, Top = 0, Width = 0, Height = 0;
  bool Visible = false; // shown for clicking (re-root) or editing
  std::uint32_t BackColor = 0xFFFFFF; // 0xRRGGBB, used by the editor
};

struct NAryNode {
  std::vector<std::int32_t> Children; // indices into DrawnTree::Nodes, in source order
  std::int32_t Box = 0;               // the bound label: the node's own index
  double BranchLen = 0;               // never negative
  bool Tip = false;
  double CumulatedBraLen = 0;         // root-to-node sum of the source lengths
  MyNode *Source = nullptr;           // the node it was built from
};

// Width of a caption in twips in the label font.
using LabelMeasure = std::function<double(const std::string &)>;

// What a label shows for a tree kind.
enum class LabelStyle {
  Ordinary,  // tips: name; internal: number, tag = the node's label text
  Dated,     // tag = the label text, else the age with 3 decimals
  Consensus, // internal: number, tag = the support value
  Editor,    // tips: name; internal and root: number; no tags
};

class DrawnTree {
public:
  std::vector<NAryNode> Nodes;    // 0 is the root
  std::vector<NodeLabel> Labels;  // Labels[i] belongs to Nodes[i]
  double dMaxDepth = 0;           // largest tip CumulatedBraLen; only raised
  std::int32_t lMaxNameLen = 0;   // longest tip name; only raised

  bool Empty() const { return Nodes.empty(); }
  // Builds the drawn tree of Root (the previous one is dropped; dMaxDepth
  // and lMaxNameLen keep their larger values). Labels are measured with
  // measure and all get the height dLabelH.
  void Build(MyNode &Root, LabelStyle style, const LabelMeasure &measure, double dLabelH);
  // Support values as captions: each internal node below the root shows its
  // branch length as its caption and gets length 0.01. Tips keep theirs.
  void MarkSupportLabels(const LabelMeasure &measure);
  // Index of the first label with this caption; -1 when none has it.
  std::int32_t FindLabel(const std::string &sCaption) const;
  void Clear();
};

namespace NAryTree {

// Replaces the branch lengths below Root by cladogram lengths: each node's
// NodeHgt is 1 + the largest NodeHgt of its children (tips keep theirs) and
// each child's length is dUnit times the difference of the two heights, so
// all tips end level.
void SetCladogramLen(MyNode &Root, double dUnit = 0.01);

// A number as the system writes it on a label (FormatGeneral).
std::string NumberText(double d);

// True when the caption reads as a number (an internal node's label in the
// node-choosing mode and the editor's node lookup).
bool IsNumeric(const std::string &s);

// The node a label caption stands for: a numeric caption is an internal
// node's Index, any other a tip's name. nullptr when there is none.
MyNode *LookupNode(MyNode &Root, const std::string &sCaption);

// The working folder (where file dialogs start); empty when it is gone.
std::string CurrentFolder();

} // namespace NAryTree
