// The parsimony dialog and the two-group dialog, offscreen: the defaults,
// the entries Go! refuses with the dialog left open, the multi-set mode,
// and whole runs through the entry operations.
#include "parsimony/ui/frmMPOpt.h"
#include "parsimony/ui/frmTwoGroupMP.h"

#include "QtTestSupport.h"
#include "TestSupport.h"
#include "platform/ScriptedUi.h"
#include "shell/ui/frmStart.h"
#include "trees/TreePlotPort.h"

#include <QAction>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

namespace {

// PHYLIP's five-species example of dnapars.
SeqData Example(std::int32_t n = 5) {
  const std::vector<std::string> s = {"AACGTGGCCAAAT", "AAGGTCGCCAAAC", "CATTTCGTCACAA", "GGTATTTCGGCCT",
                                      "GGGATCTCGGCCC"};
  SeqData d;
  for (std::int32_t i = 0; i < n; ++i) {
    d.sSeq.push_back(s[static_cast<std::size_t>(i % 5)]);
    d.sSeqName.push_back("s" + std::to_string(i + 1));
  }
  d.lNumSeq = n;
  d.lSeqLen = 13;
  d.bAligned = true;
  return d;
}

} // namespace

class ParsimonyWindowsTest : public QObject {
  Q_OBJECT
private slots:
  void jumbleDefaultsFollowTheNumberOfSequences() {
    for (auto [n, want] : {std::pair{9, "2"}, {10, "3"}, {25, "3"}, {30, "4"}, {45, "5"}}) {
      const SeqData d = Example(n);
      frmMPOpt dlg(&d, nullptr);
      QCOMPARE(dlg.txtNumJumble->text(), QString(want));
      QCOMPARE(dlg.cboOG->count(), n);
      QVERIFY(dlg.frResample->isHidden());
      QVERIFY(dlg.frUserTree->isHidden());
    }
  }

  void goRefusesBadCountsAndStaysOpen() {
    const SeqData d = Example();
    frmMPOpt dlg(&d, nullptr);
    // Taken exactly or refused in words naming the range: 2.5 was rounded
    // to 2, "3abc" read as 3, 99999999999 cut.
    for (const char *bad : {"1", "0", "", "many", "1.4", "2.5", "3abc", "99999999999", "1e308"}) {
      Ui::ScopedScriptedUi ui;
      dlg.txtNumJumble->setText(bad);
      dlg.chkJumble->setChecked(false); // refused also without jumbling
      QVERIFY(!dlg.Go());
      QCOMPARE(ui->messages.size(), size_t(1));
      QVERIFY2(ui->messages[0].sPrompt.rfind("The number of times the input order is jumbled should be larger than 1 "
                                             "(1 = no jumble). The number of jumbles must be a whole number from 2 "
                                             "to 32767; ",
                                             0) == 0,
               ui->messages[0].sPrompt.c_str());
      QVERIFY(!dlg.res.bDone);
    }
    dlg.txtNumJumble->setText("2");
    for (auto [count, text] : {std::pair{"0", "is not specified in the text box."},
                               {"1", "is specified as 1 in the text box."},
                               {"2.5", "must be a whole number from 2 to 100000; \"2.5\" is not."},
                               {"99999999999", "must be a whole number from 2 to 100000; \"99999999999\" is not."}}) {
      Ui::ScopedScriptedUi ui;
      dlg.chkResample->click();
      QVERIFY(!dlg.frResample->isHidden());
      QVERIFY(dlg.optResample[0]->isChecked());
      dlg.txtNumSet->setText(count);
      QVERIFY(!dlg.Go());
      QCOMPARE(ui->messages.size(), size_t(1));
      QVERIFY(ui->messages[0].sPrompt.find(text) != std::string::npos);
      QCOMPARE(QString::fromStdString(ui->messages[0].sTitle), QString("Info"));
      QVERIFY(!dlg.chkResample->isChecked());
      QVERIFY(dlg.frResample->isHidden());
    }
    // User trees ticked without any chosen: said, no run.
    Ui::ScopedScriptedUi ui;
    dlg.chkUsertree->click();
    QVERIFY(dlg.chkResample->isHidden());
    QVERIFY(dlg.chkJumble->isHidden());
    QVERIFY(!dlg.frUserTree->isHidden());
    QVERIFY(!dlg.Go());
    QCOMPARE(ui->messages.size(), size_t(1));
    dlg.chkUsertree->click();
    QVERIFY(!dlg.chkResample->isHidden());
    QVERIFY(dlg.frUserTree->isHidden());
  }

  void aWholeCountIsTakenAndASearchRuns() {
    Ui::ScopedScriptedUi ui;
    TreePlotPort::ScopedRecordingPort plots;
    QtTestSupport::WhenShown<frmMPOpt>([](frmMPOpt &d) {
      d.txtNumJumble->setText("2e0"); // 2, exactly
      d.cboOG->setCurrentIndex(2);
      d.cmdDone->click();
    });
    std::string sOut, sTree;
    bool bMult = false;
    QVERIFY(frmMPOpt::DoMPTree(Example(), sOut, bMult, false, sTree));
    QVERIFY(sOut.find("One most parsimonious tree, with 19 steps, was found:") != std::string::npos);
    QCOMPARE(plots->trees.size(), size_t(1));
    QVERIFY(ui->messages.empty());
  }

  void closingTheDialogKeepsTheReportOfTheDisplayPanel() {
    // The close box and Esc end the dialog without a run: the display panel
    // keeps what it showed, both times; a run then replaces it.
    TestSupport::ScopedSettings settings;
    Ui::ScopedScriptedUi ui;
    TreePlotPort::ScopedRecordingPort plots;
    frmStart w("");
    tSeq = Example();
    tSeq.sSeqType = "NonProtein";
    tSeq.bIsDNA = true;
    w.EnableDataMenus();
    QAction *mp = w.MenuItem("PhylMPNuc");
    QVERIFY(mp && mp->isEnabled());
    w.SetDisplayText("the report before");
    int shown = 0, times = 0;
    for (bool bEsc : {false, true, false}) {
      ++times;
      QtTestSupport::WhenShown<frmMPOpt>([&shown, bEsc](frmMPOpt &d) {
        ++shown;
        if (bEsc)
          QTest::keyClick(&d, Qt::Key_Escape);
        else
          d.close();
        QVERIFY(!d.isVisible());
      });
      mp->trigger();
      QTRY_COMPARE(shown, times);
      QCOMPARE(w.DisplayText(), std::string("the report before"));
    }
    QVERIFY(ui->messages.empty());
    QtTestSupport::WhenShown<frmMPOpt>([](frmMPOpt &d) { d.cmdDone->click(); });
    mp->trigger();
    QTRY_VERIFY2(w.DisplayText().find("One most parsimonious tree") != std::string::npos, w.DisplayText().c_str());
    tSeq = SeqData{};
  }

  void multiSetModeOffersNeitherResamplingNorUserTrees() {
    SeqMultData m;
    m.lNumSeq = 4;
    m.sSeqName = {"m1", "m2", "m3", "m4"};
    frmMPOpt dlg(nullptr, &m);
    QVERIFY(dlg.bMultSet);
    QVERIFY(!dlg.chkResample->isEnabled());
    QVERIFY(!dlg.chkUsertree->isEnabled());
    QCOMPARE(dlg.cboOG->itemText(3), QString("m4"));
  }

  // Over several data sets: the close box during the run stops it and the
  // dialog goes, with nothing said (the cancel was once an error box); no
  // set with a base to search is told in words, with each set's reason, and
  // the dialog stays.
  void multiSetRunCancelledOrWithoutTreesSaysNoErrorBox() {
    SeqMultData m;
    const SeqData e = Example();
    m.lNumSeq = e.lNumSeq;
    m.sSeqName = e.sSeqName;
    m.NumSet = 3;
    m.vSeqSet.assign(3, e.sSeq);
    m.lSeqLen.assign(3, e.lSeqLen);
    TreePlotPort::ScopedRecordingPort plots;
    {
      Ui::ScopedScriptedUi ui;
      bool bWasVisible = false;
      QtTestSupport::WhenShown<frmMPOpt>([&bWasVisible](frmMPOpt &d) {
        // The close box is pressed as soon as the run looks at Cancel.
        QTimer::singleShot(0, &d, [&d] { d.close(); });
        d.cmdDone->click();
        bWasVisible = d.isVisible();
      });
      std::string sOut;
      bool bMult = false;
      QVERIFY(!frmMPOpt::DoMPTreeMult(m, sOut, bMult));
      QVERIFY(!bWasVisible);
      QVERIFY2(ui->messages.empty(), ui->messages.empty() ? "" : ui->messages[0].sPrompt.c_str());
      QVERIFY(plots->trees.empty());
    }
    {
      Ui::ScopedScriptedUi ui;
      m.vSeqSet.assign(3, std::vector<std::string>(5, std::string(13, '-')));
      bool bStayed = false;
      QtTestSupport::WhenShown<frmMPOpt>([&bStayed](frmMPOpt &d) {
        d.cmdDone->click();
        bStayed = d.isVisible();
      });
      std::string sOut;
      bool bMult = false;
      QVERIFY(!frmMPOpt::DoMPTreeMult(m, sOut, bMult));
      QVERIFY(bStayed);
      QCOMPARE(ui->messages.size(), std::size_t(1));
      const std::string &sSaid = ui->messages[0].sPrompt;
      QVERIFY2(sSaid.rfind("No data set gave a tree.\r\nData set 1 gave no tree: No sequence of the data set holds a "
                           "nucleotide",
                           0) == 0,
               sSaid.c_str());
      QVERIFY(sSaid.find("Data set 3 gave no tree: ") != std::string::npos);
    }
  }

  void twoGroupDialogSavesPairsAndRuns() {
    Ui::ScopedScriptedUi ui;
    QtTestSupport::WhenShown<frmTwoGroupMP>([](frmTwoGroupMP &d) {
      QCOMPARE(d.windowTitle(), QString("Two-group MP analysis"));
      // The group labels stand clear of both group lists.
      int nLabels = 0;
      for (const QLabel *l : d.findChildren<QLabel *>())
        if (l->text().startsWith("Group ")) {
          ++nLabels;
          QVERIFY(!l->geometry().intersects(d.lstOTU1->geometry()));
          QVERIFY(!l->geometry().intersects(d.lstOTU2->geometry()));
        }
      QCOMPARE(nLabels, 2);
      QCOMPARE(d.lstOTU->count(), 4);
      d.cmdRun->click(); // nothing saved: the dialog stays
      QVERIFY(d.isVisible());
      d.lstOTU->item(0)->setSelected(true);
      d.lstOTU->item(1)->setSelected(true);
      d.cmdToGr1->click();
      QCOMPARE(d.lstOTU1->count(), 2);
      d.lstOTU->item(0)->setSelected(true);
      d.cmdToGr2->click();
      d.cmdSave->click();
      QCOMPARE(d.lblNumPair->text(), QString("1"));
      QCOMPARE(d.lstOTU->count(), 4);
      d.cmdRun->click();
    });
    std::string sOut;
    QVERIFY(frmTwoGroupMP::DoTwoGroupMP({"AAT", "AAT", "CAG", "CAG"}, {"w", "x", "y", "z"}, 4, 3, sOut));
    QVERIFY(sOut.find("1   w,x    y      ") == 0 || sOut.find("\r\n1   w,x") != std::string::npos);
    QVERIFY(sOut.find("1: w,x versus y\r\nA C        1\r\nT G        3\r\n") != std::string::npos);
    QCOMPARE(ui->messages.size(), size_t(1));
  }
};

QTEST_MAIN(ParsimonyWindowsTest)
#include "ParsimonyWindows_test.moc"
