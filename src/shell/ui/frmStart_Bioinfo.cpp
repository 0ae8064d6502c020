// Handlers of the Bioinfo menu.
#include "shell/ui/frmStart.h"
#include "shell/ui/frmStartCommon.h"

using namespace frmStartCommon;

void frmStart::ConnectBioinfoHandlers() {}
