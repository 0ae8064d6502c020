// Handlers of the nucleotide composition and substitution-pattern commands.
#include "shell/ui/frmStart.h"
#include "shell/ui/frmStartCommon.h"

using namespace frmStartCommon;

void frmStart::ConnectNucCompositionHandlers() {}
