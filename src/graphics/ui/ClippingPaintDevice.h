// A paint device that hands everything painted on it to another device,
// doing the clipping itself. The SVG pictures Qt writes (SVG Tiny 1.2) hold
// no clipping at all, so what a chart paints cut at its plot (bars, lines,
// sticks, areas reaching past ends typed close together, boxes, candles)
// would run past the frame over the axes, titles and legend. Painted here,
// each shape is cut as the window cuts it: a filled shape is intersected
// with the clip; a line is turned into the outline its pen paints, which is
// intersected and filled with the pen's colour. Texts and pictures pass
// whole, or not at all when they lie wholly outside the clip. What no clip
// touches passes as it was painted.
#pragma once

#include <QPaintDevice>

#include <memory>

class ClippingPaintEngine;

class ClippingPaintDevice : public QPaintDevice {
public:
  // target: the device that receives the picture (an SVG generator); it
  // must outlive this device.
  explicit ClippingPaintDevice(QPaintDevice *target);
  ~ClippingPaintDevice() override;
  ClippingPaintDevice(const ClippingPaintDevice &) = delete;
  ClippingPaintDevice &operator=(const ClippingPaintDevice &) = delete;

  QPaintEngine *paintEngine() const override;

protected:
  int metric(PaintDeviceMetric metric) const override;

private:
  QPaintDevice *target_;
  std::unique_ptr<ClippingPaintEngine> engine_;
};
