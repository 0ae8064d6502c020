// The graph control: what it holds, its draw actions, its pictures and its
// clicks. The charts themselves are built in GraphControl_Draw.cpp.
#include "graphics/ui/GraphControl.h"
#include "graphics/ui/ClippingPaintDevice.h"
#include "util/ErrHandler.h"
#include "util/FileUtil.h"

#include <QApplication>
#include <QBuffer>
#include <QCoreApplication>
#include <QGraphicsLayout>
#include <QClipboard>
#include <QFileInfo>
#include <QGraphicsSimpleTextItem>
#include <QImage>
#include <QLegend>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPageSize>
#include <QPdfWriter>
#include <QPolarChart>
#include <QPrintDialog>
#include <QPrinter>
#include <QSvgGenerator>
#include <QXYSeries>

#include <algorithm>
#include <cmath>

namespace {

// The resolution vector pictures are written at: the pixel of SVG and of
// PDF viewers at 100 %.
constexpr int kFileDpi = 96;

template <class T> T &At(std::vector<T> &v, int i) {
  if (i < 0)
    i = 0;
  if (static_cast<size_t>(i) >= v.size())
    v.resize(static_cast<size_t>(i) + 1);
  return v[static_cast<size_t>(i)];
}

template <class T> T Get(const std::vector<T> &v, int i, T def = T()) {
  return i >= 0 && static_cast<size_t>(i) < v.size() ? v[static_cast<size_t>(i)] : def;
}

} // namespace

GraphControl::GraphControl(QWidget *parent) : QChartView(parent) {
  setRenderHint(QPainter::Antialiasing);
  // The whole chart is painted again on every change: a part left as it was
  // could keep a series or label of the chart drawn before.
  setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
  cartesian_ = new QChart();
  polar_ = new QPolarChart();
  for (QChart *c : {cartesian_, polar_}) {
    c->setBackgroundRoundness(0);
    c->legend()->hide();
    // Thinned series, data labels and the lie of bar labels follow the
    // plot area when the window is resized or the axes change.
    connect(c, &QChart::plotAreaChanged, this, [this] {
      FitLegend();
      Rethin();
      PlaceDataLabels();
      FitBarLabels();
      FitValueLabels(0);
      FitValueLabels(1);
    });
  }
  setChart(cartesian_);
}

GraphControl::~GraphControl() {
  // The view owns the chart on show; the other one is ours.
  QChart *spare = chart() == cartesian_ ? static_cast<QChart *>(polar_) : cartesian_;
  delete spare;
}

QString GraphControl::RichText(const QString &sPlain) {
  QString s = sPlain.toHtmlEscaped();
  // Rich text runs blanks together: every blank after another is a fixed
  // one.
  for (qsizetype i = s.indexOf(QStringLiteral("  ")); i >= 0; i = s.indexOf(QStringLiteral("  "), i))
    s.replace(i + 1, 1, QStringLiteral("&nbsp;"));
  return s;
}

void GraphControl::UseChart(bool bPolar) {
  QChart *want = bPolar ? polar_ : cartesian_;
  if (chart() != want)
    setChart(want);
}

void GraphControl::SetPointCount(int n) {
  dirty_ = true;
  nPoint_ = std::max(n, 0);
  // New data: the labels and per-set x values of the graph before go.
  pointLabel_.clear();
  dataLabel_.clear();
  for (auto &x : setX_)
    x.clear();
  x_.resize(static_cast<size_t>(nPoint_), 0.0);
  for (auto &s : data_)
    s.resize(static_cast<size_t>(nPoint_), 0.0);
}

void GraphControl::SetSetCount(int n) {
  dirty_ = true;
  nSet_ = std::max(n, 0);
  data_.resize(static_cast<size_t>(nSet_), std::vector<double>(static_cast<size_t>(nPoint_), 0.0));
  setX_.resize(static_cast<size_t>(nSet_));
}

void GraphControl::SetData(int iSet, int iPoint, double v) {
  dirty_ = true;
  if (iSet >= 1 && iSet <= nSet_ && iPoint >= 1 && iPoint <= nPoint_)
    data_[static_cast<size_t>(iSet - 1)][static_cast<size_t>(iPoint - 1)] = v;
}

double GraphControl::Data(int iSet, int iPoint) const {
  if (iSet >= 1 && iSet <= nSet_ && iPoint >= 1 && iPoint <= nPoint_)
    return data_[static_cast<size_t>(iSet - 1)][static_cast<size_t>(iPoint - 1)];
  return 0;
}

void GraphControl::SetXValue(int iPoint, double v) {
  dirty_ = true;
  if (iPoint >= 1 && iPoint <= nPoint_)
    x_[static_cast<size_t>(iPoint - 1)] = v;
}

double GraphControl::XValue(int iPoint) const { return Get(x_, iPoint - 1, 0.0); }

void GraphControl::SetSeries(int iSet, const std::vector<double> &values) {
  dirty_ = true;
  if (iSet < 1 || iSet > nSet_)
    return;
  auto &s = data_[static_cast<size_t>(iSet - 1)];
  s = values;
  s.resize(static_cast<size_t>(nPoint_), 0.0);
}

void GraphControl::SetXValues(const std::vector<double> &x) {
  dirty_ = true;
  x_ = x;
  x_.resize(static_cast<size_t>(nPoint_), 0.0);
}

void GraphControl::SetSetXValues(int iSet, const std::vector<double> &x) {
  dirty_ = true;
  if (iSet >= 1 && iSet <= nSet_) {
    setX_[static_cast<size_t>(iSet - 1)] = x;
    setX_[static_cast<size_t>(iSet - 1)].resize(static_cast<size_t>(nPoint_), 0.0);
  }
}

const std::vector<double> &GraphControl::SetX(int s) const {
  if (listX_.empty() && s >= 0 && static_cast<size_t>(s) < setX_.size() && !setX_[static_cast<size_t>(s)].empty())
    return setX_[static_cast<size_t>(s)];
  return PointX();
}

void GraphControl::SetPointLabel(int iPoint, const QString &s) { Touch(At(pointLabel_, iPoint - 1)) = s; }

bool GraphControl::ListsPoints() const {
  return std::any_of(pointLabel_.begin(), pointLabel_.end(), [](const QString &s) { return !s.isEmpty(); });
}

void GraphControl::SetSetColour(int iSet, int iColour) { Touch(At(colour_, iSet - 1)) = iColour; }

int GraphControl::SetColour(int iSet) const { return Get(colour_, iSet - 1, iSet % 14); }

QColor GraphControl::Colour(int iColour) {
  // The fourteen colours of the sets, dark enough to read on white.
  static const QColor kColours[14] = {
      QColor(0, 0, 0),     QColor(0, 0, 200),   QColor(0, 140, 0),     QColor(0, 140, 140), QColor(200, 0, 0),
      QColor(170, 0, 170), QColor(150, 100, 0), QColor(120, 120, 120), QColor(64, 64, 64),  QColor(80, 80, 255),
      QColor(40, 190, 40), QColor(0, 180, 210), QColor(255, 80, 80),   QColor(220, 70, 220)};
  return kColours[((iColour % 14) + 14) % 14];
}

void GraphControl::ClearLegend() { Touch(legend_).clear(); }

void GraphControl::SetLegendText(int iSet, const QString &s) { Touch(At(legend_, iSet - 1)) = s; }

QString GraphControl::LegendText(int iSet) const { return Get(legend_, iSet - 1, QString()); }

void GraphControl::SetDataLabel(int iPoint, const QString &s) { Touch(At(dataLabel_, iPoint - 1)) = s; }

QString GraphControl::DataLabel(int iPoint) const { return Get(dataLabel_, iPoint - 1, QString()); }

QPen GraphControl::SetPen(int s) const {
  QPen pen(Colour(SetColour(s + 1)));
  pen.setWidthF(bThick_ ? 2.0 : 1.0);
  return pen;
}

bool GraphControl::SetDrawAction(int iAction) {
  bool bOk = true;
  switch (iAction) {
  case 2:
  case 3:
    bVectorPicture_ = iAction == 2;
    if (dirty_)
      Redraw();
    break;
  case 4: {
    auto *mime = new QMimeData();
    mime->setImageData(RenderImage());
    if (bVectorPicture_)
      mime->setData("image/svg+xml", SvgBytes());
    QApplication::clipboard()->setMimeData(mime);
    break;
  }
  case 5:
    if (printer_) {
      Print(*printer_);
    } else {
      QPrinter printer;
      QPrintDialog dlg(&printer, this);
      if (dlg.exec() == QDialog::Accepted)
        Print(printer);
    }
    break;
  case 6:
    WritePicture(sImageFile_);
    break;
  default:
    return false;
  }
  if (iAction == 2 || iAction == 3)
    iAction_ = iAction;
  return bOk;
}

void GraphControl::Settle() const {
  auto *self = const_cast<GraphControl *>(this);
  if (dirty_)
    self->Redraw();
  // Qt Charts lays out the legend and the axes' labels when the event loop
  // next runs, and only then deletes the labels and grid of the axes a
  // redraw removed; a picture made before would leave out the legend and
  // show the old labels over the new ones. Laying out may change the labels
  // again (FitValueLabels), hence a few rounds.
  for (int k = 0; k < 4; ++k) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    if (QGraphicsLayout *layout = chart()->layout())
      layout->activate();
    if (QGraphicsLayout *layout = chart()->legend()->layout())
      layout->activate();
  }
}

QImage GraphControl::RenderImage() const {
  Settle();
  QImage img(size(), QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::white);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  const_cast<GraphControl *>(this)->render(&p);
  return img;
}

QByteArray GraphControl::SvgBytes() const {
  Settle();
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  QSvgGenerator gen;
  gen.setOutputDevice(&buffer);
  // The picture's size in the file's own measure: at 96 dots an inch, the
  // pixel of SVG viewers and browsers, it opens at the window's size (the
  // generator's 72 made it a third larger).
  gen.setResolution(kFileDpi);
  gen.setSize(size());
  gen.setViewBox(QRect(QPoint(0, 0), size()));
  gen.setTitle(QStringLiteral("Graph Tool"));
  {
    // The SVG pictures Qt writes hold no clipping: the clipping device cuts
    // what the chart paints cut at the plot itself.
    ClippingPaintDevice device(&gen);
    QPainter p(&device);
    const_cast<GraphControl *>(this)->render(&p);
  }
  return buffer.data();
}

QByteArray GraphControl::PdfBytes() const {
  Settle();
  QByteArray bytes;
  QBuffer buf(&bytes);
  buf.open(QIODevice::WriteOnly);
  {
    // A page of the window's size at 96 dots an inch, which PDF viewers
    // show at 100 % as the window's size (pages hold whole points: up to
    // one more).
    QPdfWriter writer(&buf);
    const double dPoints = 72.0 / kFileDpi;
    const QSizeF page(std::ceil(width() * dPoints - 1e-9), std::ceil(height() * dPoints - 1e-9));
    if (!writer.setPageSize(QPageSize(page, QPageSize::Point)))
      return {};
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setResolution(kFileDpi);
    QPainter p;
    if (!p.begin(&writer))
      return {};
    const_cast<GraphControl *>(this)->render(&p, QRectF(0, 0, width(), height()));
    if (!p.end())
      return {};
  }
  return bytes;
}

void GraphControl::WritePicture(const QString &sPath) const {
  const QString ext = QFileInfo(sPath).suffix().toLower();
  QByteArray bytes;
  if (ext == "svg") {
    bytes = SvgBytes();
  } else if (ext == "pdf") {
    bytes = PdfBytes();
  } else {
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    if (!RenderImage().save(&buf, ext == "bmp" ? "BMP" : ext == "jpg" || ext == "jpeg" ? "JPG" : "PNG"))
      bytes.clear();
  }
  if (bytes.isEmpty())
    ErrHandler::Raise(ErrHandler::errOwnCheck, "GraphControl.WritePicture",
                      "the graph could not be drawn as a picture of that kind");
  // Written whole beside the file, then put in its place: a save that
  // fails leaves the old file as it was.
  FileUtil::WriteTextFile(sPath.toStdString(), bytes.toStdString());
}

void GraphControl::Print(QPrinter &printer) const {
  Settle();
  QPainter p;
  if (!p.begin(&printer))
    return;
  // The graph keeps its proportions on the page.
  const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution()).translated(
      -printer.pageLayout().paintRectPixels(printer.resolution()).topLeft());
  QSizeF target = QSizeF(size()).scaled(page.size(), Qt::KeepAspectRatio);
  const_cast<GraphControl *>(this)->render(&p, QRectF(QPointF(0, 0), target));
}

QXYSeries *GraphControl::SetSeriesItem(int iSet) const { return Get(setSeries_, iSet - 1, static_cast<QXYSeries *>(nullptr)); }

QPointF GraphControl::PointPosition(int iSet, int iPoint) const {
  QXYSeries *series = SetSeriesItem(iSet);
  if (!series)
    return {};
  const std::vector<double> &x = SetX(iSet - 1);
  return chart()->mapToPosition(Drawn(Get(x, iPoint - 1, 0.0), Data(iSet, iPoint)), series);
}

void GraphControl::mousePressEvent(QMouseEvent *e) {
  if (e->button() == Qt::LeftButton) {
    // The nearest drawn point within a few pixels of the click.
    const QPointF at = e->position();
    double best = 8.0 * 8.0;
    int bestSet = 0, bestPoint = 0;
    for (size_t s = 0; s < setSeries_.size(); ++s) {
      if (!setSeries_[s] || s >= shown_.size())
        continue;
      for (int32_t i : shown_[s]) {
        const QPointF pos = mapFromScene(chart()->mapToScene(PointPosition(static_cast<int>(s) + 1, i + 1)));
        const double d = (pos.x() - at.x()) * (pos.x() - at.x()) + (pos.y() - at.y()) * (pos.y() - at.y());
        if (d < best) {
          best = d;
          bestSet = static_cast<int>(s) + 1;
          bestPoint = i + 1;
        }
      }
    }
    if (bestSet > 0) {
      emit PointClicked(bestSet, bestPoint);
      return;
    }
  }
  QChartView::mousePressEvent(e);
}
