#include "structure/ui/RNAPlot.h"
#include "structure/ui/frmRNAMFE.h"

#include "QtTestSupport.h"
#include "TestSupport.h"
#include "platform/ScriptedUi.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QFont>
#include <QFontMetricsF>
#include <QSpinBox>
#include <QTest>

class StructureWindowsTest : public QObject {
  Q_OBJECT
private slots:
  void mfeDialogEnablesWindowBoxesAndReturnsChoices() {
    Ui::ScopedScriptedUi ui;
    QtTestSupport::WhenShown<frmRNAMFE>([](frmRNAMFE &d) {
      QCOMPARE(d.windowTitle(), QStringLiteral("RNA MFE"));
      QVERIFY(!d.txtWinSize->isEnabled());
      QVERIFY(d.chkLonelyPair->isChecked());
      d.chkSlidingWindow->setChecked(true);
      QVERIFY(d.txtWinSize->isEnabled());
      d.txtT->setText("hot");
      d.cmdRun->click(); // refused: the dialog stays
      QVERIFY(d.isVisible());
      d.txtT->setText("25");
      d.txtWinSize->setText("50");
      d.txtStepSize->setText("5");
      d.chkGUPair->setChecked(true);
      d.cmdRun->click();
    });
    StructCommands::MFEParam p;
    QVERIFY(frmRNAMFE::GetMFEParam(p));
    QCOMPARE(p.FoldT, 25.0);
    QCOMPARE(p.WindowSize, 50);
    QCOMPARE(p.StepSize, 5);
    QCOMPARE(p.bNoGUPair0Yes1No, 1);
    QVERIFY(p.bSlidingWindow);
    QCOMPARE(ui->messages.front().sPrompt, std::string("Temperature should be numeric. The folding temperature "
                                                       "(degrees Celsius) must be a number from 0 to 100; \"hot\" "
                                                       "is not."));
  }

  // The plot window's folding temperature: a text that is no temperature
  // the energy model takes (once folded at 0 degrees, or with energies
  // rounded into 32 bits) is refused in words naming the range, the box gets
  // the focus and the plot shown stays; a temperature taken is named beside
  // the energy.
  void plotWindowRefusesTemperaturesOutsideTheModel() {
    Ui::ScopedScriptedUi ui;
    const std::string seq = "GGGGAAAACCCCAUAUGGGAAACCC";
    RNAPlot *w = RNAPlot::PlotRNA({seq}, {"one"}, 1);
    QTRY_COMPARE(w->lblInfo->text(), QStringLiteral("MFE = -8.3 at 37 degrees Celsius"));
    const std::string digits(10000, '5');
    for (const std::string &t : {std::string(""), std::string("abc"), std::string("-1"), std::string("1e9"),
                                 std::string("32768"), std::string("99999999999"), std::string("1e308"), digits}) {
      const std::size_t k = ui->messages.size();
      w->txtT->setText(QString::fromStdString(t));
      w->cmdRefold->click();
      QCOMPARE(ui->messages.size(), k + 1);
      const std::string said = ui->messages.back().sPrompt;
      QVERIFY2(said.find("The folding temperature (degrees Celsius) must be a number from 0 to 100; ") !=
                   std::string::npos,
               said.c_str());
      QCOMPARE(w->lblInfo->text(), QStringLiteral("MFE = -8.3 at 37 degrees Celsius"));
      QCOMPARE(w->txtT->selectedText(), w->txtT->text());
    }
    w->txtT->setText("3.5");
    const std::size_t k = ui->messages.size();
    w->cmdRefold->click();
    QCOMPARE(ui->messages.size(), k);
    QVERIFY2(w->lblInfo->text().endsWith(" at 3.5 degrees Celsius"), qPrintable(w->lblInfo->text()));
    QVERIFY(w->lblInfo->text() != QStringLiteral("MFE = -8.3 at 3.5 degrees Celsius")); // colder folds tighter
    w->close();
    QTRY_VERIFY(RNAPlot::Instance() == nullptr);
  }

  // A sequence the folding does not take (8,000 bases, past its 5,000):
  // the label once said "Folding ......" for ever over the plot of the
  // sequence before. Now the list click and Refold both say in words why
  // nothing is drawn, the picture is cleared, and choosing a sequence that
  // folds draws it again.
  void aSequenceTooLongToFoldIsToldAndNothingIsDrawn() {
    Ui::ScopedScriptedUi ui;
    std::string sLong;
    while (sLong.size() < 8000)
      sLong += "GGGGAAAACCCCAUAU";
    const std::string sShort = "GGGGAAAACCCCAUAUGGGAAACCC";
    RNAPlot *w = RNAPlot::PlotRNA({sShort, sLong}, {"short", "long"}, 2);
    QTRY_COMPARE(w->lblInfo->text(), QStringLiteral("MFE = -8.3 at 37 degrees Celsius"));
    QVERIFY(!w->image.isNull());
    const std::string sSaid = "The sequence long (8000 bases) could not be folded: it has more than 5000 bases, the "
                              "most the folding takes; a stretch of it of that length or less can be folded. Nothing "
                              "is drawn for it.";
    w->lstSeq->setCurrentRow(1);
    QCOMPARE(w->lblInfo->text().toStdString(), sSaid);
    QVERIFY(w->image.isNull());
    QCOMPARE(w->tPlot.lNumBase, 0);
    QCOMPARE(ui->messages.size(), std::size_t(1));
    QCOMPARE(ui->messages.back().sPrompt, sSaid);
    w->cmdRefold->click();
    QCOMPARE(ui->messages.size(), std::size_t(2));
    QCOMPARE(w->lblInfo->text().toStdString(), sSaid);
    w->lstSeq->setCurrentRow(0);
    QTRY_COMPARE(w->lblInfo->text(), QStringLiteral("MFE = -8.3 at 37 degrees Celsius"));
    QVERIFY(!w->image.isNull());
    w->close();
    QTRY_VERIFY(RNAPlot::Instance() == nullptr);
  }

  // The spacing arrows: each click once enlarged one picture of the whole
  // drawing by 1.1 without end, and clicks back kept it. Now the picture
  // never grows past the largest side in either direction, however many
  // clicks, and clicks back give it back its first size.
  void spacingClicksKeepThePictureBounded() {
    Ui::ScopedScriptedUi ui;
    RNAPlot *w = RNAPlot::PlotRNA({"GGGGAAAACCCCAUAUGGGAAACCC"}, {"one"}, 1);
    QTRY_VERIFY(w->lblInfo->text().startsWith("MFE = "));
    const QSize first = w->image.size();
    const int side = w->MaxPictureSide();
    QVERIFY(first.width() <= side && first.height() <= side);
    for (bool bHorizontal : {true, false})
      for (int k = 0; k < 40; ++k) {
        w->SpacingClick(bHorizontal, true);
        QVERIFY(w->image.width() <= side && w->image.height() <= side);
        QVERIFY(w->Picture1->width() <= side && w->Picture1->height() <= side);
      }
    // The drawing fills the largest picture: it was spread, not held back.
    QVERIFY2(w->image.width() > side * 9 / 10 && w->image.height() > side * 9 / 10,
             qPrintable(QString("%1 x %2").arg(w->image.width()).arg(w->image.height())));
    // The scales were held where the drawing fills the picture, so clicks
    // back shrink it at once, down to the first picture.
    for (bool bHorizontal : {true, false})
      for (int k = 0; k < 40; ++k)
        w->SpacingClick(bHorizontal, false);
    QCOMPARE(w->image.size(), first);
    QCOMPARE(w->Picture1->size(), first);
    w->close();
    QTRY_VERIFY(RNAPlot::Instance() == nullptr);
  }

  void plotWindowFoldsListsAndReopens() {
    Ui::ScopedScriptedUi ui;
    const std::vector<std::string> seq{"GGGGAAAACCCCAUAUGGGAAACCC", "AAAAAAAAAAAA"};
    std::vector<std::string> names;
    for (int k = 1; k <= 12; ++k)
      names.push_back("n" + std::to_string(k));
    for (int round = 0; round < 2; ++round) { // open, close, open again
      RNAPlot *w = RNAPlot::PlotRNA(std::vector<std::string>(12, seq[0]), names, 12);
      QVERIFY(w && w->isVisible());
      QCOMPARE(w->lstSeq->count(), 12); // a second opening does not append
      QCOMPARE(w->lstSeq->item(0)->text(), QStringLiteral("01. n1"));
      // ((((....))))....(((...))): the hairpins -5.4 (three GG/CC stacks,
      // the GA/CA mismatch -1.1, a loop of 4 5.6) and -1.2 (two GG/CC
      // stacks, a loop of 3 5.4), the 3' A on C-G -1.7 and the 5' U on G-C
      // 0.0 of the exterior loop.
      QTRY_COMPARE(w->lblInfo->text(), QStringLiteral("MFE = -8.3 at 37 degrees Celsius"));
      QVERIFY(!w->image.isNull());
      QCOMPARE(w->tPlot.lNumBase, 25);
      const double sx = w->sngXScale;
      for (int k = 0; k < 3; ++k)
        w->SpacingClick(true, false);
      QVERIFY(std::fabs(w->sngXScale - sx * 0.729) < 1e-9);
      // Everything invisible: a message, and the drawing stays.
      w->chkNucVisible->setChecked(false);
      w->chkBackBone->setChecked(false);
      w->chkPair->setChecked(false);
      QVERIFY(!w->DrawPlot(seq[0]));
      QVERIFY(ui->messages.back().sPrompt.rfind("You have set the options to make everything invisible", 0) == 0);
      // Pairs only: asked, Yes draws.
      w->chkPair->setChecked(true);
      ui->QueueAnswer(Ui::vbYes);
      QVERIFY(w->DrawPlot(seq[0]));
      QVERIFY(w->PlotSvg(seq[0]).contains("<svg"));
      w->close();
      QTRY_VERIFY(RNAPlot::Instance() == nullptr);
    }
    // The caption says what the window shows; no line crosses a letter: each
    // letter's cell looks the same with and without the lines.
    {
      RNAPlot *v = RNAPlot::PlotRNA({seq[0]}, {"one"}, 1);
      QCOMPARE(v->windowTitle(), QStringLiteral("RNA secondary structure"));
      QTRY_VERIFY(v->lblInfo->text().startsWith("MFE = "));
      v->UpDownLineThick->setValue(12); // 6-pixel lines
      QVERIFY(v->DrawPlot(seq[0]));
      const QImage withLines = v->image;
      v->chkBackBone->setChecked(false);
      v->chkPair->setChecked(false);
      QVERIFY(v->DrawPlot(seq[0]));
      const QImage lettersOnly = v->image;
      QCOMPARE(withLines.size(), lettersOnly.size());
      QFont font("Times New Roman");
      font.setBold(true);
      font.setPointSizeF(v->sngFontSize);
      const QFontMetricsF fm(font);
      int differing = 0, cellsChecked = 0;
      for (int32_t i = 0; i < v->tPlot.lNumBase; ++i) {
        const QRect cell = QRectF(v->tPlot.sngX[static_cast<size_t>(i)] * v->sngXScale,
                                  v->tPlot.sngY[static_cast<size_t>(i)] * v->sngYScale, fm.horizontalAdvance('0'),
                                  fm.height())
                               .toAlignedRect()
                               .adjusted(1, 1, -1, -1); // inside the filled ground
        for (int y = cell.top(); y <= cell.bottom(); ++y)
          for (int x = cell.left(); x <= cell.right(); ++x)
            differing += withLines.pixel(x, y) != lettersOnly.pixel(x, y);
        ++cellsChecked;
      }
      QCOMPARE(cellsChecked, 25);
      QCOMPARE(differing, 0);
      v->close();
      QTRY_VERIFY(RNAPlot::Instance() == nullptr);
    }
    // A sequence without pairs is drawn too.
    RNAPlot *w = RNAPlot::PlotRNA({seq[1]}, {"flat"}, 1);
    QTRY_VERIFY(w->lblInfo->text() == QStringLiteral("MFE = 0 at 37 degrees Celsius"));
    QCOMPARE(w->tPlot.lNumPair, 0);
    w->close();
  }
};

QTEST_MAIN(StructureWindowsTest)
#include "StructureWindows_test.moc"
