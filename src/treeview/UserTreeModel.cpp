// Loading and drawing the edited tree, calibration, evaluation and export.
#include "treeview/UserTreeModel.h"

#include "util/NumberField.h"
#include "platform/Ui.h"
#include "treeview/ParsimonyPort.h"
#include "trees/NHTreeRead.h"
#include "trees/NarySupport.h"
#include "trees/Phylogeny.h"
#include "treeview/TreeViewCommands.h"
#include "util/ErrHandler.h"
#include "util/StrUtil.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

bool UserTreeModel::Start(std::string &sTree, bool bNoBranchLen) {
  // A tree too deep to walk (a ladder of thousands of tips) is said in
  // words, as any reader of tree text says it.
  if (const std::string why = NHTreeRead::TreeTextProblemPlaced(sTree); !why.empty()) {
    Ui::MsgBox("This tree cannot be drawn. " + why, Ui::vbInformation);
    return false;
  }
  bExported = false;
  SavedTrees.clear();
  MyRoot = std::make_unique<MyNode>();
  NodeCP.clear();
  tree.Clear();
  dMaxTop = 0;
  PictureWidth = FrameWidth;
  dHorzFactor_ = 1;
  return LoadTree(sTree, bNoBranchLen);
}

bool UserTreeModel::LoadTree(std::string &sTree, bool bNoBranchLen, bool bAppend) {
  bNoBranch = bNoBranchLen;
  if (bNoBranch)
    UnitBranchLen = 0.01;
  // The type size, line thickness and spacing stay as the user set them
  // (the window's boxes show them): every edit and undo reloads the tree.
  std::int32_t nNode = 0, nOTU = 0;
  bool bRootedText = false;
  if (!NHTreeRead::GetTreeInfo(sTree, nNode, nOTU, bRootedText))
    return false;
  lNumOTU = nOTU;
  if (bAppend)
    SavedTrees.push_back(sTree);
  // Comments go before reading; the caller's text is left without them.
  if (sTree.find('[') != std::string::npos)
    sTree = NHTreeRead::RemoveTreeComments(sTree, 1);
  std::unique_ptr<MyNode> root;
  std::string sErr;
  if (!NHTreeRead::ReadNHTree(sTree, root, false, sErr) || !root) {
    ErrHandler::AddErrInfo("TreeToRootNode", sErr.empty() ? "Failed to parse tree." : "Failed to parse tree. " + sErr);
    return false;
  }
  MyRoot = std::move(root);
  NodeCP.clear();
  if (bNoBranch)
    NAryTree::SetCladogramLen(*MyRoot, UnitBranchLen);
  tree.Build(*MyRoot, LabelStyle::Editor, measure, dLabelH);
  for (std::size_t i = 0; i < tree.Labels.size(); ++i) {
    tree.Labels[i].Visible = i > 0 || bTreeForDating;
    tree.Labels[i].BackColor = NormalBackColor;
  }
  LabelRoom = NameRoom();
  // Depths beyond the doubles (or near 0) are drawn in a unit of their own;
  // a new branch is half the deepest tip long in the tree's units.
  long double depth = 0;
  if (TreeLayout::ScaleLengths(tree, depth) == 0)
    UnitBranchLen = tree.dMaxDepth > 0 ? tree.dMaxDepth / 2 : 0.01;
  else
    UnitBranchLen = static_cast<double>(std::min<long double>(depth / 2, 1.7e308L));
  if (bNoBranch)
    UnitBranchLen = 0.01;
  FitToFrame();
  Redraw();
  return true;
}

void UserTreeModel::RefreshTree(const std::string &sTree, bool bAppend) {
  ClearTree(false, false);
  std::string s = sTree;
  LoadTree(s, bNoBranch, bAppend);
}

void UserTreeModel::ClearTree(bool bClearSaved, bool bKeepRoot) {
  dMaxTop = 0;
  lNumOTU = 0;
  if (bClearSaved)
    SavedTrees.clear();
  tree.Clear();
  if (!bKeepRoot)
    picture = TreePicture{};
}

bool UserTreeModel::CheckText(const std::string &sText, const std::string &sSource, std::string *pTree) const {
  std::string s = sText;
  const auto b = s.find_first_not_of(" \t\r\n");
  s = b == std::string::npos ? std::string() : s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
  std::uint8_t type = 0;
  std::string sTree, sErr;
  bool bNoLen = true, bLabels = false;
  if (!TreeViewCommands::CheckTreeText(s, type, sTree, bNoLen, bLabels, sErr)) {
    // A file is named; a text from the clipboard that holds no tree gets
    // the advice about the clipboard.
    Ui::MsgBox(sSource.empty() ? NarySupport::ClipboardMessage(sErr) : sSource + ": " + sErr, Ui::vbInformation);
    return false;
  }
  if (!bNoLen)
    Phylogeny::StripBranchLen(sTree);
  if (pTree)
    *pTree = sTree;
  return true;
}

bool UserTreeModel::OpenText(const std::string &sText, const std::string &sSource) {
  std::string sTree;
  if (!CheckText(sText, sSource, &sTree))
    return false;
  ClearTree(false, false);
  SavedTrees.clear();
  MyRoot = std::make_unique<MyNode>();
  NodeCP.clear();
  return LoadTree(sTree, true);
}

double UserTreeModel::Depth() const { return tree.dMaxDepth; }

double UserTreeModel::NameRoom() const {
  if (!measure || tree.Empty())
    return LabelFontSize * tree.lMaxNameLen * 25 + 1000;
  // A name's label is as wide as the name in the chosen type.
  return TreeLayout::NameRoom(tree, 0);
}

void UserTreeModel::FitToFrame() {
  dHorzScale = dHorzFactor_ * TreeLayout::HorzScale(FrameWidth, LabelRoom, Depth());
  PictureWidth = std::max(dHorzScale * Depth() + LabelRoom, FrameWidth);
}

const TreePicture &UserTreeModel::Redraw() {
  picture = TreePicture{};
  picture.fontSize = LabelFontSize;
  picture.penWidth = std::max(1, static_cast<int>(LineThick / 2));
  double below = 5 * VertSpace;
  if (!tree.Empty()) {
    // Labels hold their captions at the chosen size, so rows never
    // overlap; the picture is as tall as this tree's rows.
    const double h = labelHeight ? std::max(dLabelH, labelHeight(LabelFontSize)) : dLabelH;
    LayoutParams p;
    p.bEditor = true;
    p.VertSpace = VertSpace;
    p.LabelW = tree.Labels[0].Width;
    p.LabelH = h;
    p.dHorzScale = dHorzScale;
    for (NodeLabel &l : tree.Labels)
      l.Height = h;
    picture.labelH = h;
    dMaxTop = 0;
    TreeLayout::LayoutTree(tree, p, dMaxTop, picture);
    TreeLayout::DrawBranches(tree, true, LineLabelHeight, picture);
    below = TreeLayout::RoomBelow(p);
    for (std::size_t i = 0; i < tree.Labels.size(); ++i) {
      const NodeLabel &l = tree.Labels[i];
      if (l.Visible)
        picture.boxes.push_back(
            {l.Left, l.Top, l.Width, l.Height, l.BackColor, l.Caption, static_cast<std::int32_t>(i)});
    }
  }
  PictureHeight = dMaxTop + below;
  picture.width = PictureWidth;
  picture.height = PictureHeight;
  return picture;
}

void UserTreeModel::HorizontalSpacing(bool bUp) {
  dHorzScale *= bUp ? 1.1 : 0.9;
  dHorzFactor_ *= bUp ? 1.1 : 0.9;
  PictureWidth = std::max(dHorzScale * Depth() + LabelRoom, FrameWidth);
  Redraw();
}

void UserTreeModel::VerticalSpacing(bool bUp) {
  VertSpace *= bUp ? 1.1 : 0.9;
  Redraw();
}

void UserTreeModel::SetFontSize(double dSize) {
  LabelFontSize = dSize;
  if (measure)
    for (NodeLabel &l : tree.Labels)
      l.Width = measure(l.Caption);
  // The tree is fitted anew beside names of the new size, so that the whole
  // tree with its names fits the window wherever it can (the names ran past
  // the window's right edge at larger sizes); the horizontal spacing the
  // arrows chose stays.
  LabelRoom = NameRoom();
  FitToFrame();
  Redraw();
}

void UserTreeModel::SetLineThick(double dThick) {
  LineThick = dThick;
  LineLabelHeight = LineThick * LineThick;
  Redraw();
}

void UserTreeModel::Resize(double dFrameWidth) {
  FrameWidth = dFrameWidth;
  FitToFrame();
  Redraw();
}

void UserTreeModel::Calibrate(std::int32_t lLabel) {
  if (!bTreeForDating || lLabel < 0 || lLabel >= static_cast<std::int32_t>(tree.Labels.size()))
    return;
  NodeLabel &lab = tree.Labels[lLabel];
  lab.BackColor = kTargetBackColor;
  MyNode *node = tree.Nodes[lLabel].Source;
  if (!node || node->Children.empty())
    return;
  const double dOld = node->Dist2Tip;
  const std::string sPrompt = "Please enter time in millions of years, e.g., 0.5 for 500000 years\r\n\r\n"
                              "If you have previously set this node as a calibration node, setting it to 0 will "
                              "remove its status as a calibration node.";
  double dNew = 0;
  for (;;) {
    const auto ans = Ui::InputBox(sPrompt, "Calibration data", StrUtil::FormatGeneral(dOld));
    if (!ans || ans->find_first_not_of(' ') == std::string::npos) {
      // Cancel, or an empty answer, leaves the node as it was.
      lab.BackColor = dOld != 0 ? kCalibColor : NormalBackColor;
      return;
    }
    // Letters, or a number past what a double holds, are told in words
    // before the question comes again (they were asked again silently).
    if (!NAryTree::IsNumeric(*ans) || !StrUtil::ReadNumber(*ans, dNew)) {
      Ui::MsgBox("A calibration time must be a number of 0 or more; " + NumberField::WhatWasTyped(*ans),
                 Ui::vbInformation);
      continue;
    }
    if (dNew < 0) {
      Ui::MsgBox("A calibration time cannot be negative.", Ui::vbInformation);
      continue;
    }
    break;
  }
  node->Dist2Tip = dNew;
  const std::string key = std::to_string(node->Index);
  if (dNew != 0) {
    NodeCP[key] = node;
    lab.BackColor = kCalibColor;
  } else {
    NodeCP.erase(key);
    lab.BackColor = NormalBackColor;
  }
}

bool UserTreeModel::Evaluate(const SeqData &seq) {
  std::int32_t OutGroupOpt = 0, OutGroupNum = 1;
  for (const auto &c : MyRoot->Children) {
    if (!c->Children.empty())
      continue;
    OutGroupOpt = 1;
    OutGroupNum = 0;
    for (std::int32_t i = 0; i < seq.lNumSeq; ++i)
      if (seq.sSeqName[i] == c->Caption)
        OutGroupNum = i + 1;
    break;
  }
  if (SavedTrees.empty())
    return false;
  double NumStep = 0, CI = 0, RI = 0, RC = 0;
  if (!ParsimonyPort::EvalOne(seq.sSeq, seq.sSeqName, seq.lNumSeq, seq.lSeqLen, OutGroupOpt, OutGroupNum,
                              SavedTrees.back(), NumStep, CI, RI, RC))
    return false;
  lblPrevLike = lblCurLike;
  lblCurLike = StrUtil::FormatGeneral(NumStep) + "," + StrUtil::FormatDecimals(CI, 2) + "," +
               StrUtil::FormatDecimals(RI, 2) + "," + StrUtil::FormatDecimals(RC, 2);
  return true;
}

bool UserTreeModel::Export() {
  if ((bTreeForClockTest || bTreeForDating || bOutTreeRooted) && MyRoot && MyRoot->Children.size() > 2) {
    Ui::MsgBox("The root has more than two child nodes. Please drag child nodes to each other to make a rooted tree "
               "with only two child nodes.",
               Ui::vbInformation);
    return false;
  }
  // A root with a single child (a tree read as "(((A,B),(C,D)));") has no
  // two sides to root the tree between; the clock test's unrooted copy
  // stopped at it with the error box. Dropping that child onto the root
  // gives the root its children.
  if ((bTreeForClockTest || bTreeForDating || bOutTreeRooted) && MyRoot && MyRoot->Children.size() == 1) {
    Ui::MsgBox("The root has a single child node. Please drag that node onto the root to make a rooted tree with "
               "two child nodes.",
               Ui::vbInformation);
    return false;
  }
  if (SavedTrees.empty())
    return false;
  sTreeOut = SavedTrees.back();
  if (bTreeForDating && NodeCP.empty()) {
    Ui::MsgBox("You have not set any calibration point. Right-click an internal node to enter a calibration time. "
               "Calibration times need to be consistent, e.g., a calibration time for a deep node should be older "
               "than that for a shallow node.",
               Ui::vbInformation);
    return false;
  }
  if (bTreeForClockTest) {
    if (MyRoot->Children.size() != 2)
      ErrHandler::Raise(ErrHandler::errInvalidArgument, "FileExit",
                        "The root needs two children for the unrooted copy of the tree.");
    MyNode *first = MyRoot->Child(0);
    MyNode *second = MyRoot->Child(1);
    auto c0 = MyRoot->RemoveChild(first);
    auto c1 = MyRoot->RemoveChild(second);
    if (first->Children.empty()) {
      c1->AddChild(std::move(c0));
      MyRoot = std::move(c1);
    } else {
      c0->AddChild(std::move(c1));
      MyRoot = std::move(c0);
    }
    sTreeOut += "\r\n" + WriteTree(*MyRoot);
  }
  bRooted = MyRoot->Children.size() == 2;
  bExported = true;
  ClearTree(true, bTreeForDating);
  return true;
}
