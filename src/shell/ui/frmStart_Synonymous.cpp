// Handlers of the synonymous and nonsynonymous distance commands.
#include "shell/ui/frmStart.h"
#include "shell/ui/frmStartCommon.h"

#include "distance/SynonymousCommand.h"
#include "seqdata/SeqData.h"

using namespace frmStartCommon;

void frmStart::ConnectSynonymousHandlers() {
  On("AnaCodDiffsvCat", [this] { RunCommand([this] { SynonymousCommand::LPB93Command(tSeq, *this); }); });
}
