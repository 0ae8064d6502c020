// The palindrome options and facial-configuration windows driven
// offscreen: each opened twice, OK/Run with good and bad entries, the focus
// on the box a check names, Cancel and the close box.
#include "othertrees/ui/frmFaceTool.h"
#include "othertrees/ui/frmPalinOpt.h"

#include "QtTestSupport.h"
#include "TestSupport.h"
#include "platform/ScriptedUi.h"
#include "seqdata/SeqData.h"
#include "shell/ui/frmStart.h"
#include "trees/TreePlotPort.h"
#include "treebuild/ui/frmDistOpt.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

class OtherTreeWindowsTest : public QObject {
  Q_OBJECT
private slots:
  void palindromeOptionsDefaultsTwice() {
    for (int round = 0; round < 2; ++round) {
      QtTestSupport::WhenShown<frmPalinOpt>([](frmPalinOpt &d) {
        QCOMPARE(d.windowTitle(), QString("Palindrome options"));
        QCOMPARE(d.cboDist->currentText(), QString("MeanSqr"));
        QVERIFY(!d.frmResample->isEnabled());
        d.cmdOK->click();
      });
      Palindrome::PalinOptions opt;
      opt.MinPalinLen = 0;
      QVERIFY(frmPalinOpt::GetParam(opt));
      QCOMPARE(opt.MinPalinLen, 11);
      QCOMPARE(opt.MaxPalinLen, 15);
      QCOMPARE(opt.MinStemLen, 5);
      QCOMPARE(opt.MaxLoopLen, 8);
      QCOMPARE(opt.iDistKind, 1);
      QCOMPARE(opt.NumResample, 1);
    }
  }

  void palindromeStemCheckFocusesTheStemBox() {
    Ui::ScopedScriptedUi ui;
    QtTestSupport::WhenShown<frmPalinOpt>([](frmPalinOpt &d) {
      d.txtMinStemLen->setText("1");
      d.cmdOK->click();
      QVERIFY(d.isVisible());
      QTRY_VERIFY(d.txtMinStemLen->hasFocus());
      d.txtMinStemLen->setText("3");
      d.chkResample->setChecked(true);
      QVERIFY(d.frmResample->isEnabled());
      d.optJack->setChecked(true);
      d.txtNumResample->setText("50");
      d.chkOut->setChecked(true);
      d.cmdOK->click();
    });
    Palindrome::PalinOptions opt;
    QVERIFY(frmPalinOpt::GetParam(opt));
    QCOMPARE(ui->messages.size(), std::size_t(1));
    QCOMPARE(QString::fromStdString(ui->messages[0].sPrompt),
             QString("Minimum stem length should be 2 (e.g., in AANTT) or greater. The minimum stem length must be a "
                     "whole number from 2 to 2147483647; \"1\" is not."));
    QCOMPARE(opt.MinStemLen, 3);
    QCOMPARE(opt.NumResample, 50);
    QVERIFY(!opt.bBoot);
    QVERIFY(opt.bOut);
  }

  void palindromeCancelAndCloseBoxLeaveTheOptions() {
    for (bool bClose : {false, true}) {
      QtTestSupport::WhenShown<frmPalinOpt>([bClose](frmPalinOpt &d) {
        if (bClose)
          d.close();
        else
          d.cmdCancel->click();
      });
      Palindrome::PalinOptions opt;
      opt.MinPalinLen = 99;
      QVERIFY(!frmPalinOpt::GetParam(opt));
      QCOMPARE(opt.MinPalinLen, 99);
    }
  }

  void treesFromPalindromesAndProteomesSayWhatTheyComeFromAndCancelKeepsTheReport() {
    TestSupport::ScopedSettings settings;
    TreePlotPort::ScopedRecordingPort plots;
    frmStart w("");
    tSeq = SeqData{};
    tSeq.sSeq = {"GAAUUCAGGCCUAAGCUUNAAGCUUGGAUCCAUGCAUGGGCCCGAAAGGGUACCAUGGUACAGUACUGA",
                 "UUGAAUUCAAGGAUCCAUCCGGAUGAAGCCUNNAGGCUUACGUGGCCACGUAAAGCUUAUUAAUGCAU",
                 "ACGUACGUGCGCAUAUAUGGCCAAUUGGGAACGUUCCCUCGAGGGAUCCUAAAGGAUUUAAAGGCCUU",
                 "GAAUUCAGGCCUAAGCUUNAAGCUUGGAUCCAUGCAUGGGCCCGAAAGGGUACCAUGGUACAGUACUGA"};
    tSeq.sSeqName = {"a", "b", "c", "d"};
    tSeq.lNumSeq = 4;
    tSeq.lSeqLen = 68;
    tSeq.bIsDNA = true;
    tSeq.sSeqType = "NonProtein";
    w.EnableDataMenus();
    const std::string sDir = std::string(ORVAK_TEST_DATA) + "/othertrees";
    struct Case {
      const char *item, *caption;
    } cases[] = {{"PhyDistPalin", "Tree caption: Phylogenetic tree from palindrome-sharing distances between the"},
                 {"PhylCVTree", "Tree caption: Phylogenetic tree from composition-vector distances between whole"}};
    for (const Case &c : cases) {
      for (bool bRun : {true, false}) {
        Ui::ScopedScriptedUi ui;
        ui->QueueAnswer(Ui::vbYes); // proceed / the files are at hand
        ui->QueueInput(std::string("1")); // the palindrome distances to a tree
        Ui::FileDialogResult pick;
        pick.bCancelled = false;
        pick.sFileName = sDir + std::string(1, '\0') + "cv_alpha.faa" + std::string(1, '\0') + "cv_gamma.faa" +
                         std::string(1, '\0') + "cv_beta.faa";
        ui->QueueFile(pick);
        if (std::string(c.item) == "PhyDistPalin")
          QtTestSupport::WhenShown<frmPalinOpt>([](frmPalinOpt &d) {
            d.txtMinPalinLen->setText("6");
            d.txtMaxPalinLen->setText("8");
            d.txtMinStemLen->setText("3");
            d.txtMaxLoopLen->setText("4");
            d.cmdOK->click();
          });
        bool bShown = false;
        QtTestSupport::WhenShown<frmDistOpt>([&bShown, bRun](frmDistOpt &d) {
          bShown = true;
          if (bRun)
            d.cmdDone->click();
          else
            d.close();
        });
        w.SetDisplayText("the report before");
        QAction *item = w.MenuItem(c.item);
        QVERIFY2(item && item->isEnabled(), c.item);
        item->trigger();
        QTRY_VERIFY(bShown);
        if (bRun)
          QTRY_VERIFY2(w.DisplayText().find(c.caption) != std::string::npos, w.DisplayText().c_str());
        else
          QCOMPARE(w.DisplayText(), std::string("the report before"));
      }
    }
    tSeq = SeqData{};
  }

  // Two sequences give the edit-distance report; each option line says the
  // box of its own name, one box checked in each run, so that every two
  // lines differ in some run (a checked "No ..." box: not allowed).
  void structureEditDistanceReportShowsEachOptionAsSet() {
    TestSupport::ScopedSettings settings;
    frmStart w("");
    tSeq = SeqData{};
    tSeq.sSeq = {"GGGUGAAAGCUCAUCC", "GGGAGCGAAAGCUUCCC"};
    tSeq.sSeqName = {"r1", "r2"};
    tSeq.lNumSeq = 2;
    tSeq.lSeqLen = 17;
    tSeq.bIsDNA = false;
    tSeq.sSeqType = "NonProtein";
    w.EnableDataMenus();
    struct Case {
      bool bNoGU, bNoGUClosing, bNoLonely;
      const char *sT, *lines;
    } cases[] = {
        {true, false, false, "25",
         "GU Pair allowed: No\nClosing GU Pair allowed: Yes\nLonely pair allowed: Yes\nFolding temperature: 25\n"},
        {false, true, false, "41.5",
         "GU Pair allowed: Yes\nClosing GU Pair allowed: No\nLonely pair allowed: Yes\nFolding temperature: 41.5\n"},
        {false, false, true, "37",
         "GU Pair allowed: Yes\nClosing GU Pair allowed: Yes\nLonely pair allowed: No\nFolding temperature: 37\n"},
    };
    for (const Case &c : cases) {
      bool bShown = false;
      QtTestSupport::WhenShown<frmDistOpt>([&bShown, &c](frmDistOpt &d) {
        bShown = true;
        d.chkGUPair->setChecked(c.bNoGU);
        d.chkGUClosing->setChecked(c.bNoGUClosing);
        d.chkLonelyPair->setChecked(c.bNoLonely);
        d.txtT->setText(c.sT);
        d.cmdDone->click();
      });
      w.SetDisplayText("the report before");
      QAction *item = w.MenuItem("PhyPheneticsRNA");
      QVERIFY(item && item->isEnabled());
      item->trigger();
      QTRY_VERIFY(bShown);
      // The panel shows the lines as the report has them, each ending in a
      // line break.
      QTRY_VERIFY2(w.DisplayText().find("Options:\n") != std::string::npos, w.DisplayText().c_str());
      QVERIFY2(w.DisplayText().find(std::string("Options:\n") + c.lines + "\n") != std::string::npos,
               w.DisplayText().c_str());
    }
    tSeq = SeqData{};
  }

  void faceToolLayoutFollowsTheOptionsTwice() {
    for (int round = 0; round < 2; ++round) {
      Ui::ScopedScriptedUi ui;
      ui->QueueAnswer(Ui::vbNo); // the first Run keeps the window open
      ui->QueueAnswer(Ui::vbYes);
      QtTestSupport::WhenShown<frmFaceTool>([](frmFaceTool &d) {
        QVERIFY(d.lblInfo->text().startsWith("FeatureID       X       Y\n"));
        d.chkCommaDelimited->setChecked(true);
        d.opt3D->setChecked(true);
        QVERIFY(d.lblInfo->text().startsWith("FeatureID,X,Y,Z\nID_1_Here,1234.56,2345.67,3456.78\n"));
        d.cmdRun->click();
        QVERIFY(d.isVisible());
        d.cmdRun->click();
      });
      bool bOutMatrix = false, bOutTree = false, bIs2D = true, bHasRowID = false, bHasColID = false, bComma = false;
      QVERIFY(frmFaceTool::GetFaceToolParam(bOutMatrix, bOutTree, bIs2D, bHasRowID, bHasColID, bComma));
      QVERIFY(bOutMatrix && bOutTree && !bIs2D && bHasRowID && bHasColID && bComma);
    }
    QtTestSupport::WhenShown<frmFaceTool>([](frmFaceTool &d) { d.cmdCancel->click(); });
    bool a = false, b = false, c = false, d = false, e = false, f = false;
    QVERIFY(!frmFaceTool::GetFaceToolParam(a, b, c, d, e, f));
  }
};

QTEST_MAIN(OtherTreeWindowsTest)
#include "OtherTreeWindows_test.moc"
