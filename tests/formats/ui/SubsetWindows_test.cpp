#include "formats/ui/frmFilterSeq.h"

#include "QtTestSupport.h"
#include "formats/ui/frmOutPHYL.h"
#include "formats/ui/frmSaveSubset.h"

#include "platform/ScriptedUi.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

SeqData Buf(int n) {
  SeqData b;
  for (int i = 1; i <= n; ++i) {
    b.sSeqName.push_back("seq" + std::to_string(i));
    b.sSeq.push_back(std::string(3, "ACGT"[i % 4]));
  }
  b.lNumSeq = n;
  b.lSeqLen = 3;
  b.bAligned = true;
  b.sSeqType = "NonProtein";
  return b;
}

} // namespace

class SubsetWindowsTest : public QObject {
  Q_OBJECT
private slots:
  void saveSubsetByFindAndGo() {
    Ui::ScopedScriptedUi ui;
    SeqData b = Buf(12);
    QtTestSupport::WhenShown<frmSaveSubset>([](frmSaveSubset &d) {
      QCOMPARE(d.windowTitle(), QStringLiteral("Save subset of sequences"));
      QCOMPARE(d.List1->item(0)->text(), QStringLiteral("01. seq1"));
      d.txtSearch->setText("^seq1");
      d.cmdFind1->click(); // seq1, seq10, seq11, seq12
      QCOMPARE(d.List1->selectedItems().size(), 4);
      d.cmdShiftRight->click();
      QCOMPARE(d.List2->count(), 4);
      d.cmdDone->click();
    });
    QVERIFY(frmSaveSubset::HandleSubSet(b, false));
    QCOMPARE(b.lNumSeq, 4);
    QCOMPARE(b.sSeqName[3], std::string("seq12"));
  }

  void deleteModeRefusesEmptyKeepAndCancelLeavesBuffer() {
    Ui::ScopedScriptedUi ui;
    SeqData b = Buf(3);
    QtTestSupport::WhenShown<frmSaveSubset>([](frmSaveSubset &d) {
      QVERIFY(d.cmdShiftRightAll->isHidden());
      d.List1->selectAll();
      d.cmdShiftRight->click();
      d.cmdDone->click(); // nothing left to keep
      QVERIFY(d.isVisible());
      d.cmdCancel->click();
    });
    QVERIFY(!frmSaveSubset::HandleSubSet(b, true));
    QCOMPARE(b.lNumSeq, 3);
    QCOMPARE(ui->messages.size(), size_t(1));
    QCOMPARE(ui->messages[0].sTitle, std::string("Help"));
  }

  void phyltestGroupsAndClosesWhenAllWritten() {
    Ui::ScopedScriptedUi ui;
    ui->QueueInput(std::string("desc"));
    const SeqData b = Buf(3);
    QtTestSupport::WhenShown<frmOutPHYL>([](frmOutPHYL &d) {
      d.List1->item(1)->setSelected(true);
      d.cmdToRight->click();
      QCOMPARE(d.Text1->text(), QStringLiteral("seq2"));
      d.cmdGo->click();
      QVERIFY(d.isVisible());
      d.cmdAddAll->click();
      d.Text1->setText("B");
      d.cmdGo->click();
      QVERIFY(!d.isVisible());
    });
    const std::optional<std::string> s = frmOutPHYL::OutPHYL(b);
    QVERIFY(s.has_value());
    QVERIFY(s->find("TITLE:desc nucleotide3 OTUs 3 sites.") != std::string::npos);
    QVERIFY(s->find("#seq2{seq2}") < s->find("#seq1{B}"));

    ui->QueueInput(std::nullopt);
    QtTestSupport::WhenShown<frmOutPHYL>([](frmOutPHYL &d) { d.close(); });
    QVERIFY(!frmOutPHYL::OutPHYL(b).has_value());
  }

  void filterDialogDefaultsOwnMarkerAndCancel() {
    Ui::ScopedScriptedUi ui;
    SeqFileFilter::Params p;
    QtTestSupport::WhenShown<frmFilterSeq>([](frmFilterSeq &d) {
      QVERIFY(d.optEnd->isChecked());
      QVERIFY(d.cboSeqEnd->isVisible());
      QVERIFY(!d.txtSeqEnd->isVisible());
      d.cboSeqEnd->setCurrentIndex(1);
      QVERIFY(d.txtSeqEnd->isVisible());
      QCOMPARE(d.txtSeqEnd->text(), QStringLiteral("Enter your own"));
      d.txtSeqEnd->setText(" ");
      d.txtMinSeqLen->setText("50");
      d.cmdDone->click();
      QVERIFY(d.isVisible());
      QVERIFY(d.cmdDone->isEnabled());
      d.txtSeqEnd->setText("END");
      d.cmdDone->click();
    });
    QVERIFY(frmFilterSeq::GetSeqFilterParam(p));
    QCOMPARE(p.sSeqDelimit, std::string("END"));
    QCOMPARE(p.lMinSeqLen, 50);
    QCOMPARE(p.sPreSeqStart, std::string("Needed for applying min. seq. len."));

    p.sInFile = "kept";
    QtTestSupport::WhenShown<frmFilterSeq>([](frmFilterSeq &d) { d.cmdCancel->click(); });
    QVERIFY(!frmFilterSeq::GetSeqFilterParam(p));
    QCOMPARE(p.sInFile, std::string("kept"));
  }
};

QTEST_MAIN(SubsetWindowsTest)
#include "SubsetWindows_test.moc"
