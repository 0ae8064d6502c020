// Handlers of Phylogenetics | Distance Methods, and the consensus program
// the distance-tree runs use.
#include "shell/ui/frmStart.h"
#include "shell/ui/frmStartCommon.h"
#include "shell/ui/frmStartSearch.h"

#include "alignment/ui/frmPairwiseAlnParam.h"
#include "shell/ORVAKDLL.h"
#include "treebuild/DistTreeCommand.h"
#include "treebuild/DistTreeServices.h"
#include "treebuild/ui/frmDistOpt.h"

using namespace frmStartCommon;

void frmStart::ConnectDistTreeHandlers() {
  DistTree::SetConsensus([](const std::string &sTrees, std::int32_t lNumTree, std::int32_t lOutgroup,
                            const std::vector<std::string> &names, std::int32_t n) {
    const std::int32_t lRootPos = ORVAKDLL::GetOTUOrderInTree(lOutgroup, sTrees, names, n);
    return ORVAKDLL::RunConsense(sTrees, lRootPos, false, lNumTree, {}, 0);
  });
  On("PhylDistAligned", [this] {
    RunCommand([this] {
      const auto s = DistTree::PhylDistAlignedCommand(&frmDistOpt::RunDistAligned);
      if (s)
        SetDisplayText(*s);
    });
  });
  On("PhyPairwise", [this] {
    RunCommand([this] {
      // Unaligned pairs give no two-sequence report: a tree needs three
      // tips, and fewer sequences are refused before any question.
      if (RefuseFewerThanThree()) return;
      const auto scoring = [](std::int16_t kind, DistTree::AlnScoring &sc) {
        SubMatrix SubMat;
        if (!frmPairwiseAlnParam::GetAlnParam(kind, sc.GapOpen, sc.GapExtend, sc.sCode, sc.CodeLen, SubMat,
                                              sc.sScoreMatName, sc.bHiDiverge))
          return false;
        sc.SubMat.n = SubMat.n;
        sc.SubMat.v = SubMat.v;
        return true;
      };
      // Long sequences are aligned around BLAST anchors.
      const auto s = DistTree::PhylPairwiseCommand(scoring, &frmDistOpt::RunDistUnaligned, &frmStartSearch::Anchors);
      if (s)
        SetDisplayText(*s);
    });
  });
}
