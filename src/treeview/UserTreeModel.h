// What the user-tree editor knows and does, without the window: the tree
// being edited (as the list of kept tree texts, the last one on screen, as
// a MyNode tree and as the drawn tree with its labels), the regrafting
// operations that dragging a label onto another or onto the waste bin
// performs, undo and the number of kept topologies, calibration times,
// the parsimony evaluation of the tree on screen, and the export that
// hands the tree back to the caller.
//
// Every edit is made on the MyNode tree, written back to Newick text and
// loaded again from that text, so text, node tree and drawing never drift
// apart. Labels are addressed by their index (the drawn node's preorder
// number), so a tip whose name reads as a number is never mistaken for an
// internal node.
#pragma once

#include "seqdata/SeqData.h"
#include "trees/NAryNode.h"
#include "treeview/TreeLayout.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class UserTreeModel {
public:
  static constexpr std::uint32_t kDragBackColor = 0xFF0000;   // red
  static constexpr std::uint32_t kTargetBackColor = 0x0000FF; // blue
  static constexpr std::uint32_t kCalibColor = 0xFF0000;      // red
  std::uint32_t NormalBackColor = 0xFFFFFF;

  // ---- What the window supplies ---------------------------------------------
  LabelMeasure measure; // caption width at LabelFontSize, with the label's margins
  double dLabelH = 195;  // label height at 8 points
  // Label height at a type size (points), with the label's margins; rows
  // take it where it is taller than dLabelH.
  std::function<double(double dPoints)> labelHeight;
  double FrameWidth = 10335;

  // ---- Modes (set by the entry operations) ---------------------------------------
  bool bNoBranch = true, bTreeForClockTest = false, bOutTreeRooted = false, bTreeForDating = false;
  bool bWinClade = false;

  // ---- Loading --------------------------------------------------------------------
  // Starts a new editing session on the tree text (the kept texts, the
  // calibrations and the roots start anew). False when the parentheses do
  // not balance; a text the reader refuses raises "Failed to parse tree."
  // followed by the reader's reason.
  bool Start(std::string &sTree, bool bNoBranchLen);
  // Loads a text (appending it to the kept texts unless bAppend is false).
  bool LoadTree(std::string &sTree, bool bNoBranchLen, bool bAppend = true);
  // Replaces the tree on screen by a text (after an edit or an undo).
  void RefreshTree(const std::string &sTree, bool bAppend = true);
  void ClearTree(bool bClearSaved, bool bKeepRoot);
  // Whether a tree from a file or the clipboard can be shown, before any
  // question: false after the cleaner's message (preceded by sSource, the
  // file, when given; without one the text is the clipboard's); the cleaned
  // tree without lengths in *pTree.
  bool CheckText(const std::string &sText, const std::string &sSource = "", std::string *pTree = nullptr) const;
  // A tree from a file or the clipboard, cleaned and shown as a cladogram.
  // The caller has asked the question. False after the cleaner's message.
  bool OpenText(const std::string &sText, const std::string &sSource = "");

  // ---- Editing ----------------------------------------------------------------------
  // A label dropped on another; false when nothing changed (no rewrite).
  bool Drop(std::int32_t lDragged, std::int32_t lTarget);
  // A label dropped on the waste bin.
  bool DropOnBin(std::int32_t lDragged);
  void Undo();
  bool UndoEnabled() const { return SavedTrees.size() > 1; }
  // "Number of topologies to keep": asks and applies the limit.
  void AskMaxNumTree();

  // ---- Calibration, evaluation, export -------------------------------------------------
  // A right click on a label in dating mode: asks for the node's time.
  void Calibrate(std::int32_t lLabel);
  // Evaluates the tree on screen on the sequences; updates the two result
  // texts. False when the evaluation gave nothing.
  bool Evaluate(const SeqData &seq);
  // "Export/Exit": true when the tree was handed over and the window may
  // close.
  bool Export();

  // ---- Drawing --------------------------------------------------------------------------
  const TreePicture &Redraw();
  void HorizontalSpacing(bool bUp);
  void VerticalSpacing(bool bUp);
  void SetFontSize(double dSize);
  void SetLineThick(double dThick);
  void Resize(double dFrameWidth);

  // ---- State ------------------------------------------------------------------------------
  std::vector<std::string> SavedTrees;
  std::int32_t MaxNumTree = 4;
  std::unique_ptr<MyNode> MyRoot;
  std::map<std::string, MyNode *> NodeCP; // calibrated nodes by Index text
  DrawnTree tree;
  TreePicture picture;
  std::string sTreeOut;
  bool bRooted = false, bExported = false;
  std::int32_t lNumOTU = 0;
  // The last evaluation (tree length, CI, RI, RC) and the one before it;
  // empty until there is one.
  std::string lblPrevLike, lblCurLike;
  double VertSpace = 100, LabelFontSize = 8, LineThick = 5, LineLabelHeight = 25;
  double UnitBranchLen = 0.01, dMaxTop = 0, dHorzScale = 1, LabelRoom = 0;
  double PictureWidth = 10335, PictureHeight = 6825;

  // The tree operations, on nodes of MyRoot.
  static bool IsDescendant(const MyNode &clade, const MyNode &node);
  void GroupSiblings(MyNode *dragged, MyNode *target);
  void CollapseIntoParent(MyNode *dragged, MyNode *target);
  void RemoveNode(MyNode *node);

private:
  MyNode *NodeOf(std::int32_t lLabel) const;
  std::unique_ptr<MyNode> NewInternal() const;
  bool Regraft(MyNode *D, MyNode *T);
  void Rewrite();
  // The tree below root as text (a topology when lengths are ignored), ";" appended.
  std::string WriteTree(const MyNode &root) const;
  double Depth() const;
  // The room the widest name takes right of the deepest tip's branch end
  // at the chosen size.
  double NameRoom() const;
  // Scales the tree so that it fits the frame beside its names (as far as
  // the horizontal spacing arrows left it), the picture never narrower
  // than the frame.
  void FitToFrame();
  // The horizontal spacing arrows' share of the fitted scale: 1 in a new
  // session; each arrow multiplies it by 1.1 or 0.9.
  double dHorzFactor_ = 1;
};
