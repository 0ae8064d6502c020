// The main window offscreen: menu bar, welcome text, the command-line file
// and the exit.
#include "QtTestSupport.h"
#include "platform/ScriptedUi.h"
#include "seqdata/SeqData.h"
#include "seqdata/ui/frmGetSeqType.h"
#include "shell/ui/DisplayPanel.h"
#include "shell/mStartup.h"
#include "shell/ui/frmStart.h"
#include "util/mORVAK.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <cstdlib>

class frmStartTest : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() {
    QVERIFY(tmp_.isValid());
    // Settings of this run only.
    qputenv("XDG_CONFIG_HOME", tmp_.path().toUtf8());
    mORVAK::ReleaseIni();
    // Any dialog a load brings up (the sequence type) is accepted as it
    // stands, so that no test waits for a person.
    autoAccept_ = new QTimer(this);
    connect(autoAccept_, &QTimer::timeout, [] {
      if (auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget())) d->accept();
    });
    autoAccept_->start(20);
  }

  void cleanupTestCase() { mORVAK::ReleaseIni(); }

  void menuBarHasEveryMenuAndDataMenusStartDisabled() {
    frmStart w("");
    w.Form_Load(700);
    QStringList names;
    for (QAction *a : w.menuBar()->actions()) names << a->objectName();
    QCOMPARE(names, QStringList({"FileMnu", "Edit", "SeqAlignBegin", "Sequence", "Analysis", "Tree", "Struct",
                                 "Bioinfo", "Genomics", "Graphics", "Tool", "Help"}));
    for (const char *m : {"Sequence", "Graphics", "PhylMolClock", "PhyRunExternal", "FileConvert", "FilePrint",
                          "FileSubset", "FileSaveUNIX", "SeqAA", "SeqCod"})
      QVERIFY2(!w.MenuEnabled(m), m);
    QVERIFY(w.MenuEnabled("FileOpen"));
    QVERIFY(w.MenuEnabled("FileMnu"));
    // The network commands that read sequences ask before they touch the buffer.
    QVERIFY(w.MenuEnabled("FileGB"));
    QVERIFY(w.MenuEnabled("FileOpenUNIX"));
    // An item whose command does nothing exists but cannot be chosen.
    QVERIFY(w.MenuItem("PhylConflict"));
    QVERIFY(!w.MenuEnabled("PhylConflict"));
    QCOMPARE(w.MenuItem("EditFindNext")->shortcut(), QKeySequence(Qt::Key_F3));
    QVERIFY(!w.MenuItem("FileSaveNonSeq")->isVisible());

    // Enabling the data menus opens the built ones only.
    w.EnableDataMenus();
    QVERIFY(w.MenuEnabled("Sequence"));
    QVERIFY(w.MenuEnabled("FileConvert"));
    QVERIFY(w.MenuEnabled("FilePrint"));
    QVERIFY(w.MenuEnabled("FileSubset")); // "Save a Subset of Sequences" is built
    QVERIFY(w.MenuEnabled("FileSaveUNIX"));
    w.DisableDataMenus();
    QVERIFY(!w.MenuEnabled("Sequence"));
  }

  void welcomeTextWithoutCommandLine() {
    frmStart w("");
    w.Form_Load(700);
    QVERIFY(w.WelcomeShown());
    const std::string text = w.DisplayText();
    QVERIFY(text.find("SampleMtPrimates.fas") != std::string::npos);
    QVERIFY(text.find("Sequence alignment") == std::string::npos);
    QCOMPARE(QString::fromStdString(w.StatusPanel(1)), QString("File: No file in buffer"));

    frmStart tall("");
    tall.Form_Load(769);
    QVERIFY(tall.DisplayText().find("Sequence alignment") != std::string::npos);
  }

  void sampleClickReadsTheSampleOnlyWhileWelcomeIsShown() {
    QVERIFY(QDir(tmp_.path()).mkpath("examples"));
    QFile f(tmp_.filePath("examples/SampleLysozymeAA.fas"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(">Langur\nKIFERCELAR\n>Baboon\nKIFERRCELA\n");
    f.close();
    const std::string before = mMain::ProgramFolder();
    mMain::SetProgramFolder(tmp_.path().toStdString());

    frmStart w("");
    w.Form_Load(700);
    w.OnLinkClicked("NotASample.fas");
    QVERIFY(w.WelcomeShown());
    w.OnLinkClicked("SampleLysozymeAA.fas");
    QVERIFY(!w.WelcomeShown());
    QTRY_VERIFY(w.DisplayText().find("Baboon") != std::string::npos);
    QCOMPARE(tSeq.lNumSeq, 2);
    // Once the welcome text is gone, blue text is no link.
    SeqUtilDepend::ClearSeqBuffer(tSeq, tSeqSaved1, tSeqSaved2, tSeqSaved3);
    w.OnLinkClicked("SampleLysozymeAA.fas");
    QCOMPARE(tSeq.lNumSeq, 0);
    mMain::SetProgramFolder(before);
  }

  void commandLineFileIsReadAndShown() {
    const QString path = tmp_.filePath("cmd line.fas");
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(">alpha_seq\nACGTACGTACGT\n>beta_seq\nACGTACGTACGA\n>gamma_seq\nACGAACGTACGA\n");
    f.close();

    frmStart w(path.toStdString());
    w.show();
    w.Form_Load(700);
    QTRY_VERIFY(w.DisplayText().find("gamma_seq") != std::string::npos);
    QVERIFY(!w.WelcomeShown());
    QVERIFY(w.DisplayText().find("alpha_seq") != std::string::npos);
    QVERIFY(w.StatusPanel(1).find(path.toStdString()) != std::string::npos);
    QCOMPARE(tSeq.lNumSeq, 3);
    QVERIFY(w.MenuEnabled("Sequence"));
    QVERIFY(w.MenuEnabled("FileConvert"));
    // The file went to the top of the recent list.
    QVERIFY(!w.RecentItems().empty());
    QVERIFY(w.RecentItems()[0]->isVisible());
    QVERIFY(w.RecentItems()[0]->text().contains("cmd line.fas"));

    w.FileExit_Click();
    QVERIFY(!w.isVisible());
    QCOMPARE(tSeq.lNumSeq, 0);
  }

  // File | Open of coding, non-coding and amino-acid files in turn, the
  // type chosen in the Sequence Info dialog: the codon menus and the
  // triplet codon view follow each file's type, enabled and disabled.
  void typeMenusFollowEachFileOpened() {
    autoAccept_->stop();
    const struct {
      const char *name, *text;
      int iType; // button of the Sequence Info dialog
      bool bCodonMenus;
    } opens[] = {
        {"cds.fas", ">c1\nATGAAATTTGGG\n>c2\nATGAAGTTCGGA\n", 2, true},
        {"rrna.fas", ">r1\nACGTACGTACGT\n>r2\nACGAACGTACGA\n", 0, false},
        {"cds2.fas", ">c1\nATGAAATTTGGG\n>c2\nATGAAGTTCGGA\n", 2, true},
        {"prot.fas", ">p1\nMKTLEFQW\n>p2\nMKTLEYQW\n", 1, false},
        {"cds3.fas", ">c1\nATGAAATTTGGG\n>c2\nATGAAGTTCGGA\n", 2, true},
    };
    Ui::ScopedScriptedUi ui;
    frmStart w("");
    w.Form_Load(700);
    for (const auto &o : opens) {
      const QString path = tmp_.filePath(o.name);
      QFile f(path);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write(o.text);
      f.close();
      ui->QueueFile(path.toStdString());
      const int iType = o.iType;
      QtTestSupport::WhenShown<frmGetSeqType>([iType](frmGetSeqType &d) {
        d.Option1[static_cast<std::size_t>(iType)]->click();
        d.cmdDone->click();
      });
      w.MenuItem("FileOpen")->trigger();
      QCOMPARE(mORVAK::sCurFile, path.toStdString());
      for (const char *m : {"SeqAA", "SeqCodPos1", "SeqCodPos2", "SeqCodPos3", "SeqCodPos12", "SeqCodView1"})
        QVERIFY2(w.MenuEnabled(m) == o.bCodonMenus, (std::string(o.name) + " " + m).c_str());
      QVERIFY(!w.MenuEnabled("SeqCod"));
    }
    SeqUtilDepend::ClearSeqBuffer(tSeq, tSeqSaved1, tSeqSaved2, tSeqSaved3);
    autoAccept_->start(20);
  }

private:
  QTemporaryDir tmp_;
  QTimer *autoAccept_ = nullptr;
};

QTEST_MAIN(frmStartTest)
#include "frmStart_test.moc"
