// The best-outgroup dialog: its checks keep it open with the lists as they
// were, Cancel returns nothing, OK returns the report of the chosen split.
#include "shell/ui/frmChooseOutgroup.h"

#include "QtTestSupport.h"

#include "platform/GraphPort.h"
#include "platform/ScriptedUi.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

const std::vector<std::string> kNames = {"in1", "in2", "in3", "in4", "candidate_long", "c2"};
const std::vector<std::string> kSeqs = {"ARNDCQEGHILKMFPSTWYV", "ARNDCQEGHILKMFPSTWYA", "ARNDCQEGHILKMFPSTWAA",
                                        "ARNDCQEGHILKMFPSTAAA", "ARNDCQEGHILKMFPSXA-A", "ARNDCQEGHILKMFPAAAAA"};

void Highlight(QListWidget *l, std::initializer_list<int> rows) {
  l->clearSelection();
  for (int r : rows)
    l->item(r)->setSelected(true);
}

} // namespace

class frmChooseOutgroupTest : public QObject {
  Q_OBJECT
private slots:
  void checksKeepTheDialogOpenAndCancelReturnsNothing() {
    Ui::ScopedScriptedUi ui;
    QtTestSupport::WhenShown<frmChooseOutgroup>([&](frmChooseOutgroup &d) {
      QCOMPARE(d.List1->count(), 6);
      QCOMPARE(d.List1->item(0)->text(), QStringLiteral("1. in1"));
      for (QCheckBox *c : {d.chkDist, d.chkPars, d.chkPWM, d.chkResolved})
        QVERIFY(c->isChecked());
      Highlight(d.List1, {5});
      d.cmdShiftRight->click();
      d.cmdDone->click();
      QVERIFY(d.isVisible());
      QCOMPARE(ui->messages.back().sTitle, std::string("Help"));
      Highlight(d.List1, {0, 1});
      d.cmdShiftRight->click();
      d.cmdDone->click();
      QVERIFY(d.isVisible());
      QCOMPARE(ui->messages.back().sPrompt, std::string("There should be at least 4 ingroup OTUs."));
      QCOMPARE(d.List2->count(), 3);
      d.cmdCancel->click();
    });
    std::string s = "kept";
    QVERIFY(!frmChooseOutgroup::ChooseBestOutgroup(kNames, kSeqs, 6, 20, true, s));
    QCOMPARE(s, std::string("kept"));
  }

  void okReturnsTheReportOfTheChosenCandidates() {
    Ui::ScopedScriptedUi ui;
    GraphPort::ScopedRecordingPort graph;
    ui->QueueAnswer(Ui::vbNo);
    QtTestSupport::WhenShown<frmChooseOutgroup>([](frmChooseOutgroup &d) {
      Highlight(d.List1, {4, 5});
      d.cmdShiftRight->click();
      d.chkPars->setChecked(false);
      d.chkPWM->setChecked(false);
      d.chkResolved->setChecked(false);
      d.cmdDone->click();
    });
    std::string s;
    QVERIFY(frmChooseOutgroup::ChooseBestOutgroup(kNames, kSeqs, 6, 20, true, s));
    QVERIFY(s.find("Distance-based criterion:") != std::string::npos);
    QVERIFY(s.find(" candidate_long             c2\r\n") != std::string::npos);
    QVERIFY(s.find("Parsimony-based criterion:\r\n") == std::string::npos);
  }
};

QTEST_MAIN(frmChooseOutgroupTest)
#include "frmChooseOutgroup_test.moc"
