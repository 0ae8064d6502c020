// Long steps of the likelihood, clock and comparative commands cancelled in
// their middle (the sweep is described in CancelSweep.h).
#include "CancelSweep.h"
#include "clock/SetRunner.h"
#include "clock/ui/frmClockLS.h"
#include "clock/ui/frmDatingLS.h"
#include "clock/ui/frmMLClockOptions.h"
#include "clock/ui/frmTipDatingLS.h"
#include "comparative/ui/frmCompBiol.h"
#include "likelihood/ui/frmMLBestModel.h"
#include "trees/NHTreeRead.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <atomic>
#include <chrono>
#include <thread>

using namespace CancelSweep;

namespace {

// Trees of eight sequences with the placeholder names the engines use.
const char *const kCodedTree8 = "((S1,S2),(S3,S4),(S5,(S6,(S7,S8))));"; // model fits
const char *const kClockUnrooted8 = "((xzxz0,xzxz1),(xzxz2,xzxz3),(xzxz4,(xzxz5,(xzxz6,xzxz7))));";
const char *const kClockRooted8 = "(((xzxz0,xzxz1),(xzxz2,xzxz3)),(xzxz4,(xzxz5,(xzxz6,xzxz7))));";

void Load8() { ShellTest::LoadAligned(Related(8, 400, 59), "NonProtein"); }

// Eight sequences named with their sampling years.
void Load8Dated() {
  Load8();
  for (std::size_t i = 0; i < tSeq.sSeqName.size(); ++i)
    tSeq.sSeqName[i] += "@" + std::to_string(1990 + 3 * static_cast<int>(i));
}

// The bar of a clock run's data sets as far as it has been shown. A set
// waits until the bar has shown the sets well before it, so that the run
// cannot end before its bar passes half way however fast the machine (a
// hundred small sets can end within one update of the bar). Cancel lets
// the sets go, and so does a minute without it (the run then goes on to
// its end and the sweep says so).
std::atomic<std::int64_t> lSetsShown{0};

void PacedSet(std::int64_t s, const std::atomic<bool> &cancel) {
  const auto letGo = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (s > lSetsShown.load() + 4 && !cancel.load() && std::chrono::steady_clock::now() < letGo)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// The resampling frame of the least-squares clock windows: bootstrap data
// sets paced by the bar.
void Resampled(ClockDialog &d) {
  d.cboNucAADis->setCurrentText("JC69");
  d.chkResample->setChecked(true);
  d.optBootstrap->setChecked(true);
  d.txtNumSet->setText("40");
  lSetsShown = 0;
  QObject::connect(d.ProgressBar1, &QProgressBar::valueChanged, &d, [](int v) { lSetsShown = v; });
}

void ClockTrees(QDialog &dlg) {
  auto &d = *qobject_cast<frmClockLS *>(&dlg);
  d.sRootedTree = kClockRooted8;
  d.sUnrootedTree = kClockUnrooted8;
}

void DatingTree(QDialog &dlg) {
  auto &d = *qobject_cast<frmDatingLS *>(&dlg);
  std::string err;
  NHTreeRead::ReadNHTree("(((s1,s2),(s3,s4)),(s5,(s6,(s7,s8))));", d.MyRoot, false, err);
  d.MyRoot->Dist2Tip = 10;
  d.CalibIndex = {d.MyRoot->Index};
  d.sRootedTree = kClockRooted8;
  d.bTreeReady = true;
  d.chkLocalClock->setChecked(false);
}

void TipDatingTree(QDialog &dlg) {
  auto &d = *qobject_cast<frmTipDatingLS *>(&dlg);
  d.sTree = kClockRooted8;
  d.bTreeReady = true;
}

} // namespace

class CancelSweepLikelihoodTest : public QObject {
  Q_OBJECT
private slots:
  void longStepsHearCancelInTheirMiddle() {
    // Three binary characters of eight species and a tree for them: half
    // way is in the middle of the fits of the pairs.
    TestSupport::ScratchDir files;
    std::string fas;
    const auto rows = Related(8, 3, 61);
    for (int i = 0; i < 8; ++i) {
      std::string bits;
      for (char c : rows[static_cast<std::size_t>(i)]) bits += c == 'A' || c == 'G' ? '0' : '1';
      fas += ">s" + std::to_string(i + 1) + "\n" + bits + "\n";
    }
    files.Write("chars.fas", fas);
    files.Write("chars.tre", "(((s1:0.1,s2:0.2):0.1,(s3:0.3,s4:0.1):0.2):0.1,(s5:0.2,(s6:0.1,(s7:0.2,s8:0.3):0.1):0.1):0.1);\n");
    const std::string sChars = files.str() + "/chars.fas", sTrees = files.str() + "/chars.tre";

    const std::vector<Case> cases = {
        // The seven model fits run side by side; the bar counts them.
        {"best substitution model", "PhylBestNucModel",
         [] { ShellTest::LoadAligned(Related(8, 1500, 53), "NonProtein"); },
         [](QDialog &d) { qobject_cast<frmMLBestModel *>(&d)->session.sNHTree = kCodedTree8; }, "Go!"},
        // Two baseml runs: without and with the clock.
        {"likelihood-ratio clock test", "PhylMolClockLRT",
         [] { ShellTest::LoadAligned(Related(8, 1500, 57), "NonProtein"); },
         [](QDialog &d) {
           qobject_cast<frmMLClockOptions *>(&d)->sTreePair = std::string(kClockUnrooted8) + "\r\n" + kClockRooted8;
         },
         "Go!"},
        // The search for the best tree, not resampled (DNAML+'s search shows
        // no bar: its Cancel is tested on the engine).
        {"DNAML, tree search", "PhylFastDNAML", [] { ShellTest::LoadAligned(Related(9, 300, 71), "NonProtein"); },
         {}, "Run", true},
        // The close box during a run stops it as Cancel does.
        {"DNAML, resampled, close box", "PhylFastDNAML",
         [] { ShellTest::LoadAligned(Related(5, 200, 19), "NonProtein"); },
         [](QDialog &d) {
           Click(d, "Resampling");
           for (QLineEdit *e : d.findChildren<QLineEdit *>())
             if (e->text() == "100") e->setText("40");
           for (QPushButton *b : d.findChildren<QPushButton *>())
             if (b->text() == "Cancel") b->hide();
         },
         "Run", true},
        // One data set: the bar runs over the pairs of sequences.
        {"least-squares clock test", "PhylMolClockLS", Load8, ClockTrees, "Run"},
        {"dating", "PhylDistDatingInternalNodeCalibration", Load8, DatingTree, "Run"},
        {"tip dating", "PhylDistTipDating", Load8Dated, TipDatingTree, "Run"},
        {"least-squares clock test, resampled", "PhylMolClockLS", Load8,
         [](QDialog &d) {
           ClockTrees(d);
           Resampled(*qobject_cast<ClockDialog *>(&d));
         },
         "Run"},
        {"dating, resampled", "PhylDistDatingInternalNodeCalibration", Load8,
         [](QDialog &d) {
           DatingTree(d);
           Resampled(*qobject_cast<ClockDialog *>(&d));
         },
         "Run"},
        {"tip dating, resampled", "PhylDistTipDating", Load8Dated,
         [](QDialog &d) {
           TipDatingTree(d);
           Resampled(*qobject_cast<ClockDialog *>(&d));
         },
         "Run"},
        {"comparative methods, discrete characters", "PhylMLContrast", [] { Load8(); },
         [sChars, sTrees](QDialog &dlg) {
           auto &d = *qobject_cast<frmCompBiol *>(&dlg);
           d.optDiscrete->click();
           d.optFas->click();
           d.lblDataFile2->setText(QString::fromStdString(sChars));
           d.lblTreeFile2->setText(QString::fromStdString(sTrees));
         },
         "Run"},
    };
    const SetRunner::ScopedHold paced(&PacedSet);
    const std::string sFaults = Run(cases);
    QVERIFY2(sFaults.empty(), sFaults.c_str());
  }
};

QTEST_MAIN(CancelSweepLikelihoodTest)
#include "CancelSweepLikelihood_test.moc"
