// The graph control: the labels of a polar chart. Qt Charts sizes a polar
// chart's circle by the labels round it (the largest must fit inside the
// chart) and hides a label that would touch the one before it or the
// first; a change of the labels changes the circle at once, within the
// change. So the labels are fitted to the circle their own size leaves in
// the control, never to the plot area that follows from them: fitted to
// it, they changed it and it them without end (a stack overflow over 150
// points, minutes of spinning over 93).
#include "graphics/ui/GraphControl.h"

#include <QCategoryAxis>
#include <QFontMetricsF>
#include <QLegend>
#include <QPolarChart>
#include <QVariant>

#include <algorithm>
#include <cmath>
#include <numbers>

bool GraphControl::IsPolar() const { return qobject_cast<QPolarChart *>(chart()) != nullptr; }

double GraphControl::PolarLabelNeed(double dLabelWidth, double dLabelHeight) {
  // Two labels side by side at the top of the circle lie a width apart,
  // one above the other at its sides a height apart, and at any angle
  // between, their diagonal; with room to spare (Qt Charts' label boxes
  // are a little larger than their text, and the box it keeps of the label
  // before is shifted by a few pixels).
  return std::hypot(dLabelWidth + 4, dLabelHeight + 2) + 6;
}

double GraphControl::PolarChord(double dRadius, double dDegrees) {
  return 2 * dRadius * std::sin(std::clamp(dDegrees, 0.0, 360.0) / 2 * std::numbers::pi / 180);
}

double GraphControl::PolarRadius(double dLabelWidth, double dLabelHeight) const {
  // The chart's room: the control less the chart's margins and the legend
  // at its right, and the title of the angular axis above the circle.
  const QMargins m = chart()->margins();
  double w = width() - m.left() - m.right() - 4, h = height() - m.top() - m.bottom() - 4;
  if (chart()->legend()->isVisible())
    w -= chart()->legend()->effectiveSizeHint(Qt::PreferredSize).width();
  if (const QAbstractAxis *a = axisItems_[0]; a && a->isTitleVisible() && !a->titleText().isEmpty())
    h -= QFontMetricsF(a->titleFont()).height() + 10;
  // The labels stand beside the circle by their width, above and below it
  // by their height, past the ticks.
  return std::max(1.0, std::min(w / 2 - dLabelWidth, h / 2 - dLabelHeight) - 10);
}

// The labels of the points round the circle lie flat, each beside its
// point. All of them are shown when they keep apart, in a smaller type if
// need be (down to 7 points); else every k-th (k 2, 5, 10, 20, 50 ...),
// in the axis's own type, with k the smallest whose labels keep apart; at
// worst one. (Across the top and the bottom of the circle, and its sides,
// two labels stand on either side of their points: they never meet.)
void GraphControl::FitPolarLabels(QCategoryAxis *cat) {
  const qsizetype n = barLabels_.size();
  QVariant base = cat->property("baseLabelFont");
  if (!base.isValid()) {
    base = cat->labelsFont();
    cat->setProperty("baseLabelFont", base);
  }
  const QFont baseFont = base.value<QFont>();
  // The room the labels need in the type f, and the radius they leave.
  struct Room {
    double need, radius;
  };
  const auto room = [&](const QFont &f) {
    const QFontMetricsF fm(f);
    double w = 0;
    for (const QString &l : barLabels_)
      w = std::max(w, fm.horizontalAdvance(l));
    return Room{PolarLabelNeed(w, fm.height()), PolarRadius(w, fm.height())};
  };
  // Whether labels k points apart keep apart.
  const auto apart = [&](const Room &r, qsizetype k) {
    return PolarChord(r.radius, 360.0 * static_cast<double>(k) / static_cast<double>(n)) >= r.need;
  };
  QFont font = baseFont;
  Room r = room(font);
  qsizetype k = 0;
  for (double pt = baseFont.pointSizeF(); k == 0 && pt >= 7 - 1e-9; pt -= 0.5) {
    QFont f = baseFont;
    f.setPointSizeF(pt);
    if (const Room rf = room(f); apart(rf, 1)) {
      font = f;
      r = rf;
      k = 1;
    }
  }
  if (k == 0) {
    font = baseFont;
    r = room(font);
    k = n;
    bool bFound = false;
    for (qsizetype p = 1; !bFound && 2 * p < n; p *= 10)
      for (const int m : {2, 5, 10})
        if (m * p < n && apart(r, m * p)) {
          k = m * p;
          bFound = true;
          break;
        }
  }
  if (cat->labelsFont() != font || cat->labelsAngle() != 0 || k != iLabelEvery_) {
    cat->setLabelsFont(font);
    cat->setLabelsAngle(0);
    SetCategoryStep(cat, static_cast<int>(k), 0);
  }
}
