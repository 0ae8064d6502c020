// "Get X and Y": the checks of its LOWESS options, Cancel, the plain mode.
#include "stats/ui/frmGetXY.h"

#include "QtTestSupport.h"
#include "platform/ScriptedUi.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

class GetXYTest : public QObject {
  Q_OBJECT
private slots:
  void smoothingFactorBounds() {
    Ui::ScopedScriptedUi ui;
    for (const char *sF : {"0.0099", "0.991", "abc"}) {
      frmGetXY w(1);
      w.txtF->setText(sF);
      w.cmdRun_Click();
      QVERIFY2(!w.Done(), sF);
      QCOMPARE(QString::fromStdString(ui->messages.back().sPrompt),
               QString("Smoothing factor F should be between 0.01 and 0.99."));
    }
    for (const char *sF : {"0.01", "0.99"}) {
      frmGetXY w(1);
      w.txtF->setText(sF);
      w.txtXInd->setText("1");
      w.cmdRun_Click();
      QVERIFY2(w.Done(), sF);
      QCOMPARE(w.lXInd_, 1);
      QCOMPARE(w.lYInd_, 3);
    }
  }

  // The columns are taken exactly or refused in words naming the range ("1,
  // 2" was column 1, "2.5" column 2, "abc" column 0).
  void columnsAreTakenExactlyOrRefusedInWords() {
    Ui::ScopedScriptedUi ui;
    for (const char *bad : {"1, 2", "2.5", "abc", "", "0", "99999999999"}) {
      frmGetXY w(0);
      w.txtXInd->setText(bad);
      w.cmdRun_Click();
      QVERIFY2(!w.Done(), bad);
      QVERIFY(ui->messages.back().sPrompt.rfind("The column of X must be a whole number from 1 to 2147483647; ", 0) ==
              0);
      w.txtXInd->setText("2");
      w.txtYInd->setText(bad);
      w.cmdRun_Click();
      QVERIFY2(!w.Done(), bad);
      QVERIFY(ui->messages.back().sPrompt.rfind("The column of Y must be a whole number from 1 to 2147483647; ", 0) ==
              0);
    }
  }

  void robustnessSteps() {
    Ui::ScopedScriptedUi ui;
    frmGetXY w(1);
    w.txtNumStep->setText("-1");
    w.cmdRun_Click();
    QVERIFY(!w.Done());
    QCOMPARE(QString::fromStdString(ui->messages.back().sPrompt),
             QString("'Num. step' should be equal or greater than 0. 'Num. step' must be a whole number from 0 to "
                     "1000000; \"-1\" is not."));
    for (const char *bad : {"2.5", "abc", "1e9"}) {
      w.txtNumStep->setText(bad);
      w.cmdRun_Click();
      QVERIFY(!w.Done());
      QVERIFY(ui->messages.back().sPrompt.rfind("'Num. step' should be equal or greater than 0. ", 0) == 0);
    }
    w.txtNumStep->setText("0");
    ui->QueueAnswer(Ui::vbNo);
    w.cmdRun_Click();
    QVERIFY(!w.Done());
    QCOMPARE(QString::fromStdString(ui->messages.back().sPrompt),
             QString("If 'Num. step' = 0 then nonrobust result will be returned. Proceed?"));
    ui->QueueAnswer(Ui::vbYes);
    w.Option2->setChecked(true);
    w.cmdRun_Click();
    QVERIFY(w.Done());
    QCOMPARE(w.lNumStep_, 0);
    QVERIFY(!w.bLinear_);
  }

  void getParamRunCancelAndPlainMode() {
    Ui::ScopedScriptedUi ui;
    std::string sFile = "before";
    std::int32_t x = -1, y = -1, steps = -1;
    double F = -1;
    bool bLinear = false;
    QtTestSupport::WhenShown<frmGetXY>([](frmGetXY &d) { d.cmdCancel->click(); });
    QVERIFY(!frmGetXY::GetParam(sFile, x, y, 1, F, steps, bLinear));
    QCOMPARE(sFile, std::string("before"));
    QCOMPARE(x, -1);
    // plain mode: the LOWESS boxes are hidden and not read
    QtTestSupport::WhenShown<frmGetXY>([](frmGetXY &d) {
      QVERIFY(!d.frLowess->isVisible());
      d.txtF->setText("5");
      d.txtFile->setText("  /data/xy.txt ");
      d.cmdRun->click();
    });
    QVERIFY(frmGetXY::GetParam(sFile, x, y, 0, F, steps, bLinear));
    QCOMPARE(sFile, std::string("/data/xy.txt"));
    QCOMPARE(x, 2);
    QCOMPARE(y, 3);
    QCOMPARE(F, -1.0);
    QVERIFY(ui->messages.empty());
    // a cancelled Browse keeps the file box
    frmGetXY w(0);
    w.txtFile->setText("kept.txt");
    w.cmdBrowseFile_Click();
    QCOMPARE(w.txtFile->text(), QString("kept.txt"));
  }
};

QTEST_MAIN(GetXYTest)
#include "frmGetXY_test.moc"
