// The graph window's type-specific controls, offscreen: over every switch
// of graph type (and the styles that change what a control does), each
// control of the strip shows, and each such menu item is enabled, exactly
// where using it changes the picture.
#include "graphics/ui/frmGraphics.h"

#include "GraphWindowTestSupport.h"

#include "graphics/GraphTypes.h"
#include "graphics/ui/GraphControl.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QSpinBox>
#include <QTest>

#include <functional>

namespace {

// Four named sets of six points (a high, a low, an open and a close for
// the candle types), each point with a data label.
GraphPort::DrawGraphRequest FourSets() {
  GraphPort::DrawGraphRequest r;
  for (int i = 0; i < 6; ++i) {
    r.XArray.push_back(i + 1);
    r.ZMatrix.push_back({9.0 + i % 3, 2.0 + i % 2, 4.0 + (i * 7) % 5, 6.0 - i % 4});
    r.DataLabel.push_back("p" + std::to_string(i + 1));
  }
  r.XCount = 6;
  r.NumDV = 4;
  r.XName = "Site";
  r.ZName = "Count";
  r.GraphType = GraphTypes::Lines;
  r.InLegend = {"High", "Low", "Open", "Close"};
  return r;
}

// The picture once the chart has laid itself out anew and the items of the
// chart before have gone (the window's event loop deletes them at once;
// here they would stay drawn until deleted by hand).
QImage Picture(frmGraphics &dlg) {
  for (int k = 0; k < 3; ++k) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }
  return dlg.Graph1->grab().toImage();
}

// Whether doing, then undoing, a change alters the picture.
bool Changes(frmGraphics &dlg, const std::function<void()> &change, const std::function<void()> &undo) {
  const QImage before = Picture(dlg);
  change();
  const QImage after = Picture(dlg);
  const bool bChanged = after != before;
  if (bChanged && qEnvironmentVariableIsSet("DUMPIMG")) {
    static int n = 0;
    before.save(QString("/tmp/graphics/b%1.png").arg(n));
    after.save(QString("/tmp/graphics/a%1.png").arg(n++));
  }
  undo();
  return bChanged;
}

} // namespace

class GraphTypeControlsTest : public QObject {
  Q_OBJECT
private slots:
  // The bar width stayed on the strip after bars gave way to areas, lines
  // or any other type, and showed for 2-D bars only, not for 3-D bars or
  // Gantt bars whose width it sets; the style list showed for Gantt and
  // surface graphs, whose styles all draw alike, and the thick-line box,
  // the Statistics menu and the other type-bound items for graphs they
  // leave unchanged.
  void eachControlShowsWhereItChangesTheGraph() {
    frmGraphics dlg;
    dlg.resize(600, 460);
    dlg.DrawGraph(FourSets());
    ShowAndSettle(dlg);
    struct Case {
      int type, style;
    };
    std::vector<Case> cases;
    for (int t = 1; t <= GraphTypes::kNumTypes; ++t)
      cases.push_back({t, 0});
    // Sticks alone are drawn thin; horizontal bars have their labels at
    // the left; symbols grow with thick lines.
    cases.insert(cases.end(), {{GraphTypes::Lines, 2}, {GraphTypes::TwoDBar, 1}, {GraphTypes::Lines, 1}});
    for (const Case &c : cases) {
      ChooseType(dlg, c.type, c.style);
      const QString what = QString("type %1 (%2), style %3")
                               .arg(c.type)
                               .arg(QString::fromStdString(GraphTypes::TypeNames()[c.type - 1]).trimmed())
                               .arg(c.style);
      const auto expect = [&](const char *sControl, bool bShown, bool bChanges) {
        QVERIFY2(bShown == bChanges, qPrintable(QString("%1: %2 is %3 but %4 the graph")
                                                     .arg(what, sControl, bShown ? "offered" : "not offered",
                                                          bChanges ? "changes" : "does not change")));
      };
      bool bStyleChanges = false;
      for (int k = 0; k < dlg.cboGraphStyle->count() && !bStyleChanges; ++k)
        if (k != c.style)
          bStyleChanges = Changes(
              dlg, [&] { ChooseType(dlg, c.type, k); }, [&] { ChooseType(dlg, c.type, c.style); });
      expect("the style list", dlg.cboGraphStyle->isVisibleTo(&dlg), bStyleChanges);
      QCOMPARE(dlg.lblGraphStyle->isVisibleTo(&dlg), dlg.cboGraphStyle->isVisibleTo(&dlg));
      expect("the legend box", dlg.chkLegend->isVisibleTo(&dlg),
             Changes(dlg, [&] { dlg.chkLegend->setChecked(false); }, [&] { dlg.chkLegend->setChecked(true); }));
      expect("the thick-line box", dlg.chkThickLine->isVisibleTo(&dlg),
             Changes(dlg, [&] { dlg.chkThickLine->setChecked(false); }, [&] { dlg.chkThickLine->setChecked(true); }));
      expect("the bar width", dlg.udBarWidth->isVisibleTo(&dlg),
             Changes(dlg, [&] { dlg.udBarWidth->setValue(30); }, [&] { dlg.udBarWidth->setValue(80); }));
      QCOMPARE(dlg.lblBarWidth->isVisibleTo(&dlg), dlg.udBarWidth->isVisibleTo(&dlg));
      expect("X axis position", dlg.mnuXPosition->menuAction()->isEnabled(),
             Changes(dlg, [&] { dlg.EditXPos_Click(1); }, [&] { dlg.EditXPos_Click(2); }));
      for (QAction *a : dlg.StatItems)
        QCOMPARE(a->isEnabled(), dlg.StatItems[0]->isEnabled());
      expect("Statistics", dlg.StatItems[0]->isEnabled(),
             Changes(dlg, [&] { dlg.Stat_Click(1); }, [&] { dlg.Stat_Click(0); }));
      const auto labels = [&](bool b) {
        dlg.EditAddDataLabel->setChecked(b);
        dlg.EditAddDataLabel_Click();
      };
      expect("Include data labels", dlg.EditAddDataLabel->isEnabled(),
             Changes(dlg, [&] { labels(false); }, [&] { labels(true); }));
      QCOMPARE(dlg.EditShortenDataLabel->isEnabled(), dlg.EditAddDataLabel->isEnabled());
      if (QTest::currentTestFailed())
        return;
    }
  }

  // Bubbles have no styles: they are drawn as bubbles whatever style the
  // type before had (a scatter's curve without symbols left them out).
  void aTypeWithoutStylesDrawsItsOneForm() {
    frmGraphics dlg;
    dlg.DrawGraph(FourSets());
    ShowAndSettle(dlg);
    ChooseType(dlg, GraphTypes::Lines);
    ChooseType(dlg, GraphTypes::Bubble);
    const QImage bubbles = Picture(dlg);
    ChooseType(dlg, GraphTypes::TwoDScatter, 1); // CurveOnly
    ChooseType(dlg, GraphTypes::Bubble);
    QCOMPARE(dlg.Graph1->GraphStyle(), 0);
    QVERIFY(Picture(dlg) == bubbles);
  }
};

QTEST_MAIN(GraphTypeControlsTest)
#include "GraphTypeControls_test.moc"
