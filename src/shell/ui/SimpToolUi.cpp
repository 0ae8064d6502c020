#include "shell/ui/SimpToolUi.h"

#include "shell/SimpTool.h"

#include <QGuiApplication>
#include <QImage>
#include <QListWidget>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QScreen>
#include <QWidget>

namespace SimpTool {

void FillNumberedList(QListWidget &list, const std::vector<std::string> &sItems, std::int32_t n) {
  list.clear();
  for (const auto &s : NumberedEntries(sItems, n))
    list.addItem(QString::fromStdString(s));
}

void CenterVertically(QWidget &ref, QWidget &moved) {
  moved.move(moved.x(), CenteredTop(ref.y(), ref.height(), moved.height()));
}

void GetScreenSizePixels(float &fWidth, float &fHeight) {
  const QScreen *scr = QGuiApplication::primaryScreen();
  const QSize sz = scr ? scr->size() : QSize(0, 0);
  fWidth = static_cast<float>(sz.width());
  fHeight = static_cast<float>(sz.height());
}

int PrintLargePicture(const QImage &pic, double dWidthMm100, double dHeightMm100, QPagedPaintDevice &device) {
  // Device pixels per twip.
  const double dScale = device.logicalDpiY() / 1440.0;
  const double dPageTwips = device.height() / dScale;
  const int nPages = PrintPageCount(dHeightMm100, dPageTwips);
  QPainter painter(&device);
  for (int k = 1; k <= nPages; ++k) {
    const QRectF target(0, -dPageTwips * (k - 1) * dScale, dWidthMm100 * dScale, dHeightMm100 * dScale);
    painter.drawImage(target, pic);
    if (k < nPages)
      device.newPage();
  }
  painter.end();
  return nPages;
}

} // namespace SimpTool
