// The one routine that paints a tree picture (lines, texts and boxes in
// twips) with a QPainter, on whatever it paints on: the window's canvas,
// a printer page, an SVG or PDF file, an image. Every export is this
// routine on a file device, so the files look like the screen.
#pragma once

#include "treeview/TreeLayout.h"

#include <QByteArray>
#include <QFont>
#include <QImage>
#include <QRectF>
#include <QString>

class QPainter;
class QPaintDevice;
class QPrinter;

namespace TreePainter {

// The drawing font: bold serif at the given size, measured in twips (its
// pixel size is the point size times 20), so that a painter scaled to
// twips draws it at its true size on any device.
QFont TreeFont(double dPoints);
// The family of that font: the one the screen resolves for a bold Times
// New Roman (DejaVu Serif, Liberation Serif, ... whatever is installed),
// or the one UseFamily named (an empty name: the resolved one again).
// Everything measures and draws the tree's texts in it, so the picture
// holds together whatever widths the family has.
QString Family();
void UseFamily(const QString &sFamily);
// Width of a text in twips in that font.
double TextWidth(const QFont &font, const QString &s);

// Where Paint writes a text of the picture: the box of its line, in
// twips (as wide as the text, as tall as a line of the picture's type).
QRectF TextRect(const TreePicture &pic, const TreeCaption &t);

// Paints pic on a painter whose unit is one twip. Only what touches
// visible (twips; empty: everything) is painted.
void Paint(QPainter &painter, const TreePicture &pic, const QRectF &visible = QRectF());

// Scales a painter on a device so that one unit is one twip.
void ScaleToTwips(QPainter &painter, const QPaintDevice &device);

// The picture as an image at dDpi (white background).
QImage ToImage(const TreePicture &pic, double dDpi = 96);
// The picture as SVG text.
QByteArray ToSvg(const TreePicture &pic, const QString &sTitle = QString());

// The picture as the bytes of a file in sFormat: "PNG", "BMP", "SVG" or
// "PDF". A picture that cannot be encoded raises error 1 naming the
// format; the caller writes the bytes.
QByteArray FileBytes(const TreePicture &pic, const QString &sFormat);

// Prints pic on a printer ready for painting: scaled to the page width
// and cut into as many pages as its height needs (bFit: shrunk to one
// page instead). Returns the number of pages.
int Print(QPrinter &printer, const TreePicture &pic, bool bFit);

} // namespace TreePainter
