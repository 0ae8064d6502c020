// The chart window offscreen: its menus drive the chart it shows.
#include "graphics/ui/frmChart.h"

#include "platform/ScriptedUi.h"

#include <QAction>
#include <QApplication>
#include <QBarSeries>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QLegend>
#include <QLogValueAxis>
#include <QMimeData>
#include <QPieSeries>
#include <QScrollBar>
#include <QTest>
#include <QValueAxis>

class frmChartTest : public QObject {
  Q_OBJECT
private slots:
  void menusChangeTheChart() {
    Ui::ScopedScriptedUi ui;
    frmChart w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.windowTitle(), QStringLiteral("Chart Tool"));
    QVERIFY(qobject_cast<QBarSeries *>(w.MSChart1->chart()->series().value(0)));

    w.Item("Cht2DPie")->trigger();
    QVERIFY(qobject_cast<QPieSeries *>(w.MSChart1->chart()->series().value(0)));
    w.Item("Cht2DLine")->trigger();
    QCOMPARE(w.Settings().iChartType, 3);

    w.Item("ChtToggleLogY")->trigger();
    QVERIFY(!w.MSChart1->chart()->axes(Qt::Vertical, nullptr).isEmpty());
    QVERIFY(qobject_cast<QLogValueAxis *>(w.MSChart1->chart()->axes(Qt::Vertical).value(0)));

    ui->QueueInput(std::string("5"));
    w.Item("ChartEditYTicks")->trigger();
    QCOMPARE(ui->inputPrompts.back(), std::string("Enter the number of ticks for Y-axis"));
    QCOMPARE(w.Settings().y.iDivisions, 4);
    ui->QueueInput(std::string("Length"));
    w.Item("EditXLabel")->trigger();
    QCOMPARE(w.MSChart1->chart()->axes(Qt::Horizontal).value(0)->titleText(), QStringLiteral("Length"));

    w.Item("LegendShow")->trigger();
    QVERIFY(w.MSChart1->chart()->legend()->isVisible());
    w.Item("LegendHide")->trigger();
    QVERIFY(!w.MSChart1->chart()->legend()->isVisible());
  }

  // Ends the chart cannot draw are refused in words and the axis stays as
  // it was (a span past the largest double put every bar at the edge);
  // Cancel and text change nothing.
  void axisEndsTheChartCannotDrawAreRefused() {
    Ui::ScopedScriptedUi ui;
    frmChart w;
    const struct {
      const char *item, *answer; // nullptr: cancelled
      double min, max;           // the Y axis afterwards
      bool bSaid;
    } steps[] = {{"EditMaxZ", "1e308", 0, 1e308, false},
                 {"EditMinZ", "-1e308", 0, 1e308, true},
                 {"EditMinZ", "1e308", 0, 1e308, true},
                 {"EditMaxZ", "inf", 0, 1e308, true},
                 {"EditMinZ", nullptr, 0, 1e308, false},
                 {"EditMinZ", "abc", 0, 1e308, false},
                 {"EditMinZ", "-7e307", -7e307, 1e308, false}};
    for (const auto &s : steps) {
      ui->messages.clear();
      ui->QueueInput(s.answer ? std::optional<std::string>(s.answer) : std::nullopt);
      w.Item(s.item)->trigger();
      QCOMPARE(w.Settings().y.dMin, s.min);
      QCOMPARE(w.Settings().y.dMax, s.max);
      QCOMPARE(ui->messages.size(), s.bSaid ? std::size_t{1} : std::size_t{0});
    }
  }

  void copyPutsPictureAndDataOnTheClipboard() {
    Ui::ScopedScriptedUi ui;
    frmChart w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.Item("ChartCopy")->trigger();
    const QMimeData *m = QApplication::clipboard()->mimeData();
    QVERIFY(m && m->hasImage());
    QVERIFY(m->text().startsWith(QStringLiteral("\tC1\tC2")));
    QCOMPARE(ui->messages.size(), size_t(1));
  }

  void zoomingWidensTheChartAndItsScrollRange() {
    Ui::ScopedScriptedUi ui;
    frmChart w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const int before = w.MSChart1->width();
    w.Item("ChtZoomH")->trigger();
    QVERIFY(w.MSChart1->width() > before);
    QVERIFY(w.HScroll1->maximum() > 0);
    w.HScroll1->setValue(w.HScroll1->maximum());
    QCOMPARE(w.MSChart1->x(), -w.HScroll1->maximum());
  }
};

QTEST_MAIN(frmChartTest)
#include "frmChart_test.moc"
