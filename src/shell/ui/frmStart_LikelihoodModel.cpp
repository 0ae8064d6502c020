// Phylogenetics | Maximum Likelihood | DNAML+ and Find best nuc. sub. model: substitution-model fits through BASEML.
#include "shell/ui/frmStart.h"
#include "shell/ui/frmStartCommon.h"

using namespace frmStartCommon;

void frmStart::ConnectLikelihoodModelHandlers() {}
