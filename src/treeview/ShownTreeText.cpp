#include "treeview/ShownTreeText.h"

#include "trees/NHTreeRead.h"
#include "trees/NewickLabel.h"
#include "treeview/NaryformModel.h"
#include "util/StrUtil.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace ShownTreeText {

namespace {

// Folds every node with one child into that child, the root included.
void FoldUnaryNodes(std::unique_ptr<MyNode> &root) {
  while (root->Children.size() == 1 && !root->Children[0]->Children.empty()) {
    std::unique_ptr<MyNode> only = std::move(root->Children[0]);
    root->Children.clear(); // no empty slot for the node's release
    only->Parent = nullptr;
    root = std::move(only);
  }
  std::vector<MyNode *> stack{root.get()};
  while (!stack.empty()) {
    MyNode *n = stack.back();
    stack.pop_back();
    for (auto &c : n->Children) {
      while (c->Children.size() == 1) {
        std::unique_ptr<MyNode> only = std::move(c->Children[0]);
        c->Children.clear(); // no empty slot for the node's release
        // The joined length keeps the digits of its parts where it has
        // no more than the longer-written of them (0.2 + 0.3 = 0.5); a
        // part that was computed makes the sum a computed length.
        if (c->BranchLen != 0)
          only->LenDecimals = only->LenDecimals < 0 || c->LenDecimals < 0
                                  ? std::int16_t{-1}
                                  : std::max(only->LenDecimals, c->LenDecimals);
        only->BranchLen += c->BranchLen;
        if (only->Caption.empty() && !only->Children.empty())
          only->Caption = c->Caption;
        only->Parent = n;
        c = std::move(only);
      }
      stack.push_back(c.get());
    }
  }
}

} // namespace

std::string SupportLabel(double dPercent) {
  const double r = std::round(dPercent * 10) / 10;
  std::string s = StrUtil::FormatDecimals(r, 1);
  for (char &c : s)
    if (c == ',')
      c = '.';
  if (s.size() > 2 && s.compare(s.size() - 2, 2, ".0") == 0)
    s.resize(s.size() - 2);
  return s;
}

void ExactSupport(const std::string &sMRC, MyNode &Root) {
  // Parentheses, colons and brackets inside quoted names are not tree text.
  const std::string sMask = NewickLabel::Mask(sMRC);
  std::vector<std::string> ann;
  std::vector<std::size_t> open;
  for (std::size_t i = 0; i < sMask.size(); ++i) {
    const char c = sMask[i];
    if (c == '(') {
      open.push_back(ann.size());
      ann.emplace_back();
    } else if (c == ')' && !open.empty()) {
      const std::size_t k = open.back();
      open.pop_back();
      if (i + 2 < sMask.size() && sMask[i + 1] == ':' && sMask[i + 2] == '[') {
        const std::size_t e = sMask.find(']', i + 3);
        if (e != std::string::npos)
          ann[k] = sMRC.substr(i + 3, e - i - 3);
      }
    }
  }
  // The k-th group in preorder is the one whose "(" comes k-th.
  std::size_t k = 0;
  TreeWalk::Preorder(Root, [&](MyNode &n) {
    if (n.Children.empty())
      return;
    if (k < ann.size() && !ann[k].empty())
      n.BootstrapVal = NHTreeRead::ReadNumber(ann[k]);
    ++k;
  });
}

std::string Write(const MyNode &Root, bool bLengths, const std::function<std::string(const MyNode &)> &label) {
  std::unique_ptr<MyNode> copy = NaryformText::CloneTree(Root);
  FoldUnaryNodes(copy);
  std::string s;
  // The lengths as every tree writer puts them (NHTreeRead::LengthText):
  // a length read from text keeps its digits, however the tree was
  // re-rooted, and any other gets the tree's decimals.
  const NHTreeRead::NumberStyle style = NHTreeRead::NumberStyleOf(*copy, 8);
  auto length = [bLengths, &style](const MyNode &n, std::string &t) {
    if (bLengths)
      t += ':' + NHTreeRead::LengthText(n, style);
  };
  NHTreeRead::WriteLayout(
      *copy, s,
      [&](const MyNode &tip, std::string &t) {
        t += NewickLabel::Quote(tip.Caption);
        length(tip, t);
      },
      [&](const MyNode &group, std::string &t) {
        t += NewickLabel::Quote(label(group));
        length(group, t);
      });
  return s + ";";
}

bool WrittenLengthsFinite(const MyNode &Root) {
  std::unique_ptr<MyNode> copy = NaryformText::CloneTree(Root);
  FoldUnaryNodes(copy);
  bool bFinite = true;
  TreeWalk::Preorder(*copy, [&](MyNode &n) { bFinite = bFinite && (&n == copy.get() || std::isfinite(n.BranchLen)); });
  return bFinite;
}

} // namespace ShownTreeText
