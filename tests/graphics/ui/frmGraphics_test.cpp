// The graph window, offscreen: graphs drawn to an image and checked for
// their points, axes and labels; SVG read back; the menu commands with
// scripted answers; the port's modal and modeless windows.
#include "graphics/ui/frmGraphics.h"

#include "GraphWindowTestSupport.h"
#include "QtTestSupport.h"
#include "TestSupport.h"

#include "graphics/GraphTypes.h"
#include "graphics/GraphWindow.h"
#include "graphics/ui/GraphControl.h"
#include "platform/ScriptedUi.h"

#include <QAbstractSeries>
#include <QAction>
#include <QAbstractBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QFontMetricsF>
#include <QGraphicsSimpleTextItem>
#include <QImage>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QPrinter>
#include <QScatterSeries>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QValueAxis>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace {

GraphPort::DrawGraphRequest Scatter() {
  GraphPort::DrawGraphRequest r;
  r.XArray = {1, 2, 3, 4, 5};
  r.ZMatrix = {{2}, {8}, {5}, {1}, {9}};
  r.XCount = 5;
  r.NumDV = 1;
  r.XName = "Site";
  r.ZName = "Count";
  r.GraphType = 9;
  return r;
}

GraphPort::DrawGraphRequest TwoLines() {
  GraphPort::DrawGraphRequest r;
  for (int i = 0; i < 20; ++i) {
    r.XArray.push_back(i + 1);
    r.ZMatrix.push_back({0.1 * i, 2.0 - 0.05 * i});
  }
  r.XCount = 20;
  r.NumDV = 2;
  r.XName = "Window";
  r.ZName = "GC";
  r.GraphType = 6;
  r.InLegend = {"Human", "Mouse"};
  return r;
}

// The texts of an SVG document with the middle of each, in the picture's
// pixels (the text's place within its group, moved by the group's own
// translation, and half its width and height in the given type).
struct PlacedText {
  QString text;
  QPointF mid;
};
std::vector<PlacedText> SvgPlacedTexts(const QByteArray &svg, const QFont &font) {
  std::vector<PlacedText> out;
  const QFontMetricsF fm(font);
  QPointF shift;
  QXmlStreamReader xml(svg);
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement)
      continue;
    if (xml.name() == QLatin1String("g")) {
      // transform="matrix(1,0,0,1,tx,ty)"
      const QString t = xml.attributes().value("transform").toString();
      const QStringList m = t.section('(', 1).section(')', 0, 0).split(',');
      shift = m.size() == 6 ? QPointF(m[4].toDouble(), m[5].toDouble()) : QPointF();
    } else if (xml.name() == QLatin1String("text")) {
      const QPointF at(xml.attributes().value("x").toDouble(), xml.attributes().value("y").toDouble());
      const QString text = xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
      out.push_back({text, shift + at + QPointF(fm.horizontalAdvance(text) / 2, -fm.ascent() / 2)});
    }
  }
  return out;
}

} // namespace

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

  void pointsAreDrawnWhereTheirValuesPutThem() {
    Ui::ScopedScriptedUi ui;
    frmGraphics dlg;
    dlg.DrawGraph(Scatter());
    ShowAndSettle(dlg);
    QVERIFY(ui->messages.empty()); // no notice before the graph
    GraphControl &g = *dlg.Graph1;
    // The axes the window worked out: whole numbers 1..5 give 0..6 in steps
    // of 1 (room past the last point), values 1..9 give 0..10 in steps of 2
    // (no room below 0 asked for).
    QCOMPARE(dlg.AxisX()->min(), 0.0);
    QCOMPARE(dlg.AxisX()->max(), 6.0);
    QCOMPARE(dlg.AxisZ()->min(), 0.0);
    QCOMPARE(dlg.AxisZ()->max(), 10.0);
    QCOMPARE(dlg.AxisX()->titleText(), QString("Site"));
    QCOMPARE(dlg.AxisZ()->titleText(), QString("Count"));
    const QImage img = g.RenderImage();
    const QRectF area = g.chart()->plotArea();
    const QColor blue = GraphControl::Colour(1);
    for (int i = 1; i <= 5; ++i) {
      const QPoint at = PixelOf(g, 1, i);
      // x 1..5 on 0..6 and values on 0..10: the point's place in the plot.
      const double fx = g.XValue(i) / 6.0, fy = g.Data(1, i) / 10.0;
      QVERIFY(std::abs(at.x() - (area.left() + fx * area.width())) < 2);
      QVERIFY(std::abs(at.y() - (area.bottom() - fy * area.height())) < 2);
      // No point sits on the frame (the last one once did, its centre under
      // the frame's line).
      QVERIFY2(IsColour(img.pixel(at), blue), qPrintable(QString("point %1").arg(i)));
    }
    // Between the points the plot is empty.
    const QPoint gap = (PixelOf(g, 1, 2) + PixelOf(g, 1, 4)) / 2;
    QVERIFY(IsColour(img.pixel(gap), Qt::white));
  }

  void exportedSvgHoldsTitlesTicksAndLegend() {
    Ui::ScopedScriptedUi ui;
    TestSupport::ScratchDir dir;
    KeepFolder keep;
    frmGraphics dlg;
    dlg.DrawGraph(TwoLines());
    ShowAndSettle(dlg);
    QVERIFY(dlg.chkLegend->isChecked());
    ui->QueueFile(dir / "graph");
    dlg.FileSaveMetafile_Click();
    QFile f(QString::fromStdString(dir / "graph.svg"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray svg = f.readAll();
    QXmlStreamReader check(svg);
    while (!check.atEnd())
      check.readNext();
    QVERIFY2(!check.hasError(), qPrintable(check.errorString()));
    const QStringList texts = SvgTexts(svg);
    for (const char *want : {"Window", "GC", "Human", "Mouse"})
      QVERIFY2(texts.contains(want), want);
    // Fractional values 0 .. 2: the tick labels carry decimals.
    QVERIFY(std::any_of(texts.begin(), texts.end(), [](const QString &t) { return t.contains('.'); }));
    QVERIFY(svg.contains("<path") || svg.contains("<polyline"));
    QVERIFY(ui->messages.empty());
  }

  void picturesSaveAsPdfAndBitmapAndPrint() {
    Ui::ScopedScriptedUi ui;
    TestSupport::ScratchDir dir;
    KeepFolder keep;
    frmGraphics dlg;
    dlg.DrawGraph(Scatter());
    ShowAndSettle(dlg);
    ui->QueueFile(dir / "g.pdf");
    dlg.FileSavePdf_Click();
    QCOMPARE(TestSupport::ReadAll(dir / "g.pdf").substr(0, 5), std::string("%PDF-"));
    ui->QueueFile(dir / "g.bmp");
    dlg.FileSaveBitMap_Click();
    const QImage bmp(QString::fromStdString(dir / "g.bmp"));
    QCOMPARE(bmp.size(), dlg.Graph1->size());
    QCOMPARE(dlg.Graph1->DrawAction(), 2); // the screen is drawn as before
    ui->QueueFile(dir / "g");
    dlg.FileSaveBitMap_Click();
    QVERIFY(!QImage(QString::fromStdString(dir / "g.png")).isNull());
    // A cancelled dialog saves nothing and says nothing.
    dlg.FileSaveBitMap_Click();
    QVERIFY(ui->messages.empty());

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(dir / "printed.pdf"));
    dlg.Graph1->SetPrinter(&printer);
    dlg.FilePrint_Click();
    QCOMPARE(TestSupport::ReadAll(dir / "printed.pdf").substr(0, 5), std::string("%PDF-"));
  }

  // Each save writes the format of its command, whatever follows the last
  // dot of the name typed: a name that does not end in one of the format's
  // extensions gets it ("fig.3" -> "fig.3.svg"); nothing is written under
  // the name as typed.
  void picturesTakeTheChosenFormatWhateverTheNameEndsIn() {
    Ui::ScopedScriptedUi ui;
    TestSupport::ScratchDir dir;
    KeepFolder keep;
    frmGraphics dlg;
    dlg.DrawGraph(Scatter());
    ShowAndSettle(dlg);
    const struct {
      void (frmGraphics::*save)();
      const char *sTyped, *sWritten, *sMagic;
    } cases[] = {{&frmGraphics::FileSaveMetafile_Click, "fig.3", "fig.3.svg", "<svg"},
                 {&frmGraphics::FileSavePdf_Click, "Homo.sapiens", "Homo.sapiens.pdf", "%PDF-"},
                 {&frmGraphics::FileSaveMetafile_Click, "dot_svg.v2", "dot_svg.v2.svg", "<svg"},
                 {&frmGraphics::FileSaveBitMap_Click, "g.v2", "g.v2.png", "\x89PNG"},
                 {&frmGraphics::FileSaveBitMap_Click, "g.BMP", "g.BMP", "BM"},
                 {&frmGraphics::FileSavePdf_Click, "g.PDF", "g.PDF", "%PDF-"}};
    for (const auto &c : cases) {
      ui->QueueFile(dir / c.sTyped);
      (dlg.*c.save)();
      const std::string bytes = TestSupport::ReadAll(dir / c.sWritten);
      const std::string sMagic = c.sMagic;
      QVERIFY2(sMagic == "<svg" ? bytes.find(sMagic) != std::string::npos : bytes.rfind(sMagic, 0) == 0, c.sWritten);
      if (std::string(c.sTyped) != c.sWritten)
        QVERIFY2(!std::filesystem::exists(dir / c.sTyped), c.sTyped);
    }
    QVERIFY(ui->messages.empty());
  }

  // A picture saved where it cannot be written (a folder in place of the
  // file), by each of the saves: the message names the file and why, says
  // nothing was written and offers Retry (which tries again) or Cancel; no
  // "System file error number 75" box, nothing left behind, the folder as
  // it was, and the screen drawn as before.
  void picturesThatCannotBeWrittenAreToldAndLeaveNothing() {
    TestSupport::ScratchDir dir;
    KeepFolder keep;
    frmGraphics dlg;
    dlg.DrawGraph(Scatter());
    ShowAndSettle(dlg);
    const struct {
      void (frmGraphics::*save)();
      const char *sName;
    } cases[] = {{&frmGraphics::FileSaveBitMap_Click, "taken.png"},
                 {&frmGraphics::FileSaveBitMap_Click, "taken.bmp"},
                 {&frmGraphics::FileSaveMetafile_Click, "taken.svg"},
                 {&frmGraphics::FileSavePdf_Click, "taken.pdf"}};
    for (const auto &c : cases) {
      const std::string sPath = dir / c.sName;
      std::filesystem::create_directories(sPath);
      Ui::ScopedScriptedUi ui;
      ui->QueueFile(sPath);
      ui->QueueAnswer(Ui::vbRetry);
      ui->QueueAnswer(Ui::vbCancel);
      (dlg.*c.save)();
      QCOMPARE(static_cast<int>(ui->messages.size()), 2); // the failure, again after Retry
      for (const auto &m : ui->messages) {
        const QString said = QString::fromStdString(m.sPrompt);
        QVERIFY2(said.startsWith(QString::fromStdString("The file " + sPath + " could not be saved: ")),
                 qPrintable(said));
        QVERIFY2(said.endsWith(QString::fromStdString("\r\n\r\nNothing was written to " + sPath +
                                                      ".\r\n\r\nChoose Retry to try again, or Cancel.")),
                 qPrintable(said));
        QVERIFY2(!said.contains("error number"), qPrintable(said));
        QCOMPARE(Ui::ButtonSet(m.iFlags), Ui::vbRetryCancel);
        QCOMPARE(m.sTitle, std::string("File not written"));
      }
      QVERIFY(std::filesystem::is_directory(sPath));
      QVERIFY(std::filesystem::is_empty(sPath));
      QCOMPARE(dlg.Graph1->DrawAction(), 2);
    }
    QCOMPARE(TestSupport::FolderEntries(dir.str()),
             (std::vector<std::string>{"taken.bmp", "taken.pdf", "taken.png", "taken.svg"}));
  }

  void copiesPicturesAndDataToTheClipboard() {
    Ui::ScopedScriptedUi ui;
    frmGraphics dlg;
    dlg.DrawGraph(TwoLines());
    ShowAndSettle(dlg);
    dlg.EditCopyWMF_Click();
    const QMimeData *m = QApplication::clipboard()->mimeData();
    QVERIFY(m->hasImage());
    QVERIFY(m->hasFormat("image/svg+xml"));
    QVERIFY(SvgTexts(m->data("image/svg+xml")).contains("Window"));
    dlg.EditCopyBMP_Click();
    m = QApplication::clipboard()->mimeData();
    QVERIFY(m->hasImage());
    QVERIFY(!m->hasFormat("image/svg+xml"));
    QCOMPARE(dlg.Graph1->DrawAction(), 2);

    dlg.EditCopyExcel_Click();
    const std::string text = QApplication::clipboard()->text().toStdString();
    QCOMPARE(text, GraphWindow::FormatGraphData(dlg.State().ZData, 20, 2, dlg.State().XData, 7, "Window",
                                                {"Human", "Mouse"}, 20));
    QVERIFY(text.rfind("Window\tHuman\tMouse\n1.0000000\t0.0000000\t2.0000000\n", 0) == 0);
  }

  void clickedPointIsCopiedAndShown() {
    Ui::ScopedScriptedUi ui;
    frmGraphics dlg;
    dlg.DrawGraph(TwoLines());
    ShowAndSettle(dlg);
    QTest::mouseClick(dlg.Graph1->viewport(), Qt::LeftButton, {}, PixelOf(*dlg.Graph1, 2, 3));
    QCOMPARE(static_cast<int>(ui->messages.size()), 1);
    QCOMPARE(ui->messages[0].sPrompt, std::string("Mouse\r\n(3, 1.90000)"));
    QCOMPARE(ui->messages[0].sTitle, std::string("ORVAK"));
    QCOMPARE(QApplication::clipboard()->text(), QString("Mouse\r\n(3, 1.90000)"));
    // A click far from every point shows nothing.
    QTest::mouseClick(dlg.Graph1->viewport(), Qt::LeftButton, {}, QPoint(3, 3));
    QCOMPARE(static_cast<int>(ui->messages.size()), 1);
  }

  void axisLimitPromptsReadNumbersAlike() {
    frmGraphics dlg;
    dlg.DrawGraph(Scatter());
    const struct {
      const char *answer;
      bool bX, bMin;
      double want; // NaN: nothing changes
    } cases[] = {{"-3.5", true, true, -3.5},  {" 12 ", false, false, 12}, {"1,5", true, false, NAN},
                 {"1,5", false, true, NAN},   {"12abc", true, true, NAN}, {"", false, false, NAN},
                 {nullptr, true, false, NAN}, {"1e2", false, false, 100}};
    for (const auto &c : cases) {
      Ui::ScopedScriptedUi ui;
      ui->QueueInput(c.answer ? std::optional<std::string>(c.answer) : std::nullopt);
      GraphControl::Axis &a = c.bX ? dlg.Graph1->XAxis() : dlg.Graph1->YAxis();
      a.LimitMode = 0;
      const double before = c.bMin ? a.Min : a.Max;
      if (c.bX)
        c.bMin ? dlg.EditMinX_Click() : dlg.EditMaxX_Click();
      else
        c.bMin ? dlg.EditMinZ_Click() : dlg.EditMaxZ_Click();
      const std::string want = std::string("Enter the ") + (c.bMin ? "minimum" : "maximum") + " value for " +
                               (c.bX ? "X" : "Y") + "-axis: ";
      QCOMPARE(ui->inputPrompts.at(0), want);
      const double now = c.bMin ? a.Min : a.Max;
      if (std::isnan(c.want)) {
        QCOMPARE(now, before);
        QCOMPARE(a.LimitMode, 0);
      } else {
        QCOMPARE(now, c.want);
        QCOMPARE(a.LimitMode, 2);
        QValueAxis *drawn = c.bX ? dlg.AxisX() : dlg.AxisZ();
        QCOMPARE(c.bMin ? drawn->min() : drawn->max(), c.want);
      }
      // A typed answer that is no number is refused in words; Cancel and
      // an empty answer say nothing.
      const bool bRefused = std::isnan(c.want) && c.answer && *c.answer;
      QCOMPARE(static_cast<int>(ui->messages.size()), bRefused ? 1 : 0);
      if (bRefused)
        QCOMPARE(ui->messages[0].sPrompt, "\"" + std::string(c.answer) + "\" is not a number; the graph is left as it was.");
    }
  }

  void labelDecimalsTitlesAndAxisPosition() {
    frmGraphics dlg;
    dlg.DrawGraph(Scatter());
    {
      Ui::ScopedScriptedUi ui;
      ui->QueueInput("0");
      ui->QueueInput("-1");
      ui->QueueInput(std::string("3"));
      dlg.EditNumDigitX_Click();
      QCOMPARE(dlg.Graph1->XAxis().Format, QString("0."));
      dlg.EditNumDigitX_Click(); // negative: no change, refused in words
      QCOMPARE(dlg.Graph1->XAxis().Format, QString("0."));
      dlg.EditNumDigitZ_Click();
      QCOMPARE(dlg.Graph1->YAxis().Format, QString("0.000"));
      const QStringList shown = AxisLabels(dlg.AxisZ());
      QVERIFY(shown.size() >= 2);
      for (const QString &l : shown)
        QVERIFY2(l.section('.', 1).size() == 3, qPrintable(l));
      QCOMPARE(static_cast<int>(ui->messages.size()), 1);
      QCOMPARE(ui->messages[0].sPrompt,
               std::string("The number of digits after the decimal is 0 or more; the axis is left as it was."));
    }
    {
      // An answer that is no number, Cancel (and Escape) and a negative
      // number change nothing, on either axis ("abc" and Cancel went to
      // the error dialog as a type mismatch); a typed answer that is no
      // number or a negative one is refused in words. A number past the
      // 16-bit range gives as many decimals as a double holds (it went
      // there as an overflow).
      const struct {
        std::optional<std::string> answer;
        const char *want;
        bool bSaid;
      } cases[] = {{"abc", nullptr, true},  {std::nullopt, nullptr, false}, {"", nullptr, false},
                   {" ", nullptr, false},   {"2x", nullptr, true},          {"-1", nullptr, true},
                   {"-40000", nullptr, true}, {"40000", "0.000000000000000", false},
                   {"1e300", "0.000000000000000", false}};
      for (const bool bX : {true, false})
        for (const auto &c : cases) {
          GraphControl::Axis &a = bX ? dlg.Graph1->XAxis() : dlg.Graph1->YAxis();
          a.Format = bX ? "0." : "0.000";
          const QString before = a.Format;
          Ui::ScopedScriptedUi ui;
          ui->QueueInput(c.answer);
          bX ? dlg.EditNumDigitX_Click() : dlg.EditNumDigitZ_Click();
          const QString what = QString("%1: %2").arg(bX ? "X" : "Y", QString::fromStdString(c.answer.value_or("(Cancel)")));
          QVERIFY2(ui->messages.size() == (c.bSaid ? 1u : 0u), qPrintable(what));
          QCOMPARE((bX ? dlg.Graph1->XAxis() : dlg.Graph1->YAxis()).Format, c.want ? QString(c.want) : before);
        }
      dlg.Graph1->YAxis().Format = "0.000";
    }
    Ui::ScopedScriptedUi ui;
    ui->QueueInput("Position (nt)");
    dlg.EditXLabel_Click();
    QCOMPARE(dlg.AxisX()->titleText(), QString("Position (nt)"));
    QCOMPARE(dlg.State().sXLabel, std::string("Position (nt)"));
    dlg.EditZLabel_Click(); // cancelled: the title stays
    QCOMPARE(dlg.AxisZ()->titleText(), QString("Count"));
    QCOMPARE(dlg.State().sZLabel, std::string());
    dlg.EditXPos_Click(1);
    QCOMPARE(dlg.AxisX()->alignment(), Qt::AlignTop);
    QVERIFY(!dlg.EditNumTickX->isEnabled());
  }

  void graphTypeListDrivesBarWidthAndStyles() {
    frmGraphics dlg;
    dlg.DrawGraph(TwoLines());
    dlg.show();
    QCOMPARE(dlg.cboGraphStyle->count(), 8);
    QCOMPARE(dlg.cboGraphStyle->itemText(0), QString("LinesOnly"));
    QVERIFY(!dlg.udBarWidth->isVisible());
    dlg.cboGraphType->setCurrentIndex(2); // TwoDBar
    dlg.cboGraphType_Click();
    QVERIFY(dlg.udBarWidth->isVisible());
    QVERIFY(dlg.lblBarWidth->isVisible());
    QCOMPARE(dlg.cboGraphStyle->itemText(1), QString("Horizontal"));
    QVERIFY(qobject_cast<QCategoryAxis *>(dlg.Graph1->HorizontalAxisItem()));
    dlg.udBarWidth->setValue(100);
    QCOMPARE(dlg.Graph1->BarGap(), 0);
    dlg.cboGraphType->setCurrentIndex(7); // TwoDArea: no bars, no bar width
    dlg.cboGraphType_Click();
    QVERIFY(!dlg.udBarWidth->isVisible());
    QVERIFY(dlg.Graph1->YAxis().LimitMode != 2); // the axis is left to the values
    dlg.cboGraphType->setCurrentIndex(5); // Lines
    dlg.cboGraphType_Click();
    QVERIFY(!dlg.udBarWidth->isVisible());
    // Types without styles leave the list empty and still draw.
    dlg.cboGraphType->setCurrentIndex(11); // Bubble
    dlg.cboGraphType_Click();
    QCOMPARE(dlg.cboGraphStyle->count(), 0);
    QVERIFY(dlg.Graph1->SetSeriesItem(1));
    // Every type draws without failing, in its own form or its 2-D one.
    for (int t = 0; t < 22; ++t) {
      dlg.cboGraphType->setCurrentIndex(t);
      dlg.cboGraphType_Click();
      QVERIFY2(!dlg.Graph1->chart()->series().isEmpty(), qPrintable(QString("type %1").arg(t + 1)));
    }
  }

  // Percentages stacked as areas (site-specific nucleotide frequencies):
  // the stacks fill the plot, the value axis running 0 to 100 on round
  // ticks, 20 apart (6 ticks of the data's own range gave 17, 33, 50 ...).
  void areaGraphTicksOnRoundPercentages() {
    GraphPort::DrawGraphRequest r;
    const double thirds[3][4] = {{100.0 / 3, 200.0 / 3, 0, 0}, {25, 25, 25, 25}, {0, 0, 50, 50}};
    for (int i = 0; i < 3; ++i) {
      r.XArray.push_back(i + 1);
      r.ZMatrix.push_back({thirds[i][0], thirds[i][1], thirds[i][2], thirds[i][3]});
    }
    r.XCount = 3;
    r.NumDV = 4;
    r.XName = "Site";
    r.ZName = "Nuc. Freq.";
    r.GraphType = 8;
    r.InLegend = {"A", "C", "G", "T"};
    frmGraphics dlg;
    dlg.DrawGraph(r);
    ShowAndSettle(dlg);
    auto *va = qobject_cast<QValueAxis *>(dlg.Graph1->VerticalAxisItem());
    QVERIFY(va);
    QCOMPARE(va->min(), 0.0);
    QCOMPARE(va->max(), 100.0);
    QTRY_COMPARE(AxisLabels(va), QStringList({"0", "20", "40", "60", "80", "100"}));
  }

  void legendBoxClearsAndRestoresTexts() {
    frmGraphics dlg;
    dlg.DrawGraph(TwoLines());
    QCOMPARE(dlg.Graph1->LegendText(2), QString("Mouse"));
    QVERIFY(dlg.Graph1->chart()->legend()->isVisible());
    dlg.chkLegend->setChecked(false);
    QCOMPARE(dlg.Graph1->LegendText(1), QString());
    QVERIFY(!dlg.Graph1->chart()->legend()->isVisible());
    dlg.chkLegend->setChecked(true);
    QCOMPARE(dlg.Graph1->LegendText(1), QString("Human"));
    // Several series without legend texts: numbered stems, box unchecked.
    auto req = TwoLines();
    req.InLegend.clear();
    dlg.DrawGraph(req);
    QVERIFY(!dlg.chkLegend->isChecked());
    QCOMPARE(dlg.State().sLegend.at(1), std::string("GC2"));
    QCOMPARE(dlg.Graph1->SetColour(2), 2);
  }

  void slowThreeDimensionalTypesAskFirst() {
    GraphPort::DrawGraphRequest r;
    for (int i = 0; i < 1001; ++i) {
      r.XArray.push_back(i);
      r.ZMatrix.push_back({double(i % 7)});
    }
    r.XCount = 1001;
    r.NumDV = 1;
    r.GraphType = 4;
    {
      Ui::ScopedScriptedUi ui;
      ui->QueueAnswer(Ui::vbNo);
      frmGraphics dlg;
      dlg.DrawGraph(r);
      QCOMPARE(static_cast<int>(ui->messages.size()), 1);
      QCOMPARE(ui->messages[0].sTitle, std::string("Warning"));
      QVERIFY(ui->messages[0].sPrompt.find("Are you willing to wait?") != std::string::npos);
      QCOMPARE(dlg.Graph1->GraphType(), 3);
    }
    {
      Ui::ScopedScriptedUi ui;
      ui->QueueAnswer(Ui::vbYes);
      frmGraphics dlg;
      dlg.DrawGraph(r);
      QCOMPARE(dlg.Graph1->GraphType(), 4);
    }
    Ui::ScopedScriptedUi ui;
    r.GraphType = 6;
    frmGraphics dlg;
    dlg.DrawGraph(r);
    QVERIFY(ui->messages.empty());
  }

  void statisticsOverlaysAddTheirLines() {
    frmGraphics dlg;
    dlg.DrawGraph(TwoLines());
    const int plain = static_cast<int>(dlg.Graph1->chart()->series().size());
    dlg.Stat_Click(9); // best fit and mean
    QCOMPARE(static_cast<int>(dlg.Graph1->chart()->series().size()), plain + 2 * 2);
    dlg.Stat_Click(2 + 4); // min, max and mean +- SD: no menu item, still drawn
    QCOMPARE(static_cast<int>(dlg.Graph1->chart()->series().size()), plain + 4 * 2);
    dlg.Stat_Click(0);
    QCOMPARE(static_cast<int>(dlg.Graph1->chart()->series().size()), plain);
    // The fit of the first series (0.1 x - 0.1) spans the x range.
    dlg.Stat_Click(8);
    bool bFound = false;
    for (QAbstractSeries *s : dlg.Graph1->chart()->series())
      if (auto *l = qobject_cast<QXYSeries *>(s); l && l->property("overlay").toBool() && l->count() == 2 &&
                                                  std::abs(l->at(0).y() - 0.0) < 1e-9 &&
                                                  std::abs(l->at(1).y() - 1.9) < 1e-9)
        bFound = true;
    QVERIFY(bFound);
  }

  void expandScrollAndFitViewPort() {
    frmGraphics dlg;
    dlg.DrawGraph(Scatter());
    ShowAndSettle(dlg);
    const QSize view = dlg.frGraph->viewport()->size();
    QCOMPARE(dlg.Graph1->size(), view);
    dlg.ExpandHorizontal(true);
    QCOMPARE(dlg.Graph1->width(), qRound(view.width() * 1.1));
    dlg.ExpandHorizontal(true);
    QCOMPARE(dlg.Graph1->width(), qRound(qRound(view.width() * 1.1) * 1.21));
    QVERIFY(dlg.frGraph->horizontalScrollBar()->maximum() > 0);
    dlg.ExpandVertical(false); // never smaller than what is visible
    QCOMPARE(dlg.Graph1->height(), view.height());
    dlg.EditFitViewPort_Click();
    QCOMPARE(dlg.Graph1->size(), dlg.frGraph->viewport()->size());
    QCOMPARE(dlg.State().ExpandX, 1.1 * 1.1);
    // A larger window lets the graph grow with it.
    dlg.resize(dlg.width() + 200, dlg.height() + 100);
    QTRY_COMPARE(dlg.Graph1->width(), dlg.frGraph->viewport()->width());
    dlg.FileExit_Click();
    QCOMPARE(dlg.State().ExpandX, 1.0);
  }

  void dataLabelsCanBeHiddenAndTruncated() {
    frmGraphics dlg;
    auto req = Scatter();
    req.DataLabel = {"Human", "Mouse", "Rat", "Cow", "Pig"};
    dlg.DrawGraph(req);
    QVERIFY(dlg.EditAddDataLabel->isVisible());
    QVERIFY(dlg.EditAddDataLabel->isChecked());
    QVERIFY(dlg.EditShortenDataLabel->isVisible());
    QCOMPARE(dlg.Labels().at(0)->text(), QString("Human"));
    Ui::ScopedScriptedUi ui;
    ui->QueueInput("2");
    dlg.EditShortenDataLabel_Click();
    QCOMPARE(ui->inputPrompts.at(0), std::string("How many characters to keep in the label?"));
    QCOMPARE(dlg.Labels().at(0)->text(), QString("Hu"));
    QCOMPARE(dlg.Graph1->DataLabel(3), QString("Ra"));
    ui->QueueInput("4"); // characters cut before do not come back
    dlg.EditShortenDataLabel_Click();
    QCOMPARE(dlg.Graph1->DataLabel(1), QString("Hu"));
    // An answer that gives no count cuts nothing (Cancel, "" and "x" cut
    // every label to nothing, "-1" went to the error dialog); a typed one
    // is refused in words.
    for (const std::optional<std::string> &answer :
         {std::optional<std::string>(), std::optional<std::string>(""), std::optional<std::string>("x"),
          std::optional<std::string>("-1")}) {
      const std::size_t nSaid = ui->messages.size();
      ui->QueueInput(answer);
      dlg.EditShortenDataLabel_Click();
      QCOMPARE(dlg.Graph1->DataLabel(2), QString("Mo"));
      QCOMPARE(dlg.Labels().at(1)->text(), QString("Mo"));
      QCOMPARE(ui->messages.size(), nSaid + (answer && !answer->empty() ? 1 : 0));
    }
    QCOMPARE(ui->messages.back().sPrompt,
             std::string("\"-1\" is no number of characters (0 or more); the labels are left as they were."));
    ui->QueueInput("0");
    dlg.EditShortenDataLabel_Click();
    QCOMPARE(dlg.Graph1->DataLabel(2), QString());
    dlg.EditAddDataLabel->trigger(); // unchecks
    QVERIFY(!dlg.Graph1->DataLabelsShown());
    QVERIFY(!dlg.EditShortenDataLabel->isVisible());
    // Without labels the three items stay hidden.
    frmGraphics plain;
    plain.DrawGraph(Scatter());
    QVERIFY(!plain.EditAddDataLabel->isVisible());
    // Labels beyond ASCII are cut on characters, never inside one (a cut on
    // bytes left "é_ü_" and two replacement marks).
    frmGraphics wide;
    req.DataLabel = {QStringLiteral("é_ü_中文_α🧬").toStdString(), "Mouse", "e\u0301\u0301tude", "Cow", "Pig"};
    wide.DrawGraph(req);
    ui->QueueInput("8");
    wide.EditShortenDataLabel_Click();
    QCOMPARE(wide.Graph1->DataLabel(1), QStringLiteral("é_ü_中文_α"));
    QCOMPARE(wide.Labels().at(0)->text(), QStringLiteral("é_ü_中文_α"));
    ui->QueueInput("1");
    wide.EditShortenDataLabel_Click();
    QCOMPARE(wide.Graph1->DataLabel(1), QStringLiteral("é"));
    QCOMPARE(wide.Graph1->DataLabel(3), QString::fromUtf8("e\u0301\u0301"));
  }

  void barGraphsShowTheirLabels() {
    frmGraphics dlg;
    GraphPort::DrawBarRequest b;
    b.XArray = {"GCU", "GCC", "GCA"};
    b.ZMatrix = {{12}, {30}, {7}};
    b.XCount = 3;
    b.NumDV = 1;
    b.XName = "Codon";
    b.ZName = "Count";
    b.GraphType = 3;
    dlg.DrawBar(b);
    auto *cat = qobject_cast<QCategoryAxis *>(dlg.Graph1->HorizontalAxisItem());
    QVERIFY(cat);
    QCOMPARE(cat->categoriesLabels(), QStringList({"GCU", "GCC", "GCA"}));
    QCOMPARE(cat->labelsAngle(), 0); // three short labels fit under their bars
    dlg.EditCopyExcel_Click();
    QCOMPARE(QApplication::clipboard()->text(), QString("Codon\tCount\nGCU\t12.0000000\nGCC\t30.0000000\nGCA\t7.0000000\n"));
    // A histogram of 40 classes labelled by their ranges: the labels would
    // be cut short side by side and upright alike, so every k-th class is
    // labelled, whole.
    GraphPort::DrawBarRequest h;
    QStringList ranges;
    for (int k = 0; k < 40; ++k) {
      ranges << QString("%1-%2").arg(1.0 + k * 0.0125, 0, 'f', 4).arg(1.0125 + k * 0.0125, 0, 'f', 4);
      h.XArray.push_back(ranges.back().toStdString());
      h.ZMatrix.push_back({static_cast<double>(k % 7)});
    }
    h.XCount = 40;
    h.NumDV = 1;
    h.GraphType = 3;
    dlg.DrawBar(h);
    ShowAndSettle(dlg);
    auto *some = qobject_cast<QCategoryAxis *>(dlg.Graph1->HorizontalAxisItem());
    QVERIFY(some);
    QTRY_VERIFY(some->count() < 40 && !some->labelsTruncated());
    QVERIFY(some->count() >= 2);
    const QStringList shown = some->categoriesLabels();
    const qsizetype k = ranges.indexOf(shown[1]) - ranges.indexOf(shown[0]);
    for (const QString &l : shown)
      QCOMPARE(ranges.indexOf(l) % k, 0);
    QCOMPARE(some->labelsAngle(), 0);
  }

  // Charts of 27 and 40 bars labelled by one- or two-digit positions, as
  // the 5' UTR charts draw them, in a window of the size it opens at on a
  // 1600 x 1000 screen: the labels lie flat and whole (those of 40 bars in
  // a smaller type; upright, or flat in the type of 27, they were cut to
  // "..."), the value axis starts at 0, leaves room above the tallest bar,
  // ticks on whole steps and prints whole numbers. Redrawn in the same
  // window the charts settle the same way.
  void positionBarsLieFlatWithRoomAboveTheTallest() {
    frmGraphics dlg;
    dlg.resize(1066, 666);
    ShowAndSettle(dlg);
    QVERIFY(dlg.Graph1->chart()->plotArea().width() > 900);
    for (const int n : {27, 40, 27}) {
      GraphPort::DrawBarRequest b;
      double tallest = 0;
      for (int k = 0; k < n; ++k) {
        b.XArray.push_back(std::to_string(k));
        const double v = (k * 5) % 21; // the tallest 20, a round number
        b.ZMatrix.push_back(n == 27 ? std::vector<double>{v, 1.5} : std::vector<double>{v});
        tallest = std::max(tallest, v);
      }
      b.XCount = n;
      b.NumDV = n == 27 ? 2 : 1;
      b.InLegend = n == 27 ? std::vector<std::string>{"N_Observed", "N_expected"} : std::vector<std::string>{};
      b.XName = "mRNA Site (counted from 0, as in the report)";
      b.ZName = "SD count";
      b.GraphType = 3;
      dlg.DrawBar(b);
      auto *cat = qobject_cast<QCategoryAxis *>(dlg.Graph1->HorizontalAxisItem());
      QVERIFY(cat);
      QTRY_COMPARE(cat->count(), n);
      QTRY_COMPARE(cat->labelsAngle(), 0);
      QTRY_VERIFY(!cat->labelsTruncated());
      auto *val = qobject_cast<QValueAxis *>(dlg.Graph1->VerticalAxisItem());
      QVERIFY(val);
      QCOMPARE(val->min(), 0.0);
      QVERIFY2(val->max() > tallest, qPrintable(QString::number(val->max())));
      // Whole numbers on whole steps.
      QStringList shown;
      QTRY_VERIFY((shown = AxisLabels(val)).size() >= 2);
      const int step = shown[1].toInt() - shown[0].toInt();
      QVERIFY(step >= 1);
      for (int i = 0; i < shown.size(); ++i)
        QVERIFY2(shown[i] == QString::number(shown[0].toInt() + i * step), qPrintable(shown.join(' ')));
    }
  }

  // The 5' UTR charts of 42, 55, 57 and 70 bars (and a longer one) at the
  // size the window opens at on a 1600 x 1000 screen and at its smallest
  // opening size: every label shown is whole (they once stood upright, cut
  // to stubs, whatever the size short of 1278 pixels), the labelled bars
  // are every k-th, at multiples of k, and the picture holds their texts
  // and no cut one. Horizontal bars stack theirs likewise; widening the
  // graph labels more bars, and Fit view port comes back to the first.
  void manyBarsAreLabelledWholeAtTheWindowsSize() {
    const auto axisOf = [](frmGraphics &dlg) {
      auto *cat = qobject_cast<QCategoryAxis *>(dlg.Graph1->HorizontalAxisItem());
      return cat ? cat : qobject_cast<QCategoryAxis *>(dlg.Graph1->VerticalAxisItem());
    };
    // Every k-th bar labelled: k, or 0 before there are two labels.
    const auto stepOf = [&](frmGraphics &dlg) {
      QCategoryAxis *cat = axisOf(dlg);
      const QStringList shown = cat ? cat->categoriesLabels() : QStringList();
      return shown.size() > 1 ? shown[1].toInt() - shown[0].toInt() : 0;
    };
    // Every label the axis holds is in the picture, once it is laid out.
    const auto allDrawn = [&](frmGraphics &dlg) {
      QCategoryAxis *cat = axisOf(dlg);
      const QStringList texts = SvgTexts(dlg.Graph1->SvgBytes());
      if (!cat)
        return false;
      for (const QString &t : cat->categoriesLabels())
        if (!texts.contains(t))
          return false;
      return true;
    };
    const auto check = [&](frmGraphics &dlg, int n) {
      QCategoryAxis *cat = axisOf(dlg);
      QVERIFY(cat);
      QTRY_VERIFY2(allDrawn(dlg), qPrintable(QString("%1 bars: %2 drawn of %3")
                                                 .arg(n)
                                                 .arg(SvgTexts(dlg.Graph1->SvgBytes()).join(' '))
                                                 .arg(cat->categoriesLabels().join(' '))));
      QVERIFY(!cat->labelsTruncated());
      const QStringList shown = cat->categoriesLabels();
      QVERIFY2(shown.size() >= 2, qPrintable(QString::number(n)));
      const int k = stepOf(dlg);
      QVERIFY(k >= 1);
      for (int i = 0; i < shown.size(); ++i) {
        QCOMPARE(shown[i].toInt() % k, 0);
        QCOMPARE(cat->endValue(shown[i]), static_cast<qreal>(shown[i].toInt())); // under its own bar
        if (i > 0)
          QCOMPARE(shown[i].toInt() - shown[i - 1].toInt(), k);
      }
      QVERIFY(shown.back().toInt() + k >= n);
      for (const QString &t : SvgTexts(dlg.Graph1->SvgBytes()))
        QVERIFY2(!t.contains("..."), qPrintable(t));
      // The bars are drawn.
      const auto *bars = qobject_cast<QAbstractBarSeries *>(dlg.Graph1->chart()->series().value(0));
      QVERIFY(bars);
      const QColor ink = bars->barSets().value(0)->color();
      const QImage img = dlg.Graph1->RenderImage();
      int inked = 0;
      for (int y = 0; y < img.height(); y += 2)
        for (int x = 0; x < img.width(); x += 2)
          inked += IsColour(img.pixel(x, y), ink);
      QVERIFY2(inked > 100, qPrintable(QString("%1 pixels of the bars' colour, %2 bars").arg(inked).arg(n)));
    };
    for (const QSize size : {QSize(1066, 666), QSize(760, 560)}) {
      frmGraphics dlg;
      dlg.resize(size);
      ShowAndSettle(dlg);
      for (const int n : size.width() > 1000 ? std::vector<int>{42, 55, 57, 300, 70} : std::vector<int>{70}) {
        GraphPort::DrawBarRequest b;
        for (int i = 0; i < n; ++i) {
          b.XArray.push_back(std::to_string(i));
          b.ZMatrix.push_back({static_cast<double>((i * 7) % 11), 2.5});
        }
        b.XCount = n;
        b.NumDV = 2;
        b.InLegend = {"N_Observed", "N_expected"};
        b.XName = "DtoStart (counted from 0, as in the report)";
        b.ZName = "Number of SD/aSD matches";
        b.GraphType = 3;
        dlg.DrawBar(b);
        check(dlg, n);
        if (QTest::currentTestFailed())
          return;
      }
      // Horizontal bars of the last chart, 70 bars.
      dlg.cboGraphStyle->setCurrentIndex(1);
      dlg.cboGraphStyle_Click();
      check(dlg, 70);
      dlg.cboGraphStyle->setCurrentIndex(0);
      dlg.cboGraphStyle_Click();
      check(dlg, 70);
      const int k = stepOf(dlg);
      QVERIFY(k > 1);
      for (int i = 0; i < 4; ++i) // 1.1 x 1.21 x 1.331 x 1.4641: 2.6 times as wide
        dlg.ExpandHorizontal(true);
      QTRY_VERIFY(stepOf(dlg) < k);
      check(dlg, 70);
      dlg.EditFitViewPort_Click();
      QTRY_COMPARE(stepOf(dlg), k);
      if (QTest::currentTestFailed())
        return;
    }
  }

  // The 5' UTR charts of 42 to 300 sites counted from 0 (labels "0", "1"
  // ...), with one raised bar at site 17, and a histogram of 40 classes
  // labelled by their ranges, in every chart type that labels its bars or
  // candles on an axis of categories, lying or standing, at the window's
  // opening size on a 1600 x 1000 screen and at 700 pixels wide: every
  // label shown stands at the bar it names (candles once took the points'
  // x values 1, 2 ... instead, one bar to the right), the first bar is
  // labelled ("0" was left out when every 5th or 10th bar was labelled; a
  // long label there sticks out past the axis's start unless the axis
  // makes room), and each label is drawn in the picture under (or beside)
  // the middle of its bar.
  void thinnedLabelsStandAtTheBarsTheyName() {
    struct Kind {
      int type, style;
    };
    const Kind kBar{GraphTypes::TwoDBar, 0}, kSide{GraphTypes::TwoDBar, 1}, kStack{GraphTypes::TwoDBar, 2},
        kPercent{GraphTypes::TwoDBar, 4}, kGantt{GraphTypes::Gantt, 0}, kHiLow{GraphTypes::HiLow, 0},
        kOpen{GraphTypes::OpenHiLow, 0}, kCandle{GraphTypes::CandleStick, 0};
    const struct {
      int n, width;
      bool bRanges;
      std::vector<Kind> kinds;
    } charts[] = {{42, 700, false, {kBar, kCandle, kGantt}},
                  {57, 1066, false, {kCandle, kSide, kPercent}},
                  {70, 1066, false, {kHiLow, kStack}},
                  {150, 1066, false, {kBar, kOpen}},
                  {300, 1066, false, {kCandle, kPercent}},
                  {40, 700, true, {kBar, kCandle}}};
    for (const auto &c : charts) {
      frmGraphics dlg;
      dlg.resize(c.width, 666);
      ShowAndSettle(dlg);
      GraphPort::DrawBarRequest b;
      QStringList labels;
      for (int i = 0; i < c.n; ++i) {
        labels << (c.bRanges ? QString("%1-%2").arg(1.0 + i * 0.0125, 0, 'f', 4).arg(1.0125 + i * 0.0125, 0, 'f', 4)
                             : QString::number(i));
        b.XArray.push_back(labels.back().toStdString());
        b.ZMatrix.push_back({i == 17 ? 9.0 : 1.0 + i % 3, 0.5});
      }
      b.XCount = c.n;
      b.NumDV = 2;
      b.GraphType = GraphTypes::TwoDBar;
      dlg.DrawBar(b);
      for (const auto &kind : c.kinds) {
        const QString what = QString("%1 bars, type %2 style %3").arg(c.n).arg(kind.type).arg(kind.style);
        ChooseType(dlg, kind.type, kind.style);
        const bool bAcross = kind.style != 1 && kind.type != GraphTypes::Gantt;
        GraphControl &g = *dlg.Graph1;
        auto *cat = qobject_cast<QCategoryAxis *>(g.HorizontalAxisItem()); // the control's X axis, lying or standing
        QVERIFY2(cat, qPrintable(what));
        QAbstractSeries *series = g.chart()->series().value(0);
        // Where bar i's middle is drawn, along the axis of categories.
        const auto barMid = [&](int i) {
          const QPointF at = g.mapFromScene(g.chart()->mapToScene(
              g.chart()->mapToPosition(bAcross ? QPointF(i, 1) : QPointF(1, i), series)));
          return bAcross ? at.x() : at.y();
        };
        // Every label shown is drawn at the middle of its bar.
        const auto drawnAtTheirBars = [&] {
          const std::vector<PlacedText> texts = SvgPlacedTexts(g.SvgBytes(), cat->labelsFont());
          for (const QString &l : cat->categoriesLabels()) {
            const double want = barMid(static_cast<int>(labels.indexOf(l)));
            if (std::none_of(texts.begin(), texts.end(), [&](const PlacedText &t) {
                  return t.text == l && std::abs((bAcross ? t.mid.x() : t.mid.y()) - want) < 3;
                }))
              return false;
          }
          return true;
        };
        QTRY_VERIFY2(drawnAtTheirBars(), qPrintable(what));
        const QStringList shown = cat->categoriesLabels();
        QVERIFY2(shown.size() >= 2 && shown.size() < c.n, qPrintable(what)); // thinned
        QCOMPARE(shown.front(), labels.front());
        for (const QString &l : shown)
          QVERIFY2(cat->endValue(l) == labels.indexOf(l), qPrintable(what + ": label " + l));
        QVERIFY2(!cat->labelsTruncated(), qPrintable(what));
        if (QTest::currentTestFailed())
          return;
      }
    }
  }

  // Candlesticks of many points label their x values alike.
  void manyCandlesAreLabelledWhole() {
    GraphPort::DrawGraphRequest r;
    for (int i = 0; i < 120; ++i) {
      r.XArray.push_back(1000 + i);
      r.ZMatrix.push_back({10.0 + i % 5, 5.0, 6.0, 9.0});
    }
    r.XCount = 120;
    r.NumDV = 4;
    r.GraphType = GraphTypes::CandleStick;
    frmGraphics dlg;
    dlg.resize(1066, 666);
    dlg.DrawGraph(r);
    ShowAndSettle(dlg);
    auto *cat = qobject_cast<QCategoryAxis *>(dlg.Graph1->HorizontalAxisItem());
    QVERIFY(cat);
    QTRY_VERIFY(!cat->labelsTruncated());
    QVERIFY(cat->count() >= 2 && cat->count() < 120);
    for (const QString &t : SvgTexts(dlg.Graph1->SvgBytes()))
      QVERIFY2(!t.contains("..."), qPrintable(t));
    // The candles are drawn, in their rising colour.
    const QImage img = dlg.Graph1->RenderImage();
    int inked = 0;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x)
        inked += IsColour(img.pixel(x, y), GraphControl::Colour(2));
    QVERIFY2(inked > 500, qPrintable(QString::number(inked)));
  }

  // Ends typed into the Graph menu's prompts are labelled as the ends the
  // window chooses: a maximum Y of 1e300 reads 0.00E+00 .. 1.00E+300 (it
  // gave 30-digit labels cut with "..."), X from 100 to 100.000001 reads
  // 100.0000000 .. 100.0000010 (every label read "100"); bars likewise. A
  // minimum at or above the maximum, or a span too short to draw, is
  // refused and changes nothing.
  void typedAxisEndsAreLabelledAsChosenOnes() {
    const auto labels = [](frmGraphics &dlg) { return SvgTexts(dlg.Graph1->SvgBytes()); };
    frmGraphics dlg;
    dlg.resize(1066, 666);
    dlg.DrawGraph(Scatter());
    ShowAndSettle(dlg);
    QVERIFY(TypeAxisEnd(dlg, false, false, "1e300").empty());
    QVERIFY(TypeAxisEnd(dlg, true, false, "100.000001").empty());
    QVERIFY(TypeAxisEnd(dlg, true, true, "100").empty());
    QTRY_VERIFY(labels(dlg).contains("1.00E+300"));
    QStringList texts = labels(dlg);
    for (const char *want : {"0.00E+00", "2.00E+299", "1.00E+300", "100.0000000", "100.0000004", "100.0000010"})
      QVERIFY2(texts.contains(want), want);
    for (const QString &t : texts)
      QVERIFY2(!t.contains("...") && t.size() <= 12, qPrintable(t));
    QCOMPARE(dlg.AxisX()->min(), 100.0);
    QCOMPARE(dlg.AxisX()->max(), 100.000001);

    // A span too short for an axis to be drawn (Qt Charts draws neither
    // labels nor title over 1E-12 or less): told, and the axis stays; 1E-11
    // is drawn.
    std::vector<Ui::ScriptedUi::Message> said = TypeAxisEnd(dlg, false, false, "5e-300");
    QCOMPARE(static_cast<int>(said.size()), 1);
    QCOMPARE(QString::fromStdString(said[0].sPrompt),
             QString("The graph cannot draw an axis shorter than 1E-11 (Y-axis from 0 to 5E-300); the axis is left as "
                     "it was."));
    QCOMPARE(dlg.AxisZ()->max(), 1e300);
    QVERIFY(TypeAxisEnd(dlg, false, false, "1e-11").empty());
    QTRY_VERIFY(labels(dlg).contains("1.00E-11"));
    QVERIFY(labels(dlg).contains("Count"));
    QVERIFY(labels(dlg).contains("2.00E-12"));

    // A minimum above the maximum: told, and the axis stays.
    const std::vector<Ui::ScriptedUi::Message> told = TypeAxisEnd(dlg, true, true, "200");
    QCOMPARE(static_cast<int>(told.size()), 1);
    QCOMPARE(QString::fromStdString(told[0].sPrompt),
             QString("The minimum value for X-axis must be below the maximum (100.000001); the axis is left as it was."));
    QCOMPARE(dlg.AxisX()->min(), 100.0);

    // The value axis of bars, which scales itself until a limit is typed.
    GraphPort::DrawBarRequest b;
    b.XArray = {"GCU", "GCC", "GCA"};
    b.ZMatrix = {{12}, {30}, {7}};
    b.XCount = 3;
    b.NumDV = 1;
    b.GraphType = 3;
    dlg.DrawBar(b);
    QVERIFY(TypeAxisEnd(dlg, false, false, "1e300").empty());
    QTRY_VERIFY(labels(dlg).contains("1.00E+300"));
    for (const QString &t : labels(dlg))
      QVERIFY2(!t.contains("...") && t.size() <= 12, qPrintable(t));
    QCOMPARE(dlg.AxisZ()->min(), 0.0);
    QVERIFY(!TypeAxisEnd(dlg, false, false, "5e-300").empty());
    QCOMPARE(dlg.AxisZ()->max(), 1e300);
  }

  // The 5' UTR chart of 57 sites (counts 0, 1, 2 and one 9, and 52
  // expected values of 0.47, then 0.05) with Y typed from 0.1 to
  // 0.1000001, drawn by the window itself (its own painting, as on the
  // screen): every bar, candle, line and area that crosses that band fills
  // it, cut at the frame, and nothing else is drawn there. (The bars and
  // candles reaching past the frame vanished, all but two bars; the area
  // was filled as jagged teeth.)
  void typedEndsCutWhatCrossesThem() {
    const GraphPort::DrawBarRequest b = FiveUtrBars(57);
    std::vector<double> count, expected;
    for (const auto &row : b.ZMatrix) {
      count.push_back(row[0]);
      expected.push_back(row[1]);
    }
    frmGraphics dlg;
    dlg.resize(1066, 900);
    ShowAndSettle(dlg);
    dlg.DrawBar(b);
    const QColor blue = GraphControl::Colour(1), green = GraphControl::Colour(2);
    enum Ink { kNone, kBlue, kGreen, kDark, kAny };
    struct Kind {
      int type, style;
      const char *what;
      const char *sMax = "0.1000001";
    };
    const Kind kinds[] = {{GraphTypes::TwoDBar, 0, "bars"},
                          {GraphTypes::TwoDBar, 1, "horizontal bars"},
                          {GraphTypes::TwoDBar, 2, "stacked bars"},
                          {GraphTypes::TwoDBar, 4, "percentage bars"},
                          {GraphTypes::CandleStick, 0, "candles"},
                          {GraphTypes::Lines, 0, "lines"},
                          {GraphTypes::Lines, 0, "lines, ends 1E-11 apart", "0.10000000001"},
                          {GraphTypes::TwoDArea, 0, "stacked areas"},
                          {GraphTypes::TwoDArea, 1, "areas"}};
    for (const Kind &kind : kinds) {
      ChooseType(dlg, kind.type, kind.style);
      QVERIFY2(TypeAxisEnd(dlg, false, true, "0.1").empty(), kind.what);
      QVERIFY2(TypeAxisEnd(dlg, false, false, kind.sMax).empty(), kind.what);
      const double lo = 0.1, hi = std::stod(kind.sMax), band = lo + 0.45 * (hi - lo);
      GraphControl &g = *dlg.Graph1;
      const bool bSide = kind.style == 1;
      QValueAxis *value = dlg.AxisZ();
      QVERIFY2(value && value->min() == lo && value->max() == hi, kind.what);
      QTest::qWait(50); // the window lays out and paints
      const QImage img = g.grab().toImage();
      const QRectF area = g.chart()->plotArea();
      const auto *along = qobject_cast<QValueAxis *>(g.HorizontalAxisItem()); // categories, or x values
      QVERIFY2(along, kind.what);
      // The pixel of the place x along the categories (or the x axis) and
      // of the band across them.
      const auto pixel = [&](double x) {
        const double f = (x - along->min()) / (along->max() - along->min());
        const QPointF at = bSide ? QPointF(area.left() + 0.45 * area.width(), area.bottom() - f * area.height())
                                 : QPointF(area.left() + f * area.width(), area.bottom() - 0.45 * area.height());
        return g.mapFromScene(g.chart()->mapToScene(at));
      };
      // What is drawn there, or for thin lines within two pixels across.
      const int reach = kind.type != GraphTypes::TwoDBar ? 2 : bSide ? 0 : 1;
      const auto inkAt = [&](QPoint at) {
        bool bBlue = false, bGreen = false, bDark = false, bAny = false;
        for (int d = -reach; d <= reach; ++d) {
          const QPoint p = bSide ? at + QPoint(0, d) : at + QPoint(d, 0);
          const QRgb px = img.pixel(p);
          bBlue = bBlue || IsColour(px, blue);
          bGreen = bGreen || IsColour(px, green);
          bDark = bDark || qGray(px) < 120;
          bAny = bAny || qGray(px) < 200;
        }
        return std::make_tuple(bBlue, bGreen, bDark, bAny);
      };
      const auto expect = [&](double x, Ink want, const QString &where) {
        const auto [bBlue, bGreen, bDark, bAny] = inkAt(pixel(x));
        const bool ok = want == kNone ? !bAny
                        : want == kBlue ? bBlue
                        : want == kGreen ? bGreen
                        : want == kDark ? bDark
                                        : bAny;
        QVERIFY2(ok, qPrintable(QString("%1, %2: blue %3 green %4 dark %5 any %6")
                                    .arg(kind.what, where)
                                    .arg(bBlue)
                                    .arg(bGreen)
                                    .arg(bDark)
                                    .arg(bAny)));
      };
      for (int i = 0; i < 57; ++i) {
        const QString where = QString("site %1").arg(i);
        const double c = count[static_cast<size_t>(i)], e = expected[static_cast<size_t>(i)];
        switch (kind.type) {
        case GraphTypes::TwoDBar:
          if (kind.style <= 1) {
            // Two bars a category, each 0.4 wide, at i - 0.2 and i + 0.2.
            expect(i - 0.2, c >= hi ? kBlue : kNone, where + " observed");
            expect(i + 0.2, e >= hi ? kGreen : kNone, where + " expected");
          } else {
            // The observed count stacked below the expected value (their
            // shares for percentages).
            const bool bBelow = kind.style == 4 ? c > 0 : c >= band;
            expect(i, bBelow ? kBlue : (kind.style == 4 || c + e >= band) ? kGreen : kNone, where);
          }
          break;
        case GraphTypes::CandleStick:
          // A wick from the lower to the higher value.
          expect(i, std::min(c, e) <= band && std::max(c, e) >= band ? kDark : kNone, where);
          break;
        case GraphTypes::Lines:
        case GraphTypes::TwoDArea: {
          // The lines and areas stand over the sites' labels, as the
          // bars do: site i at i.
          if (kind.type == GraphTypes::TwoDArea) {
            // At the site, and halfway to the next, where an area reaches
            // the mean of the two values: filled where an area (stacked,
            // the sum of both) reaches the band. (Just beside a site whose
            // areas do not, their edges pass close by.)
            const auto covers = [&](double cv, double ev) {
              return kind.style == 0 ? cv + ev >= band : cv >= band || ev >= band;
            };
            if (covers(c, e))
              expect(i, kAny, where);
            if (i + 1 < 57) {
              const double cm = (c + count[static_cast<size_t>(i) + 1]) / 2;
              const double em = (e + expected[static_cast<size_t>(i) + 1]) / 2;
              expect(i + 0.5, covers(cm, em) ? kAny : kNone, where + " halfway on");
            }
          } else if (i + 1 < 57) {
            // The observed line crosses the band between two sites where
            // one count is 0 and the next is not (or the other way).
            const double next = count[static_cast<size_t>(i) + 1];
            if ((c == 0) != (next == 0)) {
              const double t = (band - c) / (next - c);
              expect(i + t, kBlue, where + " crossing");
            } else {
              expect(i + 0.5, kNone, where + " between");
            }
          }
          break;
        }
        default:
          break;
        }
        if (QTest::currentTestFailed())
          return;
      }
      dlg.Graph1->YAxis().LimitMode = 0; // the next type scales itself again
    }
  }

  // Boxes with typed Y ends: a box that spans the band fills it, cut at
  // the frame; a box and whiskers that stay below it draw nothing there.
  // (Boxes reaching far past typed ends close together were not drawn.)
  void typedEndsCutBoxes() {
    GraphPort::DrawBarRequest b;
    for (int i = 0; i < 57; ++i) {
      b.XArray.push_back(std::to_string(i));
      b.ZMatrix.push_back({i % 3 == 0 ? 0.0 : i % 3 == 1 ? 1.0 : 9.0, i < 50 ? 0.05 : 0.06});
    }
    b.XCount = 57;
    b.NumDV = 2;
    b.GraphType = GraphTypes::TwoDBar;
    b.InLegend = {"N_Observed", "N_expected"};
    frmGraphics dlg;
    dlg.resize(1066, 800);
    ShowAndSettle(dlg);
    dlg.DrawBar(b);
    ChooseType(dlg, GraphTypes::BoxWhisker);
    QVERIFY(TypeAxisEnd(dlg, false, true, "0.1").empty());
    QVERIFY(TypeAxisEnd(dlg, false, false, "0.1000001").empty());
    QValueAxis *value = dlg.AxisZ();
    QVERIFY(value && value->min() == 0.1 && value->max() == 0.1000001);
    QTest::qWait(50);
    GraphControl &g = *dlg.Graph1;
    const QImage img = g.grab().toImage();
    const QRectF area = g.chart()->plotArea();
    const auto at = [&](double fx) {
      return g.mapFromScene(g.chart()->mapToScene(QPointF(area.left() + fx * area.width(), area.center().y())));
    };
    // The first box runs from 0 to 9 (quartiles), across the band.
    QVERIFY2(qGray(img.pixel(at(0.25))) < 245, "the first box is not drawn across the band");
    QVERIFY(IsColour(img.pixel(at(0.25)), GraphControl::Colour(g.SetColour(1)).lighter(160)));
    // The second lies wholly below it.
    QVERIFY(IsColour(img.pixel(at(0.75)), Qt::white));
  }

  void largeGraphsDrawWhatTheScreenShows() {
    GraphPort::DrawGraphRequest r;
    for (int i = 0; i < 100000; ++i) {
      r.XArray.push_back(i + 1);
      r.ZMatrix.push_back({std::sin(i * 0.0005)});
    }
    r.XCount = 100000;
    r.NumDV = 1;
    r.GraphType = 6;
    r.ZAllowNeg = true;
    frmGraphics dlg;
    dlg.DrawGraph(r);
    ShowAndSettle(dlg);
    QCOMPARE(dlg.Graph1->PointCount(), 32767);
    const int drawn = dlg.Series()->count();
    QVERIFY(drawn <= 4 * static_cast<int>(dlg.Graph1->chart()->plotArea().width()) + 8);
    QVERIFY(drawn > 100);
    // The line still runs left to right.
    QVERIFY(dlg.Series()->at(0).x() < dlg.Series()->at(drawn - 1).x());

    // A large scatter draws its symbols where the points are.
    r.GraphType = 9;
    frmGraphics sc;
    sc.DrawGraph(r);
    ShowAndSettle(sc);
    const int shown = sc.Series()->count();
    QVERIFY(shown > 100 && shown < 32767);
    const QImage img = sc.Graph1->RenderImage();
    const QPointF first = sc.Series()->at(0);
    const QPoint at = sc.Graph1->mapFromScene(sc.Graph1->chart()->mapToScene(
        sc.Graph1->chart()->mapToPosition(first, sc.Series())));
    QVERIFY(IsColour(img.pixel(at), GraphControl::Colour(1)));
  }

  void threeDimensionalScatterMayStayOpen() {
    frmGraphicsPort port;
    GraphPort::Draw3DScatterRequest r;
    r.XMat = {{1, 4}, {2, 5}};
    r.YMat = {{3, 6}, {4, 7}};
    r.ZMat = {{0, 0}, {1, 1}};
    r.Npts = 2;
    r.nSets = 2;
    r.MinX = 0;
    r.MaxX = 10;
    r.MinY = 0;
    r.MaxY = 10;
    r.InLegend = {"a", "b"};
    r.ShowModel01 = 0;
    port.Draw3DScatter(r); // returns at once
    frmGraphics *open = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
      if (auto *d = qobject_cast<frmGraphics *>(w); d && d->isVisible())
        open = d;
    QVERIFY(open);
    QCOMPARE(open->Graph1->GraphType(), 21);
    QCOMPARE(open->AxisX()->max(), 10.0);
    QCOMPARE(open->Graph1->PointPosition(2, 1), open->Graph1->chart()->mapToPosition(QPointF(4, 6), open->Graph1->SetSeriesItem(2)));
    open->close();
  }

  void boxPlotStatisticsShowNoWindow() {
    frmGraphicsPort port;
    port.DrawBoxPlot({{1, 2, 3, 4}, 2, {2, 2}});
    for (QWidget *w : QApplication::topLevelWidgets())
      QVERIFY(!(qobject_cast<frmGraphics *>(w) && w->isVisible()));
  }

  void helpPageOpensThroughTheInstalledOpener() {
    Ui::ScopedScriptedUi ui;
    std::string opened;
    frmGraphics::SetHelpOpener([&](const std::string &p) {
      opened = p;
      return true;
    });
    frmGraphics dlg;
    dlg.HelpCopyPaste_Click();
    QCOMPARE(opened, std::string("graph.html"));
    QVERIFY(ui->messages.empty());
    frmGraphics::SetHelpOpener([](const std::string &) { return false; });
    dlg.HelpCopyPaste_Click();
    QCOMPARE(static_cast<int>(ui->messages.size()), 1);
    QVERIFY(ui->messages[0].sPrompt.find("graph.html") != std::string::npos);
    frmGraphics::SetHelpOpener({});
  }
};

QTEST_MAIN(frmGraphicsTest)
#include "frmGraphics_test.moc"
