// Phylogenetics | Maximum Likelihood | DNAML+ and Find best nuc. sub. model: substitution-model fits through BASEML.
#include "shell/ui/frmStart.h"
#include "shell/ui/frmStartCommon.h"

#include "likelihood/BestModelSession.h"
#include "likelihood/ui/frmMLBestModel.h"
#include "seqdata/SeqData.h"

using namespace frmStartCommon;

void frmStart::ConnectLikelihoodModelHandlers() {
  On("PhylBestNucModel", [this] {
    RunCommand([this] {
      if (!BestModel::CheckBuffer(tSeq))
        return;
      std::string sOut, sErr;
      const bool bOk = frmMLBestModel::BestNucModel(tSeq.sSeq, tSeq.sSeqName, tSeq.lNumSeq, tSeq.lSeqLen, sOut, sErr);
      if (const auto s = BestModel::CommandResult(bOk, sOut, sErr))
        SetDisplayText(*s);
    });
  });
}
