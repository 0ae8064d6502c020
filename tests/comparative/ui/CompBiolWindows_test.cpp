#include <QtTest>
class CompBiolWindowsTest : public QObject { Q_OBJECT };
QTEST_MAIN(CompBiolWindowsTest)
#include "CompBiolWindows_test.moc"
