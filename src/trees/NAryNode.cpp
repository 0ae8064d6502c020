#include "trees/NAryNode.h"

#include "util/StrUtil.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <utility>

namespace NAryTree {

void SetCladogramLen(MyNode &Root, double dUnit) {
  TreeWalk::Postorder(Root, [dUnit](MyNode &n) {
    if (n.Children.empty())
      return; // a tip keeps its height
    std::int32_t h = 0;
    for (const auto &c : n.Children)
      h = std::max(h, c->NodeHgt);
    n.NodeHgt = h + 1;
    for (auto &c : n.Children)
      c->BranchLen = dUnit * (n.NodeHgt - c->NodeHgt);
  });
}

std::string NumberText(double d) { return StrUtil::FormatGeneral(d); }

bool IsNumeric(const std::string &s) {
  // Blanks around the number are allowed, as in the platform's own test.
  std::size_t b = s.find_first_not_of(' ');
  if (b == std::string::npos)
    return false;
  std::size_t e = s.find_last_not_of(' ');
  const std::string t = s.substr(b, e - b + 1);
  char *end = nullptr;
  std::strtod(t.c_str(), &end);
  return end && *end == '\0' && end != t.c_str();
}

MyNode *LookupNode(MyNode &Root, const std::string &sCaption) {
  if (IsNumeric(sCaption)) {
    const double d = std::strtod(sCaption.c_str(), nullptr);
    if (d < -2147483648.0 || d > 2147483647.0)
      return nullptr;
    return Root.FindNodeIndex(static_cast<std::int32_t>(d));
  }
  MyNode *n = Root.FindNode(sCaption);
  return (n && n->Children.empty()) ? n : nullptr;
}

std::string CurrentFolder() {
  std::error_code ec;
  const std::filesystem::path p = std::filesystem::current_path(ec);
  return ec ? std::string() : p.string();
}

} // namespace NAryTree

namespace {

// The tag of a node of a dated tree: its label, else its age.
std::string DatedTag(const MyNode &n) {
  return n.Caption.empty() ? StrUtil::FormatDecimals(n.Dist2Tip, 3) : n.Caption;
}

void FillLabel(NodeLabel &lab, const MyNode &src, bool bRoot, LabelStyle style) {
  const bool bTip = src.Children.empty() && !bRoot;
  switch (style) {
  case LabelStyle::Ordinary:
    lab.Caption = bTip ? src.Caption : std::to_string(src.Index);
    lab.Tag = bTip ? NAryTree::NumberText(src.BootstrapVal) : src.Caption;
    break;
  case LabelStyle::Dated:
    lab.Caption = bTip ? src.Caption : (bRoot ? std::string() : std::string("0"));
    lab.Tag = DatedTag(src);
    break;
  case LabelStyle::Consensus:
    lab.Caption = bTip ? src.Caption : std::to_string(src.Index);
    lab.Tag = bRoot ? std::string() : NAryTree::NumberText(src.BootstrapVal);
    if (bRoot)
      lab.Caption.clear();
    break;
  case LabelStyle::Editor:
    lab.Caption = bTip ? src.Caption : std::to_string(src.Index);
    lab.Tag.clear();
    break;
  }
}

} // namespace

void DrawnTree::Clear() {
  Nodes.clear();
  Labels.clear();
  dMaxDepth = 0;
  lMaxNameLen = 0;
}

void DrawnTree::Build(MyNode &Root, LabelStyle style, const LabelMeasure &measure, double dLabelH) {
  Nodes.clear();
  Labels.clear();
  // Preorder with an explicit stack: (source, parent index).
  std::vector<std::pair<MyNode *, std::int32_t>> stack{{&Root, -1}};
  while (!stack.empty()) {
    auto [src, parent] = stack.back();
    stack.pop_back();
    const std::int32_t i = static_cast<std::int32_t>(Nodes.size());
    NAryNode n;
    n.Box = i;
    n.Source = src;
    n.BranchLen = src->BranchLen >= 0 ? src->BranchLen : 0;
    n.Tip = parent >= 0 && src->Children.empty();
    if (parent < 0) {
      n.CumulatedBraLen = n.BranchLen; // the root's depth starts at its own length
    } else {
      n.CumulatedBraLen = Nodes[parent].CumulatedBraLen + src->BranchLen;
      // A node whose path sums to exactly 0 starts from its own length.
      if (n.CumulatedBraLen == 0 && !n.Tip)
        n.CumulatedBraLen = n.BranchLen;
      Nodes[parent].Children.push_back(i);
    }
    NodeLabel lab;
    FillLabel(lab, *src, parent < 0, style);
    lab.Width = measure ? measure(lab.Caption) : 0;
    lab.Height = dLabelH;
    if (n.Tip) {
      lMaxNameLen = std::max<std::int32_t>(lMaxNameLen, static_cast<std::int32_t>(src->Caption.size()));
      dMaxDepth = std::max(dMaxDepth, n.CumulatedBraLen);
    }
    Nodes.push_back(std::move(n));
    Labels.push_back(std::move(lab));
    for (auto it = src->Children.rbegin(); it != src->Children.rend(); ++it)
      stack.emplace_back(it->get(), i);
  }
}

void DrawnTree::MarkSupportLabels(const LabelMeasure &measure) {
  for (std::size_t i = 1; i < Nodes.size(); ++i) {
    NAryNode &n = Nodes[i];
    if (n.Tip)
      continue;
    Labels[i].Caption = NAryTree::NumberText(n.BranchLen);
    if (measure)
      Labels[i].Width = measure(Labels[i].Caption);
    n.BranchLen = 0.01;
  }
}

std::int32_t DrawnTree::FindLabel(const std::string &sCaption) const {
  for (std::size_t i = 0; i < Labels.size(); ++i)
    if (Labels[i].Caption == sCaption)
      return static_cast<std::int32_t>(i);
  return -1;
}
