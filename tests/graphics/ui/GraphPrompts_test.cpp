// The prompts of the graph window, offscreen: Cancel and Escape in every
// one of them change nothing (the axis-label prompts erased the title,
// the analysis's own "PC1" too), and axis ends whose span passes the
// largest double are refused in words with the axis kept.
#include "GraphWindowTestSupport.h"
#include "QtTestSupport.h"
#include "TestSupport.h"

#include "graphics/GraphTypes.h"
#include "platform/qt/QtUi.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QInputDialog>
#include <QMenu>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

// A scatter of principal components with a label at each point, as the
// PCA of the statistics window draws it.
GraphPort::DrawGraphRequest Components() {
  GraphPort::DrawGraphRequest r;
  r.XArray = {-1.5, 0.5, 2.0, 1.25};
  r.ZMatrix = {{1.0}, {-0.7}, {0.3}, {0.9}};
  r.XCount = 4;
  r.NumDV = 1;
  r.XName = "PC1";
  r.ZName = "PC2";
  r.GraphType = GraphTypes::TwoDScatter;
  r.XAllowNeg = r.ZAllowNeg = true;
  r.DataLabel = {"r1", "r2", "r3", "r4"};
  return r;
}

// What a command could change: the picture's texts, the axes' settings,
// the titles kept, the data labels.
struct Look {
  QStringList texts;
  std::vector<double> ends;
  std::vector<QString> strings;
  std::vector<int> flags;
  bool operator==(const Look &o) const {
    return texts == o.texts && ends == o.ends && strings == o.strings && flags == o.flags;
  }
};

Look LookOf(frmGraphics &dlg) {
  GraphControl &g = *dlg.Graph1;
  Look l;
  l.texts = SvgTexts(g.SvgBytes());
  const GraphControl &c = g;
  for (const GraphControl::Axis *a : {&c.XAxis(), &c.YAxis()}) {
    l.ends.insert(l.ends.end(), {a->Min, a->Max});
    l.strings.insert(l.strings.end(), {a->Title, a->Format});
    l.flags.insert(l.flags.end(), {a->LimitMode, a->Ticks, a->bFormatGiven ? 1 : 0});
  }
  double lo = 0, hi = 0;
  bool bLog = false;
  for (int k = 0; k < 2; ++k)
    if (g.AxisEnds(k, lo, hi, bLog))
      l.ends.insert(l.ends.end(), {lo, hi});
  for (int i = 1; i <= g.PointCount(); ++i)
    l.strings.push_back(g.DataLabel(i));
  l.strings.push_back(QString::fromStdString(dlg.State().sXLabel));
  l.strings.push_back(QString::fromStdString(dlg.State().sZLabel));
  l.flags.push_back(g.DataLabelsShown() ? 1 : 0);
  l.flags.push_back(g.GraphType());
  l.flags.push_back(g.Overlay());
  return l;
}

// Presses Escape in every modal dialog that opens (input boxes, file
// dialogs, message boxes) until stopped.
struct EscapeEveryDialog {
  QTimer timer;
  int pressed = 0;
  EscapeEveryDialog() {
    timer.setInterval(5);
    QObject::connect(&timer, &QTimer::timeout, [this] {
      if (QWidget *w = QApplication::activeModalWidget(); w && w->isVisible()) {
        QWidget *target = w->focusWidget() ? w->focusWidget() : w;
        QTest::keyClick(target, Qt::Key_Escape);
        ++pressed;
      }
    });
    timer.start();
  }
};

// The names of the window's menu commands; Print and Exit are left out
// (the one opens the system's print dialog, the other closes the window).
QStringList MenuCommands(frmGraphics &dlg) {
  QStringList out;
  for (QAction *a : dlg.findChildren<QAction *>()) {
    const QString name = a->objectName();
    if (!name.isEmpty() && !a->menu() && name != "FilePrint" && name != "FileExit")
      out << name;
  }
  return out;
}

// Installs the program's own boxes for the lifetime of the object.
struct ProgramBoxes {
  std::unique_ptr<Ui::Port> previous = Ui::Install(std::make_unique<Ui::QtUi>());
  ~ProgramBoxes() { Ui::Install(std::move(previous)); }
};

} // namespace

class GraphPromptsTest : public QObject {
  Q_OBJECT
private slots:
  // Every command of the Graph, File, Edit, Statistics and Help menus that
  // asks something: answered with Cancel (the scripted answer of every
  // prompt left unanswered), then with Escape in the window's own boxes,
  // the graph, its axes, titles and labels stay as they were, and nothing
  // is said. The commands that ask nothing are passed over.
  void cancelAndEscapeInEveryPromptChangeNothing() {
    TestSupport::ScratchDir dir;
    KeepFolder keep;
    QStringList names;
    {
      frmGraphics dlg;
      dlg.DrawGraph(Components());
      names = MenuCommands(dlg);
    }
    QStringList asking;
    // Each command on a window of its own, as the analysis opened it.
    for (const QString &name : names) {
      frmGraphics dlg;
      dlg.DrawGraph(Components());
      ShowAndSettle(dlg);
      QCOMPARE(dlg.AxisX()->titleText(), QString("PC1"));
      auto *a = dlg.findChild<QAction *>(name);
      if (!a->isEnabled() || !a->isVisible())
        continue;
      const Look before = LookOf(dlg);
      Ui::ScopedScriptedUi ui;
      a->trigger();
      if (ui->inputPrompts.empty() && ui->fileRequests.empty() && ui->folderTitles.empty())
        continue; // asks nothing
      asking << name;
      QVERIFY2(LookOf(dlg) == before, qPrintable(name + " changed the graph on Cancel"));
      for (const auto &m : ui->messages)
        QVERIFY2(false, qPrintable(name + " said: " + QString::fromStdString(m.sPrompt)));
    }
    // The prompts of the axes, titles, decimals, data labels and saving.
    for (const char *want : {"EditMinX", "EditMaxX", "EditMinZ", "EditMaxZ", "EditNumDigitX", "EditNumDigitZ",
                             "EditXLabel", "EditZLabel", "EditShortenDataLabel", "FileSaveMetafile", "FileSavePdf",
                             "FileSaveBitMap"})
      QVERIFY2(asking.contains(want), qPrintable(QString(want) + " not among " + asking.join(' ')));

    // Escape, in the boxes the program shows.
    ProgramBoxes boxes;
    for (const QString &name : asking) {
      frmGraphics dlg;
      dlg.DrawGraph(Components());
      ShowAndSettle(dlg);
      const Look before = LookOf(dlg);
      EscapeEveryDialog escape;
      dlg.findChild<QAction *>(name)->trigger();
      escape.timer.stop();
      QVERIFY2(escape.pressed >= 1, qPrintable(name + " showed no box"));
      QVERIFY2(LookOf(dlg) == before, qPrintable(name + " changed the graph on Escape"));
      QCOMPARE(dlg.AxisX()->titleText(), QString("PC1"));
      QCOMPARE(dlg.AxisZ()->titleText(), QString("PC2"));
    }
  }

  // A title prompt offers the title on show: OK without a change keeps it,
  // a new one replaces it, and an empty one typed clears it.
  void titlePromptsOfferTheTitleOnShow() {
    frmGraphics dlg;
    dlg.DrawGraph(Components());
    ShowAndSettle(dlg);
    ProgramBoxes boxes;
    const struct {
      bool bX;
      const char *typed; // nullptr: OK as offered
      const char *offered, *want;
    } cases[] = {{true, nullptr, "PC1", "PC1"},
                 {true, "PC1 (41 %)", "PC1", "PC1 (41 %)"},
                 {false, nullptr, "PC2", "PC2"},
                 {false, "", "PC2", ""}};
    for (const auto &c : cases) {
      QString offered;
      QtTestSupport::WhenShown<QInputDialog>([&](QInputDialog &box) {
        offered = box.textValue();
        if (c.typed)
          box.setTextValue(c.typed);
        box.accept();
      });
      c.bX ? dlg.EditXLabel_Click() : dlg.EditZLabel_Click();
      QCOMPARE(offered, QString(c.offered));
      QCOMPARE((c.bX ? dlg.AxisX() : dlg.AxisZ())->titleText(), QString(c.want));
      QCOMPARE(c.bX ? dlg.State().sXLabel : dlg.State().sZLabel, std::string(c.want));
    }
  }

  // Ends whose span passes the largest double (-1E+308 to 1E+308) are
  // refused in words and the axis stays as it was (they were taken and
  // every point drawn at the edge), as are ends no double holds; an axis
  // whose span a double holds is drawn, its points where their values put
  // them.
  void axisRangesPastTheLargestDoubleAreRefused() {
    frmGraphics dlg;
    dlg.DrawGraph(Components());
    ShowAndSettle(dlg);
    const QString sMax = "1.79769313486232E+308";
    const struct {
      bool bX, bMin;
      const char *answer;
      QString message; // empty: taken
    } steps[] = {
        {true, true, "-1e308", ""},
        {true, false, "1e308",
         "The graph cannot draw an axis longer than the largest number (" + sMax +
             "): the X-axis from -1E+308 to 1E+308 spans more; the axis is left as it was."},
        {true, false, "8e307",
         "The graph cannot draw an axis longer than the largest number (" + sMax +
             "): the X-axis from -1E+308 to 8E+307 spans more; the axis is left as it was."},
        {true, false, "7e307", ""},
        {false, true, "-8e307", ""},
        {false, false, "1e999",
         "The maximum value for Y-axis must be a number the graph can draw (between -" + sMax + " and " + sMax +
             "); the axis is left as it was."},
        {false, false, "inf",
         "The maximum value for Y-axis must be a number the graph can draw (between -" + sMax + " and " + sMax +
             "); the axis is left as it was."},
        {false, false, "1.1e308",
         "The graph cannot draw an axis longer than the largest number (" + sMax +
             "): the Y-axis from -8E+307 to 1.1E+308 spans more; the axis is left as it was."},
        {false, false, "8e307", ""},
    };
    for (const auto &s : steps) {
      GraphControl::Axis &a = s.bX ? dlg.Graph1->XAxis() : dlg.Graph1->YAxis();
      const double min = a.Min, max = a.Max;
      const int mode = a.LimitMode;
      const std::vector<Ui::ScriptedUi::Message> said = TypeAxisEnd(dlg, s.bX, s.bMin, s.answer);
      if (s.message.isEmpty()) {
        QVERIFY2(said.empty(), s.answer);
        QCOMPARE(s.bMin ? a.Min : a.Max, std::stod(s.answer));
        QCOMPARE(a.LimitMode, 2);
      } else {
        QCOMPARE(static_cast<int>(said.size()), 1);
        QCOMPARE(QString::fromStdString(said[0].sPrompt), s.message);
        QCOMPARE(a.Min, min);
        QCOMPARE(a.Max, max);
        QCOMPARE(a.LimitMode, mode);
      }
    }
    // X from -1E+308 to 7E+307 and Y from -8E+307 to 8E+307: the points,
    // all near 0, stand together where 0 lies, not at an edge.
    dlg.Graph1->SetDrawAction(2);
    QCoreApplication::processEvents();
    const QRectF plot = dlg.Graph1->chart()->plotArea();
    const double xZero = plot.left() + plot.width() * (1e308 / 1.7e308), yZero = plot.center().y();
    for (int i = 1; i <= 4; ++i) {
      const QPointF at = dlg.Graph1->PointPosition(1, i);
      QVERIFY2(std::fabs(at.x() - xZero) < 2 && std::fabs(at.y() - yZero) < 2,
               qPrintable(QString("point %1 at %2, %3, not %4, %5 (plot %6 %7 %8 %9)")
                              .arg(i)
                              .arg(at.x())
                              .arg(at.y())
                              .arg(xZero)
                              .arg(yZero)
                              .arg(plot.left())
                              .arg(plot.top())
                              .arg(plot.width())
                              .arg(plot.height())));
    }
    QVERIFY(!dlg.Graph1->DataLabelItems().empty());
  }
};

QTEST_MAIN(GraphPromptsTest)
#include "GraphPrompts_test.moc"
