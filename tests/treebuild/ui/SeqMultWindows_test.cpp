// The multiple-data-set tree window and the phenetic-tree options window,
// driven offscreen: shapes and defaults, the reactions of their controls,
// and the statuses their entry operations hand back.
#include "treebuild/ui/frmSeqMult.h"
#include "treebuild/ui/frmTreeWithUnAlignedSeq.h"
#include "treebuild/ui/frmDistOpt.h"
#include "trees/TreePlotPort.h"

#include "QtTestSupport.h"
#include "TestSupport.h"
#include "platform/ScriptedUi.h"
#include "seqdata/SeqData.h"
#include "treebuild/DistTreeServices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

QString Q(const std::string &s) { return QString::fromStdString(s); }

void FourSets() {
  tSeqMult = SeqMultData{};
  tSeqMult.lNumSeq = 4;
  tSeqMult.NumSet = 2;
  tSeqMult.sSeqName = {"Alpha", "Beta", "Gamma", "Delta"};
  tSeqMult.vSeqSet = {{"AAAAAAAAAACC", "AAAAAAAACCCC", "AAAAACCCAAGG", "CCAAAAAAAAGG"},
                      {"AAAAAAAAAACC", "AAAAAAAACCCA", "AAAAACCCAAGG", "CCAAAAAAAAGU"}};
  tSeqMult.lSeqLen = {12, 12};
}

} // namespace

class SeqMultWindowsTest : public QObject {
  Q_OBJECT
private slots:
  void seqMultDefaultsByDataKind() {
    FourSets();
    frmSeqMult::iReqKind = 0;
    {
      frmSeqMult w;
      QCOMPARE(w.windowTitle(), QString("Analyzing multiple sets of sequences"));
      QCOMPARE(w.cboNucAADis->count(), 15);
      QCOMPARE(w.cboNucAADis->currentText(), QString("MLCompositeF84"));
      QVERIFY(w.optMethodFastME->isChecked());
      QCOMPARE(w.cboInitialTree->currentText(), QString("GME"));
      QCOMPARE(w.cboTreeEval->currentText(), QString("bNNI+Balanced"));
      QCOMPARE(w.txtNumJumble->text(), QString("3"));
      QCOMPARE(w.cboOG->count(), 4);
      QVERIFY(w.chkEstimateK->isHidden());
      // K80 shows the estimate box, still checked; MLCompositeF84 hides it.
      w.cboNucAADis->setCurrentIndex(3);
      QVERIFY(!w.chkEstimateK->isHidden());
      QVERIFY(w.chkEstimateK->isChecked());
      w.chkBranchSwap->click();
      QCOMPARE(w.cboTreeEval->itemText(0), QString("OLS"));
      w.optMethodUPGMA->click();
      QVERIFY(w.cboOG->isHidden());
      QCOMPARE(w.frNonFastMeOpt->title(), QString("UPGMA options"));
    }
    frmSeqMult::iReqKind = 1;
    {
      frmSeqMult w;
      QCOMPARE(w.cboNucAADis->count(), 17);
      QCOMPARE(w.cboNucAADis->currentText(), QString("P"));
      QVERIFY(!w.chkEstimateK->isChecked());
    }
    frmSeqMult::iReqKind = 2;
    {
      frmSeqMult w;
      QVERIFY(w.frNucAADis->isHidden());
      QCOMPARE(w.cboCodDis->currentText(), QString("Li93Ka"));
      QCOMPARE(w.cboCodDis->count(), 4);
      QCOMPARE(w.cboCodDis->itemText(3), QString("Lake94"));
    }
  }

  void seqMultUserTreeCancelledOrWithoutANameFallsBackToGME() {
    FourSets();
    frmSeqMult::iReqKind = 0;
    TestSupport::ScratchDir dir;
    // "Alph" holds only part of the name Alpha: not a match.
    const std::string file = dir.Write("t.nhm", "((Alph,Beta),Gamma,(Delta,Alpha2));\n");
    Ui::ScopedScriptedUi ui;
    frmSeqMult w;
    ui->QueueFile(Ui::FileDialogResult{});
    w.cboInitialTree->setCurrentIndex(0);
    QCOMPARE(Q(ui->messages.back().sPrompt), QString("User tree option cancelled."));
    QCOMPARE(w.cboInitialTree->currentIndex(), 1);
    ui->QueueFile(file);
    w.cboInitialTree->setCurrentIndex(0);
    QVERIFY(Q(ui->messages.back().sPrompt).startsWith("The OTU name: Alpha is not found"));
    QCOMPARE(w.cboInitialTree->currentIndex(), 1);
    QCOMPARE(w.UserTrees().lNumUserTree, 0);
    const std::string good = dir.Write("g.nhm", "((Alpha,Beta),Gamma,Delta);\n");
    ui->QueueFile(good);
    w.cboInitialTree->setCurrentIndex(0);
    QCOMPARE(w.cboInitialTree->currentIndex(), 0);
    QCOMPARE(w.UserTrees().lNumUserTree, 1);
  }

  void seqMultFitchJumbleAsksOnlyWithoutANumber() {
    FourSets();
    frmSeqMult::iReqKind = 0;
    Ui::ScopedScriptedUi ui;
    frmSeqMult w;
    w.optMethodFitch->click();
    w.chkJumble->click();
    QVERIFY(ui->inputPrompts.empty());
    w.chkJumble->click(); // unchecked: the number becomes 0
    QCOMPARE(w.txtNumJumble->text(), QString("0"));
    ui->QueueInput(std::nullopt);
    w.chkJumble->click();
    QCOMPARE(ui->inputPrompts.size(), std::size_t(1));
    QCOMPARE(Q(ui->messages.back().sTitle), QString("Info"));
    QVERIFY(!w.chkJumble->isChecked());
  }

  void seqMultStatusesOfCancelAndRun() {
    FourSets();
    Ui::ScopedScriptedUi ui;
    std::int16_t status = -1;
    std::string sOut = "before", sErr = "before";
    QtTestSupport::WhenShown<frmSeqMult>([](frmSeqMult &d) { d.cmdCancel->click(); });
    QVERIFY(!frmSeqMult::RunSeqMult(0, status, sOut, sErr));
    QCOMPARE(status, std::int16_t(1));
    QCOMPARE(Q(sOut), QString("before"));
    // A tree run with NJ and P distances through a consensus that answers
    // with the first tree.
    DistTree::SetConsensus([](const std::string &s, std::int32_t, std::int32_t, const std::vector<std::string> &,
                              std::int32_t) { return s.substr(0, s.find('\n')); });
    QtTestSupport::WhenShown<frmSeqMult>([](frmSeqMult &d) {
      d.cboNucAADis->setCurrentIndex(0);
      d.optMethodNJ->click();
      d.cmdDone->click();
    });
    QVERIFY(frmSeqMult::RunSeqMult(0, status, sOut, sErr));
    QCOMPARE(status, std::int16_t(0));
    QVERIFY(Q(sOut).startsWith("Phylogenetics with ORVAK"));
    QVERIFY(Q(sOut).contains("Majority-rule consensus tree from 2 data sets."));
    DistTree::SetConsensus({});
    // Data kind 4 has no distances: an error, not a silent success.
    QtTestSupport::WhenShown<frmSeqMult>([](frmSeqMult &d) { d.cmdDone->click(); });
    QVERIFY(!frmSeqMult::RunSeqMult(4, status, sOut, sErr));
    QCOMPARE(status, std::int16_t(2));
    QCOMPARE(Q(sErr), QString("No distance is computed for this kind of data."));
  }

  void distanceDialogRunsTheDataSetsAndReturnsTheTreesOrTheReport() {
    FourSets();
    Ui::ScopedScriptedUi ui;
    TreePlotPort::ScopedRecordingPort plot;
    DistTree::SetConsensus([](const std::string &s, std::int32_t, std::int32_t, const std::vector<std::string> &,
                              std::int32_t) { return s.substr(0, s.find('\n')); });
    for (bool bTreeOnly : {true, false}) {
      QtTestSupport::WhenShown<frmDistOpt>([](frmDistOpt &d) {
        d.optMethodNJ->click();
        d.cboNucAADis->setCurrentText("JC69");
        d.cmdDone->click();
      });
      std::int16_t status = -1;
      std::string sOut, sError, sTrees;
      QVERIFY(frmDistOpt::RunDistAlignMult(DistTree::kNuc, status, bTreeOnly, sOut, sError, sTrees));
      QCOMPARE(status, std::int16_t(0));
      if (bTreeOnly) {
        QCOMPARE(Q(sTrees).count(";"), 2);
        QVERIFY(Q(sTrees).contains("Alpha"));
      } else {
        QVERIFY(Q(sOut).contains("2 best trees from 2 data sets."));
        QCOMPARE(plot->trees.size(), std::size_t(1));
      }
    }
    DistTree::SetConsensus({});
  }

  void pheneticDefaultsJumbleAndCancel() {
    tSeq = SeqData{};
    tSeq.sSeqName = {"a", "b", "c"};
    tSeq.sSeq = {"AC", "AG", "AU"};
    tSeq.lNumSeq = 3;
    Ui::ScopedScriptedUi ui;
    std::uint8_t gd = 9, tm = 9;
    bool bJ = true, bG = true, bR = true;
    std::int32_t root = 9, nJ = 9;
    QtTestSupport::WhenShown<frmTreeWithUnAlignedSeq>([](frmTreeWithUnAlignedSeq &d) { d.cmdDone->click(); });
    QVERIFY(frmTreeWithUnAlignedSeq::GetPheneticParam(gd, tm, bJ, bG, bR, root, nJ));
    QCOMPARE(int(gd), 5);
    QCOMPARE(int(tm), 1);
    QVERIFY(!bJ && !bG && !bR);
    QCOMPARE(root, 0);
    QCOMPARE(nJ, 0);
    // A count of jumbles is taken exactly or refused in words naming the
    // range, the box cleared (once 12.7 was rounded to 13, 99999999999 cut
    // to 2147483647).
    for (const char *bad : {"12.7", "abc", "0", "1e9", "99999999999"})
      ui->QueueInput(std::string(bad));
    ui->QueueInput(std::string("13"));
    QtTestSupport::WhenShown<frmTreeWithUnAlignedSeq>([&ui](frmTreeWithUnAlignedSeq &d) {
      for (const char *bad : {"12.7", "abc", "0", "1e9", "99999999999"}) {
        d.chkJumble->click();
        QVERIFY(!d.chkJumble->isChecked());
        QCOMPARE(ui->messages.back().sPrompt, "The number of times to jumble must be a whole number from 1 to 32767; \"" +
                                                  std::string(bad) + "\" is not.");
      }
      d.chkJumble->click();
      QVERIFY(d.chkJumble->isChecked());
      d.cboOG->setCurrentIndex(2);
      d.cmdDone->click();
    });
    QVERIFY(frmTreeWithUnAlignedSeq::GetPheneticParam(gd, tm, bJ, bG, bR, root, nJ));
    QCOMPARE(nJ, 13);
    QVERIFY(bJ && bR);
    QCOMPARE(root, 2);
    {
      frmTreeWithUnAlignedSeq w;
      ui->QueueInput(std::nullopt);
      w.chkJumble->click();
      QVERIFY(!w.chkJumble->isChecked());
      QCOMPARE(w.lNumJumble, 1);
      QCOMPARE(Q(ui->messages.back().sPrompt), QString("You have cancelled the operation of entering a number."));
    }
    gd = 77;
    QtTestSupport::WhenShown<frmTreeWithUnAlignedSeq>([](frmTreeWithUnAlignedSeq &d) { d.cmdCancel->click(); });
    QVERIFY(!frmTreeWithUnAlignedSeq::GetPheneticParam(gd, tm, bJ, bG, bR, root, nJ));
    QCOMPARE(int(gd), 77);
  }
};

QTEST_MAIN(SeqMultWindowsTest)
#include "SeqMultWindows_test.moc"
