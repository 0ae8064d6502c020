// The minimal graph window: one labelled scatter, axis titles, negative
// ranges only where allowed. Run offscreen.
#include "graphics/ui/frmGraphics.h"

#include <QGraphicsSimpleTextItem>
#include <QScatterSeries>
#include <QTest>
#include <QTimer>
#include <QValueAxis>

class frmGraphicsTest : public QObject {
  Q_OBJECT
private slots:
  void drawsLabelledPoints() {
    frmGraphics dlg;
    GraphPort::Graph2To3Request req;
    req.XArray = {-1.5, 0.5, 2.0};
    req.ZArray = {1.0, -0.7, 0.3};
    req.XCount = 3;
    req.XName = "CA1";
    req.ZName = "CA2";
    req.GraphType = 9;
    req.XAllowNeg = req.ZAllowNeg = true;
    req.DataLabel = {"r1", "r2", "r3"};
    dlg.Graph2To3(req);
    QCOMPARE(dlg.Series()->count(), 3);
    QCOMPARE(dlg.AxisX()->titleText(), QString("CA1"));
    QCOMPARE(dlg.AxisZ()->titleText(), QString("CA2"));
    QVERIFY(dlg.AxisX()->min() <= -1.5);
    QVERIFY(dlg.AxisZ()->min() <= -0.7);
    QCOMPARE(static_cast<int>(dlg.Labels().size()), 3);
    QCOMPARE(dlg.Labels()[1]->text(), QString("r2"));
  }

  void negativeRangeOnlyWhenAllowed() {
    frmGraphics dlg;
    GraphPort::Graph2To3Request req;
    req.XArray = {-1, 2};
    req.ZArray = {-3, 4};
    req.XCount = 2;
    dlg.Graph2To3(req);
    QCOMPARE(dlg.AxisX()->min(), 0.0);
    QCOMPARE(dlg.AxisZ()->min(), 0.0);
  }

  void portShowsModalWindowAndReturnsWhenClosed() {
    frmGraphicsPort port;
    bool bSeen = false;
    QTimer::singleShot(0, [&] {
      for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *dlg = qobject_cast<frmGraphics *>(w); dlg && dlg->isVisible()) {
          bSeen = dlg->isModal();
          dlg->accept();
        }
    });
    GraphPort::Graph2To3Request req;
    req.XArray = {1};
    req.ZArray = {1};
    req.XCount = 1;
    port.Graph2To3(req);
    QVERIFY(bSeen);
    QVERIFY(port.ScreenWidthTwips() > 0);
  }
};

QTEST_MAIN(frmGraphicsTest)
#include "frmGraphics_test.moc"
