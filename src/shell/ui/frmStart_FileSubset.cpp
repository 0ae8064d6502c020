// File menu commands for saving a subset and grouped PHYLTEST output.
#include "shell/ui/frmStart.h"
#include "shell/ui/frmStartCommon.h"

#include "formats/SaveSeq.h"
#include "formats/SubsetSave.h"
#include "formats/ui/frmOutPHYL.h"
#include "formats/ui/frmSaveSubset.h"
#include "seqdata/SeqData.h"

using namespace frmStartCommon;

void frmStart::ConnectFileSubsetHandlers() {
  // The dialogs the engine flows open: the subset dialog for "Save a Subset
  // of Sequences" (and any other subset command) and the grouped-output
  // dialog for PHYLTEST (output code 8) of every save-or-convert flow.
  SubsetSave::SetSubsetDialog([](SeqData &buf, bool bDelete) { return frmSaveSubset::HandleSubSet(buf, bDelete); });
  SaveSeq::SetPhyltestProvider([](const SeqData &buf) { return frmOutPHYL::OutPHYL(buf); });

  On("FileSubset", [] { RunCommand([] { SubsetSave::FileSubset(tSeq); }); });
}
