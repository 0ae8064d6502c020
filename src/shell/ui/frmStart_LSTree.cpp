// Handlers of the least-squares and minimum-evolution tree commands.
#include "shell/ui/frmStart.h"
#include "shell/ui/frmStartCommon.h"

using namespace frmStartCommon;

void frmStart::ConnectLSTreeHandlers() {}
