// The vector canvas on which the tree and structure windows repeat their
// drawing when the user copies or saves a picture: pen moves, lines,
// ellipses and texts in twips (1440 to the inch) with y growing upwards, as
// those windows lay their pictures out. The canvas keeps the drawing as a
// list of operations and gives it back as SVG, PDF or PNG, on the clipboard
// (PNG and SVG), or painted on any Qt paint device.
//
// Closing the canvas (emfEndDoc) writes the SVG picture to a new file of
// its own in the program's private temporary folder, named "vek..." as the
// callers expect; the file outlives the canvas and its creator deletes it
// when done with it.
#pragma once

#include <QColor>
#include <QPen>
#include <QRectF>
#include <QString>

#include <cstdint>
#include <string>
#include <vector>

class QPainter;
class QPaintDevice;

class clsEMF {
public:
  // Frame (0, 0, 100, 100), the temporary file (made empty at once), and a
  // solid black pen of width 2. A temporary file that cannot be made
  // raises error 5.
  clsEMF();
  ~clsEMF();
  clsEMF(const clsEMF &) = delete;
  clsEMF &operator=(const clsEMF &) = delete;

  // The frame: the target rectangle of emfPlayEMF. Width and height add
  // to left and top, so set those first.
  void SetLeft(int32_t v) { left_ = v; }
  void SetTop(int32_t v) { top_ = v; }
  void SetWidth(int32_t v) { right_ = left_ + v; }
  void SetHeight(int32_t v) { bottom_ = top_ + v; }
  int32_t GetRight() const { return right_; }
  int32_t GetBottom() const { return bottom_; }
  void SetCurrentX(int32_t v) { curX_ = v; }
  void SetCurrentY(int32_t v) { curY_ = v; }
  int32_t GetCurrentX() const { return curX_; }
  int32_t GetCurrentY() const { return curY_; }
  std::string GetFileName() const { return sFile_; }

  // Windows pen styles (0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot,
  // 5 none), width in twips and a colour as 0x00BBGGRR.
  void emfCreatePen(int32_t lPenStyle, int32_t lWidth, int32_t lColor);
  void emfMoveToEx(int32_t x, int32_t y);
  void emfLineTo(int32_t x, int32_t y);
  void emfEllipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
  // Text with its top-left corner at the current position.
  void emfPrint(const std::string &sText);
  // Closes the drawing and writes the SVG file; later drawing is ignored.
  // False when the file could not be written.
  bool emfEndDoc();
  // Paints the closed drawing on Pic with the origin at (ViewPortX,
  // ViewPortY) pixels, scaled into the frame (read as pixels). Values
  // above 100 become 90 (the horizontal one with a message, as always).
  // MapMode is accepted for the callers' sake; the drawing keeps its own
  // mapping.
  void emfPlayEMF(QPaintDevice *Pic, int MapMode, int32_t ViewPortX, int32_t ViewPortY);
  // Lets go of the closed drawing: nothing is played or saved afterwards.
  void emfCls();

  bool IsClosed() const { return bClosed_; }
  bool IsCleared() const { return bCleared_; }

  // The drawing's extent in twips (y upwards) and its size in pixels at
  // 96 dots per inch (15 twips a pixel).
  QRectF Extent() const;
  QSize PixelSize() const;
  // Paints the drawing into target (device coordinates), keeping its
  // proportions.
  void Render(QPainter &p, const QRectF &target) const;
  QByteArray SvgBytes() const;
  bool SaveSvg(const QString &sPath) const;
  bool SavePdf(const QString &sPath) const;
  bool SavePng(const QString &sPath) const;
  QImage ToImage() const;
  // PNG and SVG of the drawing on the clipboard.
  void CopyToClipboard() const;

private:
  struct Op {
    enum Kind { Line, Ellipse, Text } kind;
    QPen pen;
    QRectF r; // line: from (x, y) to (x + w, y + h); ellipse: its box
    QString text;
  };
  bool Drawing() const { return !bClosed_; }
  void Grow(const QRectF &r);

  int32_t left_ = 0, top_ = 0, right_ = 100, bottom_ = 100;
  int32_t curX_ = 0, curY_ = 0;
  std::string sFile_;
  QPen pen_;
  std::vector<Op> ops_;
  QRectF extent_;
  bool bClosed_ = false, bCleared_ = false;
};
