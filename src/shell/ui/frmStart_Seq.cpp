// Handlers of the Sequences menu.
#include "shell/ui/frmStart.h"
#include "shell/ui/frmStartCommon.h"

#include "editing/EditingCommands.h"
#include "editing/ui/frmGetComp.h"
#include "editing/ui/frmSeqManipulate.h"
#include "formats/ui/frmSaveSubset.h"
#include "motifs/MotifSites.h"
#include "motifs/ui/frmSeqContextMotif.h"
#include "seqdata/SeqData.h"
#include "seqdata/SeqTypeCmd.h"
#include "seqdata/TripletView.h"
#include "shell/MainCommands.h"
#include "shell/SeqViews.h"
#include "util/mORVAK.h"

using namespace frmStartCommon;

void frmStart::ConnectSeqHandlers() {
  On("SeqRes", [this] { SeqRes_Click(); });
  // Sequence editing: each command works on the buffer and shows it again.
  On("SeqManipulate", [this] {
    RunCommand([this] { EditingCommands::SeqManipulateCommand(*this, [this] { return frmSeqManipulate::SeqManipulate(this); }); });
  });
  On("SeqDelete", [this] {
    RunCommand([this] { EditingCommands::SeqDeleteCommand(*this, [] { return frmSaveSubset::HandleSubSet(tSeq, true); }); });
  });
  On("SeqDelDup", [this] { RunCommand([this] { EditingCommands::SeqDelDupCommand(*this); }); });
  On("SeqTrimNearIdentical", [this] { RunCommand([this] { EditingCommands::SeqTrimNearIdenticalCommand(*this); }); });
  On("SeqGetComp", [this] {
    RunCommand([this] {
      EditingCommands::SeqGetCompCommand(
          *this, [this](std::vector<std::int32_t> &idx) { return frmGetComp::ChooseSequences(idx, this); });
    });
  });
  On("SeqChType", [] { RunCommand([] { SeqTypeCmd::ChangeSeqType(); }); });
  On("SeqCod", [] { RunCommand([] { SeqTypeCmd::WorkOnCodonSeq(); }); });
  On("SeqAA", [] { RunCommand([] { SeqTypeCmd::WorkOnAASeq(); }); });
  On("SeqCodPos1", [] { RunCommand([] { SeqTypeCmd::WorkOnCodonPos(1); }); });
  On("SeqCodPos2", [] { RunCommand([] { SeqTypeCmd::WorkOnCodonPos(2); }); });
  On("SeqCodPos3", [] { RunCommand([] { SeqTypeCmd::WorkOnCodonPos(3); }); });
  On("SeqCodPos12", [] { RunCommand([] { SeqTypeCmd::WorkOnCodonPos12(); }); });
  // View Sequences: the buffer redrawn; none of them changes it.
  On("SeqViewPlain", [] { RunCommand([] { SeqViews::SeqViewPlain(); }); });
  On("SeqViewBuffer", [] { RunCommand([] { SeqViews::SeqViewBuffer(); }); });
  On("SeqViewPretty", [] { RunCommand([] { SeqViews::SeqViewPretty(); }); });
  On("SeqCodView1", [] { RunCommand([] { TripletView::SeqCodView1(); }); });
  On("SeqMotif", [this] { RunCommand([this] { MotifSites::SeqMotif(tSeq, *this, mORVAK::sCurFile); }); });
  On("SeqMotifContext", [this] {
    RunCommand([this] {
      MotifSites::SeqMotifContext(tSeq, *this, mORVAK::objIni().GetDefaultSaveDir(),
                                  frmSeqContextMotif::SeqContextMotif);
    });
  });
  // The codon commands wait for data: the registration of a loaded set
  // switches them by its type.
  for (const char *m : {"SeqAA", "SeqCod", "SeqCodPos1", "SeqCodPos2", "SeqCodPos3", "SeqCodPos12"})
    SetMenuEnabled(m, false);
}

void frmStart::SeqRes_Click() {
  Guard([] { MainCommands::RestoreSequences(); });
}
