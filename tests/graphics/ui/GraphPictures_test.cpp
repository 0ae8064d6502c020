// The pictures of the graph window, offscreen: every saved picture shows
// what the window shows, and what the window hands Qt Charts stays within
// reach of the plot whatever type and style follow one another.
#include "GraphWindowTestSupport.h"

#include "PictureCompare.h"
#include "TestSupport.h"
#include "graphics/GraphTypes.h"

#include <QAreaSeries>
#include <QCandlestickSeries>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QLineSeries>
#include <QXYSeries>

#include <algorithm>

namespace {

// Coloured (series, areas, legend marks): text and grid lines (grey) and
// antialiasing are left out of the comparison.
bool Coloured(QRgb px) {
  return std::max({qRed(px), qGreen(px), qBlue(px)}) - std::min({qRed(px), qGreen(px), qBlue(px)}) > 25;
}

// What the window shows of the graph, at the control's size.
QImage WindowPicture(GraphControl &g) {
  return g.viewport()->grab().toImage().scaled(g.size()).convertToFormat(QImage::Format_ARGB32);
}

// The Ts/Tv plot: transitions and transversions against a distance.
GraphPort::DrawGraphRequest TsTvPlot() {
  GraphPort::DrawGraphRequest r;
  for (int i = 0; i < 30; ++i) {
    r.XArray.push_back(0.01 * i);
    r.ZMatrix.push_back({0.02 * i, 0.01 * i * i});
  }
  r.XCount = 30;
  r.NumDV = 2;
  r.XName = "TN93 distance";
  r.ZName = "s and v";
  r.GraphType = GraphTypes::TwoDScatter;
  r.InLegend = {"s", "v"};
  return r;
}

// Whether every point the chart draws lies within the box around the plot
// (its axes' ranges widened by their span on either side, in logarithms on
// a logarithmic axis).
bool DrawnWithinReach(GraphControl &g, QString &why) {
  GraphClip::Range box[2];
  bool bLog[2] = {false, false};
  for (int k = 0; k < 2; ++k) {
    double lo = 0, hi = 1;
    if (!g.AxisEnds(k, lo, hi, bLog[k]))
      return false;
    box[k] = bLog[k] ? GraphClip::Widened(std::log10(lo), std::log10(hi)) : GraphClip::Widened(lo, hi);
  }
  const auto within = [&](const QPointF &p) {
    const double v[2] = {p.x(), p.y()};
    for (int k = 0; k < 2; ++k) {
      const double at = bLog[k] ? std::log10(v[k]) : v[k];
      if (!(at >= box[k].lo - 1e-9 * std::fabs(box[k].lo) && at <= box[k].hi + 1e-9 * std::fabs(box[k].hi)))
        return false;
    }
    return true;
  };
  for (QAbstractSeries *series : g.chart()->series()) {
    QList<QXYSeries *> parts;
    if (auto *area = qobject_cast<QAreaSeries *>(series))
      parts = {area->upperSeries(), area->lowerSeries()};
    else if (auto *xy = qobject_cast<QXYSeries *>(series))
      parts = {xy};
    for (QXYSeries *xy : parts)
      for (const QPointF &p : xy ? xy->points() : QList<QPointF>())
        if (!within(p)) {
          why = QString("(%1, %2)").arg(p.x()).arg(p.y());
          return false;
        }
  }
  return true;
}

} // namespace

class GraphPicturesTest : public QObject {
  Q_OBJECT
private slots:
  // With Y typed from 0.1 to 0.1000001 (X from 0.3 to 0.3000001 on the
  // Ts/Tv plot), the SVG, PNG and BMP saved at once show what the window
  // shows: the bars, candles, boxes, sticks, lines and stacked areas cut at
  // the frame (the SVG held no clipping: they ran over the titles and
  // labels, and the empty Ts/Tv plot had a line across it), the legend (the
  // PNG left it out) and no label of the axes the window had a moment
  // before.
  void savedPicturesShowWhatTheWindowShows() {
    TestSupport::ScratchDir dir;
    KeepFolder keep;
    const struct {
      const char *what;
      int type, style;
      bool bTsTv;
    } kinds[] = {{"bars", GraphTypes::TwoDBar, 0, false},         {"horizontal bars", GraphTypes::TwoDBar, 1, false},
                 {"stacked bars", GraphTypes::TwoDBar, 2, false}, {"candles", GraphTypes::CandleStick, 0, false},
                 {"boxes", GraphTypes::BoxWhisker, 0, false},     {"sticks", GraphTypes::Lines, 2, false},
                 {"lines and symbols", GraphTypes::Lines, 5, false}, {"stacked areas", GraphTypes::TwoDArea, 0, false},
                 {"Ts/Tv plot", GraphTypes::TwoDScatter, 0, true},  {"Ts/Tv lines", GraphTypes::Lines, 0, true}};
    frmGraphics utr, tstv;
    for (frmGraphics *dlg : {&utr, &tstv}) {
      dlg->resize(760, 560);
      ShowAndSettle(*dlg);
    }
    utr.DrawBar(FiveUtrBars(57));
    tstv.DrawGraph(TsTvPlot());
    for (const auto &k : kinds) {
      frmGraphics &dlg = k.bTsTv ? tstv : utr;
      const std::string base = (dir / "graph") + std::to_string(&k - kinds);
      // Each picture is saved right after the chart is drawn anew, before
      // the window has had a moment to lay it out.
      for (const char *ext : {".svg", ".png", ".bmp"}) {
        ChooseType(dlg, k.type, k.style);
        const bool bX = k.bTsTv;
        QVERIFY2(TypeAxisEnd(dlg, bX, false, bX ? "0.3000001" : "0.1000001").empty(), k.what);
        QVERIFY2(TypeAxisEnd(dlg, bX, true, bX ? "0.3" : "0.1").empty(), k.what);
        Ui::ScopedScriptedUi ui;
        ui->QueueFile(base + ext);
        ext == std::string(".svg") ? dlg.FileSaveMetafile_Click() : dlg.FileSaveBitMap_Click();
        QVERIFY2(ui->messages.empty(), k.what);
      }
      // What the window's event loop does once the command returns: the
      // items of the axes and series drawn before go.
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      GraphControl &g = *dlg.Graph1;
      QFile f(QString::fromStdString(base + ".svg"));
      QVERIFY(f.open(QIODevice::ReadOnly));
      const QByteArray svg = f.readAll();
      // The window, once it has laid the chart out and drawn it, shows
      // what the files show: the same texts, and the same coloured ink.
      QStringList now = SvgTexts(g.SvgBytes()), then = SvgTexts(svg);
      now.sort();
      then.sort();
      QCOMPARE(then, now);
      const QImage png(QString::fromStdString(base + ".png"));
      QCOMPARE(png.size(), g.size());
      QCOMPARE(QImage(QString::fromStdString(base + ".bmp")).convertToFormat(QImage::Format_RGB32),
               png.convertToFormat(QImage::Format_RGB32));
      const QImage drawn = PictureCompare::SvgPicture(svg, g.size());
      for (const auto &[form, picture] : {std::pair{"SVG", drawn}, std::pair{"PNG", png}}) {
        int differ = 0;
        QTRY_VERIFY2((differ = PictureCompare::InkMismatch(picture, WindowPicture(g), Coloured)) < 10,
                     qPrintable(QString("%1, %2: %3 cells differ").arg(k.what, form).arg(differ)));
      }
      if (QTest::currentTestFailed())
        return;
    }
  }

  // Saved vector pictures open at the window's size: the SVG was written
  // at 72 dots an inch (viewers, at 96, showed it a third larger) and so
  // was the PDF page. An SVG's width and height in millimetres, and a PDF
  // page in points, read at 96 dots an inch, give the window's pixels,
  // also after the graph is widened.
  void savedVectorPicturesOpenAtTheWindowsSize() {
    TestSupport::ScratchDir dir;
    KeepFolder keep;
    frmGraphics dlg;
    dlg.resize(1066, 666);
    ShowAndSettle(dlg);
    dlg.DrawGraph(TsTvPlot());
    for (const bool bWider : {false, true}) {
      if (bWider)
        dlg.ExpandHorizontal(true);
      const QSize want = dlg.Graph1->size();
      const std::string base = (dir / "sized") + (bWider ? "w" : "");
      for (const char *ext : {".svg", ".pdf"}) {
        Ui::ScopedScriptedUi ui;
        ui->QueueFile(base + ext);
        ext == std::string(".svg") ? dlg.FileSaveMetafile_Click() : dlg.FileSavePdf_Click();
        QVERIFY(ui->messages.empty());
      }
      QFile svg(QString::fromStdString(base + ".svg")), pdf(QString::fromStdString(base + ".pdf"));
      QVERIFY(svg.open(QIODevice::ReadOnly) && pdf.open(QIODevice::ReadOnly));
      QXmlStreamReader xml(svg.readAll());
      while (!xml.atEnd() && !(xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("svg")))
        ;
      const auto mm = [&](const char *attr) {
        QString v = xml.attributes().value(QLatin1String(attr)).toString();
        return v.endsWith("mm") ? v.chopped(2).toDouble() / 25.4 * 96 : -1.0;
      };
      QVERIFY2(std::fabs(mm("width") - want.width()) < 0.5 && std::fabs(mm("height") - want.height()) < 0.5,
               qPrintable(QString("%1 x %2 for %3 x %4").arg(mm("width")).arg(mm("height")).arg(want.width()).arg(want.height())));
      QCOMPARE(xml.attributes().value(QLatin1String("viewBox")).toString(),
               QString("0 0 %1 %2").arg(want.width()).arg(want.height()));
      // A page holds whole points: up to one more than the window.
      const QSizeF page = PictureCompare::PdfPage(pdf.readAll()) * (96.0 / 72);
      const auto fits = [](double v, int px) { return v > px - 0.01 && v < px + 96.0 / 72; };
      QVERIFY2(fits(page.width(), want.width()) && fits(page.height(), want.height()),
               qPrintable(QString("%1 x %2").arg(page.width()).arg(page.height())));
    }
  }

  // A graph of one point (Gene location analysis with two genes on a
  // strand gives one distance) shows it on every type, as do two: a line
  // with nothing to join drew nothing at all (lines, logarithmic, polar,
  // surface), an area over one point had no width, and a lone candle was a
  // few pixels wide. The ink of the data: the pixels that change when the
  // chart's series are hidden.
  void everyTypeShowsOneOrTwoPoints() {
    frmGraphics dlg;
    dlg.resize(1066, 666);
    ShowAndSettle(dlg);
    GraphControl &g = *dlg.Graph1;
    for (const int n : {1, 2}) {
      GraphPort::Graph2To3Request r;
      for (int i = 0; i < n; ++i) {
        r.XArray.push_back(1400 + 300 * i);
        r.ZArray.push_back(0.5 + 0.25 * i);
      }
      r.XCount = n;
      r.XName = "Dist to prev. gene";
      r.ZName = "Proportion";
      r.GraphType = GraphTypes::Lines;
      dlg.Graph2To3(r);
      for (int t = 1; t <= GraphTypes::kNumTypes; ++t) {
        ChooseType(dlg, t);
        const QImage with = g.RenderImage();
        // (Candles ignore being hidden: they are drawn without ink. The
        // next type draws the chart anew.)
        for (QAbstractSeries *series : g.chart()->series()) {
          series->setVisible(false);
          if (auto *candles = qobject_cast<QCandlestickSeries *>(series)) {
            candles->setPen(Qt::NoPen);
            candles->setBrush(Qt::NoBrush);
          }
        }
        const QImage without = g.RenderImage();
        int ink = 0;
        for (int y = 0; y < with.height(); ++y)
          for (int x = 0; x < with.width(); ++x)
            ink += with.pixel(x, y) != without.pixel(x, y);
        QVERIFY2(ink >= 30, qPrintable(QString("%1 point(s), type %2: %3 pixels").arg(n).arg(t).arg(ink)));
      }
    }
  }

  // Boxes with Y typed from 0.1 to 0.1000001, then lines in every style
  // (and the other types of lines and symbols): everything the window
  // hands Qt Charts lies within reach of the plot whatever came before.
  // The line through the points themselves was handed over uncut, far past
  // what Qt Charts can place on the screen (where it keeps the shape it
  // drew before), and on a logarithmic axis a stick down to a count of 0
  // ran to no place at all. The sticks-only style draws neither line nor
  // symbols.
  void clippingFollowsEveryTypeAndStyleSwitch() {
    frmGraphics dlg;
    dlg.resize(1066, 666);
    ShowAndSettle(dlg);
    dlg.DrawBar(FiveUtrBars(57));
    ChooseType(dlg, GraphTypes::BoxWhisker);
    QVERIFY(TypeAxisEnd(dlg, false, false, "0.1000001").empty());
    QVERIFY(TypeAxisEnd(dlg, false, true, "0.1").empty());
    const struct {
      int type, styles;
    } kinds[] = {{GraphTypes::Lines, 8},       {GraphTypes::LogLin, 8},    {GraphTypes::TwoDScatter, 4},
                 {GraphTypes::Bubble, 1},      {GraphTypes::TwoDArea, 2},  {GraphTypes::True3DScatter, 4},
                 {GraphTypes::TimeSeries, 2},  {GraphTypes::Lines, 1}};
    GraphControl &g = *dlg.Graph1;
    for (const auto &k : kinds)
      for (int style = 0; style < k.styles; ++style) {
        ChooseType(dlg, GraphTypes::BoxWhisker);
        ChooseType(dlg, k.type, style);
        QString why;
        QVERIFY2(DrawnWithinReach(g, why), qPrintable(QString("type %1 style %2: %3").arg(k.type).arg(style).arg(why)));
      }
    ChooseType(dlg, GraphTypes::Lines, 2); // SticksBetweenPointsAndYOrigin
    auto *points = qobject_cast<QLineSeries *>(g.SetSeriesItem(1));
    QVERIFY(points);
    QCOMPARE(points->pen().style(), Qt::NoPen);
    QVERIFY(!points->pointsVisible());
  }
};

QTEST_MAIN(GraphPicturesTest)
#include "GraphPictures_test.moc"
