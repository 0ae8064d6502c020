// What the tree window knows and does, without the window: the tree it
// shows (as text, as a MyNode tree and as the drawn tree), the view values
// (spacing, font size, line thickness, scale), and the commands that
// change them: plotting a tree text or a node tree, re-rooting and star
// trees by a node click, internal labels, ignoring branch lengths, the
// view controls, pasting and saving tree text. The window turns user
// actions into these calls and paints the picture Redraw returns.
//
// All lengths are twips. The window tells the model its frame size, how
// wide a label caption is in the label font and how tall a line of names
// is at a type size.
#pragma once

#include "trees/NAryNode.h"
#include "treeview/TreeLayout.h"
#include "trees/TreePlotPort.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

class NaryformModel {
public:
  NaryformModel();

  // ---- What the window supplies ---------------------------------------------
  LabelMeasure measure;         // caption width in the label font at LabelFontSize
  double dTemplateLabelH = 190; // label height of that font at 8 points
  // Height of a line of names at a type size (points); without it, the
  // template's height in proportion.
  std::function<double(double dPoints)> textHeight;
  double FrameWidth = 10335, FrameHeight = 6615;

  // ---- Entry points ------------------------------------------------------------
  // Draws a tree text. False (after the message) when its parentheses do
  // not balance; a text the readers refuse raises "Failed to parse tree."
  // followed by the readers' reason.
  bool PlotTree(const TreePlotPort::PlotTreeRequest &req);
  // Draws a copy of a node tree; TreeStr is kept as its text.
  void PlotTree2(const TreePlotPort::PlotTree2Request &req);
  // Forgets the tree and the per-tree state.
  void ClearTree();
  bool HasTree() const { return !tree.Empty(); }

  // ---- Drawing -------------------------------------------------------------------
  // Lays the tree out on the picture and returns what to paint; sets the
  // picture height. With bWithScale the scale bar is drawn under the tree.
  const TreePicture &Redraw(bool bWithScale);
  const TreePicture &Redraw() { return Redraw(bDrawScale); }
  // The picture for paper or a file of the given width (twips), laid out
  // from the current tree without changing the window's view. With
  // dPageHeight > 0 a tree taller than one page gets rows squeezed so that
  // it fits (the one-page print).
  TreePicture PictureFor(double dWidth, double dPageHeight, bool bWithScale);
  // The picture files and paper get: the tree as the window draws it (its
  // width, height, horizontal scale and scale bar), without the labels
  // shown for a click; dPageHeight as for PictureFor.
  TreePicture ShownPicture(double dPageHeight = 0);

  // ---- Tree commands -----------------------------------------------------------
  // Shows the internal nodes' labels for a click (bStar: the click makes a
  // star tree) after the message saying so.
  void ChooseNode(bool bStar);
  // A click on label i: re-roots at its node, or for a tip halfway along
  // the tip's branch (and makes the star tree when asked). False when the
  // label is no node of the tree, or (after the message) when the new
  // tree would have a branch longer than a double holds: the tree stays
  // as it was.
  bool ClickLabel(std::int32_t i);
  void ToggleInNodeLabel();
  // Draws the ordinary tree as a cladogram (bOn) or with its lengths again.
  void IgnoreBranchLengths(bool bOn);

  // ---- Text commands -------------------------------------------------------------
  // The tree text of the current kind as the window received it, and its
  // extension for saving.
  const std::string &TreeText() const;
  std::string SaveExtension() const;
  // The tree on screen as Newick text other programs read: the received
  // text while the tree is as it came; after a re-rooting the tree in its
  // new rooting with its internal labels; a consensus tree always with its
  // support values as node labels and no branch lengths.
  std::string ShownText() const;
  // "Save tree in text": asks for a file and writes the tree on screen
  // (ShownText; a consensus tree may also be saved in its annotated
  // form). True when the file was written.
  bool SaveTreeText();
  // "Copy rerooted/star tree": the re-rooted or star tree's text, or before
  // any node was chosen the tree on screen (ShownText); false after the
  // message for a dated tree or a window without a tree. A tree without
  // lengths of its own (read without any, drawn without them, a consensus
  // tree) goes out as its topology with its node labels (support values).
  bool RerootedText(std::string &sText) const;
  // "Paste tree": checks the text, then asks, and draws it; a text that is
  // no tree is refused in words without the question and leaves the shown
  // tree as it was.
  bool PasteTree(const std::string &sClipboard);

  // ---- View controls ----------------------------------------------------------------
  void HorizontalSpacing(bool bUp);
  void VerticalSpacing(bool bUp);
  // A new size remeasures the labels: rows and label boxes grow with the
  // names they hold.
  void SetFontSize(double dSize);
  void SetLineThick(double dThick);
  void SetDrawScale(bool bOn); // shows the message when switched on
  void Resize(double dFrameWidth, double dFrameHeight);

  // ---- State -----------------------------------------------------------------------
  std::uint8_t TreeTypeNH0Dated1MRC2 = 0;
  bool bNoBranch = false, bInNodeVisible = false, bNoReRoot = false, bOutRootNode = false;
  bool bDrawScale = false;
  bool bStar = false;      // the next node click makes a star tree
  bool bChoosing = false;  // internal labels shown for a click
  double LineThick = 5, LabelFontSize = 8, VertSpace = 100;
  double LabelW = 0, LabelH = 0;
  double dHorzScale = 1, dMaxTop = 0, LabelRoom = 0;
  double PictureWidth = 10335, PictureHeight = 6585;
  std::int32_t lNumOTU = 0;
  std::string sNHTree, sDatedTree, sMRCTree, sReRootTree;
  std::string sNHTreeWithLengths; // kept while lengths are ignored
  std::unique_ptr<MyNode> RootAsMyNode;
  DrawnTree tree;
  TreePicture picture;

  // Menu states the window mirrors.
  bool bReRootEnabled = true, bNoBranchEnabled = true, bPasteVisible = true, bDrawScaleEnabled = true;
  bool bSaveVisible = false;

private:
  // False when the readers refuse the text; sParseError_ then says why.
  bool TreeToRootNode(std::string sTree);
  // The tree's text gives it lengths and they are drawn: the copies and
  // saves of a re-rooted tree write them (else its topology alone).
  bool WritesLengths() const;
  bool bHasLengths_ = true;
  // What the texts of the tree write after an internal node: its label in
  // an ordinary tree, its support value in a consensus tree.
  std::function<std::string(const MyNode &)> NodeLabelText() const;
  std::string sParseError_;
  // The drawn tree's lengths and depths are in units of 2^iLenExp_ of the
  // tree's own lengths: 0 unless the deepest tip lies beyond what a double
  // holds or so near 0 that the picture's scale would overflow. depthRaw_
  // is the largest root-to-tip length any tree of the window has had, in
  // the tree's units, summed without overflow (the raised dMaxDepth).
  int iLenExp_ = 0;
  long double depthRaw_ = 0;
  // The vertical spacing arrows' share of the label height (1: the
  // template's); a new tree starts from 1, as from the default spacing.
  double dLabelScale_ = 1;
  // The height of a line of names at the chosen size.
  double TextHeight() const;
  // The height of a row's label: the one the arrows chose, or the names'
  // own height where that is taller, so that rows never overlap.
  double RowLabelH() const;
  // The width the names take beyond the tree's depth at the chosen size.
  double NameRoom() const;
  bool bScaleShown_ = false; // the window's picture has the scale bar
  TreePicture Laid(double dWidth, double dScale, double dPageHeight, bool bWithScale, double dTop);
  void ReRootAt(MyNode *N);
  void ReRootOnTipBranch(MyNode *tip);
  void BuildDrawn();
  void BuildNewDrawn();
  // A support value belongs to a split of the tips, not to a node: the
  // splits of the consensus tree as it came are kept, and after any
  // re-rooting each drawn node shows the support of the split it stands
  // for.
  void RememberSplits();
  void TagSplits();
  double DepthForScale() const;
  // What dated and consensus trees add to their depth for the scale, in
  // the drawing's units.
  double ExtraDepth() const;
  LayoutParams Params() const;
  void FitWidth(double W);
  void StoreText(const std::string &sTree);

  std::map<std::string, std::uint64_t> tipKey_;       // a random key per tip name
  std::map<std::uint64_t, double> supportOfSplit_;    // by the smaller key of the two sides
  std::uint64_t allTips_ = 0;                         // the key of every tip together
};

namespace NaryformText {
// Every node copied (values and captions); the copy owns its nodes.
std::unique_ptr<MyNode> CloneTree(const MyNode &Root);
} // namespace NaryformText
