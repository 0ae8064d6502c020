// Handlers of the codon-usage commands.
#include "shell/ui/frmStart.h"
#include "shell/ui/frmStartCommon.h"

using namespace frmStartCommon;

void frmStart::ConnectCodonUsageHandlers() {}
