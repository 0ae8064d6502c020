// The search and outside-aligner windows offscreen: FASTA, Exact match,
// BLAST and the MAFFT/MUSCLE dialog, and their items in the Alignment menu.
#include "platform/ScriptedUi.h"
#include "search/ui/frmExactMatch.h"
#include "search/ui/frmExternalAlign.h"
#include "search/ui/frmFASTA.h"
#include "search/ui/frmLocalBLAST.h"
#include "seqdata/RecordingShell.h"
#include "seqdata/SeqData.h"
#include "seqdata/mAACod.h"
#include "shell/ui/frmStart.h"
#include "util/mORVAK.h"

#include "QtTestSupport.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

#include <type_traits>

using QtTestSupport::WhenShown;

class SearchWindowsTest : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() {
    QVERIFY(tmp_.isValid());
    qputenv("XDG_CONFIG_HOME", tmp_.path().toUtf8());
    mORVAK::ReleaseIni();
    std::string s;
    mAACod::SetGeneticCode(1, tGenCode, s);
  }
  void cleanupTestCase() { mORVAK::ReleaseIni(); }

  void fastaDialogChecksItsEntries() {
    Ui::ScopedScriptedUi ui;
    frmFASTA empty(0, false, {});
    QVERIFY(!empty.chkIsNuc->isChecked());
    QVERIFY(!empty.optType[1]->isEnabled());
    QVERIFY(!empty.optType[2]->isEnabled());
    QVERIFY(empty.txtFileName->isHidden());

    frmFASTA d(2, true, {"a", "b"});
    QVERIFY(d.chkIsNuc->isChecked());
    QCOMPARE(d.cboSeqIndOrAll->count(), 3);
    QCOMPARE(d.cboSeqIndOrAll->itemText(2), QString("All"));
    d.optType[2]->click();
    QVERIFY(!d.txtFileName->isHidden());
    QVERIFY(!d.txtSeq[0]->isEnabled());
    d.optType[0]->click();
    d.txtCriticalE->setText("0");
    d.cmdRun->click();
    QCOMPARE(d.result(), 0);
    QCOMPARE(ui->messages.back().sPrompt, std::string("Critical E value should be greater than 0"));
    d.txtCriticalE->setText("0.01");
    d.txtSeq[1]->setText("  ");
    d.cmdRun->click();
    QCOMPARE(ui->messages.back().sPrompt, std::string("Seq 2 entry is empty."));
    QCOMPARE(ui->messages.back().sTitle, std::string("Error"));
    d.txtSeq[1]->setText(" acgu ");
    // Taken exactly or refused in words naming the range: 1.6 was 2.
    for (const char *bad : {"1.6", "abc", "0", "13", "99999999999", "1e308"}) {
      d.txtWordLen->setText(bad);
      d.cmdRun->click();
      QCOMPARE(d.result(), 0);
      QCOMPARE(ui->messages.back().sPrompt, "The word length should be a whole number. The word length must be a whole "
                                            "number from 1 to 12; \"" + std::string(bad) + "\" is not.");
    }
    d.txtWordLen->setText("2");
    d.cmdRun->click();
    QCOMPARE(d.result(), int(QDialog::Accepted));
    QCOMPARE(d.Result().sSeq2, std::string("acgu"));
    QCOMPARE(int(d.Result().iWordLen), 2);
  }

  void exactMatchDialogRefusesOtherCharacters() {
    Ui::ScopedScriptedUi ui;
    frmExactMatch d(false);
    QCOMPARE(d.windowTitle(), QString("Exact match of motifs"));
    d.cmdHelpMotif->click();
    QCOMPARE(ui->messages.back().sTitle, std::string("Help"));
    QVERIFY(ui->messages.back().sPrompt.find("{CU}U{AG}A{CU}") != std::string::npos);
    d.txtMotif->setText("AC GT");
    d.cmdOK->click();
    QCOMPARE(ui->messages.back().sPrompt,
             std::string("Valid characters are a-z, A-Z, { and }, but you have entered   at position 3"));
    QCOMPARE(d.result(), 0);
    // The defaults (no motif), empty braces and a negative flank: each
    // says what is needed and the dialog stays open.
    d.txtMotif->clear();
    d.cmdOK->click();
    QCOMPARE(ui->messages.back().sPrompt, std::string("Please specify a motif"));
    QCOMPARE(d.result(), 0);
    d.txtMotif->setText("a{}t");
    d.cmdOK->click();
    QCOMPARE(ui->messages.back().sPrompt, std::string("The braces at position 2 hold no letter: put the letters a "
                                                      "site may hold between them, e.g., {AG}."));
    QCOMPARE(d.result(), 0);
    d.txtMotif->setText("acgt");
    d.txtNumFlank->setText("-1");
    d.cmdOK->click();
    QCOMPARE(ui->messages.back().sPrompt, std::string("The number of flanking sites cannot be negative. The number "
                                                      "of flanking sites must be a whole number from 0 to "
                                                      "10000; \"-1\" is not."));
    QCOMPARE(d.result(), 0);
    d.txtMotif->setText(" a{cg}t ");
    // Taken exactly or refused in words naming the range: "3.5abc" was 4.
    // Flanks past 10000 would make each line of the report as long (1e9
    // ran out of memory).
    for (const char *bad : {"3.5abc", "3.5", "abc", "", "99999999999", "1e9", "10001"}) {
      d.txtNumFlank->setText(bad);
      d.cmdOK->click();
      QCOMPARE(d.result(), 0);
      QVERIFY2(ui->messages.back().sPrompt.rfind("The number of flanking sites must be a whole number from 0 to "
                                                 "10000; ",
                                                 0) == 0,
               ui->messages.back().sPrompt.c_str());
    }
    d.txtNumFlank->setText("4");
    d.txtMinSeqLen->setText("1e308");
    d.cmdOK->click();
    QCOMPARE(d.result(), 0);
    QCOMPARE(ui->messages.back().sPrompt, std::string("The minimum sequence length must be a whole number from 0 to "
                                                      "2147483647; \"1e308\" is not."));
    d.txtMinSeqLen->setText("300");
    d.cmdOK->click();
    QCOMPARE(d.result(), int(QDialog::Accepted));
    QCOMPARE(d.sMotif, std::string("a{cg}t"));
    QCOMPARE(d.lNumFlank, 4);
    QCOMPARE(d.lMinSeqLen, 300);
  }

  void blastWindowShowsTheOptionsOfEachJob() {
    Ui::ScopedScriptedUi ui;
    frmLocalBLAST d;
    d.show();
    QVERIFY(d.frOption->isVisible());
    QVERIFY(d.txtBlastDbName->isVisible());
    QVERIFY(!d.txtEval->isVisible());
    d.cboBlastJob->setCurrentIndex(2);
    d.cboBlastJob_Click();
    QVERIFY(d.txtEval->isVisible());
    QVERIFY(d.cboStrand->isVisible());
    QCOMPARE(d.lblLocalDB->text(), QString("Local BLAST DB"));
    d.optAA->click();
    QVERIFY(!d.cboStrand->isVisible());
    QCOMPARE(d.txtWordSize->text(), QString("3"));
    d.txtEval->setText("-1");
    d.txtFasFile->setText(QString::fromStdString(std::string(ORVAK_TEST_DATA) + "/search/exact_motif.fas"));
    d.txtLocalDB->setText(QString::fromStdString(std::string(ORVAK_TEST_DATA) + "/search/exact_motif.fas"));
    // A word size outside what BLAST+ takes is refused in words naming the
    // range (it was moved into 3 to 8 without a word; "abc" became 3).
    for (const char *bad : {"2", "9", "3.5", "abc", "99999999999"}) {
      d.txtWordSize->setText(bad);
      d.cmdOK->click();
      QVERIFY(d.isVisible());
      QCOMPARE(ui->messages.back().sPrompt,
               "The word size must be a whole number from 3 to 8; \"" + std::string(bad) + "\" is not.");
    }
    d.txtWordSize->setText("3");
    d.cmdOK->click();
    QCOMPARE(ui->messages.back().sPrompt, std::string("E-value should be greater than 0"));
    QVERIFY(d.isVisible());
    d.txtFasFile->clear();
    d.cmdOK->click();
    QCOMPARE(ui->messages.back().sPrompt,
             std::string("No input FASTA file is given. Type its name or choose it with Browse."));
    d.txtFasFile->setText(QString::fromStdString(std::string(ORVAK_TEST_DATA) + "/search/exact_motif.fas"));
    d.txtLocalDB->clear();
    d.cmdOK->click();
    QCOMPARE(ui->messages.back().sPrompt,
             std::string("No BLAST database is given. Choose its .nin or .pin file with Browse."));
    QVERIFY(d.isVisible());
    d.cboBlastJob->setCurrentIndex(1);
    d.cboBlastJob_Click();
    QVERIFY(!d.frOption->isVisible());
    // Cancel hands back nothing: the display keeps its text.
    WhenShown<frmLocalBLAST>([](frmLocalBLAST &w) { w.cmdCancel->click(); });
    std::string sOut = "x";
    QVERIFY(!frmLocalBLAST::DoLocalBlast(sOut));
    QCOMPARE(sOut, std::string("x"));
  }

  // Creating a database from a FASTA file or into a folder that does not
  // exist: OK says so and the window stays; Cancel afterwards leaves the
  // earlier BLAST report in the display. Twice, as a user would.
  void blastCreateWithMissingPathsSaysSoAndCancelKeepsTheReport() {
    Ui::ScopedScriptedUi ui;
    frmStart w("");
    w.Form_Load(700);
    const std::string fas = std::string(ORVAK_TEST_DATA) + "/search/exact_motif.fas";
    const std::string noFile = tmp_.path().toStdString() + "/no/such.fas";
    const std::string noDir = tmp_.path().toStdString() + "/no/such/folder";
    for (int pass = 0; pass < 2; ++pass) {
      w.SetDisplayText("earlier BLAST results");
      bool bStayed = false;
      std::string sEmpty, sEmptyDir;
      WhenShown<frmLocalBLAST>([&](frmLocalBLAST &d) {
        // No file at all: said so, not "Input FASTA file  not found.".
        d.cmdOK->click();
        sEmpty = ui->messages.back().sPrompt;
        const bool b0 = d.isVisible();
        d.txtFasFile->setText(QString::fromStdString(fas));
        d.txtLocalDB->clear();
        d.cmdOK->click();
        sEmptyDir = ui->messages.back().sPrompt;
        d.txtFasFile->setText(QString::fromStdString(noFile));
        d.cmdOK->click();
        const bool b1 = b0 && d.isVisible();
        d.txtFasFile->setText(QString::fromStdString(fas));
        d.txtLocalDB->setText(QString::fromStdString(noDir));
        d.cmdOK->click();
        bStayed = b1 && d.isVisible();
        d.cmdCancel->click();
      });
      w.MenuItem("AlignBLAST")->trigger();
      QVERIFY(bStayed);
      QCOMPARE(w.DisplayText(), std::string("earlier BLAST results"));
      const auto n = ui->messages.size();
      QVERIFY(n >= 2);
      QCOMPARE(ui->messages[n - 2].sPrompt, "Input FASTA file " + noFile + " not found.");
      QCOMPARE(ui->messages[n - 1].sPrompt,
               "The directory " + noDir + " to save the local BLAST DB in does not exist.");
      QCOMPARE(sEmpty, std::string("No input FASTA file is given. Type its name or choose it with Browse."));
      QCOMPARE(sEmptyDir,
               std::string("No directory to save the local BLAST DB in is given. Type it or choose it with Browse."));
    }
  }

  // Exact match with the dialog's defaults (no motif), twice as a user
  // would: OK asks for a motif and the window stays; no error dialog, and
  // Cancel afterwards keeps the report.
  void exactMatchDefaultsAskForAMotif() {
    Ui::ScopedScriptedUi ui;
    frmStart w("");
    w.Form_Load(700);
    tSeq = SeqData();
    tSeq.sSeq = {"ACGUACGU", "ACGUAAGU"};
    tSeq.sSeqName = {"x", "y"};
    tSeq.lNumSeq = 2;
    tSeq.lSeqLen = 8;
    tSeq.sSeqType = "NonProtein";
    for (int pass = 0; pass < 2; ++pass) {
      w.SetDisplayText("the report");
      const auto n = ui->messages.size();
      bool bStayed = false;
      WhenShown<frmExactMatch>([&](frmExactMatch &d) {
        d.cmdOK->click();
        bStayed = d.isVisible();
        d.cmdCancel->click();
      });
      w.MenuItem("AlignExact")->trigger();
      QVERIFY(bStayed);
      QCOMPARE(ui->messages.size(), n + 1);
      QCOMPARE(ui->messages.back().sPrompt, std::string("Please specify a motif"));
      QCOMPARE(w.DisplayText(), std::string("the report"));
    }
    tSeq = SeqData();
  }

  // Exact match with an ambiguity code, as a user types it: a letter that
  // is no base is refused in the dialog, which stays open; R and Y are read
  // as their bases, and the report says how the motif was searched. A
  // buffer of binary characters is refused before the dialog.
  void exactMatchReadsAmbiguityCodesAndRefusesOtherLetters() {
    Ui::ScopedScriptedUi ui;
    frmStart w("");
    w.Form_Load(700);
    tSeq = SeqData();
    tSeq.sSeq = {"AAGCCAUAGCCGCAA", "GCCGUCCCCCGCCAC"};
    tSeq.sSeqName = {"x", "y"};
    tSeq.lNumSeq = 2;
    tSeq.lSeqLen = 15;
    tSeq.sSeqType = "NonProtein";
    w.SetDisplayText("the report");
    bool bStayed = false;
    WhenShown<frmExactMatch>([&](frmExactMatch &d) {
      d.txtMotif->setText("gccey");
      d.txtMinSeqLen->setText("0");
      d.txtNumFlank->setText("0");
      d.cmdOK->click();
      bStayed = d.isVisible();
      d.txtMotif->setText("gccry");
      d.cmdOK->click();
    });
    w.MenuItem("AlignExact")->trigger();
    QVERIFY(bStayed);
    QVERIFY2(ui->messages.front().sPrompt.rfind("The motif holds \"e\" at position 4, which is neither a base", 0) == 0,
             ui->messages.front().sPrompt.c_str());
    const std::string r = w.DisplayText();
    // Pattern by pattern in the order of the expansion: GCCAC, GCCGC, ...,
    // GCCAU, GCCGU.
    QVERIFY2(r.find("x      15         8 GCCGC         2 GCCAU") != std::string::npos, r.c_str());
    QVERIFY2(r.find("y      15        10 GCCAC         0 GCCGU") != std::string::npos, r.c_str());
    QVERIFY2(r.find("the motif GCCRY was searched as GCC{AGR}{CUY}.") != std::string::npos, r.c_str());

    tSeq.sSeq = {"0101", "0011"};
    tSeq.lSeqLen = 4;
    tSeq.sSeqType = "Binary";
    w.SetDisplayText("the report");
    bool bShown = false;
    QTimer guard;
    guard.setInterval(5);
    connect(&guard, &QTimer::timeout, [&] {
      if (auto *d = qobject_cast<frmExactMatch *>(QApplication::activeModalWidget())) {
        bShown = true;
        d->reject();
      }
    });
    guard.start();
    w.MenuItem("AlignExact")->trigger();
    guard.stop();
    QVERIFY(!bShown);
    QVERIFY2(ui->messages.back().sPrompt.find("binary characters, which no motif can match") !=
                 std::string::npos,
             ui->messages.back().sPrompt.c_str());
    QCOMPARE(w.DisplayText(), std::string("the report"));
    tSeq = SeqData();
  }

  // Exact match at the dialog's default minimum length (300), twice as a
  // user would: the short sequences get their rows and are named below
  // the report as not searched; the long one is searched.
  void exactMatchNamesTheSequencesTooShortToSearch() {
    Ui::ScopedScriptedUi ui;
    frmStart w("");
    w.Form_Load(700);
    tSeq = SeqData();
    tSeq.sSeq = {"ACGUACGU", std::string(300, 'A') + "ACGU", "ACGUAAGU"};
    tSeq.sSeqName = {"trnH", "long", "trnK"};
    tSeq.lNumSeq = 3;
    tSeq.lSeqLen = 304;
    tSeq.sSeqType = "NonProtein";
    for (int pass = 0; pass < 2; ++pass) {
      w.SetDisplayText("the report");
      WhenShown<frmExactMatch>([&](frmExactMatch &d) {
        d.txtMotif->setText("acgt");
        d.cmdOK->click();
      });
      w.MenuItem("AlignExact")->trigger();
      const std::string r = w.DisplayText();
      QVERIFY2(r.find("long     304       300 ACGU") != std::string::npos, r.c_str());
      QVERIFY2(r.find("\n2 of 3 sequences are shorter than the minimum sequence length of 300 and were not searched "
                      "(their rows give the length only):") != std::string::npos,
               r.c_str());
      QVERIFY2(r.find("not searched (their rows give the length only):\ntrnH\ntrnK") != std::string::npos ||
                   r.find("not searched (their rows give the length only):\r\ntrnH\r\ntrnK") != std::string::npos,
               r.c_str());
    }
    tSeq = SeqData();
  }

  // Closing each search window with its close box (reject, as Esc does)
  // keeps the report in the display panel.
  void searchWindowsClosedKeepTheReport() {
    Ui::ScopedScriptedUi ui;
    frmStart w("");
    w.Form_Load(700);
    tSeq = SeqData();
    tSeq.sSeq = {"ACGUACGU", "ACGUAAGU"};
    tSeq.sSeqName = {"x", "y"};
    tSeq.lNumSeq = 2;
    tSeq.lSeqLen = 8;
    tSeq.sSeqType = "NonProtein";
    auto closeKeeps = [&](const char *item, auto dlgTag) {
      using Dlg = std::remove_pointer_t<decltype(dlgTag)>;
      w.SetDisplayText("the report");
      bool bShown = false;
      WhenShown<Dlg>([&](Dlg &d) {
        bShown = true;
        d.reject();
      });
      w.MenuItem(item)->trigger();
      QVERIFY2(bShown, item);
      QCOMPARE(w.DisplayText(), std::string("the report"));
    };
    closeKeeps("AlignFASTA", static_cast<frmFASTA *>(nullptr));
    closeKeeps("AlignExact", static_cast<frmExactMatch *>(nullptr));
    closeKeeps("AlignBLAST", static_cast<frmLocalBLAST *>(nullptr));
    closeKeeps("AlnMAFFT", static_cast<frmExternalAlign *>(nullptr));
    closeKeeps("AlnMUSCLE", static_cast<frmExternalAlign *>(nullptr));
  }

  void externalAlignDialogFollowsProgramAndSource() {
    Ui::ScopedScriptedUi ui;
    frmExternalAlign mafft(1, ExternalAlign::kMAFFT, frmExternalAlign::kBuffer);
    mafft.show();
    QCOMPARE(mafft.windowTitle(), QString("Alignment by external MAFFT"));
    QCOMPARE(mafft.cboStrategy->count(), 6);
    QCOMPARE(mafft.cboStrategy->currentIndex(), 3);
    QCOMPARE(mafft.cboAASubMat->currentText(), QString("BLOSUM62"));
    QVERIFY(mafft.frAASubMat->isVisible());
    QVERIFY(mafft.txtMaxIterate->isVisible());
    QVERIFY(!mafft.optCodon->isEnabled());
    mafft.cboStrategy->setCurrentIndex(0);
    mafft.cboStrategy_Click();
    QVERIFY(!mafft.txtMaxIterate->isVisible());
    QVERIFY(!mafft.frMult->isVisible());

    frmExternalAlign muscle(2, ExternalAlign::kMUSCLE, frmExternalAlign::kFiles);
    muscle.show();
    QCOMPARE(muscle.windowTitle(), QString("Alignment by external MUSCLE"));
    QVERIFY(!muscle.frAASubMat->isVisible());
    QVERIFY(!muscle.cboStrategy->isVisible());
    QVERIFY(muscle.txtMaxIterate->isVisible());
    QVERIFY(muscle.frMult->isVisible());
    QVERIFY(muscle.optNucAA->isChecked());
    muscle.cboOutSeqFmt->setCurrentIndex(2);
    muscle.cboOutSeqFmt_Click();
    QVERIFY(muscle.chkNameLen10->isVisible());
    muscle.cmdRun->click();
    QCOMPARE(ui->messages.back().sPrompt, std::string("You have not inputted any sequence files yet"));
    QVERIFY(muscle.isVisible());
    QVERIFY(muscle.cmdRun->isEnabled());
  }

  // Browse in the files mode: files chosen with their type confirmed
  // become the list, and coding files make their code current. A choice
  // cancelled at the file dialog, or at the Sequence Info dialog (whatever
  // type it stored for other data), leaves the list, the kind of data and
  // the code as they were.
  void externalAlignBrowseCancelledKeepsTheFilesAndTheirKind() {
    Ui::ScopedScriptedUi ui;
    ScopedRecordingShell shell;
    std::string s;
    mAACod::SetGeneticCode(1, tGenCode, s);
    frmExternalAlign d(0, ExternalAlign::kMAFFT, frmExternalAlign::kFiles);
    d.show();
    ui->QueueFile("/data/cds.fas");
    shell->QueueSeqType(mAACod::kCoding, 2);
    d.cmdBrowse->click();
    const QString sList = d.txtFileList->toPlainText();
    QCOMPARE(sList, QString("/data/cds.fas"));
    QCOMPARE(d.Kind(), 2);
    QVERIFY(d.optCodon->isEnabled());
    QCOMPARE(tGenCode.lNCBITable, 2);
    const struct {
      const char *sWhat, *sFile; // no file: the file dialog cancelled
      bool bTypeAsked;
    } cancels[] = {{"file dialog", nullptr, false}, {"type dialog", "/data/prot.fas", true}};
    for (const auto &c : cancels) {
      const int iAsked = shell->iSeqTypeAsked;
      if (c.sFile) ui->QueueFile(c.sFile);
      shell->iLastSeqType = mAACod::kAminoAcid; // stored by an earlier question
      shell->iLastGenCode = 1;
      shell->QueueSeqTypeCancel();
      d.cmdBrowse->click();
      shell->seqTypeAnswers.clear();
      QVERIFY2(d.txtFileList->toPlainText() == sList, c.sWhat);
      QVERIFY2(d.Kind() == 2 && d.optCodon->isEnabled(), c.sWhat);
      QVERIFY2(tGenCode.lNCBITable == 2, c.sWhat);
      QVERIFY2((shell->iSeqTypeAsked > iAsked) == c.bTypeAsked, c.sWhat);
      QVERIFY2(ui->messages.empty(), c.sWhat);
    }
    mAACod::SetGeneticCode(1, tGenCode, s);
  }

  void alignmentMenuRunsTheSearchesAndAligners() {
    Ui::ScopedScriptedUi ui;
    frmStart w("");
    w.Form_Load(700);
    for (const char *m : {"AlignFASTA", "AlignExact", "AlignBLAST", "AlnMAFFT", "AlnMUSCLE"})
      QVERIFY2(w.MenuEnabled(m), m);
    // FASTA twice: the worked example each time.
    for (int k = 0; k < 2; ++k) {
      WhenShown<frmFASTA>([](frmFASTA &d) { d.cmdRun->click(); });
      w.MenuItem("AlignFASTA")->trigger();
      QVERIFY(w.DisplayText().rfind("Running FASTA algorithm to align locally two sequences", 0) == 0);
    }

    // MAFFT over the buffer with a stand-in that returns its input in
    // reverse: the buffer comes back in order, aligned, with a saved copy.
    const QString exe = tmp_.path() + "/mafft";
    {
      QFile f(exe);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write("#!/bin/sh\neval last=\\${$#}\npaste - - < \"$last\" | tac | tr '\\t' '\\n'\n");
    }
    QFile::setPermissions(exe, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    frmExternalAlign::sExeFile = exe.toStdString();
    tSeq = SeqData();
    tSeq.sSeq = {"ACGU", "AC-GU", "AAGU"};
    tSeq.sSeqName = {"x", "y", "z"};
    tSeq.lNumSeq = 3;
    tSeq.lSeqLen = 5;
    tSeq.sSeqType = "NonProtein";
    tSeq.bIsDNA = true;
    WhenShown<frmExternalAlign>([](frmExternalAlign &d) { d.cmdRun->click(); });
    w.MenuItem("AlnMAFFT")->trigger();
    QVERIFY(tSeq.bAligned);
    QCOMPARE(tSeq.sSeq[1], std::string("ACGU"));
    QCOMPARE(tSeq.sSeq[2], std::string("AAGU"));
    QCOMPARE(tSeq.lSeqLen, 4);
    QCOMPARE(tSeqSaved1.sSeq[1], std::string("AC-GU"));
    // A failing program: the buffer stays, the display names MAFFT.
    {
      QFile f(exe);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write("#!/bin/sh\nexit 4\n");
    }
    tSeq.sSeq[0] = "ACGUU";
    WhenShown<frmExternalAlign>([](frmExternalAlign &d) { d.cmdRun->click(); });
    w.MenuItem("AlnMAFFT")->trigger();
    QCOMPARE(tSeq.sSeq[0], std::string("ACGUU"));
    QVERIFY(w.DisplayText().find("MAFFT ended with exit code 4") != std::string::npos);
    tSeq = SeqData();
    frmExternalAlign::sExeFile.clear();
  }

  // Max Iterate is read before anything runs, on every road (nucleotides,
  // amino acids, codons; MAFFT and MUSCLE): a text that is no count in the
  // program's range is refused in words, the dialog stays open and the
  // program never runs; a count is passed exactly and the display says
  // which count was used.
  void externalAlignMaxIterateTakenExactlyOrRefusedInWords() {
    Ui::ScopedScriptedUi ui;
    frmStart w("");
    w.Form_Load(700);
    const QString exe = tmp_.path() + "/mafft";
    const QString argsFile = tmp_.path() + "/mafft.args";
    {
      QFile f(exe);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write(("#!/bin/sh\necho \"$@\" > '" + argsFile.toStdString() +
               "'\neval last=\\${$#}\ncat \"$last\"\n").c_str());
    }
    QFile::setPermissions(exe, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    frmExternalAlign::sExeFile = exe.toStdString();
    const std::string sDigits(10000, '6');
    for (const std::int32_t kind : {0, 1, 2}) {
      tSeq = SeqData();
      // Rows of one length: the stand-in hands its input back as the alignment.
      tSeq.sSeq = kind == 1 ? std::vector<std::string>{"MKV", "MKI"} : std::vector<std::string>{"AUGAAAGUU", "AUGAAGGUU"};
      tSeq.sSeqName = {"x", "y"};
      tSeq.lNumSeq = 2;
      tSeq.lSeqLen = 9;
      tSeq.sSeqType = kind == 0 ? "NonProtein" : kind == 1 ? "AA" : "Standard";
      tSeq.bIsDNA = kind != 1;
      QFile::remove(argsFile);
      WhenShown<frmExternalAlign>([&ui, &sDigits, kind](frmExternalAlign &d) {
        if (kind == 2) d.optCodon->setChecked(true);
        for (const std::string &typed : {std::string(""), std::string("abc"), std::string("-1"), std::string("3.5"),
                                         std::string("1e9"), std::string("32768"), std::string("99999999999"),
                                         std::string("1e308"), sDigits}) {
          d.txtMaxIterate->setText(QString::fromStdString(typed));
          const std::size_t nSaid = ui->messages.size();
          d.cmdRun->click();
          QVERIFY(d.isVisible());
          QVERIFY(d.cmdRun->isEnabled());
          QCOMPARE(ui->messages.size(), nSaid + 1);
          QVERIFY2(ui->messages.back().sPrompt.rfind("Max Iterate must be a whole number from 0 to 10000; ", 0) == 0,
                   ui->messages.back().sPrompt.c_str());
          QCOMPARE(d.txtMaxIterate->selectedText(), d.txtMaxIterate->text());
        }
        d.txtMaxIterate->setText("1e3");
        if (kind == 2) ui->QueueAnswer(Ui::vbYes); // the codon road's question
        d.cmdRun->click();
      });
      w.MenuItem("AlnMAFFT")->trigger();
      QVERIFY2(QFile::exists(argsFile), tSeq.sSeqType.c_str());
      QFile args(argsFile);
      QVERIFY(args.open(QIODevice::ReadOnly));
      QVERIFY2(args.readAll().contains("--globalpair --maxiterate 1000 "), tSeq.sSeqType.c_str());
      QVERIFY2(w.DisplayText().rfind("Aligned with MAFFT, strategy G-INS-i (accurate but slow), at most 1000 cycles of "
                                     "iterative refinement (--maxiterate 1000).",
                                     0) == 0,
               w.DisplayText().substr(0, 200).c_str());
    }
    // MUSCLE takes 1 and up: 0 is refused in words.
    tSeq = SeqData();
    frmExternalAlign muscle(0, ExternalAlign::kMUSCLE, frmExternalAlign::kBuffer);
    muscle.show();
    muscle.txtMaxIterate->setText("0");
    muscle.cmdRun->click();
    QVERIFY(muscle.isVisible());
    QCOMPARE(ui->messages.back().sPrompt, std::string("Max Iterate must be a whole number from 1 to 10000; \"0\" is not."));
    frmExternalAlign::sExeFile.clear();
  }

private:
  QTemporaryDir tmp_;
};

QTEST_MAIN(SearchWindowsTest)
#include "SearchWindows_test.moc"
