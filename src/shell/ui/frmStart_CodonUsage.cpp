// Handlers of the codon-usage commands: the "Codon Usage" submenu (RSCU,
// CAI, Nc, ITE, nucleotide frequency by codon sites) and the di-codon,
// codon-site and GC-by-stop-codon commands of the "Seq. Analysis" menu.
#include "shell/ui/frmStart.h"
#include "shell/ui/frmStartCommon.h"

#include "composition/mCAI.h"
#include "composition/mCodonSegment.h"
#include "composition/mDiCodon.h"
#include "composition/mGCStop.h"
#include "composition/mITE.h"
#include "composition/mNc.h"
#include "composition/mNucByCodonSite.h"
#include "composition/mRSCU.h"
#include "composition/ui/frmCodFreq.h"
#include "composition/ui/frmCodonSite.h"
#include "composition/ui/frmDiCodonFreq.h"
#include "composition/ui/frmITE.h"
#include "composition/ui/frmNc.h"
#include "platform/Ui.h"
#include "seqdata/SeqData.h"
#include "shell/mStartup.h"

using namespace frmStartCommon;

void frmStart::ConnectCodonUsageHandlers() {
  On("AnaCodUsageRSCU", [] {
    RunCommand([] { mRSCU::RSCUCommand(tSeq, [](mRSCU::RSCUParam &p) { return frmCodFreq::GetRSCUParam(tSeq, p); }); });
  });
  On("AnaCodUsageCAI", [] {
    RunCommand([] {
      mCAI::CAICommand(tSeq, [](mCAI::CAIParam &p) { return frmCodFreq::GetCAIParam(tSeq, mMain::ProgramFolder(), p); });
    });
  });
  On("AnaCodNc", [] { RunCommand([] { mNc::NcCommand(tSeq, frmNc::GetNcParam); }); });
  On("AnaCodonUsageITE", [] {
    RunCommand([] {
      mITE::ITECommand(tSeq, [](mITE::ITEParam &p) { return frmITE::GetITEParam(tSeq, mMain::ProgramFolder(), p); });
    });
  });
  On("AnaCodUsageNucBysite", [] {
    RunCommand([] {
      mNucByCodonSite::NucBySiteCommand(
          tSeq, [](mNucByCodonSite::NucBySiteParam &p) { return frmCodFreq::GetNucBySiteParam(tSeq, p); });
    });
  });
  On("AnaCutIte", [] { Ui::MsgBox("This function is not finished yet"); });
  On("AnaDiCodFreq", [] { RunCommand([] { mDiCodon::DiCodonCommand(tSeq, frmDiCodonFreq::AnaDiCodFreq); }); });
  On("AnaSiteSpecificCF",
     [] { RunCommand([] { mCodonSegment::CodonSiteCommand(tSeq, frmCodonSite::CodSiteSpecific); }); });
  On("CodGCStop", [] { RunCommand([] { mGCStop::GCStopCommand(tSeq, mGCStop::AskMinLen); }); });
}
