// Handlers of the Sequences menu that make data: random nucleotide, amino-
// acid and codon sequences, and sequences simulated along a tree.
#include "shell/ui/frmStart.h"
#include "shell/ui/frmStartCommon.h"

#include "seqdata/SeqAnaCommands.h"
#include "seqdata/ShellPort.h"
#include "shell/SimulateCommand.h"
#include "shell/ui/frmMultFileTask.h"
#include "simulation/RandCodCommand.h"
#include "simulation/ui/frmEvolver.h"
#include "simulation/ui/frmRandCodSeq.h"
#include "simulation/ui/frmRandSeq.h"

using namespace frmStartCommon;

void frmStart::ConnectSimulateHandlers() {
  On("SeqRandomSeq", [] {
    Guard([] { SeqUtil::SeqRandomSeqCommand(tSeq, Shell::Current(), &frmRandSeq::GetRndSeqParam); });
  });
  On("SeqRandomCodSeq", [] {
    Guard([] { RandCod::SeqRandomCodSeqCommand(tSeq, Shell::Current(), &frmRandCodSeq::GetRndCodSeqParam); });
  });
  On("FileSimulate", [] {
    Guard([] {
      SimulateCommand::FileSimulate(
          Shell::Current(),
          [](std::int32_t lKind, std::int32_t lNumSeq, std::int32_t lSeqLen, const std::vector<std::string> &sSeq,
             const std::vector<std::string> &sName, std::int32_t &lNumSet, std::string &sOut, std::uint32_t &uSeed) {
            const bool ok = frmEvolver::GetSimuSeq(lKind, lNumSeq, lSeqLen, sSeq, sName, lNumSet, sOut);
            uSeed = frmEvolver::Kept().uSeedUsed;
            return ok;
          },
          [](bool bAligned, std::int32_t Nuc0AA1Cod2, std::int32_t NumSet, MultJobs::JobOptions &opt) {
            return frmMultFileTask::MultDoWhat(bAligned, Nuc0AA1Cod2, NumSet, opt);
          });
    });
  });
}
