// Handlers of the Alignment menu's evaluation, refinement and Karlin-Altschul commands.
#include "shell/ui/frmStart.h"
#include "shell/ui/frmStartCommon.h"

using namespace frmStartCommon;

void frmStart::ConnectAlignRefineHandlers() {}
