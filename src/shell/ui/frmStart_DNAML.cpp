// Phylogenetics | Maximum Likelihood | DNAML: the likelihood tree search and its runs.
#include "shell/ui/frmStart.h"
#include "shell/ui/frmStartCommon.h"

using namespace frmStartCommon;

void frmStart::ConnectDNAMLHandlers() {}
