// Handlers of the amino-acid and protein commands: each hands the buffer,
// the main window and its dialog to the command in src/composition.
#include "shell/ui/frmStart.h"
#include "shell/ui/frmStartCommon.h"

#include "protein/AADistCodon.h"
#include "protein/AAEntropy.h"
#include "protein/AAFreqReport.h"
#include "protein/AAPAM.h"
#include "protein/AASiteFreq.h"
#include "protein/AASubPattern.h"
#include "protein/PepMass.h"
#include "protein/ProteinCost.h"
#include "protein/ProteinIE.h"
#include "protein/ProteinMass.h"
#include "protein/TwoDGel.h"
#include "protein/ui/frm2DGel.h"
#include "protein/ui/frmAADiff.h"
#include "protein/ui/frmAAEntropy.h"
#include "protein/ui/frmAAFreq.h"
#include "protein/ui/frmPMF.h"
#include "protein/ui/frmSiteSpecFreq.h"
#include "seqdata/SeqData.h"
#include "shell/SeqSelection.h"
#include "shell/ui/frmSeqSelection.h"
#include "util/mORVAK.h"

#include <algorithm>

using namespace frmStartCommon;

namespace {

// The pairs the substitution-pattern dialog lists: those the file's reader
// left, or all pairs of the buffer.
std::vector<std::string> PairLabels() {
  if (AASubPattern::KeepsReaderPairs(mORVAK::sCurFile) && lNumSeqPair > 0)
    return {sSeqPair.begin(), sSeqPair.begin() + std::min<std::size_t>(sSeqPair.size(), lNumSeqPair)};
  return SeqSelection::PairLabels(tSeq.lNumSeq);
}

bool ChooseSeqs(std::int16_t FunctionInd, std::vector<std::int32_t> &idx, std::int32_t &Param, std::int32_t &Param2) {
  std::int32_t n = 0;
  // The windows run over residues, so the longest protein's residue count
  // bounds the window and the step.
  return frmSeqSelection::GetSeqInd(tSeq.sSeqName, tSeq.lNumSeq, idx, n, FunctionInd, Param, Param2,
                                    ProteinIE::LongestResidueCount(tSeq));
}

} // namespace

void frmStart::ConnectProteinHandlers() {
  On("AnaAAFreq", [this] { RunCommand([this] { AAFreqReport::AnaAAFreq(tSeq, *this, frmAAFreq::DoAAFreq); }); });
  On("AnaSiteSpecAAFreq", [this] {
    RunCommand([this] { AASeqUtil::AnaSiteSpecAAFreq(tSeq, *this, frmSiteSpecFreq::GetSiteSpecFreqParam); });
  });
  On("AnaAAEntropy",
     [this] { RunCommand([this] { AAEntropy::AnaAAEntropy(tSeq, *this, frmAAEntropy::GetAAEntropy); }); });
  On("AnaAADiff",
     [this] { RunCommand([this] { AASubPattern::AnaAADiff(tSeq, *this, PairLabels(), frmAADiff::GetPairs); }); });
  On("AnaDijNij", [this] { RunCommand([this] { AADistCodon::AnaDijNij(tSeq, *this); }); });
  On("AnaGetPAM", [this] { RunCommand([this] { AAPAM::AnaGetPAM(tSeq, *this); }); });
  On("AnaMolMass", [this] { RunCommand([this] { ProteinMass::AnaMolMass(tSeq, *this); }); });
  On("AnaProtEnergeticCost", [this] { RunCommand([this] { ProteinCost::AnaProtEnergeticCost(tSeq, *this); }); });
  On("AnaPMF", [this] { RunCommand([this] { PepMass::AnaPMF(tSeq, *this, frmPMF::DoPMF); }); });
  On("AnaProtIE", [this] { RunCommand([this] { ProteinIE::AnaProtIE(tSeq, *this, ChooseSeqs); }); });
  On("Graph2DGel", [this] { RunCommand([this] { TwoDGel::Graph2DGel(tSeq, *this, frm2DGel::Plot2DGel); }); });
}
