// The comparative-methods dialog (options frames, Run checks, runs of both
// branches, Cancel and the title bar) and the main window's two commands.
#include "comparative/ui/frmCompBiol.h"

#include "shell/ui/frmStart.h"

#include "QtTestSupport.h"
#include "TestSupport.h"
#include "platform/ScriptedUi.h"
#include "util/mORVAK.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace {

std::string Data(const std::string &sName) { return std::string(ORVAK_TEST_DATA) + "/comparative/" + sName; }

} // namespace

class CompBiolWindowsTest : public QObject {
  Q_OBJECT
private slots:
  void initTestCase() {
    QVERIFY(tmp_.isValid());
    qputenv("XDG_CONFIG_HOME", tmp_.path().toUtf8());
    mORVAK::ReleaseIni();
  }
  void cleanupTestCase() { mORVAK::ReleaseIni(); }

  void exactlyOneOptionsFrameShows() {
    frmCompBiol dlg;
    dlg.show();
    QVERIFY(dlg.optContinuous->isChecked());
    QVERIFY(dlg.frCntOpt->isVisible());
    QVERIFY(!dlg.frDiscreteCh->isVisible());
    QVERIFY(dlg.optTabed->isChecked() && dlg.optFas->isChecked() && !dlg.chkOutStats->isChecked());
    dlg.optDiscrete->click();
    QVERIFY(dlg.frDiscreteCh->isVisible() && !dlg.frCntOpt->isVisible());
    dlg.optDiscrete->click();
    QVERIFY(dlg.frDiscreteCh->isVisible() && !dlg.frCntOpt->isVisible());
    dlg.optContinuous->click();
    QVERIFY(!dlg.frDiscreteCh->isVisible() && dlg.frCntOpt->isVisible());
  }

  // Clicking the chosen option of a group keeps it chosen, in each of the
  // three groups, whatever the others hold. The chosen character type was
  // unticked by a second click (it counted the checked format option of
  // its frame as its partner), leaving no type chosen, and Run then read a
  // continuous PHYLIP file as binary FASTA.
  void aChosenOptionStaysChosen() {
    frmCompBiol dlg;
    dlg.show();
    const std::pair<QRadioButton *, QRadioButton *> groups[] = {
        {dlg.optContinuous, dlg.optDiscrete}, {dlg.optFas, dlg.optTab}, {dlg.optTabed, dlg.optPhylip}};
    for (int round = 0; round < 2; ++round)
      for (auto [a, b] : groups) {
        if (a == dlg.optFas || a == dlg.optTab)
          dlg.optDiscrete->click(); // the format options of a type show with it
        else if (a != dlg.optContinuous && a != dlg.optDiscrete)
          dlg.optContinuous->click();
        for (QRadioButton *o : {a, a, b, b, a}) {
          o->click();
          QVERIFY2(o->isChecked(), qPrintable(o->text()));
          QVERIFY2(!(o == a ? b : a)->isChecked(), qPrintable(o->text()));
        }
        std::swap(a, b);
      }
    // Each type's own options are kept through the others' clicks.
    QVERIFY(dlg.optFas->isChecked() && dlg.optTabed->isChecked());
  }

  void aContinuousFileChosenTwiceRunsAsContinuous() {
    Ui::ScopedScriptedUi ui;
    frmCompBiol dlg;
    dlg.show();
    dlg.lblDataFile2->setText(QString::fromStdString(Data("primates.txt")));
    dlg.lblTreeFile2->setText(QString::fromStdString(Data("primates_rooted.nwk")));
    dlg.optContinuous->click();
    dlg.optPhylip->click();
    dlg.optPhylip->click();
    dlg.cmdRun->click();
    QVERIFY2(ui->messages.empty(), ui->messages.empty() ? "" : ui->messages[0].sPrompt.c_str());
    QVERIFY(dlg.Ended());
    QVERIFY(dlg.Output().rfind("Weighted independent contrasts as illustrated in", 0) == 0);
  }

  void runChecksKeepTheDialogOpen() {
    Ui::ScopedScriptedUi ui;
    frmCompBiol dlg;
    dlg.show();
    dlg.cmdRun->click();
    QCOMPARE(ui->messages.size(), std::size_t(1));
    QCOMPARE(ui->messages[0].sPrompt, std::string("Data file:  is not found."));
    QVERIFY(dlg.isVisible() && !dlg.Ended());
    dlg.lblDataFile2->setText(QString::fromStdString(Data("primates.txt")));
    dlg.lblTreeFile2->setText(QString::fromStdString(Data("no-such.nwk")));
    dlg.cmdRun->click();
    QCOMPARE(ui->messages.back().sPrompt, "Tree file: " + Data("no-such.nwk") + " is not found.");
    QVERIFY(dlg.isVisible());
  }

  void continuousRunEndsWithTheReport() {
    Ui::ScopedScriptedUi ui;
    frmCompBiol dlg;
    dlg.show();
    dlg.lblDataFile2->setText(QString::fromStdString(Data("primates.txt")));
    dlg.lblTreeFile2->setText(QString::fromStdString(Data("primates_rooted.nwk")));
    dlg.optPhylip->click();
    dlg.chkOutStats->setChecked(true);
    dlg.cmdRun->click();
    QVERIFY(dlg.Ended());
    QVERIFY(!dlg.isVisible());
    QVERIFY(dlg.Output().rfind("Weighted independent contrasts as illustrated in", 0) == 0);
    QVERIFY(dlg.Output().find("Matrix of p values") != std::string::npos);
    QVERIFY(ui->messages.empty());
  }

  // A fault in the data is said in a plain message that names it, and the
  // dialog stays open for another choice.
  void aFaultInTheDataKeepsTheDialogOpen() {
    TestSupport::ScratchDir dir;
    Ui::ScopedScriptedUi ui;
    frmCompBiol dlg;
    dlg.show();
    dlg.lblDataFile2->setText(QString::fromStdString(
        dir.Write("c.txt", "5\t1\nG\tHomo\tPongo\tMacaca\tAteles\tGalago\nx\t1\t2\tq\t4\t5\n")));
    dlg.lblTreeFile2->setText(QString::fromStdString(Data("primates_rooted.nwk")));
    dlg.cmdRun->click();
    QCOMPARE(ui->messages.size(), std::size_t(1));
    QVERIFY2(ui->messages[0].sPrompt.find("(\"q\") is not a number") != std::string::npos,
             ui->messages[0].sPrompt.c_str());
    QVERIFY(dlg.isVisible() && !dlg.Ended());
  }

  // Every refusal of the files (a gap or missing value, a third state, a
  // file of another form, a tree that cannot be read) is said in one
  // message; the dialog stays open for another choice and the report in
  // the main window stays. A refusal closed the dialog and emptied the
  // display panel.
  void aRefusalOfTheFilesKeepsTheDialogAndTheReport() {
    TestSupport::ScratchDir dir;
    const std::string tree = dir.Write("t.dnd", "((a:0.2,b:0.3):0.1,(c:0.4,d:0.25):0.15,e:0.3);\n");
    struct Case {
      bool bDiscrete, bFasta;
      std::string sData, sTree, sSays;
    };
    const std::vector<Case> cases = {
        {true, false, "a 011\nb 0?1\nc 110\nd 100\ne 101\n", tree, "\"?\" of b at character 2"},
        {true, false, "a 011\nb 021\nc 110\nd 100\ne 101\n", tree, "neither of the two states"},
        {true, true, "a 011\n", tree, "is not in FASTA format"},
        {true, false, "a 011\nb 001\nc 110\nd 100\ne 101\n", dir.Write("bad.dnd", "((a:1,b:2"), "Error in "},
        {false, false, "5 2\nA 1 2\n", Data("primates_rooted.nwk"), "is not in PHYLIP format"},
    };
    frmStart w("");
    w.Form_Load(700);
    for (const Case &c : cases) {
      Ui::ScopedScriptedUi ui;
      w.SetDisplayText("kept");
      bool bOpenAfter = false;
      const std::string sData = dir.Write(c.bFasta ? "d.fas" : "d.txt", c.sData);
      QtTestSupport::WhenShown<frmCompBiol>([&](frmCompBiol &d) {
        (c.bDiscrete ? d.optDiscrete : d.optContinuous)->click();
        if (c.bDiscrete)
          (c.bFasta ? d.optFas : d.optTab)->click();
        else
          d.optPhylip->click();
        d.lblDataFile2->setText(QString::fromStdString(sData));
        d.lblTreeFile2->setText(QString::fromStdString(c.sTree));
        d.cmdRun->click();
        bOpenAfter = d.isVisible() && !d.Ended();
        d.close();
      });
      w.MenuItem("PhylMLContrast")->trigger();
      QVERIFY2(bOpenAfter, c.sSays.c_str());
      QCOMPARE(w.DisplayText(), std::string("kept"));
      QCOMPARE(ui->messages.size(), std::size_t(1));
      QVERIFY2(ui->messages[0].sPrompt.find(c.sSays) != std::string::npos, ui->messages[0].sPrompt.c_str());
    }
  }

  void discreteRunShowsTheTreeCounter() {
    TestSupport::ScratchDir dir;
    Ui::ScopedScriptedUi ui;
    frmCompBiol dlg;
    dlg.show();
    dlg.optDiscrete->click();
    dlg.optTab->click();
    dlg.lblDataFile2->setText(QString::fromStdString(dir.Write("d.txt", "a 01\nb 00\nc 11\nd 10\n")));
    dlg.lblTreeFile2->setText(
        QString::fromStdString(dir.Write("t.dnd", "((a:0.2,b:0.3):0.1,(c:0.4,d:0.25):0.15);\n")));
    dlg.cmdRun->click();
    QVERIFY(dlg.Ended());
    QVERIFY(dlg.Output().find("Fitting the eight-parameter and four-parameter models:") != std::string::npos);
    QCOMPARE(dlg.lblTreeNum->text(), QString("1"));
  }

  void helpButtonsShowTheSamples() {
    Ui::ScopedScriptedUi ui;
    frmCompBiol dlg;
    dlg.show();
    dlg.optDiscrete->click();
    dlg.cmdFasHelp->click();
    QVERIFY(ui->messages.back().sPrompt.rfind(">Scer", 0) == 0);
    dlg.optContinuous->click();
    dlg.cmdInfoPhylip->click();
    QVERIFY(ui->messages.back().sPrompt.find("SampleContinuous.txt") != std::string::npos);
  }

  // Cancel, Escape and the title bar, with nothing run or after a run
  // that a fault in the data stopped, close the dialog with no output.
  // Cancel gave "Operation cancelled.", which replaced the display.
  void cancelAndTitleBar() {
    const std::function<void(frmCompBiol &)> leave[] = {
        [](frmCompBiol &d) { d.cmdCancel->click(); }, [](frmCompBiol &d) { d.close(); },
        [](frmCompBiol &d) { QTest::keyClick(&d, Qt::Key_Escape); }};
    for (const auto &how : leave)
      for (bool bFaultFirst : {false, true}) {
        std::string s = "before";
        Ui::ScopedScriptedUi ui;
        QtTestSupport::WhenShown<frmCompBiol>([&](frmCompBiol &d) {
          if (bFaultFirst) {
            d.lblDataFile2->setText(QString::fromStdString(Data("primates.txt")));
            d.lblTreeFile2->setText(QString::fromStdString(Data("no-such.nwk")));
            d.cmdRun->click();
          }
          how(d);
        });
        QVERIFY(!frmCompBiol::DoContrast(s));
        QCOMPARE(s, std::string("before"));
        QCOMPARE(ui->messages.size(), std::size_t(bFaultFirst ? 1 : 0));
      }
  }

  // Cancel or the title bar during a discrete run (pressed once the bar
  // has moved) stop it and close the dialog without an output, so the
  // display keeps what it shows (Cancel gave "Operation cancelled.").
  // The controls are locked while it runs and free again after; each
  // twice in one dialog.
  void cancelDuringADiscreteRun() {
    Ui::ScopedScriptedUi ui;
    for (bool bTitleBar : {false, true}) {
      frmCompBiol dlg;
      dlg.show();
      dlg.optDiscrete->click();
      dlg.optFas->click();
      dlg.lblDataFile2->setText(QString::fromStdString(Data("signal40.fas")));
      dlg.lblTreeFile2->setText(QString::fromStdString(Data("tree40.nwk")));
      for (int round = 0; round < 2; ++round) {
        dlg.show();
        int moves = 0;
        bool bLocked = false;
        auto c = connect(dlg.ProgressBar1, &QProgressBar::valueChanged, &dlg, [&](int v) {
          if (v > 0 && ++moves == 2) {
            bLocked = !dlg.cmdRun->isEnabled() && !dlg.frInput->isEnabled() && dlg.Running();
            if (bTitleBar)
              dlg.close();
            else
              dlg.cmdCancel->click();
          }
        });
        dlg.cmdRun->click();
        disconnect(c);
        QVERIFY(moves >= 2);
        QVERIFY(bLocked);
        QVERIFY(!dlg.Running());
        QVERIFY(!dlg.isVisible());
        QVERIFY(dlg.cmdRun->isEnabled() && dlg.frInput->isEnabled());
        QCOMPARE(dlg.ProgressBar1->value(), 0);
        QVERIFY(!dlg.Ended());
      }
    }
    QVERIFY(ui->messages.empty());
  }

  // Both commands hang on their menu items, enabled without data; the
  // dialog opens twice in one run.
  void theMainWindowReachesTheCommands() {
    frmStart w("");
    w.Form_Load(700);
    for (const char *m : {"PhylMLBinary", "PhylMLContrast"}) {
      QVERIFY2(w.IsBuilt(m), m);
      QVERIFY2(w.MenuItem(m)->isEnabled(), m);
    }
    for (int i = 0; i < 2; ++i) {
      w.SetDisplayText("kept");
      QtTestSupport::WhenShown<frmCompBiol>([](frmCompBiol &d) { d.close(); });
      w.MenuItem("PhylMLContrast")->trigger();
      QCOMPARE(w.DisplayText(), std::string("kept"));
      QtTestSupport::WhenShown<frmCompBiol>([](frmCompBiol &d) { d.cmdCancel->click(); });
      w.MenuItem("PhylMLContrast")->trigger();
      QCOMPARE(w.DisplayText(), std::string("kept"));
    }
    Ui::ScopedScriptedUi ui;
    w.MenuItem("PhylMLBinary")->trigger();
    QCOMPARE(ui->messages.back().sPrompt, std::string("Please read a sequence file first."));
  }

private:
  QTemporaryDir tmp_;
};

QTEST_MAIN(CompBiolWindowsTest)
#include "CompBiolWindows_test.moc"
