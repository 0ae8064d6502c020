// File | Open file with multiple data sets in the main window, from the
// menu item to the trees saved on disk: the real job dialog, the sequence
// type dialog and the progress window of the run.
#include "QtTestSupport.h"

#include "formats/ReadSeq.h"
#include "platform/Progress.h"
#include "platform/ScriptedUi.h"
#include "../MultSetOpenAnswers.h"
#include "seqdata/SeqData.h"
#include "seqdata/ui/frmGetSeqType.h"
#include "shell/MultJobs.h"
#include "shell/MultSetCommands.h"
#include "shell/OpenOtherData.h"
#include "shell/ui/DisplayPanel.h"
#include "shell/ui/frmMultFileTask.h"
#include "shell/ui/frmStart.h"
#include "treebuild/ui/frmDistOpt.h"
#include "util/mORVAK.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <fstream>
#include <iterator>

class MultSetMenuTest : public QObject {
  Q_OBJECT
private slots:
  void initTestCase() {
    QVERIFY(tmp_.isValid());
    qputenv("XDG_CONFIG_HOME", tmp_.path().toUtf8());
    mORVAK::ReleaseIni();
  }

  void theLikelihoodJobsAndTheOtherDataReadersAreInstalled() {
    frmStart w("");
    w.Form_Load(700);
    for (std::int32_t job : {MultJobs::kDistTrees, MultJobs::kLikelihood, MultJobs::kBestModel, MultJobs::kExternal})
      QVERIFY2(MultJobs::MultJobAvailable(job, true), MultJobs::MultJobName(job, true).c_str());
    QVERIFY(!MultJobs::MultJobAvailable(MultJobs::kLikelihood, false));
    // Continuous characters from File | Open other molecular data file reach their analysis.
    QVERIFY(bool(OpenOtherData::Installed().readContCharFile));
    QVERIFY(bool(OpenOtherData::Installed().scoreSecStructPairs));
    QVERIFY(bool(OpenOtherData::Installed().impute));
    MultJobs::ResetMultJobs();
  }

  void likelihoodOverDataSetsRefusesAminoAcidSets() {
    frmStart w("");
    w.Form_Load(700);
    SeqMultData t;
    t.NumSet = 2;
    t.lNumSeq = 3;
    t.sSeqName = {"A", "B", "C"};
    t.vSeqSet = {{"MKV", "MKI", "MRV"}, {"MKV", "MKL", "MRV"}};
    t.lSeqLen = {3, 3};
    t.bAligned = true;
    t.Nuc0AA1Cod2 = 1;
    Ui::ScopedScriptedUi ui;
    NullProgress progress;
    std::string sOut, sErr;
    QVERIFY(!MultJobs::DoSeqMult(t, MultJobs::kLikelihood, 0, "", false, sOut, sErr, progress));
    QVERIFY(!ui->messages.empty());
    QVERIFY(ui->messages.back().sPrompt.find("nucleotide sequences only") != std::string::npos);
    MultJobs::ResetMultJobs();
  }

  void secondaryStructureFileGivesThePairScoresOrSaysWhyNot() {
    frmStart w("");
    w.Form_Load(700);
    const std::string sGood = (tmp_.path() + "/ss.fas").toStdString();
    std::ofstream(sGood) << ">A\nCCHHHEEE\n>B\ncchhEEEE\n>C\nCCCHHEEE\n";
    Ui::ScopedScriptedUi ui;
    ui->QueueFile(sGood);
    std::vector<std::string> givenUp;
    const auto giveUp = [&givenUp](const std::string &sPath) { givenUp.push_back(sPath); };
    OpenOtherData::Installed().scoreSecStructPairs(giveUp);
    QCOMPARE(givenUp, std::vector<std::string>{sGood});
    const std::string sReport = w.RichTextBox1()->Text();
    QVERIFY2(sReport.find("'PAM18' matrix to score SS similarities") != std::string::npos, sReport.c_str());
    QVERIFY(sReport.find("C~B") != std::string::npos);

    // A string with a symbol that is no state: the reason, and the panel keeps its text.
    const std::string sBad = (tmp_.path() + "/bad.fas").toStdString();
    std::ofstream(sBad) << ">A\nCCHHSEEE\n>B\nCCHHEEEE\n";
    ui->QueueFile(sBad);
    OpenOtherData::Installed().scoreSecStructPairs(giveUp);
    QCOMPARE(w.RichTextBox1()->Text(), sReport);
    QCOMPARE(givenUp.size(), std::size_t(1));
    QVERIFY(ui->messages.back().sPrompt.find("\"S\" at site 5") != std::string::npos);

    // A cancelled choice runs nothing and keeps the report.
    Ui::FileDialogResult none;
    none.bCancelled = true;
    ui->QueueFile(none);
    OpenOtherData::Installed().scoreSecStructPairs(giveUp);
    QCOMPARE(w.RichTextBox1()->Text(), sReport);
    QCOMPARE(givenUp.size(), std::size_t(1));
    MultJobs::ResetMultJobs();
  }

  void openMultSetRunsTheTreeJobAndSavesTheTrees() {
    frmStart w("");
    w.Form_Load(700);
    QVERIFY(w.MenuEnabled("FileOpenMultSet"));
    QVERIFY(w.MenuEnabled("FileOpenBatch"));
    // The quick trees of each set, whatever distance dialog is installed.
    MultJobs::SetMultJob(MultJobs::kDistTrees, true, MultJobs::kQuickTreeJobName, &MultJobs::QuickTreeJob);
    Ui::ScopedScriptedUi ui;
    ui->QueueAnswer(Ui::vbYes);
    Ui::FileDialogResult pick;
    pick.bCancelled = false;
    pick.sFileName = std::string(ORVAK_TEST_DATA) + "/multset/mtprim300_seqboot5.phy";
    pick.iFilterIndex = 2;
    ui->QueueFile(pick);
    ui->QueueInput("10");
    ui->QueueAnswer(Ui::vbYes);
    const std::string sOut = (tmp_.path() + "/trees.txt").toStdString();
    ui->QueueFile(sOut);

    // The sequence type is accepted as it stands (nucleotides); the job
    // dialog gets the distance trees, trees only.
    QTimer seqType;
    connect(&seqType, &QTimer::timeout, [] {
      if (auto *d = qobject_cast<frmGetSeqType *>(QApplication::activeModalWidget())) d->accept();
    });
    seqType.start(10);
    QtTestSupport::WhenShown<frmMultFileTask>([](frmMultFileTask &d) {
      QCOMPARE(d.cboJob->currentIndex(), MultJobs::kDistTrees);
      d.chkTreeOnly->setChecked(true);
      d.cmdRun->click();
    });
    w.MenuItem("FileOpenMultSet")->trigger();
    seqType.stop();

    std::ifstream f(sOut);
    const std::string s((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    QCOMPARE(std::count(s.begin(), s.end(), '\n'), 5L);
    QVERIFY(s.find("(") == 0);
    QCOMPARE(tSeqMult.NumSet, 5);
    QVERIFY(w.RichTextBox1()->Text().find("lemur") != std::string::npos);
    ReadSeq::ClearMultSet(tSeqMult);
    MultJobs::ResetMultJobs();
  }

  // Cancel (Escape) in the options of any job of the job dialog, aligned
  // or unaligned sets: the display panel keeps its report, nothing is said
  // and no routine is named.
  void cancelInTheOptionsOfEveryJobKeepsThePanel() {
    frmStart w("");
    w.Form_Load(700);
    const std::string sAligned = std::string(ORVAK_TEST_DATA) + "/multset/mtprim300_seqboot5.phy";
    const std::string sUnaligned = (tmp_.path() + "/unaligned.fas").toStdString();
    std::ofstream(sUnaligned) << ">A\nACGTACGTTA\n>B\nACGAACGT\n>C\nACGGACGTTCA\n>D\nTCGGACGATC\n"
                                 ">A\nACGTACGTAC\n>B\nACGAACG\n>C\nACGGACGTTC\n>D\nTCGGACGA\n";
    struct Job {
      bool bAligned;
      std::int32_t DoWhat;
      const char *sOption;
      const char *sDialog; // the options dialog left with Escape
    };
    const Job jobs[] = {{true, MultJobs::kDistTrees, "", "frmDistOpt "},
                        {true, MultJobs::kParsimonyOrAlign, "", "frmMPOpt "},
                        {true, MultJobs::kLikelihood, "", "frmDNAMLOpt "},
                        {true, MultJobs::kSaturation, "", "frmSubSatur "},
                        {true, MultJobs::kEvaluate, "", "frmPairwiseAlnParam "},
                        {true, MultJobs::kBestModel, "", "frmMLBestModel "},
                        {true, MultJobs::kExternal, "", "frmExternal "},
                        {true, MultJobs::kConvert, "1", ""}, // its file dialog is cancelled
                        {false, MultJobs::kDistTrees, "", "frmPairwiseAlnParam "},
                        {false, MultJobs::kParsimonyOrAlign, "MAFFT", "frmExternalAlign "},
                        {false, MultJobs::kParsimonyOrAlign, "CLUSTAL", "SeqAlignOpt "}};
    // The sequence type is taken as it stands; every other dialog is left
    // with Escape.
    QTimer dialogs;
    std::string sLeft; // the dialogs left with Escape
    connect(&dialogs, &QTimer::timeout, [&sLeft] {
      QWidget *m = QApplication::activeModalWidget();
      if (auto *d = qobject_cast<frmGetSeqType *>(m)) {
        d->accept();
      } else if (auto *d2 = qobject_cast<QDialog *>(m)) {
        sLeft += d2->metaObject()->className() + std::string(" ");
        QTest::keyClick(d2, Qt::Key_Escape);
      }
    });
    dialogs.start(10);
    for (const Job &j : jobs) {
      const std::string sWhat = MultJobs::MultJobName(j.DoWhat, j.bAligned) + " " + j.sOption;
      w.SetDisplayText("the report");
      sLeft.clear();
      Ui::ScopedScriptedUi ui;
      ShellTest::QueueOpenMultSet(*ui, j.bAligned ? sAligned : sUnaligned, j.bAligned ? 2 : 1);
      ui->QueueInput(j.bAligned ? "10" : "4"); // sequences per set
      Ui::FileDialogResult none; // the conversion's file dialog
      none.bCancelled = true;
      ui->QueueFile(none);
      int asked = 0;
      bool bAlignedSets = !j.bAligned;
      MultSetCommands::FileOpenMultSet([&](bool bAligned, std::int32_t, std::int32_t, MultJobs::JobOptions &o) {
        if (asked++ > 0) return false;
        bAlignedSets = bAligned;
        o.DoWhat = j.DoWhat;
        o.sOption = j.sOption;
        return true;
      });
      QVERIFY2(asked == 1 && bAlignedSets == j.bAligned, sWhat.c_str());
      QVERIFY2(sLeft == j.sDialog, (sWhat + ": " + sLeft).c_str());
      QVERIFY2(w.RichTextBox1()->Text() == "the report", (sWhat + ": " + w.RichTextBox1()->Text()).c_str());
      // Only the opening question was put.
      QVERIFY2(ui->messages.size() == 1, (sWhat + ": " + ui->messages.back().sPrompt).c_str());
    }
    dialogs.stop();
    ReadSeq::ClearMultSet(tSeqMult);
    MultJobs::ResetMultJobs();
  }

  // The distance dialog's run over sets that give no tree: its reason in a
  // message, in words; the panel keeps its report.
  void aFailedDistanceJobIsToldAndKeepsThePanel() {
    frmStart w("");
    w.Form_Load(700);
    const std::string sIn = (tmp_.path() + "/pairs.phy").toStdString();
    std::ofstream(sIn) << "2 8\nA         ACGTACGA\nB         ACGAACGA\n2 8\nA         ACGTACGA\nB         ACGAACGT\n";
    w.SetDisplayText("the report");
    Ui::ScopedScriptedUi ui;
    ShellTest::QueueOpenMultSet(*ui, sIn, 2);
    QTimer seqType;
    connect(&seqType, &QTimer::timeout, [] {
      if (auto *d = qobject_cast<frmGetSeqType *>(QApplication::activeModalWidget())) d->accept();
    });
    seqType.start(10);
    QtTestSupport::WhenShown<frmDistOpt>([](frmDistOpt &d) { d.cmdDone->click(); });
    MultSetCommands::FileOpenMultSet([](bool, std::int32_t, std::int32_t, MultJobs::JobOptions &o) {
      o.DoWhat = MultJobs::kDistTrees;
      return true;
    });
    seqType.stop();
    QCOMPARE(w.RichTextBox1()->Text(), std::string("the report"));
    QCOMPARE(ui->messages.size(), std::size_t(2));
    QCOMPARE(ui->messages[1].sPrompt, std::string("There are no data sets of three or more sequences to build trees from."));
    ReadSeq::ClearMultSet(tSeqMult);
    MultJobs::ResetMultJobs();
  }

private:
  QTemporaryDir tmp_;
};

QTEST_MAIN(MultSetMenuTest)
#include "MultSetMenu_test.moc"
