// Helpers shared by the window tests that hold saved pictures against what
// a window shows: an SVG drawn as an image, the page size of a PDF file, and
// the cells where one picture has ink the other lacks.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QSizeF>
#include <QSvgRenderer>

#include <algorithm>
#include <functional>
#include <vector>

namespace PictureCompare {

// An SVG document drawn on a white image of the given size.
inline QImage SvgPicture(const QByteArray &svg, QSize size) {
  QImage img(size, QImage::Format_ARGB32);
  img.fill(Qt::white);
  QSvgRenderer renderer(svg);
  QPainter p(&img);
  renderer.render(&p);
  return img;
}

// The first page of a PDF file's bytes in points (width, height), or an
// empty size.
inline QSizeF PdfPage(const QByteArray &pdf) {
  const qsizetype at = pdf.indexOf("/MediaBox [");
  if (at < 0)
    return {};
  const QList<QByteArray> box = pdf.mid(at + 11, 60).split(']').front().simplified().split(' ');
  return box.size() == 4 ? QSizeF(box[2].toDouble(), box[3].toDouble()) : QSizeF();
}

// Cells of 3 by 3 pixels inked in one picture (bInked of the cell's mean
// colour) with no ink in or beside the same cell in the other, counted
// both ways. The mean lets a line one pixel wide still ink its cell, and
// keeps antialiasing and two renderers' slightly different glyphs of one
// font from counting.
inline int InkMismatch(const QImage &a, const QImage &b, const std::function<bool(QRgb)> &bInked) {
  const QSize cells = a.size().boundedTo(b.size()) / 3;
  const auto inked = [&](const QImage &img) {
    const QImage small = img.scaled(cells, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                             .convertToFormat(QImage::Format_RGB32);
    std::vector<char> m(static_cast<size_t>(cells.width() * cells.height()));
    for (int y = 0; y < cells.height(); ++y)
      for (int x = 0; x < cells.width(); ++x)
        m[static_cast<size_t>(y * cells.width() + x)] = bInked(small.pixel(x, y));
    return m;
  };
  const std::vector<char> ia = inked(a), ib = inked(b);
  const int w = cells.width(), h = cells.height();
  const auto unmatched = [&](const std::vector<char> &m, const std::vector<char> &other) {
    int n = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        if (!m[static_cast<size_t>(y * w + x)])
          continue;
        bool bNear = false;
        for (int dy = std::max(0, y - 1); dy <= std::min(h - 1, y + 1); ++dy)
          for (int dx = std::max(0, x - 1); dx <= std::min(w - 1, x + 1); ++dx)
            bNear = bNear || other[static_cast<size_t>(dy * w + dx)];
        n += !bNear;
      }
    return n;
  };
  return unmatched(ia, ib) + unmatched(ib, ia);
}

} // namespace PictureCompare
