// The statistics window: its lists and option frames, the model function
// and initial values, the delimiter check, Run from the display and from a
// file, the menus of its display.
#include "stats/ui/frmStats.h"

#include "QtTestSupport.h"
#include "TestSupport.h"
#include "platform/GraphPort.h"
#include "platform/ScriptedUi.h"
#include "trees/TreePlotPort.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QColorDialog>
#include <QComboBox>
#include <QFontDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <QRadioButton>
#include <QTest>

#include <tuple>
#include <QTextEdit>

class StatsWindowTest : public QObject {
  Q_OBJECT

  static void Choose(QComboBox *c, int i) {
    c->setCurrentIndex(i);
    emit c->activated(i);
  }
  static QString Shown(frmStats *w) { return w->RichTextBox1->toPlainText(); }

private slots:
  void initTestCase() { qputenv("XDG_CONFIG_HOME", scratch_.str().c_str()); }

  void opensOnRegressionWithTheYXLayout() {
    for (int round = 0; round < 2; ++round) { // open, close, open again
      frmStats *w = frmStats::ShowStats();
      QCOMPARE(w->cboMajor->currentText(), QString("Regression"));
      QCOMPARE(w->cboMinor->currentText(), QString("Simple regression"));
      for (QGroupBox *f : {w->frStepwiseP, w->frLoess, w->frNLIN, w->frPCA})
        QVERIFY(!f->isVisible());
      QVERIFY(Shown(w).startsWith("Y  X\nY1 X1\n"));
      QVERIFY(Shown(w).endsWith("where the last column is the frequency"));
      QCOMPARE(frmStats::ShowStats(), w);
      w->close();
      QTRY_VERIFY(frmStats::Instance() == nullptr);
    }
  }

  void modelFunctionsAndInitialValues() {
    Ui::ScopedScriptedUi ui;
    frmStats *w = frmStats::ShowStats();
    Choose(w->cboMinor, 4);
    Choose(w->cboMinor, 0);
    Choose(w->cboMinor, 4);
    QVERIFY(w->frNLIN->isVisible());
    QCOMPARE(w->cboFunction->count(), 7);
    QCOMPARE(w->cboFunction->currentText(), QString("Sigmoidal 5"));
    QCOMPARE(w->cboInitialVal->count(), 4);
    QCOMPARE(w->cboInitialVal->itemText(3), QString("D"));
    QCOMPARE(w->txtInitialVal->text(), QString("0"));
    w->txtInitialVal->setText("2.5");
    w->cmdSet->click();
    w->txtInitialVal->setText("abc");
    w->cmdSet->click();
    QCOMPARE(ui->messages.size(), std::size_t(1));
    QCOMPARE(QString::fromStdString(ui->messages[0].sPrompt), QString("The initial value should be a number"));
    QCOMPARE(w->dInitParam[0], 2.5);
    Choose(w->cboInitialVal, 1);
    QCOMPARE(w->txtInitialVal->text(), QString("0"));
    Choose(w->cboInitialVal, 0);
    QCOMPARE(w->txtInitialVal->text(), QString("2.5"));
    // stepwise, then LOWESS: only the LOWESS frame stays
    Choose(w->cboMinor, 3);
    QVERIFY(w->frStepwiseP->isVisible());
    Choose(w->cboMinor, 5);
    QVERIFY(w->frLoess->isVisible());
    QVERIFY(!w->frStepwiseP->isVisible() && !w->frNLIN->isVisible() && !w->frPCA->isVisible());
    w->close();
    QTRY_VERIFY(frmStats::Instance() == nullptr);
  }

  // PCA, cluster analysis and LOWESS show a small window with Cancel as the
  // work starts; Cancel stops the run, and the table stays in the display
  // as it was, with no message, no tree and no graph. Without Cancel the
  // report replaces the table and the window goes.
  void longMethodsShowCancelAndCancelKeepsTheTable() {
    const struct {
      int iMajor, iMinor;
      const char *sReportStart;
    } cases[] = {{StatsProc::kMultiExplore, 0, "Number of rows: 8\nNumber of columns: 3\n"},
                 {StatsProc::kMultiExplore, 2, "("},
                 {StatsProc::kRegression, 5, "LOWESS output:"}};
    for (const auto &c : cases) {
      Ui::ScopedScriptedUi ui;
      TreePlotPort::ScopedRecordingPort trees;
      GraphPort::ScopedRecordingPort graphs;
      frmStats *w = frmStats::ShowStats();
      Choose(w->cboMajor, c.iMajor);
      Choose(w->cboMinor, c.iMinor);
      QVERIFY(c.iMinor != 0 || w->frPCA->isVisible());
      const bool bLowess = c.iMajor == StatsProc::kRegression;
      if (bLowess) {
        w->txtDVInd->setText("2");
        w->optLinear->setChecked(true);
        w->txtNumStep->setText("1000000"); // robustness passes enough for a long run
      }
      // LOWESS smooths one y against one x: two columns.
      QString sData = bLowess ? "a\tb\n" : "a\tb\tc\n";
      for (int i = 0; i < 8; ++i)
        sData += bLowess ? QString("%1\t%2\n").arg(i).arg((i * 7) % 5)
                         : QString("%1\t%2\t%3\n").arg(i).arg((i * 7) % 5).arg((i * i) % 11);
      w->RichTextBox1->setPlainText(sData);
      bool bSeen = false;
      QTimer timer;
      timer.setInterval(0);
      QObject::connect(&timer, &QTimer::timeout, [&] {
        for (QWidget *t : QApplication::topLevelWidgets())
          if (auto *d = qobject_cast<QProgressDialog *>(t); d && d->isVisible()) {
            bSeen = true;
            d->cancel();
          }
      });
      timer.start();
      w->cmdRun->click();
      timer.stop();
      QVERIFY2(bSeen, c.sReportStart);
      QCOMPARE(Shown(w), sData);
      QVERIFY(ui->messages.empty());
      QVERIFY(trees->trees.empty());
      QVERIFY(graphs->graphCalls.empty());
      if (bLowess)
        w->txtNumStep->setText("2");
      w->cmdRun->click();
      QVERIFY2(Shown(w).startsWith(c.sReportStart), qPrintable(Shown(w)));
      for (QWidget *t : QApplication::topLevelWidgets())
        if (auto *d = qobject_cast<QProgressDialog *>(t))
          QVERIFY(!d->isVisible());
      w->close();
      QTRY_VERIFY(frmStats::Instance() == nullptr);
    }
  }

  void runChecksTheDelimiterAndSaysWhenAMethodHasNoProcedure() {
    Ui::ScopedScriptedUi ui;
    frmStats *w = frmStats::ShowStats();
    Choose(w->cboMinor, 5);
    w->RichTextBox1->setPlainText("x,y\n1,2\n2,3\n");
    w->cmdRun->click();
    QCOMPARE(QString::fromStdString(ui->messages.back().sPrompt), QString("The data is not tab-delimited"));
    QCOMPARE(Shown(w), QString("x,y\n1,2\n2,3\n"));
    Choose(w->cboMajor, 2);
    Choose(w->cboMinor, 1);
    w->RichTextBox1->setPlainText("x\ty\n1\t2\n");
    w->cmdRun->click();
    QCOMPARE(Shown(w), QString("\"Two-way ANOVA\" has no procedure in this version of ORVAK: nothing was computed.\n"));
    // a run that fails says why and leaves the data where they were
    Choose(w->cboMinor, 0);
    const QString sData(">a\n1\t2\t3\n>b\n4\n");
    w->RichTextBox1->setPlainText(sData);
    w->cmdRun->click();
    QCOMPARE(QString::fromStdString(ui->messages.back().sPrompt),
             QString("Group b has only one value: at least two values are needed in each group."));
    QCOMPARE(Shown(w), sData);
    w->close();
    QTRY_VERIFY(frmStats::Instance() == nullptr);
  }

  void oneWayANOVAReadsTheLayoutItIsGiven() {
    // Space-separated group blocks with "Tab" chosen were refused as not
    // tab-delimited; a tab table with a header, the values in column 1 and
    // the groups in column 3 (as R writes ToothGrowth), as having fewer than
    // two groups. (The engine's tests check R's F on ToothGrowth itself.)
    Ui::ScopedScriptedUi ui;
    frmStats *w = frmStats::ShowStats();
    QVERIFY(!w->txtCatVarInd->isEnabled());
    Choose(w->cboMajor, 2);
    Choose(w->cboMinor, 0);
    QVERIFY(w->txtCatVarInd->isEnabled());
    QVERIFY(w->optTab->isChecked());
    w->RichTextBox1->setPlainText(">a\n1 2 3 4\n>b\n3 4 5 6\n>c\n7 5 6 9\n");
    w->cmdRun->click();
    QVERIFY2(Shown(w).startsWith("Part I. Analysis of variance"), qPrintable(Shown(w)));
    QVERIFY(ui->messages.empty());
    // R: summary(aov(len ~ factor(dose))) of these nine rows: SS 210.482
    // and 63.793 on 2 and 6 df, F 9.898, P 0.0126.
    const std::string sPath = scratch_.Write("tg.txt", "len\tsupp\tdose\n4.2\tVC\t0.5\n11.5\tVC\t0.5\n7.3\tVC\t0.5\n"
                                                       "16.5\tVC\t1\n16.5\tVC\t1\n15.2\tVC\t1\n23.6\tVC\t2\n"
                                                       "18.5\tVC\t2\n15.2\tOJ\t2\n");
    w->txtDataFile->setText(QString::fromStdString(sPath));
    w->txtDVInd->setText("1");
    w->txtCatVarInd->setText("3");
    w->cmdRun->click();
    QVERIFY2(Shown(w).contains("\nModel     2      210.482      105.241    9.898  0.0126\n"), qPrintable(Shown(w)));
    QVERIFY(ui->messages.empty());
    // other methods leave the box disabled
    Choose(w->cboMinor, 1);
    QVERIFY(!w->txtCatVarInd->isEnabled());
    w->close();
    QTRY_VERIFY(frmStats::Instance() == nullptr);
  }

  void lowessFromAFileDrawsAndEmptiesTheFileBox() {
    Ui::ScopedScriptedUi ui;
    GraphPort::ScopedRecordingPort graphs;
    const std::string sPath = scratch_.Write("xy.txt", "x\ty\r\n1\t2\r\n2\t2.5\r\n3\t4\r\n4\t3.5\r\n5\t5\r\n");
    frmStats *w = frmStats::ShowStats();
    Choose(w->cboMinor, 5);
    w->txtDVInd->setText("2");
    ui->QueueFile(sPath);
    w->cmdBrowse->click();
    QCOMPARE(w->txtDataFile->text(), QString::fromStdString(sPath));
    // The boxes of the method are taken exactly or refused in words naming
    // the range, nothing run ("0.25abc" was 0.25, 1e9 steps a run that
    // never ends, "abc" steps 0).
    const QString before = Shown(w);
    for (auto [box, bad, said] :
         {std::tuple{w->txtF, "0.25abc", "The smoothing factor F must be a number from 0.01 to 0.99; \"0.25abc\""},
          std::tuple{w->txtF, "1.5", "The smoothing factor F must be a number from 0.01 to 0.99; \"1.5\""},
          std::tuple{w->txtNumStep, "1e9",
                     "The number of robustness steps must be a whole number from 0 to 1000000; \"1e9\""},
          std::tuple{w->txtNumStep, "abc",
                     "The number of robustness steps must be a whole number from 0 to 1000000; \"abc\""}}) {
      const QString kept = box->text();
      box->setText(bad);
      w->cmdRun->click();
      QVERIFY2(ui->messages.back().sPrompt.rfind(said, 0) == 0, ui->messages.back().sPrompt.c_str());
      QCOMPARE(Shown(w), before);
      QCOMPARE(w->txtDataFile->text(), QString::fromStdString(sPath));
      box->setText(kept);
    }
    w->cmdRun->click();
    QVERIFY2(Shown(w).startsWith("LOWESS output:"), qPrintable(Shown(w)));
    QVERIFY(Shown(w).contains("\n5" + QString(13, ' ') + "5.0000" + QString(8, ' ') + "5.0000"));
    QCOMPARE(w->txtDataFile->text(), QString());
    QCOMPARE(graphs->graphCalls.size(), std::size_t(1));
    // a cancelled choice changes nothing
    w->txtDataFile->setText("keep");
    w->cmdBrowse->click();
    QCOMPARE(w->txtDataFile->text(), QString("keep"));
    w->close();
    QTRY_VERIFY(frmStats::Instance() == nullptr);
  }

  void nonlinearRunKeepsTheFittedValuesForTheNextRun() {
    Ui::ScopedScriptedUi ui;
    frmStats *w = frmStats::ShowStats();
    Choose(w->cboMinor, 4);
    Choose(w->cboFunction, 5);
    for (auto [i, v] : {std::pair{0, "8"}, std::pair{1, "1"}, std::pair{2, "6"}}) {
      Choose(w->cboInitialVal, i);
      w->txtInitialVal->setText(v);
      w->cmdSet->click();
    }
    w->RichTextBox1->setPlainText("y\tx\n0.3\t2\n1.0\t4\n2.9\t6\n5.9\t8\n8.3\t10\n9.5\t12\n9.9\t14\n");
    w->cmdRun->click();
    QVERIFY2(Shown(w).startsWith("y = "), qPrintable(Shown(w)));
    QVERIFY(Shown(w).contains("\nRSS = "));
    QVERIFY(w->dInitParam[0] > 9.0 && w->dInitParam[0] < 11.0);
    Choose(w->cboInitialVal, 0);
    QCOMPARE(w->txtInitialVal->text().toDouble(), w->dInitParam[0]);
    w->close();
    QTRY_VERIFY(frmStats::Instance() == nullptr);
  }

  void saveCopyAndFormatTheDisplay() {
    Ui::ScopedScriptedUi ui;
    frmStats *w = frmStats::ShowStats();
    w->RichTextBox1->setPlainText("(a,b);(a,c);");
    w->RichTextBox1->selectAll();
    const std::string sPath = scratch_ / "trees.nhm";
    ui->QueueFile(sPath);
    w->FileSave->trigger();
    QCOMPARE(QString::fromStdString(ui->fileRequests.back().sFilter).contains("nhm"), true);
    QCOMPARE(QString::fromStdString(TestSupport::ReadAll(sPath)).trimmed(), QString("(a,b);(a,c);"));
    QCOMPARE(QString::fromStdString(ui->messages.back().sPrompt),
             QString::fromStdString("Selected text has been saved to " + sPath + " in text format."));
    w->RichTextBox1->setPlainText("(a,b);");
    w->RichTextBox1->selectAll();
    w->FileSave->trigger(); // cancelled: nothing written, no message
    QVERIFY(QString::fromStdString(ui->fileRequests.back().sFilter).contains("dnd"));
    const std::size_t nMessages = ui->messages.size();
    w->RichTextBox1->setPlainText("1   2  3");
    w->RichTextBox1->selectAll();
    w->EditCopy2Excel->trigger();
    QCOMPARE(QApplication::clipboard()->text(), QString("1\t2\t3"));
    // Nothing highlighted: said in words (it ended in the error box), the
    // clipboard kept.
    w->RichTextBox1->moveCursor(QTextCursor::End);
    w->EditCopy2Excel->trigger();
    QCOMPARE(ui->messages.size(), nMessages + 1);
    QCOMPARE(ui->messages.back().sPrompt, std::string("You first highlight a table to copy."));
    QCOMPARE(QApplication::clipboard()->text(), QString("1\t2\t3"));
    w->RichTextBox1->selectAll();
    // a cancelled font or colour dialog is no error and changes nothing
    QtTestSupport::WhenShown<QFontDialog>([](QFontDialog &d) { d.reject(); });
    w->EditChangeFont->trigger();
    QtTestSupport::WhenShown<QColorDialog>([](QColorDialog &d) { d.reject(); });
    w->EditChangeColor->trigger();
    QCOMPARE(ui->messages.size(), nMessages + 1);
    QVERIFY(w->RichTextBox1->textCursor().hasSelection());
    // a chosen colour goes to the whole text when nothing is selected
    w->RichTextBox1->moveCursor(QTextCursor::End);
    QtTestSupport::WhenShown<QColorDialog>([](QColorDialog &d) {
      d.setCurrentColor(QColor(255, 0, 0));
      d.accept();
    });
    w->EditChangeColor->trigger();
    QTextCursor c(w->RichTextBox1->document());
    c.movePosition(QTextCursor::NextCharacter);
    QCOMPARE(c.charFormat().foreground().color(), QColor(255, 0, 0));
    QVERIFY(!w->RichTextBox1->textCursor().hasSelection());
    w->close();
    QTRY_VERIFY(frmStats::Instance() == nullptr);
  }

  void findItemsUseTheToolsTheyAreLent() {
    frmStats::TextTools tools;
    int nFind = 0;
    tools.Find = [&](QTextEdit &) { ++nFind; };
    frmStats::SetTextTools(tools);
    frmStats *w = frmStats::ShowStats();
    QVERIFY(w->EditFind->isEnabled());
    QVERIFY(!w->EditFindAll->isEnabled());
    w->EditFind->trigger();
    QCOMPARE(nFind, 1);
    w->close();
    QTRY_VERIFY(frmStats::Instance() == nullptr);
    frmStats::SetTextTools({});
  }

private:
  TestSupport::ScratchDir scratch_;
};

QTEST_MAIN(StatsWindowTest)
#include "frmStats_test.moc"
