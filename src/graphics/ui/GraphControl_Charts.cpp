// The graph control: the charts of categories and groups (bars, pies,
// high-low and candlesticks, boxes and whiskers).
#include "graphics/ui/GraphControl.h"

#include "graphics/GraphAxis.h"
#include "graphics/GraphClip.h"
#include "graphics/GraphTypes.h"
#include "graphics/GraphWindow.h"
#include "graphics/mStatGraph.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QBoxPlotSeries>
#include <QBoxSet>
#include <QCandlestickSeries>
#include <QCandlestickSet>
#include <QCategoryAxis>
#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGraphicsLayout>
#include <QLegend>
#include <QLineSeries>
#include <QHorizontalBarSeries>
#include <QHorizontalStackedBarSeries>
#include <QPieSeries>
#include <QPieSlice>
#include <QStackedBarSeries>
#include <QValueAxis>
#include <QVariant>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace GraphTypes;

void GraphControl::BuildBars() {
  const int style = iType_ == Gantt ? 1 : iStyle_;
  const bool bHorizontal = style == 1 || style == 3 || style == 5;
  const bool bPercent = style == 4 || style == 5;
  const bool bStacked = style >= 2;
  // What the bars show: the values, or for percentage bars each value's
  // share of its column (of the values' sizes, as Qt Charts reckons them).
  // (Shares are reckoned on the values as drawn, whose totals a double
  // holds.)
  std::vector<std::vector<double>> shown = data_;
  if (bPercent)
    for (int i = 0; i < nPoint_; ++i) {
      double total = 0;
      for (int s = 0; s < nSet_; ++s)
        total += std::fabs(Drawn(1, data_[static_cast<size_t>(s)][static_cast<size_t>(i)]));
      for (int s = 0; s < nSet_; ++s) {
        double &v = shown[static_cast<size_t>(s)][static_cast<size_t>(i)];
        v = total > 0 ? Drawn(1, v) / total * 100.0 : 0.0;
      }
    }

  // The ends of the value axis: typed, 0 to 100 for percentages (ticks 25
  // apart), else round steps around the values the bars reach (stacked
  // bars their column totals, negative ones down from 0) and 0, where
  // they stand.
  double lo = 0, hi = 0;
  int wanted = 0;
  if (bPercent && axis_[1].LimitMode != 2) {
    hi = 100;
    wanted = 4;
  } else {
    std::vector<double> reach{0.0};
    std::vector<double> up(static_cast<size_t>(nPoint_), 0.0), down(static_cast<size_t>(nPoint_), 0.0);
    for (int s = 0; s < nSet_; ++s)
      for (int i = 0; i < nPoint_; ++i) {
        const double v = shown[static_cast<size_t>(s)][static_cast<size_t>(i)];
        if (!bStacked)
          reach.push_back(v);
        else
          (v < 0 ? down : up)[static_cast<size_t>(i)] += v;
      }
    reach.insert(reach.end(), up.begin(), up.end());
    reach.insert(reach.end(), down.begin(), down.end());
    Ends(1, reach, false, lo, hi);
  }

  // Bars are cut at the plot widened by its own height above and below
  // (GraphClip): Qt Charts draws a bar from 0 to its value, and a bar
  // reaching far past ends typed close together would vanish. Where 0
  // itself lies past that box, the bars stand on the box's edge instead:
  // they are handed over less that base, on a hidden axis shifted by it.
  const GraphClip::Range box = GraphClip::Widened(Drawn(1, lo), Drawn(1, hi));
  const double base = GraphClip::Into(0.0, box);
  QAbstractBarSeries *series = nullptr;
  switch (style) {
  case 1: series = new QHorizontalBarSeries(); break;
  case 2: case 4: series = new QStackedBarSeries(); break;
  case 3: case 5: series = new QHorizontalStackedBarSeries(); break;
  default: series = new QBarSeries(); break;
  }
  series->setBarWidth(std::clamp(100 - iBarGap_, 1, 100) / 100.0);
  // Stacked bars pile their positive values up from 0 and their negative
  // ones down from it; each piece is cut where its own ends lie.
  std::vector<double> up(static_cast<size_t>(nPoint_), 0.0), down(static_cast<size_t>(nPoint_), 0.0);
  for (int s = 0; s < nSet_; ++s) {
    auto *set = new QBarSet(RichText(LegendText(s + 1)));
    const QColor col = SetPen(s).color();
    set->setColor(col);
    set->setBorderColor(col);
    for (int i = 0; i < nPoint_; ++i) {
      const double v = shown[static_cast<size_t>(s)][static_cast<size_t>(i)];
      if (!bStacked) {
        set->append(GraphClip::Into(Drawn(1, v), box) - base);
      } else {
        double &from = v < 0 ? down[static_cast<size_t>(i)] : up[static_cast<size_t>(i)];
        set->append(GraphClip::Into(Drawn(1, from + v), box) - GraphClip::Into(Drawn(1, from), box));
        from += v;
      }
    }
    connect(set, &QBarSet::clicked, this, [this, s](int index) { emit PointClicked(s + 1, index + 1); });
    series->append(set);
  }
  chart()->addSeries(series);
  QCategoryAxis *cat = NewCategoryAxis(PointLabels());
  cat->setTitleText(RichText(axis_[0].Title));
  chart()->addAxis(cat, bHorizontal ? Qt::AlignLeft : (iXPos_ == 1 ? Qt::AlignTop : Qt::AlignBottom));
  QAbstractAxis *val = AddValueAxis(1, lo, hi, false, bHorizontal ? Qt::AlignBottom : Qt::AlignLeft, wanted);
  series->attachAxis(cat);
  if (base == 0) {
    series->attachAxis(val);
  } else {
    auto *place = new QValueAxis();
    place->setVisible(false);
    chart()->addAxis(place, bHorizontal ? Qt::AlignBottom : Qt::AlignLeft);
    series->attachAxis(place);
    place->setRange(Drawn(1, lo) - base, Drawn(1, hi) - base);
  }
  axisItems_[0] = cat;
  FitBarLabels();
}

// The label of each point as bars and candles show it: its own text, else
// its x value.
QStringList GraphControl::PointLabels() const {
  QStringList labels;
  for (int i = 0; i < nPoint_; ++i) {
    const QString label = i < static_cast<int>(pointLabel_.size()) ? pointLabel_[static_cast<size_t>(i)] : QString();
    labels << (label.isEmpty() ? QString::number(x_[static_cast<size_t>(i)], 'g', 6) : label);
  }
  return labels;
}

// The bars (or candles) stand at 0 .. n-1 on an axis of categories that
// labels each one under its middle; FitBarLabels then chooses which of
// them are shown.
QCategoryAxis *GraphControl::NewCategoryAxis(const QStringList &labels) {
  barLabels_ = labels;
  iLabelEvery_ = 0;
  dLabelLead_ = 0;
  iLabelFits_ = 0;
  dLabelFitLength_ = -1;
  auto *cat = new QCategoryAxis();
  cat->setRange(-0.5, std::max<qsizetype>(labels.size(), 1) - 0.5);
  cat->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
  // Lines at the labelled bars would run through them.
  cat->setGridLineVisible(false);
  iLabelLines_ = 0;
  SetCategoryStep(cat, 1, 0, 1);
  barAxis_ = cat;
  return cat;
}

// The first bar labelled when every k-th is: bar 0, or for labels that
// count the bars (0, 1, 2 ... or 1G, 2A ...) the first at a multiple of k,
// so that they read 0, 5, 10 or 5, 10, 15.
qsizetype GraphControl::FirstLabelledBar(int k) const {
  const qsizetype n = barLabels_.size();
  if (k <= 1 || n == 0)
    return 0;
  // The leading whole number of a label, -1 when it has none.
  const auto count = [](const QString &s) {
    qsizetype d = 0;
    while (d < s.size() && d < 9 && s[d].isDigit())
      ++d;
    return d > 0 ? s.left(d).toLongLong() : -1LL;
  };
  const long long v0 = count(barLabels_.front());
  bool bCounts = v0 >= 0;
  for (qsizetype i = 1; bCounts && i < n; ++i)
    bCounts = count(barLabels_[i]) == v0 + i;
  return bCounts ? static_cast<qsizetype>((k - v0 % k) % k) : 0;
}

namespace {

// A label in at most nLines lines, broken at blanks only (a word, a number
// or a codon is never split), each line as short as the breaks allow; the
// widths in fm. One line when nLines is 1 or the label has no blank.
QStringList WrapAtBlanks(const QString &sLabel, int nLines, const QFontMetricsF &fm) {
  const QStringList words = sLabel.split(' ', Qt::SkipEmptyParts);
  if (nLines <= 1 || words.size() < 2)
    return {sLabel};
  // The lines of words packed greedily into lines no wider than limit.
  const auto pack = [&](double limit) {
    QStringList lines;
    for (const QString &word : words) {
      if (!lines.isEmpty() && fm.horizontalAdvance(lines.back() + ' ' + word) <= limit)
        lines.back() += ' ' + word;
      else
        lines << word;
    }
    return lines;
  };
  // The narrowest limit that packs them into nLines lines or fewer.
  double lo = 0, hi = fm.horizontalAdvance(sLabel);
  for (const QString &word : words)
    lo = std::max(lo, fm.horizontalAdvance(word));
  if (pack(lo).size() <= nLines)
    return pack(lo);
  for (int i = 0; i < 30 && hi - lo > 0.5; ++i) {
    const double mid = (lo + hi) / 2;
    (pack(mid).size() <= nLines ? hi : lo) = mid;
  }
  return pack(hi);
}

} // namespace

QString GraphControl::BarLabelText(qsizetype i, int nLines, const QFont &font) const {
  QStringList lines = WrapAtBlanks(barLabels_[i], nLines, QFontMetricsF(font));
  for (QString &line : lines)
    line = RichText(line);
  return lines.join(QStringLiteral("<br>"));
}

// Labels every k-th bar from FirstLabelledBar on, each in at most nLines
// lines; the axis starts dLead bars' widths before the first bar's own
// room, so that its label lies whole within the axis.
void GraphControl::SetCategoryStep(QCategoryAxis *cat, int k, double dLead, int nLines) {
  if (k == iLabelEvery_ && dLead == dLabelLead_ && nLines == iLabelLines_)
    return;
  iLabelEvery_ = k;
  dLabelLead_ = dLead;
  iLabelLines_ = nLines;
  for (const QString &l : cat->categoriesLabels())
    cat->remove(l);
  const qsizetype n = barLabels_.size();
  cat->setRange(-0.5 - dLead, std::max<qsizetype>(n, 1) - 0.5);
  cat->setStartValue(-0.5 - dLead);
  // k past the last bar: none is labelled.
  for (qsizetype i = k > n ? n : FirstLabelledBar(k); i < n; i += k)
    cat->append(BarLabelText(i, nLines, cat->labelsFont()),
                static_cast<qreal>(i)); // a label met before is left out, its bar unlabelled
}

double GraphControl::LabelDepth(const QCategoryAxis *cat) const {
  // Qt Charts gives the axes on the chart's lower and upper sides together
  // at most 0.4 of its height within the chart's margins (those on its
  // left and right sides 0.4 of its width, less the legend at the right),
  // shared among the axes shown there; a label that reaches further across
  // the axis is cut short ("Escherichi..."). The axis's title and the
  // padding around the labels and the title take their part of it.
  const bool bAcross = cat->orientation() == Qt::Horizontal;
  qreal l = 0, t = 0, r = 0, b = 0;
  if (const QGraphicsLayout *layout = chart()->layout())
    layout->getContentsMargins(&l, &t, &r, &b);
  const QMargins m = chart()->margins();
  QSizeF size = chart()->size();
  if (!(size.width() > 0 && size.height() > 0))
    size = QSizeF(std::max(width(), 100), std::max(height(), 100));
  double extent = bAcross ? size.height() - t - b - m.top() - m.bottom() : size.width() - l - r - m.left() - m.right();
  const QLegend *legend = chart()->legend();
  const bool bLegendBeside = (legend->alignment() & (Qt::AlignLeft | Qt::AlignRight)) != 0;
  if (legend->isVisible() && !bAcross && bLegendBeside)
    extent -= std::min(legend->effectiveSizeHint(Qt::PreferredSize).width(), 0.4 * extent);
  else if (legend->isVisible() && bAcross && !bLegendBeside)
    extent -= legend->effectiveSizeHint(Qt::PreferredSize).height();
  int nSide = 0, nAll = 0;
  for (const QAbstractAxis *a : chart()->axes(bAcross ? Qt::Horizontal : Qt::Vertical)) {
    if (!a->isVisible())
      continue;
    ++nAll;
    nSide += a->alignment() == cat->alignment() ? 1 : 0;
  }
  double depth = std::floor(0.4 * extent * std::max(nSide, 1) / std::max(nAll, 1)) - 12;
  if (cat->isTitleVisible() && !cat->titleText().isEmpty())
    depth -= QFontMetricsF(cat->titleFont()).height();
  return depth;
}

// Bar labels are shown whole. All of them lie flat when they fit their
// room, in a smaller type if need be (down to 7 points), or stand upright
// when their line height fits it and their length the depth Qt Charts
// gives the axis (LabelDepth); labels with blanks ("Escherichia coli
// K-12") may also break at them, into two lines and then three, flat or
// upright. When none of that fits, every k-th bar is labelled (k 2, 5,
// 10, 20, 50 ...), flat in the axis's own type, with k the smallest whose
// labels fit. Qt Charts gives each label of a category axis the axis
// length over one more than the number of labels, less 4 pixels of
// padding on either side, and its text takes about 2 pixels more than
// the type's own size; a label larger than that is cut short ("1...").
// The room is worked out again whenever the plot area changes; before the
// first layout the control's size stands in. Horizontal bars stack their
// labels: there each needs its lines' height, and its width the depth.
void GraphControl::FitBarLabels() {
  QCategoryAxis *cat = barAxis_;
  if (!cat || barLabels_.isEmpty())
    return;
  if (IsPolar()) {
    FitPolarLabels(cat);
    return;
  }
  const bool bAcross = cat->orientation() == Qt::Horizontal; // labels side by side
  double w = bAcross ? chart()->plotArea().width() : chart()->plotArea().height();
  if (!(w > 0))
    w = 0.8 * (bAcross ? width() : height());
  // A change of labels changes the layout, which calls this again: a few
  // changes for one length of the axis at most, so that no layout can
  // swing back and forth (a new length, after a resize, may change them
  // again).
  if (std::fabs(w - dLabelFitLength_) > 1) {
    dLabelFitLength_ = w;
    iLabelFits_ = 0;
  }
  if (iLabelFits_ > 8)
    return;
  QVariant base = cat->property("baseLabelFont");
  if (!base.isValid()) {
    base = cat->labelsFont();
    cat->setProperty("baseLabelFont", base);
  }
  const QFont baseFont = base.value<QFont>();
  const qsizetype n = barLabels_.size();
  const double depth = LabelDepth(cat);
  const bool bBlanks =
      std::any_of(barLabels_.begin(), barLabels_.end(), [](const QString &l) { return l.trimmed().contains(' '); });
  // Whether the labels fit their room in the type f (flat or upright, in
  // at most nLines lines) when every k-th bar is labelled: along the axis
  // their width (flat) or their lines' height (upright, or stacked up a
  // standing axis), across it their lines' height (flat) or their width.
  const auto fits = [&](const QFont &f, bool bFlat, int k, int nLines) {
    const QFontMetricsF fm(f);
    double wide = 0;
    qsizetype lines = 1;
    for (qsizetype i = FirstLabelledBar(k); i < n; i += k) {
      const QStringList wrapped = WrapAtBlanks(barLabels_[i], nLines, fm);
      lines = std::max(lines, wrapped.size());
      for (const QString &line : wrapped)
        wide = std::max(wide, fm.horizontalAdvance(line));
    }
    const double tall = static_cast<double>(lines) * fm.height();
    const bool bSideBySide = bFlat && bAcross;
    const double along = bSideBySide ? wide : tall, across = bSideBySide ? tall : wide;
    const qsizetype shown = (n + k - 1) / k;
    return along + 3 <= w / static_cast<double>(shown + 1) - 8 && across + 4 <= depth;
  };
  const auto smallestFitting = [&](bool bFlat, int nLines, QFont &f) {
    for (double pt = baseFont.pointSizeF(); pt >= 7 - 1e-9; pt -= 0.5) {
      f = baseFont;
      f.setPointSizeF(pt);
      if (fits(f, bFlat, 1, nLines))
        return true;
    }
    return false;
  };
  QFont font = baseFont;
  int angle = 0, k = 1, nLines = 1;
  double dLead = 0;
  bool bFound = false;
  for (int lines = 1; !bFound && lines <= (bBlanks ? 3 : 1); ++lines) {
    if (smallestFitting(true, lines, font)) {
      bFound = true;
    } else if (bAcross && smallestFitting(false, lines, font)) {
      angle = -90;
      bFound = true;
    }
    nLines = lines;
  }
  if (!bFound) {
    font = baseFont;
    nLines = 1;
    // 2, 5, 10, 20, 50, 100 ... until one fits; at worst one label.
    k = static_cast<int>(n);
    for (qsizetype p = 1; !bFound && 2 * p < n; p *= 10)
      for (const int m : {2, 5, 10})
        if (m * p < n && fits(font, true, static_cast<int>(m * p), 1)) {
          k = static_cast<int>(m * p);
          bFound = true;
          break;
        }
    // Qt Charts hides a label lying side by side with others whose left
    // end sticks out more than a pixel past the start of the axis (its
    // box is half a pixel wider than its text on either side): when the
    // first labelled bar lies nearer to the start than half its label,
    // the axis starts earlier, by the fewest bars' widths that make room
    // (with n + lead bars on w pixels, bar i's middle lies
    // (i + 0.5 + lead) w / (n + lead) from the start). Labels stacked
    // up a standing axis are hidden only when they lie wholly past it.
    const QFontMetricsF fm(font);
    // Boxes whose legend names every one of them are left unnamed under
    // the axis when not even one name fits there (it would be cut short).
    if (iType_ == GraphTypes::BoxWhisker && chart()->legend()->isVisible() && !fits(font, true, k, 1))
      k = static_cast<int>(n) + 1;
    const qsizetype first = k > n ? n : FirstLabelledBar(k);
    if (bAcross && first < n) {
      const double half = fm.horizontalAdvance(barLabels_[first]) / 2;
      const double nBars = static_cast<double>(n), mid = static_cast<double>(first) + 0.5;
      if (w > half && mid * w < half * nBars)
        dLead = (half * nBars - mid * w) / (w - half);
    }
  }
  if (cat->labelsFont() != font || cat->labelsAngle() != angle || k != iLabelEvery_ || nLines != iLabelLines_ ||
      std::fabs(dLead - dLabelLead_) > 1e-9) {
    ++iLabelFits_;
    cat->setLabelsFont(font);
    cat->setLabelsAngle(angle);
    // The lines break where the new type puts them.
    iLabelLines_ = -1;
    SetCategoryStep(cat, k, dLead, nLines);
  }
}

void GraphControl::BuildPie() {
  // The values of the first set, one slice each. Styles: label arms or
  // none, labels coloured as their slice, values or percentages.
  auto *pie = new QPieSeries();
  const bool bPercent = iStyle_ >= 4;
  const bool bColoured = iStyle_ == 2 || iStyle_ == 3 || iStyle_ == 6 || iStyle_ == 7;
  const bool bArms = iStyle_ % 2 == 0;
  double total = 0;
  // The slices as drawn: their total a double holds.
  for (int i = 0; i < nPoint_; ++i)
    total += std::fabs(Drawn(1, data_[0][static_cast<size_t>(i)]));
  for (int i = 0; i < nPoint_; ++i) {
    const double v = std::fabs(Drawn(1, data_[0][static_cast<size_t>(i)]));
    const QString name = i < static_cast<int>(pointLabel_.size()) && !pointLabel_[static_cast<size_t>(i)].isEmpty()
                             ? pointLabel_[static_cast<size_t>(i)]
                             : QString::number(x_[static_cast<size_t>(i)], 'g', 6);
    auto *slice = pie->append(
        RichText(bPercent ? QString("%1 %2%").arg(name).arg(total > 0 ? v / total * 100 : 0, 0, 'f', 1) : name), v);
    const QColor col = Colour((i + 1) % 14);
    slice->setColor(col);
    slice->setLabelVisible(true);
    slice->setLabelArmLengthFactor(bArms ? 0.15 : 0.0);
    if (!bArms)
      slice->setLabelPosition(QPieSlice::LabelInsideHorizontal);
    if (bColoured)
      slice->setLabelColor(col);
    connect(slice, &QPieSlice::clicked, this, [this, i] { emit PointClicked(1, i + 1); });
  }
  chart()->addSeries(pie);
}

void GraphControl::BuildCandles() {
  // Sets 1 to 4 are the high, low, open and close of each point; without
  // open and close the body shrinks to the middle of the bar.
  auto *series = new QCandlestickSeries();
  series->setIncreasingColor(Colour(2));
  series->setDecreasingColor(Colour(4));
  // Qt Charts sizes candles by the gaps between them: a lone candle would
  // be a few pixels wide. It takes about a quarter of the graph.
  if (nPoint_ == 1)
    series->setMinimumColumnWidth(0.25 * std::max(width(), 100));
  const GraphClip::Range box = TypedValueBox();
  std::vector<double> reach;
  for (int i = 0; i < nPoint_; ++i) {
    const auto val = [&](int s, double def) { return s < nSet_ ? data_[static_cast<size_t>(s)][static_cast<size_t>(i)] : def; };
    const double high = val(0, 0), low = val(1, high);
    const double mid = std::isfinite(high + low) ? (high + low) / 2 : high / 2 + low / 2;
    const double open = iType_ == HiLow && iStyle_ >= 1 ? mid : val(2, mid);
    const double close = iType_ == HiLow && iStyle_ >= 1 ? mid : val(3, open);
    reach.insert(reach.end(), {high, low, open, close});
    series->append(new QCandlestickSet(GraphClip::Into(Drawn(1, open), box),
                                       GraphClip::Into(Drawn(1, std::max(high, low)), box),
                                       GraphClip::Into(Drawn(1, std::min(high, low)), box),
                                       GraphClip::Into(Drawn(1, close), box), i));
  }
  chart()->addSeries(series);
  // Labelled as the bars of the same data are. Candles stand by their place
  // on an axis of values (on an axis of categories Qt Charts draws none): a
  // hidden one, attached first, with the axis of labels over the same
  // range.
  QCategoryAxis *cat = NewCategoryAxis(PointLabels());
  cat->setTitleText(RichText(axis_[0].Title));
  auto *place = new QValueAxis();
  place->setVisible(false);
  chart()->addAxis(place, Qt::AlignBottom);
  series->attachAxis(place);
  place->setRange(cat->min(), cat->max());
  chart()->addAxis(cat, Qt::AlignBottom);
  series->attachAxis(cat);
  double lo = 0, hi = 1;
  Ends(1, reach, false, lo, hi);
  series->attachAxis(AddValueAxis(1, lo, hi, false, Qt::AlignLeft));
  axisItems_[0] = cat;
  FitBarLabels();
}

GraphClip::Range GraphControl::TypedValueBox() const {
  if (axis_[1].LimitMode != 2 || !GraphWindow::DrawableRange(axis_[1].Min, axis_[1].Max))
    return {-std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()};
  return GraphClip::Widened(Drawn(1, axis_[1].Min), Drawn(1, axis_[1].Max));
}

void GraphControl::BuildBoxes() {
  // One box per set from its values (the whiskers at the 2nd and 98th
  // percentile positions); the parametric style takes each set's first
  // five values as the lower whisker, lower quartile, median, upper
  // quartile and upper whisker.
  auto *series = new QBoxPlotSeries();
  QStringList cats;
  const GraphClip::Range box = TypedValueBox();
  std::vector<double> reach;
  const auto in = [&](double v) {
    reach.push_back(v);
    return GraphClip::Into(Drawn(1, v), box);
  };
  for (int s = 0; s < nSet_; ++s) {
    const auto &v = data_[static_cast<size_t>(s)];
    QBoxSet *set = nullptr;
    if (iStyle_ == 2 && v.size() >= 5) {
      set = new QBoxSet(in(v[0]), in(v[1]), in(v[2]), in(v[3]), in(v[4]), RichText(LegendText(s + 1)));
    } else {
      const mStatGraph::BoxStats st = mStatGraph::GroupStats(v);
      set = new QBoxSet(in(st.Low2), in(st.LowerQuartile), in(st.Median), in(st.UpperQuartile), in(st.High98),
                        RichText(LegendText(s + 1)));
    }
    set->setBrush(Colour(SetColour(s + 1)).lighter(160));
    set->setPen(SetPen(s));
    series->append(set);
    cats << (LegendText(s + 1).isEmpty() ? QString::number(s + 1) : LegendText(s + 1));
  }
  chart()->addSeries(series);
  // The boxes' names are labelled as bars' are (FitBarLabels): whole, flat,
  // in a smaller type or upright as their room allows (an axis of
  // categories cut them short, "p0..."). The boxes stand by their place on
  // a hidden axis of values over the same range, as candles do.
  QCategoryAxis *groups = NewCategoryAxis(cats);
  groups->setTitleText(RichText(axis_[0].Title));
  const Qt::Alignment align = iXPos_ == 1 ? Qt::AlignTop : Qt::AlignBottom;
  auto *place = new QValueAxis();
  place->setVisible(false);
  chart()->addAxis(place, align);
  series->attachAxis(place);
  place->setRange(groups->min(), groups->max());
  chart()->addAxis(groups, align);
  series->attachAxis(groups);
  double lo = 0, hi = 1;
  Ends(1, reach, false, lo, hi);
  QAbstractAxis *values = AddValueAxis(1, lo, hi, false, Qt::AlignLeft);
  series->attachAxis(values);
  // The legend names each box beside a patch of its colour: a series of no
  // points per box, which draws nothing but its legend marker (a box plot
  // series has one marker for all its boxes).
  for (int s = 0; s < nSet_; ++s) {
    if (LegendText(s + 1).isEmpty())
      continue;
    auto *name = new QLineSeries();
    name->setName(RichText(LegendText(s + 1)));
    name->setProperty("boxColour", Colour(SetColour(s + 1)).lighter(160));
    chart()->addSeries(name);
    name->attachAxis(place);
    name->attachAxis(values);
  }
  axisItems_[0] = groups;
  FitBarLabels();
}
