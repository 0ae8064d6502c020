// Phylogenetics | Maximum Likelihood | DNAML+ and Find best nuc. sub. model: substitution-model fits through BASEML.
#include "shell/ui/frmStart.h"
#include "shell/ui/frmStartCommon.h"

#include "likelihood/BestModelSession.h"
#include "likelihood/DnamlPlusSession.h"
#include "likelihood/ui/frmDNAMLPlus.h"
#include "likelihood/ui/frmMLBestModel.h"
#include "seqdata/SeqUtil.h"
#include "util/StrUtil.h"
#include "util/mORVAK.h"
#include "seqdata/SeqData.h"

using namespace frmStartCommon;

void frmStart::ConnectLikelihoodModelHandlers() {
  On("PhylDNAMLPlus", [this] {
    RunCommand([this] {
      if (!DnamlPlus::CheckBuffer(tSeq))
        return;
      std::string sOut;
      bool bGetAnc = false;
      if (!frmDNAMLPlus::DoDNAMLPlus(sOut, bGetAnc))
        return;
      if (bGetAnc) {
        // The buffer now holds the extant and reconstructed sequences.
        // Only the file name's extension changes: a dot in a folder name is not one.
        const std::string &cur = mORVAK::sCurFile;
        const size_t slash = cur.find_last_of('/');
        const size_t dot = cur.find_last_of('.');
        const bool bHasExt = dot != std::string::npos && (slash == std::string::npos || dot > slash);
        mORVAK::sCurFile = (bHasExt ? cur.substr(0, dot) : cur) + ".RST";
        SeqUtil::DisplaySeqData(*this, tSeq);
      } else {
        SetDisplayText(sOut);
      }
    });
  });
  On("PhylBestNucModel", [this] {
    RunCommand([this] {
      // Amino acids are refused in words, not by a question that leads
      // nowhere.
      if (RefuseAminoAcids()) return;
      if (!BestModel::CheckBuffer(tSeq))
        return;
      std::string sOut, sErr;
      const bool bOk = frmMLBestModel::BestNucModel(tSeq.sSeq, tSeq.sSeqName, tSeq.lNumSeq, tSeq.lSeqLen, sOut, sErr);
      if (const auto s = BestModel::CommandResult(bOk, sOut, sErr))
        SetDisplayText(*s);
    });
  });
}
