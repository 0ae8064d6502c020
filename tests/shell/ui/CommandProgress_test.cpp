// The main window's progress window: a menu command at work for a moment
// shows its progress in a small window whose Cancel (button, close box or
// Esc) the command hears; a command that ends by that Cancel leaves the
// report as it was; a quick command shows no window.
#include "QtTestSupport.h"
#include "platform/ScriptedUi.h"
#include "platform/qt/CommandProgress.h"
#include "shell/ui/DisplayPanel.h"
#include "shell/ui/frmStart.h"
#include "shell/ui/frmStartCommon.h"
#include "util/CancelProgress.h"

#include <QAction>
#include <QElapsedTimer>
#include <QProgressDialog>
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
