#include "platform/qt/ModalShade.h"
#include "platform/qt/QtUi.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QMainWindow>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QTimer>

class QtUiTest : public QObject {
  Q_OBJECT
private slots:
  void filterTextBecomesQtNameFilters() {
    QCOMPARE(Ui::QtFilterFromSystemFilter("TXT Files (*.txt)|*.txt|"), QString("TXT Files (*.txt)"));
    QCOMPARE(Ui::QtFilterFromSystemFilter("FILES (*.fas;*.fasta)|*.fas;*.fasta|"),
             QString("FILES (*.fas *.fasta)"));
    QCOMPARE(Ui::QtFilterFromSystemFilter("Fasta|*.fas|All|*.*|"), QString("Fasta (*.fas);;All (*.*)"));
  }

  void longMessagesShowHeadAndTailWithTheWholeInTheDetails() {
    const auto lines = [](int n, const char *eol) {
      std::string s;
      for (int i = 1; i <= n; ++i) s += "line " + std::to_string(i) + (i < n ? eol : "");
      return s;
    };
    // Up to 30 lines are shown whole, with CR LF turned into LF.
    const Ui::BoxTexts whole = Ui::BoxTextsOf(lines(30, "\r\n"));
    QCOMPARE(whole.shown.count('\n'), 29);
    QVERIFY(!whole.shown.contains('\r'));
    QVERIFY(whole.details.isEmpty());
    // One more: the first 20, a line for the 5 hidden, the last 6.
    const Ui::BoxTexts cut = Ui::BoxTextsOf(lines(31, "\n"));
    const QStringList shown = cut.shown.split('\n');
    QCOMPARE(shown.size(), 27);
    QCOMPARE(shown[19], QString("line 20"));
    QCOMPARE(shown[20], QString("... (5 more lines: Show Details... lists the whole message)"));
    QCOMPARE(shown[21], QString("line 26"));
    QCOMPARE(shown[26], QString("line 31"));
    QCOMPARE(cut.details, QString::fromStdString(lines(31, "\n")));

    // A box of 3,000 lines fits the screen and keeps every line in its details.
    Ui::QtUi ui;
    bool bSeen = false;
    QTimer::singleShot(0, [&] {
      QTRY_VERIFY(qobject_cast<QMessageBox *>(QApplication::activeModalWidget()));
      auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
      QVERIFY(box->detailedText().endsWith("line 3000"));
      QVERIFY(box->text().endsWith("line 3000"));
      QVERIFY(box->sizeHint().height() <= box->screen()->availableGeometry().height());
      bSeen = true;
      box->button(QMessageBox::Ok)->click();
    });
    QCOMPARE(ui.MsgBox(lines(3000, "\r\n"), Ui::vbOKOnly, "Names"), Ui::vbOK);
    QVERIFY(bSeen);
  }

  void fileDialogsStartInTheDataFilesFolder() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString data = dir.filePath("mito.fas");
    QFile f(data);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(">a\nACGT\n");
    f.close();
    std::string current = data.toStdString();
    Ui::QtUi ui([&] { return current; });
    Ui::FileDialogRequest req;
    req.sInitDir = "/";
    QCOMPARE(ui.StartFolder(req), QFileInfo(data).absolutePath());
    // No data file (or one that is gone): where the caller asks.
    current.clear();
    QCOMPARE(ui.StartFolder(req), QString("/"));
    current = dir.filePath("gone.fas").toStdString();
    QCOMPARE(ui.StartFolder(req), QString("/"));
    QCOMPARE(Ui::QtUi().StartFolder(req), QString("/"));
  }

  void windowsBlockedByAModalWindowAreShadedUntilItCloses() {
    ModalShade::InstallForAllWindows();
    QMainWindow main;
    main.setWindowTitle("ORVAK");
    main.resize(400, 300);
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    QVERIFY(!ModalShade::ShadeOf(&main));
    QDialog tree(&main);
    tree.setWindowTitle("Tree Tool");
    bool bSeen = false;
    // The command that opens it runs under the busy pointer.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QTimer::singleShot(0, &tree, [&] {
      QCOMPARE(QApplication::overrideCursor()->shape(), Qt::ArrowCursor);
      QTRY_VERIFY(ModalShade::ShadeOf(&main));
      const QWidget *shade = ModalShade::ShadeOf(&main);
      QVERIFY(shade->isVisible());
      QCOMPARE(shade->geometry(), main.rect());
      QCOMPARE(shade->accessibleName(), QString("Waiting for \u201CTree Tool\u201D to close"));
      // The modal window itself is not shaded.
      QVERIFY(!ModalShade::ShadeOf(&tree));
      bSeen = true;
      tree.accept();
    });
    tree.exec();
    QVERIFY(bSeen);
    QTRY_VERIFY(!ModalShade::ShadeOf(&main));
    QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    QApplication::restoreOverrideCursor();
    QVERIFY(!QApplication::overrideCursor());
  }
};

QTEST_MAIN(QtUiTest)
#include "QtUi_test.moc"
