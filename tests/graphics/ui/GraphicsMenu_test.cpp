// The Graphics menu of the main window: the property plots run from the
// menu through the property dialog into the graph window.
#include "graphics/ui/frmGraphics.h"
#include "graphics/ui/GraphControl.h"
#include "graphics/ui/frmPropPlot.h"
#include "shell/ui/frmStart.h"

#include "QtTestSupport.h"
#include "TestSupport.h"
#include "platform/GraphPort.h"
#include "platform/ScriptedUi.h"
#include "seqdata/SeqData.h"

#include <QAction>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QValueAxis>

class GraphicsMenuTest : public QObject {
  Q_OBJECT
private slots:
  void propertyPlotsRunFromTheMenuIntoTheGraphWindow() {
    TestSupport::ScopedSettings settings;
    auto previous = GraphPort::Install(std::make_unique<frmGraphicsPort>());
    Ui::ScopedScriptedUi ui;
    frmStart w("");
    for (const char *m : {"GraphAAProp", "GraphDinucProp", "GraphTetraNucProp"})
      QVERIFY2(w.IsBuilt(m), m);
    w.EnableDataMenus();
    QVERIFY(w.MenuEnabled("GraphDinucProp"));

    tSeq = SeqData{};
    tSeq.sSeq = {"ACGUACGUAA", "AAAAAAAAAA"};
    tSeq.sSeqName = {"first", "second"};
    tSeq.lNumSeq = 2;
    tSeq.lSeqLen = 10;
    tSeq.bAligned = true;
    tSeq.bIsDNA = true;
    tSeq.sSeqType = "NonProtein";

    int nPoints = -1;
    QString yTitle;
    QtTestSupport::WhenShown<frmPropPlot>([&](frmPropPlot &d) {
      d.lstOTU->item(1)->setSelected(true);
      d.cboArima->setEditText("1");
      QtTestSupport::WhenShown<frmGraphics>([&](frmGraphics &g) {
        nPoints = g.Graph1->PointCount();
        yTitle = g.AxisZ()->titleText();
        g.FileExit_Click();
      });
      d.cmdOK->click();
    });
    w.MenuItem("GraphDinucProp")->trigger();
    QTRY_COMPARE(nPoints, 9);
    QCOMPARE(yTitle, QString("Stacking Energy"));
    QVERIFY(ui->messages.empty());

    // Nucleotide data refused by the amino-acid plot, with the buffer shown
    // again.
    w.MenuItem("GraphAAProp")->trigger();
    QCOMPARE(static_cast<int>(ui->messages.size()), 1);
    QVERIFY(ui->messages[0].sPrompt.find("not amino acid sequences") != std::string::npos);
    tSeq = SeqData{};
    GraphPort::Install(std::move(previous));
  }
};

QTEST_MAIN(GraphicsMenuTest)
#include "GraphicsMenu_test.moc"
