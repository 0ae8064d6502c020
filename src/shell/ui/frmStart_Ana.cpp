// Handlers of the Seq. Analysis menu.
#include "shell/ui/frmStart.h"
#include "shell/ui/frmStartCommon.h"

#include "formats/ReadPDB.h"
#include "formats/ReadSeq.h"
#include "motifs/Motif.h"
#include "motifs/ui/frmMotif.h"
#include "seqdata/GenCodeDist.h"
#include "seqdata/SeqAnaCommands.h"

using namespace frmStartCommon;

void frmStart::ConnectAnaHandlers() {
  On("AnaDisGenCode", [] {
    RunCommand([] {
      // The codes are read as FASTA records: blanks removed, T kept as T
      // (it is threonine here).
      GenCodeDist::AnaDisGenCode([](std::string &sText, std::vector<std::string> &sSeq,
                                    std::vector<std::string> &sName, std::int32_t &n, std::int32_t &L) {
        ReadSeq::ReadFASTAStr(sText, sSeq, sName, n, L, true, false);
      });
    });
  });
  On("SeqGetCons", [this] { RunCommand([this] { SeqUtil::SeqGetConsCommand(tSeq, *this); }); });
  On("AnaPoly", [this] { RunCommand([this] { SeqUtil::AnaPolyCommand(tSeq, *this); }); });
  On("ProteinPDB", [] { RunCommand([] { mPDB::ProteinPDB(); }); });
  On("AnaMotifScan", [this] { RunCommand([this] { Motif::AnaMotifScan(tSeq, *this, frmMotif::GetMotifParam); }); });
}
