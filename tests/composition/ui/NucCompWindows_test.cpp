// The three windows of the nucleotide composition commands: their modes,
// what their buttons refuse, and the report they hand back.
#include "composition/ui/frmCpG.h"
#include "composition/ui/frmNucDiff.h"
#include "composition/ui/frmNucFreq.h"

#include "QtTestSupport.h"
#include "TestSupport.h"
#include "platform/ScriptedUi.h"
#include "seqdata/SeqData.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

SeqData Buffer(int n, int len = 12) {
  SeqData d;
  for (int i = 0; i < n; ++i) {
    std::string s;
    for (int j = 0; j < len; ++j) s += "ACGU"[(i + j * (j + i)) % 4];
    d.sSeq.push_back(s);
    d.sSeqName.push_back("seq" + std::to_string(i + 1));
  }
  d.lNumSeq = n;
  d.lSeqLen = len;
  d.bAligned = true;
  d.bIsDNA = true;
  d.sSeqType = "NonProtein";
  return d;
}

} // namespace

class NucCompWindowsTest : public QObject {
  Q_OBJECT
private slots:
  void nucDiffModes() {
    const SeqData d = Buffer(4);
    sSeqPair = {"1..2", "1..3", "2..3"};
    lNumSeqPair = 3;
    frmNucDiff pair(d, false, false, "a.fas");
    QCOMPARE(pair.List1->count(), 3);
    QVERIFY(pair.List1->item(0)->isSelected());
    QCOMPARE(pair.cboGenDist->currentText(), QString("F84"));
    QVERIFY(pair.cmdShiftRightAll->isEnabled());
    frmNucDiff large(d, false, true, "a.fas");
    QVERIFY(large.Frame1->isHidden());
    QVERIFY(large.chkPooledOnly->isChecked());
    QVERIFY(!large.chkPooledOnly->isEnabled());
    frmNucDiff sets(d, true, false, "a.fas");
    QCOMPARE(sets.Label1->text(), QString("Sequences in Set1"));
    QCOMPARE(sets.List1->item(3)->text(), QString("4. seq4"));
    QVERIFY(sets.chkPooledOnly->isHidden());
  }

  void nucDiffGoRefusesAnEmptyChoiceThenRuns() {
    Ui::ScopedScriptedUi ui;
    const SeqData d = Buffer(3);
    sSeqPair = {"1..2", "1..3", "2..3"};
    lNumSeqPair = 3;
    std::string sOut;
    QtTestSupport::WhenShown<frmNucDiff>([&ui](frmNucDiff &w) {
      w.cmdDone->click();
      QCOMPARE(ui->messages.size(), size_t{1});
      QCOMPARE(ui->messages[0].sTitle, std::string("Help"));
      w.cmdShiftRightAll->click();
      QCOMPARE(w.List2->count(), 3);
      w.cboGenDist->setCurrentIndex(1);
      ui->QueueAnswer(Ui::vbNo);
      w.cmdDone->click();
    });
    QVERIFY(frmNucDiff::NucDiff(d, false, sOut, false, "a.fas"));
    QVERIFY(sOut.find("seq1 vs. seq2") != std::string::npos);
    QVERIFY(sOut.find("Pooled over all comparisons:") != std::string::npos);
  }

  void nucFreqOptionsAndSummary() {
    const SeqData big = Buffer(10000, 4);
    frmNucFreq all(big, "a.fas");
    QVERIFY(all.AllSeqMode());
    QVERIFY(all.Frame1->isHidden());
    QVERIFY(all.chkSummaryOut->isChecked());
    const SeqData d = Buffer(3);
    std::string sOut;
    QtTestSupport::WhenShown<frmNucFreq>([](frmNucFreq &w) {
      QVERIFY(!w.chkSummaryOut->isChecked());
      QVERIFY(!w.chkGCSeqLen->isEnabled());
      QVERIFY(w.txtNmer->isHidden());
      w.chkNmer->click();
      QVERIFY(!w.txtNmer->isHidden());
      w.chkNmer->click();
      w.cmdShiftRightAll->click();
      w.chkSummaryOut->setChecked(true);
      w.cmdDone->click();
    });
    QVERIFY(frmNucFreq::DoNucDinucFreq(d, "a.fas", sOut));
    QVERIFY(sOut.rfind("Summary output:", 0) == 0);
  }

  void cpgCodonBoxFollowsTheType() {
    SeqData d = Buffer(2);
    frmCpG plain(d);
    QVERIFY(!plain.chkCodon->isEnabled());
    QVERIFY(plain.chkRA->isChecked());
    d.sSeqType = "Standard";
    frmCpG coding(d);
    QVERIFY(coding.chkCodon->isEnabled());
    QVERIFY(!coding.chkCodon->isChecked());
    Ui::ScopedScriptedUi ui;
    std::string sOut;
    QtTestSupport::WhenShown<frmCpG>([](frmCpG &w) {
      w.chkRA->setChecked(false);
      w.cmdRun->click();
    });
    QVERIFY(frmCpG::CpGAnalysis(d, sOut));
    QVERIFY(sOut.rfind("\r\n\r\nNucleotide counts and the counts", 0) == 0);
  }
};

QTEST_MAIN(NucCompWindowsTest)
#include "NucCompWindows_test.moc"
