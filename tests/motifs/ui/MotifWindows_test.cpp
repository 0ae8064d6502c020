// The motif windows: the weight-matrix options, the HMM apply and training
// windows, the protein motif scanner, the motif-context dialog, the SAGE
// window and the discriminant data dialog, and the menu items that open
// them.
#include "motifs/ui/frmGibbsSampler.h"
#include "motifs/ui/frmHMM.h"
#include "motifs/ui/frmLDA.h"
#include "motifs/ui/frmSAGE.h"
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
#include "seqdata/RecordingShell.h"
#include "seqdata/SeqData.h"
#include "util/FileUtil.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <type_traits>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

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
             QString("The number of resamples must be a whole number from 2 to 100000000; \"1\" is not."));
    QVERIFY(!dlg.bDone);
    // The count is read only when significance is asked for: its box
    // follows the tick.
    dlg.chkEvalSig->setChecked(false);
    QVERIFY(!dlg.txtNumResample->isEnabled());
    dlg.chkEvalSig->setChecked(true);
    QVERIFY(dlg.txtNumResample->isEnabled());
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
    // A target that cannot be written (a folder in the file's place) is
    // named with why, Retry or Cancel; the window stays for another try.
    std::filesystem::create_directory(dir / "taken.hmm");
    ui->QueueFile(dir / "taken.hmm");
    dlg.cmdSaveMat->click();
    QVERIFY2(ui->messages.back().sPrompt.rfind("The file " + dir / "taken.hmm" + " could not be saved: ", 0) == 0,
             ui->messages.back().sPrompt.c_str());
    QCOMPARE(ui->messages.back().iFlags, Ui::vbRetryCancel + Ui::vbCritical + Ui::vbDefaultButton2);
    QVERIFY(dlg.cmdSaveMat->isEnabled());
    QVERIFY(dlg.isVisible());
    QVERIFY(std::filesystem::is_directory(dir / "taken.hmm"));
    ui->QueueFile(dir / "model");
    dlg.cmdSaveMat->click();
    QCOMPARE(TestSupport::ReadAll(dir / "model.hmm").size(), std::size_t{933});
  }

  // A path typed into the training-file box is read as one chosen with
  // Browse, and a cancelled Browse keeps it (a typed path was ignored: "You
  // have not specified a training file name"). A file whose pairs can
  // train nothing is refused by name.
  void hmmTrainingWindowReadsATypedPath() {
    Ui::ScopedScriptedUi ui;
    TestSupport::ScratchDir dir;
    const std::string bad = dir.Write("bad.fas", ">p1\nARN\n>s1\nHE\n");
    const std::string train = dir.Write("t.fas", ">p1\nARNDCQ\n>s1\nHHEEBB\n");
    frmTrainHMM dlg;
    dlg.show();
    QVERIFY(!dlg.txtTrainingDataFile->isReadOnly());
    dlg.txtState->setText("HEB");
    QTest::keyClicks(dlg.txtTrainingDataFile, QString::fromStdString(bad));
    dlg.cmdTrain->click();
    QVERIFY2(ui->messages.back().sPrompt.rfind("No training pair of the file " + bad + " can be used: ", 0) == 0,
             ui->messages.back().sPrompt.c_str());
    QVERIFY(!dlg.bDone);
    dlg.txtTrainingDataFile->clear();
    QTest::keyClicks(dlg.txtTrainingDataFile, QString::fromStdString(train));
    dlg.cmdBrowse->click(); // cancelled: the typed path stays
    QCOMPARE(dlg.txtTrainingDataFile->text(), QString::fromStdString(train));
    dlg.cmdTrain->click();
    QVERIFY(dlg.bDone);
    QVERIFY(dlg.sResult.rfind("HMM training output", 0) == 0);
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

  // Motif PCA and MCA from the menu: their long steps run under a small
  // window with Cancel, shown as soon as they start (these take a few
  // milliseconds, far less than a window that waits to see whether the
  // work is long); Cancel there ends the command with the panel as it
  // was and nothing drawn. Run through, the window is gone before the
  // graphs are drawn.
  void motifPcaAndMcaStopOnCancelOfTheirProgressWindow() {
    TestSupport::ScopedSettings settings;
    Ui::ScopedScriptedUi ui;
    frmStart w("");
    GraphPort::ScopedRecordingPort graph;
    tSeq = SeqData{};
    std::ifstream f(kData + "pca_rounding.fas");
    for (std::string line; std::getline(f, line);) {
      if (line.empty())
        continue;
      if (line[0] == '>') {
        tSeq.sSeqName.push_back(line.substr(1));
        tSeq.sSeq.emplace_back();
      } else {
        tSeq.sSeq.back() += line;
      }
    }
    tSeq.lNumSeq = static_cast<std::int32_t>(tSeq.sSeq.size());
    tSeq.lSeqLen = static_cast<std::int32_t>(tSeq.sSeq[0].size());
    tSeq.bAligned = true;
    tSeq.sSeqType = "Binary";
    w.EnableDataMenus();
    auto progressWindows = [&w] {
      QList<QProgressDialog *> all = w.findChildren<QProgressDialog *>();
      for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *d = qobject_cast<QProgressDialog *>(top))
          all.push_back(d);
      return all;
    };
    for (const char *m : {"BioinfoMotifPCA", "BioinfoMotifMCA"}) {
      w.SetDisplayText("kept");
      ui->QueueInput(std::string("2"));
      // Pressed as soon as the window shows while the command lets the
      // window process events.
      int nCancelled = 0;
      QTimer poll;
      poll.setInterval(0);
      QObject::connect(&poll, &QTimer::timeout, &w, [&] {
        for (QProgressDialog *d : progressWindows())
          if (d->isVisible()) {
            d->cancel();
            ++nCancelled;
            poll.stop();
          }
      });
      poll.start();
      w.MenuItem(m)->trigger();
      poll.stop();
      QCOMPARE(nCancelled, 1);
      QCOMPARE(QString::fromStdString(w.DisplayText()), QString("kept"));
      QVERIFY(graph->calls.empty());
      QVERIFY(ui->messages.empty());
    }
    for (const char *m : {"BioinfoMotifPCA", "BioinfoMotifMCA"}) {
      graph->calls.clear();
      ui->QueueInput(std::string("2"));
      w.MenuItem(m)->trigger();
      QCOMPARE(graph->calls.size(), std::size_t(m == std::string("BioinfoMotifPCA") ? 1 : 2));
      QVERIFY(w.DisplayText() != "kept");
      for (QProgressDialog *d : progressWindows())
        QVERIFY(!d->isVisible());
    }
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
    QCOMPARE(QString::fromStdString(ui->messages[0].sPrompt),
             QString("The motif width must be a whole number from 2 to 10000; \"1\" is not."));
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
    // "Specify alpha" with a weight of 0, below 0 or no number: refused,
    // the dialog stays open with the focus on the weight.
    dlg.chkAlpha->setChecked(true);
    for (const char *bad : {"0", "-0.01", "abc"}) {
      dlg.txtPseudoPercent->setText(bad);
      const std::size_t before = ui->messages.size();
      dlg.cmdRun->click();
      QVERIFY(!dlg.bDone);
      QCOMPARE(ui->messages.size(), before + 1);
      QCOMPARE(QString::fromStdString(ui->messages.back().sPrompt),
               QString("The pseudocount weight (alpha) must be a number greater than 0."));
    }
    dlg.txtPseudoPercent->setText("-1"); // not used without "Specify alpha"
    dlg.chkAlpha->setChecked(false);
    QVERIFY(!dlg.txtPseudoPercent->isEnabled()); // its box follows the tick
    // Counts are read as typed: 12.5 is refused (it was rounded to 12).
    dlg.txtMaxGlobal->setText("12.5");
    dlg.cmdRun->click();
    QVERIFY(!dlg.bDone);
    QCOMPARE(QString::fromStdString(ui->messages.back().sPrompt),
             QString("The maximum number of random initiations must be a whole number from 1 to 1000000; \"12.5\" "
                     "is not."));
    dlg.txtMaxGlobal->setText("12");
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
    QCOMPARE(dlg.opt.PseudoCountAlpha, -1.0); // read with "Specify alpha" clear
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
        // A folder that does not exist: the file named with why, and the
        // window does not say the results were saved.
        const std::string sShown = win.Text();
        ui->QueueFile(dir / "missing/all.PAMS");
        win.findChild<QAction *>("FileSaveResult")->trigger();
        QVERIFY2(ui->messages.back().sPrompt.rfind("The file " + dir / "missing/all.PAMS" + " could not be saved: ",
                                                   0) == 0,
                 ui->messages.back().sPrompt.c_str());
        QCOMPARE(win.Text(), sShown);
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

  // The window closed while it trains (its close box, as Esc): the
  // training stops there, the window closes and the model, the training
  // report and the data are as they were. Positive and negative groups
  // that no site-by-site weights can tell apart keep the training going to
  // its last round.
  void perceptronTrainingStopsWhenItsWindowIsClosed() {
    TestSupport::ScopedSettings settings;
    Ui::ScopedScriptedUi ui;
    TestSupport::ScratchDir dir;
    const std::string pos = dir.Write("pos.fas", ">p1\nAC\n>p2\nCA\n>p3\nGU\n>p4\nUG\n");
    const std::string neg = dir.Write("neg.fas", ">n1\nAA\n>n2\nCC\n>n3\nGG\n>n4\nUU\n");
    frmPerceptron::State() = mPerceptron::PerceptronState{};
    frmPerceptron win;
    win.show();
    QtTestSupport::WhenShown<frmInputTrainingData>([&](frmInputTrainingData &d) {
      d.txtFilePos->setText(QString::fromStdString(pos));
      d.optFile->setChecked(true);
      d.txtFileNeg->setText(QString::fromStdString(neg));
      d.cmdRun->click();
    });
    win.findChild<QAction *>("PerceptronOpenTraining")->trigger();
    QCOMPARE(frmPerceptron::State().data.lNumPos, 4);
    const auto before = frmPerceptron::State();
    int iAtClose = -1, iFurthest = 0;
    QObject::connect(win.ProgressBar1, &QProgressBar::valueChanged, &win, [&](int v) {
      iFurthest = std::max(iFurthest, v);
      const int hi = win.ProgressBar1->maximum();
      if (iAtClose < 0 && hi >= 4 && 2 * v >= hi) {
        iAtClose = v;
        win.close();
      }
    });
    QtTestSupport::WhenShown<frmTrainPerceptron>([](frmTrainPerceptron &d) {
      d.txtMaxIter->setText("400");
      d.cmdRun->click();
    });
    win.findChild<QAction *>("PerceptronTrain")->trigger();
    QVERIFY(iAtClose > 0);
    QCOMPARE(iFurthest, iAtClose); // no round after the close
    QVERIFY(!win.isVisible());
    QVERIFY(frmPerceptron::State().model.dWeight == before.model.dWeight);
    QCOMPARE(frmPerceptron::State().sTrainReport, before.sTrainReport);
    QVERIFY(ui->messages.empty());
    frmPerceptron::State() = mPerceptron::PerceptronState{};
  }

  // Closing each Bioinfo window with its close box (reject, as Esc does)
  // keeps the report in the display panel.
  void bioinfoWindowsClosedKeepTheReport() {
    TestSupport::ScopedSettings settings;
    Ui::ScopedScriptedUi ui;
    frmStart w("");
    FillNuc();
    w.EnableDataMenus();
    auto closeKeeps = [&](const char *item, auto dlgTag, bool bAskFirst) {
      using Dlg = std::remove_pointer_t<decltype(dlgTag)>;
      w.SetDisplayText("the report");
      if (bAskFirst) ui->QueueAnswer(Ui::vbYes);
      bool bShown = false;
      QtTestSupport::WhenShown<Dlg>([&](Dlg &d) {
        bShown = true;
        d.reject();
      });
      w.MenuItem(item)->trigger();
      QVERIFY2(bShown, item);
      QCOMPARE(w.DisplayText(), std::string("the report"));
    };
    closeKeeps("AnaPWMORVAK", static_cast<frmPWM *>(nullptr), false);
    closeKeeps("BioinfoHMMTrain", static_cast<frmTrainHMM *>(nullptr), false);
    closeKeeps("BioinfoHMMApply", static_cast<frmHMM *>(nullptr), false);
    closeKeeps("BioinfoPerceptron", static_cast<frmPerceptron *>(nullptr), false);
    closeKeeps("BioinfoGibbs", static_cast<frmGibbsSampler *>(nullptr), true);
  }

  void sageWindowChecksRunsAndWritesSSGs();
  void ldaDialogReadsPastedData();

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
    QCOMPARE(TestSupport::ReadAll(dir / "NonInit2ndAUG.fas"), std::string(">g_0 9\nATGCATGCC\n"));
    // A buffer read as RNA: the files keep its U.
    dlg.bRNA = true;
    ui->QueueAnswer(Ui::vbYes); // replace the first file
    ui->QueueAnswer(Ui::vbYes); // and the second
    dlg.cmdRun->click();
    QCOMPARE(TestSupport::ReadAll(dir / "NonInit2ndAUG.fas"), std::string(">g_0 9\nAUGCAUGCC\n"));
    dlg.optMotif->setChecked(true);
    QVERIFY(dlg.txtMotif->isEnabled());
    QCOMPARE(dlg.txtFileName2->text(), QString::fromStdString(dir / "OtherMotifContext.fas"));
  }
};

// The SAGE window's checks, in the order of its Run button, then a run on
// the tag and gene fixtures (its counts are checked against Python in the
// engine tests): the report goes to the display, the SSGs to their file.
void MotifWindowsTest::sageWindowChecksRunsAndWritesSSGs() {
  TestSupport::ScopedSettings settings;
  Ui::ScopedScriptedUi ui;
  GraphPort::ScopedRecordingPort graph;
  TestSupport::ScratchDir dir;
  const std::string tags = kData + "sage_tags.txt", genes = kData + "sage_genes.fas", ssg = dir / "ssg.fas";
  for (int pass = 0; pass < 2; ++pass) { // opened twice: the defaults come back
    RecordingShell shell;
    shell.sDisplay = "kept";
    frmSAGE w(&shell);
    w.show();
    QCOMPARE(w.windowTitle(), QString("Advanced analysis of SAGE data"));
    QCOMPARE(w.txtSite->text(), QString("CAUG"));
    QVERIFY(w.chkHistGene->isChecked() && w.chkHistTag->isChecked() && w.chkSSG->isChecked());
    QVERIFY(!w.chkAllGenes->isChecked());
    QVERIFY(w.txtSSGFile->text().endsWith("SSG.fas"));
    const std::size_t m0 = ui->messages.size();
    w.cmdRun->click();
    QCOMPARE(ui->messages[m0].sPrompt, std::string("Please specify the tag/count file."));
    w.txtTagFile->setText(QString::fromStdString(dir / "missing.txt"));
    w.cmdRun->click();
    QCOMPARE(ui->messages[m0 + 1].sPrompt, std::string("Please specify the name of the FASTA file."));
    w.txtFasFile->setText(QString::fromStdString(genes));
    w.txtSite->setText(" ");
    ui->QueueAnswer(Ui::vbNo);
    w.cmdRun->click();
    QCOMPARE(ui->messages[m0 + 2].sPrompt, std::string("Is the restriction site already embedded in the tags?"));
    QCOMPARE(ui->messages.size(), m0 + 3); // No: nothing more
    w.txtSite->setText("CAUG");
    w.txtSSGFile->clear();
    w.cmdRun->click();
    QCOMPARE(ui->messages[m0 + 3].sPrompt,
             std::string("Please specify the name of the output FASTA file. A tentative name has been suggested."));
    QCOMPARE(w.txtSSGFile->text().toStdString(), FileUtil::GetFolderPart(genes) + "SSG.fas");
    w.cmdRun->click();
    QCOMPARE(ui->messages[m0 + 4].sPrompt, "The specified " + dir / "missing.txt" + " does not exist.");
    QVERIFY(w.isVisible());
    QCOMPARE(shell.sDisplay, std::string("kept"));
    w.txtTagFile->setText(QString::fromStdString(tags));
    w.txtSSGFile->setText(QString::fromStdString(ssg));
    w.chkAllGenes->setChecked(true);
    if (pass == 1) ui->QueueAnswer(Ui::vbYes); // replace the file of the first pass
    w.cmdRun->click();
    QVERIFY(w.bDone);
    QVERIFY(!w.isVisible());
    QVERIFY(shell.sDisplay.rfind("Advanced analysis of SAGE data. Output on ", 0) == 0);
    QVERIFY(shell.sDisplay.find("Part IV: Expression of all genes with NumMatch>0.\r\ng1 ") != std::string::npos);
    QCOMPARE(ui->messages.back().sPrompt, "The SSG sequences have been saved in file " + ssg + " in FASTA format.");
    QCOMPARE(TestSupport::ReadAll(ssg), std::string(">g6_CCCGGGAAAU_20\nCAUGCCCGGGAAAUU\n"));
    QVERIFY(graph->calls.empty()); // at most 20 matches: no histogram
  }
  // The same genes spelt as DNA: the same SSG, written with T as that file
  // spells it.
  {
    std::string dna = TestSupport::ReadAll(genes);
    std::replace(dna.begin(), dna.end(), 'U', 'T');
    std::replace(dna.begin(), dna.end(), 'u', 't');
    RecordingShell shell;
    frmSAGE w(&shell);
    w.txtTagFile->setText(QString::fromStdString(tags));
    w.txtFasFile->setText(QString::fromStdString(dir.Write("dna.fas", dna)));
    w.txtSSGFile->setText(QString::fromStdString(ssg));
    ui->QueueAnswer(Ui::vbYes); // replace the file of the passes above
    w.cmdRun->click();
    QVERIFY(w.bDone);
    QCOMPARE(TestSupport::ReadAll(ssg), std::string(">g6_CCCGGGAAAU_20\nCATGCCCGGGAAATT\n"));
  }
  // 25 tags in one gene: the per-gene histogram (0 to 25 matches) when
  // ticked, none when cleared; each tag matches one gene, so no per-tag one.
  std::string tagText, gene;
  for (int k = 0; k < 25; ++k) {
    std::string t;
    for (int d = 0, v = k; d < 10; ++d, v /= 4) t += "ACGU"[v % 4];
    tagText += t + "\t" + std::to_string(k + 1) + "\n";
    gene += "CATG" + t;
  }
  const std::string tagFile = dir.Write("many.txt", tagText), geneFile = dir.Write("one.fas", ">big\n" + gene + "\n");
  for (bool bTick : {true, false}) {
    RecordingShell shell;
    frmSAGE w(&shell);
    w.txtTagFile->setText(QString::fromStdString(tagFile));
    w.txtFasFile->setText(QString::fromStdString(geneFile));
    w.chkSSG->setChecked(false);
    w.chkHistGene->setChecked(bTick);
    graph->calls.clear();
    w.cmdRun->click();
    QVERIFY(w.bDone);
    QCOMPARE(graph->calls.size(), std::size_t{bTick ? 1u : 0u});
    if (bTick) {
      const auto &g = graph->calls[0];
      QCOMPARE(g.XCount, 26);
      QCOMPARE(g.XName, std::string("Number of matches"));
      QCOMPARE(g.ZName, std::string("Frequency"));
      QCOMPARE(g.GraphType, 3);
      QCOMPARE(g.ZArray[25], 1.0);
      QCOMPARE(g.ZArray[0], 0.0);
    }
  }
}

// The discriminant data dialog: its help and defaults, a line of another
// number of values refused with the dialog open, then data with tabs, runs
// of blanks and empty lines read into consecutive cases; Cancel returns
// nothing.
void MotifWindowsTest::ldaDialogReadsPastedData() {
  Ui::ScopedScriptedUi ui;
  for (int pass = 0; pass < 2; ++pass) {
    QtTestSupport::WhenShown<frmLDA>([](frmLDA &d) {
      QCOMPARE(d.windowTitle(), QString("Fisher's Linear Discriminant Function Analysis"));
      QVERIFY(d.lblHelp->text().contains("X1 X2 ... Xn GroupID\n10 22 ... 23 1\n"));
      QVERIFY(d.txtData->toPlainText().isEmpty());
      QVERIFY(!d.chkDataMatOut->isChecked());
      QVERIFY(d.chkInverseMatOut->isChecked());
      d.txtData->setPlainText("X1 X2 GroupID\n1 2 1\n3 4\n");
      d.cmdRun->click();
      QVERIFY(d.isVisible());
      d.txtData->setPlainText("\n X1\tX2   GroupID\n1.5 2 1\n\n3\t\t4 2\n5 6 0\n");
      d.chkDataMatOut->setChecked(true);
      d.cmdRun->click();
    });
    std::int32_t nCase = -1, nVar = -1;
    std::vector<std::vector<double>> mat;
    std::vector<std::int32_t> group;
    std::vector<std::string> names;
    bool bData = false, bInv = false;
    QVERIFY(frmLDA::GetParam(nCase, nVar, mat, group, names, bData, bInv));
    QCOMPARE(ui->messages.back().sPrompt,
             std::string("Wrong data line at line 2: 3 4\n\nI expect 2 variables plus a GroupID in each line, but "
                         "there are 2 values in the line. Please correct it and try again."));
    QCOMPARE(nCase, 3);
    QCOMPARE(nVar, 2);
    QCOMPARE(names, (std::vector<std::string>{"X1", "X2"}));
    QCOMPARE(mat, (std::vector<std::vector<double>>{{1.5, 2}, {3, 4}, {5, 6}}));
    QCOMPARE(group, (std::vector<std::int32_t>{1, 2, 0}));
    QVERIFY(bData && bInv);
  }
  QtTestSupport::WhenShown<frmLDA>([](frmLDA &d) {
    d.txtData->setPlainText("A B G\n1 2 1\n");
    d.cmdCancel->click();
  });
  std::int32_t nCase = -1, nVar = -1;
  std::vector<std::vector<double>> mat;
  std::vector<std::int32_t> group;
  std::vector<std::string> names;
  bool bData = false, bInv = false;
  QVERIFY(!frmLDA::GetParam(nCase, nVar, mat, group, names, bData, bInv));
  QCOMPARE(nCase, -1);
}

QTEST_MAIN(MotifWindowsTest)
#include "MotifWindows_test.moc"
