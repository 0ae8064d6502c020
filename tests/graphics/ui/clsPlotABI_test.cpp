// The trace plot on an image: channels in their colours, base letters
// under their peaks, nothing but white without trace points.
#include "graphics/ui/clsPlotABI.h"

#include "platform/Progress.h"

#include <QImage>
#include <QTest>

#include <cstdlib>

namespace {
// Pixels close to a colour (lines and letters are antialiased).
int CountColour(const QImage &img, QRgb want) {
  int n = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      const QRgb p = img.pixel(x, y);
      n += std::abs(qRed(p) - qRed(want)) < 70 && std::abs(qGreen(p) - qGreen(want)) < 70 &&
           std::abs(qBlue(p) - qBlue(want)) < 70;
    }
  return n;
}
} // namespace

class clsPlotABITest : public QObject {
  Q_OBJECT
private slots:
  void channelsAndCallsInTheirColours() {
    QImage img(400, 200, QImage::Format_RGB32);
    NullProgress progress;
    clsPlotABI plot;
    // A rises, T falls, C and G stay at 0.
    std::vector<int16_t> a, c(50, 0), g(50, 0), t;
    for (int i = 0; i < 50; ++i) {
      a.push_back(static_cast<int16_t>(i * 20));
      t.push_back(static_cast<int16_t>(1000 - i * 20));
    }
    plot.SetTrace(a, c, g, t, {10, 30}, 50, "an", 1000, &img, &progress, 20, 20);
    QVERIFY(CountColour(img, qRgb(0, 255, 0)) > 50); // A channel
    QVERIFY(CountColour(img, qRgb(255, 0, 0)) > 50); // T channel
    QVERIFY(CountColour(img, qRgb(0, 255, 255)) > 0); // the N call, upper-cased
    QCOMPARE(progress.lValue, 0LL);
    QCOMPARE(progress.lMax, 2LL);
  }

  void otherLettersAreLeftOutAndNoPointsLeaveWhite() {
    QImage img(200, 100, QImage::Format_RGB32);
    clsPlotABI plot;
    plot.SetTrace({0, 0}, {0, 0}, {0, 0}, {0, 0}, {1}, 2, "x", 100, &img, nullptr, 5, 5);
    QCOMPARE(CountColour(img, qRgb(0, 255, 255)), 0);
    plot.SetTrace({}, {}, {}, {}, {}, 0, "A", 100, &img, nullptr, 5, 5);
    QCOMPARE(CountColour(img, qRgb(255, 255, 255)), img.width() * img.height());
  }
};

QTEST_MAIN(clsPlotABITest)
#include "clsPlotABI_test.moc"
