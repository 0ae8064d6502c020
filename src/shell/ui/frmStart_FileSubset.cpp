// File menu commands for saving a subset and grouped PHYLTEST output.
#include "shell/ui/frmStart.h"
#include "shell/ui/frmStartCommon.h"

using namespace frmStartCommon;

void frmStart::ConnectFileSubsetHandlers() {}
