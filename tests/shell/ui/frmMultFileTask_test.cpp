// The job dialog for multiple data sets: the job lists by alignment, the
// refused export formats, what Run hands back per job and Cancel's question.
#include "shell/ui/frmMultFileTask.h"

#include "QtTestSupport.h"

#include "platform/ScriptedUi.h"
#include "shell/MultFileTask.h"
#include "shell/MultJobs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

class frmMultFileTaskTest : public QObject {
  Q_OBJECT
private slots:
  void unalignedSetsOfferThreeJobsAndOnlyFasta() {
    Ui::ScopedScriptedUi ui;
    MultJobs::JobOptions opt;
    QtTestSupport::WhenShown<frmMultFileTask>([&](frmMultFileTask &d) {
      QCOMPARE(d.cboJob->count(), 3);
      QCOMPARE(d.cboJob->currentIndex(), 1);
      QVERIFY(d.chkTreeOnly->isVisibleTo(&d));
      d.cboJob->setCurrentIndex(0);
      QVERIFY(d.frSeqFmt->isVisibleTo(&d));
      QVERIFY(!d.chkTreeOnly->isVisibleTo(&d));
      d.cboSeqFmt->setCurrentIndex(1);
      emit d.cboSeqFmt->activated(1); // MEGA: refused, FASTA again
      QCOMPARE(d.cboSeqFmt->currentIndex(), 0);
      QCOMPARE(d.udNumOutFile->maximum(), 4);
      d.udNumOutFile->setValue(3);
      d.cmdRun->click();
    });
    QVERIFY(frmMultFileTask::MultDoWhat(false, 0, 4, opt));
    QCOMPARE(opt.DoWhat, 0);
    QCOMPARE(opt.lOption, 0);
    QCOMPARE(opt.sOption, std::string("3"));
    QVERIFY(ui->messages.front().sPrompt.find("The MEGA format requires aligned sequences") != std::string::npos);
  }

  void alignedSetsTreeOnlyAndDnamlPlus() {
    Ui::ScopedScriptedUi ui;
    QtTestSupport::WhenShown<frmMultFileTask>([](frmMultFileTask &d) {
      QCOMPARE(d.cboJob->count(), 9);
      d.cboJob->setCurrentIndex(3);
      QVERIFY(d.frML->isVisibleTo(&d));
      d.chkTreeOnly->setChecked(true);
      d.optDNAMLPlus->setChecked(true);
      d.cmdRun->click();
    });
    std::int32_t DoWhat = 0, lOption = 7;
    bool bTreeOnly = false;
    std::string sOption = "x";
    QVERIFY(frmMultFileTask::MultDoWhat(true, 0, 1, DoWhat, bTreeOnly, lOption, sOption));
    QCOMPARE(DoWhat, 3);
    QVERIFY(bTreeOnly);
    QCOMPARE(lOption, 1);
  }

  void cancelAsksOnlyForAlignedSets() {
    Ui::ScopedScriptedUi ui;
    ui->QueueAnswer(Ui::vbNo);  // stay
    ui->QueueAnswer(Ui::vbYes); // leave
    QtTestSupport::WhenShown<frmMultFileTask>([](frmMultFileTask &d) {
      d.cmdClose->click();
      QVERIFY(d.isVisible());
      d.cmdClose->click();
    });
    MultJobs::JobOptions opt;
    QVERIFY(!frmMultFileTask::MultDoWhat(true, 0, 5, opt));
    QCOMPARE(ui->messages.size(), std::size_t{2});
    QtTestSupport::WhenShown<frmMultFileTask>([](frmMultFileTask &d) { d.cmdClose->click(); });
    QVERIFY(!frmMultFileTask::MultDoWhat(false, 0, 5, opt));
    QCOMPARE(ui->messages.size(), std::size_t{2});
  }
};

QTEST_MAIN(frmMultFileTaskTest)
#include "frmMultFileTask_test.moc"
