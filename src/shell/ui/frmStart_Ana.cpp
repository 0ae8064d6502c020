// Handlers of the Seq. Analysis menu.
#include "shell/ui/frmStart.h"
#include "shell/ui/frmStartCommon.h"

using namespace frmStartCommon;

void frmStart::ConnectAnaHandlers() {}
