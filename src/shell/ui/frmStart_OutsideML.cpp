// Outside likelihood and phylogeny programs: PHYLIP, PAML and PhyML front ends, CONTML.
#include "shell/ui/frmStart.h"
#include "shell/ui/frmStartCommon.h"

using namespace frmStartCommon;

void frmStart::ConnectOutsideMLHandlers() {}
