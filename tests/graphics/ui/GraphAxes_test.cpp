// The axes of the graph window, offscreen, in the window's own size on a
// 1600 x 1000 screen: each label names the value where its tick stands,
// labels are thinned to what fits on every chart type, and a change of
// type leaves the axis ends to the values the new type draws.
#include "GraphWindowTestSupport.h"

#include "graphics/GraphTypes.h"

#include <QAbstractBarSeries>
#include <QAreaSeries>
#include <QBarSet>
#include <QBarCategoryAxis>
#include <QCategoryAxis>
#include <QLegend>
#include <QLineSeries>
#include <QSignalSpy>

#include <charconv>
#include <functional>

namespace {

// Whether every label of axis k (0 X, 1 Y) of the chart on show reads the
// value where it stands (to a thousandth of the gap between two ticks),
// none reads "-0", the ends show at least two and none is cut short.
bool LabelsNameTheirTicks(GraphControl &g, int k, QString &why) {
  auto *cat = qobject_cast<QCategoryAxis *>(k == 0 ? g.HorizontalAxisItem() : g.VerticalAxisItem());
  double lo = 0, hi = 1;
  bool bLog = false;
  if (!cat || !g.AxisEnds(k, lo, hi, bLog)) {
    why = "no axis of values";
    return false;
  }
  const QStringList labels = cat->categoriesLabels();
  std::vector<double> at;
  for (const QString &l : labels) {
    // The label's place along the axis, as a share of it (the axis may be
    // drawn on values scaled down from those it names).
    const double pos = (cat->endValue(l) - cat->min()) / (cat->max() - cat->min());
    at.push_back(bLog ? std::pow(10.0, std::log10(lo) + pos * (std::log10(hi) - std::log10(lo)))
                      : (lo / 2 + pos * (hi / 2 - lo / 2)) * 2);
  }
  double gap = std::fabs(hi / 2 - lo / 2) * 2;
  for (size_t i = 1; i < at.size(); ++i)
    gap = std::min(gap, std::fabs(at[i] - at[i - 1]));
  why = labels.join(' ');
  if (labels.size() < 2 || cat->labelsTruncated())
    return false;
  for (qsizetype i = 0; i < labels.size(); ++i) {
    const std::string s = labels[i].toStdString();
    double v = 0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size() || std::fabs(v - at[static_cast<size_t>(i)]) > gap * 1e-3 ||
        (v == 0 && s[0] == '-'))
      return false;
  }
  return true;
}

// The labels an axis of the chart on show holds (0 X, 1 Y): those of an
// axis of values or of a list of points, bars or candles, or the names of
// boxes; none for a chart without the axis.
QStringList AxisItemLabels(GraphControl &g, int k) {
  QAbstractAxis *axis = k == 0 ? g.HorizontalAxisItem() : g.VerticalAxisItem();
  if (auto *cat = qobject_cast<QCategoryAxis *>(axis))
    return cat->categoriesLabels();
  if (auto *groups = qobject_cast<QBarCategoryAxis *>(axis))
    return groups->categories();
  return {};
}

// The 5' UTR chart of 93 sites whose labels count from 1 with a base.
GraphPort::DrawBarRequest TailBars() {
  GraphPort::DrawBarRequest tail = FiveUtrBars(93);
  for (int i = 0; i < 93; ++i)
    tail.XArray[static_cast<size_t>(i)] = std::to_string(i + 1) + "GAUC"[i % 4];
  return tail;
}

// A graph drawn at a size of the window, for every chart type in turn.
struct SizedGraph {
  const char *tag;  // the row's name (no blanks: ctest entries name it)
  const char *what; // how a failure names it
  int n;            // its points
  QSize size;
  std::function<void(frmGraphics &)> draw;
};

const std::vector<SizedGraph> &SizedGraphs() {
  static const std::vector<SizedGraph> graphs = [] {
    GraphPort::DrawBarRequest zeros = FiveUtrBars(20), below = FiveUtrBars(20);
    for (auto &z : zeros.ZMatrix)
      z = {0.0, 0.0};
    for (size_t i = 0; i < below.ZMatrix.size(); ++i)
      below.ZMatrix[i] = {-3.5 + 0.25 * static_cast<double>(i), -0.01 * static_cast<double>(i)};
    // Points without labels of their own: an axis of values along X (round
    // the circle on a polar chart).
    GraphPort::DrawGraphRequest points;
    for (int i = 0; i < 150; ++i) {
      points.XArray.push_back(0.5 * i);
      points.ZMatrix.push_back({std::sin(0.1 * i)});
    }
    points.XCount = 150;
    points.NumDV = 1;
    points.XName = TailBars().XName;
    points.ZName = TailBars().ZName;
    points.GraphType = GraphTypes::Lines;
    const auto bars = [](const GraphPort::DrawBarRequest &b) {
      return std::function<void(frmGraphics &)>([b](frmGraphics &dlg) { dlg.DrawBar(b); });
    };
    const QSize smallest(560, 420), opening(1066, 666), large(1600, 1000);
    return std::vector<SizedGraph>{
        {"150sites_smallest", "150 sites", 150, smallest, bars(FiveUtrBars(150))},
        {"150sites_opening", "150 sites", 150, opening, bars(FiveUtrBars(150))},
        {"150sites_large", "150 sites", 150, large, bars(FiveUtrBars(150))},
        {"57sites", "57 sites", 57, smallest, bars(FiveUtrBars(57))},
        {"93sites", "93 sites", 93, smallest, bars(TailBars())},
        {"onesite", "one site", 1, smallest, bars(FiveUtrBars(1))},
        {"allzero", "all zero", 20, smallest, bars(zeros)},
        {"belowzero", "below zero", 20, smallest, bars(below)},
        {"150points", "150 points", 150, smallest, [points](frmGraphics &dlg) { dlg.DrawGraph(points); }},
    };
  }();
  return graphs;
}

} // namespace

class GraphAxesTest : public QObject {
  Q_OBJECT
private slots:
  // Labels that name their ticks on the axes the window chooses and on
  // typed ones: the 5' UTR chart of 57 sites as lines (it read 5, 4, 3, 3,
  // 2, 1, -0 at ticks 5.25, 4.33 ... -0.25), with the decimals the user
  // chose (none: ticks at whole numbers only), automatic candle ticks at
  // quarter steps (1.25 read "1.3"), ends about 0, and logarithmic axes
  // typed from 0.1 to 0.1000001 (no label) and to 1E+300 (thirty labels,
  // all "...").
  void labelsNameTheValuesWhereTheirTicksStand() {
    const struct {
      const char *what;
      int type;
      const char *yMin, *yMax, *yDecimals;
      std::vector<QString> want; // Y labels, when given
    } cases[] = {
        {"lines", GraphTypes::Lines, nullptr, nullptr, nullptr, {"0", "2", "4", "6", "8", "10"}},
        {"no decimals", GraphTypes::Lines, nullptr, "2.5", "0", {"0", "1", "2"}},
        {"candles", GraphTypes::CandleStick, nullptr, nullptr, nullptr, {}},
        {"about 0", GraphTypes::Lines, "-0.3", "0.3", nullptr, {"-0.3", "-0.2", "-0.1", "0.0", "0.1", "0.2", "0.3"}},
        {"log, close ends", GraphTypes::LogLin, "0.1", "0.1000001", nullptr, {}},
        {"log, far ends", GraphTypes::LogLin, "0.1", "1e300", nullptr, {}},
    };
    for (const auto &c : cases) {
      frmGraphics dlg;
      dlg.resize(1066, 666);
      ShowAndSettle(dlg);
      GraphPort::DrawBarRequest b = FiveUtrBars(57);
      if (c.type == GraphTypes::CandleStick) {
        // High, low, open and close from 0.1 to 1.4: ends 0 to 1.5 on
        // quarter steps.
        b.NumDV = 4;
        b.InLegend = {"High", "Low", "Open", "Close"};
        for (size_t i = 0; i < b.ZMatrix.size(); ++i)
          b.ZMatrix[i] = {1.4 - 0.01 * static_cast<double>(i % 5), 0.1, 0.5, 0.9};
      }
      dlg.DrawBar(b);
      ChooseType(dlg, c.type);
      for (const auto &[answer, bMin] : {std::pair{c.yMax, false}, std::pair{c.yMin, true}})
        if (answer)
          QVERIFY2(TypeAxisEnd(dlg, false, bMin, answer).empty(), c.what);
      if (c.yDecimals) {
        Ui::ScopedScriptedUi ui;
        ui->QueueInput(std::string(c.yDecimals));
        dlg.EditNumDigitZ_Click();
      }
      GraphControl &g = *dlg.Graph1;
      QString why;
      QTRY_VERIFY2(LabelsNameTheirTicks(g, 1, why), qPrintable(QString(c.what) + ", Y: " + why));
      QTRY_VERIFY2(LabelsNameTheirTicks(g, 0, why) || c.type == GraphTypes::CandleStick,
                   qPrintable(QString(c.what) + ", X: " + why));
      const QStringList shown = AxisLabels(qobject_cast<QValueAxis *>(g.VerticalAxisItem()));
      if (!c.want.empty())
        QCOMPARE(shown, QStringList(c.want.begin(), c.want.end()));
      if (c.type == GraphTypes::CandleStick)
        QVERIFY2(shown.contains("1.25") && shown.contains("1.50"), qPrintable(shown.join(' ')));
      if (c.type == GraphTypes::LogLin)
        QVERIFY2(shown.size() <= 8, qPrintable(shown.join(' ')));
      // The picture holds every label whole.
      const QStringList texts = SvgTexts(g.SvgBytes());
      for (const QString &l : shown)
        QVERIFY2(texts.contains(l), qPrintable(QString(c.what) + ": " + l));
      if (QTest::currentTestFailed())
        return;
    }
  }

  // The X labels of the 5' UTR chart of 57 sites are thinned on every type
  // as on the bars (they were all "..." on lines, areas, symbols and the
  // types drawn in their 2-D form): at least two, fewer than the sites,
  // none cut short, at the window's opening size and at its smallest.
  void xLabelsAreThinnedOnEveryType() {
    const int types[] = {GraphTypes::Lines,        GraphTypes::LogLin,        GraphTypes::TwoDArea,
                         GraphTypes::TwoDScatter,  GraphTypes::Bubble,        GraphTypes::Tape,
                         GraphTypes::ThreeDArea,   GraphTypes::LogLog,        GraphTypes::LinLog,
                         GraphTypes::True3DSurface, GraphTypes::True3DScatter, GraphTypes::TimeSeries,
                         GraphTypes::ThreeDBar,    GraphTypes::CandleStick};
    for (const QSize size : {QSize(1066, 666), QSize(760, 560)}) {
      frmGraphics dlg;
      dlg.resize(size);
      ShowAndSettle(dlg);
      dlg.DrawBar(FiveUtrBars(57));
      for (const int t : types) {
        ChooseType(dlg, t);
        const QString what = QString("type %1 at %2 wide").arg(t).arg(size.width());
        auto *cat = qobject_cast<QCategoryAxis *>(dlg.Graph1->HorizontalAxisItem());
        QVERIFY2(cat, qPrintable(what));
        QTRY_VERIFY2(!cat->labelsTruncated() && cat->count() >= 2 && cat->count() < 57,
                     qPrintable(what + ": " + cat->categoriesLabels().join(' ')));
        for (const QString &text : SvgTexts(dlg.Graph1->SvgBytes()))
          QVERIFY2(!text.contains("..."), qPrintable(what + ": " + text));
        if (QTest::currentTestFailed())
          return;
      }
    }
  }

  // Every chart type draws every graph at every size: the 5' UTR chart of
  // 150 sites at the window's smallest size (fitted to the view port), its
  // opening size and a large one; at the smallest size the charts of 57
  // and 93 labelled sites, one site, all zeros, values below zero and 150
  // points without labels. Polar drew the 57 and 150 sites without axes,
  // grew in memory and died (a stack overflow), and spun for minutes over
  // 93 sites with one label.
  // Each chart settles (its layout stops changing), shows every label of
  // its axes whole and says nothing; a long list of points is thinned to
  // some of its labels, as the bars' is.
  // One row per graph and size (a row is the unit a ctest entry runs: the
  // whole table takes minutes on a loaded machine).
  void everyTypeDrawsEveryGraphAtEverySize_data() {
    QTest::addColumn<int>("row");
    for (size_t i = 0; i < SizedGraphs().size(); ++i)
      QTest::newRow(SizedGraphs()[i].tag) << static_cast<int>(i);
  }
  void everyTypeDrawsEveryGraphAtEverySize() {
    QFETCH(int, row);
    const SizedGraph &graph = SizedGraphs()[static_cast<size_t>(row)];
    const GraphPort::DrawBarRequest tail = TailBars();
    const QString sXTitle = QString::fromStdString(tail.XName), sYTitle = QString::fromStdString(tail.ZName);
    {
      Ui::ScopedScriptedUi ui;
      frmGraphics dlg;
      dlg.resize(graph.size);
      ShowAndSettle(dlg);
      graph.draw(dlg);
      GraphControl &g = *dlg.Graph1;
      for (int t = 1; t <= GraphTypes::kNumTypes; ++t) {
        const QString what = QString("%1 at %2 x %3, type %4")
                                 .arg(graph.what)
                                 .arg(graph.size.width())
                                 .arg(graph.size.height())
                                 .arg(QString::fromStdString(GraphTypes::TypeNames()[static_cast<size_t>(t - 1)]).trimmed());
        ChooseType(dlg, t);
        dlg.EditFitViewPort_Click();
        // The layout settles: a few rounds of events, and then no more
        // changes of the plot area.
        QSignalSpy moved(g.chart(), &QChart::plotAreaChanged);
        for (int k = 0; k < 6; ++k)
          QCoreApplication::processEvents();
        moved.clear();
        for (int k = 0; k < 4; ++k)
          QCoreApplication::processEvents();
        QVERIFY2(moved.isEmpty(), qPrintable(what + ": the layout keeps changing"));
        // Nothing cut short but an axis title longer than its axis.
        const QStringList texts = SvgTexts(g.SvgBytes());
        for (const QString &text : texts)
          QVERIFY2(!text.contains("...") || sXTitle.startsWith(text.chopped(3)) || sYTitle.startsWith(text.chopped(3)),
                   qPrintable(what + ": " + text));
        if (t != GraphTypes::TwoDPie && t != GraphTypes::ThreeDPie) {
          // Both axes, every label they hold drawn whole (none hidden by
          // another), a long list of points thinned.
          QVERIFY2(g.HorizontalAxisItem() && g.VerticalAxisItem(), qPrintable(what + ": no axes"));
          const QStringList xLabels = AxisItemLabels(g, 0), yLabels = AxisItemLabels(g, 1);
          QVERIFY2(yLabels.size() >= 2, qPrintable(what + ": Y " + yLabels.join(' ')));
          for (const QStringList &labels : {xLabels, yLabels})
            for (const QString &l : labels)
              QVERIFY2(texts.contains(l), qPrintable(what + ": " + l + " not drawn; drawn: " + texts.join(' ')));
          using namespace GraphTypes;
          const bool bListed = g.ListsPoints() || t == TwoDBar || t == ThreeDBar || t == Gantt || t == HiLow ||
                               t == OpenHiLow || t == CandleStick;
          if (bListed)
            QVERIFY2(xLabels.size() >= std::min(graph.n, 2) && (graph.n < 100 || xLabels.size() < graph.n),
                     qPrintable(what + ": X " + xLabels.join(' ')));
          else if (t != BoxWhisker)
            QVERIFY2(xLabels.size() >= 2, qPrintable(what + ": X " + xLabels.join(' ')));
        }
        // Nothing to say: no error box, no routine's name.
        for (const auto &m : ui->messages)
          QVERIFY2(false, qPrintable(what + ": " + QString::fromStdString(m.sPrompt)));
        if (QTest::currentTestFailed())
          return;
      }
    }
  }

  // Bars' data shown as lines, areas, symbols and the other types: the
  // point of each bar stands over the label that names it, as the bar did
  // (the points stood at x = 1, 2 ... under an axis of values counting
  // from 0, so the point of site "0" stood at "1", and labels that are not
  // numbers were not shown at all). The labels counting from 0 of the 5'
  // UTR chart, those counting from 1 with a base, and codons; after every
  // change of type. The X axis lists the labels, so typing its ends is
  // refused in words.
  void pointsStandOverTheirOwnLabelsOnEveryType() {
    const int types[] = {GraphTypes::Lines,        GraphTypes::TwoDBar,      GraphTypes::LogLin,
                         GraphTypes::TwoDArea,     GraphTypes::TwoDScatter,  GraphTypes::Polar,
                         GraphTypes::Bubble,       GraphTypes::Tape,         GraphTypes::ThreeDArea,
                         GraphTypes::CandleStick,  GraphTypes::LogLog,       GraphTypes::LinLog,
                         GraphTypes::True3DSurface, GraphTypes::True3DScatter, GraphTypes::TimeSeries,
                         GraphTypes::Lines};
    GraphPort::DrawBarRequest tail = FiveUtrBars(12), codons = FiveUtrBars(3);
    for (int i = 0; i < 12; ++i)
      tail.XArray[static_cast<size_t>(i)] = std::to_string(i + 1) + "GAUCCUCCUUAG"[i];
    codons.XArray = {"GCU", "GCC", "GCA"};
    frmGraphics dlg;
    dlg.resize(1066, 666);
    ShowAndSettle(dlg);
    GraphControl &g = *dlg.Graph1;
    for (const GraphPort::DrawBarRequest &b : {FiveUtrBars(57), tail, codons}) {
      dlg.DrawBar(b);
      for (const int t : types) {
        ChooseType(dlg, t);
        if (t == GraphTypes::TwoDBar || t == GraphTypes::CandleStick)
          continue;
        const QString what = QString("type %1, labels from %2").arg(t).arg(QString::fromStdString(b.XArray[0]));
        // Each label the X axis shows stands at the place of its point.
        auto *cat = qobject_cast<QCategoryAxis *>(g.HorizontalAxisItem());
        QVERIFY2(cat && cat->count() >= 1, qPrintable(what));
        for (const QString &l : cat->categoriesLabels()) {
          const auto at = std::find(b.XArray.begin(), b.XArray.end(), l.toStdString());
          QVERIFY2(at != b.XArray.end() && cat->endValue(l) == static_cast<double>(at - b.XArray.begin()),
                   qPrintable(what + ": " + l));
        }
        // Each point drawn of the first series stands at its own place:
        // point k, of value Data(1, k + 1), at x = k.
        QXYSeries *drawn = g.SetSeriesItem(1);
        for (QAbstractSeries *series : g.chart()->series())
          if (auto *area = qobject_cast<QAreaSeries *>(series); area && !drawn)
            drawn = area->upperSeries();
        QVERIFY2(drawn && drawn->count() > 0, qPrintable(what));
        for (const QPointF &p : drawn->points()) {
          const int k = static_cast<int>(std::lround(p.x()));
          QVERIFY2(p.x() == k && k >= 0 && k < b.XCount && p.y() == g.Data(1, k + 1),
                   qPrintable(what + QString(": (%1, %2)").arg(p.x()).arg(p.y())));
        }
        if (QTest::currentTestFailed())
          return;
      }
    }
    const std::vector<Ui::ScriptedUi::Message> said = TypeAxisEnd(dlg, true, true, "1");
    QCOMPARE(static_cast<int>(said.size()), 1);
    QCOMPARE(QString::fromStdString(said[0].sPrompt),
             QString("The X axis of this graph lists its points by their labels one by one, on every graph type, so "
                     "its ends cannot be set; nothing was changed."));
    QCOMPARE(g.XAxis().LimitMode, 0);
  }

  // Choosing the area type fixed the Y axis at 0 to 100 for every type
  // chosen after it: counts of 5 or less lay on the bottom line. The axis
  // follows the values of each type (or the ends the user typed), and
  // areas that are shares of 100 still fill their axis to 100.
  void typeChangesLeaveTheAxisToTheValues() {
    frmGraphics dlg;
    dlg.resize(1066, 666);
    ShowAndSettle(dlg);
    dlg.DrawBar(FiveUtrBars(57, true));
    const auto yEnds = [&] {
      double lo = 0, hi = 0;
      bool bLog = false;
      dlg.Graph1->AxisEnds(1, lo, hi, bLog);
      return std::pair{lo, hi};
    };
    const int types[] = {GraphTypes::TwoDArea, GraphTypes::TwoDBar, GraphTypes::CandleStick, GraphTypes::TwoDScatter,
                         GraphTypes::BoxWhisker, GraphTypes::Lines, GraphTypes::TwoDArea};
    for (const int t : types) {
      ChooseType(dlg, t);
      const auto [lo, hi] = yEnds();
      // Above the tallest value drawn (boxes reach 2, their whisker), far
      // below 100.
      QVERIFY2(lo == 0 && hi > (t == GraphTypes::BoxWhisker ? 2 : 5) && hi <= 10, qPrintable(QString("type %1: %2 .. %3").arg(t).arg(lo).arg(hi)));
    }
    // Typed ends stay through the changes of type.
    QVERIFY(TypeAxisEnd(dlg, false, false, "50").empty());
    for (const int t : {GraphTypes::TwoDArea, GraphTypes::TwoDBar, GraphTypes::TwoDScatter}) {
      ChooseType(dlg, t);
      QCOMPARE(yEnds(), std::pair(0.0, 50.0));
    }

    // Shares of 100 stacked as areas: 0 to 100.
    GraphPort::DrawGraphRequest r;
    for (int i = 0; i < 30; ++i) {
      r.XArray.push_back(i + 1);
      r.ZMatrix.push_back({i % 4 * 25.0, 100 - i % 4 * 25.0});
    }
    r.XCount = 30;
    r.NumDV = 2;
    r.GraphType = GraphTypes::TwoDArea;
    dlg.DrawGraph(r);
    QCOMPARE(yEnds(), std::pair(0.0, 100.0));
  }

  // Values whose span passes the largest double (x and y from about
  // -1.6E+308 to 1.6E+308) are drawn where they lie, on every type, their
  // axes labelled at their ticks: points and line ends in their order,
  // evenly spaced as their values are, within the plot; bars and areas to
  // their heights (every point was drawn at an edge of the plot).
  void valuesSpanningPastTheLargestDoubleAreDrawnWhereTheyLie() {
    GraphPort::DrawGraphRequest r;
    r.XArray = {-1.6e308, -0.8e308, 0, 0.8e308, 1.6e308};
    r.ZMatrix = {{-1.5e308}, {0}, {1.5e308}, {0.75e308}, {-0.75e308}};
    r.XCount = 5;
    r.NumDV = 1;
    r.XName = "x";
    r.ZName = "y";
    r.GraphType = GraphTypes::Lines;
    r.XAllowNeg = r.ZAllowNeg = true;
    Ui::ScopedScriptedUi ui;
    frmGraphics dlg;
    dlg.resize(1066, 666);
    ShowAndSettle(dlg);
    dlg.DrawGraph(r);
    GraphControl &g = *dlg.Graph1;
    // Screen y of the values, from the highest down: 1.5, 0.75, 0, -0.75, -1.5.
    const int byHeight[] = {3, 4, 2, 5, 1};
    const auto evenlyOrdered = [](const std::vector<double> &v, QString &why) {
      why.clear();
      for (double d : v)
        why += QString::number(d) + " ";
      for (size_t i = 1; i < v.size(); ++i)
        if (!(v[i] > v[i - 1] + 5) || std::fabs((v[i] - v[i - 1]) - (v[1] - v[0])) > 2)
          return false;
      return true;
    };
    for (int t = 1; t <= GraphTypes::kNumTypes; ++t) {
      using namespace GraphTypes;
      ChooseType(dlg, t);
      QCoreApplication::processEvents();
      const QString what = QString::fromStdString(TypeNames()[static_cast<size_t>(t - 1)]).trimmed();
      const QRectF plot = g.chart()->plotArea();
      QString why;
      const bool bLog = t == LogLin || t == LogLog || t == LinLog;
      if (!bLog && t != TwoDPie && t != ThreeDPie)
        QVERIFY2(LabelsNameTheirTicks(g, 1, why), qPrintable(what + ": Y " + why));
      if (IsXY(t) && !bLog && t != Polar) {
        QVERIFY2(LabelsNameTheirTicks(g, 0, why), qPrintable(what + ": X " + why));
        std::vector<double> xs, ys;
        for (int i = 1; i <= 5; ++i) {
          const QPointF at = g.PointPosition(1, i);
          QVERIFY2(plot.adjusted(-1, -1, 1, 1).contains(at), qPrintable(what + QString(": point %1 off the plot").arg(i)));
          xs.push_back(at.x());
        }
        for (int i : byHeight)
          ys.push_back(g.PointPosition(1, i).y());
        QVERIFY2(evenlyOrdered(xs, why), qPrintable(what + ": x " + why));
        QVERIFY2(evenlyOrdered(ys, why), qPrintable(what + ": y " + why));
      }
      if (t == TwoDBar || t == TwoDArea) {
        // The tops of the bars (or of the area) on the screen.
        std::vector<double> ys;
        for (int i : byHeight) {
          double top = 0;
          for (QAbstractSeries *s : g.chart()->series()) {
            if (auto *bars = qobject_cast<QAbstractBarSeries *>(s))
              top = g.chart()->mapToPosition(QPointF(i - 1, bars->barSets().at(0)->at(i - 1)), s).y();
            else if (auto *area = qobject_cast<QAreaSeries *>(s))
              top = g.chart()->mapToPosition(area->upperSeries()->at(i - 1), s).y();
          }
          ys.push_back(top);
        }
        QVERIFY2(evenlyOrdered(ys, why), qPrintable(what + ": tops " + why));
      }
      for (const auto &m : ui->messages)
        QVERIFY2(false, qPrintable(what + ": " + QString::fromStdString(m.sPrompt)));
    }
  }
};

QTEST_MAIN(GraphAxesTest)
#include "GraphAxes_test.moc"
