// The vector canvas: a drawing in twips (y upwards) comes back as SVG, PNG
// and PDF with its lines and texts where they were drawn.
#include "graphics/ui/clsEMF.h"

#include "TestSupport.h"
#include "platform/ScriptedUi.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMimeData>
#include <QTest>
#include <QXmlStreamReader>

#include <filesystem>

namespace {

// A small tree-like drawing: a horizontal branch 1440 twips (one inch)
// long at the top, a vertical one down from its left end, a tip label.
void DrawTree(clsEMF &emf) {
  emf.SetTop(0);
  emf.SetLeft(0);
  emf.SetHeight(2000);
  emf.SetWidth(3000);
  emf.emfMoveToEx(0, 1440);
  emf.emfLineTo(1440, 1440);
  emf.emfMoveToEx(0, 1440);
  emf.emfLineTo(0, 0);
  emf.emfCreatePen(0, 30, 0x0000FF); // red, thick
  emf.emfLineTo(1440, 0);
  emf.SetCurrentX(1500);
  emf.SetCurrentY(1500);
  emf.emfPrint("Homo sapiens");
}

bool Dark(QRgb px) { return qGray(px) < 128; }

// A line drawn through pixel p darkens it or a neighbour (antialiasing
// spreads a one-pixel line over two rows).
bool DarkNear(const QImage &img, QPoint p) {
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if (Dark(img.pixel(p + QPoint(dx, dy))))
        return true;
  return false;
}

} // namespace

class clsEMFTest : public QObject {
  Q_OBJECT
private slots:
  void frameAndPositionAccessors() {
    clsEMF emf;
    QCOMPARE(emf.GetRight(), 100);
    QCOMPARE(emf.GetBottom(), 100);
    emf.SetLeft(500);
    emf.SetWidth(1000);
    QCOMPARE(emf.GetRight(), 1500);
    emf.emfMoveToEx(12, 34);
    QCOMPARE(emf.GetCurrentX(), 12);
    QCOMPARE(emf.GetCurrentY(), 34);
    emf.emfLineTo(56, 78);
    QCOMPARE(emf.GetCurrentX(), 56);
    std::filesystem::remove(emf.GetFileName());
  }

  void closingWritesTheSvgFileInThePrivateTemporaryFolder() {
    std::string sFile;
    {
      clsEMF emf;
      DrawTree(emf);
      sFile = emf.GetFileName();
      QVERIFY(QFileInfo(QString::fromStdString(sFile)).fileName().startsWith("vek"));
      QVERIFY(emf.emfEndDoc());
      emf.emfLineTo(9999, 9999); // after closing: ignored
      QCOMPARE(emf.GetCurrentX(), 1500);
    }
    // The file outlives the canvas; its creator deletes it.
    QFile f(QString::fromStdString(sFile));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(f.readAll());
    QStringList texts;
    int nLines = 0;
    while (!xml.atEnd()) {
      if (xml.readNext() != QXmlStreamReader::StartElement)
        continue;
      if (xml.name() == QLatin1String("text"))
        texts << xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
      else if (xml.name() == QLatin1String("polyline") || xml.name() == QLatin1String("path") ||
               xml.name() == QLatin1String("line"))
        ++nLines;
    }
    QVERIFY(!xml.hasError());
    QVERIFY(texts.contains("Homo sapiens"));
    QVERIFY(nLines >= 3);
    f.close();
    QVERIFY(f.remove());
  }

  void imageHasTheLinesWhereTheyWereDrawn() {
    clsEMF emf;
    DrawTree(emf);
    emf.emfEndDoc();
    const QImage img = emf.ToImage();
    // One inch is 96 pixels; y grows upwards in twips, downwards in pixels.
    const QRectF e = emf.Extent();
    const auto px = [&](double x, double y) {
      return QPoint(1 + qRound((x - e.left()) / 15.0), 1 + qRound((e.bottom() - y) / 15.0));
    };
    QVERIFY(DarkNear(img, px(720, 1440))); // the top branch, halfway
    QVERIFY(DarkNear(img, px(0, 720)));    // the vertical one
    const QRgb red = img.pixel(px(720, 0));    // the thick red one
    QVERIFY(qRed(red) > 180 && qGreen(red) < 90 && qBlue(red) < 90);
    QVERIFY(!DarkNear(img, px(720, 720))); // nothing in between
    std::filesystem::remove(emf.GetFileName());
  }

  void savesPdfPngAndCopiesBothPictureForms() {
    TestSupport::ScratchDir dir;
    clsEMF emf;
    DrawTree(emf);
    emf.emfEndDoc();
    QVERIFY(emf.SavePdf(QString::fromStdString(dir / "t.pdf")));
    QCOMPARE(TestSupport::ReadAll(dir / "t.pdf").substr(0, 5), std::string("%PDF-"));
    QVERIFY(emf.SavePng(QString::fromStdString(dir / "t.png")));
    QCOMPARE(QImage(QString::fromStdString(dir / "t.png")).size(), emf.PixelSize());
    emf.CopyToClipboard();
    const QMimeData *m = QApplication::clipboard()->mimeData();
    QVERIFY(m->hasImage());
    QVERIFY(m->data("image/svg+xml").contains("Homo sapiens"));
    emf.emfCls();
    QVERIFY(!emf.SavePng(QString::fromStdString(dir / "after.png")));
    std::filesystem::remove(emf.GetFileName());
  }

  void playingLimitsTheViewportOrigin() {
    clsEMF emf;
    DrawTree(emf);
    emf.SetLeft(0);
    emf.SetTop(0);
    emf.SetWidth(200);
    emf.SetHeight(150);
    emf.emfEndDoc();
    const struct {
      int vx, vy;
      bool bMessage;
    } cases[] = {{150, 0, true}, {100, 0, false}, {0, 150, false}};
    for (const auto &c : cases) {
      Ui::ScopedScriptedUi ui;
      QImage img(400, 400, QImage::Format_ARGB32);
      img.fill(Qt::white);
      emf.emfPlayEMF(&img, 1, c.vx, c.vy);
      QCOMPARE(ui->messages.size() == 1, c.bMessage);
      if (c.bMessage)
        QCOMPARE(ui->messages[0].sPrompt, std::string("ViewPortX > MAXRECTRIGHT. Adjusted to 90% of MAXRECTRIGHT."));
      // Nothing is drawn left of or above the origin used.
      const int ox = c.vx > 100 ? 90 : c.vx, oy = c.vy > 100 ? 90 : c.vy;
      bool bDrawn = false, bOutside = false;
      for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
          if (Dark(img.pixel(x, y))) {
            bDrawn = true;
            bOutside = bOutside || x < ox - 1 || y < oy - 1;
          }
      QVERIFY(bDrawn);
      QVERIFY(!bOutside);
    }
    emf.emfCls();
    QImage img(50, 50, QImage::Format_ARGB32);
    img.fill(Qt::white);
    emf.emfPlayEMF(&img, 1, 0, 0); // cleared: nothing played
    QCOMPARE(img.pixel(1, 1), QColor(Qt::white).rgb());
    std::filesystem::remove(emf.GetFileName());
  }
};

QTEST_MAIN(clsEMFTest)
#include "clsEMF_test.moc"
