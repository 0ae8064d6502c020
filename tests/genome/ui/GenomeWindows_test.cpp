// The skew / Z-curve options dialog and the 5' UTR options dialog, each
// opened twice.
#include "genome/ui/frmAnalyze5UTR.h"
#include "genome/ui/frmGCSkew.h"

#include "QtTestSupport.h"
#include "platform/ScriptedUi.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

class GenomeWindowsTest : public QObject {
  Q_OBJECT
private slots:
  void skewDialogDefaultsChecksAndChoices() {
    Ui::ScopedScriptedUi ui;
    const std::vector<std::string> names{"chr1", "chr2"};
    for (int round = 0; round < 2; ++round) {
      QtTestSupport::WhenShown<frmGCSkew>([](frmGCSkew &d) {
        QCOMPARE(d.windowTitle(), QStringLiteral("Genomic GC Skew"));
        QCOMPARE(d.txtWinSize->text(), QStringLiteral("46416"));
        QCOMPARE(d.txtStepSize->text(), QStringLiteral("2000"));
        QVERIFY(!d.chkChooseCP->isEnabled());
        d.cboSkewType->setCurrentIndex(1);
        QCOMPARE(d.optOptimalWinsizeGC->text(), QStringLiteral("by CT skew"));
        d.txtWinSize->setText("1");
        d.cmdGo->click();
        QVERIFY(d.isVisible()); // "Window size needs to be larger than 1."
        d.txtWinSize->setText("2");
        d.txtStepSize->setText("0");
        d.cmdGo->click();
        QVERIFY(d.isVisible());
        d.txtStepSize->setText("1");
        d.lstSeq->setCurrentRow(1);
        d.chkCircular->setChecked(true);
        d.cmdGo->click();
      });
      SkewAnalysis::GCSkewOpt o;
      QVERIFY(frmGCSkew::GetGCSkewOpt(4641652, 2, names, o));
      QCOMPARE(o.GC0TC1, 1);
      QCOMPARE(o.WinSize012, 1);
      QCOMPARE(o.lWinSize, 2);
      QCOMPARE(o.lStepSize, 1);
      QCOMPARE(o.lSeqInd, 1);
      QVERIFY(o.bCircular);
    }
    QCOMPARE(ui->messages.size(), std::size_t{4});
    QCOMPARE(ui->messages[0].sPrompt, std::string("Window size needs to be larger than 1."));
    QCOMPARE(ui->messages[1].sPrompt, std::string("Step size needs to be larger than 0."));
  }

  void skewDialogCDSMode() {
    Ui::ScopedScriptedUi ui;
    std::vector<std::string> names;
    for (int i = 0; i < 4300; ++i) names.push_back("g" + std::to_string(i) + "|" + std::to_string(100 * i));
    ui->QueueAnswer(Ui::vbYes);
    QtTestSupport::WhenShown<frmGCSkew>([](frmGCSkew &d) {
      QVERIFY(d.chkChooseCP->isEnabled());
      d.chkChooseCP->setChecked(true);
      QCOMPARE(d.txtWinSize->text(), QStringLiteral("43"));
      QCOMPARE(d.txtStepSize->text(), QStringLiteral("21"));
      QCOMPARE(d.lblWinSize->text(), QStringLiteral("Window size (NumCDS):"));
      QVERIFY(!d.lstSeq->isEnabled());
      d.optCP[3]->setChecked(true);
      d.cmdGo->click();
    });
    SkewAnalysis::GCSkewOpt o;
    QVERIFY(frmGCSkew::GetGCSkewOpt(1000, 4300, names, o));
    QVERIFY(o.bChooseCP);
    QCOMPARE(o.CP1234, 4);
    QCOMPARE(ui->messages[0].sPrompt, std::string("Are sequences in ORVAK coding sequences (CDSs) extracted by ORVAK?"));
  }

  void zCurveDialogShowsStartWhenCircular() {
    Ui::ScopedScriptedUi ui;
    const std::vector<std::string> names{"chr1"};
    for (int round = 0; round < 2; ++round) {
      QtTestSupport::WhenShown<frmGCSkew>([](frmGCSkew &d) {
        QVERIFY(!d.txtWinSize->isVisible());
        QVERIFY(!d.txtStart->isVisible());
        d.chkCircular->setChecked(true);
        QVERIFY(d.txtStart->isVisible());
        d.txtStart->setText("-5");
        d.cmdGo->click();
      });
      SkewAnalysis::ZCurveOpt o;
      QVERIFY(frmGCSkew::GetZCurveOpt(999, 1, names, o));
      QCOMPARE(o.lStart, 1);
      QVERIFY(o.bCircular);
    }
  }

  void fiveUTRDialogChecksEntries() {
    Ui::ScopedScriptedUi ui;
    for (int round = 0; round < 2; ++round) {
      QtTestSupport::WhenShown<frmAnalyze5UTR>([](frmAnalyze5UTR &d) {
        QCOMPARE(d.windowTitle(), QStringLiteral("5' UTR analysis"));
        QCOMPARE(d.txtRRNA->text(), QStringLiteral("GAUCACCUCCUUA"));
        d.txtMinMatchL->setText("2");
        d.cmdRun->click();
        QVERIFY(d.isVisible());
        d.txtMinMatchL->setText("3");
        d.txtMaxMatchL->setText("8");
        d.chkTripletOE->setChecked(true);
        d.cmdRun->click();
      });
      FiveUTR::UTROpt o;
      QVERIFY(frmAnalyze5UTR::Get5UTR_Param(o));
      QCOMPARE(o.lMinMatchL, 3);
      QCOMPARE(o.lMaxMatchL, 8);
      QVERIFY(o.bTripletOE);
      QVERIFY(!o.bGraphicOut);
    }
    QCOMPARE(ui->messages[0].sPrompt, std::string("The minimum match length should be 3 or longer"));
    // The close box cancels.
    QtTestSupport::WhenShown<frmAnalyze5UTR>([](frmAnalyze5UTR &d) { d.close(); });
    FiveUTR::UTROpt o;
    QVERIFY(!frmAnalyze5UTR::Get5UTR_Param(o));
  }
};

QTEST_MAIN(GenomeWindowsTest)
#include "GenomeWindows_test.moc"
