#include "graphics/ui/frmGraphics.h"

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QGraphicsSimpleTextItem>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QScatterSeries>
#include <QScreen>
#include <QValueAxis>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// An axis range around [lo, hi] with a margin for labels; without negative
// values allowed the axis starts at 0 at the lowest.
void SetRange(QValueAxis *axis, double lo, double hi, bool bAllowNeg) {
  if (!(hi > lo)) {
    const double pad = std::max(1.0, std::fabs(lo) * 0.1);
    lo -= pad;
    hi += pad;
  } else {
    const double pad = (hi - lo) * 0.08;
    lo -= pad;
    hi += pad;
  }
  if (!bAllowNeg)
    lo = std::max(lo, 0.0);
  if (!(hi > lo))
    hi = lo + 1.0;
  axis->setRange(lo, hi);
  axis->applyNiceNumbers();
}

} // namespace

frmGraphics::frmGraphics(QWidget *parent) : QDialog(parent) {
  setWindowTitle("Graph");
  setModal(true);
  chart_ = new QChart();
  chart_->legend()->hide();
  series_ = new QScatterSeries();
  series_->setMarkerSize(8.0);
  chart_->addSeries(series_);
  axisX_ = new QValueAxis();
  axisZ_ = new QValueAxis();
  chart_->addAxis(axisX_, Qt::AlignBottom);
  chart_->addAxis(axisZ_, Qt::AlignLeft);
  series_->attachAxis(axisX_);
  series_->attachAxis(axisZ_);
  view_ = new QChartView(chart_, this);
  view_->setRenderHint(QPainter::Antialiasing);
  view_->setMinimumSize(560, 420);

  auto *close = new QPushButton("Close", this);
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  auto *buttons = new QHBoxLayout();
  buttons->addStretch(1);
  buttons->addWidget(close);
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(view_, 1);
  layout->addLayout(buttons);

  // Labels are scene items beside their points; they follow the plot area
  // whenever the window is resized or the axes change.
  connect(chart_, &QChart::plotAreaChanged, this, [this] { PlaceLabels(); });
}

frmGraphics::~frmGraphics() = default;

void frmGraphics::Graph2To3(const GraphPort::Graph2To3Request &req) {
  series_->clear();
  for (auto *item : labels_)
    delete item;
  labels_.clear();
  const int n = std::max(0, std::min<int>(req.XCount, static_cast<int>(std::min(req.XArray.size(), req.ZArray.size()))));
  double xLo = 0, xHi = 0, zLo = 0, zHi = 0;
  for (int i = 0; i < n; ++i) {
    const double x = req.XArray[i], z = req.ZArray[i];
    series_->append(x, z);
    if (i == 0) {
      xLo = xHi = x;
      zLo = zHi = z;
    } else {
      xLo = std::min(xLo, x);
      xHi = std::max(xHi, x);
      zLo = std::min(zLo, z);
      zHi = std::max(zHi, z);
    }
    auto *label = new QGraphicsSimpleTextItem(chart_);
    if (static_cast<size_t>(i) < req.DataLabel.size())
      label->setText(QString::fromStdString(req.DataLabel[i]));
    labels_.push_back(label);
  }
  axisX_->setTitleText(QString::fromStdString(req.XName));
  axisZ_->setTitleText(QString::fromStdString(req.ZName));
  SetRange(axisX_, xLo, xHi, req.XAllowNeg);
  SetRange(axisZ_, zLo, zHi, req.ZAllowNeg);
  PlaceLabels();
}

void frmGraphics::PlaceLabels() {
  const auto points = series_->points();
  for (size_t i = 0; i < labels_.size() && i < static_cast<size_t>(points.size()); ++i) {
    const QPointF at = chart_->mapToPosition(points[static_cast<int>(i)], series_);
    labels_[i]->setPos(at + QPointF(5.0, -labels_[i]->boundingRect().height() - 2.0));
  }
}

void frmGraphicsPort::Graph2To3(const GraphPort::Graph2To3Request &req) {
  frmGraphics dlg(QApplication::activeWindow());
  dlg.Graph2To3(req);
  dlg.exec();
}

int32_t frmGraphicsPort::ScreenWidthTwips() const {
  const QScreen *screen = QGuiApplication::primaryScreen();
  return screen ? screen->geometry().width() * 15 : GraphPort::Port::ScreenWidthTwips();
}

int32_t frmGraphicsPort::ScreenHeightTwips() const {
  const QScreen *screen = QGuiApplication::primaryScreen();
  return screen ? screen->geometry().height() * 15 : GraphPort::Port::ScreenHeightTwips();
}
