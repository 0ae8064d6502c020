// Handlers of the Sequences menu.
#include "shell/ui/frmStart.h"
#include "shell/ui/frmStartCommon.h"

#include "shell/MainCommands.h"

using namespace frmStartCommon;

void frmStart::ConnectSeqHandlers() { On("SeqRes", [this] { SeqRes_Click(); }); }

void frmStart::SeqRes_Click() {
  Guard([] { MainCommands::RestoreSequences(); });
}
