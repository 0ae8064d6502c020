// The main window's progress window: a menu command at work for a moment
// shows its progress in a small window whose Cancel (button, close box or
// Esc) the command hears; a command that ends by that Cancel leaves the
// report as it was; a quick command shows no window.
#include "AlignedBuffer.h"
#include "QtTestSupport.h"
#include "alignment/ui/AlignProgress.h"
#include "platform/GraphPort.h"
#include "platform/ScriptedUi.h"
#include "platform/qt/CommandProgress.h"
#include "shell/ui/DisplayPanel.h"
#include "shell/ui/frmStart.h"
#include "shell/ui/frmStartCommon.h"
#include "util/CancelProgress.h"

#include <QAction>
#include <QElapsedTimer>
#include <QProgressDialog>
#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <string>

namespace {

// Restores the window's delay however a test ends.
struct Delay {
  explicit Delay(int ms) : old(CommandProgress::WindowDelay()) { CommandProgress::SetWindowDelay(ms); }
  ~Delay() { CommandProgress::SetWindowDelay(old); }
  int old;
};

} // namespace

class CommandProgressTest : public QObject {
  Q_OBJECT

private slots:
  void cancelInTheWindowStopsTheCommandAndKeepsTheReport() {
    Ui::ScopedScriptedUi ui;
    Delay delay(0);
    const std::string kRtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Courier New;}}\\f0\\fs20 Report {\\b bold} line\\par}";
    struct Way {
      const char *sWhat;
      std::function<void(QProgressDialog &)> press;
    };
    const Way ways[] = {
        {"Cancel button",
         [](QProgressDialog &d) {
           for (QPushButton *b : d.findChildren<QPushButton *>())
             if (b->text() == "Cancel") b->click();
         }},
        {"close box", [](QProgressDialog &d) { d.close(); }},
        {"Esc", [](QProgressDialog &d) { QTest::keyClick(&d, Qt::Key_Escape); }},
    };
    for (const Way &way : ways) {
      for (const bool bRtf : {false, true}) {
        const QString where = QString("%1, %2 report").arg(way.sWhat, bRtf ? "rich" : "plain");
        frmStart w("");
        if (bRtf)
          w.SetDisplayRtf(kRtf);
        else
          w.SetDisplayText("KEEP\r\nline 2", 12.0);
        const std::string sBefore = w.DisplayText();
        const std::string sRtfBefore = w.RichTextBox1()->TextRTF();
        bool bShown = false, bFinished = false, bTimedOut = false;
        QTimer press;
        press.setInterval(5);
        QObject::connect(&press, &QTimer::timeout, [&] {
          QProgressDialog *d = w.CommandBar().Window();
          if (!d || !d->isVisible() || bShown) return;
          bShown = true;
          way.press(*d);
        });
        press.start();
        std::function<void()> body = [&] {
            w.SetDisplayText("half of a result");
            CancelOnValue p(w.ProgressBar());
            p.SetRange(0, 100);
            QElapsedTimer t;
            t.start();
            for (int i = 0; i < 2'000'000'000; ++i) {
              p.SetValue(1 + i % 98);
              if (t.elapsed() > 60000) {
                bTimedOut = true;
                return;
              }
            }
            bFinished = true;
        };
        w.On("FileTest", [&] { frmStartCommon::RunCommand(body); });
        w.MenuItem("FileTest")->trigger();
        QVERIFY2(bShown, qPrintable(where));
        QVERIFY2(!bTimedOut && !bFinished, qPrintable(where));
        QVERIFY2(w.CommandBar().CancelAsked(), qPrintable(where));
        QVERIFY2(!w.CommandBar().Window()->isVisible(), qPrintable(where));
        QCOMPARE(w.DisplayText(), sBefore);
        if (bRtf) QCOMPARE(w.RichTextBox1()->TextRTF(), sRtfBefore);
        QCOMPARE(w.RichTextBox1()->document()->defaultFont().pointSizeF(), bRtf ? 10.0 : 12.0);
        QVERIFY2(ui->messages.empty(), qPrintable(where));
        press.stop();

        // The next command starts afresh: nothing cancels it, and its
        // report stands.
        bool bHeard = true;
        body = [&] {
          w.SetDisplayText("next");
          bHeard = w.ProgressBar().Cancelled();
        };
        w.MenuItem("FileTest")->trigger();
        QVERIFY(!bHeard);
        QCOMPARE(w.DisplayText(), std::string("next"));
      }
    }
  }

  // A Cancel (or Esc) in the main window's progress window reaches a sink
  // with a window of its own that the command makes afterwards (Motif PCA
  // and MCA, alignments, network waits, jobs over data sets): the sink says
  // Cancelled at once, so the run ends there. While such a window is up,
  // the main window's stays hidden: one window with Cancel at a time. The
  // next command is not cancelled.
  void cancelInTheFirstWindowReachesTheCommandsOwnWindow() {
    Ui::ScopedScriptedUi ui;
    Delay delay(0);
    frmStart w("");
    bool bShownFirst = false, bHeard = false, bHiddenUnderOwn = false, bStillHidden = false;
    bool bCancelInOwnAlone = true;
    std::function<void()> body = [&] {
      Progress &p = w.ProgressBar();
      p.SetRange(0, 100);
      p.SetValue(50);
      QProgressDialog *d = w.CommandBar().Window();
      bShownFirst = d && d->isVisible();
      if (d) QTest::keyClick(d, Qt::Key_Escape);
      AlignProgress own("Computing ......", &p, "Own steps");
      own.SetRange(0, 1000);
      own.SetValue(10);
      bHeard = own.Cancelled();
    };
    w.On("FileTest", [&] { frmStartCommon::RunCommand(body); });
    w.MenuItem("FileTest")->trigger();
    QVERIFY(bShownFirst);
    QVERIFY(bHeard);

    // Without a Cancel: the own window hides the main one, which stays
    // hidden while the own one is up, and nothing is cancelled.
    body = [&] {
      Progress &p = w.ProgressBar();
      p.SetRange(0, 100);
      p.SetValue(50);
      {
        AlignProgress own("Computing ......", &p, "Own steps");
        bHiddenUnderOwn = !w.CommandBar().Window()->isVisible();
        own.SetRange(0, 1000);
        own.SetValue(500);
        p.SetValue(60);
        bStillHidden = !w.CommandBar().Window()->isVisible();
        bCancelInOwnAlone = own.Cancelled();
      }
    };
    w.MenuItem("FileTest")->trigger();
    QVERIFY(bHiddenUnderOwn);
    QVERIFY(bStillHidden);
    QVERIFY(!bCancelInOwnAlone);
    QVERIFY(!CommandProgress::CommandCancelled());
    QVERIFY(ui->messages.empty());
  }

  // Motif PCA and MCA from the menu: Esc in the first progress window that
  // shows ends the run, whichever window it is: no graph is drawn and the
  // report stays (the main window's "Working, please wait." once showed
  // over the command's own window, and its Cancel only closed it: the run
  // went on and drew its graphs seconds later).
  void motifPcaAndMcaEndAtEscapeInTheFirstWindow() {
    Delay delay(0);
    GraphPort::ScopedRecordingPort graph;
    frmStart w("");
    std::uint32_t x = 12345;
    std::vector<std::string> seqs(60, std::string(400, 'A'));
    for (std::string &s : seqs)
      for (char &c : s) {
        x = x * 1664525u + 1013904223u;
        c = "ACGU"[(x >> 16) % 4];
      }
    for (const char *sMenu : {"BioinfoMotifPCA", "BioinfoMotifMCA"}) {
      Ui::ScopedScriptedUi ui;
      ShellTest::LoadAligned(seqs, "NonProtein");
      w.EnableDataMenus();
      w.SetDisplayText("KEEP");
      ui->QueueInput(std::string("2"));
      QString sPressed;
      QTimer press;
      press.setInterval(2);
      QObject::connect(&press, &QTimer::timeout, [&] {
        if (!sPressed.isEmpty()) return;
        auto *d = qobject_cast<QProgressDialog *>(QApplication::activeModalWidget());
        if (!d || !d->isVisible()) return;
        sPressed = d->windowTitle() + ": " + d->labelText();
        QTest::keyClick(d, Qt::Key_Escape);
      });
      press.start();
      auto *act = w.findChild<QAction *>(sMenu);
      QVERIFY2(act && act->isEnabled(), sMenu);
      act->trigger();
      press.stop();
      QVERIFY2(!sPressed.isEmpty(), sMenu);
      QVERIFY2(graph->calls.empty(), qPrintable(QString(sMenu) + ", pressed in " + sPressed));
      QCOMPARE(w.DisplayText(), std::string("KEEP"));
      QVERIFY2(ui->messages.empty(), qPrintable(QString::fromStdString(ui->messages.empty() ? "" : ui->messages[0].sPrompt)));
    }
    tSeq = SeqData{};
  }

  // A command that fails for another reason or ends normally keeps what
  // it showed; a quick command shows no window.
  void quickCommandsShowNoWindow() {
    Ui::ScopedScriptedUi ui;
    Delay delay(60000);
    frmStart w("");
    w.SetDisplayText("before");
    w.On("FileTest", [&] {
      frmStartCommon::RunCommand([&] {
        w.SetDisplayText("after");
        Progress &p = w.ProgressBar();
        p.SetRange(0, 10);
        for (int i = 1; i <= 9; ++i) p.SetValue(i);
        QVERIFY(!p.Cancelled());
      });
    });
    w.MenuItem("FileTest")->trigger();
    QVERIFY(!w.CommandBar().Window());
    QCOMPARE(w.DisplayText(), std::string("after"));
  }

  // Outside a menu command the bar is only a bar.
  void outsideACommandNothingIsCancelled() {
    Delay delay(0);
    frmStart w("");
    Progress &p = w.ProgressBar();
    p.SetRange(0, 10);
    p.SetValue(5);
    QVERIFY(!p.Cancelled());
    QVERIFY(!w.CommandBar().Window());
  }
};

QTEST_MAIN(CommandProgressTest)
#include "CommandProgress_test.moc"
