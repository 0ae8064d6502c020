// Handlers of the Help menu: the help pages open in the browser; About and
// Acknowledgement are modal windows.
#include "shell/ui/frmStart.h"
#include "shell/ui/frmStartCommon.h"

#include "shell/ShellOpen.h"
#include "shell/mStartup.h"
#include "shell/ui/ShellOpenUi.h"
#include "shell/ui/frmAbout.h"
#include "shell/ui/frmAck.h"
#include "platform/Ui.h"

#include <filesystem>

using namespace frmStartCommon;

void frmStart::ConnectHelpHandlers() {
  // A missing help page or browser is reported with the page's address.
  On("HelpGeneral", [] {
    Guard([] {
      const std::string sPage = ShellOpen::HelpIndex(mMain::ProgramFolder());
      if (!std::filesystem::is_regular_file(sPage))
        Ui::MsgBox("The help page " + sPage + " is missing. Please reinstall ORVAK.", Ui::vbExclamation, "Help");
      else
        ShellOpenUi::OpenSafely(sPage);
    });
  });
  On("HelpAbout", [this] { Guard([this] { frmAbout::ShowAbout(this); }); });
  On("HelpAck", [this] { Guard([this] { frmThank::ShowAck(this); }); });
}
