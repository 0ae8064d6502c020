#include "shell/SplitterLayout.h"

#include <algorithm>

namespace SplitterLayout {

void TwoPane::Resize(double dInnerWidth, double dInnerHeight, double dStatusHeight) {
  if (bMinimised)
    return;
  H = dInnerHeight - dStatusHeight;
  W = dInnerWidth;
  left.height = H;
  right.height = H;
  right.width = W - right.left;
  Layout();
}

void TwoPane::Layout() {
  if (bMinimised)
    return;
  const double dLeftWidth = (W - kGap) * PercentLeft;
  left.left = 0;
  left.top = 0;
  left.width = dLeftWidth;
  right.left = dLeftWidth + kGap;
  right.top = 0;
  right.width = W - (left.width + kGap);
}

int TwoPane::HitTest(double x, double y) const {
  return (x > left.width && x < right.left && y > left.top && y < left.top + left.height) ? 1 : 0;
}

bool TwoPane::MouseMove(double x, double y) {
  if (bDragging) {
    x = std::clamp(x, kEdge, std::max(kEdge, W - kEdge));
    if (W > 0)
      PercentLeft = x / W;
    Layout();
    return false;
  }
  return HitTest(x, y) == 1;
}

void Spliter::FrmResize(double dInnerWidth, double dInnerHeight, const Bars &bars, Rect &vbar, Rect &hbar) {
  const double m = Margin, g = SplitterWidth, t = bars.dToolBarHeight;
  const double h = dInnerHeight - bars.dStatusHeight - 2 * m - t;
  const double x = m + left.width + g;
  double r = dInnerWidth - x - m;
  if (bars.bVScroll)
    r -= bars.dVScrollWidth;
  left = Rect{m - 1, t + m, left.width, h};
  right = Rect{x, t + m, r + 1, h - (bars.bHScroll ? bars.dHScrollHeight : 0)};
  vbar = Rect{right.Right(), right.top, bars.dVScrollWidth, right.height};
  hbar = Rect{right.left, right.Bottom() - 20, right.width, bars.dHScrollHeight};
}

bool Spliter::MouseMove(double x, double y, Rect *pFollowBar) {
  const bool bZone = x > left.Right() - Sensitivity && x < right.left + Sensitivity && y > left.top &&
                     y < left.Bottom();
  if (bZone && bDragging && x > left.left && x < right.Right()) {
    const double dRightEdge = right.Right();
    left.width = x - left.left;
    right.left = left.Right() + SplitterWidth;
    right.width = dRightEdge - right.left;
    if (pFollowBar) {
      pFollowBar->left = right.left;
      pFollowBar->width = right.width;
    }
  }
  return bZone;
}

} // namespace SplitterLayout
