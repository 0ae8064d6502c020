#include "genbank/ui/SplicePicture.h"

#include <QFontDatabase>
#include <QPainter>

namespace {

const QColor kSeq(205, 205, 205);   // the rest of a LOCUS
const QColor kKept(236, 140, 40);   // the segment taken
const QColor kAfter(60, 110, 200);  // with exclusion: the part after it
const QColor kBefore(70, 160, 90);  // and the part before it

} // namespace

SplicePicture::SplicePicture(bool bExclusion, QWidget *parent) : QWidget(parent), bExclusion_(bExclusion) {
  setObjectName(bExclusion ? "Image1_1" : "Image1_0");
  setMinimumSize(sizeHint());
  setToolTip(bExclusion ? "Each line removes its segment from the LOCUS on the same row; the result starts right "
                          "after the segment and goes on from the start of the LOCUS."
                        : "Each line cuts its segment out of the LOCUS on the same row.");
}

void SplicePicture::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillRect(rect(), Qt::white);
  p.setPen(QColor(150, 150, 150));
  p.drawRect(rect().adjusted(0, 0, -1, -1));
  QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  mono.setPointSize(8);
  p.setFont(mono);
  // Segment of each row, as fractions of its LOCUS, and the line typed.
  struct Row {
    double a, b;
    const char *line;
  } rows[] = {{0.25, 0.50, "x1 251..500"}, {0.55, 0.85, "x2 551..850"}, {0.10, 0.30, "x3 101..300"}};
  const int x0 = 118, w = 150, h = 10, xr = 298;
  for (int r = 0; r < 3; ++r) {
    const int y = 12 + 36 * r;
    const Row &q = rows[r];
    p.setPen(Qt::black);
    p.drawText(8, y + h, q.line);
    p.drawText(x0, y - 2 + h + 14, QString("LOCUS %1").arg(r + 1));
    const int a = x0 + static_cast<int>(q.a * w), b = x0 + static_cast<int>(q.b * w);
    p.setPen(Qt::NoPen);
    if (!bExclusion_) {
      p.fillRect(x0, y, w, h, kSeq);
      p.fillRect(a, y, b - a, h, kKept);
      p.fillRect(xr, y, b - a, h, kKept);
    } else {
      p.fillRect(x0, y, a - x0, h, kBefore);
      p.fillRect(b, y, x0 + w - b, h, kAfter);
      p.fillRect(a, y, b - a, h, QBrush(QColor(200, 60, 60), Qt::BDiagPattern));
      p.fillRect(xr, y, x0 + w - b, h, kAfter);
      p.fillRect(xr + (x0 + w - b), y, a - x0, h, kBefore);
    }
    // The arrow from the LOCUS to its result.
    p.setPen(QPen(Qt::black, 1.2));
    const int ya = y + h / 2, xa = x0 + w + 8, xb = xr - 8;
    p.drawLine(xa, ya, xb, ya);
    p.drawLine(xb, ya, xb - 5, ya - 3);
    p.drawLine(xb, ya, xb - 5, ya + 3);
  }
}
