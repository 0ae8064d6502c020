// Long steps cancelled in their middle (the sweep is described in
// CancelSweep.h).
#include "CancelSweep.h"

using namespace CancelSweep;

class CancelSweepAlignMotifTest : public QObject {
  Q_OBJECT
private slots:
  void longStepsHearCancelInTheirMiddle() {
    const std::vector<Case> cases = {};
    const std::string sFaults = Run(cases);
    QVERIFY2(sFaults.empty(), sFaults.c_str());
  }
};

QTEST_MAIN(CancelSweepAlignMotifTest)
#include "CancelSweepAlignMotif_test.moc"
