// Handlers of the Alignment menu's evaluation, refinement and Karlin-Altschul commands.
#include "shell/ui/frmStart.h"
#include "shell/ui/frmStartCommon.h"

#include "alignment/EvalMSA.h"
#include "alignment/RefineMSA.h"
#include "alignment/ui/frmEvalMSA.h"
#include "alignment/ui/frmKarlinParam.h"
#include "alignment/ui/frmRefineMSA.h"

using namespace frmStartCommon;

void frmStart::ConnectAlignRefineHandlers() {
  // These commands spend their time in their windows: an error trap
  // without the busy pointer.
  On("AlignEval", [] {
    Guard([] {
      EvalMSA::DoEvalMSA([](bool bBufferAvailable, std::string &sReport) {
        return frmEvalMSA::Run(bBufferAvailable, sReport);
      });
    });
  });
  On("AlnRefine", [] {
    Guard([] {
      RefineMSA::DoRefineMSA(
          [](bool bBufferAvailable, RefineMSA::Outcome &out) { return frmRefineMSA::Run(bBufferAvailable, out); });
    });
  });
  On("AlignKarlin", [this] {
    frmKarlinParam dlg(this);
    dlg.exec();
  });
  // The refinement's item is greyed in the menu table until it has a
  // handler.
  SetMenuEnabled("AlnRefine", true);
}
