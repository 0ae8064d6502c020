// The distance services of the alignment area (imputation of missing
// distances, distances of unaligned sequences), installed at start-up.
#include "shell/ui/frmStart.h"
#include "shell/ui/frmStartCommon.h"

#include "alignment/DistanceServices.h"
#include "alignment/ImputeDistFile.h"
#include "shell/OpenOtherData.h"

using namespace frmStartCommon;

void frmStart::ConnectSynonymousHandlers() {
  DistanceServices::InstallDistanceServices();
  // Distance-matrix files with missing values: imputed by the least-squares tree.
  OpenOtherData::Installed().impute = &ImputeDist::ImputeDistMatFile;
}
