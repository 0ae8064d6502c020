// Handlers of the Phylogenetics menu.
#include "shell/ui/frmStart.h"
#include "shell/ui/frmStartCommon.h"

#include "platform/Ui.h"
#include "shell/ORVAKDLL.h"
#include "shell/ui/frmChooseOutgroup.h"
#include "seqdata/SeqData.h"
#include "trees/BestOutgroup.h"
#include "trees/TreeTools.h"
#include "treeview/TreeViewCommands.h"
#include "trees/mEvolverTree.h"
#include "trees/mPatristic.h"
#include "trees/ui/frmAddNewOTU.h"
#include "trees/ui/frmRobinsonFoulds.h"
#include "trees/ui/frmRootCG.h"
#include "treeview/ui/frmUserTree.h"
#include "util/CancelProgress.h"

#include <QClipboard>
#include <QGuiApplication>

using namespace frmStartCommon;

namespace {

// The consensus of the bipartition command, through the consense bridge.
std::string Consensus(const std::string &sTrees, std::int32_t lRootPos, std::int32_t lNumTree) {
  return ORVAKDLL::RunConsense(sTrees, lRootPos, false, lNumTree, {}, 0);
}

} // namespace

void frmStart::ConnectPhylHandlers() {
  On("PhyPatristic", [this] {
    RunCommand([this] {
      const std::string s = mPatristic::GetPatristicDistCommand(&ProgressBar());
      if (!s.empty())
        SetDisplayText(s);
    });
  });
  On("PhyRFDist", [this] {
    RunCommand([this] {
      mEvolverTree::RFParam p;
      if (!frmRobinsonFoulds::GetParamRF(p.sTreeFileN, p.bAllPairwise, p.sTreeFile1))
        return;
      const std::string s = mEvolverTree::RFDistCommand(p, Consensus);
      if (!s.empty())
        SetDisplayText(s);
    });
  });
  On("PhylOutgroup", [this] {
    RunCommand([this] {
      if (!BestOutgroup::CheckBuffer(tSeq))
        return;
      std::string s;
      // The window says what goes wrong in it; closed without a run, it
      // leaves the report as it was and says nothing more.
      if (frmChooseOutgroup::ChooseBestOutgroup(tSeq.sSeqName, tSeq.sSeq, tSeq.lNumSeq, tSeq.lSeqLen,
                                                tSeq.sSeqType == "AA", s))
        SetDisplayText(s);
    });
  });
  On("PhyAddNewOTU", [this] {
    RunCommand([this] {
      std::string sName, sTree;
      std::int32_t NumNode = 0;
      if (!frmAddNewOTU::GetTreeAndNewName(sName, sTree, NumNode))
        return;
      const std::string s = TreeTools::AddNewOTUCommand(sName, sTree);
      if (!s.empty())
        SetDisplayText(s);
    });
  });
  On("PhyRootCG", [this] {
    RunCommand([this] {
      TreeTools::RootRequest r;
      if (!frmRootCG::GetTreeAndNumOTU(r))
        return;
      // Cancel during the resampling ends the command before the rooted
      // tree is written or shown.
      CancelOnValue cancel(ProgressBar());
      const std::string s = TreeTools::RootCGCommand(r, &cancel);
      if (!s.empty())
        SetDisplayText(s);
    });
  });
  On("PhyNEX2Newick", [] { RunCommand([] { TreeTools::NEX2NewickCommand(); }); });
  // The tree windows are modal: these run without the busy pointer.
  On("PhylViewTree", [] { Guard([] { TreeViewCommands::ViewTreeFile(); }); });
  On("PhylPasteTree", [] {
    Guard([] { TreeViewCommands::PasteTree(QGuiApplication::clipboard()->text().toStdString()); });
  });
  On("PhylUserTree", [] {
    Guard([] {
      std::string sTree, sTreeOut;
      bool bRooted = false;
      if (TreeViewCommands::UserTreeText(sTree))
        frmUserTree::DrawUserTree(sTree, sTreeOut, true, false, bRooted, false, false);
    });
  });
}
