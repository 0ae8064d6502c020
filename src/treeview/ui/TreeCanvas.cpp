#include "treeview/ui/TreeCanvas.h"

#include "treeview/ui/TreePainter.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

TreeCanvas::TreeCanvas(QWidget *parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(false);
}

void TreeCanvas::SetPicture(const TreePicture *pic) {
  pic_ = pic;
  if (pic_) {
    const double s = PxPerTwip();
    resize(std::max(1, static_cast<int>(std::ceil(pic_->width * s))),
           std::max(1, static_cast<int>(std::ceil(pic_->height * s))));
  }
  update();
}

void TreeCanvas::SetZoom(double dZoom) {
  zoom_ = std::clamp(dZoom, 0.05, 20.0);
  SetPicture(pic_);
}

double TreeCanvas::PxPerTwip() const { return logicalDpiX() / 1440.0 * zoom_; }

QPointF TreeCanvas::ToTwips(const QPoint &px) const {
  const double s = PxPerTwip();
  return QPointF(px.x() / s, px.y() / s);
}

QPoint TreeCanvas::ToPixels(double xTwips, double yTwips) const {
  const double s = PxPerTwip();
  return QPoint(static_cast<int>(std::lround(xTwips * s)), static_cast<int>(std::lround(yTwips * s)));
}

std::int32_t TreeCanvas::LabelAt(const QPointF &t) const {
  if (!pic_)
    return -1;
  // A few pixels of slack around small labels.
  const double slack = 3 / PxPerTwip();
  for (const TreeBox &b : pic_->boxes)
    if (b.label >= 0 && t.x() >= b.x - slack && t.x() <= b.x + b.w + slack && t.y() >= b.y - slack &&
        t.y() <= b.y + b.h + slack)
      return b.label;
  return -1;
}

QRect TreeCanvas::VisibleRect() const {
  QRect r = visibleRegion().boundingRect();
  if (r.isEmpty())
    r = rect();
  return r;
}

QRect TreeCanvas::BinRect() const {
  const int side = std::max(24, static_cast<int>(std::lround(480 * logicalDpiX() / 1440.0)));
  return QRect(VisibleRect().topLeft() + QPoint(4, 4), QSize(side, side));
}

void TreeCanvas::paintEvent(QPaintEvent *e) {
  QPainter p(this);
  p.fillRect(e->rect(), Qt::white);
  if (!pic_)
    return;
  const double s = PxPerTwip();
  p.save();
  p.scale(s, s);
  const QRectF r = e->rect();
  TreePainter::Paint(p, *pic_, QRectF(r.x() / s, r.y() / s, r.width() / s, r.height() / s));
  p.restore();
  if (bEditor_) {
    // The waste bin: a drop here removes the dragged clade.
    const QRect b = BinRect();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(bDragging_ ? Qt::red : Qt::darkGray, 2));
    p.setBrush(QColor(235, 235, 235));
    QPainterPath can;
    can.moveTo(b.left() + b.width() * 0.2, b.top() + b.height() * 0.25);
    can.lineTo(b.left() + b.width() * 0.3, b.bottom());
    can.lineTo(b.left() + b.width() * 0.7, b.bottom());
    can.lineTo(b.left() + b.width() * 0.8, b.top() + b.height() * 0.25);
    can.closeSubpath();
    p.drawPath(can);
    p.drawLine(b.left() + b.width() / 8, b.top() + b.height() / 5, b.right() - b.width() / 8,
               b.top() + b.height() / 5);
    p.drawLine(b.left() + b.width() * 0.4, b.top() + b.height() * 0.1, b.left() + b.width() * 0.6,
               b.top() + b.height() * 0.1);
  }
}

void TreeCanvas::mousePressEvent(QMouseEvent *e) {
  const std::int32_t i = LabelAt(ToTwips(e->pos()));
  if (e->button() == Qt::RightButton) {
    if (i >= 0)
      emit labelRightClicked(i);
    return;
  }
  if (e->button() != Qt::LeftButton)
    return;
  pressPos_ = e->pos();
  dragged_ = i;
  bDragging_ = false;
}

void TreeCanvas::mouseMoveEvent(QMouseEvent *e) {
  if (!bEditor_ || dragged_ < 0 || !(e->buttons() & Qt::LeftButton))
    return;
  if (!bDragging_ && (e->pos() - pressPos_).manhattanLength() < QApplication::startDragDistance())
    return;
  if (!bDragging_)
    setCursor(Qt::DragMoveCursor);
  bDragging_ = true;
  const std::int32_t over = LabelAt(ToTwips(e->pos()));
  if (over >= 0 && over != over_) {
    over_ = over;
    emit dragOver(dragged_, over);
  }
  update(BinRect());
}

void TreeCanvas::mouseReleaseEvent(QMouseEvent *e) {
  if (e->button() != Qt::LeftButton)
    return;
  const std::int32_t from = dragged_;
  const bool bWasDragging = bDragging_;
  dragged_ = -1;
  over_ = -1;
  bDragging_ = false;
  unsetCursor();
  if (from < 0)
    return;
  if (!bWasDragging) {
    emit labelClicked(from);
    return;
  }
  if (BinRect().contains(e->pos())) {
    emit dropOnBin(from);
    return;
  }
  const std::int32_t to = LabelAt(ToTwips(e->pos()));
  if (to >= 0)
    emit dropOnLabel(from, to);
  update();
}

void TreeCanvas::wheelEvent(QWheelEvent *e) {
  if (e->modifiers() & Qt::ControlModifier) {
    SetZoom(zoom_ * (e->angleDelta().y() > 0 ? 1.15 : 1 / 1.15));
    e->accept();
    return;
  }
  QWidget::wheelEvent(e);
}
