// The rectangular layout of a drawn tree and what painting it takes: every
// tip in a row of its own, each internal node at the mean height of its
// children, horizontal branches proportional to branch length. The layout
// moves the node labels (their rectangles are the geometry the branches
// are drawn from and the places a click finds) and returns the picture as
// lines, texts and boxes in twips, which one painter routine puts on any
// surface: the screen, a printer, an SVG, PDF or PNG file.
#pragma once

#include "trees/NAryNode.h"

#include <cstdint>
#include <string>
#include <vector>

struct TreeLine {
  double x1, y1, x2, y2;
};
struct TreeCaption {
  double x, y; // top-left corner of the text
  std::string s;
};
// A filled rectangle: the editor's node labels (with their captions) and
// horizontal branches.
struct TreeBox {
  double x, y, w, h;
  std::uint32_t color; // 0xRRGGBB
  std::string caption; // drawn centred; empty for a branch
  std::int32_t label = -1; // the node label it shows, which a click on it finds; -1 for a branch
};

struct TreePicture {
  std::vector<TreeLine> lines;
  std::vector<TreeCaption> texts;
  std::vector<TreeBox> boxes;
  double width = 0, height = 0; // the surface in twips
  double fontSize = 8;          // points, bold serif
  double labelH = 0;            // label height: texts are centred on it
  int penWidth = 2;             // pixels on the screen
};

struct LayoutParams {
  std::uint8_t treeType = 0; // 0 ordinary, 1 dated, 2 consensus
  bool bInNodeVisible = false;
  bool bEditor = false;      // the editor's rules: no texts, tiny minimum length
  double VertSpace = 100;
  double LabelW = 0, LabelH = 0; // of the root's label
  double dHorzScale = 1;
  double x0 = 400, y0 = 200;
  // The width of a node's text and the height of a line of text (0: the
  // label's). With a measure, node texts make room for the names and for
  // each other (see LayoutTree); without one they stand right of their
  // nodes, unchecked.
  LabelMeasure measure;
  double TextH = 0;
};

namespace TreeLayout {

// A text stands this far right of the place its caption names (twips).
constexpr double kTextIndent = 40;
// The box shown over a name for a click reaches this far past the name on
// either side, room for its frame (twips).
constexpr double kBoxFrame = 8;

// Places every label of the tree (Left and Top) starting at (x0, y0) and
// appends the texts of the tree window to pic (none in the editor): the
// names, then the internal nodes' texts (support values, node names,
// ages). A node's text stands right of the node, between its branches;
// where that would cover a name, another node's text or a node number
// shown for a click (the branches below the node are shorter than the
// text is wide) it stands above the node's own branch (ending at the node,
// or in the branch's middle or at its start where the branch is long
// enough), or else below it. No text is left out: where none of these
// places is clear the layout makes room: the row below the node moves
// down from it, a row more each round, until one is; only a text that a
// dozen rounds leave without a clear place stands right of its node,
// crowded.
// A text that reaches past the picture's left edge moves the whole tree
// right by the room it needs, given in *pdLeft (the picture must be that
// much wider). Returns the running height below the tree; dMaxTop is
// raised to the lowest label top.
double LayoutTree(DrawnTree &tree, const LayoutParams &p, double &dMaxTop, TreePicture &pic,
                  double *pdLeft = nullptr);

// Appends the branches of the laid-out tree: the vertical part at the
// parent's right edge, the horizontal part to the child's label. In the
// editor the horizontal parts are black boxes dLineLabelH high.
void DrawBranches(const DrawnTree &tree, bool bEditor, double dLineLabelH, TreePicture &pic);

// Length of the scale bar for a tree of this depth: 1 above depth 1, else
// a power of ten from the zeros after the decimal point of the depth.
double ScaleBarLength(double dDepth);

// The room from the lowest label's top down to the picture's bottom (or to
// the scale bar's label): the spacing's, and never less than the label's
// own height and half again, so that the last name is never cut off nor
// met by the scale's label however tight the spacing or large the type.
double RoomBelow(const LayoutParams &p);

// Appends the scale bar under the tree and returns the surface height it
// needs. Its label stands in a label's height of its own above the bar,
// clear of the bar's line. The drawn lengths, dDepth and p.dHorzScale are in units of
// 2^iLenExp of the tree's own lengths; the bar's length and label are in
// the tree's units.
double DrawScaleBar(const DrawnTree &tree, const LayoutParams &p, double dMaxTop, double dDepth, TreePicture &pic,
                    int iLenExp = 0);

// Puts the lengths and depths of a just-built drawn tree in units of 2^k
// of the tree's own lengths and returns k: 0 unless the deepest tip lies
// beyond what a double holds (lengths of 1E+308 on one path) or so near 0
// (1E-308) that a picture scale from it would overflow; then a power of
// two near that depth, so that every tip is drawn at a finite place.
// Depths are summed as the drawn tree sums them (negative lengths as
// read), in long double, whose range holds any sum of doubles; dDepthRaw
// is raised to the deepest tip's and is the depth the unit follows (a
// window that keeps the largest depth of the trees it has shown passes it
// back each time).
int ScaleLengths(DrawnTree &tree, long double &dDepthRaw);

// The room right of the tips that the widest name takes (twips) in a tree
// whose labels are measured: a name starts twice the root label's width
// plus dIndent right of its branch's end.
double NameRoom(const DrawnTree &tree, double dIndent);

// Twips per unit of branch length that fill dWidth less dLabelRoom for a
// tree of this depth (plus dExtra); a tree without depth (all tips at the
// root, or negative lengths) is given the scale of a depth of 1.
double HorzScale(double dWidth, double dLabelRoom, double dDepth, double dExtra = 0);

} // namespace TreeLayout
