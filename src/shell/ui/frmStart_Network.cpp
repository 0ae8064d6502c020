// File | Read sequences from GenBank database. Always enabled: the command
// asks before it touches the buffer.
#include "shell/ui/frmStart_Network.h"

#include "shell/ui/frmStart.h"
#include "shell/ui/frmStartCommon.h"

#include "network/GenBankDbRead.h"
#include "network/ui/frmEntrez.h"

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
}
