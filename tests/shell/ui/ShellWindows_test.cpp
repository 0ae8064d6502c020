// The small shell windows offscreen: options, about, acknowledgement,
// matrix grid, print preview, file viewer, file-list dialog and splitter.
#include "shell/ui/Splitter.h"

#include "QtTestSupport.h"
#include "shell/ui/frmAbout.h"
#include "shell/ui/frmAck.h"
#include "shell/ui/frmFileList.h"
#include "shell/ui/frmFileViewer.h"
#include "shell/ui/frmGrid.h"
#include "shell/ui/frmOptions.h"
#include "shell/ui/frmPrintPreview.h"

#include "platform/ScriptedUi.h"
#include "util/clsIni.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <functional>

namespace {

void WriteFile(const QString &path, const QByteArray &bytes) {
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

void Mouse(QWidget *w, QEvent::Type type, int x, int y) {
  QMouseEvent ev(type, QPointF(x, y), w->mapToGlobal(QPointF(x, y)),
                 type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                 type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(w, &ev);
}

} // namespace

class ShellWindowsTest : public QObject {
  Q_OBJECT
private slots:
  void optionsLoadRefuseAndStore() {
    QTemporaryDir settings, home;
    Ui::ScopedScriptedUi ui;
    clsIni ini(settings.path().toStdString(), home.path().toStdString());
    ini.SetMaxNumRecent(6);
    ini.SetDefaultOpenDir(home.path().toStdString());
    ini.SetDefaultOutSeqFmt(2);
    frmOption dlg(ini);
    dlg.show();
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Setup options"));
    QCOMPARE(dlg.txtMaxNumRecent->text(), QStringLiteral("6"));
    QCOMPARE(dlg.txtDefaultOpenDir->text(), home.path());
    QCOMPARE(dlg.cboOutSeq->currentIndex(), 2);
    QVERIFY(dlg.cboInSeq->count() > 20);
    dlg.txtMaxNumRecent->setText(QStringLiteral("0"));
    dlg.cmdDone->click();
    QVERIFY(dlg.isVisible());
    QCOMPARE(ui->messages.back().sPrompt,
             std::string("The maximum number of 'Recent files' must be a whole number from 1 to 255; \"0\" is not."));
    // Whatever is typed into a number box, Done says in words what it
    // takes and the dialog stays open, the box's text selected.
    const std::string sDigits(10000, '5');
    for (QLineEdit *box : {dlg.txtMaxNumRecent, dlg.txtMaxNumSeqToDisplay, dlg.txtMaxSeqLenToDisplay}) {
      for (const std::string &typed : {std::string(""), std::string("abc"), std::string("-1"), std::string("3.5"),
                                       std::string("99999999999"), std::string("1e308"), sDigits}) {
        dlg.txtMaxNumRecent->setText(QStringLiteral("6"));
        dlg.txtMaxNumSeqToDisplay->setText(QStringLiteral("500"));
        dlg.txtMaxSeqLenToDisplay->setText(QStringLiteral("3000"));
        box->setText(QString::fromStdString(typed));
        const std::size_t nSaid = ui->messages.size();
        dlg.cmdDone->click();
        QVERIFY(dlg.isVisible());
        QCOMPARE(ui->messages.size(), nSaid + 1);
        QVERIFY2(ui->messages.back().sPrompt.find(" must be a whole number from 1 to ") != std::string::npos,
                 ui->messages.back().sPrompt.c_str());
        QCOMPARE(box->selectedText(), box->text());
        QCOMPARE(int(ini.GetMaxNumRecent()), 6);
      }
    }
    dlg.txtMaxSeqLenToDisplay->setText(QStringLiteral("3000"));
    dlg.txtMaxNumRecent->setText(QStringLiteral("9"));
    dlg.cboInSeq->setCurrentIndex(6);
    dlg.cmdDone->click();
    QVERIFY(!dlg.isVisible());
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QCOMPARE(int(ini.GetMaxNumRecent()), 9);
    QCOMPARE(int(ini.GetDefaultInSeqFmt()), 6);
  }

  void aboutShowsVersionAndAsksWithoutNetwork() {
    Ui::ScopedScriptedUi ui;
    frmAbout dlg;
    QCOMPARE(dlg.windowTitle(), QStringLiteral("About ORVAK"));
    QVERIFY(dlg.lblVersion->text().startsWith(QStringLiteral("Version: ")));
    QVERIFY(!dlg.lblAbout->text().isEmpty());
    int opened = 0;
    dlg.networkPresent = [] { return false; };
    dlg.openLink = [&](const std::string &) { ++opened; };
    ui->QueueAnswer(Ui::vbNo);
    dlg.picIcon_Click();
    QCOMPARE(opened, 0);
    ui->QueueAnswer(Ui::vbYes);
    dlg.picIcon_Click();
    QCOMPARE(opened, 1);
  }

  void ackScrollPauseResumeRedisplay() {
    frmThank dlg;
    dlg.show();
    QVERIFY(dlg.Timer1->isActive());
    QCOMPARE(dlg.Timer1->interval(), 20);
    QVERIFY(dlg.cmdPause->isVisible());
    QVERIFY(!dlg.cmdResume->isVisible());
    dlg.Timer1->stop();
    for (int i = 0; i < 81; ++i)
      dlg.Timer1_Timer();
    QCOMPARE(dlg.Scroll().NextLine(), 81);
    dlg.Timer1->start();
    dlg.cmdPause->click();
    QVERIFY(!dlg.Timer1->isActive());
    QVERIFY(dlg.cmdResume->isVisible());
    dlg.Slider1->setValue(80);
    QCOMPARE(dlg.Timer1->interval(), 2);
    dlg.cmdRedisplay->click();
    QVERIFY(dlg.Timer1->isActive());
    QVERIFY(dlg.cmdPause->isVisible());
    QVERIFY(!dlg.cmdResume->isVisible());
    QVERIFY(dlg.Scroll().NextLine() < 81);
    QCOMPARE(dlg.Slider1->value(), 80);
    QCOMPARE(dlg.Timer1->interval(), 2);
    dlg.cmdQuit->click();
    QCOMPARE(dlg.Scroll().NextLine(), 0);
  }

  void gridHeadersAndCaption() {
    QtTestSupport::WhenShown<frmDataTool>([](frmDataTool &d) {
      QCOMPARE(d.MSFlexGrid1->rowCount(), 3);
      QCOMPARE(d.MSFlexGrid1->columnCount(), 3);
      QVERIFY(d.MSFlexGrid1->item(0, 0) == nullptr);
      QCOMPARE(d.MSFlexGrid1->item(0, 1)->text(), QStringLiteral("Codon"));
      QCOMPARE(d.MSFlexGrid1->item(2, 0)->text(), QStringLiteral("Gly"));
      QCOMPARE(d.MSFlexGrid1->item(2, 2)->text(), QStringLiteral("0.5"));
      QCOMPARE(d.MSFlexGrid1->item(1, 1)->textAlignment(), int(Qt::AlignCenter));
      QCOMPARE(d.windowTitle(), QStringLiteral("Ref. codon freq. for E. coli"));
      d.cmdClose->click();
    });
    frmDataTool::MatrixWithRowColHeader({{"GCU", "0.25"}, {"GGU", "0.5"}}, 2, 2, {"Ala", "Gly"}, {"Codon", "Freq"},
                                        "Ref. codon freq. for E. coli", false, 4);
  }

  void previewZoomsAndScrolls() {
    int w = 0, h = 0;
    frmDocPreview::ZoomSizeTwips(1, w, h);
    QCOMPARE(w, 13408);
    QCOMPARE(h, 17352);
    frmDocPreview::ZoomSizeTwips(3, w, h);
    QCOMPARE(w, 6704);

    QTextEdit panel;
    panel.setPlainText(QStringLiteral("ATGCATGC first line\nsecond line of the display panel"));
    QPointer<frmDocPreview> pv = frmDocPreview::ShowPreview(&panel);
    QVERIFY(frmDocPreview::rtf == nullptr);
    QCOMPARE(int(pv->ZoomChoice()), 2);
    QCOMPARE(pv->cboScale->currentText(), QStringLiteral("100"));
    QVERIFY(pv->Pic[1]->isVisible() && !pv->Pic[0]->isVisible() && !pv->picX->isVisible());
    QCOMPARE(pv->HScroll1->maximum(), 500);
    QCOMPARE(pv->VScroll1->value(), 0);
    const QImage whole = pv->PageImage();
    bool bInk = false;
    for (int y = 0; y < 120 && !bInk; ++y)
      for (int x = 0; x < whole.width() && !bInk; ++x)
        bInk = whole.pixel(x, y) != qRgb(255, 255, 255);
    QVERIFY(bInk);
    QCOMPARE(frmDocPreview::ShowPreview(&panel), pv.data()); // the same window comes forward

    pv->cboScale->setCurrentText(QStringLiteral("200"));
    QVERIFY(pv->Pic[0]->isVisible());
    pv->VScroll1->setValue(500);
    QCOMPARE(pv->Pic[0]->y(), -500);
    pv->cboScale->setCurrentText(QStringLiteral("50"));
    QVERIFY(pv->Pic[2]->isVisible() && !pv->Pic[0]->isVisible());
    QCOMPARE(pv->VScroll1->value(), 0);
    pv->cboScale->setCurrentText(QStringLiteral("200"));
    QCOMPARE(pv->Pic[0]->pos(), QPoint(0, 0));
    pv->close();
    QTRY_VERIFY(pv.isNull());

    // With a selection only the selection is printed.
    QTextCursor c = panel.textCursor();
    c.setPosition(0);
    c.setPosition(4, QTextCursor::KeepAnchor);
    panel.setTextCursor(c);
    pv = frmDocPreview::ShowPreview(&panel);
    QVERIFY(pv->PageImage() != whole);
    pv->close();
  }

  void viewerChoosesTextOrPicture() {
    QTemporaryDir dir;
    Ui::ScopedScriptedUi ui;
    WriteFile(dir.filePath(QStringLiteral("X.gbk")), "LOCUS X\r\n");
    WriteFile(dir.filePath(QStringLiteral("X.tif")), "plain words");
    WriteFile(dir.filePath(QStringLiteral("skip.doc")), "no");
    QImage img(8, 8, QImage::Format_RGB32);
    img.fill(Qt::red);
    QVERIFY(img.save(dir.filePath(QStringLiteral("a.bmp"))));
    frmViewer v;
    v.show();
    QCOMPARE(v.windowTitle(), QStringLiteral("File Viewer"));
    v.SetFolder(dir.path());
    QCOMPARE(v.File1->count(), 3);
    v.File1_Click(QStringLiteral("X.gbk"));
    QVERIFY(v.RichTextBox1->isVisible());
    QVERIFY(v.RichTextBox1->toPlainText().startsWith(QStringLiteral("LOCUS X")));
    v.File1_Click(QStringLiteral("a.bmp"));
    QVERIFY(!v.RichTextBox1->isVisible());
    QCOMPARE(v.Picture1->pixmap().size(), QSize(8, 8));
    ui->QueueInput("1");
    v.File1_Click(QStringLiteral("X.tif"));
    QVERIFY(v.RichTextBox1->isVisible());
    QCOMPARE(v.RichTextBox1->toPlainText(), QStringLiteral("plain words"));
    ui->QueueInput("2"); // not a picture the loader takes: the error dialog
    v.File1_Click(QStringLiteral("X.tif"));
    QVERIFY(ui->messages.back().iFlags & Ui::vbAbortRetryIgnore);
    v.resize(10, 10);
    QVERIFY(v.width() >= v.minimumWidth() && v.minimumWidth() > 100);
  }

  void fileListReturnsSelectedNamesInListOrder() {
    QTemporaryDir dir;
    for (const char *n : {"b.fas", "a.fas", "c.txt", "d.doc"})
      WriteFile(dir.filePath(QString::fromLatin1(n)), "x");
    QtTestSupport::WhenShown<frmFileArray>([](frmFileArray &d) {
      QCOMPARE(d.Pattern(), QStringLiteral("*.fas;*.txt"));
      QCOMPARE(d.File1->count(), 3);
      d.File1->item(2)->setSelected(true);
      d.File1->item(0)->setSelected(true);
      d.cmdDone->click();
    });
    std::vector<std::string> names{"old"};
    std::int32_t n = -1;
    QVERIFY(frmFileArray::GetFileArray(dir.path().toStdString(), names, "fas,txt", n));
    QCOMPARE(n, 2);
    QCOMPARE(names, (std::vector<std::string>{"a.fas", "c.txt"}));

    QtTestSupport::WhenShown<frmFileArray>([](frmFileArray &d) {
      d.txtFilter->setText(QStringLiteral("*.doc"));
      QTest::keyClick(d.txtFilter, Qt::Key_Return);
      QCOMPARE(d.File1->count(), 1);
      d.close();
    });
    QVERIFY(!frmFileArray::GetFileArray(dir.path().toStdString(), names, "fas", n));
    QCOMPARE(n, 2);
  }

  void twoPaneSplitterDragsTheGap() {
    QWidget form;
    form.resize(1000, 600);
    auto *left = new QWidget(&form);
    auto *right = new QWidget(&form);
    auto *status = new QWidget(&form);
    status->setGeometry(0, 580, 1000, 20);
    TwoPaneLeftRight split;
    QVERIFY(split.InitializeObj2(left, right, &form, status, 0.2f));
    form.show();
    const int gap = right->x() - left->width();
    QVERIFY(gap > 0);
    QCOMPARE(left->height(), 580);
    QCOMPARE(left->width(), qRound((1000 - gap) * 0.2));
    const int x = left->width() + gap / 2 + 1;
    Mouse(&form, QEvent::MouseButtonPress, x, 100);
    Mouse(&form, QEvent::MouseMove, 500, 100);
    Mouse(&form, QEvent::MouseButtonRelease, 500, 100);
    QCOMPARE(split.PercentLeft(), 0.5f);
    QCOMPARE(right->x() + right->width(), 1000);
    form.resize(800, 400);
    QCOMPARE(left->height(), 380);
    QCOMPARE(split.PercentLeft(), 0.5f);
  }
};

QTEST_MAIN(ShellWindowsTest)
#include "ShellWindows_test.moc"
