// Geometry of the two splitter layouts, in the host window's units: the
// two-pane layout with a draggable gap (TwoPaneLeftRight, used by the
// sequence editor) and the older splitter with margins, tool bar and
// scroll bars (CSpliter). The Qt classes in shell/ui/Splitter.h bind real
// widgets to these and feed them the window's events.
#pragma once

#include <cstdint>

namespace SplitterLayout {

struct Rect {
  double left = 0, top = 0, width = 0, height = 0;
  double Right() const { return left + width; }
  double Bottom() const { return top + height; }
};

// Two panes side by side with a gap of kGap between them; the left pane
// takes the share s of the usable width W - kGap.
class TwoPane {
public:
  // Lengths in twips; the Qt binding scales them to pixels.
  double kGap = 40;
  double kEdge = 20; // a drag stops this far from either window edge

  Rect left, right;
  double PercentLeft = 0.5;
  double W = 0; // window inner width, taken at every resize
  double H = 0; // pane height, taken at every resize
  bool bDragging = false;
  bool bMinimised = false;

  // Window resized to an inner size; dStatusHeight the status bar's height
  // (0 without one).
  void Resize(double dInnerWidth, double dInnerHeight, double dStatusHeight);
  // Left width (W - gap) * s, right pane after the gap up to W.
  void Layout();
  // 1 inside the gap and within the left pane's height, else 0.
  int HitTest(double x, double y) const;
  void MouseDown(double x, double y) { bDragging = HitTest(x, y) == 1; }
  // While dragging moves the gap (x clamped to kEdge .. W - kEdge) and
  // returns false; otherwise returns whether the sizing pointer is wanted.
  bool MouseMove(double x, double y);
  void MouseUp() { bDragging = false; }
};

// The older splitter: margin m, splitter width g, sensitivity 200 either
// side of the border.
class Spliter {
public:
  double Margin = 5;
  double SplitterWidth = 5;
  double Sensitivity = 200;
  Rect left, right;
  bool bDragging = false;

  struct Bars {
    bool bVScroll = false;
    double dVScrollWidth = 0;
    bool bHScroll = false;
    double dHScrollHeight = 0;
    double dToolBarHeight = 0; // 0: no tool bar
    double dStatusHeight = 0;
  };
  // Lays both controls out for the window's inner size; returns the places
  // of the scroll bars in vbar and hbar.
  void FrmResize(double dInnerWidth, double dInnerHeight, const Bars &bars, Rect &vbar, Rect &hbar);
  // Returns whether the point is in the splitter zone (sizing pointer);
  // while dragging inside the zone the border moves to x and the scroll bar
  // that follows the right control gets its left edge and width.
  bool MouseMove(double x, double y, Rect *pFollowBar);
  void MouseDown() { bDragging = true; }
  void MouseUp() { bDragging = false; }
};

} // namespace SplitterLayout
