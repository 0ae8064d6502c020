#include "treeview/ui/TreePainter.h"
#include "util/ErrHandler.h"

#include <QBuffer>
#include <QColor>
#include <QFile>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>
#include <QPrinter>
#include <QSvgGenerator>

#include <algorithm>
#include <cmath>

namespace TreePainter {

namespace {

// One screen pixel at 96 dpi is 15 twips: lines keep their on-screen
// thickness on paper and in files.
constexpr double kTwipsPerPixel = 15.0;

QColor Rgb(std::uint32_t c) { return QColor((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF); }

} // namespace

namespace {

QString &ChosenFamily() {
  static QString s;
  return s;
}

} // namespace

void UseFamily(const QString &sFamily) { ChosenFamily() = sFamily; }

QString Family() {
  if (!ChosenFamily().isEmpty())
    return ChosenFamily();
  // The family the screen draws for a bold Times New Roman (its substitute
  // where it is missing), named as such: an SVG file names its font, and a
  // viewer given the name asked for would pick its own substitute, wider or
  // narrower than the names the window drew.
  static const QString sResolved = [] {
    QFont asked(QStringLiteral("Times New Roman"));
    asked.setStyleHint(QFont::Serif);
    asked.setBold(true);
    return QFontInfo(asked).family();
  }();
  return sResolved;
}

QFont TreeFont(double dPoints) {
  QFont f(Family());
  f.setStyleHint(QFont::Serif);
  f.setBold(true);
  f.setPixelSize(std::max(1, static_cast<int>(std::lround(dPoints * 20))));
  return f;
}

double TextWidth(const QFont &font, const QString &s) { return QFontMetricsF(font).horizontalAdvance(s); }

void ScaleToTwips(QPainter &painter, const QPaintDevice &device) {
  painter.scale(device.logicalDpiX() / 1440.0, device.logicalDpiY() / 1440.0);
}

namespace {

// Texts stand on the middle of their label's row, a little right of it.
QRectF LineBox(const QFontMetricsF &fm, const TreePicture &pic, const TreeCaption &t, double dWidth) {
  return QRectF(t.x + TreeLayout::kTextIndent, t.y + pic.labelH / 2 - fm.height() / 2, dWidth, fm.height());
}

} // namespace

QRectF TextRect(const TreePicture &pic, const TreeCaption &t) {
  const QFontMetricsF fm(TreeFont(pic.fontSize));
  return LineBox(fm, pic, t, fm.horizontalAdvance(QString::fromStdString(t.s)));
}

void Paint(QPainter &painter, const TreePicture &pic, const QRectF &visible) {
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  const bool bClip = !visible.isEmpty();
  const double margin = pic.labelH * 2 + 400;
  const QRectF area = visible.adjusted(-margin, -margin, margin, margin);

  QPen pen(Qt::black);
  pen.setWidthF(pic.penWidth * kTwipsPerPixel);
  pen.setCapStyle(Qt::SquareCap);
  painter.setPen(pen);
  for (const TreeLine &l : pic.lines) {
    if (bClip && (std::max(l.x1, l.x2) < area.left() || std::min(l.x1, l.x2) > area.right() ||
                  std::max(l.y1, l.y2) < area.top() || std::min(l.y1, l.y2) > area.bottom()))
      continue;
    painter.drawLine(QPointF(l.x1, l.y1), QPointF(l.x2, l.y2));
  }

  const QFont font = TreeFont(pic.fontSize);
  painter.setFont(font);
  const QFontMetricsF fm(font);
  for (const TreeCaption &t : pic.texts) {
    if (t.s.empty())
      continue;
    if (bClip && (t.y > area.bottom() || t.y < area.top() || t.x > area.right()))
      continue;
    const QRectF r = LineBox(fm, pic, t, 0);
    painter.drawText(QPointF(r.left(), r.top() + fm.ascent()), QString::fromStdString(t.s));
  }

  for (const TreeBox &b : pic.boxes) {
    const QRectF r(b.x, b.y, b.w, b.h);
    if (bClip && !r.intersects(area))
      continue;
    painter.fillRect(r, Rgb(b.color));
    if (!b.caption.empty()) {
      QPen thin(Qt::darkGray);
      thin.setWidthF(kTwipsPerPixel);
      painter.setPen(thin);
      painter.drawRect(r);
      const std::uint32_t c = b.color;
      const int lum = ((c >> 16) & 0xFF) * 3 + ((c >> 8) & 0xFF) * 6 + (c & 0xFF);
      painter.setPen(lum < 1000 ? Qt::white : Qt::black);
      painter.drawText(r, Qt::AlignCenter, QString::fromStdString(b.caption));
    }
  }
}

QImage ToImage(const TreePicture &pic, double dDpi) {
  // A picture too big for one image (a tree of many thousands of tips) is
  // drawn at a lower resolution: at most 30,000 pixels a side and 200
  // million pixels in all.
  const double wIn = pic.width / 1440.0, hIn = pic.height / 1440.0;
  dDpi = std::min({dDpi, 30000.0 / std::max(wIn, 1e-9), 30000.0 / std::max(hIn, 1e-9),
                   std::sqrt(2e8 / std::max(wIn * hIn, 1e-9))});
  const int w = std::max(1, static_cast<int>(std::ceil(pic.width * dDpi / 1440.0)));
  const int h = std::max(1, static_cast<int>(std::ceil(pic.height * dDpi / 1440.0)));
  QImage img(w, h, QImage::Format_RGB32);
  const int dpm = static_cast<int>(std::lround(dDpi / 0.0254));
  img.setDotsPerMeterX(dpm);
  img.setDotsPerMeterY(dpm);
  img.fill(Qt::white);
  QPainter p(&img);
  p.scale(dDpi / 1440.0, dDpi / 1440.0);
  Paint(p, pic);
  return img;
}

QByteArray ToSvg(const TreePicture &pic, const QString &sTitle) {
  QByteArray bytes;
  QBuffer buf(&bytes);
  buf.open(QIODevice::WriteOnly);
  QSvgGenerator gen;
  gen.setOutputDevice(&buf);
  gen.setResolution(96);
  const QSize size(static_cast<int>(std::ceil(pic.width / kTwipsPerPixel)),
                   static_cast<int>(std::ceil(pic.height / kTwipsPerPixel)));
  gen.setSize(size);
  gen.setViewBox(QRect(QPoint(0, 0), size));
  gen.setTitle(sTitle.isEmpty() ? QStringLiteral("Tree") : sTitle);
  QPainter p(&gen);
  p.scale(1.0 / kTwipsPerPixel, 1.0 / kTwipsPerPixel);
  Paint(p, pic);
  p.end();
  return bytes;
}

QByteArray FileBytes(const TreePicture &pic, const QString &sFormat) {
  const QString fmt = sFormat.toUpper();
  if (fmt == QLatin1String("SVG"))
    return ToSvg(pic);
  QByteArray bytes;
  QBuffer buf(&bytes);
  buf.open(QIODevice::WriteOnly);
  bool bOk = false;
  if (fmt == QLatin1String("PDF")) {
    QPdfWriter pdf(&buf);
    pdf.setResolution(1440);
    const QSizeF mm(pic.width / 1440.0 * 25.4, pic.height / 1440.0 * 25.4);
    pdf.setPageLayout(QPageLayout(QPageSize(mm, QPageSize::Millimeter), QPageLayout::Portrait, QMarginsF()));
    QPainter p;
    if (p.begin(&pdf)) {
      Paint(p, pic); // 1440 dpi: one unit is one twip
      bOk = p.end();
    }
  } else {
    bOk = ToImage(pic).save(&buf, fmt.toLatin1().constData());
  }
  if (!bOk)
    ErrHandler::Raise(ErrHandler::errOwnCheck, "FileBytes",
                      "the picture could not be drawn in " + fmt.toStdString() + " format");
  return bytes;
}

int Print(QPrinter &printer, const TreePicture &pic, bool bFit) {
  QPainter p;
  if (!p.begin(&printer))
    return 0;
  const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
  const double pw = page.width(), ph = page.height();
  const double twipsToDev = printer.resolution() / 1440.0;
  // Scale so that the picture's width fills the page (never enlarged
  // beyond its true size).
  double s = std::min(twipsToDev, pw / std::max(1.0, pic.width));
  if (bFit)
    s = std::min(s, ph / std::max(1.0, pic.height));
  const double total = pic.height * s;
  const int pages = bFit ? 1 : std::max(1, static_cast<int>(std::ceil(total / ph)));
  for (int k = 0; k < pages; ++k) {
    if (k > 0)
      printer.newPage();
    p.save();
    p.setClipRect(QRectF(0, 0, pw, ph));
    p.translate(0, -k * ph);
    p.scale(s, s);
    Paint(p, pic, QRectF(0, k * ph / s, pw / s, ph / s));
    p.restore();
  }
  p.end();
  return pages;
}

} // namespace TreePainter
