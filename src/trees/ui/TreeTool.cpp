#include "trees/ui/TreeTool.h"

#include "platform/Ui.h"
#include "trees/FigureText.h"
#include "trees/NHTreeRead.h"
#include "trees/NewickLabel.h"
#include "util/StrUtil.h"

#include <QFont>
#include <QTreeWidget>
#include <QTreeWidgetItem>

#include <algorithm>
#include <cmath>

void TreeTool::Initialize(QTreeWidget *TV1) {
  tvTree_ = TV1;
  tvTree_->setHeaderHidden(true);
  tvTree_->setRootIsDecorated(true);
  tvTree_->setSelectionMode(QAbstractItemView::ExtendedSelection);
}

std::vector<QTreeWidgetItem *> TreeTool::Items() const {
  std::vector<QTreeWidgetItem *> out;
  if (!tvTree_)
    return out;
  std::vector<QTreeWidgetItem *> stack;
  for (int i = tvTree_->topLevelItemCount() - 1; i >= 0; --i)
    stack.push_back(tvTree_->topLevelItem(i));
  while (!stack.empty()) {
    QTreeWidgetItem *it = stack.back();
    stack.pop_back();
    out.push_back(it);
    for (int i = it->childCount() - 1; i >= 0; --i)
      stack.push_back(it->child(i));
  }
  return out;
}

void TreeTool::MakeNodesSelected(const std::vector<std::int32_t> &tvNodeIndex, std::int32_t lNumNode) {
  const auto items = Items();
  for (std::int32_t k = 0; k < lNumNode && static_cast<std::size_t>(k) < tvNodeIndex.size(); ++k) {
    const std::int32_t i = tvNodeIndex[static_cast<std::size_t>(k)];
    if (i >= 1 && static_cast<std::size_t>(i) <= items.size())
      items[static_cast<std::size_t>(i - 1)]->setSelected(true);
  }
}

void TreeTool::GetSelectedNodes(std::vector<std::int32_t> &tvNodeIndex, std::int32_t &lNumNode) const {
  const auto items = Items();
  std::vector<std::int32_t> sel;
  for (std::size_t k = 0; k < items.size(); ++k)
    if (items[k]->isSelected())
      sel.push_back(static_cast<std::int32_t>(k + 1));
  lNumNode = static_cast<std::int32_t>(sel.size());
  if (!sel.empty())
    tvNodeIndex = sel;
}

void TreeTool::MakeVisible() {
  for (QTreeWidgetItem *it : Items()) {
    for (QTreeWidgetItem *p = it->parent(); p; p = p->parent())
      p->setExpanded(true);
    tvTree_->scrollToItem(it);
  }
}

void TreeTool::SetBackColor(const QColor &c) {
  for (QTreeWidgetItem *it : Items())
    it->setBackground(0, c);
}

void TreeTool::SetForeColor(const QColor &c) {
  for (QTreeWidgetItem *it : Items())
    it->setForeground(0, c);
}

void TreeTool::SetBold(bool Bolded) {
  for (QTreeWidgetItem *it : Items()) {
    QFont f = it->font(0);
    f.setBold(Bolded);
    it->setFont(0, f);
  }
}

void TreeTool::ClearNode() {
  if (tvTree_)
    tvTree_->clear();
}

void TreeTool::SetCheck(bool Checked) {
  for (QTreeWidgetItem *it : Items())
    it->setCheckState(0, Checked ? Qt::Checked : Qt::Unchecked);
}

QTreeWidgetItem *TreeTool::AddChildNode(QTreeWidgetItem *ParentNode, const MyNode &ChildNode, bool HasBranch,
                                        bool Expanded) {
  auto *it = ParentNode ? new QTreeWidgetItem(ParentNode) : new QTreeWidgetItem(tvTree_);
  if (HasBranch)
    it->setData(0, Qt::UserRole, ChildNode.BranchLen);
  it->setExpanded(Expanded);
  return it;
}

QTreeWidgetItem *TreeTool::AddChildLeaf(QTreeWidgetItem *ParentNode, const MyNode &ChildNode, bool HasBranch,
                                        bool Expanded) {
  QTreeWidgetItem *it = AddChildNode(ParentNode, ChildNode, HasBranch, Expanded);
  it->setData(0, Qt::UserRole + 1, QString::fromStdString(ChildNode.Caption));
  return it;
}

void TreeTool::PlantTree(const MyNode &oNode, QTreeWidgetItem *tvNode, bool HasBranch, bool Expanded) {
  std::vector<std::pair<const MyNode *, QTreeWidgetItem *>> stack{{&oNode, tvNode}};
  while (!stack.empty()) {
    auto [node, item] = stack.back();
    stack.pop_back();
    std::vector<std::pair<const MyNode *, QTreeWidgetItem *>> next;
    for (const auto &c : node->Children) {
      const auto before = static_cast<std::int64_t>(Items().size());
      QTreeWidgetItem *it = AddChildNode(item, *c, HasBranch, Expanded);
      std::string text = c->Caption;
      if (!c->Tip && text.empty())
        text = std::to_string(before);
      it->setText(0, QString::fromStdString(text));
      it->setExpanded(Expanded);
      if (!c->Children.empty())
        next.emplace_back(c.get(), it);
    }
    for (auto r = next.rbegin(); r != next.rend(); ++r)
      stack.push_back(*r);
  }
}

std::string TreeTool::LengthText(double v) {
  if (v != 0 && std::isfinite(v) && FigureText::ShownDigits(v, 5) < 4) {
    // A short branch (a slow clock's 1e-7) keeps six digits, not 0.
    std::string s = StrUtil::FormatDecimals(v, FigureText::DecimalsFor({v}, 5, 6));
    while (s.back() == '0')
      s.pop_back();
    return s;
  }
  const double r = std::nearbyint(v * 1e5) / 1e5; // halves to even
  std::string digits = StrUtil::FormatGeneral(std::fabs(r));
  for (char &c : digits)
    if (c == ',')
      c = '.';
  if (digits.rfind("0.", 0) == 0)
    digits.erase(0, 1);
  if (r >= 0 && r < 1)
    return "0" + digits;
  if (r < 0 && r > -1)
    return "-0" + digits;
  if (r <= -1)
    return "-" + digits;
  return digits;
}

void TreeTool::OutTreeBranchlenTVNode(const QTreeWidgetItem *tvNode, std::string &TreeOut) const {
  std::vector<std::pair<const QTreeWidgetItem *, int>> stack{{tvNode, 0}};
  TreeOut += '(';
  while (!stack.empty()) {
    auto &[it, i] = stack.back();
    if (i < it->childCount()) {
      const QTreeWidgetItem *c = it->child(i++);
      if (i > 1)
        TreeOut += ',';
      if (c->childCount() > 0) {
        TreeOut += '(';
        stack.emplace_back(c, 0);
      } else {
        TreeOut += NewickLabel::Quote(c->text(0).toStdString()) + ":" + LengthText(c->data(0, Qt::UserRole).toDouble());
      }
    } else {
      const QTreeWidgetItem *done = it;
      stack.pop_back();
      TreeOut += ')';
      if (!stack.empty())
        TreeOut += ":" + LengthText(done->data(0, Qt::UserRole).toDouble());
    }
  }
}

void TreeTool::GetTipsBelowNode(const QTreeWidgetItem *tvNode, std::int32_t &NumTips) const {
  std::vector<const QTreeWidgetItem *> stack{tvNode};
  while (!stack.empty()) {
    const QTreeWidgetItem *it = stack.back();
    stack.pop_back();
    for (int i = it->childCount() - 1; i >= 0; --i) {
      if (it->child(i)->childCount() == 0)
        ++NumTips;
      else
        stack.push_back(it->child(i));
    }
  }
}

void TreeTool::GetLociBelowNode(const QTreeWidgetItem *tvNode, std::vector<std::string> &GlobalRowName,
                                std::int32_t &NumTips) const {
  std::vector<const QTreeWidgetItem *> stack;
  for (int i = tvNode->childCount() - 1; i >= 0; --i)
    stack.push_back(tvNode->child(i));
  while (!stack.empty()) {
    const QTreeWidgetItem *it = stack.back();
    stack.pop_back();
    if (it->childCount() == 0) {
      if (static_cast<std::size_t>(NumTips) >= GlobalRowName.size())
        GlobalRowName.resize(static_cast<std::size_t>(NumTips) + 1);
      GlobalRowName[static_cast<std::size_t>(NumTips++)] = it->text(0).toStdString();
    }
    for (int i = it->childCount() - 1; i >= 0; --i)
      stack.push_back(it->child(i));
  }
}

bool TreeTool::Parse(const std::string &sNHTree, const std::vector<std::string> &sOTUname) {
  // The first tree, without what follows a comment's "[" (quoted names
  // may hold both characters).
  const std::string m = NewickLabel::Mask(sNHTree);
  std::string t = sNHTree.substr(0, std::min(m.find(';'), m.find('[')));
  std::string err;
  auto root = NHTreeRead::ParseNHTree(t, err, 0.0);
  if (!root) {
    Ui::MsgBox(err, Ui::vbInformation);
    return false;
  }
  sTipName_ = sOTUname;
  std::int32_t count = 0;
  TreeWalk::Preorder(*root, [&](MyNode &n) {
    if (n.BranchLen < 0)
      n.BranchLen = 0;
    if (!n.Tip)
      n.Caption = std::to_string(++count);
  });
  oRoot_ = std::move(root);
  return true;
}

bool TreeTool::ReadNHTree(const std::string &sNHTree, const std::vector<std::string> &sOTUname, MyNode *&RootNode,
                          bool bReRoot, std::int32_t RootNum) {
  if (!Parse(sNHTree, sOTUname))
    return false;
  if (bReRoot) {
    if (RootNum < 0 || static_cast<std::size_t>(RootNum) >= sOTUname.size()) {
      Ui::MsgBox("The OTU to root at is not in the list of names.", Ui::vbInformation);
      return false;
    }
    const std::string &tip = sOTUname[static_cast<std::size_t>(RootNum)];
    MyNode *p = oRoot_->FindNodeParent(tip);
    if (!p) {
      Ui::MsgBox("No tip of the tree is named " + tip + ".", Ui::vbInformation);
      return false;
    }
    std::vector<MyNode *> path;
    for (MyNode *n = p; n; n = n->Parent)
      path.push_back(n);
    std::vector<double> keep;
    for (MyNode *n : path)
      keep.push_back(n->BootstrapVal);
    NHTreeRead::ReRootAtNode(oRoot_, p);
    for (std::size_t k = 0; k < path.size(); ++k)
      path[k]->BootstrapVal = keep[k];
    for (std::size_t k = 0; k < oRoot_->Children.size() && oRoot_->Children[0]->Caption != tip; ++k) {
      auto first = std::move(oRoot_->Children.front());
      oRoot_->Children.erase(oRoot_->Children.begin());
      oRoot_->Children.push_back(std::move(first));
    }
  }
  RootNode = oRoot_.get();
  return true;
}

bool TreeTool::ReRootNHTree(const std::string &sNHTree, const std::vector<std::string> &sOTUname,
                            std::int32_t RootNum, std::string &ReRootedNHTree) {
  MyNode *root = nullptr;
  if (!ReadNHTree(sNHTree, sOTUname, root, true, RootNum))
    return false;
  // The same text as OutTreeBranchlenTVNode, written from the nodes.
  std::string s;
  NHTreeRead::WriteLayout(
      *root, s, [](const MyNode &c, std::string &t) { t += NewickLabel::Quote(c.Caption) + ":" + LengthText(c.BranchLen); },
      [](const MyNode &c, std::string &t) { t += ":" + LengthText(c.BranchLen); });
  ReRootedNHTree += s + ";";
  return true;
}

bool TreeTool::GetNumPair(const std::string &sNHTree, const std::vector<std::string> &sOTUname,
                          std::int32_t &NumPair) {
  if (!Parse(sNHTree, sOTUname))
    return false;
  oRoot_->GetNumPair(NumPair);
  return true;
}
