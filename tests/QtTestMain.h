// Seen before every window test's source (orvak_ui_test puts it in their
// precompiled header): the window tests of a test folder share one
// program, so QTEST_MAIN registers the test under its source file instead
// of defining main(). The body is Qt's own QTEST_MAIN for a widgets test.
#ifndef ORVAK_QTTESTMAIN_H
#define ORVAK_QTTESTMAIN_H

#include <QApplication>
#include <QtTest/qtest.h>

namespace QtTestMain {
using RunFn = int (*)(int argc, char *argv[]);
// Registers the test of the source file sourceFile (its __FILE__).
bool Register(const char *sourceFile, RunFn run);
} // namespace QtTestMain

// Qt Test's QTRY_* macros wait 5 s for their condition unless told
// otherwise: a window that a loaded machine (CI's two cores beside other
// builds) takes longer to show, or a run it takes longer to finish, would
// fail a test that is right. They wait here for a minute; a condition that
// comes true costs no more than before, only a failing one waits longer.
namespace QtTestMain {
inline constexpr int kTryTimeoutMs = 60000;
}
#undef QTRY_VERIFY
#define QTRY_VERIFY(expr) QTRY_VERIFY_WITH_TIMEOUT(expr, QtTestMain::kTryTimeoutMs)
#undef QTRY_VERIFY2
#define QTRY_VERIFY2(expr, messageExpression)                                                      \
  QTRY_VERIFY2_WITH_TIMEOUT(expr, messageExpression, QtTestMain::kTryTimeoutMs)
#undef QTRY_COMPARE
#define QTRY_COMPARE(expr, expected) QTRY_COMPARE_WITH_TIMEOUT(expr, expected, QtTestMain::kTryTimeoutMs)
#ifdef QTRY_COMPARE_EQ
#undef QTRY_COMPARE_EQ
#define QTRY_COMPARE_EQ(left, right) QTRY_COMPARE_EQ_WITH_TIMEOUT(left, right, QtTestMain::kTryTimeoutMs)
#undef QTRY_COMPARE_NE
#define QTRY_COMPARE_NE(left, right) QTRY_COMPARE_NE_WITH_TIMEOUT(left, right, QtTestMain::kTryTimeoutMs)
#undef QTRY_COMPARE_LT
#define QTRY_COMPARE_LT(left, right) QTRY_COMPARE_LT_WITH_TIMEOUT(left, right, QtTestMain::kTryTimeoutMs)
#undef QTRY_COMPARE_LE
#define QTRY_COMPARE_LE(left, right) QTRY_COMPARE_LE_WITH_TIMEOUT(left, right, QtTestMain::kTryTimeoutMs)
#undef QTRY_COMPARE_GT
#define QTRY_COMPARE_GT(left, right) QTRY_COMPARE_GT_WITH_TIMEOUT(left, right, QtTestMain::kTryTimeoutMs)
#undef QTRY_COMPARE_GE
#define QTRY_COMPARE_GE(left, right) QTRY_COMPARE_GE_WITH_TIMEOUT(left, right, QtTestMain::kTryTimeoutMs)
#endif

#undef QTEST_MAIN
#define QTEST_MAIN(TestObject)                                                                     \
  static int OrvakRunQtTest(int argc, char *argv[]) {                                              \
    QT_PREPEND_NAMESPACE(QTest::Internal::callInitMain)<TestObject>();                             \
    QApplication app(argc, argv);                                                                  \
    app.setAttribute(Qt::AA_Use96Dpi, true);                                                       \
    TestObject tc;                                                                                 \
    QTEST_SET_MAIN_SOURCE_PATH                                                                     \
    return QTest::qExec(&tc, argc, argv);                                                          \
  }                                                                                                \
  [[maybe_unused]] static const bool orvakQtTestRegistered =                                       \
      QtTestMain::Register(__FILE__, OrvakRunQtTest);
#endif
