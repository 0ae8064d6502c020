// The windows of the amino-acid and protein commands: the sequence and
// pair lists, the option dialogs, the peptide-mass-fingerprint dialog, the
// gel window, and the menu items that open them.
#include "protein/ui/frm2DGel.h"
#include "protein/ui/frmAADiff.h"
#include "protein/ui/frmAAEntropy.h"
#include "protein/ui/frmAAFreq.h"
#include "protein/ui/frmPMF.h"
#include "protein/ui/frmSiteSpecFreq.h"
#include "protein/ui/AATwoLists.h"
#include "shell/ui/frmStart.h"

#include "QtTestSupport.h"
#include "TestSupport.h"
#include "platform/GraphPort.h"
#include "platform/ScriptedUi.h"
#include "seqdata/SeqData.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

void Fill() {
  tSeq = SeqData{};
  tSeq.sSeq = {"MKVLAAGKRW", "MKVLAEGKRW", "MRVLAAGKKW"};
  tSeq.sSeqName = {"alpha", "beta", "gamma"};
  tSeq.lNumSeq = 3;
  tSeq.lSeqLen = 10;
  tSeq.bAligned = true;
  tSeq.sSeqType = "AA";
}

} // namespace

class ProteinWindowsTest : public QObject {
  Q_OBJECT
private slots:
  void aaFreqRunNeedsChosenSequences() {
    Fill();
    Ui::ScopedScriptedUi ui;
    frmAAFreq dlg(tSeq.sSeqName, tSeq.lNumSeq, "AA and di-AA frequencies");
    QCOMPARE(dlg.windowTitle(), QString("AA and di-AA frequencies"));
    QCOMPARE(dlg.lists->List1->count(), 3);
    QCOMPARE(dlg.lists->List1->item(0)->text(), QString("1. alpha"));
    dlg.cmdDone->click();
    QCOMPARE(ui->messages.size(), std::size_t{1});
    QCOMPARE(QString::fromStdString(ui->messages[0].sTitle), QString("Help"));
    QCOMPARE(dlg.result(), 0);
    dlg.lists->List1->item(2)->setSelected(true);
    dlg.lists->cmdShiftRight->click();
    dlg.lists->cmdShiftRightAll->click();
    QCOMPARE(dlg.lists->List2->count(), 3);
    dlg.chkNeighbor->setChecked(true);
    dlg.cmdDone->click();
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QCOMPARE(dlg.Choice().lSeqIndex, (std::vector<std::int32_t>{0, 1, 2}));
    QVERIFY(dlg.Choice().bNeighbor);
  }

  void aaDiffReturnsTheChosenPairs() {
    Ui::ScopedScriptedUi ui;
    frmAADiff dlg({"1..2", "1..3", "2..3"});
    QVERIFY(dlg.chkPooledOnly->isChecked());
    QVERIFY(!dlg.chkMatOut->isChecked());
    dlg.lists->List1->item(2)->setSelected(true);
    dlg.lists->List1->item(0)->setSelected(true);
    dlg.lists->cmdShiftRight->click();
    dlg.chkMatOut->setChecked(true);
    dlg.cmdDone->click();
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QCOMPARE(dlg.Choice().lSeq1Ind, (std::vector<std::int32_t>{0, 1}));
    QCOMPARE(dlg.Choice().lSeq2Ind, (std::vector<std::int32_t>{1, 2}));
    QVERIFY(dlg.Choice().bMatOut);
  }

  void siteSpecFreqChecksItsNumbersBeforeClosing() {
    Fill();
    tSeq.sSeq[2] = "MKV";
    Ui::ScopedScriptedUi ui;
    frmSiteSpecFreq dlg(tSeq);
    QCOMPARE(dlg.txtMinLen->text(), QString("3"));
    QCOMPARE(dlg.txtMaxLen->text(), QString("10"));
    QVERIFY(dlg.optRel->isChecked());
    QVERIFY(dlg.frOptAbs->isHidden());
    dlg.txtNumSeg->setText("5");
    dlg.cmdDone->click();
    QVERIFY(QString::fromStdString(ui->messages.back().sPrompt).contains("only 3, whereas the number of segments is 5"));
    dlg.txtNumSeg->setText("x");
    dlg.cmdDone->click();
    QCOMPARE(ui->messages.back().sPrompt,
             std::string("The number of segments must be a whole number from 1 to 2147483647; \"x\" is not."));
    QCOMPARE(dlg.result(), 0);
    // Every box, with what the sweeps type: refused in words naming the
    // range, the dialog open with the box's text selected.
    const std::string sDigits(10000, '2');
    for (const bool bAbs : {false, true}) {
      dlg.optAbs->setChecked(bAbs);
      dlg.optRel->setChecked(!bAbs);
      std::vector<QLineEdit *> boxes = {dlg.txtMinLen, dlg.txtMaxLen};
      if (bAbs) boxes.insert(boxes.end(), {dlg.txtNumSite5, dlg.txtNumSite3});
      else boxes.push_back(dlg.txtNumSeg);
      for (QLineEdit *box : boxes) {
        for (const std::string &typed : {std::string(""), std::string("abc"), std::string("-1"), std::string("3.5"),
                                         std::string("99999999999"), std::string("1e308"), sDigits}) {
          dlg.txtMinLen->setText("3");
          dlg.txtMaxLen->setText("10");
          dlg.txtNumSeg->setText("2");
          dlg.txtNumSite5->setText("1");
          dlg.txtNumSite3->setText("1");
          box->setText(QString::fromStdString(typed));
          const std::size_t nSaid = ui->messages.size();
          dlg.cmdDone->click();
          QCOMPARE(dlg.result(), 0);
          QCOMPARE(ui->messages.size(), nSaid + 1);
          QVERIFY2(ui->messages.back().sPrompt.find(" must be a whole number from ") != std::string::npos,
                   ui->messages.back().sPrompt.c_str());
          QCOMPARE(box->selectedText(), box->text());
        }
      }
    }
    dlg.txtMinLen->setText("3");
    dlg.txtMaxLen->setText("10");
    dlg.optAbs->setChecked(true);
    QVERIFY(!dlg.frOptAbs->isHidden());
    dlg.txtNumSite5->setText("1");
    dlg.txtNumSite3->setText("2");
    dlg.cmdDone->click();
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QVERIFY(dlg.Param().bAbs);
    QCOMPARE(dlg.Param().lNumSite3, 2);
  }

  void aaEntropyListsTheSequencesForTheSiteChoice() {
    Fill();
    frmAAEntropy dlg(tSeq.sSeqName);
    QVERIFY(!dlg.cboSeqInd->isEnabled());
    dlg.optTargetSeq->setChecked(true);
    QVERIFY(dlg.cboSeqInd->isEnabled());
    dlg.cboSeqInd->setCurrentIndex(2);
    dlg.Option2->setChecked(true);
    dlg.cmdOK->click();
    QVERIFY(!dlg.Param().bAllSite);
    QVERIFY(!dlg.Param().bGroupedAA);
    QCOMPARE(dlg.Param().ChosenSeqInd, 2);
  }

  void pmfDialogProducesTheRanking() {
    Fill();
    frmPMF::ResetState();
    Ui::ScopedScriptedUi ui;
    TestSupport::ScratchDir dir;
    {
      frmPMF dlg(tSeq);
      QVERIFY(!dlg.optUsePreviousDigestion->isEnabled());
      QCOMPARE(dlg.lblProteaseProperty->text(), QString("K-, R-, /P"));
      dlg.cmdRun->click();
      QVERIFY(QString::fromStdString(ui->messages.back().sPrompt).startsWith("You have to open a peptide mass"));
      QVERIFY(!dlg.ReadPeakFile(dir.Write("none.txt", "no masses here\n")));
      // MK (277.4) and VLAAGK of the first protein.
      QVERIFY(dlg.ReadPeakFile(dir.Write("peaks.txt", "277.4 100\n557.7 50\n")));
      QCOMPARE(dlg.lstPMFQuery->count(), 2);
      // Both number boxes with what the sweeps type: refused in words
      // naming the range, the dialog open with the box's text selected.
      const std::string sDigits(10000, '1');
      for (QLineEdit *box : {dlg.txtPrecision, dlg.txtBestN}) {
        for (const std::string &typed : {std::string(""), std::string("abc"), std::string("-1"),
                                         std::string("99999999999"), std::string("1e308"), sDigits}) {
          dlg.txtPrecision->setText("0.5");
          dlg.txtBestN->setText("5");
          box->setText(QString::fromStdString(typed));
          const std::size_t nSaid = ui->messages.size();
          dlg.cmdRun->click();
          QCOMPARE(dlg.result(), 0);
          QCOMPARE(ui->messages.size(), nSaid + 1);
          QVERIFY2(ui->messages.back().sPrompt.rfind(box == dlg.txtPrecision
                                                         ? "The precision must be a number from 0 to 1000000; "
                                                         : "The number of proteins to output must be a whole number "
                                                           "from 1 to 2147483647; ",
                                                     0) == 0,
                   ui->messages.back().sPrompt.c_str());
          QCOMPARE(box->selectedText(), box->text());
        }
      }
      dlg.txtPrecision->setText("0.5");
      dlg.txtBestN->setText("5");
      dlg.cmdRun->click();
      QCOMPARE(dlg.result(), int(QDialog::Accepted));
      QVERIFY(QString::fromStdString(dlg.Report()).contains("Peptide mass fingerprinting"));
      QVERIFY(QString::fromStdString(dlg.Report()).contains("1     alpha"));
    }
    frmPMF again(tSeq);
    QVERIFY(again.optUsePreviousDigestion->isEnabled());
    QCOMPARE(again.lstPMFQuery->count(), 2);
  }

  void gelDrawsOneProteinAndTogglesLabels() {
    Ui::ScopedScriptedUi ui;
    frm2DGel w(TwoDGel::PrepareGel({6.5}, {4.0}, {0.5}, {"only"}, {45.31}, 1));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.DotX().size(), std::size_t{1});
    QVERIFY(w.DotX()[0] > 0);
    QCOMPARE(w.lblProteinName[0]->text(), QString("only, 6.5, 45.3kDa"));
    const QRgb centre = w.Image().pixel(w.DotX()[0] + 3, w.DotY()[0] + 3);
    QCOMPARE(qGray(centre), 0);
    w.ClickAt(w.DotX()[0] + 10, w.DotY()[0] + 10);
    QVERIFY(w.lblProteinName[0]->isVisible());
    w.ClickAt(w.DotX()[0] + 10, w.DotY()[0] + 10);
    QVERIFY(!w.lblProteinName[0]->isVisible());
    w.ClickAt(w.DotX()[0] + 10, w.DotY()[0] + 10);
    w.cmdCopyWithLabel->click();
    QVERIFY(!w.lblProteinName[0]->isVisible());
    QCOMPARE(QApplication::clipboard()->image().size(), w.Image().size());
    QVERIFY(QString::fromStdString(ui->messages.back().sPrompt).startsWith("Gel copied."));
    w.cmdRedraw->click();
    frm2DGel same(TwoDGel::PrepareGel({7.0, 7.0}, {4.0, 4.0}, {0.1, 0.9}, {"a", "b"}, {10, 10}, 2));
    same.show();
    QVERIFY(QTest::qWaitForWindowExposed(&same));
    QCOMPARE(same.DotX()[0], same.DotX()[1]);
  }

  void menuItemsOfTheProteinCommandsAreBuilt() {
    TestSupport::ScopedSettings settings;
    Ui::ScopedScriptedUi ui;
    frmStart w("");
    for (const char *m : {"AnaAAFreq", "AnaSiteSpecAAFreq", "AnaAAEntropy", "AnaAADiff", "AnaDijNij", "AnaGetPAM",
                          "AnaMolMass", "AnaProtEnergeticCost", "AnaPMF", "AnaProtIE", "Graph2DGel"})
      QVERIFY2(w.IsBuilt(m), m);
    Fill();
    w.EnableDataMenus();
    ui->QueueAnswer(Ui::vbYes);
    w.MenuItem("AnaGetPAM")->trigger();
    QTRY_VERIFY(w.DisplayText().rfind("Empirical AA frequencies", 0) == 0);
  }
};

QTEST_MAIN(ProteinWindowsTest)
#include "ProteinWindows_test.moc"
