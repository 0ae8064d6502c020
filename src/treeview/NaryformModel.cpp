#include "treeview/NaryformModel.h"

#include "platform/Ui.h"
#include "trees/NHTreeRead.h"
#include "trees/NarySupport.h"
#include "trees/Phylogeny.h"
#include "treeview/ShownTreeText.h"
#include "treeview/TreeViewCommands.h"
#include "util/ErrHandler.h"
#include "util/FileUtil.h"
#include "util/FileDialogFilter.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <utility>
#include <vector>

namespace NaryformText {

std::unique_ptr<MyNode> CloneTree(const MyNode &Root) {
  auto copyValues = [](const MyNode &s, MyNode &d) {
    d.BranchLen = s.BranchLen;
    d.LenDecimals = s.LenDecimals; // a copy writes its lengths as the tree read them
    d.Tip = s.Tip;
    d.Dist2Tip = s.Dist2Tip;
    d.Index = s.Index;
    d.BootstrapVal = s.BootstrapVal;
    d.NodeHgt = s.NodeHgt;
    d.Caption = s.Caption;
  };
  auto out = std::make_unique<MyNode>();
  copyValues(Root, *out);
  std::vector<std::pair<const MyNode *, MyNode *>> stack{{&Root, out.get()}};
  while (!stack.empty()) {
    auto [s, d] = stack.back();
    stack.pop_back();
    for (const auto &c : s->Children) {
      MyNode *dc = d->NewChild();
      copyValues(*c, *dc);
      stack.emplace_back(c.get(), dc);
    }
  }
  return out;
}

} // namespace NaryformText

namespace {

const char *const kScaleMessage = "The scale is at the bottom of the tree. You may need to drag down the bottom edge "
                                  "of the window (or scroll down) to see it.";

// The drawn depth from the lengths as drawn (negative ones as 0).
double DrawnDepth(const DrawnTree &t) {
  std::vector<double> cum(t.Nodes.size(), 0.0);
  double d = 0;
  for (std::size_t i = 0; i < t.Nodes.size(); ++i) {
    for (std::int32_t c : t.Nodes[i].Children)
      cum[c] = cum[i] + t.Nodes[c].BranchLen;
    if (t.Nodes[i].Tip)
      d = std::max(d, cum[i]);
  }
  return d;
}

LabelStyle StyleOf(std::uint8_t type) {
  return type == 1 ? LabelStyle::Dated : type == 2 ? LabelStyle::Consensus : LabelStyle::Ordinary;
}

} // namespace

NaryformModel::NaryformModel() = default;

double NaryformModel::DepthForScale() const {
  return tree.dMaxDepth > 0 ? tree.dMaxDepth : DrawnDepth(tree);
}

double NaryformModel::ExtraDepth() const {
  return TreeTypeNH0Dated1MRC2 ? std::min(std::ldexp(0.01, -iLenExp_), 1e300) : 0.0;
}

void NaryformModel::BuildDrawn() {
  tree.Build(*RootAsMyNode, StyleOf(TreeTypeNH0Dated1MRC2), measure, dTemplateLabelH);
  // The drawing's unit follows the deepest tip any tree of the window has
  // had, as dMaxDepth does.
  iLenExp_ = TreeLayout::ScaleLengths(tree, depthRaw_);
  if (TreeTypeNH0Dated1MRC2 == 2 && !supportOfSplit_.empty())
    TagSplits();
  LabelRoom = NameRoom();
}

void NaryformModel::BuildNewDrawn() {
  // A new tree (or the same one with or without its lengths) is drawn to
  // its own depth and names: those of the tree before do not carry over,
  // as they do through re-rootings of one tree.
  tree.Clear();
  depthRaw_ = 0;
  BuildDrawn();
}

double NaryformModel::TextHeight() const {
  return textHeight ? textHeight(LabelFontSize) : dTemplateLabelH * LabelFontSize / 8;
}

double NaryformModel::RowLabelH() const { return std::max(dTemplateLabelH * dLabelScale_, TextHeight()); }

double NaryformModel::NameRoom() const {
  // About an em a letter, and never less than the widest name takes behind
  // its tip (which stands twice the root label's width further right).
  const double room = LabelFontSize * tree.lMaxNameLen * 20 + 1000;
  return tree.Empty() ? room : std::max(room, TreeLayout::NameRoom(tree, TreeLayout::kTextIndent));
}

namespace {

// The key of the tips below each node: the exclusive or of the tips' keys
// (a split is told by the key of either side, the other side's key being
// that of all tips xor it).
std::map<const MyNode *, std::uint64_t> SplitKeys(const MyNode &Root,
                                                  const std::map<std::string, std::uint64_t> &tipKey) {
  // Preorder with each node's parent position; then children before parents.
  std::vector<std::pair<const MyNode *, std::size_t>> order;
  std::vector<std::pair<const MyNode *, std::size_t>> stack{{&Root, SIZE_MAX}};
  while (!stack.empty()) {
    const auto [n, parent] = stack.back();
    stack.pop_back();
    const std::size_t i = order.size();
    order.emplace_back(n, parent);
    for (const auto &c : n->Children)
      stack.emplace_back(c.get(), i);
  }
  std::vector<std::uint64_t> key(order.size(), 0);
  for (std::size_t i = order.size(); i-- > 0;) {
    const auto [n, parent] = order[i];
    if (n->Children.empty()) {
      const auto it = tipKey.find(n->Caption);
      key[i] = it == tipKey.end() ? 0 : it->second;
    }
    if (parent != SIZE_MAX)
      key[parent] ^= key[i];
  }
  std::map<const MyNode *, std::uint64_t> out;
  for (std::size_t i = 0; i < order.size(); ++i)
    out[order[i].first] = key[i];
  return out;
}

} // namespace

void NaryformModel::RememberSplits() {
  tipKey_.clear();
  supportOfSplit_.clear();
  allTips_ = 0;
  if (!RootAsMyNode)
    return;
  // Fixed keys: the same tree always gets the same ones.
  std::uint64_t x = 0x9E3779B97F4A7C15ULL;
  TreeWalk::Preorder(*RootAsMyNode, [&](MyNode &n) {
    if (!n.Children.empty() || tipKey_.count(n.Caption))
      return;
    // splitmix64
    x += 0x9E3779B97F4A7C15ULL;
    std::uint64_t z = x;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    z ^= z >> 31;
    tipKey_[n.Caption] = z;
    allTips_ ^= z;
  });
  for (const auto &[n, k] : SplitKeys(*RootAsMyNode, tipKey_)) {
    if (!n->Parent || n->Children.empty())
      continue;
    const std::uint64_t key = std::min(k, k ^ allTips_);
    // The two children of a root of two stand for one split: the larger
    // of their values is its support.
    double &v = supportOfSplit_[key];
    v = std::max(v, n->BootstrapVal);
  }
}

void NaryformModel::TagSplits() {
  const std::map<const MyNode *, std::uint64_t> of = SplitKeys(*RootAsMyNode, tipKey_);
  bool bRootSplitShown = false;
  for (std::size_t i = 1; i < tree.Nodes.size(); ++i) {
    const NAryNode &d = tree.Nodes[i];
    std::string &tag = tree.Labels[i].Tag;
    tag.clear();
    const MyNode *n = d.Source;
    // A node in the middle of a branch (one child) splits nothing; a group
    // the tree as it came did not hold (one tip against the rest after
    // rooting on a tip's branch) has no support to show.
    if (d.Tip || !n || n->Children.size() < 2)
      continue;
    const std::uint64_t k = of.at(n);
    // The two sides of a root of two children are one split: its support
    // is drawn once.
    if (n->Parent == RootAsMyNode.get() && RootAsMyNode->Children.size() == 2) {
      if (bRootSplitShown)
        continue;
      bRootSplitShown = true;
    }
    const auto it = supportOfSplit_.find(std::min(k, k ^ allTips_));
    if (it != supportOfSplit_.end())
      tag = NAryTree::NumberText(it->second);
  }
}

bool NaryformModel::TreeToRootNode(std::string sTree) {
  std::unique_ptr<MyNode> root;
  std::string sErr;
  bool ok = false;
  switch (TreeTypeNH0Dated1MRC2) {
  case 1:
    ok = NHTreeRead::ReadNHTreeDated(sTree, root, sErr);
    bReRootEnabled = false;
    break;
  case 2: {
    const std::string sAsGiven = sTree; // the reader rewrites its text
    ok = NHTreeRead::ReadNHTreeSupport(sTree, root, false, sErr);
    if (ok && root)
      ShownTreeText::ExactSupport(sAsGiven, *root);
    supportOfSplit_.clear();
    break;
  }
  default:
    if (sTree.find('[') != std::string::npos)
      sTree = NHTreeRead::RemoveTreeComments(sTree, 1);
    ok = NHTreeRead::ReadNHTree(sTree, root, false, sErr);
    if (bNoReRoot)
      bReRootEnabled = false;
    break;
  }
  if (TreeTypeNH0Dated1MRC2 != 0)
    bInNodeVisible = true;
  if (!ok || !root) {
    sParseError_ = sErr;
    return false;
  }
  RootAsMyNode = std::move(root);
  // A length read from the text notes its decimals: a text without any
  // has no lengths to write, whatever the drawing makes up.
  bHasLengths_ = false;
  TreeWalk::Preorder(*RootAsMyNode, [&](MyNode &n) {
    bHasLengths_ = bHasLengths_ || (&n != RootAsMyNode.get() && n.LenDecimals >= 0);
  });
  if (TreeTypeNH0Dated1MRC2 == 2)
    RememberSplits();
  if (bNoBranch)
    NAryTree::SetCladogramLen(*RootAsMyNode);
  BuildNewDrawn();
  return true;
}

bool NaryformModel::PlotTree(const TreePlotPort::PlotTreeRequest &req) {
  TreeTypeNH0Dated1MRC2 = req.TreeTypeNH0Dated1MRC2;
  bNoBranch = req.bNoBranch;
  bInNodeVisible = req.bInNodeVisible;
  bNoReRoot = req.bNoReRoot;
  LineThick = 5;
  LabelFontSize = 8;
  VertSpace = 100;
  dLabelScale_ = 1;
  PictureWidth = FrameWidth;
  std::int32_t nNode = 0, nOTU = 0;
  bool bRooted = false;
  if (!NHTreeRead::GetTreeInfo(req.sTree, nNode, nOTU, bRooted)) {
    Ui::MsgBox("Left and right parentheses do not match in the following tree:\r\n" + req.sTree,
               Ui::vbInformation);
    return false;
  }
  // A tree too deep to walk (a ladder of thousands of tips) is said in
  // words, as any reader of tree text says it.
  if (const std::string why = NHTreeRead::TreeTextProblemPlaced(req.sTree); !why.empty()) {
    Ui::MsgBox("This tree cannot be drawn. " + why, Ui::vbInformation);
    return false;
  }
  lNumOTU = nOTU;
  bReRootEnabled = !bNoReRoot && TreeTypeNH0Dated1MRC2 != 1;
  bNoBranchEnabled = TreeTypeNH0Dated1MRC2 == 0;
  StoreText(req.sTree);
  if (!TreeToRootNode(req.sTree)) {
    ErrHandler::AddErrInfo("TreeToRootNode",
                           sParseError_.empty() ? "Failed to parse tree." : "Failed to parse tree. " + sParseError_);
    return false;
  }
  bSaveVisible = true;
  bPasteVisible = TreeTypeNH0Dated1MRC2 == 0;
  bDrawScaleEnabled = TreeTypeNH0Dated1MRC2 != 2;
  if (PictureWidth < LabelRoom)
    PictureWidth = 2 * LabelRoom;
  dHorzScale = TreeLayout::HorzScale(PictureWidth, LabelRoom, DepthForScale());
  Redraw(bDrawScale && bDrawScaleEnabled);
  return true;
}

void NaryformModel::PlotTree2(const TreePlotPort::PlotTree2Request &req) {
  TreeTypeNH0Dated1MRC2 = req.TreeTypeNH0Dated1MRC2;
  bInNodeVisible = req.bInNodeVisible || TreeTypeNH0Dated1MRC2 != 0;
  LineThick = 5;
  LabelFontSize = 8;
  VertSpace = 100;
  dLabelScale_ = 1;
  PictureWidth = FrameWidth;
  lNumOTU = req.lNumOTU;
  bNoReRoot = req.bNoReRoot;
  bReRootEnabled = !bNoReRoot && TreeTypeNH0Dated1MRC2 != 1;
  bNoBranchEnabled = false; // no tree text to take the lengths from
  StoreText(req.TreeStr);
  bNoBranch = req.bNoBranch;
  bHasLengths_ = !bNoBranch; // a computed tree has the lengths it was given
  RootAsMyNode = req.RootAsMyNode ? NaryformText::CloneTree(*req.RootAsMyNode) : std::make_unique<MyNode>();
  supportOfSplit_.clear(); // its supports stand as captions on the branches
  if (bNoBranch)
    NAryTree::SetCladogramLen(*RootAsMyNode);
  BuildNewDrawn();
  bSaveVisible = true;
  bPasteVisible = TreeTypeNH0Dated1MRC2 == 0;
  bDrawScaleEnabled = TreeTypeNH0Dated1MRC2 != 2;
  if (PictureWidth < LabelRoom)
    PictureWidth = 2 * LabelRoom;
  if (TreeTypeNH0Dated1MRC2 == 2) {
    tree.MarkSupportLabels(measure);
    tree.Labels[0].Caption.clear();
    tree.Labels[0].Tag.clear();
  }
  dHorzScale = TreeLayout::HorzScale(PictureWidth, LabelRoom, DepthForScale(), ExtraDepth());
  Redraw(false);
}

void NaryformModel::ClearTree() {
  tree.Clear();
  if (!bOutRootNode)
    RootAsMyNode.reset();
  sNHTree.clear();
  sDatedTree.clear();
  sMRCTree.clear();
  sReRootTree.clear();
  sNHTreeWithLengths.clear();
  supportOfSplit_.clear();
  iLenExp_ = 0;
  depthRaw_ = 0;
  dMaxTop = 0;
  TreeTypeNH0Dated1MRC2 = 0;
  VertSpace = 100;
  dLabelScale_ = 1;
  lNumOTU = 0;
  LabelRoom = 0;
  bSaveVisible = false;
  bStar = bChoosing = false;
  picture = TreePicture{};
}

LayoutParams NaryformModel::Params() const {
  LayoutParams p;
  p.treeType = TreeTypeNH0Dated1MRC2;
  p.bInNodeVisible = bInNodeVisible;
  p.VertSpace = VertSpace;
  p.LabelW = LabelW;
  p.LabelH = LabelH;
  p.dHorzScale = dHorzScale;
  p.measure = measure;
  p.TextH = TextHeight();
  return p;
}

const TreePicture &NaryformModel::Redraw(bool bWithScale) {
  bScaleShown_ = bWithScale;
  picture = TreePicture{};
  picture.fontSize = LabelFontSize;
  picture.penWidth = std::max(1, static_cast<int>(LineThick / 2));
  if (tree.Empty()) {
    picture.width = PictureWidth;
    picture.height = PictureHeight;
    return picture;
  }
  if (TreeTypeNH0Dated1MRC2 == 2)
    tree.Labels[0].Tag.clear();
  // Each row is as tall as its names at least, and the picture as tall as
  // this tree: a smaller tree after a larger one, or rows drawn closer,
  // leave no blank below.
  LabelH = RowLabelH();
  for (NodeLabel &l : tree.Labels)
    l.Height = LabelH;
  LabelW = tree.Labels[0].Width;
  picture.labelH = LabelH;
  const LayoutParams p = Params();
  dMaxTop = 0;
  double dLeft = 0; // room node labels took left of the tree
  TreeLayout::LayoutTree(tree, p, dMaxTop, picture, &dLeft);
  TreeLayout::DrawBranches(tree, false, 0, picture);
  if (bWithScale)
    PictureHeight = TreeLayout::DrawScaleBar(tree, p, dMaxTop, tree.dMaxDepth, picture, iLenExp_);
  else
    PictureHeight = dMaxTop + TreeLayout::RoomBelow(p);
  // Labels shown for a click stand out as small boxes with their numbers.
  // A tip's box lies over its name, where the name is written, with room
  // for its frame on either side: a box at the label's own place left the
  // end of the name showing past its edge.
  constexpr double kFrame = TreeLayout::kBoxFrame;
  for (std::size_t i = 0; i < tree.Labels.size(); ++i) {
    const NodeLabel &l = tree.Labels[i];
    if (!l.Visible)
      continue;
    const auto label = static_cast<std::int32_t>(i);
    if (tree.Nodes[i].Children.empty())
      picture.boxes.push_back({l.Left + TreeLayout::kTextIndent - kFrame, l.Top, l.Width + 2 * kFrame, l.Height,
                               0xFFFF80, l.Caption, label});
    else
      picture.boxes.push_back({l.Left, l.Top, l.Width, l.Height, 0xFFFF80, l.Caption, label});
  }
  picture.width = PictureWidth + dLeft;
  picture.height = PictureHeight;
  return picture;
}

TreePicture NaryformModel::PictureFor(double dWidth, double dPageHeight, bool bWithScale) {
  return Laid(dWidth, TreeLayout::HorzScale(dWidth, LabelRoom, DepthForScale(), ExtraDepth()), dPageHeight,
              bWithScale, 0);
}

TreePicture NaryformModel::ShownPicture(double dPageHeight) {
  return Laid(PictureWidth, dHorzScale, dPageHeight, bScaleShown_, dMaxTop);
}

TreePicture NaryformModel::Laid(double dWidth, double dScale, double dPageHeight, bool bWithScale, double dTop) {
  TreePicture pic;
  pic.fontSize = LabelFontSize;
  pic.penWidth = std::max(1, static_cast<int>(LineThick / 2));
  if (tree.Empty())
    return pic;
  // Work on a copy of the labels so that the window's drawing and its
  // clickable places stay as they are.
  DrawnTree copy = tree;
  LayoutParams p = Params();
  p.LabelH = RowLabelH();
  // Rows squeezed onto a page start the picture's height afresh; else it
  // reaches at least dTop, as the window's does. A row never gets lower
  // than its names: a tree that still does not fit is shrunk whole.
  if (dPageHeight > 0 && PictureHeight > dPageHeight) {
    p.LabelH = std::max(TextHeight(), (dPageHeight - 600) / (1.5 * lNumOTU + 15));
    dTop = 0;
  }
  for (NodeLabel &l : copy.Labels) {
    l.Height = p.LabelH;
    l.Visible = false;
  }
  p.dHorzScale = dScale;
  double top = dTop;
  pic.labelH = p.LabelH;
  double dLeft = 0;
  TreeLayout::LayoutTree(copy, p, top, pic, &dLeft);
  TreeLayout::DrawBranches(copy, false, 0, pic);
  pic.width = dWidth + dLeft;
  pic.height = bWithScale ? TreeLayout::DrawScaleBar(copy, p, top, tree.dMaxDepth, pic, iLenExp_)
                          : top + TreeLayout::RoomBelow(p);
  return pic;
}

void NaryformModel::ChooseNode(bool bStarTree) {
  // Internal nodes show their numbers; tip names can be clicked as well
  // (the root then goes on the tip's branch).
  for (NodeLabel &l : tree.Labels)
    l.Visible = true;
  bChoosing = true;
  Ui::MsgBox(bStarTree ? "Click the node that will be the root of the star tree."
                       : "Click the node that you wish to root the tree by",
             Ui::vbInformation);
  if (bStarTree)
    bStar = true;
  Redraw();
}

void NaryformModel::ReRootAt(MyNode *N) {
  MyNode *oldRoot = RootAsMyNode.get();
  // Internal-node texts stay on their branches when the branches on the
  // path reverse: each moves one node towards the old root.
  if (!N->Caption.empty() && N != oldRoot) {
    MyNode *P = N->Parent;
    std::string remembered = P->Caption;
    P->Caption = N->Caption;
    N->Caption.clear();
    while (P != oldRoot) {
      std::string pass = remembered;
      P = P->Parent;
      remembered = P->Caption;
      P->Caption = pass;
    }
  }
  NHTreeRead::ReRootAtNode(RootAsMyNode, N);
}

void NaryformModel::ReRootOnTipBranch(MyNode *tip) {
  // The tip's parent becomes the root first; then a new root goes halfway
  // along the tip's branch, with the tip on one side and the rest of the
  // tree on the other.
  ReRootAt(tip->Parent);
  std::unique_ptr<MyNode> owned = RootAsMyNode->RemoveChild(tip);
  std::unique_ptr<MyNode> rest = std::move(RootAsMyNode);
  // The two halves add up to the branch exactly (the second is what the
  // first leaves), and each is written with every digit it has, so that
  // the text reads back as the same halves: rounded to the tree's
  // decimals, 5E-8 split into 3E-8 and 3E-8.
  const double len = owned->BranchLen;
  const double half = len / 2;
  const double other = len - half;
  owned->BranchLen = half;
  owned->LenDecimals = NHTreeRead::SplitDecimals(half);
  rest->BranchLen = other;
  rest->LenDecimals = NHTreeRead::SplitDecimals(other);
  rest->BootstrapVal = owned->BootstrapVal;
  if (rest->Children.size() == 1) {
    // A root of two children leaves one: that child stands for the rest.
    std::unique_ptr<MyNode> only = rest->RemoveChild(rest->Child(0));
    // The sum is no length as read unless both parts were (as TreeToStar).
    if (other != 0)
      only->LenDecimals = only->LenDecimals >= 0 && rest->LenDecimals >= 0
                              ? std::max(only->LenDecimals, rest->LenDecimals)
                              : std::int16_t{-1};
    only->BranchLen += other;
    rest = std::move(only);
  }
  std::int32_t lMaxIndex = 0;
  TreeWalk::Preorder(*rest, [&](MyNode &n) { lMaxIndex = std::max(lMaxIndex, n.Index); });
  auto root = std::make_unique<MyNode>();
  root->Index = std::max(lMaxIndex, owned->Index) + 1;
  root->AddChild(std::move(owned));
  root->AddChild(std::move(rest));
  RootAsMyNode = std::move(root);
}

bool NaryformModel::ClickLabel(std::int32_t i) {
  for (NodeLabel &l : tree.Labels)
    l.Visible = false;
  bChoosing = false;
  if (i < 0 || i >= static_cast<std::int32_t>(tree.Nodes.size()) || !RootAsMyNode) {
    Redraw();
    return false;
  }
  MyNode *N = tree.Nodes[i].Source;
  if (N->Children.empty() && !N->Parent) {
    Redraw();
    return false;
  }
  // Rooting on a tip's branch joins the two branches at the old root, any
  // re-rooting leaves the old root of two children as a node of one child
  // whose two branches are written as one, and a star tree sums the
  // lengths down every path: with lengths near the largest double a sum
  // may overflow. The tree as it was is kept until the new one, as it is
  // drawn and as it is written, has only finite lengths.
  std::unique_ptr<MyNode> kept = NaryformText::CloneTree(*RootAsMyNode);
  if (N->Children.empty())
    ReRootOnTipBranch(N);
  else
    ReRootAt(N);
  const bool bMakeStar = bStar;
  if (bStar) {
    for (auto &c : RootAsMyNode->Children)
      if (!c->Children.empty())
        c->TreeToStar();
    bStar = false;
  }
  bool bFinite = true;
  TreeWalk::Preorder(*RootAsMyNode, [&](MyNode &n) { bFinite = bFinite && std::isfinite(n.BranchLen); });
  if (!bFinite || !ShownTreeText::WrittenLengthsFinite(*RootAsMyNode)) {
    RootAsMyNode = std::move(kept);
    BuildDrawn();
    Redraw();
    Ui::MsgBox(std::string(bMakeStar ? "The star tree cannot be made there" : "The tree cannot be rerooted there") +
                   ": a branch of the new tree would be longer than the largest number the program holds (about "
                   "1.8E+308). The tree is left as it was.",
               Ui::vbInformation);
    return false;
  }
  sReRootTree.clear();
  if (WritesLengths()) {
    double dLen = 0;
    NHTreeRead::WriteNHTree(*RootAsMyNode, sReRootTree, dLen);
    sReRootTree += ";";
  } else {
    // A tree without lengths of its own goes out as its topology with its
    // node labels: the lengths it is drawn with are made up for the
    // picture.
    sReRootTree = ShownTreeText::Write(*RootAsMyNode, false, NodeLabelText());
  }
  if (bNoBranch)
    NAryTree::SetCladogramLen(*RootAsMyNode);
  BuildDrawn();
  dHorzScale = TreeLayout::HorzScale(PictureWidth, LabelRoom, DepthForScale(), ExtraDepth());
  Redraw();
  return true;
}

void NaryformModel::ToggleInNodeLabel() {
  bInNodeVisible = !bInNodeVisible;
  Redraw();
}

void NaryformModel::IgnoreBranchLengths(bool bOn) {
  if (TreeTypeNH0Dated1MRC2 != 0)
    return;
  TreePlotPort::PlotTreeRequest req;
  req.TreeTypeNH0Dated1MRC2 = TreeTypeNH0Dated1MRC2;
  req.bFresh = false;
  req.bInNodeVisible = bInNodeVisible;
  if (bOn) {
    if (sNHTreeWithLengths.empty())
      sNHTreeWithLengths = sNHTree;
    std::string s = sNHTreeWithLengths;
    Phylogeny::StripBranchLen(s);
    req.sTree = s;
    req.bNoBranch = true;
  } else {
    if (sNHTreeWithLengths.empty())
      return; // the lengths were never taken away
    req.sTree = sNHTreeWithLengths;
    req.bNoBranch = false;
    sNHTreeWithLengths.clear();
  }
  PlotTree(req);
}

void NaryformModel::StoreText(const std::string &sTree) {
  (TreeTypeNH0Dated1MRC2 == 1 ? sDatedTree : TreeTypeNH0Dated1MRC2 == 2 ? sMRCTree : sNHTree) = sTree;
}

const std::string &NaryformModel::TreeText() const {
  return TreeTypeNH0Dated1MRC2 == 1 ? sDatedTree : TreeTypeNH0Dated1MRC2 == 2 ? sMRCTree : sNHTree;
}

std::string NaryformModel::SaveExtension() const {
  return TreeTypeNH0Dated1MRC2 == 1 ? "Dated" : TreeTypeNH0Dated1MRC2 == 2 ? "MRC" : "DND";
}

bool NaryformModel::WritesLengths() const { return TreeTypeNH0Dated1MRC2 != 2 && !bNoBranch && bHasLengths_; }

std::function<std::string(const MyNode &)> NaryformModel::NodeLabelText() const {
  if (TreeTypeNH0Dated1MRC2 == 2)
    return [](const MyNode &n) {
      // A group made by re-rooting on a tip's branch has no support value
      // of its own: it gets no label rather than an invented one.
      return n.BootstrapVal > 0 ? ShownTreeText::SupportLabel(n.BootstrapVal) : std::string();
    };
  return [](const MyNode &n) { return n.Caption; };
}

std::string NaryformModel::ShownText() const {
  if (!RootAsMyNode || !HasTree())
    return TreeText();
  if (TreeTypeNH0Dated1MRC2 == 2)
    return ShownTreeText::Write(*RootAsMyNode, false, NodeLabelText());
  if (TreeTypeNH0Dated1MRC2 == 0 && !sReRootTree.empty())
    return ShownTreeText::Write(*RootAsMyNode, WritesLengths(), NodeLabelText());
  return TreeText();
}

bool NaryformModel::SaveTreeText() {
  // A consensus tree goes out as Newick with support values as node
  // labels, or in the annotated form the program's own readers take.
  const bool bConsensus = TreeTypeNH0Dated1MRC2 == 2;
  const std::string sFilter = bConsensus ? "Newick tree, support values as node labels (*.tre)|*.tre|"
                                           "Consensus tree, annotated (*.mrc)|*.mrc|"
                                         : FileUtil::MakeFilterText(SaveExtension());
  std::int32_t iFilter = 1;
  std::string path = FileUtil::GetFileNameDlgFilter("Supply a file name and leave the extension as is.", sFilter, 2,
                                                    NAryTree::CurrentFolder(), "", iFilter);
  if (path.empty())
    return false;
  // A name that does not end in an extension of the chosen type gets the
  // type's ("Homo.sapiens" -> "Homo.sapiens.mrc"); Newick text takes any
  // of the extensions Newick files go by.
  if (bConsensus && iFilter == 2)
    path = FileUtil::WithFormatExtension(path, {"mrc"});
  else
    path = FileUtil::WithFormatExtension(
        path, {bConsensus ? "tre" : SaveExtension(), "dnd", "tre", "nwk", "newick", "tree", "nhm", "txt"});
  const std::string text = bConsensus && iFilter == 2 ? TreeText() : ShownText();
  // A write that fails names the file, says why and keeps the old one.
  const bool bWritten = ErrHandler::SaveStep(path, [&] { FileUtil::WriteTextFile(path, text + "\n"); });
  if (bWritten)
    Ui::MsgBox("The tree has been saved to file " + path +
                   ". You may view the tree later by clicking the main menu Phylogenetics|View Tree Files (in NH "
                   "format).",
               Ui::vbOKOnly, "File Saved");
  return bWritten;
}

bool NaryformModel::RerootedText(std::string &sText) const {
  if (TreeTypeNH0Dated1MRC2 == 1) {
    Ui::MsgBox("A dated tree cannot be rerooted (Should not have come here).", Ui::vbInformation);
    return false;
  }
  // Before any node was chosen the tree on screen is the one to copy.
  sText = sReRootTree.empty() ? ShownText() : sReRootTree;
  if (sText.empty()) {
    Ui::MsgBox("There is no tree in the window to copy.", Ui::vbInformation);
    return false;
  }
  return true;
}

bool NaryformModel::PasteTree(const std::string &sClipboard) {
  // The text is checked first: a tree that cannot be shown is refused in
  // words, without a question about the tree it would have replaced.
  std::uint8_t type = 0;
  std::string sTree, sErr;
  bool bNoLen = false, bLabels = false;
  std::string s = sClipboard;
  s.erase(0, s.find_first_not_of(' '));
  s.erase(s.find_last_not_of(' ') + 1);
  if (!TreeViewCommands::CheckTreeText(s, type, sTree, bNoLen, bLabels, sErr)) {
    Ui::MsgBox(NarySupport::ClipboardMessage(sErr), Ui::vbInformation);
    return false;
  }
  if (Ui::MsgBox("The existing tree in the tree panel will be replaced. Proceed?", Ui::vbYesNo + Ui::vbQuestion) !=
      Ui::vbYes)
    return false;
  ClearTree();
  TreePlotPort::PlotTreeRequest req;
  req.TreeTypeNH0Dated1MRC2 = type;
  req.sTree = sTree;
  req.bNoBranch = bNoLen;
  req.bFresh = false;
  req.bInNodeVisible = bLabels;
  return PlotTree(req);
}

void NaryformModel::FitWidth(double W) { PictureWidth = std::max(W, FrameWidth); }

void NaryformModel::HorizontalSpacing(bool bUp) {
  dHorzScale *= bUp ? 1.1 : 0.9;
  FitWidth(LabelRoom + dHorzScale * (DepthForScale() + ExtraDepth()));
  Redraw();
}

void NaryformModel::VerticalSpacing(bool bUp) {
  if (bUp) {
    VertSpace *= 1.1;
    if (dTemplateLabelH * dLabelScale_ < 200)
      dLabelScale_ *= 1.1;
  } else {
    VertSpace *= 0.9;
    dLabelScale_ *= 0.9;
  }
  Redraw();
}

void NaryformModel::SetFontSize(double dSize) {
  LabelFontSize = dSize;
  // (A consensus tree's root keeps the width of the number it no longer
  // shows, as it was drawn with.)
  if (measure)
    for (NodeLabel &l : tree.Labels)
      if (!l.Caption.empty())
        l.Width = measure(l.Caption);
  LabelRoom = NameRoom();
  FitWidth(LabelRoom + dHorzScale * (DepthForScale() + ExtraDepth()));
  Redraw();
}

void NaryformModel::SetLineThick(double dThick) {
  LineThick = dThick;
  Redraw();
}

void NaryformModel::SetDrawScale(bool bOn) {
  bDrawScale = bOn;
  Redraw();
  if (bOn)
    Ui::MsgBox(kScaleMessage, Ui::vbOKOnly);
}

void NaryformModel::Resize(double dFrameWidth, double dFrameHeight) {
  FrameWidth = dFrameWidth;
  FrameHeight = dFrameHeight;
  if (PictureWidth < FrameWidth)
    PictureWidth = FrameWidth;
  if (tree.Empty())
    return;
  dHorzScale = TreeLayout::HorzScale(PictureWidth, LabelRoom, DepthForScale(), ExtraDepth());
  Redraw();
}
