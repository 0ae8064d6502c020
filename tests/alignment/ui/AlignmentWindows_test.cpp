// The alignment windows offscreen: the pairwise scoring dialog, the
// multiple-aligner parameters, the ClustalW options, the refine,
// evaluation and Karlin-parameters windows, and the Alignment menu of the
// main window.
#include "trees/TreePlotPort.h"
#include "alignment/mKPZ.h"
#include "alignment/ui/AlignProgress.h"
#include "alignment/ui/KPZProgDialog.h"
#include "alignment/ui/SeqAlignOpt.h"
#include "alignment/ui/frmKPZProg.h"
#include "alignment/ui/frmSeqLabSimulation.h"
#include "alignment/ui/frmKPZAlnParam.h"
#include "alignment/ui/frmPairwiseAlnParam.h"
#include "alignment/ui/frmEvalMSA.h"
#include "alignment/ui/frmKarlinParam.h"
#include "alignment/ui/frmRefineMSA.h"
#include "seqdata/SeqData.h"
#include "platform/ProcessRunner.h"
#include "platform/ScriptedUi.h"
#include "seqdata/mAACod.h"
#include "shell/ui/frmStart.h"
#include "util/mORVAK.h"

#include "PlainWords.h"
#include "QtTestSupport.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QGroupBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QProgressDialog>
#include <QRadioButton>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <fstream>

using QtTestSupport::WhenShown;

class AlignmentWindowsTest : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() {
    QVERIFY(tmp_.isValid());
    qputenv("XDG_CONFIG_HOME", tmp_.path().toUtf8());
    mORVAK::ReleaseIni();
    mKPZ::SetMatrixFolder(std::string(ORVAK_TEST_DATA) + "/../../data/matrices");
    std::string s;
    mAACod::SetGeneticCode(1, tGenCode, s);
  }
  void cleanupTestCase() { mORVAK::ReleaseIni(); }

  void scoringDialogOpensWithTheDefaultMatrixOfTheDataKind() {
    Ui::ScopedScriptedUi ui;
    for (int kind : {0, 1}) {
      frmPairwiseAlnParam dlg(kind, false);
      QCOMPARE(dlg.cboSubMat->currentText(), kind == 1 ? QString("Blosum62") : QString("Transition bias"));
      QCOMPARE(dlg.txtGapOpen->text(), kind == 1 ? QString("20") : QString("90"));
      QCOMPARE(dlg.txtGapExtend->text(), kind == 1 ? QString("2") : QString("30"));
      QVERIFY(dlg.chkUnknownAsGap->isHidden());
    }
    frmPairwiseAlnParam dlg(1, true);
    QVERIFY(!dlg.chkUnknownAsGap->isHidden());
    // High divergence: 18 and 1, back to 20 and 2; another matrix shows its
    // own unscaled defaults.
    dlg.chkHiDiverge->click();
    QCOMPARE(dlg.txtGapOpen->text(), QString("18"));
    QCOMPARE(dlg.txtGapExtend->text(), QString("1"));
    dlg.chkHiDiverge->click();
    QCOMPARE(dlg.txtGapOpen->text(), QString("20"));
    dlg.chkHiDiverge->click();
    dlg.cboSubMat->setCurrentIndex(24);
    emit dlg.cboSubMat->activated(24);
    QCOMPARE(dlg.txtGapOpen->text(), QString("280"));
    QCOMPARE(dlg.txtGapExtend->text(), QString("47"));
  }

  // Phylogenetics by pairwise alignment, "Evaluate MSA" and the distance
  // trees of unaligned sets all take their matrix from this dialog: started
  // from another folder, it reads the program's own matrix files.
  void scoringDialogReadsTheProgramMatricesFromAnyCurrentFolder() {
    Ui::ScopedScriptedUi ui;
    mKPZ::SetMatrixFolder("");
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(tmp_.path()));
    for (int kind : {0, 1}) {
      WhenShown<frmPairwiseAlnParam>([](frmPairwiseAlnParam &d) { d.cmdDone->click(); });
      std::int32_t go = 0, ge = 0, len = 0;
      std::string sCode, sName;
      SubMatrix m;
      bool bHi = false;
      const bool ok = frmPairwiseAlnParam::GetAlnParam(kind, go, ge, sCode, len, m, sName, bHi);
      QVERIFY2(ok, ui->messages.empty() ? "" : ui->messages.back().sPrompt.c_str());
      QCOMPARE(m.n, kind == 1 ? 23 : 15);
    }
    QVERIFY(ui->messages.empty());
    QVERIFY(QDir::setCurrent(before));
    mKPZ::SetMatrixFolder(std::string(ORVAK_TEST_DATA) + "/../../data/matrices");
  }

  // A matrix that cannot be read is named with the reason, and the dialog
  // stays open for another choice.
  void scoringDialogNamesAMatrixItCannotRead() {
    const struct {
      int kind, index;
      bool bNoFiles;
      std::string said;
    } cases[] = {
        {1, 19, false,
         "The amino acid matrix StadenPep1 could not be read.\r\n\r\nThis matrix is not supplied with this version "
         "of ORVAK; please choose another one."},
        {1, 7, true, "The amino acid matrix Blosum62 could not be read.\r\n\r\n"},
        {0, 1, true, "The nucleotide matrix Transition bias could not be read. "},
    };
    QTemporaryDir none;
    for (const auto &c : cases) {
      Ui::ScopedScriptedUi ui;
      if (c.bNoFiles) mKPZ::SetMatrixFolder(none.path().toStdString());
      bool bStayed = false;
      WhenShown<frmPairwiseAlnParam>([&](frmPairwiseAlnParam &d) {
        d.cboSubMat->setCurrentIndex(c.index);
        d.cmdDone->click();
        bStayed = d.isVisible();
        d.close();
      });
      std::int32_t go = 0, ge = 0, len = 0;
      std::string sCode, sName;
      SubMatrix m;
      bool bHi = false;
      QVERIFY(!frmPairwiseAlnParam::GetAlnParam(c.kind, go, ge, sCode, len, m, sName, bHi));
      mKPZ::SetMatrixFolder(std::string(ORVAK_TEST_DATA) + "/../../data/matrices");
      QVERIFY(bStayed);
      QCOMPARE(ui->messages.size(), std::size_t(1));
      QVERIFY2(ui->messages[0].sPrompt.rfind(c.said, 0) == 0, ui->messages[0].sPrompt.c_str());
      QCOMPARE(PlainWords::RoutineNamed(ui->messages[0].sPrompt), std::string());
    }
  }

  void scoringDialogRefusesNegativePenaltyAndReturnsMatrices() {
    Ui::ScopedScriptedUi ui;
    // -1, and 1e9 (whose gaps would overflow the scores): the message, the
    // default back, the dialog stays; 0 is accepted.
    WhenShown<frmPairwiseAlnParam>([](frmPairwiseAlnParam &d) {
      d.txtGapOpen->setText("-1");
      d.cmdDone->click();
      QVERIFY(d.isVisible());
      QCOMPARE(d.txtGapOpen->text(), QString("20"));
      d.txtGapExtend->setText("1e9");
      d.cmdDone->click();
      QVERIFY(d.isVisible());
      QCOMPARE(d.txtGapExtend->text(), QString("2"));
      d.txtGapOpen->setText("0");
      d.cmdDone->click();
    });
    std::int32_t go = -5, ge = -5, len = 0;
    std::string sCode, sName;
    SubMatrix m;
    bool bHi = true;
    QVERIFY(frmPairwiseAlnParam::GetAlnParam(2, go, ge, sCode, len, m, sName, bHi));
    QCOMPARE(ui->messages.size(), std::size_t(2));
    QCOMPARE(ui->messages[0].sPrompt,
             std::string("The gap-open penalty is a nonnegative integer. It should be greater than 0. The penalty "
                         "must be a whole number from 0 to 10000; \"-1\" is not."));
    QVERIFY(ui->messages[1].sPrompt.rfind("The gap-extend penalty is a nonnegative integer.", 0) == 0);
    QVERIFY(ui->messages[1].sPrompt.find("\"1e9\" is not.") != std::string::npos);
    QCOMPARE(go, 0);
    QCOMPARE(ge, 2);
    // Codon data: the codon matrix, the amino-acid alphabet.
    QCOMPARE(m.n, 64);
    QCOMPARE(sCode, std::string("ARNDCQEGHILKMFPSTWYVBZX"));
    QCOMPARE(len, 23);
    QCOMPARE(sName, std::string("Blosum62"));
    QVERIFY(!bHi);
    // The same data for an evaluation: a nucleotide matrix.
    WhenShown<frmPairwiseAlnParam>([](frmPairwiseAlnParam &d) {
      QCOMPARE(d.cboSubMat->currentText(), QString("Transition bias"));
      d.chkUnknownAsGap->setChecked(true);
      d.cmdDone->click();
    });
    bool bUnknown = false;
    QVERIFY(frmPairwiseAlnParam::GetEvalAlnParam(2, go, ge, sCode, len, m, sName, bHi, bUnknown));
    QCOMPARE(m.n, 15);
    QVERIFY(bUnknown);
    // Closed with the close box: false, outputs untouched.
    WhenShown<frmPairwiseAlnParam>([](frmPairwiseAlnParam &d) { d.close(); });
    go = 77;
    QVERIFY(!frmPairwiseAlnParam::GetAlnParam(1, go, ge, sCode, len, m, sName, bHi));
    QCOMPARE(go, 77);
  }

  void multipleAlignerDialogChecksItsBoxes() {
    Ui::ScopedScriptedUi ui;
    frmKPZAlnParam aa(false, false);
    QCOMPARE(aa.cboSubMat->currentText(), QString("Blosum62"));
    QVERIFY(aa.txtMatch->isHidden());
    frmKPZAlnParam dna(true, false);
    QCOMPARE(dna.cboSubMat->currentText(), QString("Transition bias"));
    QCOMPARE(dna.cboSubMat->count(), 2);

    WhenShown<frmKPZAlnParam>([](frmKPZAlnParam &d) {
      // A match score of 0 is refused even with a matrix.
      d.txtMatch->setText("0");
      d.cmdDone->click();
      QVERIFY(d.isVisible());
      QCOMPARE(d.txtMatch->text(), QString("5"));
      // Without a matrix the mismatch must be negative.
      d.chkSubMat->click();
      QVERIFY(!d.txtMatch->isHidden());
      d.txtMisMatch->setText("2");
      d.cmdDone->click();
      QVERIFY(d.isVisible());
      QCOMPARE(d.txtMisMatch->text(), QString("-1"));
      d.txtGapOpen->setText("0");
      d.chkKeepOriginalOrder->setChecked(true);
      d.cmdDone->click();
    });
    mKPZ::KPZParam p;
    QVERIFY(frmKPZAlnParam::GetParam(false, p));
    QCOMPARE(ui->messages.size(), std::size_t(2));
    QCOMPARE(ui->messages[0].sPrompt, std::string("Match score should be a positive integer."));
    QCOMPARE(ui->messages[1].sPrompt, std::string("Mismatch score should be smaller than 0."));
    QVERIFY(!p.bUseSubMat);
    QCOMPARE(p.lGapOpen, 0);
    QCOMPARE(p.lMismatch, -1);
    QVERIFY(p.bKeepOriginalOrder);
  }

  void clustalOptionsGiveTheVectorAndRefuseBadValues() {
    Ui::ScopedScriptedUi ui;
    {
      SeqAlignOpt aa(true, true);
      QCOMPARE(aa.lblPair[0]->text(), QString("Gap open penalty (11 to 100)"));
      QCOMPARE(aa.lblMult[3]->text(), QString("Protein weight matrix"));
      QVERIFY(aa.txtMult[3]->isHidden());
      QVERIFY(!aa.chkKeepOrder->isEnabled());
      SeqAlignOpt dna(false, false);
      dna.cboPair->setCurrentIndex(1);
      emit dna.cboPair->activated(1);
      QCOMPARE(dna.txtPair[0]->text(), QString("90"));
      QCOMPARE(dna.txtMult[0]->text(), QString("12"));
      QCOMPARE(dna.lblPair[0]->text(), QString("Gap open penalty (40 to 100)"));
    }
    WhenShown<SeqAlignOpt>([](SeqAlignOpt &d) {
      d.txtMult[3]->setText("1.01");
      d.cmdDone->click();
      QVERIFY(d.isVisible());
      QVERIFY(d.txtMult[3]->hasFocus() || !d.isActiveWindow());
      d.txtMult[3]->setText("1");
      d.txtPair[0]->setText("13");
      d.cmdDone->click();
    });
    std::int32_t n = 0;
    std::string sOpt, sTree = "x";
    std::vector<std::int32_t> len;
    bool bDel = true;
    QVERIFY(SeqAlignOpt::GetAlignOption(false, n, sOpt, len, "/tmp/in.fas", "/tmp/out.aln", sTree, bDel));
    QCOMPARE(ui->messages[0].sPrompt.rfind("Wrong value for transition weight! It should be within the range of (0,1); ",
                                           0),
             std::size_t(0));
    QCOMPARE(sOpt, std::string("/tmp/in.fas /OUTFILE=/tmp/out.aln /TYPE=DNA /PWDNAMATRIX=iub /DNAMATRIX=iub "
                               "/TRANSWEIGHT=1 /OUTORDER=INPUT /PWGAPOPEN=13 /PWGAPEXT=5 /GAPOPEN=12 /GAPEXT=5 "
                               "/MAXDIV=30"));
    QCOMPARE(n, static_cast<std::int32_t>(len.size()));
    QCOMPARE(sTree, std::string());
    QVERIFY(!bDel);
  }

  void clustalFullRunAlignsTheCallersSequences() {
    if (ProcessRunner::FindProgram("clustalw").empty()) QSKIP("clustalw is not installed");
    Ui::ScopedScriptedUi ui;
    TreePlotPort::ScopedRecordingPort treeWindow;
    ui->QueueAnswer(Ui::vbYes); // view the guide tree
    std::vector<std::string> seqs = {"MKVLAAGIVGLLLA", "MKVLAGIVGLLA", "MRVLAAGIVGLLA"}, names = {"one", "two", "three"};
    WhenShown<SeqAlignOpt>([](SeqAlignOpt &d) { d.cmdDone->click(); });
    std::int32_t L = 0;
    bool bAligned = false;
    QVERIFY(SeqAlignOpt::DoClustal(seqs, names, 3, L, bAligned, true));
    QVERIFY(bAligned);
    QCOMPARE(names, (std::vector<std::string>{"one", "two", "three"}));
    for (const auto &s : seqs) QCOMPARE(static_cast<std::int32_t>(s.size()), L);
    std::string u = seqs[1];
    u.erase(std::remove(u.begin(), u.end(), '-'), u.end());
    QCOMPARE(u, std::string("MKVLAGIVGLLA"));
    // The guide tree is shown in the tree window, under the caller's names.
    QCOMPARE(treeWindow->trees.size(), size_t(1));
    QVERIFY(treeWindow->trees[0].sTree.find("three") != std::string::npos);
  }

  void programWindowsOfferTheListOfTheDataKind() {
    Ui::ScopedScriptedUi ui;
    auto go = [](KPZProgParam::Form &) { return true; };
    KPZProgDialog dna(KPZProgParam::Window::GAP, true, go);
    QCOMPARE(dna.cboSubMat->count(), 2);
    QCOMPARE(dna.cboSubMat->currentText(), QString("Transition bias"));
    QVERIFY(dna.chkHasStop->isHidden());
    QVERIFY(dna.optSubMat->isChecked());
    KPZProgDialog aa(KPZProgParam::Window::GAP, false, go);
    QCOMPARE(aa.cboSubMat->count(), 25);
    QVERIFY(!aa.chkHasStop->isHidden());
    // A click in the list chooses the matrix, except in the DNA-protein
    // search.
    aa.optMismatch->setChecked(true);
    emit aa.cboSubMat->activated(3);
    QVERIFY(aa.optSubMat->isChecked());
    KPZProgDialog dps(KPZProgParam::Window::DPS, false, go);
    QVERIFY(dps.optMismatch->isChecked());
    emit dps.cboSubMat->activated(3);
    QVERIFY(dps.optMismatch->isChecked());

    // Through the operation: mismatch chosen, confirmed.
    WhenShown<KPZProgDialog>([](KPZProgDialog &d) {
      d.optMismatch->setChecked(true);
      d.Box("txtGapOpen")->setText("-1");
      d.cmdDone->click();
      QVERIFY(d.isVisible());
      QCOMPARE(d.Box("txtGapOpen")->text(), QString("4"));
      d.cmdDone->click();
    });
    std::int32_t mm = 0, go1 = 0, ge = 0, idx = -3;
    bool bMat = true, bStop = true;
    QVERIFY(frmKPZGAP::GetGAPParam(false, mm, go1, ge, bMat, idx, bStop));
    QVERIFY(!bMat);
    QCOMPARE(mm, -5);
    QCOMPARE(go1, 4);
    QCOMPARE(idx, -3);
    // Cancel leaves the caller's values.
    WhenShown<KPZProgDialog>([](KPZProgDialog &d) { d.cmdCancel->click(); });
    std::int32_t len = 77;
    std::string ineq = "keep";
    QVERIFY(!frmKPZLCP::GetLCPParam(len, ineq));
    QCOMPARE(len, 77);
    QCOMPARE(ineq, std::string("keep"));
  }

  void sequencingSimulationEditsFrequencyCells() {
    Ui::ScopedScriptedUi ui;
    {
      frmSeqLabSimulation given(5000);
      QCOMPARE(given.txtSeqLen->text(), QString("5000"));
      QVERIFY(!given.frFreq->isEnabled());
      QCOMPARE(given.lstFreq->count(), 0);
    }
    WhenShown<frmSeqLabSimulation>([&ui](frmSeqLabSimulation &d) {
      QCOMPARE(d.txtSeqLen->text(), QString("10000"));
      QCOMPARE(d.lstCh->count(), 4);
      // 1.5 is refused in words and the editor stays; OK names "abc" and
      // the dialog stays open; 0.3 in row C, then Up.
      d.BeginCellEdit(0);
      d.txtEdit->setText("1.5");
      QTest::keyClick(d.txtEdit, Qt::Key_Return);
      QCOMPARE(QString::fromStdString(ui->messages.back().sPrompt),
               QString("The frequency of A must be a number from 0 to 1; \"1.5\" is not."));
      QCOMPARE(d.lstFreq->item(0)->text(), QString("0.25"));
      QCOMPARE(d.lstFreq->currentRow(), 0);
      d.txtEdit->setText("abc");
      d.cmdDone->click();
      QCOMPARE(QString::fromStdString(ui->messages.back().sPrompt),
               QString("The frequency of A must be a number from 0 to 1; \"abc\" is not."));
      QVERIFY(d.isVisible());
      d.txtEdit->setText("0.25");
      QTest::keyClick(d.txtEdit, Qt::Key_Return);
      QCOMPARE(d.lstFreq->currentRow(), 1);
      d.txtEdit->setText("0.3");
      QTest::keyClick(d.txtEdit, Qt::Key_Up);
      QCOMPARE(d.lstFreq->item(1)->text(), QString("0.3"));
      QCOMPARE(d.lstFreq->currentRow(), 0);
      d.txtEdit->setText("0.2");
      d.cmdDone->click();
    });
    std::int32_t len = 0, genomes = 0, clones = 0, frag = 0;
    std::array<double, 4> f{};
    QVERIFY(frmSeqLabSimulation::GenLabSimulationParam(len, genomes, clones, frag, f));
    QCOMPARE(len, 10000);
    QCOMPARE(genomes, 50);
    QCOMPARE(clones, 100);
    QCOMPARE(frag, 500);
    const std::array<double, 4> want{0.2, 0.3, 0.25, 0.25};
    for (int i = 0; i < 4; ++i) QVERIFY(std::fabs(f[i] - want[i]) < 1e-12);
  }

  void cancelAtTheProgressWindowStopsTheAligner() {
    AlignProgress progress("Aligning ......");
    QVERIFY(!progress.Window());
    progress.SetMax(10);
    QVERIFY(progress.Window());
    QVERIFY(!progress.Cancelled());
    auto *cancel = progress.Window()->findChild<QPushButton *>();
    QVERIFY(cancel);
    cancel->click();
    QVERIFY(progress.Cancelled());
    std::vector<std::string> seqs = {"MKVLAAGW", "MKLAAGW", "MRVLAGW"};
    std::int32_t n = 3;
    std::string sMsg, sReport;
    QVERIFY(!mKPZ::MultAlign(seqs, n, true, mKPZ::DefaultKPZParam(false), true, nullptr, sMsg, sReport, &progress));
    QCOMPARE(sMsg, std::string("The alignment was cancelled."));
  }

  void alignmentMenuOffersTheBuiltCommands() {
    frmStart w("");
    w.Form_Load(700);
    for (const char *m : {"AlignCod2AA", "AlignMultiple", "AlignKPZ", "AlignEval", "AlnRefine", "AlignKarlin"})
      QVERIFY2(w.MenuEnabled(m), m);
    QCOMPARE(w.MenuItem("AlignMultiple")->parent(), w.MenuItem("AlignCod2AA")->parent());
    // The Karlin window opens from its item and starts on the nucleotide text.
    WhenShown<frmKarlinParam>([](frmKarlinParam &d) {
      QCOMPARE(d.Text(), LF(frmKarlinParam::GetDefaultText(true)));
      d.cmdCancel->click();
    });
    w.MenuItem("AlignKarlin")->trigger();
  }

  void karlinWindowSwitchesModesAndRepeatsItsResult() {
    Ui::ScopedScriptedUi ui;
    frmKarlinParam d;
    QCOMPARE(d.windowTitle(), QString("Karlin parameters"));
    QVERIFY(d.optNuc->isChecked());
    QCOMPARE(d.Text(), LF(frmKarlinParam::GetDefaultText(true)));
    d.optAA->click();
    QCOMPARE(d.Text(), LF(frmKarlinParam::GetDefaultText(false)));
    d.optNuc->click();
    d.cmdOK->click();
    const std::string block = "\nLambda = 1.3054\nK = 0.6011\nH = 1.0765\n\n";
    QCOMPARE(d.Text(), block + LF(frmKarlinParam::GetDefaultText(true)));
    d.cmdOK->click();
    QCOMPARE(d.Text(), block + block + LF(frmKarlinParam::GetDefaultText(true)));
    QVERIFY(ui->messages.empty());
    // A text it can't read: the message, and the box as it was.
    d.SetText("1 2 3 A");
    d.cmdOK->click();
    QCOMPARE(ui->messages.size(), std::size_t(1));
    QCOMPARE(d.Text(), std::string("1 2 3 A"));
  }

  void evaluationWindowOpensOnTheJobItCanDo() {
    Ui::ScopedScriptedUi ui;
    frmEvalMSA withBuffer(true);
    QCOMPARE(withBuffer.windowTitle(), QString("Evaluate MSA by sum-of-pairs score"));
    QVERIFY(withBuffer.optSeqInORVAK->isChecked());
    QVERIFY(withBuffer.frMult->isHidden());
    QVERIFY(withBuffer.chkIgnoreTrailingGap->isChecked());
    QVERIFY(!withBuffer.chkOutPairwiseScore->isChecked());
    withBuffer.optMultFile->click();
    QVERIFY(!withBuffer.frMult->isHidden());
    frmEvalMSA without(false);
    QVERIFY(without.optMultFile->isChecked());
    QVERIFY(!without.optSeqInORVAK->isEnabled());
    QVERIFY(!without.frMult->isHidden());
    QCOMPARE(without.cboSeqFmt->currentText(), QString("FASTA"));
    // OK without files: the message, and the window stays.
    int scorings = 0;
    without.GetScoring = [&](std::int32_t, PairwiseAlnParam::AlnParam &) { return ++scorings, false; };
    without.cmdOK->click();
    QCOMPARE(ui->messages.size(), std::size_t(1));
    QCOMPARE(ui->messages[0].sPrompt,
             std::string("You should open at least one file with an MSA for alignment evaluation."));
    QCOMPARE(scorings, 0);
  }

  void evaluationWindowTakesACancelledScoringAsAChangeOfMind() {
    Ui::ScopedScriptedUi ui;
    const SeqData saved = tSeq;
    tSeq.sSeq = {"ACGU-A", "ACGUCA"};
    tSeq.sSeqName = {"a", "b"};
    tSeq.lNumSeq = 2;
    tSeq.lSeqLen = 6;
    tSeq.bAligned = true;
    tSeq.sSeqType = "NonProtein";
    frmEvalMSA d(true);
    bool bAnswer = false;
    std::int32_t kind = -1;
    d.GetScoring = [&](std::int32_t k, PairwiseAlnParam::AlnParam &p) {
      kind = k;
      if (!bAnswer) return false;
      std::string sCode = "ACGU";
      p.sCode = sCode;
      p.CodeLen = 4;
      p.SubMat = SubMatrix(4);
      for (int i = 0; i < 4; ++i) p.SubMat(i, i) = 1;
      p.GapOpen = 2;
      p.GapExtend = 1;
      return true;
    };
    d.cmdOK->click();
    QCOMPARE(kind, 0);
    QVERIFY(ui->messages.empty());
    QVERIFY(!d.Done());
    bAnswer = true;
    d.cmdOK->click();
    QVERIFY(d.Done());
    QVERIFY(d.Report().find("Sum of pairwise aln. score " + std::string(11, ' ') + "3\r\n") != std::string::npos);
    QVERIFY(d.Report().ends_with("Note: unknown nucleotide (?) is treated as gap character\r\n"));
    tSeq = saved;
  }

  void refineWindowChecksFilesAndTheOutputFolder() {
    Ui::ScopedScriptedUi ui;
    frmRefineMSA withBuffer(true);
    QCOMPARE(withBuffer.windowTitle(), QString("Refine MSA by position weight matrix"));
    QVERIFY(withBuffer.frMult->isHidden());
    QVERIFY(withBuffer.txtOutDir->text().isEmpty());
    QVERIFY(withBuffer.chkNameLen10->isHidden());
    withBuffer.cboOutSeqFmt->setCurrentIndex(2);
    QVERIFY(!withBuffer.chkNameLen10->isHidden());
    withBuffer.cboOutSeqFmt->setCurrentIndex(3);
    QVERIFY(withBuffer.chkNameLen10->isHidden());
    // The file job: no file, then a folder that does not exist.
    withBuffer.optMultFile->click();
    withBuffer.cmdOK->click();
    QCOMPARE(ui->messages.back().sPrompt,
             std::string("You should either choose to refine sequences in ORVAK or to open at least one file with "
                         "an MSA for alignment refinement."));
    QTemporaryDir dir;
    const std::string in = dir.path().toStdString() + "/x.fasta";
    { std::ofstream(in) << ">a\nACGU-ACG\n>b\nACGUAACG\n>c\nAC-GUACG\n>d\nACGUAACG\n"; }
    ui->QueueFile(in);
    withBuffer.cmdBrowse->click();
    QCOMPARE(withBuffer.txtFileList->toPlainText().toStdString(), in);
    withBuffer.txtOutDir->setText(dir.path() + "/nowhere");
    withBuffer.cmdOK->click();
    QCOMPARE(ui->messages.back().sPrompt, std::string("Your specified output directory does not exist."));
    QCOMPARE(withBuffer.txtOutDir->text().toStdString(), mORVAK::objIni().GetDefaultSaveDir());
    QVERIFY(!withBuffer.Result().bDone);
    // A folder that exists: the file is refined and written beside it.
    withBuffer.cboOutSeqFmt->setCurrentIndex(0);
    withBuffer.txtOutDir->setText(dir.path());
    withBuffer.cmdOK->click();
    QVERIFY(withBuffer.Result().bDone);
    QVERIFY(withBuffer.Result().bFileJob);
    QCOMPARE(withBuffer.Result().lNumFiles, 1);
    QCOMPARE(withBuffer.Result().lNumRefined, 1);
    QVERIFY(QFile::exists(dir.path() + "/x.fas"));
    frmRefineMSA without(false);
    QVERIFY(!without.optSeqInORVAK->isEnabled());
    QCOMPARE(without.txtOutDir->text().toStdString(), mORVAK::objIni().GetDefaultSaveDir());
  }

private:
  static std::string LF(std::string s) {
    for (std::size_t at; (at = s.find("\r\n")) != std::string::npos;) s.replace(at, 2, "\n");
    return s;
  }
  QTemporaryDir tmp_;
};

QTEST_MAIN(AlignmentWindowsTest)
#include "AlignmentWindows_test.moc"
