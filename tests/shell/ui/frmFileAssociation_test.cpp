#include "shell/ui/frmFileAssociation.h"

#include "platform/ScriptedUi.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

class frmFileAssociationTest : public QObject {
  Q_OBJECT
private slots:
  void typedExtensionIsAssociatedOnce() {
    const fs::path data = fs::temp_directory_path() / ("orvak-assoc-" + std::to_string(::getpid()));
    fs::create_directories(data);
    ::setenv("XDG_DATA_HOME", data.c_str(), 1);
    Ui::ScopedScriptedUi ui;
    frmFileAssociation dlg;
    QVERIFY(dlg.optRegisterAll->isChecked());
    QVERIFY(!dlg.txtFileExtension->isVisibleTo(&dlg));
    dlg.optInputFileExtension->setChecked(true);
    QVERIFY(dlg.txtFileExtension->isVisibleTo(&dlg));
    dlg.txtFileExtension->setText(QStringLiteral("fas"));
    dlg.cmdOK->click();
    QVERIFY(!dlg.cmdOK->isEnabled());
    QCOMPARE(ui->messages.size(), std::size_t(1));
    QCOMPARE(ui->messages[0].sPrompt, std::string("The file association has been created successfully."));
    QVERIFY(fs::exists(data / "mime/packages/orvak-ext-fas.xml"));
    fs::remove_all(data);
  }
};

QTEST_MAIN(frmFileAssociationTest)
#include "frmFileAssociation_test.moc"
