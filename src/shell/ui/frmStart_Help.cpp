// Handlers of the Help menu: the help pages open in the browser; About and
// Acknowledgement are modal windows.
#include "shell/ui/frmStart.h"
#include "shell/ui/frmStartCommon.h"

#include "shell/ShellOpen.h"
#include "shell/mStartup.h"
#include "shell/ui/ShellOpenUi.h"
#include "shell/ui/frmAbout.h"
#include "shell/ui/frmAck.h"

using namespace frmStartCommon;

void frmStart::ConnectHelpHandlers() {
  // A missing help page goes unreported, as the desktop decides.
  On("HelpGeneral", [] { Guard([] { ShellOpenUi::OpenSafely(ShellOpen::HelpIndex(mMain::ProgramFolder())); }); });
  On("HelpAbout", [this] { Guard([this] { frmAbout::ShowAbout(this); }); });
  On("HelpAck", [this] { Guard([this] { frmThank::ShowAck(this); }); });
}
