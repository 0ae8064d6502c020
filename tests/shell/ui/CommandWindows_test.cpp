// The main window's commands offscreen: menu wiring, spreadsheet copy,
// printing to PDF, the information box, the "Align arrays" dialog and the
// file and text utilities window.
#include "platform/ScriptedUi.h"
#include "platform/qt/Twips.h"
#include "shell/ui/DisplayPanel.h"
#include "shell/ui/DisplayPrint.h"
#include "shell/ui/frmAlignArray.h"
#include "shell/ui/frmMyMsgBox.h"
#include "shell/ui/frmStart.h"
#include "shell/ui/frmTextUtil.h"
#include "stats/ui/Calculator.h"
#include "stats/ui/frmStats.h"
#include "util/mORVAK.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QtTest>

class CommandWindowsTest : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() {
    QVERIFY(tmp_.isValid());
    qputenv("XDG_CONFIG_HOME", tmp_.path().toUtf8());
    mORVAK::ReleaseIni();
  }
  void cleanupTestCase() { mORVAK::ReleaseIni(); }

  void commandsOfTheseMenusAreBuilt() {
    frmStart w("");
    w.Form_Load(700);
    for (const char *m : {"FileLoadTextFile", "FileSaveBuffer", "FilePrint", "FilePrintPreview", "EditUndo",
                          "EditCut", "EditCopy", "EditCopyRTX", "EditPaste", "EditPasteTxt", "EditSelectAll",
                          "EditCopy2Excel", "EditCopy2ExcelRightN", "EditChangeFont", "EditChangeColor",
                          "SeqViewPlain", "SeqViewBuffer", "SeqViewPretty", "SeqCodView1", "ToolAlignCol",
                          "ToolFileUtil", "Calc", "ToolStats", "HelpGeneral", "HelpAbout", "HelpAck"})
      QVERIFY2(w.IsBuilt(m), m);
    QVERIFY(w.MenuEnabled("FileLoadTextFile"));
    QCOMPARE(w.MenuItem("FileLoadTextFile")->shortcut(), QKeySequence(QStringLiteral("Ctrl+L")));
  }

  void calculatorAndStatisticsOpenOnceFromTheToolsMenu() {
    Ui::ScopedScriptedUi ui;
    frmStart w("");
    w.Form_Load(700);
    QVERIFY(w.MenuEnabled("Calc") && w.MenuEnabled("ToolStats"));
    w.MenuItem("Calc")->trigger();
    Calculator *calc = Calculator::Instance();
    QVERIFY(calc && calc->isVisible());
    w.MenuItem("Calc")->trigger();
    QCOMPARE(Calculator::Instance(), calc);
    calc->close();
    w.MenuItem("ToolStats")->trigger();
    frmStats *stats = frmStats::Instance();
    QVERIFY(stats && stats->isVisible());
    // its display is a display panel, so the main window's find flows work there
    QVERIFY(dynamic_cast<DisplayPanel *>(stats->RichTextBox1));
    stats->RichTextBox1->setPlainText("abcabc");
    ui->QueueInput(std::string("bc"));
    stats->EditFindAll->trigger();
    QCOMPARE(QString::fromStdString(ui->messages.back().sPrompt), QStringLiteral("2 occurrences of bc found."));
    stats->close();
    QTRY_VERIFY(!Calculator::Instance() && !frmStats::Instance());
  }

  void copyToExcelPutsATabTableOnTheClipboard() {
    Ui::ScopedScriptedUi ui;
    frmStart w("");
    w.Form_Load(700);
    w.SetDisplayText("Name   Len  GC\r\nseq1   300  0.5", 10.0);
    w.RichTextBox1()->selectAll();
    w.RichTextBox1()->setFocus();
    w.MenuItem("EditCopy2Excel")->trigger();
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("Name\tLen\tGC\nseq1\t300\t0.5"));

    // With nothing selected the clipboard is emptied and the user told.
    w.RichTextBox1()->setTextCursor(QTextCursor(w.RichTextBox1()->document()));
    w.MenuItem("EditCopy2Excel")->trigger();
    QVERIFY(QApplication::clipboard()->text().isEmpty());
    QCOMPARE(QString::fromStdString(ui->messages.back().sPrompt), QStringLiteral("You first highlight a table to copy."));
  }

  void alignColumnsReplacesThePanelText() {
    Ui::ScopedScriptedUi ui;
    frmStart w("");
    w.Form_Load(700);
    w.SetDisplayText("AlignColumn 1 1\r\ng1 5\r\ng2 6\r\nAlignColumn\r\ng2 x\r\n", 10.0);
    w.MenuItem("ToolAlignCol")->trigger();
    QCOMPARE(QString::fromStdString(w.DisplayText()).trimmed(), QStringLiteral("g2\t6\tg2\tx"));
  }

  void printingToPdfProducesThePages() {
    DisplayPanel panel;
    std::string sText;
    for (int i = 0; i < 300; ++i) sText += "Line " + std::to_string(i) + "\r\n";
    panel.SetText(sText);
    const QString pdf = tmp_.filePath(QStringLiteral("all.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    const int iAll = DisplayPrint::PrintPanel(&panel, printer, false);
    QVERIFY(iAll >= 2);
    QFile f(pdf);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    QVERIFY(bytes.startsWith("%PDF"));
    QCOMPARE(static_cast<int>(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") +
                              bytes.count("/Type /Page ") + bytes.count("/Type /Page>")),
             iAll);

    // Only the selection: one short page.
    panel.SetSelection(0, 6);
    QPrinter sel(QPrinter::HighResolution);
    sel.setOutputFormat(QPrinter::PdfFormat);
    sel.setOutputFileName(tmp_.filePath(QStringLiteral("sel.pdf")));
    QCOMPARE(DisplayPrint::PrintPanel(&panel, sel, true), 1);
  }

  void infoBoxIsAsWideAsItsLongestLine() {
    frmMyMsgBox box("Help", "col1  col2\r\n----  ----", 70);
    QCOMPARE(box.windowTitle(), QStringLiteral("Help"));
    QVERIFY(box.LineWidth() > 0);
    QCOMPARE(box.width(), Twips::Px(120) + box.LineWidth() + Twips::Px(200));
    QCOMPARE(box.cmdOK()->geometry().right() + 1, Twips::Px(120) + box.LineWidth());
    QVERIFY(box.lblInfo()->text().contains(QStringLiteral("col1  col2\n")));
  }

  void alignArrayRunReadsTheColumnBoxes() {
    frmAlignArray w;
    w.txtFile1->setText(QStringLiteral("  a.txt "));
    {
      // Taken exactly or refused in words naming the range: "2.5" was
      // column 2, "3abc" column 3, "abc" column 0.
      Ui::ScopedScriptedUi ui;
      for (const char *bad : {"2.5", "3abc", "abc", "0", "99999999999"}) {
        w.txtID1->setText(QString::fromLatin1(bad));
        w.txtID2->setText(QStringLiteral("3"));
        w.cmdRun->click();
        QVERIFY(!w.Done());
        QCOMPARE(ui->messages.back().sPrompt,
                 "The ID1 column must be a whole number from 1 to 2147483647; \"" + std::string(bad) + "\" is not.");
        w.txtID1->setText(QStringLiteral("2"));
        w.txtID2->setText(QString::fromLatin1(bad));
        w.cmdRun->click();
        QVERIFY(!w.Done());
        QCOMPARE(ui->messages.back().sPrompt,
                 "The ID2 column must be a whole number from 1 to 2147483647; \"" + std::string(bad) + "\" is not.");
      }
    }
    w.txtID1->setText(QStringLiteral("2"));
    w.txtID2->setText(QStringLiteral("3"));
    w.cmdRun->click();
    QVERIFY(w.Done());
    std::string s1, s2;
    std::int32_t c1 = -1, c2 = -1;
    w.Results(s1, s2, c1, c2);
    QCOMPARE(QString::fromStdString(s1), QStringLiteral("a.txt"));
    QCOMPARE(c1, 2);
    QCOMPARE(c2, 3);

    // A cancelled browse empties the box.
    Ui::ScopedScriptedUi ui;
    w.cmdBrowseFile1->click();
    QVERIFY(w.txtFile1->text().isEmpty());
  }

  void textUtilityLayoutFollowsTheOperation() {
    frmTextUtil w;
    QCOMPARE(w.cboOperation->count(), 8);
    QVERIFY(!w.frCopyMove->isHidden());
    QVERIFY(w.chkSort->isHidden());
    w.cboOperation->setCurrentIndex(2);
    QVERIFY(w.frCopyMove->isHidden());
    QVERIFY(!w.chkSort->isHidden());
    QCOMPARE(w.lblFindReplace->text(), QStringLiteral("Paired Find/Replace strings"));
    w.cboOperation->setCurrentIndex(7);
    QCOMPARE(w.txtFileType->text(), QStringLiteral("dnd,nhm,txt,tre,tree"));
    QVERIFY(w.lblInfo->text().startsWith(QStringLiteral("Extract OTU names")));

    // A failed check keeps the window open.
    Ui::ScopedScriptedUi ui;
    w.cboOperation->setCurrentIndex(0);
    w.cmdOK->click();
    QCOMPARE(w.result(), 0);
    QCOMPARE(QString::fromStdString(ui->messages.back().sPrompt), QStringLiteral("You need to input a search string."));
  }

private:
  QTemporaryDir tmp_;
};

QTEST_MAIN(CommandWindowsTest)
#include "CommandWindows_test.moc"
