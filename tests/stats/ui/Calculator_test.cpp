// The calculator window driven through its input box: results, the history
// keys, the help texts and their restore, one instance, a fresh evaluator
// after closing.
#include "stats/ui/Calculator.h"

#include <QLineEdit>
#include <QTest>
#include <QTextEdit>

class CalculatorTest : public QObject {
  Q_OBJECT

  static void Type(Calculator *w, const QString &s) {
    w->txtExpr->clear();
    QTest::keyClicks(w->txtExpr, s);
    QTest::keyClick(w->txtExpr, Qt::Key_Return);
  }
  static QString Shown(Calculator *w) { return w->rtfDisplay->toPlainText(); }

private slots:
  void opensOnceWithTheWelcomeText() {
    Calculator *w = Calculator::ShowCalculator();
    QVERIFY(w->isVisible());
    QVERIFY(Shown(w).startsWith("Versatile command line calculator:\n\n"));
    Type(w, "a:=7");
    QCOMPARE(Calculator::ShowCalculator(), w); // brought forward, state kept
    Type(w, "a*2");
    QVERIFY(Shown(w).endsWith("A = 7\n\na*2 = 14\n\n"));
    w->close();
    QTRY_VERIFY(Calculator::Instance() == nullptr);
    // a new window has a new evaluator: A is gone
    Calculator *w2 = Calculator::ShowCalculator();
    Type(w2, "a*2");
    QVERIFY(Shown(w2).endsWith("a*2 = 0\nUndefined variable referenced -- assuming value of 0\n\n"));
    w2->CalcExit_Click();
    QTRY_VERIFY(Calculator::Instance() == nullptr);
  }

  void enterEvaluatesAndUpDownWalkTheHistory() {
    Calculator *w = Calculator::ShowCalculator();
    Type(w, "9*2+2");
    QVERIFY(Shown(w).endsWith("9*2+2 = 20\n\n"));
    QCOMPARE(w->txtExpr->text(), QString());
    Type(w, "1/0");
    QVERIFY(Shown(w).endsWith("Division by zero\n\n"));
    Type(w, "");
    QVERIFY(Shown(w).endsWith("Division by zero\n\n\n"));
    // lines so far: 9*2+2, 1/0, "" - then A, B, C
    for (const char *s : {"2", "3", "4"})
      Type(w, s);
    // Up: back from the last line, nothing before the first
    for (const char *s : {"4", "3", "2", "", "1/0", "9*2+2", ""}) {
      QTest::keyClick(w->txtExpr, Qt::Key_Up);
      QCOMPARE(w->txtExpr->text(), QString(s));
    }
    // Down gives the entry below the cursor before moving it
    for (const char *s : {"", "", "1/0", ""}) {
      QTest::keyClick(w->txtExpr, Qt::Key_Down);
      QCOMPARE(w->txtExpr->text(), QString(s));
    }
    // a recalled line runs again
    for (const char *s : {"2", "", "1/0", "9*2+2"}) {
      QTest::keyClick(w->txtExpr, Qt::Key_Up);
      QCOMPARE(w->txtExpr->text(), QString(s));
    }
    QTest::keyClick(w->txtExpr, Qt::Key_Return);
    QVERIFY(Shown(w).endsWith("9*2+2 = 20\n\n"));
    w->CalcExit_Click();
    QTRY_VERIFY(Calculator::Instance() == nullptr);
  }

  void helpTextsAndRestore() {
    Calculator *w = Calculator::ShowCalculator();
    Type(w, "5!");
    const QString before = Shown(w);
    w->HelpFun->trigger();
    QVERIFY(Shown(w).startsWith("square[x]:=x^2\n"));
    QCOMPARE(w->rtfDisplay->textCursor().charFormat().foreground().color(), QColor(0, 0, 255));
    w->CalcRes->trigger();
    QCOMPARE(Shown(w), before);
    w->CalcRes->trigger();
    QVERIFY(Shown(w).startsWith("square[x]:=x^2\n"));
    w->HelpMath->trigger();
    QVERIFY(Shown(w).contains("3}8    // the cube root of 8"));
    w->HelpAssign->trigger();
    QVERIFY(Shown(w).startsWith("Variable name should follow these rules:"));
    w->CalcExit->trigger();
    QTRY_VERIFY(Calculator::Instance() == nullptr);
  }
};

QTEST_MAIN(CalculatorTest)
#include "Calculator_test.moc"
