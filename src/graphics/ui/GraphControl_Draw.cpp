// The graph control: turning what it holds into a chart: the choice of
// chart, axes, line and scatter series with their thinning, areas,
// overlays and data labels. Charts of categories: GraphControl_Charts.cpp.
#include "graphics/ui/GraphControl.h"

#include "graphics/GraphAxis.h"
#include "graphics/GraphClip.h"
#include "graphics/GraphOverlay.h"
#include "graphics/GraphThin.h"
#include "graphics/GraphTicks.h"
#include "graphics/GraphTypes.h"

#include <QAreaSeries>
#include <QGraphicsLayout>
#include <QTextDocumentFragment>
#include <QGraphicsSimpleTextItem>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPolarChart>
#include <QScatterSeries>

#include <algorithm>
#include <cmath>

using namespace GraphTypes;

namespace {

// Above this many points symbols-only series are drawn by a line series
// without its line; scatter thinning uses cells of this many pixels.
constexpr int kManySymbols = 2000;
constexpr int kSymbolCell = 3;

} // namespace

void GraphControl::AddSeries(QAbstractSeries *series, int iSet) {
  chart()->addSeries(series);
  if (iSet >= 0 && static_cast<size_t>(iSet) < legend_.size())
    series->setName(RichText(legend_[static_cast<size_t>(iSet)]));
}

void GraphControl::Redraw() {
  dirty_ = false;
  const int t = iType_;
  UseChart(t == Polar);
  QChart *c = chart();
  c->removeAllSeries();
  // Before the axes go: the plot area may change meanwhile.
  axisItems_[0] = axisItems_[1] = nullptr;
  scale_[0] = scale_[1] = ValueScale{};
  barAxis_ = nullptr;
  for (QAbstractAxis *a : c->axes()) {
    c->removeAxis(a);
    delete a;
  }
  for (auto *item : labelItems_)
    delete item;
  labelItems_.clear();
  setSeries_.assign(static_cast<size_t>(nSet_), nullptr);
  shown_.assign(static_cast<size_t>(nSet_), {});
  thinned_.clear();
  thinnedSet_.clear();
  thinnedScatter_.clear();
  // Labelled points stand at their places in the list, on every type (a
  // list is never logarithmic).
  listX_.clear();
  if (ListsPoints())
    for (int i = 0; i < nPoint_; ++i)
      listX_.push_back(i);
  bLogX_ = (t == LogLog || t == LinLog) && listX_.empty();
  bLogY_ = t == LogLin || t == LogLog || (t == TwoDArea && iStyle_ >= 3);
  ChooseDrawnScales();

  if (nPoint_ > 0 && nSet_ > 0) {
    if (IsXY(t))
      BuildXY();
    else if (t == TwoDArea || t == ThreeDArea || t == Tape)
      BuildArea();
    else if (t == TwoDBar || t == ThreeDBar || t == Gantt)
      BuildBars();
    else if (t == TwoDPie || t == ThreeDPie)
      BuildPie();
    else if (t == HiLow || t == OpenHiLow || t == CandleStick)
      BuildCandles();
    else if (t == BoxWhisker)
      BuildBoxes();
  }

  // The legend lists the sets by their texts: lines, symbols and areas by
  // their series, bars by their bar sets, boxes by their colours (names
  // under the boxes may be thinned to every second one where they do not
  // fit: the legend names every box); pies and candles label their parts
  // themselves.
  bool bAnyName = false;
  for (const auto &s : legend_)
    bAnyName = bAnyName || !s.isEmpty();
  const bool bBars = t == TwoDBar || t == ThreeDBar || t == Gantt;
  c->legend()->setVisible(bAnyName &&
                          (IsXY(t) || bBars || t == TwoDArea || t == ThreeDArea || t == Tape || t == BoxWhisker));
  c->legend()->setAlignment(Qt::AlignRight);
  if (!bBars)
    for (QLegendMarker *m : c->legend()->markers()) {
      if (m->series()->name().isEmpty() || m->series()->property("overlay").toBool())
        m->setVisible(false);
      if (auto *xy = qobject_cast<QXYSeries *>(m->series()); xy && xy->property("symbols").toBool()) {
        // Symbols drawn by a line series are shown as symbols in the legend.
        m->setShape(QLegend::MarkerShapeCircle);
        m->setBrush(xy->pen().color());
      }
      if (const QVariant box = m->series()->property("boxColour"); box.isValid()) {
        m->setShape(QLegend::MarkerShapeRectangle);
        m->setBrush(box.value<QColor>());
        m->setPen(QPen(Qt::black));
      }
    }
  FitLegend();
  PlaceDataLabels();
}

void GraphControl::FitLegend() {
  QLegend *legend = chart()->legend();
  if (!legend->isVisible())
    return;
  QVariant base = legend->property("baseLegendFont");
  if (!base.isValid()) {
    base = legend->font();
    legend->setProperty("baseLegendFont", base);
  }
  const QFont baseFont = base.value<QFont>();
  QStringList names;
  for (QLegendMarker *m : legend->markers())
    if (m->isVisible())
      names << QTextDocumentFragment::fromHtml(m->label()).toPlainText();
  if (names.isEmpty())
    return;
  // The room: the chart within its margins. Qt Charts gives a legend at
  // the right at most 0.4 of that width, the names one under another; one
  // below the plot all of it, the names side by side on one line. Each
  // name takes its text, the marker (half the type's height, a line
  // series' one and a half times that), the gaps around them and some
  // pixels to spare; each line the type's height and its margins.
  qreal l = 0, t = 0, r = 0, b = 0;
  if (const QGraphicsLayout *layout = chart()->layout())
    layout->getContentsMargins(&l, &t, &r, &b);
  const QMargins m = chart()->margins();
  QSizeF size = chart()->size();
  if (!(size.width() > 0 && size.height() > 0))
    size = QSizeF(std::max(width(), 100), std::max(height(), 100));
  const double across = size.width() - l - r - m.left() - m.right() - 8;
  const double down = size.height() - t - b - m.top() - m.bottom() - 8;
  const auto fitsBeside = [&](const QFont &f) {
    const QFontMetricsF fm(f);
    double most = 0;
    for (const QString &n : names)
      most = std::max(most, fm.horizontalAdvance(n) + fm.height() + 24);
    return most <= 0.4 * across && static_cast<double>(names.size()) * (fm.height() + 8) <= down;
  };
  const auto fitsBelow = [&](const QFont &f) {
    const QFontMetricsF fm(f);
    double sum = 0;
    for (const QString &n : names)
      sum += fm.horizontalAdvance(n) + fm.height() + 24;
    return sum <= across;
  };
  // The largest type, from the chart's own down to 7 points, in which the
  // names fit beside the plot or below it (beside first). Where none
  // does, the smallest type, where the longest name gets the more room
  // (below the plot, the width the others leave it; beside it, if the
  // names stand there one under another, 0.4 of the width): names wider
  // than their room are then cut to the room there is (the longest first,
  // Qt Charts' own rule).
  Qt::Alignment align = Qt::AlignRight;
  QFont font = baseFont;
  bool bFound = false;
  for (double pt = baseFont.pointSizeF(); !bFound && pt >= 7 - 1e-9; pt -= 0.5) {
    font = baseFont;
    font.setPointSizeF(pt);
    if (fitsBeside(font)) {
      align = Qt::AlignRight;
      bFound = true;
    } else if (fitsBelow(font)) {
      align = Qt::AlignBottom;
      bFound = true;
    }
  }
  if (!bFound) {
    const QFontMetricsF fm(font);
    double most = 0, sum = 0;
    for (const QString &n : names) {
      const double w = fm.horizontalAdvance(n) + fm.height() + 24;
      most = std::max(most, w);
      sum += w;
    }
    const bool bStands = static_cast<double>(names.size()) * (fm.height() + 8) <= down;
    align = bStands && 0.4 * across >= across - (sum - most) ? Qt::AlignRight : Qt::AlignBottom;
  }
  if (legend->alignment() != align)
    legend->setAlignment(align);
  if (legend->font() != font)
    legend->setFont(font);
}

void GraphControl::BuildXY() {
  const Look look = LineLook(iType_, iStyle_);
  const double dMarker = iType_ == Bubble ? 14.0 : bThick_ ? 8.0 : 6.0;
  for (int s = 0; s < nSet_; ++s) {
    const QPen pen = SetPen(s);
    QXYSeries *main = nullptr;
    if (look.bLine || !look.bSymbols) {
      // Sticks alone draw no line and no symbols: the series that places
      // the points (for clicks and labels) is drawn without a pen.
      auto *line = new QLineSeries();
      QPen linePen = pen;
      if (!look.bLine)
        linePen.setStyle(Qt::NoPen);
      line->setPen(linePen);
      line->setPointsVisible(look.bSymbols);
      // A line without symbols shows a lone point as one (Rethin), of the
      // scatter's size (a line series takes its symbols' size as their
      // radius).
      if (look.bLine && !look.bSymbols) {
        line->setProperty("lonePointSymbol", true);
        line->setMarkerSize(dMarker / 2);
      }
      main = line;
    } else if (nPoint_ > kManySymbols) {
      // Many symbols: a line series that draws its points but no line
      // paints them far faster than a scatter series, which keeps an item
      // per point.
      auto *line = new QLineSeries();
      QPen none = pen;
      none.setStyle(Qt::NoPen);
      line->setPen(none);
      line->setPointsVisible(true);
      line->setMarkerSize(dMarker);
      line->setProperty("symbols", true);
      main = line;
    } else {
      auto *sc = new QScatterSeries();
      sc->setMarkerSize(dMarker);
      sc->setColor(pen.color());
      sc->setBorderColor(pen.color());
      main = sc;
    }
    AddSeries(main, s);
    setSeries_[static_cast<size_t>(s)] = main;
    thinned_.push_back(main);
    thinnedSet_.push_back(s);
    thinnedScatter_.push_back(!look.bLine && look.bSymbols);
    if (look.bSticks) {
      // Sticks from the points down (or up) to the y origin, drawn as one
      // path that runs along the origin between them.
      const std::vector<double> &x = SetX(s);
      const double base = bLogY_ ? 1.0 : 0.0;
      QList<QPointF> pts;
      for (int i = 0; i < nPoint_; ++i) {
        const double xv = x[static_cast<size_t>(i)], yv = data_[static_cast<size_t>(s)][static_cast<size_t>(i)];
        pts << Drawn(xv, base) << Drawn(xv, yv) << Drawn(xv, base);
      }
      auto *sticks = new QLineSeries();
      QPen sp = pen;
      sp.setWidthF(1.0);
      sticks->setPen(sp);
      sticks->replace(pts);
      sticks->setProperty("overlay", true);
      chart()->addSeries(sticks);
    }
  }
  BuildOverlays();
  // The reach of the points each axis can show (a point at or below 0 has
  // no place on a logarithmic axis, on either).
  std::vector<double> xs, ys;
  for (int s = 0; s < nSet_; ++s) {
    const std::vector<double> &x = SetX(s);
    for (int i = 0; i < nPoint_; ++i) {
      const double xv = x[static_cast<size_t>(i)], yv = data_[static_cast<size_t>(s)][static_cast<size_t>(i)];
      if ((bLogX_ && xv <= 0) || (bLogY_ && yv <= 0))
        continue;
      xs.push_back(xv);
      ys.push_back(yv);
    }
  }
  double ylo = 0, yhi = 1;
  Ends(1, ys, bLogY_, ylo, yhi);
  ApplyAxes(xs, bLogX_, ylo, yhi, bLogY_);
  ClipFixedSeries();
  Rethin();
}

void GraphControl::Rethin() {
  if (thinned_.empty())
    return;
  // Before the chart is laid out its plot area is empty; the control's own
  // size stands in for it, so that no series is ever handed over whole.
  QRectF area = chart()->plotArea();
  if (area.width() < 10 || area.height() < 10)
    area = QRectF(0, 0, std::max(width(), 100), std::max(height(), 100));
  const int cols = std::max(1, static_cast<int>(area.width())), rows = std::max(1, static_cast<int>(area.height()));
  double xlo = 0, xhi = 1, ylo = 0, yhi = 1;
  bool bLogX = false, bLogY = false;
  const bool bLinear = AxisEnds(0, xlo, xhi, bLogX) && AxisEnds(1, ylo, yhi, bLogY) && !bLogX && !bLogY;
  for (size_t k = 0; k < thinned_.size(); ++k) {
    const int s = thinnedSet_[k];
    const std::vector<double> &x = SetX(s);
    const std::vector<double> &y = data_[static_cast<size_t>(s)];
    std::vector<int32_t> idx;
    // Thinning needs linear axes to know where a point lands.
    if (!bLinear)
      idx = GraphThin::ForLine(x, y, 0, 0, 0);
    else if (thinnedScatter_[k])
      // A symbol covers several pixels: one point per cell of a third of
      // its width is enough for the same picture.
      idx = GraphThin::ForScatter(x, y, xlo, xhi, ylo, yhi, std::max(cols / kSymbolCell, 1),
                                  std::max(rows / kSymbolCell, 1));
    else
      idx = GraphThin::ForLine(x, y, xlo, xhi, cols);
    QList<QPointF> pts;
    pts.reserve(static_cast<qsizetype>(idx.size()));
    std::vector<int32_t> kept;
    kept.reserve(idx.size());
    for (int32_t i : idx) {
      const double xv = x[static_cast<size_t>(i)], yv = y[static_cast<size_t>(i)];
      if ((bLogX_ && xv <= 0) || (bLogY_ && yv <= 0))
        continue;
      pts.append(Drawn(xv, yv));
      kept.push_back(i);
    }
    // What is drawn is cut at the box around the plot (GraphClip), so that
    // Qt Charts is never handed a point it cannot place on the screen (it
    // then keeps the shape it drew before); the points kept stay those of
    // the data.
    pts = Clipped(pts, thinnedScatter_[k]);
    // A line with one point has nothing to join: its point is shown as a
    // symbol, so that a graph of one point shows it.
    if (auto *line = qobject_cast<QLineSeries *>(thinned_[k]); line && line->property("lonePointSymbol").toBool())
      line->setPointsVisible(pts.size() == 1);
    if (static_cast<size_t>(s) < shown_.size() && kept == shown_[static_cast<size_t>(s)] &&
        thinned_[k]->points() == pts)
      continue;
    thinned_[k]->replace(pts);
    shown_[static_cast<size_t>(s)] = std::move(kept);
  }
}

void GraphControl::BuildOverlays() {
  if (iOverlay_ == 0)
    return;
  for (int s = 0; s < nSet_; ++s) {
    const std::vector<double> &x = SetX(s);
    const GraphOverlay::SeriesStats st = GraphOverlay::Compute(x, data_[static_cast<size_t>(s)]);
    if (st.n == 0)
      continue;
    const auto range = std::minmax_element(x.begin(), x.end());
    const double xlo = *range.first, xhi = *range.second;
    QPen pen = SetPen(s);
    pen.setWidthF(1.0);
    auto flat = [&](double y, Qt::PenStyle style) {
      auto *l = new QLineSeries();
      QPen p = pen;
      p.setStyle(style);
      l->setPen(p);
      l->append(Drawn(xlo, y));
      l->append(Drawn(xhi, y));
      l->setProperty("overlay", true);
      chart()->addSeries(l);
    };
    if (iOverlay_ & GraphOverlay::kMean)
      flat(st.Mean, Qt::DashLine);
    if (iOverlay_ & GraphOverlay::kMinMax) {
      flat(st.Min, Qt::DotLine);
      flat(st.Max, Qt::DotLine);
    }
    if (iOverlay_ & GraphOverlay::kSD) {
      flat(st.Mean - st.SD, Qt::DashDotLine);
      flat(st.Mean + st.SD, Qt::DashDotLine);
    }
    if ((iOverlay_ & GraphOverlay::kBestFit) && st.bFit) {
      auto *l = new QLineSeries();
      l->setPen(pen);
      l->append(Drawn(xlo, st.Intercept + st.Slope * xlo));
      l->append(Drawn(xhi, st.Intercept + st.Slope * xhi));
      l->setProperty("overlay", true);
      chart()->addSeries(l);
    }
  }
}

void GraphControl::BuildArea() {
  // Styles: 0 stacked, 1 absolute, 2 stacked percentages, 3 and 4 stacked
  // and absolute on a logarithmic value axis. 3-D area and tape offer the
  // first three.
  const int style = iType_ == Tape ? 1 : iStyle_;
  const bool bStacked = style == 0 || style == 2 || style == 3;
  const std::vector<double> x = PointX();
  std::vector<double> base(static_cast<size_t>(nPoint_), 0.0), total(static_cast<size_t>(nPoint_), 0.0);
  // Shares are reckoned on the values as drawn, whose totals a double
  // holds even where the values' own would pass the largest one.
  std::vector<double> drawnTotal(static_cast<size_t>(nPoint_), 0.0);
  for (int s = 0; s < nSet_; ++s)
    for (int i = 0; i < nPoint_; ++i) {
      total[static_cast<size_t>(i)] += data_[static_cast<size_t>(s)][static_cast<size_t>(i)];
      drawnTotal[static_cast<size_t>(i)] += Drawn(1, data_[static_cast<size_t>(s)][static_cast<size_t>(i)]);
    }
  const std::vector<int32_t> idx = GraphThin::ForLine(x, total, x.empty() ? 0 : *std::min_element(x.begin(), x.end()),
                                                      x.empty() ? 0 : *std::max_element(x.begin(), x.end()),
                                                      std::max(width(), 1));
  // What the areas reach: their tops, and the line they stand on.
  std::vector<double> reach{bLogY_ ? 1.0 : 0.0};
  for (int s = 0; s < nSet_; ++s) {
    auto *upper = new QLineSeries(), *lower = new QLineSeries();
    for (int32_t i : idx) {
      const size_t u = static_cast<size_t>(i);
      double v = data_[static_cast<size_t>(s)][u];
      if (style == 2)
        v = drawnTotal[u] != 0 ? Drawn(1, v) / drawnTotal[u] * 100.0 : 0.0;
      const double lo = bStacked ? base[u] : (bLogY_ ? 1.0 : 0.0);
      lower->append(Drawn(x[u], lo));
      upper->append(Drawn(x[u], lo + v));
      reach.push_back(lo + v);
      if (bStacked)
        base[u] += v;
    }
    auto *area = new QAreaSeries(upper, lower);
    QColor col = SetPen(s).color();
    area->setPen(SetPen(s));
    col.setAlpha(bStacked ? 200 : 110);
    area->setBrush(col);
    AddSeries(area, s);
    if (idx.size() == 1) {
      // An area over one point has no width: its top is shown as a symbol.
      auto *top = new QScatterSeries();
      top->setMarkerSize(bThick_ ? 8.0 : 6.0);
      top->setColor(SetPen(s).color());
      top->setBorderColor(SetPen(s).color());
      top->replace(upper->points());
      top->setProperty("overlay", true);
      chart()->addSeries(top);
    }
  }
  // Stacked areas that fill the same total wherever they fill anything
  // (shares of a whole, such as percentages) reach the top of the plot:
  // the axis ends at that total (at 100 for the percentage style).
  double ylo = 0, yhi = 1;
  Ends(1, reach, bLogY_, ylo, yhi);
  // (One point shares its total with none.)
  const double whole = bLogY_        ? 0
                       : style == 2  ? 100
                       : bStacked && idx.size() > 1 ? GraphTicks::CommonTotal(total)
                                                    : 0;
  if (whole > 0 && axis_[1].LimitMode != 2) {
    ylo = 0;
    yhi = whole;
  }
  ApplyAxes(x, false, ylo, yhi, bLogY_);
  ClipFixedSeries();
}

void GraphControl::PlaceDataLabels() {
  if (!bDataLabels_ || setSeries_.empty() || !setSeries_[0]) {
    for (auto *item : labelItems_)
      item->setVisible(false);
    return;
  }
  // Labels beside the first set's points that are drawn.
  const std::vector<int32_t> &idx = shown_[0];
  while (labelItems_.size() < idx.size())
    labelItems_.push_back(new QGraphicsSimpleTextItem(chart()));
  const QRectF area = chart()->plotArea();
  for (size_t k = 0; k < labelItems_.size(); ++k) {
    QGraphicsSimpleTextItem *item = labelItems_[k];
    if (k >= idx.size()) {
      item->setVisible(false);
      continue;
    }
    const int i = idx[k];
    item->setText(DataLabel(i + 1));
    const QPointF at = PointPosition(1, i + 1);
    item->setPos(at + QPointF(5.0, -item->boundingRect().height() - 2.0));
    item->setVisible(area.contains(at));
  }
}
