// The random-sequence dialogs, their frequency table, the simulation
// dialog (through a real evolver run) and the main window's menu items.
#include "simulation/ui/FreqList.h"
#include "simulation/ui/frmEvolver.h"
#include "simulation/ui/frmRandCodSeq.h"
#include "simulation/ui/frmRandSeq.h"

#include "QtTestSupport.h"
#include "platform/ScriptedUi.h"
#include "seqdata/CodSeqUtil.h"
#include "seqdata/SeqData.h"
#include "seqdata/mAACod.h"
#include "shell/ui/frmStart.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>

#include <filesystem>

using QtTestSupport::WhenShown;

class SimulationWindowsTest : public QObject {
  Q_OBJECT
private slots:
  void initTestCase() { CodSeqUtil::InitCodonTables(); }

  void frequencyTableKeepsTypedValuesInRange() {
    FreqList f;
    f.SetRows({"A", "C", "G", "T"}, {"0.25", "0.25", "0.25", "0.25"});
    f.show();
    f.PlaceEditBox(0);
    f.txtEdit->setText(".5");
    QTest::keyClick(f.txtEdit, Qt::Key_Return);
    QCOMPARE(f.lstFreq->item(0)->text(), QString(".5")); // kept as typed
    QCOMPARE(f.lstFreq->currentRow(), 1);
    QCOMPARE(f.txtEdit->text(), QString("0.25"));
    Ui::ScopedScriptedUi ui;
    // Texts that are no frequency are refused in words, by Enter, Up or a
    // click on another row, or when the values are taken; the box stays
    // on its row with the text as typed and the cell keeps its value.
    const struct {
      const char *sTyped;
      int iHow; // 0 Up, 1 Enter, 2 a click on row 3, 3 Check()
      const char *sSaid;
    } bad[] = {
        {"1.01", 0, "The frequency of C must be a number from 0 to 1; \"1.01\" is not."},
        {"-0.1", 1, "The frequency of C must be a number from 0 to 1; \"-0.1\" is not."},
        {"word", 2, "The frequency of C must be a number from 0 to 1; \"word\" is not."},
        {"", 3, "The frequency of C must be a number from 0 to 1; Nothing was typed."},
        {"0.2x", 0, "The frequency of C must be a number from 0 to 1; \"0.2x\" is not."},
    };
    for (const auto &b : bad) {
      f.txtEdit->setText(b.sTyped);
      const std::size_t nSaid = ui->messages.size();
      if (b.iHow == 0) QTest::keyClick(f.txtEdit, Qt::Key_Up);
      if (b.iHow == 1) QTest::keyClick(f.txtEdit, Qt::Key_Return);
      if (b.iHow == 2)
        QTest::mouseClick(f.lstFreq->viewport(), Qt::LeftButton, {},
                          f.lstFreq->visualItemRect(f.lstFreq->item(3)).center());
      if (b.iHow == 3) QVERIFY(!f.Check());
      QCOMPARE(ui->messages.size(), nSaid + 1);
      QCOMPARE(QString::fromStdString(ui->messages.back().sPrompt), QString(b.sSaid));
      QCOMPARE(f.lstFreq->item(1)->text(), QString("0.25"));
      QCOMPARE(f.lstFreq->currentRow(), 1);
      QVERIFY(f.txtEdit->isVisible());
      QCOMPARE(f.txtEdit->text(), QString(b.sTyped));
      QCOMPARE(f.Values()[1], std::string("0.25"));
    }
    f.txtEdit->setText("0.3");
    QVERIFY(f.Check());
    QCOMPARE(f.lstFreq->item(1)->text(), QString("0.3"));
    f.PlaceEditBox(3);
    f.txtEdit->setText("1");
    QTest::keyClick(f.txtEdit, Qt::Key_Down); // last row: stays there
    QCOMPARE(f.lstFreq->item(3)->text(), QString("1"));
    QCOMPARE(f.lstFreq->currentRow(), 3);
    f.txtEdit->setText("0");
    QCOMPARE(f.Values()[3], std::string("0")); // an open edit counts
    const QRect r = f.lstFreq->visualItemRect(f.lstFreq->item(2));
    QTest::mouseClick(f.lstFreq->viewport(), Qt::RightButton, {}, r.center());
    QCOMPARE(QString::fromStdString(ui->messages.back().sPrompt), QString("You may edit the cell by left-clicking on the cell."));
  }

  void randomSequenceDialogDefaultsAndChecks() {
    Ui::ScopedScriptedUi ui;
    SeqUtil::RndSeqParams p; // empty buffer
    WhenShown<frmRandSeq>([](frmRandSeq &w) {
      QVERIFY(w.optSeqType[0]->isChecked());
      QCOMPARE(w.txtNumSeq->text(), QString("10"));
      QCOMPARE(w.txtSeqLen->text(), QString("1000"));
      QVERIFY(!w.chkAdd->isEnabled());
      QVERIFY(!w.optSameAsInput->isEnabled());
      QCOMPARE(w.freq->Values(), (std::vector<std::string>{"0.25", "0.25", "0.25", "0.25"}));
      w.txtSeed->setText("99");
      w.cmdGo->click();
    });
    QVERIFY(frmRandSeq::GetRndSeqParam(p));
    QCOMPARE(p.lNumSeq, 10);
    QCOMPARE(p.lSeqLen, 1000);
    QVERIFY(p.bIsNuc && !p.bAdd && !p.bSameLen);
    QCOMPARE(p.sSeed, std::string("99"));

    // A sum of 1.02 is refused with the sum shown; the dialog stays open.
    SeqUtil::RndSeqParams q;
    q.lNumSeq = 5;
    q.lSeqLen = 300;
    q.dFreq = {0.3, 0.2, 0.2, 0.3};
    WhenShown<frmRandSeq>([&ui](frmRandSeq &w) {
      QCOMPARE(w.freq->Values()[0], std::string("0.30000"));
      w.freq->PlaceEditBox(0);
      w.freq->txtEdit->setText("abc"); // no frequency: Generate names it
      w.cmdGo->click();
      QCOMPARE(QString::fromStdString(ui->messages.back().sPrompt),
               QString("The frequency of A must be a number from 0 to 1; \"abc\" is not."));
      QVERIFY(w.isVisible());
      w.freq->txtEdit->setText("0.32");
      w.cmdGo->click();
      QCOMPARE(QString::fromStdString(ui->messages.back().sPrompt),
               QString("The frequencies add up to 1.0200 which is different from 1"));
      QVERIFY(w.isVisible());
    });
    QVERIFY(!frmRandSeq::GetRndSeqParam(q));
  }

  // Counts and lengths beyond 2147483647 are too large (not too small),
  // and sequences the free memory cannot hold are refused before the
  // dialog closes; both random-sequence dialogs alike.
  void randomSequenceDialogsCallValuesTooLarge() {
    Ui::ScopedScriptedUi ui;
    std::string name;
    mAACod::SetGeneticCode(1, tGenCode, name);
    const std::string sLarge = " is too large: it can be at most 2147483647.";
    // What Generate says; "(closed)" when the dialog did not stay open.
    auto Try = [&ui](QLineEdit *num, QLineEdit *len, QPushButton *go, const char *n, const char *l) {
      num->setText(n);
      len->setText(l);
      go->click();
      return go->window()->isVisible() ? ui->messages.back().sPrompt : std::string("(closed)");
    };
    for (int kind = 0; kind < 2; ++kind) {
      std::vector<std::string> said;
      auto Run = [&](QLineEdit *num, QLineEdit *len, QPushButton *go, QPushButton *cancel) {
        said.push_back(Try(num, len, go, "10", "2147483648"));
        said.push_back(Try(num, len, go, "2147483648", "10"));
        said.push_back(Try(num, len, go, "2147483647", "1000"));
        said.push_back(Try(num, len, go, "10", "1e12"));
        cancel->click();
      };
      if (kind == 0) {
        SeqUtil::RndSeqParams p;
        WhenShown<frmRandSeq>([&](frmRandSeq &w) { Run(w.txtNumSeq, w.txtSeqLen, w.cmdGo, w.cmdCancel); });
        QVERIFY(!frmRandSeq::GetRndSeqParam(p));
      } else {
        RandCod::Params p;
        RandCod::MakeCodonList(tGenCode.AA, p.SortedCodon, p.lNumSense);
        WhenShown<frmRandCodSeq>([&](frmRandCodSeq &w) { Run(w.txtNumSeq, w.txtSeqLen, w.cmdGo, w.cmdCancel); });
        QVERIFY(!frmRandCodSeq::GetRndCodSeqParam(p));
      }
      QCOMPARE(said.size(), std::size_t{4});
      QCOMPARE(said[0], "The length of sequences (2147483648)" + sLarge);
      QCOMPARE(said[1], "The number of sequences (2147483648)" + sLarge);
      QVERIFY2(said[2].rfind("2147483647 sequences of 2147483647000 letters in all need about 4638.6 GB of memory", 0) == 0,
               said[2].c_str());
      QCOMPARE(said[3], "The length of sequences (1e12)" + sLarge);
    }
  }

  void randomCodonDialogShowsStopsAndEqualFrequencies() {
    std::string name;
    mAACod::SetGeneticCode(1, tGenCode, name);
    RandCod::Params p;
    RandCod::MakeCodonList(tGenCode.AA, p.SortedCodon, p.lNumSense);
    WhenShown<frmRandCodSeq>([](frmRandCodSeq &w) {
      const auto v = w.freq->Values();
      QCOMPARE(v[0], std::string("0.0164"));
      QCOMPARE(v[48], std::string("---")); // UAA
      QCOMPARE(w.txtSeqLen->text(), QString("999"));
      QVERIFY(!w.optFreq[2]->isEnabled());
      w.cmdGo->click(); // 61 x 0.0164 = 1.0004 passes
    });
    QVERIFY(frmRandCodSeq::GetRndCodSeqParam(p));
    QCOMPARE(p.lNumSeq, 10);
    QCOMPARE(p.lSeqLen, 999);
    QCOMPARE(int(p.EqualFreq0CPSite1Codon2), int(RandCod::kEqual));
  }

  void simulationDialogRunsTheSimulatorTwice() {
    if (!std::filesystem::exists("/usr/bin/paml-evolver")) QSKIP("paml-evolver is not installed");
    Ui::ScopedScriptedUi ui;
    const std::string before = tGenCode.sLongName;
    for (int use = 0; use < 2; ++use) {
      EvolverSim::State &st = frmEvolver::Kept();
      double total = 0;
      std::string msg;
      QVERIFY(EvolverSim::AcceptTree(st, "((A:0.1,B:0.2):0.05,C:0.3);", total, msg));
      WhenShown<frmEvolver>([use](frmEvolver &w) {
        QCOMPARE(w.TabStrip1->currentIndex(), 0);
        QCOMPARE(w.cboModel[0]->currentText(), QString("TN93"));
        w.TabStrip1->setCurrentIndex(2); // codon: 64 lines
        QCOMPARE(w.txtFreq->toPlainText().count('\n'), 64);
        w.TabStrip1->setCurrentIndex(0);
        QVERIFY(w.txtFreq->toPlainText().startsWith("A 0.50000\n"));
        w.txtNumSet->setText("1");
        w.txtSeqLen->setText("200");
        w.txtSeed->setText(use == 0 ? "" : "31");
        w.cmdDone->click();
      });
      std::int32_t lNumSet = 0;
      std::string sOut;
      QVERIFY2(frmEvolver::GetSimuSeq(1, 2, 4, {"AACG", "AAUU"}, {"x", "y"}, lNumSet, sOut), sOut.c_str());
      QCOMPARE(lNumSet, 1);
      QCOMPARE(tSeq.lNumSeq, 3);
      QCOMPARE(tSeq.sSeqName[1], std::string("B"));
      QCOMPARE(tSeq.sSeq[2].size(), std::size_t(200));
      QVERIFY(ui->messages.back().sPrompt.rfind("You have simulated one set of 3 nucleotide sequences of length 200",
                                                0) == 0);
      QVERIFY(ui->messages.back().sPrompt.find("Random seed: ") != std::string::npos);
    }
    QCOMPARE(frmEvolver::Kept().uSeedUsed, 31u);
    // Opening the dialog does not change the program's genetic code.
    QCOMPARE(tGenCode.sLongName, before);
  }

  // Sets the free memory cannot hold (3 tips x 1,000,000 sets x 999,999
  // sites in whole codons: 6 TB) are refused in words and the dialog stays open for
  // smaller numbers. The codon code is one the simulator lacks, so a run
  // that got past the check would stop at once instead of filling the disk.
  void simulationDialogRefusesWhatMemoryCannotHold() {
    Ui::ScopedScriptedUi ui;
    double total = 0;
    std::string msg;
    QVERIFY(EvolverSim::AcceptTree(frmEvolver::Kept(), "((A:0.1,B:0.2):0.05,C:0.3);", total, msg));
    std::vector<std::string> said;
    WhenShown<frmEvolver>([&](frmEvolver &w) {
      w.TabStrip1->setCurrentIndex(2);
      w.cboGenCode->setCurrentIndex(w.cboGenCode->findText("Trans_Table=14)", Qt::MatchContains));
      for (const char *sets : {"1000000", "1"}) {
        w.txtNumSet->setText(sets);
        w.txtSeqLen->setText("1000000");
        w.cmdDone->click();
        said.push_back(w.isVisible() ? ui->messages.back().sPrompt : "(closed)");
      }
    });
    std::int32_t lNumSet = 0;
    std::string sOut;
    QVERIFY(!frmEvolver::GetSimuSeq(1, 0, 0, {}, {}, lNumSet, sOut));
    QCOMPARE(said.size(), std::size_t{2});
    QVERIFY2(said[0].rfind("3000000 sequences of 2999997000000 letters in all need about 6000.5 GB of memory", 0) == 0,
             said[0].c_str());
    QCOMPARE(said[1], std::string("(closed)"));
    QVERIFY2(sOut.find("genetic code of NCBI table 14") != std::string::npos, sOut.c_str());
  }

  void theMainWindowReachesTheCommands() {
    frmStart w("");
    w.Form_Load(700);
    for (const char *m : {"SeqRandomSeq", "SeqRandomCodSeq", "FileSimulate"}) {
      QVERIFY2(w.IsBuilt(m), m);
      QVERIFY2(w.MenuItem(m) != nullptr, m);
    }
    w.EnableDataMenus();
    QVERIFY(w.MenuEnabled("Sequence"));
    QVERIFY(w.MenuItem("FileSimulate")->isEnabled());
  }
};

QTEST_MAIN(SimulationWindowsTest)
#include "SimulationWindows_test.moc"
