// The tree window's saved pictures, offscreen: PNG, BMP, SVG and PDF show
// the tree as the window draws it at its true size, whatever the spacing,
// type size and scale bar chosen, and however it is zoomed or scrolled.
#include "treeview/ui/Naryform.h"
#include "treeview/ui/TreeCanvas.h"
#include "treeview/ui/TreePainter.h"

#include "FontFamilies.h"
#include "PictureCompare.h"
#include "TestSupport.h"
#include "platform/ScriptedUi.h"

#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

#include <cmath>
#include <functional>
#include <string>

namespace {

bool Dark(QRgb px) { return qGray(px) < 170; }

QByteArray ReadFile(const QString &path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TreePicturesTest : public QObject {
  Q_OBJECT
private slots:
  // A tree of long names, shown as opened, narrowed and widened by the
  // horizontal spacing arrows, in a larger type, with its scale bar, and
  // zoomed in and scrolled to its far corner, then a consensus tree: the
  // PNG, BMP, SVG and PDF saved each time hold the tree the window draws
  // at its true size (the files were laid out anew at the window's full
  // width, so a narrowed tree was saved wider than the window showed it;
  // the SVG named a font the window does not draw, so viewers showed the
  // names in another), every name whole, and open at the window's size
  // (the PDF page in points at 96 dots an inch).
  void savedPicturesShowTheTreeAsTheWindowDrawsIt() {
    // Once with each installed family drawing the names.
    for (const FontFamilies::Pair &family : FontFamilies::Installed()) {
      TreePainter::UseFamily(family.serif);
      savedPictures(family.serif);
      TreePainter::UseFamily(QString());
      if (QTest::currentTestFailed())
        return;
    }
  }

private:
  void savedPictures(const QString &family) {
    Ui::ScopedScriptedUi ui; // the scale bar's message
    TestSupport::ScratchDir dir;
    Naryform w;
    w.resize(900, 600);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    TreePlotPort::PlotTreeRequest req;
    req.sTree = "((Escherichia_coli_K12_substr_MG1655:0.12,Salmonella_enterica_serovar_Typhimurium_LT2:0.15):0.08,"
                "(Bacillus_subtilis_subsp_subtilis_str_168:0.3,Listeria_monocytogenes_EGD_e:0.25):0.1,"
                "Mycobacterium_tuberculosis_H37Rv:0.4);";
    req.bFresh = false;
    w.PlotTree(req, nullptr);
    QVERIFY(w.model.HasTree());
    const auto arrow = [&](const char *name, int times) {
      auto *b = w.findChild<QToolButton *>(name);
      QVERIFY2(b, name);
      for (int k = 0; k < times; ++k)
        b->click();
    };
    auto *scroll = w.findChild<QScrollArea *>();
    QVERIFY(scroll);
    const struct {
      const char *what;
      std::function<void()> act;
      bool bZoomed = false;
    } steps[] = {
        {"as opened", [] {}},
        {"narrowed", [&] { arrow("Horizontal spacing down", 3); }},
        {"widened", [&] { arrow("Horizontal spacing up", 6); }},
        {"larger type", [&] { w.UpDownFontSize->setValue(14); }},
        {"with the scale bar", [&] { w.chkDrawScale->click(); }},
        {"zoomed and scrolled",
         [&] {
           w.Canvas()->SetZoom(2.5);
           scroll->horizontalScrollBar()->setValue(scroll->horizontalScrollBar()->maximum());
           scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
         },
         true},
        // A consensus tree has no scale bar, also where the window had one
        // switched on for the tree before (the files drew it).
        {"consensus tree", [&] {
           TreePlotPort::PlotTreeRequest mrc = req;
           mrc.TreeTypeNH0Dated1MRC2 = 2;
           mrc.sTree = "((Escherichia_coli_K12:[95]0.1,Salmonella_enterica_LT2:[95]0.1):[80]0.2,"
                       "Bacillus_subtilis_168:[100]0.3);";
           w.PlotTree(mrc, nullptr);
         }},
    };
    for (const auto &step : steps) {
      step.act();
      const QString base = QString::fromStdString(dir / "tree") + QString::number(&step - steps);
      for (const char *ext : {".png", ".bmp", ".svg", ".pdf"})
        QVERIFY2(w.SavePicture(base + ext), qPrintable(family + ", " + step.what));
      if (step.bZoomed)
        w.Canvas()->SetZoom(1);
      const QImage window = w.Canvas()->grab().toImage().convertToFormat(QImage::Format_RGB32);
      const QImage png(base + ".png");
      QCOMPARE(png.size(), window.size());
      QCOMPARE(QImage(base + ".bmp").convertToFormat(QImage::Format_RGB32), png.convertToFormat(QImage::Format_RGB32));
      const QImage svg = PictureCompare::SvgPicture(ReadFile(base + ".svg"), png.size());
      for (const auto &[form, picture] : {std::pair{"PNG", png}, std::pair{"SVG", svg}}) {
        const int differ = PictureCompare::InkMismatch(picture, window, Dark);
        QVERIFY2(differ < 10, qPrintable(QString("%1, %2, %3: %4 cells differ").arg(family, step.what, form).arg(differ)));
      }
      const QSizeF page = PictureCompare::PdfPage(ReadFile(base + ".pdf")) * (96.0 / 72);
      QVERIFY2(std::fabs(page.width() - png.width()) < 1.5 && std::fabs(page.height() - png.height()) < 1.5,
               qPrintable(QString("%1, %2: PDF page %3 x %4")
                                  .arg(family, step.what)
                                  .arg(page.width())
                                  .arg(page.height())));
      if (QTest::currentTestFailed())
        return;
    }
  }
};

QTEST_MAIN(TreePicturesTest)
#include "TreePictures_test.moc"
