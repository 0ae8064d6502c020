#include "shell/ui/DisplayPanel.h"

#include "platform/Progress.h"
#include "platform/ScriptedUi.h"
#include "util/RtfReader.h"
#include "shell/SimpTool.h"
#include "shell/rtfUtil.h"
#include "platform/qt/PasteGuard.h"
#include "shell/ui/SimpToolUi.h"
#include "shell/ui/frmStart.h"
#include "util/mORVAK.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>

namespace {
constexpr std::int32_t kBlue = 0xFF0000;

// An empty clipboard as the X11 desktop hands it (at a fresh start, after
// a copy of nothing): data in no form at all. (The offscreen platform's
// empty clipboard holds no data object, which the text boxes pass over.)
void EmptyClipboard() {
  if (!QApplication::clipboard()->mimeData() || !QApplication::clipboard()->mimeData()->formats().isEmpty())
    QApplication::clipboard()->setMimeData(new QMimeData);
}

const char *kWelcome =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\froman\\fprq2\\fcharset0 Times New Roman;}"
    "{\\f1\\froman\\fprq2\\fcharset2 Symbol;}}\r\n"
    "{\\colortbl ;\\red255\\green51\\blue0;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}\r\n"
    "\\viewkind4\\uc1\\pard\\cf1\\f0\\fs28 ORVAK\\cf0  is a workbench.\r\n"
    "\\par \\pard\\fi-357\\li714\\f1\\fs24\\'a8\\tab\\cf3\\f0\\b SampleCOI.fas\\cf0 : aligned sequences\r\n"
    "\\par \\pard\\tx357\\f1\\'de\\tab\\f0 Get it at: \\cf3 https://x.y/\\cf0\\b0 \r\n"
    "\\par }";
} // namespace

class DisplayPanelTest : public QObject {
  Q_OBJECT
private slots:
  void plainTextKeepsLineBreaksAndFont() {
    DisplayPanel panel;
    panel.SetText("line one\r\nline two\r\n", 12);
    QCOMPARE(panel.PlainText(), std::string("line one\nline two\n"));
    QCOMPARE(panel.Text(), std::string("line one\r\nline two\r\n"));
    QVERIFY(panel.document()->defaultFont().fixedPitch());
    QCOMPARE(panel.document()->defaultFont().pointSizeF(), 12.0);
    QVERIFY(!panel.isReadOnly());
    // The RTF of plain text reads back as the same text.
    QCOMPARE(RtfReader::Parse(panel.TextRTF()).PlainText(), panel.PlainText());
  }

  void rtfIsLaidOutWithColoursFontsAndIndents() {
    DisplayPanel panel;
    panel.SetRtf(kWelcome);
    QCOMPARE(panel.TextRTF(), std::string(kWelcome));
    const std::string plain = panel.PlainText();
    QCOMPARE(QString::fromStdString(plain),
             QString::fromUtf8("ORVAK is a workbench.\n\u2666\tSampleCOI.fas: aligned sequences\n"
                               "\u21D2\tGet it at: https://x.y/\n"));
    QCOMPARE(panel.CharColor(0), 0x0033FF);
    QCOMPARE(panel.CharColor(6), 0);
    const auto pos = static_cast<std::int64_t>(plain.find("SampleCOI"));
    QCOMPARE(panel.CharColor(pos), kBlue);
    const QTextBlock b1 = panel.document()->findBlockByNumber(1);
    QCOMPARE(b1.blockFormat().leftMargin(), 714 / 15.0);
    QCOMPARE(b1.blockFormat().textIndent(), -357 / 15.0);
    // Byte positions after a multi-byte bullet map to the right characters.
    panel.SetSelection(pos, 9);
    QCOMPARE(panel.SelText(), std::string("SampleCOI"));
    QCOMPARE(panel.textCursor().selectedText(), QStringLiteral("SampleCOI"));
  }

  void clickOnBlueRunReportsItsText() {
    DisplayPanel panel;
    panel.resize(600, 300);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    panel.SetRtf(kWelcome);
    QSignalSpy spy(&panel, &DisplayPanel::ColorRunClicked);
    const int iChar = QString::fromUtf8(panel.PlainText()).indexOf(QStringLiteral("COI"));
    QTextCursor c(panel.document());
    c.setPosition(iChar);
    const QPoint pt = panel.cursorRect(c).center();
    QTest::mouseClick(panel.viewport(), Qt::LeftButton, {}, pt);
    QTRY_COMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("SampleCOI.fas"));
    QCOMPARE(panel.SelText(), std::string("SampleCOI.fas"));
    // A click on black text emits nothing.
    c.setPosition(3);
    QTest::mouseClick(panel.viewport(), Qt::LeftButton, {}, panel.cursorRect(c).center());
    QCOMPARE(spy.count(), 1);
  }

  void findAllMarksAndChangesTheRtf() {
    Ui::ScopedScriptedUi ui;
    DisplayPanel panel;
    NullProgress pb;
    panel.SetRtf(rtfUtil::AlignToRTF({"ACGAC", "ACGAC"}, {"a", "b"}, true, 5, 2, 1, pb, "", false, ""));
    ui->QueueInput("AC");
    SimpTool::MenuFindAll(panel);
    QCOMPARE(ui->messages.back().sPrompt, std::string("4 occurrences of AC found."));
    const std::string plain = panel.PlainText();
    const auto p = static_cast<std::int64_t>(plain.rfind("AC"));
    QCOMPARE(panel.SelStart(), p);
    QCOMPARE(panel.CharColor(p), 255);
    QCOMPARE(panel.CharColor(p + 1), 255);
    QCOMPARE(panel.CharColor(p - 1), 0xFF00FF); // the G before it keeps its magenta
    QVERIFY(panel.TextRTF().find("\\b") != std::string::npos); // the RTF now carries the marks
  }

  void findToolsAndFindMember() {
    Ui::ScopedScriptedUi ui;
    DisplayPanel panel;
    panel.SetText("xxGTAAGAGx gtcag GTCAG");
    SimpTool::FindWildText(panel, "GT???AG", 0);
    QCOMPARE(panel.SelStart(), 2);
    QCOMPARE(panel.SelLength(), 7);
    QVERIFY(panel.Tag().find('\0') != std::string::npos);
    SimpTool::FindText(panel, "GTCAG");
    QCOMPARE(panel.SelStart(), 17);
    QCOMPARE(panel.Find("gtcag", 0, -1, DisplayPanel::rtfMatchCase), 11);
    QCOMPARE(panel.Find("GTCAG", 12), 17);                // case ignored by default
    QCOMPARE(panel.Find("GTCA", 0, -1, DisplayPanel::rtfWholeWord), -1);
    QCOMPARE(panel.Find("zz"), -1);
    QCOMPARE(panel.SelStart(), 17);
  }

  // Paste with nothing on the clipboard killed the program at once (Qt's
  // text boxes read the first form of what they paste without asking
  // whether there is one). Every road to an empty clipboard in the main
  // window on a file: a fresh start, Edit | Copy of nothing, Copy to Excel
  // of nothing, Paste text only; then Edit | Paste or the paste keys. The
  // panel stays as it was and no error is shown.
  void pasteOfNothingLeavesThePanelAsItWas() {
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    mORVAK::ReleaseIni();
    const QString path = tmp.filePath("three.fas");
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(">alpha_seq\nACGTACGTACGT\n>beta_seq\nACGTACGTACGA\n>gamma_seq\nACGAACGTACGA\n");
    f.close();
    // The sequence type asked on loading is taken as it stands.
    QTimer autoAccept;
    connect(&autoAccept, &QTimer::timeout, [] {
      if (auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
        d->accept();
    });
    autoAccept.start(20);
    Ui::ScopedScriptedUi ui;
    {
      frmStart w(path.toStdString());
      w.show();
      w.Form_Load(700);
      QTRY_VERIFY(w.DisplayText().find("gamma_seq") != std::string::npos);
      autoAccept.stop();
      DisplayPanel *panel = w.RichTextBox1();
      panel->setFocus();
      const std::string before = panel->PlainText();
      // How the clipboard came to hold nothing, and how it was pasted.
      const char *const emptied[] = {"", "EditCopy", "EditPasteTxt", "EditCopy2Excel"};
      const struct {
        const char *what;
        QKeySequence keys;
      } pastes[] = {{"Edit | Paste", {}},
                    {"Ctrl+V", QKeySequence(Qt::CTRL | Qt::Key_V)},
                    {"Shift+Insert", QKeySequence(Qt::SHIFT | Qt::Key_Insert)}};
      for (const char *sEmptied : emptied)
        for (const auto &paste : pastes) {
          EmptyClipboard();
          panel->SetSelection(0, 0);
          if (*sEmptied)
            w.MenuItem(sEmptied)->trigger();
          EmptyClipboard();
          if (paste.keys.isEmpty())
            w.MenuItem("EditPaste")->trigger();
          else
            QTest::keySequence(panel, paste.keys);
          QVERIFY2(panel->PlainText() == before, qPrintable(QString("%1, then %2").arg(sEmptied, paste.what)));
        }
      // Only Copy to Excel speaks: of its own empty selection.
      for (const auto &m : ui->messages)
        QCOMPARE(m.sPrompt, std::string("You first highlight a table to copy."));
    }
    mORVAK::ReleaseIni();
  }

  // A paste of 20 MB of text kept the window busy for more than ten
  // minutes (laying the text out), with no way to stop it. A paste larger
  // than the panel takes is refused in words that give its size and the
  // limit, by every road (Edit | Paste, Paste text only, the paste keys,
  // rich text), and leaves the panel as it was, still usable; one at the
  // limit goes in whole.
  void largePastesAreRefusedInWordsAndLeaveThePanelAsItWas() {
    mORVAK::ReleaseIni();
    Ui::ScopedScriptedUi ui;
    frmStart w("");
    w.show();
    w.Form_Load(700);
    DisplayPanel *panel = w.RichTextBox1();
    panel->SetText("kept as it was\r\n");
    panel->setFocus();
    const std::string before = panel->PlainText();
    // Lines of 79 letters and a line break, as a sequence file holds them.
    const auto lines = [](qsizetype nChars) {
      QString s(nChars, 'A');
      for (qsizetype i = 79; i < nChars; i += 80)
        s[i] = '\n';
      return s;
    };
    const qsizetype nOver = DisplayPanel::kMaxPasteChars + 1, nLarge = 20 * 1000 * 1000;
    const QString sRtfHead = QStringLiteral("{\\rtf1\\ansi ");
    const struct {
      const char *road;
      qsizetype nChars;
      bool bRtf;
    } cases[] = {{"EditPaste", nOver, false},     {"EditPasteTxt", nOver, false}, {"Ctrl+V", nOver, false},
                 {"Shift+Insert", nLarge, false}, {"EditPaste", nLarge, true}};
    for (const auto &c : cases) {
      const QString what = QString("%1 of %2 characters%3").arg(c.road).arg(c.nChars).arg(c.bRtf ? " of RTF" : "");
      auto *mime = new QMimeData;
      if (c.bRtf) {
        const QByteArray rtf = (sRtfHead + lines(c.nChars - sRtfHead.size() - 1) + "}").toLatin1();
        mime->setData(QStringLiteral("text/rtf"), rtf);
      } else {
        mime->setText(lines(c.nChars));
      }
      QApplication::clipboard()->setMimeData(mime);
      panel->SetSelection(0, 0);
      ui->messages.clear();
      if (c.road[0] == 'E')
        w.MenuItem(c.road)->trigger();
      else
        QTest::keySequence(panel, QKeySequence(QString::fromLatin1(c.road)));
      QVERIFY2(panel->PlainText() == before, qPrintable(what));
      QVERIFY2(ui->messages.size() == 1, qPrintable(what));
      QCOMPARE(ui->messages[0].sPrompt, DisplayPanel::PasteRefusal(c.nChars));
    }
    QCOMPARE(DisplayPanel::PasteRefusal(20000000),
             std::string("The clipboard holds 20,000,000 characters (20.0 million); the display panel takes at most "
                         "2,000,000 characters in one paste. Nothing was pasted.\n\nOpen large data as a file "
                         "instead (File | Open)."));
    // Still usable: a paste at the limit goes in whole, and typing too. It
    // goes into the welcome text, which wraps at the window's edge: a line
    // of 200,000 letters stays one line (wrapped, a line of two million
    // letters kept the window busy for many minutes).
    ui->messages.clear();
    QCOMPARE(panel->lineWrapMode(), QTextEdit::WidgetWidth);
    QString sAtLimit = lines(DisplayPanel::kMaxPasteChars);
    for (qsizetype i = 0; i < 200000; ++i)
      sAtLimit[i] = 'C';
    QApplication::clipboard()->setText(sAtLimit);
    panel->SetText("");
    w.MenuItem("EditPaste")->trigger();
    QVERIFY(ui->messages.empty());
    QCOMPARE(panel->toPlainText().size(), sAtLimit.size());
    QVERIFY(panel->toPlainText() == sAtLimit);
    const QTextBlock first = panel->document()->firstBlock();
    QCOMPARE(first.length(), sAtLimit.indexOf(QLatin1Char('\n')) + 1);
    QVERIFY(first.layout() && first.layout()->lineCount() == 1);
    QTest::keyClicks(panel, "xyz");
    QVERIFY(panel->toPlainText().endsWith("xyz"));
    mORVAK::ReleaseIni();
  }

  // The paste keys of every other text box of the program (the statistics
  // window's report, the dialogs' lists and fields) with nothing on the
  // clipboard do nothing, as in the display panel; with text there they
  // paste it.
  void pasteKeysOfNothingDoNothingInEveryTextBox() {
    PasteGuard::InstallForAllTextBoxes(); // as the program does at its start
    PasteGuard::InstallForAllTextBoxes(); // once is enough
    QTextEdit rich;
    QPlainTextEdit plain;
    QLineEdit line;
    rich.setPlainText("kept");
    plain.setPlainText("kept");
    line.setText("kept");
    const auto text = [&](QWidget *w) {
      if (auto *r = qobject_cast<QTextEdit *>(w))
        return r->toPlainText();
      if (auto *p = qobject_cast<QPlainTextEdit *>(w))
        return p->toPlainText();
      return static_cast<QLineEdit *>(w)->text();
    };
    for (QWidget *box : std::initializer_list<QWidget *>{&rich, &plain, &line}) {
      box->show();
      QVERIFY(QTest::qWaitForWindowExposed(box));
      for (const QKeySequence &keys : {QKeySequence(Qt::CTRL | Qt::Key_V), QKeySequence(Qt::SHIFT | Qt::Key_Insert)}) {
        EmptyClipboard();
        QVERIFY(!PasteGuard::ClipboardHolds());
        QTest::keySequence(box, keys);
        QApplication::clipboard()->clear();
        QVERIFY(!PasteGuard::ClipboardHolds());
        QTest::keySequence(box, keys);
        QCOMPARE(text(box), QStringLiteral("kept"));
      }
      QApplication::clipboard()->setText(QStringLiteral("new"));
      QVERIFY(PasteGuard::ClipboardHolds());
      QTest::keySequence(box, QKeySequence(Qt::CTRL | Qt::Key_V));
      QVERIFY2(text(box).contains(QStringLiteral("new")), qPrintable(text(box)));
      box->hide();
    }
    QVERIFY(!PasteGuard::Holds(nullptr));
    QMimeData none;
    QVERIFY(!PasteGuard::Holds(&none));
  }

  // Copy richtext put the RTF alone on the clipboard: the panel's Paste
  // pasted nothing, Paste text only and programs that take no RTF nothing
  // either. The selection now comes back with its colour and weight, and
  // its text goes along for the others.
  void copyRichtextPastesWithItsColours() {
    mORVAK::ReleaseIni();
    Ui::ScopedScriptedUi ui;
    {
      frmStart w("");
      DisplayPanel *panel = w.RichTextBox1();
      panel->SetRtf(kWelcome);
      const std::string plain = panel->PlainText();
      const auto pos = static_cast<std::int64_t>(plain.find("SampleCOI.fas"));
      panel->SetSelection(pos, 13);
      w.MenuItem("EditCopyRTX")->trigger();
      const QMimeData *md = QApplication::clipboard()->mimeData();
      QVERIFY(md->hasFormat(QStringLiteral("text/rtf")));
      QCOMPARE(md->text(), QStringLiteral("SampleCOI.fas"));
      // At the end of the text, in black type.
      panel->SetSelection(static_cast<std::int64_t>(plain.size()), 0);
      w.MenuItem("EditPaste")->trigger();
      QCOMPARE(panel->PlainText(), plain + "SampleCOI.fas");
      const auto at = static_cast<std::int64_t>(plain.size());
      QCOMPARE(panel->CharColor(at), kBlue);
      QCOMPARE(panel->CharColor(at + 12), kBlue);
      panel->SetSelection(at, 1);
      QCOMPARE(panel->textCursor().charFormat().fontWeight(), static_cast<int>(QFont::Bold));
      // Pasted in place of a selection, as typing would.
      panel->SetSelection(0, 5);
      w.MenuItem("EditPaste")->trigger();
      QVERIFY(panel->PlainText().starts_with("SampleCOI.fas is a workbench."));
      w.MenuItem("EditUndo")->trigger();
      QVERIFY(panel->PlainText().starts_with("ORVAK is a workbench."));
      panel->SetSelection(0, 0);
      w.MenuItem("EditPasteTxt")->trigger();
      QVERIFY(panel->PlainText().starts_with("SampleCOI.fasORVAK is"));
      QVERIFY(ui->messages.empty());
    }
    mORVAK::ReleaseIni();
  }

  void numberedListWidget() {
    QListWidget list;
    list.addItem(QStringLiteral("old"));
    SimpTool::FillNumberedList(list, {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l"}, 12);
    QCOMPARE(list.count(), 12);
    QCOMPARE(list.item(0)->text(), QStringLiteral("01. a"));
    QCOMPARE(list.item(11)->text(), QStringLiteral("12. l"));
  }
};

QTEST_MAIN(DisplayPanelTest)
#include "DisplayPanel_test.moc"
