// Handlers of the Sequences menu.
#include "shell/ui/frmStart.h"
#include "shell/ui/frmStartCommon.h"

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
