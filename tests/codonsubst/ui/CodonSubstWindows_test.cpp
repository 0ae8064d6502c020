// The codon-comparison dialog (pair lists by mode, Run, Cancel and the
// close box, the window options of Ks/Ka) and the expected-pattern window.
#include "codonsubst/ui/frmCodDiff.h"

#include <QLabel>
#include "codonsubst/ui/frmExpSub.h"

#include "shell/ui/frmStart.h"

#include "QtTestSupport.h"
#include "TestSupport.h"
#include "platform/GraphPort.h"
#include "platform/ScriptedUi.h"
#include "seqdata/SeqData.h"
#include "seqdata/mAACod.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

SeqData Buffer(int n, int len) {
  SeqData d;
  for (int i = 0; i < n; ++i) {
    std::string s;
    for (int j = 0; j < len; ++j) s += "ACGU"[(i * (j % 3 == 2) + j * 7 + j / 3) % 4];
    d.sSeq.push_back(s);
    d.sSeqName.push_back("seq" + std::to_string(i + 1));
  }
  d.lNumSeq = n;
  d.lSeqLen = len;
  d.bAligned = true;
  d.bIsDNA = true;
  d.sSeqType = "Standard";
  d.iReadingFrame = 1;
  return d;
}

} // namespace

class CodonSubstWindowsTest : public QObject {
  Q_OBJECT
private slots:
  void initTestCase() {
    std::string sName;
    mAACod::SetGeneticCode(1, tGenCode, sName);
  }

  void pairListsAndWindowWidthFollowTheModeAndData() {
    const SeqData d = Buffer(10, 90);
    frmCodDiff summary(d, mCodonSubst::kModeSummary, false, "a.fas");
    QCOMPARE(summary.List1->count(), 45);
    QCOMPARE(summary.List1->item(0)->text(), QString("01..02"));
    QVERIFY(summary.List1->item(0)->isSelected());
    QVERIFY(summary.chkSlideWindow->isHidden());
    QVERIFY(summary.lblJointFit == nullptr);
    QCOMPARE(lNumSeqPair, 45);
    frmCodDiff ksKa(d, mCodonSubst::kModeKsKa, false, "a.fas");
    QVERIFY(!ksKa.chkSlideWindow->isHidden());
    // where the pairs are chosen: their values depend on each other
    QVERIFY(ksKa.lblJointFit != nullptr);
    QVERIFY(ksKa.lblJointFit->text().contains("depend on which other pairs are chosen"));
    QVERIFY(ksKa.frSlideWindow->isHidden());
    QCOMPARE(ksKa.txtWindowWidth->text(), QString("90"));
    QCOMPARE(ksKa.txtStepLength->text(), QString("15"));
    ksKa.chkSlideWindow->setChecked(true);
    QVERIFY(!ksKa.frSlideWindow->isHidden());
    // A reconstruction file's branch list, except for the matrices.
    sSeqPair = {"11..1", "11..2", "7..3"};
    lNumSeqPair = 3;
    frmCodDiff branches(d, mCodonSubst::kModeSummary, true, "a.RST");
    QCOMPARE(branches.List1->count(), 3);
    QCOMPARE(branches.List1->item(2)->text(), QString("7..3"));
  }

  void runNeedsChosenPairsThenReturnsTheReport() {
    Ui::ScopedScriptedUi ui;
    tSeq = Buffer(3, 30);
    std::string sOut, sError;
    QtTestSupport::WhenShown<frmCodDiff>([&ui](frmCodDiff &w) {
      w.cmdDone->click();
      QCOMPARE(ui->messages.size(), size_t{1});
      QCOMPARE(ui->messages[0].sTitle, std::string("Help"));
      QVERIFY(w.cmdDone->isEnabled());
      w.cmdShiftRightAll->click();
      QCOMPARE(w.List2->count(), 3);
      w.cmdDone->click();
    });
    QVERIFY(frmCodDiff::DoCodDiff(sOut, false, mCodonSubst::kModeMatrix, sError, "a.fas"));
    QVERIFY(sOut.find("Summary Output in Matrices") != std::string::npos);
  }

  void cancelGivesTheMessageAndTheCloseBoxNone() {
    Ui::ScopedScriptedUi ui;
    tSeq = Buffer(3, 30);
    std::string sOut, sError;
    QtTestSupport::WhenShown<frmCodDiff>([](frmCodDiff &w) { w.cmdCancel->click(); });
    QVERIFY(!frmCodDiff::DoCodDiff(sOut, false, mCodonSubst::kModeSummary, sError, "a.fas"));
    QCOMPARE(sError, std::string(mCodonSubst::kMsgIncomplete));
    sError.clear();
    QtTestSupport::WhenShown<frmCodDiff>([](frmCodDiff &w) { w.close(); });
    QVERIFY(!frmCodDiff::DoCodDiff(sOut, false, mCodonSubst::kModeSummary, sError, "a.fas"));
    QVERIFY(sError.empty());
  }

  void oneStepAsksForTheIndexAndKeepsTheDialogOnABadAnswer() {
    Ui::ScopedScriptedUi ui;
    tSeq = Buffer(3, 30);
    std::string sOut, sError;
    ui->QueueInput(std::string("7"));
    ui->QueueInput(std::string("1"));
    ui->QueueAnswer(Ui::vbNo);
    QtTestSupport::WhenShown<frmCodDiff>([](frmCodDiff &w) {
      w.cmdShiftRight->click();
      w.cmdDone->click();
      QVERIFY(w.isVisible());
      QVERIFY(w.cmdDone->isEnabled());
      w.cmdDone->click();
    });
    QVERIFY(frmCodDiff::DoCodDiff(sOut, false, mCodonSubst::kModeOneStep, sError, "a.fas"));
    QVERIFY(sOut.find("  Miyata   Frequency  Proportion") != std::string::npos);
  }

  void ksKaWindowsRefuseAWidthBeyondTheSequencesThenRunAndPlot() {
    Ui::ScopedScriptedUi ui;
    tSeq = Buffer(3, 90);
    std::string sOut, sError;
    ui->QueueAnswer(Ui::vbYes); // the plot
    QtTestSupport::WhenShown<frmCodDiff>([&ui](frmCodDiff &w) {
      w.cmdShiftRightAll->click();
      w.chkSlideWindow->setChecked(true);
      w.txtWindowWidth->setText("93");
      w.cmdDone->click();
      QVERIFY(w.isVisible());
      QCOMPARE(ui->messages.back().sTitle, std::string("Sliding Window"));
      w.txtWindowWidth->setText("30");
      w.cmdDone->click();
    });
    QVERIFY(frmCodDiff::DoCodDiff(sOut, false, mCodonSubst::kModeKsKa, sError, "a.fas"));
    QVERIFY(sOut.find("along sliding windows") != std::string::npos);
    QCOMPARE(ui->messages.back().sPrompt, std::string("Plot window-specific Ka and Ks?"));
  }

  // Ka against Ks is offered from five pairs on.
  void ksKaWholeGenesOfferThePlotFromFivePairs() {
    Ui::ScopedScriptedUi ui;
    tSeq = Buffer(4, 60);
    std::string sOut, sError;
    QtTestSupport::WhenShown<frmCodDiff>([](frmCodDiff &w) {
      for (int i = 0; i < 4; ++i) w.List1->item(i)->setSelected(true);
      w.cmdShiftRight->click();
      w.cmdDone->click();
    });
    QVERIFY(frmCodDiff::DoCodDiff(sOut, false, mCodonSubst::kModeKsKa, sError, "a.fas"));
    QVERIFY(ui->messages.empty());
    QVERIFY(sOut.find("from the improved LPB93") != std::string::npos);
    ui->QueueAnswer(Ui::vbNo);
    QtTestSupport::WhenShown<frmCodDiff>([](frmCodDiff &w) {
      w.cmdShiftRightAll->click();
      w.cmdDone->click();
    });
    QVERIFY(frmCodDiff::DoCodDiff(sOut, false, mCodonSubst::kModeKsKa, sError, "a.fas"));
    QCOMPARE(ui->messages.size(), size_t{1});
    QCOMPARE(ui->messages[0].sPrompt, std::string("Plot Ka versus Ks?"));
  }

  void expectedPatternRunsWithItsOptionsOrClosesWithoutReport() {
    Ui::ScopedScriptedUi ui;
    tSeq = Buffer(2, 30);
    std::string sOut = "untouched";
    QtTestSupport::WhenShown<frmExpSub>([](frmExpSub &w) { w.close(); });
    QVERIFY(!frmExpSub::GetExpSub(sOut));
    QCOMPARE(sOut, std::string("untouched"));
    QtTestSupport::WhenShown<frmExpSub>([](frmExpSub &w) {
      QVERIFY(w.optUnAdjusted->isChecked());
      QCOMPARE(w.cboAADis->currentText(), QString("Grantham's D"));
      QCOMPARE(w.cbosvRatio->count(), 20);
      QVERIFY(w.chkGraph->isChecked());
      w.optAdjusted->setChecked(true);
      w.cboAADis->setCurrentIndex(1);
      w.chkGraph->setChecked(false);
      w.cmdGo->click();
    });
    QVERIFY(frmExpSub::GetExpSub(sOut));
    QVERIFY(sOut.rfind("Table 1. Expected distribution of SSNCS", 0) == 0);
    QVERIFY(sOut.find("adjusted for observed codon frequencies") != std::string::npos);
    QVERIFY(sOut.find("Classification of codon substitutions for genetic code") != std::string::npos);
  }

  // The LPB93 item runs the codon-comparison command alone: its trimming
  // question comes first and nothing else asks for pairs.
  void menuCommandsAreBuiltAndTheLPB93ItemRunsOneCommand() {
    TestSupport::ScopedSettings settings;
    Ui::ScopedScriptedUi ui;
    frmStart w("");
    for (const char *m :
         {"AnaAllCodDiff", "AnaCodDiffSummary", "AnaCodDiffMat", "AnaCodDiff1Step", "AnaCodDiffsvCat", "AnaExp"})
      QVERIFY2(w.IsBuilt(m), m);
    tSeq = Buffer(2, 30);
    w.EnableDataMenus();
    ui->QueueAnswer(Ui::vbNo);
    w.MenuItem("AnaCodDiffsvCat")->trigger();
    QCOMPARE(ui->messages.size(), size_t{1});
    QCOMPARE(ui->messages[0].sPrompt, std::string(mCodonSubst::kMsgTrimWarning));
    QVERIFY(ui->inputPrompts.empty());
  }
};

QTEST_MAIN(CodonSubstWindowsTest)
#include "CodonSubstWindows_test.moc"
