// Handlers of the amino-acid and protein commands.
#include "shell/ui/frmStart.h"
#include "shell/ui/frmStartCommon.h"

using namespace frmStartCommon;

void frmStart::ConnectProteinHandlers() {}
