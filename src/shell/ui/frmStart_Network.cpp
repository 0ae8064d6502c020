// File | Read sequences from GenBank database and Open a sequence file in
// FTP server (always enabled: they ask before they touch the buffer), and
// Save sequences to networked computer (enabled with data).
#include "shell/ui/frmStart_Network.h"

#include "shell/ui/frmStart.h"
#include "shell/ui/frmStartCommon.h"

#include "network/GenBankDbRead.h"
#include "network/FtpCommands.h"
#include "network/ui/frmEntrez.h"
#include "network/ui/frmFTP.h"

using namespace frmStartCommon;

void ConnectNetworkHandlers(frmStart &w) {
  w.On("FileGB", [] {
    // No busy pointer: the command spends its time in dialogs.
    Guard([] {
      GenBankDbRead::Hooks h;
      h.showDialog = [](const std::string &sOutFile) { frmEntrez::ShowModal(sOutFile); };
      GenBankDbRead::FileGBCommand(h);
    });
  });
  w.On("FileOpenUNIX", [] {
    Guard([] {
      FtpCommands::Hooks h;
      h.openWindow = [](const FtpCommands::TypeList &t) { return frmFTP::OpenFile(t); };
      FtpCommands::FileOpenUNIX(h);
    });
  });
  w.On("FileSaveUNIX", [] {
    Guard([] {
      FtpCommands::Hooks h;
      h.saveWindow = [](const FtpCommands::TypeList &t) { frmFTP::SaveBuffer(t); };
      FtpCommands::FileSaveUNIX(h);
    });
  });
}
