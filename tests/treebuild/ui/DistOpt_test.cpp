// "Options for Distance Methods", driven offscreen: its shape for each
// request kind, the reactions of its controls, and whole requests through
// its entry operations.
#include "treebuild/ui/frmDistOpt.h"

#include "distance/AlleleFreqRun.h"
#include "seqdata/RecordingShell.h"
#include "seqdata/SeqData.h"

#include "QtTestSupport.h"
#include "TestSupport.h"
#include "platform/ScriptedUi.h"
#include "treebuild/DistTreeServices.h"
#include "treebuild/DistTree_MatrixRuns.h"
#include "trees/TreePlotPort.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <algorithm>
#include <regex>

using namespace DistTree;

namespace {

const std::vector<std::string> kNames{"Alpha", "Beta", "Gamma", "Delta", "Eps"};
const std::vector<std::string> kSeqs{"AAAAAAAAAACC", "AAAAAAAACCCC", "AAAAACCCAAGG", "CCAAAAAAAAGG",
                                     "CCAAAAAAAAGU"};

// Stores a request of kind iKind with n OTUs as the entry operations do.
void Store(std::int16_t iKind, std::int32_t n, bool bUnaligned = false) {
  Request &r = frmDistOpt::Req();
  r = Request{};
  r.iReqKind = iKind;
  r.bReqUnaligned = bUnaligned;
  r.tReqSeq.sSeqName.assign(kNames.begin(), kNames.begin() + n);
  r.tReqSeq.vSeqByte.assign(kSeqs.begin(), kSeqs.begin() + n);
  r.tReqSeq.lNumOTU = n;
  r.tReqSeq.lSeqLen = 12;
}

QString Q(const std::string &s) { return QString::fromStdString(s); }

} // namespace

class DistOptTest : public QObject {
  Q_OBJECT
private slots:
  void init() { frmDistOpt::ForgetChoices(); }

  void choosingAMethodMovesNoControl() {
    Store(kNuc, 5);
    frmDistOpt d;
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    const auto where = [&] {
      QList<QPoint> at;
      for (QWidget *w : std::initializer_list<QWidget *>{d.optMethodNJ, d.optMethodFastME, d.optMethodFitch,
                                                         d.optMethodUPGMA, d.cboOG, d.chkExcludeAmbiN, d.cmdDone})
        at << w->mapTo(&d, QPoint(0, 0));
      return at;
    };
    const QList<QPoint> before = where();
    const QSize size = d.size();
    for (QRadioButton *o : {d.optMethodNJ, d.optMethodUPGMA, d.optMethodFitch, d.optMethodFastME, d.optMethodNJ}) {
      if (!o->isEnabled())
        continue;
      o->click();
      QCoreApplication::processEvents();
      QCOMPARE(where(), before);
      QCOMPARE(d.size(), size);
    }
  }

  // A fixed border for every shape of the window: its size follows the
  // controls shown, so the window manager draws no resize handle (the
  // stray one-pixel frame line under the buttons), and the whole title and
  // every control still fit.
  void keepsAFixedSizeForEveryShape() {
    struct Case {
      std::int16_t kind;
      std::int32_t n;
    } cases[] = {{kNuc, 5}, {kCod, 5}, {kNuc, 2}, {kMat, 5}};
    for (const Case &c : cases) {
      Store(c.kind, c.n);
      frmDistOpt d;
      d.show();
      QVERIFY(QTest::qWaitForWindowExposed(&d));
      QCOMPARE(d.minimumSize(), d.maximumSize());
      QCOMPARE(d.size(), d.sizeHint());
      QVERIFY(d.width() >= d.fontMetrics().horizontalAdvance(d.windowTitle()));
      QVERIFY(d.cmdCancel->geometry().bottom() < d.height());
      // Showing the resampling frame grows the window with it.
      if (d.chkResample->isVisibleTo(&d) && d.chkResample->isEnabled()) {
        const int h = d.height();
        d.chkResample->click();
        QCoreApplication::processEvents();
        QTRY_VERIFY(d.frResample->isVisible());
        QCOMPARE(d.minimumSize(), d.maximumSize());
        QVERIFY(d.height() >= h);
        QVERIFY(d.frResample->geometry().bottom() < d.height());
      }
    }
  }

  void theLastRunsChoicesComeBackAtTheNextOpening() {
    Ui::ScopedScriptedUi ui;
    TreePlotPort::ScopedRecordingPort plot;
    QtTestSupport::WhenShown<frmDistOpt>([](frmDistOpt &d) {
      d.optMethodUPGMA->click();
      d.cboNucAADis->setCurrentText("K80");
      emit d.cboNucAADis->activated(d.cboNucAADis->currentIndex());
      d.chkExcludeAmbiN->setChecked(false);
      d.cmdDone->click();
    });
    std::int16_t status = -1;
    std::string sOut, sError, sTree;
    QVERIFY(frmDistOpt::RunDistAligned(kNuc, status, false, kSeqs, kNames, 5, 12, sOut, sError, sTree));
    QVERIFY(sOut.find("We used the K80 distance") != std::string::npos);
    Store(kNuc, 5);
    {
      frmDistOpt d;
      QVERIFY(d.optMethodUPGMA->isChecked());
      QCOMPARE(d.frNonFastMeOpt->title(), QString("UPGMA options"));
      QVERIFY(!d.cboOG->isVisibleTo(&d));
      QCOMPARE(d.cboNucAADis->currentText(), QString("K80"));
      QVERIFY(!d.chkExcludeAmbiN->isChecked());
    }
    // Another kind of data keeps its own distance list, and its default.
    Store(kAA, 5);
    {
      frmDistOpt d;
      QVERIFY(d.optMethodUPGMA->isChecked());
      QCOMPARE(d.cboNucAADis->currentText(), QString("PoissonP"));
    }
  }
  void shapesItselfForEachRequestKind() {
    struct Case {
      std::int16_t kind;
      bool bUnaligned;
      int help, count;
      const char *title, *selected;
    };
    const Case cases[] = {{kNuc, false, 110, 15, "Nucleotide-based distance", "MLCompositeTN93"},
                          {kNuc, true, 110, 15, "Nucleotide-based distance", "MLCompositeTN93"},
                          {kAA, false, 112, 17, "AA-based distance", "PoissonP"},
                          {kAA, true, 112, 3, "AA-based distance", "PoissonP"},
                          {kCod, true, 113, 15, "Nuc-based distances", "MLCompositeTN93"}};
    for (const Case &c : cases) {
      Store(c.kind, 5, c.bUnaligned);
      frmDistOpt d;
      QCOMPARE(d.HelpContextID(), c.help);
      QVERIFY(d.frNucAADis->isVisibleTo(&d));
      QVERIFY(!d.frCodDis->isVisibleTo(&d));
      QCOMPARE(d.frNucAADis->title(), QString(c.title));
      QCOMPARE(d.cboNucAADis->count(), c.count);
      QCOMPARE(d.cboNucAADis->currentText(), QString(c.selected));
      QCOMPARE(d.cboOG->isEnabled(), !c.bUnaligned);
      QCOMPARE(d.cboOG->count(), 5);
      QVERIFY(d.chkResample->isVisibleTo(&d) && !d.chkResample->isChecked());
      QVERIFY(d.chkExcludeAmbiN->isChecked());
      if (c.bUnaligned && c.kind != kAA)
        QCOMPARE(d.cboNucAADis->itemText(0), QString("-"));
    }
    Store(kCod, 5);
    {
      frmDistOpt d;
      QVERIFY(d.frCodDis->isVisibleTo(&d) && !d.frNucAADis->isVisibleTo(&d));
      QCOMPARE(d.cboCodDis->currentText(), QString("Li93Weighted"));
      // Li93 and the one paralinear distance of codons, under its own name.
      QStringList items;
      for (int i = 0; i < d.cboCodDis->count(); ++i)
        items << d.cboCodDis->itemText(i);
      QCOMPARE(items, QStringList({"Li93Ks", "Li93Ka", "Li93Weighted", "Lake94"}));
      QVERIFY(d.txtKsKaWt->isVisibleTo(&d));
      QCOMPARE(d.txtKsKaWt->text(), QString("0.5"));
    }
    Store(kMat, 5);
    {
      frmDistOpt d;
      QCOMPARE(d.HelpContextID(), 27);
      QVERIFY(!d.chkResample->isVisibleTo(&d) && !d.chkExcludeAmbiN->isVisibleTo(&d));
    }
    Store(kNuc, 2);
    {
      frmDistOpt d; // two OTUs need no tree-building choice
      QVERIFY(!d.frMethod->isVisibleTo(&d));
    }
  }

  void offersTheMethodsItCanBuild() {
    Store(kNuc, 5);
    frmDistOpt d;
    // Without FastME the first method it can build is chosen.
    QCOMPARE(d.optMethodFastME->isEnabled(), TreeMethodAvailable(kFastME));
    QVERIFY(d.optMethodNJ->isChecked() || d.optMethodFastME->isChecked());
    QCOMPARE(d.cboInitialTree->currentText(), QString("GME"));
    QCOMPARE(d.cboTreeEval->currentText(), QString("bNNI+Balanced"));
    d.optMethodUPGMA->click();
    QVERIFY(!d.cboOG->isVisibleTo(&d));
    QCOMPARE(d.frNonFastMeOpt->title(), QString("UPGMA options"));
    d.optMethodNJ->click();
    QVERIFY(d.cboOG->isVisibleTo(&d) && d.chkJumble->isVisibleTo(&d) && !d.chkGlobal->isVisibleTo(&d));
  }

  void controlsShowWhatTheChoiceNeeds() {
    Ui::ScopedScriptedUi ui;
    Store(kNuc, 5);
    frmDistOpt d;
    for (const char *s : {"F84", "TN93", "K80"}) {
      d.cboNucAADis->setCurrentText(s);
      emit d.cboNucAADis->activated(d.cboNucAADis->currentIndex());
      QCOMPARE(d.txtAlpha->isVisibleTo(&d), std::string(s) != "K80");
    }
    d.chkBranchSwap->click();
    QCOMPARE(d.cboTreeEval->itemText(0), QString("OLS"));
    QCOMPARE(d.cboTreeEval->currentText(), QString("Balanced"));
    d.chkResample->click();
    QVERIFY(d.frResample->isVisibleTo(&d) && !d.chkOutTreeLen->isVisibleTo(&d));
    // A user tree as FastME's start is refused while resampling is chosen.
    ui->QueueAnswer(Ui::vbNo);
    d.cboInitialTree->setCurrentIndex(0);
    emit d.cboInitialTree->activated(0);
    QVERIFY(ui->messages.back().sPrompt.rfind("You have selected the Bootstrap option.", 0) == 0);
    QCOMPARE(d.cboInitialTree->currentText(), QString("GME"));
    QVERIFY(ui->fileRequests.empty());
  }

  void userTreeOfTheWrongSizeIsRefused() {
    Ui::ScopedScriptedUi ui;
    TestSupport::ScratchDir dir;
    ui->QueueFile(dir.Write("four.dnd", "((Alpha:1,Beta:1):1,Gamma:1,Delta:1);"));
    ui->QueueFile(dir.Write("part.dnd", "((Alpha:1,Beta:1):1,Gamma:1,(Delta:1,Epsilon:1):1);"));
    ui->QueueFile(dir.Write("open.dnd", "((Alpha:1,Beta:1):1,Gamma:1,(Delta:1,Eps:1):1;"));
    Store(kNuc, 5);
    frmDistOpt d;
    for (int k = 0; k < 3; ++k) {
      d.cboInitialTree->setCurrentIndex(0);
      emit d.cboInitialTree->activated(0);
      QCOMPARE(d.cboInitialTree->currentText(), QString("GME"));
      QCOMPARE(frmDistOpt::Trees().lNumUserTree, 0);
    }
    QCOMPARE(Q(ui->messages[0].sPrompt),
             QString("Input tree has 4 OTUs, but there are 5 sequences. The two numbers do not match."));
    // "Eps" stands inside "Epsilon" only: not a name of the tree.
    QVERIFY(ui->messages[1].sPrompt.rfind("The OTU name: Eps is not found in user tree 1.", 0) == 0);
    QCOMPARE(Q(ui->messages[2].sPrompt), Q("The tree in " + dir / "open.dnd" +
                                           " could not be read: its left and right parentheses do not match."));
  }

  void runGivesTheReportAndTheTree() {
    Ui::ScopedScriptedUi ui;
    TreePlotPort::ScopedRecordingPort plot;
    QtTestSupport::WhenShown<frmDistOpt>([](frmDistOpt &d) {
      d.optMethodNJ->click();
      d.cboNucAADis->setCurrentText("JC69");
      d.cboOG->setCurrentIndex(2);
      d.cmdDone->click();
    });
    std::int16_t status = -1;
    std::string sOut, sError, sTree;
    QVERIFY(frmDistOpt::RunDistAligned(kNuc, status, false, kSeqs, kNames, 5, 12, sOut, sError, sTree));
    QCOMPARE(status, kDone);
    QVERIFY(sOut.rfind("Tree caption: Phylogenetic tree from 5 aligned sequences of 12 sites", 0) == 0);
    QVERIFY(sOut.find("We used the JC69 distance") != std::string::npos);
    QCOMPARE(plot->trees.size(), std::size_t(1));
    QVERIFY(plot->trees[0].sTree.rfind("(Gamma:", 0) == 0);
    QCOMPARE(frmDistOpt::Req().tReqSeq.lNumOTU, 0); // released
  }

  // Tip-dating and the sequence simulation ask for a tree only: a bootstrap
  // chosen in a full run before must not turn that request into 100
  // replicates, a consensus window and no tree.
  void treeOnlyRequestIgnoresARememberedBootstrap() {
    Ui::ScopedScriptedUi ui;
    TreePlotPort::ScopedRecordingPort plot;
    // The main window installs the consensus; here the first tree stands in.
    DistTree::SetConsensus([](const std::string &sTrees, std::int32_t, std::int32_t, const std::vector<std::string> &,
                              std::int32_t) { return sTrees.substr(0, sTrees.find('\n')); });
    struct Uninstall {
      ~Uninstall() { DistTree::SetConsensus({}); }
    } uninstall;
    QtTestSupport::WhenShown<frmDistOpt>([](frmDistOpt &d) {
      d.optMethodNJ->click();
      d.chkResample->click();
      d.optBootstrap->click();
      d.txtNumSet->setText("10");
      d.cmdDone->click();
    });
    std::int16_t status = -1;
    std::string sOut, sError, sTree;
    QVERIFY(frmDistOpt::RunDistAligned(kNuc, status, false, kSeqs, kNames, 5, 12, sOut, sError, sTree));
    QVERIFY2(sOut.find("ootstrap") != std::string::npos, sOut.c_str());
    const std::size_t nPlots = plot->trees.size() + plot->trees2.size();

    bool bOffered = true, bChecked = true;
    QtTestSupport::WhenShown<frmDistOpt>([&](frmDistOpt &d) {
      bOffered = d.chkResample->isVisibleTo(&d) || d.frResample->isVisibleTo(&d);
      bChecked = d.chkResample->isChecked();
      d.cmdDone->click();
    });
    sOut.clear();
    QVERIFY(frmDistOpt::RunDistAligned(kNuc, status, true, kSeqs, kNames, 5, 12, sOut, sError, sTree));
    QVERIFY(!bOffered);
    QVERIFY(!bChecked);
    QCOMPARE(status, kDone);
    QVERIFY(sOut.empty());
    QCOMPARE(plot->trees.size() + plot->trees2.size(), nPlots);
    // plain Newick of the five OTUs with a length on every branch, no support
    const std::regex newick(R"(^\([^\[\]]*\);$)");
    QVERIFY2(std::regex_match(sTree, newick), sTree.c_str());
    QCOMPARE(std::count(sTree.begin(), sTree.end(), ':'), std::ptrdiff_t(7));
    for (const auto &name : kNames) QVERIFY2(sTree.find(name + ":") != std::string::npos, sTree.c_str());

    // The full request after it still finds the bootstrap it chose.
    Store(kNuc, 5);
    frmDistOpt d;
    QVERIFY(d.chkResample->isChecked() && d.frResample->isVisibleTo(&d));
    QCOMPARE(d.txtNumSet->text(), QString("10"));
  }

  void tooFewDataSetsKeepTheDialogOpenAndCancelChangesNothing() {
    Ui::ScopedScriptedUi ui;
    bool bStillOpen = false;
    QtTestSupport::WhenShown<frmDistOpt>([&](frmDistOpt &d) {
      d.chkResample->click();
      d.txtNumSet->setText("1");
      d.cmdDone->click();
      bStillOpen = d.isVisible();
      d.cmdCancel->click();
    });
    std::int16_t status = -1;
    std::string sOut = "before", sError = "before", sTree = "before";
    QVERIFY(!frmDistOpt::RunDistAligned(kNuc, status, false, kSeqs, kNames, 5, 12, sOut, sError, sTree));
    QVERIFY(bStillOpen);
    QCOMPARE(Q(ui->messages.back().sTitle), QString("Info"));
    QCOMPARE(status, kCancelled);
    QCOMPARE(Q(sOut + sError + sTree), QString("beforebeforebefore"));
  }

  // The structure request's folding temperature is read whole in the range
  // the energy model takes: a text that is no such number (once folded at 0
  // degrees, or with energies rounded into 32 bits) is refused in words
  // naming the range, the box gets the focus and the dialog stays open;
  // nothing is computed, and Cancel then changes nothing.
  void foldingTemperatureOutsideTheModelKeepsTheDialogOpen() {
    Ui::ScopedScriptedUi ui;
    bool bStructFnCalled = false;
    SetStructDistance([&](const StructOptions &, const std::vector<std::string> &, std::int32_t,
                          std::vector<double> &, std::string &) { return bStructFnCalled = true, false; });
    const std::string digits(10000, '3');
    const std::vector<std::string> typed{"", "abc", "-1", "1e9", "32768", "99999999999", "1e308", digits};
    std::vector<std::string> said;
    bool bAlwaysOpen = true;
    QtTestSupport::WhenShown<frmDistOpt>([&](frmDistOpt &d) {
      QVERIFY(d.frFoldDis->isVisibleTo(&d));
      for (const std::string &t : typed) {
        const std::size_t k = ui->messages.size();
        d.txtT->setText(Q(t));
        d.cmdDone->click();
        bAlwaysOpen = bAlwaysOpen && d.isVisible() && ui->messages.size() == k + 1 &&
                      d.txtT->selectedText() == d.txtT->text();
        if (ui->messages.size() > k)
          said.push_back(ui->messages.back().sPrompt);
      }
      d.cmdCancel->click();
    });
    std::int16_t status = -1;
    std::string sOut = "before", sError = "before", sTree = "before";
    QVERIFY(!frmDistOpt::RunDistStructure(kSeqs, kNames, 5, status, false, sOut, sError, sTree));
    SetStructDistance(nullptr);
    QVERIFY(bAlwaysOpen);
    QVERIFY(!bStructFnCalled);
    QCOMPARE(said.size(), typed.size());
    for (std::size_t i = 0; i < typed.size(); ++i)
      QVERIFY2(said[i].find("The folding temperature (degrees Celsius) must be a number from 0 to 100; ") !=
                   std::string::npos,
               said[i].c_str());
    QCOMPARE(status, kCancelled);
    QCOMPARE(Q(sOut + sError + sTree), QString("beforebeforebefore"));
  }

  // A run over data sets that gives no tree tells why, whether the whole
  // report or only the trees were asked for (the data sets' jobs show it).
  void aFailedRunOverDataSetsTellsWhyAlsoForTreesOnly() {
    Ui::ScopedScriptedUi ui;
    const SeqMultData saved = tSeqMult;
    tSeqMult = SeqMultData{};
    tSeqMult.NumSet = 2;
    tSeqMult.lNumSeq = 2; // too few for a tree
    tSeqMult.sSeqName = {"A", "B"};
    tSeqMult.vSeqSet = {{"ACGTACGA", "ACGAACGA"}, {"ACGTACGA", "ACGAACGT"}};
    tSeqMult.lSeqLen = {8, 8};
    tSeqMult.bAligned = true;
    for (const bool bTreeOnly : {false, true}) {
      QtTestSupport::WhenShown<frmDistOpt>([](frmDistOpt &d) { d.cmdDone->click(); });
      std::int16_t status = -1;
      std::string sOut, sError, sTrees;
      QVERIFY(!frmDistOpt::RunDistAlignMult(kNuc, status, bTreeOnly, sOut, sError, sTrees, nullptr));
      QCOMPARE(status, kError);
      QCOMPARE(Q(sError), QString("There are no data sets of three or more sequences to build trees from."));
      QVERIFY(ui->messages.empty());
    }
    tSeqMult = saved;
  }

  void matrixRequestGivesTheTreeAndTheReport() {
    Ui::ScopedScriptedUi ui;
    TreePlotPort::ScopedRecordingPort plot;
    QtTestSupport::WhenShown<frmDistOpt>([](frmDistOpt &d) {
      d.optMethodNJ->click();
      d.cmdDone->click();
    });
    std::int16_t status = -1;
    std::string sOut, sError, sTree;
    const std::vector<std::vector<double>> mat{{1, 2, 3}};
    QVERIFY(frmDistOpt::RunDistMat({"A", "B", "C"}, 3, mat, status, false, sOut, sError, sTree));
    QCOMPARE(status, kDone);
    QVERIFY(sOut.rfind("Tree caption: Phylogenetic tree from a user-supplied distance matrix", 0) == 0);
    QCOMPARE(plot->trees.size(), std::size_t(1));
    // d(A,B) = 1, d(A,C) = 2, d(B,C) = 3 fit one star tree exactly
    QVERIFY2((sOut + sTree).find("(A:0.00000000,B:1.00000000,C:2.00000000);") != std::string::npos, sOut.c_str());
  }

  // File | Open other molecular data file, allele frequencies, "Reconstructing
  // phylogenetic trees": the Nei distances reach this window and come back
  // as a tree of the populations (PHYLIP neighbor on gendist's matrix of the
  // same file splits PopA, PopD from PopB, PopC).
  void alleleFrequencyDistancesGiveATree() {
    TestSupport::ScopedSettings settings;
    Ui::ScopedScriptedUi ui;
    ScopedRecordingShell shell;
    TreePlotPort::ScopedRecordingPort plot;
    ui->QueueFile(std::string(ORVAK_TEST_DATA) + "/distance/gendist_infile.txt");
    QtTestSupport::WhenShown<frmDistOpt>([](frmDistOpt &d) {
      d.optMethodNJ->click();
      d.cmdDone->click();
    });
    AlleleFreqRun::RunAlleleFreq(
        false,
        [](std::int32_t, AlleleFreqRun::AlleleFreqParam &p) {
          p.CavalliSforza0Nei1Reinolds2Dsmm3 = 1;
          return true;
        },
        {},
        [](std::uint8_t, const std::vector<std::string> &sNames, std::int32_t n,
           const std::vector<std::vector<double>> &Mats, std::int16_t &status, std::string &sOut, std::string &sErr) {
          std::string sTree;
          return frmDistOpt::RunDistMat(sNames, n, Mats, status, false, sOut, sErr, sTree);
        });
    QVERIFY2(ui->messages.empty(), ui->messages.empty() ? "" : ui->messages[0].sPrompt.c_str());
    const std::string &s = shell->sDisplay;
    QVERIFY2(s.rfind("Tree caption: Phylogenetic tree from a user-supplied distance matrix", 0) == 0, s.c_str());
    QVERIFY(s.find("Allele frequency distances (Nei)") != std::string::npos);
    QCOMPARE(plot->trees.size(), std::size_t(1));
    const std::string &t = plot->trees[0].sTree;
    for (const char *name : {"PopA", "PopB", "PopC", "PopD"}) QVERIFY2(t.find(name) != std::string::npos, t.c_str());
    // four taxa: one of the two cherries of that split is written as a pair
    const std::regex cherry(R"(\((PopB|PopC):[^,()]+,(PopB|PopC):[^,()]+\)|\((PopA|PopD):[^,()]+,(PopA|PopD):[^,()]+\))");
    QVERIFY2(std::regex_search(t, cherry), t.c_str());
  }
};

QTEST_MAIN(DistOptTest)
#include "DistOpt_test.moc"
