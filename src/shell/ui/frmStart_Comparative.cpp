// Phylogenetics | Maximum Likelihood | Tree evaluation with binary data,
// and Phylogenetics | Comparative methods. Both are always enabled: the
// first checks the buffer itself and says what it needs, the second works
// on files the user chooses and never touches the buffer.
#include "shell/ui/frmStart_Comparative.h"

#include "shell/ui/frmStart.h"
#include "shell/ui/frmStartCommon.h"

#include "comparative/BinaryTreeEval.h"
#include "comparative/ui/frmCompBiol.h"
#include "seqdata/SeqData.h"

using namespace frmStartCommon;

void ConnectComparativeHandlers(frmStart &w) {
  frmStart *self = &w;
  w.On("PhylMLBinary", [self] { RunCommand([self] { BinaryTreeEval::PhylMLBinaryCommand(tSeq, *self); }); });
  w.On("PhylMLContrast", [self] {
    RunCommand([self] {
      std::string sOut;
      if (frmCompBiol::DoContrast(sOut))
        self->SetDisplayText(sOut);
    });
  });
}
