// Windows that fit the screen and keep their captions, the desktop keys of
// the main window's menus, questions shown as buttons, and a progress bar
// that never stays full or busy: what a new user meets first, offscreen.
#include "QtTestSupport.h"

#include "alignment/ui/SeqAlignOpt.h"
#include "alignment/ui/frmEvalMSA.h"
#include "alignment/ui/frmKPZAlnParam.h"
#include "alignment/ui/frmKarlinParam.h"
#include "alignment/ui/frmPairwiseAlnParam.h"
#include "alignment/ui/frmRefineMSA.h"
#include "formats/ui/frmBatchConvSeqFmt.h"
#include "platform/ScriptedUi.h"
#include "platform/Ui.h"
#include "platform/qt/QtProgress.h"
#include "platform/qt/QtUi.h"
#include "platform/qt/ScreenFit.h"
#include "search/ExternalAlign.h"
#include "search/ui/frmExactMatch.h"
#include "search/ui/frmExternalAlign.h"
#include "search/ui/frmFASTA.h"
#include "search/ui/frmLocalBLAST.h"
#include "seqdata/ui/frmGetSeqType.h"
#include "shell/ui/frmStart.h"
#include "util/mORVAK.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>
#include <vector>

namespace {

QRect Available() { return QApplication::primaryScreen()->availableGeometry(); }

// A visible control is cut when it is narrower than its text needs or
// reaches beyond its window.
void ExpectWhole(QWidget &win) {
  for (QWidget *w : win.findChildren<QWidget *>()) {
    if (!w->isVisible()) continue;
    if (!qobject_cast<QAbstractButton *>(w) && !qobject_cast<QLabel *>(w)) continue;
    const QRect r(w->mapTo(&win, QPoint(0, 0)), w->size());
    QVERIFY2(win.rect().contains(r), qPrintable(w->objectName() + " " + w->metaObject()->className()));
    QVERIFY2(w->width() >= w->sizeHint().width(), qPrintable(w->metaObject()->className()));
  }
}

} // namespace

class WindowFitTest : public QObject {
  Q_OBJECT
private slots:
  void initTestCase() {
    QVERIFY(tmp_.isValid());
    qputenv("XDG_CONFIG_HOME", tmp_.path().toUtf8());
    mORVAK::ReleaseIni();
  }
  void cleanupTestCase() { mORVAK::ReleaseIni(); }

  // Designed in twips and scaled by the font, the main window (made taller
  // on a tall screen) would run off a smaller one.
  void mainWindowFitsTheAvailableScreen() {
    frmStart w("");
    w.Form_Load(Available().height() + 200);
    QVERIFY(w.width() <= Available().width());
    QVERIFY(w.height() <= Available().height());
    QVERIFY(Available().contains(QRect(w.pos(), w.size())));
  }

  void mainWindowHasTheDesktopKeys() {
    frmStart w("");
    const struct {
      const char *item;
      QKeySequence key;
    } keys[] = {{"FileOpen", QKeySequence(QStringLiteral("Ctrl+O"))},
                {"FileConvert", QKeySequence(QStringLiteral("Ctrl+S"))},
                {"FilePrint", QKeySequence(QStringLiteral("Ctrl+P"))},
                {"FileExit", QKeySequence(QStringLiteral("Ctrl+Q"))},
                {"HelpGeneral", QKeySequence(Qt::Key_F1)}};
    for (const auto &k : keys) QCOMPARE(w.MenuItem(k.item)->shortcut(), k.key);
    // No key is on two items.
    QMap<QString, QString> seen;
    for (QAction *a : w.findChildren<QAction *>()) {
      const QString key = a->shortcut().toString();
      if (key.isEmpty()) continue;
      QVERIFY2(!seen.contains(key), qPrintable(key + " on " + a->objectName() + " and " + seen.value(key)));
      seen[key] = a->objectName();
    }
  }

  void batchConversionDialogKeepsEveryCaptionAndItsButtons() {
    frmBatchConvSeqFmt dlg(tmp_.path().toStdString(), mBatch::kBatchFmtPHYLIP);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    QVERIFY(dlg.txtSeqNameLen->isVisible());
    ExpectWhole(dlg);
    QVERIFY(dlg.width() >= ScreenFit::TitleWidth(&dlg));
    dlg.cmdDone->click();
    QVERIFY(dlg.bDone);
    QCOMPARE(QString::fromStdString(dlg.answer.sOutFileType), QStringLiteral(".phy")); // lower case
  }

  void typeDialogShowsItsWholeTitle() {
    for (const bool bCodeOnly : {false, true}) {
      frmGetSeqType dlg(bCodeOnly);
      dlg.show();
      QVERIFY(QTest::qWaitForWindowExposed(&dlg));
      QVERIFY(dlg.width() >= ScreenFit::TitleWidth(&dlg));
      dlg.Option1[2]->click(); // the taller form keeps the width
      QVERIFY(dlg.width() >= ScreenFit::TitleWidth(&dlg));
    }
  }

  // The dialogs of the Alignment menu (and the scoring dialogs they open)
  // show their whole title at the usual font and at a large one: widened
  // as the program widens every window it shows, still after the layout is
  // worked out again (a fixed size returns to its controls), and when the
  // dialog takes the size its controls ask for (as after showing a frame).
  void alignmentMenuDialogsShowTheirWholeTitle() {
    Ui::ScopedScriptedUi ui;
    const QFont usual = QApplication::font();
    const std::vector<std::function<std::unique_ptr<QDialog>()>> makers = {
        [] { return std::make_unique<frmRefineMSA>(true); },
        [] { return std::make_unique<frmRefineMSA>(false); },
        [] { return std::make_unique<frmEvalMSA>(true); },
        [] { return std::make_unique<frmEvalMSA>(false); },
        [] { return std::make_unique<frmPairwiseAlnParam>(0, true); },
        [] { return std::make_unique<frmExternalAlign>(0, ExternalAlign::kMAFFT, frmExternalAlign::kBuffer); },
        [] { return std::make_unique<frmExternalAlign>(1, ExternalAlign::kMUSCLE, frmExternalAlign::kFiles); },
        [] { return std::make_unique<SeqAlignOpt>(false, true); },
        [] { return std::make_unique<frmKPZAlnParam>(true, false); },
        [] { return std::make_unique<frmFASTA>(2, true, std::vector<std::string>{"a", "b"}); },
        [] { return std::make_unique<frmLocalBLAST>(); },
        [] { return std::make_unique<frmKarlinParam>(); },
        [] { return std::make_unique<frmExactMatch>(false); },
    };
    QStringList cut;
    for (const double scale : {1.0, 2.0}) {
      QFont font = usual;
      font.setPointSizeF(usual.pointSizeF() * scale);
      QApplication::setFont(font);
      for (const auto &make : makers) {
        const std::unique_ptr<QDialog> d = make();
        const QString what = d->windowTitle() + " at " + QString::number(scale);
        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d.get()));
        ScreenFit::FitToScreen(d.get());
        d->layout()->invalidate();
        d->layout()->activate();
        if (d->width() < ScreenFit::TitleWidth(d.get())) cut << what + " (layout)";
        d->adjustSize();
        if (d->width() < ScreenFit::TitleWidth(d.get())) cut << what + " (its own size)";
        d->hide();
      }
    }
    QApplication::setFont(usual);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join("; ")));
  }

  // The questions with named answers: buttons in a box of normal width,
  // never narrower than its title; Escape gives the cancel answer.
  void chooseShowsButtonsAndAnswersWithTheirIndex() {
    Ui::QtUi ui;
    QtTestSupport::WhenShown<QMessageBox>([](QMessageBox &box) {
      QVERIFY(box.width() >= ScreenFit::TitleWidth(&box));
      QVERIFY(box.width() <= Available().width());
      QCOMPARE(box.icon(), QMessageBox::Question);
      QList<QAbstractButton *> buttons = box.buttons();
      QCOMPARE(buttons.size(), 2);
      for (QAbstractButton *b : buttons)
        if (b->text() == QLatin1String("First")) b->click();
    });
    QCOMPARE(ui.Choose("A question long enough to wrap in a box of normal width, and then some more words.",
                       "A title of some length", {"First", "Second"}, 1, 1, Ui::vbQuestion),
             0);
    QtTestSupport::WhenShown<QMessageBox>([](QMessageBox &box) { QTest::keyClick(&box, Qt::Key_Escape); });
    QCOMPARE(ui.Choose("Again?", "ORVAK", {"First", "Second"}, 0, 1, Ui::vbQuestion), 1);
  }

  void shortMessageBoxKeepsItsTitle() {
    Ui::QtUi ui;
    int width = 0, need = 0;
    QtTestSupport::WhenShown<QMessageBox>([&](QMessageBox &box) {
      width = box.width();
      need = ScreenFit::TitleWidth(&box);
      box.accept();
    });
    ui.MsgBox("OK", Ui::vbOKOnly + Ui::vbExclamation, "ORVAK");
    QVERIFY(need > 0);
    QVERIFY(width >= need);
  }

  // A range of one value would show Qt's "busy" bar for ever; a command's
  // last value would leave the bar full.
  void progressBarIsNeverLeftBusy() {
    QProgressBar bar;
    QtProgress p(&bar);
    p.SetRange(0, 0);
    p.SetValue(0);
    QVERIFY(bar.maximum() > bar.minimum());
    QCOMPARE(bar.value(), bar.minimum());

    frmStart w("");
    auto *shown = w.findChild<QProgressBar *>(QStringLiteral("ProgressBar1"));
    QVERIFY(shown);
    w.ProgressBar().SetRange(0, 10);
    w.ProgressBar().SetValue(10);
    w.On("FileTest", [] {});
    w.MenuItem("FileTest")->trigger();
    QCOMPARE(shown->value(), shown->minimum());
    QVERIFY(shown->maximum() > shown->minimum());
  }

private:
  QTemporaryDir tmp_;
};

QTEST_MAIN(WindowFitTest)
#include "WindowFit_test.moc"
