// Handlers of the nucleotide composition and substitution-pattern commands
// of the Seq. Analysis menu. Each hands its command the dialogs it needs;
// the commands live in the composition area.
#include "shell/ui/frmStart.h"
#include "shell/ui/frmStartCommon.h"

#include "composition/NucCompCommon.h"
#include "composition/mCpG.h"
#include "composition/mDinucSubst.h"
#include "composition/mDistCpGGC.h"
#include "composition/mDiversity.h"
#include "composition/mNucDiffDialog.h"
#include "composition/mNucFreq.h"
#include "composition/mSiteNucFreq.h"
#include "composition/ui/frmCpG.h"
#include "composition/ui/frmNucDiff.h"
#include "composition/ui/frmNucFreq.h"
#include "seqdata/SeqData.h"
#include "shell/SeqSelection.h"
#include "shell/ui/frmSeqSelection.h"
#include "util/mORVAK.h"

using namespace frmStartCommon;

namespace {

// The nucleotide-differences window; in pair mode the pair list is built
// for the buffer first, unless the file brought its own branch list.
bool OpenNucDiff(const SeqData &seq, bool bTwoSets, bool bLarge, std::string &sOut) {
  if (!bTwoSets && !bLarge && !NucComp::IsAncestralFile(mORVAK::sCurFile)) SeqSelection::MakeSeqPairList(seq.lNumSeq);
  return frmNucDiff::NucDiff(seq, bTwoSets, sOut, bLarge, mORVAK::sCurFile);
}

bool ChoosePairs(const SeqData &seq, NucComp::SeqPairChoice &choice) {
  std::vector<std::vector<std::int32_t>> ind;
  std::int32_t nInd = 0, nInvolved = 0;
  std::vector<std::int32_t> involved;
  if (!frmSeqSelection::GetSeqIndPair(seq.sSeqName, seq.lNumSeq, ind, nInd, involved, nInvolved)) return false;
  for (std::int32_t k = 0; k < nInd; ++k) choice.pairs.push_back({ind[0][k], ind[1][k]});
  choice.seqInvolved.assign(involved.begin(), involved.begin() + nInvolved);
  return true;
}

bool ChooseSeqs(const SeqData &seq, std::vector<std::int32_t> &idx, std::int32_t &option) {
  std::int32_t nInd = 0, param2 = 0;
  option = 1;
  if (!frmSeqSelection::GetSeqInd(seq.sSeqName, seq.lNumSeq, idx, nInd, 1, option, param2)) return false;
  idx.resize(static_cast<size_t>(nInd));
  return true;
}

} // namespace

void frmStart::ConnectNucCompositionHandlers() {
  On("AnaNucFreq", [this] {
    RunCommand([this] {
      mNucFreq::AnaNucFreqCommand(tSeq, *this, [](std::string &sOut) {
        return frmNucFreq::DoNucDinucFreq(tSeq, mORVAK::sCurFile, sOut);
      });
    });
  });
  On("AnaSiteSpecNucFreq", [this] { RunCommand([this] { NucComp::AnaSiteSpecNucFreqCommand(tSeq, *this); }); });
  On("AnaCpG", [this] { RunCommand([this] { mCpG::AnaCpGCommand(tSeq, *this, frmCpG::CpGAnalysis); }); });
  On("AnaNucDiffSimple", [this] {
    RunCommand([this] { NucComp::AnaNucDiffSimpleCommand(tSeq, *this, mORVAK::sCurFile); });
  });
  On("AnaNucDiffDetailed", [this] {
    RunCommand([this] {
      mNucDiff::AnaNucDiffDetailedCommand(tSeq, *this, mORVAK::sCurFile, sSeqPair, OpenNucDiff);
    });
  });
  On("AnaTwoSets", [this] {
    RunCommand([this] { mNucDiff::AnaTwoSetsCommand(tSeq, *this, mORVAK::sCurFile, OpenNucDiff); });
  });
  On("AnaDiNucSub", [this] { RunCommand([this] { NucComp::AnaDiNucSubCommand(tSeq, *this, ChoosePairs); }); });
  On("AnaGenDiversity", [this] {
    RunCommand([this] { NucComp::AnaGenDiversityCommand(tSeq, *this, ChooseSeqs); });
  });
}
