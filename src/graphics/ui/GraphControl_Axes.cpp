// The graph control: the axes of values (their ends, ticks and labels) and
// the cutting of what is drawn at a box around the plot they span.
#include "graphics/ui/GraphControl.h"

#include "graphics/GraphAxis.h"
#include "graphics/GraphClip.h"
#include "graphics/GraphTicks.h"
#include "graphics/GraphWindow.h"

#include <QAreaSeries>
#include <QCategoryAxis>
#include <QFontMetricsF>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QPolarChart>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Values (or ends) larger than this reach Qt Charts divided by 64: spans
// and the box things are cut at (three spans wide) then stay far inside
// the doubles.
constexpr double kDrawnDivisor = 64;
constexpr double kLargestDrawn = std::numeric_limits<double>::max() / kDrawnDivisor;

} // namespace

void GraphControl::ChooseDrawnScales() {
  double big[2] = {0, 0};
  const auto note = [&big](int k, double v) {
    if (std::isfinite(v))
      big[k] = std::max(big[k], std::fabs(v));
  };
  for (int k = 0; k < 2; ++k)
    if (axis_[k].LimitMode == 2) {
      note(k, axis_[k].Min);
      note(k, axis_[k].Max);
    }
  for (int s = 0; s < nSet_; ++s)
    for (const double v : SetX(s))
      note(0, v);
  // Stacked bars and areas reach as far as their piles.
  std::vector<double> up(static_cast<size_t>(nPoint_), 0.0), down(static_cast<size_t>(nPoint_), 0.0);
  for (int s = 0; s < nSet_; ++s)
    for (int i = 0; i < nPoint_; ++i) {
      const double v = data_[static_cast<size_t>(s)][static_cast<size_t>(i)];
      note(1, v);
      if (std::isfinite(v))
        (v < 0 ? down : up)[static_cast<size_t>(i)] += v;
    }
  for (int i = 0; i < nPoint_; ++i) {
    note(1, up[static_cast<size_t>(i)]);
    note(1, down[static_cast<size_t>(i)]);
  }
  drawn_[0] = bLogX_ || !listX_.empty() || big[0] <= kLargestDrawn ? 1.0 : 1.0 / kDrawnDivisor;
  drawn_[1] = bLogY_ || big[1] <= kLargestDrawn ? 1.0 : 1.0 / kDrawnDivisor;
}

void GraphControl::Ends(int k, const std::vector<double> &reach, bool bLog, double &lo, double &hi) const {
  const Axis &a = axis_[k];
  // Ends that make no axis the graph can draw (a span past the largest
  // double) leave the axis to the values.
  if (a.LimitMode == 2 && GraphWindow::DrawableRange(a.Min, a.Max) && (!bLog || a.Min > 0)) {
    lo = a.Min;
    hi = a.Max;
    return;
  }
  std::vector<double> v;
  for (const double d : reach)
    if (std::isfinite(d) && (!bLog || d > 0))
      v.push_back(d);
  if (bLog) {
    // Whole powers of ten around the values; a typed maximum still holds.
    if (v.empty()) {
      lo = 1;
      hi = 10;
    } else {
      const auto mm = std::minmax_element(v.begin(), v.end());
      lo = std::pow(10.0, std::floor(std::log10(*mm.first)));
      hi = std::pow(10.0, std::ceil(std::log10(*mm.second)));
      // A power of ten past the largest double (or below the smallest
      // above 0) gives way to it.
      if (!std::isfinite(hi))
        hi = std::numeric_limits<double>::max();
      if (!(lo > 0))
        lo = *mm.first;
    }
    if (a.LimitMode == 2 && a.Max > lo)
      hi = a.Max;
    if (!(hi > lo))
      hi = lo * 10;
    return;
  }
  if (v.empty())
    v.push_back(0);
  const GraphAxis::AxisRange r =
      GraphAxis::SetXAxisRange(v, static_cast<int32_t>(v.size()), std::max(a.Ticks, 1), a.bAllowNeg);
  lo = r.Min;
  hi = r.Max;
}

QAbstractAxis *GraphControl::AddValueAxis(int k, double lo, double hi, bool bLog, Qt::Alignment align, int wanted) {
  ValueScale &s = scale_[k];
  s = ValueScale{};
  s.lo = lo;
  s.hi = hi;
  s.bLog = bLog;
  s.wanted = wanted > 0 ? wanted : std::max(axis_[k].Ticks, 1);
  if (axis_[k].bFormatGiven)
    s.sUserFormat = axis_[k].Format.toStdString();
  auto *shown = new QCategoryAxis();
  shown->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
  shown->setTitleText(RichText(axis_[k].Title));
  // On a logarithmic axis the labels stand where the logarithms of their
  // values put them, as a share of the axis from 0 to 1.
  shown->setRange(bLog ? 0.0 : Drawn(k, lo), bLog ? 1.0 : Drawn(k, hi));
  QAbstractAxis *place = shown;
  if (bLog) {
    auto *la = new QLogValueAxis();
    la->setBase(10);
    la->setRange(lo, hi);
    la->setVisible(false);
    place = la;
  }
  for (QAbstractAxis *axis : {static_cast<QAbstractAxis *>(shown), place}) {
    if (auto *pc = qobject_cast<QPolarChart *>(chart()))
      pc->addAxis(axis, k == 0 ? QPolarChart::PolarOrientationAngular : QPolarChart::PolarOrientationRadial);
    else
      chart()->addAxis(axis, align);
    if (place == shown)
      break;
  }
  s.shown = shown;
  s.place = place;
  axisItems_[k] = shown;
  FitValueLabels(k);
  return place;
}

// The labels of an axis of values lie flat side by side (or stand one above
// the other) whole: Qt Charts gives each the axis length over one more than
// the number of labels, less 4 pixels of padding on either side, and its
// text takes about 2 pixels more than its width (or its line height); one
// larger is cut short ("1..."). So the wanted ticks are labelled when they
// fit, else fewer on a larger round step, as many as fit (at least the
// ends' two). Worked out again whenever the plot area changes; before the
// first layout the control's size stands in.
void GraphControl::FitValueLabels(int k) {
  ValueScale &s = scale_[k];
  if (!s.shown)
    return;
  // A polar chart's angular axis runs round the circle: its labels keep
  // apart as the points' do (GraphControl_Polar.cpp).
  const bool bRound = k == 0 && IsPolar();
  const bool bAcross = s.shown->orientation() == Qt::Horizontal;
  double w = bAcross ? chart()->plotArea().width() : chart()->plotArea().height();
  if (!(w > 0))
    w = 0.8 * (bAcross ? width() : height());
  if (bRound)
    w = PolarRadius(0, 0); // the control's room, not the plot area that follows from these labels
  // A change of labels changes the layout, which calls this again: a few
  // changes for one length of the axis at most.
  if (std::fabs(w - s.dFitLength) > 1) {
    s.dFitLength = w;
    s.iFits = 0;
  }
  if (s.iFits > 8)
    return;
  const QFontMetricsF fm(s.shown->labelsFont());
  const double l0 = s.bLog ? std::log10(s.lo) : 0, l1 = s.bLog ? std::log10(s.hi) : 1;
  const auto at = [&](double v) { return s.bLog ? (std::log10(v) - l0) / (l1 - l0) : Drawn(k, v); };
  // Round the circle: the angle of a tick.
  const double a0 = at(s.lo), a1 = at(s.hi);
  // (a0 .. a1 is the drawn range, whose span a double holds.)
  const auto angle = [&](double v) { return a1 > a0 ? 360 * (at(v) - a0) / (a1 - a0) : 0.0; };
  int n = std::min(s.wanted, 1000);
  std::vector<GraphTicks::Tick> ticks;
  for (int guard = 0; guard < 60; ++guard) {
    ticks = s.bLog ? GraphTicks::Logarithmic(s.lo, s.hi, n) : GraphTicks::Linear(s.lo, s.hi, n, s.sUserFormat);
    double need = fm.height();
    if (bAcross) {
      need = 0;
      for (const auto &t : ticks)
        need = std::max(need, fm.horizontalAdvance(QString::fromStdString(t.label)));
    }
    bool bFit = need + 3 <= w / static_cast<double>(ticks.size() + 1) - 8;
    if (bRound) {
      // Neighbours keep apart as the points' labels do.
      const double dNeed = PolarLabelNeed(need, fm.height()), dRadius = PolarRadius(need, fm.height());
      bFit = true;
      for (size_t i = 1; i < ticks.size(); ++i)
        bFit = bFit && PolarChord(dRadius, angle(ticks[i].value) - angle(ticks[i - 1].value)) >= dNeed;
    }
    if (n == 1 || bFit)
      break;
    // As many intervals as labels of this size would fit, fewer than now.
    n = bRound ? n - 1 : std::max(1, std::min(n - 1, static_cast<int>(w / (need + 11)) - 2));
  }
  // The end of the circle is its start: a last label at the place of the
  // first (ticks from end to end) would hide it, or be hidden.
  if (bRound && ticks.size() > 1 && angle(ticks.back().value) - angle(ticks.front().value) > 360 - 1e-9)
    ticks.pop_back();
  QStringList labels;
  for (const auto &t : ticks)
    labels << QString::fromStdString(t.label);
  if (labels == s.shown->categoriesLabels())
    return;
  ++s.iFits;
  for (const QString &l : s.shown->categoriesLabels())
    s.shown->remove(l);
  s.shown->setStartValue(at(s.lo));
  for (size_t i = 0; i < ticks.size(); ++i)
    s.shown->append(labels[static_cast<qsizetype>(i)], at(ticks[i].value));
}

void GraphControl::ApplyAxes(const std::vector<double> &xReach, bool bLogX, double ylo, double yhi, bool bLogY) {
  const Qt::Alignment xAlign = iXPos_ == 1 ? Qt::AlignTop : Qt::AlignBottom;
  QAbstractAxis *px = nullptr;
  if (!listX_.empty()) {
    // Labelled points: the list of their labels, as the bars show it.
    QCategoryAxis *cat = NewCategoryAxis(PointLabels());
    cat->setTitleText(RichText(axis_[0].Title));
    if (auto *pc = qobject_cast<QPolarChart *>(chart()))
      pc->addAxis(cat, QPolarChart::PolarOrientationAngular);
    else
      chart()->addAxis(cat, xAlign);
    axisItems_[0] = cat;
    px = cat;
  } else {
    double lo = 0, hi = 1;
    Ends(0, xReach, bLogX, lo, hi);
    px = AddValueAxis(0, lo, hi, bLogX, xAlign);
  }
  QAbstractAxis *py = AddValueAxis(1, ylo, yhi, bLogY, Qt::AlignLeft);
  for (QAbstractSeries *s : chart()->series()) {
    s->attachAxis(px);
    s->attachAxis(py);
  }
  FitBarLabels();
}

bool GraphControl::AxisEnds(int iAxis, double &lo, double &hi, bool &bLog) const {
  if (iAxis == 0 && !scale_[0].shown && barAxis_) {
    lo = barAxis_->min();
    hi = barAxis_->max();
    bLog = false;
    return true;
  }
  if (iAxis < 0 || iAxis > 1 || !scale_[iAxis].shown)
    return false;
  lo = scale_[iAxis].lo;
  hi = scale_[iAxis].hi;
  bLog = scale_[iAxis].bLog;
  return true;
}

bool GraphControl::ClipBox(GraphClip::Range &x, GraphClip::Range &y, bool &bLogX, bool &bLogY) const {
  GraphClip::Range *r[2] = {&x, &y};
  bool *bLog[2] = {&bLogX, &bLogY};
  for (int k = 0; k < 2; ++k) {
    double lo = 0, hi = 1;
    if (!AxisEnds(k, lo, hi, *bLog[k]) || !(hi > lo) || (*bLog[k] && !(lo > 0)))
      return false;
    *r[k] = *bLog[k] ? GraphClip::Widened(std::log10(lo), std::log10(hi))
                     : GraphClip::Widened(Drawn(k, lo), Drawn(k, hi));
  }
  return true;
}

QList<QPointF> GraphControl::Clipped(const QList<QPointF> &pts, bool bSymbols) const {
  if (qobject_cast<QPolarChart *>(chart())) {
    // Polar: cut on the screen, at twice the plot's radius.
    GraphClip::Range angle, radius;
    bool bLogA = false, bLogR = false;
    if (!AxisEnds(0, angle.lo, angle.hi, bLogA) || !AxisEnds(1, radius.lo, radius.hi, bLogR) ||
        !(angle.hi > angle.lo) || !(radius.hi > radius.lo))
      return pts;
    // The points are given as drawn.
    angle = {Drawn(0, angle.lo), Drawn(0, angle.hi)};
    radius = {Drawn(1, radius.lo), Drawn(1, radius.hi)};
    std::vector<GraphClip::Point> path;
    path.reserve(static_cast<size_t>(pts.size()));
    for (const QPointF &p : pts)
      path.push_back({p.x(), p.y()});
    QList<QPointF> out;
    if (bSymbols) {
      for (const QPointF &p : pts)
        if (GraphClip::InDisc({p.x(), p.y()}, angle, radius))
          out.append(p);
      return out;
    }
    const std::vector<GraphClip::Point> cut = GraphClip::IntoDisc(path, angle, radius);
    if (cut.size() == path.size() && std::equal(cut.begin(), cut.end(), path.begin(), [](auto &a, auto &b) {
          return a.x == b.x && a.y == b.y;
        }))
      return pts;
    for (const GraphClip::Point &p : cut)
      out.append(QPointF(p.x, p.y));
    return out;
  }
  GraphClip::Range bx, by;
  bool bLogX = false, bLogY = false;
  if (!ClipBox(bx, by, bLogX, bLogY))
    return pts;
  // Lines run straight on the screen: on a logarithmic axis, straight in
  // the logarithms.
  const auto there = [](double v, bool bLog) { return bLog ? std::log10(v) : v; };
  const auto back = [](double v, bool bLog) { return bLog ? std::pow(10.0, v) : v; };
  QList<QPointF> out;
  if (bLogX || bLogY) {
    // A point at or below 0 has no place on a logarithmic axis (a stick or
    // an overlay line down to it is left out, not drawn to nowhere).
    QList<QPointF> placed;
    for (const QPointF &p : pts)
      if ((!bLogX || p.x() > 0) && (!bLogY || p.y() > 0))
        placed.append(p);
    if (placed.size() != pts.size())
      return Clipped(placed, bSymbols);
  }
  if (bSymbols) {
    // A symbol past the box lies wholly outside the plot.
    for (const QPointF &p : pts) {
      const double px = there(p.x(), bLogX), py = there(p.y(), bLogY);
      if (px >= bx.lo && px <= bx.hi && py >= by.lo && py <= by.hi)
        out.append(p);
    }
    return out;
  }
  std::vector<GraphClip::Point> path;
  path.reserve(static_cast<size_t>(pts.size()));
  bool bInside = true;
  for (const QPointF &p : pts) {
    path.push_back({there(p.x(), bLogX), there(p.y(), bLogY)});
    bInside = bInside && path.back().x >= bx.lo && path.back().x <= bx.hi && path.back().y >= by.lo &&
              path.back().y <= by.hi;
  }
  if (bInside)
    return pts; // the usual case: nothing to cut, every point as it was
  const std::vector<GraphClip::Point> cut = GraphClip::IntoBox(path, bx, by);
  out.reserve(static_cast<qsizetype>(cut.size()));
  for (const GraphClip::Point &p : cut)
    out.append(QPointF(back(p.x, bLogX), back(p.y, bLogY)));
  return out;
}

void GraphControl::ClipFixedSeries() {
  for (QAbstractSeries *series : chart()->series()) {
    if (auto *area = qobject_cast<QAreaSeries *>(series)) {
      for (QLineSeries *edge : {area->upperSeries(), area->lowerSeries()})
        if (edge)
          edge->replace(Clipped(edge->points(), false));
    } else if (auto *xy = qobject_cast<QXYSeries *>(series);
               xy && std::find(thinned_.begin(), thinned_.end(), xy) == thinned_.end()) {
      xy->replace(Clipped(xy->points(), false));
    }
  }
}
