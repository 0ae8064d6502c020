// Handlers of the synonymous and nonsynonymous distance commands, and the
// distance services of the alignment area (imputation of missing
// distances, distances of unaligned sequences), installed with them.
#include "shell/ui/frmStart.h"
#include "shell/ui/frmStartCommon.h"

#include "alignment/DistanceServices.h"
#include "distance/SynonymousCommand.h"
#include "seqdata/SeqData.h"

using namespace frmStartCommon;

void frmStart::ConnectSynonymousHandlers() {
  DistanceServices::InstallDistanceServices();
  On("AnaCodDiffsvCat", [this] { RunCommand([this] { SynonymousCommand::LPB93Command(tSeq, *this); }); });
}
