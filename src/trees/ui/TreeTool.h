// A MyNode tree tied to a tree-view widget (QTreeWidget): a reader that
// captions internal nodes with their numbers (root "1"), re-rooting at the
// parent of a named tip, counting cherries; planting a tree into the view
// and writing Newick text back from it; and bulk operations on the view's
// items (select, reveal, colour, bold, check, clear, collect tips).
//
// Items are numbered 1.. in the order of the view (depth first, children
// in order); an item's branch length is kept in its data (Qt::UserRole).
// No window uses this component yet.
#pragma once

#include "trees/MyNode.h"

#include <QColor>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QTreeWidget;
class QTreeWidgetItem;

class TreeTool {
public:
  void Initialize(QTreeWidget *TV1);

  void MakeNodesSelected(const std::vector<std::int32_t> &tvNodeIndex, std::int32_t lNumNode);
  void GetSelectedNodes(std::vector<std::int32_t> &tvNodeIndex, std::int32_t &lNumNode) const;
  void MakeVisible();
  void SetBackColor(const QColor &lColor);
  void SetForeColor(const QColor &lColor);
  void SetBold(bool Bolded);
  void ClearNode();
  void SetCheck(bool Checked);

  // A child item under ParentNode (nullptr: at the top) for ChildNode: no
  // text (AddChildNode) or its Caption as the item's key (AddChildLeaf).
  QTreeWidgetItem *AddChildNode(QTreeWidgetItem *ParentNode, const MyNode &ChildNode, bool HasBranch, bool Expanded);
  QTreeWidgetItem *AddChildLeaf(QTreeWidgetItem *ParentNode, const MyNode &ChildNode, bool HasBranch, bool Expanded);
  // Copies the subtree below oNode under tvNode: items show captions (an
  // internal node without one shows the number of items before it).
  void PlantTree(const MyNode &oNode, QTreeWidgetItem *tvNode, bool HasBranch, bool Expanded);
  // Appends "(" children ")" of tvNode with ":" and each item's length
  // (rounded to 5 decimals, written "0.5", "00" for 0, "-0.25", "2").
  void OutTreeBranchlenTVNode(const QTreeWidgetItem *tvNode, std::string &TreeOut) const;
  void GetTipsBelowNode(const QTreeWidgetItem *tvNode, std::int32_t &NumTips) const;
  void GetLociBelowNode(const QTreeWidgetItem *tvNode, std::vector<std::string> &GlobalRowName,
                        std::int32_t &NumTips) const;

  // Reads the tree (text up to the first ";" and before any "["); missing
  // and negative lengths are 0. With bReRoot it is rooted at the parent of
  // the tip named sOTUname[RootNum], that tip first. False with a message
  // when the text is no tree or the tip is unknown.
  bool ReadNHTree(const std::string &sNHTree, const std::vector<std::string> &sOTUname, MyNode *&RootNode,
                  bool bReRoot, std::int32_t RootNum);
  bool ReRootNHTree(const std::string &sNHTree, const std::vector<std::string> &sOTUname, std::int32_t RootNum,
                    std::string &ReRootedNHTree);
  bool GetNumPair(const std::string &sNHTree, const std::vector<std::string> &sOTUname, std::int32_t &NumPair);

  // The short number text of OutTreeBranchlenTVNode (5 decimals at most,
  // trailing zeros dropped; six significant digits for a length those
  // would show with fewer than four).
  static std::string LengthText(double v);

private:
  bool Parse(const std::string &sNHTree, const std::vector<std::string> &sOTUname);
  std::vector<QTreeWidgetItem *> Items() const;
  QTreeWidget *tvTree_ = nullptr;
  std::unique_ptr<MyNode> oRoot_;
  std::vector<std::string> sTipName_;
};
