// The graph window, in the small form the analyses need so far: one series
// of labelled points on two value axes, shown modally. The graph-window
// work will grow it into the full chart window; the engine reaches it only
// through GraphPort, which frmGraphicsPort implements.
#pragma once

#include <QDialog>

#include <memory>
#include <vector>

#include "platform/GraphPort.h"

class QChart;
class QChartView;
class QGraphicsSimpleTextItem;
class QScatterSeries;
class QValueAxis;

class frmGraphics : public QDialog {
  Q_OBJECT
public:
  explicit frmGraphics(QWidget *parent = nullptr);
  ~frmGraphics() override;

  // Loads the points, axis titles and labels of one request; the caller
  // then shows the window (exec() for the modal use).
  void Graph2To3(const GraphPort::Graph2To3Request &req);

  // For tests: the drawn series and axes.
  QScatterSeries *Series() const { return series_; }
  QValueAxis *AxisX() const { return axisX_; }
  QValueAxis *AxisZ() const { return axisZ_; }
  const std::vector<QGraphicsSimpleTextItem *> &Labels() const { return labels_; }

private:
  void PlaceLabels();

  QChart *chart_ = nullptr;
  QChartView *view_ = nullptr;
  QScatterSeries *series_ = nullptr;
  QValueAxis *axisX_ = nullptr;
  QValueAxis *axisZ_ = nullptr;
  std::vector<QGraphicsSimpleTextItem *> labels_;
};

// The port the GUI installs at start-up: each request opens a modal
// frmGraphics and returns when the user closes it.
class frmGraphicsPort : public GraphPort::Port {
public:
  void Graph2To3(const GraphPort::Graph2To3Request &req) override;
  int32_t ScreenWidthTwips() const override;
  int32_t ScreenHeightTwips() const override;
};
