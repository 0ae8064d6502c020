// The property-plot dialog: starting choices, the selection rules of
// aligned and unaligned data, and what OK and Cancel hand back.
#include "graphics/ui/frmPropPlot.h"

#include "QtTestSupport.h"
#include "platform/ScriptedUi.h"
#include "seqdata/SeqData.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

void Fill(bool bAligned) {
  tSeq = SeqData{};
  tSeq.sSeq = {"ACGU", "ACGA", "AAAA", "CCCC"};
  tSeq.sSeqName = {"one", "two", "three", "four"};
  tSeq.lNumSeq = 4;
  tSeq.bAligned = bAligned;
}

void Click(QListWidget *l, int row, Qt::KeyboardModifiers mods = {}) {
  QTest::mouseClick(l->viewport(), Qt::LeftButton, mods, l->visualItemRect(l->item(row)).center());
}

std::vector<int> Selected(QListWidget *l) {
  std::vector<int> v;
  for (int i = 0; i < l->count(); ++i)
    if (l->item(i)->isSelected())
      v.push_back(i);
  return v;
}

} // namespace

class frmPropPlotTest : public QObject {
  Q_OBJECT
private slots:
  void alignedDataStartWithTheFirstSequenceAndHydropathy() {
    Fill(true);
    frmPropPlot dlg(PropPlot::Kind::AminoAcid);
    QCOMPARE(dlg.lstOTU->count(), 4);
    QCOMPARE(Selected(dlg.lstOTU), std::vector<int>{0});
    QCOMPARE(dlg.cboProperty->count(), 17);
    QCOMPARE(dlg.cboProperty->currentText(), QString("HydrophobicityKyte82"));
    QCOMPARE(dlg.cboArima->currentText(), QString("4"));
    QCOMPARE(dlg.cboArima->count(), 10);
    frmPropPlot tetra(PropPlot::Kind::TetraNuc);
    QCOMPARE(tetra.cboProperty->count(), 2);
    QCOMPARE(tetra.cboProperty->currentText(), QString("Flexibility"));
  }

  void okReturnsTheChoicesInBufferOrder() {
    Fill(true);
    std::vector<int32_t> idx{-1};
    uint8_t prop = 99;
    int32_t win = -1, n = -1;
    std::string name;
    QtTestSupport::WhenShown<frmPropPlot>([](frmPropPlot &d) {
      Click(d.lstOTU, 3, Qt::ControlModifier);
      Click(d.lstOTU, 2, Qt::ControlModifier);
      d.cboProperty->setCurrentIndex(1);
      d.cboArima->setEditText("25");
      d.cmdOK->click();
    });
    QVERIFY(frmPropPlot::GetDiNucPropPlotParam(idx, prop, win, n, name));
    QCOMPARE(idx, (std::vector<int32_t>{0, 2, 3}));
    QCOMPARE(n, 3);
    QCOMPARE(static_cast<int>(prop), 1);
    QCOMPARE(win, 25);
    QCOMPARE(name, std::string("Twist Angle"));
  }

  void unalignedDataTakeOneSequenceAtATime() {
    Fill(false);
    frmPropPlot dlg(PropPlot::Kind::DiNuc);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    QVERIFY(Selected(dlg.lstOTU).empty());
    Click(dlg.lstOTU, 1);
    QCOMPARE(Selected(dlg.lstOTU), std::vector<int>{1});
    Click(dlg.lstOTU, 3, Qt::ControlModifier);
    QCOMPARE(Selected(dlg.lstOTU), std::vector<int>{3});
  }

  void cancelAndTheCloseBoxLeaveTheCallersValues() {
    Fill(true);
    std::vector<int32_t> idx{7};
    int32_t prop = 5, win = 6, n = 7;
    std::string name = "kept";
    QtTestSupport::WhenShown<frmPropPlot>([](frmPropPlot &d) { d.cmdCancel->click(); });
    QVERIFY(!frmPropPlot::GetAAPropPlotParam(idx, prop, win, n, name));
    QtTestSupport::WhenShown<frmPropPlot>([](frmPropPlot &d) { d.close(); });
    QVERIFY(!frmPropPlot::GetAAPropPlotParam(idx, prop, win, n, name));
    QCOMPARE(idx, std::vector<int32_t>{7});
    QCOMPARE(prop, 5);
    QCOMPARE(name, std::string("kept"));
  }

  // A window size that is no whole number is refused in words and the
  // dialog stays open (text and sizes past the 32-bit range went to the
  // generic error box as a type mismatch or an overflow).
  void aWindowSizeThatIsNoNumberKeepsTheDialogOpen() {
    Fill(true);
    Ui::ScopedScriptedUi ui;
    frmPropPlot dlg(PropPlot::Kind::AminoAcid);
    dlg.show();
    for (const char *sSize : {"four", "", "1e12", "-3e9", "nan", "inf"}) {
      ui->messages.clear();
      dlg.cboArima->setEditText(sSize);
      dlg.cmdOK->click();
      QVERIFY2(dlg.isVisible(), sSize);
      QCOMPARE(static_cast<int>(ui->messages.size()), 1);
      QCOMPARE(ui->messages[0].sPrompt, "The window size of the moving average must be a whole number, such as 4; \"" +
                                            std::string(sSize) + "\" is not one.");
    }
    dlg.cboArima->setEditText("2.5");
    dlg.cmdOK->click();
    QVERIFY(!dlg.isVisible());
    QCOMPARE(dlg.Result().lWinSize, 2);
  }
};

QTEST_MAIN(frmPropPlotTest)
#include "frmPropPlot_test.moc"
