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

void Fill(bool bAligned, size_t nRepeat = 1) {
  tSeq = SeqData{};
  tSeq.sSeq = {"ACGU", "ACGA", "AAAA", "CCCC"};
  for (auto &s : tSeq.sSeq) {
    const std::string unit = s;
    for (size_t k = 1; k < nRepeat; ++k)
      s += unit;
  }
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
    Fill(true, 10); // 40 sites: 39 dinucleotide steps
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

  // A window size the plot cannot use is refused in words and the dialog
  // stays open: no whole number (text and sizes past the 32-bit range went
  // to the generic error box as a type mismatch or an overflow; 2.5 was
  // taken as 2), 0 or less (plotted unsmoothed without a word), or longer
  // than the plot of the sequences chosen (1E9 froze the program for
  // minutes), which names the longest usable window. The longest passes.
  void windowSizesThePlotCannotUseKeepTheDialogOpen() {
    Fill(true, 10); // 40 sites: 39 dinucleotide steps, 37 tetranucleotides
    Ui::ScopedScriptedUi ui;
    const std::string sNoWhole = "The window size of the moving average must be a whole number, such as 4; \"";
    const std::string sTooSmall = "The window size of the moving average must be at least 1 (a window of 1 plots the "
                                  "values as they are); ";
    const struct {
      PropPlot::Kind kind;
      const char *sSize;
      std::string want;
    } cases[] = {
        {PropPlot::Kind::AminoAcid, "four", sNoWhole + "four\" is not one."},
        {PropPlot::Kind::AminoAcid, "", sNoWhole + "\" is not one."},
        {PropPlot::Kind::AminoAcid, "nan", sNoWhole + "nan\" is not one."},
        {PropPlot::Kind::AminoAcid, "inf", sNoWhole + "inf\" is not one."},
        {PropPlot::Kind::DiNuc, "2.5", sNoWhole + "2.5\" is not one."},
        {PropPlot::Kind::DiNuc, "4,5", sNoWhole + "4,5\" is not one."},
        {PropPlot::Kind::DiNuc, "0", sTooSmall + "0 is too small."},
        {PropPlot::Kind::DiNuc, " -3 ", sTooSmall + "-3 is too small."},
        {PropPlot::Kind::TetraNuc, "-3e9", sTooSmall + "-3e9 is too small."},
        {PropPlot::Kind::AminoAcid, "41", "The window size of the moving average (41) is longer than the plot: the "
                                          "chosen sequences give 40 points, so the longest usable window is 40."},
        {PropPlot::Kind::DiNuc, "40", "The window size of the moving average (40) is longer than the plot: the "
                                      "chosen sequences give 39 points, so the longest usable window is 39."},
        {PropPlot::Kind::DiNuc, "1e9", "The window size of the moving average (1e9) is longer than the plot: the "
                                       "chosen sequences give 39 points, so the longest usable window is 39."},
        {PropPlot::Kind::TetraNuc, "2147483647",
         "The window size of the moving average (2147483647) is longer than the plot: the chosen sequences give 37 "
         "points, so the longest usable window is 37."},
        {PropPlot::Kind::TetraNuc, "1e12", "The window size of the moving average (1e12) is longer than the plot: "
                                           "the chosen sequences give 37 points, so the longest usable window is 37."},
    };
    for (const auto &c : cases) {
      ui->messages.clear();
      frmPropPlot dlg(c.kind);
      dlg.show();
      dlg.cboArima->setEditText(c.sSize);
      dlg.cmdOK->click();
      QVERIFY2(dlg.isVisible(), c.sSize);
      QCOMPARE(static_cast<int>(ui->messages.size()), 1);
      QCOMPARE(ui->messages[0].sPrompt, c.want);
    }
    const struct {
      PropPlot::Kind kind;
      const char *sSize;
      int32_t want;
    } fine[] = {{PropPlot::Kind::AminoAcid, "40", 40}, {PropPlot::Kind::DiNuc, " 39 ", 39},
                {PropPlot::Kind::TetraNuc, "1", 1}, {PropPlot::Kind::TetraNuc, "3.0", 3}};
    for (const auto &c : fine) {
      ui->messages.clear();
      frmPropPlot dlg(c.kind);
      dlg.show();
      dlg.cboArima->setEditText(c.sSize);
      dlg.cmdOK->click();
      QVERIFY2(!dlg.isVisible(), c.sSize);
      QVERIFY(ui->messages.empty());
      QCOMPARE(dlg.Result().lWinSize, c.want);
    }
  }

  // The plot's length is that of the longest sequence chosen: a window
  // longer than one but not the other is taken.
  void theWindowIsMeasuredAgainstTheSequencesChosen() {
    Fill(true);
    tSeq.sSeq[2] = std::string(30, 'A');
    Ui::ScopedScriptedUi ui;
    frmPropPlot dlg(PropPlot::Kind::DiNuc);
    dlg.show();
    dlg.cboArima->setEditText("20");
    dlg.cmdOK->click(); // the first sequence alone: 3 steps
    QVERIFY(dlg.isVisible());
    QCOMPARE(static_cast<int>(ui->messages.size()), 1);
    dlg.lstOTU->item(2)->setSelected(true);
    dlg.cmdOK->click(); // and the third: 29 steps
    QVERIFY(!dlg.isVisible());
    QCOMPARE(dlg.Result().lWinSize, 20);
    QCOMPARE(dlg.Result().lSeqIndex, (std::vector<int32_t>{0, 2}));
  }

  // Escape leaves the dialog as Cancel does: the caller's values stay.
  void escapeLeavesTheCallersValues() {
    Fill(true);
    std::vector<int32_t> idx{7};
    uint8_t prop = 5;
    int32_t win = 6, n = 7;
    std::string name = "kept";
    QtTestSupport::WhenShown<frmPropPlot>([](frmPropPlot &d) {
      d.cboArima->setEditText("2");
      QTest::keyClick(&d, Qt::Key_Escape);
    });
    QVERIFY(!frmPropPlot::GetTetraNucPropPlotParam(idx, prop, win, n, name));
    QCOMPARE(idx, std::vector<int32_t>{7});
    QCOMPARE(static_cast<int>(prop), 5);
    QCOMPARE(win, 6);
    QCOMPARE(n, 7);
    QCOMPARE(name, std::string("kept"));
  }
};

QTEST_MAIN(frmPropPlotTest)
#include "frmPropPlot_test.moc"
