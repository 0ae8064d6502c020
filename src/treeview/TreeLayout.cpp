#include "treeview/TreeLayout.h"

#include "util/StrUtil.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <utility>
#include <vector>

namespace TreeLayout {

namespace {

struct Frame {
  std::int32_t node;
  double x;
  double y0;
  double h;          // running height
  std::size_t next;  // next child to place
};

// A node's text waiting for its place: the node's index, where its
// branches meet (x), where its own branch starts (the parent's x; the
// node's for the root) and its label's top.
struct NodeText {
  std::int32_t node;
  double x, xFrom, top;
};

// The rectangles taken so far (names, node texts, the boxes shown for a
// click), by their tops; none is taller than dMaxH, so only those whose
// tops lie within that of a rectangle's top can meet it.
class TextRoom {
public:
  explicit TextRoom(double dMaxH) : maxH_(dMaxH) {}
  bool Free(double x, double top, double w, double h) const {
    const auto end = byTop_.lower_bound(top + h);
    for (auto it = byTop_.upper_bound(top - maxH_); it != end; ++it) {
      const Rect &r = it->second;
      if (std::min(top + h, it->first + r.h) - std::max(top, it->first) > 1e-6 &&
          std::min(x + w, r.x + r.w) - std::max(x, r.x) > 1e-6)
        return false;
    }
    return true;
  }
  void Take(double x, double top, double w, double h) { byTop_.emplace(top, Rect{x, w, h}); }

private:
  struct Rect {
    double x, w, h;
  };
  double maxH_;
  std::multimap<double, Rect> byTop_;
};

// Where a node text may stand, in the order tried: right of its node,
// centred on it (where it always stood); above the node's own branch,
// ending a text indent left of the node (left of the node's number box
// while the numbers are shown), or, on a branch long enough to hold it,
// centred on the branch or starting at its start; then below the branch in
// the same places. Each place is where the text's line starts and its top.
std::vector<std::pair<double, double>> Places(const DrawnTree &tree, const LayoutParams &p, const NodeText &n,
                                              double w, double th, double gap) {
  const double dLine = p.LabelH / 2 - th / 2;
  const NodeLabel &lab = tree.Labels[n.node];
  const double xEnd = lab.Visible ? lab.Left : n.x;
  std::vector<std::pair<double, double>> places{{n.x + 2 * kTextIndent, n.top + dLine}};
  // Along the branch only where the text lies within it: on a short
  // branch it would run on over the branches that follow.
  for (const double top : {n.top + p.LabelH / 2 - gap - th, n.top + p.LabelH / 2 + gap}) {
    places.emplace_back(xEnd - kTextIndent - w, top);
    if (n.xFrom + kTextIndent + w <= xEnd - kTextIndent) {
      places.emplace_back((n.xFrom + xEnd - w) / 2, top);
      places.emplace_back(n.xFrom + kTextIndent, top);
    }
  }
  return places;
}

// Puts each waiting node text at the first place clear of the names, of
// the texts placed before it and of the node numbers shown for a click,
// preferring a place inside the picture to one left of it (dLeft is
// raised to the room the tree must then move right). Returns the texts that found no clear
// place; with bLast, none: each of those stands right of its node. A text's
// caption stands at (x, y) and its line at (x + indent, y + LabelH/2 -
// TextH/2), as the painter writes it.
std::vector<NodeText> PlaceNodeTexts(const DrawnTree &tree, const LayoutParams &p, const std::vector<NodeText> &waiting,
                                     bool bLast, TreePicture &pic, double &dLeft) {
  const double th = p.TextH > 0 ? p.TextH : p.LabelH;
  const double dLine = p.LabelH / 2 - th / 2; // from a caption's y to its line's top
  TextRoom room(std::max(th, p.LabelH));
  for (std::size_t i = 0; i < tree.Nodes.size(); ++i) {
    const NodeLabel &lab = tree.Labels[i];
    if (tree.Nodes[i].Children.empty() && i != 0) {
      room.Take(lab.Left + kTextIndent, lab.Top + dLine, lab.Width, th);
      // The box over the name, shown for a click, is wider than the name
      // by its frame and as tall as the row.
      if (lab.Visible)
        room.Take(lab.Left + kTextIndent - kBoxFrame, lab.Top, lab.Width + 2 * kBoxFrame, p.LabelH);
    } else if (lab.Visible) // its number's box, shown for a click
      room.Take(lab.Left, lab.Top, lab.Width, p.LabelH);
  }
  // Clear of the branch's pen (pixels of 15 twips).
  const double gap = pic.penWidth * 15.0 / 2 + 15;
  std::vector<NodeText> failed;
  for (const NodeText &n : waiting) {
    const std::string &s = tree.Labels[n.node].Tag;
    if (s.empty())
      continue;
    const double w = p.measure(s);
    const auto places = Places(tree, p, n, w, th, gap);
    const auto clear = [&](double x, double top, bool bInside) {
      return top >= 0 && (x >= kTextIndent || !bInside) && room.Free(x, top, w, th);
    };
    auto it = std::find_if(places.begin(), places.end(), [&](const auto &q) { return clear(q.first, q.second, true); });
    if (it == places.end())
      it = std::find_if(places.begin(), places.end(), [&](const auto &q) { return clear(q.first, q.second, false); });
    if (it == places.end()) {
      if (!bLast) {
        failed.push_back(n);
        continue;
      }
      it = places.begin();
    }
    const auto [x, top] = *it;
    room.Take(x, top, w, th);
    pic.texts.push_back({x - kTextIndent, top - dLine, s});
    dLeft = std::max(dLeft, kTextIndent - x);
  }
  return failed;
}

// The tips by the tops of their rows.
std::vector<std::pair<double, std::int32_t>> TipsByTop(const DrawnTree &tree) {
  std::vector<std::pair<double, std::int32_t>> tips;
  for (std::size_t i = 1; i < tree.Nodes.size(); ++i)
    if (tree.Nodes[i].Children.empty())
      tips.emplace_back(tree.Labels[i].Top, static_cast<std::int32_t>(i));
  std::sort(tips.begin(), tips.end());
  return tips;
}

// Lays the rows out, gaps[i] (where given) of extra room above tip i's
// row, and lists the node texts waiting for a place.
double LayOutRows(DrawnTree &tree, const LayoutParams &p, const std::vector<double> &gaps, double &dMaxTop,
                  TreePicture &pic, std::vector<NodeText> &waiting) {
  const double dMinLen = p.bEditor ? 0.00001 : 0.0;
  double result = p.y0;
  std::vector<Frame> stack{{0, p.x0, p.y0, p.y0, 0}};
  while (!stack.empty()) {
    Frame &f = stack.back();
    const NAryNode &n = tree.Nodes[f.node];
    if (!n.Children.empty() && f.next < n.Children.size()) {
      const std::int32_t c = n.Children[f.next++];
      const NAryNode &child = tree.Nodes[c];
      double x = f.x + std::max(child.BranchLen, dMinLen) * p.dHorzScale;
      double y = f.h;
      if (child.Children.empty()) {
        x += 2 * p.LabelW;
        if (!gaps.empty())
          y += gaps[c];
      }
      stack.push_back({c, x, y, y, 0});
      continue;
    }
    double top;
    if (n.Children.empty()) {
      // A tip (or a node left without children) takes one row.
      f.h += p.LabelH;
      top = (f.h + f.y0) / 2 + p.LabelH / 2;
    } else {
      f.h -= p.VertSpace;
      double sum = 0;
      for (std::int32_t c : n.Children)
        sum += tree.Labels[c].Top;
      top = sum / static_cast<double>(n.Children.size());
    }
    NodeLabel &lab = tree.Labels[f.node];
    lab.Left = f.x;
    lab.Top = top;
    if (static_cast<float>(dMaxTop) < top)
      dMaxTop = top;
    if (!p.bEditor) {
      if (n.Children.empty() && f.node != 0) {
        pic.texts.push_back({f.x, top, lab.Caption});
      } else if (p.bInNodeVisible && (p.treeType != 0 || !lab.Tag.empty())) {
        if (p.measure) {
          const double x = f.x + lab.Width;
          double xFrom = x;
          if (stack.size() > 1) {
            const Frame &up = stack[stack.size() - 2];
            xFrom = up.x + tree.Labels[up.node].Width;
          }
          waiting.push_back({f.node, x, xFrom, top});
        } else
          pic.texts.push_back({f.x + kTextIndent + lab.Width, top, lab.Tag});
      }
    }
    const double h = f.h;
    stack.pop_back();
    if (stack.empty())
      result = h;
    else
      stack.back().h = h + p.VertSpace;
  }
  return result;
}

// Rounds of making room for node texts that found no clear place; after
// the last one, such a text stands right of its node.
constexpr int kRoomRounds = 12;

} // namespace

double LayoutTree(DrawnTree &tree, const LayoutParams &p, double &dMaxTop, TreePicture &pic, double *pdLeft) {
  if (pdLeft)
    *pdLeft = 0;
  if (tree.Empty())
    return p.y0;
  const std::size_t nTexts = pic.texts.size();
  const double dMaxTop0 = dMaxTop;
  std::vector<double> gaps;
  bool bLast = false;
  for (int round = 0;; ++round) {
    pic.texts.resize(nTexts);
    dMaxTop = dMaxTop0;
    std::vector<NodeText> waiting;
    const double result = LayOutRows(tree, p, gaps, dMaxTop, pic, waiting);
    if (waiting.empty())
      return result;
    double dLeft = 0;
    const std::vector<NodeText> failed = PlaceNodeTexts(tree, p, waiting, bLast || round == kRoomRounds, pic, dLeft);
    if (failed.empty()) {
      // Texts that stand left of the picture's edge move the tree right.
      if (dLeft > 0) {
        for (NodeLabel &l : tree.Labels)
          l.Left += dLeft;
        for (std::size_t i = nTexts; i < pic.texts.size(); ++i)
          pic.texts[i].x += dLeft;
      }
      if (pdLeft)
        *pdLeft = dLeft;
      return result;
    }
    // The rows part below each such node, a row more each round:
    // the node's own row moves away from the rows beside it.
    if (gaps.empty())
      gaps.assign(tree.Nodes.size(), 0.0);
    const auto tips = TipsByTop(tree);
    bLast = true; // nothing to part: the next round is the last
    for (const NodeText &n : failed) {
      // The first row below the node's: a node of two or more children
      // always has one among its own tips.
      const auto below = std::upper_bound(tips.begin(), tips.end(), std::pair{n.top, INT32_MAX});
      if (below != tips.end()) {
        gaps[below->second] += p.LabelH + p.VertSpace;
        bLast = false;
      }
    }
  }
}

void DrawBranches(const DrawnTree &tree, bool bEditor, double dLineLabelH, TreePicture &pic) {
  for (const NAryNode &n : tree.Nodes) {
    if (n.Children.empty())
      continue;
    const NodeLabel &pl = tree.Labels[n.Box];
    double px = pl.Left + pl.Width;
    const double py = pl.Top + pl.Height / 2;
    for (std::int32_t c : n.Children) {
      const NodeLabel &cl = tree.Labels[c];
      const double cy = cl.Top + cl.Height / 2;
      if (bEditor) {
        pic.lines.push_back({px, py, px, cy});
        const double xc = cl.Left;
        pic.boxes.push_back({std::min(px, xc), cy, std::fabs(xc - px), dLineLabelH, 0x000000, {}});
        continue;
      }
      const bool bTip = tree.Nodes[c].Children.empty();
      const double cx = bTip ? cl.Left : cl.Left + cl.Width;
      pic.lines.push_back({px, py, px, cy});
      if (cx < px)
        px = cx; // later siblings start their vertical line here
      pic.lines.push_back({px, cy, cx, cy});
    }
  }
}

double ScaleBarLength(double dDepth) {
  if (dDepth > 1)
    return 1;
  // The zeros right after the decimal point of the depth's text.
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.15g", dDepth);
  if (std::strchr(buf, 'e')) {
    // Far below 1E-4: the leading power of ten.
    if (dDepth <= 0)
      return 0.1;
    return std::pow(10.0, std::floor(std::log10(dDepth)));
  }
  const std::string after = StrUtil::GetTextAfterLast(buf, ".");
  int z = 0;
  while (z < static_cast<int>(after.size()) && after[z] == '0')
    ++z;
  return std::pow(10.0, -(z + 1));
}

double DrawScaleBar(const DrawnTree &tree, const LayoutParams &p, double dMaxTop, double dDepth, TreePicture &pic,
                    int iLenExp) {
  if (tree.Empty())
    return 0;
  const double x0 = tree.Labels[0].Left + 200;
  const double yBase = dMaxTop + RoomBelow(p);
  // The label's row, then room for the bar's pen (at most 90 twips wide).
  const double yBar = yBase + std::max(2.5 * p.VertSpace, p.LabelH + 60);
  // A depth beyond the doubles in the tree's units reads as infinite here,
  // which is above 1: a bar of 1.
  const double L = ScaleBarLength(std::ldexp(dDepth, iLenExp));
  const double x1 = x0 + std::ldexp(L, -iLenExp) * p.dHorzScale;
  pic.lines.push_back({x0, yBar, x1, yBar});
  // The label stands above the bar, a little left of its middle.
  pic.texts.push_back({x1 - (x1 - x0) / 1.7, yBase, StrUtil::FormatGeneral(L)});
  return yBar + std::max(7.5 * p.VertSpace, p.LabelH);
}

double RoomBelow(const LayoutParams &p) { return std::max(5 * p.VertSpace, 1.5 * p.LabelH); }

double NameRoom(const DrawnTree &tree, double dIndent) {
  double widest = 0;
  for (std::size_t i = 0; i < tree.Nodes.size(); ++i)
    if (tree.Nodes[i].Tip)
      widest = std::max(widest, tree.Labels[i].Width);
  return LayoutParams{}.x0 + 2 * tree.Labels[0].Width + dIndent + widest + 200;
}

int ScaleLengths(DrawnTree &tree, long double &dDepthRaw) {
  const std::size_t n = tree.Nodes.size();
  std::vector<long double> cum(n, 0.0L);
  const auto raw = [&](std::size_t i) {
    return tree.Nodes[i].Source ? static_cast<long double>(tree.Nodes[i].Source->BranchLen) : 0.0L;
  };
  const auto drawn = [&](std::size_t i) { return std::max(raw(i), 0.0L); };
  long double deepest = 0;
  bool bTip = false;
  if (n > 0)
    cum[0] = drawn(0); // the root's depth starts at its own length
  for (std::size_t i = 0; i < n; ++i) {
    for (const std::int32_t c : tree.Nodes[i].Children) {
      const auto u = static_cast<std::size_t>(c);
      cum[u] = cum[i] + raw(u);
      if (cum[u] == 0 && !tree.Nodes[u].Tip)
        cum[u] = drawn(u);
    }
    if (tree.Nodes[i].Tip) {
      deepest = bTip ? std::max(deepest, cum[i]) : cum[i];
      bTip = true;
    }
  }
  if (bTip && deepest > dDepthRaw)
    dDepthRaw = deepest;
  // 1E-290 .. 1E+300 stay in the tree's units: a picture scale of 1E+7
  // twips over such a depth, and the sums of lengths on it, are finite.
  // An infinite or undefined length has no unit to draw it in.
  if (!std::isfinite(dDepthRaw) || !(dDepthRaw > 1e300L || (dDepthRaw > 0 && dDepthRaw < 1e-290L)))
    return 0;
  const int k = std::ilogb(dDepthRaw);
  for (std::size_t i = 0; i < n; ++i) {
    NAryNode &d = tree.Nodes[i];
    d.BranchLen = static_cast<double>(std::ldexp(drawn(i), -k));
    d.CumulatedBraLen = static_cast<double>(std::ldexp(cum[i], -k));
  }
  tree.dMaxDepth = static_cast<double>(std::ldexp(dDepthRaw, -k));
  return k;
}

double HorzScale(double dWidth, double dLabelRoom, double dDepth, double dExtra) {
  double d = dDepth + dExtra;
  if (!(d > 0) || !std::isfinite(d))
    d = 1;
  return std::max(dWidth - dLabelRoom, 100.0) / d;
}

} // namespace TreeLayout
