// Phylogenetics | Maximum Likelihood | DNAML: the likelihood tree search and its runs.
#include "shell/ui/frmStart.h"
#include "shell/ui/frmStartCommon.h"

#include "likelihood/DnamlCommand.h"
#include "likelihood/DnamlPlusSearch.h"
#include "likelihood/ui/frmDNAMLOpt.h"

using namespace frmStartCommon;

void frmStart::ConnectDNAMLHandlers() {
  // DNAML+ searches trees with the DNAML engine.
  DnamlPlusSearch::Install();
  On("PhylFastDNAML", [this] {
    RunCommand([this] {
      const auto s = DnamlCommand::PhylFastDNAMLCommand(&frmDNAMLOpt::DoDNAML);
      if (s)
        SetDisplayText(*s);
    });
  });
}
