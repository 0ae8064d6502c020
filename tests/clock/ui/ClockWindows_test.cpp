// The clock and dating windows driven offscreen: each opened twice, Run on
// distance matrices, the close box as Cancel, the relative-rate choice.
#include "RecordingProgress.h"
#include "clock/ui/frmClockLS.h"
#include "clock/ui/frmDatingLS.h"
#include "clock/ui/frmMLClockOptions.h"
#include "clock/ui/frmRATest.h"
#include "clock/ui/frmTipDatingLS.h"
#include "treebuild/ui/frmDistOpt.h"

#include "QtTestSupport.h"
#include "TestSupport.h"
#include "clock/ClockLRT.h"
#include "clock/SetRunner.h"
#include "platform/ScriptedUi.h"
#include "seqdata/SeqData.h"
#include "shell/ui/frmStart.h"
#include "trees/NHTreeRead.h"
#include "trees/TreePlotPort.h"
#include "util/CancelProgress.h"
#include "util/ErrHandler.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

const std::vector<std::string> kNames = {"A", "B", "C", "D", "E"};
const std::vector<double> kD = {0.2, 0.5, 0.5, 0.6, 0.6, 0.3, 0.62, 0.61, 0.31, 0.1};

// Five aligned sequences of 60 sites, different enough for every distance.
std::vector<std::string> FiveSequences() {
  std::vector<std::string> s(5);
  std::uint32_t x = 12345;
  for (int site = 0; site < 60; ++site) {
    x = x * 1103515245u + 12345u;
    const char base = "ACGT"[(x >> 16) % 4];
    for (std::size_t i = 0; i < 5; ++i)
      s[i] += (site % 7 == static_cast<int>(i) || (site + i) % 11 == 0) ? "ACGT"[((x >> 20) + i) % 4] : base;
  }
  return s;
}

// Runs the dialog's resampling (JC69, bootstrap of 1000 data sets) and
// clicks Cancel from the progress bar as soon as it shows the first data
// set done. Every set after the first is held until the run has heard
// Cancel, so that the run is still going when Cancel is clicked whatever
// the speed of the build and the machine (unheld, a Release build ran all
// 1000 sets before the bar first showed one). A run that never hears
// Cancel is let go after a while and runs every set: the test then fails
// on what the run did rather than hanging.
struct CancelledRun {
  int atCancel = -1; // the data sets the bar showed done when Cancel was clicked
  int begun = 0;     // the data sets begun before the run heard Cancel
};
CancelledRun RunResampledAndCancel(ClockDialog &d) {
  d.cboNucAADis->setCurrentText("JC69");
  d.chkResample->setChecked(true);
  d.optBootstrap->setChecked(true);
  d.txtNumSet->setText("1000");
  CancelledRun r;
  std::atomic<int> begun{0};
  const auto letGo = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  const SetRunner::ScopedHold hold([&](std::int64_t s, const std::atomic<bool> &cancel) {
    while (s > 0 && !cancel.load() && std::chrono::steady_clock::now() < letGo)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (!cancel.load())
      ++begun;
  });
  const auto c = QObject::connect(d.ProgressBar1, &QProgressBar::valueChanged, &d, [&](int v) {
    if (r.atCancel < 0 && v > 0) {
      r.atCancel = v;
      d.cmdCancel->click();
    }
  });
  d.cmdDone->click();
  QObject::disconnect(c);
  r.begun = begun.load();
  return r;
}

} // namespace

class ClockWindowsTest : public QObject {
  Q_OBJECT
private slots:
  void clockTestRunsOnAMatrixTwiceAndTheCloseBoxIsCancel() {
    for (int round = 0; round < 2; ++round) {
      QtTestSupport::WhenShown<frmClockLS>([](frmClockLS &d) {
        QVERIFY(!d.chkResample->isVisible());
        d.sRootedTree = "((xzxz0,xzxz1),(xzxz2,(xzxz3,xzxz4)));";
        d.sUnrootedTree = "(xzxz0,xzxz1,(xzxz2,(xzxz3,xzxz4)));";
        d.cmdDone->click();
      });
      std::int16_t status = 1;
      std::string sOut, sErr;
      std::vector<std::vector<double>> mats{kD};
      QVERIFY(frmClockLS::ClockTestLS(4, status, kNames, 5, sOut, sErr, &mats, nullptr, 0));
      QCOMPARE(status, std::int16_t(0));
      QVERIFY(sOut.find("TwoDeltaLnLRSS = ") != std::string::npos);
    }
    QtTestSupport::WhenShown<frmClockLS>([](frmClockLS &d) { d.close(); });
    std::int16_t status = 0;
    std::string sOut = "kept", sErr;
    std::vector<std::vector<double>> mats{kD};
    QVERIFY(!frmClockLS::ClockTestLS(4, status, kNames, 5, sOut, sErr, &mats, nullptr, 0));
    QCOMPARE(status, std::int16_t(1));
    QCOMPARE(QString::fromStdString(sOut), QString("kept"));
  }

  // The tree editor closed without "Export/Exit": "New tree" stays ticked
  // and Run opens the editor on the star tree again instead of asking for a
  // tree; exported there, the test runs. Twice, as a user would.
  void clockTestEditorClosedKeepsNewTreeAndRunReopensIt() {
    Ui::ScopedScriptedUi ui;
    for (int round = 0; round < 2; ++round) {
      std::vector<std::string> opened;
      bool bTicked = false, bEnabled = false;
      QtTestSupport::WhenShown<frmClockLS>([&](frmClockLS &d) {
        bool bExport = false;
        d.editTreePair = [&](std::string sTree, const std::vector<std::string> &, std::string &sPair) {
          opened.push_back(sTree);
          if (!bExport)
            return false;
          sPair = "((xzxz0,xzxz1),(xzxz2,(xzxz3,xzxz4)));\r\n(xzxz0,xzxz1,(xzxz2,(xzxz3,xzxz4)));";
          return true;
        };
        d.optNewTree->click();
        bTicked = d.optNewTree->isChecked() && !d.optUserTree->isChecked();
        bEnabled = d.optNewTree->isEnabled();
        bExport = true;
        d.cmdDone->click();
      });
      std::int16_t status = 1;
      std::string sOut, sErr;
      std::vector<std::vector<double>> mats{kD};
      QVERIFY(frmClockLS::ClockTestLS(4, status, kNames, 5, sOut, sErr, &mats, nullptr, 0));
      QVERIFY(bTicked);
      QVERIFY(bEnabled);
      QCOMPARE(opened, (std::vector<std::string>{"(A,B,C,D,E);", "(A,B,C,D,E);"}));
      QCOMPARE(status, std::int16_t(0));
      QVERIFY(sOut.find("TwoDeltaLnLRSS = ") != std::string::npos);
    }
    QVERIFY(ui->messages.empty());
    // Closed again at Run: the dialog stays and says how to hand the tree
    // over; unticking the option forgets the tree.
    QtTestSupport::WhenShown<frmClockLS>([&](frmClockLS &d) {
      int n = 0;
      d.editTreePair = [&n](std::string, const std::vector<std::string> &, std::string &) { return ++n < 0; };
      d.optNewTree->click();
      d.cmdDone->click();
      QVERIFY(d.isVisible());
      QCOMPARE(n, 2);
      QVERIFY(ui->messages.back().sPrompt.rfind("The tree editor was closed without handing over a tree.", 0) == 0);
      d.optNewTree->click(); // unticks
      QVERIFY(!d.optNewTree->isChecked());
      QCOMPARE(n, 2);
      d.cmdDone->click();
      QCOMPARE(n, 2);
      QCOMPARE(ui->messages.back().sPrompt,
               std::string("You should select 'New tree' or 'Tree from tree file' to generate a rooted tree first."));
      d.cmdCancel->click();
    });
    std::int16_t status = 0;
    std::string sOut, sErr;
    std::vector<std::vector<double>> mats{kD};
    QVERIFY(!frmClockLS::ClockTestLS(4, status, kNames, 5, sOut, sErr, &mats, nullptr, 0));
    QCOMPARE(status, std::int16_t(1));
  }

  // A tree handed over with a polytomy is refused at once in words (it had
  // reached "Error number: 1" at Run); Run opens the editor again on that
  // tree, and once it is resolved there the test runs.
  void clockTestRefusesAPolytomyFromTheEditorInWordsAndReopensIt() {
    Ui::ScopedScriptedUi ui;
    std::vector<std::string> opened;
    QtTestSupport::WhenShown<frmClockLS>([&](frmClockLS &d) {
      d.editTreePair = [&](std::string sTree, const std::vector<std::string> &, std::string &sPair) {
        opened.push_back(sTree);
        sPair = opened.size() == 1
                    ? "((xzxz0,xzxz1,xzxz2),(xzxz3,xzxz4));\r\n(xzxz0,xzxz1,xzxz2,(xzxz3,xzxz4));"
                    : "(((xzxz0,xzxz1),xzxz2),(xzxz3,xzxz4));\r\n((xzxz0,xzxz1),xzxz2,(xzxz3,xzxz4));";
        return true;
      };
      d.optNewTree->click();
      QCOMPARE(ui->messages.size(), std::size_t(1));
      QVERIFY(ui->messages.back().sPrompt.rfind("The least-squares clock test needs a bifurcating tree, in which every "
                                                "group has two members, but the group (A,B,C) has 3.",
                                                0) == 0);
      QVERIFY(d.optNewTree->isEnabled());
      d.cmdDone->click();
    });
    std::int16_t status = 1;
    std::string sOut, sErr;
    std::vector<std::vector<double>> mats{kD};
    QVERIFY(frmClockLS::ClockTestLS(4, status, kNames, 5, sOut, sErr, &mats, nullptr, 0));
    QCOMPARE(status, std::int16_t(0));
    QCOMPARE(opened, (std::vector<std::string>{"(A,B,C,D,E);", "((A,B,C),(D,E));"}));
    QVERIFY(sOut.find("TwoDeltaLnLRSS = ") != std::string::npos);
    QCOMPARE(ui->messages.size(), std::size_t(1));
  }

  void runWithoutATreeSaysSoAndStaysOpen() {
    Ui::ScopedScriptedUi ui;
    QtTestSupport::WhenShown<frmDatingLS>([](frmDatingLS &d) {
      d.cmdDone->click();
      QVERIFY(d.isVisible());
      d.cmdCancel->click();
    });
    std::int16_t status = 0;
    std::string sOut, sErr;
    std::vector<std::vector<double>> mats{kD};
    QVERIFY(!frmDatingLS::RunDatingLS(4, status, kNames, 5, sOut, sErr, &mats, nullptr, 0));
    QCOMPARE(status, std::int16_t(1));
    QVERIFY(!ui->messages.empty());
    QVERIFY(ui->messages.back().sPrompt.rfind("You need to have a rooted tree", 0) == 0);
  }

  void tipDatingRunsOnAMatrixAndRefusesDuplicateNames() {
    TreePlotPort::ScopedRecordingPort port;
    QtTestSupport::WhenShown<frmTipDatingLS>([](frmTipDatingLS &d) {
      d.sTree = "((xzxz0,xzxz1),(xzxz2,(xzxz3,xzxz4)));";
      d.bTreeReady = true;
      d.cmdDone->click();
    });
    std::int16_t status = 1;
    std::string sOut, sErr;
    std::vector<std::vector<double>> mats{kD};
    QVERIFY(frmTipDatingLS::RunTipDatingLS(4, status, kNames, 5, {2000, 2001, 2002, 2003, 2004}, sOut, sErr, &mats,
                                           nullptr, 0));
    QVERIFY(sOut.find("r = ") != std::string::npos);
    Ui::ScopedScriptedUi ui;
    QVERIFY(!frmTipDatingLS::RunTipDatingLS(4, status, {"A", "B", "A"}, 3, {1, 2, 3}, sOut, sErr, &mats, nullptr, 0));
    QVERIFY(ui->messages.back().sPrompt.find("'A' occurs more than once") != std::string::npos);
  }

  // "New tree", then Cancel in the distance options: no message, the
  // option unticked, no tree, the dialog as it was; twice, then the
  // dialog's own Cancel.
  void tipDatingNewTreeCancelledInTheDistanceOptionsSaysNothing() {
    Ui::ScopedScriptedUi ui;
    std::vector<bool> ticked, ready;
    QtTestSupport::WhenShown<frmTipDatingLS>([&](frmTipDatingLS &d) {
      for (int round = 0; round < 2; ++round) {
        QtTestSupport::WhenShown<frmDistOpt>([](frmDistOpt &o) { o.cmdCancel->click(); });
        d.optNewTree->click();
        ticked.push_back(d.optNewTree->isChecked());
        ready.push_back(d.bTreeReady);
        QVERIFY(d.optNewTree->isEnabled());
      }
      d.cmdCancel->click();
    });
    std::int16_t status = 0;
    std::string sOut = "kept", sErr;
    std::vector<std::vector<double>> mats{kD};
    QVERIFY(!frmTipDatingLS::RunTipDatingLS(4, status, kNames, 5, {2000, 2001, 2002, 2003, 2004}, sOut, sErr, &mats,
                                            nullptr, 0));
    QCOMPARE(status, std::int16_t(1));
    QCOMPARE(QString::fromStdString(sOut), QString("kept"));
    QCOMPARE(ticked, (std::vector<bool>{false, false}));
    QCOMPARE(ready, (std::vector<bool>{false, false}));
    QVERIFY2(ui->messages.empty(), ui->messages.empty() ? "" : ui->messages.front().sPrompt.c_str());
  }

  // Cancel during a resampling run of the clock test, dating and tip
  // dating: the run stops and the window closes as cancelled, so the
  // caller's report stays; it had gone on over every data set (the window
  // gone) and handed its report back as done.
  void cancelStopsAResamplingRunAndKeepsTheReport() {
    Ui::ScopedScriptedUi ui;
    TreePlotPort::ScopedRecordingPort port;
    const std::vector<std::string> seqs = FiveSequences();
    for (int which = 0; which < 3; ++which) {
      CancelledRun sets;
      std::int16_t status = 0;
      std::string sOut = "kept", sErr;
      if (which == 0) {
        QtTestSupport::WhenShown<frmClockLS>([&sets](frmClockLS &d) {
          d.sRootedTree = "((xzxz0,xzxz1),(xzxz2,(xzxz3,xzxz4)));";
          d.sUnrootedTree = "(xzxz0,xzxz1,(xzxz2,(xzxz3,xzxz4)));";
          sets = RunResampledAndCancel(d);
        });
        QVERIFY(!frmClockLS::ClockTestLS(0, status, kNames, 5, sOut, sErr, nullptr, &seqs, 60));
      } else if (which == 1) {
        QtTestSupport::WhenShown<frmDatingLS>([&sets](frmDatingLS &d) {
          std::string err;
          QVERIFY(NHTreeRead::ReadNHTree("((A,B),(C,(D,E)));", d.MyRoot, false, err));
          d.MyRoot->Dist2Tip = 10;
          d.CalibIndex = {d.MyRoot->Index};
          d.sRootedTree = "((xzxz0,xzxz1),(xzxz2,(xzxz3,xzxz4)));";
          d.bTreeReady = true;
          d.chkLocalClock->setChecked(false);
          sets = RunResampledAndCancel(d);
        });
        QVERIFY(!frmDatingLS::RunDatingLS(0, status, kNames, 5, sOut, sErr, nullptr, &seqs, 60));
      } else {
        QtTestSupport::WhenShown<frmTipDatingLS>([&sets](frmTipDatingLS &d) {
          d.sTree = "((xzxz0,xzxz1),(xzxz2,(xzxz3,xzxz4)));";
          d.bTreeReady = true;
          sets = RunResampledAndCancel(d);
        });
        QVERIFY(!frmTipDatingLS::RunTipDatingLS(0, status, kNames, 5, {2000, 2001, 2002, 2003, 2004}, sOut, sErr,
                                                nullptr, &seqs, 60));
      }
      QCOMPARE(status, std::int16_t(1));
      QCOMPARE(QString::fromStdString(sOut), QString("kept"));
      QVERIFY2(ui->messages.empty(), ui->messages.empty() ? "" : ui->messages.front().sPrompt.c_str());
      // Cancel came after the first data set, and no data set began after
      // it.
      QCOMPARE(sets.atCancel, 1);
      QCOMPARE(sets.begun, 1);
      QVERIFY(port->trees2.empty());
    }
  }

  // The number boxes of the clock test on sequences: the alpha of a gamma
  // distance and the number of data sets take their number exactly or are
  // refused in words naming the range, the window staying open and nothing
  // run (once "abc" was alpha 0 and 99999999999 data sets were cut to
  // 2147483647).
  void numberBoxesRefuseWhatTheyDoNotTakeInWords() {
    Ui::ScopedScriptedUi ui;
    TreePlotPort::ScopedRecordingPort port;
    const std::vector<std::string> seqs = FiveSequences();
    std::vector<std::string> said;
    bool bAlwaysOpen = true;
    QtTestSupport::WhenShown<frmClockLS>([&](frmClockLS &d) {
      d.sRootedTree = "((xzxz0,xzxz1),(xzxz2,(xzxz3,xzxz4)));";
      d.sUnrootedTree = "(xzxz0,xzxz1,(xzxz2,(xzxz3,xzxz4)));";
      d.cboNucAADis->setCurrentText("TN93");
      QVERIFY(d.txtAlpha->isVisibleTo(&d));
      for (const char *t : {"abc", "", "-1", "1e9", "1e308"}) {
        d.txtAlpha->setText(t);
        d.cmdDone->click();
        bAlwaysOpen = bAlwaysOpen && d.isVisible();
        said.push_back(ui->messages.empty() ? "" : ui->messages.back().sPrompt);
      }
      d.txtAlpha->setText("0.5");
      d.chkResample->setChecked(true);
      for (const char *t : {"1", "2.5", "abc", "99999999999"}) {
        d.txtNumSet->setText(t);
        d.cmdDone->click();
        bAlwaysOpen = bAlwaysOpen && d.isVisible();
        said.push_back(ui->messages.empty() ? "" : ui->messages.back().sPrompt);
      }
      d.cmdCancel->click();
    });
    std::int16_t status = 0;
    std::string sOut = "kept", sErr;
    QVERIFY(!frmClockLS::ClockTestLS(0, status, kNames, 5, sOut, sErr, nullptr, &seqs, 60));
    QVERIFY(bAlwaysOpen);
    QCOMPARE(said.size(), std::size_t(9));
    for (std::size_t i = 0; i < said.size(); ++i) {
      const char *range = i < 5 ? "The alpha parameter (0 for no gamma) must be a number from 0 to 1000; "
                                : "The number of data sets must be a whole number from 2 to 100000; ";
      QVERIFY2(said[i].find(range) != std::string::npos, said[i].c_str());
    }
    QCOMPARE(QString::fromStdString(sOut), QString("kept"));
    QVERIFY(port->trees2.empty());
  }

  // Data that test or date nothing are refused in words before a window
  // opens, and the caller's report stays: three sequences for the
  // least-squares clock test (the tree without the clock fits three
  // distances exactly: TwoDeltaLnLRSS had been infinite and the clock
  // "rejected"), samples all of one date for tip dating (an arbitrary rate
  // had been printed), identical sequences for the likelihood-ratio test.
  void dataThatTestNothingAreRefusedBeforeAWindowOpens() {
    Ui::ScopedScriptedUi ui;
    bool bOpened = false;
    QTimer guard;
    guard.setInterval(5);
    connect(&guard, &QTimer::timeout, [&] {
      if (auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
        bOpened = true;
        d->reject();
      }
    });
    guard.start();
    auto said = [&] { return ui->messages.empty() ? std::string() : ui->messages.back().sPrompt; };
    std::int16_t status = 0;
    std::string sOut = "kept", sErr;
    std::vector<std::vector<double>> three{{0.1, 0.3, 0.35}}, five{kD};
    QVERIFY(!frmClockLS::ClockTestLS(4, status, {"A", "B", "C"}, 3, sOut, sErr, &three, nullptr, 0));
    QCOMPARE(status, std::int16_t(1));
    QVERIFY2(said().rfind("The least-squares clock test needs at least four sequences.", 0) == 0, said().c_str());
    const std::vector<std::string> seqs = {"ACGTACGTAC", "ACGTACGTAA", "ACGAACGTAC"};
    QVERIFY(!frmClockLS::ClockTestLS(0, status, {"A", "B", "C"}, 3, sOut, sErr, nullptr, &seqs, 10));
    QCOMPARE(ui->messages.size(), std::size_t(2));
    status = 0;
    QVERIFY(!frmTipDatingLS::RunTipDatingLS(4, status, kNames, 5, {2000, 2000, 2000, 2000, 2000}, sOut, sErr, &five,
                                            nullptr, 0));
    QCOMPARE(status, std::int16_t(1));
    QVERIFY2(said().rfind("Every sequence was sampled at the same date (2000).", 0) == 0, said().c_str());
    QVERIFY(!frmMLClockOptions::TestClock({"ACGTNACGTAC", "ACGTAACG-AC", "ACGTCACGTAC"}, {"a", "b", "c"}, 3, 11, sOut,
                                          sErr));
    QVERIFY2(said().rfind("The sequences are identical at every site used", 0) == 0, said().c_str());
    guard.stop();
    QVERIFY(!bOpened);
    QCOMPARE(ui->messages.size(), std::size_t(4));
    QCOMPARE(QString::fromStdString(sOut), QString("kept"));
    QVERIFY(sErr.empty());
  }

  // An engine's refusal during Run (dating on distances all 0: no rate) is
  // told in its own words, not as the error box of an unexpected error;
  // the window stays for other choices, and closed it leaves the caller's
  // report as it was.
  void datingRefusalDuringRunIsToldInWords() {
    Ui::ScopedScriptedUi ui;
    TreePlotPort::ScopedRecordingPort port;
    bool bStayed = false;
    QtTestSupport::WhenShown<frmDatingLS>([&](frmDatingLS &d) {
      std::string err;
      QVERIFY(NHTreeRead::ReadNHTree("((A,B),(C,(D,E)));", d.MyRoot, false, err));
      d.MyRoot->Dist2Tip = 10;
      d.CalibIndex = {d.MyRoot->Index};
      d.sRootedTree = "((xzxz0,xzxz1),(xzxz2,(xzxz3,xzxz4)));";
      d.bTreeReady = true;
      d.chkLocalClock->setChecked(false);
      d.cmdDone->click();
      bStayed = d.isVisible() && d.cmdDone->isEnabled();
      d.close();
    });
    std::int16_t status = 0;
    std::string sOut = "kept", sErr;
    std::vector<std::vector<double>> zero{std::vector<double>(10, 0.0)};
    QVERIFY(!frmDatingLS::RunDatingLS(4, status, kNames, 5, sOut, sErr, &zero, nullptr, 0));
    QVERIFY(bStayed);
    QCOMPARE(status, std::int16_t(1));
    QCOMPARE(QString::fromStdString(sOut), QString("kept"));
    QCOMPARE(ui->messages.size(), std::size_t(1));
    QVERIFY2(ui->messages[0].sPrompt.rfind("Every distance between the sequences is 0", 0) == 0,
             ui->messages[0].sPrompt.c_str());
    QVERIFY(port->trees2.empty());
  }

  // The relative-rate test of three sequences without a difference is
  // refused in words (not the error box of an unexpected error), and the
  // report stays.
  void relativeRateOfIdenticalSequencesIsRefusedInWords() {
    TestSupport::ScopedSettings settings;
    Ui::ScopedScriptedUi ui;
    frmStart w("");
    const SeqData saved = tSeq;
    tSeq = SeqData{};
    tSeq.sSeq.assign(3, "AUGGCUAGCUAGGAUCCAGU");
    tSeq.sSeqName = {"s1", "s2", "s3"};
    tSeq.lNumSeq = 3;
    tSeq.lSeqLen = 20;
    tSeq.bAligned = true;
    tSeq.bIsDNA = true;
    tSeq.sSeqType = "NonProtein";
    w.EnableDataMenus();
    w.SetDisplayText("kept");
    QtTestSupport::WhenShown<frmRATest>([](frmRATest &d) {
      for (int row : {0, 0}) {
        d.List1->clearSelection();
        d.List1->setCurrentRow(row);
        d.List1->item(row)->setSelected(true);
        d.ShiftRight();
      }
      d.List1->setCurrentRow(0);
      d.cmdOK->click();
    });
    w.MenuItem("PhylRATest")->trigger();
    QCOMPARE(ui->messages.size(), std::size_t(1));
    QVERIFY2(ui->messages[0].sPrompt.rfind("The three sequences are identical at every site used", 0) == 0,
             ui->messages[0].sPrompt.c_str());
    QCOMPARE(w.DisplayText(), std::string("kept"));
    tSeq = saved;
  }

  void relativeRateChoiceKeepsBufferOrder() {
    QtTestSupport::WhenShown<frmRATest>([](frmRATest &d) {
      d.List1->setCurrentRow(6);
      d.List1->item(6)->setSelected(true);
      d.ShiftRight(); // sequence 7
      d.List1->clearSelection();
      d.List1->item(2)->setSelected(true);
      d.ShiftRight(); // sequence 3
      d.List1->setCurrentRow(0);
      d.chkCodonToo->setChecked(true);
      d.cmdOK->click();
    });
    std::vector<std::string> names;
    for (int i = 0; i < 10; ++i)
      names.push_back("s" + std::to_string(i + 1));
    std::int32_t i1 = -1, i2 = -1, o = -1;
    bool bCodon = false;
    QVERIFY(frmRATest::GetRASeq(names, 10, i1, i2, o, true, bCodon));
    QCOMPARE(i1, 2);
    QCOMPARE(i2, 6);
    QCOMPARE(o, 0);
    QVERIFY(bCodon);
  }

  // As a user moves them: a click takes an entry across, and the arrow
  // pressed after it (out of habit) finds nothing left to move and says
  // nothing; a third sequence, or a range of more than the ingroup's room,
  // is refused in words and nothing moves; the outgroup is the entry
  // highlighted afterwards. Twice, as a user would.
  void relativeRateIngroupTakesExactlyTwoAndRefusesMore() {
    Ui::ScopedScriptedUi ui;
    std::vector<std::string> names;
    for (int i = 0; i < 6; ++i)
      names.push_back("s" + std::to_string(i + 1));
    for (int round = 0; round < 2; ++round) {
      std::vector<std::size_t> said;
      std::vector<int> ingroup;
      QtTestSupport::WhenShown<frmRATest>([&](frmRATest &d) {
        // The instruction names the list the outgroup is highlighted in.
        bool bTold = false;
        for (const QLabel *l : d.findChildren<QLabel *>())
          bTold = bTold || l->text().contains("highlight one sequence in the outgroup list box");
        QVERIFY(bTold);
        auto click = [](QListWidget *l, int row, Qt::KeyboardModifiers m = {}) {
          QTest::mouseClick(l->viewport(), Qt::LeftButton, m, l->visualItemRect(l->item(row)).center());
        };
        auto row = [](QListWidget *l, const char *name) {
          for (int i = 0; i < l->count(); ++i)
            if (l->item(i)->text().endsWith(name))
              return i;
          return -1;
        };
        // A range of three into an empty ingroup: refused, nothing moves.
        d.List1->setCurrentRow(0);
        d.List1->clearSelection();
        d.List1->item(0)->setSelected(true);
        d.List1->item(1)->setSelected(true);
        d.List1->item(2)->setSelected(true);
        d.cmdShiftRight->click();
        said.push_back(ui->messages.size());
        ingroup.push_back(d.List2->count());
        d.List1->clearSelection();
        // Two clicks, each followed by the arrow.
        click(d.List1, row(d.List1, "s5"));
        d.cmdShiftRight->click();
        click(d.List1, row(d.List1, "s2"));
        d.cmdShiftRight->click();
        said.push_back(ui->messages.size());
        ingroup.push_back(d.List2->count());
        // A third, highlighted and sent across by the arrow: refused.
        click(d.List1, row(d.List1, "s4"));
        d.cmdShiftRight->click();
        said.push_back(ui->messages.size());
        ingroup.push_back(d.List2->count());
        // OK before an outgroup is highlighted: asked for, not guessed
        // from the entry that took the selection over.
        d.List1->clearSelection();
        d.cmdOK->click();
        said.push_back(ui->messages.size());
        QVERIFY(d.isVisible());
        // The outgroup highlighted last; OK.
        click(d.List1, row(d.List1, "s6"));
        d.cmdOK->click();
      });
      std::int32_t i1 = -1, i2 = -1, o = -1;
      bool bCodon = true;
      const std::size_t before = ui->messages.size();
      QVERIFY(frmRATest::GetRASeq(names, 6, i1, i2, o, true, bCodon));
      QCOMPARE(ingroup, (std::vector<int>{0, 2, 2}));
      QCOMPARE(said, (std::vector<std::size_t>{before + 1, before + 1, before + 2, before + 3}));
      for (std::size_t k : {before, before + 1})
        QCOMPARE(ui->messages[k].sPrompt,
                 std::string("You should choose only two sequences for the ingroup in a relative-rate test."));
      QCOMPARE(ui->messages[before + 2].sPrompt,
               std::string("Please highlight the outgroup sequence in the outgroup list box."));
      QCOMPARE(i1, 1);
      QCOMPARE(i2, 4);
      QCOMPARE(o, 5);
      QVERIFY(!bCodon);
    }
  }

  void likelihoodReportNamesTheMenuItemAsTheMenuShowsIt() {
    TestSupport::ScopedSettings settings;
    Ui::ScopedScriptedUi ui;
    frmStart w("");
    const QAction *paste = w.MenuItem("PhylPasteTree");
    QVERIFY(paste);
    QString sMenu;
    for (QAction *top : w.menuBar()->actions())
      if (top->menu() && top->menu()->actions().contains(const_cast<QAction *>(paste)))
        sMenu = top->menu()->title().remove('&');
    QCOMPARE(sMenu, QString("Phylogenetics"));
    ClockLRT::Request r;
    r.sModel = "HKY85";
    r.sSeq.assign(5, "ACGT");
    const std::string s = ClockLRT::Report(r, "(a,b,c);\r\n((a,b),c);", -100, -104);
    const std::string sItem = "'" + sMenu.toStdString() + "|" + paste->text().remove('&').toStdString() + "'";
    QVERIFY2(s.find(sItem) != std::string::npos, s.c_str());
  }

  // Cancel during the opening estimate of the likelihood-ratio window (the
  // bar past its middle, heard at the next value) ends the opening instead
  // of being taken for an estimate that failed.
  void likelihoodTestOpeningCancelledHalfWayEndsIt() {
    Ui::ScopedScriptedUi ui;
    TestSupport::HalfWayProgress half;
    CancelOnValue stop(half);
    frmMLClockOptions w;
    long lErr = 0;
    try {
      w.Load(FiveSequences(), kNames, 60, &stop);
    } catch (const OrvakError &e) {
      lErr = e.Number;
    }
    QVERIFY(half.bStop);
    QCOMPARE(lErr, ErrHandler::errCancel);
    QVERIFY(ui->messages.empty());
  }

  void likelihoodTestWithoutATreeSaysSo() {
    Ui::ScopedScriptedUi ui;
    QtTestSupport::WhenShown<frmMLClockOptions>([](frmMLClockOptions &d) {
      d.cmdGo->click();
      QVERIFY(d.isVisible());
      d.close();
    });
    std::string sOut, sErr;
    QVERIFY(!frmMLClockOptions::TestClock({"ACGTACGTAC", "ACGTACGTAA", "ACGAACGTAC"}, {"a", "b", "c"}, 3, 10, sOut,
                                          sErr));
    QVERIFY(sErr.empty());
    QVERIFY(ui->messages.back().sPrompt.rfind("You should select 'New tree'", 0) == 0);
  }
};

QTEST_MAIN(ClockWindowsTest)
#include "ClockWindows_test.moc"
