// The skew / Z-curve options dialog and the 5' UTR options dialog, each
// opened twice.
#include "genome/ui/frmAnalyze5UTR.h"
#include "genome/ui/frmGCSkew.h"

#include "QtTestSupport.h"
#include "platform/GraphPort.h"
#include "platform/ScriptedUi.h"
#include "seqdata/SeqData.h"
#include "seqdata/ui/frmGetSeqType.h"
#include "shell/ui/frmStart.h"
#include "util/mORVAK.h"

#include <QAction>
#include <QTemporaryDir>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

class GenomeWindowsTest : public QObject {
  Q_OBJECT
private slots:
  void initTestCase() {
    QVERIFY(tmp_.isValid());
    qputenv("XDG_CONFIG_HOME", tmp_.path().toUtf8());
  }

  void genomicsMenuRunsSkewsZCurveAndIsoforms() {
    Ui::ScopedScriptedUi ui;
    GraphPort::ScopedRecordingPort port;
    frmStart w("");
    w.Form_Load(700);
    std::string s;
    for (int i = 0; i < 3000; ++i) s += "GGCAUUAGCA"[i % 10];
    tSeq = SeqData{};
    tSeq.sSeq = {s};
    tSeq.sSeqName = {"chrX"};
    tSeq.lNumSeq = 1;
    tSeq.lSeqLen = 3000;
    tSeq.sSeqType = "NonProtein";
    for (const char *m : {"GenomeAc", "GenomeZ", "Genome5UTR", "GenomeDist2Prev", "GenomeExtractHomo", "AnaAlnIsoform"})
      QVERIFY2(w.MenuEnabled(m), m);
    for (int k = 0; k < 2; ++k) {
      QtTestSupport::WhenShown<frmGCSkew>([](frmGCSkew &d) {
        d.optWinSizeFixed->setChecked(true);
        d.cmdGo->click();
      });
      w.MenuItem("GenomeAc")->trigger();
      QVERIFY(w.DisplayText().rfind("Nucleotide skews for sequence: chrX", 0) == 0);
      QtTestSupport::WhenShown<frmGCSkew>([](frmGCSkew &d) { d.cmdGo->click(); });
      w.MenuItem("GenomeZ")->trigger();
      QVERIFY(w.DisplayText().rfind("Z-curve of chrX (3000 sites, read from site 1): drawn", 0) == 0);
    }
    QCOMPARE(port->calls.size(), std::size_t{4});
    QCOMPARE(port->graphCalls.size(), std::size_t{2});
    // A window larger than the sequence is told in the dialog, which stays
    // open; Cancel keeps the report.
    QtTestSupport::WhenShown<frmGCSkew>([&ui](frmGCSkew &d) {
      d.optWinSizeFixed->setChecked(true);
      d.txtWinSize->setText("5000");
      d.cmdGo->click();
      QCOMPARE(ui->messages.back().sPrompt,
               std::string("Window size (5000) is too large: the longest sequence has 3000 sites."));
      QVERIFY(d.isVisible());
      d.cmdCancel->click();
    });
    const std::string before = w.DisplayText();
    w.MenuItem("GenomeAc")->trigger();
    QCOMPARE(w.DisplayText(), before);
    // Isoforms: the worked example.
    tSeq.sSeq = {std::string(100, 'A'), std::string(50, 'A'), std::string(80, 'A'), std::string(100, 'A'),
                 std::string(80, 'A')};
    tSeq.sSeqName = {"g|1", "g|2", "g|3", "g|1", "g|3"};
    tSeq.lNumSeq = 5;
    w.MenuItem("AnaAlnIsoform")->trigger();
    QVERIFY(w.DisplayText().rfind("Isoform alignment for gene: g", 0) == 0);
    QVERIFY(w.DisplayText().find("Skipped") != std::string::npos);
    tSeq = SeqData{};
  }

  // Gene location analysis clears the buffer only once a genome has given
  // its genes: Yes then Cancel in the file dialog, or a file without genes,
  // leave buffer, saved copy, status bar and report as they were.
  void geneLocationKeepsTheBufferUntilAGenomeIsRead() {
    Ui::ScopedScriptedUi ui;
    frmStart w("");
    w.Form_Load(700);
    const std::string sGenome = std::string(ORVAK_TEST_DATA) + "/genbank/ncbi_spliced.gb";
    const QString sNoGenes = tmp_.filePath("no_genes.gb");
    {
      QFile f(sNoGenes);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write("LOCUS       X1  8 bp  DNA  linear\nORIGIN\n        1 acgtacgt\n//\n");
    }
    for (int round = 0; round < 2; ++round) {
      tSeq = SeqData{};
      tSeq.sSeq = {"ACGUACGU", "ACGUACGA"};
      tSeq.sSeqName = {"a", "b"};
      tSeq.lNumSeq = 2;
      tSeq.lSeqLen = 8;
      tSeq.sSeqType = "NonProtein";
      tSeqSaved1 = tSeq;
      mORVAK::sCurFile = "/data/old.fas";
      w.SetStatusPanel(1, mORVAK::sCurFile);
      w.SetDisplayText("the report");
      for (const std::string &sFile : {std::string(), sNoGenes.toStdString()}) {
        ui->QueueAnswer(Ui::vbYes);
        if (!sFile.empty()) ui->QueueFile(sFile);
        w.MenuItem("GenomeDist2Prev")->trigger();
        QCOMPARE(tSeq.lNumSeq, 2);
        QCOMPARE(tSeq.sSeqName[1], std::string("b"));
        QCOMPARE(tSeqSaved1.lNumSeq, 2);
        QCOMPARE(mORVAK::sCurFile, std::string("/data/old.fas"));
        QCOMPARE(w.StatusPanel(1), std::string("/data/old.fas"));
        QCOMPARE(w.DisplayText(), std::string("the report"));
      }
      QVERIFY(ui->messages.back().sPrompt.rfind("No gene extracted.", 0) == 0);
      // A genome: its CDSs replace the buffer, the status bar names it.
      ui->QueueAnswer(Ui::vbYes);
      ui->QueueFile(sGenome);
      QtTestSupport::WhenShown<frmGetSeqType>([](frmGetSeqType &d) { d.cmdDone->click(); });
      w.MenuItem("GenomeDist2Prev")->trigger();
      QVERIFY(tSeq.lNumSeq > 2);
      QVERIFY(tSeq.sSeqName[0].find('|') != std::string::npos);
      QCOMPARE(mORVAK::sCurFile, sGenome);
      QCOMPARE(w.StatusPanel(1), sGenome);
      QVERIFY(w.DisplayText() != "the report");
    }
    // A plasmid with one gene on each strand: the report, whose runs test
    // has no variance, and no error box (it was a division by zero).
    const std::size_t nMessages = ui->messages.size();
    ui->QueueAnswer(Ui::vbYes);
    ui->QueueFile(std::string(ORVAK_TEST_DATA) + "/genome/gl_plasmid.gb");
    QtTestSupport::WhenShown<frmGetSeqType>([](frmGetSeqType &d) { d.cmdDone->click(); });
    w.MenuItem("GenomeDist2Prev")->trigger();
    QCOMPARE(tSeq.lNumSeq, 2);
    QVERIFY(w.DisplayText().find("The runs test has no variance with one gene on each strand") != std::string::npos);
    for (std::size_t k = nMessages; k < ui->messages.size(); ++k)
      QVERIFY2(ui->messages[k].sPrompt.find("rror") == std::string::npos, ui->messages[k].sPrompt.c_str());
    tSeq = SeqData{};
    tSeqSaved1 = SeqData{};
    mORVAK::sCurFile.clear();
  }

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
        // Values beyond what a window or step can be are too large, not
        // too small.
        d.txtWinSize->setText("1e12");
        d.cmdGo->click();
        QVERIFY(d.isVisible());
        d.txtWinSize->setText("4641653");
        d.cmdGo->click();
        d.txtWinSize->setText("4641652");
        d.txtStepSize->setText("1e12");
        d.cmdGo->click();
        QVERIFY(d.isVisible());
        d.txtWinSize->setText("2");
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
    QCOMPARE(ui->messages.size(), std::size_t{10});
    QCOMPARE(ui->messages[0].sPrompt, std::string("Window size needs to be larger than 1."));
    QCOMPARE(ui->messages[1].sPrompt, std::string("Step size needs to be larger than 0."));
    QCOMPARE(ui->messages[2].sPrompt,
             std::string("Window size (1e12) is too large: the longest sequence has 4641652 sites."));
    QCOMPARE(ui->messages[3].sPrompt,
             std::string("Window size (4641653) is too large: the longest sequence has 4641652 sites."));
    QCOMPARE(ui->messages[4].sPrompt, std::string("Step size (1e12) is too large: it can be at most 2147483647."));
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
      d.txtWinSize->setText("4301");
      d.cmdGo->click();
      QVERIFY(d.isVisible()); // a window of CDSs holds at most all of them
      d.txtWinSize->setText("4300");
      d.cmdGo->click();
    });
    SkewAnalysis::GCSkewOpt o;
    QVERIFY(frmGCSkew::GetGCSkewOpt(1000, 4300, names, o));
    QVERIFY(o.bChooseCP);
    QCOMPARE(o.CP1234, 4);
    QCOMPARE(ui->messages[0].sPrompt, std::string("Are sequences in ORVAK coding sequences (CDSs) extracted by ORVAK?"));
    QCOMPARE(ui->messages[1].sPrompt, std::string("Window size (4301) is too large: there are 4300 CDSs."));
    QCOMPARE(o.lWinSize, 4300);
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
        d.txtStart->setText("1e12");
        d.cmdGo->click();
        QVERIFY(d.isVisible()); // too large, not raised to 1
        d.txtStart->setText("-5");
        d.cmdGo->click();
      });
      SkewAnalysis::ZCurveOpt o;
      QVERIFY(frmGCSkew::GetZCurveOpt(999, 1, names, o));
      QCOMPARE(o.lStart, 1);
      QVERIFY(o.bCircular);
    }
    QCOMPARE(ui->messages.size(), std::size_t{2});
    QCOMPARE(ui->messages[0].sPrompt, std::string("The start site (1e12) is too large: the longest sequence has 999 sites."));
  }

  // Sizes that are no whole number are refused in words and the dialog
  // stays open (2.5 was rounded without a word, "abc" was told as too
  // small); Escape leaves as Cancel does, with the caller's options kept.
  void skewAndZCurveDialogsRefuseWhatIsNoWholeNumber() {
    Ui::ScopedScriptedUi ui;
    const std::vector<std::string> names{"chr1"};
    const struct {
      const char *win, *step, *want;
    } cases[] = {
        {"abc", "5", "Window size needs to be a whole number, such as 100; \"abc\" is not one."},
        {"", "5", "Window size needs to be a whole number, such as 100; \"\" is not one."},
        {"2.5", "5", "Window size needs to be a whole number, such as 100; \"2.5\" is not one."},
        {"inf", "5", "Window size needs to be a whole number, such as 100; \"inf\" is not one."},
        {"0", "5", "Window size needs to be larger than 1."},
        {"-40", "5", "Window size needs to be larger than 1."},
        {"100", "1.5", "Step size needs to be a whole number, such as 5; \"1.5\" is not one."},
        {"100", "five", "Step size needs to be a whole number, such as 5; \"five\" is not one."},
        {"100", "-2", "Step size needs to be larger than 0."},
        {"1e9", "5", "Window size (1e9) is too large: the longest sequence has 999 sites."},
        {"2147483647", "5", "Window size (2147483647) is too large: the longest sequence has 999 sites."},
    };
    for (const auto &c : cases) {
      ui->messages.clear();
      QtTestSupport::WhenShown<frmGCSkew>([&c](frmGCSkew &d) {
        d.txtWinSize->setText(c.win);
        d.txtStepSize->setText(c.step);
        d.cmdGo->click();
        QVERIFY2(d.isVisible(), c.want);
        QTest::keyClick(&d, Qt::Key_Escape);
      });
      SkewAnalysis::GCSkewOpt o;
      o.lWinSize = 77;
      QVERIFY(!frmGCSkew::GetGCSkewOpt(999, 1, names, o));
      QCOMPARE(o.lWinSize, 77);
      QCOMPARE(ui->messages.size(), std::size_t{1});
      QCOMPARE(ui->messages[0].sPrompt, std::string(c.want));
    }
    for (const char *start : {"2.5", "abc"}) {
      ui->messages.clear();
      QtTestSupport::WhenShown<frmGCSkew>([start](frmGCSkew &d) {
        d.chkCircular->setChecked(true);
        d.txtStart->setText(start);
        d.cmdGo->click();
        QVERIFY(d.isVisible());
        QTest::keyClick(&d, Qt::Key_Escape);
      });
      SkewAnalysis::ZCurveOpt o;
      o.lStart = 9;
      QVERIFY(!frmGCSkew::GetZCurveOpt(999, 1, names, o));
      QCOMPARE(o.lStart, 9);
      QCOMPARE(ui->messages.size(), std::size_t{1});
      QCOMPARE(ui->messages[0].sPrompt,
               "The start site needs to be a whole number, such as 1; \"" + std::string(start) + "\" is not one.");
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
    QCOMPARE(ui->messages[0].sPrompt,
             std::string("The minimum match length must be a whole number from 3 to 13; \"2\" is not."));
    // The close box cancels.
    QtTestSupport::WhenShown<frmAnalyze5UTR>([](frmAnalyze5UTR &d) { d.close(); });
    FiveUTR::UTROpt o;
    QVERIFY(!frmAnalyze5UTR::Get5UTR_Param(o));
  }

  // Whatever is typed into a match length, Run either takes it as exactly
  // that number or says in words what the box takes, and the dialog stays
  // open with the box's text selected.
  void fiveUTRDialogSaysWhatEachNumberBoxTakes() {
    Ui::ScopedScriptedUi ui;
    const std::string sDigits(10000, '3');
    QtTestSupport::WhenShown<frmAnalyze5UTR>([&ui, &sDigits](frmAnalyze5UTR &d) {
      for (QLineEdit *box : {d.txtMinMatchL, d.txtMaxMatchL}) {
        for (const std::string &typed : {std::string(""), std::string("abc"), std::string("-1"), std::string("0"),
                                         std::string("3.5"), std::string("1e9"), std::string("32768"),
                                         std::string("99999999999"), std::string("1e308"), sDigits}) {
          d.txtMinMatchL->setText("4");
          d.txtMaxMatchL->setText("12");
          box->setText(QString::fromStdString(typed));
          const std::size_t nSaid = ui->messages.size();
          d.cmdRun->click();
          QVERIFY(d.isVisible());
          QCOMPARE(ui->messages.size(), nSaid + 1);
          QVERIFY2(ui->messages.back().sPrompt.find(" match length must be a whole number from ") != std::string::npos,
                   ui->messages.back().sPrompt.c_str());
          QCOMPARE(box->selectedText(), box->text());
        }
      }
      d.txtMinMatchL->setText(" 5 ");
      d.txtMaxMatchL->setText("1.3e1");
      d.cmdRun->click();
    });
    FiveUTR::UTROpt o;
    QVERIFY(frmAnalyze5UTR::Get5UTR_Param(o));
    QCOMPARE(o.lMinMatchL, 5);
    QCOMPARE(o.lMaxMatchL, 13);
  }

private:
  QTemporaryDir tmp_;
};

QTEST_MAIN(GenomeWindowsTest)
#include "GenomeWindows_test.moc"
