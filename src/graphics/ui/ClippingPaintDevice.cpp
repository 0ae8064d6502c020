#include "graphics/ui/ClippingPaintDevice.h"

#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QPixmap>
#include <QTextItem>

#include <algorithm>

// The engine of the device: it keeps the state the painter hands it, with
// the clip in the device's coordinates, and paints on the target through a
// painter of its own.
class ClippingPaintEngine : public QPaintEngine {
public:
  explicit ClippingPaintEngine(QPaintDevice *target) : QPaintEngine(QPaintEngine::AllFeatures), target_(target) {}

  bool begin(QPaintDevice *) override {
    bClip_ = bClipEnabled_ = false;
    clip_ = QPainterPath();
    transform_ = QTransform();
    return out_.begin(target_);
  }
  bool end() override { return out_.end(); }
  Type type() const override { return QPaintEngine::User; }

  void updateState(const QPaintEngineState &state) override {
    const DirtyFlags f = state.state();
    if (f & DirtyTransform) {
      transform_ = state.transform();
      out_.setTransform(transform_);
    }
    if (f & DirtyPen)
      out_.setPen(state.pen());
    if (f & DirtyBrush)
      out_.setBrush(state.brush());
    if (f & DirtyBrushOrigin)
      out_.setBrushOrigin(state.brushOrigin());
    if (f & DirtyFont)
      out_.setFont(state.font());
    if (f & DirtyBackground)
      out_.setBackground(state.backgroundBrush());
    if (f & DirtyBackgroundMode)
      out_.setBackgroundMode(state.backgroundMode());
    if (f & DirtyHints)
      out_.setRenderHints(state.renderHints());
    if (f & DirtyOpacity)
      out_.setOpacity(state.opacity());
    if (f & DirtyCompositionMode)
      out_.setCompositionMode(state.compositionMode());
    if (f & (DirtyClipPath | DirtyClipRegion)) {
      QPainterPath p;
      if (f & DirtyClipPath)
        p = state.clipPath();
      else
        p.addRegion(state.clipRegion());
      // The clip as it lies on the device: set under the transform of the
      // moment.
      p = transform_.map(p);
      switch (state.clipOperation()) {
      case Qt::NoClip:
        bClip_ = false;
        clip_ = QPainterPath();
        break;
      case Qt::ReplaceClip:
        clip_ = p;
        bClip_ = true;
        break;
      case Qt::IntersectClip:
        clip_ = bClip_ ? clip_.intersected(p) : p;
        bClip_ = true;
        break;
      }
      bClipEnabled_ = bClip_;
    }
    if (f & DirtyClipEnabled)
      bClipEnabled_ = state.isClipEnabled() && bClip_;
  }

  void drawPath(const QPainterPath &path) override { Paint(path, true); }

  void drawPolygon(const QPointF *points, int pointCount, PolygonDrawMode mode) override {
    if (pointCount <= 0)
      return;
    QPainterPath path;
    path.setFillRule(mode == OddEvenMode ? Qt::OddEvenFill : Qt::WindingFill);
    path.moveTo(points[0]);
    for (int i = 1; i < pointCount; ++i)
      path.lineTo(points[i]);
    if (mode != PolylineMode)
      path.closeSubpath();
    Paint(path, mode != PolylineMode);
  }

  void drawPixmap(const QRectF &r, const QPixmap &pm, const QRectF &sr) override {
    QRectF target = r, source = sr;
    if (CutPicture(target, source))
      out_.drawPixmap(target, pm, source);
  }

  void drawImage(const QRectF &r, const QImage &image, const QRectF &sr, Qt::ImageConversionFlags flags) override {
    QRectF target = r, source = sr;
    if (CutPicture(target, source))
      out_.drawImage(target, image, source, flags);
  }

  void drawTextItem(const QPointF &p, const QTextItem &ti) override {
    const QRectF box(p.x(), p.y() - ti.ascent(), ti.width(), ti.ascent() + ti.descent());
    if (bClipEnabled_ && !clip_.intersects(transform_.mapRect(box)))
      return;
    out_.drawTextItem(p, ti);
  }

private:
  // Paints path with the pen and, when bFill, the brush, cut at the clip.
  void Paint(const QPainterPath &path, bool bFill) {
    const QPen pen = out_.pen();
    const QBrush brush = bFill ? out_.brush() : QBrush();
    if (!bClipEnabled_) {
      PaintWhole(path, bFill);
      return;
    }
    const QPainterPath onDevice = transform_.map(path);
    const double reach = pen.style() == Qt::NoPen ? 0 : std::max(pen.widthF(), 1.0) * 2;
    const QRectF bounds = onDevice.boundingRect().adjusted(-reach, -reach, reach, reach);
    if (clip_.contains(bounds)) {
      PaintWhole(path, bFill);
      return;
    }
    if (!clip_.intersects(bounds))
      return;
    out_.save();
    out_.setTransform(QTransform());
    out_.setPen(Qt::NoPen);
    if (brush.style() != Qt::NoBrush) {
      out_.setBrush(brush);
      out_.drawPath(onDevice.intersected(clip_));
    }
    if (pen.style() != Qt::NoPen) {
      // The outline the pen paints: on the device for a cosmetic pen (its
      // width in pixels), else in the painter's own measure.
      QPainterPathStroker stroker(pen);
      if (pen.widthF() <= 0)
        stroker.setWidth(1);
      const QPainterPath outline =
          pen.isCosmetic() ? stroker.createStroke(onDevice) : transform_.map(stroker.createStroke(path));
      out_.setBrush(pen.brush());
      out_.drawPath(outline.intersected(clip_));
    }
    out_.restore();
  }

  void PaintWhole(const QPainterPath &path, bool bFill) {
    if (bFill) {
      out_.drawPath(path);
      return;
    }
    const QBrush brush = out_.brush();
    out_.setBrush(Qt::NoBrush);
    out_.drawPath(path);
    out_.setBrush(brush);
  }

  // A picture wholly within the clip passes, one wholly outside does not;
  // one across it is cut to the part within the clip's bounds (pictures are
  // drawn upright, so a transform that only moves and scales suffices).
  bool CutPicture(QRectF &target, QRectF &source) const {
    if (!bClipEnabled_)
      return true;
    const QRectF onDevice = transform_.mapRect(target);
    if (clip_.contains(onDevice))
      return true;
    if (!clip_.intersects(onDevice))
      return false;
    if (transform_.type() > QTransform::TxScale || onDevice.isEmpty())
      return true;
    const QRectF kept = onDevice.intersected(clip_.boundingRect());
    const double sx = source.width() / onDevice.width(), sy = source.height() / onDevice.height();
    source = QRectF(source.left() + (kept.left() - onDevice.left()) * sx,
                    source.top() + (kept.top() - onDevice.top()) * sy, kept.width() * sx, kept.height() * sy);
    target = transform_.inverted().mapRect(kept);
    return true;
  }

  QPaintDevice *target_;
  QPainter out_;
  QTransform transform_;
  QPainterPath clip_; // on the device
  bool bClip_ = false, bClipEnabled_ = false;
};

ClippingPaintDevice::ClippingPaintDevice(QPaintDevice *target)
    : target_(target), engine_(std::make_unique<ClippingPaintEngine>(target)) {}

ClippingPaintDevice::~ClippingPaintDevice() = default;

QPaintEngine *ClippingPaintDevice::paintEngine() const { return engine_.get(); }

int ClippingPaintDevice::metric(PaintDeviceMetric metric) const {
  switch (metric) {
  case PdmWidth: return target_->width();
  case PdmHeight: return target_->height();
  case PdmWidthMM: return target_->widthMM();
  case PdmHeightMM: return target_->heightMM();
  case PdmNumColors: return target_->colorCount();
  case PdmDepth: return target_->depth();
  case PdmDpiX: return target_->logicalDpiX();
  case PdmDpiY: return target_->logicalDpiY();
  case PdmPhysicalDpiX: return target_->physicalDpiX();
  case PdmPhysicalDpiY: return target_->physicalDpiY();
  case PdmDevicePixelRatio: return static_cast<int>(target_->devicePixelRatio());
  case PdmDevicePixelRatioScaled:
    return static_cast<int>(target_->devicePixelRatio() * QPaintDevice::devicePixelRatioFScale());
  default: return QPaintDevice::metric(metric);
  }
}
