// Regrafting, removing, undo and the number of kept topologies.
#include "treeview/UserTreeModel.h"

#include "util/NumberField.h"
#include "platform/Ui.h"
#include "trees/NHTreeRead.h"
#include "util/StrUtil.h"

#include <cmath>
#include <limits>
#include <utility>

namespace {

// Internal nodes an edit has left without children (possible only when a
// node had a single child) are taken out, up the tree, so the text stays a
// tree.
void PruneEmpty(MyNode &root) {
  bool bAgain = true;
  while (bAgain) {
    bAgain = false;
    std::vector<MyNode *> empty;
    TreeWalk::Postorder(root, [&](MyNode &n) {
      if (&n != &root && n.Children.empty() && !n.Tip)
        empty.push_back(&n);
    });
    for (MyNode *n : empty) {
      n->Parent->RemoveChild(n);
      bAgain = true;
    }
  }
}

} // namespace

MyNode *UserTreeModel::NodeOf(std::int32_t lLabel) const {
  if (lLabel < 0 || lLabel >= static_cast<std::int32_t>(tree.Nodes.size()))
    return nullptr;
  return tree.Nodes[lLabel].Source;
}

std::unique_ptr<MyNode> UserTreeModel::NewInternal() const {
  auto n = std::make_unique<MyNode>();
  n->BranchLen = UnitBranchLen;
  n->Tip = false;
  n->Index = static_cast<std::int32_t>(tree.Nodes.size());
  return n;
}

bool UserTreeModel::IsDescendant(const MyNode &clade, const MyNode &node) {
  for (const MyNode *p = node.Parent; p; p = p->Parent)
    if (p == &clade)
      return true;
  return false;
}

void UserTreeModel::GroupSiblings(MyNode *dragged, MyNode *target) {
  MyNode *P = dragged->Parent;
  if (P->Children.size() == 2)
    return;
  MyNode *N = P->AddChild(NewInternal());
  auto t = P->RemoveChild(target);
  auto d = P->RemoveChild(dragged);
  N->AddChild(std::move(t));
  N->AddChild(std::move(d));
}

void UserTreeModel::CollapseIntoParent(MyNode *dragged, MyNode *target) {
  if (dragged->Children.empty()) {
    Ui::MsgBox("There is no obvious operation by dropping a leaf onto its parental node.", Ui::vbInformation);
    return;
  }
  while (!dragged->Children.empty())
    target->AddChild(dragged->RemoveChild(dragged->Children.back().get()));
  target->RemoveChild(dragged);
}

bool UserTreeModel::Regraft(MyNode *D, MyNode *T) {
  MyNode *TP = T->Parent;
  if (!TP) {
    Ui::MsgBox("A clade can be dropped onto the root only by one of the root's own children.", Ui::vbInformation);
    return false;
  }
  MyNode *P = D->Parent;
  std::unique_ptr<MyNode> dOwned;
  MyNode *G = nullptr;
  MyNode *S = nullptr;
  if (P->Children.size() == 2) {
    S = P->Child(0) == D ? P->Child(1) : P->Child(0);
    if (P == MyRoot.get()) {
      // The sibling becomes the root; the old root leaves the tree.
      dOwned = P->RemoveChild(D);
      auto sOwned = P->RemoveChild(S);
      MyRoot = std::move(sOwned);
      S = nullptr;
    } else {
      G = P->Parent;
      dOwned = P->RemoveChild(D);
    }
  } else {
    dOwned = P->RemoveChild(D);
  }
  MyNode *N = TP->AddChild(NewInternal());
  N->AddChild(TP->RemoveChild(T));
  N->AddChild(std::move(dOwned));
  if (G) {
    // The old parent is dissolved: its other child takes its place.
    G->AddChild(P->RemoveChild(S));
    G->RemoveChild(P);
  }
  return true;
}

bool UserTreeModel::Drop(std::int32_t lDragged, std::int32_t lTarget) {
  if (lDragged == lTarget)
    return false;
  MyNode *D = NodeOf(lDragged);
  MyNode *T = NodeOf(lTarget);
  if (lDragged >= 0 && lDragged < static_cast<std::int32_t>(tree.Labels.size()))
    tree.Labels[lDragged].BackColor = NormalBackColor;
  if (lTarget >= 0 && lTarget < static_cast<std::int32_t>(tree.Labels.size()))
    tree.Labels[lTarget].BackColor = NormalBackColor;
  if (!D || !T)
    return false;
  if (!D->Parent || IsDescendant(*D, *T)) {
    Ui::MsgBox("You should not drop a clade onto a descendant of the clade.", Ui::vbInformation);
    return false;
  }
  MyNode *P = D->Parent;
  if (T->Parent == P)
    GroupSiblings(D, T);
  else if (T == P)
    CollapseIntoParent(D, T);
  else if (!Regraft(D, T))
    return false;
  Rewrite();
  return true;
}

void UserTreeModel::RemoveNode(MyNode *node) {
  MyNode *P = node->Parent;
  if (!P) {
    Ui::MsgBox("The root cannot be removed.", Ui::vbInformation);
    return;
  }
  if (P->Children.size() == 2) {
    MyNode *S = P->Child(0) == node ? P->Child(1) : P->Child(0);
    if (P == MyRoot.get()) {
      P->RemoveChild(node);
      if (!S->Children.empty()) {
        while (!S->Children.empty())
          P->AddChild(S->RemoveChild(S->Children.back().get()));
        P->RemoveChild(S);
      }
    } else {
      MyNode *G = P->Parent;
      G->AddChild(P->RemoveChild(S));
      G->RemoveChild(P); // the node goes with its parent
    }
    return;
  }
  P->RemoveChild(node);
}

bool UserTreeModel::DropOnBin(std::int32_t lDragged) {
  MyNode *D = NodeOf(lDragged);
  if (lDragged >= 0 && lDragged < static_cast<std::int32_t>(tree.Labels.size()))
    tree.Labels[lDragged].BackColor = NormalBackColor;
  if (!D)
    return false;
  if (!D->Parent) {
    RemoveNode(D); // says why not
    return false;
  }
  RemoveNode(D);
  Rewrite();
  return true;
}

std::string UserTreeModel::WriteTree(const MyNode &root) const {
  std::string s;
  if (bNoBranch) {
    NHTreeRead::WriteNHTopology(root, s);
  } else {
    double dLen = 0;
    NHTreeRead::WriteNHTree(root, s, dLen);
  }
  return s + ";";
}

void UserTreeModel::Rewrite() {
  PruneEmpty(*MyRoot);
  RefreshTree(WriteTree(*MyRoot));
}

void UserTreeModel::Undo() {
  if (SavedTrees.size() <= 1) {
    Ui::MsgBox("There is no backed tree in memory", Ui::vbInformation);
    return;
  }
  SavedTrees.pop_back();
  RefreshTree(SavedTrees.back(), false);
}

void UserTreeModel::AskMaxNumTree() {
  const auto ans = Ui::InputBox("Enter the number of topologies to keep", "Input", std::to_string(MaxNumTree));
  const std::string s = ans.value_or("");
  if (!ans) {
    Ui::MsgBox("The number of saved trees should be an integer.", Ui::vbOKOnly);
    return;
  }
  // Taken exactly: 2.5 is not rounded, 99999999999 not cut; a refusal names
  // the range and what was typed.
  std::int32_t n = 0;
  if (const std::string sWhy = NumberField::ReadWhole(s, "The number of saved trees", 1,
                                                      std::numeric_limits<std::int32_t>::max(), n);
      !sWhy.empty()) {
    double d = 0;
    if (StrUtil::ReadNumber(s, d) && d == std::floor(d) && d < 1)
      Ui::MsgBox("The number of saved trees should be at least 1. " + sWhy, Ui::vbInformation);
    else
      Ui::MsgBox("The number of saved trees should be an integer. " + sWhy, Ui::vbOKOnly);
    return;
  }
  if (n == MaxNumTree)
    return;
  MaxNumTree = n;
  if (static_cast<std::int32_t>(SavedTrees.size()) > n)
    SavedTrees.erase(SavedTrees.begin(), SavedTrees.end() - n);
}
