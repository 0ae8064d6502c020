// Window geometry given in twips (1/1440 inch) was designed for a small
// 8-point dialog font at 15 twips a pixel. Scaling by the font in use here
// keeps captions from being cut when the desktop font is wider.
#pragma once

#include <QApplication>
#include <QFontMetricsF>

#include <algorithm>

namespace Twips {

inline int Px(int iTwips) {
  static const double dScale =
      std::max(1.0, QFontMetricsF(QApplication::font()).averageCharWidth() / 5.5);
  return static_cast<int>(iTwips * dScale / 15.0 + 0.5);
}

} // namespace Twips
