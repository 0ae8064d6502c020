// Handlers of the Tools menu.
#include "shell/ui/frmStart.h"
#include "shell/ui/frmStartCommon.h"

#include "formats/mMain.h"

using namespace frmStartCommon;

void frmStart::ConnectToolHandlers() { On("InetHome", [this] { InetHome_Click(); }); }

void frmStart::InetHome_Click() { OpenWebAddress(mMain::sDownloadPage); }
