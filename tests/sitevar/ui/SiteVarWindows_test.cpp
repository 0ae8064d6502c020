// The saturation dialog (load states, Go checks, runs on one set, on the
// data sets and on files, cancels) and the quartet-test options dialog.
#include "sitevar/ui/frmDistr.h"
#include "sitevar/ui/frmGamma.h"
#include "sitevar/ui/frmPhyloInfo.h"
#include "sitevar/ui/frmInvar.h"
#include "sitevar/ui/frmSSPlot.h"
#include "sitevar/ui/frmSteel.h"
#include "sitevar/ui/frmVarSubSite.h"
#include "sitevar/ui/frmViralRecomb.h"
#include "platform/GraphPort.h"
#include "platform/qt/ScreenFit.h"

#include "shell/MultJobs.h"
#include "shell/ui/frmStart.h"
#include "sitevar/ui/frmSubSatur.h"

#include "QtTestSupport.h"
#include "TestSupport.h"
#include "platform/ScriptedUi.h"
#include "seqdata/SeqData.h"
#include "util/mORVAK.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>


namespace {

// Four related sequences of 600 sites (a fixed pseudo-random tree-like
// set: a root and three changed copies).
std::vector<std::string> Sat4() {
  std::uint32_t x = 12345;
  auto next = [&x] {
    x = x * 1664525u + 1013904223u;
    return x >> 8;
  };
  std::string root;
  for (int j = 0; j < 600; ++j) root += "ACGT"[next() % 4];
  std::vector<std::string> v;
  for (int i = 0; i < 4; ++i) {
    std::string s = root;
    for (auto &c : s)
      if (next() % 100 < 35) c = "ACGT"[next() % 4];
    v.push_back(s);
  }
  return v;
}

std::vector<std::string> Many(int n) {
  const auto b = Sat4();
  std::vector<std::string> v;
  for (int i = 0; i < n; ++i) {
    std::string s = b[static_cast<std::size_t>(i % 4)];
    for (std::size_t j = static_cast<std::size_t>(i); j < s.size(); j += 31) s[j] = "ACGT"[(i + j) % 4];
    v.push_back(s);
  }
  return v;
}

} // namespace

class SiteVarWindowsTest : public QObject {
  Q_OBJECT
private slots:
  void initTestCase() {
    QVERIFY(tmp_.isValid());
    qputenv("XDG_CONFIG_HOME", tmp_.path().toUtf8());
    mORVAK::ReleaseIni();
  }
  void cleanupTestCase() { mORVAK::ReleaseIni(); }

  void loadFollowsTheData() {
    frmSubSatur plain(32, false, false, false);
    QVERIFY(!plain.optGapless->isEnabled());
    QVERIFY(!plain.optGapAsUnknown->isEnabled());
    QVERIFY(plain.chkMultFile->isEnabled());
    QVERIFY(plain.txtJackknife->isHidden());
    QCOMPARE(plain.udMinNumResolved->maximum(), 32);
    frmSubSatur big(33, true, false, false);
    QVERIFY(!big.txtJackknife->isHidden());
    QVERIFY(!big.lblJackknife->isHidden());
    QVERIFY(big.optGapless->isEnabled());
    big.udMinNumResolved->setValue(7);
    QCOMPARE(big.udMinNumResolved->value(), 7);
    frmSubSatur aa(10, false, true, false);
    QVERIFY(!aa.txtPropInv->isEnabled());
    QVERIFY(!aa.chkMultFile->isEnabled());
    frmSubSatur batch(10, false, false, true);
    QVERIFY(!batch.chkMultFile->isEnabled());
  }

  void wrongProportionKeepsTheDialogOpenThenGoRuns() {
    Ui::ScopedScriptedUi ui;
    std::string sOut;
    QtTestSupport::WhenShown<frmSubSatur>([&ui](frmSubSatur &w) {
      w.txtPropInv->setText("1");
      w.cmdGo->click();
      QVERIFY(w.isVisible());
      QCOMPARE(ui->messages.back().sPrompt,
               std::string("Wrong input. The proportion should be between 0 and 1 (excluding 1)"));
      // A text that is no number was once read as 0 and run.
      for (const char *bad : {"abc", "", "0.5x", "-1", "1e9", "1e308"}) {
        const std::size_t k = ui->messages.size();
        w.txtPropInv->setText(bad);
        w.cmdGo->click();
        QVERIFY(w.isVisible());
        QCOMPARE(ui->messages.size(), k + 1);
        QVERIFY2(ui->messages.back().sPrompt.rfind("Wrong input. The proportion should be between 0 and 1 "
                                                   "(excluding 1)",
                                                   0) == 0,
                 ui->messages.back().sPrompt.c_str());
      }
      w.txtPropInv->setText("0.5");
      w.cmdGo->click();
    });
    QVERIFY(frmSubSatur::DoSubSatur(Sat4(), 4, 600, false, false, sOut));
    QVERIFY(sOut.find("Prop. invar. sites                0.5000") != std::string::npos);
    QVERIFY(sOut.find("Please cite:") != std::string::npos);
  }

  void noSiteLeftKeepsTheDataForTheNextGo() {
    Ui::ScopedScriptedUi ui;
    std::vector<std::string> gapped = Sat4();
    for (std::size_t j = 0; j < 600; ++j) gapped[j % 4][j] = '-';
    std::string sOut;
    QtTestSupport::WhenShown<frmSubSatur>([&ui](frmSubSatur &w) {
      w.optFullyResolved->setChecked(true);
      w.cmdGo->click();
      QVERIFY(w.isVisible());
      QCOMPARE(ui->messages.back().sPrompt,
               std::string("There is no site left after deleting sites containing indels and unresolved code."));
      w.optAll->setChecked(true);
      w.cmdGo->click();
    });
    QVERIFY(frmSubSatur::DoSubSatur(gapped, 4, 600, true, false, sOut));
    QVERIFY(sOut.find("DF                              599") != std::string::npos);
    // The advice about gaps came first.
    QVERIFY(ui->messages.front().sPrompt.rfind("Sites containing gaps", 0) == 0);
  }

  void moreThan32SequencesRunTheSubSampleTest() {
    Ui::ScopedScriptedUi ui;
    std::string sOut;
    QtTestSupport::WhenShown<frmSubSatur>([](frmSubSatur &w) {
      w.txtJackknife->setText("2");
      w.cmdGo->click();
    });
    QVERIFY(frmSubSatur::DoSubSatur(Many(33), 33, 600, false, false, sOut));
    QVERIFY(sOut.find("NumOTU       Iss") != std::string::npos);
  }

  void cancelAndACancelledFileChoiceReturnFalse() {
    Ui::ScopedScriptedUi ui;
    std::string sOut = "x";
    QtTestSupport::WhenShown<frmSubSatur>([](frmSubSatur &w) { w.cmdCancel->click(); });
    QVERIFY(!frmSubSatur::DoSubSatur(Sat4(), 4, 600, false, false, sOut));
    QVERIFY(sOut.empty());
    QtTestSupport::WhenShown<frmSubSatur>([](frmSubSatur &w) { w.close(); });
    QVERIFY(!frmSubSatur::DoSubSatur(Sat4(), 4, 600, false, false, sOut));
    // The scripted port cancels the file dialog.
    QtTestSupport::WhenShown<frmSubSatur>([](frmSubSatur &w) {
      w.chkMultFile->setChecked(true);
      w.cmdGo->click();
    });
    QVERIFY(!frmSubSatur::DoSubSatur(Sat4(), 4, 600, false, false, sOut));
    QVERIFY(sOut.empty());
  }

  void filesChosenInTheDialogAreEachReported() {
    Ui::ScopedScriptedUi ui;
    TestSupport::ScratchDir dir;
    std::string fas;
    const auto s4 = Sat4();
    for (int i = 0; i < 4; ++i) fas += ">q" + std::to_string(i) + "\n" + s4[static_cast<std::size_t>(i)] + "\n";
    dir.Write("a.fas", fas);
    dir.Write("b.fas", fas);
    Ui::FileDialogResult res;
    res.bCancelled = false;
    res.sFileName = dir.str() + std::string(1, '\0') + "a.fas" + std::string(1, '\0') + "b.fas";
    res.iFilterIndex = 1;
    ui->QueueFile(res);
    std::string sOut;
    QtTestSupport::WhenShown<frmSubSatur>([](frmSubSatur &w) {
      w.chkMultFile->setChecked(true);
      w.cmdGo->click();
    });
    QVERIFY(frmSubSatur::DoSubSatur(Sat4(), 4, 600, false, false, sOut));
    QVERIFY(sOut.find("Output from file: " + dir.str() + "/a.fas with sequence length = 600") != std::string::npos);
    QVERIFY(sOut.find("Output from file: " + dir.str() + "/b.fas with sequence length = 600") != std::string::npos);
  }

  void steelOptionsFollowTheCountAndTheChecks() {
    Ui::ScopedScriptedUi ui;
    frmSteel small(16, 1);
    QVERIFY(small.frMoreThan16->isHidden());
    QVERIFY(small.optDatatype[1]->isChecked());
    small.chkOutModelTest->setChecked(false);
    QVERIFY(!small.chkOutQuartetTest->isEnabled());

    std::uint8_t type = 0;
    bool f = false, m = false, q = false, r = false;
    std::int32_t nRes = -1;
    QtTestSupport::WhenShown<frmSteel>([&ui](frmSteel &w) {
      QVERIFY(!w.frMoreThan16->isHidden());
      // Taken exactly or refused in words naming the range (2.5 was rounded
      // to 2, 99999999999 cut to 2000000000).
      for (const char *bad : {"1", "2.5", "abc", "99999999999", "1e308"}) {
        w.txtNumResample->setText(bad);
        w.cndDone->click();
        QVERIFY(w.isVisible());
        QCOMPARE(ui->messages.back().sPrompt,
                 "The number of resamples should be greater than 1. The number of resamples must be a whole number "
                 "from 2 to 2000000000; \"" + std::string(bad) + "\" is not.");
      }
      w.txtNumResample->setText("2");
      w.cndDone->click();
    });
    QVERIFY(frmSteel::GetSteelParam(17, type, f, nRes, m, q, r));
    QCOMPARE(nRes, 2);
    QVERIFY(f && m && !q && r);

    // No output: No keeps the dialog, Yes cancels.
    ui->QueueAnswer(Ui::vbNo);
    ui->QueueAnswer(Ui::vbYes);
    nRes = -1;
    QtTestSupport::WhenShown<frmSteel>([](frmSteel &w) {
      w.chkOutFreq->setChecked(false);
      w.chkOutModelTest->setChecked(false);
      w.chkOutRank->setChecked(false);
      w.cndDone->click();
      QVERIFY(w.isVisible());
      w.cndDone->click();
    });
    QVERIFY(!frmSteel::GetSteelParam(10, type, f, nRes, m, q, r));
    QCOMPARE(nRes, -1);
  }

  void siteVariabilityAndDistributionDialogs() {
    std::int32_t lMin = 12, lWin = 0;
    std::uint8_t code = 0;
    QtTestSupport::WhenShown<frmVarSubSite>([](frmVarSubSite &w) {
      QCOMPARE(w.lblSeqTypeText->text(), QString("nucleotide."));
      QCOMPARE(w.udMinNumResolved->maximum(), 12);
      w.spnWinSize->setValue(5);
      w.optMinNumResolved->setChecked(true);
      w.udMinNumResolved->setValue(6);
      w.cmdGo->click();
    });
    QVERIFY(frmVarSubSite::GetSiteVarParam(false, lMin, lWin, code));
    QCOMPARE(lWin, 5);
    QCOMPARE(lMin, 6);
    QCOMPARE(int(code), 3);
    QtTestSupport::WhenShown<frmVarSubSite>([](frmVarSubSite &w) { w.cmdCancel->click(); });
    QVERIFY(!frmVarSubSite::GetSiteVarParam(true, lMin, lWin, code));

    DiscreteDistr::Options opt;
    QtTestSupport::WhenShown<frmDistr>([](frmDistr &w) {
      QCOMPARE(w.spnWinSize->maximum(), 30);
      QVERIFY(w.frCod->isHidden());
      w.optType[1]->setChecked(true);
      QVERIFY(!w.frCod->isHidden());
      w.optCod[1]->setChecked(true);
      w.optDistrType[2]->setChecked(true);
      w.cmdGo->click();
    });
    QVERIFY(frmDistr::GetOptions(false, 300, opt));
    QVERIFY(opt.bCodon);
    QVERIFY(!opt.bNonsynOnly);
    QCOMPARE(opt.iDistr, DiscreteDistr::kNegBinomial);
    frmDistr aa(true, 300);
    QVERIFY(!aa.frType->isEnabled());
  }

  void spinBoxValuesAreShownOnceAndTitlesWhole() {
    // A spin box shows its own value: no label beside it repeats it (as an
    // arrows-only control once needed), after a change either.
    const auto shownOnce = [](QDialog &d) {
      d.show();
      QVERIFY(QTest::qWaitForWindowExposed(&d));
      const auto spins = d.findChildren<QSpinBox *>();
      QVERIFY(!spins.isEmpty());
      for (QSpinBox *spin : spins) {
        spin->setValue(spin->maximum());
        for (const QLabel *l : d.findChildren<QLabel *>())
          QVERIFY2(!l->isVisible() || l->text() != QString::number(spin->value()), qPrintable(l->text()));
      }
      // The window is wide enough for its whole title, once widened as the
      // program widens every window it shows, and still after its layout
      // is worked out again (a fixed size then returns to its controls).
      ScreenFit::FitToScreen(&d);
      d.layout()->invalidate(); // as any later change of the contents does
      d.layout()->activate();
      QVERIFY2(d.width() >= ScreenFit::TitleWidth(&d), qPrintable(d.windowTitle()));
    };
    frmSubSatur sat(12, true, false, false);
    shownOnce(sat);
    frmDistr distr(false, 300);
    shownOnce(distr);
    frmVarSubSite var(false, 12);
    shownOnce(var);
  }

  // A fixed border for every shape of these dialogs: a resizable window
  // gets the window manager's resize handle, a stray frame line under the
  // buttons. The size follows the controls shown and the whole title.
  void dialogsKeepAFixedSizeForEveryShape() {
    const auto fixed = [](QDialog &d) {
      d.show();
      QVERIFY(QTest::qWaitForWindowExposed(&d));
      QCOMPARE(d.minimumSize(), d.maximumSize());
      QCOMPARE(d.size(), d.minimumSize());
      QVERIFY2(d.width() >= ScreenFit::TitleWidth(&d), qPrintable(d.windowTitle()));
      for (const QPushButton *b : d.findChildren<QPushButton *>())
        if (b->isVisible()) QVERIFY(b->mapTo(&d, QPoint(0, b->height())).y() <= d.height());
    };
    for (std::int16_t kind : {0, 1, 2}) {
      frmPhyloInfo info(kind);
      fixed(info);
    }
    frmSubSatur sat(12, true, false, false);
    fixed(sat);
    frmSubSatur big(33, true, false, false); // with the jackknife count
    fixed(big);
    frmVarSubSite var(false, 12);
    fixed(var);
    // One blank between "are" and the data kind: the first label ends in
    // it, and the layout adds no gap of its own.
    const QFontMetrics fm = var.lblSeqType->fontMetrics();
    const int iEnd = var.lblSeqType->x() + fm.horizontalAdvance(var.lblSeqType->text());
    QVERIFY2(var.lblSeqTypeText->x() - iEnd <= 1, qPrintable(QString::number(var.lblSeqTypeText->x() - iEnd)));
  }

  void invariantSitesDialogNeedsATree() {
    Ui::ScopedScriptedUi ui;
    TestSupport::ScratchDir dir;
    const std::string sFile = dir.Write("t.nhm", "junk before (( a ,b)[note],c);\nafter");
    InvarSites::Param p;
    QtTestSupport::WhenShown<frmInvar>([&ui, sFile](frmInvar &w) {
      // The new tree is preselected; Go! builds it. A cancelled
      // distance-tree dialog keeps the window open and the choice, so
      // that Go! tries again.
      QVERIFY(w.optNewTree->isChecked());
      QVERIFY(!w.optUserTree->isChecked());
      w.NewTree = [](std::string &, std::string &) { return 1; };
      w.cmdDone->click();
      QVERIFY(w.isVisible());
      QVERIFY(w.optNewTree->isChecked());
      QCOMPARE(ui->messages.back().sPrompt, std::string("You cancelled the operation of building a new tree for the test."));
      // A choice that fails gives the option back to the one chosen before
      // it: one of the two always stands.
      w.optUserTree->click(); // no file chosen
      QCOMPARE(ui->messages.back().sPrompt, std::string("User tree option cancelled."));
      QVERIFY(w.optNewTree->isChecked() && !w.optUserTree->isChecked());
      ui->QueueFile(sFile);
      w.optUserTree->click();
      QVERIFY(w.optUserTree->isChecked() && !w.optNewTree->isChecked());
      // A distance run that gives no tree and no reason is said in words
      // that name no routine of the program; the user tree stays chosen.
      w.NewTree = [](std::string &, std::string &) { return 2; };
      w.optNewTree->click();
      QVERIFY(w.optUserTree->isChecked() && !w.optNewTree->isChecked());
      QCOMPARE(ui->messages.back().sPrompt,
               std::string("No tree was built from the distances, so there is no tree for the test."));
      w.cboDistrType->setCurrentIndex(1);
      w.cmdDone->click();
    });
    QVERIFY(frmInvar::GetInvarParam(false, p));
    QCOMPARE(p.sTree, std::string("((a,b),c);"));
    QCOMPARE(int(p.DistrType), 1);
    frmInvar has(true);
    QVERIFY(!has.optNewTree->isEnabled());
    QVERIFY(!has.optUserTree->isEnabled());
    QVERIFY(!has.optNewTree->isChecked());
  }

  void invariantSitesDefaultsRun() {
    // Go! with every default builds the new tree once and hands it out.
    Ui::ScopedScriptedUi ui;
    int built = 0;
    QtTestSupport::WhenShown<frmInvar>([&built](frmInvar &w) {
      w.NewTree = [&built](std::string &sTree, std::string &) {
        ++built;
        sTree = "((a,b),c,(d,e));";
        return 0;
      };
      w.cmdDone->click();
    });
    InvarSites::Param p;
    QVERIFY(frmInvar::GetInvarParam(false, p));
    QCOMPARE(built, 1);
    QCOMPARE(p.sTree, std::string("((a,b),c,(d,e));"));
    QCOMPARE(int(p.DistrType), 0);
    QVERIFY(ui->messages.empty());
    // A tree built by clicking the option is not built again by Go!.
    built = 0;
    QtTestSupport::WhenShown<frmInvar>([&built](frmInvar &w) {
      w.NewTree = [&built](std::string &sTree, std::string &) {
        ++built;
        sTree = "((a,c),b,(d,e));";
        return 0;
      };
      w.optNewTree->click(); // the preset option clicked: builds the tree
      QVERIFY(w.optNewTree->isChecked());
      w.cmdDone->click();
    });
    QVERIFY(frmInvar::GetInvarParam(false, p));
    QCOMPARE(built, 1);
    QCOMPARE(p.sTree, std::string("((a,c),b,(d,e));"));
  }

  void recombinationDialogFollowsTheDataKind() {
    const auto s4 = Sat4();
    const std::vector<std::string> names = {"a", "b", "c", "q"};
    frmViralRecomb nuc(s4, names, 4, 600, 0);
    QCOMPARE(nuc.cboDistance->currentText(), QString("TN93"));
    QVERIFY(!nuc.txtAlphaW->isHidden());
    QVERIFY(nuc.chkNucBased->isHidden());
    nuc.cboDistance->setCurrentIndex(3);
    QVERIFY(nuc.txtAlphaW->isHidden());
    nuc.cboMethod->setCurrentIndex(1);
    QVERIFY(!nuc.frResample->isHidden());
    frmViralRecomb cod(s4, names, 4, 600, 2);
    QCOMPARE(cod.cboDistance->currentText(), QString("Li93Ka"));
    QCOMPARE(cod.txtWinSize->text(), QString("600"));
    QCOMPARE(cod.txtAlphaW->text(), QString("0.5"));
    cod.chkNucBased->click();
    QCOMPARE(cod.cboDistance->currentText(), QString("TN93"));
    QCOMPARE(cod.txtAlphaW->text(), QString("0.5"));
    frmViralRecomb aa(s4, names, 4, 600, 1);
    QCOMPARE(aa.cboDistance->currentText(), QString("PoissonP"));
    QVERIFY(aa.txtAlphaW->isHidden());
  }

  void recombinationRunDrawsTheScan() {
    Ui::ScopedScriptedUi ui;
    GraphPort::ScopedRecordingPort graphs;
    std::string sOut;
    QtTestSupport::WhenShown<frmViralRecomb>([&ui](frmViralRecomb &w) {
      w.txtStepSize->setText("0");
      w.cmdRun->click();
      QVERIFY(w.isVisible());
      QCOMPARE(ui->messages.back().sPrompt, std::string("Please specify the step size, which is typically between "
                                                        "5-50. The step size must be a whole number from 1 to 600; "
                                                        "\"0\" is not."));
      // Every box takes its number exactly or refuses it in words naming the
      // range (once 99999999999 was cut to 2147483647 and "abc" read as 0);
      // 600 sites take a window of 600, not 601.
      struct Bad {
        QLineEdit *box;
        const char *sText, *sSaid;
      } bad[] = {
          {w.txtWinSize, "601", "The window size must be a whole number from 1 to 600; \"601\" is not."},
          {w.txtWinSize, "99999999999", "The window size must be a whole number from 1 to 600; \"99999999999\" is not."},
          {w.txtWinSize, "3.5", "The window size must be a whole number from 1 to 600; \"3.5\" is not."},
          {w.txtStepSize, "1e308", "The step size must be a whole number from 1 to 600; \"1e308\" is not."},
          {w.txtAlphaW, "abc", "The alpha parameter (0 for no gamma) must be a number from 0 to 1000; \"abc\" is not."},
          {w.txtAlphaW, "-1", "The alpha parameter (0 for no gamma) must be a number from 0 to 1000; \"-1\" is not."},
      };
      w.txtStepSize->setText("100");
      for (const Bad &b : bad) {
        const QString before = b.box->text();
        b.box->setText(b.sText);
        w.cmdRun->click();
        QVERIFY(w.isVisible());
        QCOMPARE(ui->messages.back().sPrompt, std::string(b.sSaid));
        b.box->setText(before);
      }
      w.txtStepSize->setText("100");
      w.txtWinSize->setText("200");
      w.cboQuery->setCurrentIndex(0);
      w.cmdRun->click();
    });
    QVERIFY(frmViralRecomb::DoViralRecomb(Sat4(), {"a", "b", "c", "d"}, 4, 600, 0, sOut));
    QVERIFY(sOut.rfind("DistPlot of 4 aligned sequences of 600 sites.", 0) == 0);
    QVERIFY(sOut.find("Query sequence: a\r\n") != std::string::npos);
    QCOMPARE(graphs->graphCalls.size(), size_t{1});
    const auto &g = graphs->graphCalls[0];
    QCOMPARE(g.XCount, 5);
    QCOMPARE(g.NumDV, 3);
    QCOMPARE(g.XName, std::string("Window Start"));
    QCOMPARE(g.ZName, std::string("TN93"));
    QCOMPARE(g.InLegend, (std::vector<std::string>{"d", "b", "c"}));
  }

  void saturationPlotOptions() {
    Ui::ScopedScriptedUi ui;
    frmSSPlot non(false);
    QVERIFY(!non.optCodonBased->isEnabled());
    QCOMPARE(non.cboGenDist->currentText(), QString("F84"));
    mSSPlot::Param p;
    p.bCodBased = true;
    QtTestSupport::WhenShown<frmSSPlot>([&ui](frmSSPlot &w) {
      w.optCodonBased->setChecked(true);
      QVERIFY(!w.cboCodPos->isHidden());
      QCOMPARE(w.cboCodPos->currentText(), QString("Codon position 3"));
      for (const char *bad : {"1", "2.5", "abc", "99999999999"}) {
        w.txtMinShared->setText(bad);
        w.cmdDone->click();
        QVERIFY(w.isVisible());
        QCOMPARE(w.txtMinShared->text(), QString("20"));
        QCOMPARE(ui->messages.back().sPrompt,
                 "Minimum number of shared sites should be at least 2. The minimum number of shared sites must be a "
                 "whole number from 2 to 2147483647; \"" + std::string(bad) + "\" is not.");
      }
      w.optNucBased->setChecked(true);
      QVERIFY(w.cboCodPos->isHidden());
      w.cmdDone->click();
    });
    QVERIFY(frmSSPlot::SSPlotParam(p));
    QVERIFY(!p.bCodBased);
    QCOMPARE(p.lMinSharedSites, 20);
    QCOMPARE(p.GenDist, 3);
  }

  void compatibilityRunsFromTheRecombinationDialog() {
    Ui::ScopedScriptedUi ui;
    GraphPort::ScopedRecordingPort graphs;
    TestSupport::ScratchDir dir;
    std::vector<std::string> s(8);
    const std::string a = "AAAAGGGG", b = "AAGGAAGG", c = "AGAGAGAG";
    for (int k = 0; k < 72; ++k)
      for (int i = 0; i < 8; ++i)
        s[static_cast<std::size_t>(i)] += (k >= 30 && k < 42 ? (k % 2 ? b : c) : a)[static_cast<std::size_t>(i)];
    const std::vector<std::string> names = {"s1", "s2", "s3", "s4", "s5", "s6", "s7", "s8"};
    ui->QueueFile(dir / "m.rtf");
    std::string sOut;
    QtTestSupport::WhenShown<frmViralRecomb>([](frmViralRecomb &w) {
      w.cboMethod->setCurrentIndex(2);
      QVERIFY(!w.frOption->isEnabled());
      QVERIFY(w.chkSaveCompMat->isEnabled());
      w.chkSaveCompMat->setChecked(true);
      w.cmdRun->click();
    });
    QVERIFY(frmViralRecomb::DoViralRecomb(s, names, 8, 72, 0, sOut));
    QVERIFY(sOut.find("Block  StartI  StartJ") != std::string::npos);
    QVERIFY(graphs->graphCalls.empty());
    QVERIFY(TestSupport::ReadAll(dir / "m.rtf").rfind("{\\rtf1", 0) == 0);
    QVERIFY(ui->messages.back().sPrompt.rfind("Compatibility matrix has been saved to file: ", 0) == 0);
  }

  void phyloInfoDialogFollowsTheDataKindAndChecksTheCount() {
    Ui::ScopedScriptedUi ui;
    frmPhyloInfo aa(1);
    QCOMPARE(aa.frNucAADis->title(), QString("AA-based distance"));
    QCOMPARE(aa.cboNucAADis->currentText(), QString("GrishinD"));
    QVERIFY(aa.frCodDis->isHidden());
    frmPhyloInfo cod(2);
    QVERIFY(cod.frNucAADis->isHidden());
    QCOMPARE(cod.cboCodDis->currentText(), QString("Li93Ks"));
    PhyloInfo::ResampleChoice res;
    PhyloInfo::PhyloDistChoice dist;
    QtTestSupport::WhenShown<frmPhyloInfo>([&ui](frmPhyloInfo &w) {
      QCOMPARE(w.frNucAADis->title(), QString("Nucleotide-based distance"));
      QCOMPARE(w.cboNucAADis->currentText(), QString("MLCompositeTN93"));
      for (const char *bad : {"1", "0", "many"}) {
        w.txtNumSet->setText(bad);
        w.cmdDone->click();
        QVERIFY(w.isVisible());
        QCOMPARE(ui->messages.back().sTitle, std::string("Info"));
      }
      // A number is taken exactly or refused in words naming the range (once
      // "0.5x" was alpha 0.5, "abc" alpha 0 and 99999999999 data sets were
      // cut to 2147483647); the dialog stays open.
      for (const char *bad : {"", "-1", "2.5", "1e9", "99999999999", "1e308"}) {
        w.txtNumSet->setText(bad);
        w.cmdDone->click();
        QVERIFY(w.isVisible());
        QVERIFY2(ui->messages.back().sPrompt.find("The number of data sets must be a whole number from 2 to 100000; ") !=
                     std::string::npos,
                 ui->messages.back().sPrompt.c_str());
      }
      w.txtNumSet->setText("2");
      w.optJackknife->setChecked(true);
      w.cboNucAADis->setCurrentIndex(6);
      for (const char *bad : {"0.5x", "abc", "", "-1", "1e9", "1e308"}) {
        w.txtAlpha->setText(bad);
        w.cmdDone->click();
        QVERIFY(w.isVisible());
        QVERIFY2(ui->messages.back().sPrompt.find("The alpha parameter (0 for no gamma) must be a number from 0 to "
                                                  "1000; ") != std::string::npos,
                 ui->messages.back().sPrompt.c_str());
        QCOMPARE(w.txtAlpha->selectedText(), w.txtAlpha->text());
      }
      w.txtAlpha->setText("0.5");
      w.cmdDone->click();
    });
    QVERIFY(frmPhyloInfo::GetOptions(0, res, dist));
    QCOMPARE(res.lNumSet, 2);
    QVERIFY(!res.bBootstrap);
    QCOMPARE(dist.DistName, std::string("TN93"));
    QCOMPARE(dist.ListIndex, 6);
    QCOMPARE(dist.Alpha, 0.5);
    QtTestSupport::WhenShown<frmPhyloInfo>([](frmPhyloInfo &w) { w.cmdCancel->click(); });
    QVERIFY(!frmPhyloInfo::GetOptions(0, res, dist));
  }

  void gammaDialogResampling() {
    Ui::ScopedScriptedUi ui;
    GammaFit::Options o;
    QtTestSupport::WhenShown<frmGamma>([&ui](frmGamma &w) {
      QVERIFY(w.chkGraph->isChecked());
      QVERIFY(w.frResample->isHidden());
      w.chkResample->click();
      QVERIFY(!w.frResample->isHidden());
      for (const char *bad : {"1", "2.5", "abc", "32768", "99999999999"}) {
        w.txtNumSet->setText(bad);
        w.cmdOK->click();
        QVERIFY(w.isVisible());
        QCOMPARE(ui->messages.back().sPrompt,
                 "You have chosen the 'Resample' option. Please enter a number of samples greater than 1. The number "
                 "of samples must be a whole number from 2 to 32767; \"" + std::string(bad) + "\" is not.");
      }
      w.txtNumSet->setText("2");
      w.optJackknife->setChecked(true);
      w.cmdOK->click();
    });
    QVERIFY(frmGamma::GetOptions(o));
    QVERIFY(o.bResample);
    QVERIFY(!o.bBootstrap);
    QCOMPARE(o.lNumSet, 2);
    QtTestSupport::WhenShown<frmGamma>([](frmGamma &w) { w.Cancel->click(); });
    QVERIFY(!frmGamma::GetOptions(o));
  }

  void theMainWindowReachesTheCommands() {
    frmStart w("");
    w.Form_Load(700);
    for (const char *m : {"AnaSubSatVek", "AnaSubSatSteel", "GraphSiteVar", "AnaTestDistr", "AnaInvariant", "PhylRecomb", "GraphSaturation", "AnaAlpha", "AnaPhyloInfo"}) QVERIFY2(w.IsBuilt(m), m);
    QVERIFY(MultJobs::MultJobAvailable(MultJobs::kSaturation, true));
    // With data loaded the two analyses of the resampled distances and the
    // gamma fit can be chosen.
    w.EnableDataMenus();
    QVERIFY(w.MenuEnabled("AnaAlpha"));
    QVERIFY(w.MenuEnabled("AnaPhyloInfo"));
  }

private:
  QTemporaryDir tmp_;
};

QTEST_MAIN(SiteVarWindowsTest)
#include "SiteVarWindows_test.moc"
