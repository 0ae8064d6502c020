// Handlers of the Phylogenetics menu.
#include "shell/ui/frmStart.h"
#include "shell/ui/frmStartCommon.h"

using namespace frmStartCommon;

void frmStart::ConnectPhylHandlers() {}
