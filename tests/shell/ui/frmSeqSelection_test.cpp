#include "shell/ui/frmSeqSelection.h"

#include "QtTestSupport.h"

#include "platform/ScriptedUi.h"
#include "seqdata/SeqData.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

void Highlight(QListWidget *l, std::initializer_list<int> rows) {
  l->clearSelection();
  for (int r : rows)
    l->item(r)->setSelected(true);
}

std::vector<std::string> Names(int n) {
  std::vector<std::string> v;
  for (int i = 0; i < n; ++i)
    v.push_back("seq" + std::to_string(i + 1));
  return v;
}

struct SeqAnswer {
  bool bOk = false;
  std::vector<std::int32_t> ind{-7};
  std::int32_t n = -7, p1 = -7, p2 = -7;
};

SeqAnswer AskSeqs(int n, std::int16_t fn, std::function<void(frmSeqSelection &)> act) {
  QtTestSupport::WhenShown<frmSeqSelection>(std::move(act));
  SeqAnswer a;
  a.bOk = frmSeqSelection::GetSeqInd(Names(n), n, a.ind, a.n, fn, a.p1, a.p2);
  return a;
}

} // namespace

class frmSeqSelectionTest : public QObject {
  Q_OBJECT
private slots:
  void fillsNumberedNamesAndAddAllChoosesEverySequence() {
    Ui::ScopedScriptedUi ui;
    const auto a = AskSeqs(12, 0, [](frmSeqSelection &d) {
      QVERIFY(d.Frame1->isVisible());
      QCOMPARE(d.List1->count(), 12);
      QCOMPARE(d.List1->item(0)->text(), QStringLiteral("01. seq1"));
      QCOMPARE(d.List1->item(11)->text(), QStringLiteral("12. seq12"));
      QVERIFY(!d.chkFunction->isVisible());
      d.cmdShiftRightAll->click();
      QCOMPARE(d.List1->count(), 0);
      d.cmdDone->click();
    });
    QVERIFY(a.bOk);
    QCOMPARE(a.n, 12);
    QCOMPARE(a.ind.front(), 0);
    QCOMPARE(a.ind.back(), 11);
    QCOMPARE(a.p1, -7); // no option setting asked for: untouched
  }

  void arrowsMoveHighlightedEntriesInNumberOrder() {
    Ui::ScopedScriptedUi ui;
    const auto a = AskSeqs(12, 0, [](frmSeqSelection &d) {
      Highlight(d.List1, {9, 1, 4});
      d.cmdShiftRight->click();
      QCOMPARE(d.List2->count(), 3);
      QCOMPARE(d.List2->item(0)->text(), QStringLiteral("02. seq2"));
      Highlight(d.List2, {1});
      d.cmdShiftLeft->click();
      QCOMPARE(d.List1->item(3)->text(), QStringLiteral("05. seq5"));
      d.cmdDone->click();
    });
    QVERIFY(a.bOk);
    QCOMPARE(a.ind, (std::vector<std::int32_t>{1, 9}));
    QCOMPARE(a.n, 2);
  }

  void refusalsKeepTheDialogOpenAndCancelLeavesOutputs() {
    Ui::ScopedScriptedUi ui;
    const auto a = AskSeqs(3, 0, [&ui](frmSeqSelection &d) {
      d.cmdDone->click(); // nothing chosen
      QVERIFY(d.isVisible());
      QCOMPARE(ui->messages.back().sTitle, std::string("Help"));
      QCOMPARE(ui->messages.back().sPrompt, std::string(SeqSelection::kMsgNothingChosen));
      d.List1->clearSelection();
      d.cmdShiftRight->click(); // nothing highlighted
      QCOMPARE(ui->messages.back().sTitle, std::string("Info"));
      d.cmdShiftLeft->click(); // empty source: a plain box, not the error dialog
      QCOMPARE(ui->messages.back().sPrompt, std::string("Nothing to shift. You may have clicked the wrong arrow."));
      QCOMPARE(ui->messages.back().sTitle, std::string("Info"));
      QCOMPARE(d.List1->count(), 3);
      d.cmdCancel->click();
    });
    QVERIFY(!a.bOk);
    QCOMPARE(a.n, -7);
    QCOMPARE(a.ind, std::vector<std::int32_t>{-7});
  }

  void treeLengthFrameFollowsCheckAndChoiceSize() {
    Ui::ScopedScriptedUi ui;
    const auto a = AskSeqs(5, 1, [](frmSeqSelection &d) {
      QVERIFY(d.chkFunction->isVisible());
      QCOMPARE(d.chkFunction->text(), QStringLiteral("Tree length"));
      d.chkFunction->click();
      QVERIFY(d.frTreeLength->isVisible());
      Highlight(d.List1, {0, 1});
      d.cmdShiftRight->click();
      QVERIFY(!d.frTreeLength->isVisible()); // only 2 chosen
      Highlight(d.List1, {0});
      d.cmdShiftRight->click();
      QVERIFY(d.frTreeLength->isVisible());
      d.cmdDone->click(); // neither option chosen: bootstrap
    });
    QVERIFY(a.bOk);
    QCOMPARE(a.p1, 3);
    QCOMPARE(a.ind, (std::vector<std::int32_t>{0, 1, 2}));
  }

  void slidingWindowChecksSizes() {
    Ui::ScopedScriptedUi ui;
    const auto a = AskSeqs(4, 2, [&ui](frmSeqSelection &d) {
      QCOMPARE(d.chkFunction->text(), QStringLiteral("Sliding window"));
      QCOMPARE(d.txtWinSize->text(), QStringLiteral("80"));
      QCOMPARE(d.txtStepSize->text(), QStringLiteral("5"));
      d.chkFunction->click();
      QVERIFY(d.frSlidingWindow->isVisible());
      d.cmdShiftRightAll->click();
      d.txtWinSize->setText(QStringLiteral("1"));
      d.cmdDone->click();
      QVERIFY(d.isVisible());
      QCOMPARE(ui->messages.back().sPrompt,
               std::string("The window size must be a whole number from 2 to 2147483647; \"1\" is not."));
      d.txtWinSize->setText(QStringLiteral("2.5"));
      d.txtStepSize->setText(QStringLiteral("1"));
      d.cmdDone->click();
      QVERIFY(d.isVisible());
      d.txtWinSize->setText(QStringLiteral("2"));
      d.cmdDone->click();
    });
    QVERIFY(a.bOk);
    QCOMPARE(a.p1, 2);
    QCOMPARE(a.p2, 1);
    QCOMPARE(a.n, 4);
  }

  // Up to the longest sequence; beyond it, or anything but a whole number,
  // refused in words while the dialog stays open on the box to mend.
  void slidingWindowRefusesSizesBeyondTheLongestInWords() {
    Ui::ScopedScriptedUi ui;
    const std::string sDigits(10000, '9');
    QtTestSupport::WhenShown<frmSeqSelection>([&ui, &sDigits](frmSeqSelection &d) {
      d.chkFunction->click();
      d.cmdShiftRightAll->click();
      for (const std::string &typed : {std::string("32768"), std::string("1e9"), std::string("-1e9"),
                                       std::string("99999999999"), std::string("abc"), std::string(""), sDigits}) {
        for (QLineEdit *box : {d.txtWinSize, d.txtStepSize}) {
          d.txtWinSize->setText(QStringLiteral("80"));
          d.txtStepSize->setText(QStringLiteral("5"));
          box->setText(QString::fromStdString(typed));
          const std::size_t nSaid = ui->messages.size();
          d.cmdDone->click();
          QVERIFY(d.isVisible());
          QCOMPARE(ui->messages.size(), nSaid + 1);
          const std::string &sSaid = ui->messages.back().sPrompt;
          QVERIFY2(sSaid.rfind(box == d.txtWinSize ? "The window size must be a whole number from 2 to 425; "
                                                   : "The step size must be a whole number from 1 to 425; ",
                               0) == 0,
                   sSaid.c_str());
          QCOMPARE(box->selectedText(), box->text());
        }
      }
      d.txtWinSize->setText(QStringLiteral("425"));
      d.txtStepSize->setText(QStringLiteral("425"));
      d.cmdDone->click();
    });
    std::vector<std::int32_t> ind;
    std::int32_t n = 0, p1 = 0, p2 = 0;
    QVERIFY(frmSeqSelection::GetSeqInd(Names(3), 3, ind, n, 2, p1, p2, 425));
    QCOMPARE(p1, 425);
    QCOMPARE(p2, 425);
  }

  void pairsReturnIndicesAndInvolvedSequences() {
    Ui::ScopedScriptedUi ui;
    QtTestSupport::WhenShown<frmSeqSelection>([](frmSeqSelection &d) {
      QCOMPARE(d.List1->count(), 6);
      QCOMPARE(d.List1->item(0)->text(), QStringLiteral("1..2"));
      Highlight(d.List1, {1, 3}); // 1..3 and 2..3
      d.cmdShiftRight->click();
      d.cmdDone->click();
    });
    std::vector<std::vector<std::int32_t>> ind;
    std::int32_t n = 0, nInv = 0;
    std::vector<std::int32_t> inv;
    QVERIFY(frmSeqSelection::GetSeqIndPair(Names(4), 4, ind, n, inv, nInv));
    QCOMPARE(n, 2);
    QCOMPARE(ind[0], (std::vector<std::int32_t>{0, 1}));
    QCOMPARE(ind[1], (std::vector<std::int32_t>{2, 2}));
    QCOMPARE(inv, (std::vector<std::int32_t>{0, 1, 2}));
    QCOMPARE(nInv, 3);
    QVERIFY(sSeqPair.empty());

    QtTestSupport::WhenShown<frmSeqSelection>([](frmSeqSelection &d) { d.close(); });
    n = -1;
    QVERIFY(!frmSeqSelection::GetSeqIndPair(Names(4), 4, ind, n, inv, nInv));
    QCOMPARE(n, -1);
    QVERIFY(sSeqPair.empty());
  }
};

QTEST_MAIN(frmSeqSelectionTest)
#include "frmSeqSelection_test.moc"
