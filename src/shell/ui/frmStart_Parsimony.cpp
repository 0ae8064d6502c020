// Phylogenetics | Maximum Parsimony | DNAMP and Phylogenetics | WinClade,
// the parsimony job over several data sets, and the parsimony evaluation of
// the user-tree editor.
#include "shell/ui/frmStart.h"
#include "shell/ui/frmStartCommon.h"

#include "parsimony/MPCommand.h"
#include "parsimony/MPOpt.h"
#include "parsimony/ui/frmMPOpt.h"
#include "parsimony/ui/frmTwoGroupMP.h"
#include "platform/Ui.h"
#include "seqdata/SeqData.h"
#include "shell/MultJobs.h"
#include "treeview/ParsimonyPort.h"
#include "treeview/ui/frmUserTree.h"

using namespace frmStartCommon;

namespace {

bool DoMPTree(const SeqData &data, std::string &sOut, bool &bHasMultTree, bool bTreeOnly, std::string &sTree) {
  return frmMPOpt::DoMPTree(data, sOut, bHasMultTree, bTreeOnly, sTree);
}

// Maximum parsimony over every data set of the record, through the dialog.
bool ParsimonyJob(SeqMultData &tMult, const MultJobs::JobOptions &, std::string &sOut, std::string &, Progress &,
                  const std::vector<std::string> *) {
  if (tMult.Nuc0AA1Cod2 == 1) {
    Ui::MsgBox("Maximum parsimony phylogenetics over multiple data sets works with nucleotide sequences only.",
               Ui::vbInformation);
    return false;
  }
  // The dialog tells its own errors and stays open after them: a false is
  // the user closing it (Escape, the close box), with nothing more to say.
  bool bHasMultTree = false;
  return frmMPOpt::DoMPTreeMult(tMult, sOut, bHasMultTree);
}

} // namespace

void frmStart::ConnectParsimonyHandlers() {
  ParsimonyPort::Install(&MPOpt::EvalOne);
  MultJobs::SetMultRecordJob(MultJobs::kParsimonyOrAlign, true, "Maximum parsimony phylogenetics", &ParsimonyJob);
  On("PhylMPNuc", [this] {
    RunCommand([this] {
      const auto s = MPCommand::PhylMPNucCommand(tSeq, &DoMPTree);
      if (s)
        SetDisplayText(*s);
    });
  });
  On("PhylMPTwoGroup", [this] {
    RunCommand([this] {
      const auto s = MPCommand::PhylMPTwoGroupCommand(tSeq, [](const SeqData &d, std::string &sOut) {
        return frmTwoGroupMP::DoTwoGroupMP(d.sSeq, d.sSeqName, d.lNumSeq, d.lSeqLen, sOut);
      });
      if (s)
        SetDisplayText(*s);
    });
  });
  On("PhylWinClade", [] {
    RunCommand([] {
      MPCommand::PhylWinCladeCommand(tSeq, &DoMPTree, [](std::string &sTree) {
        std::string sEdited;
        bool bRooted = false;
        frmUserTree::DrawUserTree(sTree, sEdited, true, false, bRooted, true, false);
      });
    });
  });
}
