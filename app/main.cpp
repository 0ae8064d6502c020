// The orvak executable: starts the Qt application and shows the main window.
#include "platform/SecretStore.h"
#include "platform/qt/KeychainSecretStore.h"
#include "platform/qt/QtUi.h"
#include "util/mORVAK.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>

#include <clocale>

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  // Report numbers are always written with a point.
  std::setlocale(LC_NUMERIC, "C");
  QApplication::setApplicationName("ORVAK");
  QApplication::setApplicationVersion(ORVAK_VERSION);
  Ui::Install(std::make_unique<Ui::QtUi>());
  SecretStore::Install(std::make_unique<KeychainSecretStore>());
  // The settings are read once here and written back when the run ends.
  mORVAK::objIni();

  QMainWindow win;
  win.setWindowTitle("ORVAK");
  auto *label = new QLabel("ORVAK " ORVAK_VERSION);
  label->setAlignment(Qt::AlignCenter);
  win.setCentralWidget(label);
  win.statusBar()->showMessage("File: No file in buffer");
  win.resize(900, 600);
  win.show();
  int rc = QApplication::exec();
  mORVAK::ReleaseIni();
  return rc;
}
