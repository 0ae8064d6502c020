#include "platform/qt/QtUi.h"

#include <QTest>

class QtUiTest : public QObject {
  Q_OBJECT
private slots:
  void filterTextBecomesQtNameFilters() {
    QCOMPARE(Ui::QtFilterFromSystemFilter("TXT Files (*.txt)|*.txt|"), QString("TXT Files (*.txt)"));
    QCOMPARE(Ui::QtFilterFromSystemFilter("FILES (*.fas;*.fasta)|*.fas;*.fasta|"),
             QString("FILES (*.fas *.fasta)"));
    QCOMPARE(Ui::QtFilterFromSystemFilter("Fasta|*.fas|All|*.*|"), QString("Fasta (*.fas);;All (*.*)"));
  }
};

QTEST_MAIN(QtUiTest)
#include "QtUi_test.moc"
