// The "ContML Options" window on allele frequencies: the mode the opening
// command allows, a search run and its report.
#include "likelihood/ui/frmCntML.h"

#include "platform/ScriptedUi.h"
#include "trees/TreePlotPort.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

namespace {

// five populations, loci of 2 and 3 alleles, the last allele left out
// (tests/data/likelihood/contml_gf5.txt)
const char *kGeneFreq = "    5    2\n2 3\nA         0.9000 0.2000 0.5000\nB         0.7000 0.3000 0.4000\n"
                        "C         0.4000 0.5000 0.2000\nD         0.2000 0.1000 0.6000\n"
                        "E         0.5000 0.4000 0.1000\n";

} // namespace

class CntMLWindowTest : public QObject {
  Q_OBJECT
private slots:
  void geneFrequencyWindowSearchesAndReports() {
    Ui::ScopedScriptedUi ui;
    TreePlotPort::ScopedRecordingPort trees;
    std::string text = kGeneFreq;
    ContCharInput::ContCharData d;
    ContCharInput::Normalise(text, d);
    frmCntML w(d, true);
    QVERIFY(w.optGeneFreq->isChecked());
    QVERIFY(!w.optContChar->isEnabled());
    QVERIFY(w.chkAll->isEnabled());
    QCOMPARE(w.cboOutGroup->count(), 5);
    w.cmdGo_Click();
    QVERIFY(w.Done());
    const std::string &r = w.Report();
    QVERIFY(r.find("Number of Loci: 2\nDistribution of Alleles:  2 3\n") != std::string::npos);
    // 0.25 would show as 0.5000; 0.9 as its square root
    QVERIFY(r.find("  0.9487  0.3162  0.4472  0.7071  0.5477") != std::string::npos);
    QVERIFY(r.find("    on allele frequency data.\n") != std::string::npos);
    QVERIFY(r.find("The maximum likelihood tree is :\n(A:") != std::string::npos);
    QCOMPARE(trees->trees.size(), std::size_t(1));
  }

  // The number of data sets of a resampling run is taken exactly or refused
  // in words naming the range, nothing run (once "abc" ran without any
  // resampling and 2.5 was rounded).
  void dataSetCountIsTakenExactlyOrRefusedInWords() {
    Ui::ScopedScriptedUi ui;
    TreePlotPort::ScopedRecordingPort trees;
    std::string text = kGeneFreq;
    ContCharInput::ContCharData d;
    ContCharInput::Normalise(text, d);
    frmCntML w(d, true);
    w.chkResample->setChecked(true);
    for (const char *t : {"abc", "", "1", "2.5", "1e9", "99999999999", "1e308"}) {
      const std::size_t k = ui->messages.size();
      w.txtNumofDatasets->setText(t);
      w.cmdGo_Click();
      QVERIFY(!w.Done());
      QCOMPARE(ui->messages.size(), k + 1);
      QCOMPARE(ui->messages.back().sPrompt.rfind("The number of data sets must be a whole number from 2 to 100000; ", 0),
               std::size_t(0));
    }
    QVERIFY(trees->trees.empty());
  }

  void leftOutAlleleBelowMinusTwoHundredthsIsReported() {
    Ui::ScopedScriptedUi ui;
    TreePlotPort::ScopedRecordingPort trees;
    // A's left-out allele: 1 - 0.6 - 0.45 = -0.05
    std::string text = "3 1\n3\nA 0.6 0.45\nB 0.5 0.25\nC 0.2 0.2\n";
    ContCharInput::ContCharData d;
    ContCharInput::Normalise(text, d);
    frmCntML w(d, true);
    w.cmdGo_Click();
    QVERIFY(!w.Done());
    QVERIFY(!ui->messages.empty());
    QVERIFY(ui->messages.back().sPrompt.find("Please check if file contains all alleles") != std::string::npos);
    QVERIFY(trees->trees.empty());
    // -0.01 is rounding: the locus is scaled back and the run goes on
    std::string text2 = "3 1\n3\nA 0.6 0.41\nB 0.5 0.25\nC 0.2 0.2\n";
    ContCharInput::ContCharData d2;
    ContCharInput::Normalise(text2, d2);
    frmCntML w2(d2, true);
    w2.cmdGo_Click();
    QVERIFY(w2.Done());
  }
};

QTEST_MAIN(CntMLWindowTest)
#include "CntMLWindow_test.moc"
