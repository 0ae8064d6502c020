// File menu commands for multiple data sets and batch conversion.
#include "shell/ui/frmStart.h"
#include "shell/ui/frmStartCommon.h"

using namespace frmStartCommon;

void frmStart::ConnectFileSetHandlers() {}
