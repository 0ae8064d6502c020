// The allele-frequency options dialog and the kind dialog of File | Open
// other molecular data file, driven offscreen.
#include "distance/ui/frmAlleleFreqOpt.h"

#include "QtTestSupport.h"
#include "formats/ui/frmOpenOther.h"
#include "platform/ScriptedUi.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <optional>

namespace {

std::optional<AlleleFreqRun::AlleleFreqParam> AskOptions(std::int32_t NumLoci,
                                                         std::function<void(frmAlleleFreqOpt &)> fn) {
  QtTestSupport::WhenShown<frmAlleleFreqOpt>(std::move(fn));
  AlleleFreqRun::AlleleFreqParam p;
  p.WhatToDo = 99; // untouched on cancel
  if (!frmAlleleFreqOpt::GetParam(NumLoci, p)) {
    if (p.WhatToDo != 99) return AlleleFreqRun::AlleleFreqParam{};
    return std::nullopt;
  }
  return p;
}

} // namespace

class frmAlleleFreqOptTest : public QObject {
  Q_OBJECT
private slots:
  void defaultsRunTreesWithCavalliSforza() {
    auto p = AskOptions(3, [](frmAlleleFreqOpt &d) {
      QVERIFY(d.optWhatToDo[0]->isChecked());
      QVERIFY(!d.optBootStrap->isVisible());
      QCOMPARE(d.txtNumofDatasets->text(), QString("100"));
      QCOMPARE(d.cboGenDist->count(), 4);
      d.cmdDone->click();
    });
    QVERIFY(p.has_value());
    QVERIFY(p->bDistance);
    QCOMPARE(p->CavalliSforza0Nei1Reinolds2Dsmm3, 0);
    QCOMPARE(p->lNumResample, 0);
    QCOMPARE(p->Boot1Jack2, 1);
    QCOMPARE(int(p->WhatToDo), 1);
  }

  void choicesAreReadOnRun() {
    auto p = AskOptions(3, [](frmAlleleFreqOpt &d) {
      d.optWhatToDo[2]->click();
      d.cboGenDist->setCurrentIndex(3);
      d.chkResample->click();
      QVERIFY(d.txtNumofDatasets->isVisible());
      d.optJackKnife->click();
      d.txtNumofDatasets->setText("25");
      d.cmdDone->click();
    });
    QVERIFY(p.has_value());
    QCOMPARE(p->CavalliSforza0Nei1Reinolds2Dsmm3, 3);
    QCOMPARE(p->lNumResample, 25);
    QCOMPARE(p->Boot1Jack2, 2);
    QCOMPARE(int(p->WhatToDo), 3);
  }

  void likelihoodHidesTheDistanceOptions() {
    auto p = AskOptions(3, [](frmAlleleFreqOpt &d) {
      d.optMethod[1]->click();
      QVERIFY(!d.frDistOpt->isVisible());
      d.optMethod[0]->click();
      QVERIFY(d.frDistOpt->isVisible());
      d.optMethod[1]->click();
      d.cmdDone->click();
    });
    QVERIFY(p.has_value());
    QVERIFY(!p->bDistance);
  }

  void oneLocusRefusesResampling() {
    Ui::ScopedScriptedUi ui;
    auto p = AskOptions(1, [](frmAlleleFreqOpt &d) {
      d.chkResample->click();
      QVERIFY(!d.chkResample->isChecked());
      QVERIFY(!d.txtNumofDatasets->isVisible());
      d.cmdDone->click();
    });
    QCOMPARE(ui->messages.size(), size_t(1));
    QCOMPARE(ui->messages[0].sPrompt, std::string("There is only one locus in the input data file. Bootstrapping "
                                                  "and jackknifing requires at least two loci."));
    QVERIFY(p.has_value());
    QCOMPARE(p->lNumResample, 0);
  }

  void badCountKeepsTheDialogOpen() {
    Ui::ScopedScriptedUi ui;
    auto p = AskOptions(3, [](frmAlleleFreqOpt &d) {
      d.chkResample->click();
      d.txtNumofDatasets->setText("abc");
      d.cmdDone->click();
      QVERIFY(d.isVisible());
      d.cmdCancel->click();
    });
    QVERIFY(!p.has_value());
    QCOMPARE(ui->messages.size(), size_t(1));
  }

  void openOtherKinds() {
    QtTestSupport::WhenShown<frmOpenOther>([](frmOpenOther &d) {
      QVERIFY(d.optMiscFile[0]->isChecked());
      QVERIFY(d.lblDescription->text().contains("NumOTU NumLoci"));
      d.optMiscFile[1]->click();
      QVERIFY(d.lblDescription->text().contains("SampleMicrosat.Fre"));
      d.cmdOK->click();
    });
    std::uint8_t k = 42;
    QVERIFY(frmOpenOther::GetFileInd(k));
    QCOMPARE(int(k), 1);

    QtTestSupport::WhenShown<frmOpenOther>([](frmOpenOther &d) {
      d.optMiscFile[6]->click();
      d.cmdCancel->click();
    });
    k = 42;
    QVERIFY(!frmOpenOther::GetFileInd(k));
    QCOMPARE(int(k), 42);
  }
};

QTEST_MAIN(frmAlleleFreqOptTest)
#include "frmAlleleFreqOpt_test.moc"
