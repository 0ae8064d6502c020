// File menu commands for concatenation, de-concatenation and supermatrices.
#include "shell/ui/frmStart.h"
#include "shell/ui/frmStartCommon.h"

using namespace frmStartCommon;

void frmStart::ConnectFileConcatHandlers() {}
