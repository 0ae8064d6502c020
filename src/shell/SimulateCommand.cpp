#include "shell/SimulateCommand.h"

#include "platform/Ui.h"
#include "seqdata/PostRead.h"
#include "seqdata/SeqAnaCommands.h"
#include "seqdata/SeqData.h"
#include "seqdata/SeqUtil.h"
#include "seqdata/ShellPort.h"
#include "shell/MultJobs.h"
#include "util/ErrHandler.h"

namespace SimulateCommand {

namespace {
const std::string CRLF = "\r\n";
}

std::string IntroText() {
  return "I typically use this function when I build a tree from a set of sequences, and wish to know how likely I "
         "will recover the tree if I simulate N sets of sequences with the tree. That is, if I simulate 100 sets of "
         "sequences, will I get 100 trees with the same topology as the input tree for simulation? However, "
         "simulated sequences can also be used for other purposes." +
         CRLF + CRLF + "If only a single set of sequences is simulated, it will replace the sequences already in ORVAK." +
         CRLF + CRLF +
         "If multiple sets of sequences are simulated, it will be written to a binary file and you will be asked "
         "what to do with it.";
}

void FileSimulate(ShellPort &shell, const GetSimuSeqFn &getSimuSeq, const MultSetCommands::MultDoWhatFn &multDoWhat) {
  ErrHandler::Trap trap;
  // Binary characters give no residue frequencies to simulate from: the
  // dialog opens as for an empty buffer, with nucleotides proposed.
  const bool bBinary = tSeq.sSeqType == "Binary";
  const std::int32_t lKind = tSeq.sSeqType == "AA" ? 2 : tSeq.sSeqType == "NonProtein" || bBinary ? 1 : 3;
  const std::int32_t lInputNumSeq = bBinary ? 0 : tSeq.lNumSeq;
  trap.Step([&] { Ui::MsgBox(IntroText(), Ui::vbInformation); });
  if (trap.Aborted()) return;
  std::int32_t lNumSet = 0;
  std::string sOut;
  std::uint32_t uSeed = 0;
  bool bMade = false;
  trap.Step([&] { bMade = getSimuSeq(lKind, lInputNumSeq, tSeq.lSeqLen, tSeq.sSeq, tSeq.sSeqName, lNumSet, sOut, uSeed); });
  if (trap.Aborted()) return;
  if (!bMade) {
    // The report in the panel stays either way: a failed run is told in a
    // message, a cancelled dialog says nothing.
    if (!sOut.empty()) Ui::MsgBox("No sequences were simulated: " + sOut, Ui::vbExclamation);
    return;
  }
  const std::string sSeed = "Random seed of the simulation: " + std::to_string(uSeed);
  if (lNumSet == 1) {
    trap.Step([&] {
      SeqUtil::DisplaySeqData(shell, tSeq, sSeed);
      PostRead::ShowMenusOfData(tSeq);
      SeqUtil::ShowMadeSeqsStatus(shell, "simulated sequences");
      shell.SetStatusPanel(3, std::to_string(tSeq.lSeqLen));
      shell.SetStatusPanel(4, std::to_string(tSeq.lNumSeq));
    });
    return;
  }
  trap.Step([&] {
    MultJobs::JobOptions opt;
    if (!multDoWhat(tSeqMult.bAligned, tSeqMult.Nuc0AA1Cod2, tSeqMult.NumSet, opt)) return;
    std::string sReport, sErr;
    const bool ok = MultJobs::DoSeqMult(tSeqMult, opt.DoWhat, opt.lOption, opt.sOption, opt.bTreeOnly, sReport, sErr,
                                        shell.ProgressBar());
    // A job that failed is told in a message, a cancelled one says nothing;
    // the report in the panel stays.
    if (ok) shell.SetDisplayText(sSeed + CRLF + CRLF + sReport);
    else MultJobs::TellJobFailure(sErr);
    shell.SetStatusPanel(3, tSeqMult.lSeqLen.empty() ? "0" : std::to_string(tSeqMult.lSeqLen[0]));
    shell.SetStatusPanel(4, std::to_string(tSeqMult.lNumSeq));
  });
}

} // namespace SimulateCommand
