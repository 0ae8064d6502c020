// Handlers of Phylogenetics | Distance Methods, and the consensus program
// the distance-tree runs use.
#include "shell/ui/frmStart.h"
#include "shell/ui/frmStartCommon.h"

#include "shell/ORVAKDLL.h"
#include "trees/DistTreeCommand.h"
#include "trees/DistTreeServices.h"
#include "trees/ui/frmDistOpt.h"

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
}
