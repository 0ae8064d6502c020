// The orvak executable: the start-up procedure. Sets the program-wide
// values, then either opens the main window at once with the file named on
// the command line, or shows the splash while the main window loads behind
// it and swaps the two about two seconds later.
#include "graphics/ui/frmGraphics.h"
#include "platform/GraphPort.h"
#include "platform/SecretStore.h"
#include "platform/SysInfo.h"
#include "platform/qt/KeychainSecretStore.h"
#include "platform/qt/ModalShade.h"
#include "platform/qt/PasteGuard.h"
#include "platform/qt/QtUi.h"
#include "platform/qt/ScreenFit.h"
#include "shell/mStartup.h"
#include "shell/ui/frmSplash.h"
#include "shell/ui/frmStart.h"
#include "treeview/ui/Naryform.h"
#include "util/ErrHandler.h"
#include "util/mORVAK.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QLockFile>
#include <QTime>
#include <QTimer>

#include <clocale>
#include <csignal>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// Run from the build tree, the program uses the source tree's examples/ and
// data/; installed, the share folder beside its bin folder.
void LocateProgramFolder() {
  const std::string exe = QCoreApplication::applicationFilePath().toStdString();
  const std::string build = ORVAK_BINARY_DIR;
  if (!build.empty() && exe.compare(0, build.size(), build) == 0)
    mMain::SetProgramFolder(ORVAK_SOURCE_DIR);
}

double SecondsSinceMidnight() { return QTime::currentTime().msecsSinceStartOfDay() / 1000.0; }

// Keeps the events flowing for the given number of seconds.
void ProcessEventsFor(double dSeconds) {
  if (dSeconds <= 0) return;
  QEventLoop loop;
  QTimer::singleShot(static_cast<int>(dSeconds * 1000.0 + 0.5), &loop, &QEventLoop::quit);
  loop.exec();
}

} // namespace

int main(int argc, char **argv) {
  // Before anything else: large data sets load far faster on 2 MB pages.
  SysInfo::RestartWithLargePageHeap(argv);
  QApplication app(argc, argv);
  // Past a file-size limit a write fails (and the save says so, leaving the
  // old file whole) instead of ending the program.
  std::signal(SIGXFSZ, SIG_IGN);
  // Every window fits the screen it opens on and shows its whole title.
  ScreenFit::InstallForAllWindows();
  // A window blocked by a modal one (the tree window, a dialog) is shaded
  // and says what it waits for.
  ModalShade::InstallForAllWindows();
  // A paste into a text box with nothing on the clipboard does nothing (Qt
  // 6.4's text boxes end the program on it).
  PasteGuard::InstallForAllTextBoxes();
  // Report numbers are always written with a point.
  std::setlocale(LC_NUMERIC, "C");
  QApplication::setApplicationName("ORVAK");
  QApplication::setApplicationVersion(ORVAK_VERSION);
  // File dialogs start in the data file's folder (or where the user last
  // chose a file), not in a fixed folder.
  Ui::Install(std::make_unique<Ui::QtUi>([] { return mORVAK::sCurFile; }));
  GraphPort::Install(std::make_unique<frmGraphicsPort>());
  TreePlotPort::Install(std::make_unique<NaryformPort>());
  SecretStore::Install(std::make_unique<KeychainSecretStore>());
  LocateProgramFolder();

  // One lock per user for the whole run: a second copy finds it taken (a
  // lock left by a crashed copy is taken over).
  QLockFile runLock(QString::fromStdString(mORVAK::SettingsFolder() + "/orvak.lock"));
  const bool bOtherCopy = !runLock.tryLock(0);

  std::unique_ptr<frmStart> mainWin;
  std::unique_ptr<frmSplash> splash;
  std::string sCommandLine;
  double dWait = 0;

  // Every step under the error dialog: Retry repeats it, Ignore goes on,
  // Abort ends the program.
  ErrHandler::Trap trap;
  trap.Run({
      [] { mMain::InitGlobals(); },
      [&] {
        std::vector<std::string> args;
        for (const QString &a : QCoreApplication::arguments()) args.push_back(a.toStdString());
        sCommandLine = mMain::CommandLineFile(args, QDir::currentPath().toStdString());
      },
  });
  if (!trap.Aborted()) {
    if (!sCommandLine.empty()) {
      // A file on the command line: the window comes up at once and reads
      // it; no splash, no wait, no second-copy warning.
      trap.Run({
          [&] { mainWin = std::make_unique<frmStart>(sCommandLine); },
          [&] { mainWin->show(); },
          [&] { mainWin->Form_Load(); },
      });
    } else {
      trap.Run({
          [&] {
            splash = std::make_unique<frmSplash>(bOtherCopy, QFileInfo(QCoreApplication::applicationFilePath()).fileName());
            splash->Form_Load();
          },
          [&] { QApplication::setOverrideCursor(Qt::WaitCursor); },
          [&] {
            mainWin = std::make_unique<frmStart>("");
            mainWin->Form_Load();
          },
          [&] { QApplication::restoreOverrideCursor(); },
          [&] { dWait = mMain::SplashWaitSeconds(SecondsSinceMidnight()); },
          [&] { ProcessEventsFor(dWait); },
          [&] { splash.reset(); },
          [&] { mainWin->show(); },
      });
      while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    }
  }

  int rc = 0;
  if (!trap.Aborted() && mainWin && mainWin->isVisible()) rc = QApplication::exec();
  splash.reset();
  mainWin.reset();
  // The settings are written back once more as the run ends.
  mORVAK::ReleaseIni();
  return rc;
}
