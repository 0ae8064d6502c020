// File menu commands for multiple data sets and batch conversion.
//
// The batch conversion is reached through Tools | File/text utilities
// (operation 6, frmTextUtil), which opens frmBatchConvSeqFmt itself. The
// multi-set items (FileOpenMultSet, FileOpenBatch, the binary multi-set
// items) need the commands that choose the files, clear the buffer and show
// the sets; until those exist they stay disabled (an item is enabled
// exactly when a command hangs on it).
#include "shell/ui/frmStart.h"
#include "shell/ui/frmStartCommon.h"

using namespace frmStartCommon;

void frmStart::ConnectFileSetHandlers() {}
