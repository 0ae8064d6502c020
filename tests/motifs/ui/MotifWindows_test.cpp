// The motif windows: the weight-matrix options, the HMM apply and training
// windows, the protein motif scanner and the motif-context dialog, and the
// menu items that open them.
#include "motifs/ui/frmGibbsSampler.h"
#include "motifs/ui/frmHMM.h"
#include "motifs/ui/frmPerceptron.h"
#include "motifs/ui/frmPerceptronDialogs.h"
#include "motifs/ui/frmMotif.h"
#include "motifs/ui/frmPWM.h"
#include "motifs/ui/frmSeqContextMotif.h"
#include "motifs/ui/frmTrainHMM.h"
#include "shell/ui/frmStart.h"

#include "QtTestSupport.h"
#include "TestSupport.h"
#include "platform/GraphPort.h"
#include "platform/ScriptedUi.h"
#include "seqdata/SeqData.h"

#include <fstream>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

namespace {

const std::string kData = std::string(ORVAK_TEST_DATA) + "/motifs/";

void FillNuc() {
  tSeq = SeqData{};
  tSeq.sSeq = {"ACGUAGGC", "ACGUAAGU", "AUGUAGGA", "CCGUAAGC"};
  tSeq.sSeqName = {"s1", "s2", "s3", "s4"};
  tSeq.lNumSeq = 4;
  tSeq.lSeqLen = 8;
  tSeq.bAligned = true;
  tSeq.bIsDNA = true;
  tSeq.sSeqType = "NonProtein";
}

} // namespace

class MotifWindowsTest : public QObject {
  Q_OBJECT
private slots:
  void pwmDialogChecksAndRuns() {
    GraphPort::ScopedRecordingPort graph;
    Ui::ScopedScriptedUi ui;
    FillNuc();
    frmPWM dlg(0, false);
    dlg.sSeq = tSeq.sSeq;
    dlg.sName = tSeq.sSeqName;
    dlg.lNumSeq = 4;
    dlg.lSeqLen = 8;
    dlg.show();
    // The doublet hides and clears the scan of a further file.
    dlg.chkScoreAnother->setChecked(true);
    QVERIFY(dlg.frNewSeq->isVisible());
    dlg.chkDoublet->setChecked(true);
    QVERIFY(!dlg.chkScoreAnother->isVisible());
    QVERIFY(!dlg.chkScoreAnother->isChecked());
    dlg.chkDoublet->setChecked(false);
    // A user background that does not sum to 1, then a resample count of 1.
    dlg.optUser->setChecked(true);
    QVERIFY(dlg.txtBackgroundP->isVisible());
    dlg.txtBackgroundP->setPlainText("0.3\n0.2\n0.2\n0.2");
    dlg.cmdRun->click();
    QCOMPARE(ui->messages.size(), std::size_t{1});
    QVERIFY(dlg.isVisible());
    dlg.txtBackgroundP->setPlainText("0.3\n0.2\n0.2\n0.3");
    dlg.chkEvalSig->setChecked(true);
    dlg.txtNumResample->setText("1");
    dlg.cmdRun->click();
    QCOMPARE(QString::fromStdString(ui->messages.back().sPrompt),
             QString("The number of resamples must be greater than 1"));
    dlg.txtNumResample->setText("20");
    dlg.cmdRun->click();
    QVERIFY(dlg.bDone);
    QVERIFY(dlg.sOut.find("Table 3.") != std::string::npos);
    QVERIFY(dlg.sOut.find("A = 0.3, C = 0.2, G = 0.2, and U = 0.3") != std::string::npos);
    QCOMPARE(graph->graphCalls.size(), std::size_t{1});
    // A proportion table hides the count options.
    frmPWM prop(2, false);
    prop.show();
    QVERIFY(!prop.chkEvalSig->isVisible());
    QVERIFY(!prop.chkDoublet->isVisible());
  }

  void hmmApplyRunsDefaultsAndLoadsFiles() {
    Ui::ScopedScriptedUi ui;
    for (int pass = 0; pass < 2; ++pass) { // opened twice: the defaults come back
      frmHMM dlg;
      dlg.show();
      QCOMPARE(dlg.MSFlexGrid1->rowCount(), 3);
      QCOMPARE(dlg.MSFlexGrid1->columnCount(), 6);
      QCOMPARE(dlg.MSFlexGrid1->item(0, 0)->text(), QString("0.8"));
      dlg.cmdRun->click();
      QVERIFY(dlg.bDone);
      QVERIFY(dlg.sResult.find("HidState NBNGB") != std::string::npos);
    }
    frmHMM dlg;
    dlg.show();
    dlg.txtNumState->setText("0");
    dlg.cmdRun->click();
    QVERIFY(!dlg.bDone);
    QCOMPARE(QString::fromStdString(ui->messages.back().sPrompt),
             QString("Number of states should be an integer greater than 0"));
    TestSupport::ScratchDir dir;
    ui->QueueFile(dir.Write("bad.hmm", "not a model"));
    dlg.cmdLoadMat->click();
    QVERIFY(ui->messages.back().sPrompt.find("is not an HMM file") != std::string::npos);
    ui->QueueFile(kData + "default_model.hmm");
    dlg.cmdLoadMat->click();
    QCOMPARE(dlg.txtNumState->text(), QString("3"));
    QCOMPARE(dlg.txtSortedState->text(), QString("BGN"));
    QCOMPARE(dlg.MSFlexGrid1->item(1, 2)->text(), QString("0.300000000000"));
    dlg.cmdRun->click();
    QVERIFY(dlg.bDone);
  }

  void hmmTrainingWindowTrainsAndSaves() {
    Ui::ScopedScriptedUi ui;
    TestSupport::ScratchDir dir;
    const std::string train = dir.Write("t.fas", ">p1\nARNDCQ\n>s1\nHHEEBB\n>p2\nGHILKM\n>s2\nBBHHEE\n");
    frmTrainHMM dlg;
    dlg.show();
    QVERIFY(!dlg.cmdSaveMat->isEnabled());
    dlg.cmdTrain->click();
    QCOMPARE(QString::fromStdString(ui->messages.back().sPrompt),
             QString("You have not specified a training file name. Click the 'Browse' button to open a file."));
    ui->QueueFile(train);
    dlg.cmdBrowse->click();
    dlg.txtState->setText("HEB");
    dlg.cmdTrain->click();
    QVERIFY(dlg.bDone);
    QVERIFY(dlg.cmdSaveMat->isEnabled());
    QCOMPARE(dlg.MSFlexGrid1->rowCount(), 3);
    QCOMPARE(dlg.MSFlexGrid1->columnCount(), 23);
    ui->QueueFile(dir / "model");
    dlg.cmdSaveMat->click();
    QCOMPARE(TestSupport::ReadAll(dir / "model.hmm").size(), std::size_t{933});
  }

  void motifScannerAndMenuItems() {
    TestSupport::ScopedSettings settings;
    Ui::ScopedScriptedUi ui;
    frmStart w("");
    for (const char *m : {"AnaPWMORVAK", "AnaPWMTable", "AnaPWM2", "BioinfoMotifPCA", "BioinfoMotifMCA",
                          "BioinfoHMMTrain", "BioinfoHMMApply", "SeqMotif", "SeqMotifContext", "AnaMotifScan"})
      QVERIFY2(w.IsBuilt(m), m);
    tSeq = SeqData{};
    tSeq.sSeq = {"MNGSAK", "MKKL"};
    tSeq.sSeqName = {"p1", "p2"};
    tSeq.lNumSeq = 2;
    tSeq.lSeqLen = 6;
    tSeq.sSeqType = "AA";
    w.EnableDataMenus();
    QVERIFY(w.MenuItem("BioinfoHMMApply")->isEnabled());
    for (int pass = 0; pass < 2; ++pass) {
      QtTestSupport::WhenShown<frmMotif>([](frmMotif &d) {
        d.cmdOK->click(); // still "e.g., ..."
        d.txtMotif->setText("N{P}[ST]");
        d.cmdOK->click();
      });
      w.MenuItem("AnaMotifScan")->trigger();
      QTRY_VERIFY(w.DisplayText().find("p1                           2") != std::string::npos);
    }
    QCOMPARE(QString::fromStdString(ui->messages[0].sPrompt), QString("Please specify a motif"));
  }

  void gibbsDialogChecksItsEntries() {
    Ui::ScopedScriptedUi ui;
    frmGibbsSampler dlg(false);
    dlg.show();
    QVERIFY(!dlg.cboCutoff->isVisible());
    dlg.txtMotifWidth->setText("1");
    dlg.txtMinLen->setText("0"); // not examined after the width fails
    dlg.cmdRun->click();
    QVERIFY(!dlg.bDone);
    QCOMPARE(ui->messages.size(), std::size_t{1});
    QCOMPARE(QString::fromStdString(ui->messages[0].sPrompt), QString("Motif length needs to be at least 2."));
    dlg.txtMotifWidth->setText("4");
    dlg.txtInitialMotif->setText(" acgua ");
    dlg.cmdRun->click();
    QCOMPARE(QString::fromStdString(ui->messages[1].sPrompt),
             QString("The initial motif length is not the same as the specified motif width"));
    dlg.txtInitialMotif->setText(" acgu ");
    dlg.txtMinLen->setText("3");
    dlg.cmdRun->click();
    QVERIFY(QString::fromStdString(ui->messages[2].sPrompt).endsWith("which you have set to 4"));
    dlg.txtMinLen->setText("4"); // equal to the width passes
    dlg.txtMaxGlobal->setText("12.5"); // halves to even
    dlg.txtSeed->setText("31");
    dlg.chkMotifSampler->setChecked(true);
    QVERIFY(dlg.cboCutoff->isVisible());
    dlg.cboCutoff->setCurrentIndex(3);
    dlg.cmdRun->click();
    QVERIFY(dlg.bDone);
    QCOMPARE(dlg.opt.lMaxGlobalIter, 12);
    QCOMPARE(dlg.opt.sInitialMotif, std::string("ACGU"));
    QCOMPARE(dlg.opt.CutOff, 3);
    QCOMPARE(dlg.opt.Seed, 31u);
    QCOMPARE(dlg.opt.PseudoCountAlpha, 0.0001); // read with "Specify alpha" clear
    QCOMPARE(dlg.opt.sCode, std::string("ACGU"));
  }

  void gibbsMenuRunsOnResolvedSequences() {
    TestSupport::ScopedSettings settings;
    Ui::ScopedScriptedUi ui;
    frmStart w("");
    QVERIFY(w.IsBuilt("BioinfoGibbs"));
    tSeq = SeqData{};
    tSeq.sSeq = {"GGAUCCGAAU", "UUGAUCCGAC", "ACGNNGAUCC", "CGAUCCGUUA", "GAUCCG"};
    tSeq.sSeqName = {"a", "b", "n", "c", "short"};
    tSeq.lNumSeq = 5;
    tSeq.lSeqLen = 10;
    tSeq.sSeqType = "NonProtein";
    w.EnableDataMenus();
    QVERIFY(w.MenuItem("BioinfoGibbs")->isEnabled());
    for (int pass = 0; pass < 2; ++pass) {
      ui->QueueAnswer(Ui::vbYes);
      QtTestSupport::WhenShown<frmGibbsSampler>([](frmGibbsSampler &d) {
        d.txtMotifWidth->setText("6");
        d.txtMinLen->setText("8");
        d.txtSeed->setText("5");
        d.cmdRun->click();
      });
      w.MenuItem("BioinfoGibbs")->trigger();
      QTRY_VERIFY2(w.DisplayText().find("Number of input sequences: 3") != std::string::npos,
                   w.DisplayText().c_str());
      QVERIFY(w.DisplayText().find("Random number seed: 5") != std::string::npos);
      QVERIFY(w.DisplayText().find("GAUCCG") != std::string::npos);
      w.SetDisplayText("");
    }
  }

  void perceptronWindowTrainsScansSavesAndLoads() {
    TestSupport::ScopedSettings settings;
    Ui::ScopedScriptedUi ui;
    TestSupport::ScratchDir dir;
    {
      std::ofstream(dir / "pos.fas") << ">p1\nAGCTA\n>p2\nCAGTC\n>p3\nTGATG\n>p4\nGATTA\n";
      std::ofstream(dir / "neg.fas") << ">n1\nACCTA\n>n2\nCTGAC\n>n3\nTCATG\n>n4\nGCATA\n";
      std::ofstream(dir / "target.fas") << ">t1\nCCCAGCTACCCTAGCTCC\n";
    }
    frmStart w("");
    QVERIFY(w.IsBuilt("BioinfoPerceptron"));
    for (int pass = 0; pass < 2; ++pass) {
      frmPerceptron win;
      win.show();
      if (pass == 0) {
        QtTestSupport::WhenShown<frmInputTrainingData>([&](frmInputTrainingData &d) {
          d.txtFilePos->setText(QString::fromStdString(dir / "pos.fas"));
          d.optFile->setChecked(true);
          d.txtFileNeg->setText(QString::fromStdString(dir / "neg.fas"));
          d.cmdRun->click();
        });
        win.findChild<QAction *>("PerceptronOpenTraining")->trigger();
        QVERIFY(win.Text().find("Sequences in negative group:") != std::string::npos);
        QtTestSupport::WhenShown<frmTrainPerceptron>([](frmTrainPerceptron &d) {
          QCOMPARE(d.txtMaxIter->text(), QString("500"));
          QVERIFY(!d.txtStep->isVisible());
          d.cmdRun->click();
        });
        win.findChild<QAction *>("PerceptronTrain")->trigger();
        QVERIFY(win.Text().find("Convergence after") != std::string::npos);
        ui->QueueFile(dir / "target.fas");
        win.findChild<QAction *>("PerceptronOpenTarget")->trigger();
        QtTestSupport::WhenShown<frmFeatureIDOption>([](frmFeatureIDOption &d) {
          QVERIFY(!d.txtOwnCutoff->isVisible());
          d.cboCutoff->setCurrentIndex(5);
          QVERIFY(d.txtOwnCutoff->isVisible());
          d.txtOwnCutoff->clear();
          QTest::keyClicks(d.txtOwnCutoff, "-1.5"); // sign and point pass the box
          QCOMPARE(d.txtOwnCutoff->text(), QString("-1.5"));
          d.cmdGo->click();
        });
        win.findChild<QAction *>("PerceptronApply")->trigger();
        QVERIFY(win.Text().find("Output from complementary strand:") != std::string::npos);
        ui->QueueFile(dir / "all.PAMS");
        win.findChild<QAction *>("FileSaveResult")->trigger();
      } else {
        // Reopened: the state is still there; a damaged file is refused.
        win.findChild<QAction *>("ViewTrainingResult")->trigger();
        QVERIFY(win.Text().find("Convergence after") != std::string::npos);
        const std::string a = TestSupport::ReadAll(dir / "all.PAMS");
        std::ofstream(dir / "cut.PAMS", std::ios::binary) << a.substr(0, a.size() / 2);
        ui->QueueFile(dir / "cut.PAMS");
        win.findChild<QAction *>("FileLoadPrevious")->trigger();
        QVERIFY(ui->messages.back().sPrompt.find("not a readable file") != std::string::npos);
        ui->QueueFile(dir / "all.PAMS");
        win.findChild<QAction *>("FileLoadPrevious")->trigger();
        QVERIFY(win.Text().find("have been retrieved") != std::string::npos);
        win.findChild<QAction *>("ViewFeatureIDResult")->trigger();
        QVERIFY(win.Text().find("Output from input strand:") != std::string::npos);
        win.findChild<QAction *>("Exit")->trigger();
        QVERIFY(win.bExit);
      }
    }
  }

  void motifContextDialogWritesBothFiles() {
    Ui::ScopedScriptedUi ui;
    TestSupport::ScratchDir dir;
    const std::vector<std::string> seq = {"AUGCAUGCCAUGCC"}, name = {"g"};
    frmSeqContextMotif dlg(dir.str(), true);
    dlg.pSeq = &seq;
    dlg.pName = &name;
    dlg.lNumSeq = 1;
    dlg.show();
    QVERIFY(!dlg.txtMotif->isEnabled());
    QCOMPARE(dlg.txtFileName1->text(), QString::fromStdString(dir / "NonInit2ndAUG.fas"));
    dlg.txtNumFlankingLeft->setText("0");
    dlg.txtNumFlankingRight->setText("0");
    dlg.cmdRun->click();
    QVERIFY(!dlg.bDone);
    dlg.txtNumFlankingLeft->setText("4");
    dlg.txtNumFlankingRight->setText("2");
    dlg.cmdRun->click();
    QVERIFY(dlg.bDone);
    QCOMPARE(TestSupport::ReadAll(dir / "NonInit2ndAUG.fas"), std::string(">g_0 9\nAUGCAUGCC\n"));
    dlg.optMotif->setChecked(true);
    QVERIFY(dlg.txtMotif->isEnabled());
    QCOMPARE(dlg.txtFileName2->text(), QString::fromStdString(dir / "OtherMotifContext.fas"));
  }
};

QTEST_MAIN(MotifWindowsTest)
#include "MotifWindows_test.moc"
