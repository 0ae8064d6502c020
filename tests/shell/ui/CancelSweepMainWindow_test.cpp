// Long steps cancelled in their middle (the sweep is described in
// CancelSweep.h): commands whose work shows on the main window's progress
// bar, cancelled in the main window's progress window.
#include "CancelSweep.h"

using namespace CancelSweep;

class CancelSweepMainWindowTest : public QObject {
  Q_OBJECT
private slots:
  void longStepsHearCancelInTheirMiddle() {
    const std::vector<Case> cases = {
        // A dialog of options first, then the run on the main window's bar.
        {"phylogenetic information, resampled", "AnaPhyloInfo",
         [] { ShellTest::LoadAligned(Related(8, 300, 51), "NonProtein"); }, {}, "Run"},
    };
    const std::string sFaults = Run(cases, true);
    QVERIFY2(sFaults.empty(), sFaults.c_str());
  }
};

QTEST_MAIN(CancelSweepMainWindowTest)
#include "CancelSweepMainWindow_test.moc"
